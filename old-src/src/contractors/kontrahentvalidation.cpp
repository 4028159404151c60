/*
 * Answers questions about company types, country codes and Polish tax numbers for contractor data.
 * Two country lists, one of all countries and one of EU members, come from the settings on first
 * use, are seeded there from built-in defaults when missing, and stay in a cache shared by the
 * whole process until Zwolnij. The company type rules rest on the EU list, so their results depend
 * on what the settings hold. The tax number check is pure arithmetic and needs no settings.
 */
#include "contractors/kontrahentvalidation.h"

#include "core/settings/regaccess.h"

#include <QStringList>

#include <algorithm>
#include <optional>

namespace vask::contractors {

namespace {

const QString kSekcja = QStringLiteral("Kontrahenci");
const QString kKodyKrajow = QStringLiteral("KodyKrajow");
const QString kKodyKrajowUE = QStringLiteral("KodyKrajowUE_2020");
const QString kCRLF = QStringLiteral("\r\n");

// A sorted list of lines compared without regard to case, duplicates
// ignored; empty lines carry no code and are left out.
QStringList sortedLines(const QString &text)
{
    // Splitting on "\n" and dropping a trailing "\r" accepts both kinds of line ending.
    QStringList lines;
    for (const QString &l : text.split(QLatin1Char('\n'))) {
        QString line = l;
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        if (!line.isEmpty())
            lines << line;
    }
    // std::unique removes neighbours only, so the sort has to come first; being stable, it keeps
    // the earliest spelling among equals. Whole lines are compared: "PL=Polska" and "pl=polska"
    // merge, but two different names for one code both stay.
    std::stable_sort(lines.begin(), lines.end(), [](const QString &a, const QString &b) {
        return QString::compare(a, b, Qt::CaseInsensitive) < 0;
    });
    lines.erase(std::unique(lines.begin(), lines.end(),
                            [](const QString &a, const QString &b) {
                                return QString::compare(a, b, Qt::CaseInsensitive) == 0;
                            }),
                lines.end());
    return lines;
}

// The code of a "code=name" line; empty for a line without "=".
QString nameOf(const QString &line)
{
    const int eq = line.indexOf(QLatin1Char('='));
    return eq < 0 ? QString() : line.left(eq);
}

// Cuts at the first "=", so a name that contains another one stays whole: "PL=Polska" gives
// "Polska".
QString valueOf(const QString &line)
{
    const int eq = line.indexOf(QLatin1Char('='));
    return eq < 0 ? QString() : line.mid(eq + 1);
}

// An unset list has not been loaded yet; an empty one was loaded and holds nothing, so it is not
// read again.
struct Listy
{
    std::optional<QStringList> kraje;
    std::optional<QStringList> ue;
};

Listy &listy()
{
    static Listy l;
    return l;
}

void writeDefaultWhenMissing(TRegAccess &reg, const QString &ident, const QString &def)
{
    // A value already in the settings is kept, even an empty one. A later change to the built-in
    // defaults therefore does not reach an installation that has stored its list.
    if (reg.ValueExists(kSekcja, ident))
        return;
    QString text = def;
    // "AT|BE" is stored as two lines, the form sortedLines reads.
    text.replace(QLatin1Char('|'), kCRLF);
    reg.WriteString(kSekcja, ident, text);
}

// Loads on demand, which costs little once the cache is filled. The reference points into the
// cache, so do not keep it across Zwolnij.
const QStringList &kraje()
{
    TKodKraju::WczytajListyKrajow();
    static const QStringList none;
    return listy().kraje ? *listy().kraje : none;
}

const QStringList &ue()
{
    TKodKraju::WczytajListyKrajow();
    static const QStringList none;
    return listy().ue ? *listy().ue : none;
}

// Takes ASCII digits alone, as the checksum subtracts '0' from each: "123-456-32-18" becomes
// "1234563218".
QString digitsOf(const QString &text)
{
    QString d;
    for (QChar c : text)
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            d += c;
    return d;
}

const QString kPL = QStringLiteral("PL");

} // namespace

// ---- TTypFirma

QString TTypFirma::Opis()
{
    // The order of these lines must match the row numbers in Get and GetIndex.
    return QStringList{QStringLiteral("Krajowa - działalność gospodarcza"), QStringLiteral("Indywidualny"),
                       QStringLiteral("Firma EU"), QStringLiteral("Firma nie EU")}
        .join(kCRLF);
}

QString TTypFirma::GetOpis(int firma)
{
    const QStringList lines = Opis().split(kCRLF);
    const int line = GetIndex(firma);
    // GetIndex maps unknown types to row 0, so they get the first description; the fallback covers
    // a row beyond the list.
    if (line < 0 || line >= lines.size())
        return QStringLiteral("Krajowa");
    return lines.at(line);
}

// Row 0 and any other value, such as the -1 of an empty combo box selection, give Krajowa.
int TTypFirma::Get(int comboBoxIndex)
{
    switch (comboBoxIndex) {
    case 1: return Indywidualny;
    case 2: return FirmaUE;
    case 3: return FirmaNieUE;
    default: return Krajowa;
    }
}

int TTypFirma::GetIndex(int firma)
{
    switch (firma) {
    case FirmaUE: return 2;
    case Indywidualny: return 1;
    case FirmaNieUE: return 3;
    // Krajowa, 0 and unknown types share the first row, so Get(GetIndex(x)) turns an unknown type
    // into Krajowa.
    default: return 0;
    }
}

bool TTypFirma::JestPL(int firma)
{
    // An unset type 0 counts as Polish here, whereas Weryfikacja rejects it.
    return firma == 0 || firma == Krajowa || firma == Indywidualny;
}

// The comparison with PL is case-sensitive, so pass the code in upper case. PL is tested apart
// from the EU list because the default list contains it: FirmaUE passes with "DE" and fails with
// "PL".
bool TTypFirma::Weryfikacja(int firma, const QString &KodKraju)
{
    switch (firma) {
    case Krajowa:
    case Indywidualny:
        return KodKraju == kPL;
    case FirmaUE:
        return KodKraju != kPL && TKodKraju::KrajUE(KodKraju);
    case FirmaNieUE:
        return KodKraju != kPL && !TKodKraju::KrajUE(KodKraju);
    default:
        return false;
    }
}

// For PL the tax number decides: with one the type is Krajowa, without one Indywidualny. "DE"
// gives FirmaUE and "US" FirmaNieUE under the default lists.
int TTypFirma::GetNaPodstKoduKraju(const QString &Kod, const QString &NIP)
{
    if (Kod.isEmpty())
        return Krajowa;
    if (Kod == kPL)
        return NIP.isEmpty() ? Indywidualny : Krajowa;
    if (TKodKraju::KrajUE(Kod))
        return FirmaUE;
    return FirmaNieUE;
}

// ---- TKodKraju

void TKodKraju::WczytajListyKrajow()
{
    // Without settings nothing is cached, so the lists read as empty and a later call tries again.
    TRegAccess *reg = GlobalRegAccess();
    if (!reg)
        return;
    Listy &l = listy();
    if (!l.kraje) {
        writeDefaultWhenMissing(*reg, kKodyKrajow, DomyslneKodyKrajow());
        QString text = reg->ReadString(kSekcja, kKodyKrajow, QString());
        // Defaults and stored values use "AF;Afganistan"; the look-ups expect "AF=Afganistan".
        text.replace(QLatin1Char(';'), QLatin1Char('='));
        l.kraje = sortedLines(text);
    }
    if (!l.ue) {
        writeDefaultWhenMissing(*reg, kKodyKrajowUE, DomyslneKodyKrajowUE());
        QString text = reg->ReadString(kSekcja, kKodyKrajowUE, QString());
        // KrajUE compares whole lines, so a stray blank would hide a code.
        text.remove(QLatin1Char(' '));
        text.remove(QLatin1Char('\t'));
        l.ue = sortedLines(text);
    }
}

// The next look-up reads the settings again, which is how a changed list takes effect without a
// restart.
void TKodKraju::Zwolnij()
{
    listy().kraje.reset();
    listy().ue.reset();
}

// The index counts all lines of the sorted list, including those without a code, and so fits
// GetKod. -1 means not found.
int TKodKraju::GetIndex(const QString &Kod)
{
    const QStringList &k = kraje();
    for (int i = 0; i < k.size(); ++i) {
        const QString name = nameOf(k.at(i));
        if (!name.isEmpty() && QString::compare(name, Kod, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

QString TKodKraju::GetKod(int ItemIndex)
{
    const QStringList &k = kraje();
    // An index of -1, as GetIndex returns for an unknown code, gives an empty code.
    if (ItemIndex < 0 || ItemIndex >= k.size())
        return {};
    return nameOf(k.at(ItemIndex));
}

QString TKodKraju::GetKody(bool zNazwami, QChar Separator)
{
    const QStringList &k = kraje();
    QStringList out;
    for (const QString &line : k) {
        if (zNazwami) {
            // With names each line is kept, so row numbers agree with GetIndex; the codes-only
            // form below leaves out lines without a code.
            QString l = line;
            l.replace(QLatin1Char('='), Separator);
            out << l;
        } else if (const QString code = nameOf(line); !code.isEmpty()) {
            out << code;
        }
    }
    return out.join(kCRLF).trimmed();
}

QString TKodKraju::GetNazwaPanstwa(const QString &Kod)
{
    // Matches the exact case, unlike GetIndex: "PL" finds the name, "pl" does not.
    for (const QString &line : kraje())
        if (nameOf(line) == Kod && !Kod.isEmpty())
            return valueOf(line);
    return {};
}

bool TKodKraju::JestListaKrajow()
{
    // Triggers the load itself; false also when no settings are available.
    return !kraje().isEmpty();
}

bool TKodKraju::KrajUE(const QString &Kod)
{
    if (Kod.isEmpty())
        return false;
    const QStringList &u = ue();
    return std::any_of(u.cbegin(), u.cend(),
                       [&](const QString &c) { return QString::compare(c, Kod, Qt::CaseInsensitive) == 0; });
}

const QString &TKodKraju::DomyslneKodyKrajowUE()
{
    // Greece is EL here and in the country list below; both must use the same code for the EU test
    // to work.
    static const QString list = QStringLiteral(
        "AT|BE|BG|HR|CY|CZ|DK|EE|FI|FR|EL|ES|IE|LT|LU|LV|MT|NL|DE|PL|PT|RO|SK|SI|SE|HU|IT");
    return list;
}

const QString &TKodKraju::DomyslneKodyKrajow()
{
    // "|" separates entries and ";" separates code from name, so neither may appear inside a name;
    // commas may. The order is free, as the list is sorted on loading.
    static const QString list = QString::fromUtf8(
    "AF;Afganistan|AL;Albania|DZ;Algieria|AD;Andora|AO;Angola|AI;Anguilla|AG;Antigua i Barbuda|"
    "SA;Arabia Saudyjska|AR;Argentyna|AM;Armenia|AW;Aruba|AU;Australia|AT;Austria|AZ;Azerbejdżan|"
    "BS;Bahamy|BH;Bahrajn|BD;Bangladesz|BB;Barbados|BE;Belgia|BZ;Belize|BJ;Benin|BM;Bermudy|"
    "BT;Bhutan|BY;Białoruś|BO;Boliwia|BA;Bośnia i Hercegowina|BW;Botswana|BR;Brazylia|"
    "BG;Bułgaria|BF;Burkina Faso|BI;Burundi|XC;Ceuta|CL;Chile|CN;Chiny|CW;Curaçao|HR;Chorwacja|"
    "CY;Cypr|TD;Czad|ME;Czarnogóra|DK;Dania|DM;Dominika|DO;Dominikana|DJ;Dżibuti|EG;Egipt|"
    "EC;Ekwador|ER;Erytrea|EE;Estonia|ET;Etiopia|FK;Falklandy|PH;Filipiny|FI;Finlandia|FR;Francja|"
    "GA;Gabon|GM;Gambia|GH;Ghana|GI;Gibraltar|EL;Grecja|GD;Grenada|GL;Grenlandia|GE;Gruzja|GU;Guam|"
    "GY;Gujana|GT;Gwatemala|GN;Gwinea|HT;Haiti|ES;Hiszpania|HN;Honduras|HK;Hongkong|IN;Indie|"
    "ID;Indonezja|IQ;Irak|IR;Iran|IE;Irlandia|IS;Islandia|IL;Izrael|JM;Jamajka|JP;Japonia|YE;Jemen|"
    "JO;Jordania|KY;Kajmany|KH;Kambodża|CM;Kamerun|CA;Kanada|QA;Katar|KZ;Kazachstan|KE;Kenia|"
    "KG;Kirgistan|KI;Kiribati|CO;Kolumbia|KM;Komory|CG;Kongo|CD;Kongo, Republika Demokratyczna|"
    "KP;Koreańska Republika Ludowo-Demokratyczna|XK;Kosowo|CR;Kostaryka|CU;Kuba|KW;Kuwejt|LA;Laos|"
    "LS;Lesotho|LB;Liban|LR;Liberia|LY;Libia|LI;Liechtenstein|LT;Litwa|LU;Luksemburg|LV;Łotwa|"
    "MK;Macedonia|MG;Madagaskar|YT;Majotta|MO;Makau|MW;Malawi|MV;Malediwy|MY;Malezja|ML;Mali|"
    "MT;Malta|MA;Maroko|MR;Mauretania|MU;Mauritius|MX;Meksyk|XL;Melilla|FM;Mikronezja|MD;Mołdowa|"
    "MN;Mongolia|NP;Nepal|NL;Niderlandy|DE;Niemcy|NE;Niger|NG;Nigeria|NI;Nikaragua|NU;Niue|"
    "NF;Norfolk|NO;Norwegia|NC;Nowa Kaledonia|NZ;Nowa Zelandia|OM;Oman|PK;Pakistan|PA;Panama|"
    "PY;Paragwaj|PE;Peru|PF;Polinezja Francuska|PL;Polska|PT;Portugalia|CZ;Republika Czeska|"
    "KR;Republika Korei|ZA;Republika Południowej Afryki|CF;Republika Środkowoafryańska|RU;Rosja|"
    "RW;Rwanda|EH;Sahara Zachodnia|RO;Rumunia|SV;Salwador|WS;Samoa|AS;Samoa Amerykańskie|XS;Serbia|"
    "SG;Singapur|SZ;Suazi|SK;Słowacja|SI;Słowenia|US;Stany Zjedn. Ameryki|SD;Sudan|"
    "SS;Sudan Południowy|SY;Syria|CH;Szwajcaria|SE;Szwecja|SH;Święta Helena|TJ;Tadżykistan|"
    "TH;Tajlandia|TW;Tajwan|TZ;Tanzania|TG;Togo|TK;Tokelau|TN;Tunezja|TR;Turcja|TM;Turkmenistan|"
    "UA;Ukraina|UY;Urugwaj|UZ;Uzbekistan|WF;Wallis i Futuna|VA;Watykan|VE;Wenezuela|HU;Węgry|"
    "GB;Wielka Brytania|VN;Wietnam|IT;Włochy|CV;Zielony Przylądek|ZW;Zimbabwe|"
    "AE;Zjednoczone Emiraty Arabskie|XX;Inne");
    return list;
}

// ---- TKontrahentValidation

QString TKontrahentValidation::IsNIPCountryKontrahTypeValid(const QString &NIP, const QString &Country,
                                                           int KontrahType)
{
    // Upper case makes "pl" equal to PL in the comparisons below. The first broken rule supplies
    // the message, and an empty result means the data passed.
    const QString kraj = Country.toUpper();
    const bool ue = TKodKraju::KrajUE(kraj);
    if (KontrahType == TTypFirma::Krajowa && kraj != kPL)
        return QStringLiteral("Firma polska musi mieć kod kraju PL");
    // Counts digits only, so dashes are allowed; the checksum is not tested here.
    if (KontrahType == TTypFirma::Krajowa && digitsOf(NIP).size() != 10)
        return QStringLiteral("NIP firmy polskiej powinien zawierać 10 cyfr");
    // Has to precede the EU tests: with PL on the EU list, FirmaNieUE and PL would otherwise get
    // the message about EU countries.
    if ((KontrahType == TTypFirma::FirmaUE || KontrahType == TTypFirma::FirmaNieUE) && kraj == kPL)
        return QStringLiteral("Kod kraju PL nie może być wybrany dla firmy unijnej lub spoza Unii Europejskiej");
    if (KontrahType == TTypFirma::FirmaUE && !ue)
        return QStringLiteral("Wybrany kod kraju nie należy do firmy z Unii Europejskiej");
    if (KontrahType == TTypFirma::FirmaNieUE && ue)
        return QStringLiteral(
            "Kod kraju należącego do Unii Europejskiej nie może być wybrany dla firmy spoza Unii Europejskiej");
    if (KontrahType == TTypFirma::Indywidualny && !NIP.isEmpty())
        return QStringLiteral("Kontrahent indywidualny nie może mieć wypełnionego pola NIP");
    // Measures the raw text, so separators and spaces count towards the three characters.
    if (KontrahType == TTypFirma::FirmaUE && NIP.size() < 3)
        return QStringLiteral("Firma Unii Europejskiej musi mieć wypełniony NIP");
    return {};
}

// ---- NIP checksum

int SumaWazonaCyfr(const QString &text, int expectedLength, const QList<int> &weights)
{
    // There may be fewer weights than characters, which leaves a check digit out of the sum. -1
    // marks bad input and cannot be mistaken for a sum as long as the weights are not negative.
    if (text.size() != expectedLength || weights.size() > text.size())
        return -1;
    int sum = 0;
    for (int i = 0; i < weights.size(); ++i) {
        const QChar c = text.at(i);
        // Only weighted positions are tested for being digits.
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return -1;
        sum += (c.unicode() - '0') * weights.at(i);
    }
    return sum;
}

bool SprawdzSumeKontrolnaNIP(const QString &NIP)
{
    // Separators and a letter prefix drop out, so "PL 123-456-32-18" is checked as 1234563218.
    const QString nip = digitsOf(NIP).trimmed();
    if (nip.isEmpty() || nip.size() != 10)
        return false;
    // Ten zeros would pass the arithmetic, since the sum 0 leaves remainder 0 and matches the last
    // digit.
    if (nip == QLatin1String("0000000000"))
        return false;
    // Nine weights cover all but the check digit. For 1234563218 the sum is
    // 6+10+21+8+15+24+15+12+7 = 118, and 118 % 11 = 8 equals the last digit, so the number is
    // valid.
    const int sum = SumaWazonaCyfr(nip, 10, {6, 5, 7, 2, 3, 4, 5, 6, 7});
    if (sum < 0)
        return false;
    // A remainder of 10 matches no digit.
    return sum % 11 == nip.at(9).unicode() - '0';
}

} // namespace vask::contractors
