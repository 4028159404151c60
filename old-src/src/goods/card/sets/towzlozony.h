#pragma once

// The recipe of a composite item held in memory while its card is open: one
// row per raw material with its quantity per composite item. Nothing is
// written before vtZlozony2DB, so a card left without saving keeps the
// stored recipe. Database errors raise db::DbException.

#include "core/util/currency.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>

namespace vask::goods {

struct TSurowiecReceptury
{
    qint32 SurID = 0;     // the raw material's item
    QString SurNazwa;     // its name, 30 characters
    Currency Ilosc;       // per one composite item, four decimals
    // The DEFPOZTOW key of a stored row; 0 for a row added since loading;
    // minus the key of a stored row the user deleted (hidden).
    qint32 ID = 0;
};

class TTowZlozony
{
public:
    static constexpr int DlugoscNazwy = 30;

    explicit TTowZlozony(QSqlDatabase session) : m_db(std::move(session)) {}

    // Empties the list and fills it with the item's stored recipe: rows whose
    // component is neither a disposable (Opcje bit 2048) nor a returnable
    // packaging (kind 32), in the order they were stored.
    void DB2vtZlozony(qint32 aPozTowID);
    // A raw material already listed gets the new quantity; one deleted since
    // loading comes back with it; any other is appended with ID 0.
    void AddSurowiec(qint32 aPozTowID, const QString &aNazwa, Currency aIlosc);
    // Stores the list for the item in one transaction (a savepoint inside the
    // caller's): hidden rows are deleted, stored rows still holding their raw
    // material get the quantity, new rows are inserted. The list is then
    // read back, so a second store changes nothing.
    void vtZlozony2DB(qint32 aPozTowID);
    void vtZlozony2DB(QSqlDatabase session, qint32 aPozTowID);

    // The rows shown (ID >= 0), in list order.
    QList<TSurowiecReceptury> Widoczne() const;
    // Every row, the hidden ones too.
    const QList<TSurowiecReceptury> &Wszystkie() const { return m_rows; }
    // On the n-th shown row: a new quantity; removal (a row not stored goes,
    // a stored one is hidden until the store deletes it).
    void ZmienIlosc(int n, Currency ilosc);
    void Usun(int n);
    void Wyczysc() { m_rows.clear(); }

private:
    int indeksWidocznego(int n) const;

    QSqlDatabase m_db;
    QList<TSurowiecReceptury> m_rows;
};

} // namespace vask::goods
