#pragma once

// Raw-material receipts: the lines of one receipt held in memory while the
// user builds it, and the save that writes the header, the lines and one
// raw-material stock batch per line in one transaction. A delivery from a
// supplier is kind 44, a transfer received from another warehouse kind 63.

#include "core/util/clock.h"
#include "core/util/currency.h"

#include <QDateTime>
#include <QList>
#include <QSqlDatabase>
#include <QString>

namespace vask::warehouse {

inline constexpr qint32 kTypDokDostawaSurowcow = 44;
inline constexpr qint32 kTypDokKorektaRozchSurowcow = 45;
inline constexpr qint32 kTypDokKorektaStanowSurowcow = 46;
inline constexpr qint32 kTypDokMMPlusSurowcow = 63;
inline const QString kLogDostSur = QStringLiteral("DostSur.log");

// One line being built. Ilosc and CenaJed are in the purchase unit JMZakID,
// IloscSprz the same quantity in the raw material's sale (issue) unit JMSID.
struct TPozDostSur
{
    qint32 ID = 0;
    qint32 LP = 0;
    qint32 PozTowID = 0;
    QString PozTowNazwa{};
    Currency Ilosc{};
    Currency CenaJed{};
    Currency VATProcent{};
    qint32 VATSymbol = 0;
    Currency WartZakupu{};
    qint32 VATID = 0;
    qint32 JMZakID = 0;
    QString JMZakNazwa{};
    qint32 JMSID = 0;
    Currency IloscSprz{};
};

// The VAT of a purchase value at a rate in percent, rounded to grosze.
Currency VatZakupu(Currency wartZakupu, Currency vatProcent);

struct TSumaDostSur
{
    Currency Netto{}, VAT{}, Brutto{};
};
// Netto the sum of the values, VAT the sum of each line's rounded VAT.
TSumaDostSur SumaDostSur(const QList<TPozDostSur> &pozycje);

// The payment term in days written with a payment form: 0 when the payment
// date lies before today, else the days from the invoice's issue.
qint32 TerminPlatnosci(const QDate &dataPlatnosci, const QDate &dataWystFV, const QDate &dzis);

class TDostSur
{
public:
    // 'session': the session of the writes (the main one when not valid).
    explicit TDostSur(QSqlDatabase session = {}, const Clock *zegar = nullptr);
    virtual ~TDostSur();
    TDostSur(const TDostSur &) = delete;
    TDostSur &operator=(const TDostSur &) = delete;

    qint32 KontrahentID = 0;
    QString NrFVZak{};
    qint32 FVFormaPlID = 0;
    qint32 FVTerminPl = 0;
    QDateTime FVDataWyst{};
    QDateTime FVDataWplywu{};
    qint32 TypDok = kTypDokDostawaSurowcow;

    qint32 PozDokPrzychSID() const { return m_pozDokPrzychSID; }
    // Above 0 only after a successful save.
    qint32 NaglDokPrzychSID() const { return m_naglDokPrzychSID; }
    // The number the save gave, empty before and after a failed one.
    QString NrDok() const { return m_nrDok; }

    QSqlDatabase GetSession() const { return m_db; }
    void SetSession(const QSqlDatabase &session) { m_db = session; }

    // The lines in LP order; LP runs 1..n without gaps after every change.
    const QList<TPozDostSur> &Pozycje() const { return m_pozycje; }
    void DodajPozycje(TPozDostSur p);
    void ZmienPozycje(int indeks, TPozDostSur p);
    void UsunPozycje(int indeks);

    // Writes the document. On a failure nothing stays written, a reserved
    // number is given back, both keys read 0, the cause goes to DostSur.log
    // and BladZapisu() holds the text to show; the lines stay in memory.
    virtual bool ZatwierdzonoPozycje();
    QString BladZapisu() const { return m_blad; }

private:
    void zapisz();

    QSqlDatabase m_db;
    const Clock &m_zegar;
    QList<TPozDostSur> m_pozycje;
    qint32 m_pozDokPrzychSID = 0;
    qint32 m_naglDokPrzychSID = 0;
    QString m_nrDok;
    QString m_blad;
};

} // namespace vask::warehouse
