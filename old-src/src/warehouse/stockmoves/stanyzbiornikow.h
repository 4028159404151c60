#pragma once

// The tanks' stock: book quantity, what the probes measured, the limits and
// the level, and the stock batches of one tank. Stored quantities and levels
// are hundredths of a litre and sale prices hundredths of a złoty; here they
// are litres and złoty.

#include "core/util/clock.h"
#include "core/util/currency.h"

#include <QDateTime>
#include <QList>
#include <QSqlDatabase>
#include <QString>

#include <functional>
#include <optional>

namespace vask::warehouse {

struct TStanZbiornika
{
    qint32 MAGAZYNID = 0;
    qint32 ID = 0;
    QString ZBIORNIK{};
    QString PALIWA{};
    Currency STANALARM{}, STANMIN{};
    std::optional<Currency> STANMAX{};
    Currency ILOSCPALIWA{};
    // The tank's probe reading, whole litres; none without one.
    std::optional<qint64> VOLUME{}, TCVOLUME{};
    QDateTime DATA{};
    // A probe of the tank is switched off.
    bool SondaWylaczona = false;
};

// The active tanks by their store's name.
QList<TStanZbiornika> CzytajStanyZbiornikow(const QSqlDatabase &db);

// Percent of STANMAX in whole numbers, truncated; 0 without a book quantity
// or a maximum.
int WizStanAkt(const TStanZbiornika &z);
// "tak", or empty for a tank with a switched-off probe.
QString TekstSonda(const TStanZbiornika &z);
// The probe quantity shown: VOLUME (by height) or TCVOLUME as ",0.00";
// " brak " without a reading, " !!! " for one more than 120 minutes off 'teraz'.
QString TekstIlWgSond(const TStanZbiornika &z, bool wgWysokosci, const QDateTime &teraz);
// The alarm level is above the book quantity or, with probes, above the
// probe quantity.
bool AlarmZbiornika(const TStanZbiornika &z, bool sondy, bool wgWysokosci);

struct TPartiaZbiornika
{
    QString NAZWA{};
    Currency ILOSC{}, CENASPRZEDAZY{}, CenaZak{}, IloscPoczatkowa{};
    QDateTime DATAPOWSTANIA{};
    // The size of the article's unit relation; 0 when none.
    qint32 Wielkosc = 0;
};

// The batches of the tank's store with a quantity, oldest first.
QList<TPartiaZbiornika> CzytajPartieZbiornika(const QSqlDatabase &db, qint32 magazynID);
// CenaZak as ",0.00", or per unit of the relation as ",0.0000".
QString TekstCenyZakupu(const TPartiaZbiornika &p);

// The module of "Stany zbiorników": at its start, with probes connected, a
// fresh reading is ordered (command 201); a failed order is told.
struct TStanyZbiornikowSrodowisko
{
    std::function<bool()> SondyPodlaczone;       // CzySondyPodlaczone by default
    std::function<bool()> IlosciWgWysokosci;     // CzyIlosciPalWgWysokosci by default
    std::function<bool(int kod)> ZlecOdczyt;     // ZlecOdczytSond with its waiting window
    std::function<bool()> RecznaAktualizacja;    // TdmSondy::RecznaAktualizacjaOdczytowZSond
    const Clock *Zegar = nullptr;
};

class TModStanyZbiornikow
{
public:
    TModStanyZbiornikow(QSqlDatabase db, TStanyZbiornikowSrodowisko srodowisko = {});
    // Orders the reading when the probes are connected; false after a failed order.
    bool Uruchom();

    const QSqlDatabase &Baza() const { return m_db; }
    bool Sondy() const { return m_sondy; }
    bool PrzeliczIlosciWzgWys() const { return m_wgWysokosci; }
    bool RecznaAktualizacja() const;
    QDateTime Teraz() const { return m_zegar.now(); }
    const Clock &Zegar() const { return m_zegar; }

private:
    QSqlDatabase m_db;
    TStanyZbiornikowSrodowisko m_srodowisko;
    const Clock &m_zegar;
    bool m_sondy = false;
    bool m_wgWysokosci = true;
};

} // namespace vask::warehouse
