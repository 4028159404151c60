/*
 * Finds the invoices not fully paid at a chosen day and feeds them, field by field, to three
 * printouts. TdmNalez runs the queries; a print source copies the caller's parameters in
 * SetParams, loads the rows in Open and then walks them by index as fields and block records are
 * asked for. In these sources a false from NextBlockRecord means that a further record is now
 * current, a true that the block has ended. Totals grow during that walk, so they are complete
 * only when it has run through. SetParams has to come before Open, and Close drops the query
 * object that some fields still use.
 */
#include "cash/receivables/ptnalez.h"

#include "tills/ekasa.h"
#include "cash/receivables/doklookup.h"
#include "core/ui/numericeditlogic.h"
#include "core/util/clock.h"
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

// Midnight of the following day less 1000 ms: 15 March 10:20 becomes 15 March 23:59:59. The time
// of day in 'data' has no effect, so two moments of one day give the same result.
QDateTime KoniecDniaNalez(const QDateTime &data)
{
    return QDateTime(data.date().addDays(1), QTime(0, 0)).addMSecs(-1000);
}

// A rate of 12.5 percent becomes 0.1250. Four decimals of the fraction are two decimals of the
// percentage, so a finer rate cannot be kept exactly.
Currency StopaUlamek(Currency procent)
{
    return Currency::fromRatio(procent.raw(), 100, 4);
}

TdmNalez::TdmNalez(const QSqlDatabase &db) : m_db(SesjaLubGlowna(db)) {}

namespace {

// The contractor's sort column; fixed fragments only.
QString kolumnaSortuNal(qint32 sortowanie)
{
    switch (sortowanie) {
    case SortNazwaSkr: return QStringLiteral("c.nazwaskr");
    case SortNIP: return QStringLiteral("c.nip");
    case SortLogo: return QStringLiteral("c.logo");
    default: return QStringLiteral("c.nazwa");
    }
}

} // namespace

// kor keeps, per invoice, the newest correction strictly before the moment, the higher id winning
// on equal dates; a correction replaces both the value and the contractor of its invoice. zap sums
// the payments up to and including the moment. The inner join to ter drops invoices without a
// positive payment term, and the closing condition drops those paid in full or overpaid.
QList<TNalezRow> TdmNalez::quNalez(const QDateTime &data, Currency stopa, qint32 kontrahID) const
{
    // Value: the latest correction dated before the moment, else the invoice.
    // Paid: the payments up to the moment. Interest on numerics, in the database.
    QString sql = QStringLiteral(
        "with kor as (select distinct on (k.dotyczydokid) k.dotyczydokid, coalesce(k.razemwartosc, 0) as razemwartosc, "
        "  k.kontrahid from nagldokrozch k where k.typdok = 10 and k.data < :data1 "
        "  order by k.dotyczydokid, k.data desc, k.id desc), "
        "zap as (select p.nagldokrozchid, sum(p.wartosc) as wartosc from platnosci p "
        "  where p.data <= :data2 group by p.nagldokrozchid), "
        "ter as (select f.dokid, max(f.terminpl) as terminpl from fpldok f "
        "  where f.tabledok = 18 and f.terminpl > 0 group by f.dokid), "
        "n as (select d.id, case when kor.dotyczydokid is null then coalesce(d.razemwartosc, 0) "
        "    else kor.razemwartosc end as wartosc, coalesce(zap.wartosc, 0) as zaplacono, "
        "  d.nrdok, d.data as datawyst, d.data + ter.terminpl * interval '1 day' as terminpl, "
        "  case when kor.dotyczydokid is null then d.kontrahid else kor.kontrahid end as kontrahid, "
        "  cast(cast(:data3 as timestamp) as date) - cast(d.data + ter.terminpl * interval '1 day' as date) as zwloka "
        "  from nagldokrozch d join ter on ter.dokid = d.id "
        "  left join kor on kor.dotyczydokid = d.id left join zap on zap.nagldokrozchid = d.id "
        "  where d.typdok = 1 and d.data <= :data4 and d.nrdok <> '' "
        "  and (d.standokumentu is null or d.standokumentu & 1 = 0)) "
        "select n.id, n.wartosc, n.zaplacono, n.nrdok, cast(n.datawyst as date), "
        "  cast(n.terminpl as date), n.kontrahid, "
        "  n.zwloka, round(cast(:stopa1 as numeric) * round(n.zwloka / 365.0, 4), 4), "
        "  round(cast(:stopa2 as numeric) * n.zwloka * (n.wartosc - n.zaplacono) / 36500, 2) "
        "from n join kontrahent c on c.id = n.kontrahid where n.wartosc - n.zaplacono > 0");
    // zwloka is a difference of calendar dates: 0 on the due day, negative before it. An invoice
    // due on the chosen day is therefore not overdue yet.
    if (Zalegle)
        sql += QStringLiteral(" and n.zwloka > 0");
    // The placeholder enters the text only under this flag, so the bind further down has to depend
    // on the same flag.
    if (Kontrah)
        sql += QStringLiteral(" and n.kontrahid = :kontrah");
    // The contractor's id after the sort key keeps each contractor in one group.
    sql += QStringLiteral(" order by ") + kolumnaSortuNal(Sortowanie) + QStringLiteral(", n.kontrahid, n.terminpl, n.id");
    db::SqlQuery q(m_db, sql);
    // One moment goes in under four names, so corrections, payments, the delay and the invoice
    // dates are all measured against the same point.
    for (const char *p : {":data1", ":data2", ":data3", ":data4"})
        q.bind(QLatin1String(p), data);
    // Amounts inside the query are hundredths, hence 36500 = 365 * 100. At 0.1250, an unpaid
    // 1000.00 (100000) that is 30 days late gives 0.1250 * 30 * 100000 / 36500 = 10.27. The
    // interest factor first rounds 30 / 365 to 0.0822 and comes to 0.0103.
    q.bind(QStringLiteral(":stopa1"), stopa).bind(QStringLiteral(":stopa2"), stopa);
    if (Kontrah)
        q.bind(QStringLiteral(":kontrah"), kontrahID);
    q.run();
    QList<TNalezRow> rows;
    while (q.next()) {
        // Hundredths to złoty here: fewer decimal texts to read.
        const Currency wartosc = Currency::fromHundredths(q.integer(1));
        const Currency zaplacono = Currency::fromHundredths(q.integer(2));
        // Columns are read by position and the braces fill TNalezRow in field order, so the select
        // list, the struct and this line have to change together. The difference is above zero
        // here, because the query has dropped the other invoices.
        rows.append({qint32(q.integer(0)), wartosc, zaplacono, wartosc - zaplacono, q.text(3), q.value(4).toDate(),
                     q.value(5).toDate(), qint32(q.integer(6)), qint32(q.integer(7)), q.currency(8), q.currency(9)});
    }
    return rows;
}

// Both halves of the union must keep the same column order. nrkp is empty for a plain payment and
// holds the cash document's number for a cash position; the print source uses that to choose the
// column and the sum. The par row casts the two values, so each placeholder stands once in the
// text. Rows with equal dates come in no fixed order.
QList<TPlatnoscNalezRow> TdmNalez::oqPlatnosci(qint32 ndrID, const QDateTime &data) const
{
    // A payment that a cash-document position of the invoice records is
    // listed once, as that position.
    db::SqlQuery q(m_db, QStringLiteral(
        "with par as (select cast(:ndr as integer) as ndr, cast(:data as timestamp) as data) "
        "select p.data, p.opis, p.wartosc / 100.0, cast('' as varchar) as nrkp, u.nazwisko || ' ' || u.imie "
        "from platnosci p cross join par left join uzytkownik u on u.id = p.uzytkownikid "
        "where p.nagldokrozchid = par.ndr and p.data <= par.data and not exists (select 1 from pozdokkasa k "
        "  where k.platnoscid = p.id and k.dotyczydokid = p.nagldokrozchid) "
        "union all "
        "select n.data, k.nazwa, k.kwota / 100.0, n.nrdok, u.nazwisko || ' ' || u.imie "
        "from pozdokkasa k cross join par join nagldokkasa n on n.id = k.nagldokid "
        "left join uzytkownik u on u.id = n.uzytkownikid "
        "where k.dotyczydokid = par.ndr and k.dotyczytypdokid = 1 and n.data <= par.data "
        "order by 1"));
    q.bind(QStringLiteral(":ndr"), ndrID).bind(QStringLiteral(":data"), data);
    q.run();
    QList<TPlatnoscNalezRow> rows;
    // The query has already divided these amounts by 100, unlike those of quNalez, so no
    // conversion from hundredths follows.
    while (q.next())
        rows.append({q.dateTime(0), q.text(1), q.currency(2), q.text(3), q.text(4)});
    return rows;
}

std::optional<TKontrahNalez> TdmNalez::quKontrah(qint32 kontrahID) const
{
    db::SqlQuery q(m_db, QStringLiteral("select nazwa, nazwaskr, logo, nip, kodpoczt, miejscowosc, ulicanumer, poczta "
                                        "from kontrahent where id = :id"));
    q.bind(QStringLiteral(":id"), kontrahID);
    q.run();
    // An unknown id gives no value instead of a contractor with empty fields, so callers can tell
    // the two apart.
    if (!q.next())
        return std::nullopt;
    return TKontrahNalez{q.text(0), q.text(1), q.text(2), q.text(3), q.text(4), q.text(5), q.text(6), q.text(7)};
}

namespace {

const QString kNalKwota = QStringLiteral(",0.00");
const QString kNalDzien = QStringLiteral("yyyy.MM.dd");
const QString kNalDataPl = QStringLiteral("dd.MM.yyyy");
const QString kNalSpacja = QStringLiteral(" ");

QString kwotaNal(Currency c)
{
    return numtext::formatCurrency(c, kNalKwota);
}

// Turns an empty text into one space, the same blank the field methods give when there is no
// current row.
QString niepustyNal(const QString &s)
{
    return s.isEmpty() ? kNalSpacja : s;
}

// A clock in the parameters decides what today is; this is the print date of the balance and the
// demand, not the day they are reckoned for.
QDateTime dzisNal(const Clock *zegar)
{
    return (zegar ? *zegar : systemClock()).now();
}

// What both sources share: the parameters, the query object, the loaded rows and the index of the
// current one. An index equal to the row count means the walk is over, so jest() must hold before
// row() is read.
class TNalezSourceBase : public TPrintSource
{
public:
    using TPrintSource::TPrintSource;

    bool SetParams(void *record) override
    {
        if (!record)
            return false;
        // The record is copied, so later changes to the caller's one have no effect here. The
        // clock is copied as a pointer and has to outlive the printing.
        m_p = *static_cast<const TPTSNalez *>(record);
        return true;
    }

    void Close() override { m_dm.reset(); }

protected:
    bool jest() const { return m_i < m_rows.size(); }
    const TNalezRow &row() const { return m_rows[m_i]; }
    // Also false past the last row, so callers need no jest() of their own.
    bool zalegla() const { return jest() && row().Zwloka > 0; }

    // The id is kept even when the lookup finds nobody: NextBlockRecord groups by id, while
    // m_kontrah only serves the name and address fields.
    void kontrahent(qint32 id)
    {
        m_kontrahID = id;
        m_kontrah = m_dm->quKontrah(id);
    }

    TPTSNalez m_p;
    std::unique_ptr<TdmNalez> m_dm;
    QList<TNalezRow> m_rows;
    qsizetype m_i = 0;
    qint32 m_kontrahID = 0;
    std::optional<TKontrahNalez> m_kontrah;
};

// Walks three levels: contractor (block 1), invoice (block 2), payment (block 4). A record is
// added to its totals when it becomes current: the first of a group by zacznijKontrahenta or
// SkipBlock, later ones by NextBlockRecord. If contractor 7 owes 100.00 and 50.00 and contractor 9
// owes 30.00, m_kontrDoZap runs 100.00, 150.00, then restarts at 30.00, while m_sumaDoZap becomes
// 150.00 and ends at 180.00.
class TNalezPrintSource : public TNalezSourceBase
{
public:
    using TNalezSourceBase::TNalezSourceBase;

    void Open() override
    {
        m_zapKP = m_zapInne = Currency();
        m_dm = std::make_unique<TdmNalez>(m_p.Sesja);
        // An id of 0 switches the filter off, and the report covers all contractors.
        m_dm->Kontrah = m_p.KontrahID != 0;
        m_dm->Sortowanie = m_p.Sortowanie;
        // Invoices not yet due are wanted too; zalegla() picks out the overdue ones row by row.
        // The rate passed below is zero because this source has no interest field.
        m_dm->Zalegle = false;
        m_rows = m_dm->quNalez(KoniecDniaNalez(m_p.Data), Currency(), m_p.KontrahID);
        m_i = 0;
        if (jest())
            zacznijKontrahenta();
    }

    bool SkipBlock(const TBlockToken &token) override
    {
        if (IsBlock(token, 100) || IsBlock(token, 200))
            return m_p.Zbiorczo;
        // Asking about block 400 also loads the current invoice's payments, so it must happen
        // before block 4 and the payment fields are read. The first payment enters its sum here,
        // since NextBlockRecord adds only those after it.
        if (IsBlock(token, 400)) {
            m_plat = jest() ? m_dm->oqPlatnosci(row().ID, KoniecDniaNalez(m_p.Data)) : QList<TPlatnoscNalezRow>();
            m_j = 0;
            if (!m_plat.isEmpty())
                (m_plat[0].NrKP.isEmpty() ? m_zapInne : m_zapKP) = m_plat[0].Zaplacono;
            return !m_p.ZZaplatami || m_plat.isEmpty();
        }
        return false;
    }

    bool NextBlockRecord(const TBlockToken &token) override
    {
        // By now block 2 has ended: the contractor's totals are complete, and m_i stands on the
        // next contractor's first invoice or past the end.
        if (IsBlock(token, 1)) {
            m_sumaZalegle += m_kontrZalegle;
            m_sumaDoZap += m_kontrDoZap;
            if (!jest())
                return true;
            zacznijKontrahenta();
            return false;
        }
        if (IsBlock(token, 2)) {
            // These two sums belong to a single invoice, so they restart before the next one.
            m_zapKP = m_zapInne = Currency();
            if (jest())
                ++m_i;
            // Relies on the query's order, which keeps a contractor's rows together. Once the id
            // differs, m_i already points at the next contractor, so the contractor's totals and
            // name come from stored members and not from row().
            if (jest() && row().KontrahID == m_kontrahID) {
                m_kontrDoZap += row().DoZaplaty;
                if (zalegla())
                    m_kontrZalegle += row().DoZaplaty;
                return false;
            }
            return true;
        }
        if (IsBlock(token, 4)) {
            // The first test covers an invoice without payments, the second moves on. Past the
            // last payment m_j equals the list size, and the payment fields turn blank or zero.
            if (m_j >= m_plat.size() || ++m_j >= m_plat.size())
                return true;
            (m_plat[m_j].NrKP.isEmpty() ? m_zapInne : m_zapKP) += m_plat[m_j].Zaplacono;
            return false;
        }
        return true;
    }

    void GetField(TFieldToken &token) override { token.SetString(pole(token.Number())); }

private:
    // Assigns instead of adding, which discards the previous contractor's totals; block 1
    // therefore carries them into the grand totals before calling this. Needs a current row.
    void zacznijKontrahenta()
    {
        kontrahent(row().KontrahID);
        m_kontrDoZap = row().DoZaplaty;
        m_kontrZalegle = zalegla() ? row().DoZaplaty : Currency();
    }

    // A payment's amount shows in one of fields 420 and 425 and the other prints zero: a filled
    // NrKP means 425. Without a current payment both print zero.
    QString pole(int n) const
    {
        const bool r = jest();
        const TPlatnoscNalezRow *p = m_j < m_plat.size() ? &m_plat[m_j] : nullptr;
        const bool kp = p && !p->NrKP.isEmpty();
        switch (n) {
        case 10: return m_p.Data.toString(kNalDataPl);
        case 11: return niepustyNal(DaneAjentaWal());
        case 13: return MiejsceIDataWal(m_p.Zegar);
        case 99: return niepustyNal(NazwaUzytkownikaWal(m_dm->Sesja(), UzytkownikDesc().ID));
        case 100: return zalegla() ? kwotaNal(row().DoZaplaty) : kNalSpacja;
        case 110: return kwotaNal(r ? row().DoZaplaty : Currency());
        case 120: return r ? niepustyNal(row().NrDok) : kNalSpacja;
        case 130: return r ? row().DataWyst.toString(kNalDzien) : kNalSpacja;
        case 140: return r ? row().TerminPl.toString(kNalDzien) : kNalSpacja;
        case 200: return m_kontrZalegle > Currency() ? kwotaNal(m_kontrZalegle) : kNalSpacja;
        case 210: return kwotaNal(m_kontrDoZap);
        case 220: return m_kontrah ? niepustyNal(m_kontrah->Nazwa) : QString();
        case 230: return m_kontrah ? niepustyNal(m_kontrah->Logo) : QString();
        case 240:
            return m_kontrah ? m_kontrah->KodPoczt + kNalSpacja + m_kontrah->Miejscowosc + QStringLiteral(" ul. ") +
                                   m_kontrah->UlicaNumer
                             : QString();
        case 250: return m_kontrah ? niepustyNal(m_kontrah->NIP) : QString();
        case 300: return kwotaNal(m_sumaZalegle);
        case 310: return kwotaNal(m_sumaDoZap);
        case 410: return p ? p->Data.toString(kNalDzien) : kNalSpacja;
        case 420: return kwotaNal(p && !kp ? p->Zaplacono : Currency());
        case 425: return kwotaNal(kp ? p->Zaplacono : Currency());
        case 430: return p ? niepustyNal(p->Opis) : kNalSpacja;
        case 440: return p ? niepustyNal(p->NrKP) : kNalSpacja;
        case 450: return p ? niepustyNal(p->NazwiskoImie) : kNalSpacja;
        case 520: return kwotaNal(m_zapInne);
        case 525: return kwotaNal(m_zapKP);
        default: return kNalSpacja;
        }
    }

    QList<TPlatnoscNalezRow> m_plat;
    qsizetype m_j = 0;
    Currency m_kontrZalegle, m_kontrDoZap, m_sumaZalegle, m_sumaDoZap, m_zapKP, m_zapInne;
};

// The balance of one contractor as a single list without groups. Open puts the first invoice into
// the sums and NextBlockRecord each later one, so the sums match the rows walked so far.
class TSaldoPrintSource : public TNalezSourceBase
{
public:
    using TNalezSourceBase::TNalezSourceBase;

    void Open() override
    {
        m_dm = std::make_unique<TdmNalez>(m_p.Sesja);
        // One contractor always: the macro stays on.
        m_dm->Kontrah = true;
        m_dm->Sortowanie = m_p.Sortowanie;
        m_dm->Zalegle = m_p.Zalegle;
        m_rows = m_dm->quNalez(KoniecDniaNalez(m_p.Data), StopaUlamek(m_p.Stopa), m_p.KontrahID);
        m_i = 0;
        if (jest()) {
            m_sumaDoZap = row().DoZaplaty;
            m_sumaOdsetki = row().Odsetki;
        }
    }

    bool NextBlockRecord(const TBlockToken &token) override
    {
        if (!IsBlock(token, 1) || !jest())
            return true;
        // After the last invoice m_i stays at the list size: the row fields turn blank or zero
        // while the sums remain for the footer.
        if (++m_i >= m_rows.size())
            return true;
        m_sumaDoZap += row().DoZaplaty;
        m_sumaOdsetki += row().Odsetki;
        return false;
    }

    void GetField(TFieldToken &token) override { token.SetString(pole(token.Number())); }

private:
    // Builds four parts with '@' between them: name, street, place, NIP. With a post office the
    // place reads town, code, post office; without one it reads code, town. A post office made of
    // blanks counts as none. An unknown contractor gives an empty text.
    QString blokKontrahenta(qint32 id) const
    {
        const std::optional<TKontrahNalez> k = m_dm->quKontrah(id);
        if (!k)
            return QString();
        const QString at = QStringLiteral("@");
        QString s = k->Nazwa + at + k->UlicaNumer + at;
        if (!k->Poczta.trimmed().isEmpty())
            s += k->Miejscowosc + kNalSpacja + k->KodPoczt + kNalSpacja + k->Poczta + at;
        else
            s += k->KodPoczt + kNalSpacja + k->Miejscowosc + at;
        return s + k->NIP;
    }

    QString pole(int n) const
    {
        const bool r = jest();
        switch (n) {
        case 10: return niepustyNal(DaneAjentaWal());
        case 13: return MiejsceIDataWal(m_p.Zegar);
        case 15: return m_p.Data.toString(kNalDataPl);
        case 16: return dzisNal(m_p.Zegar).toString(kNalDataPl);
        // With no unpaid invoice there is no row to take the id from, so the address is that of
        // the contractor asked for.
        case 20: return blokKontrahenta(r ? row().KontrahID : m_p.KontrahID);
        case 110: return r ? niepustyNal(row().NrDok) : kNalSpacja;
        case 120: return r ? row().DataWyst.toString(kNalDzien) : kNalSpacja;
        case 130: return r ? kwotaNal(row().Wartosc) : kNalSpacja;
        case 140: return r ? row().TerminPl.toString(kNalDzien) : kNalSpacja;
        case 150: return kwotaNal(r ? row().DoZaplaty : Currency());
        // Turns the fraction into percent by scaling its raw value: 0.0103 has raw 103, which
        // becomes 10300 and reads as 1.0300.
        case 160:
            return r ? numtext::formatCurrency(Currency::fromRaw(row().OdsetkiProc.raw() * 100), QStringLiteral(",0.0000")) : kNalSpacja;
        case 170: return r ? kwotaNal(row().Odsetki) : kNalSpacja;
        case 180: return r ? kwotaNal(row().DoZaplaty + row().Odsetki) : kNalSpacja;
        case 190: return r ? QString::number(row().Zwloka) : kNalSpacja;
        case 250: return kwotaNal(m_sumaDoZap);
        case 270: return kwotaNal(m_sumaOdsetki);
        case 280: return kwotaNal(m_sumaDoZap + m_sumaOdsetki);
        default: return kNalSpacja;
        }
    }

    Currency m_sumaDoZap, m_sumaOdsetki;
};

const QString kNalWbudowane = QStringLiteral(":/vask/templates/");

// Source fixes the class and id picks the template name, which lets the balance and the demand
// share TSaldoPrintSource. The three objects are handed out through the references and nothing
// here deletes them. tokens is given s, so s has to be created first.
template <class Source>
quint16 nalezTemp(quint16 id, const TPrintTempContext &c, TPrintSource *&s, TTextFileLines *&image,
                  TTemplateTokens *&tokens)
{
    const QString nazwa = id == WydrukNalez ? QStringLiteral("NALEZ")
                          : id == WydrukSaldo ? QStringLiteral("SALDO")
                                              : QStringLiteral("WEZWANIEDOZAP");
    s = new Source(id, c.Printer);
    image = new TTextFileLines(PTFileOrBuiltIn(nazwa + QStringLiteral(".IMA"), kNalWbudowane));
    tokens = new TTemplateTokens(s, PTFileOrBuiltIn(nazwa + QStringLiteral(".TOK"), kNalWbudowane));
    return 0;
}

} // namespace

void RegisterWydrukiNalez()
{
    static std::once_flag once;
    // A repeated call does nothing, also when it comes from another thread.
    std::call_once(once, [] {
        RegisterPrintTemp(WydrukNalez, nalezTemp<TNalezPrintSource>);
        RegisterPrintTemp(WydrukWezwanieDoZap, nalezTemp<TSaldoPrintSource>);
        RegisterPrintTemp(WydrukSaldo, nalezTemp<TSaldoPrintSource>);
    });
}

} // namespace vask::cash
