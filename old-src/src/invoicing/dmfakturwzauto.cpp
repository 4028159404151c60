// Automatic invoicing of customers and deleting collective invoices.

#include "invoicing/dmfakturwzint.h"

#include "core/ui/prompt.h"
#include "db/session/doclookups.h"
#include "db/sql/transaction.h"
#include "db/storage/doknrgen.h"
#include "invoicing/dmrefdok.h"
#include "sales/dmefaksprz.h"

namespace vask::invoicing {

using namespace fakturwz;

// Invoices customers' delivery documents in bulk and takes collective invoices apart again. Bulk
// invoicing runs one transaction per customer and document type: fakturujRodzaj walks the
// uninvoiced positions, starts an invoice at each new group, copies positions into it and ties
// every finished delivery document to the invoice then open. The open invoice lives in shared
// members (m_faktura, m_fakPoz and their flags) and the payment list in m_eFakSprz, so a document
// must be tied and its payments added before the next invoice starts. RozwiazFaktury and
// UsunFakture reverse those ties and then delete the invoice rows.
int TdmFakturWZ::FakturujKontrah(const QList<qint32> &kontrahenci, bool BezGrupowania, const QDateTime &DoDnia)
{
    int invoiced = 0;
    ZamknijFakture();
    for (qint32 kontrahID : kontrahenci) {
        const QList<qint32> typy = Makra::typy(m_db, sqlTypyWZ(), kontrahID);
        for (qint32 typ : typy) {
            const bool gotowka = typ == sdWZGotowka;
            if (gotowka && DoCentraliWZGotowka)
                continue;
            SetWZGotowka(gotowka);
            RozpocznijTransakcje();
            try {
                db::SqlQuery k(m_db, QStringLiteral("select FormaPl, NazwaSkr from Kontrahent where ID = :ID"));
                k.bind(QStringLiteral(":ID"), kontrahID);
                k.run();
                const bool jest = k.next();
                const qint32 formaPl = jest ? qint32(k.integer(QStringLiteral("FormaPl"))) : 0;
                const QString nazwaSkr = jest ? k.text(QStringLiteral("NazwaSkr")) : QString();
                // With FVZbNaGotowke off, a customer whose payment form has bit 1 set gets a
                // warning instead of a credit invoice. Cash documents skip this test.
                if (!gotowka && !FVZbNaGotowke && (db::TypFormyPl(m_db, formaPl) & 1) != 0) {
                    prompt().message(nullptr, Prompt::Warning, Tekst(4) + QLatin1Char(' ') + nazwaSkr, Tekst(3),
                                     Prompt::Ok);
                } else {
                    // The counter grows once per customer and type, not per invoice: positions in
                    // groups 5 and 7 can give two invoices yet add one.
                    if (fakturujRodzaj(kontrahID, BezGrupowania, DoDnia))
                        ++invoiced;
                }
                ZapiszZmiany();
            } catch (...) {
                // Only the current customer and type are undone. Pairs handled earlier were
                // already saved, and the rethrow leaves the later ones untouched.
                OdrzucZmiany();
                ZamknijFakture();
                throw;
            }
            if (m_faktZestOtwarte)
                FiltrujFaktZest(m_orderFaktZest);
            if (m_env.Widok)
                m_env.Widok->OdswiezListe();
        }
    }
    return invoiced;
}

bool TdmFakturWZ::fakturujRodzaj(qint32 kontrahID, bool bezGrupowania, const QDateTime &doDnia)
{
    m_makra->kpNieFlotowe = !(flota() && naStacji());
    m_makra->kpDostep = m_env.DostepDoDokumentowOdDaty.isValid();
    QList<TWZPozWiersz> wiersze;
    try {
        wiersze = quKontrahWZPoz(kontrahID, doDnia);
    } catch (...) {
        // The macros are shared by other queries, so the access condition is switched off on the
        // failing path as well as after a normal read.
        m_makra->kpDostep = false;
        throw;
    }
    m_makra->kpDostep = false;
    if (wiersze.isEmpty())
        return false;
    qint32 biezacyWZ = -1;
    qint32 biezacaGrupa = -1;
    for (const TWZPozWiersz &w : wiersze) {
        if (w.NaglDokRozchID != biezacyWZ) {
            // The previous document is tied here, before the group test below can start a new
            // invoice, because przypiszWZ writes the current m_faktura.ID. On the first row the id
            // is still -1 and nothing is tied.
            przypiszWZ(biezacyWZ);
            if (biezacyWZ != -1)
                m_eFakSprz->AddFormPlDokWithKor(biezacyWZ, 29);
            biezacyWZ = w.NaglDokRozchID;
        }
        // A change of group starts an invoice, so the rows must come sorted by group: 5, 5, 7
        // gives two invoices, but 5, 7, 5 would give three. With bezGrupowania only the first row
        // starts one.
        if (w.GrupaFakt != biezacaGrupa && (!bezGrupowania || biezacaGrupa == -1)) {
            zacznijFakture(kontrahID);
            biezacaGrupa = w.GrupaFakt;
        }
        dodajPozycjeWZ(cenaPoKorekcieWZ(w), TWalutaFV());
    }
    // The loop ties a document only when the next one begins, so the last one is left for here. It
    // must be done before zakonczFakture, which clears m_faktura and writes the collected
    // payments.
    przypiszWZ(biezacyWZ);
    m_eFakSprz->AddFormPlDokWithKor(biezacyWZ, 29);
    zakonczFakture();
    run(m_db, QStringLiteral("update Kontrahent set DataFaktAjent = :Data where ID = :ID"),
        {{QStringLiteral(":Data"), teraz()}, {QStringLiteral(":ID"), kontrahID}});
    return true;
}

void TdmFakturWZ::zacznijFakture(qint32 kontrahID)
{
    // The previous invoice is finished first, since it still needs the payment list and positions
    // cleared below. For the first invoice nothing is open and this only resets the state.
    zakonczFakture();
    wstawNaglowek(kontrahID, FWZGotowka, false);
    m_eFakSprz->ClearFormPlat();
    m_fakPoz.clear();
    m_fakPozOtwarte = true;
}

void TdmFakturWZ::zakonczFakture()
{
    // Totals are stored in hundredths while payment rows take whole units, so 12345 becomes
    // 123.45. PodsumujFakture has to run first, because the amounts are read from m_faktura after
    // it.
    if (m_fakturaOtwarta && m_fakPozOtwarte && !m_fakPoz.isEmpty() && m_fakturaWEdycji) {
        PodsumujFakture(TWalutaFV());
        PrzenumerujLP();
        const Currency brutto = m_faktura.RazemWartosc.hundredthsToValue();
        const Currency vat = m_faktura.RazemVAT.hundredthsToValue();
        if (FWZGotowka)
            ZapiszFormPl(m_faktura.ID, vat, brutto);
        else
            zapiszFormePlKredytu(m_faktura.ID, FVFormaPl, FVTerminPl, brutto, vat);
    }
    // This comes after the payment rows are written, because UstawSplitPayment sums them from
    // FPLDok.
    if (m_fakturaOtwarta && m_faktura.ID)
        UstawSplitPayment(m_faktura.ID);
    m_fakturaOtwarta = false;
    m_fakturaWEdycji = false;
    m_fakPozOtwarte = false;
    m_fakPoz.clear();
    m_faktura = TFakturaNagl();
}

void TdmFakturWZ::przypiszWZ(qint32 wzID)
{
    if (wzID == -1)
        return;
    zablokujNagl(m_db, wzID);
    // The state bit is added with a bitwise or, so the other bits stay and a null state counts as
    // 0.
    run(m_db, QStringLiteral("update NaglDokRozch set StanDokumentu = vxl_bit_or(coalesce(StanDokumentu, 0), :stan), "
                             "DotyczyDokID=:FakturaID where ID = :ID"),
        {{QStringLiteral(":stan"), sdZestawiony}, {QStringLiteral(":FakturaID"), m_faktura.ID}, {QStringLiteral(":ID"), wzID}});
    run(m_db, QStringLiteral("update PozTrSprz set DokWtornyID = :FakturaID where ID in "
                             "(select PozTransakcID from PozDokRozch where NaglDokRozchID = :WZID)"),
        {{QStringLiteral(":FakturaID"), m_faktura.ID}, {QStringLiteral(":WZID"), wzID}});
    dodajLink(dbaidNaglDokRozch, wzID, dbaidNaglDokRozch, m_faktura.ID);
}

// Must run while the invoice's positions still exist: the second delete finds their links through
// pozdokrozch.
void TdmFakturWZ::usunPowiazaniaFaktury(qint32 id)
{
    run(m_db, QStringLiteral("delete from RefDok where ID_Typ = :Typ and ID_Rec = :RecID"),
        {{QStringLiteral(":Typ"), dbaidNaglDokRozch}, {QStringLiteral(":RecID"), id}});
    run(m_db, QStringLiteral("delete from RefDok where ID_Typ = :Typ and ID_Rec in "
                             "(select ID from pozdokrozch where nagldokrozchid = :ID)"),
        {{QStringLiteral(":Typ"), dbaidPozDokRozch}, {QStringLiteral(":ID"), id}});
}

void TdmFakturWZ::RozwiazFaktury(const QList<qint32> &wybrane)
{
    if (wybrane.isEmpty()) {
        prompt().message(nullptr, Prompt::Warning, Tekst(2), Tekst(1), Prompt::Ok);
        return;
    }
    // One transaction covers the whole selection, so a failure on any invoice brings all of them
    // back.
    RozpocznijTransakcje();
    try {
        for (qint32 id : wybrane) {
            zablokujNagl(m_db, id);
            usunPowiazaniaFaktury(id);
            // 2147483639 is 2147483647 - 8, so the mask clears the bit of value 8 and keeps the
            // lower bits: a state of 12 becomes 4.
            run(m_db, QStringLiteral("update NaglDokRozch set StanDokumentu = vxl_bit_and(coalesce(StanDokumentu, 0), "
                                     ":stan), DotyczyDokID=0 where DotyczyDokID = :ID"),
                {{QStringLiteral(":stan"), qint64(2147483639)}, {QStringLiteral(":ID"), id}});
            run(m_db, QStringLiteral("update PozTrSprz set DokWtornyID = 0 where DokWtornyID = :ID"),
                {{QStringLiteral(":ID"), id}});
            run(m_db, QStringLiteral("delete from PozDokRozch where NaglDokRozchID = :ID"), {{QStringLiteral(":ID"), id}});
            run(m_db, QStringLiteral("delete from FPLDok where TableDok = 18 and DokID = :DokID"),
                {{QStringLiteral(":DokID"), id}});
            run(m_db, QStringLiteral("delete from NaglDokRozch where ID = :ID"),
                {{QStringLiteral(":ID"), id}});
        }
        ZapiszZmiany();
    } catch (...) {
        OdrzucZmiany();
        throw;
    }
    if (m_faktZestOtwarte)
        FiltrujFaktZest(m_orderFaktZest);
}

void TdmFakturWZ::UsunFakture(qint32 FakturaID)
{
    db::Transaction tx = db::Transaction::begin(m_db);
    // NOWAIT makes a header locked by another session fail at once instead of waiting. Number and
    // date are read now because the row is gone by the time the number is given back.
    db::SqlQuery h(m_db, QStringLiteral("select NrDok, Data from NaglDokRozch where ID = :ID FOR UPDATE NOWAIT"));
    h.bind(QStringLiteral(":ID"), FakturaID);
    h.run();
    const bool jest = h.next();
    const QString nrDok = jest ? h.text(QStringLiteral("NrDok")) : QString();
    const QDateTime data = jest ? h.dateTime(QStringLiteral("Data")) : QDateTime();
    usunPowiazaniaFaktury(FakturaID);
    // The bit is removed by subtraction, which is right only while it is set. The condition on
    // StanDokumentu ensures that and skips null states.
    run(m_db, QStringLiteral("update NaglDokRozch set StanDokumentu = StanDokumentu-:sdZestawiony, DotyczyDokID=0 "
                             "where DotyczyDokID = :ID and (StanDokumentu & :sdZestawiony) > 0 "
                             "and (TypDok = 3 or TypDok = 29)"),
        {{QStringLiteral(":sdZestawiony"), sdZestawiony}, {QStringLiteral(":ID"), FakturaID}});
    run(m_db, QStringLiteral("update PozTrSprz set DokWtornyID = 0 where DokWtornyID = :ID"),
        {{QStringLiteral(":ID"), FakturaID}});
    run(m_db, QStringLiteral("delete from PozDokRozch where NaglDokRozchID = :ID"), {{QStringLiteral(":ID"), FakturaID}});
    run(m_db, QStringLiteral("delete from FPLDok where TableDok = 18 and DokID = :DokID"),
        {{QStringLiteral(":DokID"), FakturaID}});
    run(m_db, QStringLiteral("delete from NaglDokRozch where ID = :DokID"), {{QStringLiteral(":DokID"), FakturaID}});

    // The number goes back only when it was the last one the current counter
    // of collective invoices gave, and never below zero.
    if (jest)
        db::TDokNrGen::CreateSession(m_db)->CofnijNumerDokumentu(32, 0, nrDok, data);
    tx.commitOrThrow();
}

} // namespace vask::invoicing
