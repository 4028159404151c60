/*
 * Works out whether a sales document must be printed on the fiscal printer. The station's settings
 * are gathered into one struct, which the decision takes as input, so a caller can also supply its
 * own. Station kinds 0 and 1 follow fixed rules, with delivery notes passed on to the card rule.
 * Higher kinds start from a default that a stored setting may override.
 */
#include "sales/fiskalizacja.h"

#include "core/settings/regaccess.h"
#include "db/session/doclookups.h"
#include "db/session/mainodac.h"

namespace vask::sales {

TFiskalizacjaStacji FiskalizacjaStacji()
{
    // Without global settings the struct keeps its defaults, kind 2 and no ZawszeParagon. Db is
    // left invalid here, which later selects the main session.
    TFiskalizacjaStacji s;
    s.Reg = GlobalRegAccess();
    if (s.Reg) {
        const bool exists = s.Reg->ValueExists(QStringLiteral("Siec"), QStringLiteral("Rodzaj"));
        s.Rodzaj = RodzajStacjiZUstawienia(s.Reg->ReadString(QStringLiteral("Siec"), QStringLiteral("Rodzaj"), QString()),
                                           exists);
        s.ZawszeParagon =
            s.Reg->ReadString(QStringLiteral("Sprzedaz"), QStringLiteral("ZawszeParagon"), QString()) == QLatin1String("1");
    }
    return s;
}

bool CzyFiskalizowacWZFlota(const QString &rodzajTr, const QString &nrKarty, quint8 rodzajStacji)
{
    if (rodzajStacji == 1)
        return rodzajTr == QLatin1String("F");
    if (rodzajStacji != 0 || rodzajTr != QLatin1String("F"))
        return false;
    QString karta = nrKarty;
    karta.remove(QLatin1Char(' '));
    struct Zakres { const char *od; const char *do_; bool fisk; };
    static const Zakres zakresy[] = {
        {"71010000000000", "71010004999999", false}, {"71010005000000", "71014999999999", false},
        {"71016000000000", "71019999999999", false}, {"71015000000000", "71015499999999", false},
        {"71015500000000", "71015999999999", true},  {"71900005800007", "71900005800008", true},
    };
    // Text order equals numeric order as long as the card has 14 digits like the bounds. Card
    // "7101 5600 0000 00" becomes 71015600000000, falls into the fifth range and gives true.
    for (const Zakres &z : zakresy)
        if (karta >= QLatin1String(z.od) && karta <= QLatin1String(z.do_))
            return z.fisk;
    return false;
}

bool CzyFiskalizowacDokument(qint32 kind, qint32 formaPlID, const QString &rodzajTr, qint32 typDotyczy,
                             const QString &nrKarty, const TFiskalizacjaStacji &stacja)
{
    if (stacja.Rodzaj <= 1) {
        if (kind == 1) {
            static const QStringList rodzaje{QStringLiteral("G"), QStringLiteral("X"), QStringLiteral("K"),
                                             QStringLiteral("K1"), QStringLiteral("O")};
            return rodzaje.contains(rodzajTr);
        }
        if (kind == 3)
            return CzyFiskalizowacWZFlota(rodzajTr, nrKarty, stacja.Rodzaj);
        return kind != 4;
    }

    bool wynik = stacja.ZawszeParagon ? kind != 3 && kind != 4 : kind == db::TypDokParagon || kind == 2;
    QString wartosc;
    // Kinds without a setting of their own return the default at once, before the payment form is
    // looked up.
    switch (kind) {
    case 1: wartosc = typDotyczy == 3 ? QStringLiteral("FiskalizowacFVdoWZ") : QStringLiteral("FiskalizowacFV"); break;
    case 3: wartosc = QStringLiteral("FiskalizowacWZ"); break;
    case 4: wartosc = QStringLiteral("FiskalizowacRW"); break;
    case 7: wartosc = QStringLiteral("FiskalizowacPrzelania"); break;
    default: return wynik;
    }
    if (!stacja.Reg)
        return wynik;
    int typ = 0;
    QString nazwa;
    QString indPlat;
    const QSqlDatabase db =
        stacja.Db.isValid() ? stacja.Db : (db::dmMainODAC ? db::dmMainODAC->GetSession() : QSqlDatabase());
    // Only typ is used, to pick the subsection. Kind 1 with typDotyczy 3 and typ 1 reads
    // FiskalizowacFVdoWZ under Sprzedaz\Fiskalizacja\Gotowka; an unlisted typ stays in the parent
    // section.
    db::FormaPlTypNazwa(db, formaPlID, typ, nazwa, indPlat);
    QString sekcja = QStringLiteral("Sprzedaz\\Fiskalizacja");
    switch (typ) {
    case 1: sekcja += QStringLiteral("\\Gotowka"); break;
    case 2: sekcja += QStringLiteral("\\Kredyt"); break;
    case 4: sekcja += QStringLiteral("\\Karta"); break;
    case 8: sekcja += QStringLiteral("\\Czek"); break;
    case 64: sekcja += QStringLiteral("\\BonRolniczy"); break;
    default: break;
    }
    // A value missing from the chosen subsection leaves the default standing; the parent section
    // is not tried instead.
    if (stacja.Reg->ValueExists(sekcja, wartosc))
        wynik = stacja.Reg->ReadBool(sekcja, wartosc, wynik);
    return wynik;
}

bool CzyFiskalizowacDokument(qint32 kind, qint32 formaPlID, const QString &rodzajTr, qint32 typDotyczy,
                             const QString &nrKarty)
{
    return CzyFiskalizowacDokument(kind, formaPlID, rodzajTr, typDotyczy, nrKarty, FiskalizacjaStacji());
}

} // namespace vask::sales
