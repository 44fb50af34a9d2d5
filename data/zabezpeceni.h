#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class TDataModuleIb;
class TSQLDATA;

// A database on a server whose rights the server itself enforces: the data
// lives in tables named T_<name>, owned by the account that secured it, and
// every workstation's user reaches it through views that carry the old table
// names (so every statement stays as it is). The views return only the rows
// the user's groups may read; their triggers write the tables and refuse an
// update without the edit right, a delete without the delete right and a
// change of the rights columns without the administer right. Users, groups
// and memberships are written only under the administrators' role.
namespace zabezpeceni
{

// The role administrators attach with to manage users and groups.
extern const QString RoleSpravce;
// Exception messages of the view triggers (the program's texts map them).
extern const QString ChybaEditace;
extern const QString ChybaSmazani;
extern const QString ChybaSpravy;
extern const QString ChybaUzivatelu;

// The database account of a user: his login folded to A–Z, digits and "_",
// starting with a letter; `obsazene` (upper case) are taken, a number is
// added then.
QString UcetUzivatele(const QString& login, const QStringList& obsazene);

bool JeZabezpecena(TDataModuleIb& db);

// Whether a database path names a server ("host:/x", "host/3051:/x",
// "10.0.0.5:C:\\x"), not a file ("C:\\x", a folder whose name holds a colon).
bool JeNaServeru(const QString& cesta);

// The local server's administrator (SYSDBA) password as Debian's server
// package keeps it (ORVAN_SYSDBA_PASSWORD overrides it); empty when it cannot
// be read. For the tests and benchmarks that make accounts on this machine.
QString HesloSpravceMistnihoServeru();

// Whether the connection's account has a one-time password.
bool MaJednorazoveHeslo(TSQLDATA& db);

// The user row of the connection's account; 0 when it has none.
int UzivatelUctu(TSQLDATA& db);

struct Ucet {
    int uzivatelId = 0;
    QString login;
    QString ucet;
    QString heslo;               // one-time, shown once to the administrator
    bool smiSePrihlasit = false; // the account is active
};

struct Vysledek {
    bool zmeneno = false; // false: it was secured before
    QList<Ucet> ucty;
    QString chyba; // empty on success
};

// A user's account as the user editor leaves it.
struct ZmenaUctu {
    QString ucet;
    bool novy = false;
    QString heslo;           // empty: unchanged (a new account needs one)
    bool aktivni = true;     // "Smí se přihlásit"
    bool spravce = false;    // an administrator: manages users and groups and the accounts
    bool jednorazove = true; // a password given is one-time: the user chooses his own at login
};
// The statements (for TDataModuleIb::ProvedSpravuUctu) that create or change
// the account, its active state and the administrators' roles.
QStringList PrikazyUctu(const ZmenaUctu& z);
QStringList PrikazyZruseniUctu(const QString& ucet);

// Secures the connected database (the connection's account becomes the
// owner; it must be allowed to create users). Refuses while other
// connections are attached. A secured database is left as it is. Each step
// commits alone: a failure after the old tables are gone says to restore the
// backup.
Vysledek Zabezpec(TSQLDATA& db);

} // namespace zabezpeceni
