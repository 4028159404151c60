#pragma once

// The listing of issues on fleet cards (templates 67 "BORozch" and 201
// "BORozch_zlecenie", the order-number variant): the issue document lines
// of a period grouped by customer, department, vehicle or driver, optionally
// subgrouped by vehicle or driver, with sums per product at each level and
// the vehicle's consumption since its previous fuelling of the product.
// The report dialog fills TPSBORozch and chooses the id.

#include "core/util/currency.h"
#include "print/printsource.h"

#include <QDateTime>
#include <QList>
#include <QSqlDatabase>
#include <QString>

#include <memory>
#include <optional>
#include <vector>

namespace vask {
class Clock;
}

namespace vask::printouts {

inline constexpr quint16 WydrukBORozch = 67;
inline constexpr quint16 WydrukBORozchZlecenie = 201;

// The parameter record of the card-issue printouts.
struct TPSBORozch
{
    QDateTime OdData;
    QDateTime DoData;
    quint16 Kryt = 1;      // 1..4 all by customer, department, vehicle, driver; 5..8 one of them
    qint32 KrytData = 0;   // the one customer, department, vehicle or driver
    QString KrytString;    // customer IDs for Kryt 5, instead of KrytData when not empty
    quint16 SortOut = 0;   // group order 1..8
    quint16 SortIn = 1;    // 1 chronological, 2 by driver, 3 by vehicle
    quint16 SortInIn = 0;  // 1, 2 by vehicle; 3, 4 by driver
    bool AllDoc = false;   // every issue document of kinds 3, 4, 29, 30
    bool DrukZlecenie = false;
    qint32 PaliwoID = 0;
};

// The customer list as whole numbers separated by commas and blanks; none
// when anything else is in it.
std::optional<QList<qint32>> ListaKontrahentow(const QString &text);
// The refusal of a customer list that is not one.
QString BladListyKontrahentow();

// The listing's columns over the period (:od, :do) with the documents'
// condition (every issue document, or issues on cards); :skrot true gives
// whole litres and short names. The summary's workbook reads the same.
QString ZapytanieBORozch(bool allDoc);

// The listing's title of kind 1..8, empty for another.
QString TytulBORozch(int kryt);

class TPrintSourceBORozch : public TPrintSource
{
public:
    TPrintSourceBORozch(quint16 templateID, TTemplatePrinter *printer);
    ~TPrintSourceBORozch() override;

    bool SetParams(void *record) override;
    void Open() override;
    void Close() override;
    void GetField(TFieldToken &token) override;
    bool SkipBlock(const TBlockToken &token) override;
    bool NextBlockRecord(const TBlockToken &token) override;

    QString TekstPola(int nr) const;
    bool Pomin(int blok);
    bool Nastepny(int blok);

private:
    struct TWiersz;
    struct TSuma
    {
        QString Nazwa;
        Currency Ilosc, Wartosc;
    };
    using TSumy = std::vector<TSuma>;

    QString tekstGrupy(const TWiersz &w) const;
    QString tekstPodgrupy(const TWiersz &w) const;
    void dodaj(const TWiersz &w);
    const TWiersz *wiersz() const;
    const TSumy *sumyBloku(int blok) const;
    Currency spalanie(const TWiersz &w) const;

    TPSBORozch m_p;
    QList<qint32> m_kontrahenci;
    bool m_skrot = false;
    bool m_otwarty = false;
    std::vector<TWiersz> m_wiersze;
    size_t m_biezacy = 0;
    QString m_grupa, m_poprzedniaGrupa, m_podgrupa, m_poprzedniaPodgrupa;
    TSumy m_sumyPodgrupy, m_sumyGrupy, m_sumyRazem;
    const TSumy *m_lista = nullptr;
    size_t m_pozycja = 0;
    bool m_pierwsza = false;
};

// Registers 67 and 201 with the template registry, once.
void RejestrujBORozch();

// The session and the clock (today's date) of the listing; the main session
// and the system's clock when not set. Tests and the benchmark.
void UstawSrodowiskoBORozch(const QSqlDatabase &session, const Clock *clock);

} // namespace vask::printouts
