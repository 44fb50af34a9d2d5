#include "zabezpeceni.h"

#include "common/action.h"
#include "common/chybyserveru.h"
#include "data/dbupgrade.h"
#include "data/fb.h"
#include "data/sqldata.h"
#include "data/sqlvalues.h"

#include <QFile>
#include <QMap>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSet>

namespace zabezpeceni
{

const QString RoleSpravce = QStringLiteral("ORVAN_SPRAVCE");
const QString ChybaEditace = QLatin1String(chybyserveru::KodPravaEditace);
const QString ChybaSmazani = QLatin1String(chybyserveru::KodPravaSmazani);
const QString ChybaSpravy = QLatin1String(chybyserveru::KodPravaSpravy);
const QString ChybaUzivatelu = QLatin1String(chybyserveru::KodPravaUzivatelu);

namespace
{

const QString Predpona = QStringLiteral("T_");
const QStringList SloupcePrav = {QStringLiteral("F_CIST"), QStringLiteral("F_EDITOVAT"),
                                 QStringLiteral("F_SMAZAT"), QStringLiteral("F_ALARM"),
                                 QStringLiteral("F_ADMINISTROVAT")};
// Tables written only under the administrators' role (a user updates his own
// presence and alarm columns).
const QStringList TabulkySpravy = {QStringLiteral("UZIVATEL"), QStringLiteral("UZIVSKUPINA"),
                                   QStringLiteral("SPOJ_UZIVATEL_UZIVSKUPINA")};
const QStringList SloupceVlastni = {QStringLiteral("PRIHLASEN"),         QStringLiteral("ZIVOT_TIMESTAMP"),
                                    QStringLiteral("ALARM_POSL_DATUM"),  QStringLiteral("ALARM_POSL_CAS"),
                                    QStringLiteral("PRIHLASEN_STANICE"), QStringLiteral("PRIHLASEN_PROCES")};
// Read by every user, written by the owner only.
const QStringList TabulkyJenCteni = {QStringLiteral("VERZE"), QStringLiteral("SVATKY_JMENA")};

struct Sloupec {
    QString jmeno;
    QString definice; // type, default, not null
    bool pocitany = false;
    bool novy = false; // added here: nothing to copy
    QString vychozi;   // the default's expression, without DEFAULT
};

struct Tabulka {
    QString jmeno;
    QList<Sloupec> sloupce;
    QStringList klic; // primary key columns
    bool ma(const QString& s) const
    {
        for (const Sloupec& c : sloupce)
            if (c.jmeno == s) return true;
        return false;
    }
};

QString jmeno(const TKTDATASET& t, int r, const char* sloupec)
{
    return t.HodnotaJmeno(r, QLatin1String(sloupec)).trimmed();
}

// The type of a column or parameter from its field's description.
QString typ(const TKTDATASET& t, int r)
{
    const QString zdroj = jmeno(t, r, "ZDROJ");
    if (!zdroj.startsWith(QLatin1String("RDB$"))) return zdroj; // a domain of the schema
    const int druh = t.HodnotaInt(r, QStringLiteral("TYP"));
    const int podtyp = t.HodnotaInt(r, QStringLiteral("PODTYP"));
    const int meritko = -t.HodnotaInt(r, QStringLiteral("MERITKO"));
    int presnost = t.HodnotaInt(r, QStringLiteral("PRESNOST"));
    const QString znaky = jmeno(t, r, "ZNAKY");
    const QString razeni = jmeno(t, r, "RAZENI");
    const QString sada = znaky.isEmpty() ? QString() : QStringLiteral(" character set ") + znaky;
    const QString collate =
        razeni.isEmpty() || razeni == znaky ? QString() : QStringLiteral(" collate ") + razeni;
    auto cislo = [&](const char* zaklad, int vychoziPresnost) {
        if (meritko == 0 && podtyp == 0) return QString::fromLatin1(zaklad);
        if (presnost == 0) presnost = vychoziPresnost;
        return QStringLiteral("%1(%2,%3)")
            .arg(podtyp == 2 ? QStringLiteral("decimal") : QStringLiteral("numeric"))
            .arg(presnost)
            .arg(meritko);
    };
    switch (druh) {
    case 7:
        return cislo("smallint", 4);
    case 8:
        return cislo("integer", 9);
    case 16:
        return cislo("bigint", 18);
    case 10:
        return QStringLiteral("float");
    case 27:
        return meritko != 0 ? cislo("double precision", 15) : QStringLiteral("double precision");
    case 12:
        return QStringLiteral("date");
    case 13:
        return QStringLiteral("time");
    case 35:
        return QStringLiteral("timestamp");
    case 23:
        return QStringLiteral("boolean");
    case 14:
        return QStringLiteral("char(%1)").arg(t.HodnotaInt(r, QStringLiteral("DELKA"))) + sada + collate;
    case 37:
        return QStringLiteral("varchar(%1)").arg(t.HodnotaInt(r, QStringLiteral("DELKA"))) + sada + collate;
    case 261:
        return QStringLiteral("blob sub_type %1 segment size %2")
                   .arg(podtyp)
                   .arg(std::max(1, t.HodnotaInt(r, QStringLiteral("SEGMENT")))) +
               (podtyp == 1 ? sada : QString());
    default:
        throw ActionError(QStringLiteral("Sloupec %1 má typ %2, který převod nezná.")
                              .arg(jmeno(t, r, "SLOUPEC"))
                              .arg(druh));
    }
}

// Columns of a field description joined as RDB$FIELDS f, with character set and collation.
const QString PoleTypu = QStringLiteral(
    "trim(f.rdb$field_name) as zdroj, f.rdb$field_type as typ, coalesce(f.rdb$field_sub_type, 0) as podtyp, "
    "coalesce(f.rdb$field_scale, 0) as meritko, coalesce(f.rdb$field_precision, 0) as presnost, "
    "coalesce(f.rdb$character_length, 0) as delka, coalesce(f.rdb$segment_length, 80) as segment, "
    "trim(cs.rdb$character_set_name) as znaky, trim(co.rdb$collation_name) as razeni ");

QString spojeniTypu(const QString& razeniId)
{
    return QStringLiteral("left join rdb$character_sets cs on cs.rdb$character_set_id=f.rdb$character_set_id "
                          "left join rdb$collations co on co.rdb$character_set_id=f.rdb$character_set_id "
                          "and co.rdb$collation_id=%1 ")
        .arg(razeniId);
}

QList<Tabulka> nactiTabulky(TSQLDATA& db)
{
    TKTDATASET t;
    db.NactiTabulku(
        QStringLiteral("select trim(rf.rdb$relation_name) as tabulka, trim(rf.rdb$field_name) as sloupec, ") +
            PoleTypu +
            QStringLiteral(
                ", coalesce(rf.rdb$null_flag, 0) as nenull, cast(rf.rdb$default_source as varchar(2000)) as "
                "vychozi, cast(f.rdb$computed_source as varchar(4000)) as vypocet "
                "from rdb$relation_fields rf join rdb$relations r on "
                "r.rdb$relation_name=rf.rdb$relation_name "
                "join rdb$fields f on f.rdb$field_name=rf.rdb$field_source ") +
            spojeniTypu(QStringLiteral("coalesce(rf.rdb$collation_id, f.rdb$collation_id)")) +
            QStringLiteral("where coalesce(r.rdb$system_flag, 0)=0 and r.rdb$view_blr is null and "
                           "coalesce(r.rdb$relation_type, 0)=0 order by 1, rf.rdb$field_position"),
        t);
    QList<Tabulka> out;
    for (int r = 1; r <= t.PocetRadku(); ++r) {
        const QString tab = jmeno(t, r, "TABULKA");
        if (out.isEmpty() || out.last().jmeno != tab) out.append(Tabulka{tab, {}, {}});
        Sloupec s;
        s.jmeno = jmeno(t, r, "SLOUPEC");
        const QString vypocet = jmeno(t, r, "VYPOCET");
        if (!vypocet.isEmpty()) {
            s.pocitany = true;
            s.definice = QStringLiteral("computed by ") + vypocet;
        } else {
            s.definice = typ(t, r);
            const QString vychozi = jmeno(t, r, "VYCHOZI");
            if (!vychozi.isEmpty()) {
                s.definice += QLatin1Char(' ') + vychozi;
                s.vychozi = vychozi.mid(vychozi.indexOf(QLatin1String("default"), 0, Qt::CaseInsensitive) + 7)
                                .trimmed();
            }
            if (t.HodnotaInt(r, QStringLiteral("NENULL"))) s.definice += QStringLiteral(" not null");
        }
        out.last().sloupce << s;
    }
    TKTDATASET k;
    db.NactiTabulku(QStringLiteral("select trim(rc.rdb$relation_name) as tabulka, trim(s.rdb$field_name) as "
                                   "sloupec from rdb$relation_constraints rc join rdb$index_segments s on "
                                   "s.rdb$index_name=rc.rdb$index_name where rc.rdb$constraint_type='PRIMARY "
                                   "KEY' order by 1, s.rdb$field_position"),
                    k);
    for (int r = 1; r <= k.PocetRadku(); ++r)
        for (Tabulka& tab : out)
            if (tab.jmeno == jmeno(k, r, "TABULKA")) tab.klic << jmeno(k, r, "SLOUPEC");
    return out;
}

// Keys, indexes and foreign keys of the tables, made again on the T_ tables
// under their own names (names the engine gave are given by it again).
struct Omezeni {
    QStringList zrusit;   // foreign keys, dropped before the tables go
    QStringList vytvorit; // after the T_ tables hold the rows
};

Omezeni nactiOmezeni(TSQLDATA& db)
{
    Omezeni o;
    TKTDATASET c;
    db.NactiTabulku(
        QStringLiteral(
            "select trim(rc.rdb$constraint_name) as jmeno, trim(rc.rdb$relation_name) as tabulka, "
            "trim(rc.rdb$constraint_type) as druh, trim(rc.rdb$index_name) as idx, "
            "coalesce(i.rdb$index_type, 0) as sestupny, trim(ref.rdb$const_name_uq) as cil, "
            "trim(ref.rdb$update_rule) as pri_zmene, trim(ref.rdb$delete_rule) as pri_smazani, "
            "(select list(trim(s.rdb$field_name), ', ') from (select s2.rdb$field_name from "
            "rdb$index_segments "
            "s2 where s2.rdb$index_name=rc.rdb$index_name order by s2.rdb$field_position) s) as sloupce "
            "from rdb$relation_constraints rc join rdb$relations r on "
            "r.rdb$relation_name=rc.rdb$relation_name "
            "left join rdb$indices i on i.rdb$index_name=rc.rdb$index_name "
            "left join rdb$ref_constraints ref on ref.rdb$constraint_name=rc.rdb$constraint_name "
            "where coalesce(r.rdb$system_flag, 0)=0 and rc.rdb$constraint_type in ('PRIMARY KEY', 'UNIQUE', "
            "'FOREIGN KEY') order by 3 desc, 1"),
        c);
    QMap<QString, std::pair<QString, QString>> klice; // constraint -> table, columns
    for (int r = 1; r <= c.PocetRadku(); ++r)
        klice[jmeno(c, r, "JMENO")] = {jmeno(c, r, "TABULKA"), jmeno(c, r, "SLOUPCE")};
    for (int r = 1; r <= c.PocetRadku(); ++r) {
        const QString nazev = jmeno(c, r, "JMENO"), tab = jmeno(c, r, "TABULKA"), druh = jmeno(c, r, "DRUH");
        const QString pojmenovani = nazev.startsWith(QLatin1String("INTEG_"))
                                        ? QString()
                                        : QStringLiteral("constraint %1 ").arg(nazev);
        const QString idx = jmeno(c, r, "IDX");
        const QString index =
            idx.startsWith(QLatin1String("RDB$"))
                ? QString()
                : QStringLiteral(" using %1index %2")
                      .arg(c.HodnotaInt(r, QStringLiteral("SESTUPNY")) ? QStringLiteral("descending ")
                                                                       : QString(),
                           idx);
        QString d = QStringLiteral("alter table %1%2 add %3%4 (%5)")
                        .arg(Predpona, tab, pojmenovani, druh, jmeno(c, r, "SLOUPCE"));
        if (druh == QLatin1String("FOREIGN KEY")) {
            o.zrusit << QStringLiteral("alter table %1 drop constraint %2").arg(tab, nazev);
            const auto cil = klice.value(jmeno(c, r, "CIL"));
            d += QStringLiteral(" references %1%2 (%3)").arg(Predpona, cil.first, cil.second);
            for (const auto& [sloupec, slovo] :
                 {std::pair{"PRI_ZMENE", "update"}, {"PRI_SMAZANI", "delete"}}) {
                const QString pravidlo = jmeno(c, r, sloupec);
                if (!pravidlo.isEmpty() && pravidlo != QLatin1String("RESTRICT"))
                    d += QStringLiteral(" on %1 %2").arg(QLatin1String(slovo), pravidlo.toLower());
            }
        }
        o.vytvorit << d + index;
    }
    // Indexes of their own (not of a key).
    TKTDATASET i;
    db.NactiTabulku(
        QStringLiteral(
            "select trim(i.rdb$index_name) as jmeno, trim(i.rdb$relation_name) as tabulka, "
            "coalesce(i.rdb$unique_flag, 0) as jedinecny, coalesce(i.rdb$index_type, 0) as sestupny, "
            "coalesce(i.rdb$index_inactive, 0) as neaktivni, "
            "cast(i.rdb$expression_source as varchar(4000)) as vyraz, "
            "(select list(trim(s.rdb$field_name), ', ') from (select s2.rdb$field_name from "
            "rdb$index_segments s2 where s2.rdb$index_name=i.rdb$index_name order by "
            "s2.rdb$field_position) s) as sloupce "
            "from rdb$indices i join rdb$relations r on r.rdb$relation_name=i.rdb$relation_name "
            "where coalesce(r.rdb$system_flag, 0)=0 and r.rdb$view_blr is null and not exists "
            "(select 1 from rdb$relation_constraints rc where rc.rdb$index_name=i.rdb$index_name) "
            "order by 1"),
        i);
    for (int r = 1; r <= i.PocetRadku(); ++r) {
        const QString vyraz = jmeno(i, r, "VYRAZ");
        o.vytvorit << QStringLiteral("create %1%2index %3 on %4%5 %6")
                          .arg(i.HodnotaInt(r, QStringLiteral("JEDINECNY")) ? QStringLiteral("unique ")
                                                                            : QString(),
                               i.HodnotaInt(r, QStringLiteral("SESTUPNY")) ? QStringLiteral("descending ")
                                                                           : QString(),
                               jmeno(i, r, "JMENO"), Predpona, jmeno(i, r, "TABULKA"),
                               vyraz.isEmpty() ? QStringLiteral("(%1)").arg(jmeno(i, r, "SLOUPCE"))
                                               : QStringLiteral("computed by ") + vyraz);
        if (i.HodnotaInt(r, QStringLiteral("NEAKTIVNI")))
            o.vytvorit << QStringLiteral("alter index %1 inactive").arg(jmeno(i, r, "JMENO"));
    }
    return o;
}

// Triggers of the tables, made again on the T_ tables.
struct Triggery {
    QStringList zrusit;
    QStringList vytvorit;
};

QString druhTriggeru(int typ)
{
    // Firebird's encoding: 1 + phase, then two bits per action.
    const bool po = (typ - 1) % 2 == 1;
    QStringList akce;
    int zbytek = (typ + 1) >> 1;
    while (zbytek) {
        const int a = zbytek & 3;
        if (a == 1) akce << QStringLiteral("insert");
        if (a == 2) akce << QStringLiteral("update");
        if (a == 3) akce << QStringLiteral("delete");
        zbytek >>= 2;
    }
    return (po ? QStringLiteral("after ") : QStringLiteral("before ")) + akce.join(QStringLiteral(" or "));
}

Triggery nactiTriggery(TSQLDATA& db)
{
    Triggery t;
    TKTDATASET r;
    db.NactiTabulku(
        QStringLiteral("select trim(t.rdb$trigger_name) as jmeno, trim(t.rdb$relation_name) as "
                       "tabulka, t.rdb$trigger_type as typ, coalesce(t.rdb$trigger_sequence, 0) as "
                       "poradi, coalesce(t.rdb$trigger_inactive, 0) as neaktivni, "
                       "cast(t.rdb$trigger_source as varchar(8000)) as zdroj from rdb$triggers t "
                       "join rdb$relations r on r.rdb$relation_name=t.rdb$relation_name where "
                       "coalesce(t.rdb$system_flag, 0)=0 and r.rdb$view_blr is null order by 1"),
        r);
    for (int i = 1; i <= r.PocetRadku(); ++i) {
        const QString nazev = jmeno(r, i, "JMENO");
        t.zrusit << QStringLiteral("drop trigger %1").arg(nazev);
        t.vytvorit << QStringLiteral("create trigger %1 for %2%3 %4 %5 position %6\n%7")
                          .arg(nazev, Predpona, jmeno(r, i, "TABULKA"),
                               r.HodnotaInt(i, QStringLiteral("NEAKTIVNI")) ? QStringLiteral("inactive")
                                                                            : QStringLiteral("active"),
                               druhTriggeru(r.HodnotaInt(i, QStringLiteral("TYP"))))
                          .arg(r.HodnotaInt(i, QStringLiteral("PORADI")))
                          .arg(r.HodnotaJmeno(i, QStringLiteral("ZDROJ")).trimmed());
    }
    return t;
}

// Procedures depend on the tables: they are emptied while the tables move and
// get their bodies back once the views carry the names.
struct Procedury {
    QStringList jmena;
    QStringList vyprazdnit;
    QStringList obnovit;
};

Procedury nactiProcedury(TSQLDATA& db)
{
    Procedury p;
    TKTDATASET r;
    db.NactiTabulku(QStringLiteral("select trim(rdb$procedure_name) as jmeno, cast(rdb$procedure_source as "
                                   "varchar(8000)) as zdroj from rdb$procedures where "
                                   "coalesce(rdb$system_flag, 0)=0 order by 1"),
                    r);
    for (int i = 1; i <= r.PocetRadku(); ++i) {
        const QString nazev = jmeno(r, i, "JMENO");
        TKTDATASET par;
        db.NactiTabulku(
            QStringLiteral("select trim(pp.rdb$parameter_name) as sloupec, pp.rdb$parameter_type as "
                           "smer, ") +
                PoleTypu +
                QStringLiteral("from rdb$procedure_parameters pp join rdb$fields f on "
                               "f.rdb$field_name=pp.rdb$field_source ") +
                spojeniTypu(QStringLiteral("coalesce(pp.rdb$collation_id, f.rdb$collation_id)")) +
                QStringLiteral("where pp.rdb$procedure_name=%1 order by 2, pp.rdb$parameter_number")
                    .arg(TextSQL(nazev)),
            par);
        QStringList vstup, vystup, vychozi;
        for (int j = 1; j <= par.PocetRadku(); ++j) {
            const QString d = jmeno(par, j, "SLOUPEC") + QLatin1Char(' ') + typ(par, j);
            (par.HodnotaInt(j, QStringLiteral("SMER")) == 0 ? vstup : vystup) << d;
            if (par.HodnotaInt(j, QStringLiteral("SMER")) == 1)
                vychozi << jmeno(par, j, "SLOUPEC") + QStringLiteral(" = null;");
        }
        const QString hlavicka =
            QStringLiteral("alter procedure %1%2%3 as\n")
                .arg(nazev,
                     vstup.isEmpty()
                         ? QString()
                         : QStringLiteral(" (") + vstup.join(QStringLiteral(", ")) + QLatin1Char(')'),
                     vystup.isEmpty() ? QString()
                                      : QStringLiteral(" returns (") + vystup.join(QStringLiteral(", ")) +
                                            QLatin1Char(')'));
        p.jmena << nazev;
        p.vyprazdnit << hlavicka + QStringLiteral("begin\nend");
        p.obnovit << hlavicka + r.HodnotaJmeno(i, QStringLiteral("ZDROJ")).trimmed();
    }
    return p;
}

// The user's groups: rows of the links whose user is the connection's account.
// Nested rather than joined, so the server finds the user by his account's
// index first instead of walking every link (it runs for each row read).
QString skupinyUzivatele(const QString& podminka)
{
    return QStringLiteral("exists (select 1 from T_UZIVATEL u where u.UCET=CURRENT_USER and exists (select 1 "
                          "from T_SPOJ_UZIVATEL_UZIVSKUPINA s where s.UZIVATEL_ID=u.UZIVATEL_ID%1))")
        .arg(podminka);
}

// Whether the connection's user is in the group (null and 0: everybody).
QString smi(const QString& skupina)
{
    return QStringLiteral("(%1 is null or %1=0 or %2)")
        .arg(skupina, skupinyUzivatele(QStringLiteral(" and s.UZIVSKUPINA_ID=") + skupina));
}

// The groups of the connection's account, written by a trigger at the start
// of each transaction (so a change of his groups counts from his next one): a
// read looks them up in this small table instead of in the users and their
// links for every row. -1 stands for a user without groups. Users have no
// right on it; each transaction sees only its own rows.
const QString TabulkaSkupin = QStringLiteral("T_SKUPINY_UCTU");
const QString TriggerSkupin = QStringLiteral("ORVAN_SKUPINY_UCTU");

QStringList skupinyTransakce()
{
    return {
        QStringLiteral("create global temporary table %1 (ID integer not null primary key) on commit "
                       "delete rows")
            .arg(TabulkaSkupin),
        QStringLiteral("create trigger %1 on transaction start as\nbegin\n  insert into %2 (ID) select "
                       "distinct s.UZIVSKUPINA_ID from T_UZIVATEL u join T_SPOJ_UZIVATEL_UZIVSKUPINA s on "
                       "s.UZIVATEL_ID=u.UZIVATEL_ID where u.UCET=CURRENT_USER and s.UZIVSKUPINA_ID>0;\n  if "
                       "(row_count=0) then insert into %2 (ID) values (-1);\nend")
            .arg(TriggerSkupin, TabulkaSkupin),
        QStringLiteral("grant select on T_UZIVATEL to trigger %1").arg(TriggerSkupin),
        QStringLiteral("grant select on T_SPOJ_UZIVATEL_UZIVSKUPINA to trigger %1").arg(TriggerSkupin),
        QStringLiteral("grant insert on %1 to trigger %2").arg(TabulkaSkupin, TriggerSkupin)};
}

// The read rule of the program's filter: a user without groups reads every
// row. The second lookup names no column of the row, so the server answers
// it once per statement.
QString cteni(const QString& skupina)
{
    return QStringLiteral("(%1 is null or %1=0 or exists (select 1 from %2 m where m.ID=%1) or exists "
                          "(select 1 from %2 m where m.ID=-1))")
        .arg(skupina, TabulkaSkupin);
}

QStringList nazvy(const Tabulka& t)
{
    QStringList out;
    for (const Sloupec& s : t.sloupce)
        if (!s.pocitany && !s.novy) out << s.jmeno;
    return out;
}

QString podminkaRadku(const Tabulka& t)
{
    QStringList p;
    for (const QString& s : t.klic.isEmpty() ? nazvy(t) : t.klic)
        p << QStringLiteral("%1 is not distinct from old.%1").arg(s);
    return p.join(QStringLiteral(" and "));
}

// The view of a table and its triggers.
QStringList pohled(const Tabulka& t)
{
    const QString fyzicka = Predpona + t.jmeno;
    QString where;
    if (t.ma(QStringLiteral("F_CIST")) && t.ma(QStringLiteral("F_ALARM")) && t.ma(QStringLiteral("ALARM")))
        // Alarms go by their own right: whoever the record alarms reads it
        // (the alarm window shows the whole record).
        where = QStringLiteral(" where (%1 or (k.ALARM=1 and %2))")
                    .arg(cteni(QStringLiteral("k.F_CIST")), cteni(QStringLiteral("k.F_ALARM")));
    else if (t.ma(QStringLiteral("F_CIST")))
        where = QStringLiteral(" where ") + cteni(QStringLiteral("k.F_CIST"));
    else if (t.jmeno == QLatin1String("KJ") || t.jmeno == QLatin1String("KJ_TANKOVANI"))
        // Rides and fuel purchases are readable through their car.
        where =
            QStringLiteral(" where exists (select 1 from T_KJ_AUTO a where a.KJ_AUTO_ID=k.KJ_AUTO_ID and ") +
            cteni(QStringLiteral("a.F_CIST")) + QLatin1Char(')');
    QStringList vyber;
    for (const Sloupec& s : t.sloupce)
        vyber << QStringLiteral("k.") + s.jmeno;
    QStringList out;
    out << QStringLiteral("create view %1 as select %2 from %3 k%4")
               .arg(t.jmeno, vyber.join(QStringLiteral(", ")), fyzicka, where);
    if (TabulkyJenCteni.contains(t.jmeno)) return out;

    QStringList sloupce, nove, prirazeni;
    for (const Sloupec& s : t.sloupce) {
        if (s.pocitany) continue;
        sloupce << s.jmeno;
        // A view has no defaults: a column left out gets the table's.
        nove << (s.vychozi.isEmpty() ? QStringLiteral("new.") + s.jmeno
                                     : QStringLiteral("coalesce(new.%1, %2)").arg(s.jmeno, s.vychozi));
        prirazeni << QStringLiteral("%1=new.%1").arg(s.jmeno);
    }
    QString kontrolaVlozeni, kontrolaZmeny, kontrolaSmazani;
    const QString vyjimka = QStringLiteral("exception E_ORVAN_PRAVA '%1';\n");
    if (TabulkySpravy.contains(t.jmeno)) {
        const QString spravce = QStringLiteral("current_role<>'%1'").arg(RoleSpravce);
        kontrolaVlozeni = QStringLiteral("if (%1) then ").arg(spravce) + vyjimka.arg(ChybaUzivatelu);
        kontrolaSmazani = kontrolaVlozeni;
        if (t.jmeno == QLatin1String("UZIVATEL")) {
            // His own presence and alarm columns, and the presence of anybody
            // whose heartbeat lapsed (a workstation that crashed).
            QStringList jine;
            for (const QString& s : sloupce)
                if (!SloupceVlastni.contains(s))
                    jine << QStringLiteral("new.%1 is distinct from old.%1").arg(s);
            kontrolaZmeny =
                QStringLiteral("if (%1 and (old.UCET is distinct from CURRENT_USER or %2) and not "
                               "(new.PRIHLASEN=0 and old.ZIVOT_TIMESTAMP<current_timestamp-3.0/1440 "
                               "and %2)) then ")
                    .arg(spravce, jine.join(QStringLiteral(" or "))) +
                vyjimka.arg(ChybaUzivatelu);
        } else {
            kontrolaZmeny = kontrolaVlozeni;
        }
    } else if (t.ma(QStringLiteral("F_EDITOVAT"))) {
        QStringList prava;
        for (const QString& s : SloupcePrav)
            if (t.ma(s)) prava << QStringLiteral("new.%1 is distinct from old.%1").arg(s);
        kontrolaZmeny = QStringLiteral("if (not %1) then ").arg(smi(QStringLiteral("old.F_EDITOVAT"))) +
                        vyjimka.arg(ChybaEditace) +
                        (t.ma(QStringLiteral("F_ADMINISTROVAT"))
                             ? QStringLiteral("if ((%1) and not %2) then ")
                                       .arg(prava.join(QStringLiteral(" or ")),
                                            smi(QStringLiteral("old.F_ADMINISTROVAT"))) +
                                   vyjimka.arg(ChybaSpravy)
                             : QString());
        if (t.ma(QStringLiteral("F_SMAZAT")))
            kontrolaSmazani = QStringLiteral("if (not %1) then ").arg(smi(QStringLiteral("old.F_SMAZAT"))) +
                              vyjimka.arg(ChybaSmazani);
    }
    out << QStringLiteral("create trigger %1_VI for %1 before insert position 0 as\nbegin\n%2insert into %3 "
                          "(%4) values (%5);\nend")
               .arg(t.jmeno, kontrolaVlozeni, fyzicka, sloupce.join(QStringLiteral(", ")),
                    nove.join(QStringLiteral(", ")));
    out << QStringLiteral(
               "create trigger %1_VU for %1 before update position 0 as\nbegin\n%2update %3 set %4 "
               "where %5;\nend")
               .arg(t.jmeno, kontrolaZmeny, fyzicka, prirazeni.join(QStringLiteral(", ")), podminkaRadku(t));
    out << QStringLiteral("create trigger %1_VD for %1 before delete position 0 as\nbegin\n%2delete from %3 "
                          "where %4;\nend")
               .arg(t.jmeno, kontrolaSmazani, fyzicka, podminkaRadku(t));
    return out;
}

QString noveHeslo()
{
    static const char znaky[] = "abcdefghijkmnpqrstuvwxyzABCDEFGHJKLMNPQRSTUVWXYZ23456789";
    QString h;
    for (int i = 0; i < 12; ++i)
        h += QLatin1Char(znaky[QRandomGenerator::system()->bounded(int(sizeof(znaky)) - 1)]);
    return h;
}

VysledekZapisu proved(TSQLDATA& db, const QStringList& prikazy)
{
    if (prikazy.isEmpty()) return VysledekZapisu::Zapsano();
    VysledekZapisu v = db.ProvedSQLSeznam(prikazy);
    db.ObnovTransakci();
    return v;
}

} // namespace

QString UcetUzivatele(const QString& login, const QStringList& obsazene)
{
    QString z;
    for (const QChar c : login.normalized(QString::NormalizationForm_D).toUpper()) {
        if (c.isLetterOrNumber() && c.unicode() < 128) {
            z += c;
        } else if (c.category() != QChar::Mark_NonSpacing && !z.endsWith(QLatin1Char('_'))) {
            z += QLatin1Char('_');
        }
    }
    while (z.endsWith(QLatin1Char('_')))
        z.chop(1);
    while (z.startsWith(QLatin1Char('_')))
        z.remove(0, 1);
    if (z.isEmpty() || !z.at(0).isLetter()) z.prepend(QStringLiteral("U_"));
    z = z.left(28);
    QString ucet = z;
    for (int n = 2; obsazene.contains(ucet); ++n)
        ucet = z + QString::number(n);
    return ucet;
}

QString HesloSpravceMistnihoServeru()
{
    const QString env = qEnvironmentVariable("ORVAN_SYSDBA_PASSWORD");
    if (!env.isEmpty()) return env;
    QFile f(QStringLiteral("/etc/firebird/3.0/SYSDBA.password"));
    if (!f.open(QIODevice::ReadOnly)) return QString();
    const auto m = QRegularExpression(QStringLiteral("ISC_PASSWORD=\"?([^\"\\n]*)\"?"))
                       .match(QString::fromUtf8(f.readAll()));
    return m.hasMatch() ? m.captured(1) : QString();
}

bool JeNaServeru(const QString& cesta)
{
    const int dvojtecka = cesta.indexOf(QLatin1Char(':'));
    if (dvojtecka < 2) return false;
    const QString stroj = cesta.left(dvojtecka);
    return !stroj.startsWith(QLatin1Char('/')) && !stroj.startsWith(QLatin1Char('.')) &&
           !stroj.contains(QLatin1Char('\\')) && stroj.count(QLatin1Char('/')) <= 1;
}

bool JeZabezpecena(TDataModuleIb& db)
{
    return db.VratInt(
               QStringLiteral("select count(*) from rdb$relations where rdb$relation_name='T_UZIVATEL'")) > 0;
}

QStringList PrikazyUctu(const ZmenaUctu& z)
{
    // Passwords go as literals: the server takes no parameters in user statements.
    QString heslo, znacky;
    if (!z.heslo.isEmpty()) {
        heslo = QStringLiteral(" password ") + ApostrofySQL(z.heslo);
        const QString znacka = QLatin1String(fb::ZnackaJednorazovehoHesla);
        znacky = QStringLiteral(" tags (%1)")
                     .arg(z.jednorazove ? znacka + QStringLiteral("='1'") : QStringLiteral("drop ") + znacka);
    }
    const QString role =
        z.spravce ? QStringLiteral("grant %1 to user %2") : QStringLiteral("revoke %1 from user %2");
    // The server's order: password, state, admin role, tags.
    return {QStringLiteral("%1 user %2%3 %4 %5 admin role%6")
                .arg(z.novy ? QStringLiteral("create") : QStringLiteral("alter"), z.ucet, heslo,
                     z.aktivni ? QStringLiteral("active") : QStringLiteral("inactive"),
                     z.spravce ? QStringLiteral("grant") : QStringLiteral("revoke"), znacky),
            // The role the triggers ask for, and the one the account statements need.
            role.arg(RoleSpravce, z.ucet), role.arg(QStringLiteral("RDB$ADMIN"), z.ucet)};
}

QStringList PrikazyZruseniUctu(const QString& ucet)
{
    return PrikazyUctu({ucet, false, QString(), false, false, false})
           << QStringLiteral("drop user %1").arg(ucet);
}

bool MaJednorazoveHeslo(TSQLDATA& db)
{
    return db.VratInt(QStringLiteral("select count(*) from sec$user_attributes where "
                                     "sec$user_name=current_user and sec$key='%1'")
                          .arg(QLatin1String(fb::ZnackaJednorazovehoHesla))) > 0;
}

int UzivatelUctu(TSQLDATA& db)
{
    return db.VratInt(QStringLiteral("select first 1 UZIVATEL_ID from UZIVATEL where UCET=CURRENT_USER"));
}

Vysledek Zabezpec(TSQLDATA& db)
{
    Vysledek v;
    bool rozpracovano = false; // the old tables are gone
    try {
        if (JeZabezpecena(db)) return v;
        if (dbupgrade::VerzeDatabaze(db) != dbupgrade::AktualniVerze()) {
            v.chyba = QStringLiteral("Databáze má verzi %1, tento program verzi %2. Zabezpečit lze jen "
                                     "databázi verze programu: nejprve ji převeďte (orvan-db upgrade).")
                          .arg(dbupgrade::VerzeDatabaze(db))
                          .arg(dbupgrade::AktualniVerze());
            return v;
        }
        if (dbupgrade::JinaPripojeni(db) > 0) {
            v.chyba = QStringLiteral("K databázi jsou připojeni jiní uživatelé. Zabezpečit ji lze, jen když "
                                     "je připojen pouze tento nástroj.");
            return v;
        }
        const QString vlastnik =
            db.VratRadek(QStringLiteral("select trim(current_user) from rdb$database")).trimmed();
        QList<Tabulka> tabulky = nactiTabulky(db);
        for (Tabulka& t : tabulky)
            if (t.jmeno == QLatin1String("UZIVATEL"))
                t.sloupce << Sloupec{QStringLiteral("UCET"), QStringLiteral("varchar(63)"), false, true,
                                     QString()};
        const Omezeni omezeni = nactiOmezeni(db);
        const Triggery triggery = nactiTriggery(db);
        const Procedury procedury = nactiProcedury(db);

        // The tables move: empty procedures, no triggers or foreign keys on the old ones.
        QStringList krok = procedury.vyprazdnit;
        krok << triggery.zrusit << omezeni.zrusit;
        if (VysledekZapisu z = proved(db, krok); !z.ok) throw ActionError(z.chyba);
        krok.clear();
        for (const Tabulka& t : tabulky) {
            QStringList d;
            for (const Sloupec& s : t.sloupce)
                d << s.jmeno + QLatin1Char(' ') + s.definice;
            krok << QStringLiteral("create table %1%2 (%3)")
                        .arg(Predpona, t.jmeno, d.join(QStringLiteral(", ")));
        }
        if (VysledekZapisu z = proved(db, krok); !z.ok) throw ActionError(z.chyba);
        krok.clear();
        for (const Tabulka& t : tabulky) {
            const QString s = nazvy(t).join(QStringLiteral(", "));
            krok << QStringLiteral("insert into %1%2 (%3) select %3 from %2").arg(Predpona, t.jmeno, s);
        }
        if (VysledekZapisu z = proved(db, krok); !z.ok) throw ActionError(z.chyba);
        krok.clear();
        for (const Tabulka& t : tabulky)
            krok << QStringLiteral("drop table %1").arg(t.jmeno);
        if (VysledekZapisu z = proved(db, krok); !z.ok) throw ActionError(z.chyba);
        rozpracovano = true;
        // The user's account beside his login; digests give way to accounts.
        krok = omezeni.vytvorit;
        krok << triggery.vytvorit;
        krok << QStringLiteral("create unique index T_UZIVATEL_UCET on T_UZIVATEL (UCET)");
        krok << QStringLiteral("create index T_SPOJ_UZIVATEL_SKUPINA on T_SPOJ_UZIVATEL_UZIVSKUPINA "
                               "(UZIVATEL_ID, UZIVSKUPINA_ID)");
        if (VysledekZapisu z = proved(db, krok); !z.ok) throw ActionError(z.chyba);

        // One account per user, with a one-time password.
        TKTDATASET u;
        db.NactiTabulku(QStringLiteral("select UZIVATEL_ID, LOGIN, coalesce(PRAVO_PRIHLASENI, 0) as SMI, "
                                       "coalesce(ADMINISTRATOR, 0) as SPRAVCE from T_UZIVATEL order by "
                                       "UZIVATEL_ID"),
                        u);
        // Accounts are the server's: another database's users keep theirs.
        QStringList obsazene = {vlastnik.toUpper(), QStringLiteral("SYSDBA")};
        obsazene << db.VratSloupec(QStringLiteral("select trim(sec$user_name) from sec$users"),
                                   QStringLiteral(","))
                        .split(QLatin1Char(','), Qt::SkipEmptyParts);
        krok.clear();
        QStringList ucty, granty;
        for (int r = 1; r <= u.PocetRadku(); ++r) {
            Ucet a;
            a.uzivatelId = u.HodnotaInt(r, QStringLiteral("UZIVATEL_ID"));
            a.login = u.HodnotaJmeno(r, QStringLiteral("LOGIN")).trimmed();
            a.ucet = UcetUzivatele(a.login, obsazene);
            a.heslo = noveHeslo();
            a.smiSePrihlasit = u.HodnotaInt(r, QStringLiteral("SMI")) != 0;
            obsazene << a.ucet;
            const bool spravce = u.HodnotaInt(r, QStringLiteral("SPRAVCE")) != 0;
            ucty << PrikazyUctu({a.ucet, true, a.heslo, a.smiSePrihlasit, spravce, true}).mid(0, 1);
            if (spravce)
                granty << PrikazyUctu({a.ucet, true, a.heslo, a.smiSePrihlasit, spravce, true}).mid(1);
            krok << QStringLiteral("update T_UZIVATEL set UCET=%1, HESLO=null where UZIVATEL_ID=%2")
                        .arg(TextSQL(a.ucet))
                        .arg(a.uzivatelId);
            v.ucty << a;
        }
        // Views and their triggers under the old names, then the procedures' bodies.
        krok << QStringLiteral("create exception E_ORVAN_PRAVA 'Bez práva'");
        krok << QStringLiteral("create role %1").arg(RoleSpravce);
        if (VysledekZapisu z = proved(db, krok); !z.ok) throw ActionError(z.chyba);
        if (VysledekZapisu z = proved(db, skupinyTransakce()); !z.ok) throw ActionError(z.chyba);
        krok.clear();
        for (const Tabulka& t : tabulky)
            krok << pohled(t);
        if (VysledekZapisu z = proved(db, krok); !z.ok) throw ActionError(z.chyba);
        if (VysledekZapisu z = proved(db, procedury.obnovit); !z.ok) throw ActionError(z.chyba);
        // Users reach the views and procedures only; the administrators' role
        // also writes users and groups (their triggers check the role).
        krok.clear();
        for (const Tabulka& t : tabulky) {
            krok << QStringLiteral("grant select%1 on %2 to public")
                        .arg(TabulkyJenCteni.contains(t.jmeno) ? QString()
                                                               : QStringLiteral(", insert, update, delete"),
                             t.jmeno);
            for (const QString& p : procedury.jmena)
                krok << QStringLiteral("grant all on %1 to procedure %2").arg(t.jmeno, p);
        }
        for (const QString& p : procedury.jmena)
            krok << QStringLiteral("grant execute on procedure %1 to public").arg(p);
        // Keys come from the generators; the triggers' refusals are exceptions.
        TKTDATASET g;
        db.NactiTabulku(QStringLiteral("select trim(rdb$generator_name) as jmeno from rdb$generators where "
                                       "coalesce(rdb$system_flag, 0)=0"),
                        g);
        for (int r = 1; r <= g.PocetRadku(); ++r)
            krok << QStringLiteral("grant usage on sequence %1 to public").arg(jmeno(g, r, "JMENO"));
        TKTDATASET e;
        db.NactiTabulku(QStringLiteral("select trim(rdb$exception_name) as jmeno from rdb$exceptions where "
                                       "coalesce(rdb$system_flag, 0)=0"),
                        e);
        for (int r = 1; r <= e.PocetRadku(); ++r)
            krok << QStringLiteral("grant usage on exception %1 to public").arg(jmeno(e, r, "JMENO"));
        if (VysledekZapisu z = proved(db, krok); !z.ok) throw ActionError(z.chyba);
        // Accounts last: a failure before leaves no account behind.
        if (VysledekZapisu z = proved(db, ucty); !z.ok) throw ActionError(z.chyba);
        if (VysledekZapisu z = proved(db, granty); !z.ok) throw ActionError(z.chyba);
        v.zmeneno = true;
    } catch (const ActionError& e) {
        v.chyba = rozpracovano
                      ? QStringLiteral("Převod se zastavil uprostřed: obnovte databázi ze zálohy (gbak) "
                                       "a po odstranění příčiny ho spusťte znovu.\n") +
                            e.text()
                      : e.text();
        v.ucty.clear();
    }
    return v;
}

} // namespace zabezpeceni
