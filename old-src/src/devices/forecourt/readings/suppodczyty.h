#pragma once

// The queries of the tank and meter readings: the tanks with their book
// stock, the last daily report and its closing differences, the probe
// inventory of a tank, the hoses with their fuels, the totalizers the
// dispenser server answered in TMPTOTAL and the meters of the latest
// reading. Quantities in hundredths of a litre. A failed read raises
// db::DbException.

#include "db/records/odaodczyty.h"

#include <QDateTime>
#include <QSqlDatabase>
#include <QString>

#include <map>
#include <optional>
#include <utility>
#include <vector>

namespace vask::forecourt {

struct TZbiornikOdczytu
{
    qint32 ZbiornikID = 0;
    qint32 MagazynID = 0;
    QString M_Nazwa, M_Nr, M_Symbol, PT_Nazwa, IndTow, KodKresk;
    qint64 Ilosc = 0; // book stock: the tank warehouse's batches
    qint64 StanMax = 0;
    qint32 PozTowID = 0;
};

struct TOstatniRaportD5
{
    qint32 ID = 0;
    QDateTime DataOd, DataDo;
    qint32 NagOdczytyOdID = 0;
    qint32 NagOdczytyDoID = 0;
};

// A tank's SONDAINVENTORY row; Volume unset when the column is null.
struct TInwentarzZbiornika
{
    qint32 SondaNr = 0, MagID = 0, ZbState = 0;
    std::optional<qint32> Volume;
    qint32 TCVolume = 0, Ullage = 0, Height = 0, Water = 0, Temperature = 0, WaterVol = 0;
};

// A hose of POLZBDISP with its fuel, price, VAT rate and dispenser number;
// what is not found stays empty.
struct TWazOdczytu
{
    qint32 IdZb = 0, IdDisp = 0, IdWaz = 0;
    qint32 TotalizerIlosc = 0;
    qint32 PozTowID = 0;
    QString IndTow, PozTowNazwa, KodKresk;
    qint32 CenaJedn = 0;
    qint16 VatWartProc = 0;
    qint32 DystrNrUzytk = 0;
    bool AutomatTotal = false; // the dispenser reports its totalizers
};

// One row of ODCZYTYZBIORNIKISONDY.
using TOdczytZbiornikaSondy = db::TRecOdczytyZbiornikiSondy;

using TKluczWeza = std::pair<qint32, qint32>; // dispenser, hose

// A fetched totalizer of TMPTOTAL with its hose's tank, fuel and dispenser.
struct TPobranyLicznik
{
    qint32 IdDisp = 0, IdWaz = 0, IdZb = 0;
    qint64 AktTotalizerIlosc = 0;
    qint32 PaliwoID = 0;
    QString IndTow, PozTowNazwa;
    qint32 CenaSprzedazy = 0;
    qint32 UserDispID = 0;
};

class TdmSuppOdczyty
{
public:
    explicit TdmSuppOdczyty(QSqlDatabase db);
    QSqlDatabase Session() const { return m_db; }

    // Every fuel tank, in the order of its ID.
    std::vector<TZbiornikOdczytu> squZbiorniki();
    // The daily report (TypRap 1) with the latest DataDo.
    std::optional<TOstatniRaportD5> squGetLastD5();
    // Per tank of the reading: StanEwidencyjny - StanFaktyczny.
    std::map<qint32, qint64> squStanyDelta(qint32 pOdczytID);
    std::optional<TInwentarzZbiornika> oqGetVolZsond(qint32 zbId);
    void osqlInsZbiornikiSonda(const TOdczytZbiornikaSondy &row);
    // The meters of the latest reading (latest Data, lowest ID among equal).
    std::map<TKluczWeza, qint32> oqLastLiczniki();

    // The hoses of POLZBDISP, by dispenser and hose.
    std::vector<TWazOdczytu> squWeze();

    // TMPTOTAL: the answers of the dispenser server.
    void UsunPobraneLiczniki();
    std::map<TKluczWeza, qint64> PobraneLiczniki();

    // Every SONDAINVENTORY row, by probe number (OdczytID left 0).
    std::vector<TOdczytZbiornikaSondy> oqSondaInventory();
    // TMPTOTAL joined with the hoses, by dispenser and hose.
    std::vector<TPobranyLicznik> oqTotals();
    // The hoses of dispensers whose parameters, blanks removed, are
    // "TOTAL=N", with their stored totalizer (AktTotalizerIlosc).
    std::vector<TPobranyLicznik> oqWezeBezTot();

private:
    QSqlDatabase m_db;
};

} // namespace vask::forecourt
