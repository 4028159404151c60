#pragma once

// The goods-receipt printouts of a stored NAGLDOKPRZYCH document: 33 PZ1
// (cashier), 34 PZ2 (manager) and 35 PZ3 (accounting), all with the field
// list PZ.TOK. 33 and 34 list the positions per stock batch with their
// warehouse and fuel data, 35 per receipt position. The caller hands a
// TParamWydrukuPZ. The templates are built in; a station's own copies in
// the template folder win.

#include "core/util/currency.h"
#include "print/printsource.h"
#include "printouts/zbiorwierszy.h"

#include <QSqlDatabase>
#include <QSqlRecord>
#include <QString>

#include <memory>
#include <vector>

namespace vask {
class Clock;
class TTemplateFactory;
} // namespace vask

namespace vask::sales {
class TdmPZData;
}

namespace vask::printouts {

inline constexpr quint16 WydrukPZ1 = 33;
inline constexpr quint16 WydrukPZ2 = 34;
inline constexpr quint16 WydrukPZ3 = 35;

// The parameter record of the receipt printouts, three 32-bit integers.
struct TParamWydrukuPZ
{
    qint32 ID = 0;         // NAGLDOKPRZYCH.ID
    qint32 Duplikat = 0;   // 1 on a reprint
    qint32 SzablonID = WydrukPZ1;
};

// The template of a choice of the printout-type dialog (0 cashier,
// 1 manager, 2 accounting).
quint16 SzablonPZDlaTypu(int typ);

class TPrintSourcePZ : public TPrintSource
{
public:
    TPrintSourcePZ(quint16 templateID, TTemplatePrinter *printer);
    ~TPrintSourcePZ() override;

    bool SetParams(void *record) override;
    void Open() override;
    void Close() override;
    void GetField(TFieldToken &token) override;
    bool SkipBlock(const TBlockToken &token) override;
    bool NextBlockRecord(const TBlockToken &token) override;

    // The text of field n; a column the position query does not have raises
    // std::runtime_error.
    QString TekstPola(int n) const;
    bool Pomin(int blok);
    bool Nastepny(int blok);

private:
    using TZbior = TZbiorWierszy;
    struct TSumy
    {
        Currency ZakupNetto, SprzBrutto, SprzVAT, ZakupVAT, MarzaNetto, MarzaBrutto, Roznica, IloscSprz, IloscZak;
    };
    void otworz(TZbior &z, const QString &nazwa);
    void dodajPozycje();

    TParamWydrukuPZ m_p;
    std::unique_ptr<sales::TdmPZData> m_dm;
    TZbior m_nagl, m_poz, m_stawki, m_liczniki;
    int m_lp = 1;
    TSumy m_sumy;
};

// Prints receipt 'id' with template 33, 34 or 35 through the template
// printer (WinPrint, print title "PZ"); its result, 0 when done.
int DrukujPZ(TTemplatePrinter &printer, quint16 szablon, qint32 id, const QString &drukarka, bool duplikat = false);

// Adds 33, 34 and 35 to the factory's built-in table.
void DodajWzorcePZ(TTemplateFactory &factory);

// The session and the clock (today's date) of the printouts; the main
// session and the system's clock when not set. Tests.
void SetPZSession(const QSqlDatabase &db);
void SetPZClock(const Clock *clock);

} // namespace vask::printouts
