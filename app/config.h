#pragma once

#include <QString>
#include <QStringList>

struct Session;

// Where the program reads its configuration, in this order; a key in a later
// file overrides the same key of an earlier one. Missing files are skipped.
struct ConfigFiles {
    QString system;  // for every user of the computer: /etc/orvan/orvan.ini
    QString user;    // the user's own: ~/.config/orvan/orvan.ini
    QString program; // "<program>.ini" beside the program (the embedded demo)

    // $ORVAN_CONFIG_DIR replaces the system folder (the tests use it);
    // $XDG_CONFIG_HOME replaces ~/.config.
    static ConfigFiles find(const QString& programPath);
    QStringList inOrder() const { return {system, user, program}; }
};

// The program's configuration, only ever read. Every key has a default, so
// without any file the program starts with the defaults.
struct AppConfig {
    QString pathname; // database to open, already resolved (see databasePath)
    QString username = QStringLiteral("orvan");
    // No default: a server database without a password here is opened with
    // each user's own account (see prihlaseniUctem).
    QString password;
    int superadmin = 0;
    int kjVisible = 0;
    int login = 0;
    QString kjTest = QStringLiteral("0");
    QString sntpServer;
    int sntpAuto = 0;
    QString state = QStringLiteral("CZ");
    // The file whose [DB-IB] pathname was used; empty: none named a
    // database, so pathname is the default beside the program.
    QString pathnameFile;

    // Only the exact value 1 shows; 2 or anything else hides.
    bool showSpecialMenu() const { return superadmin == 1; }
    bool showLogbook() const { return kjVisible == 1; }
    // A database on a server ("host:/path") and no password in the INI: the
    // login dialog's name and password attach as the user's own account.
    bool prihlaseniUctem() const;
    bool kjTestMode() const { return kjTest == QLatin1String("738"); }

    // The program's path with its extension replaced ("/opt/orvan" gives
    // "/opt/orvan.ini" and "/opt/orvan.gdb").
    static QString iniPath(const QString& programPath);
    static QString defaultDatabasePath(const QString& programPath);

    // A value with neither "/" nor "\" is a file in the program's folder; any
    // other value ("host:/path/x.fdb", "../x.gdb") is used unchanged.
    static QString databasePath(const QString& value, const QString& programPath);

    static AppConfig read(const QString& iniPath, const QString& programPath);
    // Every file in turn; a later file's key overrides an earlier one's (a
    // later number that does not read as one keeps the earlier value).
    static AppConfig read(const QStringList& iniPaths, const QString& programPath);
    static AppConfig read(const ConfigFiles& files, const QString& programPath)
    {
        return read(files.inOrder(), programPath);
    }

    // When no file names a database and the default one beside the program
    // does not exist, which file and key to set, in Czech; else empty.
    QString missingDatabaseText(const ConfigFiles& files) const;

    // Copies the login mode, country code, SNTP settings and logbook test flag.
    void applyTo(Session& session) const;
};

// True when the first argument after the program's name is exactly
// "setup_local_FB". Takes the list as QCoreApplication::arguments() gives it.
bool isLocalFbSetupSwitch(const QStringList& arguments);

// Writes "firebird.conf" in programDir, replacing any file, with the one line
// that points an embedded server at the folder "fb" beside the program.
// False with a Czech error text when the file cannot be written.
bool writeLocalFirebirdConf(const QString& programDir, QString* error = nullptr);
