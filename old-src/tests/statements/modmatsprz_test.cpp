// The sales-margin dialog's rules without a window: the stored choices, the
// checks, the rights of purchase and margin values, the options collected,
// the doubled-sales warning and the template of each choice of values.

#include "statements/modmatsprz.h"
#include "statements/ptmatsprz.h"

#include <gtest/gtest.h>

#include <functional>

namespace vask::statements {
namespace {

// Gives each choice that the settings string stores a value that is easy to recognise once
// encoded. The four list indexes stand at their last item, which the index limit test relies on
// when it reuses this record. Od, Do, Kasjer and WybraneTowary stay as they are, because the 92
// digits have no place for them.
TWyboryMatSprz wszystkoUstawione()
{
    TWyboryMatSprz w;
    w.FVPoj = w.FVZb = w.WZ = w.RW = w.Paragony = w.RN = w.Winiety = w.MM = w.KSMinus = w.MMSMinus = true;
    w.Paliwo = w.Artykul = w.PPN = w.Usluga = w.Surowce = w.Zlozone = w.Opakowania = true;
    w.Uporzadkowanie = 2;
    w.Sprz = w.Zakup = w.Marza = true;
    w.PozTow = 10;
    // Eight different digits, so that swapped halves or digits would show in the encoded text.
    w.DzialID = 0x12345678;
    w.GrupaID = 7;
    // Encoded as 00010000, so the low half is zero and a string cut right after the high half
    // still yields the full value.
    w.GrupaWWID = 65536;
    w.PozTowID = 0x7FFFFFFF;
    w.FVPar = 1;
    w.Korekty = true;
    w.Kontrahent = 1;
    w.KontrahentID = 0xABCDEF;
    w.Paliwa = w.RNPZ = w.Zbiorczo = w.WZGotowka = w.FVZbWZGotowka = true;
    return w;
}

TEST(MatSprzUstawienia, EveryFieldAndListIdRoundTripsThroughNinetyTwoDigits)
{
    const TWyboryMatSprz w = wszystkoUstawione();
    const QString s = ZakodujUstawieniaMatSprz(w);
    // Switch words and indexes take four digits, ids eight: 5*4 + 4*8 + 3*4 + 8 + 5*4 = 92. 0FF3
    // packs the ten document switches into bits 0, 1 and 4 to 11, 00EF the seven goods kinds with
    // bit 4 unused, and 0007 the three value switches.
    EXPECT_EQ(s, QStringLiteral("0FF3" "00EF" "0002" "0007" "000A" "12345678" "00000007" "00010000" "7FFFFFFF"
                                "0001" "0001" "0001" "00ABCDEF" "0001" "0001" "0001" "0001" "0001"));
    TWyboryMatSprz z;
    OdczytajUstawieniaMatSprz(s, z);
    EXPECT_EQ(z, w);
    // The digits A to F must be read in either case, so 0ff3 means the same as 0FF3.
    TWyboryMatSprz male;
    OdczytajUstawieniaMatSprz(s.toLower(), male);
    EXPECT_EQ(male, w);

    // Each bit alone, so that two fields swapped would show.
    for (bool TWyboryMatSprz::*pole :
         {&TWyboryMatSprz::FVPoj, &TWyboryMatSprz::FVZb, &TWyboryMatSprz::WZ, &TWyboryMatSprz::RW,
          &TWyboryMatSprz::Paragony, &TWyboryMatSprz::RN, &TWyboryMatSprz::Winiety, &TWyboryMatSprz::MM,
          &TWyboryMatSprz::KSMinus, &TWyboryMatSprz::MMSMinus, &TWyboryMatSprz::Paliwo, &TWyboryMatSprz::Artykul,
          &TWyboryMatSprz::PPN, &TWyboryMatSprz::Usluga, &TWyboryMatSprz::Surowce, &TWyboryMatSprz::Zlozone,
          &TWyboryMatSprz::Opakowania, &TWyboryMatSprz::Sprz, &TWyboryMatSprz::Zakup, &TWyboryMatSprz::Marza,
          &TWyboryMatSprz::Korekty, &TWyboryMatSprz::Paliwa, &TWyboryMatSprz::RNPZ, &TWyboryMatSprz::Zbiorczo,
          &TWyboryMatSprz::WZGotowka, &TWyboryMatSprz::FVZbWZGotowka}) {
        // Paragony is true in a fresh record, so it is cleared, and Korekty with it, to leave the
        // switch under test as the one that is on. When the loop reaches one of these two, the
        // member pointer sets it again.
        TWyboryMatSprz jeden;
        jeden.Paragony = false;
        jeden.Korekty = false;
        jeden.*pole = true;
        // Starts from the defaults on purpose: the records are equal only if decoding also writes
        // false over the default true of Paragony.
        TWyboryMatSprz odczyt;
        OdczytajUstawieniaMatSprz(ZakodujUstawieniaMatSprz(jeden), odczyt);
        EXPECT_EQ(odczyt, jeden) << ZakodujUstawieniaMatSprz(jeden).toStdString();
    }
}

// Fields are read by fixed position, independently of each other. A missing or unreadable
// four-digit part counts as zero, and the parts around it still load.
TEST(MatSprzUstawienia, ShortOddAndOutOfRangeValuesLoadAsTheLayoutSays)
{
    const QString pelny = ZakodujUstawieniaMatSprz(wszystkoUstawione());
    TWyboryMatSprz krotki;
    // Forty digits cover the five leading words (0 to 19), DzialID (20 to 27), GrupaID (28 to 35)
    // and the first half of GrupaWWID (36 to 39). Whatever lies beyond must come out as zero or
    // false.
    OdczytajUstawieniaMatSprz(pelny.left(40), krotki);
    EXPECT_TRUE(krotki.FVPoj && krotki.MMSMinus && krotki.Zakup);
    EXPECT_EQ(krotki.PozTow, 10);
    EXPECT_EQ(krotki.DzialID, 0x12345678);
    EXPECT_EQ(krotki.GrupaID, 7);
    EXPECT_EQ(krotki.GrupaWWID, 65536); // its high half read, the low one missing
    EXPECT_EQ(krotki.PozTowID, 0);
    EXPECT_EQ(krotki.FVPar, 0);
    EXPECT_FALSE(krotki.Korekty);
    EXPECT_EQ(krotki.Kontrahent, 0);
    EXPECT_EQ(krotki.KontrahentID, 0);
    EXPECT_FALSE(krotki.Paliwa || krotki.RNPZ || krotki.Zbiorczo || krotki.WZGotowka || krotki.FVZbWZGotowka);

    TWyboryMatSprz zle;
    QString z = pelny;
    z.replace(0, 4, QStringLiteral("ZZZZ"));  // documents
    // An id is read as two halves of four digits, so losing the upper one turns 0x12345678 into
    // 0x5678 instead of dropping the whole id.
    z.replace(20, 4, QStringLiteral("ZZZZ")); // high half of the department
    OdczytajUstawieniaMatSprz(z, zle);
    EXPECT_FALSE(zle.FVPoj || zle.FVZb || zle.WZ || zle.Paragony || zle.MMSMinus);
    EXPECT_EQ(zle.DzialID, 0x5678);
    EXPECT_TRUE(zle.Paliwo);

    // An index beyond its items selects the last.
    TWyboryMatSprz poza;
    QString p = pelny;
    p.replace(8, 4, QStringLiteral("0009"));  // order: 3 items
    p.replace(16, 4, QStringLiteral("00FF")); // criterion: 11 items
    p.replace(52, 4, QStringLiteral("0005")); // receipts and invoices: 2 items
    p.replace(60, 4, QStringLiteral("FFFF")); // customer: 2 items
    OdczytajUstawieniaMatSprz(p, poza);
    EXPECT_EQ(poza.Uporzadkowanie, 2);
    EXPECT_EQ(poza.PozTow, 10);
    EXPECT_EQ(poza.FVPar, 1);
    EXPECT_EQ(poza.Kontrahent, 1);

    // An empty string does not mean "keep the defaults": Paragony, true in a fresh record, must be
    // false afterwards.
    TWyboryMatSprz pusty;
    OdczytajUstawieniaMatSprz(QString(), pusty);
    EXPECT_FALSE(pusty.Paragony || pusty.Korekty || pusty.Sprz);
}

// The bit worth 2 grants purchase values and the bit worth 4 margins, independently of each other.
// So 5 (4 + 1) gives the margin without the purchase, 3 (2 + 1) the reverse, and 8 touches neither
// bit.
TEST(MatSprzPrawa, PurchaseAndMarginFollowTheirBitsOfRightsWord42)
{
    struct Przypadek
    {
        quint32 slowo;
        bool zakup, marza;
    };
    for (const Przypadek &p : {Przypadek{1, false, false}, Przypadek{2, true, false}, Przypadek{3, true, false},
                               Przypadek{5, false, true}, Przypadek{7, true, true}, Przypadek{8, false, false},
                               Przypadek{255, true, true}}) {
        SCOPED_TRACE(p.slowo);
        const TPrawaMatSprz r = PrawaMatSprz(p.slowo);
        EXPECT_EQ(r.Zakup, p.zakup);
        EXPECT_EQ(r.Marza, p.marza);
        // A stored choice of both never brings back what the rights withhold.
        TWyboryMatSprz w;
        w.Zakup = w.Marza = w.Sprz = true;
        // The rights are applied while the options are collected, so the choices themselves may
        // still ask for more. Sale values depend on no right and must pass for each word.
        const TPSMatSprz o = ZbierzOpcjeMatSprz(w, r);
        EXPECT_EQ(o.Zakup, p.zakup);
        EXPECT_EQ(o.Marza, p.marza);
        EXPECT_TRUE(o.Sprzedaz);
    }
    // With word 1 the purchase choice is dropped and the sale remains, so the statement stays out
    // of purchase mode. Had the purchase been let through, the template would be 13 instead of 16.
    TWyboryMatSprz w;
    w.Zakup = true;
    w.Sprz = true;
    const TPSMatSprz o = ZbierzOpcjeMatSprz(w, PrawaMatSprz(1));
    EXPECT_FALSE(TrybZakupu(o));
    EXPECT_EQ(SzablonMatSprz(o), 16); // sale values only
}

TEST(MatSprzSprawdzenie, EachFailedCheckShowsItsOwnWarning)
{
    const QString ostrzezenie = QStringLiteral("Ostrzeżenie");
    const auto towary = [](int n) {
        QList<qint32> l;
        for (int i = 1; i <= n; ++i)
            l << i;
        return l;
    };
    // The lists teksty and tytuly run in parallel, one entry per expected warning box; empty lists
    // mean that the choices pass.
    struct Przypadek
    {
        const char *nazwa;
        std::function<void(TWyboryMatSprz &)> ustaw;
        QStringList teksty;
        QStringList tytuly;
    };
    // This warning comes with an empty title, unlike the others, which carry "Ostrzeżenie".
    const QString brakDok = QStringLiteral("Musisz wybrać przynajmniej jeden typ dokumentów !");
    const std::vector<Przypadek> przypadki = {
        {"receipts alone pass", [](TWyboryMatSprz &) {}, {}, {}},
        {"no document", [](TWyboryMatSprz &w) { w.Paragony = false; }, {brakDok}, {QString()}},
        {"WZ in cash counts as a document",
         [](TWyboryMatSprz &w) {
             // Receipts are on in a fresh record, so they must be switched off before another
             // switch can prove that it satisfies the document check by itself.
             w.Paragony = false;
             w.WZGotowka = true;
         },
         {}, {}},
        {"collective invoices of cash WZ count as a document",
         [](TWyboryMatSprz &w) {
             w.Paragony = false;
             w.FVZbWZGotowka = true;
         },
         {}, {}},
        {"RN of PZ counts as a document",
         [](TWyboryMatSprz &w) {
             w.Paragony = false;
             w.RNPZ = true;
         },
         {}, {}},
        {"receipts with registration numbers", [](TWyboryMatSprz &w) { w.PozTow = 2; },
         {QStringLiteral("Nie możesz jednocześnie mieć zaznaczonych paragonów i kryterium wszystkie wg nr "
                         "rejestracyjnych")},
         {ostrzezenie}},
        {"receipts with vehicle departments", [](TWyboryMatSprz &w) { w.PozTow = 9; },
         {QStringLiteral("Nie możesz jednocześnie mieć zaznaczonych paragonów i kryterium wszystkie wg działów "
                         "pojazdów")},
         {ostrzezenie}},
        {"registration numbers without receipts",
         [](TWyboryMatSprz &w) {
             w.Paragony = false;
             w.FVPoj = true;
             // Criterion 2 clashes with receipts alone; with invoices as the source it is allowed.
             w.PozTow = 2;
         },
         {}, {}},
        {"no goods chosen", [](TWyboryMatSprz &w) { w.PozTow = 10; },
         {QStringLiteral("Nie wybrano pozycji towarowych !")}, {ostrzezenie}},
        {"999 goods pass",
         [&](TWyboryMatSprz &w) {
             // The list must hold from 1 to 999 goods: 999 is the largest accepted and 1000 the
             // first refused. The limit applies under criterion 10, where the chosen goods are
             // what counts.
             w.PozTow = 10;
             w.WybraneTowary = towary(999);
         },
         {}, {}},
        {"1000 goods are refused",
         [&](TWyboryMatSprz &w) {
             w.PozTow = 10;
             w.WybraneTowary = towary(1000);
         },
         {QStringLiteral("Wybrano zbyt dużo pozycji towarowych, można mniej niż 1000 !")}, {ostrzezenie}},
        {"an empty list is no matter for another criterion", [](TWyboryMatSprz &w) { w.PozTow = 8; }, {}, {}},
        {"two failures show two boxes",
         [](TWyboryMatSprz &w) {
             w.Paragony = false;
             w.PozTow = 10;
         },
         {brakDok, QStringLiteral("Nie wybrano pozycji towarowych !")}, {QString(), ostrzezenie}},
    };
    for (const Przypadek &p : przypadki) {
        SCOPED_TRACE(p.nazwa);
        TWyboryMatSprz w;
        p.ustaw(w);
        QStringList teksty, tytuly;
        // The checks do not stop at the first failure. Both lists are compared in order, so the
        // document warning has to come before the one about goods.
        for (const TOstrzezenieMatSprz &o : SprawdzWyboryMatSprz(w)) {
            teksty << o.Tekst;
            tytuly << o.Tytul;
        }
        EXPECT_EQ(teksty, p.teksty);
        EXPECT_EQ(tytuly, p.tytuly);
    }
}

TEST(MatSprzOpcje, TheChoicesBecomeTheOptionsRecord)
{
    TWyboryMatSprz w;
    w.Od = QDateTime(QDate(2026, 12, 1), QTime(6, 0));
    w.Do = QDateTime(QDate(2026, 12, 31), QTime(22, 0, 59));
    // Ten switches yield seven document kinds and three separate flags, MMMinus, RNKorektyPZ and
    // WZGotowka. FVPoj is left off until later, so that the invoice kinds can be told apart.
    w.FVZb = w.WZ = w.RW = w.RN = w.Winiety = w.KSMinus = w.MMSMinus = w.MM = w.RNPZ = w.WZGotowka = true;
    w.Paragony = false;
    w.Paliwo = w.Usluga = w.Zlozone = w.Opakowania = true;
    w.DzialID = 5;
    w.GrupaID = 6;
    w.PozTowID = 8;
    w.FVPar = 1;
    w.Korekty = false;
    w.Kontrahent = 0;
    w.KontrahentID = 100;
    w.Kasjer = QStringLiteral("17");
    w.WybraneTowary = {3, 4};
    const TPSMatSprz o = ZbierzOpcjeMatSprz(w, PrawaMatSprz(7));
    EXPECT_EQ(o.DataOd, w.Od);
    EXPECT_EQ(o.DataDo, w.Do);
    // Goes through all 256 positions, so a kind set by mistake fails as surely as a missing one.
    // Kind 12 is absent because receipts are off, while kind 1 is there through collective
    // invoices alone.
    for (int k = 0; k < 256; ++k)
        EXPECT_EQ(o.TypyDok.test(k), k == 1 || k == 3 || k == 4 || k == 18 || k == 38 || k == 47 || k == 64) << k;
    // A mask: 1 stands for single invoices and 2 for collective ones, so adding FVPoj below makes
    // it 3.
    EXPECT_EQ(o.RodzajeFV, 2u);
    EXPECT_TRUE(o.MMMinus && o.RNKorektyPZ && o.WZGotowka);
    EXPECT_FALSE(o.FVZbWZGotowka);
    // One bit for each of the four goods kinds chosen above, 169 in total; the three kinds left
    // off add nothing.
    EXPECT_EQ(o.TypPozTow, 1 | 8 | 128 | 32);
    EXPECT_FALSE(o.ParagonyZKtorychFV);
    EXPECT_FALSE(o.Korekty);
    EXPECT_EQ(o.KontrahentID, 0); // all customers chosen
    EXPECT_EQ(o.UzytkownikID, 17);
    EXPECT_EQ(o.WybraneTowary, QList<qint32>({3, 4}));

    struct Kryterium
    {
        int kryterium;
        qint32 dane;
    };
    // The same record holds a department, a group and an item at once; the criterion decides which
    // id becomes KryteriumData. Criterion 5 takes DzialID, 6 GrupaID and 8 PozTowID, while 4, 7
    // and 10 must give 0 in spite of the ids still set.
    for (const Kryterium &k : {Kryterium{5, 5}, Kryterium{6, 6}, Kryterium{8, 8}, Kryterium{4, 0}, Kryterium{7, 0},
                               Kryterium{10, 0}}) {
        w.PozTow = k.kryterium;
        EXPECT_EQ(ZbierzOpcjeMatSprz(w, {}).KryteriumData, k.dane) << k.kryterium;
        EXPECT_EQ(ZbierzOpcjeMatSprz(w, {}).Kryterium, k.kryterium);
    }
    // Flips the choices tested above: index 1 lets the customer id through, and index 0 of FVPar
    // brings back receipts that were invoiced.
    w.Kontrahent = 1;
    w.FVPar = 0;
    w.Kasjer = QStringLiteral("Wszyscy");
    w.FVPoj = true;
    const TPSMatSprz o2 = ZbierzOpcjeMatSprz(w, {});
    EXPECT_EQ(o2.KontrahentID, 100);
    EXPECT_TRUE(o2.ParagonyZKtorychFV);
    EXPECT_EQ(o2.UzytkownikID, 0); // not a number: no user filter
    EXPECT_EQ(o2.RodzajeFV, 3u);
}

TEST(MatSprzOstrzezenie, CollectiveInvoicesWithWZWarnOfDoubledSales)
{
    struct Przypadek
    {
        const char *nazwa;
        bool fvZb, wz, wzGotowka, fvPoj;
        bool ostrzega;
    };
    // The warning needs collective invoices and WZ together. WZ in cash does not count as WZ here,
    // and single invoices neither cause the warning nor suppress it.
    for (const Przypadek &p : {Przypadek{"collective invoices and WZ", true, true, false, false, true},
                               Przypadek{"with single invoices too", true, true, false, true, true},
                               Przypadek{"WZ in cash instead", true, false, true, false, false},
                               Przypadek{"single invoices and WZ", false, true, false, true, false},
                               Przypadek{"collective invoices alone", true, false, false, false, false}}) {
        SCOPED_TRACE(p.nazwa);
        TWyboryMatSprz w;
        w.FVZb = p.fvZb;
        w.WZ = p.wz;
        w.WZGotowka = p.wzGotowka;
        w.FVPoj = p.fvPoj;
        EXPECT_EQ(ZdublowanaSprzedazMatSprz(ZbierzOpcjeMatSprz(w, {})), p.ostrzega);
    }
    // The lines of the message are parted by a bare carriage return, not a line feed, and the
    // comparison is exact.
    EXPECT_EQ(TekstZdublowanejSprzedazy(), QStringLiteral("Sprzedaż z dokumentów zbiorczych FV\ri z WZ\rmoże być zdublowana"));
}

TEST(MatSprzSzablon, TheValuesAskedForAndTheSummarySwitchPickTheTemplate)
{
    struct Przypadek
    {
        bool z, s, m;
        quint16 szczegolowy, zbiorczy;
    };
    // All eight combinations of the three values. Each has its own summary template except the
    // last: with no values asked for, 14 serves both forms.
    for (const Przypadek &p : {Przypadek{true, true, true, 17, 171}, Przypadek{true, true, false, 13, 168},
                               Przypadek{true, false, true, 19, 173}, Przypadek{true, false, false, 15, 169},
                               Przypadek{false, true, true, 20, 174}, Przypadek{false, true, false, 16, 170},
                               Przypadek{false, false, true, 18, 172}, Przypadek{false, false, false, 14, 14}}) {
        TPSMatSprz o;
        o.Zakup = p.z;
        o.Sprzedaz = p.s;
        o.Marza = p.m;
        EXPECT_EQ(SzablonMatSprz(o), p.szczegolowy) << p.z << p.s << p.m;
        // The same record is asked twice, so the summary switch is the sole difference between the
        // two templates.
        o.Zbiorczo = true;
        EXPECT_EQ(SzablonMatSprz(o), p.zbiorczy) << p.z << p.s << p.m;
    }
}

} // namespace
} // namespace vask::statements
