/*
 * Turns the content of delivery files into a header and a list of positions, without any database.
 * Text is split into lines, the first line selects a layout, and that layout's parser fills a
 * TOdczytPliku; XML has its own reader, which also reports the kind of document. The tests call
 * these steps separately, with literal lines or bytes. Bad input shows in different ways: an
 * unreadable number becomes zero, content that is not XML returns false, and broken XML throws
 * EElekDostXml with the line.
 */
#include "purchases/edelivery/elekdostformaty.h"

#include "core/util/codepages.h"

#include <gtest/gtest.h>

namespace vask::purchases {
namespace {

// Takes a decimal written with a dot. The result is dereferenced without a check, so pass only
// literals that fromDecimalString accepts.
Currency c(const char *text)
{
    return *Currency::fromDecimalString(QString::fromLatin1(text));
}

// Splits the text with the program's own function, so blank lines stay in the list and count in
// the line numbers.
QStringList lines(const char *utf8)
{
    return WierszeTekstu(QString::fromUtf8(utf8));
}

TEST(DeliveryFormatChoice, TheFirstLineChoosesTheFormat)
{
    // Four semicolon items mean the short layout, seven or more here the long one. Five items fit
    // neither, so such a line can still count as a collector line if it has enough commas: two are
    // enough, one is not. The key word is matched with its exact case and found anywhere in the
    // line.
    const struct
    {
        const char *line;
        TFormatTekstowy format;
    } cases[] = {
        {"ABC1;2;3,50;4,99", TFormatTekstowy::SrednikKrotki},
        {"ABC1;2;3,50;4,99;", TFormatTekstowy::SrednikKrotki}, // a trailing separator adds nothing
        {";2;3,50;4,99", TFormatTekstowy::SrednikKrotki},      // a leading one gives a blank item
        {"5901234123457;2;3,50;Cola;;;szt.", TFormatTekstowy::SrednikDlugi},
        {"5901234123457;2;3,50;Cola;;;szt.;FV/1;4,99;x", TFormatTekstowy::SrednikDlugi},
        {"a;b;c;d;e TypPolskichLiter", TFormatTekstowy::KluczWartosc},
        {"TypPolskichLiter: 1250", TFormatTekstowy::KluczWartosc},
        {"typpolskichliter: 1250", TFormatTekstowy::Brak},
        {"a;b;c;d;e,f,g", TFormatTekstowy::Kolektor}, // five items, two commas
        {"x;y;z;w;v,1,2", TFormatTekstowy::Kolektor},
        {"Cola,5901234123457,2,349", TFormatTekstowy::Kolektor},
        {"Cola,5901234123457", TFormatTekstowy::Brak},
        {"", TFormatTekstowy::Brak},
    };
    for (const auto &k : cases) {
        SCOPED_TRACE(k.line);
        EXPECT_EQ(WczytajPlikTekstowyRodzaj(QString::fromUtf8(k.line)), k.format);
    }
}

TEST(DeliveryFormatChoice, FourItemsOnTheFirstLineReadTheWholeFileShort)
{
    // The layout is chosen once: the last line has eight items but is read as short like the
    // first. Dot and comma both work as the decimal sign.
    const TOdczytPliku w = WczytajPlikTekstowy(lines("ab-12;2;3.50;4,99\n\nCD 7;1;2;3;4;5;6;7\n"), false);
    ASSERT_EQ(w.Pozycje.size(), 2);
    // The code is normalised: letters go to upper case, and dashes and inner blanks are removed,
    // so "ab-12" gives AB12 and "CD 7" gives CD7.
    EXPECT_EQ(w.Pozycje[0].KodKreskowy, QStringLiteral("AB12"));
    EXPECT_TRUE(w.Pozycje[0].IndTowJakoKodKreskowy);
    EXPECT_EQ(w.Pozycje[0].Ilosc, c("2"));
    EXPECT_EQ(w.Pozycje[0].CenaZakNetto, c("3.5"));
    EXPECT_EQ(w.Pozycje[0].CenaSprzBrutto, c("4.99"));
    EXPECT_TRUE(w.Pozycje[0].Nazwa.isEmpty());
    // Line numbers count the blank line.
    EXPECT_EQ(w.Pozycje[1].Nr, 2);
    EXPECT_EQ(w.Pozycje[1].KodKreskowy, QStringLiteral("CD7"));
    // The short layout has no document number, and no name either.
    EXPECT_TRUE(w.Naglowek.NrDokumentu.isEmpty());
}

TEST(DeliveryFormats, LongSemicolonLineWithNineItems)
{
    // The flag affects the sale price alone; everything else must read the same with it on or off.
    for (const bool pomin : {false, true}) {
        SCOPED_TRACE(pomin);
        // Items 1 to 4 are barcode, quantity, purchase price and name, 7 is the unit, 8 the
        // document number and 9 the sale price.
        const TOdczytPliku w = WczytajPlikCSV(
            lines("5901234123457;2;3,50;Cola 0,5 l;;;szt.;FV 12/2024;4,99\r\n"
                  "5901234123464;1;1,00;Woda;;;butelka;FV 13/2024;1,99\r\n"),
            false, pomin);
        ASSERT_EQ(w.Pozycje.size(), 2);
        const TPozycjaPliku &p = w.Pozycje[0];
        EXPECT_EQ(p.Nr, 0);
        EXPECT_EQ(p.KodKreskowy, QStringLiteral("5901234123457"));
        EXPECT_EQ(p.Ilosc, c("2"));
        EXPECT_EQ(p.CenaZakNetto, c("3.5"));
        EXPECT_EQ(p.Nazwa, QStringLiteral("Cola 0,5 l"));
        EXPECT_EQ(p.JednZak, QStringLiteral("SZT."));
        // With the flag set the price stays zero although the file gives one.
        EXPECT_EQ(p.CenaSprzBrutto, pomin ? Currency() : c("4.99"));
        EXPECT_FALSE(p.IndTowJakoKodKreskowy);
        EXPECT_EQ(w.Pozycje[1].JednZak, QStringLiteral("BUTELKA"));
        // Every line overwrites the number: the last one stays.
        EXPECT_EQ(w.Naglowek.NrDokumentu, QStringLiteral("FV 13/2024"));
    }
}

TEST(DeliveryFormats, ANumberThatDoesNotReadIsZeroNotThePreviousLines)
{
    // The first line fills all three numbers so that a value left over from it would show in the
    // second. The second line is kept as a position even though none of its numbers read.
    const TOdczytPliku w = WczytajPlikCSV(lines("A1;5;2,00;x;;;szt.;;3,00\nA2;abc;1..0;y;;;szt.;;z\n"), false, false);
    ASSERT_EQ(w.Pozycje.size(), 2);
    EXPECT_EQ(w.Pozycje[1].Ilosc, Currency());
    EXPECT_EQ(w.Pozycje[1].CenaZakNetto, Currency());
    EXPECT_EQ(w.Pozycje[1].CenaSprzBrutto, Currency());
}

TEST(DeliveryFormats, CollectorLines)
{
    // The last three commas separate barcode, quantity and price, so everything before them is the
    // name, whatever commas it has. Those inner commas become dots: "Sok, jabłkowy, 1l" gives
    // "Sok. jabłkowy. 1l".
    const TOdczytPliku w = WczytajPlikKolektora(lines("Sok, jabłkowy, 1l,590 1234 123457,2,349\n"
                                                      "\n"
                                                      "bez,przecinkow\n"
                                                      "Woda,5901234123464,1,\n"
                                                      "Chleb,5900000000001,3,12x\n"
                                                      "Cola,5901234123471,dwa,100\n"
                                                      "Po błędzie,5901234123488,1,100\n"));
    // Sok, Woda and Chleb remain. The last line is well formed but comes after the quantity "dwa",
    // so it is not read, while the positions before it are kept.
    ASSERT_EQ(w.Pozycje.size(), 3);
    const TPozycjaPliku &p = w.Pozycje[0];
    EXPECT_EQ(p.Nazwa, QStringLiteral("Sok. jabłkowy. 1l"));
    // The blanks inside "590 1234 123457" are removed.
    EXPECT_EQ(p.KodKreskowy, QStringLiteral("5901234123457"));
    EXPECT_EQ(p.Ilosc, c("2"));
    // The collector writes the price in hundredths without a decimal sign: 349 is 3,49.
    EXPECT_EQ(p.CenaSprzBrutto, c("3.49"));
    EXPECT_EQ(p.CenaZakNetto, Currency());
    EXPECT_TRUE(p.JednZak.isEmpty());
    EXPECT_TRUE(p.Kolektor);
    // The empty line and the one without three commas are skipped, never
    // filled from the line before.
    EXPECT_EQ(w.Pozycje[1].Nr, 3);
    EXPECT_EQ(w.Pozycje[1].Nazwa, QStringLiteral("Woda"));
    // An empty price gives zero and keeps the line, unlike a bad quantity.
    EXPECT_EQ(w.Pozycje[1].CenaSprzBrutto, Currency());
    EXPECT_EQ(w.Pozycje[2].CenaSprzBrutto, Currency()); // "12x" is no number
    // A quantity that is no number stops the file.
}

TEST(DeliveryFormats, KeyAndValueFile)
{
    // The first two Linia lines have one more character after their last brace, a blank and a dot.
    // The third ends with the brace itself, which decides how its price reads below.
    const TOdczytPliku w = WczytajPlikKluczWartosc(
        lines("TypPolskichLiter: 1250\n"
              "NrDok: FV 7/2024\n"
              "nrdok: FV 8/2024\n"
              "SposobPlatn: przelew\n"
              "NIPWystawcy: 5250001009\n"
              "NazwaWystawcy: Hurtownia Sp. z o.o.\n"
              "MiastoWystawcy: Poznań\n"
              "KodWystawcy: 60-001\n"
              "UlicaWystawcy: Polna 1\n"
              "Data: 2024.03.15\n"
              "TerminPlatn: 14\n"
              "Linia: Kod{5901234123457} Nazwa{Cola} Jm{szt.} Ilosc{2} Cena{B12,30} CenaSp{S4,99} \n"
              "Linia: Kod{5901234123464} Nazwa{Woda} Jm{szt} Ilosc{1.5} Cena{12,30}.\n"
              "Linia: Kod{5901234123471}Cena{N1,00}\n"));
    // Keys are matched with their exact case, so the second number, under "nrdok", does not
    // replace the first.
    EXPECT_EQ(w.Naglowek.NrDokumentu, QStringLiteral("FV 7/2024"));
    EXPECT_EQ(w.Naglowek.FormaPlatnosci, QStringLiteral("przelew"));
    EXPECT_EQ(w.Naglowek.DostawcaNIP, QStringLiteral("5250001009"));
    EXPECT_EQ(w.Naglowek.DostawcaNazwa, QStringLiteral("Hurtownia Sp. z o.o."));
    EXPECT_EQ(w.Naglowek.DostawcaMiasto, QStringLiteral("Poznań"));
    EXPECT_EQ(w.Naglowek.DostawcaKodPocztowy, QStringLiteral("60-001"));
    EXPECT_EQ(w.Naglowek.DostawcaUlica, QStringLiteral("Polna 1"));
    EXPECT_EQ(w.Naglowek.DataWyst, QDate(2024, 3, 15));
    // TerminPlatn is a number of days added to the issue date: 15 March plus 14 gives 29 March.
    EXPECT_EQ(w.Naglowek.DataPlatnosci, QDate(2024, 3, 29));
    ASSERT_EQ(w.Pozycje.size(), 3);
    EXPECT_EQ(w.Pozycje[0].KodKreskowy, QStringLiteral("5901234123457"));
    EXPECT_EQ(w.Pozycje[0].Nazwa, QStringLiteral("Cola"));
    // The unit keeps its case here, while the semicolon layouts put it in upper case.
    EXPECT_EQ(w.Pozycje[0].JednZak, QStringLiteral("szt."));
    EXPECT_EQ(w.Pozycje[0].Ilosc, c("2"));
    EXPECT_EQ(w.Pozycje[0].CenaZakNetto, c("12.30"));
    // The letter before the price tells its kind: B12,30 is 12,30 and not net.
    EXPECT_FALSE(w.Pozycje[0].CenaZakJestNetto);
    // The file gives CenaSp{S4,99}, but the sale price stays zero.
    EXPECT_EQ(w.Pozycje[0].CenaSprzBrutto, Currency());
    // Without a letter the first digit goes as the letter would.
    EXPECT_EQ(w.Pozycje[1].CenaZakNetto, c("2.30"));
    // With no B in front the price counts as net.
    EXPECT_TRUE(w.Pozycje[1].CenaZakJestNetto);
    EXPECT_EQ(w.Pozycje[1].Ilosc, c("1.5"));
    // Numbers count the positions here, not the lines of the file: this one is on the thirteenth
    // line and is still number 1.
    EXPECT_EQ(w.Pozycje[1].Nr, 1);
    // A sub-field closed by the line's last character reads empty.
    EXPECT_EQ(w.Pozycje[2].CenaZakNetto, Currency());
}

TEST(DeliveryFormats, DatesAndNumbers)
{
    // Dot and dash are both accepted as long as the year comes first. A date that starts with the
    // day is invalid rather than turned round.
    EXPECT_EQ(DataZPliku(QStringLiteral("2024.03.15")), QDate(2024, 3, 15));
    EXPECT_EQ(DataZPliku(QStringLiteral("2024-03-15")), QDate(2024, 3, 15));
    EXPECT_FALSE(DataZPliku(QStringLiteral("15.03.2024")).isValid());
    // Outer blanks are dropped and either decimal sign is taken, but a thousands separator makes
    // the whole text unreadable and gives zero. 0,00005 lies halfway at four decimals and goes up
    // to 0,0001. A number too large for Currency is zero as well, not a wrapped value.
    const struct
    {
        const char *text;
        const char *value;
    } numbers[] = {{"12,30", "12.3"}, {" 12.30 ", "12.3"}, {"1.234,5", "0"}, {"abc", "0"}, {"", "0"},
                   {"-2,5", "-2.5"},  {"0,00005", "0.0001"}, {"99999999999999999999", "0"}};
    for (const auto &n : numbers) {
        SCOPED_TRACE(n.text);
        EXPECT_EQ(LiczbaZPliku(QString::fromLatin1(n.text)), c(n.value));
    }
}

// Puts the given positions into a complete document and adds a second DOKUMENT with one position
// of quantity 9, which must not show up in the result.
QByteArray dokumentXml(const char *pozycje)
{
    return QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<ROOT><DOKUMENT><NAGLOWEK>"
                      "<NUMER_PELNY>WZ 5/2024</NUMER_PELNY><DATA_WYSTAWIENIA>2024.03.15</DATA_WYSTAWIENIA>"
                      "<PLATNOSC><FORMA>gotówka</FORMA><TERMIN>2024-03-22</TERMIN></PLATNOSC>"
                      "<SPRZEDAWCA><NIP>5250001009</NIP><NAZWA>Hurt</NAZWA><ADRES><MIASTO>Łódź</MIASTO>"
                      "<KOD_POCZTOWY>90-001</KOD_POCZTOWY><ULICA>Długa 2</ULICA></ADRES></SPRZEDAWCA>"
                      "</NAGLOWEK><POZYCJE>")
        + pozycje + "</POZYCJE></DOKUMENT><DOKUMENT><POZYCJE><P><ILOSC>9</ILOSC></P></POZYCJE></DOKUMENT></ROOT>\n";
}

TEST(DeliveryFormats, XmlDeliveryDocument)
{
    TOdczytPliku w;
    TRodzajXML rodzaj = TRodzajXML::Brak;
    // Positions are the children of POZYCJE whatever their element is called: POZYCJA and X read
    // alike.
    ASSERT_TRUE(WczytajPlikXML(
        dokumentXml("<POZYCJA><TOWAR><NAZWA>Cola</NAZWA><EAN>5901234123457</EAN></TOWAR><ILOSC>3</ILOSC>"
                    "<JM>szt.</JM><WARTOSC_NETTO>10.00</WARTOSC_NETTO></POZYCJA>"
                    "<X><TOWAR><EAN>5901234123464</EAN></TOWAR><ILOSC>0</ILOSC><WARTOSC_NETTO>5</WARTOSC_NETTO></X>"
                    "<X><ILOSC>0,0003</ILOSC><WARTOSC_NETTO>0,0001</WARTOSC_NETTO></X>"),
        w, &rodzaj));
    EXPECT_EQ(rodzaj, TRodzajXML::Dokument);
    EXPECT_EQ(w.Naglowek.NrDokumentu, QStringLiteral("WZ 5/2024"));
    EXPECT_EQ(w.Naglowek.DataWyst, QDate(2024, 3, 15));
    // TERMIN is a date here, not a number of days, and may use dashes while the issue date uses
    // dots.
    EXPECT_EQ(w.Naglowek.DataPlatnosci, QDate(2024, 3, 22));
    EXPECT_EQ(w.Naglowek.FormaPlatnosci, QStringLiteral("gotówka"));
    EXPECT_EQ(w.Naglowek.DostawcaMiasto, QStringLiteral("Łódź"));
    EXPECT_EQ(w.Naglowek.DostawcaKodPocztowy, QStringLiteral("90-001"));
    EXPECT_EQ(w.Naglowek.DostawcaUlica, QStringLiteral("Długa 2"));
    // Only the first document.
    ASSERT_EQ(w.Pozycje.size(), 3);
    EXPECT_EQ(w.Pozycje[0].Nazwa, QStringLiteral("Cola"));
    EXPECT_EQ(w.Pozycje[0].JednZak, QStringLiteral("szt."));
    // The file gives no unit price; it is the net value divided by the quantity, 10,00 / 3 =
    // 3,3333. A quantity of 0 leaves the price at zero instead of dividing.
    EXPECT_EQ(w.Pozycje[0].CenaZakNetto, c("3.3333"));
    EXPECT_EQ(w.Pozycje[1].Nr, 1);
    EXPECT_EQ(w.Pozycje[1].CenaZakNetto, Currency()); // quantity 0
    // 0,0001 / 0,0003 = 0,33333: half to even at four decimals.
    EXPECT_EQ(w.Pozycje[2].CenaZakNetto, c("0.3333"));
}

TEST(DeliveryFormats, XmlInEveryEncodingReadsTheSame)
{
    // One document for all cases; %1 takes the declared encoding. The Polish letters show at once
    // when the bytes are decoded wrongly.
    const QString xml = QStringLiteral("<?xml version=\"1.0\" encoding=\"%1\"?>\n<R><DOKUMENT><NAGLOWEK><SPRZEDAWCA>"
                                       "<ADRES><MIASTO>Łódź</MIASTO></ADRES></SPRZEDAWCA></NAGLOWEK><POZYCJE><P><TOWAR>"
                                       "<NAZWA>Żółć</NAZWA></TOWAR><ILOSC>1</ILOSC></P></POZYCJE></DOKUMENT></R>\n");
    const QString utf8 = xml.arg(QStringLiteral("UTF-8"));
    // Built byte by byte, low byte first, so the result does not depend on the machine. The text
    // still declares UTF-8, so this case also shows that the byte order mark wins over the
    // declaration.
    QByteArray le("\xFF\xFE", 2);
    for (const QChar ch : utf8)
        le.append(static_cast<char>(ch.unicode() & 0xFF)).append(static_cast<char>(ch.unicode() >> 8));
    QString bezDeklaracji = utf8;
    // With no declaration XML means UTF-8, but these letters in Windows-1250 are not valid UTF-8,
    // so the reader has to fall back.
    bezDeklaracji.replace(QStringLiteral(" encoding=\"UTF-8\""), QString());
    const struct
    {
        const char *name;
        QByteArray bytes;
    } cases[] = {
        {"utf-8", utf8.toUtf8()},
        {"utf-8 bom", "\xEF\xBB\xBF" + utf8.toUtf8()},
        {"utf-16le bom", le},
        {"windows-1250 declared", encodeCodePage(xml.arg(QStringLiteral("windows-1250")), CodePage::Windows1250)},
        {"iso-8859-2 declared", encodeCodePage(xml.arg(QStringLiteral("ISO-8859-2")), CodePage::Iso8859_2)},
        {"windows-1250 undeclared", encodeCodePage(bezDeklaracji, CodePage::Windows1250)},
    };
    for (const auto &k : cases) {
        SCOPED_TRACE(k.name);
        // A new result for every case, so that a reading which fills nothing cannot pass on the
        // values of the one before.
        TOdczytPliku w;
        ASSERT_TRUE(WczytajPlikXML(k.bytes, w));
        EXPECT_EQ(w.Naglowek.DostawcaMiasto, QStringLiteral("Łódź"));
        ASSERT_EQ(w.Pozycje.size(), 1);
        EXPECT_EQ(w.Pozycje[0].Nazwa, QStringLiteral("Żółć"));
    }
}

TEST(DeliveryFormats, EdiInvoice)
{
    TOdczytPliku w;
    TRodzajXML rodzaj = TRodzajXML::Brak;
    // Begins with a byte order mark and has no XML declaration; the root element must be
    // recognised all the same.
    const QByteArray edi = "\xEF\xBB\xBF<Document-Invoice><Invoice-Header><InvoiceNumber>FV/1</InvoiceNumber>"
                           "<InvoiceDate>2024-03-15</InvoiceDate><InvoicePaymentTerms>przelew</InvoicePaymentTerms>"
                           "<InvoicePaymentDueDate>2024.04.15</InvoicePaymentDueDate></Invoice-Header>"
                           "<Invoice-Parties><Seller><TaxID>PL5250001009</TaxID><Name>Hurt</Name></Seller>"
                           "</Invoice-Parties><Invoice-Lines><Line><Line-Item><EAN>5901234123457</EAN>"
                           "<ItemDescription>Cola</ItemDescription><InvoiceQuantity>4</InvoiceQuantity>"
                           "<UnitOfMeasure>szt</UnitOfMeasure><NetAmount>10</NetAmount></Line-Item></Line>"
                           "<Line/></Invoice-Lines></Document-Invoice>";
    ASSERT_TRUE(WczytajPlikXML(edi, w, &rodzaj));
    EXPECT_EQ(rodzaj, TRodzajXML::Edi);
    // The country prefix is removed from the tax number.
    EXPECT_EQ(w.Naglowek.DostawcaNIP, QStringLiteral("5250001009"));
    EXPECT_EQ(w.Naglowek.DataWyst, QDate(2024, 3, 15));
    EXPECT_EQ(w.Naglowek.DataPlatnosci, QDate(2024, 4, 15));
    // The empty Line at the end has no Line-Item and gives no position.
    ASSERT_EQ(w.Pozycje.size(), 1);
    // Worked out as in the other document kind: 10 / 4 = 2,5.
    EXPECT_EQ(w.Pozycje[0].CenaZakNetto, c("2.5"));
    EXPECT_EQ(w.Pozycje[0].JednZak, QStringLiteral("szt"));
}

TEST(DeliveryFormats, XmlThatIsNoDeliveryOrNotXmlAtAll)
{
    TOdczytPliku w;
    // Starts with a kind that is wrong for this input, so Brak afterwards proves that the call
    // sets it.
    TRodzajXML rodzaj = TRodzajXML::Dokument;
    // Well-formed XML counts as read even if it is no delivery. A caller has to look at the kind
    // as well as at the result.
    EXPECT_TRUE(WczytajPlikXML("<a><b/></a>", w, &rodzaj));
    EXPECT_EQ(rodzaj, TRodzajXML::Brak);
    // False means that the content is not treated as XML; one blank before the first tag is enough
    // for that, and nothing is thrown.
    EXPECT_FALSE(WczytajPlikXML(" <a/>", w));
    EXPECT_FALSE(WczytajPlikXML("", w));
}

TEST(DeliveryFormats, BrokenXmlAndDtdsRaiseTheReadersErrorWithTheLine)
{
    const struct
    {
        const char *xml;
        qint64 line;
    } cases[] = {
        {"<ROOT>\n<DOKUMENT>\n</ROOT>\n", 3},
        {"<?xml version=\"1.0\"?>\n<!DOCTYPE r [<!ENTITY x SYSTEM \"file:///etc/passwd\">]>\n<r>&x;</r>", 2},
        {"<?xml version=\"1.0\"?>\n<!DOCTYPE r [<!ENTITY a \"aaaa\"><!ENTITY b \"&a;&a;&a;\">]><r>&b;</r>", 2},
        {"<r>&nieznana;</r>", 1},
    };
    for (const auto &k : cases) {
        SCOPED_TRACE(k.xml);
        TOdczytPliku w;
        try {
            WczytajPlikXML(k.xml, w);
            // Reached when nothing was thrown. It records the failure and lets the remaining cases
            // run.
            ADD_FAILURE() << "no error";
        } catch (const EElekDostXml &e) {
            EXPECT_EQ(e.Line(), k.line);
            // The message must name the same line as Line(); what follows it is left open.
            EXPECT_TRUE(QString::fromUtf8(e.what()).startsWith(QStringLiteral("Błąd pliku XML w wierszu %1").arg(k.line)))
                << e.what();
        }
    }
}

TEST(DeliveryFormats, FileTextByByteOrderMarkElseWindows1250)
{
    const QString text = QStringLiteral("Żółć;2;3;4");
    // The UTF-16 bytes are put together low byte first, behind their mark.
    QByteArray le("\xFF\xFE", 2);
    for (const QChar ch : text)
        le.append(static_cast<char>(ch.unicode() & 0xFF)).append(static_cast<char>(ch.unicode() >> 8));
    const struct
    {
        const char *name;
        QByteArray bytes;
    } cases[] = {{"utf-8 bom", "\xEF\xBB\xBF" + text.toUtf8()},
                 {"utf-16le bom", le},
                 {"windows-1250", encodeCodePage(text, CodePage::Windows1250)}};
    for (const auto &k : cases) {
        SCOPED_TRACE(k.name);
        // The comparison is exact, so the mark itself must not remain at the start of the text.
        EXPECT_EQ(TekstPliku(k.bytes), text);
    }
    // CR LF, a lone CR and a lone LF each end one line. The blank line is kept, which the parsers'
    // line numbers rely on, and the final line end adds no empty line after "d".
    EXPECT_EQ(WierszeTekstu(QStringLiteral("a\r\nb\rc\n\nd\n")),
              (QStringList{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"), QString(), QStringLiteral("d")}));
}

} // namespace
} // namespace vask::purchases
