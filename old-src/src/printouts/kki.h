#pragma once

// The loyalty prize printouts: 73 "KKIDok", the confirmation of a prize
// issued on a KKI card (an internal issue of kind "KI" or "U"), and 72
// "KKIZb", the summary of the prizes issued on KKI vouchers in a period.
// Rows of the template factory.

#include "core/util/currency.h"
#include "print/printsource.h"

#include <QDateTime>
#include <QSqlDatabase>
#include <QString>

#include <optional>
#include <vector>

namespace vask {
class Clock;
class TTemplateFactory;
} // namespace vask

namespace vask::printouts {

inline constexpr quint16 WydrukKKIZb = 72;
inline constexpr quint16 WydrukKKIDok = 73;

// The parameter record of the summary (72); 73 takes sales::TPTDRozchParams.
struct TPTSKKIZb
{
    QDateTime DataOd;
    QDateTime DataDo;
};

// The queries of both printouts.
class TdmKKIPT
{
public:
    explicit TdmKKIPT(const QSqlDatabase &db) : m_db(db) {}

    struct TNaglowek
    {
        QString NrDok;
        QDateTime Data;
        QString OdbiorcaDok, Wystawca, TypTransakcji;
        Currency RazemBrutto;
        qint32 TypDok = 0;
    };
    struct TPozycja
    {
        QString PozTowNazwa, SWW, NazwaSkr;
        Currency Ilosc, VATProcent, CenaJed, Kwota;
        qint32 Lp = 0;
    };
    struct TBon
    {
        QString NrDok;
        QDateTime Data;
        Currency RazemWartosc;
        QString Kasjer;
    };
    std::optional<TNaglowek> Naglowek(qint32 id) const;
    std::vector<TPozycja> Pozycje(qint32 id) const;
    // The "KI" documents of the days from 'od' to 'doo': from the start up to,
    // not including, the day after the end.
    std::vector<TBon> Bony(const QDateTime &od, const QDateTime &doo) const;

private:
    QSqlDatabase m_db;
};

class TPrintSourceKKIDok : public TPrintSource
{
public:
    TPrintSourceKKIDok(quint16 templateID, TTemplatePrinter *printer) : TPrintSource(templateID, printer) {}

    bool SetParams(void *record) override;
    void Open() override;
    void Close() override;
    void GetField(TFieldToken &token) override;
    bool SkipBlock(const TBlockToken &token) override;
    bool NextBlockRecord(const TBlockToken &token) override;

    QString TekstPola(int nr) const;

private:
    qint32 m_id = 0;
    bool m_duplikat = false;
    std::optional<TdmKKIPT::TNaglowek> m_nagl;
    std::vector<TdmKKIPT::TPozycja> m_poz;
    size_t m_indeks = 0;
};

class TPrintSourceKKIZb : public TPrintSource
{
public:
    TPrintSourceKKIZb(quint16 templateID, TTemplatePrinter *printer) : TPrintSource(templateID, printer) {}

    bool SetParams(void *record) override;
    void Open() override;
    void Close() override;
    void GetField(TFieldToken &token) override;
    bool NextBlockRecord(const TBlockToken &token) override;

    QString TekstPola(int nr) const;

private:
    TPTSKKIZb m_p;
    std::vector<TdmKKIPT::TBon> m_bony;
    size_t m_indeks = 0;
    Currency m_suma;
    int m_lp = 1;
};

// Adds 72 and 73 to the factory's built-in table.
void DodajWzorceKKI(TTemplateFactory &factory);

// The session and the clock (today's date) of both printouts; the main
// session and the system's clock when not set. Tests.
void UstawSrodowiskoKKI(const QSqlDatabase &session, const Clock *clock);

} // namespace vask::printouts
