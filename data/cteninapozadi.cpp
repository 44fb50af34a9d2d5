#include "data/cteninapozadi.h"

#include "data/datamoduleib.h"
#include "dberror.h"
#include "dblog.h"

#include <ibase.h>

#include <QObject>
#include <chrono>
#include <future>

using namespace Firebird;

CteniNaPozadi::CteniNaPozadi(const QString& path, const QString& user, const QString& password)
    : m_cesta(path), m_uzivatel(user), m_heslo(password), m_vlakno([this] { smycka(); }),
      m_rusic([this] { rusic(); })
{
}

CteniNaPozadi::~CteniNaPozadi()
{
    std::deque<Uloha> zbyle;
    {
        std::lock_guard lock(m_mutex);
        m_konec = true;
        zbyle.swap(m_fronta);
        zrusBezici();
    }
    m_zmena.notify_all();
    // The canceller keeps cancelling until the reader has stopped.
    m_vlakno.join();
    {
        std::lock_guard lock(m_mutex);
        m_konecRusice = true;
    }
    m_zmena.notify_all();
    m_rusic.join();
    // Work that never ran is reported as cancelled; waiting callers are released.
    for (Uloha& u : zbyle)
        oznamZruseni(u);
}

quint64 CteniNaPozadi::spust(QObject* kontext, Prace prace, Hotovo hotovo)
{
    quint64 cislo = 0;
    {
        std::lock_guard lock(m_mutex);
        cislo = ++m_posledni;
        m_fronta.push_back({cislo, kontext, std::move(prace), std::move(hotovo), {}});
    }
    m_zmena.notify_all();
    return cislo;
}

void CteniNaPozadi::oznamZruseni(Uloha& u)
{
    if (u.synchronne) u.synchronne(false, QString());
    if (u.hotovo && u.kontext) {
        QMetaObject::invokeMethod(
            u.kontext, [h = std::move(u.hotovo)] { h(false, QString()); }, Qt::QueuedConnection);
    }
}

void CteniNaPozadi::zrus(quint64 prace)
{
    std::unique_lock lock(m_mutex);
    if (m_bezi && m_bezici == prace) {
        zrusBezici();
        return;
    }
    for (auto it = m_fronta.begin(); it != m_fronta.end(); ++it) {
        if (it->cislo != prace) continue;
        Uloha u = std::move(*it);
        m_fronta.erase(it);
        lock.unlock();
        m_zmena.notify_all();
        oznamZruseni(u);
        return;
    }
}

void CteniNaPozadi::proved(const Prace& prace)
{
    std::promise<QString> vysledek;
    bool zruseno = false;
    {
        std::lock_guard lock(m_mutex);
        if (m_konec) throw DbError(QStringLiteral("Databáze není připojena."));
        m_fronta.push_back({++m_posledni, nullptr, prace, {}, [&](bool ok, const QString& chyba) {
                                zruseno = !ok && chyba.isEmpty();
                                vysledek.set_value(ok ? QString() : chyba);
                            }});
    }
    m_zmena.notify_all();
    const QString chyba = vysledek.get_future().get();
    if (zruseno) throw DbError(QStringLiteral("Čtení bylo přerušeno."));
    if (!chyba.isEmpty()) throw DbError(chyba);
}

void CteniNaPozadi::zrusBezici()
{
    if (!m_bezi) return;
    // Marked first: a work still attaching checks the mark before its
    // statement, which a cancel on no attachment would never reach.
    m_zrusena = true;
    m_zmena.notify_all();
    if (!m_att) return;
    // The statement stops with a failure on the reader thread; the work then
    // ends as cancelled.
    fb::Status st(fb::status());
    try {
        m_att->cancelOperation(&st, fb_cancel_raise);
    } catch (const FbException& e) {
        qCInfo(orvanDb) << "cancelling a background read:" << fb::errorText(e);
    }
}

void CteniNaPozadi::rusic()
{
    std::unique_lock lock(m_mutex);
    for (;;) {
        m_zmena.wait(lock, [this] { return m_konecRusice || (m_bezi && m_zrusena); });
        if (m_konecRusice) return;
        // Still running 100 ms after the last cancel: once more.
        const quint64 prace = m_bezici;
        if (m_zmena.wait_for(lock, std::chrono::milliseconds(100),
                             [&] { return m_konecRusice || !m_bezi || m_bezici != prace || !m_zrusena; }))
            continue;
        zrusBezici();
    }
}

void CteniNaPozadi::pockej()
{
    std::unique_lock lock(m_mutex);
    m_zmena.wait(lock, [this] { return m_fronta.empty() && !m_bezi; });
}

bool CteniNaPozadi::pracuje()
{
    std::lock_guard lock(m_mutex);
    return m_bezi;
}

void CteniNaPozadi::zahod(std::unique_ptr<CteniPoCastech> cteni)
{
    if (!cteni) return;
    auto drzeni = std::make_shared<std::unique_ptr<CteniPoCastech>>(std::move(cteni));
    spust(nullptr, [drzeni](IAttachment*) { drzeni->reset(); }, {});
}

void CteniNaPozadi::nastavHeslo(const QString& heslo)
{
    std::lock_guard lock(m_mutex);
    m_heslo = heslo;
}

void CteniNaPozadi::pripoj()
{
    fb::Status st(fb::status());
    const fb::Ref<IProvider> prov(fb::master()->getDispatcher());
    QString heslo;
    {
        std::lock_guard lock(m_mutex);
        heslo = m_heslo;
    }
    const auto dpb = fb::dpb(m_uzivatel, heslo, false, true, 10);
    const QByteArray name = fb::encodeSql(m_cesta);
    IAttachment* att = nullptr;
    try {
        att = prov->attachDatabase(&st, name.constData(), unsigned(dpb.size()), dpb.data());
    } catch (const FbException& e) {
        throw DbError(QStringLiteral("Chyba připojení k databázi:") + m_cesta + QStringLiteral("\r\n") +
                      fb::errorText(e));
    }
    std::lock_guard lock(m_mutex);
    m_att.reset(att);
}

void CteniNaPozadi::proved(Uloha& u)
{
    bool ok = true;
    QString chyba;
    try {
        if (!m_att) pripoj();
        {
            std::lock_guard lock(m_mutex);
            if (m_zrusena) throw DbError(QStringLiteral("Čtení bylo přerušeno."));
        }
        u.prace(m_att.get());
    } catch (const DbError& e) {
        ok = false;
        chyba = e.text();
    } catch (const FbException& e) {
        ok = false;
        chyba = fb::errorText(e);
    } catch (const std::exception& e) {
        ok = false;
        chyba = QString::fromLocal8Bit(e.what());
    }
    if (!ok && m_att) {
        fb::Status st(fb::status());
        try {
            m_att->ping(&st);
        } catch (const FbException&) {
            // The connection is gone (a server restart): what was open on it
            // is closed, and the next work attaches again. The main
            // connection tells the user about a lost server.
            qCWarning(orvanDb) << "the background read's connection was lost:" << chyba;
            for (CteniPoCastech* c : std::vector<CteniPoCastech*>(m_otevrena))
                c->zavri();
            std::lock_guard lock(m_mutex);
            m_att.reset();
            chyba.clear();
        }
    }
    // A cancelled statement is no one's failure.
    {
        std::lock_guard lock(m_mutex);
        if (!ok && m_zrusena) chyba.clear();
        m_zrusena = false;
    }
    if (u.synchronne) u.synchronne(ok, chyba);
    if (u.hotovo && u.kontext) {
        QMetaObject::invokeMethod(
            u.kontext, [h = std::move(u.hotovo), ok, chyba] { h(ok, chyba); }, Qt::QueuedConnection);
    }
}

void CteniNaPozadi::smycka()
{
    for (;;) {
        Uloha u;
        {
            std::unique_lock lock(m_mutex);
            m_zmena.wait(lock, [this] { return m_konec || !m_fronta.empty(); });
            if (m_konec) break;
            u = std::move(m_fronta.front());
            m_fronta.pop_front();
            m_bezi = true;
            m_bezici = u.cislo;
            m_zrusena = false;
        }
        proved(u);
        {
            std::lock_guard lock(m_mutex);
            m_bezi = false;
        }
        m_zmena.notify_all();
    }
    // Everything still open on this connection ends here, on its thread.
    for (CteniPoCastech* c : std::vector<CteniPoCastech*>(m_otevrena))
        c->zavri();
    fb::Status st(fb::status());
    std::lock_guard lock(m_mutex);
    try {
        m_att.end([&](IAttachment* a) { a->detach(&st); });
    } catch (const FbException& e) {
        qCInfo(orvanDb) << "detaching the background reader:" << fb::errorText(e);
        m_att.reset();
    }
}
