#pragma once

// Templates 108, 109 (printer and screen) and 222, 223, 224 (CSV): the
// invoices, WZ and receipts made with a discount card in a period, summed
// per card or per transaction (optionally with the documents' positions),
// limited by customer, customer group and goods. Block 1 is a main row,
// 2 a position, 100 left out with positions, 200 and 210 the positions'
// captions when a document has any, 220 after a document's positions.

#include "reports/common/polawspolne.h"

#include <QDateTime>
#include <QSqlDatabase>
#include <QString>

namespace vask::reports {

inline constexpr quint16 kRapKartaRabWartZ = 108;
inline constexpr quint16 kRapKartaRabWart = 109;
inline constexpr quint16 kRapKartaRabWartZCSV = 222;
inline constexpr quint16 kRapKartaRabWartCSV = 223;
inline constexpr quint16 kRapKartaRabWartCSVPoz = 224;

// The goods-type bits of WybranyTyp.
enum : quint8 { KartaRabPaliwo = 1, KartaRabArtykul = 2, KartaRabPPN = 4, KartaRabUsluga = 8 };

struct TPTSRapKartaRabWart
{
    QDateTime DataOd;
    QDateTime DataDo;
    bool Zbiorczy = true;
    qint32 TypPozTow = 0; // 0 all, 1 group, 2 department, 3 goods item, 4 types
    qint32 WybranyID = 0;
    quint8 WybranyTyp = 0;
    quint8 Sortowanie = 0; // 1 chronological, 2 by card
    bool Pozycje = false;
    qint32 KontrahID = 0;
    qint32 IdGrupaKontr = -1; // -1 not by group, 0 every group
    QString NazwaGrupaKontr;
};

// The dialog's choice as kept under Ustawienia\KartaRabatowa: 42 hex digits.
struct TOpcjeKartaRab
{
    bool NrKart = true;          // summed per card
    bool Pozycje = false;
    qint32 Sortowanie = 1;       // 1 chronological, 2 by card
    bool WszyscyKontrah = true;  // false: the chosen customer
    qint32 KontrahID = 0;
    qint32 PozTow = 0;           // 0 all, 1 group, 2 department, 3 goods item, 4 types
    qint32 DzialID = 0;
    qint32 GrupaID = 0;
    qint32 PozTowID = 0;
    qint32 Typy = KartaRabPaliwo | KartaRabArtykul | KartaRabPPN | KartaRabUsluga;
};
QString ZapiszOpcjeKartaRab(const TOpcjeKartaRab &o);
// A field that is no hex number reads 0.
TOpcjeKartaRab CzytajOpcjeKartaRab(const QString &tekst);

// oqPoz, oqDetailed and oqSum from fixed parts with the filters of the
// record; values bound by name.
QString SQLKartaRabPoz(const TPTSRapKartaRabWart &p);
QString SQLKartaRabDetailed(const TPTSRapKartaRabWart &p);
QString SQLKartaRabSum(const TPTSRapKartaRabWart &p);

struct TRapKartaRabWartEnv
{
    QSqlDatabase db;
    ZrodlaPolWspolnych pola;
};
TRapKartaRabWartEnv &RapKartaRabWartEnv();

void RegisterRapKartaRabWart();

} // namespace vask::reports
