#pragma once

// The composite-goods page of the goods item card without its widgets: the
// recipe of a composite item (kind 128) edited in memory and stored with the
// item, and the recipe printout of what is stored.

#include "goods/card/sets/receptura.h"
#include "goods/card/sets/towzlozony.h"

#include <QObject>

namespace vask::goods {

class TTowarZlozonyKarty : public QObject
{
    Q_OBJECT

public:
    explicit TTowarZlozonyKarty(QSqlDatabase session, QObject *parent = nullptr);

    // Filling the card: a composite item's recipe is read; other kinds
    // leave the page inactive and the list empty. Shown again for the same
    // item before Zakoncz, the edited list is kept.
    void Pokaz(const db::TRecPozTow &rec, bool tylkoOdczyt);
    bool Aktywna() const { return m_aktywna; }
    bool AkcjeWlaczone() const { return m_aktywna && !m_tylkoOdczyt; }

    QList<TSurowiecReceptury> Lista() const { return m_lista.Widoczne(); }
    void Dodaj(qint32 surowiecId, const QString &nazwa, Currency ilosc);
    void Zmien(int row, Currency ilosc);
    void Usun(int row);

    // After the item record is saved, inside the caller's transaction.
    void Zapisz(QSqlDatabase session, qint32 pozTowId);
    void Zakoncz();

    // The print parameters of the item as shown (the stored recipe prints).
    TParametryReceptury ParametryWydruku() const { return {m_db, m_rec}; }
    TTowZlozony &Receptura() { return m_lista; }

signals:
    void Zmieniono();

private:
    QSqlDatabase m_db;
    TTowZlozony m_lista;
    db::TRecPozTow m_rec;
    bool m_aktywna = false;
    bool m_tylkoOdczyt = true;
};

} // namespace vask::goods
