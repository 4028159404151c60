#pragma once

// The goods card's queries apart from the item record itself: the rate list,
// the barcode list, the stock and price of an item and the one-column update.
// Database errors raise db::DbException.

#include "core/util/currency.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>

namespace vask::goods {

struct TVatPozycja
{
    qint32 ID = 0;
    int Symbol = 0;
    Currency WAR;   // per cent, two decimals
    QString Opis;   // "A - 23,00%", "E -  ZW"
};

struct TKodKreskPozycja
{
    qint32 ID = 0;
    QString KodKresk;
    qint32 Ilosc = 0;
};

class TdmEdPozTow
{
public:
    explicit TdmEdPozTow(QSqlDatabase session) : m_db(std::move(session)) {}

    // quVAT: the active rates, E(ZW) between D and EE, G between F and NP.
    QList<TVatPozycja> quVAT();
    static QString OpisVAT(int symbol, Currency war);
    // qukodKresk: the item's goods barcodes by code (RecID as given).
    QList<TKodKreskPozycja> quKodKresk(qint32 recId);
    // squGetAktStan: the quantity of all the item's batches.
    Currency GetAktStan(qint32 pozTowId);

    bool CzyNaMag(qint32 PozTowId);
    // The price of the batch in stock that is both the oldest and the lowest
    // numbered, else the item's own; 0 for no item.
    Currency GetCenaSprzedazy(qint32 PozTowId);
    qint32 GetDecNum(qint32 PozTowId);
    QString GetNazwaTowaru(qint32 PozTowId);
    // Sets one column of the item, named from a fixed list (only
    // "CenaSprzedazy"); true when a row was changed, false for any other name.
    bool ZmienWPozTow(qint32 PozTowId, const QString &MakroKolumna, qint32 Wartosc);
    bool ZmienWPozTow(qint32 PozTowId, const QString &MakroKolumna, const QString &Wartosc);
    bool ZmienWPozTow(qint32 PozTowId, const QString &MakroKolumna, Currency Wartosc);
    // The stored width of a text column (0 when unknown or unlimited).
    qint32 GetDataLength(const QString &table, const QString &column);
    // Does nothing: the issues are shown for every owner.
    void SetWlascInRozch(qint32) {}

private:
    template<typename T>
    bool zmien(qint32 id, const QString &makro, const T &wartosc);

    QSqlDatabase m_db;
};

} // namespace vask::goods
