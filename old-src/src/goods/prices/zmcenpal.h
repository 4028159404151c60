#pragma once

// The fuel price change: a new gross price (and optionally one in euro) of a
// fuel into its goods record, every stock batch with stock, a markdown
// document of kind 3 and the hoses of the dispensers; on closing, the
// dispenser server and the price files other programs read.
//
// The module object TModulZmianyCenPaliw lives from the menu action until the
// dialog closes; TdmZmCenPal holds the dialog's queries, checks and files;
// TZmCenPalDialog is what the dialog's buttons do. Prices are integer
// hundredths. Database errors come as db::DbException.

#include "core/util/clock.h"
#include "core/util/currency.h"
#include "goods/prices/zmianacen.h"

#include <QDateTime>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

namespace vask::db {
class TOraDBManager;
}
namespace vask::forecourt {
class TForecourt;
}

namespace vask::goods {

// The settings the change reads (defaults as a station without them has).
struct TUstawieniaZmCenPal
{
    qint32 TerminalID = 0;                 // Siec\TerminalID: the lock's holder
    bool Warsztat = false;                 // Siec\Rodzaj WARSZTAT or OLEJ
    bool SterowanieDystrybutorow = true;   // Siec\StacjaKonf\SterowanieDystrybutorow
    bool AltZmianaCenPaliw = false;        // \WORKSTATIONS\DSERV Mirowan\AltZmianaCenPaliw
    bool PolaczenieDB = true;              // Server_Dystrybutorow\PolaczenieDB
    bool NierozliczoneTankZezwalaj = false; // DystrybutorySprzedaz\NierozliczoneTankZezwalajNaZmianeCenPaliw
    bool RozoReraroru = false;             // Siec\StacjaKonf\RozoReraroru
    bool WielowalutowoscON = false;        // Wielowalutowosc\WielowalutowoscON
    bool DystrCenaEuro = false;            // Wielowalutowosc\DystrCenaEuro
    bool CenyPaliwDoPliku = false;         // Sprzedaz\CenyPaliwDoPliku
    QString CenyPaliwDoPlikuPath;          // Sprzedaz\CenyPaliwDoPlikuPath, as stored
};

// Texts of the module (section "cZmCenPa") and of the dialog ("dlgZmCenPal").
QString TekstBrakPolaczenia();
QString TekstCzyZmienicCenePaliwa(bool warsztat);
QString TekstRozliczTankowania();
QString TekstCzekajNaRozoReraroru();

class TModulZmianyCenPaliw
{
public:
    // 'forecourt' and 'manager' are not owned (the program's when null).
    TModulZmianyCenPaliw(QSqlDatabase session, TUstawieniaZmCenPal ust, TKomunikatyCen k,
                         forecourt::TForecourt *forecourt = nullptr, db::TOraDBManager *manager = nullptr,
                         const Clock *clock = nullptr);

    // The connection check and the first refresh: false (after the warning)
    // when the dialog must not open.
    bool Run();
    // Refreshes all dispensers; run once, when the module ends.
    void Close();

    // Asks, then under the goods record's lock sets the price of the goods
    // record, of its batches with stock (the euro price only when CenaEuro >
    // 0) and records the re-priced batches in a markdown document, all in
    // one transaction; after the commit the hoses get the price (the euro one
    // with multi-currency and DystrCenaEuro on). False when the answer was No.
    // A database failure rolls it all back and comes as db::DbException.
    bool ZmienCenePaliwa(qint32 PozTowID, qint32 Cena, qint32 CenaEuro);
    // Pushes the prices to the dispenser server when a price was changed and
    // the dispenser list exists, and then tells a plugged-in cash kiosk of
    // them (ZglosNoweCenyZuveraza); true when a price was changed.
    bool WyslijCenyNaDystrybutory();

    bool ZmianaCen() const { return m_zmiana; }
    // The markdown document of the last change (0: none was written).
    qint32 PrzecenaID() const { return m_przecenaID; }
    const TUstawieniaZmCenPal &Ustawienia() const { return m_ust; }
    const TKomunikatyCen &Komunikaty() const { return m_k; }

private:
    forecourt::TForecourt &fc() const;

    QSqlDatabase m_db;
    TUstawieniaZmCenPal m_ust;
    TKomunikatyCen m_k;
    forecourt::TForecourt *m_forecourt;
    db::TOraDBManager *m_manager;
    const Clock *m_clock;
    bool m_zmiana = false;
    bool m_zamkniety = false;
    qint32 m_przecenaID = 0;
};

struct TPaliwoWiersz
{
    qint32 ID = 0;
    QString Nazwa;
    qint32 CenaSprzedazy = 0;
    qint32 CenaSprzedazyEuro = 0;
    qint64 Opcje = 0;
};

class TdmZmCenPal
{
public:
    explicit TdmZmCenPal(QSqlDatabase session, const Clock *clock = nullptr);

    // The active fuels by name.
    std::vector<TPaliwoWiersz> Paliwa() const;
    // KursPrzych of the currency named "Euro", "EUR" or "EU"; 0 when none.
    Currency KursEuro() const;
    // "Suger.: " and the price divided by the rate, half up to 2 decimals;
    // empty when the rate is not above 0.
    static QString SugerowanaCena(qint32 Cena, Currency kurs);
    // A sale of the self-service terminal in progress: a live TANK_TR row
    // that started within the last 120 minutes. A failed query counts as none.
    bool SprzedazNaRozoReraroru() const;
    // Fuellings of the fuel with a unit price above 0.
    bool SaTankowaniaZCena(qint32 PozTowID) const;
    // Deletes every fuelling in state 2 that no sales position refers to,
    // committed at once; a failure is only logged.
    void UsunTankowaniaBezSprzedazy();

    // ceny.txt and ceny_ext.txt in the folder (made when missing): one line
    // per active fuel by name, code page 1250, CR LF after each line,
    // "0,00". False when a file could not be written.
    bool ZapiszPlikiCen(const QString &folder) const;
    // kurs_<skrot>.txt per active currency with a non-blank code: KursPrzych
    // as "0,0000". A code that is not a safe file name is skipped and logged.
    bool ExportKursuWalut(const QString &folder) const;

    // The folder of the price files on this machine, ending with a separator.
    static QString FolderPlikow(const QString &ustawienie);

private:
    QSqlDatabase m_db;
    const Clock *m_clock;
};

// What the dialog's "Ustaw cenę" and its closing do.
class TZmCenPalDialog
{
public:
    enum Wynik { Zmieniona, Odmowa, PozaZakresem, Tankowania, SprzedazTerminala };

    TZmCenPalDialog(TModulZmianyCenPaliw &modul, TdmZmCenPal &dm);

    // Waits in window messages for a time in milliseconds (an event loop
    // with a timer unless replaced).
    std::function<void(int ms)> Czekaj;

    // The dialog's opening warning, shown when a terminal sale runs.
    void OstrzezenieNaOtwarcie();
    // "Ustaw cenę" for a fuel with the edits' values (the euro one used with
    // multi-currency on). PozaZakresem: a value the prices cannot hold, nothing
    // changed (the dialog shows the edit's range warning). Tankowania and
    // SprzedazTerminala have shown their warning.
    Wynik UstawCene(qint32 PozTowID, Currency edCena, Currency edCenaEuro);
    // Closing: the push to the dispenser server after a change, the module's
    // end and, when set, the price and rate files. Errors end a step silently.
    void Zamknij();

    bool CenaZostalaZmieniona() const { return m_zmieniona; }

private:
    TModulZmianyCenPaliw &m_modul;
    TdmZmCenPal &m_dm;
    bool m_zmieniona = false;
    bool m_zamkniety = false;
};

} // namespace vask::goods
