#pragma once

// Template 94, the detailed RW statement ("RWSZ.IMA" with "RWSZ.TOK"): a
// line per internal issue and article of a period with the document's
// vehicle, driver, department, customer, cost centre and reading, valued at
// the batches it took, in four chosen orders; then a summary per article
// with the distance driven. The documents may be limited to one customer,
// department, vehicle, driver or make.

#include "core/util/currency.h"

#include <QDateTime>
#include <QHash>
#include <QSqlDatabase>
#include <QString>
#include <QVariantMap>

#include <array>
#include <memory>

namespace vask::db {
class SqlQuery;
}

namespace vask::reports {

inline constexpr quint16 kRapRWSZ = 94;
inline constexpr int kRWSZSortow = 10;

struct TPSRWSZ
{
    QDateTime DataOd;
    QDateTime DataDo;
    int Kryterium = 0; // 0 all, 1 customer, 2 department, 3 vehicle, 4 driver, 5 make
    qint32 KryteriumData = 0;
    QString KryteriumString;
    int Sort1 = 0, Sort2 = 0, Sort3 = 0, Sort4 = 0;
};

// The condition of a criterion kind on an RW header n (its ID bound as
// :pID); empty for kind 0 and for a kind outside the list.
QString WarunekKryteriumRW(int kryterium);
// The result column a sort key orders by; a key outside the list orders
// chronologically.
QString KolumnaSortuRWSZ(int klucz);
// True when the four levels are pairwise different.
bool RozneSortowaniaRWSZ(const std::array<int, 4> &sorty);

// The saved choice: 4 digits of the kind, 8 of its ID, 2 per sort level.
struct TOpcjeRWSZ
{
    int Kryterium = 0;
    qint32 ID = 0;
    std::array<int, 4> Sorty{};
};
QString ZapiszOpcjeRWSZ(const TOpcjeRWSZ &o);
TOpcjeRWSZ CzytajOpcjeRWSZ(const QString &tekst);

struct TWierszRWSZ
{
    QString NrDok, MPK, NrInw, NrRej, Marka, NazwiskoImie, NrEwid, DzialNazwa, DzialNr, KontrahNazwa, KontrahNIP;
    QString PozTowNazwa, IndTow, JMS;
    QDateTime Data;
    qint64 LicznikKM = 0;
    qint32 PozTowID = 0;
    Currency Ilosc, Wartosc;
};

struct TWierszRWSZZb
{
    QString PozTowNazwa, IndTow;
    qint32 PozTowID = 0;
    Currency Ilosc, Wartosc;
};

// squRW (the detail lines in the chosen order), squRWZb (per article) and
// squKMZb (the distance per article, read whole).
class TdmRapRWSZ
{
public:
    explicit TdmRapRWSZ(QSqlDatabase db);
    ~TdmRapRWSZ();

    void Otworz(const TPSRWSZ &p);
    bool NastepnyRW(TWierszRWSZ &w);
    bool NastepnyRWZb(TWierszRWSZZb &w);
    // 0 for an article without readings.
    qint64 Licznik(qint32 pozTowID) const { return m_km.value(pozTowID, 0); }

    // squRW's text with the criterion and the order line of 'p'.
    static QString SqlRW(const TPSRWSZ &p);
    static QString SqlRWZb(int kryterium);
    static QString SqlKMZb(int kryterium);
    // The values the three bind.
    static QVariantMap Wartosci(const TPSRWSZ &p);
    const QSqlDatabase &Sesja() const { return m_db; }

private:
    std::unique_ptr<db::SqlQuery> otworz(const QString &sql, const TPSRWSZ &p);

    QSqlDatabase m_db;
    std::unique_ptr<db::SqlQuery> m_rw, m_rwZb;
    QHash<qint32, qint64> m_km;
};

// The line of the criterion: the kind's text (texts by key of 'sekcja')
// and the chosen name.
QString OpisKryteriumRWSZ(int kryterium, const QString &nazwa, const QString &sekcja = QStringLiteral("PTRapRWSz"));

// Adds 94 to the registered printouts (once). The report takes its session
// and sources from BilMagDokEnv().
void RegisterRapRWSZ();

} // namespace vask::reports
