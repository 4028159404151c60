#pragma once

// The cash-accepting fuel kiosk: its cash register KASAZUVERAZA (amounts in
// hundredths, shared with the kiosk's own program), its user and customer,
// the flag that tells it of new fuel prices and its product numbers. This
// program never runs with a kiosk (CzyZuveraza is false), so the kiosk
// branches elsewhere stay shut; the register and settings are kept as the
// kiosk's program expects them.

#include "core/util/clock.h"
#include "core/util/currency.h"

#include <QDateTime>
#include <QSqlDatabase>
#include <QString>

#include <vector>

namespace vask::db {
struct TRecPozTow;
}

namespace vask::forecourt {

// Whether the station has the kiosk: never in this program.
bool CzyZuveraza();

// The kiosk's product number of an article from its short name: the part
// before the first ',', upper-cased, at most 10 characters, must start with
// 'O' (Olej) or 'M' followed, after blanks, by a digit 1 to 9.
bool NrProduktuZuverazau(const QString &NazwaSkr, bool Olej, int &Number);
bool NrProduktuZuverazau(const db::TRecPozTow &PozTow, bool Olej, int &Number);

// The kiosk is plugged in: \WORKSTATIONS\DSERV, Mirowan\Plugged.
bool ZuverazaPodlaczona();
// When the kiosk is plugged in, sets \GLOBAL Skarvo\Zuveraza\AvailableNewPrices;
// the fuel price change calls it after new prices went out.
void ZglosNoweCenyZuveraza();
// The alternative way of sending fuel prices: \WORKSTATIONS\DSERV,
// Mirowan\AltZmianaCenPaliw (default false).
bool CzyAltZmianaCenPaliw();

// The kiosk's user and customer, 0 until TdmZuverazaStuff was made.
qint32 ZuverazaUserID();
qint32 ZuverazaKontrahID();

struct TKasaZuverazaWiersz
{
    qint32 ID = 0;
    Currency KwotaBilon;   // coins
    Currency KwotaBanknot; // notes
    qint32 UzytkownikID = 0;
    qint32 NaglDokKW = 0;
    qint32 TransGot = 0;
    QString Memo;
    QDateTime Data;
};

struct TKasaZuverazaSuma
{
    Currency KwotaBilon;
    Currency KwotaBanknot;
};

class TdmZuverazaStuff
{
public:
    // Finds the kiosk's user ("zuveraza") and customer (logo "zuveraza", else
    // "viduvori") and gives an empty register its zero row; errors are
    // swallowed, leaving the ids at 0.
    explicit TdmZuverazaStuff(QSqlDatabase db, const Clock *clock = nullptr);

    // The user whose Identyfikator, trimmed and upper-cased, is 'ident'
    // upper-cased; 0 when none.
    qint32 GetZuverazaUserID(const QString &ident) const;
    // The customer whose Logo, trimmed and upper-cased, is 'logo' upper-cased.
    qint32 GetBenzKontrahID(const QString &logo) const;
    qint64 IleRecWKasaBenz() const;
    // Register rows with Data between the two (both included), oldest first.
    std::vector<TKasaZuverazaWiersz> GetBenzKasa(const QDateTime &Od, const QDateTime &Do) const;
    TKasaZuverazaSuma GetBenzKasaSuma(const QDateTime &Od, const QDateTime &Do) const;
    // The payment form of that name with TYP 4 (the kiosk's); 0 when none.
    qint32 GetFormPL(const QString &nazwa) const;

    // One register row of the kiosk's user, empty Memo, dated now; false
    // (nothing raised) when it could not be stored.
    bool DodajKasaZuveraza(Currency KwotaBanknot, Currency KwotaBilon, qint32 TransGot, qint32 NaglDokKW);

private:
    QSqlDatabase m_db;
    const Clock *m_clock;
};

} // namespace vask::forecourt
