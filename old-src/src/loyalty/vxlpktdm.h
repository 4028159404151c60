#pragma once

// Loyalty points of the first generation: rules by goods, goods group or
// goods kind (VXLPKT), one account per customer card (VXLPKTKARTA), awards
// and their issue records (VXLPKTWYDANIE). Works on one session, the main
// one in the program.

#include "core/util/currency.h"
#include "db/records/odavxlpkt.h"

#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>

#include <optional>

namespace vask {
class Clock;
class TRegAccess;
} // namespace vask

namespace vask::loyalty {

enum TUpdatePktNaKarcieError { upnkeOK, upnkeIndexExist, upnkeError };

// A rule of the rule view, with the texts its columns show.
struct TRegulaWidok
{
    db::TRecVxlPkt Regula;
    QString Nazwa;      // the goods', the group's or the goods kind's name
    QString Aktywna;    // "*" or " "
    QString DataOd;     // "-" when not set
    QString DataDo;
    QString Punkty;     // "1 pkt za 10,00 zł", "1 pkt za 10,00 jm", "5 pkt"
    QString Naliczanie; // "Wyłączone", "Bezterminowo", both dates, "-"
};

class TdmVxlPkt
{
public:
    // 'reg' the global settings (none: the priorities' defaults); 'clock' the
    // waits between attempts on a busy row (none: the system's).
    explicit TdmVxlPkt(QSqlDatabase session, TRegAccess *reg = nullptr, const Clock *clock = nullptr);

    void ReadParams();
    void ClearPkt();
    qint32 OblSumePkt() const { return m_suma; }
    // The points of one sale line (quantity and amount), added to the sum.
    void AddToPKt(qint32 PozTowID, Currency Ilosc, Currency Kwota);
    // A usable rule of (TableID, RecID) as of 'dzis' (none: today).
    std::optional<db::TRecVxlPkt> FindPkt(qint32 TableID, qint32 RecID, const QDate &dzis = {});
    void SetDaneDoNaliczeniaPkt(const QString &NumerKarty, qint32 KontrahID, qint32 NaglTrID);
    qint32 GetSumePktNaKarcie(const QString &NumerKarty, qint32 KontrahID);
    TUpdatePktNaKarcieError UpdatePktNaKarcie(const QString &NumerKarty, qint32 KontrahID, qint32 IleDodacPKT,
                                              qint32 aNaglTrID);
    bool KasujKarte(const QString &NumerKarty, qint32 KontrahID);
    // The key of the issue record, 0 when refused (the user was told why).
    qint32 ZapiszDokWydania(qint32 KontrahentID, const QString &Odbierajacy, const QString &NrKarty, qint32 NagrodaID,
                            const QString &NazwaNagrody, qint32 Ilosc, qint32 Punkty);
    bool AnulujDokWydania(qint32 VxlPktWydanieID);
    // The rules of one TableID with their texts, ordered by name.
    QList<TRegulaWidok> RegulyWidok(qint32 TableID);

    qint32 Prior(int i) const { return m_prior[i]; }
    bool PriorSum(int i) const { return m_priorSum[i]; }

private:
    TUpdatePktNaKarcieError aktualizujKarte(const QString &NumerKarty, qint32 KontrahID, qint32 IleDodacPKT,
                                            qint32 aNaglTrID);
    void czekaj(quint32 ms) const;
    void uwaga(const QString &tekst) const;

    QSqlDatabase m_db;
    TRegAccess *m_reg;
    const Clock *m_clock;
    qint32 m_suma = 0;
    QString m_karta;
    qint32 m_kontrahID = 0;
    qint32 m_naglTrID = 0;
    qint32 m_prior[3] = {2, 3, 102};
    bool m_priorSum[3] = {true, false, false};
};

void ZapiszLogVxlPktV1(const QString &Tekst);

} // namespace vask::loyalty
