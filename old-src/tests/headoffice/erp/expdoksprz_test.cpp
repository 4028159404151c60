/*
 * Runs the sales export from end to end: rows go into a station database, the module lists what is
 * due, sends it to a bridge simulator, and the tests read back the calls, the map table and the
 * log. The map table import is the memory between runs. There an outside-kind 1 row holds the
 * ERP's id and whether the document is complete, and a kind 6 row adds up the VAT buckets already
 * sent. A second run therefore resumes or skips according to those rows. Documents also depend on
 * each other: an invoice from one receipt, or a return, waits until its receipt has reached the
 * ERP.
 */
#include "headoffice/erp/dmveritumwssupp.h"

#include "erpfixture.h"
#include "support/builders.h"
#include "support/testvalues.h"

#include <gtest/gtest.h>

namespace vask::test {
namespace {

using headoffice::erp::EVeritumWebServiceBusy;
using headoffice::erp::TdmVeritumWSSupp;
using headoffice::erp::TNaglSprz;
using W = VeritumSimulator::Wynik;

struct Linia
{
    qint32 kwota;   // hundredths
    qint16 symbol;  // the VAT bucket
    qint16 stawka;  // hundredths of a per cent
    // Goods 1 carry the codes 1 and 6, so a line that keeps this default adds "0106" to its
    // document's symbol. Lines on goods 2 add nothing.
    qint32 towar = 1;
};

// A station exporting from 01.05.2024 00:00 as installation 7: customer 5
// (Logo K5, a good NIP), the payment forms 1 cash and 2 credit, goods 1
// (GTU 1 and 6) and 2 (no code).
class ErpSalesTest : public ErpFixture
{
protected:
    void SetUp() override
    {
        ErpFixture::SetUp();
        if (HasFatalFailure())
            return;
        // The start date, like the other settings here, has to be stored before module() is
        // called, because the module reads them when it is created.
        ASSERT_TRUE(reg->WriteDateTime(QStringLiteral("Kontur1"), QStringLiteral("WebServRejDataOd"), dataOd));
        ASSERT_TRUE(reg->WriteInteger(QStringLiteral("Kontur1"), QStringLiteral("WebServRejNrStacji"), 7));
        ASSERT_TRUE(reg->WriteString(QStringLiteral("Kontur1"), QStringLiteral("LogoBezNIP"), QStringLiteral("DETAL")));
        addContractor(db(), {.ID = 5, .Nazwa = "Firma A", .Logo = "K5", .NIP = "526-025-02-74"});
        addPaymentForm(db(), {.ID = 1, .Nazwa = "Gotówka", .Typ = 1});
        addPaymentForm(db(), {.ID = 2, .Nazwa = "Przelew", .Typ = 2});
        addGoods(db(), {.ID = 1, .Nazwa = "Olej", .TypPozTow = 2});
        addGoods(db(), {.ID = 2, .Nazwa = "Płyn", .TypPozTow = 2});
        // Two flags set in one row; they come out as the two-digit codes 01 and 06 written
        // together.
        exec(QStringLiteral("insert into gtu (poztowid, gtu1, gtu6) values (1, 1, 1)"));
        // By default the ERP gives a new sales header the id 900. Tests that need a failure or
        // another id script this operation again.
        sim.skrypt(QStringLiteral("UtworzDokumentSprzedazy"), {W::wynik(QStringLiteral("900"))});
    }

    std::unique_ptr<TdmVeritumWSSupp> module(net::IHttpClient *http = nullptr)
    {
        // Holds plain pointers to the fixture's objects, so a module must not outlive its test.
        // Each new module reads the settings again and knows of earlier runs only what the
        // database holds.
        headoffice::erp::TVeritumWSSrodowisko e;
        e.http = http;
        e.db = db();
        e.reg = reg.get();
        e.clock = &clock;
        return std::make_unique<TdmVeritumWSSupp>(e);
    }

    // A sales document with its lines and one payment row of 'forma'.
    void dokument(qint32 id, qint16 typ, const char *nr, const QDateTime &data, const QList<Linia> &linie,
                  qint16 dotyczyTyp = 0, qint32 dotyczyId = 0, qint32 forma = 2, qint32 termin = 14)
    {
        addSalesHeader(db(), {.ID = id, .TypDok = typ, .NrDok = QString::fromUtf8(nr), .Data = data, .KontrahID = 5,
                              .DotyczyTypDok = dotyczyTyp, .DotyczyDokID = dotyczyId, .DataSprzedazy = data});
        // Position ids are the document id times ten plus the line number, so document 30 takes
        // 301 and 302. A receipt uses its header id as position id in the same table, so the ids
        // of a test must be picked not to meet.
        int n = 0;
        for (const Linia &l : linie)
            addSalesPosition(db(), {.ID = id * 10 + ++n, .NaglDokRozchID = id, .PozTowID = l.towar, .VatWartProc = l.stawka,
                                    .VatSymbol = l.symbol, .Kwota = l.kwota});
        addDocumentPayment(db(), {.ID = id, .DokID = id, .FormaPlID = forma, .TerminPl = termin});
    }
    // A receipt: its transaction header 'naglTr', number 'numer', one line.
    void paragon(qint32 naglTr, qint32 numer, const QDateTime &data, const Linia &l)
    {
        // A receipt has two identities: 'naglTr' is the id the export and the map table use,
        // 'numer' the printed number by which invoices and returns refer to it.
        addSaleTransactionHeader(db(), {.NaglTrID = naglTr, .NrParagonu = QString::number(numer), .Data = data});
        addTransactionLine(db(), {.ID = naglTr, .Numer = numer, .PozTowID = l.towar, .Data = data, .TypDok = 12});
        addSalesPosition(db(), {.ID = naglTr, .PozTransakcID = naglTr, .PozTowID = l.towar, .VatWartProc = l.stawka,
                                .VatSymbol = l.symbol, .Kwota = l.kwota, .NaglTrID = naglTr});
    }
    void zParagonu(qint32 faktura, qint32 numer)
    {
        // The reference holds the receipt's number, not its header id: invoice 40 points to 44,
        // while the map knows that receipt as 304.
        exec(QStringLiteral("insert into refdok (id_rec, id_typ, id_typdotyczy, id_recdotyczy) values (%1, 18, 103, %2)")
                 .arg(faktura)
                 .arg(numer));
    }
    void wErp(qint32 typObcy, qint32 idObcy, qint32 typWlasny, qint32 id, qint32 status = 1)
    {
        // Pretends that an earlier run has sent the document. Status 1 means complete; 0 means
        // that the ERP has the header but not yet all the lines.
        exec(QStringLiteral("insert into import values (3, %1, %2, %3, %4, %5)").arg(typObcy).arg(idObcy).arg(typWlasny).arg(id).arg(status));
    }
    std::string imports()
    {
        // Leaves out the source column, so each row reads outside kind, outside id, own kind, own
        // id, status.
        return rows("select idtypobcy, idrecobcy, idtypwlasny, idrecwlasny, status from import order by idtypobcy, idrecwlasny");
    }
    QList<qint32> listed(TdmVeritumWSSupp &ws)
    {
        // The ids stay in the register's own order, because the tests check that too.
        QList<qint32> ids;
        for (const TNaglSprz &d : ws.squNaglSprz())
            ids << d.ID;
        return ids;
    }
    QList<VeritumSimulator::Wywolanie> calls(const char *op) { return sim.wywolania(QString::fromLatin1(op)); }

    // SetUp stores this same value as the export's start, so a document dated exactly here lies on
    // the border.
    const QDateTime dataOd{QDate(2024, 5, 1), QTime(0, 0)};
    const QDateTime maj{QDate(2024, 5, 31), QTime(22, 0)};
};

TEST_F(ErpSalesTest, TheRegisterListsOnlyWhatIsDatedAfterTheStartAndNotInTheErp)
{
    const Linia l{10000, 1, 2300};
    dokument(1, 1, "1/2024", dataOd, {l});                                      // at the start: no
    dokument(2, 1, "2/2024", dataOd.addSecs(1), {l});                           // a second after
    dokument(3, 1, "", maj, {l});                                               // no number
    dokument(4, 10, "", maj, {l}, 0, 2);                                        // a correction without one
    dokument(5, 10, "5/2024/K", maj, {l}, 12, 0);                               // a correction of receipts
    dokument(6, 1, "6/2024", maj, {l});
    wErp(1, 906, 18, 6);                                                        // complete
    dokument(7, 1, "7/2024", maj.addSecs(-60), {l});
    wErp(1, 907, 18, 7, 0);                                                     // its header only
    paragon(301, 41, maj.addSecs(-120), l);
    paragon(302, 42, dataOd, l);                                                // at the start
    auto ws = module();
    // Ordered by date, with invoices and receipts mixed: 2 from the first of May, receipt 301 at
    // 21:58 and invoice 7 at 21:59 on the last. The start is exclusive, so one second decides
    // between documents 1 and 2.
    EXPECT_EQ(listed(*ws), (QList<qint32>{2, 301, 7}));
    const QList<TNaglSprz> one = ws->squNaglSprz(7, 1);
    ASSERT_EQ(one.size(), 1);
    // A document with only its header in the ERP is listed together with the ERP's id, so a later
    // run can add lines to that header instead of making a second one.
    EXPECT_EQ(one[0].IDObcy, 907);
    EXPECT_TRUE(ws->squNaglSprz(6, 1).isEmpty());
    // A receipt is asked for by its transaction header id and kind 12; its printed number comes
    // back as the document number.
    const QList<TNaglSprz> receipt = ws->squNaglSprz(301, 12);
    ASSERT_EQ(receipt.size(), 1);
    EXPECT_EQ(receipt[0].NrDok, QStringLiteral("41"));
}

TEST_F(ErpSalesTest, AnInvoiceGoesAsItsHeaderAndItsVatLinesThenComplete)
{
    // Four lines in three VAT buckets: 100.00 and 50.00 share bucket 1 and go out as one line of
    // 150.00. Only the first line uses goods with codes, which is enough to mark the whole
    // document.
    dokument(10, 1, "15/2024", maj, {{10000, 1, 2300, 1}, {5000, 1, 2300, 2}, {2000, 4, 800, 2}, {700, 128, 0, 2}});
    module()->ExpRejSprz();
    const auto h = calls("UtworzDokumentSprzedazy");
    ASSERT_EQ(h.size(), 1);
    EXPECT_EQ(h[0][QStringLiteral("NumerInstalacji")], QStringLiteral("7"));
    EXPECT_EQ(h[0][QStringLiteral("IdDokumentu")], QStringLiteral("10"));
    // Built from the kind "FV", three yes/no letters and the codes: no receipts, no related party,
    // no split payment, then 01 and 06.
    EXPECT_EQ(h[0][QStringLiteral("NaglowekDokumentu.SymbolDokumentuSprzedazy")], QStringLiteral("FVNNN0106"));
    EXPECT_EQ(h[0][QStringLiteral("NaglowekDokumentu.NumerDokumentu")], QStringLiteral("15"));
    EXPECT_EQ(h[0][QStringLiteral("NaglowekDokumentu.SymbolKontrahenta")], QStringLiteral("K5"));
    EXPECT_EQ(h[0][QStringLiteral("NaglowekDokumentu.DataWystwienia")], QStringLiteral("31.05.2024"));
    EXPECT_EQ(h[0][QStringLiteral("NaglowekDokumentu.SposobPlatnosci")], QStringLiteral("P"));
    EXPECT_EQ(h[0][QStringLiteral("NaglowekDokumentu.TerminPlatnosci")], QStringLiteral("14"));
    // The month comes from the document, not from the clock, which already stands in June.
    EXPECT_EQ(h[0][QStringLiteral("NaglowekDokumentu.MiesiacVat")], QStringLiteral("5"));
    const auto p = calls("DodajPozycjeDokumentuSprzedazy");
    ASSERT_EQ(p.size(), 3);
    auto line = [](const VeritumSimulator::Wywolanie &c) {
        return QStringList{c[QStringLiteral("PozycjaDokumentu.IdDokumentu")], c[QStringLiteral("PozycjaDokumentu.ProcentVat")],
                           c[QStringLiteral("PozycjaDokumentu.CzyVatZwolniony")], c[QStringLiteral("PozycjaDokumentu.CzyDotyczyVat")],
                           c[QStringLiteral("PozycjaDokumentu.WartoscNetto")], c[QStringLiteral("PozycjaDokumentu.WartoscVat")],
                           c[QStringLiteral("PozycjaDokumentu.WartoscBrutto")],
                           c[QStringLiteral("PozycjaDokumentu.WartoscNiepodlegajacaVat")]}
            .join(QLatin1Char(' '));
    };
    // VAT is taken out of the gross sum of the bucket: 150 × 23 / 123 = 28.05, leaving 121.95 net.
    // The next line works the same way: 20 × 8 / 108 = 1.48 and 18.52.
    EXPECT_EQ(line(p[0]), QStringLiteral("900 23 false true 121.95 28.05 150 0"));
    EXPECT_EQ(line(p[1]), QStringLiteral("900 8 false true 18.52 1.48 20 0"));
    // Bucket 128 lies outside VAT: its 7.00 goes only into the last field, and the net, VAT and
    // gross fields stay 0.
    EXPECT_EQ(line(p[2]), QStringLiteral("900 0 false false 0 0 0 7"));
    // The kind 6 status is the sum of the buckets sent: 1 + 4 + 128 = 133. The kind 1 row has
    // status 1, so the document is complete.
    EXPECT_EQ(imports(), "1 900 18 10 1 | 6 900 18 10 133");
    EXPECT_TRUE(logLines("WSRejSprz.log").contains(
        QStringLiteral("--PDR--IdObcy:900;ProcVAT23;BruttoNiePodlega:0,00;Brutto:150,00;VAT:28,05;Netto121,95  |10,1,900,0")));
    EXPECT_EQ(reg->ReadDateTime(QStringLiteral("Kontur1"), QStringLiteral("WebServRejDataOstatniejEmisji"), QDateTime()),
              clock.now());
    sim.wyczysc();
    // A new module sends nothing, so what has been sent is known from the map table and not from
    // the object's memory.
    module()->ExpRejSprz();
    EXPECT_TRUE(sim.wywolania().isEmpty());
}

TEST_F(ErpSalesTest, ACorrectionSendsItsDifferenceByRate)
{
    dokument(20, 1, "20/2024", maj.addDays(-3), {{10000, 1, 2300}, {5000, 4, 800, 2}});
    // The original counts as sent, which leaves the correction as the only document to go.
    wErp(1, 920, 18, 20);
    dokument(21, 10, "3/2024/K", maj, {{8000, 1, 2300}, {5000, 4, 800, 2}}, 1, 20);
    // Links the correction to the version before it; the amounts sent are the differences between
    // the two.
    exec(QStringLiteral("update nagldokrozch set previd = 20 where id = 21"));
    module()->ExpRejSprz();
    const auto h = calls("UtworzDokumentSprzedazy");
    ASSERT_EQ(h.size(), 1);
    EXPECT_EQ(h[0][QStringLiteral("NaglowekDokumentu.SymbolDokumentuSprzedazy")].left(2), QStringLiteral("KV"));
    // The number of the corrected invoice, 20 from "20/2024", not the correction's own 3.
    EXPECT_EQ(h[0][QStringLiteral("NaglowekDokumentu.NumerFakturyKorekty")], QStringLiteral("20"));
    EXPECT_EQ(h[0][QStringLiteral("NaglowekDokumentu.RejestrFakturyKorekty")], QStringLiteral("KV"));
    EXPECT_EQ(h[0][QStringLiteral("NaglowekDokumentu.RokFakturyKorekty")], QStringLiteral("2024"));
    const auto p = calls("DodajPozycjeDokumentuSprzedazy");
    ASSERT_EQ(p.size(), 1); // the 8 % rate did not change
    // 80.00 after 100.00 makes -20.00. Its VAT is -20 × 23 / 123 = -3.74, and the rest, -16.26, is
    // net. A rate whose difference is zero gets no line.
    EXPECT_EQ(p[0][QStringLiteral("PozycjaDokumentu.WartoscBrutto")], QStringLiteral("-20"));
    EXPECT_EQ(p[0][QStringLiteral("PozycjaDokumentu.WartoscVat")], QStringLiteral("-3.74"));
    EXPECT_EQ(p[0][QStringLiteral("PozycjaDokumentu.WartoscNetto")], QStringLiteral("-16.26"));
}

TEST_F(ErpSalesTest, MarkersTellReceiptsRelatedPartiesSplitPaymentAndTheGtuCodes)
{
    const Linia olej{10000, 1, 2300, 1}, plyn{1000, 1, 2300, 2};
    dokument(30, 1, "30/2024", maj, {olej, plyn}, 12);
    // Three references, so invoice 30 counts as made from receipts, which gives its first letter
    // T.
    for (int n = 1; n <= 3; ++n)
        zParagonu(30, 50 + n);
    dokument(31, 1, "31/2024", maj, {plyn});
    // Split payment belongs to document 31 alone, while the related-party option sits on customer
    // 5 and so marks both invoices.
    exec(QStringLiteral("update nagldokrozch set splitpayment = 1 where id = 31; update kontrahent set opcje = 2048 where id = 5"));
    paragon(303, 43, maj, olej);
    auto ws = module();
    const QList<TNaglSprz> rows = ws->squNaglSprz();
    QStringList markers;
    for (const TNaglSprz &d : rows)
        markers << QStringLiteral("%1:%2").arg(d.ID).arg(ws->ZnacznikiDokSprz(d));
    // The letters stand for receipts, related party and split payment, in that order. Receipt 303
    // has no customer, so its second letter is N, and invoice 31 has no goods with codes.
    EXPECT_EQ(markers, (QStringList{"30:TTN0106", "31:NTT", "303:NNN0106"}));
    TNaglSprz other;
    other.TypDok = 17;
    EXPECT_EQ(ws->ZnacznikiDokSprz(other), QString());
    // With the payer unrelated, the payer decides.
    addContractor(db(), {.ID = 6, .Nazwa = "Płatnik", .Logo = "P6", .NIP = "5260250274"});
    exec(QStringLiteral("update nagldokrozch set platnikid = 6 where id = 30"));
    // Customer 5 still has the option set, yet the second letter turns to N, because a payer on
    // the document takes precedence over the buyer.
    EXPECT_EQ(ws->ZnacznikiDokSprz(ws->squNaglSprz(30, 1).value(0)), QStringLiteral("TNN0106"));
}

TEST_F(ErpSalesTest, AnInvoiceFromOneReceiptIsMadeInTheErpOnlyOnceItsReceiptIsThere)
{
    const Linia l{10000, 1, 2300, 2};
    // Ten minutes older than the invoice, so the register offers the receipt first and one run can
    // send both.
    paragon(304, 44, maj.addSecs(-600), l);
    dokument(40, 1, "40/2024", maj, {l}, 12);
    zParagonu(40, 44);
    // The only header call of the first run is the receipt's, and it is refused.
    sim.skrypt(QStringLiteral("UtworzDokumentSprzedazy"), {W::fault(QStringLiteral("paragon w drodze"))});
    auto ws = module();
    // Its receipt fails to reach the ERP: the invoice waits, nothing recorded.
    ws->ExpRejSprz();
    EXPECT_TRUE(calls("UtworzFaktureZParagonu").isEmpty());
    EXPECT_EQ(imports(), "");
    // The waiting invoice is still listed, so the next run takes it up without any help.
    EXPECT_EQ(ws->squNaglSprz(40, 1).size(), 1);

    sim.skrypt(QStringLiteral("UtworzDokumentSprzedazy"), {W::wynik(QStringLiteral("944"))});
    ws->ExpRejSprz();
    const auto f = calls("UtworzFaktureZParagonu");
    ASSERT_EQ(f.size(), 1);
    EXPECT_EQ(f[0][QStringLiteral("CzyDoWieluParagonow")], QStringLiteral("false"));
    EXPECT_EQ(f[0][QStringLiteral("NumerFaktury")], QStringLiteral("40"));
    // The id the ERP has just given to the receipt in this same run.
    EXPECT_EQ(f[0][QStringLiteral("IdParagonu")], QStringLiteral("944"));
    EXPECT_EQ(f[0][QStringLiteral("LogoKontrahent")], QStringLiteral("K5"));
    EXPECT_EQ(f[0][QStringLiteral("DataWystawienia")], QStringLiteral("31.05.2024"));
    // No header and no lines of the invoice itself.
    EXPECT_EQ(calls("UtworzDokumentSprzedazy").size(), 2);
    // The receipt has its header and its bucket 1 recorded. The invoice sits under kind 4 with its
    // own id 40 as outside id, since the ERP returned no separate id for it.
    EXPECT_EQ(imports(), "1 944 104 304 1 | 4 40 18 40 1 | 6 944 104 304 1");
    sim.wyczysc();
    ws->ExpRejSprz();
    EXPECT_TRUE(sim.wywolania().isEmpty());
}

TEST_F(ErpSalesTest, AnInvoiceFromThreeReceiptsSendsAHeaderWithoutLinesAndConvertsEachReceipt)
{
    const Linia l{10000, 1, 2300, 2};
    for (int n = 1; n <= 3; ++n) {
        // The receipts are headers 311 to 313 with numbers 61 to 63, and the next line records
        // them as already in the ERP under 961 to 963.
        paragon(310 + n, 60 + n, maj.addSecs(-600), l);
        wErp(1, 960 + n, 104, 310 + n);
        zParagonu(50, 60 + n);
    }
    dokument(50, 1, "50/2024", maj, {l, l, l}, 12);
    module()->ExpRejSprz();
    // With several receipts the invoice needs its own header in the ERP, but the amounts come from
    // the receipts, so no VAT lines are sent.
    EXPECT_EQ(calls("UtworzDokumentSprzedazy").size(), 1);
    EXPECT_TRUE(calls("DodajPozycjeDokumentuSprzedazy").isEmpty());
    const auto f = calls("UtworzFaktureZParagonu");
    ASSERT_EQ(f.size(), 3);
    QStringList receipts;
    for (const auto &c : f) {
        EXPECT_EQ(c[QStringLiteral("CzyDoWieluParagonow")], QStringLiteral("true"));
        // Here the field carries the ERP's id of the header just made, 900; with a single receipt
        // it carries the invoice's printed number.
        EXPECT_EQ(c[QStringLiteral("NumerFaktury")], QStringLiteral("900"));
        receipts << c[QStringLiteral("IdParagonu")];
    }
    EXPECT_EQ(receipts, (QStringList{"961", "962", "963"}));
    // The invoice becomes complete although it has no line of its own.
    EXPECT_EQ(rows("select status from import where idtypobcy = 1 and idrecwlasny = 50"), "1");
}

TEST_F(ErpSalesTest, AReturnWaitsForItsReceiptUnlessTheReceiptWillNeverBeSent)
{
    const Linia l{10000, 1, 2300, 2};
    paragon(320, 70, maj.addSecs(-600), l);
    paragon(321, 71, dataOd.addSecs(-3600), l); // before the start: never sent
    // A return names its receipt by the printed number, 70, and not by the header id 320.
    addSalesHeader(db(), {.ID = 60, .TypDok = 17, .NrDok = "ZW/1", .Data = maj, .DotyczyDokID = 70, .DataSprzedazy = maj});
    addSalesHeader(db(), {.ID = 61, .TypDok = 17, .NrDok = "ZW/2", .Data = maj, .DotyczyDokID = 71, .DataSprzedazy = maj});
    sim.skrypt(QStringLiteral("UtworzDokumentSprzedazy"), {W::fault(QStringLiteral("nie teraz"))});
    auto ws = module();
    ws->ExpRejSprz();
    EXPECT_TRUE(calls("AnulujParagon").isEmpty());
    // Return 61 is closed without a call: its receipt is older than the start, so the ERP will not
    // get it and there is nothing to cancel. Return 60 leaves no row and stays due.
    EXPECT_EQ(imports(), "2 61 18 61 1");

    sim.skrypt(QStringLiteral("UtworzDokumentSprzedazy"), {W::wynik(QStringLiteral("970"))});
    ws->ExpRejSprz();
    const auto a = calls("AnulujParagon");
    ASSERT_EQ(a.size(), 1);
    EXPECT_EQ(a[0][QStringLiteral("IdParagonu")], QStringLiteral("970"));
    // After the second run the receipt is known as 970, and its return is recorded under kind 2
    // with its own id.
    EXPECT_EQ(imports(), "1 970 104 320 1 | 2 60 18 60 1 | 2 61 18 61 1 | 6 970 104 320 1");
}

TEST_F(ErpSalesTest, ABrokenRunResendsOnlyTheVatLinesTheErpHasNot)
{
    dokument(70, 1, "70/2024", maj, {{10000, 1, 2300}, {5000, 4, 800}, {2000, 8, 500}});
    // The first VAT line is accepted, then the connection closes during the second. The third
    // answer is left for the next run.
    sim.skrypt(QStringLiteral("DodajPozycjeDokumentuSprzedazy"), {W::wynik(QStringLiteral("1")), W::zamkniecie(), W::wynik(QStringLiteral("1"))});
    auto ws = module();
    ws->ExpRejSprz();
    EXPECT_EQ(calls("DodajPozycjeDokumentuSprzedazy").size(), 2);
    // The header has status 0, so it is unfinished, and the kind 6 row says that only bucket 1 has
    // arrived.
    EXPECT_EQ(imports(), "1 900 18 70 0 | 6 900 18 70 1");
    const QStringList log = logLines("WSRejSprz.log");
    // The failure is logged twice, once for the document and once for the run it ended.
    EXPECT_EQ(log.filter(QStringLiteral("EksportRejSprz :")).size(), 2) << log.join('\n').toStdString();

    sim.wyczysc();
    ws->ExpRejSprz();
    // The ERP's id 900 is already in the map, so the header is not made a second time.
    EXPECT_TRUE(calls("UtworzDokumentSprzedazy").isEmpty());
    const auto p = calls("DodajPozycjeDokumentuSprzedazy");
    ASSERT_EQ(p.size(), 2);
    EXPECT_EQ(p[0][QStringLiteral("PozycjaDokumentu.ProcentVat")], QStringLiteral("8"));
    EXPECT_EQ(p[1][QStringLiteral("PozycjaDokumentu.ProcentVat")], QStringLiteral("5"));
    // The missing buckets 4 and 8 are added to the 1 from before, giving 13, and only then does
    // the document become complete.
    EXPECT_EQ(imports(), "1 900 18 70 1 | 6 900 18 70 13");
}

TEST_F(ErpSalesTest, AFaultOnALineIsLoggedAndTheOthersGoARefusedConnectionEndsTheRun)
{
    dokument(80, 1, "80/2024", maj, {{10000, 1, 2300}, {5000, 4, 800}});
    dokument(81, 1, "81/2024", maj.addSecs(60), {{10000, 1, 2300}});
    // The first answer refuses the 23 % line of invoice 80. A fault is an answer from the bridge,
    // so the export goes on to the next line.
    sim.skrypt(QStringLiteral("DodajPozycjeDokumentuSprzedazy"), {W::fault(QStringLiteral("Zła stawka")), W::wynik(QStringLiteral("1"))});
    module()->ExpRejSprz();
    // Two lines of invoice 80 and one of invoice 81: the fault stopped neither its own document
    // nor the run.
    EXPECT_EQ(calls("DodajPozycjeDokumentuSprzedazy").size(), 3);
    EXPECT_TRUE(logLines("WSRejSprz.log").contains(QStringLiteral("RemotableEksportRejSprz :Zła stawka  |80,1,900,0")));
    EXPECT_EQ(rows("select idrecwlasny, status from import where idtypobcy = 1 order by 1"), "80 1 | 81 1");

    dokument(82, 1, "82/2024", maj.addSecs(120), {{10000, 1, 2300}});
    dokument(83, 1, "83/2024", maj.addSecs(180), {{10000, 1, 2300}});
    // Nothing listens at this address, so the failure comes from the connection and not as an
    // answer.
    ASSERT_TRUE(reg->WriteString(QStringLiteral("Kontur1"), QStringLiteral("WebServIP"), QStringLiteral("127.0.0.1:1")));
    QFile::remove(QDir(GetLogFolder()).filePath(QStringLiteral("WSRejSprz.log")));
    module()->ExpRejSprz();
    const QStringList log = logLines("WSRejSprz.log");
    // The first document's failure, then the run's: the second never tried.
    EXPECT_EQ(log.filter(QStringLiteral("EksportRejSprz :")).size(), 2) << log.join('\n').toStdString();
    // The dashes open a document's entry; finding them once shows that invoice 83 was not started.
    EXPECT_EQ(log.filter(QStringLiteral("----")).size(), 1);
}

TEST_F(ErpSalesTest, TheFiscalVariantSendsAFiscalisedInvoiceAsItsReceiptThenMakesTheInvoice)
{
    const Linia l{10000, 1, 2300, 2};
    dokument(90, 1, "90/2024", maj, {l});
    addSaleTransactionHeader(db(), {.NaglTrID = 390, .NrParagonu = "123", .Data = maj});
    // This link makes invoice 90 a fiscalised one: its positions point to sale header 390, printed
    // as receipt 123. Invoice 91 has no such link and goes out as an ordinary invoice.
    exec(QStringLiteral("update pozdokrozch set nagltrid = 390 where nagldokrozchid = 90"));
    dokument(91, 1, "91/2024", maj.addSecs(60), {l});
    module()->ExpRejSprzFiskPrinter();
    const auto h = calls("UtworzDokumentSprzedazy");
    ASSERT_EQ(h.size(), 2);
    // The header goes out as a receipt, "PA", under the printed number 123 instead of the
    // invoice's 90.
    EXPECT_EQ(h[0][QStringLiteral("NaglowekDokumentu.SymbolDokumentuSprzedazy")], QStringLiteral("PANNN"));
    EXPECT_EQ(h[0][QStringLiteral("NaglowekDokumentu.NumerDokumentu")], QStringLiteral("123"));
    EXPECT_EQ(h[1][QStringLiteral("NaglowekDokumentu.SymbolDokumentuSprzedazy")], QStringLiteral("FVNNN"));
    // One VAT line each: the amounts of invoice 90 travel with its receipt and are not sent again
    // with the invoice.
    EXPECT_EQ(calls("DodajPozycjeDokumentuSprzedazy").size(), 2);
    const auto f = calls("UtworzFaktureZParagonu");
    ASSERT_EQ(f.size(), 1);
    EXPECT_EQ(f[0][QStringLiteral("CzyDoWieluParagonow")], QStringLiteral("false"));
    EXPECT_EQ(f[0][QStringLiteral("NumerFaktury")], QStringLiteral("90"));
    // The conversion refers to the id the ERP gave to the receipt's header a moment before.
    EXPECT_EQ(f[0][QStringLiteral("IdParagonu")], QStringLiteral("900"));
}

TEST_F(ErpSalesTest, OneDocumentIsSentOnlyWhenTheRegisterListsIt)
{
    dokument(95, 1, "95/2024", maj, {{10000, 1, 2300}});
    // Dated exactly at the start, so the register leaves it out; asking for it by id does not get
    // round that rule.
    dokument(96, 1, "96/2024", dataOd, {{10000, 1, 2300}});
    auto ws = module();
    ws->ExpDokSprz(96, 1, true);
    EXPECT_TRUE(sim.wywolania().isEmpty());
    ws->ExpDokSprz(95, 1, true);
    EXPECT_EQ(calls("UtworzDokumentSprzedazy").size(), 1);
    // The flag is off after a request that found nothing as well as after one that sent a
    // document.
    EXPECT_FALSE(ws->BusyDok());
}

TEST_F(ErpSalesTest, ASecondSalesExportWhileOneWaitsIsRefused)
{
    dokument(95, 1, "95/2024", maj, {{10000, 1, 2300}});
    ReentrantHttp http;
    auto ws = module(&http);
    QStringList refusals;
    http.again = [&] {
        // Wrapped in std::function because two lambdas have different types and could not share
        // one list. Both ways of starting are tried while the first export waits for its answer.
        for (const auto &start : {std::function<void()>([&] { ws->ExpDokSprz(95, 1, true); }),
                                  std::function<void()>([&] { ws->ExpRejSprzFiskPrinter(); })}) {
            try {
                start();
            } catch (const EVeritumWebServiceBusy &e) {
                refusals << QString::fromUtf8(e.what());
            }
        }
    };
    ws->ExpRejSprz();
    // Both get the same text: the single document, the ordinary run and the fiscal run share one
    // busy flag.
    EXPECT_EQ(refusals, (QStringList{"Eksport dokumentów zablokowany", "Eksport dokumentów zablokowany"}));
    EXPECT_EQ(calls("UtworzDokumentSprzedazy").size(), 1);
    EXPECT_FALSE(ws->BusyDok());
}

} // namespace
} // namespace vask::test
