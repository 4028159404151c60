#pragma once

// Transfer documents of dispenser transactions ("Dokument Przelania", kind
// 20, PRZESDYSTR): fuel a dispenser counted that went back into a tank, from
// a taken-over waiting fuelling, or a jump of a hose's totalizer. Counter
// values and quantities are integer hundredths of a litre.

#include "core/util/clock.h"
#include "core/util/currency.h"

#include <QDateTime>
#include <QList>
#include <QSqlDatabase>
#include <QString>

#include <functional>
#include <optional>

namespace vask::fuel {

inline constexpr int kTypDokPrzelania = 20;
inline constexpr quint16 kSzablonDokPrzel = 70;

struct TDokPrzelania
{
    qint32 ID = 0;
    qint32 DystrNrUzytk = 0;
    QString NrDok;
    qint32 DystrId = 0;
    qint32 LicznikId = 0;
    qint32 PozTowId = 0;
    qint32 KontrahId = 0;
    QDateTime Data;
    qint32 UzytkownikId = 0;
    qint64 StanPoczatkowy = 0;
    qint64 StanKoncowy = 0;
    qint64 IloscPrzelana = 0;
    QString PozTowNazwa;
    QString KontrahNazwa, KontrahNIP, KontrahRegon, KontrahKodPoczt, KontrahMiejscowosc, KontrahUlicaNr;
    QString Przyczyna = QStringLiteral(".");
};

struct TTankowaniePrzelania
{
    qint32 ID = 0;
    qint64 Ilosc = 0;
    qint32 PaliwoID = 0, NrDystr = 0, IdDystr = 0, ZbiornikID = 0, CenaJedn = 0, State = 0, WazID = 0;
    QString Nazwa;
    QDateTime DataKoniec;
};

struct TWazDystrybutora
{
    qint32 UserDispID = 0, IloscWezy = 0, IdWaz = 0, DispDescID = 0, PolZbDispID = 0, PaliwoID = 0;
    QString NazwaPaliwa;
};

struct TWierszPrzelania
{
    qint32 ID = 0;
    QString NrDok;
    QDateTime Data;
    qint32 NrDystr = 0, NrWeza = 0;
    QString NazwaPaliwa;
    qint64 StanPoczatkowy = 0, StanKoncowy = 0, IloscPrzelana = 0;
    QString Kontrahent;
    // "Nie związany z tankowaniem" under one whole litre, else "Związany z tankowaniem".
    QString Dokument() const;
};

// "yyyy.MM.dd HH:mm", the lists' date form (blank for none).
QString DataListy(const QDateTime &d);

class TdmDokPrzelania
{
public:
    explicit TdmDokPrzelania(const QSqlDatabase &db);
    QSqlDatabase Session() const { return m_db; }

    QList<TWazDystrybutora> WybDisp();
    // Waiting fuellings (state 1), newest end first.
    QList<TTankowaniePrzelania> WybTank();
    std::optional<TTankowaniePrzelania> Tankowanie(qint32 id);
    std::optional<TDokPrzelania> GetDokPrz(qint32 id);
    // The hose's totalizer, none when the hose has no row.
    std::optional<qint64> GetLicznik(qint32 idDisp, qint32 idWaz);
    QList<TWierszPrzelania> Przeglad();

private:
    QSqlDatabase m_db;
};

// The fiscal receipt of a transfer: the fuel, its litres and the number.
struct TParagonPrzelania
{
    qint32 PozTowID = 0;
    Currency Litry;
    QString NrDok;
    bool BezCeny = false; // under one litre: the position without a price
    Currency Cena;        // 0,01 otherwise
};

struct TPrzelaniaSrodowisko
{
    QSqlDatabase Sesja;              // not valid: the main session
    qint32 UzytkownikID = 0;         // 0: the logged-in user
    const Clock *Zegar = nullptr;
    bool FiskalizowacPrzelania = false;
    bool SterowanieDystrybutorow = true;
    // The receipt; empty: the sales-document engine.
    std::function<void(const TParagonPrzelania &)> Paragon;
};

class TModPrzelania
{
public:
    explicit TModPrzelania(TPrzelaniaSrodowisko srodowisko = {});
    ~TModPrzelania();

    TdmDokPrzelania &Dane() { return m_dm; }
    const TPrzelaniaSrodowisko &Srodowisko() const { return m_srodowisko; }
    TDokPrzelania Dok;

    enum TPrzejecie { Przejete, Zmienione, Zajete };
    static const QString kZmienione;
    static const QString kZajete;
    // Takes the fuelling 'id' as listed with 'ilosc': state 1 to 2 in one
    // statement that also checks the quantity, so two workstations never
    // both hold it. The fuelling held before is let go first.
    TPrzejecie PrzejmijTankowanie(qint32 id, qint64 ilosc);
    qint32 TankowanieID() const { return m_tankID; }
    const TTankowaniePrzelania &Tankowanie() const { return m_tank; }
    // Back to waiting (state 1), still held / forgotten.
    void ZwolnijTankowanie();
    void ZwolnijIZapomnijTankowanie();

    // The checks of the document window; the messages of the rules broken.
    QStringList Sprawdz(bool zwiazane, qint64 roznica) const;
    // Document, totalizer, fuelling and tank in one transaction, then the
    // receipt in one of its own; the new ID. Raises on failure (nothing
    // stored). A receipt that failed leaves the document stored and its
    // reason in BladParagonu.
    qint32 ZapiszDokPrzelania();
    const QString &BladParagonu() const { return m_bladParagonu; }

private:
    TPrzelaniaSrodowisko m_srodowisko;
    QSqlDatabase m_db;
    TdmDokPrzelania m_dm;
    qint32 m_tankID = 0;
    TTankowaniePrzelania m_tank;
    QString m_bladParagonu;
};

} // namespace vask::fuel
