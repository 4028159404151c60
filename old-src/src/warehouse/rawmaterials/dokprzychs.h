#pragma once

// A raw-material receipt written inside the caller's transaction: the stock
// corrections put their KS+ receipts through it together with their other
// writes, so it neither begins, commits nor rolls back anything itself.

#include "core/util/clock.h"
#include "core/util/currency.h"

#include <QDateTime>
#include <QList>
#include <QSqlDatabase>
#include <QString>

namespace vask::warehouse {

// One line as it is written: Ilosc and CenaZak in the purchase unit JMZak,
// IloscSprz the same quantity in the issue unit JMSID.
struct TPozDokPrzychS
{
    qint32 PozDokPrzychSID = 0;
    qint32 NaglDokPrzychSID = 0;
    qint32 PozTowID = 0;
    Currency Ilosc{};
    Currency CenaZak{};
    Currency WartZak{};
    qint32 JMZak = 0;
    Currency VATZak{};
    qint32 VATSymbol = 0;
    Currency VATProcent{};
    Currency IloscSprz{};
    qint32 JMSID = 0;
    qint32 PDPSID = 0;
    qint32 PDRID = 0;
    qint32 VATID = 0;
};

// Writes the line under its header NaglDokPrzychSID and its stock batch of
// IloscSprz dated 'data' at 'cenaPartii'; fills PozDokPrzychSID.
void WstawPozDokPrzychS(const QSqlDatabase &db, TPozDokPrzychS &p, const QDateTime &data, Currency cenaPartii);

class TDokPrzychS
{
public:
    // 'session': the session of the writes (the main one when not valid).
    explicit TDokPrzychS(QSqlDatabase session = {}, const Clock *zegar = nullptr);

    qint32 ID = 0;
    qint32 KontrahentID = 0;
    // A null date is the moment of the save.
    QDateTime Data{};
    QString NrDok{};
    qint32 TypDok = 0;
    qint32 StanDok = 0;
    QString DodInfo_Uwagi{};
    // Above 0 attaches the correction reason to the document.
    qint32 KorektaID = 0;
    QString KorektaNazwa{};
    QString KorektaKod{};

    // Clears the header (not its kind, remarks or reason) and the lines.
    void Nowy();
    // VATZak is the value's VAT at 4 decimals.
    void DodajPozDokPrzych(qint32 aPozTowID, qint32 aJMSID, qint32 aJMZID, qint32 aVATID, qint32 aVATSymbol,
                           qint32 aPDRID, qint32 aPDPSID, Currency aVATProcent, Currency aIlosc, Currency aCZJMZ,
                           Currency aWartZak, Currency aIloscSprz);
    const QList<TPozDokPrzychS> &vtPozDokPrzych() const { return m_pozycje; }

    // Writes the header, its number, the remarks, the reason and each line
    // with its stock batch. Throws on any failure, a kind of 0 or below
    // before anything is written; the caller rolls back.
    void Zapisz();

    QSqlDatabase GetSession() const { return m_db; }
    void SetSession(const QSqlDatabase &session) { m_db = session; }

private:
    QSqlDatabase m_db;
    const Clock &m_zegar;
    QList<TPozDokPrzychS> m_pozycje;
};

} // namespace vask::warehouse
