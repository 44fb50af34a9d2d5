#include "startlogin.h"

#include "app/login.h"
#include "app/ui/passworddlg.h"
#include "app/ui/zmenahesladlg.h"
#include "common/ktwinsys.h"
#include "common/session.h"
#include "data/sqldata.h"
#include "data/zabezpeceni.h"

#include <QLineEdit>

bool prihlasUzivatele(TSQLDATA&)
{
    session().UzivatelID = 0;
    login::NastavCiselnikyViditelne(true);
    TPasswordDlg dialog;
    if (dialog.AutomatickePrihlaseni() == 2) dialog.exec();
    return login::CiselnikyViditelne();
}

bool prihlasUctem(TSQLDATA& data, const QString& cesta, const std::function<bool()>& kontrola)
{
    session().UzivatelID = 0;
    login::NastavCiselnikyViditelne(true);
    TPasswordDlg dialog;
    dialog.Edit_JMENO->setText(JmenoUzivatele());
    dialog.NastavOvereni([&](const QString& jmeno, const QString& heslo) {
        return login::PrihlaseniUctem(data, cesta, jmeno, heslo, kontrola, session());
    });
    dialog.exec();
    // A password an administrator handed out is replaced before work starts.
    if (session().UzivatelID != 0 && zabezpeceni::MaJednorazoveHeslo(data)) {
        TZmenaHeslaDlg zmena(data, true);
        if (zmena.exec() != QDialog::Accepted) {
            session().UzivatelID = 0;
            data.Odpoj();
        }
    }
    return login::CiselnikyViditelne();
}
