#pragma once

// The cashier's reports of a period: 61 the cash report "RAPKAS" (the KP and
// KW sums, the payments of invoices, receipts and corrections by payment
// form, paid at once in cash or not, and the cash balance) and 62 the takings
// "ROZKAS" (the sale lines' values after discount by goods kind). The report
// dialog fills TPSUtargKas; rows of the template factory.

#include "core/util/currency.h"
#include "db/records/dataczas.h"
#include "print/printsource.h"

#include <QDateTime>
#include <QSqlDatabase>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

namespace vask {
class Clock;
class TTemplateFactory;
} // namespace vask

namespace vask::printouts {

inline constexpr quint16 WydrukRapKas = 61;
inline constexpr quint16 WydrukRozKas = 62;

// The parameter record of both reports.
struct TPSUtargKas
{
    db::TData DataOd;
    db::TCzas CzasOd;
    db::TData DataDo;
    db::TCzas CzasDo;
    qint32 KasjerID = 0;        // 0 every user
    qint32 NaglowekAjenta = 1;  // not 0 the station operator's tables and block, 0 the owner's
};

// One bucket of a report: a payment form or a goods kind, its name cut to 20
// characters.
struct TKubelekRaportu
{
    QString Nazwa;
    qint32 ID = 0;
    Currency Kwota;
};
using TKubelkiRaportu = std::vector<TKubelekRaportu>;

// The queries of the cash report over one period and user.
class TdmPTKASA
{
public:
    TdmPTKASA(const QSqlDatabase &db, const TPSUtargKas &p);

    Currency SumaKP() const;
    Currency SumaKW() const;
    // The payment rows in the order the report adds them: invoices, invoice
    // corrections (kinds 1, 2) of the period that were not made from
    // receipts, the receipts' payments, the corrections of receipts (10, 11).
    struct TPlatnosc
    {
        qint32 FormaPlatID = 0;
        qint32 Typ = 0;
        qint32 TerminPl = 0;
        QString FormaPlatNazwa;
        Currency Kwota;
    };
    std::vector<TPlatnosc> Platnosci() const;

private:
    QSqlDatabase m_db;
    QDateTime m_od, m_do;
    qint32 m_uzytkownik;
    bool m_wlasciciel;
};

class TPrintSourceRapKas : public TPrintSource
{
public:
    TPrintSourceRapKas(quint16 templateID, TTemplatePrinter *printer);
    ~TPrintSourceRapKas() override;

    bool SetParams(void *record) override;
    void Open() override;
    void Close() override;
    void GetField(TFieldToken &token) override;
    bool NextBlockRecord(const TBlockToken &token) override;

    QString TekstPola(int nr) const;
    bool Nastepny(int blok);

    const TKubelkiRaportu &Gotowka() const { return m_gotowka; }
    const TKubelkiRaportu &Inne() const { return m_inne; }

private:
    TPSUtargKas m_p;
    TKubelkiRaportu m_gotowka, m_inne;
    Currency m_kp, m_kw, m_saldo, m_bezgotowka;
    const TKubelkiRaportu *m_lista = nullptr;
    size_t m_indeks = 0;
    bool m_otwarty = false;
};

class TPrintSourceRozKas : public TPrintSource
{
public:
    TPrintSourceRozKas(quint16 templateID, TTemplatePrinter *printer);
    ~TPrintSourceRozKas() override;

    bool SetParams(void *record) override;
    void Open() override;
    void Close() override;
    void GetField(TFieldToken &token) override;
    bool NextBlockRecord(const TBlockToken &token) override;

    QString TekstPola(int nr) const;
    const TKubelkiRaportu &Rodzaje() const { return m_rodzaje; }

private:
    TPSUtargKas m_p;
    TKubelkiRaportu m_rodzaje;
    Currency m_razem;
    size_t m_indeks = 0;
    bool m_otwarty = false;
};

// What the takings show while they read the lines (the program's progress
// box "Przygotowywanie wydruku"): made for one print, told the percentage
// done, freed at its end.
class TPostepRozKas
{
public:
    virtual ~TPostepRozKas() = default;
    virtual void Ustaw(int procent) = 0;
};
using TFabrykaPostepuRozKas = std::function<std::unique_ptr<TPostepRozKas>(const QString &tekst)>;
// None by default: a print without the program's windows shows nothing.
void UstawPostepRozKas(TFabrykaPostepuRozKas fabryka);

// Adds 61 and 62 to the factory's built-in table.
void DodajWzorceRapKas(TTemplateFactory &factory);

// The session and the clock (today's date) of both reports; the main session
// and the system's clock when not set. Tests and the benchmark.
void UstawSrodowiskoRapKas(const QSqlDatabase &session, const Clock *clock);

} // namespace vask::printouts
