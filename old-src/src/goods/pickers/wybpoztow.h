#pragma once

#include "core/util/currency.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

namespace vask::goods {

// What the item picker lists: the kinds shown, one-off items, items without
// global stock, the tree's department and group (0: any) and the order.
struct TParametryWybPozTow
{
    bool Paliwa = false;
    bool Artykuly = true;
    bool PPN = true;
    bool Uslugi = false;
    bool Procedury = false; // sets
    bool Opakowania = false;
    bool Surowce = false;
    bool Zlozone = false;
    bool Jednorazowe = false;            // also articles and services with Opcje bit 2048
    bool AllowPozTowStanGlobZero = true; // also items whose StanAktGlob is 0
    qint32 DzialID = 0;
    qint32 GrupaID = 0;
    bool PoIndeksie = false; // order by IndTow instead of Nazwa
};

// One row of the picker's list: Ilosc is the stock of the item's batches as
// stored (hundredths of a litre for fuel), IloscTekst as the grid shows it.
struct TWybPozTowWiersz
{
    qint32 ID = 0;
    QString Nazwa;
    QString IndTow;
    Currency Ilosc;
    QString KodKresk;
    int CountKK = 0; // the item's barcodes
    int TypPozTow = 0;
};

// The quantity column: fuel in litres with ",0.00", anything else ",0",
// Polish separators.
QString IloscWybPozTow(Currency stored, int typPozTow);

// A node of the department and group tree: (department, group), the root
// (0, 0), a department (d, 0), a group (d, g). Parent is the index of the
// parent node in the list, -1 for the root.
struct TWezelPozTow
{
    QString Nazwa;
    qint32 DzialID = 0;
    qint32 GrupaID = 0;
    int Parent = -1;
};

// The queries of the item tree, the item picker and the barcode chooser.
// Failures answer false with the database's message in Blad().
class TWybPozTowDane
{
public:
    explicit TWybPozTowDane(QSqlDatabase session) : m_db(std::move(session)) {}

    // The tree: the root "Wszystkie" first, then departments and groups in
    // the order of department and group names; a group of department 0 hangs
    // under the root.
    bool Drzewo(QList<TWezelPozTow> *nodes);
    // The department and group of an item (0 and 0 for a missing one).
    bool DzialGrupaPozTow(qint32 pozTowId, qint32 *dzialId, qint32 *grupaId);

    bool Lista(const TParametryWybPozTow &p, QList<TWybPozTowWiersz> *rows);
    // The item owning a barcode (table 2); 0 for an unknown code.
    bool PozTowKodu(const QString &kod, qint32 *pozTowId);
    // The item's barcodes by code.
    bool KodyKreskowe(qint32 pozTowId, QStringList *kody);

    const QString &Blad() const { return m_blad; }

private:
    bool fail(const QString &message);

    QSqlDatabase m_db;
    QString m_blad;
};

} // namespace vask::goods
