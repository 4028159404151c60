#pragma once

// The printout of a cash report RK (template 98, built in; a station's own
// RK.IMA and RK.TOK in the template folder win): the header, the period's
// cash documents line by line in a KP and a KW column (block 1), the takings
// line and the totals. The caller hands a qint32, the RK's id.

#include "core/util/currency.h"
#include "print/printsource.h"

#include <QDateTime>
#include <QSqlDatabase>
#include <QString>

#include <vector>

namespace vask {
class Clock;
class TTemplateFactory;
} // namespace vask

namespace vask::dailyreport {

inline constexpr quint16 kWydrukRK = 98;

class TPrintSourceRK : public TPrintSource
{
public:
    TPrintSourceRK(quint16 templateID, TTemplatePrinter *printer);

    bool SetParams(void *record) override;
    void Open() override;
    void GetField(TFieldToken &token) override;
    bool SkipBlock(const TBlockToken &token) override;
    bool NextBlockRecord(const TBlockToken &token) override;

    QString TekstPola(int n) const;

private:
    struct Linia
    {
        QDateTime Data;
        int TypDok = 0;
        QString NrDok;
        QString Nazwa;
        Currency Kwota;
    };
    void dolicz(const Linia &l);

    qint32 m_rkID = 0;
    bool m_jest = false;
    QDateTime m_od;
    QDateTime m_do;
    QString m_numer;
    Currency m_utarg;
    Currency m_pocz;
    Currency m_konc;
    std::vector<Linia> m_linie;
    size_t m_biezaca = 0;
    Currency m_sumaKP;
    Currency m_sumaKW;
};

// Adds 98 to the factory's built-in table.
void DodajWzorzecRK(TTemplateFactory &factory);

// The session and clock of the printout; the main session and the
// system's clock when not set. Tests.
void SetRKSession(const QSqlDatabase &db);
void SetRKClock(const Clock *clock);

} // namespace vask::dailyreport
