#include "config.h"

#include "common/inifile.h"
#include "common/session.h"
#include "data/zabezpeceni.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

namespace
{

QString withExtension(const QString& programPath, QLatin1String extension)
{
    const QFileInfo fi(programPath);
    return fi.absolutePath() + u'/' + fi.completeBaseName() + extension;
}

QString withTrailingSeparator(const QString& dir)
{
    return dir.endsWith(u'/') ? dir : dir + u'/';
}

} // namespace

ConfigFiles ConfigFiles::find(const QString& programPath)
{
    QString system = qEnvironmentVariable("ORVAN_CONFIG_DIR");
    if (system.isEmpty()) system = QStringLiteral(ORVAN_CONFIG_DIR);
    // Honours $XDG_CONFIG_HOME, else ~/.config.
    const QString user = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    return ConfigFiles{
        QDir(system).filePath(QStringLiteral("orvan.ini")),
        QDir(user).filePath(QStringLiteral("orvan/orvan.ini")),
        AppConfig::iniPath(programPath),
    };
}

QString AppConfig::iniPath(const QString& programPath)
{
    return withExtension(programPath, QLatin1String(".ini"));
}

QString AppConfig::defaultDatabasePath(const QString& programPath)
{
    return withExtension(programPath, QLatin1String(".gdb"));
}

QString AppConfig::databasePath(const QString& value, const QString& programPath)
{
    if (value.contains(u'/') || value.contains(u'\\')) return value;
    return withTrailingSeparator(QFileInfo(programPath).absolutePath()) + value;
}

bool AppConfig::prihlaseniUctem() const
{
    return password.isEmpty() && zabezpeceni::JeNaServeru(pathname);
}

AppConfig AppConfig::read(const QString& iniPath, const QString& programPath)
{
    return read(QStringList{iniPath}, programPath);
}

AppConfig AppConfig::read(const QStringList& iniPaths, const QString& programPath)
{
    AppConfig c;
    const QString db = QStringLiteral("DB-IB");
    const QString kj = QStringLiteral("KJ");
    const QString main = QStringLiteral("MAIN");
    const QString time = QStringLiteral("TIME");
    const QString pathname = QStringLiteral("pathname");

    QString database = defaultDatabasePath(programPath);
    // Each file's value, where it has the key, replaces what the files before gave.
    for (const QString& path : iniPaths) {
        const IniFile ini(path);
        if (ini.KeyExists(db, pathname)) {
            database = ini.ReadString(db, pathname, database);
            c.pathnameFile = path;
        }
        c.username = ini.ReadString(db, QStringLiteral("username"), c.username);
        c.password = ini.ReadString(db, QStringLiteral("password"), c.password);
        c.superadmin = ini.ReadInteger(QStringLiteral("KELTA"), QStringLiteral("superadmin"), c.superadmin);
        c.kjVisible = ini.ReadInteger(kj, QStringLiteral("visible"), c.kjVisible);
        c.login = ini.ReadInteger(main, QStringLiteral("login"), c.login);
        c.kjTest = ini.ReadString(kj, QStringLiteral("test"), c.kjTest);
        c.sntpServer = ini.ReadString(time, QStringLiteral("sntpserver"), c.sntpServer);
        c.sntpAuto = ini.ReadInteger(time, QStringLiteral("auto"), c.sntpAuto);
        c.state = ini.ReadString(main, QStringLiteral("state"), c.state);
    }
    c.pathname = databasePath(database, programPath);
    return c;
}

QString AppConfig::missingDatabaseText(const ConfigFiles& files) const
{
    if (!pathnameFile.isEmpty() || QFileInfo::exists(pathname)) return QString();
    return QStringLiteral("Není nastavena databáze: žádný konfigurační soubor neuvádí v sekci [DB-IB] klíč "
                          "pathname a výchozí databáze %1 neexistuje.\n\n"
                          "Zapište cestu k databázi do souboru %2 (pro všechny uživatele počítače) nebo %3 "
                          "(jen pro vás), například:\n\n"
                          "[DB-IB]\npathname=server:/srv/orvan/orvan.fdb\n\n"
                          "Novou databázi vytvoří příkaz orvan-db create.")
        .arg(pathname, files.system, files.user);
}

void AppConfig::applyTo(Session& s) const
{
    s.LoginRezim = login;
    s.Stat = state;
    s.SntpServer = sntpServer;
    s.SntpAuto = sntpAuto;
    s.KJTest = kjTestMode();
}

bool isLocalFbSetupSwitch(const QStringList& arguments)
{
    return arguments.size() > 1 && arguments.at(1) == QLatin1String("setup_local_FB");
}

bool writeLocalFirebirdConf(const QString& programDir, QString* error)
{
    const QString dir = withTrailingSeparator(QDir::cleanPath(QFileInfo(programDir).absoluteFilePath()));
    // Firebird reads the path as bytes of the file system's encoding.
    const QByteArray line = "RootDirectory  = " + QFile::encodeName(dir) + "fb\n";

    const QString fileName = dir + QLatin1String("firebird.conf");
    QSaveFile f(fileName);
    f.setDirectWriteFallback(false);
    if (!f.open(QIODevice::WriteOnly) || f.write(line) != line.size() || !f.commit()) {
        if (error) *error = QStringLiteral("Soubor \"%1\" nelze zapsat: %2").arg(fileName, f.errorString());
        return false;
    }
    return true;
}
