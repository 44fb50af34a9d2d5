#include "vymenaprikazy.h"

#include "outlook/ui/importku.h"
#include "outlook/zaznamyvymeny.h"

#include "common/clock.h"
#include "common/kttext.h"
#include "common/messages.h"
#include "common/mezikroky.h"
#include "common/modal.h"
#include "common/ui/dialogs.h"
#include "data/sqldata.h"

#include <QFileInfo>
#include <QPointer>
#include <QProgressDialog>

namespace vymena
{

namespace
{

SouboroveUloziste vystup(const QString& soubor)
{
    return SouboroveUloziste({}, soubor, Clock::current().now().toUTC());
}

} // namespace

void ImportCSVAdres(QWidget* okno)
{
    const QString soubor = dialogs::openFileName(okno, QStringLiteral("*.csv|*.csv"), QStringLiteral(".csv"));
    if (soubor.isEmpty()) return;
    QProgressDialog prubeh(QStringLiteral("Importují se adresy..."), QStringLiteral("Přerušit"), 0, 0, okno);
    prubeh.setObjectName(QStringLiteral("ImportCSVProgress"));
    prubeh.setWindowTitle(QStringLiteral("Orvan"));
    prubeh.setWindowModality(Qt::WindowModal);
    prubeh.setMinimumDuration(300);
    const modal::Scope otevreno;
    MeziKroky mezi;
    SQLDATA().ImportCSV(soubor, QStringLiteral("ADRESAR_ZAKL"), false, [&](int radek, int radku) {
        // Each line is one short write; the window's events come between lines.
        mezi.krok([&] {
            prubeh.setRange(0, radku);
            prubeh.setValue(radek - 1);
        });
        return !prubeh.wasCanceled();
    });
}

void ImportKalendareAAdres(QWidget* okno)
{
    static QPointer<TImportKU> import;
    if (!import) {
        const Presypaci hodiny;
        import = new TImportKU(okno);
    }
    import->Otevri();
}

void ExportKalendare(QWidget* okno)
{
    const QString soubor =
        dialogs::saveFileName(okno, QStringLiteral("Kalendář iCalendar|*.ics"), QStringLiteral("ics"));
    if (soubor.isEmpty()) return;
    QList<Schuzka> udalosti;
    {
        const Presypaci hodiny;
        udalosti = UdalostiKExportu(SQLDATA());
        vystup(soubor).UlozKalendar(udalosti);
    }
    messages::info(
        QStringLiteral("Kalendář je uložen v souboru %1: %2.")
            .arg(QFileInfo(soubor).fileName(), Pocet(udalosti.size(), QStringLiteral("položka"),
                                                     QStringLiteral("položky"), QStringLiteral("položek"))));
}

void VymazKalendare(QWidget* okno)
{
    if (!messages::confirm(QStringLiteral(
            "Opravdu chcete vymazat všechny položky v kalendáři Outlook ?\r"
            "Vytvoří se soubor, který po otevření v kalendářovém programu zruší všechny události, "
            "které z tohoto programu exportoval.")))
        return;
    const QString soubor = dialogs::saveFileName(okno, QStringLiteral("Zrušení kalendáře iCalendar|*.ics"),
                                                 QStringLiteral("ics"));
    if (soubor.isEmpty()) return;
    QList<Schuzka> udalosti;
    {
        const Presypaci hodiny;
        udalosti = UdalostiKExportu(SQLDATA());
        vystup(soubor).ZrusKalendar(udalosti);
    }
    // Nothing is deleted here: the file does it where it is opened.
    messages::info(
        QStringLiteral("Uložen soubor %1, který po otevření v kalendářovém programu zruší události "
                       "exportované z tohoto programu (%2). V databázi se nic nesmazalo.")
            .arg(QFileInfo(soubor).fileName(),
                 Pocet(udalosti.size(), QStringLiteral("událost"), QStringLiteral("události"),
                       QStringLiteral("událostí"))));
}

void ExportAdresare(QWidget* okno)
{
    const QString soubor =
        dialogs::saveFileName(okno, QStringLiteral("Kontakty vCard|*.vcf"), QStringLiteral("vcf"));
    if (soubor.isEmpty()) return;
    QList<Kontakt> adresy;
    {
        const Presypaci hodiny;
        adresy = AdresyKExportu(SQLDATA());
        vystup(soubor).UlozKontakty(adresy);
    }
    messages::info(
        QStringLiteral("Kontakty jsou uloženy v souboru %1: %2.")
            .arg(QFileInfo(soubor).fileName(), Pocet(adresy.size(), QStringLiteral("adresa"),
                                                     QStringLiteral("adresy"), QStringLiteral("adres"))));
}

} // namespace vymena
