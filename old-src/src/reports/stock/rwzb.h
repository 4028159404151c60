#pragma once

// Templates 95 and 150, the summary RW and WZ consumption statement
// ("RWZb" and "WZZbZuzycie"): the issues of a period summed per vehicle and
// article, then per article, with the value, the average price, the
// distance between the documents' readings and the consumption per 100 km.
// The documents may be limited as in the detailed RW statement.

#include "core/util/currency.h"

#include <QDateTime>
#include <QHash>
#include <QSqlDatabase>
#include <QString>

#include <memory>
#include <utility>

namespace vask::db {
class SqlQuery;
}

namespace vask::reports {

inline constexpr quint16 kRapRWZb = 95;
inline constexpr quint16 kRapWZZbZuzycie = 150;

struct TPSRWZb
{
    QDateTime DataOd;
    QDateTime DataDo;
    int Kryterium = 0;
    qint32 KryteriumData = 0;
    QString KryteriumString;
    int Sort1 = 0; // vehicles: 0 registration, 1 inventory number
    int Sort2 = 0; // articles: 0 name, 1 index
    int Sort3 = 0, Sort4 = 0;
    bool RW = true;
    bool WZ = false; // WZ documents (kind 3) instead of RW (kind 4)
};

struct TWierszRWZb
{
    qint32 AutoID = 0, PozTowID = 0;
    QString NrInw, NrRej, Marka, PozTowNazwa, IndTow, JMS;
    Currency Ilosc, Wartosc;
};

// The distance and the fuel issued over it.
struct TPrzebiegRWZb
{
    qint64 Licznik = 0;
    Currency IloscZuzycie;
};

class TdmRapRWZb
{
public:
    explicit TdmRapRWZb(QSqlDatabase db);
    ~TdmRapRWZb();

    void Otworz(const TPSRWZb &p);
    bool NastepnyPoj(TWierszRWZb &w);
    bool NastepnyPozTow(TWierszRWZb &w);
    // Zero when there is no row (a line without a vehicle finds none).
    TPrzebiegRWZb PrzebiegPoj(qint32 autoID, qint32 pozTowID) const;
    TPrzebiegRWZb PrzebiegPozTow(qint32 pozTowID) const;

    static QString SqlPoj(const TPSRWZb &p);
    static QString SqlPozTow(const TPSRWZb &p);
    static QString SqlKM(int kryterium, bool wgPojazdow);

private:
    std::unique_ptr<db::SqlQuery> otworz(const QString &sql, const TPSRWZb &p);

    QSqlDatabase m_db;
    std::unique_ptr<db::SqlQuery> m_poj, m_pozTow;
    QHash<std::pair<qint32, qint32>, TPrzebiegRWZb> m_kmPoj;
    QHash<qint32, TPrzebiegRWZb> m_kmPozTow;
};

// Field 110: inventory number, registration and make, each followed by a
// blank, each left out when it reads "BRAK".
QString OpisPojazduRWZb(const TWierszRWZb &w);

// Adds 95 and 150 to the registered printouts (once). The report takes its
// session and sources from BilMagDokEnv().
void RegisterRapRWZb();

} // namespace vask::reports
