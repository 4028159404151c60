#pragma once

// The foreign-currency part of one document: the currency taken in and paid
// out, kept as positions (currency, rate, document position) and written with
// the document. The cash-desk module fills this interface; until then the
// null module below stands in and keeps nothing.

#include "core/util/currency.h"

#include <QDateTime>
#include <QList>
#include <QSqlDatabase>

#include <functional>
#include <memory>

namespace vask::cash {

// One currency position: its amount in the currency at the rate given.
struct TPozWaluty
{
    qint32 WalutaID = 0;
    Currency Ilosc;
    Currency Kurs;
    qint32 PozDokID = 0;
};

class TdmWalutaObca
{
public:
    virtual ~TdmWalutaObca() = default;

    // Clears the document and its positions.
    virtual void Nowy() = 0;
    virtual void SetOraSession(const QSqlDatabase &session) = 0;

    // The document: its ID, its code (18, 44, 104 or 105), date and cash desk.
    virtual void SetDokID(qint32 DokID) = 0;
    virtual qint32 DokID() const = 0;
    virtual void SetTypDokID(qint32 TypDokID) = 0;
    virtual qint32 TypDokID() const = 0;
    virtual void SetData(const QDateTime &Data) = 0;
    virtual void SetKasaID(qint32 KasaID) = 0;

    // Loads the stored currency taken in and paid out of the document.
    virtual void WczytajWalutePrzych() = 0;
    virtual void WczytajWaluteRozch() = 0;
    // Writes the positions as currency taken in; takes them out of the cash
    // desk's currency stock ("Brak Waluty do rozchodowania" when short).
    virtual void ZapiszPrzychod() = 0;
    virtual void ZapiszRozchod() = 0;

    // Adds an amount to the position of the same currency, rate and document
    // position, or a new position.
    virtual void DodajPozycje(qint32 aWalutaID, Currency aIlosc, Currency aKurs, qint32 aPozDokID, bool aGetNazwa) = 0;
    virtual QList<TPozWaluty> vtPozWaluty() const = 0;
};

// Keeps the document's properties and nothing else: no currency is read or
// written.
class TdmWalutaObcaNull : public TdmWalutaObca
{
public:
    void Nowy() override { m_dokID = 0; }
    void SetOraSession(const QSqlDatabase &) override {}
    void SetDokID(qint32 DokID) override { m_dokID = DokID; }
    qint32 DokID() const override { return m_dokID; }
    void SetTypDokID(qint32 TypDokID) override { m_typDokID = TypDokID; }
    qint32 TypDokID() const override { return m_typDokID; }
    void SetData(const QDateTime &) override {}
    void SetKasaID(qint32) override {}
    void WczytajWalutePrzych() override {}
    void WczytajWaluteRozch() override {}
    void ZapiszPrzychod() override {}
    void ZapiszRozchod() override {}
    void DodajPozycje(qint32, Currency, Currency, qint32, bool) override {}
    QList<TPozWaluty> vtPozWaluty() const override { return {}; }

private:
    qint32 m_dokID = 0;
    qint32 m_typDokID = 0;
};

using TWalutaObcaFactory = std::function<std::unique_ptr<TdmWalutaObca>()>;

} // namespace vask::cash
