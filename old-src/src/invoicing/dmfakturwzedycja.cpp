// Building and editing a collective invoice.

#include "invoicing/dmfakturwzint.h"

#include "core/util/rounding.h"
#include "db/session/doclookups.h"
#include "db/sql/transaction.h"
#include "invoicing/dmrefdok.h"
#include "sales/dmefaksprz.h"
#include "sales/ksefswitches.h"
#include "sales/sumdokrozch.h"

namespace vask::invoicing {

using namespace fakturwz;

namespace {

// Builds, edits, previews and totals one collective invoice at a time. The invoice is held twice,
// as database rows and as members (m_faktura, m_fakPoz, m_fakWZ, m_wz), and methods that change
// rows reload or patch the members to match. An edit runs inside a transaction opened by
// OtworzDoEdycji and ended by EdycjaFaktury, while DodajWZ, UsunWZ and EdytujPozFak each set a
// savepoint so that a failed step can be undone alone. The payment list in m_eFakSprz is outside
// the database's reach and is corrected by hand after such an undo. Links in RefDok record which
// delivery position went into which invoice position, and removal depends on them.
const Currency kSto = Currency::fromInt(100);
const Currency kProgSplitPayment = Currency::fromInt(15000);

// A fuel position's value in grosze: hundredths of a litre x grosze / 100,
// rounded by RoundHalfUp's rule with its bias (worked out exactly).
Currency wartoscPaliwa(Currency ilosc, Currency cenaJed)
{
    // For example 12.34 litres at 6.57 arrive as 1234 and 657: 1234 x 657 / 100 = 8107.38, which
    // gives 8107 grosze.
    return Currency::fromInt(RoundHalfUpRatio(ilosc.mulDiv(cenaJed, kSto).raw(), Currency::kScale));
}

} // namespace

// Inserts the header by selecting from the customer's row, so the address and tax data are copied
// and later changes to the customer do not alter the invoice. It also leaves the customer's
// payment form and term in FVFormaPl and FVTerminPl for the payment row. Needs an open transaction
// if the caller wants to be able to drop the header.
void TdmFakturWZ::wstawNaglowek(qint32 kontrahID, bool gotowka, bool splitPayment)
{
    db::SqlQuery k(m_db, QStringLiteral("select FormaPl, TerminPl from Kontrahent where ID = :ID"));
    k.bind(QStringLiteral(":ID"), kontrahID);
    k.run();
    if (k.next()) {
        FVFormaPl = qint32(k.integer(QStringLiteral("FormaPl")));
        FVTerminPl = qint32(k.integer(QStringLiteral("TerminPl")));
    } else {
        FVFormaPl = FVTerminPl = 0;
    }
    const QDateTime t = teraz();
    // The payer is joined with a left join, so a customer without one still gets a header, with
    // null payer data and both payer flags 0.
    db::SqlQuery h(m_db, QStringLiteral(
        "insert into NaglDokRozch (ID, TypDok, Data, DotyczyTypDok, StanDokumentu, TypTransakcji, KasaID, "
        "WalutaDzien, DataSprzedazy, NrDok, NrKartaKierowca, NrKartaAuto, MPK, NumerRej, PlatnikID, "
        "ResztaDoZaplaty, IdKierowca, IdAuto, RazemWartosc, RazemRabat, OdsetkiWartosc, DotyczyDokID, KontoID, "
        "RazemVAT, OdsetkiProcent, DodID, LicznikKM, NrTransakcji, WalutaRazemWartosc, WalutaID, WalutaKurs, "
        "WalutaON, SplitPayment, UzytkownikID, KontrahID, KontrahKodKraju, KontrahJST, KontrahTP, NIP, "
        "KontrahNazwa, REGON, Miejscowosc, KodPoczt, UlicaNumer, Poczta, PlatnikNazwa, PlatnikNIP, "
        "PlatnikMiejscowosc, PlatnikKodPoczt, PlatnikREGON, PlatnikUlicaNumer, PlatnikPoczta, PlatnikKodKraju, "
        "PlatnikJST, PlatnikTP) "
        "select 0, 1, :Data, 3, :Stan, 'L', :KasaID, :Data, :PustaData, null, null, null, null, null, "
        "case when coalesce(K.PlatnikID, 0) > 0 then K.PlatnikID else 0 end, "
        "0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, :SplitPayment, :Uzytkownik, K.ID, K.KodKraju, "
        "case when (coalesce(K.Opcje, 0) & 2097152) <> 0 then 1 else 0 end, "
        "case when (coalesce(K.Opcje, 0) & 2048) <> 0 then 1 else 0 end, K.NIP, K.Nazwa, K.REGON, K.Miejscowosc, "
        "K.KodPoczt, K.UlicaNumer, K.Poczta, P.Nazwa, P.NIP, P.Miejscowosc, P.KodPoczt, P.REGON, P.UlicaNumer, "
        "P.Poczta, P.KodKraju, "
        "case when P.ID is null then 0 when (coalesce(P.Opcje, 0) & 2097152) <> 0 then 1 else 0 end, "
        "case when P.ID is null then 0 when (coalesce(P.Opcje, 0) & 2048) <> 0 then 1 else 0 end "
        "from Kontrahent K left join Kontrahent P on P.ID = K.PlatnikID and coalesce(K.PlatnikID, 0) > 0 "
        "where K.ID = :KontrahID returning ID"));
    h.bind(QStringLiteral(":Data"), t).bind(QStringLiteral(":Stan"), sdWPrzygotowaniu | (gotowka ? sdWZGotowka : 0));
    h.bind(QStringLiteral(":KasaID"), kasa()).bind(QStringLiteral(":PustaData"), sales::ProgramValues().PustaData);
    h.bind(QStringLiteral(":SplitPayment"), splitPayment ? 1 : 0).bind(QStringLiteral(":Uzytkownik"), uzytkownik());
    h.bind(QStringLiteral(":KontrahID"), kontrahID);
    h.run();
    // The insert takes its row from Kontrahent, so an unknown customer inserts nothing and returns
    // no ID.
    if (!h.next())
        throw EFakturWZ(QStringLiteral("Nie znaleziono kontrahenta %1.").arg(kontrahID));
    czytajFakture(qint32(h.integer(0)), m_db);
    m_fakturaWEdycji = true;
}

// Creates an empty invoice and opens it in the editor. A KontrahID of 0 asks the view for a
// customer, and 0 is returned when none is chosen. The transaction is not ended here:
// EdycjaFaktury saves or rejects it, so a cancelled editor also drops the new header. The id is
// returned in both cases.
qint32 TdmFakturWZ::NowaFaktura(qint32 KontrahID, const TWalutaFV &)
{
    if (KontrahID == 0) {
        KontrahID = m_env.Widok ? m_env.Widok->WybierzKontrahenta() : 0;
        if (KontrahID != 0)
            UstawTypWZ(KontrahID);
    }
    if (KontrahID == 0)
        return 0;
    RozpocznijTransakcje();
    qint32 id = 0;
    try {
        wstawNaglowek(KontrahID, FWZGotowka, !FWZGotowka && WszystkieFVWZSplitPayment);
        id = m_faktura.ID;
        if (FWZGotowka) {
            run(m_db, QStringLiteral("delete from FPLDok where TableDok = 18 and DokID = :DokID"),
                {{QStringLiteral(":DokID"), id}});
            m_eFakSprz->ClearFormPlat();
        } else {
            // The row carries zero amounts for now but keeps form and term, which otworzDlaEdycji
            // reads back from the payment rows. ZapiszEdycjeFaktury replaces it with the real
            // amounts.
            zapiszFormePlKredytu(id, FVFormaPl, FVTerminPl, Currency(), Currency());
        }
    } catch (...) {
        OdrzucZmiany();
        ZamknijFakture();
        throw;
    }
    EdycjaFaktury(id);
    return id;
}

// Loads an invoice and everything the editor shows. An id of 0 means the current row of the
// invoice list. The list of free delivery documents is loaded only with zWolnymi, which the
// preview leaves off.
void TdmFakturWZ::otworzDlaEdycji(qint32 id, bool zWolnymi)
{
    if (id == 0 && m_biezacaFaktZest >= 0 && m_biezacaFaktZest < m_faktZest.size())
        id = m_faktZest.at(m_biezacaFaktZest).ID;
    const std::optional<db::TRecFplDok> forma = pierwszaFormaPl(m_db, id);
    FVTerminPl = forma ? forma->TerminPl : 0;
    FVFormaPl = forma ? forma->FormaPlID : 0;
    czytajFakture(id, m_db);
    // czytajFakture reports a missing invoice through this flag, so it has to be tested before
    // m_faktura is used.
    if (!m_fakturaOtwarta)
        throw EFakturWZ(QStringLiteral("Nie znaleziono faktury %1.").arg(id));
    // The kind comes from the state bit wstawNaglowek stored, not from whatever was set for the
    // previous invoice. The branches below depend on it.
    SetWZGotowka((m_faktura.StanDokumentu & sdWZGotowka) != 0);
    // A credit invoice without a usable payment row falls back to the customer's own form and
    // term.
    if (!FWZGotowka && FVFormaPl == 0) {
        db::SqlQuery k(m_db, QStringLiteral("select FormaPl, TerminPl from Kontrahent where ID = :ID"));
        k.bind(QStringLiteral(":ID"), m_faktura.KontrahID);
        k.run();
        if (k.next()) {
            FVFormaPl = qint32(k.integer(QStringLiteral("FormaPl")));
            FVTerminPl = qint32(k.integer(QStringLiteral("TerminPl")));
        }
    }
    if (FWZGotowka) {
        m_eFakSprz->ClearFormPlat();
        m_eFakSprz->AddFormPlDok(id);
    }
    OtworzFakPoz();
    OtworzFakWZ();
    if (zWolnymi) {
        m_wzKontrahID = m_faktura.KontrahID;
        m_makra->wzNieFlotowe = !(flota() && naStacji());
        m_makra->wzDostep = m_env.DostepDoDokumentowOdDaty.isValid();
        OtworzWZ();
    }
}

// Reads first and opens the transaction after that, and only then marks the invoice as being
// edited.
void TdmFakturWZ::OtworzDoEdycji(qint32 FakturaID)
{
    try {
        otworzDlaEdycji(FakturaID, true);
        RozpocznijTransakcje();
        m_fakturaWEdycji = true;
    } catch (...) {
        // Reading may fail while the transaction from NowaFaktura is still open, so the changes
        // are rejected even if this method has not opened one itself.
        OdrzucZmiany();
        ZamknijFakture();
        throw;
    }
}

// Resets the state in memory only and writes nothing, so the transaction has to be saved or
// rejected separately. The cursors go to -1, which the range checks in DodajWZ, UsunWZ and
// EdytujPozFak treat as no selection.
void TdmFakturWZ::ZamknijFakture()
{
    m_makra->wzDostep = false;
    m_fakturaOtwarta = false;
    m_fakturaWEdycji = false;
    m_fakPozOtwarte = false;
    m_wzOtwarte = false;
    m_faktura = TFakturaNagl();
    m_fakPoz.clear();
    m_fakWZ.clear();
    m_wz.clear();
    m_biezacyWZ = m_biezacyFakWZ = m_biezacaPozFak = -1;
}

void TdmFakturWZ::EdycjaFaktury(qint32 FakturaID)
{
    try {
        OtworzDoEdycji(FakturaID);
        // Without a view the result is false and the changes are rejected, as if the user had
        // cancelled.
        const bool ok = m_env.Widok && m_env.Widok->PokazEdytor(*this, false);
        if (ok)
            ZapiszZmiany();
        else
            OdrzucZmiany();
    } catch (...) {
        // When OtworzDoEdycji was the one that threw, it has already rejected and closed. Both
        // calls must therefore bear being made twice.
        OdrzucZmiany();
        ZamknijFakture();
        throw;
    }
    ZamknijFakture();
    if (m_faktZestOtwarte)
        FiltrujFaktZest(m_orderFaktZest);
}

// Read-only counterpart of EdycjaFaktury: it starts no transaction, ignores the editor's answer
// and just closes the invoice afterwards.
void TdmFakturWZ::PodgladFaktury(qint32 FakturaID)
{
    try {
        otworzDlaEdycji(FakturaID, false);
        if (m_env.Widok)
            m_env.Widok->PokazEdytor(*this, true);
    } catch (...) {
        ZamknijFakture();
        throw;
    }
    ZamknijFakture();
}

// ---------------------------------------------------------------- positions

TWZPozWiersz TdmFakturWZ::cenaPoKorekcieWZ(const TWZPozWiersz &poz) const
{
    TWZPozWiersz p = poz;
    // Only the price before discount and the discounts come from the latest correction (TypDok
    // 29). Quantity and final price stay as the caller's query gave them. Two corrections with the
    // same date are decided by the higher ID.
    db::SqlQuery q(m_db, QStringLiteral("select KP.CenaJednPrzedRabatem, KP.RabatProc, KP.RabatWartosc "
                                        "from PozDokRozch KP join NaglDokRozch KN on KN.ID = KP.NaglDokRozchID "
                                        "where KN.TypDok = 29 and KP.DotyczyPozID = :ID "
                                        "order by KN.Data desc, KN.ID desc limit 1"));
    q.bind(QStringLiteral(":ID"), poz.ID);
    q.run();
    if (q.next()) {
        p.CenaJednPrzedRabatem = q.currency(QStringLiteral("CenaJednPrzedRabatem"));
        p.RabatProc = q.currency(QStringLiteral("RabatProc"));
        p.RabatWartosc = q.currency(QStringLiteral("RabatWartosc"));
    }
    return p;
}

// Finds the invoice position that a new one can be merged into, or returns -1. All ten compared
// fields must be equal, so the same product at another price or discount stays a separate
// position. Quantity, value and LP are left out because they may differ.
qint32 TdmFakturWZ::znajdzTakaSamaPozycje(const TFakPozWiersz &n) const
{
    for (int i = 0; i < m_fakPoz.size(); ++i) {
        const TFakPozWiersz &p = m_fakPoz.at(i);
        if (p.PozTowID == n.PozTowID && p.CenaJed == n.CenaJed && p.CenaJednPrzedRabatem == n.CenaJednPrzedRabatem
            && p.JedSprzedID == n.JedSprzedID && p.RabatProc == n.RabatProc && p.RabatWartosc == n.RabatWartosc
            && p.VatWartProc == n.VatWartProc && p.SWW == n.SWW && p.EAN == n.EAN && p.PozTowNazwa == n.PozTowNazwa)
            return i;
    }
    return -1;
}

Currency TdmFakturWZ::wartoscPozycji(const TFakPozWiersz &p) const
{
    // Products of type 1 carry their quantity in hundredths, the others in whole units.
    // Multiplying a fuel quantity directly would make the value a hundred times too large. The
    // const_cast is there because GeTypPoztow is not const.
    if (const_cast<TdmFakturWZ *>(this)->GeTypPoztow(p.PozTowID) == 1)
        return wartoscPaliwa(p.Ilosc, p.CenaJed);
    return p.Ilosc.multipliedBy(p.CenaJed, 4);
}

Currency TdmFakturWZ::walutaCenaJed(Currency cenaJed, const TWalutaFV &waluta)
{
    // The result is in hundredths of a hundredth: 645 grosze at a rate of 4.30 gives 645 x 100 /
    // 4.30 = 15000, that is 1.5000. With the currency off or a rate of 0 the price is 0, which
    // also avoids dividing by zero.
    if (waluta.FVWalutaOn && waluta.FVWalutaKurs > Currency())
        return cenaJed.mulDiv(kSto, waluta.FVWalutaKurs, 4);
    return Currency();
}

// Inserts a position whose ID is 0 and updates it otherwise, then brings m_fakPoz in line. Callers
// may rely on a new position being the last in the list, with its database ID filled in.
void TdmFakturWZ::zapiszPozycje(const TFakPozWiersz &p)
{
    const bool nowa = p.ID == 0;
    db::SqlQuery q(m_db, nowa ? QStringLiteral(
        "insert into PozDokRozch (ID, PozTransakcID, NaglDokRozchID, PozTowID, PozTowNazwa, VatSymbol, LP, Ilosc, "
        "VatWartProc, CenaJed, JedSprzedID, DodID, RabatProc, RabatWartosc, Kwota, SWW, CenaJednPrzedRabatem, EAN, "
        "NaglTrID, DotyczyPozID, WalutaCenaJed) values (0, 0, :Nagl, :PozTowID, :PozTowNazwa, :VatSymbol, :LP, "
        ":Ilosc, :VatWartProc, cast(:CenaJed as numeric), :JedSprzedID, 0, cast(:RabatProc as numeric), "
        "cast(:RabatWartosc as numeric), cast(:Kwota as numeric), :SWW, cast(:CenaPrzed as numeric), :EAN, "
        ":NaglTrID, 0, cast(:WalutaCenaJed as numeric)) returning ID")
                                : QStringLiteral(
        "update PozDokRozch set PozTowID = :PozTowID, PozTowNazwa = :PozTowNazwa, VatSymbol = :VatSymbol, LP = :LP, "
        "Ilosc = :Ilosc, VatWartProc = :VatWartProc, CenaJed = cast(:CenaJed as numeric), JedSprzedID = :JedSprzedID, "
        "RabatProc = cast(:RabatProc as numeric), RabatWartosc = cast(:RabatWartosc as numeric), "
        "Kwota = cast(:Kwota as numeric), SWW = :SWW, CenaJednPrzedRabatem = cast(:CenaPrzed as numeric), EAN = :EAN, "
        "NaglTrID = :NaglTrID, WalutaCenaJed = cast(:WalutaCenaJed as numeric) where ID = :ID returning ID"));
    if (nowa)
        q.bind(QStringLiteral(":Nagl"), m_faktura.ID);
    else
        q.bind(QStringLiteral(":ID"), p.ID);
    q.bind(QStringLiteral(":PozTowID"), p.PozTowID).bind(QStringLiteral(":PozTowNazwa"), p.PozTowNazwa);
    q.bind(QStringLiteral(":VatSymbol"), p.VatSymbol).bind(QStringLiteral(":LP"), p.LP);
    q.bind(QStringLiteral(":Ilosc"), p.Ilosc).bind(QStringLiteral(":VatWartProc"), p.VatWartProc);
    // The integer columns take the values as numerics; the server rounds them.
    q.bind(QStringLiteral(":CenaJed"), p.CenaJed).bind(QStringLiteral(":JedSprzedID"), p.JedSprzedID);
    q.bind(QStringLiteral(":RabatProc"), p.RabatProc);
    q.bind(QStringLiteral(":RabatWartosc"), p.RabatWartosc);
    q.bind(QStringLiteral(":Kwota"), p.Kwota).bind(QStringLiteral(":SWW"), p.SWW);
    q.bind(QStringLiteral(":CenaPrzed"), p.CenaJednPrzedRabatem).bind(QStringLiteral(":EAN"), p.EAN);
    q.bind(QStringLiteral(":NaglTrID"), p.NaglTrID).bind(QStringLiteral(":WalutaCenaJed"), p.WalutaCenaJed);
    q.run();
    // Both statements return the ID, so an update that matches no row fails here as well, before
    // the list in memory is touched.
    if (!q.next())
        throw EFakturWZ(QStringLiteral("Nie zapisano pozycji faktury."));
    TFakPozWiersz zapisana = p;
    zapisana.ID = qint32(q.integer(0));
    if (nowa) {
        m_fakPoz << zapisana;
        return;
    }
    for (TFakPozWiersz &x : m_fakPoz)
        if (x.ID == p.ID)
            x = zapisana;
}

// The Dotyczy pair names the source, a delivery document or its position, and the other pair the
// invoice side. pozycjaFakturyDlaPozWZ and the deletes in UsunWZ rely on this direction.
void TdmFakturWZ::dodajLink(int typDotyczy, qint32 recDotyczy, int typ, qint32 rec)
{
    run(m_db, QStringLiteral("insert into  RefDok (ID_RefDok,ID_TypDotyczy,ID_RecDotyczy,ID_Typ,ID_Rec) "
                             "values (0,:TypDoktyczy,:RecDotyczy,:Typ,:Rec)"),
        {{QStringLiteral(":TypDoktyczy"), typDotyczy},
         {QStringLiteral(":RecDotyczy"), recDotyczy},
         {QStringLiteral(":Typ"), typ},
         {QStringLiteral(":Rec"), rec}});
}

// Adds one delivery position to the invoice. If an equal position exists its quantity grows,
// otherwise a new one is made. Deliveries of 10 and 5 at the same price become one position of 15
// with two links, and those links let UsunWZ take out either share.
void TdmFakturWZ::dodajPozycjeWZ(const TWZPozWiersz &wz, const TWalutaFV &waluta)
{
    TFakPozWiersz n;
    n.PozTowID = wz.PozTowID;
    n.PozTowNazwa = wz.PozTowNazwa;
    n.VatSymbol = wz.VatSymbol;
    n.VatWartProc = wz.VatWartProc;
    n.Ilosc = wz.PoKorIlosc;
    n.CenaJed = wz.PoKorCena;
    n.CenaJednPrzedRabatem = wz.CenaJednPrzedRabatem;
    n.RabatProc = wz.RabatProc;
    n.RabatWartosc = wz.RabatWartosc;
    n.JedSprzedID = wz.JedSprzedID;
    n.EAN = wz.EAN;
    n.SWW = wz.SWW;
    const int i = znajdzTakaSamaPozycje(n);
    TFakPozWiersz p;
    if (i >= 0) {
        p = m_fakPoz.at(i);
        p.Ilosc += n.Ilosc;
    } else {
        p = n;
    }
    // The value is recomputed from the merged quantity rather than added up, so rounding happens
    // once on the whole position.
    p.Kwota = wartoscPozycji(p);
    p.WalutaCenaJed = walutaCenaJed(p.CenaJed, waluta);
    zapiszPozycje(p);
    const qint32 pozID = i >= 0 ? p.ID : m_fakPoz.last().ID;
    dodajLink(dbaidPozDokRozch, wz.ID, dbaidPozDokRozch, pozID);
}

// Looks up, through RefDok, the position of the open invoice that took in the given delivery
// position, and returns 0 if there is none. The literal 9 has to match the dbaidPozDokRozch that
// dodajLink stores.
qint32 TdmFakturWZ::pozycjaFakturyDlaPozWZ(qint32 pozWZID) const
{
    db::SqlQuery q(m_db, QStringLiteral("select PDR.ID from PozDokRozch PDR join RefDok R on R.ID_Rec = PDR.ID "
                                        "and R.ID_Typ = 9 and R.ID_TypDotyczy = 9 and R.ID_RecDotyczy = :PozWZ "
                                        "where PDR.NaglDokRozchID = :FV order by PDR.ID limit 1"));
    q.bind(QStringLiteral(":PozWZ"), pozWZID).bind(QStringLiteral(":FV"), m_faktura.ID);
    q.run();
    return q.next() ? qint32(q.integer(0)) : 0;
}

// Moves the selected delivery document onto the open invoice: positions, payments for cash, totals
// and links. It does nothing without an open invoice, a valid selection or any positions.
void TdmFakturWZ::DodajWZ(const TWalutaFV &waluta)
{
    if (!m_fakturaOtwarta || m_biezacyWZ < 0 || m_biezacyWZ >= m_wz.size())
        return;
    const TWZWiersz wz = m_wz.at(m_biezacyWZ);
    const QList<TWZPozWiersz> poz = quWZPoz(wz.ID);
    if (poz.isEmpty())
        return;
    UstawPunktZapisu();
    bool dodanoFPl = false;
    try {
        for (const TWZPozWiersz &p : poz)
            dodajPozycjeWZ(cenaPoKorekcieWZ(p), waluta);
        if (FWZGotowka) {
            // The rollback to the savepoint cannot reach this list, so dodanoFPl remembers that
            // the entry was added and the catch block removes it.
            m_eFakSprz->AddFormPlDokWithKor(wz.ID, 29);
            dodanoFPl = true;
        }
        PrzenumerujLP();
        PodsumujFakture(waluta);
        zablokujNagl(m_db, wz.ID);
        // DotyczyDokID and the bit of value 8 mark the document as invoiced. The bitwise or leaves
        // its other state bits alone.
        run(m_db, QStringLiteral("update NaglDokRozch set DotyczyDokID = :FV, "
                                 "StanDokumentu = vxl_bit_or(coalesce(StanDokumentu, 0), 8) where ID = :ID"),
            {{QStringLiteral(":FV"), m_faktura.ID}, {QStringLiteral(":ID"), wz.ID}});
        run(m_db, QStringLiteral("update PozTrSprz set DokWtornyID = :p1 where ID in "
                                 "(select PozTransakcID from PozDokRozch where NaglDokRozchID = :p2)"),
            {{QStringLiteral(":p1"), m_faktura.ID}, {QStringLiteral(":p2"), wz.ID}});
        dodajLink(dbaidNaglDokRozch, wz.ID, dbaidNaglDokRozch, m_faktura.ID);
    } catch (...) {
        WrocDoPunktuZapisu();
        if (dodanoFPl)
            m_eFakSprz->UsunFormPlDokWithKor(wz.ID, 29);
        otworzPoWycofaniu();
        throw;
    }
    OtworzFakWZ();
    OtworzWZ();
}

// Reloads the members after a return to the savepoint, since they may still hold positions, IDs or
// totals the database has dropped.
void TdmFakturWZ::otworzPoWycofaniu()
{
    OtworzFakPoz();
    OdswiezFakture();
    OtworzFakWZ();
    OtworzWZ();
}

// Reverse of DodajWZ for the selected document of the invoice. Positions may be merged, so each
// delivery position only takes its own quantity out of the invoice position it was linked to.
void TdmFakturWZ::UsunWZ(const TWalutaFV &waluta)
{
    if (!m_fakturaOtwarta || m_biezacyFakWZ < 0 || m_biezacyFakWZ >= m_fakWZ.size())
        return;
    const TWZWiersz wz = m_fakWZ.at(m_biezacyFakWZ);
    const QList<TWZPozWiersz> poz = quFakWZPoz(wz.ID);
    if (poz.isEmpty())
        return;
    UstawPunktZapisu();
    bool usunietoFPl = false;
    try {
        for (const TWZPozWiersz &np : poz) {
            // The lookup goes through the link, so it has to come before the delete below.
            // Positions without a link on this invoice are skipped.
            const qint32 fid = pozycjaFakturyDlaPozWZ(np.ID);
            if (!fid)
                continue;
            run(m_db, QStringLiteral("delete from RefDok where ID_Typ = 9 and ID_Rec = :Rec and ID_TypDotyczy = 9 "
                                     "and ID_RecDotyczy = :RecDotyczy"),
                {{QStringLiteral(":Rec"), fid}, {QStringLiteral(":RecDotyczy"), np.ID}});
            int i = -1;
            for (int k = 0; k < m_fakPoz.size(); ++k)
                if (m_fakPoz.at(k).ID == fid)
                    i = k;
            if (i < 0)
                continue;
            TFakPozWiersz p = m_fakPoz.at(i);
            // A merged position of 15 loses 5 and stays with 10. Removing the other 10 then finds
            // nothing left over, since 10 < 10 is false, and deletes the row.
            if (np.PoKorIlosc < p.Ilosc) {
                p.Ilosc -= np.PoKorIlosc;
                p.Kwota = wartoscPozycji(p);
                zapiszPozycje(p);
            } else {
                run(m_db, QStringLiteral("delete from PozDokRozch where ID = :ID"), {{QStringLiteral(":ID"), fid}});
                m_fakPoz.removeAt(i);
            }
        }
        if (FWZGotowka) {
            m_eFakSprz->UsunFormPlDokWithKor(wz.ID, 29);
            usunietoFPl = true;
        }
        PrzenumerujLP();
        PodsumujFakture(waluta);
        zablokujNagl(m_db, wz.ID);
        // The mask clears the bit of value 8 that DodajWZ set, and DotyczyDokID 0 releases the
        // document from the invoice.
        run(m_db, QStringLiteral("update NaglDokRozch set DotyczyDokID = 0, "
                                 "StanDokumentu = vxl_bit_and(coalesce(StanDokumentu, 0), 2147483639) where ID = :ID"),
            {{QStringLiteral(":ID"), wz.ID}});
        run(m_db, QStringLiteral("update PozTrSprz set DokWtornyID = :p1 where ID in "
                                 "(select PozTransakcID from PozDokRozch where NaglDokRozchID = :p2)"),
            {{QStringLiteral(":p1"), 0}, {QStringLiteral(":p2"), wz.ID}});
        run(m_db, QStringLiteral("delete from RefDok where ID_Typ = :Typ and ID_Rec = :RecID and "
                                 "ID_TypDotyczy = :TypDotyczy and ID_RecDotyczy = :RecDotyczy"),
            {{QStringLiteral(":Typ"), dbaidNaglDokRozch},
             {QStringLiteral(":RecID"), m_faktura.ID},
             {QStringLiteral(":TypDotyczy"), dbaidNaglDokRozch},
             {QStringLiteral(":RecDotyczy"), wz.ID}});
    } catch (...) {
        WrocDoPunktuZapisu();
        // The payments were taken from the list in memory, which the savepoint does not restore,
        // so they are put back here.
        if (usunietoFPl)
            m_eFakSprz->AddFormPlDokWithKor(wz.ID, 29);
        otworzPoWycofaniu();
        throw;
    }
    OtworzFakWZ();
    OtworzWZ();
}

// Changes price and discounts of the selected position. Three outcomes are possible: another
// position already has these values and both are merged, none has them and the row is saved, or
// the match is the row itself and nothing needs writing.
void TdmFakturWZ::EdytujPozFak(Currency CenaJed, Currency CenaJednPrzedRabatem, const TWalutaFV &waluta,
                               Currency RabatWartosc, Currency RabatProc)
{
    if (!m_fakturaOtwarta || m_biezacaPozFak < 0 || m_biezacaPozFak >= m_fakPoz.size())
        return;
    UstawPunktZapisu();
    try {
        const TFakPozWiersz stara = m_fakPoz.at(m_biezacaPozFak);
        TFakPozWiersz n = stara;
        n.CenaJed = CenaJed;
        n.CenaJednPrzedRabatem = CenaJednPrzedRabatem;
        n.RabatWartosc = RabatWartosc;
        n.RabatProc = RabatProc;
        const int i = znajdzTakaSamaPozycje(n);
        if (i >= 0 && m_fakPoz.at(i).ID != stara.ID) {
            TFakPozWiersz t = m_fakPoz.at(i);
            t.Ilosc += stara.Ilosc;
            t.Kwota = wartoscPozycji(t);
            t.WalutaCenaJed = walutaCenaJed(t.CenaJed, waluta);
            zapiszPozycje(t);
            // The links move to the surviving position before the old row is deleted. Otherwise
            // UsunWZ would no longer find where those deliveries went.
            run(m_db, QStringLiteral("update RefDok set ID_Rec = :NewID where ID_Rec = :OldID "
                                     "and ID_TypDotyczy = :DBAIDPozDokRozch and ID_Typ = :DBAIDPozDokRozch"),
                {{QStringLiteral(":NewID"), t.ID},
                 {QStringLiteral(":OldID"), stara.ID},
                 {QStringLiteral(":DBAIDPozDokRozch"), dbaidPozDokRozch}});
            run(m_db, QStringLiteral("delete from PozDokRozch where ID = :ID"), {{QStringLiteral(":ID"), stara.ID}});
            m_fakPoz.removeAt(m_biezacaPozFak);
            UstawBiezacaPozFak(t.ID);
            PrzenumerujLP();
            // Set a second time because PrzenumerujLP reloads the positions, so the index chosen
            // before it may no longer point at the merged row.
            UstawBiezacaPozFak(t.ID);
            PodsumujFakture(waluta);
        } else if (i < 0) {
            n.Kwota = wartoscPozycji(n);
            n.WalutaCenaJed = walutaCenaJed(n.CenaJed, waluta);
            zapiszPozycje(n);
            PodsumujFakture(waluta);
        }
    } catch (...) {
        WrocDoPunktuZapisu();
        OtworzFakPoz();
        OdswiezFakture();
        throw;
    }
}

// Returns to the last savepoint and rebuilds the members from the database. The free documents are
// reloaded only if a customer was set for them.
void TdmFakturWZ::EdycjaFakturyUndo()
{
    WrocDoPunktuZapisu();
    OtworzFakPoz();
    OtworzFakWZ();
    if (m_wzKontrahID)
        OtworzWZ();
    OdswiezFakture();
    // The payment list is rebuilt from m_fakWZ, so this must follow OtworzFakWZ. Otherwise it
    // would describe the documents from before the undo.
    if (FWZGotowka) {
        m_eFakSprz->ClearFormPlat();
        for (const TWZWiersz &w : m_fakWZ)
            m_eFakSprz->AddFormPlDokWithKor(w.ID, 29);
    }
}

void TdmFakturWZ::PrzenumerujLP()
{
    // Numbers run from 1 without gaps, in the old order and by ID among equals: 1, 2, 4 becomes 1,
    // 2, 3. Rows already numbered right are not written, and "is distinct from" also catches a
    // null LP.
    run(m_db, QStringLiteral("with o as (select ID, row_number() over (order by LP, ID) n from PozDokRozch "
                             "where NaglDokRozchID = :ID) "
                             "update PozDokRozch P set LP = o.n from o where P.ID = o.ID and P.LP is distinct from o.n"),
        {{QStringLiteral(":ID"), m_faktura.ID}});
    OtworzFakPoz();
}

// Sums m_fakPoz and writes the totals and currency data to the header, then refreshes m_faktura.
// It works from memory, so the list must be current when it is called.
void TdmFakturWZ::PodsumujFakture(const TWalutaFV &waluta)
{
    sales::TSumDokRozch suma;
    Currency walutaSuma;
    for (const TFakPozWiersz &p : m_fakPoz) {
        const bool paliwo = GeTypPoztow(p.PozTowID) == 1;
        suma.DodajPozycje(Currency::fromHundredths(p.VatWartProc), p.Kwota.hundredthsToValue());
        const Currency ilosc = paliwo ? p.Ilosc.hundredthsToValue() : p.Ilosc;
        // Discount per unit times quantity: a price cut from 650 to 630 grosze on 45.50 litres is
        // 0.20 x 45.50 = 9.10. Fuel quantities are first turned from hundredths into litres to
        // make this work.
        suma.DodajRabat((p.CenaJednPrzedRabatem - p.CenaJed).hundredthsToValue().multipliedBy(ilosc));
        if (waluta.FVWalutaOn && waluta.FVWalutaKurs > Currency())
            walutaSuma += paliwo ? p.Ilosc.mulDiv(p.WalutaCenaJed, kSto) : p.Ilosc.multipliedBy(p.WalutaCenaJed);
    }
    zablokujNagl(m_db, m_faktura.ID);
    db::SqlQuery u(m_db, QStringLiteral(
        "update NaglDokRozch set RazemWartosc = :W, RazemRabat = :R, RazemVAT = :V, WalutaRazemWartosc = :WW, "
        "WalutaID = :WID, WalutaKurs = :WK, WalutaDzien = :WD, WalutaON = :WON, KasaID = :Kasa, "
        "UzytkownikID = :Uzytk where ID = :ID"));
    // The totals in hundredths, cut off: the sums in złote, the foreign one
    // in hundredths of its hundredths (the unit of WalutaCenaJed).
    u.bind(QStringLiteral(":W"), TruncIntRatio(suma.RazemWartosc().raw(), Currency::kScale / 100));
    u.bind(QStringLiteral(":R"), TruncIntRatio(suma.RazemRabat().raw(), Currency::kScale / 100));
    u.bind(QStringLiteral(":V"), TruncIntRatio(suma.RazemVAT().raw(), Currency::kScale / 100));
    // For example 3 pieces at 15000 sum to 45000, and dividing by 100 stores 450, that is 4.50 in
    // the foreign currency. Without a currency the sum stays 0.
    u.bind(QStringLiteral(":WW"), TruncIntRatio(walutaSuma.raw(), Currency::kScale * 100));
    u.bind(QStringLiteral(":WID"), waluta.FVWalutaID).bind(QStringLiteral(":WK"), waluta.FVWalutaKurs);
    u.bind(QStringLiteral(":WD"), waluta.FVWalutaDzien.isValid() ? waluta.FVWalutaDzien : teraz());
    u.bind(QStringLiteral(":WON"), waluta.FVWalutaOn ? 1 : 0).bind(QStringLiteral(":Kasa"), kasa());
    u.bind(QStringLiteral(":Uzytk"), uzytkownik()).bind(QStringLiteral(":ID"), m_faktura.ID);
    u.run();
    OdswiezFakture();
}

// Takes the VAT before the total, the opposite of zapiszFormePlKredytu and of the call inside.
// Both are of type Currency, so the compiler does not notice a swap.
void TdmFakturWZ::ZapiszFormPl(qint32 FakturaID, Currency RazemVAT, Currency RazemWart)
{
    m_eFakSprz->ZapiszFormPl(FakturaID, sales::TableDokNaglDokRozch, RazemWart, RazemVAT);
}

void TdmFakturWZ::zapiszFormePlKredytu(qint32 fakturaID, qint32 formaPl, qint32 terminPl, Currency kwota,
                                       Currency kwotaVAT)
{
    // Old rows go first, so a credit invoice ends with exactly one payment row however often it is
    // saved.
    run(m_db, QStringLiteral("delete from FPLDok where TableDok = 18 and DokID = :DokID"),
        {{QStringLiteral(":DokID"), fakturaID}});
    db::TRecFplDok r;
    r.DokID = fakturaID;
    r.TableDok = sales::TableDokNaglDokRozch;
    r.FormaPlID = formaPl;
    r.TerminPl = terminPl;
    r.Kwota = kwota;
    r.KwotaVAT = kwotaVAT;
    const auto &desc = db::TFplDokDAccess::Desc();
    db::SqlQuery q(m_db, desc.insertStatement(QStringLiteral("fpldok")));
    desc.bindRow(q, r);
    q.run();
}

void TdmFakturWZ::zapiszUwagi(qint32 fakturaID, const QString &info1, const QString &info2)
{
    const TDodNagRozchWiersz d = quDodNagRozch(fakturaID);
    const QString u1 = info1.trimmed();
    const QString u2 = info2.trimmed();
    // Unchanged notes are not written, so an invoice without notes gets no empty DodNagRozch row.
    if (u1 == d.Uwagi1.trimmed() && u2 == d.Uwagi2.trimmed())
        return;
    // An empty line is stored as no line.
    auto wartosc = [](const QString &s) { return s.isEmpty() ? QVariant() : QVariant(s); };
    const QVariantMap binds{{QStringLiteral(":U1"), wartosc(u1)}, {QStringLiteral(":U2"), wartosc(u2)},
                            {QStringLiteral(":ID"), fakturaID}};
    const db::DbError blad = db::execTolerated(
        m_db,
        d.Jest ? QStringLiteral("update DodNagRozch set Uwagi1 = :U1, Uwagi2 = :U2 where ID = :ID")
               : QStringLiteral("insert into DodNagRozch (ID, Uwagi1, Uwagi2) values (:ID, :U1, :U2)"),
        binds);
    // The notes are no part of the invoice: a refused one is dropped and the
    // invoice is saved all the same.
    if (blad.isError())
        qCWarning(lcFakturWZ) << "notes of invoice" << fakturaID << "not saved:" << blad.message;
}

// Saves what the editor holds: payments, split payment flag, currency prices, totals and notes,
// and then the transaction. The payment amounts come from the totals already in m_faktura, so
// these must be up to date before the call.
void TdmFakturWZ::ZapiszEdycjeFaktury(const TEdycjaFakturyWZ &e)
{
    const qint32 id = m_faktura.ID;
    if (FWZGotowka) {
        // The payment list is in złote, the header's totals in grosze.
        ZapiszFormPl(id, m_faktura.RazemVAT.hundredthsToValue(), m_faktura.RazemWartosc.hundredthsToValue());
    } else {
        FVTerminPl = e.TerminPl;
        FVFormaPl = e.FormaPl;
        zapiszFormePlKredytu(id, FVFormaPl, FVTerminPl, m_faktura.RazemWartosc.hundredthsToValue(),
                             m_faktura.RazemVAT.hundredthsToValue());
        const db::DbError blad =
            db::execTolerated(m_db, QStringLiteral("update NaglDokRozch set SplitPayment = :S where ID = :ID"),
                              {{QStringLiteral(":S"), e.SplitPayment ? 1 : 0}, {QStringLiteral(":ID"), id}});
        // A refused flag leaves the header as it was; the payment rows and the
        // positions are saved all the same.
        if (blad.isError())
            qCWarning(lcFakturWZ) << "split payment of invoice" << id << "not saved:" << blad.message;
    }
    if (e.Waluta.FVWalutaOn && e.Waluta.FVWalutaKurs > Currency()) {
        // The column holds whole units: computed in numeric, rounded half away from zero.
        db::SqlQuery u(m_db, QStringLiteral("update PozDokRozch set WalutaCenaJed = round(cast(CenaJed as numeric) * 100 "
                                            "/ cast(:WalutaKurs as numeric)) where NaglDokRozchID = :FVNaglID"));
        u.bind(QStringLiteral(":WalutaKurs"), e.Waluta.FVWalutaKurs).bind(QStringLiteral(":FVNaglID"), id);
        u.run();
    }
    // The positions are read again because the update above changed WalutaCenaJed only in the
    // database, and PodsumujFakture sums the foreign total from m_fakPoz.
    OdswiezFakture();
    OtworzFakPoz();
    PodsumujFakture(e.Waluta);
    zapiszUwagi(id, e.Info1, e.Info2);
    ZapiszZmiany();
}

namespace {

Currency bruttoSplitPayment(const QSqlDatabase &db, qint32 id)
{
    // Kwota is in grosze and is divided by 100 to compare with the threshold in złote. Only
    // positions whose product has SplitPayment 1 count.
    db::SqlQuery q(db, QStringLiteral("select sum(coalesce(cast(PDR.Kwota as numeric)/100,0)) Brutto "
                                      "from PozDokRozch PDR join PozTow T on T.ID = PDR.PozTowID "
                                      "where PDR.NaglDokRozchID = :ID and T.SplitPayment = 1"));
    q.bind(QStringLiteral(":ID"), id);
    q.run();
    return q.next() ? q.currency(0) : Currency();
}

} // namespace

// Tells whether split payment applies to the payment form now held in FVFormaPl, without writing
// anything. Cash invoices and forms without bit 2 are ruled out before any sum is taken.
bool TdmFakturWZ::CzySplitPayment(qint32 FakturaID)
{
    if (FWZGotowka)
        return false;
    if ((db::TypFormyPl(m_db, FVFormaPl) & 2) == 0)
        return false;
    // The threshold is inclusive: 15000.00 qualifies and 14999.99 does not, unless
    // WszystkieFVWZSplitPayment is on.
    return bruttoSplitPayment(m_db, FakturaID) >= kProgSplitPayment || WszystkieFVWZSplitPayment;
}

// Works from the saved payment rows rather than FVFormaPl, so they must be written first. It only
// sets the flag to 1 and never clears it.
void TdmFakturWZ::UstawSplitPayment(qint32 FakturaID)
{
    db::SqlQuery k(m_db, QStringLiteral("select sum(coalesce(F.Kwota, 0)) from FPLDok F join FormPlat P on P.ID = F.FormaPlID "
                                        "where F.TableDok = 18 and F.DokID = :ID and (coalesce(P.Typ, 0) & 2) = 2"));
    k.bind(QStringLiteral(":ID"), FakturaID);
    k.run();
    const Currency kredyt = k.next() ? k.currency(0) : Currency();
    const Currency s = bruttoSplitPayment(m_db, FakturaID);
    // Both sums have to reach the threshold: 20000 on credit with 12000 of marked goods is not
    // enough. With WszystkieFVWZSplitPayment any non-zero credit amount is.
    if ((kredyt >= kProgSplitPayment && s >= kProgSplitPayment) || (kredyt != Currency() && WszystkieFVWZSplitPayment))
        run(m_db, QStringLiteral("update NaglDokRozch set SplitPayment = :SplitPayment where ID = :ID"),
            {{QStringLiteral(":SplitPayment"), 1}, {QStringLiteral(":ID"), FakturaID}});
}

} // namespace vask::invoicing
