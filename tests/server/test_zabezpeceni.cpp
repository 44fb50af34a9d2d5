#include "app/login.h"
#include "common/chybyserveru.h"
#include "common/messages.h"
#include "common/session.h"
#include "data/dbupgrade.h"
#include "data/fb.h"
#include "data/zabezpeceni.h"
#include "fixtures/testdb.h"
#include "users/uzivatele.h"

namespace
{

QString text(TSQLDATA& db, const QString& sql)
{
    db.ObnovTransakci();
    return db.VratSloupec(sql, QStringLiteral(","));
}

// A secured copy of a small office: Jana belongs to Vedení (10); records of
// everybody, of Vedení, of Obchod (20), and of Vedení that only Obchod may
// change, delete or administer.
TEST(Zabezpeceni, AUserReachesOnlyWhatHisGroupsAllow)
{
    testdb::ServerDatabase database;
    ORVAN_REQUIRE_SERVER_OR_SKIP(database);
    const QString heslo = testdb::serverAdminPassword();
    ORVAN_REQUIRE_SERVER_ADMIN_OR_SKIP(heslo);
    QString chyba;
    int jana = 0;
    {
        TSQLDATA db;
        setSQLDATA(&db);
        ASSERT_TRUE(db.PripojDatabazi(database.path(), QStringLiteral("orvan"), QStringLiteral("qelmo.")));
        jana = testdb::addOffice(db);
        testdb::addUser(db, QStringLiteral("Šéf Novák"), QStringLiteral("y"), true, true);
        testdb::addUser(db, QStringLiteral("petr"), QStringLiteral("z")); // may not log in
        for (const QString& sql :
             {QStringLiteral(
                  "insert into SPOJ_UZIVATEL_UZIVSKUPINA (UZIVATEL_ID, UZIVSKUPINA_ID) values (%1, 10)")
                  .arg(jana),
              QStringLiteral("update UZIVATEL set PRAVO_PRIHLASENI=1 where UZIVATEL_ID=%1").arg(jana),
              QStringLiteral("insert into KU (KU_ID, DATUM, NAZEV) values (1, \"1.6.2026\", \"Všichni\")"),
              QStringLiteral("insert into KU (KU_ID, DATUM, NAZEV, F_CIST, F_EDITOVAT, F_SMAZAT, "
                             "F_ADMINISTROVAT) values (2, \"1.6.2026\", \"Vedení\", 10, 10, 10, 10)"),
              QStringLiteral("insert into KU (KU_ID, DATUM, NAZEV, F_CIST, F_EDITOVAT, F_SMAZAT, "
                             "F_ADMINISTROVAT) values (3, \"1.6.2026\", \"Porada vedení, rozpočet\", 20, 20, "
                             "20, 20)"),
              QStringLiteral("insert into KU (KU_ID, DATUM, NAZEV, F_CIST, F_EDITOVAT, F_SMAZAT, "
                             "F_ADMINISTROVAT) values (4, \"1.6.2026\", \"Jen číst\", 10, 20, 20, 20)"),
              QStringLiteral(
                  "insert into KU (KU_ID, DATUM, NAZEV, F_CIST, F_EDITOVAT, F_SMAZAT, "
                  "F_ADMINISTROVAT) values (5, \"1.6.2026\", \"Měnit, ne práva\", 10, 10, 20, 20)"),
              // Obchod's records that alarm Vedení, and Obchod alone.
              QStringLiteral("insert into KU (KU_ID, DATUM, NAZEV, ALARM, F_CIST, F_EDITOVAT, F_SMAZAT, "
                             "F_ALARM, F_ADMINISTROVAT) values (6, \"1.6.2026\", \"Budík\", 1, 20, 20, 20, "
                             "10, 20)"),
              QStringLiteral("insert into KU (KU_ID, DATUM, NAZEV, ALARM, F_CIST, F_EDITOVAT, F_SMAZAT, "
                             "F_ALARM, F_ADMINISTROVAT) values (7, \"1.6.2026\", \"Cizí budík\", 1, 20, 20, "
                             "20, 20, 20)"),
              QStringLiteral(
                  "insert into KJ_AUTO (KJ_AUTO_ID, SPZ, POPIS, F_CIST) values (1, \"1A\", \"Obchod\", "
                  "20)"),
              QStringLiteral(
                  "insert into KJ (KJ_ID, KJ_AUTO_ID, DATUM, PORADI) values (1, 1, \"1.6.2026\", 1)")})
            ASSERT_TRUE(ok(db.ProvedSQL(sql), chyba)) << chyba.toStdString();
        db.Odpoj();
    }
    TSQLDATA spravce;
    setSQLDATA(&spravce);
    ASSERT_TRUE(spravce.PripojDatabazi(database.path(), QStringLiteral("SYSDBA"), heslo));
    const QString predtim = text(spravce, QStringLiteral("select KU_ID || ':' || NAZEV from KU order by 1"));
    const QStringList mozne = {QStringLiteral("JANA"), QStringLiteral("SEF_NOVAK"), QStringLiteral("PETR")};
    // The command the office runs: refused while a workstation is attached,
    // then it prints each account's one-time password once.
    QString vystup;
    EXPECT_TRUE(testdb::secureServerDatabase(database.path(), heslo, mozne, &vystup).isEmpty());
    EXPECT_TRUE(vystup.contains(QStringLiteral("připojeni jiní uživatelé"))) << vystup.toStdString();
    spravce.Odpoj();
    const QList<testdb::SecuredAccount> ucty =
        testdb::secureServerDatabase(database.path(), heslo, {}, &vystup);
    ASSERT_TRUE(spravce.PripojDatabazi(database.path(), QStringLiteral("SYSDBA"), heslo));
    ASSERT_TRUE(vystup.contains(QStringLiteral("je zabezpečená"))) << vystup.toStdString();
    ASSERT_EQ(ucty.size(), 3) << vystup.toStdString();
    EXPECT_FALSE(ucty[2].active);
    EXPECT_EQ(ucty[1].account.left(9), QStringLiteral("SEF_NOVAK"));
    // Nothing lost; a second run changes nothing.
    EXPECT_EQ(text(spravce, QStringLiteral("select KU_ID || ':' || NAZEV from KU order by 1")), predtim);
    testdb::secureServerDatabase(database.path(), heslo, {}, &vystup);
    EXPECT_TRUE(vystup.contains(QStringLiteral("už je zabezpečená"))) << vystup.toStdString();
    const zabezpeceni::Vysledek znovu = zabezpeceni::Zabezpec(spravce);
    EXPECT_TRUE(znovu.chyba.isEmpty());
    EXPECT_FALSE(znovu.zmeneno);
    // Upgrade steps meet the views: an older secured database is refused, not half converted.
    EXPECT_TRUE(dbupgrade::Aktualizuj(spravce).chyba.isEmpty());
    ASSERT_TRUE(spravce.ProvedSQL(QStringLiteral("update T_VERZE set VERZE_CISLO=VERZE_CISLO-1")).ok);
    spravce.ObnovTransakci();
    EXPECT_TRUE(dbupgrade::Aktualizuj(spravce).chyba.contains(QStringLiteral("hlídá server")));
    ASSERT_TRUE(spravce.ProvedSQL(QStringLiteral("update T_VERZE set VERZE_CISLO=VERZE_CISLO+1")).ok);
    spravce.ObnovTransakci();

    const testdb::SecuredAccount& janin = ucty[0];
    TSQLDATA db;
    setSQLDATA(&db);
    ASSERT_TRUE(db.PripojDatabazi(database.path(), janin.account, janin.password));
    EXPECT_EQ(text(db, QStringLiteral("select KU_ID from KU order by 1")), QStringLiteral("1,2,4,5,6"));
    EXPECT_EQ(text(db, QStringLiteral("select count(*) from KJ")), QStringLiteral("0"));
    EXPECT_EQ(text(db, QStringLiteral("select count(*) from UZIVATEL where HESLO is not null")),
              QStringLiteral("0"));
    struct Pripad {
        const char* sql;
        const char* chyba; // empty: allowed
    } pripady[] = {
        {"select count(*) from T_KU", "no permission"},
        // The groups a read goes by are the server's to write.
        {"insert into T_SKUPINY_UCTU (ID) values (-1)", "no permission"},
        {"update UZIVATEL set ADMINISTRATOR=1", "ORVAN_PRAVO_UZIVATELE"},
        {"insert into SPOJ_UZIVATEL_UZIVSKUPINA (UZIVATEL_ID, UZIVSKUPINA_ID) values (1, 20)",
         "ORVAN_PRAVO_UZIVATELE"},
        {"update KU set NAZEV=\"x\" where KU_ID=4", "ORVAN_PRAVO_EDITOVAT"},
        {"update KU set F_CIST=null where KU_ID=5", "ORVAN_PRAVO_ADMINISTROVAT"},
        {"delete from KU where KU_ID=5", "ORVAN_PRAVO_SMAZAT"},
        {"update KU set NAZEV=\"x\" where KU_ID=6", "ORVAN_PRAVO_EDITOVAT"},
        {"drop table T_KU", "no permission"},
        {"update KU set NAZEV=\"Vedení – změna\" where KU_ID=5", ""},
        {"update KU set F_CIST=0 where KU_ID=2", ""},
        {"insert into KU (KU_ID, DATUM, NAZEV, F_CIST) values (gen_id(KU_ID, 1) + 100, \"2.6.2026\", "
         "\"Nová\", "
         "10)",
         ""},
        {"update UZIVATEL set ZIVOT_TIMESTAMP=current_timestamp, PRIHLASEN=1 where LOGIN=\"jana\"", ""},
        {"delete from KU where KU_ID=2", ""},
    };
    for (const Pripad& p : pripady) {
        const VysledekZapisu z = db.ProvedSQL(QString::fromUtf8(p.sql));
        if (*p.chyba == 0) {
            EXPECT_TRUE(z.ok) << p.sql << ": " << z.chyba.toStdString();
        } else {
            EXPECT_FALSE(z.ok) << p.sql;
            EXPECT_TRUE(z.chyba.contains(QLatin1String(p.chyba))) << p.sql << ": " << z.chyba.toStdString();
        }
    }
    EXPECT_EQ(text(db, QStringLiteral("select NAZEV from KU where KU_ID in (4, 5) order by KU_ID")),
              QStringLiteral("Jen číst,Vedení – změna"));
    // What she may not read stays as it was.
    EXPECT_EQ(text(spravce, QStringLiteral("select NAZEV || ':' || F_CIST from KU where KU_ID=3")),
              QStringLiteral("Porada vedení, rozpočet:20"));
    // Her groups count from her next transaction: moved to Obchod she reads
    // Obchod's records; without a group, everything (as the program's filter).
    auto skupina = [&](const QString& sql) {
        ASSERT_TRUE(spravce.ProvedSQL(sql.arg(jana)).ok);
        spravce.ObnovTransakci();
        db.ObnovTransakci();
    };
    skupina(QStringLiteral("update T_SPOJ_UZIVATEL_UZIVSKUPINA set UZIVSKUPINA_ID=20 where UZIVATEL_ID=%1"));
    EXPECT_EQ(text(db, QStringLiteral("select KU_ID from KU where KU_ID<10 order by 1")),
              QStringLiteral("1,3,6,7"));
    skupina(QStringLiteral("delete from T_SPOJ_UZIVATEL_UZIVSKUPINA where UZIVATEL_ID=%1"));
    EXPECT_EQ(text(db, QStringLiteral("select count(*) from KU")),
              text(spravce, QStringLiteral("select count(*) from KU")));
    EXPECT_EQ(text(db, QStringLiteral("select count(*) from KJ")), QStringLiteral("1"));
    skupina(QStringLiteral(
        "insert into T_SPOJ_UZIVATEL_UZIVSKUPINA (UZIVATEL_ID, UZIVSKUPINA_ID) values (%1, 10)"));
    EXPECT_EQ(text(db, QStringLiteral("select KU_ID from KU where KU_ID<10 order by 1")),
              QStringLiteral("1,4,5,6"));
    db.Odpoj();

    // The program's login: the typed login names the account, the server checks the password.
    {
        TSQLDATA program;
        setSQLDATA(&program);
        Session s;
        const auto verze = [] { return true; };
        auto jakoRole = [&] {
            return program.VratRadek(QStringLiteral("select trim(current_role) from rdb$database")).trimmed();
        };
        messages::startRecording();
        EXPECT_FALSE(login::PrihlaseniUctem(program, database.path(), QStringLiteral("jana"),
                                            QStringLiteral("spatne"), verze, s));
        EXPECT_EQ(chybyserveru::veta(messages::takeShown().join(QLatin1Char('|'))),
                  QStringLiteral("Špatné jméno nebo heslo !"));
        // "Smí se přihlásit" off: the account is inactive.
        EXPECT_FALSE(login::PrihlaseniUctem(program, database.path(), QStringLiteral("petr"),
                                            ucty[2].password, verze, s));
        EXPECT_FALSE(messages::takeShown().isEmpty());
        EXPECT_FALSE(program.Pripojeno());
        EXPECT_EQ(s.UzivatelID, 0);

        ASSERT_TRUE(login::PrihlaseniUctem(program, database.path(), QStringLiteral("Šéf Novák"),
                                           ucty[1].password, verze, s))
            << messages::takeShown().join(QLatin1Char('|')).toStdString();
        EXPECT_TRUE(s.Administrator);
        EXPECT_EQ(jakoRole(), zabezpeceni::RoleSpravce);
        EXPECT_TRUE(
            program.ProvedSQL(QStringLiteral("update UZIVATEL set POPIS=\"Petr K.\" where LOGIN=\"petr\""))
                .ok);
        // His user editor makes, changes and removes accounts; no digest is stored.
        auto prihlasi = [&](const QString& ucet, const QString& h) {
            TSQLDATA t;
            const bool ok = t.PripojDatabazi(database.path(), ucet, h);
            t.Odpoj();
            return ok;
        };
        UzivatelPole marie;
        marie.Login = QStringLiteral("Marie");
        marie.Popis = QStringLiteral("Marie H.");
        marie.Heslo = QStringLiteral("Tajné'heslo \"1\"");
        VysledekZapisu z = UlozUzivatele(program, marie, 0);
        ASSERT_TRUE(z.ok) << z.chyba.toStdString();
        const int marieId =
            program.VratInt(QStringLiteral("select UZIVATEL_ID from UZIVATEL where LOGIN=\"Marie\""));
        EXPECT_EQ(
            text(program, QStringLiteral("select UCET || ':' || coalesce(HESLO, '-') from UZIVATEL where "
                                         "UZIVATEL_ID=%1")
                              .arg(marieId)),
            QStringLiteral("MARIE:-"));
        EXPECT_TRUE(prihlasi(QStringLiteral("MARIE"), marie.Heslo));
        // A password he gives is one-time: she chooses her own at the first login.
        EXPECT_EQ(text(spravce, QStringLiteral("select count(*) from sec$user_attributes where "
                                               "sec$user_name='MARIE' and sec$key='ORVAN_JEDNORAZOVE'")),
                  QStringLiteral("1"));
        marie.PravoPrihlaseni = false;
        marie.Heslo = QStringLiteral("nove");
        z = UlozUzivatele(program, marie, marieId);
        EXPECT_TRUE(z.ok) << z.chyba.toStdString();
        EXPECT_FALSE(prihlasi(QStringLiteral("MARIE"), QStringLiteral("nove")));
        marie.PravoPrihlaseni = true;
        marie.Heslo.clear(); // kept
        EXPECT_TRUE(UlozUzivatele(program, marie, marieId).ok);
        EXPECT_TRUE(prihlasi(QStringLiteral("MARIE"), QStringLiteral("nove")));
        // A new name: another account, which needs a password; the old one goes.
        marie.Login = QStringLiteral("Marie Nová");
        z = UlozUzivatele(program, marie, marieId);
        EXPECT_FALSE(z.ok);
        EXPECT_TRUE(z.chyba.contains(QStringLiteral("MARIE_NOVA"))) << z.chyba.toStdString();
        marie.Heslo = QStringLiteral("nove");
        z = UlozUzivatele(program, marie, marieId);
        ASSERT_TRUE(z.ok) << z.chyba.toStdString();
        EXPECT_TRUE(prihlasi(QStringLiteral("MARIE_NOVA"), QStringLiteral("nove")));
        EXPECT_EQ(text(spravce, QStringLiteral("select count(*) from sec$users where sec$user_name='MARIE'")),
                  QStringLiteral("0"));
        marie.Heslo.clear();
        marie.Login = QStringLiteral("marie nová"); // the same account
        EXPECT_TRUE(UlozUzivatele(program, marie, marieId).ok);
        z = SmazUzivatele(program, marieId);
        EXPECT_TRUE(z.ok) << z.chyba.toStdString();
        EXPECT_FALSE(prihlasi(QStringLiteral("MARIE_NOVA"), QStringLiteral("nove")));
        EXPECT_EQ(
            text(spravce, QStringLiteral("select count(*) from sec$users where sec$user_name='MARIE_NOVA'")),
            QStringLiteral("0"));
        messages::takeShown();
        program.Odpoj();

        ASSERT_TRUE(login::PrihlaseniUctem(program, database.path(), QStringLiteral("jana"), janin.password,
                                           verze, s))
            << messages::takeShown().join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(s.UzivatelID, jana);
        EXPECT_FALSE(s.Administrator);
        EXPECT_EQ(jakoRole(), QStringLiteral("NONE")); // the role was asked for, not granted
        EXPECT_TRUE(zabezpeceni::MaJednorazoveHeslo(program));
        const QString vlastni = QStringLiteral("Janino 'vlastní' \"heslo\"");
        z = program.ZmenHeslo(vlastni);
        ASSERT_TRUE(z.ok) << z.chyba.toStdString();
        program.ObnovTransakci();
        EXPECT_FALSE(zabezpeceni::MaJednorazoveHeslo(program));
        EXPECT_TRUE(prihlasi(janin.account, vlastni));
        EXPECT_FALSE(prihlasi(janin.account, janin.password));
        messages::takeShown();
        // Refusals read as the program's own sentences.
        z = program.ProvedSQL(QStringLiteral("delete from KU where KU_ID=5"));
        EXPECT_EQ(chybyserveru::veta(z.chyba), QStringLiteral("Nemáte právo smazat záznam !"));
        // Nor can she make an account or a user.
        UzivatelPole cizi;
        cizi.Login = QStringLiteral("vetrelec");
        cizi.Heslo = QStringLiteral("x");
        cizi.Administrator = true;
        EXPECT_FALSE(UlozUzivatele(program, cizi, 0).ok);
        EXPECT_EQ(text(spravce, QStringLiteral("select count(*) from UZIVATEL where LOGIN='vetrelec'")),
                  QStringLiteral("0"));
        program.Odpoj();
        messages::stopRecording();
        fb::setRole(QString());
    }
    setSQLDATA(&spravce);
    spravce.Odpoj();
    testdb::dropAccounts(database.path(), heslo, ucty);
    setSQLDATA(nullptr);
}

} // namespace
