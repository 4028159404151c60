#pragma once

// The customer-specific logo numbering: logos of credit and term customers
// taken from a range of whole numbers (Kontrahenci\TypLogo "PIRUM", the range
// Kontrahenci\LogoOd to Kontrahenci\LogoDo, both kept as text). With another
// TypLogo, or an end of the range empty, nothing is checked or given.

#include "db/sql/sqlquery.h"

#include <QSqlDatabase>
#include <QString>

namespace vask {
class TRegAccess;
}

namespace vask::contractors {

namespace WynikLogoPirum {
inline constexpr int Poprawne = 0;      // acceptable, or the numbering is off
inline constexpr int PozaZakresem = 1;
inline constexpr int NieLiczba = 2;
inline constexpr int Zajete = 3;        // another contractor holds it
} // namespace WynikLogoPirum

class TdmPirumLogo
{
public:
    // 'reg' the global settings; the count runs on 'session'.
    TdmPirumLogo(const QSqlDatabase &session, TRegAccess &reg);

    // One of WynikLogoPirum. Database errors raise db::DbException.
    int SprawdzLogoPirum(const QString &Logo, qint32 KontrahID);
    // The next logo of the range held by no contractor but 'KontrahID',
    // searched upwards from Kontrahenci\PIRUMLastLogo and wrapping to LogoOd;
    // written back to PIRUMLastLogo. Empty when the range is full.
    void NadajLogoPirum(qint32 KontrahID, QString &Logo);

private:
    bool wlaczone(QString &od, QString &doo);
    bool zajete(const QString &logo, qint32 kontrahId);

    TRegAccess &m_reg;
    db::SqlQuery quLogo; // prepared once
};

// The program's instance on the main session and the global settings, made
// on first use and kept for the run; null without them. Main thread only.
TdmPirumLogo *dmPirumLogo();
void ZwolnijDmPirumLogo();

} // namespace vask::contractors
