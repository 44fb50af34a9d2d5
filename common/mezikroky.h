#pragma once

#include <QCoreApplication>
#include <QElapsedTimer>

// A long action of short steps (an import's items) on the main thread: the
// window takes its events between two steps, at the first step and then at
// most every 50 ms, after `ukaz` has shown the progress.
class MeziKroky
{
public:
    template <typename F> void krok(F&& ukaz)
    {
        if (m_cas.isValid() && m_cas.elapsed() < 50) return;
        ukaz();
        QCoreApplication::processEvents();
        m_cas.start();
    }

private:
    QElapsedTimer m_cas;
};
