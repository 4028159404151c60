/*
 * Lists warehouse stock, current or from an archive, and feeds it to the printed reports. The
 * options in TRemanentOpcje drive everything: SzablonRemanentu picks the report number,
 * ZapytanieStanu builds the SQL with its bound values, and CzytajStan runs it. For printing,
 * StanMagTemp pairs a report number with its template files and a TStanMagZrodlo, which loads the
 * rows in Open and then walks them by group and article as the template asks for blocks and
 * fields. Separate helpers store the window's settings as a hex string and fill its choice lists.
 */
#include "warehouse/stockmoves/stanymagazynowe.h"

#include "contractors/sellerblocks.h"
#include "core/ui/numericeditlogic.h"
#include "core/util/textfilelines.h"
#include "db/sql/sqlquery.h"
#include "print/printpaths.h"
#include "print/printsource.h"
#include "print/printtemp.h"
#include "print/report/dmfastreportset.h"
#include "print/templatetokens.h"

#include <mutex>

namespace vask::warehouse {

// The price flags form an index from 0 to 3: current stock with Zakres 0 and both prices gives
// akt[3] = 118, the archive 120. The summary (2 or 81) exists only for a Zakres other than 0 and
// ignores the price flags. Each number returned here must also be known to StanMagTemp and be
// registered.
quint16 SzablonRemanentu(const TRemanentOpcje &o)
{
    const int ceny = (o.CenaZakupu ? 1 : 0) + (o.CenaSprzedazy ? 2 : 0); // none, purchase, sale, both
    if (o.Zakres == 0) {
        static constexpr quint16 akt[] = {3, 101, 114, 118}, arch[] = {82, 103, 116, 120};
        return o.Aktualny ? akt[ceny] : arch[ceny];
    }
    if (!o.Szczegolowe)
        return o.Aktualny ? 2 : 81;
    static constexpr quint16 akt[] = {1, 100, 113, 117}, arch[] = {80, 102, 115, 119};
    return o.Aktualny ? akt[ceny] : arch[ceny];
}

namespace {

// Four upper-case hex digits of the low 16 bits: 1 gives "0001".
void slowo(QString &s, quint32 w)
{
    s += QStringLiteral("%1").arg(w & 0xFFFF, 4, 16, QLatin1Char('0')).toUpper();
}

// High word first, so the eight digits read as one number: 258 gives "00000102". The unsigned cast
// turns a negative into its two's complement, -1 into "FFFFFFFF".
void liczba32(QString &s, qint32 v)
{
    const quint32 u = quint32(v);
    slowo(s, u >> 16);
    slowo(s, u & 0xFFFF);
}

} // namespace

// The string has no names or separators, so the field order is the format and must match
// OdkodujUstawienia. Its length is fixed: 4 * 8 + 4 * 4 + 8 * 4 + 8 = 88 digits. The second group
// keeps 16 bits a value, which holds 0 to 65535.
QString ZakodujUstawienia(const TUstawieniaRemanentu &u)
{
    QString s;
    for (qint32 v : {u.ArchiwumID, u.DzialID, u.GrupaID, u.MagazynID})
        liczba32(s, v);
    for (int v : {u.StanMagazynowy, u.DzialyGrupy, u.DaneZestawienia, u.Magazyny})
        slowo(s, quint32(v));
    for (bool b : {u.Paliwo, u.PPN, u.Artykuly, u.Uslugi, u.CenaZakupu, u.CenaSprzedazy, u.StanyZerowe,
                   u.IloscMniejsza})
        slowo(s, b ? 1 : 0);
    liczba32(s, u.Limit);
    return s;
}

// The inverse of ZakodujUstawienia, field by field in the same order. A text of another length or
// with an unreadable number gives nullopt, never partly filled settings.
std::optional<TUstawieniaRemanentu> OdkodujUstawienia(const QString &tekst)
{
    if (tekst.size() != 88)
        return std::nullopt;
    int pos = 0;
    bool ok = true;
    const auto czytaj = [&](int cyfr) {
        bool jest = false;
        const quint32 v = tekst.mid(pos, cyfr).toUInt(&jest, 16);
        // A failure sticks, so one check after the last field covers them all.
        ok = ok && jest;
        pos += cyfr;
        return v;
    };
    TUstawieniaRemanentu u;
    for (qint32 *v : {&u.ArchiwumID, &u.DzialID, &u.GrupaID, &u.MagazynID})
        *v = qint32(czytaj(8));
    for (int *v : {&u.StanMagazynowy, &u.DzialyGrupy, &u.DaneZestawienia, &u.Magazyny})
        *v = int(czytaj(4));
    for (bool *b : {&u.Paliwo, &u.PPN, &u.Artykuly, &u.Uslugi, &u.CenaZakupu, &u.CenaSprzedazy, &u.StanyZerowe,
                    &u.IloscMniejsza})
        *b = czytaj(4) != 0;
    u.Limit = qint32(czytaj(8));
    if (!ok)
        return std::nullopt;
    return u;
}

// Builds the statement in two layers: 'stan' sums quantity and values per article, and the outer
// query adds names and filters. Values travel in z.Wartosci under the placeholder's name, so a
// placeholder and its entry have to be added together.
TZapytanieStanu ZapytanieStanu(const TRemanentOpcje &o)
{
    TZapytanieStanu z;
    // Per article from its batches (fuel held in hundredths of a litre) or
    // from the archive's rows; values as the archive's writer counts them.
    QString stan;
    if (o.Aktualny) {
        // The purchase value is quantity * unit price / unit conversion / 100: 10 pieces at 250
        // with a conversion of 5 give 5.00. A missing or zero conversion counts as 1, which also
        // avoids dividing by zero, and a batch without a receipt position adds 0. Rounding comes
        // after the sum, so batch fractions are not lost one by one.
        stan = QStringLiteral(
            "select b.poztowid, sum(q.ilosc) ilosc, "
            "round(sum(q.ilosc * coalesce(p.cenajed, 0) / coalesce(nullif((select z.wielkosc from miaryzal z "
            "where z.jedzakid = p.jedzakupuid and z.jedsprzedid = p.jedsprzid order by z.id limit 1), 0), 1) / 100), 2) wartzak, "
            "round(sum(q.ilosc * coalesce(b.cenasprzedazy, 0) / 100), 2) wartsprz "
            "from pozmag b join poztow t on t.id = b.poztowid left join pozdokprzych p on p.id = b.pozdokprzychid "
            "cross join lateral (select case when t.typpoztow = 1 then b.ilosc / 100 else b.ilosc end as ilosc) q "
            "where coalesce(b.pozmmid, 0) = 0");
    } else {
        // The left join keeps archive rows whose batch no longer exists; once a warehouse is
        // chosen below, the condition on b.magazynid drops them.
        stan = QStringLiteral("select s.poztowid, sum(s.ilosc) ilosc, sum(coalesce(s.zakup, 0)) wartzak, "
                              "sum(coalesce(s.brutto, 0)) wartsprz from stany s left join pozmag b on b.id = s.pozmagid "
                              "where s.naglid = :nagl");
        z.Wartosci.insert(QStringLiteral(":nagl"), o.NagStanMagID);
    }
    if (o.MagazynID != 0) {
        stan += QStringLiteral(" and b.magazynid = :mag");
        z.Wartosci.insert(QStringLiteral(":mag"), o.MagazynID);
    }
    stan += o.Aktualny ? QStringLiteral(" group by b.poztowid") : QStringLiteral(" group by s.poztowid");

    QString sql = QStringLiteral(
        "select t.id poztowid, coalesce(t.indtow, '') indeks, coalesce(t.nazwa, '') nazwa, "
        "coalesce(g.nazwa, '') grupa, coalesce(j.nazwaskr, '') jm, coalesce(s.ilosc, 0) ilosc, "
        "coalesce(s.wartzak, 0) wartzak, coalesce(s.wartsprz, 0) wartsprz from poztow t "
        "left join grupypoztow g on g.id = t.grupaid left join miary j on j.id = t.jednsprzedid ");
    // The left join brings in articles with no stock rows at all, shown as 0; the inner join
    // leaves them out.
    sql += (o.StanyZerowe ? QStringLiteral("left join (") : QStringLiteral("join (")) + stan +
           QStringLiteral(") s on s.poztowid = t.id where coalesce(t.aktywny, 0) <> 0");
    switch (o.Zakres) {
    case 3:
        sql += QStringLiteral(" and t.dzialid = :zakres");
        z.Wartosci.insert(QStringLiteral(":zakres"), o.ZakresID);
        break;
    case 4:
        sql += QStringLiteral(" and t.grupaid = :zakres");
        z.Wartosci.insert(QStringLiteral(":zakres"), o.ZakresID);
        break;
    // ZakresID is a bit mask of article types here: 6 takes types 2 and 4.
    case 5:
        sql += QStringLiteral(" and (coalesce(t.typpoztow, 0) & :zakres) <> 0");
        z.Wartosci.insert(QStringLiteral(":zakres"), o.ZakresID);
        break;
    default:
        break;
    }
    // Needed besides the inner join, because an article's batches can add up to 0.
    if (!o.StanyZerowe)
        sql += QStringLiteral(" and coalesce(s.ilosc, 0) <> 0");
    // The limit itself is excluded: with 5, a stock of 4.999 is listed and 5 is not. Negative
    // stocks pass too.
    if (o.IloscMniejszaNiz > 0) {
        sql += QStringLiteral(" and coalesce(s.ilosc, 0) < :limit");
        z.Wartosci.insert(QStringLiteral(":limit"), o.IloscMniejszaNiz);
    }
    // Open starts a new group whenever the group name changes, so the listing by groups needs its
    // rows sorted by group first.
    sql += o.Zakres == 1 ? QStringLiteral(" order by grupa, nazwa, t.id") : QStringLiteral(" order by nazwa, t.id");
    z.Sql = sql;
    return z;
}

QList<TWierszStanu> CzytajStan(const TRemanentOpcje &o)
{
    const TZapytanieStanu z = ZapytanieStanu(o);
    db::SqlQuery q(o.Sesja, z.Sql);
    for (auto it = z.Wartosci.cbegin(); it != z.Wartosci.cend(); ++it)
        q.bind(it.key(), it.value());
    q.run();
    QList<TWierszStanu> l;
    while (q.next())
        l << TWierszStanu{qint32(q.integer(QStringLiteral("poztowid"))), q.text(QStringLiteral("indeks")),
                          q.text(QStringLiteral("nazwa")), q.text(QStringLiteral("grupa")), q.text(QStringLiteral("jm")),
                          q.currency(QStringLiteral("ilosc")), q.currency(QStringLiteral("wartzak")),
                          q.currency(QStringLiteral("wartsprz"))};
    return l;
}

namespace {

// Every statement passed in must return the columns id, tekst and rapid; lists without a rapid of
// their own select a constant 0.
QList<TPozycjaRemanentu> lista(const QSqlDatabase &db, const QString &sql)
{
    db::SqlQuery q(db, sql);
    q.run();
    QList<TPozycjaRemanentu> l;
    while (q.next())
        l << TPozycjaRemanentu{qint32(q.integer(QStringLiteral("id"))), q.text(QStringLiteral("tekst")),
                           qint32(q.integer(QStringLiteral("rapid")))};
    return l;
}

} // namespace

QList<TPozycjaRemanentu> ArchiwaStanow(const QSqlDatabase &db)
{
    // Newest first; the id settles equal dates, and undated archives go last.
    return lista(db, QStringLiteral("select id, to_char(data, 'YYYY-MM-DD HH24:MI') tekst, coalesce(rapid, 0) rapid "
                                    "from nagstanmag order by data desc nulls last, id desc"));
}

QList<TPozycjaRemanentu> GrupyAjenta(const QSqlDatabase &db)
{
    return lista(db, QStringLiteral("select id, nazwa tekst, 0 rapid from grupypoztow where coalesce(aktywny, 0) <> 0 "
                                    "order by nazwa, id"));
}

QList<TPozycjaRemanentu> DzialyAjenta(const QSqlDatabase &db)
{
    return lista(db, QStringLiteral("select id, nazwa tekst, 0 rapid from dzialypoztow where coalesce(aktywny, 0) <> 0 "
                                    "order by nazwa, id"));
}

QList<TPozycjaRemanentu> MagazynyRemanentu(const QSqlDatabase &db)
{
    // A null part would make the whole joined text null, hence the coalesce on each. Warehouses
    // with no typ count as 0 and stay in the list.
    return lista(db, QStringLiteral("select id, trim(coalesce(nazwa, '') || ' ' || coalesce(nr, '') || ' ' || "
                                    "coalesce(symbol, '')) tekst, 0 rapid from magazyny where coalesce(typ, 0) <> 1 "
                                    "order by nazwa, id"));
}

namespace {

QString kwota(Currency c)
{
    return numtext::formatCurrency(c, QStringLiteral(",0.00"));
}

// The unit price is worked back from value and quantity, so it is an average over the batches:
// 25.00 for 10 gives 2.50. A zero quantity has no price and prints empty.
QString cena(Currency wartosc, Currency ilosc)
{
    return ilosc == Currency() ? QString() : kwota(wartosc.dividedBy(ilosc, 2));
}

// Block 1 the groups (one for anything but the listing by agent groups),
// 3 a group's head, 2 its articles, 4 its sums; in the summary block 1 is a
// line per group.
class TStanMagZrodlo : public TPrintSource
{
public:
    TStanMagZrodlo(quint16 id, TTemplatePrinter *printer, bool zbiorczy)
        : TPrintSource(id, printer), m_zbiorczy(zbiorczy)
    {
    }

    // The record must point to a TRemanentOpcje, as the cast cannot check it. The options are
    // copied and have to be set before Open, which queries with them.
    bool SetParams(void *record) override
    {
        if (!record)
            return false;
        m_o = *static_cast<const TRemanentOpcje *>(record);
        return true;
    }

    // Reads all rows up front and adds up the report totals, so those are known before the first
    // line prints. Without grouping, all rows share one unnamed group, which lets the block code
    // work the same way for both; with no rows there is no group.
    void Open() override
    {
        const TZapytanieStanu z = ZapytanieStanu(m_o);
        report::collectReportQuery(m_o.Sesja, z.Sql, z.Wartosci);
        const QList<TWierszStanu> wiersze = CzytajStan(m_o);
        const bool poGrupach = m_o.Zakres == 1 || m_zbiorczy;
        for (const TWierszStanu &w : wiersze) {
            if (m_grupy.isEmpty() || (poGrupach && m_grupy.last().Nazwa != w.Grupa))
                m_grupy << TGrupa{poGrupach ? w.Grupa : QString(), {}};
            m_grupy.last().Wiersze << w;
            m_sumaZak += w.WartZak;
            m_sumaSprz += w.WartSprz;
        }
    }

    // True leaves the block out. Asking about block 1 or 2 also rewinds its cursor, so the
    // articles of each group start again from the first, while m_lp is left alone and numbers them
    // on through the whole report.
    bool SkipBlock(const TBlockToken &t) override
    {
        if (IsBlock(t, 1)) {
            m_g = 0;
            return m_grupy.isEmpty();
        }
        if (IsBlock(t, 2)) {
            m_w = 0;
            return !grupa() || grupa()->Wiersze.isEmpty();
        }
        // A group's head and sums only where the articles go by agent groups.
        if (IsBlock(t, 3) || IsBlock(t, 4))
            return m_o.Zakres != 1;
        return false;
    }

    // True means the block has no further record. The cursor then stands one past the end, where
    // grupa() or wiersz() gives null; the group's sums still work after its articles, since they
    // depend on m_g alone.
    bool NextBlockRecord(const TBlockToken &t) override
    {
        if (IsBlock(t, 1))
            return ++m_g >= m_grupy.size();
        if (IsBlock(t, 2)) {
            ++m_lp;
            return ++m_w >= grupa()->Wiersze.size();
        }
        return true;
    }

    void GetField(TFieldToken &t) override { t.SetString(pole(t.Number())); }

private:
    struct TGrupa
    {
        QString Nazwa;
        QList<TWierszStanu> Wiersze;
    };
    const TGrupa *grupa() const { return m_g < m_grupy.size() ? &m_grupy.at(m_g) : nullptr; }
    const TWierszStanu *wiersz() const
    {
        const TGrupa *g = grupa();
        return g && m_w < g->Wiersze.size() ? &g->Wiersze.at(m_w) : nullptr;
    }
    // The member pointer chooses which value is summed, so purchase and sale share one loop; past
    // the last group the sum is 0.
    Currency sumaGrupy(Currency TWierszStanu::*pole) const
    {
        Currency s;
        if (const TGrupa *g = grupa())
            for (const TWierszStanu &w : g->Wiersze)
                s += w.*pole;
        return s;
    }

    // The text of one template field by its number. Article fields are empty when no row is
    // current, and unknown numbers give an empty text.
    QString pole(int n) const
    {
        const TWierszStanu *w = wiersz();
        switch (n) {
        case 10:
            return m_o.Aktualny ? QStringLiteral("AKTUALNY STAN MAGAZYNOWY")
                                : QStringLiteral("ARCHIWALNY STAN MAGAZYNOWY NA DZIEŃ ") + dataArchiwum();
        case 11: return m_o.DaneAjenta ? m_o.DaneAjenta() : contractors::DaneAjenta(0);
        case 12: return (m_o.Dzisiaj ? m_o.Dzisiaj() : QDate::currentDate()).toString(QStringLiteral("yyyy-MM-dd"));
        case 13: return zakres();
        case 14: return magazyn();
        case 30: {
            if (!grupa())
                return QString();
            // Articles without a group arrive with an empty name from the query's coalesce.
            const QString n = grupa()->Nazwa.isEmpty() ? QStringLiteral("(bez grupy)") : grupa()->Nazwa;
            return m_zbiorczy ? n : QStringLiteral("Grupa: ") + n;
        }
        case 31: return QString::number(m_g + 1);
        case 32: return grupa() ? QString::number(grupa()->Wiersze.size()) : QString();
        case 1: return QString::number(m_lp);
        case 2: return w ? w->Indeks : QString();
        case 3: return w ? w->Nazwa : QString();
        case 4: return w ? w->JM : QString();
        case 5: return w ? numtext::formatCurrency(w->Ilosc, QStringLiteral(",0.000")) : QString();
        case 6: return w ? cena(w->WartZak, w->Ilosc) : QString();
        case 7: return w ? kwota(w->WartZak) : QString();
        case 8: return w ? cena(w->WartSprz, w->Ilosc) : QString();
        case 9: return w ? kwota(w->WartSprz) : QString();
        case 41: return kwota(sumaGrupy(&TWierszStanu::WartZak));
        case 42: return kwota(sumaGrupy(&TWierszStanu::WartSprz));
        case 51: return kwota(m_sumaZak);
        case 52: return kwota(m_sumaSprz);
        default: return QString();
        }
    }

    // The statement must take :id and return a column nazwa; a missing record gives an empty text.
    QString nazwa(const QString &sql, qint32 id) const
    {
        db::SqlQuery q(m_o.Sesja, sql);
        q.bind(QStringLiteral(":id"), id);
        q.run();
        return q.next() ? q.text(QStringLiteral("nazwa")) : QString();
    }
    QString dataArchiwum() const
    {
        db::SqlQuery q(m_o.Sesja, QStringLiteral("select data from nagstanmag where id = :id"));
        q.bind(QStringLiteral(":id"), m_o.NagStanMagID);
        q.run();
        return q.next() ? q.value(QStringLiteral("data")).toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm"))
                        : QString();
    }
    QString zakres() const
    {
        switch (m_o.Zakres) {
        case 1: return QStringLiteral("Wszystkie wg grup ajenta");
        case 3:
            return QStringLiteral("Dział: ") +
                   nazwa(QStringLiteral("select nazwa from dzialypoztow where id = :id"), m_o.ZakresID);
        case 4:
            return QStringLiteral("Grupa ajenta: ") +
                   nazwa(QStringLiteral("select nazwa from grupypoztow where id = :id"), m_o.ZakresID);
        case 5: {
            QStringList typy;
            const std::pair<int, const char *> nazwy[] = {{1, "Paliwo"}, {2, "Artykuły"}, {4, "PPN"}, {8, "Usługi"}};
            // Lists the types whose bits are set, matching the filter in ZapytanieStanu: a mask of
            // 5 gives "Typy: Paliwo, PPN".
            for (const auto &[bit, tekst] : nazwy)
                if (m_o.ZakresID & bit)
                    typy << QString::fromUtf8(tekst);
            return QStringLiteral("Typy: ") + typy.join(QStringLiteral(", "));
        }
        default: return QStringLiteral("Wszystkie wg nazwy");
        }
    }
    QString magazyn() const
    {
        QString t = m_o.MagazynID == 0
            ? QStringLiteral("Wszystkie magazyny")
            : QStringLiteral("Magazyn: ") +
                  nazwa(QStringLiteral("select nazwa from magazyny where id = :id"), m_o.MagazynID);
        // The same condition as in the query, so the heading mentions the limit only when it was
        // applied.
        if (m_o.IloscMniejszaNiz > 0)
            t += QStringLiteral(", ilość mniejsza niż %1").arg(m_o.IloscMniejszaNiz);
        return t;
    }

    bool m_zbiorczy;
    TRemanentOpcje m_o;
    QList<TGrupa> m_grupy;
    // m_lp starts at 1 because NextBlockRecord raises it only after an article has been printed.
    int m_g = 0, m_w = 0, m_lp = 1;
    Currency m_sumaZak, m_sumaSprz;
};

// Current and archive reports share template files, the title field telling them apart; the file
// name varies with the prices shown. An unknown number returns 1 before anything is created.
// Otherwise the source, image and tokens are allocated for the caller, the source first because
// the tokens are built on it.
quint16 StanMagTemp(quint16 id, const TPrintTempContext &c, TPrintSource *&s, TTextFileLines *&image,
                    TTemplateTokens *&tokens)
{
    QString plik;
    switch (id) {
    case 1: case 3: case 80: case 82: plik = QStringLiteral("AktStMag"); break;
    case 100: case 101: case 102: case 103: plik = QStringLiteral("AktStMagZ"); break;
    case 113: case 114: case 115: case 116: plik = QStringLiteral("AktStMagS"); break;
    case 117: case 118: case 119: case 120: plik = QStringLiteral("AktStMagZS"); break;
    case 2: case 81: plik = QStringLiteral("AktStMagSum"); break;
    default: return 1;
    }
    const QString prefiks = QStringLiteral(":/vask/templates/");
    // The summary numbers switch the source to one group per line.
    s = new TStanMagZrodlo(id, c.Printer, id == 2 || id == 81);
    image = new TTextFileLines(PTFileOrBuiltIn(plik + QStringLiteral(".IMA"), prefiks));
    tokens = new TTemplateTokens(s, PTFileOrBuiltIn(plik + QStringLiteral(".TOK"), prefiks));
    return 0;
}

} // namespace

void RegisterStanyMagazynowePrint()
{
    // Repeated or concurrent calls register the reports once. The list repeats the numbers of
    // StanMagTemp's switch, so a new report has to be added in both.
    static std::once_flag once;
    std::call_once(once, [] {
        for (quint16 id : {1, 2, 3, 80, 81, 82, 100, 101, 102, 103, 113, 114, 115, 116, 117, 118, 119, 120})
            RegisterPrintTemp(id, StanMagTemp);
    });
}

} // namespace vask::warehouse
