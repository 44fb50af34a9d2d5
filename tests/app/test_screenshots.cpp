// Offscreen pictures of the main window for a person to look at:
// ORVAN_SCREENSHOT_DIR=/tmp/shots ./test_app --gtest_filter='Screenshots*'
// The help's pictures, of the demo office only, into the help's folder:
// ORVAN_HELP_IMAGES=help/obrazky ./test_app --gtest_filter='Screenshots.Help*'
#include "app/ui/mainform.h"
#include "app/ui/passworddlg.h"
#include "app/ui/startup.h"
#include "app/ui/zmenahesladlg.h"
#include "common/commandtarget.h"
#include "common/ktdatumj.h"
#include "common/session.h"
#include "data/sqlvalues.h"
#include "fixtures/hostile.h"
#include "fixtures/testdb.h"
#include "logbook/mesicnivykaz.h"
#include "logbook/tiskjizd.h"
#include "outlook/ui/importku.h"
#include "overview/ktpreviewprint.h"
#include "overview/ui/form_previewprint.h"
#include "overview/ui/formstringgridfilter.h"
#include "records/vyskyty.h"
#include "sqlconsole/ui/pagesdlgsqlmanager.h"
#include "tasks/ui/form_alarm.h"
#include "tools/demodata.h"

#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QDateEdit>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>
#include <QToolBox>
#include <functional>

namespace
{

class Screenshots : public DbTest
{
protected:
    // The demo office and its administrator.
    void demo()
    {
        const int admin =
            testdb::addUser(db(), QStringLiteral("admin"), QString(), true, true, QStringLiteral("Správce"));
        ASSERT_EQ(demodata::fill(db(), admin, QDate::currentDate()).chyba, QString());
    }
    // The program started on the test database, with `dalsi` lines in its INI.
    std::unique_ptr<Tmainform> spust(const QString& dalsi)
    {
        QFile ini(m_program.filePath(QStringLiteral("orvan.ini")));
        EXPECT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write((QStringLiteral("[DB-IB]\r\npathname=%1\r\n").arg(dbPath()) + dalsi).toLocal8Bit());
        ini.close();
        session() = Session();
        return SpustOrvan(m_program.filePath(QStringLiteral("orvan")), {});
    }

private:
    QTemporaryDir m_program;
};

TEST_F(Screenshots, MainWindowWithDemoData)
{
    const QString out = qEnvironmentVariable("ORVAN_SCREENSHOT_DIR");
    if (out.isEmpty()) GTEST_SKIP() << "set ORVAN_SCREENSHOT_DIR to save the pictures";
    QDir().mkpath(out);
    ASSERT_NO_FATAL_FAILURE(demo());
    // A task the user may only read, for the task editor.
    exec(QStringLiteral("insert into UZIVSKUPINA (UZIVSKUPINA_ID, POPIS) values (999, \"Jiní\")"));
    exec(QStringLiteral(
        "insert into ukoly (ukoly_id, datum, cas_do, aktivni, nazev, alarm, alarm_datum, alarm_cas, "
        "alarm_typ_akce, alarm_akce, f_cist, f_editovat, f_smazat, f_alarm, f_administrovat) "
        "values (9999, \"24.12.2004\", \"24.12.2004 10:00:00\", 1, \"Cizí úkol\", 1, "
        "\"23.12.2004\", \"23.12.2004 9:00:00\", 2, \"/tmp/zvuk.wav\", 0, 999, 999, 0, 999)"));
    // An address the user may only read, with a category, a file and a note.
    exec(QStringLiteral(
        "insert into adresar_zakl (adresar_zakl_id, nazev, titul, jmeno, prijmeni, za_prijmenim, ulice, psc, "
        "mesto, stat, email1, telefon1, mobil1, www1, ico, dic, bu_ucet, bu_banka, nazev_zkraceny, f_cist, "
        "f_editovat, f_smazat, f_administrovat) values (9999, \"Stavební firma Novák s.r.o.\", \"Ing.\", "
        "\"Petr\", \"Novák\", \"CSc.\", \"Dlouhá 12\", \"602 00\", \"Brno\", \"Česká republika\", "
        "\"novak@stavby.cz\", \"+420 543 210 987\", \"+420 777 123 456\", \"www.stavby.cz\", "
        "\"12345678\", \"CZ12345678\", \"123456789\", \"0100\", \"NOVÁK\", 0, 999, 999, 999)"));
    exec(QStringLiteral(
        "insert into adresar_zakl_kat (adresar_zakl_id, adresar_c_kat_id, hlavni) select 9999, "
        "min(adresar_c_kat_id), 1 from adresar_c_kat"));
    exec(QStringLiteral(
        "insert into soubor (jmeno, popis, cil, cil_id) values (\"/srv/dokumenty/smlouva.odt\", "
        "\"Smlouva o dílo\", 1, 9999)"));
    // Clients in other scripts, in the address list and in today's cell.
    int klient = 9000;
    for (const QString& n : worldNames()) {
        ++klient;
        exec(QStringLiteral(
                 "insert into adresar_zakl (adresar_zakl_id, nazev, prijmeni, mesto) values (%1, %2, %2, "
                 "%3)")
                 .arg(klient)
                 .arg(TextSQL(n), TextSQL(n.section(QLatin1Char(' '), 0, 0))));
        exec(QStringLiteral(
                 "insert into ku (ku_id, datum, cas_od, cas_do, nazev) values (%1, cast('today' as date), "
                 "cast('today' as date) + 0.5, cast('today' as date) + 0.55, %2)")
                 .arg(klient)
                 .arg(TextSQL(n)));
    }
    const std::unique_ptr<Tmainform> okno = spust(QStringLiteral("[KJ]\r\nvisible=1\r\n"));
    Tmainform& w = *okno;
    ASSERT_TRUE(w.Prihlaseno());
    // The first size, as the program chooses it for the screen.
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    w.grab().save(QDir(out).filePath(QStringLiteral("main-first-size.png")));
    // The two screens a new user was seen on: the month and the task list on each.
    for (const QSize s : {QSize(1024, 740), QSize(1600, 960)})
        for (const char* panel : {"MonthPanel", "BrowseUkoly"}) {
            w.resize(s);
            w.ZobrazPanel(QString::fromLatin1(panel));
            QCoreApplication::processEvents();
            w.grab().save(QDir(out).filePath(
                QStringLiteral("main-%1-%2.png").arg(s.width()).arg(QString::fromLatin1(panel))));
        }
    w.resize(1000, 640);
    QCoreApplication::processEvents();
    for (const char* panel :
         {"MonthPanel", "BrowseAdresarZakladni", "BrowseUkoly", "Uzivatel", "CiselnikKalendarKategorie"}) {
        w.ZobrazPanel(QString::fromLatin1(panel));
        QCoreApplication::processEvents();
        w.grab().save(QDir(out).filePath(QStringLiteral("main-%1.png").arg(QString::fromLatin1(panel))));
    }
    // The editors as they open on a stored record.
    w.command(WM_EDIT_EVENT, db().VratInt(QStringLiteral("select min(ku_id) from ku where alarm=1")),
              LP_EDIT_RECORD);
    w.command(WM_EDIT_CALENDAR_CATEGORY,
              db().VratInt(QStringLiteral("select min(ku_c_kat_id) from ku_c_kat")), 0);
    w.command(WM_EDIT_USER,
              db().VratInt(QStringLiteral("select uzivatel_id from uzivatel where login=\"pdvorak\"")), 0);
    w.command(WM_EDIT_USER_GROUP, db().VratInt(QStringLiteral("select min(uzivskupina_id) from uzivskupina")),
              0);
    for (const char* name :
         {"editudalost", "FormEditCiselnikKalendarKategorie", "edit_UZIVATEL", "edit_UZIVSKUPINA"}) {
        auto* e = w.findChild<QWidget*>(QString::fromLatin1(name));
        ASSERT_TRUE(e) << name;
        ASSERT_TRUE(QTest::qWaitForWindowExposed(e));
        e->grab().save(QDir(out).filePath(QStringLiteral("editor-%1.png").arg(QString::fromLatin1(name))));
    }
    // An occurrence of the weekly meeting, with its repetition group.
    {
        const int serie =
            db().VratInt(QStringLiteral("select min(ku_id) from ku where opakovani is not null"));
        const QDateTime prvni = DatumNaQDateTime(TextNaDatum(
            2, db().VratRadek(QStringLiteral("select cas_od from ku where ku_id=%1").arg(serie))));
        w.command(WM_EDIT_OCCURRENCE, serie, std::intptr_t(KlicVyskytu(prvni.addDays(7)).toLongLong()));
        auto* e = w.findChild<QWidget*>(QStringLiteral("editudalost"));
        ASSERT_TRUE(e);
        e->grab().save(QDir(out).filePath(QStringLiteral("editor-editudalost-vyskyt.png")));
    }
    // The task editor: a new task, and the task above.
    const std::pair<int, const char*> tasks[] = {{0, "editukol-new"}, {9999, "editukol-readonly"}};
    for (const auto& [id, name] : tasks) {
        w.command(WM_EDIT_TASK, id, 0);
        auto* e = w.findChild<QWidget*>(QStringLiteral("editukol"));
        ASSERT_TRUE(e);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(e));
        e->grab().save(QDir(out).filePath(QStringLiteral("%1.png").arg(QString::fromLatin1(name))));
    }
    // An alarm window of the event above.
    auto* alarm = new TForm_ALARM;
    alarm->NastavOknoAlarmu(QStringLiteral("ku"),
                            db().VratInt(QStringLiteral("select min(ku_id) from ku where alarm=1")));
    alarm->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(alarm));
    alarm->grab().save(QDir(out).filePath(QStringLiteral("alarm.png")));
    alarm->close();
    // The address editor: a new entry and the one above; the categories editor.
    const std::pair<int, const char*> addresses[] = {{0, "editadresa-new"}, {9999, "editadresa-readonly"}};
    for (const auto& [id, name] : addresses) {
        w.command(WM_EDIT_ADDRESS, id, 0);
        auto* e = w.findChild<QWidget*>(QStringLiteral("edit_UZIVATEL_ZAKL"));
        ASSERT_TRUE(e);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(e));
        e->grab().save(QDir(out).filePath(QStringLiteral("%1.png").arg(QString::fromLatin1(name))));
    }
    w.command(WM_EDIT_ADDRESS_CATEGORY,
              db().VratInt(QStringLiteral("select coalesce(min(adresar_c_kat_id), 0) from adresar_c_kat")),
              0);
    w.command(WM_EDIT_SPECIAL_ADDRESS, 0, 0);
    for (const char* name : {"FormEditCiselnikAdresarKategorie", "Editadresar"}) {
        auto* e = w.findChild<QWidget*>(QString::fromLatin1(name));
        ASSERT_TRUE(e) << name;
        ASSERT_TRUE(QTest::qWaitForWindowExposed(e));
        e->grab().save(QDir(out).filePath(QStringLiteral("editor-%1.png").arg(QString::fromLatin1(name))));
    }
    // The import window as it opens.
    TImportKU import(&w);
    QTimer::singleShot(0, &import, [&] {
        if (QTest::qWaitForWindowExposed(&import))
            import.grab().save(QDir(out).filePath(QStringLiteral("import.png")));
        import.reject();
    });
    import.Otevri();
    // The password change forced after a one-time password.
    {
        TZmenaHeslaDlg zmena(db(), true, &w);
        zmena.show();
        if (QTest::qWaitForWindowExposed(&zmena))
            zmena.grab().save(QDir(out).filePath(QStringLiteral("zmena-hesla.png")));
    }
    // The login of a secured database whose remembered password was changed meanwhile.
    {
        TPasswordDlg prihlaseni(QStringLiteral("hana"), &w);
        prihlaseni.Edit_JMENO->setText(QStringLiteral("hana"));
        prihlaseni.UkazZapamatovani(true);
        prihlaseni.UkazPoznamku(QStringLiteral("Zapamatované heslo už neplatí. Zadejte heslo znovu."));
        prihlaseni.show();
        if (QTest::qWaitForWindowExposed(&prihlaseni))
            prihlaseni.grab().save(QDir(out).filePath(QStringLiteral("prihlaseni-zapamatovat.png")));
    }
    // The logbook: the ride entry with a chosen pair, and the car editor.
    w.ZobrazPanel(QStringLiteral("ZadavaniJizd"));
    QCoreApplication::processEvents();
    w.grab().save(QDir(out).filePath(QStringLiteral("main-ZadavaniJizd.png")));
    w.command(WM_EDIT_CAR, db().VratInt(QStringLiteral("select coalesce(min(kj_auto_id), 0) from kj_auto")),
              0);
    auto* car = w.findChild<QWidget*>(QStringLiteral("edit_KJ_AUTO"));
    ASSERT_TRUE(car);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(car));
    car->grab().save(QDir(out).filePath(QStringLiteral("editor-edit_KJ_AUTO.png")));
    // The printed logbook of that car in the preview.
    TForm_PreviewPrint* nahled = TForm_PreviewPrint::Instance(&w);
    RozvrhniKnihuJizd(db(), nahled->Dokument(),
                      {db().VratInt(QStringLiteral("select coalesce(min(kj_auto_id), 0) from kj_auto")),
                       {},
                       {},
                       QStringLiteral("Kniha jízd firmy"),
                       {}});
    nahled->resize(800, 900);
    nahled->ComboBox1->setCurrentIndex(4);
    nahled->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(nahled));
    nahled->grab().save(QDir(out).filePath(QStringLiteral("preview-kniha-jizd.png")));
    nahled->hide();
    // The monthly report of the demo office's current month.
    const QDate dnes = QDate::currentDate();
    RozvrhniVykaz(nahled->Dokument(), SestavMesicniVykaz(db(), dnes.year(), dnes.month()));
    nahled->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(nahled));
    nahled->grab().save(QDir(out).filePath(QStringLiteral("preview-mesicni-vykaz.png")));
    nahled->hide();
    setSQLDATA(s_db.get());
}

// The pictures the help shows, named as its pages name them. Only the demo
// office's data, so that what the pictures show is what the text describes.
TEST_F(Screenshots, HelpPictures)
{
    const QString out = qEnvironmentVariable("ORVAN_HELP_IMAGES");
    if (out.isEmpty()) GTEST_SKIP() << "set ORVAN_HELP_IMAGES to the help's picture folder";
    QDir().mkpath(out);
    ASSERT_NO_FATAL_FAILURE(demo());
    const std::unique_ptr<Tmainform> okno =
        spust(QStringLiteral("[KJ]\r\nvisible=1\r\n[KELTA]\r\nsuperadmin=1\r\n"));
    Tmainform& w = *okno;
    ASSERT_TRUE(w.Prihlaseno());
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    w.resize(1000, 640);
    QCoreApplication::processEvents();
    auto* pages = w.findChild<QToolBox*>(QStringLiteral("PageBar"));
    ASSERT_TRUE(pages);
    const auto save = [&](QWidget* o, const char* name) {
        ASSERT_TRUE(o) << name;
        EXPECT_TRUE(o->grab().save(QDir(out).filePath(QString::fromLatin1(name) + QStringLiteral(".png"))))
            << name;
    };
    // A view with its page of the page bar open.
    const auto view = [&](const char* page, const char* panel, const char* name) {
        pages->setCurrentWidget(w.findChild<QWidget*>(QString::fromLatin1(page)));
        w.ZobrazPanel(QString::fromLatin1(panel));
        QCoreApplication::processEvents();
        save(&w, name);
    };
    // An editor window the command opens.
    const auto zEditoru = [&](int message, int id, const char* window, const char* name) {
        w.command(message, id, 0);
        auto* e = w.findChild<QWidget*>(QString::fromLatin1(window));
        ASSERT_TRUE(e) << window;
        ASSERT_TRUE(QTest::qWaitForWindowExposed(e));
        save(e, name);
        e->hide();
    };
    // A modal window the action opens, taken and then closed (accepted when
    // the action should go on past it).
    const auto zModalu = [&](const std::function<void()>& otevri, const char* name, bool accept = false,
                             const std::function<void(QWidget*)>& priprav = {}) {
        bool taken = false;
        QTimer::singleShot(0, &w, [&] {
            QWidget* m = QApplication::activeModalWidget();
            if (!m || !QTest::qWaitForWindowExposed(m)) return;
            if (priprav) priprav(m);
            save(m, name);
            taken = true;
            // Accepted as the user does, by the dialog's OK button where it has one.
            if (auto* ok = m->findChild<QPushButton*>(QStringLiteral("OKBtn")); accept && ok)
                ok->click();
            else if (auto* d = qobject_cast<QDialog*>(m))
                accept ? d->accept() : d->reject();
            else
                m->close();
        });
        otevri();
        EXPECT_TRUE(taken) << name;
    };
    const auto id = [&](const char* sql) { return db().VratInt(QString::fromLatin1(sql)); };

    // Login and password.
    {
        TPasswordDlg prihlaseni(QStringLiteral("jnovakova"), &w);
        prihlaseni.Edit_JMENO->setText(QStringLiteral("jnovakova"));
        prihlaseni.UkazZapamatovani(true);
        prihlaseni.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&prihlaseni));
        save(&prihlaseni, "prihlaseni");
        TZmenaHeslaDlg zmena(db(), true, &w);
        zmena.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&zmena));
        save(&zmena, "zmena-hesla");
    }
    // Calendar.
    view("PageKalendar", "MonthPanel", "mesic");
    SQLDATA().ZmenaSpojeni(false);
    QCoreApplication::processEvents();
    save(&w, "spojeni-prerusene");
    SQLDATA().ZmenaSpojeni(true);
    {
        // This week and the next, which the demo office fills.
        w.ZobrazPanel(QStringLiteral("BrowsePanel"));
        const QDate pondeli = QDate::currentDate().addDays(1 - QDate::currentDate().dayOfWeek());
        w.findChild<QDateEdit*>(QStringLiteral("DateEdit_DO"))->setDate(pondeli.addDays(13));
        w.findChild<QDateEdit*>(QStringLiteral("DateEdit_OD"))->setDate(pondeli);
    }
    view("PageKalendar", "BrowsePanel", "od-do");
    const int udalost = id("select min(ku_id) from ku where alarm=1");
    w.command(WM_EDIT_EVENT, udalost, LP_EDIT_RECORD);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w.findChild<QWidget*>(QStringLiteral("editudalost"))));
    save(w.findChild<QWidget*>(QStringLiteral("editudalost")), "udalost");
    {
        const int serie = id("select min(ku_id) from ku where opakovani is not null");
        const QDateTime prvni = DatumNaQDateTime(TextNaDatum(
            2, db().VratRadek(QStringLiteral("select cas_od from ku where ku_id=%1").arg(serie))));
        w.command(WM_EDIT_OCCURRENCE, serie, std::intptr_t(KlicVyskytu(prvni.addDays(7)).toLongLong()));
        save(w.findChild<QWidget*>(QStringLiteral("editudalost")), "udalost-vyskyt");
        w.findChild<QWidget*>(QStringLiteral("editudalost"))->hide();
    }
    view("PageCiselniky", "CiselnikKalendarKategorie", "kategorie-kalendare");
    zEditoru(WM_EDIT_CALENDAR_CATEGORY, id("select min(ku_c_kat_id) from ku_c_kat"),
             "FormEditCiselnikKalendarKategorie", "kategorie-editor");
    // Tasks and alarms.
    view("PageUkoly", "BrowseUkoly", "ukoly");
    zEditoru(WM_EDIT_TASK, id("select min(ukoly_id) from ukoly where alarm=1"), "editukol", "ukol");
    view("PageAlarmy", "BrowseAlarm", "alarmy-kalendar");
    view("PageAlarmy", "BrowseUkolyAlarm", "alarmy-ukoly");
    {
        auto* alarm = new TForm_ALARM;
        alarm->NastavOknoAlarmu(QStringLiteral("ku"), udalost);
        alarm->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(alarm));
        save(alarm, "alarm");
        alarm->close();
    }
    // Address book.
    view("PageAdresar", "BrowseAdresarZakladni", "adresar");
    zEditoru(WM_EDIT_ADDRESS, id("select min(adresar_zakl_id) from adresar_zakl"), "edit_UZIVATEL_ZAKL",
             "adresa");
    view("PageAdresar", "BrowseAdresarPanel", "specialni-adresy");
    zEditoru(WM_EDIT_SPECIAL_ADDRESS, id("select coalesce(min(adresar_spec_id), 0) from adresar_spec"),
             "Editadresar", "specialni-adresa");
    // Logbook.
    view("PageKnihaJizd", "KJPrehledAut", "auta");
    zEditoru(WM_EDIT_CAR, id("select coalesce(min(kj_auto_id), 0) from kj_auto"), "edit_KJ_AUTO", "auto");
    view("PageKnihaJizd", "KJPrehledJizd", "jizdy");
    view("PageKnihaJizd", "ZadavaniJizd", "zadavani-jizd");
    zModalu([&] { w.ZobrazPanel(QStringLiteral("KJPrehledJizdKonkretni")); }, "jizdy-vozu-volba", true);
    QCoreApplication::processEvents();
    save(&w, "jizdy-vozu");
    zModalu([&] { w.Button_TiskJizd->click(); }, "tisk-jizd");
    zModalu([&] { w.Button_MesicniVykaz->click(); }, "mesicni-vykaz");
    zModalu([&] { w.Button_SazbyNahrad->click(); }, "sazby-nahrad");
    view("PageKnihaJizd", "KJPrehledTankovani", "tankovani");
    zEditoru(WM_EDIT_FUEL_PURCHASE, id("select coalesce(min(kj_tankovani_id), 0) from kj_tankovani"),
             "edit_KJ_TANKOVANI", "tankovani-editor");
    TForm_PreviewPrint* nahled = TForm_PreviewPrint::Instance(&w);
    nahled->resize(800, 900);
    const QDate dnes = QDate::currentDate();
    RozvrhniVykaz(nahled->Dokument(), SestavMesicniVykaz(db(), dnes.year(), dnes.month()));
    nahled->ComboBox1->setCurrentIndex(1); // 100 %: the text readable in the help
    zModalu([&] { nahled->exec(); }, "nahled-mesicni-vykaz");
    // Users and groups.
    view("PageCiselniky", "Uzivatel", "uzivatele");
    view("PageCiselniky", "UzivSkupina", "skupiny");
    view("PageCiselniky", "CiselnikAdresarKategorie", "kategorie-adresare");
    zEditoru(WM_EDIT_USER, id("select uzivatel_id from uzivatel where login=\"pdvorak\""), "edit_UZIVATEL",
             "uzivatel");
    zEditoru(WM_EDIT_USER_GROUP, id("select min(uzivskupina_id) from uzivskupina"), "edit_UZIVSKUPINA",
             "skupina");
    // Overviews: the column filter.
    {
        TFormStringGridFilter* filtr = TFormStringGridFilter::Instance(&w);
        filtr->NastavFiltr(7, QStringLiteral("Brno"), QString());
        zModalu([&] { filtr->exec(); }, "filtr-sloupce");
    }
    // Exchange, time, SQL console.
    {
        TImportKU import(&w);
        zModalu([&] { import.Otevri(); }, "import");
    }
    zModalu([&] { w.findChild<QAction*>(QStringLiteral("ActionNastaveniCasu"))->trigger(); },
            "nastaveni-casu");
    // The console with the result of a SELECT.
    zModalu([&] { w.findChild<QAction*>(QStringLiteral("ActionPristupDoDB"))->trigger(); }, "sql-konzole",
            false,
            [](QWidget* m) {
                auto* konzole = qobject_cast<TPagesDlgSQLMANAGER*>(m);
                ASSERT_TRUE(konzole);
                konzole->CB_SELECT->setCurrentText(QStringLiteral("select login, popis from uzivatel"));
                konzole->ProvedSelect();
            });
    // Taken into the help's own folder: every picture its pages show is there.
    const QDir help(QDir(out).filePath(QStringLiteral("..")));
    const QRegularExpression obrazek(QStringLiteral("src=\"obrazky/([^\"]+)\""));
    for (const QString& stranka : help.entryList({QStringLiteral("*.html")})) {
        QFile f(help.filePath(stranka));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << stranka.toStdString();
        const QString text = QString::fromUtf8(f.readAll());
        for (auto m = obrazek.globalMatch(text); m.hasNext();) {
            const QString png = m.next().captured(1);
            EXPECT_TRUE(QFileInfo::exists(QDir(out).filePath(png)))
                << stranka.toStdString() << ": " << png.toStdString();
        }
    }
    setSQLDATA(s_db.get());
}

} // namespace
