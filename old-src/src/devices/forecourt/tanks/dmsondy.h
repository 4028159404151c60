#pragma once

#include "core/util/clock.h"

#include <QDate>
#include <QSqlDatabase>
#include <QString>

#include <memory>
#include <mutex>
#include <vector>

namespace vask {
class TRegAccess;
}

namespace vask::forecourt {

class TObslugaSond;

// A time as a probe driver gives it: a minute of 60 or more can come.
struct TCzasSondy
{
    int Godzina = 0;
    int Minuta = 0;
    int Sekunda = 0;
};

// One tank's inventory in the probe runner. ZBState and ZBNr are read and
// written under the runner's inventory lock (InventoryLock()).
struct PSInventory
{
    qint16 ZBState = 0;
    qint32 ZBNr = 0;       // probe number
    qint32 ID = 0;         // tank
    qint32 PoztowID = 0;
    qint32 MagID = 0;
    qint32 ProdID = 0;
    qint16 NN = 0;
    QDate Data;
    TCzasSondy Czas;
    qint32 Volume = 0;     // hundredths of a litre
    qint32 TCVolume = 0;
    qint32 Ullage = 0;
    qint32 Height = 0;     // hundredths of a millimetre
    qint32 Water = 0;
    qint32 Temperature = 0; // hundredths of a degree
    qint32 WaterVol = 0;
    bool Aktywny = false;
};

// One delivery a probe detected.
struct PSDelivery
{
    qint32 ID = 0;
    qint32 ZBID = 0;
    qint32 ZBNr = 0;
    QDate startData;
    TCzasSondy startCzas;
    QDate stopData;
    TCzasSondy stopCzas;
    qint32 IloscDostawy = 0;
    qint32 IloscTCDostawy = 0;
    qint16 NN = 0;
    qint32 StartVolume = 0, StartTCvolume = 0, StartWater = 0, StartTemp = 0;
    qint32 EndVolume = 0, EndTCvolume = 0, EndWater = 0, EndTemp = 0;
    qint32 StartHeight = 0, EndHeight = 0;
};

// The moment of a probe's date and time (a minute above 59 taken as 59).
QDateTime MomentSondy(const QDate &data, TCzasSondy &czas);

std::recursive_mutex &InventoryLock();

// The volume multiplier of a probe: "ZbNr_<n>" of section SONDY/Mnoznik in
// the settings the hosting process gives (SetMnoznikRegAccess), written as 1
// when missing, kept within 1 to 100; 1 without such settings (the office).
int MnoznikZbiornika(int ZbNr);
void SetMnoznikRegAccess(TRegAccess *reg);

// One active probe of the configuration.
struct TSondaKonf
{
    qint32 ID = 0; // running number from 1
    qint32 Aktywny = 0, ZbiornikID = 0, Typ = 0, NrSondy = 0, NrRS = 0;
    qint32 Param1 = 0, Param2 = 0, Param3 = 0, Param4 = 0, Stan = 0;
};

// The probe tables on one session. The office uses the process-wide one
// (DajDmSondy) on its main thread; the runner a module of its own.
class TdmSondy
{
public:
    explicit TdmSondy(QSqlDatabase db = QSqlDatabase(), const Clock &clock = systemClock());

    void SetSession(QSqlDatabase db) { m_db = std::move(db); }
    QSqlDatabase Session() const { return m_db; }
    // The runner whose lists SaveInventoryToDB and SaveDeliveryToDB store and
    // whose operations GetInv, GetZbInv and RunCommand reach; none in the
    // office.
    void SetRunner(TObslugaSond *runner) { m_runner = runner; }

    // Reloads the active probes; errors leave the list as far as it was read.
    void GetConfig();
    const std::vector<TSondaKonf> &Sondy() const { return m_sondy; }

    PSInventory *GetInv(int ZbNr);
    PSInventory *GetZbInv(int ZbiornikID);
    bool RunCommand(quint8 SComm);
    // Never raises: a failure is rolled back and logged.
    void SaveInventoryToDB(bool Setflg_SondyWaitingForData);
    void SaveDeliveryToDB();

    bool ZapiszDostawe(int sondaNR, qint32 ProdID, const QDateTime &StartData, const QDateTime &EndData,
                       qint32 StartVolume, qint32 StartTCvolume, qint32 StartWater, qint32 StartTemp,
                       qint32 EndVolume, qint32 EndTCvolume, qint32 EndWater, qint32 EndTemp, qint32 StartHeight,
                       qint32 EndHeight);
    // A manual inventory row; false, with nothing written, for a tank
    // without a probe row; an error is rolled back and reaches the caller.
    bool AktualizujOdczytZSondy(qint32 ZbiornikID, qint32 StanPaliwa, qint32 StanPaliwa15, qint32 Temperatura,
                                qint32 PoziomWody, qint32 WysokoscLaty);
    bool SondaFizycznieJestPodlaczona(qint32 ZbID, bool TakJesliJestOdczytReczny);
    int IleSondJestPodlaczonych();
    bool ListaZbiornikowBezSondNieaktualneOdczyty(QString &listaOpis, int Godzina = 1);
    bool GetZbiornikInfo(int NumerZBzSond, qint32 &PoztowID, qint32 &ZbiornikID, qint32 &MagazynID, bool &Aktywny,
                         bool &SondaPodlaczona);
    qint32 GetDispID(int TypDispDrv);
    void TruncateInventory();

    static bool RecznaAktualizacjaOdczytowZSond();
    static void SetRecznaAktualizacjaOdczytowZSond(bool isON);

    const QString &LastError() const { return m_error; }

private:
    qint32 ZbIDSondy(int sondaNR);
    qint32 ProdIDSondy(int sondaNR);
    bool deliveryStored(const QDateTime &start, const QDateTime &end, qint32 zbId, int zbNr);
    void insertDelivery(int zbNr, qint32 zbId, qint32 prodId, const QDateTime &start, const QDateTime &end,
                        const PSDelivery &d);

    QSqlDatabase m_db;
    const Clock &m_clock;
    TObslugaSond *m_runner = nullptr;
    std::vector<TSondaKonf> m_sondy;
    QString m_error;
};

// The process-wide module on the main session, made on first use.
TdmSondy &DajDmSondy();
void FreeDmSondy();

} // namespace vask::forecourt
