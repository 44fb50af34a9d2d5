#include "app/ui/zmenahesladlg.h"

#include "app/login.h"
#include "app/ulozistehesel.h"
#include "common/messages.h"
#include "data/sqldata.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TZmenaHeslaDlg::TZmenaHeslaDlg(TSQLDATA& db, bool vynucena, QWidget* parent) : QDialog(parent), m_db(db)
{
    setObjectName(QStringLiteral("ZmenaHeslaDlg"));
    setWindowTitle(QStringLiteral("Orvan - Změna hesla"));
    setModal(true);
    LabelPopis =
        new QLabel(vynucena ? QStringLiteral("Heslo, které jste dostali od administrátora, platí jen "
                                             "pro první přihlášení. Zvolte si vlastní heslo.")
                            : QStringLiteral("Zadejte nové heslo dvakrát."),
                   this);
    LabelPopis->setWordWrap(true);
    EditHeslo = new QLineEdit(this);
    EditHeslo->setObjectName(QStringLiteral("EditHeslo"));
    EditHeslo->setEchoMode(QLineEdit::Password);
    EditZnovu = new QLineEdit(this);
    EditZnovu->setObjectName(QStringLiteral("EditZnovu"));
    EditZnovu->setEchoMode(QLineEdit::Password);

    auto* tlacitka = new QDialogButtonBox(this);
    OKBtn = tlacitka->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    OKBtn->setObjectName(QStringLiteral("OKBtn"));
    OKBtn->setDefault(true);
    CancelBtn = tlacitka->addButton(vynucena ? QStringLiteral("Odhlásit") : QStringLiteral("Zrušit"),
                                    QDialogButtonBox::RejectRole);
    CancelBtn->setObjectName(QStringLiteral("CancelBtn"));
    connect(OKBtn, &QPushButton::clicked, this, &TZmenaHeslaDlg::OKBtnClick);
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);

    auto* pole = new QFormLayout;
    pole->addRow(QStringLiteral("&Nové heslo"), EditHeslo);
    pole->addRow(QStringLiteral("Nové heslo &znovu"), EditZnovu);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(LabelPopis);
    layout->addLayout(pole);
    layout->addWidget(tlacitka);
    setMinimumWidth(380);
}

void TZmenaHeslaDlg::OKBtnClick()
{
    // A refused password keeps the dialog open with what was typed.
    if (const QString chyba = login::ChybaNovehoHesla(EditHeslo->text(), EditZnovu->text());
        !chyba.isEmpty()) {
        messages::error(chyba);
        EditHeslo->setFocus();
        return;
    }
    if (const VysledekZapisu v = m_db.ZmenHeslo(EditHeslo->text()); !v.ok) {
        messages::error(QStringLiteral("Heslo se nepodařilo změnit."), v.chyba);
        return;
    }
    ulozistehesel::ZmenaHesla(m_db.Cesta(), m_db.Ucet(), EditHeslo->text());
    messages::info(QStringLiteral("Heslo je změněno. Příště se přihlaste novým heslem."));
    accept();
}
