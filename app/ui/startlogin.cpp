#include "startlogin.h"

#include "app/login.h"
#include "app/ui/passworddlg.h"
#include "app/ui/zmenahesladlg.h"
#include "app/ulozistehesel.h"
#include "common/chybyserveru.h"
#include "common/ktwinsys.h"
#include "common/messages.h"
#include "common/session.h"
#include "data/sqldata.h"
#include "data/zabezpeceni.h"

#include <QCheckBox>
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
    auto prihlasit = [&](const QString& jmeno, const QString& heslo) {
        return login::PrihlaseniUctem(data, cesta, jmeno, heslo, kontrola, session());
    };
    // The automatic modes use a remembered password; the dialog's mode asks every time.
    const bool automaticky = session().LoginRezim != 2;
    std::optional<ulozistehesel::Zaznam> zapamatovane;
    if (automaticky) zapamatovane = ulozistehesel::Nacti(cesta);
    QString poznamka;
    if (zapamatovane) {
        QStringList chyby;
        {
            const messages::Ticho ticho;
            prihlasit(zapamatovane->login, zapamatovane->heslo);
            chyby = ticho.texty();
        }
        if (session().UzivatelID == 0) {
            if (chybyserveru::veta(chyby.join(QLatin1Char('\n'))) ==
                QStringLiteral("Špatné jméno nebo heslo !")) {
                // Changed on another workstation, or the account was renamed.
                ulozistehesel::Smaz(cesta);
                poznamka = QStringLiteral("Zapamatované heslo už neplatí. Zadejte heslo znovu.");
            } else {
                for (const QString& c : chyby)
                    messages::error(c);
            }
        }
    }
    if (session().UzivatelID == 0) {
        TPasswordDlg dialog;
        dialog.Edit_JMENO->setText(zapamatovane ? zapamatovane->login : JmenoUzivatele());
        if (automaticky) dialog.UkazZapamatovani(zapamatovane.has_value());
        if (!poznamka.isEmpty()) dialog.UkazPoznamku(poznamka);
        dialog.NastavOvereni(prihlasit);
        dialog.exec();
        if (session().UzivatelID != 0 && automaticky) {
            if (!dialog.CheckZapamatovat->isChecked()) {
                ulozistehesel::Smaz(cesta);
            } else if (QString chyba; !ulozistehesel::Uloz(
                           cesta,
                           ulozistehesel::Zaznam{dialog.Edit_JMENO->text(), dialog.EDIT_Password->text()},
                           &chyba)) {
                messages::error(QStringLiteral("Heslo se nepodařilo zapamatovat: klíčenka tohoto počítače "
                                               "neodpovídá. Příště zadejte heslo znovu."),
                                chyba);
            }
        }
    }
    // A password an administrator handed out is replaced before work starts
    // (the remembered one follows the change).
    if (session().UzivatelID != 0 && zabezpeceni::MaJednorazoveHeslo(data)) {
        TZmenaHeslaDlg zmena(data, true);
        if (zmena.exec() != QDialog::Accepted) {
            session().UzivatelID = 0;
            data.Odpoj();
        }
    }
    return login::CiselnikyViditelne();
}
