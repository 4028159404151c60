#pragma once

// A page of the goods item card supplied by its own library (the set page and
// the composite-goods page), so the card window does not depend on them.

#include "db/records/odapoztow.h"

#include <QSqlDatabase>
#include <QString>

#include <functional>
#include <memory>

class QWidget;

namespace vask::goods {

class IStronaKarty
{
public:
    virtual ~IStronaKarty() = default;

    // The page's widget; the card owns it once it is placed in the tab.
    virtual QWidget *widget() = 0;

    // Called while the card is shown: the item as read (ID 0 for a new item)
    // and whether the card only shows it.
    virtual void Pokaz(const db::TRecPozTow &rec, bool tylkoOdczyt) = 0;

    // Called by the card's GetData: the page writes the fields it owns (the
    // set price into CenaSprzedazy).
    virtual void UzupelnijRekord(db::TRecPozTow &rec) = 0;

    // Called by the goods module's save, inside its transaction, once the
    // item has its ID.
    virtual void Zapisz(QSqlDatabase db, int pozTowId) = 0;

    // Called when the card closes without saving, and after every save:
    // drops what the page keeps aside (the working copy).
    virtual void Zakoncz() = 0;

    // A code read by the barcode reader while the page shows its goods
    // chooser or its raw-material dialog goes there: true then, false when
    // the page shows neither.
    virtual bool PrzekazKod(const QString &kod)
    {
        Q_UNUSED(kod);
        return false;
    }
};

using FabrykaStronyKarty = std::function<std::unique_ptr<IStronaKarty>(QSqlDatabase db)>;

// Installed at start by the library that supplies the page; none: the card
// has no such page.
void UstawStroneKompletu(FabrykaStronyKarty fabryka);
void UstawStroneTowaruZlozonego(FabrykaStronyKarty fabryka);
const FabrykaStronyKarty &StronaKompletu();
const FabrykaStronyKarty &StronaTowaruZlozonego();

} // namespace vask::goods
