#pragma once

// The printout of a purchase order or demand (template 40, built in; a
// station's own Zamowienie.IMA and Zamowienie.TOK in the template folder
// win): the station, the supplier (or "Region" for a demand), the number and
// dates, the lines with the supplier's codes (block 1) and the total. The
// caller hands a qint32, the order's NAGLZAM.ID.

#include "core/util/currency.h"
#include "print/printsource.h"

#include <QDateTime>
#include <QSqlDatabase>
#include <QString>

#include <vector>

namespace vask {
class TTemplateFactory;
}

namespace vask::purchases {

inline constexpr quint16 kWydrukZamowienia = 40;

class TPrintSourceZamowienie : public TPrintSource
{
public:
    TPrintSourceZamowienie(quint16 templateID, TTemplatePrinter *printer);

    bool SetParams(void *record) override;
    void Open() override;
    void GetField(TFieldToken &token) override;
    bool SkipBlock(const TBlockToken &token) override;
    bool NextBlockRecord(const TBlockToken &token) override;

    QString TekstPola(int n) const;

private:
    struct Linia
    {
        QString Nazwa;
        QString Indeks;
        QString KodDost;
        QString EAN;
        QString JedZak;
        QDateTime DataReal;
        Currency Ilosc;
        Currency Cena; // currency units
        Currency Wartosc;
    };
    qint32 m_id = 0;
    bool m_jest = false;
    QString m_nrDok;
    QDateTime m_dataWyst;
    qint32 m_stan = 0;
    qint32 m_kontrahentID = 0;
    Currency m_wartosc;
    std::vector<Linia> m_linie;
    size_t m_biezaca = 0;
};

// Adds 40 to the factory's built-in table.
void DodajWzorzecZamowienia(TTemplateFactory &factory);

// The printout's session; the main session when not set. Tests.
void SetZamowienieWydrukSession(const QSqlDatabase &db);

// Template 40 of an order on the report printer, titled "Zamówienie"; 0
// printed, else the engine's code (-2 without the program's printer).
int DrukujZamowienie(qint32 zamowienieId);

} // namespace vask::purchases
