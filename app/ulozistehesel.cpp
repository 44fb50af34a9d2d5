// libsecret first: its GLib headers name struct members "signals", which Qt
// defines as a keyword.
#include <libsecret/secret.h>

#include "app/ulozistehesel.h"

#include "data/zabezpeceni.h"

namespace ulozistehesel
{
namespace
{

const SecretSchema* schema()
{
    static const SecretSchema s = {"cz.orvan.Heslo",
                                   SECRET_SCHEMA_NONE,
                                   {{"databaze", SECRET_SCHEMA_ATTRIBUTE_STRING},
                                    {"login", SECRET_SCHEMA_ATTRIBUTE_STRING},
                                    {nullptr, SECRET_SCHEMA_ATTRIBUTE_STRING}},
                                   0,
                                   nullptr,
                                   nullptr,
                                   nullptr,
                                   nullptr,
                                   nullptr,
                                   nullptr,
                                   nullptr};
    return &s;
}

QString zprava(GError* e)
{
    const QString text = e ? QString::fromUtf8(e->message) : QString();
    if (e) g_error_free(e);
    return text;
}

} // namespace

std::optional<Zaznam> Nacti(const QString& databaze)
{
    const QByteArray db = databaze.toUtf8();
    GHashTable* hledane = g_hash_table_new(g_str_hash, g_str_equal);
    g_hash_table_insert(hledane, const_cast<char*>("databaze"), const_cast<char*>(db.constData()));
    GError* chyba = nullptr;
    GList* nalezene = secret_password_searchv_sync(
        schema(), hledane, SecretSearchFlags(SECRET_SEARCH_UNLOCK | SECRET_SEARCH_LOAD_SECRETS), nullptr,
        &chyba);
    g_hash_table_unref(hledane);
    zprava(chyba);
    std::optional<Zaznam> out;
    if (nalezene) {
        auto* polozka = static_cast<SecretRetrievable*>(nalezene->data);
        GHashTable* atributy = secret_retrievable_get_attributes(polozka);
        SecretValue* hodnota = secret_retrievable_retrieve_secret_sync(polozka, nullptr, nullptr);
        if (atributy && hodnota) {
            gsize delka = 0;
            const gchar* text = secret_value_get(hodnota, &delka);
            out = Zaznam{QString::fromUtf8(static_cast<const char*>(g_hash_table_lookup(atributy, "login"))),
                         QString::fromUtf8(text, qsizetype(delka))};
        }
        if (hodnota) secret_value_unref(hodnota);
        if (atributy) g_hash_table_unref(atributy);
        g_list_free_full(nalezene, g_object_unref);
    }
    return out;
}

bool Uloz(const QString& databaze, const Zaznam& zaznam, QString* chyba)
{
    Smaz(databaze);
    const QByteArray db = databaze.toUtf8(), login = zaznam.login.toUtf8(), heslo = zaznam.heslo.toUtf8();
    const QByteArray popis = QStringLiteral("Orvan – %1 (%2)").arg(zaznam.login, databaze).toUtf8();
    GError* e = nullptr;
    const bool ok = secret_password_store_sync(schema(), SECRET_COLLECTION_DEFAULT, popis.constData(),
                                               heslo.constData(), nullptr, &e, "databaze", db.constData(),
                                               "login", login.constData(), nullptr);
    const QString text = zprava(e);
    if (!ok && chyba) *chyba = text;
    return ok;
}

void Smaz(const QString& databaze)
{
    const QByteArray db = databaze.toUtf8();
    GError* e = nullptr;
    secret_password_clear_sync(schema(), nullptr, &e, "databaze", db.constData(), nullptr);
    zprava(e);
}

void ZmenaHesla(const QString& databaze, const QString& ucet, const QString& heslo)
{
    const std::optional<Zaznam> z = Nacti(databaze);
    if (z && zabezpeceni::UcetUzivatele(z->login, {}).compare(ucet, Qt::CaseInsensitive) == 0)
        Uloz(databaze, Zaznam{z->login, heslo});
}

} // namespace ulozistehesel
