// The statement of sales documents' queries over a seeded December with a
// document in every section: per section the summary by rate with the first
// and last number, the documents, the fuels and the discounts by kind; and
// what each filter takes.

#include "statements/zzds.h"

#include "db/sql/sqlquery.h"
#include "support/builders.h"
#include "support/testdatabase.h"
#include "support/testvalues.h"

#include <gtest/gtest.h>

#include <QHash>

#include <functional>

namespace vask::statements {
namespace {

using test::DT;

// Goods ids for the lines below. Coffee and the hot dog share TypPozTow 2 but are sold at 23 % and
// 8 %, so a line's rate comes from what is handed to poz and not from the kind of goods. The
// expected discounts are keyed by that kind, hence the keys 1, 2 and 8.
constexpr qint32 kPaliwo = 1, kKawa = 2, kMyjnia = 3, kHotdog = 4;

// The fixture's December, one group per section:
//  1 FV/10 and FV/2 on the 5th, FV/1 on the 7th (numbers compare bytewise);
//    FV/10 is 50 l of fuel at 6.00 after 6.20; FV/2 has bits A and K and a
//    customer correction to Gamma; an unnumbered FV is in no section
//  5 FVK/1 corrects FV/2 from 100.00 to 80.00 and adds a 10.00 line
//  19/20 receipt P/1 not invoiced, P/2 invoiced; 21 a returned receipt
//  22 returns by date of sale; 23-25 RN by transaction kind
class ZZDSTest : public test::StationDatabaseTest
{
protected:
    void SetUp() override
    {
        StationDatabaseTest::SetUp();
        // A fatal assertion in the base SetUp leaves only that function, so without this check the
        // fixture would go on writing to a database that may not be ready.
        if (HasFatalFailure())
            return;
        // TypPozTow 1 makes this item a fuel; the expected fuel lists name no other goods.
        test::addGoods(db(), {.ID = kPaliwo, .Nazwa = QStringLiteral("Benzyna bezołowiowa 95 Super"), .TypPozTow = 1});
        test::addGoods(db(), {.ID = kKawa, .Nazwa = QStringLiteral("Kawa"), .TypPozTow = 2});
        test::addGoods(db(), {.ID = kMyjnia, .Nazwa = QStringLiteral("Myjnia"), .TypPozTow = 8});
        test::addGoods(db(), {.ID = kHotdog, .Nazwa = QStringLiteral("Hotdog"), .TypPozTow = 2});
        exec(QStringLiteral("insert into grupykontrah (gk_id, gk_nazwa) values (5, 'Flota'), (6, 'Hurt')"));
        test::addContractor(db(), {.ID = 100, .Nazwa = QStringLiteral("Alfa"), .NIP = QStringLiteral("111")});
        test::addContractor(db(), {.ID = 101, .Nazwa = QStringLiteral("Beta"), .NIP = QStringLiteral("222")});
        test::addContractor(db(), {.ID = 102, .Nazwa = QStringLiteral("Gamma"), .NIP = QStringLiteral("333"),
                                   .Miejscowosc = QStringLiteral("Kraków"), .KodPoczt = QStringLiteral("30-001"),
                                   .UlicaNumer = QStringLiteral("Polna 3")});
        // Alfa goes to group 5 and Gamma to group 6, while Beta stays without a group. The group
        // filter cases need all three situations, besides documents that have no buyer.
        exec(QStringLiteral("update kontrahent set gk_id = 5 where id = 100"));
        exec(QStringLiteral("update kontrahent set gk_id = 6 where id = 102"));
        exec(QStringLiteral("insert into corr_dict (id, active, name) values (3, 1, 'Ubytek'), (7, 1, 'Zwrot'),"
                            " (9, 1, 'Inne')"));

        // Section 1.
        dok({.ID = 1, .NrDok = "FV/10", .Data = DT("2026-12-05 09:00"), .KontrahID = 100, .UzytkownikId = 7});
        // Amounts and prices are in hundredths, and so is a fuel quantity: 5000 reads back as
        // 50.00. The discount is (6.20 - 6.00) x 50 = 10.00, and the VAT contained in 300.00 at 23
        // % is 300 x 23 / 123 = 56.10.
        poz(1, 1, kPaliwo, "5000", 30000, 2300, 1, 0, 620, 600);
        // The header keeps Alfa as its buyer even though correction 7 below names Gamma. That
        // difference lets the filter cases show which of the two buyers a filter looks at.
        dok({.ID = 2, .NrDok = "FV/2", .Data = DT("2026-12-05 12:00"), .KontrahID = 100, .StanDokumentu = 1 | 4});
        poz(2, 2, kKawa, "1", 10000, 2300, 1);
        // Being two days later, FV/1 closes the expected range FV/10..FV/1. By bytes alone it
        // would come first.
        dok({.ID = 3, .NrDok = "FV/1", .Data = DT("2026-12-07 10:00"), .KontrahID = 101});
        poz(3, 3, kMyjnia, "1", 5000, 800, 2);
        // The term of 14 days moves the payment date from the 7th to the 21st, shown as 12-21 in
        // the document list. Form 3 also gives the payment form filter its one match.
        test::addDocumentPayment(db(), {.ID = 1, .DokID = 3, .FormaPlID = 3, .TerminPl = 14});
        // The 999.00 of this document would stand out in the totals of section 1 if it were
        // counted there.
        dok({.ID = 40, .Data = DT("2026-12-06 10:00"), .KontrahID = 101});
        poz(40, 40, kKawa, "1", 99900, 2300, 1);
        // Sections 2 to 4.
        dok({.ID = 4, .NrDok = "FVP/1", .Data = DT("2026-12-08 10:00"), .KontrahID = 101, .DotyczyTypDok = 12});
        poz(4, 4, kKawa, "1", 2000, 2300, 1);
        dok({.ID = 5, .NrDok = "FVZ/1", .Data = DT("2026-12-08 11:00"), .KontrahID = 101, .DotyczyTypDok = 3});
        poz(5, 5, kKawa, "1", 3000, 2300, 1);
        dok({.ID = 6, .NrDok = "FVZ/2", .Data = DT("2026-12-08 12:00"), .DotyczyTypDok = 3,
             .StanDokumentu = kStanGotowka});
        poz(6, 6, kKawa, "1", 4000, 2300, 1);
        // Sections 5 to 12: corrections and cancellations of 2 to 6.
        kor(7, 10, "FVK/1", 0, 0, 2, 102);
        // The last argument names the corrected position, so this line counts as 80.00 - 100.00 =
        // -20.00.
        poz(7, 7, kKawa, "1", 8000, 2300, 1, 2);
        // No corrected position is named, so nothing is subtracted and the 10.00 counts in full.
        poz(8, 7, kKawa, "1", 1000, 2300, 1);
        kor(8, 10, "FVK/2", 12, 0, 4);
        poz(9, 8, kKawa, "1", 1500, 2300, 1, 4);
        kor(9, 10, "FVK/3", 3, 0, 5);
        poz(10, 9, kKawa, "1", 2500, 2300, 1, 5);
        kor(10, 10, "FVK/4", 3, kStanGotowka, 6);
        poz(11, 10, kKawa, "1", 3000, 2300, 1, 6);
        kor(11, 65, "AN/1", 0, 0, 3);
        // A cancellation is a correction down to zero: 0.00 - 50.00 gives the expected -50.00,
        // with VAT -3.70.
        poz(12, 11, kMyjnia, "0", 0, 800, 2, 3);
        kor(12, 65, "AN/2", 12, 0, 4);
        poz(13, 12, kKawa, "0", 0, 2300, 1, 4);
        kor(13, 65, "AN/3", 3, 0, 5);
        poz(14, 13, kKawa, "0", 0, 2300, 1, 5);
        kor(14, 65, "AN/4", 3, kStanGotowka, 6);
        poz(15, 14, kKawa, "0", 0, 2300, 1, 6);
        // Sections 13 to 18.
        dok({.ID = 15, .TypDok = 3, .NrDok = "WZ/1", .Data = DT("2026-12-09 10:00"), .KontrahID = 102});
        poz(16, 15, kMyjnia, "1", 3000, 800, 2);
        dok({.ID = 16, .TypDok = 3, .NrDok = "WZ/2", .Data = DT("2026-12-09 11:00"), .KontrahID = 102,
             .StanDokumentu = kStanGotowka});
        poz(17, 16, kPaliwo, "1000", 6000, 2300, 1, 0, 600, 590);
        kor(17, 29, "WZK/1", 0, 0, 15);
        // Position ids run ahead of document ids because FVK/1 took two lines. WZK/1 corrects
        // document 15, but its line corrects position 16; mixing up the two ids would subtract the
        // wrong amount.
        poz(18, 17, kMyjnia, "1", 2000, 800, 2, 16);
        kor(18, 29, "WZK/2", 0, kStanGotowka, 16);
        // Quantity, amount and discount all turn negative in the results: 0 - 10.00 l, 0 - 60.00,
        // and 0 - (6.00 - 5.90) x 10 = -1.00.
        poz(19, 18, kPaliwo, "0", 0, 2300, 1, 17, 600, 590);
        dok({.ID = 19, .TypDok = 4, .NrDok = "RW/1", .Data = DT("2026-12-10 10:00")});
        poz(20, 19, kHotdog, "2", 10000, 800, 2);
        kor(20, 30, "RWK/1", 0, 0, 19);
        poz(21, 20, kHotdog, "1", 5000, 800, 2, 20);
        // Sections 19 to 21: receipts.
        paragon(1, "P/1", 1000, 0, 101, 12);
        paragon(2, "P/2", 2000, 4, 0, 12);
        paragon(3, "P/3", 500, 0, 0, 31);
        // Section 22: by the date of sale.
        dok({.ID = 21, .TypDok = 17, .NrDok = "ZW/1", .Data = DT("2026-12-16 10:00"),
             .DataSprzedazy = DT("2026-12-15 10:00")});
        poz(25, 21, kHotdog, "1", 1000, 800, 2);
        dok({.ID = 22, .TypDok = 17, .NrDok = "ZW/2", .Data = DT("2026-12-02 10:00"),
             .DataSprzedazy = DT("2026-11-30 10:00")});
        poz(26, 22, kHotdog, "1", 7700, 800, 2);
        dok({.ID = 23, .TypDok = 17, .NrDok = "ZW/3", .Data = DT("2027-01-02 10:00"),
             .DataSprzedazy = DT("2026-12-20 10:00")});
        poz(27, 23, kHotdog, "1", 300, 800, 2);
        // Sections 23 to 25 and the categories of 23 and 24.
        dok({.ID = 24, .TypDok = 18, .NrDok = "RN/1", .Data = DT("2026-12-11 10:00"), .TypTransakcji = "MN"});
        poz(28, 24, kKawa, "1", 700, 2300, 1);
        dok({.ID = 25, .TypDok = 18, .NrDok = "RN/2", .Data = DT("2026-12-11 11:00"), .TypTransakcji = "CK"});
        poz(29, 25, kKawa, "1", 800, 2300, 1);
        dok({.ID = 26, .TypDok = 18, .NrDok = "RN/3", .Data = DT("2026-12-11 12:00"), .TypTransakcji = "HK"});
        poz(30, 26, kKawa, "1", 600, 2300, 1);
        dok({.ID = 27, .TypDok = 18, .NrDok = "MM/1", .Data = DT("2026-12-11 13:00"), .TypTransakcji = "IW"});
        poz(31, 27, kKawa, "1", 900, 2300, 1);
        dok({.ID = 30, .TypDok = 18, .NrDok = "RN/4", .Data = DT("2026-12-11 14:00"), .TypTransakcji = "MN"});
        poz(34, 30, kKawa, "1", 100, 2300, 1);
        // doc_id is the id of the header. With the list "3,7" the filter cases keep RN/1 and RN/2,
        // while RN/3 and RN/4, both of category 9, drop out.
        exec(QStringLiteral("insert into doc_out_corr_dict (id, doc_id, doc_type, doc_dict_id, dict_name) values"
                            " (1, 24, 18, 3, 'Ubytek'), (2, 25, 18, 7, 'Zwrot'), (3, 26, 18, 9, 'Inne'),"
                            " (4, 27, 18, 3, 'Ubytek'), (5, 30, 18, 9, 'Inne')"));
        // Sections 26 and 27.
        dok({.ID = 28, .TypDok = 38, .NrDok = "NO/1", .Data = DT("2026-12-12 10:00"), .KontrahID = 101});
        poz(32, 28, kKawa, "1", 1100, 2300, 1);
        kor(29, 39, "NOK/1", 0, 0, 28);
        poz(33, 29, kKawa, "1", 500, 2300, 1, 32);
    }

    // Headers store the buyer's name beside the id, so these names have to agree with the
    // contractors added in SetUp. Any other id, 0 included, gives an empty name.
    static QString nazwaKontrahenta(qint32 id)
    {
        return id == 100 ? QStringLiteral("Alfa") : id == 101 ? QStringLiteral("Beta")
               : id == 102 ? QStringLiteral("Gamma") : QString();
    }
    // Buyer of each header by document id, filled by dok and kor. A corrected document has to be
    // written before its correction, because an id not yet in the hash yields buyer 0.
    QHash<qint32, qint32> nabywca;

    // Values for one header, with defaults for what a case does not care about. Designated
    // initialisers must name the fields in this order. An empty NrDok makes an unnumbered
    // document.
    struct Dok
    {
        qint32 ID = 0;
        qint16 TypDok = 1;
        const char *NrDok = "";
        QDateTime Data{};
        qint32 KontrahID = 0;
        qint32 UzytkownikId = 0;
        qint16 DotyczyTypDok = 0;
        qint32 StanDokumentu = 0;
        // Left unset, the header builder takes Data as the date of sale.
        std::optional<QDateTime> DataSprzedazy{};
        const char *TypTransakcji = "";
    };
    void dok(const Dok &d)
    {
        nabywca[d.ID] = d.KontrahID;
        const QString nazwa = nazwaKontrahenta(d.KontrahID);
        test::addSalesHeader(db(), {.ID = d.ID, .TypDok = d.TypDok, .NrDok = QString::fromUtf8(d.NrDok), .Data = d.Data,
                                    .KontrahID = d.KontrahID, .KontrahNazwa = nazwa, .UzytkownikId = d.UzytkownikId,
                                    .DotyczyTypDok = d.DotyczyTypDok, .StanDokumentu = d.StanDokumentu,
                                    .DataSprzedazy = d.DataSprzedazy, .TypTransakcji = QString::fromUtf8(d.TypTransakcji),
                                    .NrTransakcji = 1000 + d.ID});
    }
    // A correction 'id' of document 'prev' on the 20th, its buyer that of
    // the corrected one unless given.
    void kor(qint32 id, qint16 typ, const char *nr, qint16 dotyczyTyp, qint32 stan, qint32 prev, qint32 kontrah = 0)
    {
        // 0 stands for "not given", so a correction cannot remove a buyer by passing 0. If the
        // corrected document has none, as with AN/4 of document 6, the result is still 0 and the
        // name is empty.
        if (kontrah == 0)
            kontrah = nabywca.value(prev);
        nabywca[id] = kontrah;
        test::addSalesHeader(db(), {.ID = id, .TypDok = typ, .NrDok = QString::fromUtf8(nr),
                                    .Data = DT("2026-12-20 10:00"), .KontrahID = kontrah,
                                    .KontrahNazwa = nazwaKontrahenta(kontrah),
                                    .DotyczyTypDok = dotyczyTyp, .DotyczyDokID = prev, .StanDokumentu = stan,
                                    .NrTransakcji = 1000 + id, .PrevID = prev});
    }
    // Writes one line of document 'dok'. 'dodId' is the id of the position being corrected, or 0
    // for a line of its own; 'kwota', 'przed' and 'cena' are in hundredths, and 'vat' in
    // hundredths of a percent, so 2300 is 23 %.
    void poz(qint32 id, qint32 dok, qint32 towar, const char *ilosc, qint32 kwota, qint16 vat, qint16 symbol,
             qint32 dodId = 0, qint32 przed = 0, qint32 cena = 0)
    {
        test::SalesPosition p{.ID = id, .NaglDokRozchID = dok, .PozTowID = towar, .Ilosc = test::C(ilosc),
                              .VatWartProc = vat, .VatSymbol = symbol, .CenaJed = cena, .DodID = dodId, .Kwota = kwota};
        // With 0 the optional stays unset and the row builder uses 'cena' as the price before
        // discount, which makes the discount zero.
        if (przed)
            p.CenaJednPrzedRabatem = przed;
        test::addSalesPosition(db(), p);
    }
    // A receipt takes three rows tied by 'id': the transaction line, the sales position and the
    // transaction header that carries the number and the buyer. A 'wtorny' other than 0 marks it
    // as invoiced, and 'typ' 31 as returned.
    void paragon(qint32 id, const char *nr, qint32 kwota, qint32 wtorny, qint32 klient, qint16 typ)
    {
        test::addTransactionLine(db(), {.ID = id, .Numer = id, .PozTowID = kKawa, .Data = DT("2026-12-15 10:00"),
                                        .TypDok = typ, .DokWtornyID = wtorny});
        // The offset of 100 keeps these ids clear of the document positions, whose ids go up to
        // 40.
        test::addSalesPosition(db(), {.ID = 100 + id, .PozTransakcID = id, .PozTowID = kKawa, .Ilosc = test::C("1"),
                                      .VatWartProc = 2300, .VatSymbol = 1, .Kwota = kwota, .NaglTrID = id});
        test::addSaleTransactionHeader(db(), {.NaglTrID = id, .NrParagonu = QString::fromUtf8(nr), .KontrahID = klient});
    }

    // The period runs to the last second of the 31st, so that documents of the last day fall
    // inside it.
    static TPSZZDS grudzien()
    {
        TPSZZDS o;
        o.aOdData = DT("2026-12-01 00:00");
        o.aDoData = DT("2026-12-31 23:59:59");
        return o;
    }

    // "summary | documents | fuels | discounts" of section 'nr'.
    std::string sekcja(int nr, const TPSZZDS &o)
    {
        const TSekcjaZZDS &s = SekcjeZZDS()[std::size_t(nr - 1)];
        TdmZZDokSprz dm(db());
        QStringList czesci;
        QStringList w;
        db::SqlQuery &q = dm.Otworz(TCelZZDS::Podsumowanie, s, o);
        bool pierwszy = true;
        while (q.next()) {
            // The number range is read from the first summary row only, which writes it once
            // however many rates follow.
            if (pierwszy)
                w << q.text(QStringLiteral("NrDokOd")) + QStringLiteral("..") + q.text(QStringLiteral("NrDokDo"));
            pierwszy = false;
            w << QStringLiteral("%1:%2/%3").arg(q.text(QStringLiteral("VATSymbol")),
                                                q.currency(QStringLiteral("Brutto")).toDecimalString(2),
                                                q.currency(QStringLiteral("VATWart")).toDecimalString(2));
        }
        czesci << w.join(QLatin1Char(' '));
        w.clear();
        db::SqlQuery &d = dm.Otworz(TCelZZDS::Szczegoly, s, o);
        // A missing payment date formats as empty text. Corrections therefore show two spaces
        // between buyer and amount, and three when the buyer is missing too.
        while (d.next())
            w << QStringLiteral("%1 %2 %3 %4 %5:%6/%7")
                     .arg(d.text(QStringLiteral("NrDok")), d.text(QStringLiteral("KorektaKontrahenta")),
                          d.text(QStringLiteral("Nazwa")), d.dateTime(QStringLiteral("DataPl")).toString(QStringLiteral("MM-dd")),
                          d.text(QStringLiteral("VATSymbol")), d.currency(QStringLiteral("Brutto")).toDecimalString(2),
                          d.currency(QStringLiteral("VATWart")).toDecimalString(2));
        czesci << w.join(QStringLiteral(", "));
        w.clear();
        db::SqlQuery &p = dm.Otworz(TCelZZDS::Paliwa, s, o);
        while (p.next())
            w << QStringLiteral("%1 %2 %3/%4 r%5").arg(p.text(QStringLiteral("Nazwa")),
                                                       p.currency(QStringLiteral("Ilosc")).toDecimalString(2),
                                                       p.currency(QStringLiteral("Brutto")).toDecimalString(2),
                                                       p.currency(QStringLiteral("VATWart")).toDecimalString(2),
                                                       p.currency(QStringLiteral("Rabat")).toDecimalString(2));
        czesci << w.join(QStringLiteral(", "));
        w.clear();
        db::SqlQuery &r = dm.Otworz(TCelZZDS::Rabaty, s, o);
        while (r.next())
            w << QStringLiteral("%1:%2").arg(r.text(QStringLiteral("TypPozTow")),
                                             r.currency(QStringLiteral("Rabat")).toDecimalString(2));
        czesci << w.join(QLatin1Char(' '));
        return czesci.join(QStringLiteral(" | ")).toStdString();
    }
};

TEST_F(ZZDSTest, EverySectionReadsItsOwnDocuments)
{
    // The VAT of a correction is the difference of two rounded amounts, not the rounded VAT of the
    // difference. FVK/2 goes from 20.00 to 15.00: 2.80 - 3.74 = -0.94, although 5.00 alone
    // contains 0.93, as receipt P/3 shows.
    const struct
    {
        int nr;
        const char *wynik;
    } przypadki[] = {
        {1, "FV/10..FV/1 1:400.00/74.80 2:50.00/3.70 | FV/10 0 Alfa 12-05 1:300.00/56.10, FV/2 KK Gamma 12-05 1:100.00/18.70,"
            " FV/1 0 Beta 12-21 2:50.00/3.70 | Benzyna bezołowiowa 95 Super 50.00 300.00/56.10 r10.00 | 1:10.00 2:0.00 8:0.00"},
        {2, "FVP/1..FVP/1 1:20.00/3.74 | FVP/1 0 Beta 12-08 1:20.00/3.74 |  | 2:0.00"},
        {3, "FVZ/1..FVZ/1 1:30.00/5.61 | FVZ/1 0 Beta 12-08 1:30.00/5.61 |  | 2:0.00"},
        {4, "FVZ/2..FVZ/2 1:40.00/7.48 | FVZ/2 0  12-08 1:40.00/7.48 |  | 2:0.00"},
        // From 100.00 to 80.00 and a line added: -20.00 + 10.00.
        {5, "FVK/1..FVK/1 1:-10.00/-1.87 | FVK/1 0 Gamma  1:-10.00/-1.87 |  | 2:0.00"},
        {6, "FVK/2..FVK/2 1:-5.00/-0.94 | FVK/2 0 Beta  1:-5.00/-0.94 |  | 2:0.00"},
        {7, "FVK/3..FVK/3 1:-5.00/-0.94 | FVK/3 0 Beta  1:-5.00/-0.94 |  | 2:0.00"},
        {8, "FVK/4..FVK/4 1:-10.00/-1.87 | FVK/4 0   1:-10.00/-1.87 |  | 2:0.00"},
        {9, "AN/1..AN/1 2:-50.00/-3.70 | AN/1 0 Beta  2:-50.00/-3.70 |  | 8:0.00"},
        {10, "AN/2..AN/2 1:-20.00/-3.74 | AN/2 0 Beta  1:-20.00/-3.74 |  | 2:0.00"},
        {11, "AN/3..AN/3 1:-30.00/-5.61 | AN/3 0 Beta  1:-30.00/-5.61 |  | 2:0.00"},
        {12, "AN/4..AN/4 1:-40.00/-7.48 | AN/4 0   1:-40.00/-7.48 |  | 2:0.00"},
        {13, "WZ/1..WZ/1 2:30.00/2.22 | WZ/1 0 Gamma 12-09 2:30.00/2.22 |  | 8:0.00"},
        {14, "WZ/2..WZ/2 1:60.00/11.22 | WZ/2 0 Gamma 12-09 1:60.00/11.22 | Benzyna bezołowiowa 95 Super 10.00 60.00/11.22 r1.00 | 1:1.00"},
        {15, "WZK/1..WZK/1 2:-10.00/-0.74 | WZK/1 0 Gamma  2:-10.00/-0.74 |  | 8:0.00"},
        {16, "WZK/2..WZK/2 1:-60.00/-11.22 | WZK/2 0 Gamma  1:-60.00/-11.22 | Benzyna bezołowiowa 95 Super -10.00 -60.00/-11.22 r-1.00 | 1:-1.00"},
        {17, "RW/1..RW/1 2:100.00/7.41 | RW/1 0  12-10 2:100.00/7.41 |  | 2:0.00"},
        {18, "RWK/1..RWK/1 2:-50.00/-3.71 | RWK/1 0   2:-50.00/-3.71 |  | 2:0.00"},
        {19, "P/1..P/1 1:10.00/1.87 | P/1 0 Beta 12-15 1:10.00/1.87 |  | 2:0.00"},
        {20, "P/2..P/2 1:20.00/3.74 | P/2 0  12-15 1:20.00/3.74 |  | 2:0.00"},
        {21, "P/3..P/3 1:5.00/0.93 | P/3 0  12-15 1:5.00/0.93 |  | 2:0.00"},
        // Dated by the date of sale, negative.
        {22, "ZW/1..ZW/3 2:-13.00/-0.96 | ZW/1 0   2:-10.00/-0.74, ZW/3 0   2:-3.00/-0.22 |  | 2:0.00"},
        {23, "RN/1..RN/4 1:8.00/1.50 | RN/1 0  12-11 1:7.00/1.31, RN/4 0  12-11 1:1.00/0.19 |  | 2:0.00"},
        {24, "RN/2..RN/3 1:14.00/2.62 | RN/2 0  12-11 1:8.00/1.50, RN/3 0  12-11 1:6.00/1.12 |  | 2:0.00"},
        {25, "MM/1..MM/1 1:9.00/1.68 | MM/1 0  12-11 1:9.00/1.68 |  | 2:0.00"},
        {26, "NO/1..NO/1 1:11.00/2.06 | NO/1 0 Beta 12-12 1:11.00/2.06 |  | 2:0.00"},
        {27, "NOK/1..NOK/1 1:-6.00/-1.13 | NOK/1 0 Beta  1:-6.00/-1.13 |  | 2:0.00"},
    };
    for (const auto &c : przypadki) {
        SCOPED_TRACE(c.nr);
        EXPECT_EQ(sekcja(c.nr, grudzien()), c.wynik);
    }
}

TEST_F(ZZDSTest, FiltersTakeTheirDocuments)
{
    // The contractor filter follows a customer correction, but the group filter goes by the
    // document's own buyer: group 5 still takes FV/2, shown as Gamma's, because its header names
    // Alfa. The discounts also go by the own buyer, which is why they are empty for contractor 102
    // and include the coffee of FV/2 for contractor 100.
    const struct
    {
        const char *nazwa;
        int nr;
        std::function<void(TPSZZDS &)> opcje;
        const char *wynik;
    } przypadki[] = {
        // The buyer moved by the correction: FV/2 is Gamma's now.
        {"contractor follows the customer correction", 1, [](TPSZZDS &o) { o.aKontrahID = 102; },
         "FV/2..FV/2 1:100.00/18.70 | FV/2 KK Gamma 12-05 1:100.00/18.70 |  | "},
        {"the discounts look at the document's own buyer", 1, [](TPSZZDS &o) { o.aKontrahID = 100; },
         "FV/10..FV/10 1:300.00/56.10 | FV/10 0 Alfa 12-05 1:300.00/56.10 | Benzyna bezołowiowa 95 Super 50.00 300.00/56.10 r10.00"
         " | 1:10.00 2:0.00"},
        {"group inclusion: only the group's buyers", 1, [](TPSZZDS &o) { o.aKontrahGrupaID = 5; },
         "FV/10..FV/2 1:400.00/74.80 | FV/10 0 Alfa 12-05 1:300.00/56.10, FV/2 KK Gamma 12-05 1:100.00/18.70"
         " | Benzyna bezołowiowa 95 Super 50.00 300.00/56.10 r10.00 | 1:10.00 2:0.00"},
        {"group exclusion keeps a buyer without a group", 1,
         [](TPSZZDS &o) { o.aKontrahGrupaID = 5; o.aKontrahGrupaWykluczenie = true; },
         "FV/1..FV/1 2:50.00/3.70 | FV/1 0 Beta 12-21 2:50.00/3.70 |  | 8:0.00"},
        {"group exclusion keeps a document without a buyer", 4,
         [](TPSZZDS &o) { o.aKontrahGrupaID = 5; o.aKontrahGrupaWykluczenie = true; },
         "FVZ/2..FVZ/2 1:40.00/7.48 | FVZ/2 0  12-08 1:40.00/7.48 |  | 2:0.00"},
        {"group inclusion drops a document without a buyer", 4, [](TPSZZDS &o) { o.aKontrahGrupaID = 5; }, " |  |  | "},
        {"receipt buyer's group", 19, [](TPSZZDS &o) { o.aKontrahGrupaID = 5; o.aKontrahGrupaWykluczenie = true; },
         "P/1..P/1 1:10.00/1.87 | P/1 0 Beta 12-15 1:10.00/1.87 |  | 2:0.00"},
        {"receipt without a buyer fails the inclusion", 20, [](TPSZZDS &o) { o.aKontrahGrupaID = 5; }, " |  |  | "},
        {"categories narrow section 23", 23, [](TPSZZDS &o) { o.aKorektyID = QStringLiteral("3,7"); },
         "RN/1..RN/1 1:7.00/1.31 | RN/1 0  12-11 1:7.00/1.31 |  | 2:0.00"},
        {"categories narrow section 24", 24, [](TPSZZDS &o) { o.aKorektyID = QStringLiteral("3,7"); },
         "RN/2..RN/2 1:8.00/1.50 | RN/2 0  12-11 1:8.00/1.50 |  | 2:0.00"},
        {"categories leave section 25 alone", 25, [](TPSZZDS &o) { o.aKorektyID = QStringLiteral("3,7"); },
         "MM/1..MM/1 1:9.00/1.68 | MM/1 0  12-11 1:9.00/1.68 |  | 2:0.00"},
        {"the payment form of the document's payment rows", 1, [](TPSZZDS &o) { o.aFormaPlID = 3; },
         "FV/1..FV/1 2:50.00/3.70 | FV/1 0 Beta 12-21 2:50.00/3.70 |  | 8:0.00"},
        {"the user who issued", 1, [](TPSZZDS &o) { o.aUzytkownikID = 7; },
         "FV/10..FV/10 1:300.00/56.10 | FV/10 0 Alfa 12-05 1:300.00/56.10 | Benzyna bezołowiowa 95 Super 50.00 300.00/56.10 r10.00"
         " | 1:10.00"},
    };
    for (const auto &c : przypadki) {
        SCOPED_TRACE(c.nazwa);
        // Each case starts from fresh options, so a filter set by one cannot carry over to the
        // next.
        TPSZZDS o = grudzien();
        c.opcje(o);
        EXPECT_EQ(sekcja(c.nr, o), c.wynik);
    }
}

TEST_F(ZZDSTest, ACorrectionCountsItsDifferenceAndAnAddedLineWhole)
{
    TPSZZDS o = grudzien();
    // Index 4 is section 5, whose one document is FVK/1.
    const TSekcjaZZDS &s = SekcjeZZDS()[4];
    // Runs the summary anew on each call, so the second sum sees the deleted row.
    const auto suma = [&] {
        TdmZZDokSprz dm(db());
        db::SqlQuery &q = dm.Otworz(TCelZZDS::Podsumowanie, s, o);
        // The lambda returns a value, and a fatal ASSERT can be used only in a function returning
        // void.
        EXPECT_TRUE(q.next());
        return q.currency(QStringLiteral("Brutto")).toDecimalString(2) + QLatin1Char('/')
               + q.currency(QStringLiteral("VATWart")).toDecimalString(2);
    };
    // 100.00 to 80.00 at 23 % and an added line of 10.00 (VAT 1.87).
    EXPECT_EQ(suma(), QStringLiteral("-10.00/-1.87"));
    // Position 8 is the added line. Without it only the change from 100.00 to 80.00 is left, with
    // VAT 14.96 - 18.70 = -3.74.
    exec(QStringLiteral("delete from pozdokrozch where id = 8"));
    EXPECT_EQ(suma(), QStringLiteral("-20.00/-3.74"));
}

TEST_F(ZZDSTest, ACategoryListOtherThanNumbersIsRefused)
{
    TPSZZDS o = grudzien();
    o.aKorektyID = QStringLiteral("3;DROP");
    TdmZZDokSprz dm(db());
    // Caught by hand instead of with EXPECT_THROW, because the message is checked as well: it has
    // to quote the refused list.
    try {
        dm.Otworz(TCelZZDS::Podsumowanie, SekcjeZZDS()[22], o);
        FAIL() << "accepted";
    } catch (const ZZDSBladOpcji &e) {
        EXPECT_TRUE(e.Tekst().contains(QStringLiteral("3;DROP"))) << e.what();
    }
    EXPECT_THROW(dm.NazwyKategorii(o.aKorektyID), ZZDSBladOpcji);
    // Sections without categories never read the list.
    EXPECT_NO_THROW(dm.Otworz(TCelZZDS::Podsumowanie, SekcjeZZDS()[0], o));
    // A space after the comma is accepted.
    EXPECT_EQ(IdKategorii(QStringLiteral("3, 7")), (QList<qint32>{3, 7}));
    // The names do not come back in the order of the list: 7 is asked for first, yet the name of 3
    // leads.
    EXPECT_EQ(dm.NazwyKategorii(QStringLiteral("7,3")), (QStringList{QStringLiteral("Ubytek"), QStringLiteral("Zwrot")}));
}

// An unknown id is no error for these lookups: a contractor comes back with Jest false, and the
// group and user lookups give an empty text.
TEST_F(ZZDSTest, LookupsGiveEmptyTextsForNothing)
{
    TdmZZDokSprz dm(db());
    EXPECT_EQ(dm.Kontrah(102).Nazwa, QStringLiteral("Gamma"));
    EXPECT_EQ(dm.Kontrah(102).NIP, QStringLiteral("333"));
    EXPECT_FALSE(dm.Kontrah(999).Jest);
    EXPECT_EQ(dm.KontrahGrupa(6), QStringLiteral("Hurt"));
    EXPECT_EQ(dm.KontrahGrupa(99), QString());
    EXPECT_EQ(dm.Uzytkownik(99), QString());
}

TEST(ZZDSMakra, AMacroTheTextLacksIsAnErrorAndTextsAreNotRescanned)
{
    // A is a prefix of AB, so replacing &A without regard to where the name ends would damage &AB.
    // Both macros start switched off and leave only the spaces around them.
    TZapytanieZMakrami z(QStringLiteral("q"), QStringLiteral("select 1 where true &A &AB"),
                         {{QStringLiteral("A"), QStringLiteral("and (x & :y) = :y")}, {QStringLiteral("AB"), QStringLiteral("and b")}});
    EXPECT_EQ(z.Sql(), QStringLiteral("select 1 where true  "));
    // The inserted text contains an & of its own, which has to reach the SQL unchanged instead of
    // being taken for another macro.
    z.Ustaw(QStringLiteral("A"), true);
    EXPECT_EQ(z.Sql(), QStringLiteral("select 1 where true and (x & :y) = :y "));
    // RN is neither in the text nor among the macros given, so switching it on has to fail loudly
    // rather than silently drop a condition.
    EXPECT_THROW(z.Ustaw(QStringLiteral("RN"), true), std::logic_error);
}

} // namespace
} // namespace vask::statements
