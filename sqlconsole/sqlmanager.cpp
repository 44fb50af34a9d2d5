#include "sqlmanager.h"

#include "common/chybyserveru.h"
#include "common/session.h"
#include "data/sqldata.h"

#include <QStandardItemModel>

namespace sqlmanager
{

bool SmiPouzitKonzoli(const Session& s)
{
    return s.UzivatelID != 0 && s.Administrator;
}

const QString& ZpravaBezPrava()
{
    static const QString t = QStringLiteral("Přímou práci s databází smí používat jen administrátor !");
    return t;
}

QString NajdiTabulku(const QStringList& tabulky, const QString& zadano)
{
    const QString t = zadano.trimmed();
    if (t.isEmpty()) return QString();
    if (tabulky.contains(t)) return t;
    QString nalezena;
    for (const QString& jmeno : tabulky) {
        if (jmeno.compare(t, Qt::CaseInsensitive) != 0) continue;
        if (!nalezena.isEmpty()) return QString(); // two tables differ only in case: say which
        nalezena = jmeno;
    }
    return nalezena;
}

QString NactiVysledek(TDataModuleIb& db, const QString& sql, QStandardItemModel& model)
{
    QStringList radky;
    db.NactiDotaz(sql, true, radky, QString());
    NaplnMrizku(&radky, &model);
    if (model.columnCount() < 2 || model.rowCount() == 0) return QString();
    const QString prvni = model.horizontalHeaderItem(0) ? model.horizontalHeaderItem(0)->text() : QString();
    const QList<QStandardItem*> sloupec = model.takeColumn(0);
    QStringList popisky;
    popisky.reserve(sloupec.size());
    for (QStandardItem* i : sloupec) {
        popisky << (i ? i->text() : QString());
        delete i;
    }
    model.setVerticalHeaderLabels(popisky);
    return prvni;
}

Zprava ZpravaPrikazu(const QString& chybaServeru)
{
    const auto je = [&](const char* co) {
        return chybaServeru.contains(QLatin1String(co), Qt::CaseInsensitive);
    };
    QString veta;
    if (je("Token unknown") || je("Unexpected end of command"))
        veta = QStringLiteral("Příkaz obsahuje chybu v zápisu.");
    else if (je("Table unknown"))
        veta = QStringLiteral("Tabulka nebo pohled toho jména v databázi není.");
    else if (je("Column unknown"))
        veta = QStringLiteral("Sloupec toho jména v tabulce není.");
    else if (je("PRIMARY or UNIQUE KEY"))
        veta = QStringLiteral("Taková hodnota klíče už v tabulce je.");
    else if (je("FOREIGN KEY"))
        veta = QStringLiteral("Příkaz by porušil vazbu na jinou tabulku (cizí klíč).");
    else
        veta = chybyserveru::veta(chybaServeru);
    if (veta.isEmpty()) veta = QStringLiteral("Server příkaz odmítl.");
    return {veta, chybaServeru};
}

Zprava ZpravaSkriptu(const QString& chybaServeru, int radek, const QString& prikaz)
{
    const Zprava z = ZpravaPrikazu(chybaServeru);
    QString text = QStringLiteral("Skript se nepodařilo provést, nic z něj se neuložilo.\n");
    text += radek > 0 ? QStringLiteral("Příkaz na řádku %1: %2").arg(radek).arg(z.text) : z.text;
    QString podrobnosti = chybaServeru;
    if (!prikaz.isEmpty()) podrobnosti += QStringLiteral("\n\n") + prikaz;
    return {text, podrobnosti};
}

} // namespace sqlmanager
