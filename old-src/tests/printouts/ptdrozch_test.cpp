// The issue-document printouts through their built-in templates, one
// fixture document for each template number, each compared with its golden
// file (golden/<name>.txt; VASK_UPDATE_GOLDEN=1 writes them anew), the rules
// each fixture is there for checked on the text as well; the template
// files of each id, the factory's rows and a missing document.

#include "ptdrozchfixture.h"

#include "core/settings/sharedvalues.h"
#include "print/printtemp.h"

#include <QRegularExpression>

namespace vask::printouts::test {
namespace {

// The line of the text that holds 'part'; empty when none does.
QString linia(const QString &tekst, const QString &part)
{
    // Returns the first line that holds the part, so a label such as "PZ:" must stand on one line
    // of the printout to pick the right one. Lines wrapped below it are not part of the result.
    for (const QString &l : tekst.split(QLatin1Char('\n')))
        if (l.contains(part))
            return l;
    // With no match the result is a null string, in which a search for any text that is not empty
    // fails, so a lost label shows up as a failed check in the caller.
    return QString();
}

// Adds to the base fixture the one document that four of the tests share. It is written on demand
// and not in a set-up step, because other tests count on these tables not holding document 40 or
// its receipts.
class DrukPTDRozch : public PTDRozchTest
{
protected:
    // An invoice to receipts 9001 to 9003: fuel with a discount per litre
    // drawn on two purchase receipts, a name 2.5 widths long, oil with GTU
    // codes and a percentage discount, a coffee at 8 %; two payment forms,
    // both cards on the first receipt, remarks, no odometer reading.
    void fakturaDoTrzechParagonow()
    {
        // Prices and document amounts are whole grosze, fuel quantities hundredths of a litre,
        // pieces whole numbers, rates hundredths of a percent; fpldok holds złoty. Rabatproc 0
        // makes rabatwartosc an amount per unit (30 is 0.30 zł), 1 a percentage (1000 is 10 %).
        // The sums must agree: 279.97 + 19.99 + 81.00 + 12.00 = 392.96, which is also 100.00 +
        // 292.96 of the payment rows, and the VAT is 71.24 at 23 % plus 0.89 at 8 %, 72.13.
        exec(QStringLiteral(
            "insert into nagltr (nagltrid, nrparagonu, terminalnr, cardcreditnr, loyaltycardnr) values "
            "(501, '101', 1, '4111111111111111', '5555000011112222'), (502, '102', 1, null, null), (503, '103', 2, null, null);"
            "insert into poztrsprz (id, numer, poztowid, data, jedsprzedid, ilosc, cenajedn, dokwtornyid, halanr) values "
            "(1, 9001, 10, '2026-03-01 08:15', 1, 4523, 649, 40, '2'), (2, 9002, 12, '2026-03-02 10:00', 2, 1, 1999, 40, null), "
            "(3, 9003, 13, '2026-03-03 12:30', 2, 2, 4500, 40, null), (4, 9003, 11, '2026-03-03 12:30', 2, 1, 1200, 40, null);"
            "insert into poztrpozmag (id, pozmagid, poztrid, ilosc) values (1, 101, 1, 2000), (2, 201, 1, 2523);"
            "insert into nagldokrozch (id, typdok, nrdok, data, kontrahid, kontrahnazwa, nip, regon, miejscowosc, kodpoczt, "
            "ulicanumer, uzytkownikid, dotyczytypdok, standokumentu, razemwartosc, razemvat, razemrabat, datasprzedazy, "
            "dodid, licznikkm, typtransakcji, nrtransakcji, walutaon, splitpayment, odbiorcadok) values "
            "(40, 1, 'FV/1/2026', '2026-03-04 09:05', 20, 'Transport Kos sp. z o.o.', '5260250274', '0', 'Kraków', '30-001', "
            "'Polna 3', 3, 12, 0, 39296, 7213, 2257, '2026-03-03 12:30', 40, 0, 'G', 9003, 0, 0, 'Jan Kos');"
            "insert into pozdokrozch (id, nagldokrozchid, poztransakcid, poztowid, poztownazwa, ilosc, vatwartproc, vatsymbol, "
            "cenajed, cenajednprzedrabatem, rabatproc, rabatwartosc, jedsprzedid, kwota, nagltrid, sww) values "
            "(400, 40, 1, 10, 'Olej napędowy ON', 4523, 2300, 1, 619, 649, 0, 30, 1, 27997, 501, '19.20.26'),"
            "(401, 40, 2, 12, 'Zestaw naprawczy do opon bezdętkowych z kompresorem i uszczelniaczem 12V', 1, 2300, 1, 1999, "
            "1999, 0, 0, 2, 1999, 502, null),"
            "(402, 40, 3, 13, 'Olej silnikowy 5W30', 2, 2300, 1, 4050, 4500, 1, 1000, 2, 8100, 503, '19.20.29'),"
            "(403, 40, 4, 11, 'Kawa latte', 1, 800, 2, 1200, 1200, 0, 0, 2, 1200, 503, null);"
            "insert into refdok (id_refdok, id_rec, id_typ, id_typdotyczy, id_recdotyczy) values "
            "(1, 40, 18, 103, 9001), (2, 40, 18, 103, 9002), (3, 40, 18, 103, 9003);"
            "insert into fpldok (id, dokid, tabledok, formaplid, kwota, kwotavat, terminpl) values "
            "(1, 40, 18, 1, 100, 18.70, 0), (2, 40, 18, 2, 292.96, 53.43, 14);"
            "insert into dodnagrozch (id, uwagi, uwagi1, uwagi2) values "
            "(40, 'Dostawa do magazynu B', 'Zamówienie 12/2026', 'Kierowca J. Kos')"));
    }
};

// The wide invoice with as many of its optional lines filled as one document allows. The text
// checks name the rules one by one, so that a failure says more than a difference from the golden
// file does.
TEST_F(DrukPTDRozch, InvoiceToThreeReceipts)
{
    fakturaDoTrzechParagonow();
    tekst("Dokumenty", "RODOInfo", "Administratorem danych osobowych jest Stacja Paliw Ajent sp. z o.o.\n"
                                   "Dane przetwarzamy w celu wystawienia faktury.");
    // The arguments are the template number, the document ID and the copy: 1 prints "Oryginał", 2
    // prints "Kopia", and with the argument left out neither word appears. The settings and rows
    // have to be in place before this call.
    const QString t = drukuj(4, 40, 1);
    EXPECT_HAS(t, QStringLiteral("FAKTURA NR FV/1/2026"));
    // The receipt number and the terminal behind #ID come from nagltr, the date from the sale
    // rows. Receipt 9003 has two positions and still shows once, as 103.
    EXPECT_HAS(t, QStringLiteral("Wystawiono do paragonów: 101(2026.03.01) #ID1, 102(2026.03.02) #ID1, 103(2026.03.03) #ID2"));
    EXPECT_HAS(t, QStringLiteral("Oryginał"));
    EXPECT_HAS(t, QStringLiteral("01 10 12"));
    // The sale of 45.23 l drew on two purchase rows, 20.00 l and 25.23 l, so two PZ numbers print.
    // The number with a blank in it stands in double quotes, the other does not, and a comma
    // without a blank parts them.
    EXPECT_HAS(linia(t, QStringLiteral("PZ:")), QStringLiteral("\"PZ 1/24\",PZ2/24"));
    EXPECT_HAS(t, QStringLiteral("Zapłacono: Gotówka 100,00 zł , Przelew 292,96 zł"));
    // The header's licznikkm is 0, which counts as no reading and prints as words, not as the
    // number 0.
    EXPECT_HAS(t, QStringLiteral("Stan licznika: nie podano"));
    // Both card numbers are masked down to their last four digits. The check for "41111111"
    // further down makes sure that the leading digits of the payment card show up nowhere else in
    // the text either.
    EXPECT_HAS(t, QStringLiteral("Karta płatnicza: ************1111"));
    EXPECT_HAS(t, QStringLiteral("Karta lojalnościowa: ************2222"));
    EXPECT_HASNT(t, QStringLiteral("41111111"));
    // The line begins with uwagi1 and goes on with uwagi2; the text of the uwagi column does not
    // stand between the label and them.
    EXPECT_HAS(t, QStringLiteral("Uwagi: Zamówienie 12/2026 , Kierowca J. Kos"));
    // 26 columns of the name, then the rest on continuation lines of 26.
    EXPECT_HAS(t, QStringLiteral("Zestaw naprawczy do opon b "));
    // The cut goes by columns and not by words: "Zestaw naprawczy do opon b" is 26 characters, so
    // the next line starts in the middle of a word. That line holds 25 characters and a blank as
    // the 26th, which is dropped at the line end.
    EXPECT_HAS(t, QStringLiteral("\n    ezdętkowych z kompresorem\n"));
    EXPECT_HAS(t, QStringLiteral("\n    i uszczelniaczem 12V\n"));
    // 45.23 l at 6.49 less 0.30 a litre: 279.97; the VAT once per rate of the gross sum.
    EXPECT_HAS(t, QStringLiteral("0,30 zł/jm"));
    // The oil's discount: 45.00 less 10 % is 40.50, and two pieces make the 81.00 of the row.
    EXPECT_HAS(t, QStringLiteral("10,00 %"));
    // The date of the document, 4 March, plus the 14 days of the transfer's payment row; the cash
    // row has 0 days and does not shorten the term.
    EXPECT_HAS(t, QStringLiteral("Termin płatności: 2026.03.18"));
    EXPECT_HAS(t, QStringLiteral("Dane przetwarzamy w celu wystawienia faktury."));
    // Comes last, after the checks by rule, and covers what they leave out: the layout, the order
    // of lines and the totals.
    porownajZWzorcem(t, "4_faktura_do_paragonow");
}

TEST_F(DrukPTDRozch, NarrowInvoiceToOneReceiptAsCopy)
{
    // One receipt with two coffees: 2 x 12.00 = 24.00, and at 8 % the VAT is 24.00 x 8 / 108 =
    // 1.78. The column poczta is filled here, unlike in the shared invoice, as the address lines
    // below depend on it.
    exec(QStringLiteral(
        "insert into nagltr (nagltrid, nrparagonu, terminalnr) values (504, '104', 3);"
        "insert into poztrsprz (id, numer, poztowid, data, jedsprzedid, ilosc, cenajedn, dokwtornyid) values "
        "(5, 9004, 11, '2026-03-04 07:45', 2, 2, 1200, 41);"
        "insert into nagldokrozch (id, typdok, nrdok, data, kontrahid, kontrahnazwa, nip, miejscowosc, kodpoczt, "
        "ulicanumer, poczta, uzytkownikid, dotyczytypdok, standokumentu, razemwartosc, razemvat, razemrabat, "
        "datasprzedazy, dodid, licznikkm, typtransakcji) values "
        "(41, 1, 'FV/2/2026', '2026-03-04 10:00', 22, 'Centrala Kos sp. j.', '9542751000', 'Wieliczka', '32-020', "
        "'Rynek 1', 'Wieliczka', 3, 12, 0, 2400, 178, 0, '2026-03-04 07:45', 0, 125000, 'G');"
        "insert into pozdokrozch (id, nagldokrozchid, poztransakcid, poztowid, poztownazwa, ilosc, vatwartproc, vatsymbol, "
        "cenajed, cenajednprzedrabatem, jedsprzedid, kwota, nagltrid) values "
        "(410, 41, 5, 11, 'Kawa latte', 2, 800, 2, 1200, 1200, 2, 2400, 504);"
        "insert into refdok (id_refdok, id_rec, id_typ, id_typdotyczy, id_recdotyczy) values (1, 41, 18, 103, 9004);"
        "insert into fpldok (id, dokid, tabledok, formaplid, kwota, kwotavat, terminpl) values (1, 41, 18, 1, 24, 1.78, 0)"));
    const QString t = drukuj(36, 41, 2);
    // With a single linked receipt the label is in the singular, "do paragonu"; three receipts
    // gave "do paragonów".
    EXPECT_HAS(t, QStringLiteral("Wystawiono do paragonu: 104(2026.03.04) #ID3"));
    EXPECT_HAS(t, QStringLiteral("Kopia"));
    EXPECT_HAS(t, QStringLiteral("Gotówka - zapłacono gotówką"));
    EXPECT_HAS(t, QStringLiteral("Licznik: 125000"));
    // The street is stored as "Rynek 1"; the "ul." is put in front by the printout. The post
    // office follows the postal code on a line of its own, hence the line breaks in the next
    // check.
    EXPECT_HAS(t, QStringLiteral("ul. Rynek 1, Wieliczka"));
    EXPECT_HAS(t, QStringLiteral("\n32-020 Poczta Wieliczka,\n"));
    // The capital letter matters. The cash line above holds the same word in lower case, so this
    // rules out the payment line of the wide invoice and not that one.
    EXPECT_HASNT(t, QStringLiteral("Zapłacono"));
    porownajZWzorcem(t, "36_faktura_do_paragonu");
}

TEST_F(DrukPTDRozch, InvoiceToTwoDeliveryNotesAndACorrection)
{
    // Document 60 is the delivery note as linked to the invoice, 63 a second row with the same
    // number and no link, and the correction 62 points to 60 by dotyczydokid and to 63 by previd.
    // The invoice bills the corrected quantity, 1 x 45.00, plus 100 l at 6.00: 645.00, with 645.00
    // x 23 / 123 = 120.61 VAT. The invoice's own positions carry poztransakcid 0.
    exec(QStringLiteral(
        // WZ/5 was corrected by WZK/1 from 2 to 1 litre of oil before the invoice.
        "insert into poztrsprz (id, numer, poztowid, data, jedsprzedid, ilosc) values (6, 9010, 13, '2026-03-01 09:00', 2, 2);"
        "insert into poztrpozmag (id, pozmagid, poztrid, ilosc) values (3, 301, 6, 2);"
        "insert into nagldokrozch (id, typdok, nrdok, data, kontrahid, kontrahnazwa, nip, miejscowosc, kodpoczt, "
        "ulicanumer, uzytkownikid, dotyczytypdok, dotyczydokid, standokumentu, razemwartosc, razemvat, razemrabat, "
        "datasprzedazy, numerrej, licznikkm, previd, typtransakcji) values "
        "(42, 1, 'FV/3/2026', '2026-03-05 08:00', 20, 'Transport Kos sp. z o.o.', '5260250274', 'Kraków', '30-001', "
        "'Polna 3', 3, 3, 0, 0, 64500, 12061, 0, '2026-03-05 08:00', null, 0, 0, 'L'),"
        "(60, 3, 'WZ/5/2026', '2026-03-01 09:00', 20, null, null, null, null, null, 3, 0, 42, 4, 9000, 1683, 0, "
        "'2026-03-01 09:00', 'KR 1234', 0, 0, 'W'),"
        "(61, 3, 'WZ/6/2026', '2026-03-02 14:00', 20, null, null, null, null, null, 3, 0, 42, 0, 60000, 11220, 0, "
        "'2026-03-02 14:00', 'KR 5678', 0, 0, 'W'),"
        "(63, 3, 'WZ/5/2026', '2026-03-01 09:00', 20, null, null, null, null, null, 3, 0, 0, 0, 9000, 1683, 0, "
        "'2026-03-01 09:00', 'KR 1234', 0, 0, 'W'),"
        "(62, 29, 'WZK/1/2026', '2026-03-03 11:00', 20, null, null, null, null, null, 3, 0, 60, 0, 4500, 841, 0, "
        "'2026-03-03 11:00', 'KR 1234', 0, 63, 'W');"
        "insert into pozdokrozch (id, nagldokrozchid, poztransakcid, poztowid, poztownazwa, ilosc, vatwartproc, vatsymbol, "
        "cenajed, cenajednprzedrabatem, jedsprzedid, kwota) values "
        "(420, 42, 0, 13, 'Olej silnikowy 5W30', 1, 2300, 1, 4500, 4500, 2, 4500),"
        "(421, 42, 0, 10, 'Olej napędowy ON', 10000, 2300, 1, 600, 600, 1, 60000),"
        "(600, 60, 6, 13, 'Olej silnikowy 5W30', 2, 2300, 1, 4500, 4500, 2, 9000),"
        "(610, 61, 0, 10, 'Olej napędowy ON', 10000, 2300, 1, 600, 600, 1, 60000);"
        "insert into refdok (id_refdok, id_rec, id_typ, id_typdotyczy, id_recdotyczy) values "
        "(1, 42, 18, 18, 60), (2, 42, 18, 18, 61);"
        "insert into fpldok (id, dokid, tabledok, formaplid, kwota, kwotavat, terminpl) values "
        "(1, 42, 18, 2, 645, 120.61, 30)"));
    // The narrow station's width: one note a line.
    liczba("Sprzedaz", "SzerokoscWydruku", 0);
    // The width setting has to be stored before this call. The copy argument is left out on
    // purpose, see the checks for "Oryginał" and "Kopia" at the end.
    const QString t = drukuj(205, 42);
    EXPECT_HAS(t, QStringLiteral("Dotyczy WZ WZ/5/2026 KR 1234"));
    // No refdok row of the invoice names the correction. It is tied to WZ/5 by its own columns, so
    // this line shows that the corrections of a linked note are looked up as well.
    EXPECT_HAS(t, QStringLiteral("WZK WZK/1/2026 KR 1234"));
    EXPECT_HAS(t, QStringLiteral("WZ WZ/6/2026 KR 5678"));
    // The range runs over the dates of the two linked notes. The invoice's own sale date, 5 March,
    // and the correction's, 3 March, do not widen it.
    EXPECT_HAS(t, QStringLiteral("Data sprz.: 2026.03.01-2026.03.02"));
    // As the invoice's positions name no sale, the purchase receipt has to be reached through the
    // delivery note: position 600 of WZ/5, its sale row 6, and the stock row that sale drew on.
    EXPECT_HAS(linia(t, QStringLiteral("PZ:")), QStringLiteral("PZ3/24"));
    EXPECT_HASNT(t, QStringLiteral("Oryginał"));
    EXPECT_HASNT(t, QStringLiteral("Kopia"));
    porownajZWzorcem(t, "205_faktura_do_wz");
}

// A dispenser owner's invoice to two of its WZ, all in the ...CPN tables and
// linked under the owner's header code 44; the station's tables hold a
// document of the same ID with other positions, payment rows and a WZ link,
// none of which may show.
TEST_F(DrukPTDRozch, DispenserOwnersInvoiceReadsTheOwnersTables)
{
    // The seller's block of an owner's document comes from the CPN settings in place of the
    // station's own data. They are stored first, ahead of konfiguracja() and the print.
    tekst("CPN", "Nazwa", "Dystrybutor Paliw S.A.");
    tekst("CPN", "Adres", "ul. Naftowa 2, 00-001 Warszawa");
    tekst("CPN", "NIP", "5270000000");
    konfiguracja();
    // Both sets of tables use ID 50, so a query on the wrong table still finds a row and gives
    // itself away by its text. In refdok the pairs 44/44 lead to the owner's notes, 18/18 to the
    // station's. The VAT is chosen to tell two ways of summing apart: 112.20 + 67.32 of the notes
    // would be 179.52, while 960.00 x 23 / 123 gives 179.51.
    exec(QStringLiteral(
        "insert into nagldokrozch (id, typdok, nrdok, data, kontrahid, kontrahnazwa, uzytkownikid, dotyczytypdok, "
        "standokumentu, razemwartosc, razemvat, razemrabat, datasprzedazy, licznikkm, typtransakcji) values "
        "(50, 1, 'FV/STACJA/2026', '2026-03-05 10:00', 20, 'Transport Kos sp. z o.o.', 3, 3, 0, 1200, 89, 0, "
        "'2026-03-05 10:00', 0, 'T'),"
        "(72, 3, 'WZ/STACJA/2026', '2026-02-20 10:00', 20, null, 3, 0, 0, 1200, 89, 0, '2026-02-20 10:00', 0, 'W');"
        "insert into pozdokrozch (id, nagldokrozchid, poztransakcid, poztowid, poztownazwa, ilosc, vatwartproc, vatsymbol, "
        "cenajed, cenajednprzedrabatem, jedsprzedid, kwota) values "
        "(500, 50, 0, 11, 'Kawa latte', 1, 800, 2, 1200, 1200, 2, 1200);"
        "insert into fpldok (id, dokid, tabledok, formaplid, kwota, kwotavat, terminpl) values "
        "(1, 50, 18, 2, 12, 0.89, 30);"
        "insert into nagldokrozchcpn (id, typdok, nrdok, data, kontrahid, kontrahnazwa, nip, miejscowosc, kodpoczt, "
        "ulicanumer, uzytkownikid, dotyczytypdok, dotyczydokid, standokumentu, razemwartosc, razemvat, razemrabat, "
        "datasprzedazy, numerrej, licznikkm, typtransakcji) values "
        "(50, 1, 'FV/CPN/7/2026', '2026-03-05 08:00', 20, 'Transport Kos sp. z o.o.', '5260250274', 'Kraków', '30-001', "
        "'Polna 3', 3, 3, 0, 0, 96000, 17951, 0, '2026-03-05 08:00', null, 0, 'L'),"
        "(70, 3, 'WZ/CPN/1/2026', '2026-03-01 09:00', 20, null, null, null, null, null, 3, 0, 50, 0, 60000, 11220, 0, "
        "'2026-03-01 09:00', 'KR 1111', 0, 'W'),"
        "(71, 3, 'WZ/CPN/2/2026', '2026-03-02 14:00', 20, null, null, null, null, null, 3, 0, 50, 0, 36000, 6732, 0, "
        "'2026-03-02 14:00', 'KR 2222', 0, 'W');"
        "insert into pozdokrozchcpn (id, nagldokrozchid, poztransakcid, poztowid, poztownazwa, ilosc, vatwartproc, "
        "vatsymbol, cenajed, cenajednprzedrabatem, jedsprzedid, kwota) values "
        "(500, 50, 0, 10, 'Olej napędowy ON', 16000, 2300, 1, 600, 600, 1, 96000),"
        "(700, 70, 0, 10, 'Olej napędowy ON', 10000, 2300, 1, 600, 600, 1, 60000),"
        "(710, 71, 0, 10, 'Olej napędowy ON', 6000, 2300, 1, 600, 600, 1, 36000);"
        "insert into refdok (id_refdok, id_rec, id_typ, id_typdotyczy, id_recdotyczy) values "
        "(1, 50, 44, 44, 70), (2, 50, 44, 44, 71), (3, 50, 18, 18, 72)"));
    // The parameter structure is used here because the plain call with an ID has no place for the
    // owner. Wlasciciel 1 turns the reading to the ...CPN tables.
    sales::TPTDRozchParams p;
    p.DokID = 50;
    p.Wlasciciel = 1;
    const QString t = drukuj(4, p);
    EXPECT_HAS(t, QStringLiteral("FAKTURA NR FV/CPN/7/2026"));
    EXPECT_HAS(t, QStringLiteral("Dystrybutor Paliw S.A."));
    EXPECT_HASNT(t, QStringLiteral("Stacja Paliw Ajent"));
    // On the wide printout the notes follow one another on one line, parted by a comma, each with
    // its registration number.
    EXPECT_HAS(t, QStringLiteral("Dotyczy WZ WZ/CPN/1/2026 KR 1111, WZ WZ/CPN/2/2026 KR 2222"));
    EXPECT_HAS(t, QStringLiteral("2026.03.01-2026.03.02"));
    EXPECT_HAS(t, QStringLiteral("Olej napędowy ON"));
    // 960.00 gross at 23 %: 179.51 VAT, once from the gross sum.
    EXPECT_HAS(t, QStringLiteral("179,51"));
    // Nothing of the station's document of the same ID.
    EXPECT_HASNT(t, QStringLiteral("STACJA"));
    // The coffee would come from the station's positions and the transfer from its payment row,
    // the two tables most easily joined by ID alone.
    EXPECT_HASNT(t, QStringLiteral("Kawa latte"));
    EXPECT_HASNT(t, QStringLiteral("Przelew"));
    // No payment row belongs to the owner's document, so the term falls on the document's own
    // date. Had the station's row with 30 days been read, it would be 4 April.
    EXPECT_HAS(t, QStringLiteral("Termin płatności: 2026.03.05"));
    porownajZWzorcem(t, "4_faktura_wlasciciela_dystrybutora");
}

TEST_F(DrukPTDRozch, EuroInvoiceOnTheFiscalPrinter)
{
    // Amounts stay in grosze with the currency beside them: walutaon switches the euro printout
    // on, walutakurs is the price of one euro in złoty, and walutadzien is the day of the rate,
    // here the day before the invoice, so that the two dates cannot be mixed up unseen.
    exec(QStringLiteral(
        "insert into nagldokrozch (id, typdok, nrdok, data, kontrahid, kontrahnazwa, nip, miejscowosc, kodpoczt, "
        "ulicanumer, uzytkownikid, dotyczytypdok, standokumentu, razemwartosc, razemvat, razemrabat, datasprzedazy, "
        "licznikkm, typtransakcji, walutaon, walutaid, walutakurs, walutadzien, splitpayment) values "
        "(43, 1, 'FV/4/2026', '2026-03-05 09:30', 20, 'Transport Kos sp. z o.o.', '5260250274', 'Kraków', '30-001', "
        "'Polna 3', 3, 0, 0, 9000, 1683, 0, '2026-03-05 09:30', 0, 'T', 1, 2, 4.3000, '2026-03-04', 1);"
        "insert into pozdokrozch (id, nagldokrozchid, poztransakcid, poztowid, poztownazwa, ilosc, vatwartproc, vatsymbol, "
        "cenajed, cenajednprzedrabatem, jedsprzedid, kwota) values "
        "(430, 43, 0, 13, 'Olej silnikowy 5W30', 2, 2300, 1, 4500, 4500, 2, 9000)"));
    const QString t = drukuj(213, 43);
    // 45.00 zł / 4.30: 10.4651 EUR a piece; 90.00 zł: 20.93 EUR.
    EXPECT_HAS(t, QStringLiteral("10,4651"));
    // Mind the blank before the colon. It tells this line from "Do zapłaty: " without one, which
    // the check further down wants absent.
    EXPECT_HAS(t, QStringLiteral("Do zapłaty : 20,93 EUR"));
    // The line breaks after the equals sign on the narrow paper, so the break is part of the
    // expected text. The rate keeps its four decimals and the date is that of the rate, not of the
    // invoice.
    EXPECT_HAS(t, QStringLiteral("Dokument wystawiono przy kursie 1 EUR =\n4,3000 zł z dnia 2026.03.04"));
    EXPECT_HAS(t, QStringLiteral("Mechanizm podzielonej płatności."));
    EXPECT_HASNT(t, QStringLiteral("Do zapłaty: "));
    porownajZWzorcem(t, "213_faktura_eur_fiskalna");
}

TEST_F(DrukPTDRozch, FleetIssueConfirmationOnTheFiscalPrinter)
{
    // Each flag stands for a piece of the text below: the first for the dispenser and hose behind
    // the fuel's name, the second for the odometer words at the end of the vehicle line.
    flaga("Sprzedaz", "NrDystrNaWz", true);
    flaga("Sprzedaz", "PobierzLicznikKMdlaWZ", true);
    tekst("FlotaVeloxDane", "FlotaNazwa", "Velox Flota sp. z o.o.");
    tekst("FlotaVeloxDane", "FlotaAdres", "ul. Flotowa 9, 02-001 Warszawa");
    tekst("FlotaVeloxDane", "FlotaNIP", "5250000000");
    tekst("FlotaVeloxDane", "FlotaTelefon", "22 100 00 00");
    tekst("FlotaVeloxDane", "FlotaBankKonto", "22 1020 0000 0000 0000 0000 0022");
    // Number 9005 ties the rows together: the sale, the card row by nr_paragonu and the header by
    // nrtransakcji. The tankarch row hangs on sale 7 and gives D3 and W12. The state 131072 is a
    // single bit, 2 to the power of 17, and makes the delivery note a fleet confirmation. The fuel
    // is 50.00 l x 6.50 = 325.00.
    exec(QStringLiteral(
        "insert into nagltr (nagltrid, nrparagonu, terminalnr) values (505, '105', 1);"
        "insert into poztrsprz (id, numer, poztowid, data, jedsprzedid, ilosc, cenajedn) values "
        "(7, 9005, 10, '2026-03-05 06:40', 1, 5000, 650);"
        "insert into tankarch (id, poztrsprzid, nrdystr, wazid) values (1, 7, 3, 12);"
        "insert into tank_nov9000itr (nr_paragonu, uta_issuer_nr, uta_customer_nr, uta_card_nr, uta_luhn_check_digit, "
        "zakonczone, komunikat_inf) values (9005, '411111', '11111', '1111', '1', 1, 'Recznie wprowadzona karta');"
        "insert into nagldokrozch (id, typdok, nrdok, data, kontrahid, kontrahnazwa, nip, miejscowosc, kodpoczt, "
        "ulicanumer, uzytkownikid, standokumentu, razemwartosc, razemvat, razemrabat, datasprzedazy, licznikkm, "
        "typtransakcji, nrtransakcji, numerrej) values "
        "(44, 3, 'WZ/7/2026', '2026-03-05 06:40', 21, 'Flota Zewnętrzna S.A.', '1234563218', 'Warszawa', '00-950', "
        "'Długa 5', 3, 131072, 32500, 6077, 0, '2026-03-05 06:40', 0, 'F', 9005, 'WA 777');"
        "insert into pozdokrozch (id, nagldokrozchid, poztransakcid, poztowid, poztownazwa, ilosc, vatwartproc, vatsymbol, "
        "cenajed, cenajednprzedrabatem, jedsprzedid, kwota, nagltrid) values "
        "(440, 44, 7, 10, 'Olej napędowy ON', 5000, 2300, 1, 650, 650, 1, 32500, 505)"));
    const QString t = drukuj(202, 44);
    // A document of type 3 would carry the title of a plain delivery note; the fleet bit in its
    // state changes it.
    EXPECT_HAS(t, QStringLiteral("POTW. WYDANIA FLOTOWEGO NR WZ/7/2026"));
    EXPECT_HAS(t, QStringLiteral("Olej napędowy ON (D3W12)"));
    EXPECT_HAS(t, QStringLiteral("Wydanie na flotę zewnętrzną nr 1111"));
    EXPECT_HAS(t, QStringLiteral("Transakcja flotowa wprowadzona ręcznie."));
    // The engine wraps the line at the 40 columns of the paper.
    EXPECT_HAS(t, QStringLiteral("NIP 1234563218 Nr rej WA 777, Licznik\nniepodany"));
    // The seller printed is the fleet operator from the FlotaVeloxDane settings stored above.
    EXPECT_HAS(t, QStringLiteral("Velox Flota sp. z o.o."));
    EXPECT_HASNT(t, QStringLiteral("Stacja Paliw Ajent sp. z o.o.@"));
    porownajZWzorcem(t, "202_potwierdzenie_flotowe_fiskalna");
}

TEST_F(DrukPTDRozch, ShiftBetweenWarehousesWithPurchaseValues)
{
    // The purchase value lies on half a grosz, 91.005, so the test also pins down that halves are
    // rounded up. The header has kontrahid 0 and no name, and the sale value, 3 x 45.00 = 135.00,
    // is kept well apart from the purchase value.
    exec(QStringLiteral(
        // 2 pieces bought at 30.00 and 1 piece of a carton of 12 bought at 372.06.
        "insert into poztrsprz (id, numer, poztowid, data, jedsprzedid, ilosc, cenajedn) values "
        "(8, 9006, 13, '2026-03-05 13:00', 2, 3, 4500);"
        "insert into poztrpozmag (id, pozmagid, poztrid, ilosc) values (4, 302, 8, 2), (5, 401, 8, 1);"
        "insert into nagldokrozch (id, typdok, nrdok, data, kontrahid, uzytkownikid, standokumentu, razemwartosc, "
        "razemvat, razemrabat, datasprzedazy, licznikkm, typtransakcji, odbiorcadok) values "
        "(45, 18, 'MM/1/2026', '2026-03-05 13:00', 0, 3, 0, 13500, 2524, 0, '2026-03-05 13:00', 0, 'IW', 'Magazyn 2');"
        "insert into pozdokrozch (id, nagldokrozchid, poztransakcid, poztowid, poztownazwa, ilosc, vatwartproc, vatsymbol, "
        "cenajed, cenajednprzedrabatem, jedsprzedid, kwota) values "
        "(450, 45, 8, 13, 'Olej silnikowy 5W30', 3, 2300, 1, 4500, 4500, 2, 13500)"));
    const QString t = drukuj(38, 45);
    EXPECT_HAS(t, QStringLiteral("PRZESUNIĘCIE MIĘDZYMAGAZYNOWE MM- NR MM/1/2026"));
    // 2 x 30.00 + 372.06 / 12 = 91.005 -> 91.01.
    EXPECT_HAS(t, QStringLiteral("zak.      91,01"));
    // The document's total equals the value of the position because there is just one; both places
    // have to show the rounded amount.
    EXPECT_HAS(t, QStringLiteral("Zakup:        91,01"));
    EXPECT_HAS(t, QStringLiteral("----------"));   // the buyer no one is
    porownajZWzorcem(t, "38_przesuniecie_mm");
}

TEST_F(DrukPTDRozch, DeliveryNoteWithoutDiscountsAtThePricesBeforeThem)
{
    flaga("Dokumenty", "DrukujWZBezRabatu", true);
    // The rows are stored with their discounts, 279.97 and 81.00, total 360.97. The printout has
    // to work its figures out from cenajednprzedrabatem and the quantity, since the stored amounts
    // and the stored VAT of 67.50 belong to the reduced prices.
    exec(QStringLiteral(
        "insert into nagldokrozch (id, typdok, nrdok, data, kontrahid, kontrahnazwa, nip, miejscowosc, kodpoczt, "
        "ulicanumer, uzytkownikid, standokumentu, razemwartosc, razemvat, razemrabat, datasprzedazy, licznikkm, "
        "typtransakcji, numerrej) values "
        "(46, 3, 'WZ/8/2026', '2026-03-05 15:00', 20, 'Transport Kos sp. z o.o.', '5260250274', 'Kraków', '30-001', "
        "'Polna 3', 3, 0, 36097, 6750, 1807, '2026-03-05 15:00', 48211, 'W', 'KR 1234');"
        "insert into pozdokrozch (id, nagldokrozchid, poztransakcid, poztowid, poztownazwa, ilosc, vatwartproc, vatsymbol, "
        "cenajed, cenajednprzedrabatem, rabatproc, rabatwartosc, jedsprzedid, kwota) values "
        "(460, 46, 0, 10, 'Olej napędowy ON', 4523, 2300, 1, 619, 649, 0, 30, 1, 27997),"
        "(461, 46, 0, 13, 'Olej silnikowy 5W30', 2, 2300, 1, 4050, 4500, 1, 1000, 2, 8100)"));
    const QString t = drukuj(37, 46);
    // 45.23 l x 6.49 = 293.5427, rounded to 293.54. The reduced amount and both forms of the
    // discount must be gone, as the checks below say.
    EXPECT_HAS(t, QStringLiteral("293,54"));
    EXPECT_HAS(t, QStringLiteral("6,49"));
    EXPECT_HASNT(t, QStringLiteral("279,97"));
    EXPECT_HASNT(t, QStringLiteral("zł/jm"));
    EXPECT_HASNT(t, QStringLiteral("10,00 %"));
    // Dashes fill the place of the discount, once for each of the two positions. The pattern takes
    // any number of blanks after the word, so a change of column does not break it.
    EXPECT_EQ(t.count(QRegularExpression(QStringLiteral("rabat +----------"))), 2) << t.toStdString();
    // 293.54 + 90.00, the VAT of the gross sum: 383.54 x 23 / 123 = 71.72.
    EXPECT_HAS(t, QStringLiteral("Brutto:       383,54"));
    EXPECT_HAS(t, QStringLiteral("VAT:           71,72"));
    porownajZWzorcem(t, "37_wz_bez_rabatu");
}

TEST_F(DrukPTDRozch, StickerWithAnEmptyBuyer)
{
    // Kontrahid 0 with no name is a document without a buyer. The sticker number is not in the
    // header: dodid leads to the dodnagrozch row that holds it.
    exec(QStringLiteral(
        "insert into nagldokrozch (id, typdok, nrdok, data, kontrahid, uzytkownikid, standokumentu, razemwartosc, "
        "razemvat, razemrabat, datasprzedazy, licznikkm, typtransakcji, dodid) values "
        "(47, 38, 'W/1/2026', '2026-03-05 16:00', 0, 3, 0, 4000, 748, 0, '2026-03-05 16:00', 0, 'G', 47);"
        "insert into pozdokrozch (id, nagldokrozchid, poztransakcid, poztowid, poztownazwa, ilosc, vatwartproc, vatsymbol, "
        "cenajed, cenajednprzedrabatem, jedsprzedid, kwota) values "
        "(470, 47, 0, 11, 'Kawa latte', 4, 2300, 1, 1000, 1000, 2, 4000);"
        "insert into dodnagrozch (id, uwagi, nrwiniety) values (47, null, 'W-2026-0042')"));
    const QString t = drukuj(136, 47);
    EXPECT_HAS(t, QStringLiteral("Winieta nr W-2026-0042"));
    EXPECT_HAS(linia(t, QStringLiteral("Sprzedawca:")), QString());
    // Ten dashes stand in for the buyer's block.
    EXPECT_HAS(t, QStringLiteral("----------"));
    EXPECT_HASNT(t, QStringLiteral("Nr winiety:")) << "the sticker number prints once";
    porownajZWzorcem(t, "136_winieta_bez_nabywcy");
}

TEST_F(DrukPTDRozch, NarrowStickerDuplicateWithPayerAndTimes)
{
    // The first flag goes with the duplicate asked for in the parameters, the second with the
    // times of day; both are stored before the print.
    flaga("Dokumenty", "DrukujDuplikat", true);
    flaga("Dokumenty", "GodzinaNaDokumentach", true);
    // The payer is customer 22, given by ID alone, while the buyer's name and address are copied
    // into the header. The time of issue, 16:05:30, and of sale, 15:59:10, differ so that neither
    // can pass for the other.
    exec(QStringLiteral(
        "insert into nagldokrozch (id, typdok, nrdok, data, kontrahid, kontrahnazwa, nip, miejscowosc, kodpoczt, "
        "ulicanumer, platnikid, uzytkownikid, standokumentu, razemwartosc, razemvat, razemrabat, datasprzedazy, "
        "licznikkm, typtransakcji, mpk) values "
        "(48, 38, 'W/2/2026', '2026-03-05 16:05:30', 20, 'Transport Kos sp. z o.o.', '5260250274', 'Kraków', '30-001', "
        "'Polna 3', 22, 3, 0, 1000, 187, 0, '2026-03-05 15:59:10', 0, 'G', 'MPK-7');"
        "insert into pozdokrozch (id, nagldokrozchid, poztransakcid, poztowid, poztownazwa, ilosc, vatwartproc, vatsymbol, "
        "cenajed, cenajednprzedrabatem, jedsprzedid, kwota) values "
        "(480, 48, 0, 11, 'Kawa latte', 1, 2300, 1, 1000, 1000, 2, 1000)"));
    sales::TPTDRozchParams p;
    p.DokID = 48;
    p.Duplikat = 1;
    // The date of the duplicate is handed in, so the output does not depend on the day the test
    // runs. It also differs from the document's date, 5 March.
    p.DataDuplikatu = QDateTime(QDate(2026, 3, 6), QTime(8, 0));
    const QString t = drukuj(137, p);
    EXPECT_HAS(t, QStringLiteral("DUPLIKAT z dnia 2026.03.06"));
    EXPECT_HAS(t, QStringLiteral("Płatnik:"));
    EXPECT_HAS(t, QStringLiteral("Centrala Kos sp. j."));
    // The header holds nothing of this address. It has to be read from the payer's own customer
    // row.
    EXPECT_HAS(t, QStringLiteral("ul. Rynek 1, 32-020 Poczta Wieliczka, Wieliczka"));
    EXPECT_HAS(t, QStringLiteral("Odbiorca:"));
    EXPECT_HASNT(t, QStringLiteral("NIP 5260250274")) << "a buyer with a payer prints no tax id";
    EXPECT_HAS(t, QStringLiteral("16:05:30"));
    EXPECT_HAS(t, QStringLiteral("15:59:10"));
    EXPECT_HAS(t, QStringLiteral("MPK: MPK-7"));
    porownajZWzorcem(t, "137_winieta_duplikat");
}

TEST_F(DrukPTDRozch, PaidDeliveryNoteOfAFactoringCustomer)
{
    // Two separate settings make up the factoring note, its wording and the bank account, and both
    // are expected in the text.
    tekst("Dokumenty", "FaktoringInfo", "Należność przelana na rzecz faktora.");
    tekst("Ajent", "FaktoringKonto", "99 1020 0000 0000 0000 0000 0999");
    // The state 16777216 is again a single bit, 2 to the power of 24. The customer has a REGON of
    // nine digits here, whereas the shared invoice stores "0" in that column.
    exec(QStringLiteral(
        "insert into nagldokrozch (id, typdok, nrdok, data, kontrahid, kontrahnazwa, nip, regon, miejscowosc, kodpoczt, "
        "ulicanumer, uzytkownikid, standokumentu, razemwartosc, razemvat, razemrabat, datasprzedazy, licznikkm, "
        "typtransakcji, odbiorcadok, kodkoszt) values "
        "(49, 3, 'WZ/9/2026', '2026-03-05 17:00', 23, 'Faktor S.A.', '1130000000', '470000000', 'Łódź', '90-001', "
        "'Zielona 2', 3, 16777216, 9000, 1683, 0, '2026-03-05 17:00', 0, 'W', 'Piotr Faktor', 'K1');"
        "insert into pozdokrozch (id, nagldokrozchid, poztransakcid, poztowid, poztownazwa, ilosc, vatwartproc, vatsymbol, "
        "cenajed, cenajednprzedrabatem, jedsprzedid, kwota) values "
        "(490, 49, 0, 13, 'Olej silnikowy 5W30', 2, 2300, 1, 4500, 4500, 2, 9000)"));
    const QString t = drukuj(5, 49);
    EXPECT_HAS(t, QStringLiteral("Należność przelana na rzecz faktora."));
    EXPECT_HAS(t, QStringLiteral("konto 99 1020 0000 0000 0000 0000 0999"));
    EXPECT_HAS(t, QStringLiteral("NIP 1130000000 REGON 470000000"));
    EXPECT_HAS(t, QStringLiteral("Odebrał: Piotr Faktor"));
    EXPECT_HAS(t, QStringLiteral("01 10 12"));
    porownajZWzorcem(t, "5_wz_faktoring");
}

// The buyer block, the kind line and the title by the rules of their fields,
// on one document changed row by row.
TEST_F(DrukPTDRozch, BuyerKindAndTitleLines)
{
    // The tax number is a 0 between blanks, which counts as none: no NIP shows in the expected
    // lines. The vehicle is in its own table and appears once idauto points to it.
    exec(QStringLiteral(
        "insert into auto (id, nrrej, nrinw) values (1, 'KR 9999', 'INW-12');"
        "insert into nagldokrozch (id, typdok, nrdok, data, kontrahid, kontrahnazwa, nip, uzytkownikid, standokumentu, "
        "razemwartosc, razemvat, razemrabat, licznikkm, typtransakcji) values "
        "(50, 1, 'FV/9/2026', '2026-03-05 18:00', 21, 'Flota Zewnętrzna S.A.', ' 0 ', 3, 0, 0, 0, 0, 0, 'S')"));
    // A short template with the three fields under test, parted by bars, replaces the built-in
    // one. The second text lists the fields the first one uses.
    writeTemplate(QStringLiteral("{20}|{30}|{35}\r\n"), QStringLiteral("F 20\r\nF 30\r\nF 35\r\n"));
    struct Row { const char *sql; const char *line; };
    // The changes add up from row to row, so the order matters. Customer 21 with kind S gives the
    // fleet wording, customer 20 the bare letter. The vehicle set in the second row vanishes when
    // the third sets a driver. Type 3 with the fleet bit leaves the kind empty; without the bit it
    // gives the non-fiscal wording. The last row clears the name, which turns into dashes. The
    // name itself stays through the changes of customer because it is stored in the document.
    const Row rows[] = {
        {"", "Flota Zewnętrzna S.A.@ @|FAKTURA NR FV/9/2026|Faktura do sprzedaży na flotę zewnętrzną"},
        {"update nagldokrozch set kontrahid = 20, idauto = 1", "Flota Zewnętrzna S.A.@ @  Nr rej KR 9999|FAKTURA NR FV/9/2026|S"},
        {"update nagldokrozch set idkierowca = 4", "Flota Zewnętrzna S.A.@ @|FAKTURA NR FV/9/2026|S"},
        {"update nagldokrozch set typdok = 3, standokumentu = 131072", "Flota Zewnętrzna S.A.@ @|POTW. WYDANIA FLOTOWEGO NR FV/9/2026|"},
        {"update nagldokrozch set kontrahid = 21, standokumentu = 0",
         "Flota Zewnętrzna S.A.@ @|WYDANIE ZEWNĘTRZNE NR FV/9/2026|Dokument niefiskalny - wydanie na flotę zewnętrzną"},
        {"update nagldokrozch set typdok = 4, kontrahnazwa = null", "----------|ROZCHÓD WEWNĘTRZNY NR FV/9/2026|S"},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.line);
        // The first row checks the document as inserted, so its statement is empty and nothing is
        // run.
        if (*r.sql)
            exec(QString::fromUtf8(r.sql));
        // Trimming takes off the line end of the template. An empty last field still leaves its
        // bar, as in the fourth row.
        EXPECT_EQ(drukuj(4, 50).trimmed().toStdString(), std::string(r.line));
    }
    flaga("Dokumenty", "DrukowacNrInwNaDokRozch", true);
    tekst("Dokumenty", "FakturaNazwa", "FAKTURA VAT");
    // Undoes what the last row left behind: the type goes back to an invoice, the name is filled
    // again, and idkierowca 0 lets the vehicle show once more, now with its inventory number.
    exec(QStringLiteral("update nagldokrozch set typdok = 1, kontrahid = 20, kontrahnazwa = 'Kos', idkierowca = 0"));
    EXPECT_EQ(drukuj(4, 50).trimmed().toStdString(), std::string("Kos@ @  Nr rej KR 9999 , Nr.Inw INW-12|FAKTURA VAT NR FV/9/2026|S"));
}

// Continuation lines: a name of exactly the width leaves none, a longer one
// goes on in lines of the continuation field's width, the PZ numbers the
// same; block 11 ends when neither is left.
TEST_F(DrukPTDRozch, NameAndPzContinuations)
{
    fakturaDoTrzechParagonow();
    // Block 1 runs once for each position and block 11 inside it once for each continuation. The
    // widths are 10 and 25 for the name, 8 and 5 for the PZ numbers, so that the two run out at
    // different times; the ">" marks the lines that block 11 printed.
    writeTemplate(QStringLiteral("[[1\r\n{90}\r\n{102}\r\n[[11\r\n>{91}\r\n>{103}\r\n]]11\r\n]]1\r\n"),
                  QStringLiteral("F 90 10\r\nF 91 25\r\nF 102 8\r\nF 103 5\r\n"));
    // The first position: "Olej napędowy ON" leaves one rest, the 16 characters of the PZ list
    // leave two, so the block runs twice and its second name line is empty. "Zestaw..." needs
    // three runs for its name with no PZ at all. "Kawa latte" is exactly 10 characters, so block
    // 11 does not print, and the blank line is its empty PZ field.
    EXPECT_EQ(drukuj(4, 40).toStdString(), std::string("Olej napęd\n\"PZ 1/24\n>owy ON\n>\",PZ2\n>\n>/24\n"
                                                       "Zestaw nap\n\n>rawczy do opon bezdętkowy\n>\n"
                                                       ">ch z kompresorem i uszcze\n>\n>lniaczem 12V\n>\n"
                                                       "Olej silni\n\n>kowy 5W30\n>\n"
                                                       "Kawa latte\n\n"));
}

// Amounts in PLN: thousands grouped by a hard space, a comma, two decimals,
// the sign in front.
TEST_F(DrukPTDRozch, AmountsInZloty)
{
    // The values sit on the edges of the format: zero, less than one złoty, a negative, the last
    // amount without a group and the first with one, a negative with two groups, and the largest
    // 32-bit integer.
    exec(QStringLiteral(
        "insert into nagldokrozch (id, typdok, nrdok, data, kontrahid, uzytkownikid, standokumentu, razemwartosc, "
        "razemvat, razemrabat, licznikkm, typtransakcji) values "
        "(51, 1, 'FV/10/2026', '2026-03-05 18:00', 20, 3, 0, 0, 0, 0, 0, 'T');"
        "insert into pozdokrozch (id, nagldokrozchid, poztransakcid, poztowid, poztownazwa, ilosc, vatwartproc, "
        "vatsymbol, cenajed, cenajednprzedrabatem, jedsprzedid, kwota) values "
        "(510, 51, 0, 11, 'a', 1, 2300, 1, 0, 0, 2, 0), (511, 51, 0, 11, 'b', 1, 2300, 1, 0, 0, 2, 5),"
        "(512, 51, 0, 11, 'c', 1, 2300, 1, 0, 0, 2, -150), (513, 51, 0, 11, 'd', 1, 2300, 1, 0, 0, 2, 99999),"
        "(514, 51, 0, 11, 'e', 1, 2300, 1, 0, 0, 2, 100000), (515, 51, 0, 11, 'f', 1, 2300, 1, 0, 0, 2, -123456789),"
        "(516, 51, 0, 11, 'g', 1, 2300, 1, 0, 0, 2, 2147483647)"));
    writeTemplate(QStringLiteral("[[1\r\n{119}\r\n]]1\r\n"), QStringLiteral("F 119\r\n"));
    // One line for each position, in the order of their IDs. The hard space is written as an
    // escape because it looks the same as a plain blank in the source.
    EXPECT_EQ(drukuj(4, 51).toStdString(),
              QStringLiteral("0,00\n0,05\n-1,50\n999,99\n1\u00A0000,00\n-1\u00A0234\u00A0567,89\n21\u00A0474\u00A0836,47\n")
                  .toStdString());
    // The same amount straight through the function, without database or template, so a failure
    // can be told apart from one in the printout.
    EXPECT_EQ(FormatGroszeAsZl(Currency::fromInt(-123456789)), QStringLiteral("-1\u00A0234\u00A0567,89"));
}

TEST_F(DrukPTDRozch, EveryIdHasItsFilesAndIsAFactoryRow)
{
    struct Row { quint16 id; const char *obraz; const char *tokeny; };
    // Several numbers share a token file and differ in the image alone: 4, 5 and 136 the wide one,
    // 36, 37, 38 and 137 the narrow one. A change to a shared token file thus touches all of these
    // printouts.
    const Row rows[] = {
        {4, "FAKTURA.IMA", "FAKTURA.TOK"}, {5, "WZ.IMA", "FAKTURA.TOK"}, {136, "Winieta.IMA", "FAKTURA.TOK"},
        {36, "FAKTURA6.IMA", "FAKTURA6.TOK"}, {37, "WZ6.IMA", "FAKTURA6.TOK"}, {38, "RW6.IMA", "FAKTURA6.TOK"},
        {137, "Winieta6.IMA", "FAKTURA6.TOK"}, {205, "FAKTURA6F.IMA", "FAKTURA6F.TOK"},
        {202, "WZNaFiskalnej57.ima", "WZNaFiskalnej57.tok"}, {213, "FVNaFiskalnej57.ima", "FVNaFiskalnej57.tok"},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.id);
        const TPlikiWzorca p = PlikiWzorcaPTDRozch(r.id);
        EXPECT_EQ(p.Obraz, QString::fromLatin1(r.obraz));
        EXPECT_EQ(p.Tokeny, QString::fromLatin1(r.tokeny));
        // Looks the name up among the compiled-in resources, so a template missing from the build,
        // or spelled in another case, fails here.
        EXPECT_TRUE(QFile::exists(QStringLiteral(":/vask/templates/") + p.Obraz));
        EXPECT_TRUE(QFile::exists(QStringLiteral(":/vask/templates/") + p.Tokeny));
        EXPECT_FALSE(IsPrintTempRegistered(r.id)) << "a factory row, not a registration";
    }
    // Ties the count to the table above: a new number in the source fails until it gets a row
    // here.
    EXPECT_EQ(WzorcePTDRozch().size(), 10);
    // 6 is the internal issue's own printout (RW.IMA), not a row of this source.
    EXPECT_FALSE(WzorcePTDRozch().contains(6));
    // An unknown number gives empty file names.
    EXPECT_TRUE(PlikiWzorcaPTDRozch(6).Obraz.isEmpty());
    // The names for 202 and 213 are worked out from the paper width at the time of the call. The
    // checks in the table met the 57 variant; after this line the same numbers have to give the 80
    // one.
    sales::ProgramValues().SzerokoscPapieruNaFiskalnej = 80;
    EXPECT_EQ(PlikiWzorcaPTDRozch(202).Obraz, QStringLiteral("WZNaFiskalnej80.ima"));
    EXPECT_EQ(PlikiWzorcaPTDRozch(213).Tokeny, QStringLiteral("FVNaFiskalnej80.tok"));
    // Width 0 selects the files with no number in their name.
    sales::ProgramValues().SzerokoscPapieruNaFiskalnej = 0;
    EXPECT_EQ(PlikiWzorcaPTDRozch(202).Obraz, QStringLiteral("WZNaFiskalnej.ima"));
    EXPECT_EQ(PlikiWzorcaPTDRozch(42).Obraz, QString());
}

TEST_F(DrukPTDRozch, AStationsOwnTemplateWinsOverTheBuiltIn)
{
    fakturaDoTrzechParagonow();
    // Field 85 is three wide and set to the right, hence the two blanks before the number; field
    // 90 is cut at 40 columns. The template has no block 11, so the rest of a longer name is
    // dropped.
    writeTemplate(QStringLiteral("Moja faktura {30}\r\n[[1\r\n{85}. {90}\r\n]]1\r\n"),
                  QStringLiteral("F 30\r\nF 85 3 R\r\nF 90 40\r\n"));
    // Compares the whole output, so nothing of the built-in template can slip in. The second name
    // is cut right after "z " and loses its last blank at the line end.
    EXPECT_EQ(drukuj(4, 40), QStringLiteral("Moja faktura FAKTURA NR FV/1/2026\n  1. Olej napędowy ON\n"
                                            "  2. Zestaw naprawczy do opon bezdętkowych z\n"
                                            "  3. Olej silnikowy 5W30\n  4. Kawa latte\n"));
}

TEST_F(DrukPTDRozch, AMissingDocumentRefusesItsParameters)
{
    int kod = 0;
    sales::TPTDRozchParams p;
    p.DokID = 12345;
    // The result code comes back through the third argument; a refused document gives -3 and no
    // text.
    const QString t = drukuj(4, p, &kod);
    EXPECT_EQ(kod, -3);
    EXPECT_TRUE(t.isEmpty());
    // A document of the station's tables is no dispenser owner's document.
    fakturaDoTrzechParagonow();
    // Document 40 now exists, but in the station's tables. With the owner set, the reading goes to
    // the ...CPN tables, which hold no such row, and it must not fall back on the station's.
    p.DokID = 40;
    p.Wlasciciel = 1;
    drukuj(4, p, &kod);
    EXPECT_EQ(kod, -3);
}

} // namespace
} // namespace vask::printouts::test
