#pragma once

// Which goods a goods receipt may take and the sale price it proposes for a
// purchase price. The receipt kinds: 0 a delivery not ordered, 1 a delivery
// of a SAP order, 2 a transfer from the wholesaler. At a station of kind 0
// the wholesaler's own goods (indexes D31-000001 to D39-999999) come only
// by transfer, and a transfer brings nothing else.

#include "core/util/currency.h"
#include "db/records/odapoztow.h"
#include "db/records/odavat.h"
#include "db/storage/storageobj.h"

#include <QSqlDatabase>
#include <QString>

#include <optional>

namespace vask::purchases {

// How the proposed sale price follows from the purchase price.
enum TrybCenySprzedazy : qint32 {
    AktualnyNarzut = 0, // the markup of the goods' last receipt
    StalyNarzut = 1,    // the goods' own markup
    AktualnaCena = 2,   // the goods' current sale price
};

// The goods' last receipt; the defaults are those of goods never received.
struct TOstatniZakup
{
    Currency CZ;                         // net per purchase unit
    Currency CS;                         // sale price of its batch
    Currency CZJS;                       // gross per sale unit
    Currency JSJZ = Currency::fromInt(1); // sale units per purchase unit
    Currency Marza;                      // CS - CZJS
};

class TPrzyjecieDostawy
{
public:
    TPrzyjecieDostawy(db::TStorageAccess &pool, const QSqlDatabase &session, quint8 rodzajStacji,
                      qint32 rodzajDostawy);

    // Empty when the goods item may be received on this receipt, else the
    // refusal to show ("Informacja").
    QString OdmowaPrzyjecia(qint32 pozTowID);

    // The gross sale price in hundredths proposed for the net purchase price
    // cenaZak (hundredths per purchase unit); 0 without the goods item or,
    // in the first two modes, without its VAT row.
    qint64 ObliczCeneSprzedazy(qint64 cenaZak, qint32 pozTowID, qint32 tryb);

    // The last receipt of the goods item (or the given receipt position);
    // a failed lookup leaves the defaults and is logged.
    TOstatniZakup OstatniZakup(qint32 pozTowID, qint32 pozDokPrzychID = 0);

    std::optional<db::TRecPozTow> Towar(qint32 pozTowID);
    std::optional<db::TRecVAT> StawkaVAT(qint32 vatID);
    // The Wielkosc of the goods' unit link, 1 without one.
    qint32 WielkoscJednostki(const db::TRecPozTow &towar);

private:
    db::TStorageAccess &m_pool;
    QSqlDatabase m_db;
    quint8 m_rodzajStacji;
    qint32 m_rodzajDostawy;
};

} // namespace vask::purchases
