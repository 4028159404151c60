/*
 * Reads the invoices and the invoice corrections of a date range and writes them as export
 * sections. Both runs go the same way: the rows of one main query are read into a list, the
 * batches of their directly linked sale lines are loaded in one call, and a second pass aggregates
 * the rows into the inherited position, VAT and purchase-cost tables. When the document id
 * changes, VAT is computed, the document is written and the tables are cleared, so the queries
 * must keep a document's rows together. The correction class reuses the header reader and the WZ
 * cost lookup, and overrides which state the batches are booked to.
 */
#include "exports/sectioned/sagefv.h"

#include "core/settings/regaccess.h"
#include "db/sql/sqlquery.h"
#include "sales/wartzak.h"

namespace vask::exports::sectioned {

namespace {

// The payment form of a sales document is its first payment row.
const char *const kFormaPl =
    " left join lateral (select fd.formaplid, fd.terminpl from fpldok fd"
    "  where fd.tabledok = 18 and fd.dokid = n.id order by fd.id limit 1) fp on true"
    " left join formplat f on f.id = fp.formaplid";

// The goods, group and unit of position p.
const char *const kTowar =
    " join poztow t on t.id = p.poztowid"
    " left join grupypoztow g on g.id = t.grupaid"
    " left join miary m on m.id = p.jedsprzedid";

// Needs the aliases p, t, g, m and f, so the query must also carry the line join, kTowar and
// kFormaPl. Amounts fall back to 0, while the group and unit columns stay null where their left
// joins find nothing.
const char *const kKolumnyPozycji =
    " p.id as pdrid, p.poztowid, p.vatsymbol, coalesce(p.vatwartproc, 0) as vatwartproc, coalesce(p.cenajed, 0) as cenajed,"
    " coalesce(p.cenajednprzedrabatem, 0) as cenajednprzedrabatem, coalesce(p.ilosc, 0) as ilosc,"
    " coalesce(p.kwota, 0) as kwota, t.nazwa, t.kod as kodpoztow, t.grupaid, coalesce(t.typpoztow, 0) as typpoztow,"
    " g.nazwa as nazwagrupy, g.nr as kodgrupy, m.nazwaskr as jm,"
    " coalesce(f.typ, 0) as formapltyp, coalesce(f.nazwa, '') as formaplnazwa";

// Ends in a comma, so a column list has to follow directly. A document without a payment row gets
// terminpl 0, which makes its due date the issue date.
const char *const kNaglowek =
    "select n.id as ndrid, n.dotyczytypdok, n.nrdok, n.data, n.datasprzedazy, coalesce(n.kontrahid, 0) as kontrahid,"
    " coalesce(fp.terminpl, 0) as terminpl, coalesce(n.standokumentu, 0) as standokumentu,";

// The sale lines behind an invoice line issued for WZ documents: through the
// document links (record type 9, document lines) to the WZ line.
const char *const kPTR4PDR =
    "select distinct wz.poztransakcid as ptrid from refdok r"
    " join pozdokrozch fp on fp.id = r.id_rec"
    " join pozdokrozch wz on wz.id = r.id_recdotyczy"
    " join nagldokrozch wn on wn.id = wz.nagldokrozchid"
    " where r.id_rec = :pdrid and fp.nagldokrozchid = :ndrid and r.id_typ = :typ and r.id_typdotyczy = :typ"
    " and wz.poztransakcid is not null order by 1";

// The dates of the quantity corrections of the WZ that holds a sale line.
const char *const kCzyWZNaFV =
    "select distinct k.data as datawzk from nagldokrozch k"
    " where k.typdok = :tdwzk and (coalesce(k.standokumentu, 0) & 2048) <> 0"
    " and k.dotyczydokid in (select w.nagldokrozchid from pozdokrozch w where w.poztransakcid = :ptrid)"
    " order by k.data";

// Bound to :typ, which kPTR4PDR uses for both ends of a link, so links to or from other record
// types are ignored.
const int kDbaidPozDokRozch = 9;
const int kTdWZK = 29;

} // namespace

// The settings of one kind; 'fv' names the series of the invoice a
// correction corrects.
TSageFV::TRodzaj TSageFV::CzytajRodzaj(TRegAccess &r, const char *k, const char *fv)
{
    const QString s = QString::fromLatin1(k);
    // The initialisers follow the field order of TRodzaj. All six are strings, so a swapped pair
    // would still compile. With k "FVKor" and fv "FV" the two series come from SeriaDokFVKor and
    // SeriaDokFV.
    return TRodzaj{Ustawienie(r, kDokumenty, QStringLiteral("TypDok") + s),
                   Ustawienie(r, kDokumenty, QStringLiteral("SeriaDok") + s),
                   Ustawienie(r, kDokumenty, QStringLiteral("SeriaDok") + QString::fromLatin1(fv)),
                   Ustawienie(r, kDokumenty, QStringLiteral("CharakterDok") + s),
                   Ustawienie(r, kDokumenty, QStringLiteral("RejDok") + s),
                   Ustawienie(r, kDokumenty, QStringLiteral("DekretDok") + s)};
}

// Settings are read once here, so a change made to them later does not reach this object. A plain
// invoice corrects nothing, hence its own kind is passed for both names.
TSageFV::TSageFV(const TSageSrodowisko &env) : TSageDokSp(env)
{
    m_fv = CzytajRodzaj(*env.reg, "FV", "FV");
    m_fvwz = CzytajRodzaj(*env.reg, "FVWZ", "FVWZ");
}

// Expects a query built from both kNaglowek and kKolumnyPozycji, since the payment form columns
// come from the latter. NrDokPrev stays empty here; the correction run fills it in from a column
// that only its query has.
TSageFV::TNaglowek TSageFV::CzytajNaglowek(const db::SqlQuery &q)
{
    TNaglowek n;
    n.NDRID = qint32(q.integer(QStringLiteral("ndrid")));
    n.DotyczyTypDok = int(q.integer(QStringLiteral("dotyczytypdok")));
    n.NrDok = q.text(QStringLiteral("nrdok"));
    n.Data = q.dateTime(QStringLiteral("data"));
    n.DataSprzedazy = q.dateTime(QStringLiteral("datasprzedazy"));
    n.KontrahID = qint32(q.integer(QStringLiteral("kontrahid")));
    n.TerminPl = int(q.integer(QStringLiteral("terminpl")));
    n.StanDokumentu = qint32(q.integer(QStringLiteral("standokumentu")));
    n.FormaPlTyp = int(q.integer(QStringLiteral("formapltyp")));
    n.FormaPlNazwa = q.text(QStringLiteral("formaplnazwa"));
    return n;
}

Currency TSageFV::DodajKosztZakupu(int Lp, const QString &Towar, int, int VATSymbol, int VATProc, const QString &JM,
                                   qint32 PTRID)
{
    // The empty braces leave both przed and po false, so a plain invoice asks for neither side of
    // a correction. TSageFVK overrides this method to ask for the before side.
    return ZbierzPartie(Lp, Towar, VATSymbol, VATProc, JM, PTRID, {});
}

// Follows the document links from the invoice line to the sale lines of its WZ documents and adds
// up their purchase values. The link query is distinct, so a sale line reached through several
// links counts once. Without links, or with every sale line skipped, the result is zero.
Currency TSageFV::KosztWZ(qint32 ndrid, qint32 pdrid, const QDateTime &data, int Lp, const QString &Towar,
                          int TypPozTow, int VATSymbol, int VATProc, const QString &JM)
{
    db::SqlQuery oqPTR4PDR(m_env.db, QString::fromLatin1(kPTR4PDR));
    oqPTR4PDR.bind(QStringLiteral(":pdrid"), pdrid);
    oqPTR4PDR.bind(QStringLiteral(":ndrid"), ndrid);
    oqPTR4PDR.bind(QStringLiteral(":typ"), kDbaidPozDokRozch);
    oqPTR4PDR.run();
    QList<qint32> linie;
    while (oqPTR4PDR.next())
        linie << qint32(oqPTR4PDR.integer(QStringLiteral("ptrid")));
    Currency wynik;
    for (const qint32 ptrid : linie) {
        db::SqlQuery oqCzyWZNaFV(m_env.db, QString::fromLatin1(kCzyWZNaFV));
        oqCzyWZNaFV.bind(QStringLiteral(":tdwzk"), kTdWZK);
        oqCzyWZNaFV.bind(QStringLiteral(":ptrid"), ptrid);
        oqCzyWZNaFV.run();
        // The dates come in ascending order, so testing the first row is enough. For an invoice of
        // 10 March, WZ corrections of 5 and 20 March skip the sale line because of the 5th, while
        // a single one of 20 March leaves it counted. A correction at exactly the invoice's moment
        // also skips it.
        if (oqCzyWZNaFV.next() && oqCzyWZNaFV.dateTime(QStringLiteral("datawzk")) <= data)
            continue;
        // This call is virtual: from a TSageFVK the same walk books the batches as the before
        // state.
        wynik += DodajKosztZakupu(Lp, Towar, TypPozTow, VATSymbol, VATProc, JM, ptrid);
    }
    return wynik;
}

void TSageFV::Zapisz()
{
    Otworz();
    // Ordered by document right after the date, so that two invoices of one
    // moment and payment form never come interleaved.
    db::SqlQuery oqFV(m_env.db,
                      QString::fromLatin1(kNaglowek) + QString::fromLatin1(kKolumnyPozycji)
                          + QStringLiteral(", coalesce(s.id, 0) as ptrid from nagldokrozch n")
                          + QString::fromLatin1(kFormaPl)
                          + QStringLiteral(" join pozdokrozch p on p.nagldokrozchid = n.id") + QString::fromLatin1(kTowar)
                          + QStringLiteral(" left join poztrsprz s on s.id = p.poztransakcid"
                                           " where n.typdok = 1 and n.data between :od and :do"
                                           " and octet_length(n.nrdok) > 0"
                                           " and n.dotyczytypdok is not null and n.dotyczytypdok <> 12"
                                           " order by n.data, n.id, f.typ, f.nazwa, s.numer, p.lp, p.vatsymbol,"
                                           " p.vatwartproc, p.poztowid, p.cenajed, p.id"));
    // Both ends of the range are inclusive and compared with the time of day, so a DataDo at
    // midnight leaves out the rest of that day. An invoice without lines gives no row and is not
    // written.
    oqFV.bind(QStringLiteral(":od"), DataOd);
    oqFV.bind(QStringLiteral(":do"), DataDo);
    oqFV.run();
    std::vector<TLinia> linie;
    QList<qint32> sprzedaz;
    while (oqFV.next()) {
        linie.push_back({CzytajNaglowek(oqFV), TWierszSp::Czytaj(oqFV), qint32(oqFV.integer(QStringLiteral("pdrid")))});
        // The query turns a missing sale line into 0, and such rows have no batches to load.
        if (linie.back().w.PTRID >= 1)
            sprzedaz << linie.back().w.PTRID;
    }
    // Has to come before the second pass, which walks these batches through ZbierzPartie. Only
    // directly linked sale lines are gathered; those that KosztWZ finds are not in this list.
    m_wartZak->CzytajPartie(sprzedaz);
    for (size_t i = 0; i < linie.size(); ++i) {
        const TLinia &l = linie[i];
        const TWierszSp &w = l.w;
        const QString towar = NazwaWiersza(w);
        const int lp = DodajSprzedaz(towar, w);
        // A direct sale line takes precedence; only without one does an invoice for WZ documents
        // look for its cost through the links. Any other line has a purchase value of zero.
        const Currency wart = w.PTRID >= 1
                                  ? DodajKosztZakupu(lp, towar, w.TypPozTow, w.VATSymbol, w.VATProc, w.JM, w.PTRID)
                              : l.n.DotyczyTypDok == 3
                                  ? KosztWZ(l.n.NDRID, l.pdrid, l.n.Data, lp, towar, w.TypPozTow, w.VATSymbol,
                                            w.VATProc, w.JM)
                                  : Currency();
        // Lp counts from 1 and the rows from 0, so position 3 is element 2. The value is added
        // because several query lines can share one position.
        vtPoz.WierszeDoEdycji()[size_t(lp - 1)].Po.WartZak += wart;
        // The document loop: the last row of a document writes it.
        if (i + 1 == linie.size() || linie[i + 1].n.NDRID != l.n.NDRID) {
            // The order matters: VAT is worked out from the complete gross sums, the writer needs
            // the result, and only then may the tables be emptied. Without the clearing, the next
            // invoice would also carry these positions.
            PoliczVAT(false);
            ZapiszDokument(l.n);
            Wyczysc();
        }
    }
    Zamknij();
}

void TSageFV::ZapiszDokument(const TNaglowek &n)
{
    const bool fvwz = n.DotyczyTypDok == 3;
    const TRodzaj &r = fvwz ? m_fvwz : m_fv;
    // Uses the purchase-cost lines collected for this invoice, so it must run before the caller
    // clears them. The empty string stands where a correction passes the number of the corrected
    // document.
    ZapiszWZ(1, n.KontrahID, n.NrDok, QString(), n.FormaPlNazwa, n.FormaPlTyp, n.Data);
    TDokument d;
    // Number "12/24", series "FV" and station "7" give "12/24/FV/7". The series goes in as
    // configured here, while the separate seria field has its blanks removed.
    d.numer = n.NrDok.trimmed() + QLatin1Char('/') + r.seria + QLatin1Char('/') + NrStacji;
    d.typDk = BezSpacji(r.typ);
    d.nazwa = fvwz ? QStringLiteral("Faktura VAT do wydań kredytowanych") : QStringLiteral("Faktura VAT");
    d.charakter = BezSpacji(r.charakter);
    d.seria = BezSpacji(r.seria);
    d.numerWSerii = NumerWSerii(d.numer);
    d.data = n.Data;
    d.dataSprzedazy = n.DataSprzedazy;
    d.dekret = r.dekret;
    d.formaPlTyp = n.FormaPlTyp;
    d.formaPlNazwa = n.FormaPlNazwa;
    // Calendar days from the issue date: 14 days from 20 January is 3 February.
    d.termin = n.Data.date().addDays(n.TerminPl);
    d.rejestrVAT = BezSpacji(r.rejestr);
    d.kontrahID = n.KontrahID;
    d.incydentalny = false;
    d.cenaCennikowa = "cenaCennikowa =";
    // Built from the document number and not from d.numer, so it holds no series: "12/24" at
    // station "7" gives "12/24/F/7".
    d.kodDkWZ = n.NrDok + QStringLiteral("/F/") + NrStacji;
    d.kodDkPn = d.numer + QStringLiteral("/KP");
    ZapiszSp(d);
}

TSageFVK::TSageFVK(const TSageSrodowisko &env) : TSageFV(env)
{
    // The second name selects the series of the corrected invoice, which ZapiszDokument needs to
    // rebuild that invoice's number.
    m_kor = CzytajRodzaj(*env.reg, "FVKor", "FV");
    m_korwz = CzytajRodzaj(*env.reg, "FVWZKor", "FVWZ");
}

Currency TSageFVK::DodajKosztZakupu(int Lp, const QString &Towar, int, int VATSymbol, int VATProc, const QString &JM,
                                    qint32 PTRID)
{
    // Only the before side is filled from the batches. The after value of a position is decided in
    // Zapisz, by the quantity that is left.
    return ZbierzPartie(Lp, Towar, VATSymbol, VATProc, JM, PTRID, {.przed = true, .po = false});
}

void TSageFVK::Zapisz()
{
    Otworz();
    // Before values from the corrected line (DodID), after values from the
    // correction line; positions in numeric order of their Lp.
    db::SqlQuery oqFVK(
        m_env.db,
        QString::fromLatin1(kNaglowek) + QString::fromLatin1(kKolumnyPozycji)
            + QStringLiteral(", coalesce(p.poztransakcid, 0) as ptrid, prev.nrdok as nrdokprev,"
                             " coalesce(pp.cenajed, 0) as cenaprzed, coalesce(pp.cenajednprzedrabatem, 0) as cbrprzed,"
                             " coalesce(pp.ilosc, 0) as iloscprzed, coalesce(pp.kwota, 0) as bruttoprzed,"
                             " coalesce((select w.poztransakcid from pozdokrozch w where w.id = p.dotyczypozid), 0)"
                             "  as ptrkor"
                             " from nagldokrozch n"
                             " join nagldokrozch prev on prev.id = n.dotyczydokid")
            + QString::fromLatin1(kFormaPl) + QStringLiteral(" join pozdokrozch p on p.nagldokrozchid = n.id")
            + QString::fromLatin1(kTowar)
            + QStringLiteral(" left join pozdokrozch pp on pp.id = p.dodid"
                             " where n.typdok = 10 and n.data between :od and :do and octet_length(n.nrdok) > 0"
                             " and n.dotyczytypdok is not null and n.dotyczytypdok <> 12"
                             " and prev.dotyczytypdok is not null and prev.dotyczytypdok <> 12"
                             " order by n.data, n.id, f.typ, f.nazwa, p.lp, p.vatsymbol, p.vatwartproc, p.poztowid,"
                             " p.cenajed, p.id"));
    // The corrected document is an inner join, so a correction without one is left out. The
    // corrected line is a left join, so a line without one is kept with zero before values.
    oqFVK.bind(QStringLiteral(":od"), DataOd);
    oqFVK.bind(QStringLiteral(":do"), DataDo);
    oqFVK.run();
    std::vector<TLinia> linie;
    QList<qint32> sprzedaz;
    while (oqFVK.next()) {
        TLinia l{CzytajNaglowek(oqFVK), TWierszSp::Czytaj(oqFVK), qint32(oqFVK.integer(QStringLiteral("pdrid")))};
        l.n.NrDokPrev = oqFVK.text(QStringLiteral("nrdokprev"));
        l.przed.Cena = Currency::fromHundredths(oqFVK.integer(QStringLiteral("cenaprzed")));
        l.przed.CenaBezRabatu = Currency::fromHundredths(oqFVK.integer(QStringLiteral("cbrprzed")));
        l.przed.Ilosc = oqFVK.currency(QStringLiteral("iloscprzed"));
        // For this type the quantity is converted from hundredths, so 2550 becomes 25.50; for
        // other types it stays as read.
        if (l.w.TypPozTow == 1)
            l.przed.Ilosc = l.przed.Ilosc.hundredthsToValue();
        l.przed.Brutto = Currency::fromHundredths(oqFVK.integer(QStringLiteral("bruttoprzed")));
        // This sale line is found through dotyczypozid, whereas the before amounts come from the
        // line named by dodid.
        l.ptrKor = qint32(oqFVK.integer(QStringLiteral("ptrkor")));
        if (l.ptrKor >= 1)
            sprzedaz << l.ptrKor;
        linie.push_back(l);
    }
    m_wartZak->CzytajPartie(sprzedaz);
    for (size_t i = 0; i < linie.size(); ++i) {
        const TLinia &l = linie[i];
        const TNaglowek &n = l.n;
        const TWierszSp &w = l.w;
        const TStanPoz &przed = l.przed;
        const QString towar = NazwaWiersza(w);
        int lp = 0;
        bool nowa = false;
        // All four prices are part of the key. Two lines of one product going from 5.00 to 4.50
        // and from 5.00 to 4.00 stay separate positions, while lines with equal prices merge.
        TPozSp &p = Pozycja(towar, w,
                            {KluczKwoty(przed.CenaBezRabatu), KluczKwoty(przed.Cena), KluczKwoty(w.CenaBezRabatu),
                             KluczKwoty(w.Cena)},
                            &lp, &nowa);
        // The prices belong to the key, so lines merged later have the same ones and setting them
        // once is enough. Quantities and gross amounts below are summed for every line.
        if (nowa) {
            p.Przed.Cena = przed.Cena;
            p.Przed.CenaBezRabatu = przed.CenaBezRabatu;
            p.Po.Cena = w.Cena;
            p.Po.CenaBezRabatu = w.CenaBezRabatu;
        }
        p.Przed.Ilosc += przed.Ilosc;
        p.Po.Ilosc += w.Ilosc;
        p.Przed.Brutto += przed.Brutto;
        p.Po.Brutto += w.Brutto;
        const Currency c = n.DotyczyTypDok == 3 ? KosztWZ(n.NDRID, l.pdrid, n.Data, lp, towar, w.TypPozTow,
                                                         w.VATSymbol, w.VATProc, w.JM)
                                               : DodajKosztZakupu(lp, towar, w.TypPozTow, w.VATSymbol, w.VATProc,
                                                                  w.JM, l.ptrKor);
        TPozSp &q = vtPoz.WierszeDoEdycji()[size_t(lp - 1)];
        q.Przed.WartZak += c;
        // A line corrected to zero quantity keeps no purchase value afterwards: with c at 80.00 it
        // adds 80.00 before and nothing after. If a quantity remains, both states get 80.00.
        if (w.Ilosc != Currency())
            q.Po.WartZak += c;
        // Both states go into the bucket of the correction line's symbol and rate, as the
        // corrected line's own VAT columns are not read.
        TStawkaSp &s = Stawka(w.VATSymbol, w.VATProc);
        s.Przed.Brutto += przed.Brutto;
        s.Po.Brutto += w.Brutto;
        if (i + 1 == linie.size() || linie[i + 1].n.NDRID != n.NDRID) {
            PoliczVAT(true);
            ZapiszDokument(n);
            Wyczysc();
        }
    }
    Zamknij();
}

void TSageFVK::ZapiszDokument(const TNaglowek &n)
{
    const bool fvwz = n.DotyczyTypDok == 3;
    const TRodzaj &r = fvwz ? m_korwz : m_kor;
    // The same state bit that kCzyWZNaFV tests. It drives both d.powiazanie and the issue written
    // at the end, so the two must stay in step.
    const bool ilosciowa = (n.StanDokumentu & 2048) != 0;
    TDokument d;
    d.korekta = true;
    // Has to match the number the invoice itself was exported under, hence the same trimming, the
    // invoice's series instead of the correction's, and the same station.
    d.kodDokKoryg = n.NrDokPrev.trimmed() + QLatin1Char('/') + r.seriaFV + QLatin1Char('/') + NrStacji;
    d.numer = n.NrDok.trimmed() + QLatin1Char('/') + r.seria + QLatin1Char('/') + NrStacji;
    // A WZ invoice's correction writes its codes as read.
    d.typDk = fvwz ? r.typ : BezSpacji(r.typ);
    d.nazwa = fvwz ? QStringLiteral("Faktura VAT korekta do wydań kredytowanych") : QStringLiteral("Faktura VAT korekta");
    d.charakter = fvwz ? r.charakter : BezSpacji(r.charakter);
    d.seria = fvwz ? r.seria : BezSpacji(r.seria);
    d.numerWSerii = NumerWSerii(d.numer);
    d.data = n.Data;
    d.dataSprzedazy = n.DataSprzedazy;
    d.dekret = r.dekret;
    d.dekretPoKorekcie = r.dekret;
    d.formaPlTyp = n.FormaPlTyp;
    d.formaPlNazwa = n.FormaPlNazwa;
    d.termin = n.Data.date().addDays(n.TerminPl);
    d.rejestrVAT = BezSpacji(r.rejestr);
    d.kontrahID = n.KontrahID;
    d.cenaCennikowa = "cenacennikowa =";
    d.powiazanie = ilosciowa;
    d.kodDkWZ = n.NrDok + QStringLiteral("/FK/") + NrStacji;
    d.kodDkPn = d.numer + QStringLiteral("/KW");
    ZapiszSp(d);
    // Comes after the section, unlike the issue of a plain invoice. Without the bit, the collected
    // purchase-cost lines are not written as an issue.
    if (ilosciowa)
        ZapiszWZ(10, n.KontrahID, n.NrDok, n.NrDokPrev, n.FormaPlNazwa, n.FormaPlTyp, n.Data);
}

} // namespace vask::exports::sectioned
