#include "data/zabezpeceni.h"
#include "fixtures/testdb.h"

#include <QFile>
#include <QRegularExpression>

namespace
{

// The server administrator's password: ORVAN_SYSDBA_PASSWORD, or the file
// Debian's server package writes. Empty when neither is there.
QString hesloSpravceServeru()
{
    const QString env = qEnvironmentVariable("ORVAN_SYSDBA_PASSWORD");
    if (!env.isEmpty()) return env;
    QFile f(QStringLiteral("/etc/firebird/3.0/SYSDBA.password"));
    if (!f.open(QIODevice::ReadOnly)) return QString();
    const auto m = QRegularExpression(QStringLiteral("ISC_PASSWORD=\"?([^\"\\n]*)\"?"))
                       .match(QString::fromUtf8(f.readAll()));
    return m.hasMatch() ? m.captured(1) : QString();
}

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
    const QString heslo = hesloSpravceServeru();
    if (heslo.isEmpty()) {
        if (testdb::serverRequired()) FAIL() << "the server administrator's password is not readable";
        GTEST_SKIP() << "the server administrator's password is not readable";
    }
    QString chyba;
    {
        TSQLDATA db;
        setSQLDATA(&db);
        ASSERT_TRUE(db.PripojDatabazi(database.path(), QStringLiteral("orvan"), QStringLiteral("qelmo.")));
        const int jana = testdb::addOffice(db);
        testdb::addUser(db, QStringLiteral("Šéf Novák"), QStringLiteral("y"), true, true);
        for (const QString& sql :
             {QStringLiteral(
                  "insert into SPOJ_UZIVATEL_UZIVSKUPINA (UZIVATEL_ID, UZIVSKUPINA_ID) values (%1, 10)")
                  .arg(jana),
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
    const zabezpeceni::Vysledek v = zabezpeceni::Zabezpec(spravce);
    ASSERT_TRUE(v.chyba.isEmpty()) << v.chyba.toStdString();
    ASSERT_TRUE(v.zmeneno);
    ASSERT_EQ(v.ucty.size(), 2);
    EXPECT_EQ(v.ucty[1].ucet.left(9), QStringLiteral("SEF_NOVAK"));
    // Nothing lost; a second run changes nothing.
    EXPECT_EQ(text(spravce, QStringLiteral("select KU_ID || ':' || NAZEV from KU order by 1")), predtim);
    const zabezpeceni::Vysledek znovu = zabezpeceni::Zabezpec(spravce);
    EXPECT_TRUE(znovu.chyba.isEmpty());
    EXPECT_FALSE(znovu.zmeneno);

    const zabezpeceni::Ucet& janin = v.ucty[0];
    TSQLDATA db;
    setSQLDATA(&db);
    ASSERT_TRUE(db.PripojDatabazi(database.path(), janin.ucet, janin.heslo));
    EXPECT_EQ(text(db, QStringLiteral("select KU_ID from KU order by 1")), QStringLiteral("1,2,4,5"));
    EXPECT_EQ(text(db, QStringLiteral("select count(*) from KJ")), QStringLiteral("0"));
    EXPECT_EQ(text(db, QStringLiteral("select count(*) from UZIVATEL where HESLO is not null")),
              QStringLiteral("0"));
    struct Pripad {
        const char* sql;
        const char* chyba; // empty: allowed
    } pripady[] = {
        {"select count(*) from T_KU", "no permission"},
        {"update UZIVATEL set ADMINISTRATOR=1", "ORVAN_PRAVO_UZIVATELE"},
        {"insert into SPOJ_UZIVATEL_UZIVSKUPINA (UZIVATEL_ID, UZIVSKUPINA_ID) values (1, 20)",
         "ORVAN_PRAVO_UZIVATELE"},
        {"update KU set NAZEV=\"x\" where KU_ID=4", "ORVAN_PRAVO_EDITOVAT"},
        {"update KU set F_CIST=null where KU_ID=5", "ORVAN_PRAVO_ADMINISTROVAT"},
        {"delete from KU where KU_ID=5", "ORVAN_PRAVO_SMAZAT"},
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
    db.Odpoj();
    for (const zabezpeceni::Ucet& u : v.ucty)
        EXPECT_TRUE(spravce.ProvedSQL(QStringLiteral("drop user %1").arg(u.ucet)).ok);
    spravce.Odpoj();
    setSQLDATA(nullptr);
}

} // namespace
