#pragma once

// Meter readings at fuel deliveries: the totalizer of every dispenser nozzle
// that sells a delivered fuel (POZTOW.OPCJE bit 256) is recorded with the
// goods receipt in PZ_LICZNIKI, read automatically from the dispensers that
// report their totalizers (the dispenser server answers in TMPTOTAL) or
// entered by hand. Every step goes to DostawaPaliwaLiczniki.log (30 files).
//
// Units: TMPTOTAL holds hundredths of a litre; the readings (Total) and
// PZ_LICZNIKI.LICZNIK hold litres with two decimals. Status 1 read
// automatically, 2 entered by hand.
//
// The waits (500 ms steps, 20 s per dispenser) run on the given clock while
// events are served. Database errors raise db::DbException; the module opens
// no transaction of its own.

#include "core/util/clock.h"
#include "core/util/currency.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>

#include <functional>
#include <memory>
#include <stdexcept>
#include <vector>

namespace vask {
class TVASKlog;
}
namespace vask::forecourt {
class TForecourt;
struct TAppDisp;
} // namespace vask::forecourt

namespace vask::sales {

// One row of the readings being edited (vLiczniki).
struct TOdczytLicznika
{
    qint32 PZLicznikiID = 0; // 0 not saved yet
    qint32 IDDisp = 0;
    QString Opis;            // the fuel's name
    qint32 IDWaz = 0;
    Currency Total;          // litres
    qint32 IDZb = 0;
    qint32 PozTowID = 0;
    qint32 NrDisp = 0;
    qint32 Status = 0;
};

// "automatyczny", "ręczny" or the number.
QString StatusLicznikaTekst(qint32 status);
// The reading as the grid shows it (",0.00").
QString LicznikTekst(Currency total);

// A saved reading for the printout.
struct TLicznikPZ
{
    QString NazwaSkr;
    qint32 DystrybutorNr = 0;
    qint32 WazID = 0;
    Currency Licznik;
    qint32 Stan = 0;
};
// The readings of a receipt by fuel short name, dispenser number, nozzle.
std::vector<TLicznikPZ> LicznikiPZ(const QSqlDatabase &db, qint32 NaglDokPrzychID);

class TPZLiczniki
{
public:
    TPZLiczniki(const QSqlDatabase &db, forecourt::TForecourt &dystrybutory, const Clock &clock = systemClock());
    ~TPZLiczniki();

    qint32 NaglDokPrzychID() const { return m_naglId; }
    void SetNaglDokPrzychID(qint32 id);
    bool Wymagane = false;
    bool LicznikiZostalyJuzPobrane = false;
    bool EdycjaWszystkichLicznikowWymagaUprawnienia = false;

    // The dialog of the readings (the forms library supplies it): true on OK.
    // 'edycjaZapisanych' hides "Pobierz liczniki ponownie".
    using TDialog = std::function<bool(TPZLiczniki &liczniki, bool edycjaZapisanych)>;
    static void SetDialog(TDialog dialog);

    bool Przygotuj(const QList<qint32> &PoztowLista);
    bool CzyJakisDystrybutorTankuje();
    bool Pobierz();
    bool DialogPobierzLiczniki();
    QString WeryfikacjaOK();
    bool Zapisz();
    bool Wczytaj();
    void WyczyscDane();
    std::vector<TLicznikPZ> OpenPZLiczniki();
    bool UprawinienieDoEdycjiLicznika() const;
    // Whether the row may be edited; else the message to show.
    bool MoznaEdytowac(int row, QString *komunikat) const;
    // The value entered in the single-reading dialog; the status stays.
    void UstawTotal(int row, Currency total);

    const std::vector<TOdczytLicznika> &Odczyty() const { return m_rows; }
    bool EdycjaZapisanych() const { return m_edycjaZapisanych; }
    void Log(const QString &text);

private:
    QSqlDatabase m_db;
    forecourt::TForecourt &m_disp;
    const Clock &m_clock;
    qint32 m_naglId = 0;
    QList<qint32> m_towary;
    std::vector<forecourt::TAppDisp *> m_uczestnicy;
    std::vector<TOdczytLicznika> m_rows;
    bool m_edycjaZapisanych = false;
    std::unique_ptr<TVASKlog> m_log;
};

} // namespace vask::sales
