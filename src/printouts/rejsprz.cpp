/*
 * Prints two registers for a period, one of sales invoices and one of their corrections, each with
 * a table of the VAT rates in force. DrukujRejSprz picks the register by TypDok, and RejSprzTemp
 * makes its data source and templates. SetParams must come before Open, because it sets the period
 * and clears the rate history. Open then computes the whole register in memory, and the printer
 * steps through block 1 (documents) and block 2 (rate periods), asking for fields by number. Each
 * document keeps its own amounts and a copy of the running totals up to it. The session and clock
 * are shared by both registers through UstawSrodowiskoRejestrow.
 */
#include "printouts/rejsprz.h"

#include "contractors/sellerblocks.h"
#include "core/settings/sharedvalues.h"
#include "core/util/clock.h"
#include "core/util/textfilelines.h"
#include "core/util/uzytkownikdesc.h"
#include "db/session/mainodac.h"
#include "db/sql/pipeline.h"
#include "db/sql/sqlquery.h"
#include "print/printpaths.h"
#include "print/printtemp.h"
#include "print/templatetokens.h"
#include "print/vorbenk.h"
#include "sales/doctexts.h"
#include "sales/efakturasprzedazy.h"

#include <QHash>

#include <algorithm>
#include <limits>
#include <map>
#include <optional>
#include <stdexcept>
#include <tuple>

namespace vask::printouts {

namespace {

const QString kWbudowane = QStringLiteral(":/vask/templates/");
// Marks a group for which no rate was seen yet. Rates are hundredths of a per cent, 2300 for 23
// per cent, so a real rate doesn't reach this value.
constexpr qint32 kBrakStawki = 32767;

QSqlDatabase &sesja()
{
    // Kept inside a function so that it is made at first use; the returned reference is what
    // UstawSrodowiskoRejestrow assigns to.
    static QSqlDatabase db;
    return db;
}

const Clock *&zegar()
{
    static const Clock *clock = nullptr;
    return clock;
}

QString dataRejestru(db::TData d)
{
    QString s;
    // A day that can't be written gets this fixed text, so the column is never blank.
    return db::DataNaTekst(QStringLiteral("DDMMYYYY"), d, s) ? s : QStringLiteral("01.01.2000");
}

QString dataRejestru(const QDateTime &d)
{
    return dataRejestru(db::DateTimeToData(d));
}

QString zl(Currency c)
{
    return FormatGroszeAsZl(c);
}

Currency grosze(qint64 v)
{
    // The amount stays in hundredths, as a whole number of Currency units; only zl turns it into
    // zlotys when a field is printed.
    return Currency::fromInt(v);
}

// The buyer: the payer's record when the header names one that is there,
// else the header's own columns.
struct TNabywca
{
    QString Nazwa, Adres, NIP;
};

// An invalid session reads the header alone.
TNabywca nabywca(const QSqlDatabase &db, const sales::TDokRekord &h)
{
    const auto adres = [](const QString &kod, const QString &miasto, const QString &ulica) {
        return kod + QLatin1Char(' ') + miasto + QStringLiteral(", ") + ulica;
    };
    const qint64 platnik = h.integer(QStringLiteral("platnikid"));
    if (platnik > 0 && db.isValid()) {
        db::SqlQuery q(db, QStringLiteral("select nazwa, kodpoczt, miejscowosc, ulicanumer, nip from kontrahent where id = :id"));
        q.bind(QStringLiteral(":id"), qint32(platnik)).run();
        if (q.next())
            return {q.text(QStringLiteral("nazwa")),
                    adres(q.text(QStringLiteral("kodpoczt")), q.text(QStringLiteral("miejscowosc")),
                          q.text(QStringLiteral("ulicanumer"))),
                    q.text(QStringLiteral("nip"))};
    }
    return {h.text(QStringLiteral("kontrahnazwa")),
            adres(h.text(QStringLiteral("kodpoczt")), h.text(QStringLiteral("miejscowosc")),
                  h.text(QStringLiteral("ulicanumer"))),
            h.text(QStringLiteral("nip"))};
}

// The headers of the period of one type (the corrections), in the order of
// the key "TypDok;Data".
std::vector<qint32> naglowki(const QSqlDatabase &db, bool ajent, qint16 typ, const QDateTime &od, const QDateTime &do_)
{
    // Both ends of the period are included. The id settles the order of equal times, so the
    // running totals come out the same at each print.
    db::SqlQuery q(db, QStringLiteral("select id from %1 where typdok = :typ and data >= :od and data <= :do "
                                      "order by typdok, data, id")
                           .arg(ajent ? QStringLiteral("nagldokrozch") : QStringLiteral("nagldokrozchcpn")));
    q.bind(QStringLiteral(":typ"), typ).bind(QStringLiteral(":od"), od).bind(QStringLiteral(":do"), do_).run();
    std::vector<qint32> ids;
    while (q.next())
        ids.push_back(qint32(q.integer(QStringLiteral("id"))));
    return ids;
}

// A day counted from 2000-01-01 (null for none: an invalid date, as an
// empty timestamp reads).
db::TData dzien(const QVariant &v)
{
    if (v.isNull())
        return db::TData{};
    int rok = 0, miesiac = 0, dzienMiesiaca = 0;
    // The reverse of the day difference the query in TPrintSourceRejSprz::Open computes; both must
    // count from the same day. Number 0 is the first of January, 31 the first of February.
    QDate(2000, 1, 1).addDays(db::integerValue(v)).getDate(&rok, &miesiac, &dzienMiesiaca);
    return db::TData{quint8(dzienMiesiaca), quint8(miesiac), quint16(rok)};
}

// An empty result means the document has no sum for the group, which is not the same as a sum of
// zero: the corrections' register decides between increase and decrease by it.
std::optional<sales::TSumaStawkiVAT> kubelek(const sales::TeFakturaSprzedazy &f, quint16 grupa)
{
    for (const sales::TSumaStawkiVAT &s : f.StawkiVAT())
        if (s.VatSymbol == grupa)
            return s;
    return std::nullopt;
}

QString numerDokumentu(QString nr, qint64 stan, bool korekta)
{
    // The letters go in front one after the other, so number "12" with both state bits set becomes
    // "A12" and then "KA12". With korekta the second letter is left out and it stays "A12".
    if (stan & 1)
        nr.prepend(QLatin1Char('A'));
    if (!korekta && (stan & 4))
        nr.prepend(QLatin1Char('K'));
    return nr;
}

QString numerDokumentu(const sales::TDokRekord &h, bool korekta)
{
    return numerDokumentu(h.text(QStringLiteral("nrdok")), h.integer(QStringLiteral("standokumentu")), korekta);
}

QString blokSprzedawcy(bool ajent)
{
    return ajent ? contractors::DaneAjenta(0) : contractors::DaneCPN();
}

QString miejsceIData()
{
    return contractors::MiastoWystawienia() + QStringLiteral(": ") + dataRejestru(DzisRejestrow());
}

// Hands the three new objects back through the reference parameters. The tokens are built on the
// source, so the source has to be made first. Any id other than WydrukRejKSprz gives the sales
// register.
quint16 RejSprzTemp(quint16 id, const TPrintTempContext &c, TPrintSource *&s, TTextFileLines *&image,
                    TTemplateTokens *&tokens)
{
    const QString nazwa = id == WydrukRejKSprz ? QStringLiteral("REJKSPRZ") : QStringLiteral("REJSPRZ");
    if (id == WydrukRejKSprz)
        s = new TPrintSourceRejKSprz(id, c.Printer);
    else
        s = new TPrintSourceRejSprz(id, c.Printer);
    image = new TTextFileLines(PTFileOrBuiltIn(nazwa + QStringLiteral(".IMA"), kWbudowane));
    tokens = new TTemplateTokens(s, PTFileOrBuiltIn(nazwa + QStringLiteral(".TOK"), kWbudowane));
    return 0;
}

} // namespace

void TRejestrStawek::Zeruj(db::TData poczatek, db::TData koniec)
{
    m_ostatnia.fill(kBrakStawki);
    m_zmiany.clear();
    m_poczatek = poczatek;
    m_koniec = koniec;
}

void TRejestrStawek::Stawka(int g, qint32 stawka, db::TData data)
{
    // Only a change is recorded, so documents at 2300, 2300 and 2200 leave two entries. This
    // relies on documents arriving in date order; out of order, a rate would seem to change back
    // and forth.
    if (stawka == m_ostatnia[size_t(g)])
        return;
    // The first rate of a group is taken as valid from the start of the period, even if its first
    // document is later. Each following rate starts on the day of the document that brought it.
    m_zmiany.push_back({GrupyVAT[size_t(g)], stawka, m_ostatnia[size_t(g)] == kBrakStawki ? m_poczatek : data});
    m_ostatnia[size_t(g)] = stawka;
}

bool TRejestrStawek::Podsumowanie(const QSqlDatabase &db, std::vector<TOkresStawki> &linie) const
{
    std::vector<TZmiana> zmiany = m_zmiany;
    // Works on a copy because the method is const. The sort is stable so that two changes on one
    // day keep the order in which the documents brought them.
    std::stable_sort(zmiany.begin(), zmiany.end(), [](const TZmiana &a, const TZmiana &b) {
        return a.Grupa != b.Grupa ? a.Grupa < b.Grupa : db::PorownajDaty(a.Od, b.Od) < 0;
    });
    linie.clear();
    for (const quint16 g : GrupyVAT) {
        bool jest = false;
        for (size_t i = 0; i < zmiany.size(); ++i) {
            if (zmiany[i].Grupa != g)
                continue;
            jest = true;
            // A rate runs to the end of the period unless the same group changes again. Changes on
            // days 1 and 15 of a period ending on day 31 give 1 to 14 and 15 to 31.
            TOkresStawki l{g, zmiany[i].Stawka, zmiany[i].Od, m_koniec};
            if (i + 1 < zmiany.size() && zmiany[i + 1].Grupa == g) {
                l.Do = zmiany[i + 1].Od;
                // With two changes on one day nothing is subtracted, or the first would end before
                // it starts; it then covers just that day.
                if (db::PorownajDaty(zmiany[i + 1].Od, zmiany[i].Od) > 0)
                    db::OdejmijDni(l.Do, 1);
            }
            linie.push_back(l);
        }
        if (jest)
            continue;
        // A group no document used still gets a line for the whole period, at the rate in the VAT
        // table, active rows first. The group at index 6 always comes here, as neither register
        // records a rate for it.
        db::SqlQuery q(db);
        if (!q.prepare(QStringLiteral("select wartosc from vat where symbol = :s order by aktywna desc, id")))
            return false;
        q.bind(QStringLiteral(":s"), qint32(g));
        if (!q.exec())
            return false;
        const bool jestSymbol = q.next();
        // Without a row for the symbol the rate is 0 and the line is marked, which SkipBlock later
        // reports to the printer.
        linie.push_back({g, jestSymbol ? qint32(q.integer(QStringLiteral("wartosc"))) : 0, m_poczatek, m_koniec,
                         !jestSymbol});
    }
    return true;
}

bool TPrintSourceRejestr::SkipBlock(const TBlockToken &token)
{
    // Nothing is ever skipped; the call serves to report result code 5 before the rate table, when
    // a line has no symbol in the VAT table.
    if (IsBlock(token, 2) && Printer()
        && std::any_of(m_linie.begin(), m_linie.end(), [](const TOkresStawki &l) { return l.BrakSymbolu; }))
        Printer()->SetResultCode(5);
    return false;
}

bool TPrintSourceRejestr::NextBlockRecord(const TBlockToken &token)
{
    return Nastepny(token.Number());
}

void TPrintSourceRejestr::GetField(TFieldToken &token)
{
    token.SetString(TekstPola(token.Number()));
}

// True means the block has no further record. The index then stays on the last one, so total
// fields printed after block 1 read the last document's running totals, which are those of the
// whole register.
bool TPrintSourceRejestr::Nastepny(int blok)
{
    switch (blok) {
    case 1:
        // The 1 is added on the left because the sizes are unsigned: subtracting it from an empty
        // list's size would wrap round to a huge number.
        if (m_dok + 1 >= m_liczbaDok)
            return true;
        ++m_dok;
        return false;
    case 2:
        if (m_linia + 1 >= m_linie.size())
            return true;
        ++m_linia;
        return false;
    default: return true;
    }
}

// Call it after the last document, when the rate history is complete. On failure it reports code 4
// and returns false, and both Open methods then drop their documents.
bool TPrintSourceRejestr::zamknijStawki(const QSqlDatabase &db)
{
    if (m_stawki.Podsumowanie(db, m_linie))
        return true;
    if (Printer())
        Printer()->SetResultCode(4);
    return false;
}

QString TPrintSourceRejestr::tekstStawki(int n) const
{
    if (m_linia >= m_linie.size())
        return QString();
    const TOkresStawki &l = m_linie[m_linia];
    switch (n) {
    // The letter is looked up for the day the line's rate starts, as it depends on the date as
    // well as the group.
    case 600: return VatRateLetter(l.Grupa, db::DataToDateTime(l.Od));
    case 610: return zl(grosze(l.Stawka));
    case 620: return dataRejestru(l.Od);
    case 630: return dataRejestru(l.Do);
    default: return QString();
    }
}

QDateTime TPrintSourceRejestr::poczatek() const
{
    // The day and the time are kept apart in the parameters and joined here, since the queries
    // compare with one timestamp. The end of the period is put together the same way.
    return QDateTime(db::DataToDateTime(m_dataOd).date(), db::CzasToDateTime(m_czasOd));
}

QDateTime TPrintSourceRejestr::koniec() const
{
    return QDateTime(db::DataToDateTime(m_dataDo).date(), db::CzasToDateTime(m_czasDo));
}

void TPrintSourceRejestr::ustawOkres(db::TData od, db::TCzas czasOd, db::TData do_, db::TCzas czasDo)
{
    m_dataOd = od;
    m_czasOd = czasOd;
    m_dataDo = do_;
    m_czasDo = czasDo;
    // The history is cleared here and not in Open, so each Open needs a SetParams before it, or
    // the rates of the previous run would carry on.
    m_stawki.Zeruj(m_dataOd, m_dataDo);
}

QString TPrintSourceRejestr::dataTekst(db::TData d)
{
    return dataRejestru(d);
}

QString TPrintSourceRejestr::czasTekst(db::TCzas t)
{
    QString s;
    return db::CzasNaTekst(QStringLiteral("HHMM"), t, s) ? s : QStringLiteral("00:00");
}

// Puts one document's sums by rate into its columns and, with doSum, into the running totals. The
// position in GrupyVAT is the index of the column.
void TPrintSourceRejestr::dodajGrupy(const QList<sales::TSumaStawkiVAT> &stawki, bool brutto, bool doSum, db::TData data,
                                     TWartosci &dok, TWartosci &sumy)
{
    for (const sales::TSumaStawkiVAT &b : stawki) {
        // A symbol outside GrupyVAT enters neither the columns nor the totals.
        const auto g = std::find(GrupyVAT.begin(), GrupyVAT.end(), quint16(b.VatSymbol));
        if (g == GrupyVAT.end())
            continue;
        const size_t i = size_t(g - GrupyVAT.begin());
        // This group has a single amount without a net and VAT split, and its rate is not
        // recorded.
        if (i == 6) {
            dok.Brutto64 = grosze(b.Brutto);
            if (doSum)
                sumy.Brutto64 += dok.Brutto64;
            continue;
        }
        // With brutto the sum includes VAT: 12300 with VAT 2300 gives a net of 10000. Otherwise
        // the same member already holds the net amount.
        dok.Netto[i] = grosze(brutto ? b.Brutto - b.VAT : b.Brutto);
        dok.VAT[i] = grosze(b.VAT);
        if (doSum) {
            sumy.Netto[i] += dok.Netto[i];
            sumy.VAT[i] += dok.VAT[i];
        }
        // Outside the doSum test, so a cancelled document still contributes its rate to the rate
        // table.
        m_stawki.Stawka(int(i), b.VatWartProc, data);
    }
}

// Answers the fields common to registers of this layout. An empty result means the number is not
// one of them and the caller should try its own; a blank text means it is, but there is no
// document.
std::optional<QString> TPrintSourceRejestr::wspolnePole(int n, const TWartosci *dok, const TWartosci *sumy) const
{
    if (n >= 600)
        return tekstStawki(n);
    switch (n) {
    case 1: return QStringLiteral("10");
    case 2:
    case 3:
    case 4:
    case 5: return QStringLiteral(" ");
    case 13: return miejsceIData();
    case 99: return sales::NazwaUzytkownika(UzytkownikDesc().ID);
    case 510: return dataTekst(m_dataOd);
    case 520: return czasTekst(m_czasOd);
    case 530: return dataTekst(m_dataDo);
    case 540: return czasTekst(m_czasDo);
    default: break;
    }
    // Lets through only the tens from 110 to 240 and from 300 to 440. 240 passes but has no case
    // below, so with a document it goes back to the caller, which prints the header's VAT.
    if (n < 110 || n > 440 || (n > 240 && n < 300) || n % 10 != 0)
        return std::nullopt;
    if (!dok || !sumy)
        return QStringLiteral(" ");
    if (n <= 220) {
        // Net and VAT alternate by tens: 110 is the net of group 0, 120 its VAT, and 140 gives i =
        // 3, the VAT of group 1.
        const size_t i = size_t(n - 110) / 10;
        return zl(i % 2 == 0 ? dok->Netto[i / 2] : dok->VAT[i / 2]);
    }
    if (n >= 310 && n <= 420) {
        // The same pairs for the running totals: 360 gives i = 5, the VAT of group 2.
        const size_t i = size_t(n - 310) / 10;
        return zl(i % 2 == 0 ? sumy->Netto[i / 2] : sumy->VAT[i / 2]);
    }
    switch (n) {
    case 230: return zl(dok->Brutto64);
    // The total with VAT: net and VAT of the six split groups plus the single amount of the
    // seventh.
    case 300: {
        Currency s = sumy->Brutto64;
        for (size_t g = 0; g < 6; ++g)
            s += sumy->Netto[g] + sumy->VAT[g];
        return zl(s);
    }
    case 430: return zl(sumy->Brutto64);
    case 440: {
        Currency s;
        for (const Currency &v : sumy->VAT)
            s += v;
        return zl(s);
    }
    default: return std::nullopt;
    }
}

bool TPrintSourceRejSprz::SetParams(void *record)
{
    if (!record)
        return false;
    // The record must be a TPSRejSprz, as the cast can't check it. It is copied, so the caller's
    // one may go once this returns. A null record leaves the earlier parameters as they were.
    m_p = *static_cast<const TPSRejSprz *>(record);
    ustawOkres(m_p.DataOd, m_p.CzasOd, m_p.DataDo, m_p.CzasDo);
    return true;
}

void TPrintSourceRejSprz::Open()
{
    const QSqlDatabase db = SesjaRejestrow();
    // Clears the documents so that a failed run prints none, and reports the reason: 1 session not
    // open, 2 no invoices in the period, 3 a query failed, 4 the rates could not be read.
    const auto blad = [this](quint16 kod) {
        m_dokumenty.clear();
        m_liczbaDok = 0;
        if (Printer())
            Printer()->SetResultCode(kod);
    };
    if (!db.isOpen())
        return blad(1);
    // The headers of the period and their positions go together in one
    // round trip, prepared once a connection; the positions by the headers'
    // own condition, in the headers' order, so both are walked side by side.
    const QString naglowki = m_p.WystawcaAjent ? QStringLiteral("nagldokrozch") : QStringLiteral("nagldokrozchcpn");
    const QString pozycje = m_p.WystawcaAjent ? QStringLiteral("pozdokrozch") : QStringLiteral("pozdokrozchcpn");
    // Invoices made from delivery notes print only when settled, handed
    // over or taken into the register by their state bits.
    const QString warunek = QStringLiteral(
        "n.typdok = $1 and n.data >= $2 and n.data <= $3 "
        "and not (coalesce(n.dotyczytypdok, 0) = 3 and coalesce(n.standokumentu, 0) & 529 = 0)");
    // The names must repeat the select list below in the same order: the rows come back as plain
    // vectors and are read by position. A changed column has to be changed in both places.
    static const QStringList kolumnyN{QStringLiteral("id"),         QStringLiteral("nrdok"),
                                      QStringLiteral("platnikid"),  QStringLiteral("kontrahnazwa"),
                                      QStringLiteral("adres"),      QStringLiteral("nip"),
                                      QStringLiteral("standokumentu"), QStringLiteral("razemwartosc"),
                                      QStringLiteral("razemvat"),   QStringLiteral("dzien"),
                                      QStringLiteral("dziensprzedazy")};
    db::Pipeline pipeline(db);
    pipeline.add(QStringLiteral(
        "select n.id, n.nrdok, n.platnikid, n.kontrahnazwa, "
        // The buyer's address as it prints without a payer.
        "  coalesce(n.kodpoczt, '') || ' ' || coalesce(n.miejscowosc, '') || ', ' || coalesce(n.ulicanumer, '') "
        "    as adres, "
        "  n.nip, n.standokumentu, n.razemwartosc, n.razemvat, "
        // The dates as day numbers: only the day prints, and reading a
        // timestamp costs more than the rest of the row.
        "  n.data::date - date '2000-01-01' as dzien, n.datasprzedazy::date - date '2000-01-01' as dziensprzedazy "
        "from %1 n where %2 order by n.typdok, n.data, n.id").arg(naglowki, warunek),
                 {m_p.TypDok, poczatek(), koniec()});
    // Unordered: the server's sort of the joined rows took as long as the
    // join; they are put in the headers' order here.
    pipeline.add(QStringLiteral(
        "select p.nagldokrozchid, p.lp, p.id, coalesce(p.vatsymbol, 0) as vatsymbol, "
        "  coalesce(p.vatwartproc, 0) as vatwartproc, coalesce(p.kwota, 0) as kwota "
        "from %1 p join %2 n on n.id = p.nagldokrozchid where %3").arg(pozycje, naglowki, warunek),
                 {m_p.TypDok, poczatek(), koniec()});
    // Both statements must succeed, since headers without their positions would print with empty
    // rate columns.
    if (!pipeline.run() || !pipeline.results()[0].ok || !pipeline.results()[1].ok)
        return blad(3);
    const std::vector<std::vector<QVariant>> &wierszeN = pipeline.results()[0].rows;
    const std::vector<std::vector<QVariant>> &wierszeP = pipeline.results()[1].rows;
    if (wierszeN.empty())
        return blad(2);
    const auto kolumna = [](const QStringList &kolumny, const char *nazwa) {
        return size_t(kolumny.indexOf(QLatin1String(nazwa)));
    };
    const size_t nId = kolumna(kolumnyN, "id"), nNr = kolumna(kolumnyN, "nrdok"),
                 nPlatnik = kolumna(kolumnyN, "platnikid"), nNazwa = kolumna(kolumnyN, "kontrahnazwa"),
                 nAdres = kolumna(kolumnyN, "adres"), nNip = kolumna(kolumnyN, "nip"),
                 nStan = kolumna(kolumnyN, "standokumentu"), nWartosc = kolumna(kolumnyN, "razemwartosc"),
                 nVat = kolumna(kolumnyN, "razemvat"), nDzien = kolumna(kolumnyN, "dzien"),
                 nDzienSprz = kolumna(kolumnyN, "dziensprzedazy");
    static const QStringList kolumnyP{QStringLiteral("nagldokrozchid"), QStringLiteral("lp"), QStringLiteral("id"),
                                      QStringLiteral("vatsymbol"), QStringLiteral("vatwartproc"),
                                      QStringLiteral("kwota")};
    const size_t pNagl = kolumna(kolumnyP, "nagldokrozchid"), pLp = kolumna(kolumnyP, "lp"),
                 pId = kolumna(kolumnyP, "id"), pSymbol = kolumna(kolumnyP, "vatsymbol"),
                 pStawka = kolumna(kolumnyP, "vatwartproc"), pKwota = kolumna(kolumnyP, "kwota");
    const auto liczba = [](const std::vector<QVariant> &w, size_t k) { return db::integerValue(w[k]); };
    QList<qint32> platnicy;
    // The payers are collected first and read in one query, instead of one query per invoice. A
    // payer with several invoices repeats in the list, which does no harm to the any() condition.
    for (const std::vector<QVariant> &w : wierszeN)
        if (const qint64 pl = liczba(w, nPlatnik); pl > 0)
            platnicy << qint32(pl);
    std::map<qint32, TNabywca> nabywcy;
    if (!platnicy.isEmpty()) {
        db::SqlQuery qk(db, QStringLiteral("select id, nazwa, kodpoczt, miejscowosc, ulicanumer, nip from kontrahent "
                                           "where id = any(:ids)"));
        qk.bindArray(QStringLiteral(":ids"), platnicy).run();
        while (qk.next())
            nabywcy[qint32(qk.integer(QStringLiteral("id")))] = {
                qk.text(QStringLiteral("nazwa")),
                qk.text(QStringLiteral("kodpoczt")) + QLatin1Char(' ') + qk.text(QStringLiteral("miejscowosc"))
                    + QStringLiteral(", ") + qk.text(QStringLiteral("ulicanumer")),
                qk.text(QStringLiteral("nip"))};
    }
    // A month's invoices share a few dozen dates: each is written once.
    std::map<quint32, QString> daty;
    const auto tekstDaty = [&daty](const db::TData &d) {
        auto [it, nowa] = daty.try_emplace(d.packed());
        if (nowa)
            it->second = dataRejestru(d);
        return it->second;
    };
    // The positions in the headers' order, each header's by Lp and ID (a
    // position without Lp last, as the server orders it).
    struct TPoz
    {
        // The index of the header's row in wierszeN, not its ID.
        size_t Dok;
        qint64 Lp;
        qint64 ID;
        qint32 Symbol, Stawka;
        qint64 Kwota;
    };
    QHash<qint64, size_t> dokumentu;
    dokumentu.reserve(qsizetype(wierszeN.size()));
    for (size_t i = 0; i < wierszeN.size(); ++i)
        dokumentu.insert(liczba(wierszeN[i], nId), i);
    // Each header's positions placed in its own stretch (counted first),
    // then ordered within it: a document has a few.
    std::vector<size_t> poczatki(wierszeN.size() + 1, 0);
    // The size of wierszeN, one past the last header, stands for "no header found"; such a
    // position is left out when the stretches are filled.
    std::vector<size_t> doDok(wierszeP.size(), wierszeN.size());
    for (size_t i = 0; i < wierszeP.size(); ++i) {
        // Counted one slot further than the header's index, so that the sum below turns the counts
        // into starting points.
        const auto it = dokumentu.constFind(liczba(wierszeP[i], pNagl));
        if (it != dokumentu.constEnd())
            ++poczatki[(doDok[i] = it.value()) + 1];
    }
    // With 2, 0 and 3 positions the slots hold 0, 2, 0, 3 and become 0, 2, 2, 5: the first header
    // has places 0 and 1, the second none, the third 2 to 4.
    for (size_t i = 1; i < poczatki.size(); ++i)
        poczatki[i] += poczatki[i - 1];
    std::vector<TPoz> pozycjeDok(poczatki.back());
    {
        // The next free place of each header. It is a copy because filling moves it on, while the
        // sort below still needs the original starts.
        std::vector<size_t> wolne(poczatki.begin(), poczatki.end() - 1);
        for (size_t i = 0; i < wierszeP.size(); ++i) {
            if (doDok[i] == wierszeN.size())
                continue;
            const std::vector<QVariant> &w = wierszeP[i];
            pozycjeDok[wolne[doDok[i]]++] = {doDok[i],
                                             w[pLp].isNull() ? std::numeric_limits<qint64>::max() : liczba(w, pLp),
                                             liczba(w, pId), qint32(liczba(w, pSymbol)), qint32(liczba(w, pStawka)),
                                             liczba(w, pKwota)};
        }
    }
    for (size_t i = 0; i + 1 < poczatki.size(); ++i)
        std::sort(pozycjeDok.begin() + qsizetype(poczatki[i]), pozycjeDok.begin() + qsizetype(poczatki[i + 1]),
                  [](const TPoz &a, const TPoz &b) { return std::tie(a.Lp, a.ID) < std::tie(b.Lp, b.ID); });
    TWartosci sumy;
    m_dokumenty.reserve(wierszeN.size());
    // One invoice object sums every document's positions by rate.
    sales::TeFakturaSprzedazy f;
    size_t p = 0;
    for (size_t i = 0; i < wierszeN.size(); ++i) {
        const std::vector<QVariant> &h = wierszeN[i];
        TDokument d;
        d.ID = qint32(liczba(h, nId));
        // The list belongs to the shared invoice object, so it is emptied first; otherwise the
        // previous document's positions would be summed into this one.
        QList<sales::TePozFakturySprzedazy> &poz = f.Pozycje();
        poz.clear();
        // p only moves forward and is not reset between documents. That works because the
        // positions lie in the headers' order; a header without positions just leaves it where it
        // is.
        for (; p < pozycjeDok.size() && pozycjeDok[p].Dok == i; ++p) {
            sales::TePozFakturySprzedazy &q = poz.emplace_back();
            q.VATSymbol = pozycjeDok[p].Symbol;
            q.VATWartProc = pozycjeDok[p].Stawka;
            q.Wartosc = pozycjeDok[p].Kwota;
        }
        // Must run after the positions are filled in and before StawkiVAT is read, or the sums
        // would be those of the previous document.
        f.ZestawienieVAT();
        const qint64 stan = liczba(h, nStan);
        d.NrDok = numerDokumentu(h[nNr].toString(), stan, false);
        d.Data = dzien(h[nDzien]);
        d.DataSprzedazy = dzien(h[nDzienSprz]);
        d.DataTekst = tekstDaty(d.Data);
        d.DataSprzedazyTekst = tekstDaty(d.DataSprzedazy);
        // A header without a payer, or with one whose record wasn't found, prints the buyer from
        // its own columns.
        if (const auto platnik = nabywcy.find(qint32(liczba(h, nPlatnik))); platnik != nabywcy.end()) {
            d.Nazwa = platnik->second.Nazwa;
            d.Adres = platnik->second.Adres;
            d.NIP = platnik->second.NIP;
        } else {
            d.Nazwa = h[nNazwa].toString();
            d.Adres = h[nAdres].toString();
            d.NIP = h[nNip].toString();
        }
        // The two totals are printed as the header stores them, not added up from the positions.
        d.RazemWartosc = grosze(liczba(h, nWartosc));
        d.RazemVAT = grosze(liczba(h, nVat));
        // A cancelled invoice prints its values but enters no total.
        const bool anulowana = stan & 1;
        dodajGrupy(f.StawkiVAT(), true, !anulowana, d.Data, d.Dok, sumy);
        // A copy of the totals at this point. Documents of 100, 50 cancelled and 30 carry 100, 100
        // and 130.
        d.Sumy = sumy;
        m_dokumenty.push_back(std::move(d));
    }
    m_liczbaDok = m_dokumenty.size();
    if (!zamknijStawki(db))
        blad(4);
}

void TPrintSourceRejSprz::Close()
{
    m_dokumenty.clear();
    m_linie.clear();
    m_liczbaDok = 0;
}

QString TPrintSourceRejSprz::TekstPola(int n) const
{
    const TDokument *d = m_dok < m_dokumenty.size() ? &m_dokumenty[m_dok] : nullptr;
    // The common numbers are tried first. Without a current document the null pointers make the
    // amount fields blank, while headings and period still print.
    if (const auto t = wspolnePole(n, d ? &d->Dok : nullptr, d ? &d->Sumy : nullptr))
        return *t;
    switch (n) {
    case 11: return blokSprzedawcy(m_p.WystawcaAjent);
    case 500: return m_p.TypDok == 1 ? QStringLiteral("FAKTUR VAT") : QStringLiteral("FAKTUR VAT /U");
    default: break;
    }
    if (!d)
        return QStringLiteral(" ");
    switch (n) {
    case 10: return QString::number(m_dok + 1);
    case 20: return d->NrDok;
    case 30: return d->DataTekst;
    case 40: return d->DataSprzedazyTekst;
    case 50: return d->Nazwa;
    case 60: return d->Adres;
    case 70: return d->NIP;
    case 100: return zl(d->RazemWartosc);
    case 240: return zl(d->RazemVAT);
    default: return QStringLiteral(" ");
    }
}

bool TPrintSourceRejKSprz::SetParams(void *record)
{
    if (!record)
        return false;
    m_p = *static_cast<const TPSRejSprz *>(record);
    ustawOkres(m_p.DataOd, m_p.CzasOd, m_p.DataDo, m_p.CzasDo);
    return true;
}

void TPrintSourceRejKSprz::Open()
{
    const QSqlDatabase db = SesjaRejestrow();
    // The codes differ from the sales register's: 1 no corrections in the period, 2 a correction
    // or its predecessor could not be loaded, 3 session not open, 4 the rates could not be read.
    const auto blad = [this](quint16 kod) {
        m_korekty.clear();
        m_liczbaDok = 0;
        if (Printer())
            Printer()->SetResultCode(kod);
    };
    if (!db.isOpen())
        return blad(3);
    const std::vector<qint32> ids = naglowki(db, m_p.WystawcaAjent, m_p.TypDok, poczatek(), koniec());
    if (ids.empty())
        return blad(1);
    // Has to name the same table set as the one naglowki read the IDs from, or the same number
    // would load a different document.
    const qint16 wlasciciel = m_p.WystawcaAjent ? 0 : 1;
    TZmiany sumy;
    for (const qint32 id : ids) {
        sales::TeFakturaSprzedazy po;
        // One document that can't be loaded ends the whole register, so it never prints with an
        // incomplete total.
        if (!po.InitIDPrivate(db, wlasciciel, id))
            return blad(2);
        // The document the correction replaces, found through previd. The correction holds the
        // full state after it, so what it changed is the difference between the two.
        sales::TeFakturaSprzedazy przed;
        if (!przed.InitIDPrivate(db, wlasciciel, qint32(po.Naglowek().integer(QStringLiteral("previd")))))
            return blad(2);
        po.ZestawienieVAT();
        przed.ZestawienieVAT();
        const sales::TDokRekord &h = po.Naglowek();
        TKorekta k;
        k.NrDok = numerDokumentu(h, true);
        k.Data = h.value(QStringLiteral("data")).toDateTime();
        // Written as a correction's number too, so the second state letter is left out for the
        // predecessor as well.
        k.PoprzedniNrDok = numerDokumentu(przed.Naglowek(), true);
        k.PoprzedniaData = przed.Naglowek().value(QStringLiteral("data")).toDateTime();
        const TNabywca n = nabywca(db, h);
        k.Nazwa = n.Nazwa;
        k.Adres = n.Adres;
        k.NIP = n.NIP;
        const bool anulowana = h.integer(QStringLiteral("standokumentu")) & 1;
        for (size_t g = 0; g < 7; ++g) {
            const auto b = kubelek(przed, GrupyVAT[g]);
            const auto a = kubelek(po, GrupyVAT[g]);
            // A group missing from both documents keeps its zero columns. Missing from one side
            // only, it counts as 0 there.
            if (!a && !b)
                continue;
            const qint64 brA = a ? a->Brutto : 0, brB = b ? b->Brutto : 0;
            const qint64 vA = a ? a->VAT : 0, vB = b ? b->VAT : 0;
            // Only after, or after above before: an increase; else a decrease.
            const bool zwiekszenie = !b || (a && brA > brB);
            // Subtracted in the direction of the change, so a decrease is shown as a positive
            // amount. Before 12300 with VAT 2300 and after 6150 with VAT 1150 gives a decrease of
            // 6150, split into net 5000 and VAT 1150.
            const qint64 brutto = zwiekszenie ? brA - brB : brB - brA;
            const qint64 vat = zwiekszenie ? vA - vB : vB - vA;
            if (g == 6) {
                (zwiekszenie ? k.Dok.Zw64 : k.Dok.Zm64) = grosze(brutto);
            } else {
                (zwiekszenie ? k.Dok.ZwNetto[g] : k.Dok.ZmNetto[g]) = grosze(brutto - vat);
                (zwiekszenie ? k.Dok.ZwVAT[g] : k.Dok.ZmVAT[g]) = grosze(vat);
                // Only the state after the correction gives a rate, dated with the correction. A
                // group that the correction removed leaves none, as its rate belongs to the
                // earlier document.
                if (a)
                    m_stawki.Stawka(int(g), a->VatWartProc, db::DateTimeToData(k.Data));
            }
        }
        // A cancelled correction is still listed with its amounts, but its running totals repeat
        // those of the row before.
        if (!anulowana) {
            for (size_t g = 0; g < 6; ++g) {
                sumy.ZwNetto[g] += k.Dok.ZwNetto[g];
                sumy.ZwVAT[g] += k.Dok.ZwVAT[g];
                sumy.ZmNetto[g] += k.Dok.ZmNetto[g];
                sumy.ZmVAT[g] += k.Dok.ZmVAT[g];
            }
            sumy.Zw64 += k.Dok.Zw64;
            sumy.Zm64 += k.Dok.Zm64;
        }
        k.Sumy = sumy;
        m_korekty.push_back(std::move(k));
    }
    m_liczbaDok = m_korekty.size();
    if (!zamknijStawki(db))
        blad(4);
}

void TPrintSourceRejKSprz::Close()
{
    m_korekty.clear();
    m_linie.clear();
    m_liczbaDok = 0;
}

QString TPrintSourceRejKSprz::TekstPola(int n) const
{
    // Doesn't go through wspolnePole, because the numbers from 1 to 6 and the amount fields mean
    // something else in this register's template.
    if (n >= 600)
        return tekstStawki(n);
    const bool zwykla = m_p.TypDok != 11;
    switch (n) {
    case 1: return zwykla ? QStringLiteral("FAKTUR VAT KORYGUJĄCYCH") : QStringLiteral("FAKTUR VAT /U KORYGUJĄCYCH");
    case 2: return dataTekst(m_dataOd);
    case 3: return czasTekst(m_czasOd);
    case 4: return dataTekst(m_dataDo);
    case 5: return czasTekst(m_czasDo);
    case 6: return zwykla ? QStringLiteral("FAKTURY VAT KORYGUJĄCE") : QStringLiteral("FAKTURY VAT /U KORYGUJĄCE");
    case 11: return blokSprzedawcy(m_p.WystawcaAjent);
    case 13: return miejsceIData();
    case 99: return sales::NazwaUzytkownika(UzytkownikDesc().ID);
    default: break;
    }
    if (m_dok >= m_korekty.size())
        return QStringLiteral(" ");
    const TKorekta &k = m_korekty[m_dok];
    // The start value brings in the group without a VAT split. It is passed for the net sums only,
    // so the VAT sums consist of the six groups.
    const auto suma = [](const std::array<Currency, 6> &v, Currency start = Currency()) {
        for (const Currency &c : v)
            start += c;
        return start;
    };
    // Six fields in tens from od, one per group: with od 110, field 130 is index 2. Numbers
    // outside the range or not in tens go on to the next range.
    const auto grupa = [&](int od, const std::array<Currency, 6> &v) -> std::optional<QString> {
        if (n >= od && n <= od + 50 && n % 10 == 0)
            return zl(v[size_t(n - od) / 10]);
        return std::nullopt;
    };
    // The arrays are passed as pointers so that a field look-up copies none of them. The ranges
    // end at 160, 240, 360 and 440, and the sums in the switch below use numbers between and after
    // them.
    for (const auto &[od, v] : {std::pair{110, &k.Dok.ZmVAT}, std::pair{190, &k.Dok.ZwVAT},
                                std::pair{310, &k.Sumy.ZmVAT}, std::pair{390, &k.Sumy.ZwVAT}})
        if (const auto t = grupa(od, *v))
            return *t;
    switch (n) {
    case 10: return QString::number(m_dok + 1);
    case 20: return k.NrDok;
    case 30: return dataRejestru(k.Data);
    case 40: return k.PoprzedniNrDok;
    case 50: return dataRejestru(k.PoprzedniaData);
    case 60: return k.Nazwa;
    case 70: return k.Adres;
    case 80: return k.NIP;
    case 100: return zl(suma(k.Dok.ZmNetto, k.Dok.Zm64));
    case 170: return zl(suma(k.Dok.ZmVAT));
    case 180: return zl(suma(k.Dok.ZwNetto, k.Dok.Zw64));
    case 250: return zl(suma(k.Dok.ZwVAT));
    case 300: return zl(suma(k.Sumy.ZmNetto, k.Sumy.Zm64));
    case 370: return zl(suma(k.Sumy.ZmVAT));
    case 380: return zl(suma(k.Sumy.ZwNetto, k.Sumy.Zw64));
    case 450: return zl(suma(k.Sumy.ZwVAT));
    default: return QStringLiteral(" ");
    }
}

void DodajWzorceRejSprz(TTemplateFactory &factory)
{
    for (const quint16 id : {WydrukRejSprz, WydrukRejKSprz})
        factory.AddBuiltIn(id, RejSprzTemp);
}

int DrukujRejSprz(TTemplatePrinter &printer, const TPSRejSprz &p, const QString &drukarka)
{
    // The printer takes a pointer it may write through, while p is const, so it gets a copy of its
    // own.
    TPSRejSprz kopia = p;
    // Types from 10 up are corrections. Within each register the headings then tell type 11, or
    // any sales type other than 1, as the /U variant.
    const quint16 id = p.TypDok >= 10 ? WydrukRejKSprz : WydrukRejSprz;
    return printer.WinPrint(id, &kopia, 1, drukarka, QStringLiteral("RejSprz"), new TPrintDataSource(5));
}

void UstawSrodowiskoRejestrow(const QSqlDatabase &db, const Clock *clock)
{
    // The session is copied as a handle, but the clock is kept as a pointer and must outlive the
    // printing. A null clock brings back the system clock.
    sesja() = db;
    zegar() = clock;
}

QSqlDatabase SesjaRejestrow()
{
    QSqlDatabase db = sesja();
    // The main module's session is used only when none was set. With neither, the result is
    // invalid, and the registers' Open reports it as a session that isn't open.
    if (!db.isValid() && db::dmMainODAC)
        db = db::dmMainODAC->GetSession();
    return db;
}

QDateTime DzisRejestrow()
{
    return (zegar() ? *zegar() : systemClock()).now();
}

} // namespace vask::printouts
