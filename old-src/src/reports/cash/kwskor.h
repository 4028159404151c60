#pragma once

// Template 225, the effect of PZ corrections on the own cost of sales
// ("KWSKor.IMA" with "KWSKor.TOK"): the stored own-cost corrections of the
// PZ corrections of a period, a group per correction and receipt line with
// the sales it changed, the group's sum and the total.

#include "core/util/currency.h"

#include <QDateTime>
#include <QList>
#include <QSqlDatabase>
#include <QString>

namespace vask::reports {

inline constexpr quint16 kKWSKor = 225;

struct TPSRapKWSKor
{
    QDateTime OdData;
    QDateTime DoData;
};

struct TWierszKWSKor
{
    qint32 KorID = 0;
    qint32 PozDokPrzychID = 0;
    QString PZKNrDok, Nazwa, NrDokS;
    QDateTime PZKData, DataWystDokS;
    int TypDokS = 0;
    Currency CenaPrzed, CenaPo, Ilosc, WartZakKor;
};

class TdmKWSKor
{
public:
    explicit TdmKWSKor(QSqlDatabase db);
    // By correction, its date, receipt line and sale date. Raises
    // DbException when the query fails.
    QList<TWierszKWSKor> Wiersze(const TPSRapKWSKor &p) const;

private:
    QSqlDatabase m_db;
};

// Adds 225 to the registered printouts (once). The report takes its session
// and sources from BilMagDokEnv().
void RegisterKWSKor();

} // namespace vask::reports
