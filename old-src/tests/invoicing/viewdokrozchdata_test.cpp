/*
 * Tests what the document browser shows and asks for. The first part calls pure text, date, list
 * and template functions with tables of inputs and expected results. The second part fills a
 * station database, builds the header query from a TFiltrNaglowkow, runs it with its parameters
 * and compares the listed documents; delivery lines, barcodes and e-mail look-ups are checked on
 * the same fixture. Document entries are addressed by their index in ListaTypowDokumentow, so a
 * change of that order shifts the meaning of the filtr calls.
 */
#include "invoicing/viewdokrozchdata.h"

#include "core/settings/regaccess.h"
#include "core/settings/sessionprovider.h"
#include "db/sql/sqlquery.h"
#include "support/builders.h"
#include "support/testdatabase.h"
#include "support/testvalues.h"

#include <gtest/gtest.h>

namespace vask::invoicing {
namespace {

// The text must be a valid decimal number, since the result is dereferenced without a check.
Currency c(const char *s)
{
    return *Currency::fromDecimalString(QString::fromLatin1(s));
}

TEST(BrowserTexts, StateLettersOfTheKinds)
{
    struct Row
    {
        int typ;
        qint64 stan, stan2;
        int zalegle, waluta, split;
        const char *akcyza;
        const char *expected;
    };
    // Later conditions can replace a letter instead of adding one: 0x200 gives P, an overdue
    // payment turns it into Z, and 0x1000000 turns that into G. The kind matters too: 0x1 shows A
    // for kind 1 but nothing for kind 10, and the split mark appears for 10 and 65 but not for 29.
    // Blanks between letters belong to the expected text, while a letter standing alone has none
    // before it.
    const Row rows[] = {
        {1, 0, 0, 0, 0, 0, "0", ""},
        {1, 0x1, 0, 0, 0, 0, "0", "A"},
        {1, 0x10, 0, 0, 0, 0, "0", "U"},
        {1, 0x200, 0, 0, 0, 0, "0", "P"},
        {1, 0x200, 0, 1, 0, 0, "0", "Z"},
        {1, 0x200 | 0x1000000, 0, 1, 0, 0, "0", "G"},
        {1, 0x4 | 0x2, 0, 0, 1, 1, "0", "KWN(SP)"},
        {1, 0x2, 0, 0, 0, 0, "0", "N"},
        {1, 0x1 | 0x200000 | 0x20000 | 0x800000, 0x80, 0, 0, 0, "0", "A  @F RM"},
        {1, 0x800000, 0, 0, 0, 0, "0", "R"},
        {3, 0x8, 0, 0, 0, 0, "0", "Zes"},
        {3, 0x1, 0, 0, 0, 0, "12.5", "A(AK)"},
        {3, 0x1 | 0x1000000 | 0x4, 0, 0, 0, 0, "1", "G K"},
        {4, 0x1 | 0x4, 0, 0, 0, 0, "0", "AK"},
        {4, 0x4, 0, 0, 0, 0, "0", "K"},
        {10, 0x1000000, 0, 0, 0, 1, "0", "G(SP)"},
        {10, 0x1, 0, 0, 0, 0, "0", ""},
        {29, 0x1000000, 0, 0, 0, 1, "0", "G"},
        {65, 0, 0, 0, 0, 1, "0", "(SP)"},
        {18, 0x200000, 0x80, 0, 0, 0, "0", "@M"},
    };
    for (const Row &r : rows) {
        // std::hex stays in force for the rest of the message, so the kind is written before it in
        // decimal.
        SCOPED_TRACE(testing::Message() << "kind " << r.typ << " state " << std::hex << r.stan);
        EXPECT_EQ(StanDokumentuTekst(r.typ, r.stan, r.stan2, r.zalegle, r.waluta, r.split, c(r.akcyza)).toStdString(),
                  r.expected);
    }
}

TEST(BrowserTexts, KindSymbolContractorTextQuantityAndStatusLine)
{
    // Kind 18 is an ordinary entry unless its transaction type is IW, which makes it "MM-".
    EXPECT_EQ(TypDokTekst(18, QStringLiteral("IW")), QStringLiteral("MM-"));
    EXPECT_NE(TypDokTekst(18, QStringLiteral("Z")), QStringLiteral("MM-"));
    // For kinds 4 and 18 the parts are joined by a comma and three blanks, and an empty or blank
    // part drops out together with its separator. Kind 1 shows the contractor alone and ignores
    // the rest.
    EXPECT_EQ(KontrahNazwaTekst(4, QStringLiteral("Stacja"), QStringLiteral("Zużycie"), QStringLiteral(" "),
                                QStringLiteral("myjnia")),
              QStringLiteral("Stacja,   Zużycie,   myjnia"));
    EXPECT_EQ(KontrahNazwaTekst(18, QString(), QStringLiteral("Zużycie"), QStringLiteral("MPK1"), QString()),
              QStringLiteral("Zużycie,   MPK1"));
    EXPECT_EQ(KontrahNazwaTekst(1, QStringLiteral("Kupiec"), QStringLiteral("X"), QStringLiteral("Y"), QStringLiteral("Z")),
              QStringLiteral("Kupiec"));
    // The first argument decides the scale: for 1 the quantity is held in hundredths, so 4520
    // reads 45,20, while for 2 it is taken as it is. At least two decimals are shown, and a third
    // one when it is needed.
    EXPECT_EQ(IloscTekst(1, c("4520")), QStringLiteral("45,20"));
    EXPECT_EQ(IloscTekst(2, c("3.125")), QStringLiteral("3,125"));
    EXPECT_EQ(IloscTekst(2, c("3")), QStringLiteral("3,00"));

    TSumyZaznaczonych s;
    s.Ilosc = 2;
    s.Brutto = c("1230.50");
    s.Vat = c("230.10");
    s.Rabat = c("5");
    EXPECT_EQ(StatusLewy(s), QStringLiteral("Zaznaczone dokumenty: 2"));
    // Net is not a field of its own but gross less VAT: 1230.50 - 230.10 = 1000.40. The thousands
    // are separated by a non-breaking space.
    EXPECT_EQ(StatusPrawy(s), QStringLiteral("Wartość brutto: 1\u00A0230,50, netto: 1\u00A0000,40, vat: 230,10. "
                                             "Nadane rabaty: 5,00"));
}

TEST(BrowserTexts, NamesOfPrintoutsAndCsvFiles)
{
    // The slashes of the number become underscores, which keeps the title usable as a file name.
    EXPECT_EQ(TytulWydruku(1, QStringLiteral("FV/12/2024")), QStringLiteral("1_FV_12_2024"));
    EXPECT_EQ(NazwaPlikuCSV(QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9))), QStringLiteral("240305_140709"));
    // The year is written without a leading zero: 2005 gives "5", so the name starts with 51125
    // and is one character shorter. The time keeps its zeros.
    EXPECT_EQ(NazwaPlikuCSV(QDateTime(QDate(2005, 11, 25), QTime(4, 0, 0))), QStringLiteral("51125_040000"));
}

TEST(BrowserTexts, RecentTransactionRanges)
{
    const QDateTime now(QDate(2024, 3, 15), QTime(10, 30));
    struct Row
    {
        int item;
        QDate od, dd;
    };
    // Items 0 to 2 reach back 7, 30 and 90 days from today; items 3 and 4 are the whole current
    // and previous month, with February ending on the 29th in 2024. Item 5 gives the same range as
    // item 3.
    const Row rows[] = {{0, QDate(2024, 3, 8), QDate(2024, 3, 15)},  {1, QDate(2024, 2, 14), QDate(2024, 3, 15)},
                        {2, QDate(2023, 12, 16), QDate(2024, 3, 15)}, {3, QDate(2024, 3, 1), QDate(2024, 3, 31)},
                        {4, QDate(2024, 2, 1), QDate(2024, 2, 29)},   {5, QDate(2024, 3, 1), QDate(2024, 3, 31)}};
    for (const Row &r : rows) {
        SCOPED_TRACE(r.item);
        QDateTime od, dd;
        ZakresOstatnichTransakcji(r.item, now, od, dd);
        EXPECT_EQ(od, QDateTime(r.od, QTime(0, 0)));
        // The range ends at the last millisecond of its day, so documents of that day are still
        // inside.
        EXPECT_EQ(dd, QDateTime(r.dd, QTime(23, 59, 59, 999)));
    }
    // The start is seven days back with the time of day kept. A restriction counts when it is
    // switched on and later than that: March 12 wins over March 8, January 1 does not.
    EXPECT_EQ(PoczatkowaDataOd(now, false, QDateTime(QDate(2024, 3, 12), QTime())), now.addDays(-7));
    EXPECT_EQ(PoczatkowaDataOd(now, true, QDateTime(QDate(2024, 3, 12), QTime())), QDateTime(QDate(2024, 3, 12), QTime()));
    EXPECT_EQ(PoczatkowaDataOd(now, true, QDateTime(QDate(2024, 1, 1), QTime())), now.addDays(-7));
}

TEST(BrowserTypes, ListEntriesFollowTheSettings)
{
    auto names = [](const QList<TTypDokWpis> &l) {
        QStringList n;
        for (const auto &e : l)
            n << e.Nazwa;
        return n;
    };
    const auto plain = ListaTypowDokumentow(false, false, false);
    // Fatal on a mismatch, because the checks below read entry 13 directly.
    ASSERT_EQ(plain.size(), 14);
    EXPECT_EQ(plain[3].Nazwa, QStringLiteral("RW"));
    EXPECT_EQ(plain[13].Nazwa, QStringLiteral("Anulowania faktur"));
    EXPECT_EQ(plain[13].TypDok, 65);
    // The three options add six entries, 20 in all. "Anulowania faktur" thereby moves from index
    // 13 to 18, so an index is valid just for the options it was taken with.
    const auto all = ListaTypowDokumentow(true, true, true);
    EXPECT_EQ(names(all).mid(13), (QStringList{QStringLiteral("RW nagroda"), QStringLiteral("RW zniszczenie"),
                                               QStringLiteral("BP bon"), QStringLiteral("KS-korekty stanów surowców"),
                                               QStringLiteral("MMS minus"), QStringLiteral("Anulowania faktur"),
                                               QStringLiteral("FV proforma")}));
    // With the options on, the plain "RW" entry is narrowed to consumption and carries transaction
    // type Z, as the award and destruction entries stand beside it.
    EXPECT_EQ(all[3].Nazwa, QStringLiteral("RW zużycie"));
    EXPECT_EQ(all[3].TypTransakcji, QStringLiteral("Z"));
    EXPECT_TRUE(all[19].FVProforma);
    EXPECT_EQ(all[19].TypDok, 59);
}

TEST(BrowserTemplates, ChoiceOfBothSets)
{
    struct Row
    {
        int typ;
        qint64 stan;
        const char *tt;
        int set;
        bool ekran;
        int boRw;
        quint16 expected;
        const char *prefix;
        bool report;
    };
    // The first eleven columns of meaning are kind, state, transaction type, set, screen, RW
    // option, then the expected template, prefix and printer. Correction-like kinds such as 10, 13
    // and 17 go to the report printer. Kind 59 shows the screen flag at work: in set 1 it takes
    // template 4 on screen and 6 on paper. Kind 4 with the RW option takes 87 in set 1, but 38 in
    // set 0.
    const Row rows[] = {
        {10, 0x400000, "", 0, false, 0, 204, "FKNagl", true}, {10, 0x400000, "", 1, false, 0, 204, "FKNagl", true},
        {10, 0, "", 1, false, 0, 42, "FK", true},             {29, 0, "", 0, false, 0, 42, "FK", true},
        {13, 0, "", 0, false, 0, 43, "NK", true},             {17, 0, "", 0, false, 0, 47, "Zwrot", true},
        {30, 0, "", 0, false, 0, 130, "RWK", true},           {39, 0, "", 0, false, 0, 138, "WK", true},
        {65, 0, "", 0, false, 0, 42, "AF", true},             {1, 0, "", 1, false, 0, 4, "1", false},
        {2, 0, "", 0, false, 0, 36, "1", false},              {59, 0, "", 1, true, 0, 4, "1", false},
        {59, 0, "", 1, false, 0, 6, "1", false},              {59, 0, "", 0, true, 0, 38, "1", false},
        {3, 0, "F", 1, false, 0, 5, "1", false},              {3, 0, "F", 0, false, 0, 77, "1", false},
        {3, 0, "", 0, false, 0, 37, "1", false},              {4, 0, "U", 0, false, 0, 73, "1", false},
        {4, 0, "KI", 1, false, 1, 87, "1", false},            {4, 0, "", 1, false, 1, 87, "1", false},
        {4, 0, "", 0, false, 1, 38, "1", false},              {38, 0, "", 1, false, 0, 136, "1", false},
        {38, 0, "", 0, false, 0, 137, "1", false},            {47, 0, "", 1, false, 0, 6, "1", false},
        {47, 0, "", 0, false, 0, 38, "1", false},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(testing::Message() << "kind " << r.typ << " set " << r.set << " tt " << r.tt);
        TDaneWyboruWzorca d;
        d.TypDok = r.typ;
        d.StanDok = r.stan;
        d.TypTransakcji = QString::fromLatin1(r.tt);
        d.ZestawWzorcow = r.set;
        d.NaEkran = r.ekran;
        d.BoRw = r.boRw;
        const TWzorzecDR w = WybierzWzorzec(d);
        EXPECT_EQ(w.Wzorzec, r.expected);
        EXPECT_EQ(w.Prefiks.toStdString(), r.prefix);
        EXPECT_EQ(w.Drukarka == TDrukarkaDR::Raportow, r.report);
    }
    SCOPED_TRACE("first-set fleet WZ: 158 only when the contractor check says no");
    TDaneWyboruWzorca d;
    d.TypDok = 3;
    d.ZestawWzorcow = 1;
    d.WZStan = 0x20000;
    d.WZPotwFlotaRoz = false;
    EXPECT_EQ(WybierzWzorzec(d).Wzorzec, 158);
    d.WZPotwFlotaRoz = true;
    EXPECT_EQ(WybierzWzorzec(d).Wzorzec, 5);
    // An unanswered check counts like a yes: the special template needs an explicit false.
    d.WZPotwFlotaRoz.reset();
    EXPECT_EQ(WybierzWzorzec(d).Wzorzec, 5);
    // Without a WZ state the fleet bit is unknown, so even an explicit false leaves the ordinary
    // template 5.
    d.WZStan.reset();
    d.WZPotwFlotaRoz = false;
    EXPECT_EQ(WybierzWzorzec(d).Wzorzec, 5);
}

// Gives the query tests three contractors whose names sort differently from their IDs, one of them
// with an apostrophe, and a transfer and a cash payment form. Tests add documents with dok,
// describe a filter with filtr and read the result with lista.
class BrowserQueryTest : public test::StationDatabaseTest
{
protected:
    void SetUp() override
    {
        StationDatabaseTest::SetUp();
        if (HasFatalFailure())
            return;
        vask::test::addContractor(db(), {.ID = 1, .Nazwa = "Kupiec", .Email = "k@x.pl"});
        vask::test::addContractor(db(), {.ID = 2, .Nazwa = "O'Brien"});
        vask::test::addContractor(db(), {.ID = 3, .Nazwa = "Anna"});
        vask::test::addPaymentForm(db(), {.ID = 1, .Nazwa = "Przelew", .Typ = 2});
        vask::test::addPaymentForm(db(), {.ID = 2, .Nazwa = "Gotówka", .Typ = 1});
    }
    void dok(int id, int typ, const QString &nr, const QString &data, int ksef = 0, int kontrah = 1,
             const QString &tt = QString(), int kwota = 10000, qint64 stan = 0)
    {
        // The contractor's name is copied into the header as well, so sorting and display have a
        // name to work on; an unknown contractor gives an empty one. Amounts are in hundredths, so
        // the default kwota of 10000 is 100.00.
        const auto nazwa = db::SqlQuery::scalar(db(), QStringLiteral("select nazwa from kontrahent where id = :k"),
                                                {{QStringLiteral(":k"), kontrah}});
        vask::test::addSalesHeader(db(), {.ID = id, .TypDok = qint16(typ), .NrDok = nr, .Data = vask::test::DT(data),
                                          .KontrahID = kontrah, .KontrahNazwa = nazwa ? nazwa->toString() : QString(),
                                          .KSEF = ksef, .StanDokumentu = qint32(stan), .RazemWartosc = kwota,
                                          .TypTransakcji = tt});
    }
    // The IDs the header query lists, in its order, with Zalegle and NrKSEF.
    QStringList lista(const TFiltrNaglowkow &f)
    {
        const TZapytanie z = ZapytanieNaglowkow(f);
        db::SqlQuery q(db());
        q.prepare(z.Sql);
        // The query text and its parameters belong together: each value the builder returned has
        // to be bound by its name before the query runs.
        for (auto it = z.Parametry.cbegin(); it != z.Parametry.cend(); ++it)
            q.bind(it.key(), it.value());
        EXPECT_TRUE(q.exec()) << q.error().message.toStdString() << "\n" << z.Sql.toStdString();
        QStringList out;
        while (q.next())
            out << QStringLiteral("%1:%2:%3").arg(q.text(QStringLiteral("id")), q.text(QStringLiteral("zalegle")),
                                                 q.text(QStringLiteral("nrksef")));
        return out;
    }
    static TFiltrNaglowkow filtr(int entry = 0, bool surowce = false)
    {
        TFiltrNaglowkow f;
        // The entry is an index into the list without the award and proforma style options; at
        // stops the test on an index outside it.
        f.Typ = ListaTypowDokumentow(false, surowce, false).at(entry);
        return f;
    }
};

TEST_F(BrowserQueryTest, KindsReturnsAndTransactionConditions)
{
    // Covers one document for each rule. Number 2 has no document number and appears under its own
    // entry but not in the general one, and number 3 with type IW belongs to "MM minus", so entry
    // 4 leaves it out. Results come newest first.
    dok(1, 1, "FV/1", "2024-03-01 10:00");
    dok(2, 17, QString(), "2024-03-02 10:00");
    dok(3, 18, "MM/3", "2024-03-03 10:00", 0, 1, "IW");
    dok(4, 18, "RN/4", "2024-03-04 10:00", 0, 1, "X");
    dok(5, 18, "RN/5", "2024-03-05 10:00");
    dok(6, 3, "W", "2024-03-06 10:00");   // a one-letter number is not listed
    EXPECT_EQ(lista(filtr(0)), (QStringList{"5:0:Nie dotyczy KSeF", "4:0:Nie dotyczy KSeF", "3:0:Nie dotyczy KSeF",
                                            "1:0:Nie dotyczy KSeF"}));
    EXPECT_EQ(lista(filtr(8)), QStringList{"2:0:Nie dotyczy KSeF"});   // "Zwroty"
    EXPECT_EQ(lista(filtr(12)), QStringList{"3:0:Nie dotyczy KSeF"});  // "MM minus"
    EXPECT_EQ(lista(filtr(4)), (QStringList{"5:0:Nie dotyczy KSeF", "4:0:Nie dotyczy KSeF"}));
    EXPECT_EQ(lista(filtr(1)), QStringList{"1:0:Nie dotyczy KSeF"});
}

TEST_F(BrowserQueryTest, OverdueDocumentIsListedOnceWithTwoOverdueTransfers)
{
    // Document 1 has two overdue transfers and must still give one row, which a plain join to the
    // payments would double. Document 2 has a near miss for each condition: a cash form, a payment
    // of another table, and a transfer whose term of 100000 days has not run out. Its overdue mark
    // stays 0.
    dok(1, 1, "FV/1", "2024-03-01 10:00", 0, 1, QString(), 10000, 0x200);
    dok(2, 1, "FV/2", "2024-03-02 10:00", 0, 1, QString(), 10000, 0x200);
    // id, document, table, payment form, days to pay
    for (const auto &[id, dok, tabela, forma, termin] :
         {std::tuple{1, 1, 18, 1, 7}, {2, 1, 18, 1, 14}, {3, 2, 18, 2, 7}, {4, 2, 104, 1, 7}, {5, 2, 18, 1, 100000}})
        vask::test::addDocumentPayment(db(), {.ID = id, .DokID = dok, .TableDok = tabela, .FormaPlID = forma,
                                              .TerminPl = termin});
    EXPECT_EQ(lista(filtr(1)), (QStringList{"2:0:Nie dotyczy KSeF", "1:1:Nie dotyczy KSeF"}));
}

TEST_F(BrowserQueryTest, KsefColumnAndFilter)
{
    const char *expected[] = {"Nie dotyczy KSeF", "Oczekuje na wysłanie", "Oczekuje na wysłanie", "Oczekuje na nr KSeF",
                              "Odrzucona", "KSeF/123", "KSeF - poza VELOX", "Nieznany status KSeF"};
    // State s gets ID 10 + s and the date of March s + 1, so newest first puts it at index 7 - s.
    // Document 20 is older and comes last.
    for (int s = 0; s <= 7; ++s)
        dok(10 + s, 1, QStringLiteral("FV/%1").arg(s), QStringLiteral("2024-03-%1 10:00").arg(s + 1, 2, 10, QLatin1Char('0')), s);
    dok(20, 1, "FV/20", "2024-02-01 10:00", 5);
    // A null state must read the same as one for which KSeF does not apply.
    exec(QStringLiteral("update nagldokrozch set ksef = null where id = 10"));
    // Stored numbers are trimmed: the first loses its blanks, while the second is blank throughout
    // and is reported as missing although its state is 5.
    exec(QStringLiteral("insert into ksefnagldokrozch (id, nagldokrozchid, nrksef) values (1, 15, '  KSeF/123 '), "
                        "(2, 20, '  ')"));
    const QStringList all = lista(filtr(1));
    ASSERT_EQ(all.size(), 9);
    for (int s = 0; s <= 7; ++s)
        EXPECT_EQ(all[7 - s].section(':', 2).toStdString(), expected[s]);
    EXPECT_EQ(all[8], QStringLiteral("20:0:Brak nr KSeF"));

    TFiltrNaglowkow f = filtr(1);
    f.KsefAktywny = true;
    // Nine documents less number 17, the one with state 7.
    EXPECT_EQ(lista(f).size(), 8);   // every box on: state 7 is in no box
    f.Ksef = {false, false, false, false, false, false};
    EXPECT_TRUE(lista(f).isEmpty());
    // This box covers two states, 2 and 3, although their texts differ.
    f.Ksef.WaitForNR = true;
    EXPECT_EQ(lista(f), (QStringList{"13:0:Oczekuje na nr KSeF", "12:0:Oczekuje na wysłanie"}));
    f.Ksef.WaitForNR = false;
    // Selects the document with the null state, not number 16, whose text speaks of being outside.
    f.Ksef.Outside = true;
    EXPECT_EQ(lista(f), QStringList{"10:0:Nie dotyczy KSeF"});
    // The braces fill the boxes in the order they are declared, so reordering them would change
    // this test. The two that are off hide three of the eight documents.
    f.Ksef = {false, true, false, true, true, true};
    EXPECT_EQ(lista(f).size(), 5);
}

TEST_F(BrowserQueryTest, DateAmountContractorRestrictionDictionaryAndOrder)
{
    // The times sit on the edges of the range: document 1 at its first moment, document 2 half a
    // second before it ends and document 3 right after it. An end compared with 23:59:59 would
    // lose document 2.
    dok(1, 18, "RN/1", "2024-03-01 00:00", 0, 3, QString(), 5000);
    dok(2, 18, "RN/2", "2024-03-10 23:59:59.5", 0, 2, QString(), 15000);
    dok(3, 18, "RN/3", "2024-03-11 00:00", 0, 1, QString(), 25000);
    exec(QStringLiteral("insert into corr_dict (id, active, name) values (1, 1, 'Zużycie'), (2, 1, 'Strata')"));
    exec(QStringLiteral("insert into doc_out_corr_dict (id, doc_id, doc_type, doc_dict_id, dict_name) values "
                        "(1, 1, 18, 1, 'Zużycie'), (2, 2, 18, 2, 'Strata')"));
    TFiltrNaglowkow f = filtr(0);
    f.Data = true;
    f.DataOd = QDate(2024, 3, 1);
    f.DataDo = QDate(2024, 3, 10);
    EXPECT_EQ(lista(f), (QStringList{"2:0:Nie dotyczy KSeF", "1:0:Nie dotyczy KSeF"}));
    f.Ograniczenie = true;
    // The restriction works on top of the chosen dates: the filter starts on March 1, but document
    // 1 lies before March 5 and drops out.
    f.OgraniczenieOdDaty = QDateTime(QDate(2024, 3, 5), QTime(0, 0));
    EXPECT_EQ(lista(f), QStringList{"2:0:Nie dotyczy KSeF"});
    f = filtr(0);
    f.Kwota = true;
    // The limits are whole amounts against stored hundredths, and both ends count: 150.00 and
    // 250.00 are listed, 50.00 is not.
    f.KwotaOd = c("100");
    f.KwotaDo = c("250");
    EXPECT_EQ(lista(f), (QStringList{"3:0:Nie dotyczy KSeF", "2:0:Nie dotyczy KSeF"}));
    f = filtr(0);
    f.Kontrahent = true;
    f.KontrahID = 2;
    EXPECT_EQ(lista(f), QStringList{"2:0:Nie dotyczy KSeF"});
    // The dictionary condition is tried on the entry for kind 18 and then on the general one,
    // where it has to work just the same.
    f = filtr(4);
    f.FiltrKorekty = true;
    f.SlownikKorektyID = 1;
    EXPECT_EQ(lista(f), QStringList{"1:0:Nie dotyczy KSeF"});
    f = filtr(0);
    f.FiltrKorekty = true;
    f.SlownikKorektyID = 2;
    EXPECT_EQ(lista(f), QStringList{"2:0:Nie dotyczy KSeF"});
    f = filtr(13);   // "Anulowania faktur" takes no dictionary condition
    f.FiltrKorekty = true;
    EXPECT_TRUE(ZapytanieNaglowkow(f).Sql.indexOf(QStringLiteral("Doc_Dict_Id")) < 0);
    f = filtr(0);
    // Orders by contractor name instead of date: Anna, Kupiec, O'Brien, which are documents 1, 3
    // and 2.
    f.SzukajWg = 1;
    EXPECT_EQ(lista(f), (QStringList{"1:0:Nie dotyczy KSeF", "3:0:Nie dotyczy KSeF", "2:0:Nie dotyczy KSeF"}));
    SCOPED_TRACE("the award filter");
    vask::test::addSalesHeader(db(), {.ID = 7, .TypDok = 4, .NrDok = "RW/7", .Data = vask::test::DT("2024-03-01"),
                                      .StanDokumentu = 4096});
    vask::test::addSalesHeader(db(), {.ID = 8, .TypDok = 4, .NrDok = "RW/8", .Data = vask::test::DT("2024-03-02")});
    // Both documents belong to this entry; the filter keeps number 7, whose state has bit 4096.
    f = filtr(3);
    f.WydanieNagrod = true;
    EXPECT_EQ(lista(f), QStringList{"7:0:Nie dotyczy KSeF"});
}

TEST_F(BrowserQueryTest, PositionsDeliveryLinesAndBarcodes)
{
    exec(QStringLiteral("insert into vat (id, wartosc) values (101, 2300), (102, 850)"));
    exec(QStringLiteral("insert into miary (id, nazwaskr) values (101, 'l')"));
    vask::test::addGoods(db(), {.ID = 1, .Nazwa = "ON", .IndTow = "IND1", .KodKresk = "5901", .SWW = "S1", .VATID = 101,
                                .TypPozTow = 1, .CentralaID = 77});
    vask::test::addGoods(db(), {.ID = 2, .Nazwa = "Baton", .IndTow = "B2", .VATID = 102, .TypPozTow = 2});
    vask::test::addGoods(db(), {.ID = 3, .Nazwa = "Kawa", .VATID = 101, .TypPozTow = 2});
    exec(QStringLiteral("insert into kodkreskowy (id, tableid, recid, kodkresk) values (1, 2, 2, '111'), "
                        "(2, 2, 2, 'abc222'), (3, 3, 2, '999'), (4, 2, 1, '5902')"));
    dok(1, 3, "WZ/1", "2024-03-01 10:00");
    exec(QStringLiteral("insert into nagldokprzych (id) values (1)"));
    // Two ways to a purchase price: the first delivery has a unit price of 500, shown as 5,00. The
    // second has none, so it is worked out as 90 / 30 = 3,00.
    exec(QStringLiteral("insert into pozdokprzych (id, nagldokprzychid, cenajed, ilosc, iloscsprz, zakupnetto, "
                        "iloscpoksprz) values (1, 1, 500, 10, 10, 0, 0), (2, 1, 0, 0, 0, 90, 30)"));
    vask::test::addBatch(db(), {.ID = 1, .PozDokPrzychId = 1});
    vask::test::addBatch(db(), {.ID = 2, .PozDokPrzychId = 2});
    vask::test::addTransactionLine(db(), {.ID = 11});
    vask::test::addTransactionLine(db(), {.ID = 12});
    exec(QStringLiteral("insert into poztrpozmag (id, pozmagid, poztrid, ilosc) values (1, 1, 11, 1500), (2, 2, 11, 500), "
                        "(3, 1, 12, 2)"));
    vask::test::addSalesPosition(db(), {.ID = 1, .PozTransakcID = 11, .NaglDokRozchID = 1, .PozTowID = 1,
                                        .PozTowNazwa = "ON", .Ilosc = vask::test::C("2000"), .CenaJed = 599,
                                        .JedSprzedId = 101, .Lp = 1, .Kwota = 11980, .EAN = " 5901 "});
    vask::test::addSalesPosition(db(), {.ID = 2, .PozTransakcID = 12, .NaglDokRozchID = 1, .PozTowID = 2,
                                        .PozTowNazwa = "Baton", .Ilosc = vask::test::C("2"), .CenaJed = 350, .Lp = 2,
                                        .Kwota = 700});
    // Has no transaction line and therefore no batch: the delivery line is still written, with
    // quantity and purchase price 0,00.
    vask::test::addSalesPosition(db(), {.ID = 3, .NaglDokRozchID = 1, .PozTowID = 3, .PozTowNazwa = "Kawa",
                                        .Ilosc = vask::test::C("1"), .CenaJed = 1000, .Lp = 3, .Kwota = 1000});
    auto reg = std::make_unique<TRegAccess>(std::make_shared<FixedSession>(db()));
    ASSERT_TRUE(reg->SetDefaultPath(QStringLiteral("\\GLOBAL"), false));
    // The station number has to be written before the object is moved into the global slot. It
    // returns as 42 in each delivery line.
    reg->WriteInteger(QStringLiteral("DoCentrali"), QStringLiteral("StacjaID"), 42);
    SetGlobalRegAccess(std::move(reg));

    QStringList lines;
    // A null list is a permitted target; the call must simply come back without writing anywhere.
    PozycjeDokumentuDoDostawy(3, 1, nullptr, db());
    PozycjeDokumentuDoDostawy(3, 1, &lines, db());
    // Taken back at once, because the settings object works on this test's database and must not
    // outlive it.
    SetGlobalRegAccess(nullptr);
    // Goods of type 1 keep quantities in hundredths, so 1500 reads 15,00, while 2 pieces of
    // "Baton" read 2,00. A position without a sales unit gets "Szt", VAT of 850 is shown as 8,5,
    // and goods without a central ID show 0.
    EXPECT_EQ(lines, (QStringList{QStringLiteral("ON;;15,00;5901;5,00;23;S1;l;IND1;5,99;42;77;"),
                                  QStringLiteral("ON;;5,00;5901;3,00;23;S1;l;IND1;5,99;42;77;"),
                                  QStringLiteral("Baton;;2,00;ABC222;5,00;8,5;;Szt;B2;3,50;42;0;"),
                                  QStringLiteral("Kawa;;0,00;;0,00;23;;Szt;;10,00;42;0;")}));
    // Empty fields keep their separators, so the field positions hold for a reader that splits the
    // line.
    for (const QString &l : lines)
        EXPECT_EQ(l.count(QLatin1Char(';')), 12) << l.toStdString();

    QString kod;
    KodKreskowyTowaru(1, false, kod, db());
    EXPECT_EQ(kod, QStringLiteral("5901"));   // the own one wins
    // The code with the higher ID is chosen and turned to capitals. The row with 999 has the same
    // recid but another tableid, so it must not be taken.
    KodKreskowyTowaru(2, false, kod, db());
    EXPECT_EQ(kod, QStringLiteral("ABC222")); // else the newest further one
    // With the flag set the further codes are not consulted. kod still holds the previous result,
    // so this also shows that it is cleared.
    KodKreskowyTowaru(2, true, kod, db());
    EXPECT_TRUE(kod.isEmpty());
    KodKreskowyTowaru(3, false, kod, db());
    EXPECT_TRUE(kod.isEmpty());
}

TEST_F(BrowserQueryTest, TerminalMarkEmailStateAndFollowUpLookUps)
{
    exec(QStringLiteral("insert into refdok (id_refdok, id_rec, id_typ, id_typdotyczy, id_recdotyczy)"
                        " values (1, 5, 18, 103, 9001)"));
    // Row 1 is the one to be marked. Row 2 has the right transaction but lacks flag 2048, and row
    // 3 has the flag but another transaction.
    exec(QStringLiteral("insert into tank_tr (trid, flgwydruki, dok_nrtrans) values (1, 2048, 9001), (2, 0, 9001), "
                        "(3, 2048, 9002)"));
    ZaznaczDrukFakturyWTankTerm(db(), 6);   // no terminal transaction: nothing
    // Follows refdok from document 5 to transaction 9001 and adds 16384 to the flags there: 2048 +
    // 16384 = 18432.
    ZaznaczDrukFakturyWTankTerm(db(), 5);
    EXPECT_EQ(rows(QStringLiteral("select trid, flgwydruki from tank_tr order by trid")),
              "1 18432 | 2 0 | 3 2048");

    dok(5, 1, "FV/5", "2024-03-01 10:00");
    EXPECT_FALSE(CzyWyslanoEmail(db(), 5, 0));
    // The state bit alone is enough; no row in the queue is needed.
    EXPECT_TRUE(CzyWyslanoEmail(db(), 5, 0x200000));
    exec(QStringLiteral("insert into sendqueue (id, qtype, qkind, info) values (1, 21, 22, '5'), (2, 21, 23, '6')"));
    // A waiting request counts as sent too. Document 6 has a row of another kind, which does not.
    EXPECT_TRUE(CzyWyslanoEmail(db(), 5, 0));
    EXPECT_FALSE(CzyWyslanoEmail(db(), 6, 0));
    EXPECT_EQ(EmailKontrahenta(db(), 1), QStringLiteral("k@x.pl"));

    dok(6, 10, "FK/6", "2024-03-02 10:00", 0, 1, QString(), 0, 0x4);
    dok(7, 10, "FK/7", "2024-03-03 10:00");
    // Two corrections point to document 5, the earlier one with state bit 0x4. The last argument
    // decides between them: false gives 6 and true gives 7.
    exec(QStringLiteral("update nagldokrozch set dotyczydokid = 5 where id in (6, 7)"));
    EXPECT_EQ(DokumentDotyczacy(db(), 5, 10, 0, false)->ID, 6);
    EXPECT_EQ(DokumentDotyczacy(db(), 5, 10, 0, true)->ID, 7);
    EXPECT_FALSE(DokumentDotyczacy(db(), 5, 13, 0, false));
    EXPECT_EQ(CzyPotwFlotaRoz(db(), 1), std::optional<bool>(false));
    // Tests for a missing answer, not for the answer false. An unknown contractor gives an empty
    // optional, which the template choice treats differently from the false that contractor 1
    // gets.
    EXPECT_FALSE(CzyPotwFlotaRoz(db(), 99));
}

} // namespace
} // namespace vask::invoicing
