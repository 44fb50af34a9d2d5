// Remembered passwords in a real secret store: run-with.sh gives every test
// process a session bus and an unlocked keyring of its own. Accounts are the
// server's, shared by every test database: the names differ from those of
// the other tests.
#include "app/ui/mainform.h"
#include "app/ui/passworddlg.h"
#include "app/ui/startup.h"
#include "app/ui/zmenahesladlg.h"
#include "app/ulozistehesel.h"
#include "common/messages.h"
#include "common/session.h"
#include "data/fb.h"
#include "fixtures/testdb.h"

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QUuid>

namespace
{

using ulozistehesel::Zaznam;

QString jedinecna(const char* jmeno)
{
    return QStringLiteral("localhost:/tmp/%1-%2.fdb")
        .arg(QLatin1String(jmeno), QUuid::createUuid().toString(QUuid::WithoutBraces));
}

TEST(UlozisteHesel, KeepsOneLoginPerDatabase)
{
    const QString a = jedinecna("a"), b = jedinecna("b");
    EXPECT_FALSE(ulozistehesel::Nacti(a));
    const QString tajne = QStringLiteral("Tajné 'heslo' -- %_ \"🙂\"");
    QString chyba;
    ASSERT_TRUE(ulozistehesel::Uloz(a, Zaznam{QStringLiteral("eva"), tajne}, &chyba)) << chyba.toStdString();
    ASSERT_TRUE(ulozistehesel::Uloz(b, Zaznam{QStringLiteral("petr"), QStringLiteral("x")}));
    std::optional<Zaznam> z = ulozistehesel::Nacti(a);
    ASSERT_TRUE(z);
    EXPECT_EQ(z->login, QStringLiteral("eva"));
    EXPECT_EQ(z->heslo, tajne);
    // Another login of the same database replaces the first.
    ASSERT_TRUE(ulozistehesel::Uloz(a, Zaznam{QStringLiteral("Šéf Novák"), QStringLiteral("y")}));
    EXPECT_EQ(ulozistehesel::Nacti(a)->login, QStringLiteral("Šéf Novák"));
    // A password change follows only for the remembered account.
    ulozistehesel::ZmenaHesla(a, QStringLiteral("EVA"), QStringLiteral("z"));
    EXPECT_EQ(ulozistehesel::Nacti(a)->heslo, QStringLiteral("y"));
    ulozistehesel::ZmenaHesla(a, QStringLiteral("SEF_NOVAK"), QStringLiteral("z"));
    EXPECT_EQ(ulozistehesel::Nacti(a)->heslo, QStringLiteral("z"));
    ulozistehesel::Smaz(a);
    EXPECT_FALSE(ulozistehesel::Nacti(a));
    EXPECT_EQ(ulozistehesel::Nacti(b)->login, QStringLiteral("petr"));
    ulozistehesel::Smaz(b);
}

// What the dialogs showed during one start, and the answers typed into them.
struct Start {
    QStringList videno;
    std::unique_ptr<Tmainform> okno;
};

Start spust(const QString& program, const std::function<void(TPasswordDlg&)>& prihlaseni)
{
    session() = Session();
    Start s;
    QTimer obsluha;
    QObject::connect(&obsluha, &QTimer::timeout, [&] {
        QWidget* w = QApplication::activeModalWidget();
        if (auto* d = qobject_cast<TPasswordDlg*>(w)) {
            s.videno << QStringLiteral("prihlaseni");
            if (d->LabelPoznamka->isVisibleTo(d)) s.videno << d->LabelPoznamka->text();
            if (!d->CheckZapamatovat->isVisibleTo(d)) s.videno << QStringLiteral("bez zapamatovani");
            prihlaseni(*d);
            d->OKBtn->click();
        } else if (auto* z = qobject_cast<TZmenaHeslaDlg*>(w)) {
            s.videno << QStringLiteral("zmena");
            z->EditHeslo->setText(QStringLiteral("Hanino heslo"));
            z->EditZnovu->setText(QStringLiteral("Hanino heslo"));
            z->OKBtn->click();
        }
    });
    obsluha.start(20);
    s.okno = SpustOrvan(program, {});
    obsluha.stop();
    return s;
}

TEST(SecuredStart, ARememberedPasswordLogsInWithoutTheDialogUntilItIsChanged)
{
    testdb::ServerDatabase database;
    ORVAN_REQUIRE_SERVER_OR_SKIP(database);
    const QString spravceServeru = testdb::serverAdminPassword();
    ORVAN_REQUIRE_SERVER_ADMIN_OR_SKIP(spravceServeru);
    int hana = 0;
    {
        TSQLDATA office;
        ASSERT_TRUE(
            office.PripojDatabazi(database.path(), QStringLiteral("orvan"), QStringLiteral("qelmo.")));
        hana = testdb::addUser(office, QStringLiteral("hana"), QString(), false, true);
        office.Odpoj();
    }
    QString vystup;
    const QList<testdb::SecuredAccount> ucty =
        testdb::secureServerDatabase(database.path(), spravceServeru, {QStringLiteral("HANA")}, &vystup);
    ASSERT_EQ(ucty.size(), 1) << vystup.toStdString();
    QTemporaryDir dir;
    QFile ini(dir.filePath(QStringLiteral("orvan.ini")));
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write(
        QStringLiteral("[DB-IB]\r\npathname=%1\r\n[MAIN]\r\nlogin=1\r\n").arg(database.path()).toLocal8Bit());
    ini.close();
    const QString program = dir.filePath(QStringLiteral("orvan"));
    messages::takeShown();

    // First start: the one-time password, remembered as the password she then chooses.
    Start prvni = spust(program, [&](TPasswordDlg& d) {
        d.Edit_JMENO->setText(QStringLiteral("hana"));
        d.EDIT_Password->setText(ucty[0].password);
        d.CheckZapamatovat->setChecked(true);
    });
    ASSERT_TRUE(prvni.okno->Prihlaseno()) << messages::takeShown().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(prvni.videno, (QStringList{QStringLiteral("prihlaseni"), QStringLiteral("zmena")}));
    const std::optional<Zaznam> ulozene = ulozistehesel::Nacti(database.path());
    ASSERT_TRUE(ulozene);
    EXPECT_EQ(ulozene->login, QStringLiteral("hana"));
    EXPECT_EQ(ulozene->heslo, QStringLiteral("Hanino heslo"));
    prvni.okno->close();
    prvni.okno.reset();

    // Second start: no dialog at all.
    Start druhy = spust(program, [](TPasswordDlg&) {});
    ASSERT_TRUE(druhy.okno->Prihlaseno()) << messages::takeShown().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(druhy.videno.isEmpty()) << druhy.videno.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(session().UzivatelID, hana);
    druhy.okno->close();
    druhy.okno.reset();

    // The administrator sets another password: the remembered one is dropped
    // with a word why, and a login without "Zapamatovat heslo" keeps nothing.
    {
        TSQLDATA spravce;
        ASSERT_TRUE(spravce.PripojDatabazi(database.path(), QStringLiteral("SYSDBA"), spravceServeru));
        ASSERT_TRUE(
            spravce.ProvedSQL(QStringLiteral("alter user %1 set password 'Nove heslo'").arg(ucty[0].account))
                .ok);
        spravce.Odpoj();
    }
    messages::takeShown();
    Start treti = spust(program, [](TPasswordDlg& d) {
        // She chose to remember: the box stays checked; this time she does not.
        EXPECT_TRUE(d.CheckZapamatovat->isChecked());
        d.CheckZapamatovat->setChecked(false);
        d.EDIT_Password->setText(QStringLiteral("Nove heslo"));
    });
    ASSERT_TRUE(treti.okno->Prihlaseno()) << messages::takeShown().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(treti.videno,
              (QStringList{QStringLiteral("prihlaseni"),
                           QStringLiteral("Zapamatované heslo už neplatí. Zadejte heslo znovu.")}));
    EXPECT_TRUE(messages::takeShown().isEmpty());
    EXPECT_FALSE(ulozistehesel::Nacti(database.path()));
    treti.okno->close();
    treti.okno.reset();

    // The dialog's mode asks every time and offers nothing to remember.
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write(
        QStringLiteral("[DB-IB]\r\npathname=%1\r\n[MAIN]\r\nlogin=2\r\n").arg(database.path()).toLocal8Bit());
    ini.close();
    Start ctvrty = spust(program, [](TPasswordDlg& d) {
        d.Edit_JMENO->setText(QStringLiteral("hana"));
        d.EDIT_Password->setText(QStringLiteral("Nove heslo"));
    });
    EXPECT_TRUE(ctvrty.okno->Prihlaseno()) << messages::takeShown().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(ctvrty.videno, (QStringList{QStringLiteral("prihlaseni"), QStringLiteral("bez zapamatovani")}));
    ctvrty.okno->close();
    ctvrty.okno.reset();
    fb::setRole(QString());
    testdb::dropAccounts(database.path(), spravceServeru, ucty);
}

} // namespace
