#pragma once

// The head office's orders to change sale prices (PRICE_INSTRUCTION_HEADER
// and its positions, written into the station database by the head office):
// the list over a period, the checks before acceptance, the acceptance with
// its markdown document and the shelf labels of an accepted order. The
// caller holds the transaction around ChangePrice and sends the fuel prices
// it hands back to the dispensers only once that transaction is committed,
// so a rolled-back acceptance never reaches the pumps.

#include "core/util/clock.h"
#include "core/util/currency.h"

#include <QDateTime>
#include <QSqlDatabase>
#include <QString>

#include <vector>

namespace vask::forecourt {
class TForecourt;
}

namespace vask::headoffice {

inline constexpr int StanZleceniaOczekujace = 0;
inline constexpr int StanZleceniaZaakceptowane = 1;
inline constexpr int StanZleceniaWszystkie = 2; // the filter: both
inline constexpr int TypZleceniaArtykuly = 1;
inline constexpr int TypZleceniaPaliwa = 2;

QString OpisStanuZlecenia(int state);      // "OCZEKUJĄCE", "ZAAKCEPTOWANE", else " "
QString OpisTypuZlecenia(int type);        // "ARTYKUŁY,USŁUGI", "PALIWA", else " "

struct TZlecenieCeny
{
    qint32 ID = 0;
    QString EXTERNAL_ID;
    QString NAME;
    QDateTime VALID_FROM;
    int STATE = 0;
    QDateTime EXECUTION_DATE;
    int INSTRUCTION_TYPE = 0;
};

struct TPozycjaZleceniaCeny
{
    qint32 ID = 0;
    qint32 PRODUCT_ID = 0;
    Currency SELL_PRICE; // gross, złoty
    QString Nazwa;
    QString IndTow;
    qint32 LabelQuantity = 1;
};

// A fuel's new price in hundredths, for the dispensers.
struct TCenaPaliwa
{
    qint32 PozTowID = 0;
    qint32 Cena = 0;
};

class TPriceChange
{
public:
    // 'UserID' and 'WorkstationID' sign the label rows; 'clock' is "now"
    // for the checks and the acceptance time (the system's when null).
    TPriceChange(QSqlDatabase session, qint32 UserID, qint32 WorkstationID, const Clock *clock = nullptr);

    QSqlDatabase Session() const { return m_db; }

    void OpenQueriesForBrowsing(const QDateTime &aDateFrom, const QDateTime &aDateTo, int aState);
    // aState 2: every order; any other: that state only.
    void ChangeParameters(const QDateTime &aDateFrom, const QDateTime &aDateTo, int aState);
    void ChangeDatePeriod(const QDateTime &aDateFrom, const QDateTime &aDateTo);
    void ChangeState(int aState);
    // The list again, the current order kept by its ID where it still is.
    void RefreshQueries();

    const std::vector<TZlecenieCeny> &Naglowki() const { return m_naglowki; }
    const std::vector<TPozycjaZleceniaCeny> &Pozycje() const { return m_pozycje; }
    // The current order; -1 none.
    int Biezacy() const { return m_biezacy; }
    void UstawBiezacy(int indeks);
    const TZlecenieCeny *BiezaceZlecenie() const;

    bool IsChangePricePossible(QString &message);
    bool IsPossibleToChangeFuelPrice(QString &message);
    // Accepts the current order inside the caller's transaction: prices,
    // markdown document of kind 3, state and time. Answers the fuel prices
    // for the dispensers (none for a goods order).
    std::vector<TCenaPaliwa> ChangePrice();
    void SetStateToHeader();
    void SetExecutionDate(const QDateTime &aDate);

    void DeleteAllPrintLabels();
    void AddPrintLabels(qint32 aPozTowId, qint32 aQuantity);
    void AddPrintLabelsFromPriceInstruction();

    // The dispensers' four calls per fuel, when the forecourt has its list.
    static void WyslijCenyNaDystrybutory(forecourt::TForecourt &fc, const std::vector<TCenaPaliwa> &ceny);

private:
    QDateTime teraz() const;
    void czytajNaglowki();
    void czytajPozycje();

    QSqlDatabase m_db;
    qint32 m_userID;
    qint32 m_workstationID;
    const Clock *m_clock;
    QDateTime m_od, m_do;
    int m_stan = 0;
    bool m_otwarte = false;
    std::vector<TZlecenieCeny> m_naglowki;
    std::vector<TPozycjaZleceniaCeny> m_pozycje;
    int m_biezacy = -1;
};

} // namespace vask::headoffice
