#pragma once

#include <QList>
#include <QSqlDatabase>
#include <QString>

namespace vask::discounts {

struct TGrupaPozTowWiersz
{
    qint32 ID = 0;
    QString Nazwa;
    qint32 DzialID = 0;
    QString Nr;
};

struct TDzialPozTowWiersz
{
    qint32 ID = 0;
    QString Nazwa;
};

// A node of the customer-group tree: its caption and value ("Bez Grupy" 0,
// "Wszystkie" -1, a group its GK_ID).
struct TWezelGrupyKontrah
{
    QString Nazwa;
    qint32 Wartosc = 0;
};

// How a write of a goods group ended.
enum class TWynikGrupy { Zapisano, Duplikat, Blad };

// The goods groups as the group chooser keeps them (GRUPYPOZTOW): the active
// groups of one department, names unique (the database's index, 23505),
// delete only of a group nothing refers to. A change and a delete lock the
// row first (FOR UPDATE NOWAIT), each in a transaction of its own: a row that
// another session holds fails at once (55P03) and is left as it was, never
// waited for. Failures leave the database's message in Blad().
class TGrupyPozTow
{
public:
    explicit TGrupyPozTow(QSqlDatabase session) : m_db(std::move(session)) {}

    // All departments by name.
    bool Dzialy(QList<TDzialPozTowWiersz> *rows);
    // The active groups of the department (0: those without one), by name.
    bool Grupy(qint32 dzialId, QList<TGrupaPozTowWiersz> *rows);
    TWynikGrupy Dodaj(qint32 dzialId, const QString &nazwa, const QString &nr, qint32 *id = nullptr);
    TWynikGrupy Zmien(qint32 id, const QString &nazwa, const QString &nr);
    // Goods items, type-3 discount rows, limits and predefined limits that
    // name the group, counted in one query; -1 on failure.
    int LiczbaOdwolan(qint32 id);
    bool Usun(qint32 id);

    // The nodes of the customer-group tree in their order: "Bez Grupy",
    // "Wszystkie", then the active customer groups by name.
    bool WezlyGrupKontrah(QList<TWezelGrupyKontrah> *rows);

    const QString &Blad() const { return m_blad; }

private:
    bool fail(const QString &message);
    // Raises DbException (55P03 when another session holds the row).
    void zablokuj(qint32 id);

    QSqlDatabase m_db;
    QString m_blad;
};

} // namespace vask::discounts
