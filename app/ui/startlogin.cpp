#include "startlogin.h"

#include "app/login.h"
#include "app/ui/passworddlg.h"
#include "common/ktwinsys.h"
#include "common/session.h"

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
    return login::CiselnikyViditelne();
}
