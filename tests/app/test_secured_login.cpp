// The program started against a secured server database: no password in the
// INI, the login dialog attaches as the user's own account, and a one-time
// password is replaced before work starts. Accounts are the server's, shared
// by every test database: the names differ from those of the other tests.
#include "app/ui/mainform.h"
#include "app/ui/passworddlg.h"
#include "app/ui/startup.h"
#include "app/ui/zmenahesladlg.h"
#include "common/messages.h"
#include "common/session.h"
#include "data/fb.h"
#include "fixtures/testdb.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

namespace
{

TEST(SecuredStart, TheLoginAttachesAsTheUserAndReplacesAOneTimePassword)
{
    testdb::ServerDatabase database;
    ORVAN_REQUIRE_SERVER_OR_SKIP(database);
    const QString spravceServeru = testdb::serverAdminPassword();
    ORVAN_REQUIRE_SERVER_ADMIN_OR_SKIP(spravceServeru);
    int eva = 0;
    {
        TSQLDATA office;
        ASSERT_TRUE(
            office.PripojDatabazi(database.path(), QStringLiteral("orvan"), QStringLiteral("qelmo.")));
        eva = testdb::addUser(office, QStringLiteral("eva"), QString(), false, true);
        testdb::addUser(office, QStringLiteral("vedouci"), QString(), true, true);
        ASSERT_TRUE(
            office
                .ProvedSQL(QStringLiteral("insert into KU (KU_ID, DATUM, NAZEV) values (1, \"1.6.2026\", "
                                          "\"Porada\")"))
                .ok);
        office.Odpoj();
    }
    const QList<testdb::SecuredAccount> ucty = testdb::secureServerDatabase(
        database.path(), spravceServeru, {QStringLiteral("EVA"), QStringLiteral("VEDOUCI")});
    ASSERT_EQ(ucty.size(), 2);

    QTemporaryDir dir;
    QFile ini(dir.filePath(QStringLiteral("orvan.ini")));
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write(QStringLiteral("[DB-IB]\r\npathname=%1\r\n").arg(database.path()).toLocal8Bit());
    ini.close();
    session() = Session();
    messages::takeShown();

    // The dialogs are modal inside the start: typed into as they come up.
    QStringList videno;
    QTimer obsluha;
    QObject::connect(&obsluha, &QTimer::timeout, [&] {
        QWidget* w = QApplication::activeModalWidget();
        if (auto* d = qobject_cast<TPasswordDlg*>(w)) {
            videno << QStringLiteral("prihlaseni:") + d->Edit_JMENO->text();
            d->Edit_JMENO->setText(QStringLiteral("eva"));
            d->EDIT_Password->setText(ucty[0].password);
            d->OKBtn->click();
        } else if (auto* z = qobject_cast<TZmenaHeslaDlg*>(w)) {
            videno << QStringLiteral("zmena");
            z->EditHeslo->setText(QStringLiteral("Evino heslo"));
            z->EditZnovu->setText(QStringLiteral("Evino heslo"));
            z->OKBtn->click();
        }
    });
    obsluha.start(20);
    const std::unique_ptr<Tmainform> okno = SpustOrvan(dir.filePath(QStringLiteral("orvan")), {});
    obsluha.stop();
    Tmainform& w = *okno;
    ASSERT_TRUE(w.Prihlaseno()) << messages::takeShown().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(videno.size(), 2);
    EXPECT_TRUE(videno.value(0).startsWith(QStringLiteral("prihlaseni:")));
    EXPECT_EQ(videno.value(1), QStringLiteral("zmena"));
    EXPECT_EQ(session().UzivatelID, eva);
    EXPECT_FALSE(session().Administrator);
    // The server knows her as her account; her own password from now on.
    EXPECT_EQ(SQLDATA().VratRadek(QStringLiteral("select trim(current_user) from rdb$database")).trimmed(),
              ucty[0].account);
    EXPECT_EQ(SQLDATA().VratInt(QStringLiteral("select count(*) from KU")), 1);
    const auto* zmena = w.findChild<QAction*>(QStringLiteral("ActionZmenaHesla"));
    ASSERT_TRUE(zmena);
    EXPECT_TRUE(zmena->isVisible());
    const QStringList zpravy = messages::takeShown();
    EXPECT_TRUE(zpravy.join(QLatin1Char('|')).contains(QStringLiteral("Heslo je změněno")))
        << zpravy.join(QLatin1Char('|')).toStdString();
    {
        TSQLDATA znovu;
        EXPECT_TRUE(znovu.PripojDatabazi(database.path(), ucty[0].account, QStringLiteral("Evino heslo")));
        znovu.Odpoj();
    }
    w.close();
    fb::setRole(QString());
    testdb::dropAccounts(database.path(), spravceServeru, ucty);
}

} // namespace
