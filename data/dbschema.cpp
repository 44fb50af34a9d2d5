#include "dbschema.h"
#include "data/sqldata.h"
#include "dblog.h"
#include "dbupgrade.h"

#include "data/fb.h"
#include "dberror.h"

#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <chrono>
#include <thread>

using namespace Firebird;

namespace dbschema
{

QStringList splitScript(const QString& text)
{
    static const QRegularExpression setTerm(QStringLiteral("^\\s*SET\\s+TERM\\s+(\\S+)\\s*(\\S*)\\s*$"),
                                            QRegularExpression::CaseInsensitiveOption);
    QStringList statements;
    QString terminator = QStringLiteral(";");
    QString buffer;
    for (QString line : text.split(QLatin1Char('\n'))) {
        if (line.endsWith(QLatin1Char('\r'))) line.chop(1);
        const QString trimmed = line.trimmed();
        if (buffer.trimmed().isEmpty() && (trimmed.isEmpty() || trimmed.startsWith(QLatin1String("--"))))
            continue;
        // "SET TERM ^ ;" ends with the old terminator; strip it before matching.
        QString candidate = trimmed;
        if (candidate.endsWith(terminator)) candidate.chop(terminator.size());
        const auto m = setTerm.match(candidate);
        if (buffer.trimmed().isEmpty() && m.hasMatch()) {
            terminator = m.captured(1);
            continue;
        }
        buffer += line + QLatin1Char('\n');
        if (trimmed.endsWith(terminator)) {
            QString stmt = buffer.trimmed();
            stmt.chop(terminator.size());
            statements << stmt.trimmed();
            buffer.clear();
        }
    }
    if (!buffer.trimmed().isEmpty()) statements << buffer.trimmed();
    return statements;
}

QList<QPair<QString, QString>> scripts()
{
    QStringList names;
    QDirIterator it(QStringLiteral(":/schema/sql"));
    while (it.hasNext())
        names << it.next();
    names.sort();
    QList<QPair<QString, QString>> out;
    for (const QString& name : names) {
        QFile f(name);
        if (f.open(QIODevice::ReadOnly))
            out.append({name.section(QLatin1Char('/'), -1), QString::fromUtf8(f.readAll())});
    }
    return out;
}

namespace
{

// The upgrade steps on a database the scripts have just made; a failure drops it.
// The server went away while the database was being made.
class ServerOdesel : public DbError
{
public:
    using DbError::DbError;
};

void upgradeNew(const QString& path, const QString& user, const QString& password)
{
    TSQLDATA db;
    QString error;
    bool ztraceno = false;
    if (!db.PripojDatabazi(path, user, password)) {
        error = QStringLiteral("Nová databáze se nepřipojila.");
    } else {
        error = dbupgrade::Aktualizuj(db).chyba;
        ztraceno = db.SpojeniPreruseno();
        db.Odpoj();
    }
    if (error.isEmpty()) return;
    if (ztraceno) throw ServerOdesel(error);
    fb::Status st(fb::status());
    fb::Ref<IProvider> prov(fb::master()->getDispatcher());
    try {
        const auto dpb = fb::dpb(user, password, false);
        const QByteArray name = fb::encodeSql(path);
        fb::Ref<IAttachment> att(
            prov->attachDatabase(&st, name.constData(), unsigned(dpb.size()), dpb.data()));
        att.end([&](IAttachment* a) { a->dropDatabase(&st); });
    } catch (...) {
        qCInfo(orvanDb) << "a half-made database could not be dropped:" << path;
    }
    throw DbError(error);
}

void vytvorJednou(const QString& path, const QString& user, const QString& password, bool forcedWrites,
                  bool upgrade)
{
    const auto all = scripts();
    if (all.isEmpty()) throw DbError(QStringLiteral("Skripty databáze nejsou v programu."));
    fb::Status st(fb::status());
    fb::Ref<IProvider> prov(fb::master()->getDispatcher());
    fb::Ref<IAttachment> att;
    QString current;
    // A half-made database is dropped, whatever the failure.
    auto drop = [&] {
        fb::Status st2(fb::status());
        try {
            att.end([&](IAttachment* a) { a->dropDatabase(&st2); });
        } catch (...) {
            qCInfo(orvanDb) << "a half-made database could not be dropped:" << path;
        }
    };
    try {
        const auto dpb = fb::dpb(user, password, true, forcedWrites);
        const QByteArray name = fb::encodeSql(path);
        att.reset(prov->createDatabase(&st, name.constData(), unsigned(dpb.size()), dpb.data()));
        for (const auto& [file, text] : all) {
            for (const QString& stmt : splitScript(text)) {
                current = file + QStringLiteral(": ") + stmt.left(200);
                const QByteArray sql = fb::encodeSql(stmt);
                // Each statement commits, so later ones see the objects made before.
                fb::Ref<ITransaction> tra(att->startTransaction(&st, 0, nullptr));
                try {
                    att->execute(&st, tra.get(), sql.size(), sql.constData(), 1, nullptr, nullptr, nullptr,
                                 nullptr);
                    tra.end([&](ITransaction* t) { t->commit(&st); });
                } catch (...) {
                    fb::Status st2(fb::status());
                    try {
                        tra.end([&](ITransaction* t) { t->rollback(&st2); });
                    } catch (...) {
                    }
                    throw;
                }
            }
        }
        att.end([&](IAttachment* a) { a->detach(&st); });
    } catch (const FbException& e) {
        const QString msg = fb::errorText(e);
        drop();
        if (fb::lostConnection(e))
            throw ServerOdesel(current.isEmpty() ? msg : msg + QStringLiteral("\n") + current);
        throw DbError(current.isEmpty() ? msg : msg + QStringLiteral("\n") + current);
    } catch (const DbError& e) {
        drop();
        throw DbError(current.isEmpty() ? e.text() : e.text() + QStringLiteral("\n") + current);
    }
    if (upgrade) upgradeNew(path, user, password);
}

// Drops what a server that went away left of a new database, once it
// answers again (its guardian starts it within seconds); true when nothing
// of it is left.
bool smazPoNavratu(const QString& path, const QString& user, const QString& password)
{
    fb::Ref<IProvider> prov(fb::master()->getDispatcher());
    const auto dpb = fb::dpb(user, password, false);
    const QByteArray name = fb::encodeSql(path);
    for (int pokus = 0; pokus < 60; ++pokus) {
        fb::Status st(fb::status());
        try {
            fb::Ref<IAttachment> att(
                prov->attachDatabase(&st, name.constData(), unsigned(dpb.size()), dpb.data()));
            att.end([&](IAttachment* a) { a->dropDatabase(&st); });
            return true;
        } catch (const FbException& e) {
            if (fb::hasError(e, isc_io_error)) return true; // never made, or already gone
            if (!fb::lostConnection(e) && !fb::hasError(e, isc_network_error)) return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
    }
    return false;
}

} // namespace

void createDatabase(const QString& path, const QString& user, const QString& password, bool forcedWrites,
                    bool upgrade)
{
    try {
        vytvorJednou(path, user, password, forcedWrites, upgrade);
    } catch (const ServerOdesel& e) {
        // Firebird 3 has been seen to crash while it loads an ICU collation
        // for the text step; its guardian starts it again. The half-made
        // database goes and it is made once more.
        qCWarning(orvanDb) << "the server went away while making" << path << "- trying once more";
        if (!smazPoNavratu(path, user, password)) throw DbError(e.text());
        vytvorJednou(path, user, password, forcedWrites, upgrade);
    }
}

} // namespace dbschema
