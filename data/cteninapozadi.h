#pragma once

#include "data/fb.h"

#include <QString>
#include <QtGlobal>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

class CteniPoCastech;
class QObject;

// The workstation's second connection and the one thread that uses it. Reads
// whose length no index bounds (an overview's statement after a refresh, a
// sort or a filter, the rows after the first screen) run here, so the window
// never waits on the server for them; their results are handed to the main
// thread. Every call on this connection's interfaces happens on this thread:
// the main thread only queues work and takes finished results.
class CteniNaPozadi
{
public:
    // Runs on the reader thread with its attachment (attached on first use).
    using Prace = std::function<void(Firebird::IAttachment*)>;
    // Runs on the main thread after the work: ok, or the failure's text
    // (empty when the work was cancelled, which no one needs to be told).
    using Hotovo = std::function<void(bool ok, const QString& chyba)>;

    CteniNaPozadi(const QString& path, const QString& user, const QString& password);
    // Cancels what runs, drops what waits, closes every open read and detaches.
    ~CteniNaPozadi();
    CteniNaPozadi(const CteniNaPozadi&) = delete;
    CteniNaPozadi& operator=(const CteniNaPozadi&) = delete;

    // Queues the work; `hotovo` is delivered to the context's thread unless the
    // context is gone by then. The context must outlive the work itself
    // (a destructor calls pockej first).
    // Returns the work's number for zrus.
    quint64 spust(QObject* kontext, Prace prace, Hotovo hotovo);
    // Runs the work and waits for it: only for reads a block long. Throws DbError.
    void proved(const Prace& prace);
    // Cancels the work (a newer read makes it useless): one still waiting
    // never runs, a running statement stops with a failure. Either way it
    // ends as cancelled.
    void zrus(quint64 prace);
    // Waits until every queued work has run.
    void pockej();
    // A work is running now (its statement at the server).
    bool pracuje();
    // The password of later attachments (the user changed his).
    void nastavHeslo(const QString& heslo);
    // Closes a part-read of this connection on its thread.
    void zahod(std::unique_ptr<CteniPoCastech> cteni);

private:
    friend class CteniPoCastech;
    struct Uloha {
        quint64 cislo = 0;
        QObject* kontext = nullptr;
        Prace prace;
        Hotovo hotovo;
        std::function<void(bool ok, const QString& chyba)> synchronne;
    };
    void smycka();
    // Repeats the cancel of a cancelled work until it ends: a cancel that
    // reaches the server before the statement has started is lost there.
    void rusic();
    void pripoj();
    void proved(Uloha& u);
    static void oznamZruseni(Uloha& u);
    void zrusBezici(); // under m_mutex

    const QString m_cesta, m_uzivatel;
    QString m_heslo; // under m_mutex
    std::mutex m_mutex;
    std::condition_variable m_zmena;
    std::deque<Uloha> m_fronta;
    bool m_bezi = false;
    quint64 m_bezici = 0; // the running work's number
    quint64 m_posledni = 0;
    bool m_konec = false;
    bool m_konecRusice = false;              // set once the reader thread has ended
    bool m_zrusena = false;                  // the running work was cancelled
    fb::Ref<Firebird::IAttachment> m_att;    // the reader thread's; read here under m_mutex only to cancel
    std::vector<CteniPoCastech*> m_otevrena; // part-reads open on m_att (reader thread only)
    std::thread m_vlakno;
    std::thread m_rusic;
};
