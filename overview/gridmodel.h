#pragma once

#include "gridquery.h"

#include <QAbstractTableModel>
#include <QColor>
#include <QStringView>
#include <functional>
#include <limits>
#include <memory>
#include <vector>

class CteniNaPozadi;
class TDataModuleIb;

// Read access to a grid's texts by grid row: row 0 holds the captions, rows
// 1..n the data rows.
class GridText
{
public:
    virtual ~GridText() = default;
    virtual int gridRowCount() const = 0; // caption row included
    virtual int gridColumnCount() const = 0;
    virtual QString cellText(int column, int row) const = 0;
};

// The rows of an overview, read from the server as they are needed: a load
// reads the first block and keeps the statement's cursor open (on a snapshot
// of its own) for the rest, which the view asks for through canFetchMore and
// fetchMore as the user scrolls; nactiZbytek reads everything for printing,
// exports and sums. Model row i is grid row i + 1; the captions are the
// horizontal header. Every value is decoded once into one text buffer.
//
// A refresh (obnov) reads the new result beside the shown one on the
// background connection and swaps it in once it has as many rows as the
// view needs (or all): until then the old rows stay on screen.
class GridModel : public QAbstractTableModel, public GridText
{
    Q_OBJECT

public:
    static constexpr ColourValue kZadna = std::numeric_limits<int>::min(); // no colour in a row list

    // The definition is read at every load and paint; it must outlive the model.
    explicit GridModel(const GridDefinition* definition, QObject* parent = nullptr);
    ~GridModel() override;

    // Runs the statement and replaces the rows with its first block (key,
    // colour columns, display columns in that order). Throws DbError; the
    // model is then empty.
    void load(TDataModuleIb& db, const QString& sql);
    // Reads the statement again on the background connection and swaps the
    // result in when it has caught up with the rows shown (or is complete);
    // emits predObnovenim and obnoveno around the swap. A failure of the
    // statement arrives as chybaCteni; without the background connection
    // (not connected, server lost) it throws DbError. The shown rows stay.
    // `potreba` (when > 0) caps the rows read before the swap at what the
    // view needs (the selection and the rows on screen): a list read whole for
    // a print is not read whole again beside itself.
    void obnov(TDataModuleIb& db, const QString& sql, int potreba = 0);
    bool obnovuje() const { return m_obnova != 0; }
    // Runs the pending refresh to its end now.
    void dokonciObnovu();
    // No rows; captions from the definition.
    void clear();

    // Rows the server still holds for this list.
    bool zbyva() const;
    // Reads all remaining rows; `prubeh` gets the number of rows read so far
    // after every block and may stop the reading by returning false. False when
    // stopped. Throws DbError.
    bool nactiZbytek(const std::function<bool(int)>& prubeh = {});
    // Rows read in the first block and in each later one (tests set small ones).
    void nastavBloky(int prvni, int dalsi);
    // The data row holding the key among the rows read; 0 when none.
    int radekKlice(QStringView klic) const;

    int dataRowCount() const;
    QString key(int gridRow) const;
    QStringView cell(int column, int gridRow) const; // gridRow >= 1
    QString caption(int column) const;
    bool rightAligned(int column) const
    {
        return column >= 0 && size_t(column) < m_def->Sloupce.size() &&
               m_def->Sloupce[size_t(column)].isRightAligned();
    }

    // Colours of a data row after every rule of the definition and the lists.
    ColourValue textColour(int gridRow) const;
    ColourValue backgroundColour(int gridRow) const;
    static QColor toQColor(ColourValue c) { return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }

    // Override lists by grid row (caption row included). The colouring
    // operations below are kept as rules: rows read later (scrolling, a
    // refresh) get their colours as they arrive, so colouring needs no full
    // read. resetOverrides drops the lists and the rules.
    std::vector<ColourValue> BarvyPozadiRadku;
    std::vector<ColourValue> BarvyPismaRadku;
    void resetOverrides();

    void NastavBarvyRadku(bool pismo, bool pozadi, ColourValue barva);
    void ObarviSkupiny(int sloupec, bool pismo, bool pozadi, ColourValue barva1, ColourValue barva2);
    void ObarviNavaznost(int od1, int od2, int do1, int do2, bool pismo, bool pozadi,
                         ColourValue barvaPrechodu, ColourValue barvaCastecna);
    double SumaSloupce(int sloupec) const;

    // GridText: the rows read so far
    int gridRowCount() const override;
    int gridColumnCount() const override;
    QString cellText(int column, int row) const override;

    // QAbstractItemModel
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool canFetchMore(const QModelIndex& parent) const override;
    void fetchMore(const QModelIndex& parent) override;

    // Tells the views that colours changed (after a colouring operation).
    void coloursChanged();

signals:
    // Around the swap of a refresh: the rows shown are about to be replaced / were replaced.
    void predObnovenim();
    void obnoveno();
    // Reading further rows failed (the server's text); the rows read stay.
    void chybaCteni(const QString& text);

private:
    struct Rows;
    struct Kus;
    struct Pravidlo;
    // Applies the colouring rules to the grid rows from `from` on (1: every
    // row, the lists start again).
    void pouzijPravidla(int from);
    void pouzij(Pravidlo& p, int from);
    // Makes rows read behind the shown ones known to the views.
    void ukazPrectene();
    // A result before its statement runs, with what reading it needs of the definition.
    std::unique_ptr<Rows> novy(const QString& sql) const;
    // The shape of the opened result (any thread).
    static void tvar(Rows& d);
    // Captions and the colour lists' start from the definition.
    void popisky(Rows& d) const;
    std::unique_ptr<Rows> otevri(TDataModuleIb& db, const QString& sql) const;
    // Reads up to `max` rows behind the committed ones; returns how many.
    int precti(Rows& d, int max);
    void barvy(Rows& d, int from) const;
    // Appends rows read in the background as a block.
    static void pripoj(Rows& d, const Kus& kus);
    // Shows the new rows in place of the old ones (a refresh's end).
    void vymen(std::unique_ptr<Rows> nove);
    void zahodObnovu();
    // Drops rows; what the background connection holds is closed there.
    void uvolni(std::unique_ptr<Rows> d);
    std::unique_ptr<Rows> vezmiZPrace(Rows* r);
    // Waits for the background work of this model and takes its results.
    void dokonciPraci();
    void obnovaPrectena(Rows* r, bool ok, const QString& chyba);
    void blokPrecten(Rows* d, Kus& kus, bool ok, const QString& chyba);
    QStringView value(int dataRow, int index) const;
    void fillList(std::vector<ColourValue>& list, ColourValue c) const;
    void setPair(std::vector<ColourValue>& list, int row, ColourValue c) const;

    const GridDefinition* m_def;
    std::unique_ptr<Rows> m_d; // shown
    std::vector<Pravidlo> m_pravidla;
    int m_prvniBlok = 200;
    int m_dalsiBlok = 2000;
    // Background reads (the refresh's, the next block's) and the rows they
    // fill, which nothing else touches until they are handed back.
    std::weak_ptr<CteniNaPozadi> m_ctenar;
    std::vector<std::unique_ptr<Rows>> m_vPraci;
    quint64 m_obnova = 0;         // the refresh's work
    Rows* m_obnovovane = nullptr; // the rows it fills
    quint64 m_dotahuje = 0;       // the next block's work
    Rows* m_dotahovane = nullptr; // the rows it is for
};
