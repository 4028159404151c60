#pragma once

#include "goods/dictionaries/zapisslownika.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>

namespace vask::db {
class SqlQuery;
}

namespace vask::goods {

// Feature types of CECHA.TYP.
namespace TypCechy {
inline constexpr int PozycjaTowarowa = 1;
inline constexpr int NrRejestracyjny = 2;
} // namespace TypCechy

struct TCechaWiersz
{
    qint32 CechaID = 0;
    QString Nazwa;
    bool Aktywny = true;
};

struct TSlownikWiersz
{
    qint32 SlownikID = 0;
    QString Nazwa;
    bool Aktywny = true;
};

inline constexpr int MaksNazwaSlownika = 60; // what the entry dialog takes

// Features (CECHA) and their dictionaries of values (SLOWNIK). Nothing is
// deleted: a feature or an entry is switched inactive and can be restored.
// Names are compared without regard to case and always bound. A failed call
// answers false (or Blad) with the database's message in Blad().
class TCechy
{
public:
    explicit TCechy(QSqlDatabase session) : m_db(std::move(session)) {}

    // The features of 'typ', active or deleted, by name.
    bool Lista(int typ, bool usuniete, QList<TCechaWiersz> *rows);
    // Every feature of every type, by name (the dictionary's feature combo).
    bool WszystkieCechy(QList<TCechaWiersz> *rows);

    // A new feature of 'typ' named 'nazwa' (trimmed): a duplicate is looked
    // for among all features of the type, active or not; it is created
    // deleted when the list shows the deleted ones.
    TWynikZapisu Dodaj(int typ, bool usuniete, const QString &nazwa, qint32 *id = nullptr);
    // A new name for 'id': the duplicate look-up covers only the list as
    // shown (the type's active or deleted features).
    TWynikZapisu ZmienNazwe(int typ, bool usuniete, qint32 id, const QString &nazwa);
    bool UstawAktywny(qint32 id, bool aktywny);

    // The entries of a feature, active and deleted, by value.
    bool Slownik(qint32 cechaId, QList<TSlownikWiersz> *rows);
    // A new entry (trimmed value, empty Kod); a duplicate value within the
    // feature is refused.
    TWynikZapisu DodajDoSlownika(qint32 cechaId, const QString &nazwa, qint32 *id = nullptr);
    TWynikZapisu ZmienWSlowniku(qint32 cechaId, qint32 slownikId, const QString &nazwa);
    bool UstawAktywnyWpisu(qint32 slownikId, bool aktywny);

    const QString &Blad() const { return m_blad; }

private:
    bool fail(const db::DbError &e);
    // -1 on a failed query.
    int policz(const QString &sql, const QVariantMap &binds);
    // The entries of the feature's dictionary named like n (case aside), -1 on a failed query.
    int policzWSlowniku(qint32 cechaId, const QString &n);
    // The features the query's rows (id, name, active) give.
    bool czytajCechy(db::SqlQuery &q, QList<TCechaWiersz> *rows);

    QSqlDatabase m_db;
    QString m_blad;
};

} // namespace vask::goods
