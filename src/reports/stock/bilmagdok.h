#pragma once

// Template 203, the stock turnover at net purchase prices ("BILMAGDOK.IMA"
// with "BILMAGDOK.TOK"): the goods stock at the start of a period, every
// kind of receipt and issue in it, the stock at its end and the part of the
// end the movements do not explain; the same for the bar's raw materials,
// and the transfers per warehouse. Every figure is one aggregate of the
// server's, read when the template asks for its field.

#include "core/util/currency.h"
#include "reports/common/polawspolne.h"

#include <QDateTime>
#include <QSqlDatabase>
#include <QString>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace vask::db {
class SqlQuery;
}

namespace vask::reports {

inline constexpr quint16 kBilMagDok = 203;

struct TPTSBilMagDok
{
    QDateTime DataDo;
    QDateTime DataOd;
};

// The net purchase values of the stock at a moment: the latest snapshot not
// after it, the movements after the snapshot's moment up to it (a movement
// stamped at the snapshot's moment is in the snapshot already). Without a
// snapshot everything since 1995-01-01.
Currency StanMagWartosc(const QSqlDatabase &db, const QDateTime &t);
Currency StanMagSurWartosc(const QSqlDatabase &db, const QDateTime &t);
// The gross value at sales prices (bilmagdoksprz.cpp): the snapshot's gross,
// price changes, receipts at their sales price, sales at their price and the
// invoices' price corrections after W.
Currency StanMagBruttoWartosc(const QSqlDatabase &db, const QDateTime &t);

// The movement totals of the report, by the query's name.
enum class RuchBilMag {
    PZ, PN, MMPlus, RN, MMMinus, Sprz, RW, WZ, WZGotowka, PZKIlosc, SprzKor, SprzWew, SprzWewKor, RWKor, WZKor,
    WZKorGotowka, SprzSur, PrzychSur, RozchSur
};

// The four transfer lists (blocks 1 to 4): warehouse and value.
enum class BlokBilMag { MMPlusMag = 1, MMMinusMag, PrzychSurMag, RozchSurMag };

struct TWierszBlokuBilMag
{
    QString NrMag;
    Currency Wartosc;
};

// The issue figures of a period gathered by three grouped passes: over the
// issue documents' positions, over the transaction lines (till receipts,
// composite goods) and over the corrections; each equals its query's total.
// The documents' pass gives the MM- and MMS- lists too, in their queries'
// order, each row equal to its query's row.
class TRuchyZbiorcze
{
public:
    // None for a figure the passes do not gather.
    std::optional<Currency> Wartosc(RuchBilMag r, int typDok = 0) const;
    // Null for a list the passes do not gather.
    const std::vector<TWierszBlokuBilMag> *Blok(BlokBilMag b) const;

    std::map<std::pair<RuchBilMag, int>, Currency> Sumy;
    std::map<BlokBilMag, std::vector<TWierszBlokuBilMag>> Bloki;
};

class TBilMagDok
{
public:
    explicit TBilMagDok(QSqlDatabase db);
    ~TBilMagDok();

    // A movement total of the period, both ends inclusive; typDok for the
    // raw-material receipt and issue queries.
    Currency Ruch(RuchBilMag r, const QDateTime &od, const QDateTime &do_, int typDok = 0);
    static QString SQL(RuchBilMag r);
    // drugiePolaczenie: the connection is in a read-only repeatable-read
    // transaction of the caller's own, outside any savepoint, whose snapshot
    // a second connection may share to run some passes at once.
    TRuchyZbiorcze RuchyZbiorcze(const QDateTime &od, const QDateTime &do_, bool drugiePolaczenie = false);

    // A transfer list opened at its first row; false when it has none.
    bool OtworzBlok(BlokBilMag b, const QDateTime &od, const QDateTime &do_);
    // The same over rows gathered before; they must outlive the walk.
    bool OtworzBlok(const std::vector<TWierszBlokuBilMag> &wiersze);
    bool JestWiersz() const { return m_jest; }
    QString NrMag() const;
    Currency Wartosc() const;
    void Dalej();
    void ZamknijBlok();
    static QString SQL(BlokBilMag b);

    QSqlDatabase Baza() const { return m_db; }

private:
    QSqlDatabase m_db;
    std::unique_ptr<db::SqlQuery> m_blok;
    const std::vector<TWierszBlokuBilMag> *m_wiersze = nullptr;
    std::size_t m_nr = 0;
    bool m_jest = false;
};

// The session and sources of the report (the program's when unset).
struct TBilMagDokEnv
{
    QSqlDatabase db;
    ZrodlaPolWspolnych pola;
    std::function<QString()> SymbolStacji;
};
TBilMagDokEnv &BilMagDokEnv();

// Adds 203 to the registered printouts (once).
void RegisterBilMagDok();

} // namespace vask::reports
