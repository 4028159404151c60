#pragma once

// Fuel stock corrections and their save: the module keeps one position per
// tank (current and target stock), books every decrease on an issue document
// (kind 18, "RN") and every increase on a receipt document (kind 19, "PN"),
// moves the stock batches oldest first and recounts the tanks. The transfers
// between stations and warehouses are a descendant and share all of it.
//
// Units: quantities count hundredths of a litre (Currency with four
// decimals: 1234.56 l is 123456), prices in positions are hundredths of a
// złoty per litre, purchase values złoty with four decimals.

#include "core/util/clock.h"
#include "core/util/currency.h"
#include "fuel/centraladokumentow.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>

namespace vask {
class TTemplatePrinter;
namespace db {
class TOraDBManager;
}
} // namespace vask

namespace vask::fuel {

class TdmKorekty;

inline constexpr int kTypDokRN = 18;
inline constexpr int kTypDokPN = 19;
inline constexpr int kNumeracjaTransakcji = 14;
inline constexpr int kTabelaPozTow = 2;
inline constexpr int kMagazynSprzedazy = 4;
inline constexpr int kBlokadaStanowiska = 1000;
inline constexpr int kSzablonRN = 6;
inline constexpr int kSzablonPN = 185;

struct TPozKorStPal
{
    qint32 Lp = 0;
    qint32 PozTowID = 0;
    qint32 ZbiornikID = 0;
    qint32 MagazynID = 0;
    QString Nazwa;           // the tank's warehouse name
    Currency Jest;           // hundredths of a litre
    Currency MaByc;
    qint32 CenaZakupu = 0;   // hundredths per litre
    qint32 CenaSprzedazy = 0;
    bool PierwszaDostawa = false;

    bool Rozchod() const { return MaByc < Jest; }
    // (target - current) in litres, four decimals.
    Currency RoznicaLitry() const { return (MaByc - Jest).hundredthsToValue(); }
};

struct TPozKorStPalItem
{
    TPozKorStPal Poz;
    Currency ZakupNetto; // złoty, four decimals
};

// The kind of correction and its document marks.
struct TRodzajKorekty
{
    QString Nazwa;
    QString ZnakRozchodu;
    QString ZnakPrzychodu;
};
const QList<TRodzajKorekty> &RodzajeKorekty();

// The save's failure: its text starts with "Zapis:  ".
class EZapisKorekty : public std::runtime_error
{
public:
    explicit EZapisKorekty(const QString &text) : std::runtime_error(text.toStdString()) {}
    QString text() const { return QString::fromStdString(what()); }
};

// The documents one save wrote (0 where none).
struct TWynikZapisu
{
    qint32 PNID = 0;
    qint32 RNID = 0;
    qint32 RNWlascicielaID = 0;
};

// What the printouts get: template, code, the header ID and the variant
// (0 own goods, 1 goods with an owner).
struct TWydrukDokumentu
{
    quint16 Szablon = 0;
    QString Kod;
    qint32 DokID = 0;
    qint16 Wariant = 0;
};

// Settings the module reads once (Dokumenty, DServ, Redu3).
struct TKorStPalUstawienia
{
    bool PNZerowaCenaZakupu = true;
    bool KorektaSlownik = false;
    bool SondyPodlaczone = false;
    bool CenaZakupuZdalnie = false;
    static TKorStPalUstawienia Wczytaj();
};

// The price dialog's arguments and results.
struct TKorStMagCenyArgs
{
    bool ZerowaCenaZakupu = true;
    qint32 PozTowID = 0;
    qint32 CenaZakupu = 0;    // in/out, hundredths
    Currency ZakupNetto;      // in/out, złoty
    Currency Ilosc;           // the difference in litres
    bool PierwszaDostawa = false;
    // The goods stock corrections: the sale price shown (in/out, hundredths),
    // editable, forced; the price already per sale unit.
    bool PokazCeneSprzedazy = false;
    bool EdycjaCenySprzedazy = false;
    bool WymusWpisanieCenySprz = false;
    qint32 CenaSprzedazy = 0;
    bool CenaWJednSprzedazy = false;
};

// The window and dialogs as the module sees them.
class IKorStPalWidok
{
public:
    virtual ~IKorStPalWidok() = default;
    // The tank chooser: a tank ID, 0 when cancelled.
    virtual qint32 WybierzZbiornik() = 0;
    // The probes' tank states: a tank ID (0 cancelled) and its quantity.
    virtual qint32 WybierzStanZbiornika(Currency &ilosc) = 0;
    // The stock dialog; true when confirmed, 'MaByc' the entered target.
    virtual bool EdytujStan(const TPozKorStPal &poz, Currency &MaByc) = 0;
    virtual bool EdytujCeny(TKorStMagCenyArgs &args) = 0;
    virtual void Informacja(const QString &text, const QString &caption) = 0;
    virtual bool Pytanie(const QString &text) = 0;
    virtual void PokazCzekaj(bool widoczne) = 0;
    virtual void Odswiez() = 0;
};

// What the module takes from the program; empty members take the program's.
struct TKorStPalSrodowisko
{
    QSqlDatabase Sesja;                 // not valid: the main session
    db::TOraDBManager *Blokady = nullptr;   // the record locks; null: the program's
    qint32 TerminalID = 0;              // 0: the workstation's number
    qint32 UzytkownikID = 0;
    const Clock *Zegar = nullptr;       // the waits between lock attempts
    std::function<qint32()> KasaID;     // empty: the current till
    // The documents after the save; empty: the template printer.
    std::function<bool(const TWydrukDokumentu &, QString &blad)> Drukuj;
    ICentralaDokumentow *Centrala = nullptr; // with CenaZakupuZdalnie
    std::optional<TKorStPalUstawienia> Ustawienia;
};

class TModKorStPal
{
public:
    explicit TModKorStPal(TKorStPalSrodowisko srodowisko = {});
    virtual ~TModKorStPal();
    TModKorStPal(const TModKorStPal &) = delete;
    TModKorStPal &operator=(const TModKorStPal &) = delete;

    // The first operation: settings, the recount without fuellings, types
    // "MN"/"MP" and marks "D"/"L".
    virtual void Run();
    void Close();

    void SetWidok(IKorStPalWidok *widok) { m_widok = widok; }
    QSqlDatabase Sesja() const { return m_db; }
    const TKorStPalUstawienia &Ustawienia() const { return m_ust; }

    // Positions.
    void NowePozycje(bool zSond);
    void EdytujPozycje(int index);
    void UsunPozycje(int index);
    void Przyczyna(const QString &tekst);
    const QList<TPozKorStPalItem> &Pozycje() const { return m_pozycje; }
    // Adds a position as the window would, without dialogs (the transfers'
    // automatic confirmation and the tests). False for a tank already listed
    // or one that is missing.
    bool DodajPozycje(qint32 zbiornikID, Currency MaByc, qint32 cenaZakupu = -1, Currency zakupNetto = {});

    // The confirmation of the window: the checks, the question, the save.
    // True when saved (the window is then released).
    bool Zatwierdz();
    // The save; raises EZapisKorekty.
    TWynikZapisu Zapisz();

    // Stock recount; in its own transaction unless one is open.
    void PrzeliczStanyPaliw(bool odejmijTankowania);

    // Fields of the documents.
    QString TypTransakcjiRozchodu = QStringLiteral("MN");
    QString TypTransakcjiPrzychodu = QStringLiteral("MP");
    QString ZnakRozchodu = QStringLiteral("D");
    QString ZnakPrzychodu = QStringLiteral("L");
    QString NrDecyzji = QStringLiteral(".");
    qint32 OddzialMagazynID = 0;
    qint32 KategoriaID = 0;
    QString KategoriaNazwa;
    QString KategoriaKod;
    QString Uwagi;
    int RodzajKorekty = 0; // the radio group's item, -1 none
    void UstawZnakiZRodzaju();

    // The error of the last confirmation's refusal, for the window.
    const QString &OstatniKomunikat() const { return m_komunikat; }

    // Attempts of the last row-lock step.
    int ProbyBlokady() const { return m_proby; }

protected:
    // The readings before the save (transfers); true to go on.
    virtual bool PobierzLicznikiPrzedZapisem() { return true; }
    // Extra checks of the descendants before the question; true to go on.
    virtual bool SprawdzPrzedZapisem() { return true; }
    // After the receipt header is written (the readings of the transfers).
    virtual void PoZapisiePN(qint32 /*pnID*/) {}
    virtual QString UwagiDokumentu() const { return Uwagi; }

    IKorStPalWidok *widok() const { return m_widok; }
    QList<TPozKorStPalItem> &pozycje() { return m_pozycje; }
    const Clock &zegarModulu() const { return m_srodowisko.Zegar ? *m_srodowisko.Zegar : systemClock(); }
    void informacja(const QString &text, const QString &caption = QStringLiteral("Informacja"));

private:
    struct Zapis;
    bool SprawdzNrDecyzji(std::optional<Currency> &doZapisuWCentrali);
    std::optional<TPozKorStPalItem> nowaPozycja(qint32 zbiornikID);
    bool pytanieOCeny(TPozKorStPalItem &item, bool dodawanie);
    void zablokujTowary(const QList<qint32> &towary, qint32 wlasciciel);
    void drukuj(const TWynikZapisu &w);

    TKorStPalSrodowisko m_srodowisko;
    QSqlDatabase m_db;
    TKorStPalUstawienia m_ust;
    IKorStPalWidok *m_widok = nullptr;
    QList<TPozKorStPalItem> m_pozycje;
    qint32 m_licznikPozycji = 0;
    QString m_komunikat;
    int m_proby = 0;
};

// The program's pieces the module falls back on.
qint32 WorkstationNumberOr0();
qint32 KasaBiezaca();
// Prints on the template printer (nothing without one); false with the
// printer's error number in 'blad'.
bool DrukujDokumentMagazynowy(const TWydrukDokumentu &d, const QSqlDatabase &db, QString &blad);
// The fuel's last purchase price per litre and sale price, both in
// hundredths, from its latest counting receipt; 0 and 0 when it has none or
// the look-up fails.
void OstatnieCenyPaliwa(const QSqlDatabase &db, qint32 PozTowID, qint32 &CenaZakupu, qint32 &CenaSprzedazy);
// Whole hundredths of a price held with four decimals, half up.
qint64 ZaokrIntCeny(Currency c);

// Kept for the module launcher: the module started at once.
std::unique_ptr<TModKorStPal> UtworzModulKorektPaliwa(TKorStPalSrodowisko srodowisko = {});

} // namespace vask::fuel
