// Contractor kinds, the country and EU lists, the agreement of NIP, country
// and kind, and the NIP checksum.

#include "contractors/kontrahentvalidation.h"
#include "settingsfixture.h"
#include "support/testvalues.h"

#include <gtest/gtest.h>

using namespace vask;
using namespace vask::contractors;
using namespace vask::test;
using vask::test::s;

namespace {

// The class adds nothing to the settings fixture; it gives these tests a suite name of their own.
class KontrahentValidationTest : public ContractorSettingsTest
{
};

} // namespace

TEST_F(KontrahentValidationTest, NIPCountryAndKindAgreeOrTheFirstRuleBrokenIsTold)
{
    // The kinds are 1 domestic, 2 EU firm, 4 individual and 8 firm outside the EU. An empty
    // message means that the three values agree.
    struct Row
    {
        const char *nip;
        const char *country;
        int kind;
        const char *message;
    };
    // Rules are tried in order and the first one broken gives the message: an empty NIP with an
    // empty country and kind 1 is told about the country, not the digits. For kind 1 just the
    // digits count, so "123-456-32-1" has 9 and "PL 123 456 32 18 9" has 11. For kind 2 the bare
    // prefix "DE" counts as no NIP, while "DE1" is enough. The case of the country code does not
    // matter, and kind 16 passes with no rule applied.
    const Row rows[] = {
        {"123-456-32-18", "pl", 1, ""},
        {"1234563219", "PL", 1, ""}, // no checksum here
        {"1234563218", "DE", 1, "Firma polska musi mieć kod kraju PL"},
        {"", "", 1, "Firma polska musi mieć kod kraju PL"},
        {"123-456-32-1", "PL", 1, "NIP firmy polskiej powinien zawierać 10 cyfr"},
        {"PL 123 456 32 18 9", "PL", 1, "NIP firmy polskiej powinien zawierać 10 cyfr"},
        {"DE123", "PL", 2, "Kod kraju PL nie może być wybrany dla firmy unijnej lub spoza Unii Europejskiej"},
        {"", "PL", 2, "Kod kraju PL nie może być wybrany dla firmy unijnej lub spoza Unii Europejskiej"},
        {"", "pl", 8, "Kod kraju PL nie może być wybrany dla firmy unijnej lub spoza Unii Europejskiej"},
        {"GB123", "GB", 2, "Wybrany kod kraju nie należy do firmy z Unii Europejskiej"},
        {"DE", "DE", 2, "Firma Unii Europejskiej musi mieć wypełniony NIP"},
        {"DE1", "de", 2, ""},
        {"EL999", "el", 2, ""},
        {"anything", "GB", 8, ""},
        {"", "GB", 8, ""},
        {"1", "DE", 8,
         "Kod kraju należącego do Unii Europejskiej nie może być wybrany dla firmy spoza Unii Europejskiej"},
        {"", "DE", 4, ""},
        {"", "PL", 4, ""},
        {"1234563218", "PL", 4, "Kontrahent indywidualny nie może mieć wypełnionego pola NIP"},
        {"x", "", 16, ""},
    };
    for (const Row &r : rows) {
        // The trace names the row, since a failure would otherwise show just the two messages.
        SCOPED_TRACE(std::string(r.nip) + " / " + r.country + " / " + std::to_string(r.kind));
        EXPECT_EQ(s(TKontrahentValidation::IsNIPCountryKontrahTypeValid(QString::fromUtf8(r.nip),
                                                                          QString::fromUtf8(r.country), r.kind)),
                  r.message);
    }
    // Weryfikacja is stricter than the check above, which lets an individual from DE pass.
    EXPECT_FALSE(TTypFirma::Weryfikacja(4, QStringLiteral("DE")));
}

TEST_F(KontrahentValidationTest, TheNIPChecksum)
{
    struct Row
    {
        const char *nip;
        bool valid;
    };
    // For 1234563218 the weighted sum of the first nine digits is 118, and 118 mod 11 is 8, the
    // last digit. Ten zeros would pass that sum (0 mod 11 is 0) but are refused all the same.
    // Spaces, dashes and the PL prefix are skipped, and 9 or 11 digits fail.
    const Row rows[] = {
        {"1234563218", true},      {"123-456-32-18", true}, {"PL 123 456 32 18", true},
        {"1234563219", false},     {"0000000000", false},   {"123456321", false},
        {"12345632180", false},    {"", false},             {"abc", false},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.nip);
        EXPECT_EQ(SprawdzSumeKontrolnaNIP(QString::fromUtf8(r.nip)), r.valid);
    }
    // 100000016: the weighted sum leaves 10, which no last digit matches.
    for (int last = 0; last <= 9; ++last)
        EXPECT_FALSE(SprawdzSumeKontrolnaNIP(QStringLiteral("100000016%1").arg(last))) << last;

    // There are nine weights for a number of ten digits, as the last digit is the one being
    // checked: 6+10+21+8+15+24+15+12+7 = 118. The result is -1 when the length is not the one
    // given or when a weighted place holds no digit.
    const QList<int> w{6, 5, 7, 2, 3, 4, 5, 6, 7};
    EXPECT_EQ(SumaWazonaCyfr(QStringLiteral("1234563218"), 10, w), 118);
    EXPECT_EQ(SumaWazonaCyfr(QStringLiteral("123456321"), 10, w), -1);
    EXPECT_EQ(SumaWazonaCyfr(QStringLiteral("12345x3218"), 10, w), -1);
    EXPECT_EQ(SumaWazonaCyfr(QStringLiteral("123456321x"), 10, w), 118) << "only the weighted digits are tested";
}

TEST_F(KontrahentValidationTest, KindsTheirDescriptionsAndComboPositions)
{
    // The descriptions stand in the order of the combo box, one per line, and that order is not
    // the order of the kind numbers.
    EXPECT_EQ(s(TTypFirma::Opis()), "Krajowa - działalność gospodarcza\r\nIndywidualny\r\nFirma EU\r\nFirma nie EU");
    // A kind without a description of its own, such as 0 or 16, is shown as domestic.
    const std::pair<int, const char *> opisy[] = {
        {0, "Krajowa - działalność gospodarcza"}, {1, "Krajowa - działalność gospodarcza"}, {2, "Firma EU"},
        {4, "Indywidualny"}, {8, "Firma nie EU"}, {16, "Krajowa - działalność gospodarcza"}};
    for (const auto &[firma, opis] : opisy)
        EXPECT_EQ(s(TTypFirma::GetOpis(firma)), opis) << firma;
    // Positions 0 to 3 give the kinds 1, 4, 2 and 8. Anything outside falls back to 1, including
    // -1, which is what a Qt combo box reports with nothing selected.
    const int byIndex[] = {1, 4, 2, 8, 1, 1, 1, 1};
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(TTypFirma::Get(i), byIndex[i]) << i;
    EXPECT_EQ(TTypFirma::Get(-1), 1);
    // This is the way back, so each of the four kinds survives a trip through the combo box;
    // unknown kinds land on position 0.
    const std::pair<int, int> indexes[] = {{1, 0}, {4, 1}, {2, 2}, {8, 3}, {0, 0}, {16, 0}};
    for (const auto &[firma, index] : indexes)
        EXPECT_EQ(TTypFirma::GetIndex(firma), index) << firma;
    // FIRMA 0 of rows older than the column counts as domestic.
    for (int firma : {0, 1, 4})
        EXPECT_TRUE(TTypFirma::JestPL(firma)) << firma;
    // Kind 16 is not domestic here, even though GetOpis describes it as such.
    for (int firma : {2, 8, 16})
        EXPECT_FALSE(TTypFirma::JestPL(firma)) << firma;
}

TEST_F(KontrahentValidationTest, KindFromCountryAndAgreementOfKindAndCountry)
{
    struct Row
    {
        const char *code;
        const char *nip;
        int kind;
    };
    // An exact "PL" gives 1 with a NIP and 4 without one. An empty code counts as domestic
    // whatever the NIP. Other codes give 2 when they are on the EU list and 8 when they are not.
    const Row rows[] = {
        {"", "", 1}, {"", "123", 1}, {"PL", "123", 1}, {"PL", "", 4}, {"DE", "", 2}, {"de", "", 2},
        {"NO", "", 8}, {"GB", "GB1", 8},
        {"pl", "", 2}, // not "PL" exactly, but on the EU list in any case
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(std::string(r.code) + "/" + r.nip);
        EXPECT_EQ(TTypFirma::GetNaPodstKoduKraju(QString::fromUtf8(r.code), QString::fromUtf8(r.nip)), r.kind);
    }
    struct Agree
    {
        int kind;
        const char *code;
        bool agrees;
    };
    // The code must be exactly "PL" for kinds 1 and 4, so "pl" fails. Kinds other than the four
    // agree with no country listed here, not even 0 with PL, although JestPL accepts 0.
    const Agree agree[] = {
        {1, "PL", true}, {4, "PL", true}, {1, "pl", false}, {1, "DE", false}, {2, "DE", true},
        {2, "PL", false}, {2, "GB", false}, {8, "GB", true}, {8, "DE", false}, {8, "PL", false},
        {0, "PL", false}, {16, "GB", false},
    };
    for (const Agree &a : agree)
        EXPECT_EQ(TTypFirma::Weryfikacja(a.kind, QString::fromUtf8(a.code)), a.agrees) << a.kind << " " << a.code;
}

TEST_F(KontrahentValidationTest, TheDefaultListsAreWrittenWhenMissingAndSortedByCode)
{
    // A new database has the start's list from its schema: here a station
    // that lost it.
    ASSERT_TRUE(global().DelValue(QStringLiteral("Kontrahenci"), QStringLiteral("KodyKrajow")));
    EXPECT_FALSE(global().ValueExists(QStringLiteral("Kontrahenci"), QStringLiteral("KodyKrajow")));
    // The first question about the list writes the default into the settings when the key is
    // missing, which the reads below then find.
    EXPECT_TRUE(TKodKraju::JestListaKrajow());
    const QString stored = global().ReadString(QStringLiteral("Kontrahenci"), QStringLiteral("KodyKrajow"), QString());
    EXPECT_TRUE(stored.startsWith(QStringLiteral("AF;Afganistan\r\nAL;Albania\r\n"))) << s(stored.left(40));
    // 187 line breaks part 188 countries, so the valid positions run from 0 to 187 and GetKod(188)
    // is empty.
    EXPECT_EQ(stored.count(QStringLiteral("\r\n")), 187);
    EXPECT_EQ(s(global().ReadString(QStringLiteral("Kontrahenci"), QStringLiteral("KodyKrajowUE_2020"), QString())
                    .left(12)),
              "AT\r\nBE\r\nBG\r\n");

    EXPECT_EQ(s(TKodKraju::GetKod(-1)), "");
    EXPECT_EQ(s(TKodKraju::GetKod(188)), "");
    // The stored text starts with AF but position 0 is AD: the sorting is done on loading and the
    // setting keeps its own order.
    EXPECT_EQ(s(TKodKraju::GetKod(0)), "AD");
    EXPECT_EQ(s(TKodKraju::GetKod(187)), "ZW");
    EXPECT_EQ(TKodKraju::GetIndex(QStringLiteral("pl")), TKodKraju::GetIndex(QStringLiteral("PL")));
    EXPECT_EQ(s(TKodKraju::GetKod(TKodKraju::GetIndex(QStringLiteral("pl")))), "PL");
    EXPECT_EQ(TKodKraju::GetIndex(QStringLiteral("QQ")), -1);
    EXPECT_EQ(TKodKraju::GetIndex(QString()), -1);
    // The name is looked up by the exact code, while GetIndex just above ignores case. A caller
    // with "pl" has to fetch the stored code first.
    EXPECT_EQ(s(TKodKraju::GetNazwaPanstwa(QStringLiteral("pl"))), "");
    EXPECT_EQ(s(TKodKraju::GetNazwaPanstwa(QStringLiteral("PL"))), "Polska");
    // Greece is found under EL, and the EU list uses EL as well, so GR is not an EU code here.
    EXPECT_EQ(s(TKodKraju::GetNazwaPanstwa(QStringLiteral("EL"))), "Grecja");
    EXPECT_EQ(s(TKodKraju::GetNazwaPanstwa(QStringLiteral("CD"))), "Kongo, Republika Demokratyczna");
    EXPECT_TRUE(TKodKraju::KrajUE(QStringLiteral("el")));
    EXPECT_TRUE(TKodKraju::KrajUE(QStringLiteral("PL")));
    EXPECT_FALSE(TKodKraju::KrajUE(QStringLiteral("GR")));
    EXPECT_FALSE(TKodKraju::KrajUE(QStringLiteral("GB")));
    EXPECT_FALSE(TKodKraju::KrajUE(QString()));

    // The given character replaces the semicolon of the stored lines, and no line break follows
    // the last entry.
    const QString withNames = TKodKraju::GetKody(true, QLatin1Char('-'));
    EXPECT_TRUE(withNames.startsWith(QStringLiteral("AD-Andora\r\nAE-Zjednoczone Emiraty Arabskie\r\nAF-Afganistan")));
    EXPECT_FALSE(withNames.endsWith(QStringLiteral("\r\n")));
    // Without names the separator plays no part. In the default list every line has a code, so
    // places in this text match GetIndex.
    const QStringList codes = TKodKraju::GetKody(false, QLatin1Char('-')).split(QStringLiteral("\r\n"));
    EXPECT_EQ(codes.size(), 188);
    EXPECT_EQ(codes.value(TKodKraju::GetIndex(QStringLiteral("XX"))).toStdString(), "XX");
}

TEST_F(KontrahentValidationTest, StoredListsAreReadOnceAndKeptUntilTheNextStart)
{
    // Both settings must be written before the first question about countries, because the lists
    // are then kept in memory.
    global().WriteString(QStringLiteral("Kontrahenci"), QStringLiteral("KodyKrajow"),
                         QStringLiteral("DE;Niemcy\r\nxx;Inne\r\nbez kodu\r\nde;Niemcy"));
    // Blanks inside a line, lower case and an empty line are there to show that the EU list copes
    // with all three: " D E " is read as DE.
    global().WriteString(QStringLiteral("Kontrahenci"), QStringLiteral("KodyKrajowUE_2020"),
                         QStringLiteral(" D E \r\nat\r\n\r\n"));
    // Sorted without regard to case, the duplicate left out.
    EXPECT_EQ(s(TKodKraju::GetKody(true, QLatin1Char(';'))), "bez kodu\r\nDE;Niemcy\r\nxx;Inne");
    // A line without a semicolon has no code and is left out here, though it keeps its place in
    // the list.
    EXPECT_EQ(s(TKodKraju::GetKody(false, QLatin1Char(';'))), "DE\r\nxx");
    EXPECT_EQ(s(TKodKraju::GetKod(0)), "") << "a line without a code gives none";
    // Positions count the full list: "bez kodu" is 0, DE is 1 and xx is 2. In the text of codes
    // alone xx would be second, so the two must not be mixed.
    EXPECT_EQ(TKodKraju::GetIndex(QStringLiteral("XX")), 2);
    // The code is stored as xx, and the name is again found by exact case alone.
    EXPECT_EQ(s(TKodKraju::GetNazwaPanstwa(QStringLiteral("XX"))), "");
    EXPECT_TRUE(TKodKraju::KrajUE(QStringLiteral("de")));
    EXPECT_TRUE(TKodKraju::KrajUE(QStringLiteral("AT")));
    EXPECT_FALSE(TKodKraju::KrajUE(QStringLiteral("PL")));

    global().WriteString(QStringLiteral("Kontrahenci"), QStringLiteral("KodyKrajow"), QStringLiteral("PL;Polska"));
    EXPECT_EQ(TKodKraju::GetIndex(QStringLiteral("PL")), -1) << "a change is seen after a restart";
    // Zwolnij drops the lists held in memory, as a restart would, so the next question reads the
    // settings again.
    TKodKraju::Zwolnij();
    EXPECT_EQ(TKodKraju::GetIndex(QStringLiteral("PL")), 0);
}

TEST_F(KontrahentValidationTest, EmptySettingsGiveEmptyListsAndNoSettingsNoLists)
{
    // An empty value differs from a missing key: the default is written for a missing key, while
    // an empty list is a choice that must be kept.
    global().WriteString(QStringLiteral("Kontrahenci"), QStringLiteral("KodyKrajow"), QString());
    global().WriteString(QStringLiteral("Kontrahenci"), QStringLiteral("KodyKrajowUE_2020"), QString());
    ASSERT_TRUE(global().ValueExists(QStringLiteral("Kontrahenci"), QStringLiteral("KodyKrajow")));
    EXPECT_FALSE(TKodKraju::JestListaKrajow());
    EXPECT_FALSE(TKodKraju::KrajUE(QStringLiteral("DE")));
    // With nothing on the EU list even DE counts as a country outside the EU, hence kind 8.
    EXPECT_EQ(TTypFirma::GetNaPodstKoduKraju(QStringLiteral("DE"), QString()), 8);
    EXPECT_TRUE(global().ReadString(QStringLiteral("Kontrahenci"), QStringLiteral("KodyKrajow"), QStringLiteral("x"))
                    .isEmpty()) << "an empty list is not replaced by the default";
    // The empty lists in memory are dropped first; otherwise the answers below would come from
    // them and say nothing about running without settings.
    TKodKraju::Zwolnij();
    SetGlobalRegAccess(nullptr);
    EXPECT_FALSE(TKodKraju::JestListaKrajow());
    EXPECT_EQ(TKodKraju::GetKod(0).toStdString(), "");
}
