#pragma once

// Template 79, the monthly D1 report ("D1.IMA", "D1.TOK"): the month's fuel
// deliveries by fuel and day (blocks 10 and 100), the fuel balance in litres
// (200), the goods groups in gross value with the line of goods without a
// group (400), the fuel balance in gross value (600) and a fixed text left
// out at stations of kind 0 (666). A month without a daily report ends the
// print with code 1 before anything is written.

#include "core/util/currency.h"
#include "print/printsource.h"
#include "reports/common/polawspolne.h"
#include "reports/d1/dmd1.h"

#include <QSqlDatabase>

#include <functional>
#include <memory>

namespace vask {
class TTemplateFactory;
}

namespace vask::reports {

inline constexpr quint16 kD1 = 79;

// The caller zeroes it and sets the month (1..12) and the four-digit year.
struct TParamD1
{
    quint16 Month = 0;
    quint16 Year = 0;
};

// The session, the common-field sources and the station kind of the D1
// printout (the program's when unset).
struct TD1Env
{
    QSqlDatabase db;
    ZrodlaPolWspolnych pola;
    std::function<quint8()> rodzajStacji;
};
TD1Env &D1Env();

class TD1Source : public TPrintSource
{
public:
    TD1Source(quint16 templateID, TTemplatePrinter *printer);
    ~TD1Source() override;

    bool SetParams(void *record) override;
    void Open() override;
    void Close() override;
    void GetField(TFieldToken &token) override;
    bool SkipBlock(const TBlockToken &token) override;
    bool NextBlockRecord(const TBlockToken &token) override;

private:
    // The balance columns, summed over a block's lines.
    struct Sumy
    {
        Currency Otwarcie, Zamkniecie, Dostawy, Sprzedaz, Inwentaryzacja, Przeceny, Rabaty;
    };

    bool otworz(std::initializer_list<TZapytanieRaportu *> zapytania, bool &otwarte);
    bool krokPaliwa();
    bool krokGrupy();
    bool krokWartosciPaliw();
    void dodajWartosci(TZapytanieRaportu &begin, TZapytanieRaportu &end, TZapytanieRaportu &dost, TZapytanieRaportu &rozch,
                       TZapytanieRaportu &inw, TZapytanieRaportu &przec, const QString &kolumna, qint64 id);
    void zamknijGrupy();
    void zamknijPaliwa();
    void zamknijWartosciPaliw();
    // The named query's column when its row belongs to the line, else 0.
    static Currency dopasowana(const TZapytanieRaportu &q, const QString &klucz, qint64 id, const QString &kolumna);
    qint64 idGrupyLinii() const;

    TParamD1 m_p;
    TOkresD1 m_okres;
    std::unique_ptr<TdmD1> m_dm;
    std::unique_ptr<PolaWspolne> m_pola;
    Sumy m_s;
    Currency m_sumaDostaw;
    int m_bladOkresu = 0;
    bool m_bezGrupy = false;
    qint64 m_paliwoDostawy = 0;
};

// Template 79 as a row of the template factory, its layout built in.
void DodajWzorzecD1(TTemplateFactory &factory);

} // namespace vask::reports
