/*
 * Turns codes, IDs and amounts into the Polish texts shown for documents. Kinds of document,
 * transaction and goods are resolved from tables and constants in memory, while the names of
 * measures, payment forms, users and cars are read from the database by ID through the manager
 * passed in. Amounts given as Currency or QVariant are first rounded to whole grosze, and then
 * share one path that splits off the sign and spells the number in groups of three digits. A
 * lookup that finds nothing yields a fallback text or an empty string.
 */
#include "sales/doctexts.h"

#include "core/log/debugut.h"
#include "core/settings/sharedvalues.h"
#include "db/records/odaauto.h"
#include "db/records/odaformplat.h"
#include "db/records/odamiary.h"
#include "db/records/odausers.h"
#include "db/records/recordtables.h"
#include "db/session/odacdbmanager.h"
#include "db/session/readrecord.h"

#include <QHash>

namespace vask::sales {

namespace {

QString utf8(const char *s)
{
    // A null pointer gives a null QString, so table entries without a text can be passed straight
    // in.
    return s ? QString::fromUtf8(s) : QString();
}

// --- Amount in words ---------------------------------------------------------

const char *const kSetki[] = {"",         "sto ",      "dwieście ", "trzysta ",   "czterysta ",
                              "pięćset ", "sześćset ", "siedemset ", "osiemset ", "dziewięćset "};
// Indexed by the tens digit. The entry for 1 is empty because 10 to 19 take their single word from
// kNascie.
const char *const kDziesiatki[] = {"",
                                   "",
                                   "dwadzieścia ",
                                   "trzydzieści ",
                                   "czterdzieści ",
                                   "pięćdziesiąt ",
                                   "sześćdziesiąt ",
                                   "siedemdziesiąt ",
                                   "osiemdziesiąt ",
                                   "dziewięćdziesiąt "};
const char *const kNascie[] = {"dziesięć ",     "jedenaście ",    "dwanaście ",   "trzynaście ",
                               "czternaście ",  "piętnaście ",    "szesnaście ",  "siedemnaście ",
                               "osiemnaście ",  "dziewiętnaście "};
const char *const kJednosci[] = {"", "jeden ", "dwa ", "trzy ", "cztery ", "pięć ", "sześć ", "siedem ", "osiem ",
                                 "dziewięć "};
// Past "mld" come the next ranks of the long scale, so that any 64-bit
// amount has its words.
const char *const kRzedy[] = {"", "tys. ", "mln ", "mld ", "bln ", "bld "};

// Words of a group of up to three digits; empty for 0.
QString groupWords(int n)
{
    // n must lie in 0..999, or the index runs past the table. For 215 this gives "dwieście ", and
    // the tens digit 1 then adds "piętnaście " and ends the group.
    QString s = QString::fromUtf8(kSetki[n / 100]);
    const int tens = n / 10 % 10, units = n % 10;
    if (tens == 1)
        return s + QString::fromUtf8(kNascie[units]);
    return s + QString::fromUtf8(kDziesiatki[tens]) + QString::fromUtf8(kJednosci[units]);
}

QString wordsOfAbs(quint64 amount, const QString &code)
{
    // The amount is in hundredths: 1234567 splits into 12345 whole units and 67 grosze.
    const quint64 zl = amount / 100;
    const int gr = int(amount % 100);
    QString out;
    if (zl > 0) {
        const QString digits = QString::number(zl);
        // Rounded up so that an incomplete leading group counts: the five digits of 12345 make (5
        // + 2) / 3 = 2 groups.
        const int groups = int((digits.size() + 2) / 3);
        qsizetype pos = 0;
        for (int g = groups - 1; g >= 0; --g) {
            // Only the leading group can be short. For 12345 it takes "12", giving "dwanaście tys.
            // ", and the next takes "345", giving "trzysta czterdzieści pięć ".
            const qsizetype len = (g == groups - 1 && digits.size() % 3) ? digits.size() % 3 : 3;
            const QString w = groupWords(digits.mid(pos, len).toInt());
            pos += len;
            // A group of zeros must drop its rank word as well: 1000000 reads "jeden mln ", with
            // no "tys. " after it.
            if (!w.isEmpty())
                out += w + QString::fromUtf8(kRzedy[g]);
        }
    }
    // Reached when there are no whole units, as the loop above is then skipped.
    if (out.isEmpty())
        out = QStringLiteral("zero ");
    // Without a currency code only the whole units are spelled: the hundredths are left out and
    // the trailing space stays.
    if (code.isEmpty())
        return out;
    // The match is exact and case-sensitive; every other non-empty code gets "zł" and "gr".
    const bool eur = code == QLatin1String("EUR");
    out += eur ? QStringLiteral("EUR ") : QStringLiteral("zł ");
    // groupWords returns nothing for 0, so zero grosze need their own word. Each word carries its
    // trailing space, which is why the unit can be appended directly.
    out += gr == 0 ? QStringLiteral("zero ") : groupWords(gr);
    out += eur ? QStringLiteral("c") : QStringLiteral("gr");
    return out;
}

// A money value (four decimals) in grosze, a half to the even grosz. Worked
// on the raw count, so that the whole currency range fits.
qint64 groszeHalfEven(Currency value)
{
    // With four decimals one grosz is 100 raw units and half is 50. Raw 12350 gives q = 123 and
    // rem = 50; 123 is odd, so it becomes 124. Raw 12450 stays at 124, already even.
    constexpr qint64 perGrosz = Currency::kScale / 100;
    const qint64 r = value.raw();
    qint64 q = r / perGrosz;
    const qint64 rem = r % perGrosz;
    constexpr qint64 half = perGrosz / 2;
    // Division truncates towards zero and rem takes the sign of r, so negatives need the mirrored
    // branch. Parity is tested with != 0 because q % 2 is -1 for a negative odd q.
    if (rem > half || (rem == half && q % 2 != 0))
        ++q;
    else if (rem < -half || (rem == -half && q % 2 != 0))
        --q;
    return q;
}

// --- Transaction kinds -------------------------------------------------------

QString transactionName(const QString &code, const QString &sub)
{
    // Names that depend on the code alone. The hash is built on the first call and reused
    // afterwards.
    static const QHash<QString, QString> plain = [] {
        const std::pair<const char *, const char *> rows[] = {
            {"IW", "Przesunięcie międzymagazynowe MM-"},
            {"IP", "Przesunięcie międzymagazynowe MM+"},
            {"Z", "Zużycie"},
            {"ZZ", "Zniszczenie"},
            {"ZN", "Nagroda"},
            {"ZK", "Korekta zużycia"},
            {"P", "Przeklasyfikowanie"},
            {"R", "Rozchód na reklamę"},
            {"RK", "Korekta rozchodu na reklamę"},
            {"A", "Rozchód na darowiznę"},
            {"AK", "Korekta rozchodu na darowiznę"},
            {"G", "Sprzedaż gotówkowa"},
            {"GK", "Korekta sprzedaży gotówkowej"},
            {"X", "Fakturowana sprzedaż gotówkowa dla firm z grupy kapitałowej ZRT"},
            {"XK", "Korekta fakturowanej sprzedaży gotówkowej dla firm z grupy kapitałowej ZRT"},
            {"F", "Sprzedaż na kartę flotową"},
            {"FK", "Korekta sprzedaży na kartę flotową"},
            {"K1", "Fakturowana sprzedaż na karty płatnicze dla firm z grupy kapitałowej ZRT"},
            {"K2", "Korekta fakturowanej sprzedaży na karty płatnicze dla firm z grupy kapitałowej ZRT"},
            {"K", "Sprzedaż na karty płatnicze"},
            {"KK", "Korekta sprzedaży na karty płatnicze"},
            {"KI", "Wydanie towaru na talon KKI"},
            {"T", "Sprzedaż na faktury terminowe"},
            {"TK", "Korekta sprzedaży na faktury terminowe"},
            {"L", "Faktura zbiorcza do WZ"},
            {"LK", "Korekta faktury zbiorczej do WZ"},
            {"KP", "Wpłata gotówki"},
            {"KW", "Wypłata gotówki"},
            {"Y", "Fakturowana sprzedaż dla rybaków"},
            {"YK", "Korekta fakturowanej sprzedaży dla rybaków"},
            {"D", "Dostawa"},
            {"DK", "Korekta dostawy"},
            {"H", "Dostawa z hurtu"},
            {"HK", "Korekta dostawy z hurtu"},
            {"U", "Wydanie na nagrodę KKI"},
            {"UK", "Korekta wydania na nagrodę KKI"},
            {"O", "Sprzedaż płatna bonem rolniczym"},
            {"OK", "Korekta sprzedaży płatnej bonem rolniczym"},
            {"FFO", "Flota własna ZRT - paliwa benzynowe samochody osobowe"},
            {"FFC", "Flota własna ZRT - paliwa nie benzynowe samochody ciężarowe"},
            {"FFI", "Flota obca"},
            {"ZO", "Zwrot opakowań"},
        };
        QHash<QString, QString> h;
        for (const auto &r : rows)
            h.insert(QString::fromUtf8(r.first), QString::fromUtf8(r.second));
        return h;
    }();
    // This lookup comes first, so a code whose name depends on sub must stay out of the table, or
    // its branch below would never be reached.
    if (const auto it = plain.find(code); it != plain.end())
        return *it;
    // Chooses between two names by whether sub equals key; an empty or unknown sub gets the last
    // one.
    const auto pick = [&](const char *key, const char *withKey, const char *other) {
        return QString::fromUtf8(sub == QLatin1String(key) ? withKey : other);
    };
    // Three outcomes: "I" is stocktaking, "A" a delivery correction, and anything else falls to
    // the general name. MP below mirrors this for receipts.
    if (code == QLatin1String("MN"))
        return sub == QLatin1String("I") ? QStringLiteral("Inwentaryzacja -")
                                          : pick("A", "Korekta dostawy", "Inne rozchody");
    if (code == QLatin1String("MP"))
        return sub == QLatin1String("I") ? QStringLiteral("Inwentaryzacja +")
                                          : pick("A", "Korekta dostawy", "Inne przychody");
    if (code == QLatin1String("C"))
        return pick("PW", "Dostawa wewnętrzna", "Dostawa");
    if (code == QLatin1String("CK"))
        return pick("PW", "Korekta dostawy wewnętrznej", "Korekta dostawy");
    if (code == QLatin1String("W"))
        return pick("WG", "Wydanie gotówkowe WZ", "Wydanie kredytowe WZ");
    if (code == QLatin1String("WK"))
        return pick("WG", "Korekta wydania gotówkowego WZ", "Korekta wydania kredytowego WZ");
    // An empty result tells NazwaTypuTransakcji that the code is unknown.
    return {};
}

using db::readRecord;

} // namespace

// Gives "**" both for a kind with no entry and for an entry without a short name.
QString SkrotTypuDokumentu(quint16 kind)
{
    const DokTypTexts *d = FindDokTyp(kind);
    return d && d->skrot ? utf8(d->skrot) : QStringLiteral("**");
}

QString TytulDokumentu(quint16 kind, const QDateTime &date)
{
    // Kind 1 keeps this title for dates before 1 January 2013 and for an invalid date; from that
    // day on it takes the title in the table, like the other kinds.
    if (kind == 1 && (!date.isValid() || date.date() < QDate(2013, 1, 1)))
        return QStringLiteral("FAKTURA VAT");
    const DokTypTexts *d = FindDokTyp(kind);
    return d && d->tytul ? utf8(d->tytul) : QStringLiteral("NIE ZDEFINIOWANY");
}

// "G" gives "G - Sprzedaż gotówkowa", while an unknown code comes back alone, so the caller still
// has something to show.
QString NazwaTypuTransakcji(const QString &code, const QString &subKind)
{
    const QString name = transactionName(code, subKind);
    return name.isEmpty() ? code : code + QStringLiteral(" - ") + name;
}

// Expects exactly one bit. A combination such as 3 matches no case and gives an empty string.
QString NazwaTypuTowaru(quint16 bit)
{
    switch (bit) {
    case 1: return QStringLiteral("Paliwo");
    case 2: return QStringLiteral("Artykuł");
    case 4: return QStringLiteral("PPN");
    case 8: return QStringLiteral("Usługa");
    case 16: return QStringLiteral("Komplet");
    case 32: return QStringLiteral("Opakowanie");
    case 64: return QStringLiteral("Surowiec");
    case 128: return QStringLiteral("Złożony");
    default: return {};
    }
}

// The amount is in hundredths: -150 with "PLN" gives "minus jeden zł pięćdziesiąt gr".
QString KwotaSlownie(qint64 grosze, const QString &currencyCode)
{
    // The magnitude unsigned: the lowest qint64 has no positive twin.
    if (grosze < 0)
        return QStringLiteral("minus ") + wordsOfAbs(0 - quint64(grosze), currencyCode);
    return wordsOfAbs(quint64(grosze), currencyCode);
}

QString KwotaSlowniePLN(Currency value)
{
    return KwotaSlownie(groszeHalfEven(value), QStringLiteral("PLN"));
}

QString KwotaSlownieVariant(const QVariant &value, const QString &currencyCode)
{
    Currency c;
    // The type must be Currency itself, since canConvert also accepts types that merely have a
    // conversion registered. An exact value is taken over without passing through text.
    if (value.canConvert<Currency>() && value.metaType() == QMetaType::fromType<Currency>()) {
        c = value.value<Currency>();
    } else {
        // Text comes first, even for floating-point values; the binary value is used only when its
        // text does not parse. If neither way applies, c keeps its default-constructed value.
        const auto parsed = Currency::fromDecimalString(value.toString().trimmed());
        if (parsed)
            c = *parsed;
        else if (value.typeId() == QMetaType::Double || value.typeId() == QMetaType::Float)
            c = Currency::fromExtended(value.toDouble());
    }
    return KwotaSlownie(groszeHalfEven(c), currencyCode);
}

// A measure that cannot be read is shown as "Szt.", unlike the lookups below, which return an
// empty string.
QString NazwaMiary(qint32 id, db::TOraDBManager *manager)
{
    db::TRecMiary r;
    return readRecord(db::TableIds::Miary, id, r, manager) ? r.Nazwa.text() : QStringLiteral("Szt.");
}

QString NazwaFormyPl(qint32 id, db::TOraDBManager *manager)
{
    db::TRecFormPlat r;
    return readRecord(db::TableIds::FormPlat, id, r, manager) ? r.Nazwa.text() : QString();
}

// First name, a space, then surname. The space is added only when the record was read, so a failed
// lookup is truly empty.
QString NazwaUzytkownika(qint32 id, db::TOraDBManager *manager)
{
    db::TRecUzytkownik r;
    return readRecord(db::TableIds::Uzytkownik, id, r, manager) ? r.Imie.text() + QLatin1Char(' ') + r.Nazwisko.text()
                                                                 : QString();
}

// Reads the same car record as NrInwAuta but returns another field; each call does its own read.
QString NrRejAuta(qint32 id, db::TOraDBManager *manager)
{
    db::TRecAuto r;
    return readRecord(db::TableIds::Auto, id, r, manager) ? r.NrRej.text() : QString();
}

QString NrInwAuta(qint32 id, db::TOraDBManager *manager)
{
    db::TRecAuto r;
    return readRecord(db::TableIds::Auto, id, r, manager) ? r.NrInw.text() : QString();
}

} // namespace vask::sales
