#pragma once

#include "db/records/odamagzbior.h"

#include <QSqlDatabase>
#include <QString>

#include <functional>
#include <vector>

namespace vask::forecourt {

// Warehouse kinds.
inline constexpr qint16 kMagZbiornik = 1;
inline constexpr qint16 kMagZaplecze = 2;
inline constexpr qint16 kMagPolka = 4;

// "Zbiornik", "Zaplecze", "Półka", else a blank.
QString TypMagazynuText(qint16 typ);

// A tank with its probe row.
struct TRecZbiornikSonda : db::TRecZbiorniki
{
    qint32 SondaID = 0;
    qint32 SondaAktywny = 0;
    qint32 SondaNr = 0;
    qint32 SondaTyp = 0;
    qint32 NrRS = 0;
    qint32 Param1 = 0;
    qint32 Param2 = 0;
    qint32 Param3 = 0;
    qint32 Param4 = 0;
};

// One row of the warehouse list.
struct TMagazynWiersz
{
    db::TRecMagazyny Mag;
    bool Sonda = false;     // "TAK": a probe counts as connected
    Currency Pojemnosc;     // litres
};

// The queries and writes of the warehouse and tank window, on one session.
// Every write runs in one transaction: a failure rolls it back and answers
// false with the database's words in LastError().
class TdmMagZb
{
public:
    explicit TdmMagZb(QSqlDatabase db = QSqlDatabase());

    QSqlDatabase Session() const { return m_db; }
    const QString &LastError() const { return m_error; }

    // Every warehouse but the one with identifier 1, by number and symbol.
    std::vector<TMagazynWiersz> ListaMagazynow();
    // The active fuels (ID, name) by name.
    std::vector<std::pair<qint32, QString>> Paliwa();

    bool CzytajMagazyn(qint32 id, db::TRecMagazyny &mag);
    // The tank of a warehouse; false (and only MagazynID set) when none.
    bool CzytajZbiornik(qint32 magazynId, TRecZbiornikSonda &zb);
    // The tank's probe row into the record; false when it has none.
    bool WczytajSonde(TRecZbiornikSonda &zb);
    // Inside the caller's transaction: a new row, or the remembered one
    // (a new row when it is gone).
    void ZapiszSonde(TRecZbiornikSonda &zb, bool nowy);

    bool JestPaliwoWZbiorniku(qint32 paliwoId, qint32 magazynId);
    bool RuchPoRaporcieD5(qint32 paliwoId);
    // Another warehouse than 'pomin' of type 4.
    bool JestInnaPolka(qint32 pomin);
    bool MaPrzyjecia(qint32 magazynId);

    bool WstawMagazyn(db::TRecMagazyny &mag);
    // A new tank: warehouse of type 1, tank row (active, density 820) and
    // probe row.
    bool WstawZbiornik(db::TRecMagazyny &mag, TRecZbiornikSonda &zb);
    // An edited warehouse that is no tank keeps its stored type.
    bool ZapiszMagazyn(db::TRecMagazyny &mag);
    // An edited tank; a changed fuel unbinds its stock batch and goes to
    // every hose of the tank with its price.
    bool ZapiszZbiornik(db::TRecMagazyny &mag, TRecZbiornikSonda &zb, qint32 starePaliwo);
    enum class Usuniecie { Usuniety, SaPrzyjecia, Blad };
    // A warehouse without stock batches; a tank with its tank, litre-table
    // and probe rows.
    Usuniecie UsunMagazyn(qint32 id, qint16 typ);
    // Inside the caller's transaction.
    void PrzepiszPaliwoNaWezach(qint32 zbiornikId, qint32 paliwoId);

    bool WstawWierszTabLitr(qint32 zbId, qint32 wysokosc, qint32 objetosc);
    bool CzytajWierszTabLitr(qint32 id, db::TRecTabLitr &r);
    bool ZmienWierszTabLitr(const db::TRecTabLitr &r);
    bool UsunWierszTabLitr(qint32 id);

private:
    bool write(const std::function<void()> &work);

    QSqlDatabase m_db;
    QString m_error;
};

} // namespace vask::forecourt
