// The correction printouts 42 and 138 through their built-in templates, on a
// fuel invoice of three positions, its previous version and corrections of
// it, each compared with its golden file (golden/<name>.txt;
// VASK_UPDATE_GOLDEN=1 writes them anew), the rules each fixture is there
// for checked on the text as well; the corrections that must not print.

#include "ptdrozchfixture.h"

#include "printouts/fvkor.h"

namespace vask::printouts::test {
namespace {

// The lines of the text that hold 'part'.
int liczbaLinii(const QString &tekst, const QString &part)
{
    int n = 0;
    for (const QString &l : tekst.split(QLatin1Char('\n')))
        n += l.contains(part) ? 1 : 0;
    return n;
}

class DrukFVKor : public PTDRozchTest
{
protected:
    void SetUp() override
    {
        PTDRozchTest::SetUp();
        if (HasFatalFailure())
            return;
        DodajWzorceFVKor(factory);
        // The invoice (60) and its state before the correction (61): 40 l of
        // diesel, two coffees at 8 %, a can of oil.
        exec(QStringLiteral(
            "insert into nagldokrozch (id, typdok, nrdok, data, kontrahid, kontrahnazwa, nip, miejscowosc, kodpoczt, "
            "ulicanumer, uzytkownikid, dotyczytypdok, standokumentu, razemwartosc, razemvat, datasprzedazy, dodid, "
            "typtransakcji) values "
            "(60, 1, 'FV/5/2026', '2026-03-02 10:00', 20, 'Transport Kos sp. z o.o.', '5260250274', 'Kraków', '30-001', "
            "'Polna 3', 3, 0, 0, 32900, 5881, '2026-03-01 18:30', 0, 'T'),"
            "(61, 1, 'FV/5/2026', '2026-03-02 10:00', 20, 'Transport Kos sp. z o.o.', '5260250274', 'Kraków', '30-001', "
            "'Polna 3', 3, 0, 0, 32900, 5881, '2026-03-01 18:30', 0, 'T');"
            "insert into pozdokrozch (id, nagldokrozchid, lp, poztowid, poztownazwa, ilosc, vatwartproc, vatsymbol, "
            "cenajed, cenajednprzedrabatem, rabatproc, rabatwartosc, jedsprzedid, kwota, sww, dodid) values "
            "(600, 60, 1, 10, 'Olej napędowy ON', 4000, 2300, 1, 650, 650, 0, 0, 1, 26000, '19.20.26', 0),"
            "(601, 60, 2, 11, 'Kawa latte', 2, 800, 2, 1200, 1200, 0, 0, 2, 2400, null, 0),"
            "(602, 60, 3, 13, 'Olej silnikowy 5W30', 1, 2300, 1, 4500, 5000, 1, 1000, 2, 4500, '19.20.29', 0),"
            "(610, 61, 1, 10, 'Olej napędowy ON', 4000, 2300, 1, 650, 650, 0, 0, 1, 26000, '19.20.26', 0),"
            "(611, 61, 2, 11, 'Kawa latte', 2, 800, 2, 1200, 1200, 0, 0, 2, 2400, null, 0),"
            "(612, 61, 3, 13, 'Olej silnikowy 5W30', 1, 2300, 1, 4500, 5000, 1, 1000, 2, 4500, '19.20.29', 0)"));
    }

    // A correction of kind 'typ' of invoice 60 over version 61 with the
    // three positions as they were, 'zmiany' changing them (SQL on
    // pozdokrozch, the correction is document 'id').
    void korekta(int id, int typ, const QString &zmiany = QString())
    {
        const QString i = QString::number(id);
        exec(QStringLiteral(
                 "insert into nagldokrozch (id, typdok, nrdok, data, kontrahid, kontrahnazwa, nip, miejscowosc, kodpoczt, "
                 "ulicanumer, uzytkownikid, dotyczytypdok, dotyczydokid, previd, standokumentu, razemwartosc, razemvat, "
                 "datasprzedazy, dodid, typtransakcji, odbiorcadok) values "
                 "(%1, %2, 'FK/%1/2026', '2026-03-05 11:00', 20, 'Transport Kos sp. z o.o.', '5260250274', 'Kraków', "
                 "'30-001', 'Polna 3', 3, 1, 60, 61, 0, 0, 0, '2026-03-01 18:30', %1, 'T', 'Jan Kos');"
                 "insert into pozdokrozch (id, nagldokrozchid, lp, poztowid, poztownazwa, ilosc, vatwartproc, vatsymbol, "
                 "cenajed, cenajednprzedrabatem, rabatproc, rabatwartosc, jedsprzedid, kwota, sww, dodid) "
                 "select id + %1 * 10 - 610 + 1000, %1, lp, poztowid, poztownazwa, ilosc, vatwartproc, vatsymbol, cenajed, "
                 "cenajednprzedrabatem, rabatproc, rabatwartosc, jedsprzedid, kwota, sww, id from pozdokrozch "
                 "where nagldokrozchid = 61;")
                 .arg(i, QString::number(typ))
             + (zmiany.isEmpty() ? QString() : QString(zmiany).replace(QStringLiteral("%1"), i))
             + QStringLiteral(";update nagldokrozch set razemwartosc = (select sum(kwota) from pozdokrozch "
                              "where nagldokrozchid = %1), razemvat = (select sum(round(kwota * vatwartproc / "
                              "(10000.0 + vatwartproc))) from pozdokrozch where nagldokrozchid = %1) where id = %1;"
                              "insert into fpldok (id, dokid, tabledok, formaplid, kwota, kwotavat, terminpl) values "
                              "(%1, %1, 18, 2, 0, 0, 14)")
                   .arg(i));
    }

    QString drukujKorekte(quint16 id, qint32 dokID, int *kod = nullptr)
    {
        sales::TPTDRozchParams p;
        p.DokID = dokID;
        return drukuj(id, p, kod);
    }
};

// The coffee cheaper by 2 zł a cup: only its line prints, and the lower total
// is to be returned.
TEST_F(DrukFVKor, ThePriceOfOneOfThreePositionsPrintsOneLine)
{
    korekta(70, 10, QStringLiteral("update pozdokrozch set cenajed = 1000, cenajednprzedrabatem = 1000, kwota = 2000 "
                                   "where nagldokrozchid = %1 and poztowid = 11"));
    exec(QStringLiteral("insert into dodnagrozch (id, uwagi) values (70, 'Reklamacja ceny kawy')"));
    const QString t = drukujKorekte(42, 70);
    EXPECT_HAS(t, QStringLiteral("FAKTURA VAT KORYGUJĄCA NR FK/70/2026"));
    EXPECT_HAS(t, QStringLiteral("Korekta dotyczy faktury VAT nr FV/5/2026 z dnia 2026.03.02, data sprzedaży 2026.03.01"));
    EXPECT_EQ(liczbaLinii(t, QStringLiteral("przed:")), 1) << t.toStdString();
    EXPECT_HAS(t, QStringLiteral("Kawa latte"));
    EXPECT_HASNT(t, QStringLiteral("Olej napędowy ON"));
    EXPECT_HASNT(t, QStringLiteral("Olej silnikowy"));
    EXPECT_HAS(t, QStringLiteral("Do zwrotu: 4,00 zł"));
    EXPECT_HAS(t, QStringLiteral("Słownie: cztery zł zero gr"));
    EXPECT_HAS(t, QStringLiteral("Reklamacja ceny kawy"));
    porownajZWzorcem(t, "42_korekta_ceny_jednej_pozycji");
}

// A tax-free position added, the diesel quantity raised: the added one has
// nothing before, the summary shows symbols 1, 2 and 64, the total is to be
// paid.
TEST_F(DrukFVKor, AnAddedPositionPrintsZerosBeforeAndItsWholeValuesAsDifference)
{
    korekta(71, 10, QStringLiteral(
                        "update pozdokrozch set ilosc = 5000, kwota = 32500 where nagldokrozchid = %1 and poztowid = 10;"
                        "insert into pozdokrozch (id, nagldokrozchid, lp, poztowid, poztownazwa, ilosc, vatwartproc, "
                        "vatsymbol, cenajed, cenajednprzedrabatem, rabatproc, rabatwartosc, jedsprzedid, kwota, dodid) "
                        "values (1799, %1, 4, 12, 'Zestaw naprawczy', 1, 0, 64, 1999, 1999, 0, 0, 2, 1999, 0)"));
    const QString t = drukujKorekte(42, 71);
    EXPECT_EQ(liczbaLinii(t, QStringLiteral("przed:")), 2) << t.toStdString();
    EXPECT_HAS(t, QStringLiteral("Zestaw naprawczy"));
    EXPECT_HAS(t, QStringLiteral("Do zapłaty: 84,99 zł"));
    EXPECT_HAS(t, QStringLiteral("ZW"));
    // 40 l before, 50 after: the fuel quantity in litres.
    EXPECT_HAS(t, QStringLiteral(" 40 "));
    EXPECT_HAS(t, QStringLiteral(" 50 "));
    porownajZWzorcem(t, "42_korekta_z_dodana_pozycja");
}

TEST_F(DrukFVKor, TheCancellationOfAnInvoiceSaysSo)
{
    korekta(72, 65, QStringLiteral("update pozdokrozch set ilosc = 0, kwota = 0 where nagldokrozchid = %1"));
    const QString t = drukujKorekte(42, 72);
    EXPECT_HAS(t, QStringLiteral("Anulowanie dotyczy faktury VAT nr FV/5/2026"));
    EXPECT_EQ(liczbaLinii(t, QStringLiteral("przed:")), 3) << t.toStdString();
    EXPECT_HAS(t, QStringLiteral("Do zwrotu: 329,00 zł"));
}

TEST_F(DrukFVKor, TheStickersCorrectionHasItsOwnLayout)
{
    korekta(73, 39, QStringLiteral("update pozdokrozch set cenajed = 1000, cenajednprzedrabatem = 1000, kwota = 2000 "
                                   "where nagldokrozchid = %1 and poztowid = 11"));
    exec(QStringLiteral("insert into dodnagrozch (id, nrwiniety) values (60, 'W-2026-0042')"));
    const QString t = drukujKorekte(138, 73);
    EXPECT_HAS(t, QStringLiteral("Nr winiety: W-2026-0042 "));
    EXPECT_HAS(t, QStringLiteral("Kawa latte"));
    porownajZWzorcem(t, "138_korekta_winiety");
}

// Nothing to print is no printout: neither a correction that changes no
// position nor one whose before position is gone half-way.
TEST_F(DrukFVKor, ACorrectionWithoutAFullSetOfChangedPositionsDoesNotPrint)
{
    struct Przypadek
    {
        const char *opis;
        int id;
        const char *zmiany;
    };
    const Przypadek przypadki[] = {
        {"no position changed", 74, ""},
        {"before position missing after a changed one", 75,
         "update pozdokrozch set kwota = 1000, cenajed = 1000 where nagldokrozchid = %1 and lp = 1;"
         "update pozdokrozch set dodid = 999 where nagldokrozchid = %1 and lp = 2"},
    };
    for (const Przypadek &p : przypadki) {
        SCOPED_TRACE(p.opis);
        korekta(p.id, 10, QString::fromLatin1(p.zmiany));
        int kod = 0;
        const QString t = drukujKorekte(42, p.id, &kod);
        EXPECT_EQ(kod, 1);
        EXPECT_HASNT(t, QStringLiteral("przed:"));
    }
}

// The VAT totals: the headers' by default, the sum over the positions with
// Dokumenty\VATzPozycji, which a header rounded per rate may differ from.
TEST_F(DrukFVKor, TheVatTotalsComeFromTheHeadersOrThePositions)
{
    korekta(77, 10, QStringLiteral("update pozdokrozch set cenajed = 1000, cenajednprzedrabatem = 1000, kwota = 2000 "
                                   "where nagldokrozchid = %1 and poztowid = 11"));
    exec(QStringLiteral("update nagldokrozch set razemvat = razemvat + 1 where id in (61, 77)"));
    struct Przypadek
    {
        bool zPozycji;
        const char *razem;
    };
    for (const Przypadek &p : {Przypadek{false, "329,00       58,82      270,18 |       -4,00       -0,30       -3,70 |"
                                                "      325,00       58,52      266,48"},
                               Przypadek{true, "329,00       58,81      270,19 |       -4,00       -0,30       -3,70 |"
                                               "      325,00       58,51      266,49"}}) {
        SCOPED_TRACE(p.zPozycji);
        flaga("Dokumenty", "VATzPozycji", p.zPozycji);
        const QString t = drukujKorekte(42, 77);
        EXPECT_HAS(t, QStringLiteral("Razem:           |      ") + QString::fromLatin1(p.razem));
    }
}

// The payer stands under the buyer, who is then the recipient.
TEST_F(DrukFVKor, APayerPrintsItsBlock)
{
    korekta(78, 10, QStringLiteral("update pozdokrozch set cenajed = 1000, cenajednprzedrabatem = 1000, kwota = 2000 "
                                   "where nagldokrozchid = %1 and poztowid = 11"));
    exec(QStringLiteral("update nagldokrozch set platnikid = 22 where id = 78"));
    const QString t = drukujKorekte(42, 78);
    EXPECT_HAS(t, QStringLiteral("Odbiorca:"));
    EXPECT_HAS(t, QStringLiteral("Płatnik:\nCentrala Kos sp. j."));
    EXPECT_HAS(t, QStringLiteral("NIP 9542751000"));
    EXPECT_HASNT(t, QStringLiteral("NIP 5260250274"));
}

TEST_F(DrukFVKor, ACorrectionWhoseCorrectedDocumentIsMissingIsRefused)
{
    korekta(76, 10);
    exec(QStringLiteral("update nagldokrozch set dotyczydokid = 999 where id = 76"));
    int kod = 0;
    drukujKorekte(42, 76, &kod);
    EXPECT_EQ(kod, -3);
}

} // namespace
} // namespace vask::printouts::test
