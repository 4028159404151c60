/*
 * Books the return of the batches in m_pozKor as a return document plus a correction of the
 * receipt. SetDokPrzychID loads the receipt, the dialogs or the caller fill the batches and the
 * reason, and ZapiszKorekte opens the transaction that zapisz works in. The order inside zapisz
 * matters: the return header comes first because the correction header and the return positions
 * store its ID, then the batches one by one, then the totals, then the receipt's state bit. Zapis
 * carries what the batches share, so batches of the same goods at one price merge into one
 * position. An exception from a step undoes the whole save.
 */
#include "purchases/receiptcorrections/korektapz.h"

#include "purchases/receiptcorrections/korektapztabele.h"

#include "core/log/debugut.h"
#include "core/settings/multilangman.h"
#include "core/settings/regaccess.h"
#include "core/ui/prompt.h"
#include "core/util/rounding.h"
#include "core/util/uzytkownikdesc.h"
#include "db/records/odadokrozch.h"
#include "db/records/odapozmag.h"
#include "db/records/odapoztow.h"
#include "db/records/odauwagi.h"
#include "db/records/odavat.h"
#include "db/sql/sqlquery.h"
#include "db/sql/transaction.h"
#include "db/storage/doknrgen.h"
#include "fuel/centraladokumentow.h"
#include "fuel/tesselsqlsupport.h"
#include "print/vorbenk.h"
#include "sales/dmdokrozch.h"

#include <QHash>
#include <QPair>

namespace vask::purchases {

namespace {

const QString kSekcja = QStringLiteral("KorektaPZ");
const QString kBladCentrali = QStringLiteral("Błąd zapisu ilości do centrali");
const QString kBrakCentrali = QStringLiteral("Brak połączenia z bazą danych w centrali");

// Whole days between the date parts, as the payment term is stored.
qint32 dniMiedzy(const QDateTime &od, const QDateTime &do_)
{
    // A missing date counts as a term of 0 days. Only the date parts count: Monday 23:00 to
    // Wednesday 01:00 gives 2.
    if (!od.isValid() || !do_.isValid())
        return 0;
    return qint32(od.date().daysTo(do_.date()));
}

// Divides the scaled raw value, so the fraction survives: 1234 becomes 12.34. Serves fuel
// quantities and the purchase price alike.
Currency zSetnych(Currency c) { return Currency::fromRatio(c.raw(), 100); }

} // namespace

QString TekstWgKlucza(const QString &sekcja, const QString &klucz, const QString &domyslny)
{
    TMultiLangManager *m = MultiLangGlobal();
    return m ? m->GetConstTxt(sekcja, klucz, domyslny) : domyslny;
}

int DrukujSzablonKorektyPZ(qint32 korektaID)
{
    TTemplatePrinter *tp = TemplatePrinter();
    if (!tp)
        return 0;
    TKorPZDrukParams p{korektaID, 0};
    // Without a printer setup the name passed on is empty.
    const QString drukarka = PrinterSetup() ? PrinterSetup()->ReportPrinterName() : QString();
    return tp->WinPrint(kSzablonKorektyPZ, &p, 1, drukarka, QStringLiteral("Korekta PZ"));
}

// The reference lets the forms library assign its dialog. The slot is one for the whole program,
// shared by all engines, and being a function-local static it is built on first use, whatever the
// start-up order of other units.
TKorPZ::TOknoWyboru &TKorPZ::OknoWyboru()
{
    static TOknoWyboru f;
    return f;
}

TKorPZ::TOknoKorekty &TKorPZ::OknoKorekty()
{
    static TOknoKorekty f;
    return f;
}

TKorPZ::TOknoPrzyczyny &TKorPZ::OknoPrzyczyny()
{
    static TOknoPrzyczyny f;
    return f;
}

// The two texts are read once here; a later change of language does not reach an engine already
// made.
TKorPZ::TKorPZ(const QSqlDatabase &session, TKorPZSrodowisko srodowisko)
    : m_db(session), m_srodowisko(std::move(srodowisko))
{
    m_txtJedenDok = TekstWgKlucza(kSekcja, QStringLiteral("scKorektaPZTxtDozwolonaKorektaJednegoDok"),
                          QStringLiteral("Nie możesz jednocześnie korygować dwóch dokumentów !!!"));
    m_txtMaloTowaru =
        TekstWgKlucza(kSekcja, QStringLiteral("scKorektaMaloTowaru"), QStringLiteral("Zwrot anulowano. Zbyt mało towaru"));
}

// Defined here because the header only declares TdmDokRozch, and the unique_ptr needs the full
// type to delete it.
TKorPZ::~TKorPZ() = default;

TRegAccess *TKorPZ::Globalne() const
{
    return m_srodowisko.Globalne ? m_srodowisko.Globalne : GlobalRegAccess();
}

// With no chooser installed the engine is simply destroyed with the parameter.
void TKorPZ::WybierzPZ(std::unique_ptr<TKorPZ> engine)
{
    if (OknoWyboru())
        OknoWyboru()(std::move(engine));
}

// The supplier's document fields and the IDs of the last save are kept; only the batches, the
// reason and the header belong to the chosen receipt. An ID without a row leaves the header at its
// defaults.
void TKorPZ::SetDokPrzychID(qint32 id)
{
    FDokPrzychID = id;
    m_pozKor.clear();
    FPrzyczyna.clear();
    m_naglPZ = {};
    db::SqlQuery q(m_db, QStringLiteral("select %1 from nagldokprzych where id = :id")
                             .arg(db::TNaglDokPrzychDAccess::Desc().selectList()));
    q.bind(QStringLiteral(":id"), id).run();
    if (q.next())
        db::TNaglDokPrzychDAccess::Desc().readRow(q, m_naglPZ);
}

void TKorPZ::WprowadzKorekte()
{
    if (FKorektaWprowadzana) {
        prompt().message({}, Prompt::Warning, QStringLiteral("Ostrzeżenie"), m_txtJedenDok, Prompt::Ok);
        return;
    }
    // Cleared only after the check above, so a refused second call does not lose the batches being
    // entered. The form is modeless, so the flag has to outlive this call; it is lowered through
    // SetKorektaWprowadzana.
    m_pozKor.clear();
    FKorektaWprowadzana = true;
    if (OknoKorekty())
        OknoKorekty()(*this);
}

void TKorPZ::WprowadzPrzyczyne()
{
    if (!OknoPrzyczyny())
        return;
    // Cancel keeps the earlier reason, while an accepted empty text replaces it.
    if (const std::optional<QString> p = OknoPrzyczyny()(FPrzyczyna))
        FPrzyczyna = *p;
}

// One save: the statements and what the lines have built so far.
struct TKorPZ::Zapis
{
    TKorPZ &k;
    QSqlDatabase db;
    qint32 uzytkownik = 0;
    // Filled by naglowekZwrotu; the correction header and the return positions depend on it.
    qint32 zwrotID = 0;
    qint32 korektaID = 0;
    // Grows only when a new return position is inserted, so merged batches leave no gaps in the
    // numbering.
    qint16 lp = 0;
    // The sale line and the return position of each goods item at a price.
    QHash<QPair<qint32, qint32>, db::TRecPozTrSprz> linie = {};
    QHash<QPair<qint32, qint32>, db::TRecPozDokRozch> pozycje = {};
    // The receipt lines as this save changed them, and whether each has its
    // POZKORPRZYCH row yet.
    QHash<qint32, db::TRecPozDokPrzych> przychody = {};
    QHash<qint32, TRecPozKorPrzych> korekty = {};

    // Reads the inserted row back into 'rekord', so that its generated ID is ready for the rows
    // that refer to it.
    template <class R>
    void wstaw(const db::TableDesc<R> &opis, const QString &tabela, R &rekord)
    {
        db::SqlQuery q(db, opis.insertStatement(tabela));
        opis.bindRow(q, rekord);
        q.run();
        if (!q.next())
            throw std::runtime_error(QStringLiteral("Nie zapisano wiersza tabeli %1.").arg(tabela).toStdString());
        opis.readRow(q, rekord);
    }

    // Writes only the columns named; other fields changed in memory do not reach the table.
    template <class R>
    void zmien(const db::TableDesc<R> &opis, const QString &tabela, const R &rekord, const QStringList &kolumny)
    {
        db::SqlQuery q(db, opis.updateStatement(tabela, kolumny));
        opis.bindColumns(q, rekord, kolumny);
        q.run();
    }

    // 'reszta' is appended straight after the condition, so it must begin with a space. A missing
    // row is a plain runtime_error: ZapiszKorekte rolls back and passes it on instead of showing a
    // warning.
    template <class R>
    R wiersz(const db::TableDesc<R> &opis, const QString &tabela, qint32 id, const QString &reszta = {})
    {
        db::SqlQuery q(db, QStringLiteral("select %1 from %2 where id = :id%3").arg(opis.selectList(), tabela, reszta));
        q.bind(QStringLiteral(":id"), id).run();
        if (!q.next())
            throw std::runtime_error(
                QStringLiteral("Brak wiersza %1 tabeli %2.").arg(id).arg(tabela).toStdString());
        R r{};
        opis.readRow(q, r);
        return r;
    }

    void naglowekZwrotu(db::TDokNrGen &gen)
    {
        const sales::TSalesTables &t = sales::SalesTables(0);
        sales::TdmDokRozch &d = *k.DokRozchZwrot;
        d.NadajNrTrans();
        // Kept in the engine because each sale line of the return stores this number.
        k.FNrTransakcji = d.NrTrans();
        QString nr;
        if (gen.GetDokNrOK(kTypDokZwrotu, 0, nr, k.FDataKorekty) != 1)
            throw std::runtime_error("Nie można pobrać numeru dokumentu zwrotu.");
        db::TRecNaglDokRozch n;
        n.TypDok = kTypDokZwrotu;
        n.NrDok = nr;
        n.Data = n.DataSprzedazy = db::DateTimeToData(k.FDataKorekty);
        n.Czas = n.CzasSprzedazy = db::DateTimeToCzas(k.FDataKorekty);
        n.UzytkownikId = uzytkownik;
        n.TypTransakcji = k.FTypTransakcji;
        n.NrTransakcji = k.FNrTransakcji;
        n.StanDokumentu = 16;
        n.DodID = 0;
        // Only the first 10 characters of the receipt number are kept.
        n.MPK = QString(k.m_naglPZ.NrDok).left(10);
        wstaw(db::TNaglDokRozchDAccess::Desc(), t.NaglDokRozch, n);
        zwrotID = n.ID;
    }

    void naglowekKorekty(db::TDokNrGen &gen)
    {
        TRegAccess *reg = k.Globalne();
        // Series 1 needs both the setting and a PW receipt, in upper or lower case; all else is
        // numbered in series 0.
        const bool pw = reg
                        && reg->ReadBool(QStringLiteral("Dokumenty"), QStringLiteral("PZDostWewnOddzielnaNumeracja"), false)
                        && QString(k.m_naglPZ.TransDesc).toUpper() == QLatin1String("PW");
        QString nr;
        qint32 licznik = 0;
        gen.GetDokNr(kTypDokKorektyPZ, pw ? 1 : 0, nr, licznik, k.FDataKorekty);
        if (gen.ReleaseOK(nr, licznik) != 1)
            throw std::runtime_error("Nie można pobrać numeru korekty dokumentu przychodu.");
        TRecNaglKorPrzych h;
        h.NaglDokPrzychID = k.FDokPrzychID;
        h.NaglDokRozchID = zwrotID;
        h.Numer = nr;
        h.UzytkownikID = uzytkownik;
        h.Uwagi = k.FPrzyczyna;
        h.Data = k.FDataKorekty;
        h.DataWystDokZak = k.DataWystDokZak;
        h.DataWplywuDokZak = k.DataWplywuDokZakupu;
        h.NrDokZak = k.NrDokZak;
        h.FormaPlID = k.FormaPlID;
        // Issued on the 1st and payable on the 15th gives 14.
        h.TerminPl = dniMiedzy(k.DataWystDokZak, k.DataPlatnosci);
        wstaw(NaglKorPrzychDesc(), QStringLiteral("naglkorprzych"), h);
        korektaID = h.NaglKorPrzychID;
    }

    // Takes one batch back. Reads and the stock check come first, then stock, sale line and return
    // position, and last the receipt line, whose old values must be saved before they change.
    void pozycja(const TPozKorPZ &p)
    {
        const sales::TSalesTables &t = sales::SalesTables(0);
        // Read once per save: a second batch of the same receipt line goes on from the values the
        // first one left. Nothing more is inserted into this hash during the call, so the
        // reference L stays valid.
        if (!przychody.contains(p.PozDokPrzychID))
            przychody.insert(p.PozDokPrzychID,
                             wiersz(db::TPozDokPrzychDAccess::Desc(), QStringLiteral("pozdokprzych"), p.PozDokPrzychID));
        db::TRecPozDokPrzych &L = przychody[p.PozDokPrzychID];
        const db::TRecPozTow G = wiersz(db::TPozTowDAccess::Desc(), QStringLiteral("poztow"), p.PozTowID);
        const db::TRecVAT vat = wiersz(db::TVATDAccess::Desc(), QStringLiteral("vat"), G.VATID);
        // Taken for the rest of the transaction: a sale cannot draw on it
        // between the check and the write.
        const db::TRecPozMag M =
            wiersz(db::TPozMagDAccess::Desc(), QStringLiteral("pozmag"), p.PozMagID, QStringLiteral(" for update"));
        const bool paliwo = G.TypPozTow == 1;

        const Currency q = p.Ilosc;
        // Converts purchase units to sale units by the line's own ratio: 10 cartons received as
        // 120 pieces, 2 returned, gives 24. A line with quantity 0 has no ratio and is taken one
        // to one. The product of two scaled values may not fit in 64 bits, hence __int128.
        const Currency s = L.Ilosc == Currency() ? q : Currency::fromRatio(__int128(q.raw()) * L.IloscSprz.raw(), L.Ilosc.raw());
        // Both sides are in sale units, and returning the exact remainder is allowed. The batch is
        // read again on each call, so one listed twice is checked against its already reduced
        // stock.
        if (M.Ilosc < s)
            throw EKorektaPZ(k.m_txtMaloTowaru + QLatin1Char(' ') + QString(G.Nazwa) + QStringLiteral("!!!"));

        db::SqlQuery b(db, QStringLiteral("update pozmag set ilosc = ilosc - :s where id = :id"));
        b.bind(QStringLiteral(":s"), s).bind(QStringLiteral(":id"), M.ID).run();
        // Without coalesce a null stock would stay null after the subtraction.
        db::SqlQuery g(db, QStringLiteral("update poztow set stanaktglob = coalesce(stanaktglob, 0) - :s, "
                                          "stanaktmagsp = coalesce(stanaktmagsp, 0) - :s where id = :id"));
        g.bind(QStringLiteral(":s"), s).bind(QStringLiteral(":id"), G.ID).run();

        // Price is part of the key: the same goods in batches of two prices make two sale lines
        // and two positions.
        const QPair<qint32, qint32> klucz{G.ID, M.CenaSprzedazy};
        auto linia = linie.find(klucz);
        if (linia != linie.end()) {
            linia->Ilosc = linia->Ilosc + s;
            zmien(db::TPozTrSprzDAccess::Desc(), t.PozTrSprz, *linia, {QStringLiteral("Ilosc")});
        } else {
            db::TRecPozTrSprz tr;
            tr.Numer = k.FNrTransakcji;
            tr.PozTowID = G.ID;
            tr.Data = db::DateTimeToData(k.FDataKorekty);
            tr.Czas = db::DateTimeToCzas(k.FDataKorekty);
            tr.TypDok = kTypDokZwrotu;
            tr.VatWartProc = vat.Wartosc;
            tr.VatSymbol = vat.Symbol;
            tr.UzytkownikID = uzytkownik;
            tr.JedSprzedID = M.JedSprzedId;
            tr.Ilosc = s;
            tr.CenaJedn = M.CenaSprzedazy;
            tr.TypTransakcji = k.FTypTransakcji;
            // Comes from the receipt line that opened this sale line; lines merged later do not
            // change it.
            tr.EAN = QString(L.EAN);
            wstaw(db::TPozTrSprzDAccess::Desc(), t.PozTrSprz, tr);
            linia = linie.insert(klucz, tr);
        }

        // Written for each batch even when the sale line is shared, with this batch's quantity and
        // not the line's total.
        db::TRecPozTrPozMag l;
        l.PozMagID = M.ID;
        l.PozTrID = linia->ID;
        l.Ilosc = s;
        wstaw(db::TPozTrPozMagDAccess::Desc(), t.PozTrPozMag, l);

        // Gross in grosze of the quantity (litres for fuel) at the batch's price.
        const auto kwota = [paliwo](Currency ilosc, qint32 cena) {
            // For fuel 'ilosc' is in hundredths of a litre, hence the extra 100: 1234 at 600
            // grosze gives 7404. For other goods 3 at 250 gives 750.
            return qint32(RoundHalfUpRatio(__int128(ilosc.raw()) * cena, __int128(paliwo ? 100 : 1) * Currency::kScale));
        };
        auto poz = pozycje.find(klucz);
        if (poz != pozycje.end()) {
            poz->Ilosc = poz->Ilosc + s;
            // Recomputed from the total so that rounding happens once: two halves at 101 would add
            // up to 51 + 51 = 102, the whole gives 101.
            poz->Kwota = kwota(poz->Ilosc, poz->CenaJed);
            zmien(db::TPozDokRozchDAccess::Desc(), t.PozDokRozch, *poz, {QStringLiteral("Ilosc"), QStringLiteral("Kwota")});
        } else {
            db::TRecPozDokRozch r;
            r.PozTransakcID = linia->ID;
            r.NaglDokRozchID = zwrotID;
            r.PozTowID = G.ID;
            r.PozTowNazwa = QString(G.Nazwa);
            r.VatSymbol = linia->VatSymbol;
            r.VatWartProc = linia->VatWartProc;
            r.Lp = ++lp;
            r.Ilosc = s;
            r.CenaJed = r.CenaJednPrzedRabatem = linia->CenaJedn;
            r.JedSprzedId = linia->JedSprzedID;
            r.Kwota = kwota(s, r.CenaJed);
            r.SWW = QString(G.SWW);
            r.EAN = QString(linia->EAN);
            wstaw(db::TPozDokRozchDAccess::Desc(), t.PozDokRozch, r);
            poz = pozycje.insert(klucz, r);
        }

        // Must come after the position, whose ID it stores, and before L is changed below, as it
        // keeps the line's earlier price, net value and quantity. Further batches of the line add
        // no row.
        if (!korekty.contains(L.ID)) {
            TRecPozKorPrzych pk;
            pk.NaglKorPrzychID = korektaID;
            pk.PozDokPrzychID = L.ID;
            pk.PozDokRozchID = poz->ID;
            pk.PozTowID = G.ID;
            pk.CenaZakupu = zSetnych(L.CenaJed);
            pk.ZakupNetto = L.ZakupNetto;
            pk.IloscPrzedK = L.IloscPoK;
            wstaw(PozKorPrzychDesc(), QStringLiteral("pozkorprzych"), pk);
            korekty.insert(L.ID, pk);
        }

        // The receipt line counts fuel in litres, while the stock above was reduced in hundredths:
        // 1234 there is 12.34 here.
        const Currency q2 = paliwo ? zSetnych(q) : q;
        const Currency s2 = paliwo ? zSetnych(s) : s;
        // The net value shrinks in proportion to the quantity: 200 for 10, with 3 returned, leaves
        // 140. This needs IloscPoK from before the subtraction below. A zero quantity would divide
        // by zero, so it takes the other branch.
        if (L.IloscPoK != Currency() && L.CenaJed != Currency())
            L.ZakupNetto = RoundDecRatio(4, __int128(L.ZakupNetto.raw()) * (L.IloscPoK - q2).raw(),
                                         __int128(L.IloscPoK.raw()) * Currency::kScale);
        else
            L.ZakupNetto = Currency();
        L.IloscPoK = L.IloscPoK - q2;
        L.IloscPoKSprz = L.IloscPoKSprz - s2;
        zmien(db::TPozDokPrzychDAccess::Desc(), QStringLiteral("pozdokprzych"), L,
              {QStringLiteral("ZakupNetto"), QStringLiteral("IloscPoK"), QStringLiteral("IloscPoKSprz")});
        // Only the quantity after moves on with each batch. A line of 10 returned in batches of 2
        // and 3 ends with IloscPrzedK 10 and IloscPoK 5.
        TRecPozKorPrzych &pk = korekty[L.ID];
        pk.IloscPoK = L.IloscPoK;
        zmien(PozKorPrzychDesc(), QStringLiteral("pozkorprzych"), pk, {QStringLiteral("IloscPoK")});

        // Sends the quantity left on the line, not the difference.
        if (paliwo)
            zapiszIloscWCentrali(L.IloscPoKSprz);
    }

    void zapiszIloscWCentrali(Currency ilosc)
    {
        TRegAccess *reg = k.Globalne();
        if (!reg || !reg->ReadBool(QStringLiteral("Redu3"), QStringLiteral("CenaZakupuZdalnie"), false))
            return;
        fuel::ICentralaDokumentow *c = k.m_srodowisko.Centrala ? k.m_srodowisko.Centrala() : fuel::CentralaProgramu(reg);
        // No head office object counts as no connection; with the setting on, the save does not go
        // through without it.
        const fuel::ICentralaDokumentow::Wynik w =
            c ? c->ZapiszIlosc(QString(k.m_naglPZ.OdbiorcaDok), ilosc) : fuel::ICentralaDokumentow::BrakPolaczenia;
        if (w == fuel::ICentralaDokumentow::Wolny)
            return;
        prompt().message({}, Prompt::Critical, QStringLiteral("Błąd"),
                         w == fuel::ICentralaDokumentow::BrakPolaczenia ? kBrakCentrali : kBladCentrali, Prompt::Ok);
        // Undoes the whole save, not just this batch; ZapiszKorekte then shows this text after the
        // message above.
        throw EKorektaPZ(kBladCentrali);
    }
};

// Expects an open transaction on m_db and leaves commit and rollback to ZapiszKorekte.
void TKorPZ::zapisz()
{
    // Read once, so both headers, the sale lines and the numbering share one moment.
    FDataKorekty = Zegar().now();
    const QString typ = QString(m_naglPZ.TypTransakcji);
    FTypTransakcji = typ == QLatin1String("D")   ? QStringLiteral("DK")
                     : typ == QLatin1String("H") ? QStringLiteral("HK")
                                                 : QStringLiteral("CK");
    sales::TDokRozchSrodowisko srodowisko;
    srodowisko.Zegar = m_srodowisko.Zegar;
    // Frees the previous save's engine before the new one is built; assignment alone would have
    // both alive for a moment.
    DokRozchZwrot.reset();
    DokRozchZwrot = std::make_unique<sales::TdmDokRozch>(m_db, std::move(srodowisko));
    sales::TdmDokRozch &d = *DokRozchZwrot;
    d.SetWlasciciel(0);
    d.Nowy();
    d.SetTypTransakcji(FTypTransakcji);
    if (KorektaId > 0) {
        d.SetKorektaID(KorektaId);
        d.SetKorektaNazwa(KorektaNazwa);
        d.SetKorektaKod(KorektaKod);
    }

    Zapis z{*this, m_db, m_srodowisko.UzytkownikID ? m_srodowisko.UzytkownikID : UzytkownikDesc().ID};
    const std::unique_ptr<db::TDokNrGen> gen = db::TDokNrGen::CreateSession(m_db, m_srodowisko.Zegar);
    z.naglowekZwrotu(*gen);
    // No reason, no row. The row is keyed by the return's ID, so the header has to exist.
    if (!FPrzyczyna.isEmpty()) {
        db::TRecDodNaglDokRozch dod{z.zwrotID, FPrzyczyna};
        z.wstaw(db::TUwagiDAccess::Desc(), QStringLiteral("dodnagrozch"), dod);
    }
    z.naglowekKorekty(*gen);
    for (const TPozKorPZ &p : m_pozKor)
        z.pozycja(p);

    // Opened only now, when its positions are in the tables, so that the totals cover every batch.
    d.Otworz(z.zwrotID);
    d.PodliczDokument();
    d.ZapiszKorektaSlownik();

    // Sets the bit and keeps the others: 16 becomes 528, and a receipt corrected before stays as
    // it is. A null state counts as 0.
    db::SqlQuery s(m_db, QStringLiteral("update nagldokprzych set standokumentu = vxl_bit_or(coalesce(standokumentu, 0), "
                                        ":bit) where id = :id"));
    s.bind(QStringLiteral(":bit"), kStanPZKorygowany).bind(QStringLiteral(":id"), FDokPrzychID).run();
    m_zwrotID = z.zwrotID;
    m_ostatniaKorekta = z.korektaID;
}

// The batches stay in PozKor after a commit, so a caller must empty or replace them before saving
// again.
bool TKorPZ::ZapiszKorekte()
{
    db::Transaction tx = db::Transaction::begin(m_db);
    try {
        zapisz();
        tx.commitOrThrow();
        return true;
    } catch (const EKorektaPZ &e) {
        // Rolled back before the message, so the batch locks are not held while the user reads it.
        tx.rollback();
        // Also forgets an earlier successful save, so DrukujKorekte(0) prints nothing after a
        // failure.
        m_zwrotID = m_ostatniaKorekta = 0;
        prompt().message({}, Prompt::Warning, QStringLiteral("Ostrzeżenie"), e.text(), Prompt::Ok);
        return false;
    } catch (...) {
        // Catches a failed commit too.
        tx.rollback();
        m_zwrotID = m_ostatniaKorekta = 0;
        throw;
    }
}

void TKorPZ::DrukujKorekte(qint32 ID)
{
    const qint32 id = ID != 0 ? ID : m_ostatniaKorekta;
    if (id == 0)
        return;
    if (m_srodowisko.Drukuj) {
        m_srodowisko.Drukuj(id);
        return;
    }
    const int kod = DrukujSzablonKorektyPZ(id);
    // A failed printout is only logged, as the correction is already stored and can be printed
    // again by its ID.
    if (kod != 0)
        WriteLogFile(QStringLiteral("KorektaPZ.log"), QStringLiteral("Wydruk korekty %1: kod %2").arg(id).arg(kod));
}

} // namespace vask::purchases
