#pragma once

#include <QString>
#include <optional>

// "Zapamatovat heslo": the password of a secured server database kept in the
// desktop's secret store (Secret Service: GNOME Keyring, KWallet), never in a
// file. One login per database and desktop user: the store is the desktop
// user's own.
namespace ulozistehesel
{

struct Zaznam {
    QString login;
    QString heslo;
};

// The remembered login of `databaze` ("host:/path"); nothing when none is
// stored or no secret store answers (a desktop without one, a locked store
// the user would not open).
std::optional<Zaznam> Nacti(const QString& databaze);

// Remembers the login, replacing what the database had. False with the
// reason in `chyba` when the store refuses or is missing.
bool Uloz(const QString& databaze, const Zaznam& zaznam, QString* chyba = nullptr);

// Forgets the database's password (nothing stored is fine).
void Smaz(const QString& databaze);

// After a password change of the account `ucet`: the remembered password
// follows when it is that account's.
void ZmenaHesla(const QString& databaze, const QString& ucet, const QString& heslo);

} // namespace ulozistehesel
