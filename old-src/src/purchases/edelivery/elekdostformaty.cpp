/*
 * Recognises the delivery file formats and parses raw bytes into a header and a list of positions,
 * without database or user interface. WczytajDostawe tries XML first: text starting with "<" is
 * decoded, built into a tree of Wezel and read as one of two document layouts. If that yields no
 * position, the same bytes are split into lines and the first line alone chooses the text reader.
 * Malformed XML raises EElekDostXml and never reaches the text readers. A missing field becomes an
 * empty string and, except for the collector's quantity, an unreadable number becomes zero, so a
 * poor line still gives a position.
 */
#include "purchases/edelivery/elekdostformaty.h"

#include "core/util/codepages.h"
#include "core/util/texthelpers.h"

#include <QRegularExpression>
#include <QStringDecoder>
#include <QXmlStreamReader>

#include <limits>
#include <memory>
#include <optional>
#include <vector>

namespace vask::purchases {

EElekDostXml::EElekDostXml(const QString &message, qint64 line)
    : std::runtime_error(message.toStdString()), m_line(line)
{
}

namespace {

// Deeper nesting than any delivery document has is refused rather than
// walked.
constexpr int kMaxGlebokosc = 256;

QString bezBom(QString text)
{
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    return text;
}

// Half to even, as the position's unit price of the XML formats is held.
Currency podzielPolowaDoParzystej(Currency wartosc, Currency ilosc)
{
    // Dividing two raw values cancels their scale, so the numerator is scaled once more to give a
    // raw result. The divisor must not be zero; cenaZWartosci sees to that.
    const __int128 num = static_cast<__int128>(wartosc.raw()) * Currency::kScale;
    const __int128 den = ilosc.raw();
    __int128 q = num / den;
    __int128 r = num % den;
    if (r < 0)
        r = -r;
    // Comparing twice the remainder with the divisor finds the half without fractions. 0.0003 / 2
    // is 30000 / 20000 = 1, remainder 10000: a tie on an odd quotient, so it goes to 0.0002.
    // 0.0005 / 2 ties on the even 2 and also stays 0.0002.
    const __int128 twice = 2 * r;
    const bool ujemny = (num < 0) != (den < 0);
    if (twice > (den < 0 ? -den : den) || (twice == (den < 0 ? -den : den) && (q % 2 != 0)))
        q += ujemny ? -1 : 1;
    // A quotient that does not fit 64 bits gives a price of zero instead of a wrapped number.
    if (q > std::numeric_limits<qint64>::max() || q < std::numeric_limits<qint64>::min())
        return Currency();
    return Currency::fromRaw(static_cast<qint64>(q));
}

// A zero or negative quantity gives a price of zero, which also keeps the division from a zero
// divisor.
Currency cenaZWartosci(Currency wartosc, Currency ilosc)
{
    return ilosc > Currency() ? podzielPolowaDoParzystej(wartosc, ilosc) : Currency();
}

// A small tree of the XML file: elements with their children and the text of
// a first text child.
struct Wezel
{
    QString nazwa;
    bool element = true;
    QString tekst; // a text node's text
    // Each node owns its children through a pointer, so the addresses held by the tree builder and
    // returned by dziecko stay valid while the vectors grow, and as long as the tree lives.
    std::vector<std::unique_ptr<Wezel>> dzieci;

    // Returns the first child element of that name; later ones with the same name are not reached.
    // Text nodes are passed over.
    const Wezel *dziecko(QStringView name) const
    {
        for (const auto &d : dzieci)
            if (d->element && d->nazwa == name)
                return d.get();
        return nullptr;
    }
    // Follows the names one level at a time; once a step is missing the result stays null. An
    // empty path gives the node itself.
    const Wezel *sciezka(const QStringList &path) const
    {
        const Wezel *w = this;
        for (const QString &p : path) {
            w = w ? w->dziecko(p) : nullptr;
        }
        return w;
    }
    // The element's value: its first child's text.
    QString wartosc() const
    {
        // Only a text that comes first counts: <a>x<b/></a> has the value "x", <a><b/>x</a> has
        // none.
        if (dzieci.empty() || dzieci.front()->element)
            return QString();
        return dzieci.front()->tekst;
    }
};

// A null start, a missing step and an element without text all give an empty string, so the
// readers below ask for optional fields without checking.
QString tekst(const Wezel *w, const QStringList &path)
{
    const Wezel *e = w ? w->sciezka(path) : nullptr;
    return e ? e->wartosc() : QString();
}

// The XML's declared encoding decides the bytes' text; none, or one not
// known, reads as UTF-8 when the bytes are UTF-8, else as Windows-1250.
QString tekstXML(const QByteArray &bytes)
{
    // A byte order mark decides before the declaration does; the encoding named in the file is
    // then not consulted.
    if (bytes.startsWith("\xEF\xBB\xBF") || bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF"))
        return bezBom(TekstPliku(bytes));
    static const QRegularExpression deklaracja(QStringLiteral("^\\s*<\\?xml[^>]*encoding\\s*=\\s*[\"']([^\"']*)[\"']"),
                                               QRegularExpression::CaseInsensitiveOption);
    // The declaration is plain ASCII in the encodings handled here, so the first bytes can be
    // searched as Latin-1 before the real encoding is known.
    const QString poczatek = QString::fromLatin1(bytes.left(200));
    const QString kodowanie = deklaracja.match(poczatek).captured(1).toLower();
    if (kodowanie == QLatin1String("windows-1250") || kodowanie == QLatin1String("cp1250"))
        return decodeCodePage(bytes, CodePage::Windows1250);
    if (kodowanie == QLatin1String("iso-8859-2"))
        return decodeCodePage(bytes, CodePage::Iso8859_2);
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    // The decoder works only when its result is converted to a QString, so the text has to be
    // taken before hasError is asked.
    const QString t = utf8(bytes);
    return utf8.hasError() ? decodeCodePage(bytes, CodePage::Windows1250) : t;
}

// The document's top-level nodes (the root element and any comment or
// processing instruction beside it).
std::vector<std::unique_ptr<Wezel>> drzewoXML(const QString &text)
{
    // The reader gets text already decoded by tekstXML, so the encoding has been settled before
    // parsing starts.
    QXmlStreamReader r(text);
    std::vector<std::unique_ptr<Wezel>> gora;
    // The elements still open, innermost last. These are plain pointers; the nodes belong to gora
    // or to their parents.
    std::vector<Wezel *> stos;
    auto dodaj = [&](std::unique_ptr<Wezel> w) -> Wezel * {
        Wezel *p = w.get();
        if (stos.empty())
            gora.push_back(std::move(w));
        else
            stos.back()->dzieci.push_back(std::move(w));
        return p;
    };
    while (!r.atEnd()) {
        switch (r.readNext()) {
        case QXmlStreamReader::DTD:
            throw EElekDostXml(QStringLiteral("Błąd pliku XML w wierszu %1: definicje DTD nie są obsługiwane.")
                                   .arg(r.lineNumber()),
                               r.lineNumber());
        case QXmlStreamReader::StartElement: {
            // Nodes are freed recursively, one call level for each level of nesting, so this limit
            // also bounds the stack used when the tree is destroyed.
            if (stos.size() >= kMaxGlebokosc)
                throw EElekDostXml(QStringLiteral("Błąd pliku XML w wierszu %1: zbyt głębokie zagnieżdżenie.")
                                       .arg(r.lineNumber()),
                                   r.lineNumber());
            auto w = std::make_unique<Wezel>();
            w->nazwa = r.name().toString();
            stos.push_back(dodaj(std::move(w)));
            break;
        }
        case QXmlStreamReader::EndElement:
            if (!stos.empty())
                stos.pop_back();
            break;
        case QXmlStreamReader::Characters:
            // Pieces of pure white space are dropped, so the indentation between elements does not
            // become a text node.
            if (!stos.empty() && !r.isWhitespace()) {
                Wezel *rodzic = stos.back();
                // Text can arrive in several pieces, for instance around a comment or a CDATA
                // section. They are joined, because wartosc reads only the first node: 12<!-- x
                // -->3 gives "123".
                if (!rodzic->dzieci.empty() && !rodzic->dzieci.back()->element)
                    rodzic->dzieci.back()->tekst += r.text();
                else {
                    auto t = std::make_unique<Wezel>();
                    t->element = false;
                    t->tekst = r.text().toString();
                    dodaj(std::move(t));
                }
            }
            break;
        case QXmlStreamReader::Comment:
        case QXmlStreamReader::ProcessingInstruction:
            // Comments and instructions outside the root are kept as empty non-element nodes,
            // because RozpoznajXML looks at whether anything follows the root. Inside the root
            // they leave no trace.
            if (stos.empty()) {
                auto w = std::make_unique<Wezel>();
                w->element = false;
                dodaj(std::move(w));
            }
            break;
        default:
            break;
        }
    }
    // The loop also ends at a syntax error, so only this test tells a complete document from a
    // broken one; a partial tree is never returned.
    if (r.hasError())
        throw EElekDostXml(
            QStringLiteral("Błąd pliku XML w wierszu %1: %2").arg(r.lineNumber()).arg(r.errorString()),
            r.lineNumber());
    return gora;
}

void dodajPozycjeXML(TOdczytPliku &wynik, const QString &nazwa, const QString &kod, const QString &jm,
                     const QString &ilosc, const QString &wartosc)
{
    TPozycjaPliku p;
    // Positions are numbered from 0 in reading order, without gaps.
    p.Nr = wynik.Pozycje.size();
    p.Nazwa = nazwa;
    p.KodKreskowy = kod;
    p.JednZak = jm;
    p.Ilosc = LiczbaZPliku(ilosc);
    // The unit price is derived from the position's net value and quantity, not read: 100.00 for 3
    // gives 33.3333. An unreadable value or quantity gives a price of zero.
    p.CenaZakNetto = cenaZWartosci(LiczbaZPliku(wartosc), p.Ilosc);
    wynik.Pozycje << p;
}

void wczytajDokument(const Wezel &root, TOdczytPliku &wynik)
{
    // The root only wraps the document; DOKUMENT has to be its direct child. Without a NAGLOWEK
    // the header texts stay empty and the positions are still read.
    const Wezel *dok = root.dziecko(u"DOKUMENT");
    if (!dok)
        return;
    const Wezel *nagl = dok->dziecko(u"NAGLOWEK");
    TNaglowekPlikuDostawy &h = wynik.Naglowek;
    h.NrDokumentu = tekst(nagl, {QStringLiteral("NUMER_PELNY")});
    if (const QDate d = DataZPliku(tekst(nagl, {QStringLiteral("DATA_WYSTAWIENIA")})); d.isValid())
        h.DataWyst = d;
    h.FormaPlatnosci = tekst(nagl, {QStringLiteral("PLATNOSC"), QStringLiteral("FORMA")});
    if (const QDate d = DataZPliku(tekst(nagl, {QStringLiteral("PLATNOSC"), QStringLiteral("TERMIN")})); d.isValid())
        h.DataPlatnosci = d;
    h.DostawcaNIP = tekst(nagl, {QStringLiteral("SPRZEDAWCA"), QStringLiteral("NIP")});
    h.DostawcaNazwa = tekst(nagl, {QStringLiteral("SPRZEDAWCA"), QStringLiteral("NAZWA")});
    h.DostawcaMiasto = tekst(nagl, {QStringLiteral("SPRZEDAWCA"), QStringLiteral("ADRES"), QStringLiteral("MIASTO")});
    h.DostawcaKodPocztowy
        = tekst(nagl, {QStringLiteral("SPRZEDAWCA"), QStringLiteral("ADRES"), QStringLiteral("KOD_POCZTOWY")});
    h.DostawcaUlica = tekst(nagl, {QStringLiteral("SPRZEDAWCA"), QStringLiteral("ADRES"), QStringLiteral("ULICA")});
    // Every element below POZYCJE counts as a position, whatever its name.
    if (const Wezel *pozycje = dok->dziecko(u"POZYCJE"))
        for (const auto &p : pozycje->dzieci)
            if (p->element)
                dodajPozycjeXML(wynik, tekst(p.get(), {QStringLiteral("TOWAR"), QStringLiteral("NAZWA")}),
                                tekst(p.get(), {QStringLiteral("TOWAR"), QStringLiteral("EAN")}),
                                tekst(p.get(), {QStringLiteral("JM")}), tekst(p.get(), {QStringLiteral("ILOSC")}),
                                tekst(p.get(), {QStringLiteral("WARTOSC_NETTO")}));
}

void wczytajEdi(const Wezel &root, TOdczytPliku &wynik)
{
    TNaglowekPlikuDostawy &h = wynik.Naglowek;
    const QString naglowek = QStringLiteral("Invoice-Header");
    h.NrDokumentu = tekst(&root, {naglowek, QStringLiteral("InvoiceNumber")});
    if (const QDate d = DataZPliku(tekst(&root, {naglowek, QStringLiteral("InvoiceDate")})); d.isValid())
        h.DataWyst = d;
    h.FormaPlatnosci = tekst(&root, {naglowek, QStringLiteral("InvoicePaymentTerms")});
    if (const QDate d = DataZPliku(tekst(&root, {naglowek, QStringLiteral("InvoicePaymentDueDate")})); d.isValid())
        h.DataPlatnosci = d;
    const QStringList seller{QStringLiteral("Invoice-Parties"), QStringLiteral("Seller")};
    QString nip = tekst(&root, seller + QStringList{QStringLiteral("TaxID")});
    // A tax number holding "PL" loses its first two characters, so PL123 is kept as 123.
    if (nip.contains(QLatin1String("PL")))
        nip.remove(0, 2);
    h.DostawcaNIP = nip;
    h.DostawcaNazwa = tekst(&root, seller + QStringList{QStringLiteral("Name")});
    h.DostawcaMiasto = tekst(&root, seller + QStringList{QStringLiteral("CityName")});
    h.DostawcaKodPocztowy = tekst(&root, seller + QStringList{QStringLiteral("PostalCode")});
    h.DostawcaUlica = tekst(&root, seller + QStringList{QStringLiteral("StreetAndNumber")});
    if (const Wezel *linie = root.dziecko(u"Invoice-Lines"))
        for (const auto &l : linie->dzieci) {
            // A child of Invoice-Lines without a Line-Item element adds nothing and does not use
            // up a number.
            const Wezel *item = l->element ? l->dziecko(u"Line-Item") : nullptr;
            if (!item)
                continue;
            dodajPozycjeXML(wynik, tekst(item, {QStringLiteral("ItemDescription")}), tekst(item, {QStringLiteral("EAN")}),
                            tekst(item, {QStringLiteral("UnitOfMeasure")}),
                            tekst(item, {QStringLiteral("InvoiceQuantity")}), tekst(item, {QStringLiteral("NetAmount")}));
        }
}

using Drzewo = std::vector<std::unique_ptr<Wezel>>;

// The root element among the document's top-level nodes (size() when none).
std::size_t korzen(const Drzewo &gora)
{
    std::size_t r = 0;
    while (r < gora.size() && !gora[r]->element)
        ++r;
    return r;
}

// The kind of delivery in the document: looked for in the root, or, when
// something follows the root, in the root's children; a DOKUMENT before an
// Invoice-Header.
TRodzajXML RozpoznajXML(const Drzewo &gora)
{
    const std::size_t r = korzen(gora);
    if (r >= gora.size())
        return TRodzajXML::Brak;
    std::vector<const Wezel *> nodes;
    if (r + 1 < gora.size()) {
        for (const auto &d : gora[r]->dzieci)
            nodes.push_back(d.get());
    } else {
        nodes.push_back(gora[r].get());
    }
    for (const char16_t *name : {u"DOKUMENT", u"Invoice-Header"})
        for (const Wezel *n : nodes)
            if (n->element && n->dziecko(name))
                return name[0] == u'D' ? TRodzajXML::Dokument : TRodzajXML::Edi;
    return TRodzajXML::Brak;
}

// The kind must already be known: anything other than Dokument is read as the Invoice-Header
// layout, so the caller leaves Brak out.
void WczytajXML(const Wezel &root, TRodzajXML kind, TOdczytPliku &wynik)
{
    if (kind == TRodzajXML::Dokument)
        wczytajDokument(root, wynik);
    else
        wczytajEdi(root, wynik);
}

// Items split as the formats count them (a leading separator gives a blank,
// a trailing one nothing).
QStringList elementy(const QString &line, QChar separator)
{
    QStringList items;
    PodzielTekst(separator, line, items, false);
    return items;
}

// Items are numbered from 1, as in the format's column order. A line that is too short gives an
// empty string for the missing columns.
QString item(const QStringList &items, int n)
{
    return n <= items.size() ? items.at(n - 1).trimmed() : QString();
}

QString kodZPliku(const QString &text)
{
    return TylkoZnakiAlfanum(text, true).toUpper();
}

// The value after "<key>:" when the line holds the key (any case); the key is
// taken to stand at the line's start.
bool wartoscKlucza(const QString &line, const QString &key, QString &value)
{
    // For "NrDok:FV/1" the key has 5 characters, so the value starts after 6 and is "FV/1".
    if (!line.contains(key + QLatin1Char(':'), Qt::CaseInsensitive))
        return false;
    value = line.mid(key.size() + 1).trimmed();
    return true;
}

// Sub-fields look like Kod{590}Nazwa{Mleko}; asking for "Nazwa" gives "Mleko". A missing name or
// closing brace gives an empty string.
QString podpole(const QString &area, const QString &name)
{
    const int at = area.indexOf(name + QLatin1Char('{'), 0, Qt::CaseInsensitive);
    if (at < 0)
        return QString();
    const int start = at + name.size() + 1;
    const int end = area.indexOf(QLatin1Char('}'), start);
    return end < 0 ? QString() : area.mid(start, end - start).trimmed();
}

// Keeps "not a number" apart from zero, which the collector's reader relies on. Only the first
// full stop becomes a comma: "12.50" is parsed as "12,50".
std::optional<Currency> liczbaLubNic(const QString &text)
{
    QString t = text.trimmed();
    const int dot = t.indexOf(QLatin1Char('.'));
    if (dot >= 0)
        t[dot] = QLatin1Char(',');
    return Currency::fromDecimalString(t);
}

} // namespace

QString TekstPliku(const QByteArray &bytes)
{
    // The decoders drop the mark itself (only the first one).
    if (bytes.startsWith("\xEF\xBB\xBF"))
        return QStringDecoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless)(bytes);
    if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF"))
        return QStringDecoder(bytes.startsWith("\xFF\xFE") ? QStringDecoder::Utf16LE : QStringDecoder::Utf16BE,
                              QStringDecoder::Flag::Stateless)(bytes);
    // Text without a mark is always taken as Windows-1250; trying UTF-8 first is done only in
    // tekstXML.
    return decodeCodePage(bytes, CodePage::Windows1250);
}

QStringList WierszeTekstu(const QString &text)
{
    // The two-character ending must stand first in the pattern, otherwise each "\r\n" would count
    // as two line ends and give an extra empty line.
    static const QRegularExpression ends(QStringLiteral("\r\n|\r|\n"));
    QStringList lines = text.split(ends);
    // A final line end does not make another line. An empty file therefore gives an empty list.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

QString WielkieLiteryPL(const QString &text)
{
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        // Works character by character through Windows-1250, so the length does not change. A
        // character that encodes to 0 has no place in that code page and is kept as it is.
        const char b = encodeChar(c, CodePage::Windows1250);
        out += b == 0 ? c : decodeCodePage(QByteArray(1, UpCasePL(b, KodWindows)), CodePage::Windows1250).at(0);
    }
    return out;
}

Currency LiczbaZPliku(const QString &text)
{
    return liczbaLubNic(text).value_or(Currency());
}

// Accepts year, month and day in that order, parted by full stops or hyphens. Any other order or
// trailing text gives an invalid date, and the readers then leave the header's date unset.
QDate DataZPliku(const QString &text)
{
    QString t = text.trimmed();
    t.replace(QLatin1Char('.'), QLatin1Char('-'));
    return QDate::fromString(t, QStringLiteral("yyyy-MM-dd"));
}

bool WczytajPlikXML(const QByteArray &bytes, TOdczytPliku &wynik, TRodzajXML *rodzaj)
{
    if (rodzaj)
        *rodzaj = TRodzajXML::Brak;
    const QStringList lines = WierszeTekstu(TekstPliku(bytes));
    // The very first character must be "<" (a byte order mark is already gone); a leading blank or
    // empty line sends the file to the text readers.
    if (lines.isEmpty() || !lines.first().startsWith(QLatin1Char('<')))
        return false;
    const auto gora = drzewoXML(tekstXML(bytes));
    TOdczytPliku odczyt;
    const TRodzajXML kind = RozpoznajXML(gora);
    if (kind != TRodzajXML::Brak)
        WczytajXML(*gora[korzen(gora)], kind, odczyt);
    if (rodzaj)
        *rodzaj = kind;
    // Assigned only here, so the caller's result is untouched when the file is not XML or the
    // parser raises. True means well-formed XML, even of an unknown kind with no positions.
    wynik = odczyt;
    return true;
}

TOdczytPliku WczytajDostawe(const QByteArray &bytes, bool pominCeneSprzedazyBrutto, QStringList *wiersze, bool *zXml)
{
    if (zXml)
        *zXml = false;
    TOdczytPliku xml;
    // XML without positions counts as not recognised: its lines go on to the text readers, and
    // zXml stays false.
    if (WczytajPlikXML(bytes, xml) && !xml.Pozycje.isEmpty()) {
        if (zXml)
            *zXml = true;
        return xml;
    }
    const QStringList lines = WierszeTekstu(TekstPliku(bytes));
    if (wiersze)
        *wiersze = lines;
    return WczytajPlikTekstowy(lines, pominCeneSprzedazyBrutto);
}

TFormatTekstowy WczytajPlikTekstowyRodzaj(const QString &pierwszyWiersz)
{
    // Semicolons are tested first because prices may hold decimal commas: "590;1;2,50;3,99" also
    // splits into three items at its commas, yet its four semicolon items make it the short
    // format. Five or six semicolon items match neither semicolon format and fall to the later
    // tests.
    const int sredniki = elementy(pierwszyWiersz, QLatin1Char(';')).size();
    const int przecinki = elementy(pierwszyWiersz, QLatin1Char(',')).size();
    if (sredniki == 4)
        return TFormatTekstowy::SrednikKrotki;
    if (sredniki >= 7)
        return TFormatTekstowy::SrednikDlugi;
    if (pierwszyWiersz.contains(QLatin1String("TypPolskichLiter")))
        return TFormatTekstowy::KluczWartosc;
    if (przecinki > 2)
        return TFormatTekstowy::Kolektor;
    return TFormatTekstowy::Brak;
}

TOdczytPliku WczytajPlikTekstowy(const QStringList &wiersze, bool pominCeneSprzedazyBrutto)
{
    // An empty list has no first line to judge. This and an unknown format both give a result
    // without positions.
    if (wiersze.isEmpty())
        return {};
    switch (WczytajPlikTekstowyRodzaj(wiersze.first())) {
    case TFormatTekstowy::SrednikKrotki:
        return WczytajPlikCSV(wiersze, true, pominCeneSprzedazyBrutto);
    case TFormatTekstowy::SrednikDlugi:
        return WczytajPlikCSV(wiersze, false, pominCeneSprzedazyBrutto);
    case TFormatTekstowy::KluczWartosc:
        return WczytajPlikKluczWartosc(wiersze);
    case TFormatTekstowy::Kolektor:
        return WczytajPlikKolektora(wiersze);
    case TFormatTekstowy::Brak:
        break;
    }
    return {};
}

TOdczytPliku WczytajPlikCSV(const QStringList &wiersze, bool indTowJakoKodKreskowy, bool pominCeneSprzedazyBrutto)
{
    TOdczytPliku w;
    for (int n = 0; n < wiersze.size(); ++n) {
        const QString &line = wiersze.at(n);
        if (line.trimmed().isEmpty())
            continue;
        const QStringList items = elementy(line, QLatin1Char(';'));
        TPozycjaPliku p;
        p.Nr = n;
        p.KodKreskowy = kodZPliku(item(items, 1));
        p.Ilosc = LiczbaZPliku(item(items, 2));
        p.CenaZakNetto = LiczbaZPliku(item(items, 3));
        // Tells the engine to look the first item up as an article index instead of a barcode.
        // This short layout has no name or unit.
        p.IndTowJakoKodKreskowy = indTowJakoKodKreskowy;
        if (indTowJakoKodKreskowy) {
            p.CenaSprzBrutto = LiczbaZPliku(item(items, 4));
            w.Naglowek.NrDokumentu.clear();
        } else {
            p.Nazwa = item(items, 4);
            p.JednZak = WielkieLiteryPL(item(items, 7));
            // The document number is repeated on each line and the last line read decides, even if
            // its item is empty.
            w.Naglowek.NrDokumentu = item(items, 8);
            if (!pominCeneSprzedazyBrutto)
                p.CenaSprzBrutto = LiczbaZPliku(item(items, 9));
        }
        w.Pozycje << p;
    }
    return w;
}

TOdczytPliku WczytajPlikKluczWartosc(const QStringList &wiersze)
{
    TOdczytPliku w;
    TNaglowekPlikuDostawy &h = w.Naglowek;
    struct Pole
    {
        const char *key;
        QString *target;
    };
    QString data, termin;
    // The targets point into w and into the two local texts, which are interpreted only after all
    // lines are read.
    const Pole pola[] = {{"NrDok", &h.NrDokumentu},         {"SposobPlatn", &h.FormaPlatnosci},
                         {"NIPWystawcy", &h.DostawcaNIP},   {"NazwaWystawcy", &h.DostawcaNazwa},
                         {"MiastoWystawcy", &h.DostawcaMiasto}, {"KodWystawcy", &h.DostawcaKodPocztowy},
                         {"UlicaWystawcy", &h.DostawcaUlica}, {"Data", &data},
                         {"TerminPlatn", &termin}};
    bool found[std::size(pola)] = {};
    int linia = 0;
    for (const QString &line : wiersze) {
        QString value;
        for (std::size_t k = 0; k < std::size(pola); ++k)
            if (!found[k] && wartoscKlucza(line, QString::fromLatin1(pola[k].key), value)) {
                *pola[k].target = value;
                // The first line holding a key wins; later ones cannot overwrite the value.
                found[k] = true;
            }
        if (!wartoscKlucza(line, QStringLiteral("Linia"), value))
            continue;
        // The last character closes the line; a sub-field ending there reads empty.
        const QString area = value.left(value.size() - 1);
        TPozycjaPliku p;
        // Counts only the "Linia" lines, so header lines leave no gaps in the numbering.
        p.Nr = linia++;
        p.KodKreskowy = podpole(area, QStringLiteral("Kod"));
        p.Nazwa = podpole(area, QStringLiteral("Nazwa"));
        p.JednZak = podpole(area, QStringLiteral("Jm"));
        p.Ilosc = LiczbaZPliku(podpole(area, QStringLiteral("Ilosc")));
        const QString cena = podpole(area, QStringLiteral("Cena"));
        // The first character of the price tells its kind and is cut off before reading: "B12,30"
        // is 12.30 gross, "N10,00" is 10.00 net. The engine later turns gross into net.
        p.CenaZakJestNetto = !cena.startsWith(QLatin1Char('B'), Qt::CaseInsensitive);
        p.CenaZakNetto = LiczbaZPliku(cena.mid(1));
        w.Pozycje << p;
    }
    if (const QDate d = DataZPliku(data); d.isValid())
        h.DataWyst = d;
    bool ok = false;
    // The payment term is a number of days added to the issue date; a text that is no number
    // counts as 0 days. Without a valid issue date the payment date stays unset.
    const int dni = termin.toInt(&ok);
    if (h.DataWyst.isValid())
        h.DataPlatnosci = h.DataWyst.addDays(ok ? dni : 0);
    return w;
}

TOdczytPliku WczytajPlikKolektora(const QStringList &wiersze)
{
    TOdczytPliku w;
    for (int n = 0; n < wiersze.size(); ++n) {
        QString line = wiersze.at(n);
        // From the right, three commas part the items; the name's own commas
        // become full stops.
        int separators = 0;
        int cut[3] = {-1, -1, -1};
        for (int k = line.size() - 1; k >= 0; --k) {
            if (line.at(k) != QLatin1Char(','))
                continue;
            // "Mleko,2%,590 123,2,350" gives the name "Mleko.2%", the code "590123", the quantity
            // 2 and the last item 350. Only the name may hold commas, so a fractional quantity
            // needs a full stop. Replacing a character keeps the length, so the positions in cut
            // stay right.
            if (separators < 3)
                cut[separators++] = k;
            else
                line[k] = QLatin1Char('.');
        }
        // A line with fewer than three commas is skipped and reading goes on, unlike a bad
        // quantity, which ends it.
        if (separators < 3)
            continue;
        TPozycjaPliku p;
        p.Nr = n;
        p.Kolektor = true;
        p.Nazwa = line.left(cut[2]);
        p.KodKreskowy = line.mid(cut[2] + 1, cut[1] - cut[2] - 1).remove(QLatin1Char(' '));
        // A quantity that is no number ends the file there.
        const auto ilosc = liczbaLubNic(line.mid(cut[1] + 1, cut[0] - cut[1] - 1));
        // The positions read so far are returned, with nothing to tell the caller that the rest
        // was left out.
        if (!ilosc)
            return w;
        p.Ilosc = *ilosc;
        const Currency grosze = LiczbaZPliku(line.mid(cut[0] + 1));
        p.CenaSprzBrutto = Currency::fromRatio(grosze.raw(), 100);
        w.Pozycje << p;
    }
    return w;
}

} // namespace vask::purchases
