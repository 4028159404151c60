#pragma once

// The markdown data module: what the modules that change sales prices use to
// record the batches whose price changed. A document lives in memory from
// RozpocznijPrzecene until ZapiszPrzecene or PrzerwijPrzecene; nothing
// reaches the database before ZapiszPrzecene.
//
//   TdmPrzeceny dm;               // or dm.SetOraSession(caller's session)
//   dm.RozpocznijPrzecene(true);  // true: saving writes the new batch prices
//   dm.PrzecenPozTow(id, 1299);   // any number of Przecen... calls
//   dm.TypPrzeceny = 2;
//   dm.ZapiszPrzecene();          // 0 saved, 1 nothing to save
//
// Prices are integer hundredths, margins hundredths of a percent (2500 is
// 25 %), quantities as the batch stores them (hundredths of a litre for
// fuels). Database errors come as db::DbException, numbering failures as
// db::EDokNrGenerator; either leaves the database as before the save.

#include "core/util/clock.h"
#include "core/util/currency.h"
#include "db/records/odaprzec.h"
#include "db/sql/statementcache.h"

#include <QSqlDatabase>
#include <QString>

#include <memory>
#include <optional>
#include <vector>

namespace vask::db {
class SqlQuery;
class TDokNrGen;
}

namespace vask::goods {

// The markdown kinds (NAGLPRZEC.TYPDOK).
inline constexpr qint32 TypPrzecenySprzedaz = 1;
inline constexpr qint32 TypPrzecenyPZ = 2;
inline constexpr qint32 TypPrzecenyZmianaCeny = 3;

class TdmPrzeceny
{
public:
    // 'clock' stamps the document (the system's when null).
    explicit TdmPrzeceny(const Clock *clock = nullptr);
    ~TdmPrzeceny();
    TdmPrzeceny(const TdmPrzeceny &) = delete;
    TdmPrzeceny &operator=(const TdmPrzeceny &) = delete;

    // The main session until one is set.
    QSqlDatabase OraSession() const;
    void SetOraSession(const QSqlDatabase &session) { m_session = session; }

    qint32 TypPrzeceny = 0;       // written at saving
    bool ZmienCenePozMag = false; // saving also writes CENANEW into the batches

    // An empty document stamped now (NRDOK " ", user 0, state 0).
    void RozpocznijPrzecene(bool aZmienCenePozMag);
    // One line per batch of the item with stock and a price other than Cena.
    // True when nothing was added, also when the document already holds a
    // line of the item (whatever its price).
    bool PrzecenPozTow(qint32 PozTowID, qint32 Cena);
    // One line with exactly these values; nothing is checked.
    void PrzecenPozTowIlosc(qint32 PozTowID, qint32 CenaPrzed, qint32 CenaPo, Currency Ilosc, qint32 PozMagID,
                            qint32 JMSprzID, const QString &PozTowNazwa);
    // One line per batch with stock whose price differs from its net
    // purchase price with the margin and the purchase line's VAT
    // (ZakupNetto / IloscPoKSprz, or CenaJed / 100 when that is 0), rounded
    // half away from zero to the hundredth. True when nothing was added.
    bool PrzecenPozTowMarza(qint32 PozTowID, qint32 Marza);
    // Drops the document; nothing is written.
    void PrzerwijPrzecene();
    // 1: no lines, the document is dropped and no number taken. 0: saved:
    // number of kind 27, header and lines (and, with ZmienCenePozMag, the
    // batch prices) in one transaction, the caller's when one is open.
    int ZapiszPrzecene();
    // Closes the document without writing (as before the next RozpocznijPrzecene).
    void CloseQuery();

    bool Otwarta() const { return m_open; }
    const db::TRecNaglPrzec &Naglowek() const { return m_naglowek; }
    const std::vector<db::TRecPozPrzec> &Pozycje() const { return m_pozycje; }
    // The header ID of the last document saved (0 before).
    qint32 ZapisanyID() const { return m_zapisanyID; }

private:
    int zapiszPrzecene();
    // One line per batch row of 'q' (kPartiaKolumny) at the price CenaPo, or
    // without one at the row's own column "cena"; true when there was none.
    bool dodajPartie(db::SqlQuery &q, std::optional<qint32> CenaPo);
    void dodaj(qint32 PozTowID, qint32 CenaPrzed, qint32 CenaPo, Currency Ilosc, qint32 PozMagID, qint32 JMSprzID,
               const QString &PozTowNazwa);

    const Clock *m_clock;
    QSqlDatabase m_session;
    bool m_open = false;
    db::TRecNaglPrzec m_naglowek;
    std::vector<db::TRecPozPrzec> m_pozycje;
    qint32 m_zapisanyID = 0;
    // Kept from one saving to the next: a writer that marks down batch after
    // batch on one session prepares its inserts and numbering once.
    db::StatementCache m_zapytania;
    std::unique_ptr<db::TDokNrGen> m_gen;
    QString m_genSession; // the connection m_gen counts on
};

} // namespace vask::goods
