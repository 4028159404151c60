#pragma once

// The sales-margin statement's options and its query: one statement that the
// database sums and groups, for the printouts and the hourly export alike.

#include "core/util/currency.h"

#include <QDateTime>
#include <QList>
#include <QPair>
#include <QSqlDatabase>
#include <QString>
#include <QVariant>

#include <bitset>
#include <memory>
#include <optional>

namespace vask::db {
class SqlQuery;
}

namespace vask::statements {

// The statement's options, filled by the dialog or the export.
struct TPSMatSprz
{
    QDateTime DataOd{};
    QDateTime DataDo{};          // inclusive, to the whole second
    std::bitset<256> TypyDok{};  // 1 FV, 3 WZ, 4 RW, 12 PA, 18 RN, 38 NO, 47 KS-, 64 MMS-
    quint32 RodzajeFV = 0;       // bit 1 single invoices, bit 2 collective
    quint16 TypPozTow = 0;       // goods-kind bits for criterion 7
    quint16 Kryterium = 0;       // 0..10
    qint32 KryteriumData = 0;    // department (5), group (6) or goods item (8)
    quint16 Porzadek = 0;        // 0 by name, 1 by index, 2 by margin
    bool Zakup = false;
    bool Sprzedaz = true;
    bool Marza = false;
    bool ParagonyZKtorychFV = false;
    bool Korekty = false;
    qint32 KontrahentID = 0;
    qint32 UzytkownikID = 0;
    bool Paliwa = false;
    bool RNKorektyPZ = false;
    bool Zbiorczo = false;
    bool MMMinus = false;
    bool WZGotowka = false;
    bool FVZbWZGotowka = false;
    QList<qint32> WybraneTowary{}; // goods ids for criterion 10
};

// Purchase values (and so the purchase branches) are wanted.
bool TrybZakupu(const TPSMatSprz &o);

// The exclusive end of a period whose inclusive end is given to the second:
// station timestamps carry fractions, so the whole last second belongs in.
// Every builder of these statements compares "Data >= od AND Data < this".
QDateTime KoniecOkresu(const QDateTime &dataDo);

// The statement's text and its values, before it runs.
struct TekstMatSprz
{
    QString sql;
    QList<QPair<QString, QVariant>> parametry;
    QList<qint32> towary; // bound as :pTowary for criterion 10
};

// Builds the statement for the options; EAN columns when the station kind is
// 0. Empty with 'blad' set when the options give no statement.
std::optional<TekstMatSprz> TekstZapytaniaMatSprz(const TPSMatSprz &o, bool kolumnyEAN, QString *blad);

// EAN columns for this station (its kind is 0).
bool KolumnyEANStacji();

// Builds, binds and opens the statement on 'db'. A refused choice of options
// returns no query and fills 'blad'; a database error raises DbException.
std::unique_ptr<db::SqlQuery> UtworzZapytanieMatSprz(const TPSMatSprz &o, const QSqlDatabase &db,
                                                     bool kolumnyEAN, QString *blad);

// One row of the statement, read by column name.
struct WierszMatSprz
{
    qint32 PozTowID = 0;
    QString PozTowNazwa{};
    QString IndTow{};
    QString SWW{};
    QString EAN{};
    qint32 TypPozTow = 0;
    QString GrupaNazwa{};
    qint32 GrupaID = 0;
    QString NrRej{};
    qint32 KontoID = 0;
    Currency Ilosc{};
    Currency VATWartSprz{};
    Currency SprzedazBrutto{};
    Currency VATWartZak{};
    Currency ZakupNetto{};
    Currency Marza{};
};
WierszMatSprz CzytajWierszMatSprz(const db::SqlQuery &q);

} // namespace vask::statements
