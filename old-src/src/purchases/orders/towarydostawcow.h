#pragma once

// The suppliers' lists of the goods they deliver (PT2DOSTAWCY): the supplier's
// own code of each item and the highest net purchase price. One row per pair
// of item and supplier; the orders show only a supplier's listed goods.

#include "core/util/currency.h"

#include <QDateTime>
#include <QSqlDatabase>
#include <QString>

#include <optional>
#include <vector>

namespace vask::purchases {

struct TDostawcaListy
{
    qint32 ID = 0;
    QString Nazwa;
    QString NIP;
    QString Logo;
    QString Miejscowosc;
};

struct TPozycjaDostawcy
{
    qint32 PozTowID = 0;
    QString Nazwa;
    QString Indeks;
    QString JedZak;
    QString KodDost;
    Currency MaxCenaZak;
};

enum class WynikDodania { Dodano, JuzNaLiscie, BrakTowaru };

class TTowaryDostawcow
{
public:
    explicit TTowaryDostawcow(const QSqlDatabase &db) : m_db(db) {}

    // Active suppliers of the contractor group; a group of 0 or less lists
    // every contractor of a group of 0 or more.
    std::vector<TDostawcaListy> Dostawcy(qint32 grupaId) const;
    // The supplier's listed goods, of one department when dzialId > 0.
    std::vector<TPozycjaDostawcy> Pozycje(qint32 kontrahId, qint32 dzialId = 0) const;

    // A pair already listed keeps its row as it was.
    WynikDodania Dodaj(qint32 kontrahId, qint32 pozTowId, const QString &kod, Currency maxCena);
    void Zmien(qint32 kontrahId, qint32 pozTowId, const QString &kod, Currency maxCena);
    void Usun(qint32 kontrahId, qint32 pozTowId);
    void UsunWszystkie(qint32 kontrahId);

    // The goods the supplier delivered on receipts after teraz minus
    // miesiecy months that no supplier lists yet go on its list with no code
    // and no price; how many were added.
    int PrzypiszZDostaw(qint32 kontrahId, int miesiecy, const QDateTime &teraz);

private:
    QSqlDatabase m_db;
};

// The months typed for the assignment from receipts: a whole number above 0.
std::optional<int> MiesiaceWstecz(const QString &tekst);

} // namespace vask::purchases
