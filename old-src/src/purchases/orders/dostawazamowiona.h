#pragma once

// A goods receipt taken in against a confirmed order: the orders that may be
// received, the receipt built from one, and its save, which closes the order
// (state 8, its quantities released) in the receipt's own transaction, so a
// failed save leaves the order confirmed and a failed close saves nothing.

#include "purchases/orders/zamowienia.h"
#include "purchases/receipts/moddostawa.h"
#include "purchases/receipts/zapiszdostawe.h"

#include <functional>
#include <optional>

namespace vask::purchases {

// Confirmed orders only, newest first.
std::vector<TWierszZamowienia> ZamowieniaDoPrzyjecia(const QSqlDatabase &db);

// The sale price (hundredths) of the goods' current stock batch; nothing
// without one.
std::optional<qint32> GetCurrCenaSprz(const QSqlDatabase &db, qint32 pozTowId);

// The receipt of kind 5 from the order's lines, each at its current batch's
// sale price where there is one; the caller owns it.
OldObjectPtr<sales::TeDostawa> DostawaZZamowienia(const QSqlDatabase &db, sales::TeZamowienie &zamowienie);

// Saves the receipt through the booking save; true when it was committed
// together with the order's close.
bool ZapiszDostaweZamowienia(TZapisDostawySrodowisko env, sales::TeZamowienie &zamowienie,
                             sales::TeDostawa &dostawa, const TNaglowekDostawy &naglowek, qint32 &id);

// The close of the order for the receipt's save: a fresh copy of the order
// each attempt, so a rolled-back attempt leaves the caller's as loaded.
std::function<void(qint32)> ZamknijZamowienieWZapisie(db::TStorageAccess *pool, const Clock *zegar, qint32 zamowienieId);

// What the receipt against an order asks of its windows.
struct TWyborZamowienia
{
    // "Wybór zamówienia": the chosen order, nothing when cancelled.
    std::function<std::optional<qint32>()> Wybierz;
    // "Informacja" shown while the order is read, and its close.
    std::function<void(const QString &tekst)> Pokaz;
    std::function<void()> Zamknij;
};

// "Dostawa zamówiona": the goods receipt module started from a confirmed
// order chosen first; its save closes the order in the receipt's
// transaction. Without a choice nothing opens.
class TModDostawaZamowiona : public TModDostawa
{
public:
    // The program's receipt environment and view, and the order choice of
    // SetWybor.
    explicit TModDostawaZamowiona(int rodzaj);
    TModDostawaZamowiona(TDostawaSrodowisko env, std::unique_ptr<IWidokDostawy> widok, TWyborZamowienia wybor);
    ~TModDostawaZamowiona() override;

    static void SetWybor(std::function<TWyborZamowienia()> f);

    void Uruchom() override;
    void Done() override;

    sales::TeZamowienie *Zamowienie() const { return m_zamowienie.get(); }

private:
    TWyborZamowienia m_wybor;
    OldObjectPtr<sales::TeZamowienie> m_zamowienie;
};

} // namespace vask::purchases
