#include "gridmodel.h"

#include "common/kttext.h"
#include "data/cteninapozadi.h"
#include "data/datamoduleib.h"
#include "data/dberror.h"

#include <QCoreApplication>
#include <algorithm>
#ifdef __GLIBC__
#include <malloc.h>
#endif

// One result: the rows read and, while rows remain, the cursor for the rest.
// While a background read works on it, only the reader thread touches the
// members it fills (and a later block's read touches only the cursor).
struct GridModel::Rows {
    QString sql;
    QStringList captions;
    int columns = 0;               // grid columns
    int stride = 0;                // values per row: key, colour columns, grid columns
    int firstCell = 1;             // index of grid column 0 within a row
    int highlight = -1;            // grid column of the conditional colouring
    int colourColumns = 0;         // from the definition, taken before reading
    std::vector<char> definedBool; // the definition's yes/no columns, taken before reading
    std::vector<char> boolean;
    QStringList names;                      // the statement's column names
    QString text;                           // all values, one after another
    std::vector<qsizetype> ends;            // end of each value in text, row by row
    int rows = 0;                           // rows the views know of
    int read = 0;                           // rows in text (rows <= read)
    std::vector<ColourValue> rowText;       // from SloupecBarvyPisma or the highlight, by grid row
    std::vector<ColourValue> rowBackground; // from SloupecBarvyPozadi or the highlight, by grid row
    std::unique_ptr<CteniPoCastech> rest;

    qsizetype bytes() const { return text.capacity() * 2 + qsizetype(ends.capacity() * sizeof(qsizetype)); }
    QStringView value(int dataRow, int index) const
    {
        const size_t i = size_t(dataRow) * size_t(stride) + size_t(index);
        const qsizetype start = i == 0 ? 0 : ends[i - 1];
        return QStringView(text).mid(start, ends[i] - start);
    }
};

// A colouring operation, applied again to rows that arrive later.
struct GridModel::Pravidlo {
    enum class Druh { Vypln, Skupiny, Navaznost } druh = Druh::Vypln;
    bool pismo = false;
    bool pozadi = false;
    ColourValue barva1 = 0; // the fill; the first group's; a break in continuity
    ColourValue barva2 = 0; // the second group's; a partial continuity
    int sloupce[4] = {0, 0, 0, 0};
    // Groups: the state after the rows coloured so far.
    bool toggle = false;
    QString previous;
};

// Rows of a later block read in the background, appended when they arrive.
struct GridModel::Kus {
    QString text;
    std::vector<qsizetype> ends; // relative to text
    int read = 0;
    bool end = false;
};

namespace
{

// A colour column's value: empty, 0 and anything unreadable mean none (0).
ColourValue parseColour(QStringView text)
{
    bool ok = false;
    const int v = text.trimmed().toInt(&ok);
    return ok ? v : 0;
}

// Gives the memory of a large list back to the system once it is dropped.
void vratPamet(qsizetype bytes)
{
#ifdef __GLIBC__
    if (bytes > 4 * 1024 * 1024) malloc_trim(0);
#else
    Q_UNUSED(bytes);
#endif
}

// Up to `max` rows from the cursor into text and ends; true when the result
// is at its end. A failure drops the half-read row and throws.
bool ctiRadky(fb::Cursor& cursor, int stride, const std::vector<char>& boolean, QString& text,
              std::vector<qsizetype>& ends, int& read, int max)
{
    const int from = read;
    try {
        while (read - from < max) {
            if (!cursor.next()) return true;
            for (int i = 0; i < stride; ++i) {
                const qsizetype start = text.size();
                cursor.appendText(i, text, false);
                if (boolean[size_t(i)]) {
                    const bool yes = QStringView(text).mid(start).trimmed() == u"1";
                    text.truncate(start);
                    text += yes ? QStringLiteral("Ano") : QStringLiteral("Ne");
                }
                ends.push_back(text.size());
            }
            ++read;
        }
    } catch (...) {
        ends.resize(size_t(read) * size_t(stride));
        text.truncate(ends.empty() ? 0 : ends.back());
        throw;
    }
    return false;
}

} // namespace

GridModel::GridModel(const GridDefinition* definition, QObject* parent)
    : QAbstractTableModel(parent), m_def(definition), m_d(std::make_unique<Rows>())
{
}

GridModel::~GridModel()
{
    // Background work still holds rows of this model: it ends first.
    if (!m_vPraci.empty() || m_dotahuje) {
        if (const auto ctenar = m_ctenar.lock()) {
            if (m_obnova) ctenar->zrus(m_obnova);
            ctenar->pockej();
        }
    }
    m_dotahuje = 0;
    m_dotahovane = nullptr;
    for (auto& d : std::exchange(m_vPraci, {}))
        uvolni(std::move(d));
    uvolni(std::move(m_d));
}

void GridModel::nastavBloky(int prvni, int dalsi)
{
    m_prvniBlok = std::max(1, prvni);
    m_dalsiBlok = std::max(1, dalsi);
}

void GridModel::uvolni(std::unique_ptr<Rows> d)
{
    if (!d) return;
    if (m_dotahuje && d.get() == m_dotahovane) {
        // A block is being read into it: it is freed when that ends.
        m_vPraci.push_back(std::move(d));
        return;
    }
    const qsizetype bytes = d->bytes();
    // A cursor of the background connection is closed on its thread.
    if (d->rest && d->rest->ctenar()) d->rest->ctenar()->zahod(std::move(d->rest));
    d.reset();
    vratPamet(bytes);
}

std::unique_ptr<GridModel::Rows> GridModel::vezmiZPrace(Rows* r)
{
    for (auto it = m_vPraci.begin(); it != m_vPraci.end(); ++it) {
        if (it->get() != r) continue;
        std::unique_ptr<Rows> d = std::move(*it);
        m_vPraci.erase(it);
        return d;
    }
    return nullptr;
}

void GridModel::zahodObnovu()
{
    if (m_obnova) {
        // Its rows are dropped when the reader hands them back.
        if (const auto ctenar = m_ctenar.lock()) ctenar->zrus(m_obnova);
        m_obnova = 0;
        m_obnovovane = nullptr;
    }
}

void GridModel::clear()
{
    zahodObnovu();
    beginResetModel();
    std::unique_ptr<Rows> old = std::move(m_d);
    m_d = std::make_unique<Rows>();
    for (const GridColumn& c : m_def->Sloupce)
        m_d->captions << c.caption();
    m_d->columns = int(m_d->captions.size());
    m_d->firstCell = 1 + m_def->colourColumnCount();
    m_d->stride = m_d->firstCell + m_d->columns;
    endResetModel();
    uvolni(std::move(old));
}

std::unique_ptr<GridModel::Rows> GridModel::novy(const QString& sql) const
{
    auto d = std::make_unique<Rows>();
    d->sql = sql;
    d->colourColumns = m_def->colourColumnCount();
    for (const GridColumn& c : m_def->Sloupce)
        d->definedBool.push_back(c.isBoolean());
    return d;
}

void GridModel::tvar(Rows& d)
{
    fb::Cursor& cursor = d.rest->cursor();
    const int n = cursor.columnCount();
    d.stride = n;
    d.firstCell = std::min(n, 1 + d.colourColumns);
    d.columns = n - d.firstCell;
    d.boolean.assign(size_t(n), 0);
    for (int i = 0; i < n; ++i)
        d.names << cursor.columnName(i);
    for (int c = 0; c < d.columns && c < int(d.definedBool.size()); ++c)
        d.boolean[size_t(d.firstCell + c)] = d.definedBool[size_t(c)];
}

void GridModel::popisky(Rows& d) const
{
    for (int c = 0; c < d.columns; ++c) {
        const bool defined = c < int(m_def->Sloupce.size());
        d.captions << (defined ? m_def->Sloupce[size_t(c)].caption() : d.names.value(d.firstCell + c));
    }
    // Colour lists are by grid row; row 0 (the captions) has none of its own.
    const bool colours = !m_def->SloupecBarvyPozadi.isEmpty() || !m_def->SloupecBarvyPisma.isEmpty();
    if (!m_def->ZvyrazneniSloupec.isEmpty() && d.columns > 0) {
        // The first column named so; when none before the last one is, the last one.
        const int last = std::min(int(m_def->Sloupce.size()), d.columns) - 1;
        if (last >= 0) {
            int column = 0;
            while (column < last && m_def->Sloupce[size_t(column)].Pole != m_def->ZvyrazneniSloupec)
                ++column;
            d.highlight = column;
        }
    }
    if (colours || d.highlight >= 0) {
        d.rowText.assign(1, 0);
        d.rowBackground.assign(1, 0);
    }
    if (d.highlight >= 0 && d.captions.value(d.highlight) == m_def->ZvyrazneniHodnota) {
        if (m_def->ZvyrazneniBarvaPisma != 0) d.rowText[0] = m_def->ZvyrazneniBarvaPisma;
        if (m_def->ZvyrazneniBarvaPozadi != 0) d.rowBackground[0] = m_def->ZvyrazneniBarvaPozadi;
    }
}

std::unique_ptr<GridModel::Rows> GridModel::otevri(TDataModuleIb& db, const QString& sql) const
{
    std::unique_ptr<Rows> d = novy(sql);
    d->rest = std::make_unique<CteniPoCastech>(db, sql);
    tvar(*d);
    popisky(*d);
    return d;
}

void GridModel::barvy(Rows& d, int from) const
{
    if (d.rowText.empty()) return;
    // Colour columns follow the key: background first, then text.
    d.rowText.resize(size_t(d.read) + 1, 0);
    d.rowBackground.resize(size_t(d.read) + 1, 0);
    int index = 1;
    auto readColours = [&](const QString& column, std::vector<ColourValue>& list) {
        if (column.isEmpty() || index >= d.stride) return;
        for (int r = from; r < d.read; ++r)
            list[size_t(r) + 1] = parseColour(d.value(r, index));
        ++index;
    };
    readColours(m_def->SloupecBarvyPozadi, d.rowBackground);
    readColours(m_def->SloupecBarvyPisma, d.rowText);
    if (d.highlight >= 0) {
        const QString& wanted = m_def->ZvyrazneniHodnota;
        for (int r = from; r < d.read; ++r) {
            if (d.value(r, d.firstCell + d.highlight) != wanted) continue;
            if (m_def->ZvyrazneniBarvaPisma != 0) d.rowText[size_t(r) + 1] = m_def->ZvyrazneniBarvaPisma;
            if (m_def->ZvyrazneniBarvaPozadi != 0)
                d.rowBackground[size_t(r) + 1] = m_def->ZvyrazneniBarvaPozadi;
        }
    }
}

int GridModel::precti(Rows& d, int max)
{
    if (!d.rest || !d.rest->otevreno()) return 0;
    const int from = d.read;
    const auto cti = [&] {
        try {
            if (ctiRadky(d.rest->cursor(), d.stride, d.boolean, d.text, d.ends, d.read, max))
                d.rest.reset(); // all read: the snapshot ends here
        } catch (...) {
            d.rest.reset();
            throw;
        }
    };
    if (CteniNaPozadi* ctenar = d.rest->ctenar()) {
        // The cursor lives on the background connection: read there, waiting
        // for one block (the callers took every block read before). The rows
        // come back as a block and join the list here, so a long list grows
        // in this thread's memory and is given back whole when dropped.
        Q_ASSERT(!m_dotahuje);
        Kus kus;
        try {
            ctenar->proved([&](Firebird::IAttachment*) {
                kus.end = ctiRadky(d.rest->cursor(), d.stride, d.boolean, kus.text, kus.ends, kus.read, max);
            });
        } catch (...) {
            pripoj(d, kus);
            ctenar->zahod(std::move(d.rest));
            throw;
        }
        pripoj(d, kus);
        if (kus.end) ctenar->zahod(std::move(d.rest));
    } else {
        cti();
    }
    barvy(d, from);
    return d.read - from;
}

void GridModel::pripoj(Rows& d, const Kus& kus)
{
    const qsizetype base = d.text.size();
    d.text += kus.text;
    for (const qsizetype e : kus.ends)
        d.ends.push_back(base + e);
    d.read += kus.read;
}

void GridModel::dokonciPraci()
{
    if (const auto ctenar = m_ctenar.lock()) ctenar->pockej();
    // The finished work's hand-overs are queued to this object: take them now.
    QCoreApplication::sendPostedEvents(this, QEvent::MetaCall);
}

void GridModel::load(TDataModuleIb& db, const QString& sql)
{
    zahodObnovu();
    beginResetModel();
    uvolni(std::move(m_d));
    m_d = std::make_unique<Rows>();
    try {
        std::unique_ptr<Rows> d = otevri(db, sql);
        precti(*d, m_prvniBlok);
        d->rows = d->read;
        m_d = std::move(d);
    } catch (...) {
        m_d = std::make_unique<Rows>();
        endResetModel();
        throw;
    }
    pouzijPravidla(1);
    endResetModel();
}

void GridModel::obnov(TDataModuleIb& db, const QString& sql, int potreba)
{
    zahodObnovu();
    const std::shared_ptr<CteniNaPozadi> ctenar = db.ctenar().lock();
    // Without the background connection the database is not connected or the
    // server is lost: the shown rows stay.
    if (!ctenar)
        throw db.SpojeniPreruseno() ? DbError(TextBezSpojeni, true)
                                    : DbError(QStringLiteral("Databáze není připojena."));
    // The statement runs and its rows up to the shown ones are read on the
    // background connection; the shown rows stay until they are complete.
    m_ctenar = ctenar;
    std::unique_ptr<Rows> d = novy(sql);
    Rows* r = d.get();
    m_vPraci.push_back(std::move(d));
    m_obnovovane = r;
    const int cil = std::max(potreba > 0 ? std::min(m_d->rows, potreba) : m_d->rows, m_prvniBlok);
    m_obnova = ctenar->spust(
        this,
        [r, sql, cil, c = ctenar.get()](Firebird::IAttachment* att) {
            r->rest = std::make_unique<CteniPoCastech>(*c, att, sql);
            tvar(*r);
            try {
                if (ctiRadky(r->rest->cursor(), r->stride, r->boolean, r->text, r->ends, r->read, cil))
                    r->rest.reset();
            } catch (...) {
                r->rest.reset();
                throw;
            }
        },
        [this, r](bool ok, const QString& chyba) { obnovaPrectena(r, ok, chyba); });
}

void GridModel::obnovaPrectena(Rows* r, bool ok, const QString& chyba)
{
    std::unique_ptr<Rows> d = vezmiZPrace(r);
    if (!d) return;
    if (r != m_obnovovane) {
        // A newer read or a new list replaced this one meanwhile.
        uvolni(std::move(d));
        return;
    }
    m_obnova = 0;
    m_obnovovane = nullptr;
    if (!ok) {
        uvolni(std::move(d));
        if (!chyba.isEmpty()) emit chybaCteni(chyba);
        return;
    }
    popisky(*d);
    barvy(*d, 0);
    d->rows = d->read;
    vymen(std::move(d));
}

void GridModel::dokonciObnovu()
{
    if (m_obnova) dokonciPraci();
}

void GridModel::vymen(std::unique_ptr<Rows> nove)
{
    emit predObnovenim();
    beginResetModel();
    std::swap(m_d, nove);
    pouzijPravidla(1);
    endResetModel();
    uvolni(std::move(nove));
    emit obnoveno();
}

bool GridModel::zbyva() const
{
    return m_d->rest && m_d->rest->otevreno();
}

bool GridModel::canFetchMore(const QModelIndex& parent) const
{
    return !parent.isValid() && zbyva() && !m_dotahuje;
}

void GridModel::fetchMore(const QModelIndex& parent)
{
    if (parent.isValid() || !zbyva() || m_dotahuje) return;
    if (CteniNaPozadi* ctenar = m_d->rest->ctenar()) {
        // The next block is read in the background and appended when it arrives.
        Rows* d = m_d.get();
        auto kus = std::make_shared<Kus>();
        const int n = m_dalsiBlok;
        m_dotahovane = d;
        m_dotahuje = ctenar->spust(
            this,
            [d, kus, n](Firebird::IAttachment*) {
                kus->end =
                    ctiRadky(d->rest->cursor(), d->stride, d->boolean, kus->text, kus->ends, kus->read, n);
            },
            [this, d, kus](bool ok, const QString& chyba) { blokPrecten(d, *kus, ok, chyba); });
        return;
    }
    QString chyba;
    try {
        precti(*m_d, m_dalsiBlok);
    } catch (const DbError& e) {
        chyba = e.text();
    }
    ukazPrectene();
    if (!chyba.isEmpty()) emit chybaCteni(chyba);
}

void GridModel::ukazPrectene()
{
    if (m_d->read <= m_d->rows) return;
    const int from = m_d->rows + 1;
    beginInsertRows(QModelIndex(), m_d->rows, m_d->read - 1);
    m_d->rows = m_d->read;
    pouzijPravidla(from);
    endInsertRows();
    // The row before the new ones may continue or break into them.
    if (!m_pravidla.empty() && from > 1 && m_d->columns > 0)
        emit dataChanged(index(from - 2, 0), index(from - 2, m_d->columns - 1),
                         {Qt::ForegroundRole, Qt::BackgroundRole});
}

void GridModel::blokPrecten(Rows* d, Kus& kus, bool ok, const QString& chyba)
{
    m_dotahuje = 0;
    m_dotahovane = nullptr;
    if (d != m_d.get()) {
        // The list was replaced meanwhile.
        uvolni(vezmiZPrace(d));
        return;
    }
    if (ok) {
        const int from = d->read;
        pripoj(*d, kus);
        barvy(*d, from);
    }
    if ((!ok || kus.end) && d->rest) {
        if (CteniNaPozadi* ctenar = d->rest->ctenar())
            ctenar->zahod(std::move(d->rest));
        else
            d->rest.reset();
    }
    ukazPrectene();
    if (!ok && !chyba.isEmpty()) emit chybaCteni(chyba);
}

bool GridModel::nactiZbytek(const std::function<bool(int)>& prubeh)
{
    // Whatever needs every row (print, export, sums) reads the list that a
    // pending refresh or sort is about to show.
    if (obnovuje()) dokonciObnovu();
    if (m_dotahuje) dokonciPraci();
    while (zbyva()) {
        precti(*m_d, m_dalsiBlok);
        ukazPrectene();
        if (prubeh && zbyva() && !prubeh(m_d->rows)) return false;
    }
    return true;
}

int GridModel::dataRowCount() const
{
    return m_d->rows;
}

QString GridModel::caption(int column) const
{
    return m_d->captions.value(column);
}

int GridModel::gridRowCount() const
{
    return m_d->rows + 1;
}

int GridModel::gridColumnCount() const
{
    return m_d->columns;
}

int GridModel::radekKlice(QStringView klic) const
{
    for (int r = 0; r < m_d->rows; ++r)
        if (m_d->value(r, 0) == klic) return r + 1;
    return 0;
}

QStringView GridModel::value(int dataRow, int index) const
{
    return m_d->value(dataRow, index);
}

QStringView GridModel::cell(int column, int gridRow) const
{
    if (column < 0 || column >= m_d->columns || gridRow < 1 || gridRow > m_d->rows) return {};
    return value(gridRow - 1, m_d->firstCell + column);
}

QString GridModel::key(int gridRow) const
{
    if (gridRow < 1 || gridRow > m_d->rows || m_d->stride == 0) return QString();
    return value(gridRow - 1, 0).toString();
}

QString GridModel::cellText(int column, int row) const
{
    return row == 0 ? m_d->captions.value(column) : cell(column, row).toString();
}

ColourValue GridModel::textColour(int gridRow) const
{
    const size_t r = size_t(gridRow);
    ColourValue c = m_def->BarvaPisma;
    if (r < m_d->rowText.size() && m_d->rowText[r] != 0) c = m_d->rowText[r];
    if (r < BarvyPismaRadku.size()) c = BarvyPismaRadku[r];
    return c;
}

ColourValue GridModel::backgroundColour(int gridRow) const
{
    const size_t r = size_t(gridRow);
    ColourValue c = m_def->BarvaPozadi;
    if (r < m_d->rowBackground.size() && m_d->rowBackground[r] != 0) c = m_d->rowBackground[r];
    if (r < BarvyPozadiRadku.size()) c = BarvyPozadiRadku[r];
    return c;
}

void GridModel::resetOverrides()
{
    m_pravidla.clear();
    BarvyPozadiRadku.clear();
    BarvyPismaRadku.clear();
    coloursChanged();
}

void GridModel::fillList(std::vector<ColourValue>& list, ColourValue c) const
{
    list.assign(size_t(m_d->rows) + 1, c);
}

void GridModel::setPair(std::vector<ColourValue>& list, int row, ColourValue c) const
{
    if (list.size() <= size_t(row)) list.resize(size_t(row) + 1, c);
    list[size_t(row)] = c;
}

void GridModel::NastavBarvyRadku(bool pismo, bool pozadi, ColourValue barva)
{
    Pravidlo p;
    p.druh = Pravidlo::Druh::Vypln;
    p.pismo = pismo;
    p.pozadi = pozadi;
    p.barva1 = barva;
    m_pravidla.push_back(p);
    pouzij(m_pravidla.back(), 1);
    coloursChanged();
}

void GridModel::ObarviSkupiny(int sloupec, bool pismo, bool pozadi, ColourValue barva1, ColourValue barva2)
{
    Pravidlo p;
    p.druh = Pravidlo::Druh::Skupiny;
    p.pismo = pismo;
    p.pozadi = pozadi;
    p.barva1 = barva1;
    p.barva2 = barva2;
    p.sloupce[0] = sloupec;
    m_pravidla.push_back(p);
    pouzij(m_pravidla.back(), 1);
    coloursChanged();
}

void GridModel::ObarviNavaznost(int od1, int od2, int do1, int do2, bool pismo, bool pozadi,
                                ColourValue barvaPrechodu, ColourValue barvaCastecna)
{
    Pravidlo p;
    p.druh = Pravidlo::Druh::Navaznost;
    p.pismo = pismo;
    p.pozadi = pozadi;
    p.barva1 = barvaPrechodu;
    p.barva2 = barvaCastecna;
    p.sloupce[0] = od1;
    p.sloupce[1] = od2;
    p.sloupce[2] = do1;
    p.sloupce[3] = do2;
    m_pravidla.push_back(p);
    pouzij(m_pravidla.back(), 1);
    coloursChanged();
}

void GridModel::pouzijPravidla(int from)
{
    if (m_pravidla.empty()) return;
    if (from <= 1) {
        BarvyPozadiRadku.clear();
        BarvyPismaRadku.clear();
    }
    for (Pravidlo& p : m_pravidla)
        pouzij(p, from);
}

void GridModel::pouzij(Pravidlo& p, int from)
{
    const int rows = m_d->rows;
    auto set = [&](int r, ColourValue c) {
        if (p.pismo) setPair(BarvyPismaRadku, r, c);
        if (p.pozadi) setPair(BarvyPozadiRadku, r, c);
    };
    // Rows no earlier rule coloured start with this rule's own colour.
    auto base = [&](ColourValue c) {
        for (std::vector<ColourValue>* list : {&BarvyPismaRadku, &BarvyPozadiRadku}) {
            const bool used = list == &BarvyPismaRadku ? p.pismo : p.pozadi;
            if (!used) continue;
            if (from <= 1 && list->size() < size_t(rows)) fillList(*list, c);
            if (list->size() < size_t(rows) + 1) list->resize(size_t(rows) + 1, c);
        }
    };
    switch (p.druh) {
    case Pravidlo::Druh::Vypln:
        base(p.barva1);
        for (int r = std::max(from, 0); r <= rows; ++r)
            set(r, p.barva1);
        break;
    case Pravidlo::Druh::Skupiny: {
        base(p.barva1);
        // The caption is the first "previous" value, so the first group gets colour 1.
        if (from <= 1) {
            p.toggle = false;
            p.previous = cellText(p.sloupce[0], 0);
        }
        for (int r = std::max(from, 1); r <= rows; ++r) {
            const QStringView v = cell(p.sloupce[0], r);
            if (v != p.previous) p.toggle = !p.toggle;
            set(r, p.toggle ? p.barva1 : p.barva2);
            p.previous = v.toString();
        }
        break;
    }
    case Pravidlo::Druh::Navaznost: {
        base(p.barva2);
        const int od1 = p.sloupce[0], od2 = p.sloupce[1], do1 = p.sloupce[2], do2 = p.sloupce[3];
        auto mark = [&](int r, ColourValue c) {
            set(r, c);
            set(r + 1, c);
        };
        // A new row continues (or breaks) the one before it.
        for (int r = std::max(from - 1, 1); r < rows; ++r) {
            const QString fromText = cellText(od1, r + 1) + cellText(od2, r + 1);
            const QString to = cellText(do1, r) + cellText(do2, r);
            if (fromText == to) continue;
            mark(r, p.barva1);
            const QStringView to1 = cell(do1, r), to2 = cell(do2, r);
            if ((cell(od1, r + 1) == to1 && !to1.trimmed().isEmpty()) ||
                (cell(od2, r + 1) == to2 && !to2.trimmed().isEmpty()))
                mark(r, p.barva2);
        }
        break;
    }
    }
}

double GridModel::SumaSloupce(int sloupec) const
{
    double sum = 0;
    for (int r = 1; r <= m_d->rows; ++r)
        sum += TextNaCislo(cell(sloupec, r).toString());
    return sum;
}

void GridModel::coloursChanged()
{
    if (m_d->rows > 0 && m_d->columns > 0)
        emit dataChanged(index(0, 0), index(m_d->rows - 1, m_d->columns - 1),
                         {Qt::ForegroundRole, Qt::BackgroundRole});
}

int GridModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_d->rows;
}

int GridModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_d->columns;
}

QVariant GridModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid()) return QVariant();
    const int row = index.row() + 1;
    switch (role) {
    case Qt::DisplayRole:
        return cell(index.column(), row).toString();
    case Qt::ForegroundRole:
        return toQColor(textColour(row));
    case Qt::BackgroundRole:
        return toQColor(backgroundColour(row));
    case Qt::TextAlignmentRole: {
        const bool right = rightAligned(index.column());
        return QVariant::fromValue(Qt::Alignment((right ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignTop));
    }
    default:
        return QVariant();
    }
}

QVariant GridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole) return QVariant();
    if (orientation == Qt::Horizontal)
        return section >= 0 && section < m_d->columns ? QVariant(m_d->captions.value(section)) : QVariant();
    return section + 1;
}

Qt::ItemFlags GridModel::flags(const QModelIndex& index) const
{
    if (!index.isValid()) return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
}
