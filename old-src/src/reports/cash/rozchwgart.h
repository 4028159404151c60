#pragma once

// Templates 186 (printer and screen) and 187 (CSV), the issues by article:
// the chosen articles' document and till-receipt positions of a period,
// summed per date window (the whole period, a day, 7 or 30 days) with the
// report's totals. Block 1 is an article, 2 a date window, 3 its rows and
// 103 a row's detail line (left out unless detailed).

#include "core/util/currency.h"
#include "goods/pickers/wyborpt.h"
#include "reports/common/polawspolne.h"

#include <QDateTime>
#include <QSqlDatabase>
#include <QString>

#include <array>

namespace vask::reports {

inline constexpr quint16 kRozchWgArt = 186;
inline constexpr quint16 kRozchWgArtCSV = 187;

// The document kinds of typDok, in its order.
enum TRozchArtDok : int {
    RozchArtFVPojedyncze = 0,
    RozchArtFVZbiorcze,
    RozchArtWZ,
    RozchArtRW,
    RozchArtParagony,
    RozchArtNiedobory,
    RozchArtNoty,
    RozchArtDokumentow
};

struct TPTSRozchArt
{
    QDateTime DataOd;
    QDateTime DataDo;
    std::array<bool, RozchArtDokumentow> typDok{};
    goods::TWybraneTowary vtTowary;
    bool RapSzczegolowy = true;
    qint32 PrzedzialDat = 0; // days: 0, 1, 7 or 30
    bool FVZPar = false;
};

// The statement from fixed parts for the chosen kinds; empty when none is
// chosen. Binds :DataOd, :DataDo and :Towary (the ids as an integer array).
QString SQLRozchWgArt(const TPTSRozchArt &p);

// The session and the common fields' sources (the program's when unset).
struct TRozchWgArtEnv
{
    QSqlDatabase db;
    ZrodlaPolWspolnych pola;
};
TRozchWgArtEnv &RozchWgArtEnv();

void RegisterRozchWgArt();

} // namespace vask::reports
