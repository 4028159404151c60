#pragma once

// The foreign-currency record of one document: the currency taken in and paid
// out, kept as positions (currency, rate, document position) and written with
// the document. Taken in, each position is one receipt batch of the cash
// desk (WALUTAPRZYCH, with what is left of it); paid out, a position takes
// from the desk's oldest batches of that currency first (WALUTAROZCH, with
// one WALUTAPRZYCHROZCH row per batch it took from).
//
// Calling order: create, SetOraSession, Nowy, set DokID, TypDokID, KasaID and
// Data, add or load positions, then write inside the document's transaction.
//
// Quantities and rates are money (four decimals); a rate of 0 on a position
// to pay out means "at the rates of the batches it is paid from".
//
// The sales engine and the payment-form change take it through a
// TWalutaObcaFactory; TdmWalutaObcaNull stands in where no currency is kept.

#include "core/util/clock.h"
#include "core/util/currency.h"

#include <QDateTime>
#include <QList>
#include <QSqlDatabase>
#include <QString>

#include <functional>
#include <memory>
#include <stdexcept>

namespace vask::cash {

// A failure of the currency record; what() is the message shown.
class EWaluta : public std::runtime_error
{
public:
    explicit EWaluta(const QString &message) : std::runtime_error(message.toStdString()) {}
    QString message() const { return QString::fromStdString(what()); }
};

// One currency position: its amount in the currency at the rate given. A
// position is keyed by (WalutaID, Kurs, PozDokID), compared exactly; PozDokID
// may be a caller's temporary (negative) id before the position is stored.
struct TPozWaluty
{
    qint32 WalutaID = 0;
    Currency Ilosc;
    Currency Kurs;
    qint32 PozDokID = 0;
    // The currency's short name (WALUTA.SKROT), filled only when asked.
    QString Nazwa;
    // Value in PLN: never written here, callers may.
    Currency Wartosc;
};

class TdmWalutaObca
{
public:
    // The pay-out retries a batch locked by another session this many times,
    // this many milliseconds apart, before the lock is an error like any other.
    static constexpr int kProbyBlokady = 40;
    static constexpr quint32 kPrzerwaBlokadyMs = 250;

    TdmWalutaObca();
    explicit TdmWalutaObca(const QSqlDatabase &session);
    virtual ~TdmWalutaObca();

    // DokID, TypDokID and KasaID become 0, the positions are emptied; Data stays.
    virtual void Nowy();
    virtual void SetOraSession(const QSqlDatabase &session);
    QSqlDatabase OraSession() const { return m_db; }

    // The document: its ID, the kind of document the rows belong to (59, 61,
    // 109 here; 18, 44, 104, 105 of the sales documents), date and cash desk.
    virtual void SetDokID(qint32 DokID);
    virtual qint32 DokID() const;
    virtual void SetTypDokID(qint32 TypDokID);
    virtual qint32 TypDokID() const;
    virtual void SetData(const QDateTime &Data);
    QDateTime Data() const { return m_data; }
    virtual void SetKasaID(qint32 KasaID);
    qint32 KasaID() const { return m_kasaID; }
    // The user written on the rows; the logged-in user's when not set.
    void SetUserID(qint32 UserID) { m_userID = UserID; }
    qint32 UserID() const;
    // The clock whose waitMs spaces the lock retries (the system's by default).
    void SetClock(const Clock &clock) { m_clock = &clock; }

    // Replace the positions by the document's stored receipt batches (in
    // order of Data) or issue rows; KasaID becomes the first row's. Rows are
    // appended, not merged. Nazwa is filled when aGetNazwa.
    virtual void WczytajWalutePrzych(bool aGetNazwa = false);
    virtual void WczytajWaluteRozch(bool aGetNazwa = false);

    // Writes every position as a receipt batch of the cash desk; raises
    // EWaluta "WalutaObca.ZapiszPrzychód <error>".
    virtual void ZapiszPrzychod();
    // Deletes the document's receipt batches (DokID, TypDokID), then ZapiszPrzychod.
    virtual void UsunZapiszPrzychod();
    // Pays every position out of the cash desk's stock, oldest batch first,
    // under the savepoint "TdmWalutaObca_ZapiszRozchod"; a position without a
    // rate becomes one position per batch rate. Raises EWaluta
    // "WalutaObca.ZapiszRozchód <error>" ("Brak Waluty do rozchodowania" when
    // short) after rolling back to the savepoint. Without an open transaction
    // it runs in one of its own, committed only when all of it succeeded.
    virtual void ZapiszRozchod();

    // Adds aIlosc to the position of the same key, or appends a new one
    // (named from WALUTA when aGetNazwa).
    virtual void DodajPozycje(qint32 aWalutaID, Currency aIlosc, Currency aKurs, qint32 aPozDokID, bool aGetNazwa);
    // As DodajPozycje, but the position's quantity becomes aIlosc.
    virtual void EdytujPozycje(qint32 aWalutaID, Currency aIlosc, Currency aKurs, qint32 aPozDokID, bool aGetNazwa);
    // Deletes the position of that key, when there is one.
    virtual void UsunPozycje(qint32 aWalutaID, Currency aKurs, qint32 aPozDokID);
    virtual QList<TPozWaluty> vtPozWaluty() const;

    // Value in PLN of all positions: the sum of Kurs x Ilosc, each product
    // rounded to four decimals; 0 before any position was opened.
    virtual Currency GetWartoscWaluty() const;

    // WALUTA.SKROT of the currency, empty when there is none.
    QString SkrotWaluty(qint32 aWalutaID) const;

protected:
    // For stand-ins that keep nothing: no session is touched.
    struct BezBazy {};
    explicit TdmWalutaObca(BezBazy) {}

private:
    void dodaj(qint32 aWalutaID, Currency aIlosc, Currency aKurs, qint32 aPozDokID, bool aGetNazwa, bool zastap);
    void wczytaj(bool przychod, bool aGetNazwa);
    void rozchodujRaz();

    QSqlDatabase m_db;
    const Clock *m_clock = nullptr;
    qint32 m_dokID = 0;
    qint32 m_typDokID = 0;
    qint32 m_kasaID = 0;
    qint32 m_userID = -1;
    QDateTime m_data;
    QList<TPozWaluty> m_poz;
    QList<TPozWaluty> m_rozbicie; // a pay-out's positions per batch rate
};

// Keeps the document's properties and nothing else: no currency is read or
// written.
class TdmWalutaObcaNull : public TdmWalutaObca
{
public:
    TdmWalutaObcaNull() : TdmWalutaObca(BezBazy{}) {}
    void Nowy() override { m_dokID = 0; }
    void SetOraSession(const QSqlDatabase &) override {}
    void SetDokID(qint32 DokID) override { m_dokID = DokID; }
    qint32 DokID() const override { return m_dokID; }
    void SetTypDokID(qint32 TypDokID) override { m_typDokID = TypDokID; }
    qint32 TypDokID() const override { return m_typDokID; }
    void SetData(const QDateTime &) override {}
    void SetKasaID(qint32) override {}
    void WczytajWalutePrzych(bool = false) override {}
    void WczytajWaluteRozch(bool = false) override {}
    void ZapiszPrzychod() override {}
    void UsunZapiszPrzychod() override {}
    void ZapiszRozchod() override {}
    void DodajPozycje(qint32, Currency, Currency, qint32, bool) override {}
    void EdytujPozycje(qint32, Currency, Currency, qint32, bool) override {}
    void UsunPozycje(qint32, Currency, qint32) override {}
    QList<TPozWaluty> vtPozWaluty() const override { return {}; }
    Currency GetWartoscWaluty() const override { return {}; }

private:
    qint32 m_dokID = 0;
    qint32 m_typDokID = 0;
};

using TWalutaObcaFactory = std::function<std::unique_ptr<TdmWalutaObca>()>;

// The factory of the database record: the owner sets its session.
inline TWalutaObcaFactory walutaObcaFactory()
{
    return [] { return std::make_unique<TdmWalutaObca>(); };
}

} // namespace vask::cash
