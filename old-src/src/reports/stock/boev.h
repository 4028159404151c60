#pragma once

// The fleet event printouts: template 69 ("BOEvV.IMA" with "BOEvV.TOK"),
// the events of a period as the events browser filters them, a line each;
// template 68 ("BOEv.IMA" with "BOEv.TOK"), one event with its vehicle,
// driver, department, fuel and sales document. Both print a ready-made
// fixed-width event line whose columns are filled with the template
// engine's hard space.

#include "db/records/odabo.h"
#include "printouts/boevprint.h"

#include <QSqlDatabase>
#include <QString>

#include <functional>

namespace vask::reports {

using TPTSBOEvents = printouts::TBOEvPrintParams;

inline constexpr quint16 kBOEvV = printouts::kWzorzecZdarzenBO;
inline constexpr quint16 kBOEv = 68;

// The template engine's hard space, written out as a blank.
inline constexpr QChar kTwardaSpacja = QChar(0x02D9);

// The text cut to 'width' characters or filled with hard spaces: mode 0 the
// fill after the text, 1 before it, 2 on both sides in turn (a text of even
// length gets its first fill after it, an odd one before it).
QString FitText(const QString &text, int width, int mode);

// The session and the VIP rule of the printouts (the program's when
// unset): whether the events of VIP drivers stay hidden (BO\VIP on and the
// user without 64/2).
struct TBOEvEnv
{
    QSqlDatabase db;
    std::function<bool()> UkryjVIP;
};
TBOEvEnv &BOEvEnv();

// Template 68's event line of a record, its columns looked up by id.
QString LiniaZdarzenia(const QSqlDatabase &db, const db::TRecEvBO &e);

// Adds 68 and 69 to the registered printouts (once).
void RegisterBOEv();

} // namespace vask::reports
