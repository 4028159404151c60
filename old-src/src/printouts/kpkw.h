#pragma once

// The cash documents' printouts: a KP or KW with its positions in złoty and
// in foreign currencies (39 KPKW, 52 KPKW6, and 211 KWKPNaFiskalnej<width>
// filled into lines for the fiscal printer) and the bank transfer form of a
// KW (83 Przelew). The caller hands a cash::TParamWydrukuKPKW. All
// templates are built in; a station's own copies in the template folder win.

#include "core/util/currency.h"
#include "print/printsource.h"

#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

namespace vask {
class Clock;
class TTemplateFactory;
} // namespace vask

namespace vask::cash {
class TdmKPKWEngine;
}

namespace vask::printouts {

class TPrintSourceKPKW : public TPrintSource
{
public:
    TPrintSourceKPKW(quint16 templateID, TTemplatePrinter *printer);
    ~TPrintSourceKPKW() override;

    bool SetParams(void *record) override;
    void Open() override;
    void Close() override;
    void GetField(TFieldToken &token) override;
    bool SkipBlock(const TBlockToken &token) override;
    bool NextBlockRecord(const TBlockToken &token) override;

    QString TekstPola(int n) const;

private:
    void filtruj(bool waluty);

    qint32 m_dokID = 0;
    bool m_stacja = true;
    std::unique_ptr<cash::TdmKPKWEngine> m_dm;
    std::vector<qsizetype> m_filtr;  // the positions of the filter set last
    qsizetype m_biezaca = 0;         // index into m_filtr
    int m_licznik = 1;
    Currency m_zlote;
    Currency m_waluty;   // the PLN value of the currency positions
    bool m_saZlote = false;
    bool m_saWaluty = false;
    QString m_uzytkownik;
};

class TPrintSourcePrzelew : public TPrintSource
{
public:
    TPrintSourcePrzelew(quint16 templateID, TTemplatePrinter *printer);

    bool SetParams(void *record) override;
    void Open() override;
    void Close() override;
    void GetField(TFieldToken &token) override;

    QString TekstPola(int n) const;

private:
    qint32 m_dokID = 0;
    bool m_stacja = true;
    bool m_jest = false;
    qint32 m_kontrahID = 0;
    Currency m_kwota;
    QStringList m_tytuly;
};

// The file name (without extension) of 211 for a fiscal paper width; no
// number for 0.
QString NazwaKWKPNaFiskalnej(qint32 szerokosc);

// Adds 39, 52, 83 and 211 to the factory's built-in table.
void DodajWzorceKPKW(TTemplateFactory &factory);

// The session and the clock (today's date) of the printouts; the main
// session and the system's clock when not set. Tests.
void SetKPKWSession(const QSqlDatabase &db);
void SetKPKWClock(const Clock *clock);

} // namespace vask::printouts
