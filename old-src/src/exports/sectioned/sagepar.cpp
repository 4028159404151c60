/*
 * Merges till receipts into one sales document per day and payment form, and writes receipt
 * corrections with the day's state before and after each. Both classes read their rows first, pass
 * the sale ids to m_wartZak, then add rows to the shared tables of lines, VAT rates and costs.
 * When a group ends, PoliczVAT runs, the delivery and sales documents are written and Wyczysc
 * empties the tables. For corrections, the receipts and other corrections of a day are kept in
 * m_dni, so several corrections of one day reuse them. Output happens between Otworz and Zamknij.
 */
#include "exports/sectioned/sagepar.h"

#include "core/settings/regaccess.h"
#include "db/sql/sqlquery.h"
#include "sales/wartzak.h"

namespace vask::exports::sectioned {

namespace {

// The columns of a receipt line from its sales position p, the sale line s
// giving the payment form; goods, group and unit joined.
const char *const kKolumny =
    "coalesce(f.typ, 0) as formapltyp, coalesce(f.nazwa, '') as formaplnazwa, f.id as formaplid,"
    " p.poztransakcid as ptrid, p.poztowid, t.nazwa, t.kod as kodpoztow, t.grupaid, g.nazwa as nazwagrupy,"
    " g.nr as kodgrupy, coalesce(t.typpoztow, 0) as typpoztow, m.nazwaskr as jm, p.vatsymbol,"
    " coalesce(p.vatwartproc, 0) as vatwartproc, coalesce(p.cenajed, 0) as cenajed,"
    " coalesce(p.cenajednprzedrabatem, 0) as cenajednprzedrabatem, coalesce(p.ilosc, 0) as ilosc,"
    " coalesce(p.kwota, 0) as kwota";

// Needs p and s to be joined already. Goods and payment form are inner joins, so a sale without a
// payment form is not exported, while a missing group or unit keeps the row.
const char *const kZlaczenia =
    " join poztow t on t.id = p.poztowid"
    " left join grupypoztow g on g.id = t.grupaid"
    " join formplat f on f.id = s.formapl"
    " left join miary m on m.id = p.jedsprzedid";

// Continues an order list, so the text before it must end with a comma or with "order by". The
// closing p.id makes the order of rows, and with it the order of new lines, the same in each run.
const char *const kPorzadek = " s.numer, p.vatsymbol, p.vatwartproc, p.poztowid, p.cenajed, p.id";

// A receipt correction's positions lead through DodID to the receipt
// positions they correct, and through those to the sale lines.
const char *const kKorekty =
    " from nagldokrozch n join pozdokrozch p on p.nagldokrozchid = n.id"
    " join pozdokrozch rp on rp.id = p.dodid join poztrsprz s on s.id = rp.poztransakcid";

// Counts from 1, so 1 February is 32. The receipt and its corrections both number the day through
// this function and must agree.
int NrDnia(const QDate &d)
{
    return d.dayOfYear();
}

} // namespace

TSageParZb::TSageParZb(const TSageSrodowisko &env) : TSageDokSp(env)
{
    TRegAccess &r = *env.reg;
    TypDokPar = Ustawienie(r, kDokumenty, QStringLiteral("TypDokPar"));
    SeriaPar = Ustawienie(r, kDokumenty, QStringLiteral("SeriaDokPar"));
    charakterPar = Ustawienie(r, kDokumenty, QStringLiteral("CharakterDokPar"));
    rejVATPar = Ustawienie(r, kDokumenty, QStringLiteral("RejDokPar"));
    DekretPar = Ustawienie(r, kDokumenty, QStringLiteral("DekretDokPar"));
}

// Finds the purchase cost of one sale with the default options, which suit a plain receipt. The
// goods type has no effect on it here.
Currency TSageParZb::DodajKosztZakupu(int Lp, const QString &Towar, int, int VATSymbol, int VATProc,
                                      const QString &JM, qint32 PTRID)
{
    return ZbierzPartie(Lp, Towar, VATSymbol, VATProc, JM, PTRID, {});
}

void TSageParZb::Zapisz()
{
    Otworz();
    db::SqlQuery oqPar(m_env.db, QStringLiteral("select s.data, s.numer, ") + QString::fromLatin1(kKolumny)
                                     + QStringLiteral(" from poztrsprz s join pozdokrozch p on p.poztransakcid = s.id")
                                     + QString::fromLatin1(kZlaczenia)
                                     + QStringLiteral(" where s.data between :od and :do and s.typdok in (12, 31)"
                                                      " order by date_trunc('day', s.data), f.typ, btrim(f.nazwa),")
                                     + QString::fromLatin1(kPorzadek));
    oqPar.bind(QStringLiteral(":od"), DataOd);
    oqPar.bind(QStringLiteral(":do"), DataDo);
    oqPar.run();
    std::vector<std::pair<QDateTime, TWierszSp>> linie;
    QList<qint32> sprzedaz;
    while (oqPar.next()) {
        linie.emplace_back(oqPar.dateTime(QStringLiteral("data")), TWierszSp::Czytaj(oqPar));
        sprzedaz << linie.back().second.PTRID;
    }
    // The ids are handed over together, before the loop asks for the first cost. This is why the
    // rows are stored first and not processed while the query runs.
    m_wartZak->CzytajPartie(sprzedaz);
    // One collective receipt per day, trimmed payment form name and type.
    const auto klucz = [](const std::pair<QDateTime, TWierszSp> &l) {
        return std::make_tuple(l.first.date(), l.second.FormaPlNazwa.trimmed(), l.second.FormaPlTyp);
    };
    // Rows of a group stand together because the query sorts by day, form type and trimmed form
    // name, the same parts that klucz compares. Changing one without the other would split a day
    // into several documents with the same number.
    for (size_t i = 0; i < linie.size(); ++i) {
        const TWierszSp &w = linie[i].second;
        const QString towar = NazwaWiersza(w);
        const int lp = DodajSprzedaz(towar, w);
        const Currency wart = DodajKosztZakupu(lp, towar, w.TypPozTow, w.VATSymbol, w.VATProc, w.JM, w.PTRID);
        // lp counts from 1, so the row sits at lp - 1. The cost is added separately because
        // DodajSprzedaz runs first and provides the line number the cost lines refer to.
        vtPoz.WierszeDoEdycji()[size_t(lp - 1)].Po.WartZak += wart;
        // Looks ahead, so the last row closes its group without extra code after the loop. VAT is
        // worked out once the group's rows are all in, and the tables are emptied only after
        // writing.
        if (i + 1 == linie.size() || klucz(linie[i + 1]) != klucz(linie[i])) {
            PoliczVAT(false);
            ZapiszDokument(linie[i].first, w.FormaPlNazwa, w.FormaPlTyp);
            Wyczysc();
        }
    }
    Zamknij();
}

// The delivery document goes out first and the sales document second, linked by kodDkWZ. The
// number is day, year, series, form and station, so it is unique only as long as there is one
// document per day and form. numerWSerii and the payment code are derived from d.numer and must
// follow it.
void TSageParZb::ZapiszDokument(const QDateTime &data, const QString &forma, int formaTyp)
{
    const QString nrDnia = QString::number(NrDnia(data.date()));
    const QString rok = Rok(data);
    ZapiszWZ(12, 0, nrDnia + QLatin1Char('/') + rok, QString(), forma, formaTyp, data);
    TDokument d;
    d.numer = nrDnia + QLatin1Char('/') + rok + QLatin1Char('/') + SeriaPar + QLatin1Char('/') + forma.trimmed()
              + QLatin1Char('/') + NrStacji;
    d.typDk = BezSpacji(TypDokPar);
    d.nazwa = QStringLiteral("Paragon");
    d.charakter = BezSpacji(charakterPar);
    d.seria = BezSpacji(SeriaPar + QLatin1Char('/') + forma.trimmed());
    d.numerWSerii = NumerWSerii(d.numer);
    d.data = data;
    d.dataSprzedazy = data;
    d.dekret = DekretPar;
    d.formaPlTyp = formaTyp;
    d.formaPlNazwa = forma;
    d.termin = data.date();
    d.rejestrVAT = BezSpacji(rejVATPar);
    // A collective receipt has no single buyer, so no customer is set and the document is marked
    // as incidental.
    d.incydentalny = true;
    d.cenaCennikowa = "cenacennikowa =";
    d.kodDkWZ = nrDnia + QLatin1Char('/') + rok + QStringLiteral("/P/") + forma + QLatin1Char('/') + NrStacji;
    d.kodDkPn = d.numer + QStringLiteral("/KP");
    ZapiszSp(d);
}

TSageParKorZb::TSageParKorZb(const TSageSrodowisko &env) : TSageDokSp(env)
{
    TRegAccess &r = *env.reg;
    TypDokParKor = Ustawienie(r, kDokumenty, QStringLiteral("TypDokParKor"));
    SeriaParKor = Ustawienie(r, kDokumenty, QStringLiteral("SeriaDokParKor"));
    // The series of the receipts is read as well, since a correction quotes the number of the
    // receipt it corrects.
    SeriaPar = Ustawienie(r, kDokumenty, QStringLiteral("SeriaDokPar"));
    charakterParKor = Ustawienie(r, kDokumenty, QStringLiteral("CharakterDokParKor"));
    rejVATParKor = Ustawienie(r, kDokumenty, QStringLiteral("RejDokParKor"));
    DekretParK = Ustawienie(r, kDokumenty, QStringLiteral("DekretDokParKor"));
}

Currency TSageParKorZb::DodajKosztZakupu(int Lp, const QString &Towar, int, int VATSymbol, int VATProc,
                                         const QString &JM, qint32 PTRID, bool przed, bool po, bool dodajPrzed,
                                         bool dodajPo)
{
    return ZbierzPartie(Lp, Towar, VATSymbol, VATProc, JM, PTRID,
                        {.przed = przed, .po = po, .dodajPrzed = dodajPrzed, .dodajPo = dodajPo});
}

// Adds one row to the chosen sides with the sign of znak: +1 for a receipt, -1 for a correction.
// Line, cost and VAT rate are updated together, so the three tables stay in step.
void TSageParKorZb::DodajWiersz(const TWierszSp &w, int znak, bool przed, bool po)
{
    const QString towar = NazwaWiersza(w);
    int lp = 0;
    bool nowa = false;
    TPozSp &p = Pozycja(towar, w, {KluczKwoty(w.CenaBezRabatu), KluczKwoty(w.Cena)}, &lp, &nowa);
    // Both prices are part of the key, and they are set on both sides even if the row counts on
    // one only. A line with no quantity on a side thus still shows its price there.
    if (nowa) {
        p.Przed.Cena = p.Po.Cena = w.Cena;
        p.Przed.CenaBezRabatu = p.Po.CenaBezRabatu = w.CenaBezRabatu;
    }
    const Currency ilosc = znak > 0 ? w.Ilosc : -w.Ilosc;
    const Currency brutto = znak > 0 ? w.Brutto : -w.Brutto;
    if (przed) {
        p.Przed.Ilosc += ilosc;
        p.Przed.Brutto += brutto;
    }
    if (po) {
        p.Po.Ilosc += ilosc;
        p.Po.Brutto += brutto;
    }
    const Currency koszt = DodajKosztZakupu(lp, towar, w.TypPozTow, w.VATSymbol, w.VATProc, w.JM, w.PTRID, przed, po,
                                            znak > 0, znak > 0);
    const Currency k = znak > 0 ? koszt : -koszt;
    // The line is fetched again by number after the cost call, so no reference has to stay valid
    // across it.
    TPozSp &q = vtPoz.WierszeDoEdycji()[size_t(lp - 1)];
    if (przed)
        q.Przed.WartZak += k;
    if (po)
        q.Po.WartZak += k;
    // Only gross amounts are gathered per rate. The rest waits for PoliczVAT, which runs when the
    // whole correction has been added.
    TStawkaSp &s = Stawka(w.VATSymbol, w.VATProc);
    if (przed)
        s.Przed.Brutto += brutto;
    if (po)
        s.Po.Brutto += brutto;
}

// Writes one document for each correction made in the period. The before side is the day's
// receipts less the earlier corrections, and the after side also takes off this one: 10 sold, 2
// returned earlier and 1 now gives 8 before and 7 after.
void TSageParKorZb::Zapisz()
{
    Otworz();
    m_dni.clear();
    db::SqlQuery oqParKor(m_env.db, QStringLiteral("select n.id as ndrid, n.nrdok, n.data as datapar,"
                                                   " n.datasprzedazy as data, s.numer, ")
                                        + QString::fromLatin1(kKolumny) + QString::fromLatin1(kKorekty)
                                        + QString::fromLatin1(kZlaczenia)
                                        + QStringLiteral(" where n.typdok = 17 and n.datasprzedazy between :od and :do"
                                                         " order by n.id, date_trunc('day', s.data), f.typ, f.nazwa,")
                                        + QString::fromLatin1(kPorzadek));
    oqParKor.bind(QStringLiteral(":od"), DataOd);
    oqParKor.bind(QStringLiteral(":do"), DataDo);
    oqParKor.run();
    std::vector<std::pair<TKorekta, TWierszSp>> linie;
    QList<qint32> sprzedaz;
    while (oqParKor.next()) {
        TKorekta k;
        const TWierszSp w = TWierszSp::Czytaj(oqParKor);
        k.NDRID = qint32(oqParKor.integer(QStringLiteral("ndrid")));
        k.NrDok = oqParKor.text(QStringLiteral("nrdok"));
        // In these rows n.data is the day of the corrected receipts and n.datasprzedazy the moment
        // of the correction. The period is therefore tested on the latter, while the day's
        // receipts are looked up by the former.
        k.DataPar = oqParKor.dateTime(QStringLiteral("datapar"));
        k.Data = oqParKor.dateTime(QStringLiteral("data"));
        k.FormaPlID = qint32(oqParKor.integer(QStringLiteral("formaplid")));
        k.FormaPlTyp = w.FormaPlTyp;
        k.FormaPlNazwa = w.FormaPlNazwa;
        linie.emplace_back(k, w);
        sprzedaz << w.PTRID;
        // The receipts and the other corrections of the day are costed later too, so their sales
        // must be in the list before CzytajPartie gets it. The first call of Dzien for a day reads
        // them and later calls take them from memory.
        for (const TWierszSp &x : Dzien(k).paragony)
            sprzedaz << x.PTRID;
        for (const auto &x : Dzien(k).korekty)
            sprzedaz << x.second.PTRID;
    }
    m_wartZak->CzytajPartie(sprzedaz);
    for (size_t i = 0; i < linie.size(); ++i) {
        const TKorekta &k = linie[i].first;
        // The correction's own rows go in first and on the after side only. Their lines therefore
        // stand at the top of the document, and DodajStanPrzed then fills in what both sides
        // share.
        DodajWiersz(linie[i].second, -1, false, true);
        if (i + 1 == linie.size() || linie[i + 1].first.NDRID != k.NDRID) {
            DodajStanPrzed(k);
            PoliczVAT(true);
            ZapiszDokument(k);
            Wyczysc();
        }
    }
    m_dni.clear();
    Zamknij();
}

// Keeps the rows per receipt day and payment form, under a key such as "2024-02-01/5". Callers ask
// for the day again each time instead of storing the reference, which points into m_dni.
TSageParKorZb::TDzien &TSageParKorZb::Dzien(const TKorekta &k)
{
    const QDate dzien = k.DataPar.date();
    const QString klucz = dzien.toString(Qt::ISODate) + QLatin1Char('/') + QString::number(k.FormaPlID);
    if (const auto it = m_dni.find(klucz); it != m_dni.end())
        return *it;
    TDzien &d = m_dni[klucz];
    // The range runs from midnight up to but not including the next midnight, so a receipt at
    // 23:59:59 is in and one at 00:00 the day after is not. The export period is not applied, as
    // corrections made before it also shape the earlier state.
    const QDateTime od(dzien, QTime(0, 0)), do_(dzien.addDays(1), QTime(0, 0));
    // The corrections of the receipts of that day and form, each with the
    // moment it was made.
    db::SqlQuery oqParKorPrzed(m_env.db, QStringLiteral("select n.datasprzedazy as datakor, s.numer, ")
                                             + QString::fromLatin1(kKolumny) + QString::fromLatin1(kKorekty)
                                             + QString::fromLatin1(kZlaczenia)
                                             + QStringLiteral(" where n.typdok = 17 and n.data >= :od and n.data < :do"
                                                              " and s.formapl = :forma order by n.id,")
                                             + QString::fromLatin1(kPorzadek));
    oqParKorPrzed.bind(QStringLiteral(":od"), od);
    oqParKorPrzed.bind(QStringLiteral(":do"), do_);
    oqParKorPrzed.bind(QStringLiteral(":forma"), k.FormaPlID);
    oqParKorPrzed.run();
    while (oqParKorPrzed.next())
        d.korekty.emplace_back(oqParKorPrzed.dateTime(QStringLiteral("datakor")), TWierszSp::Czytaj(oqParKorPrzed));
    db::SqlQuery oqParPrzed(m_env.db, QStringLiteral("select s.numer, ") + QString::fromLatin1(kKolumny)
                                          + QStringLiteral(" from poztrsprz s join pozdokrozch p on p.poztransakcid = s.id")
                                          + QString::fromLatin1(kZlaczenia)
                                          + QStringLiteral(" where s.typdok in (12, 31) and s.data >= :od and s.data < :do"
                                                           " and s.formapl = :forma order by")
                                          + QString::fromLatin1(kPorzadek));
    oqParPrzed.bind(QStringLiteral(":od"), od);
    oqParPrzed.bind(QStringLiteral(":do"), do_);
    oqParPrzed.bind(QStringLiteral(":forma"), k.FormaPlID);
    oqParPrzed.run();
    while (oqParPrzed.next())
        d.paragony.push_back(TWierszSp::Czytaj(oqParPrzed));
    return d;
}

void TSageParKorZb::DodajStanPrzed(const TKorekta &k)
{
    TDzien &d = Dzien(k);
    // The list also holds the correction being written and later ones. The strict comparison
    // leaves both out; its own rows have already been added to the after side.
    for (const auto &[kiedy, w] : d.korekty)
        if (kiedy < k.Data)
            DodajWiersz(w, -1, true, true);
    Dolacz(d);
}

// Adds the day's receipts to both sides: the same as adding them row by
// row, as sums do not depend on the order and new rows keep theirs.
void TSageParKorZb::Dolacz(TDzien &d)
{
    // DodajWiersz works on the member tables, so the day's tables take their place while its
    // receipts are added, and the swap back returns the correction in progress. This is done once
    // per day and form; later corrections reuse the sums.
    if (!d.zebrane) {
        std::swap(vtPoz, d.poz);
        std::swap(vtTax, d.tax);
        std::swap(vtPozZak, d.zak);
        for (const TWierszSp &w : d.paragony)
            DodajWiersz(w, +1, true, true);
        std::swap(vtPoz, d.poz);
        std::swap(vtTax, d.tax);
        std::swap(vtPozZak, d.zak);
        d.zebrane = true;
    }
    // Translates a line number of the day's table into one of the document's, as the same goods
    // may stand elsewhere there. Numbers start at 1, so place 0 stays unused.
    std::vector<int> lp(d.poz.Wiersze().size() + 1, 0);
    for (const TPozSp &z : d.poz.Wiersze()) {
        bool nowa = false;
        // The key has to match the one used in DodajWiersz, part by part. Otherwise goods that
        // were both sold and returned would appear on two lines instead of being netted.
        TPozSp &p = vtPoz.Wiersz({z.Towar, QString::number(z.VATSymbol), QString::number(z.VATProc), z.JM,
                                  KluczKwoty(z.Po.CenaBezRabatu), KluczKwoty(z.Po.Cena)},
                                 &nowa);
        if (nowa) {
            // The copy brings the descriptive fields, but its amounts must be cleared because the
            // loop below adds them. Without that a new line with 10 sold would show 20. The prices
            // are not added there, so they are put back.
            p = z;
            p.Przed = p.Po = TStanPoz{};
            p.Przed.Cena = p.Po.Cena = z.Po.Cena;
            p.Przed.CenaBezRabatu = p.Po.CenaBezRabatu = z.Po.CenaBezRabatu;
        }
        for (auto [s, t] : {std::pair<TStanPoz *, const TStanPoz *>{&p.Przed, &z.Przed}, {&p.Po, &z.Po}}) {
            s->Ilosc += t->Ilosc;
            s->Brutto += t->Brutto;
            s->WartZak += t->WartZak;
        }
        lp[size_t(d.poz.Lp(z))] = vtPoz.Lp(p);
    }
    for (const TStawkaSp &z : d.tax.Wiersze()) {
        TStawkaSp &s = Stawka(z.VATSymbol, z.VATProc);
        s.Przed.Brutto += z.Przed.Brutto;
        s.Po.Brutto += z.Po.Brutto;
    }
    // Cost lines point at their sales line by number, so the number is translated before the line
    // is found or created. The VAT data for it is taken from the day's sales line.
    for (const TPozZak &z : d.zak.Wiersze()) {
        const TPozSp &poz = d.poz.Wiersze()[size_t(z.LpSprz - 1)];
        bool nowa = false;
        TPozZak &c = LiniaKosztu(lp[size_t(z.LpSprz)], z.Towar, poz.VATSymbol, poz.VATProc, z.JM, z.CenaPrzed, &nowa);
        c.IloscPrzed += z.IloscPrzed;
        c.IloscPo += z.IloscPo;
        c.WartPrzed += z.WartPrzed;
        c.WartPo += z.WartPo;
    }
}

// Day and year come from the receipts' date, not from the correction's, because together with
// SeriaPar, form and station they must give the number the collective receipt got. The
// correction's own number starts from its NrDok instead.
void TSageParKorZb::ZapiszDokument(const TKorekta &k)
{
    const int rok = k.DataPar.date().year();
    const QString nrDnia = QString::number(NrDnia(k.DataPar.date()));
    const QString forma = k.FormaPlNazwa.trimmed();
    ZapiszWZ(17, 0, k.NrDok, nrDnia + QLatin1Char('/') + QString::number(rok), k.FormaPlNazwa, k.FormaPlTyp, k.Data);
    TDokument d;
    d.korekta = true;
    d.kodDokKoryg = nrDnia + QLatin1Char('/') + QString::number(rok) + QLatin1Char('/') + SeriaPar + QLatin1Char('/')
                    + forma + QLatin1Char('/') + NrStacji;
    d.numer = k.NrDok + QLatin1Char('/') + SeriaParKor + QLatin1Char('/') + forma + QLatin1Char('/') + NrStacji;
    d.typDk = BezSpacji(TypDokParKor);
    d.nazwa = QStringLiteral("Zwrot paragonu");
    d.charakter = BezSpacji(charakterParKor);
    d.seria = BezSpacji(SeriaParKor + QLatin1Char('/') + forma);
    d.numerWSerii = NumerWSerii(k.NrDok);
    d.data = k.Data;
    d.dataSprzedazy = k.DataPar;
    d.dekret = DekretParK;
    d.formaPlTyp = k.FormaPlTyp;
    d.formaPlNazwa = k.FormaPlNazwa;
    d.termin = k.Data.date();
    d.rejestrVAT = BezSpacji(rejVATParKor);
    d.incydentalny = true;
    d.cenaCennikowa = "cenacennikowa =";
    // The link day counts from 1 January of the receipts' year.
    const qint64 dzien = QDate(rok, 1, 1).daysTo(k.Data.date()) + 1;
    // The count does not restart at New Year: a correction on 2 January 2024 to receipts from 2023
    // gets day 367. With the day of its own year it would be 2, the same as for a correction made
    // on 2 January 2023.
    d.kodDkWZ = QString::number(dzien) + QStringLiteral("/PK/") + k.FormaPlNazwa + QLatin1Char('/') + NrStacji;
    d.kodDkPn = d.numer + QStringLiteral("/KW");
    ZapiszSp(d);
}

} // namespace vask::exports::sectioned
