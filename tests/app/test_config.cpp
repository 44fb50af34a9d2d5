#include "app/config.h"
#include "common/session.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <optional>

namespace
{

class ConfigTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        m_program = m_dir.filePath(QStringLiteral("orvan"));
    }

    void writeIni(const QByteArray& bytes) const
    {
        writeFile(m_dir.filePath(QStringLiteral("orvan.ini")), bytes);
    }

    static void writeFile(const QString& path, const QByteArray& bytes)
    {
        ASSERT_TRUE(QDir().mkpath(QFileInfo(path).absolutePath()));
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }

    // The three layers inside the test's folder.
    ConfigFiles layers() const
    {
        return ConfigFiles{m_dir.filePath(QStringLiteral("etc/orvan.ini")),
                           m_dir.filePath(QStringLiteral("home/orvan/orvan.ini")),
                           AppConfig::iniPath(m_program)};
    }

    AppConfig read() const { return AppConfig::read(AppConfig::iniPath(m_program), m_program); }

    QTemporaryDir m_dir;
    QString m_program;
};

TEST_F(ConfigTest, FilesBesideTheProgram)
{
    EXPECT_EQ(AppConfig::iniPath(m_program), m_dir.path() + QStringLiteral("/orvan.ini"));
    EXPECT_EQ(AppConfig::defaultDatabasePath(m_program), m_dir.path() + QStringLiteral("/orvan.gdb"));
}

TEST_F(ConfigTest, DefaultsWithoutFile)
{
    const AppConfig c = read();
    EXPECT_EQ(c.pathname, m_dir.path() + QStringLiteral("/orvan.gdb"));
    EXPECT_EQ(c.username, QStringLiteral("orvan"));
    EXPECT_TRUE(c.password.isEmpty());
    EXPECT_FALSE(c.prihlaseniUctem());
    EXPECT_EQ(c.superadmin, 0);
    EXPECT_EQ(c.kjVisible, 0);
    EXPECT_EQ(c.login, 0);
    EXPECT_EQ(c.kjTest, QStringLiteral("0"));
    EXPECT_EQ(c.sntpServer, QString());
    EXPECT_EQ(c.sntpAuto, 0);
    EXPECT_EQ(c.state, QStringLiteral("CZ"));
    EXPECT_FALSE(c.showSpecialMenu());
    EXPECT_FALSE(c.showLogbook());

    Session s;
    s.LoginRezim = 5;
    s.Stat = QStringLiteral("SK");
    s.SntpServer = QStringLiteral("old");
    s.SntpAuto = 1;
    s.KJTest = true;
    c.applyTo(s);
    EXPECT_EQ(s.LoginRezim, 0);
    EXPECT_EQ(s.Stat, QStringLiteral("CZ"));
    EXPECT_EQ(s.SntpServer, QString());
    EXPECT_EQ(s.SntpAuto, 0);
    EXPECT_FALSE(s.KJTest);
}

TEST_F(ConfigTest, EveryKeyIsRead)
{
    // Names in other cases and a stray duplicate: the profile rules apply.
    writeIni("[db-ib]\r\n"
             "PathName=\\\\server\\share\\firma.gdb\r\n"
             "username=  sekretarka \r\n"
             "password=\"  heslo s mezerou\"\r\n"
             "[KELTA]\r\n"
             "superadmin=1\r\n"
             "[KJ]\r\n"
             "visible=1\r\n"
             "test=738\r\n"
             "[Main]\r\n"
             "login=2\r\n"
             "state=SK\r\n"
             "login=3\r\n"
             "[TIME]\r\n"
             "sntpserver=tik.cesnet.cz\r\n"
             "auto=1\r\n"
             "[DB-IB]\r\n"
             "username=ignored\r\n");
    const AppConfig c = read();
    EXPECT_EQ(c.pathname, QStringLiteral("\\\\server\\share\\firma.gdb"));
    EXPECT_EQ(c.username, QStringLiteral("sekretarka"));
    EXPECT_EQ(c.password, QStringLiteral("  heslo s mezerou"));
    EXPECT_EQ(c.superadmin, 1);
    EXPECT_EQ(c.kjVisible, 1);
    EXPECT_EQ(c.login, 2);
    EXPECT_EQ(c.kjTest, QStringLiteral("738"));
    EXPECT_EQ(c.sntpServer, QStringLiteral("tik.cesnet.cz"));
    EXPECT_EQ(c.sntpAuto, 1);
    EXPECT_EQ(c.state, QStringLiteral("SK"));
    EXPECT_TRUE(c.showSpecialMenu());
    EXPECT_TRUE(c.showLogbook());

    Session s;
    c.applyTo(s);
    EXPECT_EQ(s.LoginRezim, 2);
    EXPECT_EQ(s.Stat, QStringLiteral("SK"));
    EXPECT_EQ(s.SntpServer, QStringLiteral("tik.cesnet.cz"));
    EXPECT_EQ(s.SntpAuto, 1);
    EXPECT_TRUE(s.KJTest);
}

TEST_F(ConfigTest, PathnameWithoutSeparatorLiesBesideTheProgram)
{
    const QString dir = m_dir.path() + u'/';
    struct Case {
        QString value;
        QString expected;
    };
    const Case cases[] = {
        {QStringLiteral("firma.gdb"), dir + QStringLiteral("firma.gdb")},
        {QStringLiteral("C:firma.gdb"), dir + QStringLiteral("C:firma.gdb")},
        {QStringLiteral("server:firma"), dir + QStringLiteral("server:firma")},
        {QString(), dir},
        {QStringLiteral("server:/srv/orvan/firma.fdb"), QStringLiteral("server:/srv/orvan/firma.fdb")},
        {QStringLiteral("192.168.1.5:C:\\Data\\FIRMA.GDB"),
         QStringLiteral("192.168.1.5:C:\\Data\\FIRMA.GDB")},
        {QStringLiteral("/var/lib/orvan/firma.gdb"), QStringLiteral("/var/lib/orvan/firma.gdb")},
        {QStringLiteral("data/firma.gdb"), QStringLiteral("data/firma.gdb")},
        {QStringLiteral("..\\firma.gdb"), QStringLiteral("..\\firma.gdb")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value.toStdString());
        writeIni("[DB-IB]\r\npathname=" + c.value.toLatin1() + "\r\n");
        EXPECT_EQ(read().pathname, c.expected);
    }
}

// Only a server database without a password in the INI is opened with the
// user's own account.
TEST_F(ConfigTest, OwnAccountOnlyForAServerWithoutPassword)
{
    struct Case {
        const char* ini;
        bool ucet;
    };
    const Case cases[] = {
        {"pathname=server:/srv/orvan/firma.fdb", true},
        {"pathname=server/3051:/srv/firma.fdb", true},
        {"pathname=192.168.1.5:C:\\Data\\FIRMA.GDB", true},
        {"pathname=server:/srv/firma.fdb\r\npassword=tajne", false},
        {"pathname=server:firma", false}, // a file beside the program
        {"pathname=C:\\Data\\firma.gdb", false},
        {"pathname=/var/lib/orvan/firma.gdb", false},
        {"", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ini);
        writeIni(QByteArray("[DB-IB]\r\n") + c.ini + "\r\n");
        EXPECT_EQ(read().prihlaseniUctem(), c.ucet);
    }
}

TEST_F(ConfigTest, OnlyExactlyOneShowsMenuAndLogbook)
{
    struct Case {
        const char* value;
        bool shown;
    };
    const Case cases[] = {{"1", true}, {"01", true}, {"2", false}, {"0", false}, {"-1", false}, {"x", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        writeIni(QByteArray("[KELTA]\r\nsuperadmin=") + c.value + "\r\n[KJ]\r\nvisible=" + c.value + "\r\n");
        const AppConfig config = read();
        EXPECT_EQ(config.showSpecialMenu(), c.shown);
        EXPECT_EQ(config.showLogbook(), c.shown);
    }
}

TEST_F(ConfigTest, LogbookTestOnlyFor738)
{
    struct Case {
        const char* line; // nullptr: no key
        bool test;
    };
    const Case cases[] = {
        {"test=738", true},   {"test= 738 ", true}, {"test=\"738\"", true}, {nullptr, false},
        {"test=0", false},    {"test=", false},     {"test=7380", false},   {"test=738x", false},
        {"test=0738", false}, {"test=737", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line ? c.line : "<missing>");
        writeIni(c.line ? QByteArray("[KJ]\r\n") + c.line + "\r\n" : QByteArray("[KJ]\r\n"));
        Session s;
        read().applyTo(s);
        EXPECT_EQ(s.KJTest, c.test);
    }
}

// /etc/orvan, then the user's file, then the one beside the program: each key
// separately from the last file that has it.
TEST_F(ConfigTest, LaterFilesOverrideSingleKeys)
{
    const ConfigFiles files = layers();
    enum Which { None, System, User, Program };
    struct Case {
        const char* what;
        const char* system; // nullptr: no file
        const char* user;
        const char* program;
        QString pathname; // "" : the default beside the program
        Which pathnameFile;
        QString username;
        int login;
        QString state;
    };
    const QString orvan = QStringLiteral("orvan");
    const QString cz = QStringLiteral("CZ");
    const QString server = QStringLiteral("server:/srv/orvan.fdb");
    const Case cases[] = {
        {"no file", nullptr, nullptr, nullptr, QString(), None, orvan, 0, cz},
        {"system only", "[DB-IB]\npathname=server:/srv/orvan.fdb\n[MAIN]\nlogin=2\n", nullptr, nullptr,
         server, System, orvan, 2, cz},
        {"user overrides one key, the system's others stay",
         "[DB-IB]\npathname=server:/srv/orvan.fdb\nusername=kancelar\n[MAIN]\nlogin=2\nstate=SK\n",
         "[MAIN]\nlogin=1\n", nullptr, server, System, QStringLiteral("kancelar"), 1, QStringLiteral("SK")},
        {"the file beside the program wins", "[DB-IB]\npathname=a:/a.fdb\n", "[DB-IB]\npathname=b:/b.fdb\n",
         "[DB-IB]\npathname=server:/srv/orvan.fdb\nusername=demo\n", server, Program, QStringLiteral("demo"),
         0, cz},
        {"user without the system file", nullptr, "[DB-IB]\npathname=server:/srv/orvan.fdb\n",
         "[MAIN]\nlogin=2\n", server, User, orvan, 2, cz},
        {"a present empty value overrides", "[DB-IB]\nusername=kancelar\n[MAIN]\nstate=SK\n",
         "[DB-IB]\nusername=\n[MAIN]\nstate=\n", nullptr, QString(), None, QString(), 0, QString()},
        {"a number that does not read keeps the earlier one", "[MAIN]\nlogin=2\n", "[MAIN]\nlogin=abc\n",
         nullptr, QString(), None, orvan, 2, cz},
        {"the same key in another section overrides nothing", "[DB-IB]\npathname=server:/srv/orvan.fdb\n",
         "[MAIN]\npathname=jinde:/x.fdb\nusername=jinde\n", nullptr, server, System, orvan, 0, cz},
        {"names compare in any case across files", "[DB-IB]\npathname=a:/a.fdb\n",
         "[db-ib]\nPATHNAME=server:/srv/orvan.fdb\n", nullptr, server, User, orvan, 0, cz},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (const QString& f : files.inOrder())
            QFile::remove(f);
        if (c.system) writeFile(files.system, c.system);
        if (c.user) writeFile(files.user, c.user);
        if (c.program) writeFile(files.program, c.program);

        const AppConfig config = AppConfig::read(files, m_program);
        EXPECT_EQ(config.pathname,
                  c.pathname.isEmpty() ? AppConfig::defaultDatabasePath(m_program) : c.pathname);
        const QString named[] = {QString(), files.system, files.user, files.program};
        EXPECT_EQ(config.pathnameFile, named[c.pathnameFile]);
        EXPECT_EQ(config.username, c.username);
        EXPECT_EQ(config.login, c.login);
        EXPECT_EQ(config.state, c.state);
    }
}

// The list of one file reads as the single-file read always did.
TEST_F(ConfigTest, OneFileReadsAsBefore)
{
    writeIni("[DB-IB]\r\npathname=firma.gdb\r\n[TIME]\r\nsntpserver=tik.cesnet.cz\r\nauto=1\r\n");
    const AppConfig one = read();
    const AppConfig listed = AppConfig::read(QStringList{AppConfig::iniPath(m_program)}, m_program);
    EXPECT_EQ(one.pathname, m_dir.filePath(QStringLiteral("firma.gdb")));
    EXPECT_EQ(listed.pathname, one.pathname);
    EXPECT_EQ(listed.pathnameFile, AppConfig::iniPath(m_program));
    EXPECT_EQ(listed.sntpServer, one.sntpServer);
    EXPECT_EQ(listed.sntpAuto, 1);
}

// Sets an environment variable (nullopt: unsets it) and puts it back at the end.
class EnvVar
{
public:
    explicit EnvVar(const char* name)
        : m_name(name), m_saved(qgetenv(name)), m_wasSet(qEnvironmentVariableIsSet(name))
    {
    }
    ~EnvVar()
    {
        if (m_wasSet)
            qputenv(m_name, m_saved);
        else
            qunsetenv(m_name);
    }
    void set(const std::optional<QByteArray>& value) const
    {
        if (value)
            qputenv(m_name, *value);
        else
            qunsetenv(m_name);
    }

private:
    const char* m_name;
    QByteArray m_saved;
    bool m_wasSet;
};

// The system folder and the user's folder follow the environment; the test
// programs point both into a temporary folder (tests/fixtures/main.cpp).
TEST_F(ConfigTest, FilesFollowTheEnvironment)
{
    const EnvVar home("HOME"), xdg("XDG_CONFIG_HOME"), system("ORVAN_CONFIG_DIR");
    home.set(QFile::encodeName(m_dir.filePath(QStringLiteral("domov"))));
    system.set(QFile::encodeName(m_dir.filePath(QStringLiteral("etc-orvan"))));
    struct Case {
        std::optional<QByteArray> xdgConfigHome; // nullopt: unset
        QString user;
    };
    const Case cases[] = {
        {QFile::encodeName(m_dir.filePath(QStringLiteral("xdg"))),
         m_dir.filePath(QStringLiteral("xdg/orvan/orvan.ini"))},
        {std::nullopt, m_dir.filePath(QStringLiteral("domov/.config/orvan/orvan.ini"))},
        {QByteArray(), m_dir.filePath(QStringLiteral("domov/.config/orvan/orvan.ini"))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.xdgConfigHome.value_or("<unset>").toStdString());
        xdg.set(c.xdgConfigHome);
        const ConfigFiles files = ConfigFiles::find(m_program);
        EXPECT_EQ(files.inOrder(), (QStringList{m_dir.filePath(QStringLiteral("etc-orvan/orvan.ini")), c.user,
                                                AppConfig::iniPath(m_program)}));
    }
}

// Only a database nobody named and that is not beside the program gets the
// text naming the files and the key.
TEST_F(ConfigTest, MissingDatabaseNamesTheFilesAndTheKey)
{
    const ConfigFiles files = layers();
    struct Case {
        const char* what;
        const char* ini; // beside the program; nullptr: none
        bool defaultExists;
        bool text;
    };
    const Case cases[] = {
        {"nothing named, nothing beside", nullptr, false, true},
        {"nothing named, the demo database beside", nullptr, true, false},
        {"a server named", "[DB-IB]\npathname=server:/srv/orvan.fdb\n", false, false},
        {"a missing file named: the connection says so", "[DB-IB]\npathname=/nonexistent/x.gdb\n", false,
         false},
        {"other keys only", "[MAIN]\nlogin=2\n", false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QFile::remove(files.program);
        QFile::remove(AppConfig::defaultDatabasePath(m_program));
        if (c.ini) writeFile(files.program, c.ini);
        if (c.defaultExists) writeFile(AppConfig::defaultDatabasePath(m_program), "x");
        const QString text = AppConfig::read(files, m_program).missingDatabaseText(files);
        if (!c.text) {
            EXPECT_EQ(text, QString());
            continue;
        }
        for (const QString& part : {files.system, files.user, QStringLiteral("[DB-IB]"),
                                    QStringLiteral("pathname"), AppConfig::defaultDatabasePath(m_program)})
            EXPECT_TRUE(text.contains(part)) << part.toStdString() << " not in " << text.toStdString();
    }
}

TEST_F(ConfigTest, SetupSwitchIsTheExactFirstArgument)
{
    struct Case {
        QStringList arguments;
        bool setup;
    };
    const Case cases[] = {
        {{"orvan", "setup_local_FB"}, true},
        {{"orvan", "setup_local_FB", "more"}, true},
        {{"orvan", "SETUP_LOCAL_FB"}, false},
        {{"orvan", "setup_local_fb"}, false},
        {{"orvan", "other", "setup_local_FB"}, false},
        {{"orvan"}, false},
        {{}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments.join(u' ').toStdString());
        EXPECT_EQ(isLocalFbSetupSwitch(c.arguments), c.setup);
    }
}

TEST_F(ConfigTest, LocalFirebirdConfIsReplacedByOneLine)
{
    const QString conf = m_dir.filePath(QStringLiteral("firebird.conf"));
    {
        QFile old(conf);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write(
            "RootDirectory = /somewhere/else\nDatabaseAccess = Full\n# a long file that must go away\n");
    }
    for (const QString& dir : {m_dir.path(), m_dir.path() + u'/'}) {
        SCOPED_TRACE(dir.toStdString());
        QString error;
        ASSERT_TRUE(writeLocalFirebirdConf(dir, &error)) << error.toStdString();
        QFile f(conf);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll(), "RootDirectory  = " + QFile::encodeName(m_dir.path()) + "/fb\n");
    }

    QString error;
    EXPECT_FALSE(writeLocalFirebirdConf(m_dir.filePath(QStringLiteral("missing")), &error));
    EXPECT_TRUE(error.contains(QStringLiteral("firebird.conf"))) << error.toStdString();
}

} // namespace
