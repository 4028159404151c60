#pragma once

#include "goods/dictionaries/zapisslownika.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>

namespace vask::db {
class TOraDBManager;
}

namespace vask::goods {

struct TDzialWiersz
{
    qint32 ID = 0;
    QString Nazwa;
};

inline constexpr int MaksNazwaDzialu = 30;
inline constexpr int MaksNazwaGrupyWW = 30;

// The departments of goods (DZIALYPOZTOW), to which items and goods groups
// point by DZIALID. Names are unique (the database's index): a duplicate
// ends as Duplikat and nothing is saved.
class TDzialy
{
public:
    explicit TDzialy(QSqlDatabase session) : m_db(std::move(session)) {}

    // All departments by name.
    bool Lista(QList<TDzialWiersz> *rows);
    // A new department (AKTYWNY 1). An empty name is refused before the
    // database is asked (Blad, with the message in Blad()).
    TWynikZapisu Dodaj(const QString &nazwa, qint32 *id = nullptr);
    TWynikZapisu ZmienNazwe(qint32 id, const QString &nazwa);
    // Goods items plus goods groups of the department, one statement; -1 on
    // a failed query.
    int LiczbaUzyc(qint32 id);
    bool Usun(qint32 id);

    const QString &Blad() const { return m_blad; }

private:
    QSqlDatabase m_db;
    QString m_blad;
};

// The groups by owner (GRUPYPOZTOWWW, record table 69). Written whole: a
// rename writes AKTYWNY 1 and DZIALID 0 again. Names are cut to 30
// characters. There is no delete.
class TGrupyWW
{
public:
    TGrupyWW(db::TOraDBManager &manager, QSqlDatabase session) : m_manager(manager), m_db(std::move(session)) {}

    bool Lista(QList<TDzialWiersz> *rows);
    bool Dodaj(const QString &nazwa);
    bool Zmien(qint32 id, const QString &nazwa);

    const QString &Blad() const { return m_blad; }

private:
    bool zapisz(qint32 id, const QString &nazwa);

    db::TOraDBManager &m_manager;
    QSqlDatabase m_db;
    QString m_blad;
};

} // namespace vask::goods
