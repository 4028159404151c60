/*
 * Reports currency taken in and paid out during a period, document by document, followed by sums
 * per currency. TDokWal reads the two tables as separate time-ordered streams and holds the sum
 * maps; the print sources merge the streams, filling the maps and running sums as lines become
 * current. The full printout walks all documents this way. The short one walks only one document
 * type and adds the receipts and sales documents grouped by kind, currency and rate. The currency
 * table in block 3 reads what the earlier blocks have gathered, so it has to come after them.
 */
#include "cash/receivables/ptrapdokwal.h"

#include "tills/ekasa.h"
#include "core/ui/numericeditlogic.h"
#include "core/util/textfilelines.h"
#include "core/util/uzytkownikdesc.h"
#include "db/sql/sqlquery.h"
#include "print/printpaths.h"
#include "print/printsource.h"
#include "print/printtemp.h"
#include "print/templatetokens.h"

#include <memory>
#include <mutex>

namespace vask::cash {

namespace {

// The tables of the two streams; the statements differ only in them.
QString tabela(bool przych)
{
    return przych ? QStringLiteral("walutaprzych") : QStringLiteral("walutarozch");
}

// Goes through text: the amount is written without decimals and parsed back, so 12.0000 becomes
// "12" and then 12.
Currency calkowite(Currency c)
{
    return *Currency::fromDecimalString(c.toDecimalString(0));
}

} // namespace

TDokWal::TDokWal(const QSqlDatabase &db) : m_db(SesjaLubGlowna(db)) {}

// Rows come by moment, then document id and type. The print source depends on this: it compares
// only the current row of each stream and takes a document's rows one after another. A kasjerID of
// 0 means all cashiers, and its placeholder is added and bound under the same test.
QList<TWalRuchRow> TDokWal::Strumien(bool przych, const QDateTime &od, const QDateTime &do_, qint32 kasjerID,
                                     bool tylkoKP) const
{
    QString sql = QStringLiteral(
        "select r.data, r.dokid, r.typdokid, r.walutaid, w.skrot, r.kurs, r.ilosc, sum(round(r.kurs * r.ilosc, 4)) "
        "from %1 r join waluta w on w.walutaid = r.walutaid where r.data between :od and :do")
                      .arg(tabela(przych));
    if (kasjerID != 0)
        sql += QStringLiteral(" and r.userid = :kasjer");
    if (tylkoKP)
        sql += QStringLiteral(" and r.typdokid = 59");
    sql += QStringLiteral(" group by r.data, r.dokid, r.typdokid, r.walutaid, w.skrot, r.kurs, r.ilosc "
                          "order by r.data, r.dokid, r.typdokid, r.walutaid, w.skrot, r.kurs, r.ilosc");
    db::SqlQuery q(m_db, sql);
    q.bind(QStringLiteral(":od"), od).bind(QStringLiteral(":do"), do_);
    if (kasjerID != 0)
        q.bind(QStringLiteral(":kasjer"), kasjerID);
    q.run();
    QList<TWalRuchRow> rows;
    while (q.next())
        rows.append({q.dateTime(0), qint32(q.integer(1)), qint32(q.integer(2)), qint32(q.integer(3)), q.text(4),
                     q.currency(5), q.currency(6), q.currency(7)});
    return rows;
}

// Joins four selects, two tables times two document types, and the outer distinct leaves one row
// for a document that occurs in both tables. Without it that document's value would be counted
// twice in zestawienieTypow.
QList<TDokOkresu> TDokWal::DokumentyOkresu(const QDateTime &od, const QDateTime &do_, qint32 kasjerID) const
{
    // The receipts are kind 12; a sales document's kind is its header's.
    const QString kasjer = kasjerID != 0 ? QStringLiteral(" and r.userid = :kasjer") : QString();
    QString sql = QStringLiteral("select distinct s.typdok, s.dokid, s.typdokid from (");
    bool pierwszy = true;
    for (bool przych : {true, false}) {
        for (const char *czesc : {"select 12 as typdok, r.dokid, r.typdokid from %1 r where r.typdokid = 104",
                                  "select d.typdok, r.dokid, r.typdokid from %1 r join nagldokrozch d on d.id = r.dokid "
                                  "where r.typdokid = 18"}) {
            // No separator goes before the first select.
            if (!pierwszy)
                sql += QStringLiteral(" union all ");
            pierwszy = false;
            // The same three placeholder names recur in each of the four selects and are bound
            // once by name below.
            sql += QString::fromLatin1(czesc).arg(tabela(przych)) +
                   QStringLiteral(" and r.data between :od and :do") + kasjer;
        }
    }
    sql += QStringLiteral(") s order by s.typdok, s.dokid");
    db::SqlQuery q(m_db, sql);
    q.bind(QStringLiteral(":od"), od).bind(QStringLiteral(":do"), do_);
    if (kasjerID != 0)
        q.bind(QStringLiteral(":kasjer"), kasjerID);
    q.run();
    QList<TDokOkresu> rows;
    while (q.next())
        rows.append({qint32(q.integer(0)), qint32(q.integer(1)), qint32(q.integer(2))});
    return rows;
}

// Takes the document's rows whatever their date or cashier, summed per moment, currency and rate.
// The id and type in the result are those asked for, not columns of the query.
QList<TWalRuchRow> TDokWal::WalutyDokumentu(bool przych, qint32 dokID, qint32 typDokID) const
{
    db::SqlQuery q(m_db, QStringLiteral(
        "select r.data, r.walutaid, w.skrot, r.kurs, sum(r.ilosc), sum(round(r.kurs * r.ilosc, 4)) "
        "from %1 r join waluta w on w.walutaid = r.walutaid where r.dokid = :dok and r.typdokid = :typ "
        "group by r.data, r.walutaid, w.skrot, r.kurs order by r.data, r.walutaid, r.kurs")
                             .arg(tabela(przych)));
    q.bind(QStringLiteral(":dok"), dokID).bind(QStringLiteral(":typ"), typDokID);
    q.run();
    QList<TWalRuchRow> rows;
    while (q.next())
        rows.append({q.dateTime(0), dokID, typDokID, qint32(q.integer(1)), q.text(2), q.currency(3), q.currency(4),
                     q.currency(5)});
    return rows;
}

TDokWalInfo TDokWal::Dokument(qint32 dokID, qint32 typDokID) const
{
    return SzukajDokumentu(m_db, dokID, typDokID, true);
}

namespace {

// Adds the four amounts only; a Skrot in kwoty is ignored, which is why callers leave it empty.
void dodaj(TWalutaZb &row, const TWalutaZb &kwoty)
{
    row.IloscPrzych += kwoty.IloscPrzych;
    row.WartPrzych += kwoty.WartPrzych;
    row.IloscRozch += kwoty.IloscRozch;
    row.WartRozch += kwoty.WartRozch;
}

} // namespace

// The first call for a currency creates its row and sets the name, cut to 20 characters. Later
// calls only add amounts, so a different name for the same id has no effect.
void TDokWal::DodajWaluty(qint32 walutaID, const QString &skrot, const TWalutaZb &kwoty)
{
    auto [it, nowy] = vtWalutyZb.try_emplace(walutaID);
    if (nowy)
        it->second.Skrot = skrot.left(20);
    dodaj(it->second, kwoty);
}

// The rate enters the key as text with four decimals, so equal rates always meet in one row. The
// map sorts by kind first, which keeps the rows of a kind together for blocks 4 and 5. Rates sort
// as text: "10.0000" comes before "9.0000".
void TDokWal::DodajDokWaluty(qint32 typDok, qint32 walutaID, const QString &skrot, Currency kurs,
                             const TWalutaZb &kwoty)
{
    auto [it, nowy] = vtDokWalutyZb.try_emplace(TKluczDokWaluty{typDok, walutaID, kurs.toDecimalString(4)});
    if (nowy)
        it->second.Skrot = skrot.left(20);
    dodaj(it->second, kwoty);
}

namespace {

const QString kData = QStringLiteral("yyyy.MM.dd HH:mm");
const QString kKwota = QStringLiteral(",0.00");
const QString kWartosc = QStringLiteral(",0.0000");
const QString kSpacja = QStringLiteral(" ");

// The walk of the two streams, one document at a time, shared by both printouts.
class TDokWalSourceBase : public TPrintSource
{
public:
    TDokWalSourceBase(quint16 id, TTemplatePrinter *printer, bool skrocony)
        : TPrintSource(id, printer), m_skrocony(skrocony)
    {
    }

    // A null record is accepted and leaves the parameters as they were.
    bool SetParams(void *record) override
    {
        if (record)
            m_p = *static_cast<const TPTSDokWal *>(record);
        return true;
    }

    void Close() override { m_dm.reset(); }

    bool SkipBlock(const TBlockToken &token) override
    {
        // The currency table starts here and not in Open, because the map is still being filled
        // while the documents print. The line counter restarts with it.
        if (IsBlock(token, 3)) {
            m_licznik = 1;
            m_wz = m_dm->vtWalutyZb.begin();
        }
        return false;
    }

    bool NextBlockRecord(const TBlockToken &token) override
    {
        if (IsBlock(token, 1)) {
            // m_first marks a document's first line; the fields with its number, date and value
            // print only there.
            m_first = true;
            if (!wybierzDokument())
                return true;
            dodajBiezace();
            return false;
        }
        if (IsBlock(token, 2)) {
            m_first = false;
            // Both answers are taken before either index moves, as nalezy() looks at the current
            // rows. A document with two rows in and one out prints two lines, the second with its
            // paid-out side blank.
            const bool p = nalezy(0), r = nalezy(1);
            if (p)
                ++m_idx[0];
            if (r)
                ++m_idx[1];
            if (!p && !r)
                return true;
            if (nalezy(0) || nalezy(1)) {
                dodajBiezace();
                return false;
            }
            return true;
        }
        if (IsBlock(token, 3)) {
            // An empty map starts at its end, which must not be stepped past.
            if (m_wz == m_dm->vtWalutyZb.end())
                return true;
            return ++m_wz == m_dm->vtWalutyZb.end();
        }
        return true;
    }

    void GetField(TFieldToken &token) override { token.SetString(pole(token.Number())); }

protected:
    // Not const because field 100 counts: each read gives the next number, so it should be read
    // once per line.
    virtual QString pole(int n)
    {
        const TWalRuchRow *p = nalezy(0) ? &m_s[0][m_idx[0]] : nullptr;
        const TWalRuchRow *r = nalezy(1) ? &m_s[1][m_idx[1]] : nullptr;
        // Without m_dm the map is gone and m_wz refers to nothing, so the pointer is tested before
        // the iterator is compared.
        const bool wz = m_dm && m_wz != m_dm->vtWalutyZb.end();
        const QString ilosc = m_skrocony ? kKwota : kWartosc;
        switch (n) {
        case 1: return m_first ? KodTypuDokWal(m_dok.TypDok) : kSpacja;
        case 2: return p ? p->Skrot : kSpacja;
        case 3: return r ? r->Skrot : kSpacja;
        case 4: return wz ? m_wz->second.Skrot : kSpacja;
        case 10: return DaneAjentaWal();
        case 13: return MiejsceIDataWal(m_p.Zegar);
        case 30: return m_p.DataOd.toString(kData);
        case 40: return m_p.DataDo.toString(kData);
        case 50:
            return m_p.KasjerID >= 1
                       ? QStringLiteral("DLA TRANSAKCJI KASJERA: ") + NazwaUzytkownikaWal(m_dm->Sesja(), m_p.KasjerID)
                       : kSpacja;
        case 99: return NazwaUzytkownikaWal(m_dm->Sesja(), UzytkownikDesc().ID);
        case 100: return QString::number(m_licznik++);
        case 110: return m_first && m_data.isValid() ? m_data.toString(kData) : kSpacja;
        case 120: return m_first ? m_dok.NrDok : kSpacja;
        case 130:
            // The short printout leaves a zero document value blank; the full one prints it as a
            // zero amount.
            return m_first && !(m_skrocony && m_dok.Wartosc == Currency())
                       ? numtext::formatCurrency(m_dok.Wartosc, kKwota)
                       : kSpacja;
        case 210: return p ? numtext::formatCurrency(p->Ilosc, kKwota) : kSpacja;
        case 220: return p ? numtext::formatCurrency(p->Kurs, kWartosc) : kSpacja;
        case 230: return p ? numtext::formatCurrency(p->Wartosc, kWartosc) : kSpacja;
        case 330: return r ? numtext::formatCurrency(r->Ilosc, kKwota) : kSpacja;
        case 340: return r ? numtext::formatCurrency(r->Kurs, kWartosc) : kSpacja;
        case 350: return r ? numtext::formatCurrency(r->Wartosc, kWartosc) : kSpacja;
        case 410: return wz ? numtext::formatCurrency(m_wz->second.IloscPrzych, ilosc) : kSpacja;
        case 420: return wz ? numtext::formatCurrency(m_wz->second.WartPrzych, kWartosc) : kSpacja;
        case 430: return wz ? numtext::formatCurrency(m_wz->second.IloscRozch, ilosc) : kSpacja;
        case 440: return wz ? numtext::formatCurrency(m_wz->second.WartRozch, kWartosc) : kSpacja;
        case 450: return numtext::formatCurrency(m_sumaPrzych, kWartosc);
        case 460: return numtext::formatCurrency(m_sumaRozch, kWartosc);
        default: return kSpacja;
        }
    }

    // The period's streams from their first rows, the document list empty.
    void otworzStrumienie(bool tylkoKP)
    {
        for (int s = 0; s < 2; ++s) {
            m_s[s] = m_dm->Strumien(s == 0, m_p.DataOd, m_p.DataDo, m_p.KasjerID, tylkoKP);
            m_idx[s] = 0;
        }
        // Until wybierzDokument names a document no row belongs to one, so nalezy() is false for
        // both streams.
        m_maDok = false;
    }

    bool biezacy(int s) const { return m_idx[s] < m_s[s].size(); }

    // A row belongs to the current document only if both id and type match; the id alone does not
    // decide it.
    bool nalezy(int s) const
    {
        return m_maDok && biezacy(s) && m_s[s][m_idx[s]].DokID == m_dokID && m_s[s][m_idx[s]].TypDokID == m_typDokID;
    }

    // The stream whose row is earlier names the next document; on equal
    // moments the currency paid out.
    bool wybierzDokument()
    {
        if (!biezacy(0) && !biezacy(1))
            return false;
        // An exhausted stream yields to the other. With rows at 10:00 in and 10:05 out the choice
        // is 0; with both at 10:00 it is 1. Only the current rows are compared, so the previous
        // document's rows must have been passed already, or it would be chosen again.
        const int s = !biezacy(0) ? 1 : !biezacy(1) ? 0 : m_s[0][m_idx[0]].Data < m_s[1][m_idx[1]].Data ? 0 : 1;
        const TWalRuchRow &row = m_s[s][m_idx[s]];
        m_dokID = row.DokID;
        m_typDokID = row.TypDokID;
        m_data = row.Data;
        m_dok = m_dm->Dokument(m_dokID, m_typDokID);
        m_maDok = true;
        return true;
    }

    // The document's current rows into the per-currency sums, whole quantities.
    void dodajBiezace()
    {
        if (nalezy(0)) {
            const TWalRuchRow &row = m_s[0][m_idx[0]];
            m_dm->DodajWaluty(row.WalutaID, row.Skrot, {{}, calkowite(row.Ilosc), row.Wartosc, {}, {}});
            m_sumaPrzych += row.Wartosc;
        }
        if (nalezy(1)) {
            const TWalRuchRow &row = m_s[1][m_idx[1]];
            m_dm->DodajWaluty(row.WalutaID, row.Skrot, {{}, {}, {}, calkowite(row.Ilosc), row.Wartosc});
            m_sumaRozch += row.Wartosc;
        }
    }

    // A fresh TDokWal starts with empty sum maps. m_wz has to be set again after it is created,
    // because an iterator into the former object's map is no longer valid.
    void zacznij()
    {
        m_licznik = 1;
        m_sumaPrzych = m_sumaRozch = Currency();
        m_dm = std::make_unique<TDokWal>(m_p.Sesja);
        m_wz = m_dm->vtWalutyZb.end();
    }

    const bool m_skrocony;
    TPTSDokWal m_p;
    std::unique_ptr<TDokWal> m_dm;
    QList<TWalRuchRow> m_s[2];   // in, out
    qsizetype m_idx[2] = {0, 0};
    bool m_maDok = false;
    qint32 m_dokID = 0;
    qint32 m_typDokID = 0;
    QDateTime m_data;
    TDokWalInfo m_dok;
    bool m_first = true;
    int m_licznik = 1;
    Currency m_sumaPrzych;
    Currency m_sumaRozch;
    std::map<qint32, TWalutaZb>::const_iterator m_wz;
};

// The full printout: Open loads both streams for all document types and makes the first document
// current, so block 1 has its record before NextBlockRecord is first called.
class TDokWalPrintSource : public TDokWalSourceBase
{
public:
    TDokWalPrintSource(quint16 id, TTemplatePrinter *printer) : TDokWalSourceBase(id, printer, false) {}

    void Open() override
    {
        m_first = true;
        zacznij();
        otworzStrumienie(false);
        if (wybierzDokument())
            dodajBiezace();
    }
};

// The short printout fills its data as the blocks come up: block 1 opens the streams and block 5
// builds the table by kind. Block 1 also clears the two running sums, so it must precede block 5
// or the amounts added there are lost from them.
class TDokWalSkrPrintSource : public TDokWalSourceBase
{
public:
    TDokWalSkrPrintSource(quint16 id, TTemplatePrinter *printer) : TDokWalSourceBase(id, printer, true) {}

    void Open() override
    {
        zacznij();
        m_dw = m_dm->vtDokWalutyZb.end();
    }

    bool SkipBlock(const TBlockToken &token) override
    {
        if (IsBlock(token, 1)) {
            m_first = true;
            otworzStrumienie(true);
            m_sumaPrzych = m_sumaRozch = Currency();
            if (wybierzDokument())
                dodajBiezace();
        } else if (IsBlock(token, 5)) {
            // Builds the whole table before the iterator is set to its start. The first kind is
            // taken only from a non-empty map, since the end has no key to read.
            zestawienieTypow();
            m_dw = m_dm->vtDokWalutyZb.begin();
            if (m_dw != m_dm->vtDokWalutyZb.end())
                m_typWart = std::get<0>(m_dw->first);
            m_first = true;
        }
        return TDokWalSourceBase::SkipBlock(token);
    }

    bool NextBlockRecord(const TBlockToken &token) override
    {
        if (IsBlock(token, 4)) {
            m_first = false;
            // The next line of the same kind follows while the key's first part stays equal. With
            // keys of kinds 1, 12, 12 the first step ends the group at once; m_dw then already
            // stands on kind 12, and block 5 takes that kind from it.
            if (m_dw == m_dm->vtDokWalutyZb.end() || ++m_dw == m_dm->vtDokWalutyZb.end())
                return true;
            return std::get<0>(m_dw->first) != m_typWart;
        }
        if (IsBlock(token, 5)) {
            if (m_dw == m_dm->vtDokWalutyZb.end())
                return true;
            // Changes the kind only now, so fields read after block 4 has ended still show the
            // kind just finished.
            m_typWart = std::get<0>(m_dw->first);
            m_first = true;
            return false;
        }
        return TDokWalSourceBase::NextBlockRecord(token);
    }

protected:
    QString pole(int n) override
    {
        const bool dw = m_dm && m_dw != m_dm->vtDokWalutyZb.end();
        // The lookup guards at() below, which throws for a missing kind, and counts without adding
        // an entry as operator[] would.
        const bool wart = m_dm && m_dm->vtDokWart.count(m_typWart) > 0;
        // A side prints only with a quantity above zero. One line can show both sides if the same
        // kind, currency and rate was both taken in and paid out.
        const bool przych = dw && m_dw->second.IloscPrzych > Currency();
        const bool rozch = dw && m_dw->second.IloscRozch > Currency();
        // The rate is stored only in the key, as text, and is parsed back for formatting.
        const QString kurs = dw ? numtext::formatCurrency(*Currency::fromDecimalString(std::get<2>(m_dw->first)), kWartosc)
                                : QString();
        switch (n) {
        case 5: return m_first && wart ? KodTypuDokWal(m_typWart) : kSpacja;
        case 6: return przych ? m_dw->second.Skrot : kSpacja;
        case 7: return rozch ? m_dw->second.Skrot : kSpacja;
        case 520: return m_first && wart ? KodTypuDokWal(m_typWart) + QStringLiteral(" RAZEM") : kSpacja;
        case 530:
            return m_first && wart && dw ? numtext::formatCurrency(m_dm->vtDokWart.at(m_typWart), kKwota) : kSpacja;
        case 610: return przych ? numtext::formatCurrency(m_dw->second.IloscPrzych, kKwota) : kSpacja;
        case 620: return przych ? kurs : kSpacja;
        case 630: return przych ? numtext::formatCurrency(m_dw->second.WartPrzych, kWartosc) : kSpacja;
        case 730: return rozch ? numtext::formatCurrency(m_dw->second.IloscRozch, kKwota) : kSpacja;
        case 740: return rozch ? kurs : kSpacja;
        case 750: return rozch ? numtext::formatCurrency(m_dw->second.WartRozch, kWartosc) : kSpacja;
        default: return TDokWalSourceBase::pole(n);
        }
    }

private:
    // Receipts and sales documents by kind, currency and rate; their
    // quantities exact, also in the per-currency sums.
    void zestawienieTypow()
    {
        for (const TDokOkresu &d : m_dm->DokumentyOkresu(m_p.DataOd, m_p.DataDo, m_p.KasjerID)) {
            // Added once per document, outside the currency loops, so a document in several
            // currencies does not count its value more than once.
            m_dm->vtDokWart[d.TypDok] += m_dm->Dokument(d.DokID, d.TypDokID).Wartosc;
            for (const TWalRuchRow &w : m_dm->WalutyDokumentu(true, d.DokID, d.TypDokID)) {
                // The braces follow the order name, quantity in, value in, quantity out, value
                // out; the loop for the other table fills the last two.
                const TWalutaZb k{{}, w.Ilosc, w.Wartosc, {}, {}};
                m_dm->DodajDokWaluty(d.TypDok, w.WalutaID, w.Skrot, w.Kurs, k);
                m_dm->DodajWaluty(w.WalutaID, w.Skrot, k);
                m_sumaPrzych += w.Wartosc;
            }
            for (const TWalRuchRow &w : m_dm->WalutyDokumentu(false, d.DokID, d.TypDokID)) {
                const TWalutaZb k{{}, {}, {}, w.Ilosc, w.Wartosc};
                m_dm->DodajDokWaluty(d.TypDok, w.WalutaID, w.Skrot, w.Kurs, k);
                m_dm->DodajWaluty(w.WalutaID, w.Skrot, k);
                m_sumaRozch += w.Wartosc;
            }
        }
    }

    std::map<TDokWal::TKluczDokWaluty, TWalutaZb>::const_iterator m_dw;
    qint32 m_typWart = 0;
};

// Source picks the class and nazwa the template pair, one name for both the .IMA and .TOK files.
// tokens receives s, so the source is created first; the caller gets the three objects through the
// references.
template <class Source>
quint16 DokWalTemp(const QString &nazwa, quint16 id, const TPrintTempContext &c, TPrintSource *&s,
                   TTextFileLines *&image, TTemplateTokens *&tokens)
{
    s = new Source(id, c.Printer);
    image = new TTextFileLines(PTFileOrBuiltIn(nazwa + QStringLiteral(".IMA"), QStringLiteral(":/vask/templates/")));
    tokens = new TTemplateTokens(s, PTFileOrBuiltIn(nazwa + QStringLiteral(".TOK"), QStringLiteral(":/vask/templates/")));
    return 0;
}

} // namespace

void RegisterWydrukiDokWal()
{
    static std::once_flag once;
    std::call_once(once, [] {
        // DokWalTemp takes a template name as well, so a lambda without captures supplies it and
        // leaves the parameter list that registration expects.
        RegisterPrintTemp(WydrukWalDok, [](quint16 id, const TPrintTempContext &c, TPrintSource *&s,
                                           TTextFileLines *&image, TTemplateTokens *&tokens) {
            return DokWalTemp<TDokWalPrintSource>(QStringLiteral("WalDok"), id, c, s, image, tokens);
        });
        RegisterPrintTemp(WydrukWalDokSkr, [](quint16 id, const TPrintTempContext &c, TPrintSource *&s,
                                              TTextFileLines *&image, TTemplateTokens *&tokens) {
            return DokWalTemp<TDokWalSkrPrintSource>(QStringLiteral("WalDokSkr"), id, c, s, image, tokens);
        });
    });
}

} // namespace vask::cash
