#pragma once

#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <functional>

namespace vask {
class TRegAccess;
}

namespace vask::contractors {

// The columns of the picker's search condition and sort orders, in the
// order of their radio items: 0 NAZWA, 1 NAZWASKR, 2 NIP, 3 REGON, 4 LOGO.
inline constexpr int KolumnaNazwa = 0;
inline constexpr int KolumnaNazwaSkr = 1;
inline constexpr int KolumnaNIP = 2;
inline constexpr int KolumnaRegon = 3;
inline constexpr int KolumnaLogo = 4;
inline constexpr int LiczbaKolumn = 5;
// The column name of an item (a fixed list: nothing else reaches the SQL);
// NAZWA for an index outside it.
QString KolumnaWyszukiwania(int item);

// The search condition of the condition dialog: the column compared by LIKE
// with a pattern. The pattern is bound, with "%", "_" and "\" of the text
// escaped, so a text matches only itself: a leading "%" when any position
// is allowed, the trimmed text, a trailing "%". Without case sensitivity
// the column goes through UPPER and the text is upper-cased. NIP and REGON
// are always compared with case sensitivity.
struct TWarunekWyszukiwania
{
    int Kolumna = KolumnaNazwaSkr;
    QString Tekst;
    bool RozrozniajWielkosc = false;
    bool DowolnaPozycja = false;

    // "(UPPER(NAZWA) LIKE :warunek)": the server's LIKE escapes with "\".
    QString Sql() const;
    QString Wzorzec() const;
};

// What the list restricts and orders by.
struct TWybKontrahStan
{
    int RodzKontr = 2;          // 1 suppliers, 2 recipients, 4 payers, a bit set; 0 any
    int TypKontr = 0;           // the supplier or recipient type; 0 any
    int TypKontrahZELTO = -1;   // the required TYPKONTRAH; -1 any
    bool DoFakturowania = false;
    bool KontrahIDsFilter = false;
    QString KontrahIDs;         // integers separated by commas
    int Sortowanie = KolumnaNazwaSkr;
    TWarunekWyszukiwania Warunek;
};

// The settings the list reads when it is rebuilt.
struct TWybKontrahUstawienia
{
    bool DostawaNaKarte = false;       // BO\DostawaNaKarte
    bool Centrala = false;             // DoCentrali\Centrala
    bool FakturujNaStacji = false;     // CzyFakturowacNaStacji
    bool WZTylkoKontrahFlota = false;  // CzyDoCentraliWZTylkoKontrahVeloxFlota
    bool WZGotowka = false;            // VeloxFlota\DoCentraliWZGotowka
};
TWybKontrahUstawienia CzytajUstawieniaWybKontrah(TRegAccess &reg);

struct TZapytanieWybKontrah
{
    QString sql;          // without ORDER BY: the browse query orders by OrderBy, then ID
    QVariantMap binds;
    QString orderBy;      // the sort column
};

// The identifiers of a KontrahIDs text: every comma-separated part that is
// an integer (blanks around it allowed); other parts are passed over.
QList<qint32> IdentyfikatoryKontrahentow(const QString &text);

// The list statement: active contractors of the kinds asked, with the search
// condition, the identifier list and the fuel-company type, or in invoicing
// mode the contractors with delivery notes waiting for an invoice. Columns:
// ID, AKTYWNY, NAZWA, NAZWASKR, LOGO, NIP, REGON, RODZAJ, NIPBEZKRESEK (the NIP
// without P, L, blanks, "-", ",", ";", ".").
TZapytanieWybKontrah ZbudujZapytanieWybKontrah(const TWybKontrahStan &stan, const TWybKontrahUstawienia &ust);

// The header and caption of the picker for its state; an empty caption
// leaves the window's caption as it is.
struct TNaglowekWybKontrah
{
    QString naglowek;
    QString tytul;
};
// The picker's texts by key (section dlgWybKontrah): the text of a key, the
// default when the texts have none. Without one the defaults are used.
using TTekstWybKontrah = std::function<QString(const char *key, const QString &def)>;
TNaglowekWybKontrah NaglowekWybKontrah(const TWybKontrahStan &stan, const TTekstWybKontrah &txt = {});

// The grid layout of a sort item: the columns in order with their widths in
// pixels, and the incremental-search column (digits only for NIP).
struct TUkladSiatki
{
    QStringList kolumny;  // column names
    QList<int> szerokosci;
    QString kolumnaSzukania;
    bool tylkoCyfry = false;
};
TUkladSiatki UkladSiatki(int sortowanie);
// The grid title of a column: "Nazwa", "Nazwa skr.", "NIP", "Regon", "Logo".
QString TytulKolumny(const QString &kolumna, const TTekstWybKontrah &txt = {});

} // namespace vask::contractors
