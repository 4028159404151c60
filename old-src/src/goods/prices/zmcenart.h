#pragma once

// The article price change: a new gross sales price of an article (goods
// kinds 2, 4 and 32) and of its stock batches, or of one batch, and the
// expiry date of a batch. Every re-priced batch goes into one markdown
// document of kind 3 per change.
//
// A change takes the goods record's record lock, then writes the goods
// record, the batches and the document in one transaction, so a failure
// leaves everything as it was (db::DbException) and the lock is given back.
// Prices are integer hundredths.

#include "core/util/clock.h"
#include "core/util/currency.h"
#include "goods/prices/zmianacen.h"

#include <QDate>
#include <QDateTime>
#include <QSqlDatabase>
#include <QString>

#include <vector>

namespace vask::db {
class TOraDBManager;
}

namespace vask::goods {

struct TArtykulWiersz
{
    qint32 ID = 0;
    QString Nazwa;
    QString IndTow;
    qint64 Opcje = 0;
    QString JednSprzed; // short name of the sales unit
    qint32 CenaSprz = 0;
};

struct TPartiaWiersz
{
    qint32 ID = 0;
    QDateTime DataPowstania;
    QString Magazyn;
    Currency Ilosc;
    qint32 CenaSprzedazy = 0; // gross, hundredths
    Currency CenaNetto;       // CenaSprzedazy / (100 + VAT / 100), złoty
    QString JednSprzed;
    Currency CenaZakupu;      // net unit purchase price, złoty
    qint32 Wielkosc = 0;      // purchase to sales unit factor, 0 when none
    QDateTime DataWaznosci;   // null or before 1900: no expiry

    bool Bezterminowo() const;
    // The net markup in percent (0 when not above the purchase price).
    Currency NarzutNetto() const;
    QString NarzutNettoTekst() const; // ",0.00 %"
    QString TerminTekst() const;      // "yy-mm-dd" or "-"
    QString DataPowstaniaTekst() const; // "yy-MM-dd HH:mm"
};

class TModulZmianyCenArt
{
public:
    enum Porzadek { Domyslny, WgNazwy, WgIndeksu };

    TModulZmianyCenArt(QSqlDatabase session, qint32 TerminalID, TKomunikatyCen k,
                       db::TOraDBManager *manager = nullptr, const Clock *clock = nullptr);

    // Domyslny: the active articles by name priced as their oldest batch with
    // stock (the goods record's price without stock); the others every
    // article, priced as the goods record, by name or by index.
    std::vector<TArtykulWiersz> Artykuly(Porzadek porzadek = Domyslny) const;
    std::vector<TPartiaWiersz> Partie(qint32 PozTowID) const;

    // The goods record and all its batches with stock at Cena. False when
    // the item's price is locked (nothing written).
    bool ZmienCeneWszystkichPozMag(qint32 PozTowID, qint32 Cena);
    // One batch at Cena, and the goods record when the batch is its current
    // one. False when the item's price is locked or the batch is not the item's.
    bool ZmienCenePozMag(qint32 PozTowID, qint32 PozMagID, qint32 Cena);
    // The batch's expiry: none (stored as the zero date) or the day.
    void ZmienTermin(qint32 PozMagID, bool Bezterminowo, const QDate &termin);
    // The article of a goods barcode, 0 (after the message) when none.
    qint32 SetOnKodKresk(const QString &aKodKresk);

    // The markdown document of the last change (0: none written).
    qint32 PrzecenaID() const { return m_przecenaID; }

private:
    bool cenaZablokowana(qint32 PozTowID) const;

    QSqlDatabase m_db;
    qint32 m_terminalID;
    TKomunikatyCen m_k;
    db::TOraDBManager *m_manager;
    const Clock *m_clock;
    qint32 m_przecenaID = 0;
};

} // namespace vask::goods
