/*
 * Holds a composite item's recipe in a list object while the card is open. Pokaz loads it, the
 * edit methods change it and emit Zmieniono, and Zapisz writes it through the caller's session.
 */
#include "goods/card/sets/towarzlozonykarty.h"

#include "goods/poztowslownik.h"

namespace vask::goods {

TTowarZlozonyKarty::TTowarZlozonyKarty(QSqlDatabase session, QObject *parent)
    : QObject(parent), m_db(session), m_lista(session)
{
}

void TTowarZlozonyKarty::Pokaz(const db::TRecPozTow &rec, bool tylkoOdczyt)
{
    m_tylkoOdczyt = tylkoOdczyt;
    // Shown again while the recipe is being edited: the edits stay.
    if (m_aktywna && rec.ID == m_rec.ID && rec.TypPozTow == TypPozTow::TowarZlozony) {
        m_rec = rec;
        emit Zmieniono();
        return;
    }
    m_rec = rec;
    m_aktywna = rec.TypPozTow == TypPozTow::TowarZlozony;
    // Cleared before the test, so a new item (ID 0) or another kind starts with no rows from the
    // item shown before.
    m_lista.Wyczysc();
    if (m_aktywna && rec.ID != 0)
        m_lista.DB2vtZlozony(rec.ID);
    emit Zmieniono();
}

void TTowarZlozonyKarty::Dodaj(qint32 surowiecId, const QString &nazwa, Currency ilosc)
{
    m_lista.AddSurowiec(surowiecId, nazwa, ilosc);
    emit Zmieniono();
}

void TTowarZlozonyKarty::Zmien(int row, Currency ilosc)
{
    m_lista.ZmienIlosc(row, ilosc);
    emit Zmieniono();
}

void TTowarZlozonyKarty::Usun(int row)
{
    m_lista.Usun(row);
    emit Zmieniono();
}

void TTowarZlozonyKarty::Zapisz(QSqlDatabase session, qint32 pozTowId)
{
    if (!m_aktywna)
        return;
    m_lista.vtZlozony2DB(session, pozTowId);
    // A new item goes from 0 to its stored key here, so that showing it again counts as the same
    // item.
    m_rec.ID = pozTowId;
}

void TTowarZlozonyKarty::Zakoncz()
{
    m_lista.Wyczysc();
    m_aktywna = false;
}

} // namespace vask::goods
