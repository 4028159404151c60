#pragma once

// What every maker of a daily report shares: the report lock of the
// workstations (NAGLRAPD5, record 0, in SEMAFORY, shared by every program of
// the station) and the generation itself, which writes the report, its state
// and its stock snapshot in one transaction, so that a failure anywhere
// leaves no report behind.

#include <QSqlDatabase>
#include <QString>

#include <functional>
#include <memory>

namespace vask::db {
class TOraDBManager;
}

namespace vask::dailyreport {

inline constexpr int kTabelaRaportowD5 = 53;
inline constexpr quint16 kRodzajNumeruD5 = 25;
inline constexpr int kStanNiezatwierdzony = 2;

// The report lock for one user, held while the object lives. A lock taken
// but then seen held by another user as well counts as not taken.
class TBlokadaRaportuD5
{
public:
    // 'manager' null: a manager attached to 'db' for the lock alone.
    TBlokadaRaportuD5(QSqlDatabase db, db::TOraDBManager *manager, int uzytkownikID);
    ~TBlokadaRaportuD5();
    TBlokadaRaportuD5(const TBlokadaRaportuD5 &) = delete;
    TBlokadaRaportuD5 &operator=(const TBlokadaRaportuD5 &) = delete;

    bool Wez();
    void Zwolnij();
    bool Wziete() const { return m_wziete; }

private:
    db::TOraDBManager *manager();

    QSqlDatabase m_db;
    db::TOraDBManager *m_manager;
    std::unique_ptr<db::TOraDBManager> m_wlasny;
    int m_uzytkownik;
    bool m_wziete = false;
};

struct TParametryD5
{
    qint32 odczytyOdID = 0;
    qint32 odczytyDoID = 0;
    qint32 typRap = 1;
    qint32 rownajStan = 0;
    qint32 zerujNar = 0;
    qint32 zapiszStanyKasowe = 0;
    // Set: bit 2 of the state marks the report as waiting for its approval.
    bool doZatwierdzenia = true;
    // Stock snapshot of the report (not for a summary).
    bool zapiszStany = true;
};

// In one transaction of 'db': 'numer' (called inside it, so a number
// confirmed there goes with the report), createrapd5, the state bit and the
// stock snapshot. Answers the new id; raises on any error (all undone) and
// when the database made no report.
qint32 GenerujRaportD5(QSqlDatabase db, const TParametryD5 &p, const std::function<QString()> &numer);

} // namespace vask::dailyreport
