/*
 * Holds the sales-document browser's logic apart from its widgets: SQL for the lists, texts for
 * the cells, date ranges, file names, print template choice and a few direct reads and one update.
 * ListaTypowDokumentow produces the entries that ZapytanieNaglowkow later turns into conditions
 * through the filter. For printing, WybierzWzorzec picks a template and WzorzecNaFiskalnej may
 * then replace it. No state is kept between calls. In most database functions a failed query
 * throws, so that it cannot be taken for a missing row; CzyPotwFlotaRoz differs.
 */
#include "invoicing/viewdokrozchdata.h"

#include "core/settings/regaccess.h"
#include "core/settings/sharedvalues.h"
#include "db/session/mainodac.h"
#include "db/sql/sqlquery.h"
#include "sales/obliczenia.h"
#include "sales/salestables.h"

#include <QTime>

namespace vask::invoicing {

namespace {

QString liczba(const Currency &c, const char *mask)
{
    return sales::FormatFloatSep(QString::fromLatin1(mask), QLatin1Char(','), c);
}

// The general number format: no trailing zeros, a decimal comma.
QString liczbaOgolna(const Currency &c)
{
    // Zeros are cut only behind a decimal point, otherwise 100 could shrink to 1. So 23.0000 gives
    // 23 and 7.5000 gives 7,5.
    QString s = c.toDecimalString(4);
    if (s.contains(QLatin1Char('.'))) {
        while (s.endsWith(QLatin1Char('0')))
            s.chop(1);
        if (s.endsWith(QLatin1Char('.')))
            s.chop(1);
    }
    return s.replace(QLatin1Char('.'), QLatin1Char(','));
}

void raise(const db::SqlQuery &q)
{
    // Carries the query's own error to the caller, who must be ready to catch it.
    throw db::DbException(q.error());
}

QSqlDatabase mainSession()
{
    // Without the main data module the result is an invalid session, not a null dereference.
    return db::dmMainODAC ? db::dmMainODAC->GetSession() : QSqlDatabase();
}

} // namespace

// The list order is the order of the entries. TypDok -1 means no condition on the kind. Kind 18
// appears twice, split by the IW transaction type into two entries that do not overlap. With
// RozneTypyRW kind 4 is split by transaction type into Z, ZN, ZZ and BP; without it one entry
// covers the whole kind.
QList<TTypDokWpis> ListaTypowDokumentow(bool RozneTypyRW, bool Surowce, bool FVproforma, const TTypDokTeksty &t)
{
    using W = TTypDokWpis::Warunek;
    auto wpis = [](const QString &n, int typ, W w = W::Brak, const QString &tt = {}) {
        TTypDokWpis e;
        e.Nazwa = n;
        e.TypDok = typ;
        e.Transakcja = w;
        e.TypTransakcji = tt;
        return e;
    };
    QList<TTypDokWpis> l;
    l << wpis(t.Wszystkie, -1) << wpis(t.FV, 1) << wpis(t.WZ, 3);
    if (RozneTypyRW)
        l << wpis(t.RWZuzycie, 4, W::TypTransakcji, QStringLiteral("Z"));
    else
        l << wpis(t.RW, 4);
    l << wpis(t.RN, 18, W::NieIW) << wpis(t.FK, 10) << wpis(t.WK, 29) << wpis(t.RK, 30);
    TTypDokWpis zwroty = wpis(t.Zwroty, 17);
    // The flag makes ZapytanieNaglowkow use a WHERE clause of its own for this entry.
    zwroty.Zwroty = true;
    l << zwroty << wpis(t.Winiety, 38) << wpis(t.WinietyKorekty, 39) << wpis(t.NotyKor, 13) << wpis(t.MM, 18, W::IW);
    if (RozneTypyRW)
        l << wpis(t.RWNagroda, 4, W::TypTransakcji, QStringLiteral("ZN"))
          << wpis(t.RWZniszczenie, 4, W::TypTransakcji, QStringLiteral("ZZ"))
          << wpis(t.RWBon, 4, W::TypTransakcji, QStringLiteral("BP"));
    if (Surowce)
        l << wpis(t.KSMinus, 47) << wpis(t.MMSMinus, 64);
    l << wpis(t.FVAnul, 65);
    if (FVproforma) {
        TTypDokWpis p = wpis(t.FVProforma, 59);
        p.FVProforma = true;
        l << p;
    }
    return l;
}

// Builds the SQL text and its parameters side by side: a parameter enters the map only in the
// branch that writes its placeholder, so the two must be changed together. Every optional
// condition is appended with AND to the WHERE opened first.
TZapytanie ZapytanieNaglowkow(const TFiltrNaglowkow &f)
{
    TZapytanie z;
    QStringList s;
    s << QStringLiteral("SELECT N.ID,") << QStringLiteral("       N.TypDok,") << QStringLiteral("       N.NrDok,")
      << QStringLiteral("       N.Data::date AS DataW,") << QStringLiteral("       N.StanDokumentu, N.StanDokumentu2,")
      << QStringLiteral("       coalesce(N.KontrahNazwa,'') KontrahNazwa,") << QStringLiteral("       N.KontrahID,")
      << QStringLiteral("       N.NumerRej,") << QStringLiteral("       N.TypTransakcji,") << QStringLiteral("       N.Data,")
      << QStringLiteral("       N.DotyczyTypDok,") << QStringLiteral("       N.KasaID,") << QStringLiteral("       N.OdbiorcaDok,")
      << QStringLiteral("       CASE WHEN Z.DokID IS NULL THEN 0 ELSE 1 END Zalegle,")
      << QStringLiteral("       N.RazemWartosc::numeric/100 Kwota,") << QStringLiteral("       N.RazemVAT::numeric/100 KwotaVAT,")
      << QStringLiteral("       N.RazemRabat::numeric/100 KwotaRabat,") << QStringLiteral("       N.Akcyza,")
      << QStringLiteral("       N.PlatnikID,") << QStringLiteral("       N.SplitPayment,") << QStringLiteral("       N.DotyczyDokID,")
      << QStringLiteral("       coalesce(P.Nazwa,'') PlatnikNazwa,") << QStringLiteral("       coalesce(C.Dict_Name,'') Dict_Name,")
      << QStringLiteral("       coalesce(D.Uwagi,'') Uwagi,") << QStringLiteral("       coalesce(N.MPK,'') MPK,")
      << QStringLiteral("       COALESCE(N.KSEF, 0) AS KSEF,")
      << QStringLiteral("       CASE WHEN COALESCE(N.KSEF, 0) = 0 THEN 'Nie dotyczy KSeF'")
      << QStringLiteral("            WHEN N.KSEF IN (1, 2) THEN 'Oczekuje na wysłanie'")
      << QStringLiteral("            WHEN N.KSEF = 3 THEN 'Oczekuje na nr KSeF'")
      << QStringLiteral("            WHEN N.KSEF = 4 THEN 'Odrzucona'")
      << QStringLiteral("            WHEN N.KSEF = 5 THEN coalesce(nullif(trim(K.NrKSEF), ''), 'Brak nr KSeF')")
      << QStringLiteral("            WHEN N.KSEF = 6 THEN 'KSeF - poza VELOX'")
      << QStringLiteral("            ELSE 'Nieznany status KSeF'")
      << QStringLiteral("       END AS NrKSEF,") << QStringLiteral("       N.WalutaOn");
    // Each overdue document stands in Z once, however many overdue rows it has.
    s << QStringLiteral("FROM NaglDokRozch N")
      << QStringLiteral("LEFT JOIN (SELECT DISTINCT NDR.ID AS DokID")
      << QStringLiteral("             FROM NaglDokRozch NDR")
      << QStringLiteral("             JOIN FPlDok FD ON FD.DokID = NDR.ID AND FD.TableDok = 18")
      << QStringLiteral("             JOIN FormPlat F ON F.ID = FD.FormaPlID")
      << QStringLiteral("            WHERE F.Typ = 2")
      << QStringLiteral("              AND NDR.Data::date + coalesce(FD.TerminPl, 0) < localtimestamp::date) Z ON Z.DokID = N.ID")
      << QStringLiteral("LEFT JOIN DodNagRozch D ON D.ID = N.ID")
      << QStringLiteral("LEFT JOIN Kontrahent P ON P.ID = N.PlatnikID")
      << QStringLiteral("LEFT JOIN Doc_Out_Corr_Dict C ON C.Doc_Id = N.ID")
      << QStringLiteral("LEFT JOIN KSEFNaglDokRozch K ON K.NaglDokRozchID = N.ID");

    const TTypDokWpis &t = f.Typ;
    // Returns are selected by kind alone, so they also appear with an empty or one-character
    // number, which the other branch excludes. The filters further down apply to both branches.
    if (t.Zwroty) {
        s << QStringLiteral("WHERE (N.TypDok = :typdok)");
        z.Parametry[QStringLiteral(":typdok")] = 17;
    } else {
        s << QStringLiteral("WHERE (LENGTH(N.NrDok) > 1)");
        // A negative kind is the "all documents" entry and adds no condition.
        if (t.TypDok >= 0) {
            s << QStringLiteral(" AND (N.TypDok = :typdok)");
            z.Parametry[QStringLiteral(":typdok")] = t.TypDok;
        }
        switch (t.Transakcja) {
        case TTypDokWpis::Warunek::TypTransakcji:
            s << QStringLiteral(" AND (N.TypTransakcji = :typtransakcji)");
            z.Parametry[QStringLiteral(":typtransakcji")] = t.TypTransakcji;
            break;
        case TTypDokWpis::Warunek::IW:
            s << QStringLiteral(" AND (N.TypTransakcji = 'IW')");
            break;
        case TTypDokWpis::Warunek::NieIW:
            // Without coalesce a null transaction type would make the comparison null, and NOT of
            // null would drop the row.
            s << QStringLiteral(" AND not(coalesce(N.TypTransakcji, '') = 'IW')");
            break;
        case TTypDokWpis::Warunek::Brak:
            break;
        }
    }
    // The correction dictionary applies to all kinds together, to kind 18 other than IW, and to
    // kind 47. For other kinds a set filter is ignored, not treated as "no match".
    const bool slownikDozwolony = t.TypDok < 0 || (t.TypDok == 18 && t.Transakcja == TTypDokWpis::Warunek::NieIW) ||
                                  t.TypDok == 47;
    if (f.FiltrKorekty && slownikDozwolony) {
        // C comes from a left join; this condition also removes documents that have no dictionary
        // entry.
        s << QStringLiteral(" and C.Doc_Dict_Id = :dictid");
        z.Parametry[QStringLiteral(":dictid")] = f.SlownikKorektyID;
    }
    if (f.Data) {
        s << QStringLiteral(" AND N.Data BETWEEN :oddata AND :dodata");
        z.Parametry[QStringLiteral(":oddata")] = QDateTime(f.DataOd, QTime(0, 0, 0, 0));
        // BETWEEN includes both ends, so the upper bound is the last millisecond of the day;
        // midnight would lose nearly all of the final day.
        z.Parametry[QStringLiteral(":dodata")] = QDateTime(f.DataDo, QTime(23, 59, 59, 999));
    }
    // Added on top of the chosen dates, so the later of the two starting points decides and the
    // user's range cannot reach behind the restriction.
    if (f.Ograniczenie) {
        s << QStringLiteral(" AND N.Data >= :DostepDoDokumentowOdDaty");
        z.Parametry[QStringLiteral(":DostepDoDokumentowOdDaty")] = f.OgraniczenieOdDaty;
    }
    if (f.Kwota) {
        // RazemWartosc is in hundredths and the bounds are in whole units: a stored 12345 is
        // compared as 123.45.
        s << QStringLiteral(" AND N.RazemWartosc::numeric/100 BETWEEN :odKwota AND :doKwota");
        z.Parametry[QStringLiteral(":odKwota")] = f.KwotaOd.toDecimalString(4);
        z.Parametry[QStringLiteral(":doKwota")] = f.KwotaDo.toDecimalString(4);
    }
    if (f.WydanieNagrod && t.TypDok == 4)
        s << QStringLiteral(" and (coalesce(N.StanDokumentu, 0) & 4096 = 4096)");
    if (f.Kontrahent) {
        s << QStringLiteral(" AND N.KontrahID = :kid");
        z.Parametry[QStringLiteral(":kid")] = f.KontrahID;
    }
    // The states are fixed literals, so nothing from the user enters the IN list. A null KSEF
    // counts as 0 and follows the Outside box; a value above 6 matches none of the boxes.
    if (f.KsefAktywny) {
        QStringList stany;
        if (f.Ksef.Outside)
            stany << QStringLiteral("0");
        if (f.Ksef.ToSend)
            stany << QStringLiteral("1");
        if (f.Ksef.WaitForNR)
            stany << QStringLiteral("3") << QStringLiteral("2");
        if (f.Ksef.Rejected)
            stany << QStringLiteral("4");
        if (f.Ksef.OutsideSystem)
            stany << QStringLiteral("6");
        if (f.Ksef.Accept)
            stany << QStringLiteral("5");
        // With every box cleared no row matches.
        s << QStringLiteral(" AND (1=2");
        if (!stany.isEmpty())
            s << QStringLiteral(" OR COALESCE(N.KSEF, 0) IN (") + stany.join(QLatin1Char(',')) + QLatin1Char(')');
        s << QStringLiteral(")");
    }
    // The ID settles the order of documents with equal dates, so that rows do not change places
    // between refreshes.
    if (f.SzukajWg == 1)
        s << QStringLiteral("ORDER BY N.KontrahNazwa, N.Data DESC, N.ID DESC");
    else
        s << QStringLiteral("ORDER BY N.Data DESC, N.ID DESC");
    z.Sql = s.join(QLatin1Char('\n'));
    return z;
}

QString ZapytaniePozycji()
{
    // Price and value are converted from hundredths here, but Ilosc is returned as stored: its
    // scale depends on TypPozTow, which is selected along with it for IloscTekst.
    return QStringLiteral("SELECT PDR.Lp, PDR.PozTowNazwa, PDR.CenaJed::numeric / 100 CJ, PDR.Ilosc, "
                          "PDR.Kwota::numeric / 100 Wart, PT.TypPozTow FROM PozDokRozch PDR, PozTow PT "
                          "WHERE PDR.NaglDokRozchID = :ID AND PDR.PozTowID = PT.ID ORDER BY PDR.Lp");
}

QString ZapytanieSlownikaKorekt()
{
    return QStringLiteral("select Id, Name from corr_dict order by Name");
}

// Joins short marks into one cell text: first those of the document kind, then the marks common to
// all kinds. For kind 1 with Stan 0x204 and Zalegle 1 the parts are Z, K and a space, giving "ZK";
// with Stan 0x202 and Zalegle 0 they are P, a space and N, giving "P N".
QString StanDokumentuTekst(int TypDok, qint64 Stan, qint64 Stan2, int Zalegle, int WalutaOn, int SplitPayment,
                           const Currency &Akcyza)
{
    QString s;
    const auto bit = [Stan](qint64 b) { return (Stan & b) != 0; };
    switch (TypDok) {
    case 1:
    case 2:
        // The first matching bit wins: 0x1 hides 0x10, and both hide the payment mark. Zalegle
        // matters only when 0x200 is the one that decides.
        if (bit(0x1))
            s = QStringLiteral("A");
        else if (bit(0x10))
            s = QStringLiteral("U");
        else if (bit(0x200))
            s = Zalegle == 1 ? QStringLiteral("Z") : QStringLiteral("P");
        else
            s = QStringLiteral(" ");
        // An assignment, not an addition: G replaces the mark chosen above, so it must stay before
        // the parts appended below.
        if (bit(0x1000000))
            s = QStringLiteral("G");
        // A space holds the place of an absent K or N; the final trim removes it only at the ends.
        s += bit(0x4) ? QStringLiteral("K") : QStringLiteral(" ");
        if (WalutaOn == 1)
            s += QStringLiteral("W");
        s += bit(0x2) ? QStringLiteral("N") : QStringLiteral(" ");
        if (SplitPayment == 1)
            s += QStringLiteral("(SP)");
        break;
    case 3:
        if (bit(0x8))
            s = QStringLiteral("Zes");
        else if (bit(0x1))
            s = QStringLiteral("A");
        if (Akcyza != Currency())
            s += QStringLiteral("(AK)");
        // G also drops Zes, A and (AK) here, while the K that follows is still added, as in "G K".
        if (bit(0x1000000))
            s = QStringLiteral("G");
        if (bit(0x4))
            s += QStringLiteral(" K");
        break;
    case 4:
        if (bit(0x1))
            s = QStringLiteral("A");
        if (bit(0x4))
            s += QStringLiteral("K");
        break;
    case 10:
        if (bit(0x1000000))
            s = QStringLiteral("G");
        if (SplitPayment == 1)
            s += QStringLiteral("(SP)");
        break;
    case 29:
        if (bit(0x1000000))
            s = QStringLiteral("G");
        break;
    case 65:
        if (SplitPayment == 1)
            s = QStringLiteral("(SP)");
        break;
    // Other kinds get only the common marks below.
    default:
        break;
    }
    if (bit(0x200000))
        s += QStringLiteral("@");
    if (bit(0x20000))
        s += QStringLiteral("F");
    // The space separates R from earlier marks only: kind 4 with 0x1 and 0x800000 gives "A R",
    // while 0x800000 alone gives "R".
    if (bit(0x800000)) {
        if (!s.trimmed().isEmpty())
            s += QLatin1Char(' ');
        s += QStringLiteral("R");
    }
    if ((Stan2 & 0x80) != 0)
        s += QStringLiteral("M");
    return s.trimmed();
}

QString TypDokTekst(int TypDok, const QString &TypTransakcji)
{
    // Kind 18 covers two documents, and only the transaction type tells them apart; the symbol
    // lookup sees the kind alone.
    if (TypDok == 18 && TypTransakcji.trimmed() == QLatin1String("IW"))
        return QStringLiteral("MM-");
    return DokTypSymbol(quint16(TypDok));
}

QString KontrahNazwaTekst(int TypDok, const QString &KontrahNazwa, const QString &DictName, const QString &MPK,
                          const QString &Uwagi)
{
    QString s = KontrahNazwa;
    // For these kinds the cell also carries the correction reason, MPK and remarks. Blank parts
    // are skipped, and the separator is added only after existing text: an empty name with "A", ""
    // and "B" gives "A,   B" without a leading comma.
    if (TypDok == 4 || TypDok == 18 || TypDok == 47) {
        for (const QString &part : {DictName, MPK, Uwagi}) {
            if (part.trimmed().isEmpty())
                continue;
            if (!s.trimmed().isEmpty())
                s += QStringLiteral(",   ");
            s += part;
        }
    }
    return s;
}

QString IloscTekst(int TypPozTow, const Currency &Ilosc)
{
    if (TypPozTow == 1)
        // Hundredths of a litre in litres, rounded once to the printed hundredths.
        return liczba(Ilosc.hundredthsToValue(2), ",0.00");
    // ",0.00##": two decimals at least, four at most.
    QString t = liczba(Ilosc, ",0.0000");
    // At most two zeros go, so two decimals remain: 1,5000 becomes 1,50, 1,1250 becomes 1,125 and
    // 2,0000 becomes 2,00.
    for (int i = 0; i < 2 && t.endsWith(QLatin1Char('0')); ++i)
        t.chop(1);
    return t;
}

QString StatusLewy(const TSumyZaznaczonych &s)
{
    return QStringLiteral("Zaznaczone dokumenty: %1").arg(s.Ilosc);
}

QString StatusPrawy(const TSumyZaznaczonych &s)
{
    // Net is derived as gross minus VAT, so the three printed amounts agree with each other.
    return QStringLiteral("Wartość brutto: %1, netto: %2, vat: %3. Nadane rabaty: %4")
        .arg(liczba(s.Brutto, ",0.00"), liczba(s.Brutto - s.Vat, ",0.00"), liczba(s.Vat, ",0.00"),
             liczba(s.Rabat, ",0.00"));
}

// Turns a menu item into whole days, from 00:00:00.000 of the first to 23:59:59.999 of the last.
// Items 0 to 2 end today; the month items cover full calendar months, so the current month may end
// in the future.
void ZakresOstatnichTransakcji(int item, const QDateTime &now, QDateTime &Od, QDateTime &Do)
{
    const QDate dzis = now.date();
    QDate od = dzis;
    QDate dd = dzis;
    switch (item) {
    case 0:
        // 168 hours are 7 days; the items below use 30 and 90 days. These are elapsed hours, so
        // with a local time close to midnight a clock change in between can move the resulting
        // date by one day.
        od = now.addSecs(-168 * 3600).date();
        break;
    case 1:
        od = now.addSecs(-720 * 3600).date();
        break;
    case 2:
        od = now.addSecs(-2160 * 3600).date();
        break;
    case 4: {
        // Both ends are counted from the first of this month: on 15 March 2024 the range is 1 to
        // 29 February, and in January it falls into the previous year.
        const QDate pierwszy(dzis.year(), dzis.month(), 1);
        od = pierwszy.addMonths(-1);
        dd = pierwszy.addDays(-1);
        break;
    }
    default: // 3 and 5: the current month
        od = QDate(dzis.year(), dzis.month(), 1);
        // The day before the next month's first, which gives the right length for every month and
        // in leap years.
        dd = od.addMonths(1).addDays(-1);
        break;
    }
    Od = QDateTime(od, QTime(0, 0, 0, 0));
    Do = QDateTime(dd, QTime(23, 59, 59, 999));
}

// Returns the later of "seven days ago" and the restriction. A restriction starting three days ago
// wins; one from last year changes nothing. The week keeps the time of day of 'now'.
QDateTime PoczatkowaDataOd(const QDateTime &now, bool Ograniczenie, const QDateTime &OgraniczenieOdDaty)
{
    const QDateTime tydzien = now.addDays(-7);
    if (Ograniczenie && OgraniczenieOdDaty > tydzien)
        return OgraniczenieOdDaty;
    return tydzien;
}

QString TytulWydruku(int TypDok, const QString &NrDok)
{
    QString nr = NrDok;
    // A slash would act as a path separator if the title becomes a file name. Kind 1 with number
    // 12/2024 gives 1_12_2024.
    nr.replace(QLatin1Char('/'), QLatin1Char('_'));
    return QString::number(TypDok) + QLatin1Char('_') + nr;
}

QString NazwaPlikuCSV(const QDateTime &t)
{
    const QDate d = t.date();
    const QTime c = t.time();
    auto two = [](int v) { return QStringLiteral("%1").arg(v, 2, 10, QLatin1Char('0')); };
    // For 5 March 2024, 07:08:09 the name is 240305_070809; the padding keeps names of different
    // times sortable as text.
    return QString::number(d.year() % 2000) + two(d.month()) + two(d.day()) + QLatin1Char('_') + two(c.hour()) +
           two(c.minute()) + two(c.second());
}

// Works in two stages. Kinds in the first switch have a fixed template, a prefix of their own and
// the report printer, and return at once. The rest go to the sales printer with Domyslny set, and
// their template depends on whether template set 1 is in use. Domyslny is also what later allows
// WzorzecNaFiskalnej to replace the template.
TWzorzecDR WybierzWzorzec(const TDaneWyboruWzorca &d)
{
    TWzorzecDR w;
    const bool pierwszy = d.ZestawWzorcow == 1;
    auto raport = [&w](quint16 id, const char *prefix, bool skrocony = false) {
        w.Wzorzec = id;
        w.Prefiks = QString::fromLatin1(prefix);
        w.Drukarka = TDrukarkaDR::Raportow;
        w.Skrocony = skrocony;
    };
    switch (d.TypDok) {
    // Bit 0x400000 selects the shortened header-only style template 204 instead of the full
    // correction.
    case 10:
        if (d.StanDok & 0x400000)
            raport(204, "FKNagl", true);
        else
            raport(42, "FK");
        return w;
    case 11:
    case 29:
        raport(42, "FK");
        return w;
    case 13:
        raport(43, "NK", true);
        return w;
    case 17:
        raport(47, "Zwrot", true);
        return w;
    case 30:
        raport(130, "RWK");
        return w;
    case 39:
        raport(138, "WK");
        return w;
    case 65:
        raport(42, "AF");
        return w;
    default:
        break;
    }
    w.Prefiks = QStringLiteral("1");
    w.Drukarka = TDrukarkaDR::Sprzedazy;
    w.Domyslny = true;
    // Normalised once, since the comparisons below are exact and in capitals.
    const QString tt = d.TypTransakcji.trimmed().toUpper();
    switch (d.TypDok) {
    case 1:
    case 2:
        w.Wzorzec = pierwszy ? 4 : 36;
        break;
    case 59:
        // The only kind whose template differs between screen and paper, and only in set 1.
        w.Wzorzec = pierwszy ? (d.NaEkran ? 4 : 6) : 38;
        break;
    case 3:
        if (pierwszy) {
            w.Wzorzec = 5;
            // Template 158 needs both optional values present, bit 0x20000 set and the partner's
            // flag false. An unknown flag, such as the empty result of CzyPotwFlotaRoz, leaves
            // template 5.
            if (d.WZStan && (*d.WZStan & 0x20000) && d.WZPotwFlotaRoz && !*d.WZPotwFlotaRoz)
                w.Wzorzec = 158;
        } else {
            w.Wzorzec = tt == QLatin1String("F") ? 77 : 37;
        }
        break;
    case 4:
        if (tt == QLatin1String("KI") || tt == QLatin1String("U"))
            w.Wzorzec = 73;
        else
            w.Wzorzec = pierwszy ? 6 : 38;
        // Comes after the choice above on purpose of order: in set 1 BoRw 1 overrides even the 73
        // chosen for KI and U.
        if (pierwszy && d.BoRw == 1)
            w.Wzorzec = 87;
        break;
    case 38:
        w.Wzorzec = pierwszy ? 136 : 137;
        break;
    default:
        w.Wzorzec = pierwszy ? 6 : 38;
        break;
    }
    return w;
}

// Replaces only the template number; printer and prefix stay as chosen. Nothing changes unless the
// template is a default one and the office setting is on. For kind 3 the earlier choice decides
// the replacement: 77 becomes 216, 158 becomes 215 and any other 202, so this must run after
// WybierzWzorzec.
TWzorzecDR WzorzecNaFiskalnej(const TWzorzecDR &w, int TypDok, int DotyczyTypDok, const TWydrukiNaFiskalnej &s)
{
    TWzorzecDR r = w;
    if (!w.Domyslny || !s.WydrukiNaFiskalnejBiuro)
        return r;
    // Invoices that refer to a document of kind 3 or 12 keep their ordinary template.
    if (TypDok == 1 && DotyczyTypDok != 3 && DotyczyTypDok != 12 && s.FVNaFiskalnej)
        r.Wzorzec = 213;
    else if (TypDok == 3 && s.WZNaFiskalnej)
        r.Wzorzec = w.Wzorzec == 77 ? 216 : (w.Wzorzec == 158 ? 215 : 202);
    else if (TypDok == 4 && s.RWNaFiskalnej)
        r.Wzorzec = 214;
    return r;
}

bool CzyWzorzecFiskalny(quint16 wzorzec)
{
    // These are exactly the numbers WzorzecNaFiskalnej can assign: 202 and 213 to 216. A number
    // added there has to be added here too.
    return wzorzec == 202 || (wzorzec >= 213 && wzorzec <= 216);
}

namespace {

// Shared by both header reads; the names must match those naglowek looks up. Null numbers are
// turned into 0 in the SQL.
const QString kNaglKolumny = QStringLiteral(
    "id, coalesce(typdok, 0) typdok, nrdok, coalesce(standokumentu, 0) standokumentu, "
    "coalesce(dotyczytypdok, 0) dotyczytypdok, coalesce(dotyczydokid, 0) dotyczydokid, "
    "coalesce(kontrahid, 0) kontrahid, data, typtransakcji");

// Reads the current row, so the caller must have had a successful next() first.
TNaglowekDR naglowek(const db::SqlQuery &q)
{
    TNaglowekDR n;
    n.ID = int(q.integer(QStringLiteral("id")));
    n.TypDok = int(q.integer(QStringLiteral("typdok")));
    n.NrDok = q.text(QStringLiteral("nrdok"));
    n.StanDokumentu = q.integer(QStringLiteral("standokumentu"));
    n.DotyczyTypDok = int(q.integer(QStringLiteral("dotyczytypdok")));
    n.DotyczyDokID = int(q.integer(QStringLiteral("dotyczydokid")));
    n.KontrahID = int(q.integer(QStringLiteral("kontrahid")));
    n.Data = q.dateTime(QStringLiteral("data"));
    n.TypTransakcji = q.text(QStringLiteral("typtransakcji"));
    return n;
}

} // namespace

std::optional<TNaglowekDR> CzytajNaglowek(const QSqlDatabase &db, int ID, int Wlasciciel)
{
    const QString table = sales::SalesTables(Wlasciciel).NaglDokRozch;
    db::SqlQuery q(db);
    // A table name cannot be bound as a parameter; it comes from the owner's table set, while the
    // id is bound.
    q.prepare(QStringLiteral("select %1 from %2 where id = :id").arg(kNaglKolumny, table));
    q.bind(QStringLiteral(":id"), ID);
    if (!q.exec())
        raise(q);
    if (!q.next())
        return std::nullopt;
    return naglowek(q);
}

// Finds a document that refers to the given one. With several candidates the lowest id is taken,
// so repeated calls agree. bezKorygowanych leaves out those with state bit 4, the bit
// StanDokumentuTekst shows as K.
std::optional<TNaglowekDR> DokumentDotyczacy(const QSqlDatabase &db, int ID, int TypDok, int Wlasciciel,
                                             bool bezKorygowanych)
{
    const QString table = sales::SalesTables(Wlasciciel).NaglDokRozch;
    db::SqlQuery q(db);
    q.prepare(QStringLiteral("select %1 from %2 where dotyczydokid = :id and typdok = :typ%3 order by id limit 1")
                  .arg(kNaglKolumny, table,
                       bezKorygowanych ? QStringLiteral(" and coalesce(standokumentu, 0) & 4 = 0") : QString()));
    q.bind(QStringLiteral(":id"), ID);
    q.bind(QStringLiteral(":typ"), TypDok);
    if (!q.exec())
        raise(q);
    if (!q.next())
        return std::nullopt;
    return naglowek(q);
}

std::optional<bool> CzyPotwFlotaRoz(const QSqlDatabase &db, int KontrahID)
{
    db::SqlQuery q(db);
    q.prepare(QStringLiteral("select coalesce(opcje, 0) from kontrahent where id = :id"));
    q.bind(QStringLiteral(":id"), KontrahID);
    // A failed query and a missing partner both give an empty result here; nothing is thrown.
    // Callers have to treat "unknown" apart from false.
    if (!q.exec() || !q.next())
        return std::nullopt;
    return (q.integer(0) & 128) != 0;
}

bool MaWalutePrzyjeta(const QSqlDatabase &db, int ID)
{
    db::SqlQuery q(db);
    q.prepare(QStringLiteral("select 1 from walutaprzych where dokid = :id and typdokid = 18 limit 1"));
    q.bind(QStringLiteral(":id"), ID);
    if (!q.exec())
        raise(q);
    return q.next();
}

// Follows the invoice's link in refdok to a terminal transaction and sets a print flag on it. An
// invoice without such a link is left alone.
void ZaznaczDrukFakturyWTankTerm(const QSqlDatabase &db, int NrFV)
{
    db::SqlQuery q(db);
    q.prepare(QStringLiteral("SELECT id_recdotyczy FROM refdok WHERE ID_TYPDOTYCZY=103 AND ID_TYP=18 AND ID_REC=:NrFV"));
    q.bind(QStringLiteral(":NrFV"), NrFV);
    if (!q.exec())
        raise(q);
    if (!q.next())
        return;
    const qint64 nrTrans = q.integer(0);
    // The terminal's table carries the document kind only in later layouts.
    const auto maTyp = db::SqlQuery::scalar(
        db, QStringLiteral("select count(*) > 0 from information_schema.columns where table_schema = current_schema() "
                           "and table_name = 'tank_tr' and column_name = 'dok_typdok'"));
    // When the check itself fails, the column counts as absent and the update runs without the
    // kind condition.
    const bool typ = maTyp && maTyp->toBool();
    db::SqlQuery u(db);
    // Only rows that already carry flag 0x800 are touched. The new flag is added with OR, so other
    // flags survive and a repeated print changes nothing.
    u.prepare(QStringLiteral("UPDATE tank_tr SET flgwydruki = coalesce(flgwydruki, 0) | :flaga "
                             "WHERE coalesce(flgwydruki, 0) & :flagawystawiona = :flagawystawiona%1 "
                             "AND dok_nrtrans = :nrtrans")
                  .arg(typ ? QStringLiteral(" AND dok_typdok = :typdok") : QString()));
    u.bind(QStringLiteral(":flaga"), 0x4000);
    u.bind(QStringLiteral(":flagawystawiona"), 0x800);
    // The placeholder exists only when the column does, so the binding follows the same condition.
    if (typ)
        u.bind(QStringLiteral(":typdok"), 12);
    u.bind(QStringLiteral(":nrtrans"), nrTrans);
    if (!u.exec())
        raise(u);
}

// The send queue is asked first; without an entry there, state bit 0x200000 decides, the same bit
// StanDokumentuTekst shows as @.
bool CzyWyslanoEmail(const QSqlDatabase &db, int ID, qint64 StanDokumentu)
{
    db::SqlQuery q(db);
    q.prepare(QStringLiteral("select 1 from sendqueue where qtype = 21 and qkind = 22 and info = :info limit 1"));
    // The id is bound as text because info is compared as a string.
    q.bind(QStringLiteral(":info"), QString::number(ID));
    if (!q.exec())
        raise(q);
    if (q.next())
        return true;
    return (StanDokumentu & 0x200000) != 0;
}

QString EmailKontrahenta(const QSqlDatabase &db, int KontrahID)
{
    db::SqlQuery q(db);
    q.prepare(QStringLiteral("select email from kontrahent where id = :id"));
    q.bind(QStringLiteral(":id"), KontrahID);
    if (!q.exec())
        raise(q);
    // An unknown partner gives an empty address; only a failed query throws.
    return q.next() ? q.text(0) : QString();
}

// Appends one delimited line per position and stock lot to Lines, keeping what is already there. A
// position taken from two lots gives two lines, each with its own quantity and purchase price; one
// without lots still gives a line, thanks to the left joins.
void PozycjeDokumentuDoDostawy(int TypDok, int ID, QStringList *Lines, const QSqlDatabase &Session)
{
    Q_UNUSED(TypDok);
    if (!Lines)
        return;
    TRegAccess *reg = GlobalRegAccess();
    // Without settings access the separator is a semicolon and the station number 0.
    const QString sep =
        reg ? reg->ReadString(QStringLiteral("Zamowienia\\eksport"), QStringLiteral("ExSeparator"), QStringLiteral(";"))
            : QStringLiteral(";");
    const int stacja = reg ? reg->ReadInteger(QStringLiteral("DoCentrali"), QStringLiteral("StacjaID"), 0) : 0;
    const QSqlDatabase db = Session.isValid() ? Session : mainSession();
    db::SqlQuery q(db);
    // Kind 1 articles hold hundredths, hence the division of the quantity. The purchase price is
    // net cost per received unit, or is derived from the unit price when IloscPoKSprz is 0; nullif
    // and coalesce turn a zero divisor into price 0. The ORDER BY keeps a position's lots together
    // and the output repeatable.
    q.prepare(QStringLiteral(
        "SELECT PDR.POZTOWNAZWA, PDR.POZTOWID,"
        "       CASE WHEN PT.TypPozTow = 1 THEN PDP.PTPMIlosc / 100 ELSE PDP.PTPMIlosc END AS ILOSCJSPRZ,"
        "       PDR.EAN,"
        "       coalesce(CASE WHEN PDP.IloscPoKSprz = 0"
        "                     THEN PDP.CenaJed / 100 * PDP.Ilosc / nullif(PDP.IloscSprz, 0)"
        "                     ELSE PDP.ZakupNetto / PDP.IloscPoKSprz END, 0) AS CENAZAKJSPRZ,"
        "       (V.WARTOSC::numeric / 100) AS VAT, PT.SWW, coalesce(M.NAZWASKR, 'Szt') AS JEDNOSTKA,"
        "       PT.INDTOW AS PTINDTOW, (PDR.CENAJED::numeric / 100) AS CENAJED, PT.CENTRALAID AS PTCENTRALAID"
        "  FROM POZDOKROZCH PDR"
        "  LEFT JOIN POZTOW PT ON PT.ID = PDR.POZTOWID"
        "  LEFT JOIN MIARY M ON M.ID = PDR.JEDSPRZEDID"
        "  LEFT JOIN VAT V ON V.ID = PT.VATID"
        "  LEFT JOIN (SELECT PTS.ID AS PozTrSprzID, PTPM.ID AS PTPMID, PTPM.Ilosc AS PTPMIlosc, PDP.IloscPoKSprz, PDP.CenaJed,"
        "                    PDP.Ilosc, PDP.IloscSprz, PDP.ZakupNetto"
        "               FROM PozTrSprz PTS"
        "               JOIN PozTrPozMag PTPM ON PTPM.PozTrID = PTS.ID"
        "               JOIN PozMag PM ON PM.ID = PTPM.PozMagID"
        "               JOIN PozDokPrzych PDP ON PDP.ID = PM.PozDokPrzychID"
        "               JOIN NaglDokPrzych NDP ON NDP.ID = PDP.NaglDokPrzychID) PDP"
        "         ON PDR.POZTRANSAKCID = PDP.PozTrSprzID"
        " WHERE PDR.NAGLDOKROZCHID = :NAGLDOKROZCHID"
        " ORDER BY PDR.ID ASC, PDP.POZTRSPRZID ASC, PDP.PTPMID ASC"));
    q.bind(QStringLiteral(":NAGLDOKROZCHID"), ID);
    if (!q.exec())
        raise(q);
    while (q.next()) {
        QString ean = q.text(QStringLiteral("EAN")).trimmed();
        // The code stored on the position comes first; the article's current code is looked up
        // only when that one is blank.
        if (ean.isEmpty())
            KodKreskowyTowaru(int(q.integer(QStringLiteral("POZTOWID"))), false, ean, db);
        QStringList f;
        // Twelve fields whose order is the format itself; the second stays empty but must be there
        // to keep the others in place.
        f << q.text(QStringLiteral("POZTOWNAZWA")) << QString()
          << liczba(q.currency(QStringLiteral("ILOSCJSPRZ")), ",0.00") << ean
          << liczba(q.currency(QStringLiteral("CENAZAKJSPRZ")), ",0.00") << liczbaOgolna(q.currency(QStringLiteral("VAT")))
          << q.text(QStringLiteral("SWW")) << q.text(QStringLiteral("JEDNOSTKA")) << q.text(QStringLiteral("PTINDTOW"))
          << liczba(q.currency(QStringLiteral("CENAJED")), ",0.00") << QString::number(stacja)
          << QString::number(q.integer(QStringLiteral("PTCENTRALAID")));
        QString line;
        // The separator follows the last field as well, so each line ends with one.
        for (const QString &v : f)
            line += v + sep;
        *Lines << line;
    }
}

// Picks one code in capitals. The article's own code has KKTYPE 1 and wins; otherwise the
// additional code with the highest id is taken. With no own code and additional ones under ids 5
// and 9, the result is that of 9. TylkoWlasny leaves the additional codes out.
void KodKreskowyTowaru(int PozTowID, bool TylkoWlasny, QString &KodKresk, const QSqlDatabase &Session)
{
    // Cleared first, so an article without a code gives an empty string and not the caller's old
    // value.
    KodKresk.clear();
    const QSqlDatabase db = Session.isValid() ? Session : mainSession();
    QString sql = QStringLiteral(
        "SELECT KODKRESK FROM ("
        " SELECT 1 AS KKTYPE, 0 AS KODKRESKID, coalesce(nullif(upper(PT.KODKRESK), ''), ' ') AS KODKRESK"
        "   FROM PozTow PT"
        "  WHERE PT.ID = :PozTowID AND coalesce(nullif(upper(PT.KODKRESK), ''), ' ') <> ' '");
    if (!TylkoWlasny)
        sql += QStringLiteral(
            " UNION ALL"
            " SELECT 2 AS KKTYPE, KK.ID AS KODKRESKID, upper(KK.KODKRESK) AS KODKRESK"
            "   FROM KodKreskowy KK JOIN PozTow PT ON PT.ID = KK.RECID"
            "  WHERE PT.ID = :PozTowID AND KK.TableID = 2 AND coalesce(KK.KODKRESK, '') <> ''"
            "    AND coalesce(nullif(upper(PT.KODKRESK), ''), ' ') <> upper(KK.KODKRESK)");
    sql += QStringLiteral(") X ORDER BY KKTYPE ASC, KODKRESKID DESC LIMIT 1");
    db::SqlQuery q(db);
    q.prepare(sql);
    q.bind(QStringLiteral(":PozTowID"), PozTowID);
    if (!q.exec())
        raise(q);
    if (q.next())
        KodKresk = q.text(0);
}

} // namespace vask::invoicing
