#pragma once

// The purchase-receipt document as the other modules drive it. The
// corrections implement it; a module below them is given one.
// Failures (a refused header or line, booking a receipt with no lines: "Brak
// danych!") are raised as exceptions; the caller's transaction decides what
// stays.

#include "core/util/currency.h"
#include "db/records/odadokprzych.h"

#include <QDateTime>
#include <QList>
#include <QString>

namespace vask::purchases {

class TdmDokPrzych
{
public:
    virtual ~TdmDokPrzych() = default;

    // A new document in memory.
    virtual void Nowy() = 0;
    // A stored document: its header and positions (the delivery positions
    // added so far stay).
    virtual void Otworz(qint32 DokID) = 0;
    virtual void UstawNaglowek(qint32 TypDok, qint32 KontrahID, qint32 StanDok, qint32 DotyczyDokID, qint32 DodID,
                               const QString &TypTrans, const QString &NrDokRef, const QString &TransDesc,
                               const QString &NrZamSAP, qint32 UzytkownikID, const QDateTime &Data,
                               Currency RazemRabat, qint32 FormaPlZaDost, const QDateTime &TerminPlZaDost,
                               const QDateTime &DataWystDokZak, const QDateTime &DataWplywuDokZak,
                               const QString &AdresUrl) = 0;
    // Prices and the net value in currency units (four decimals); quantities
    // as the item counts them.
    virtual void DodajPozDost(qint32 PozTowID, qint32 JedZakID, qint32 JedSprzID, qint32 VATID, qint32 MagazynID,
                              Currency Ilosc, Currency IloscSprz, Currency CenaZak, Currency CenaSprz,
                              const QString &EAN, qint32 DodID, Currency ZakupNetto, const QDateTime &DataWaznosci) = 0;
    // The correction category written with the document (ID 0: none).
    virtual void SetKorekta(qint32 KorektaId, const QString &KorektaNazwa, const QString &KorektaKod) = 0;
    // Numbers the header ("Brak danych!" without one, "Nieokreślony typ
    // dokumentu przychodu!" for a kind below 1).
    virtual void NadajNumer() = 0;
    // The header as it stands (after PrzyjmijDostawe: its ID and number).
    virtual db::TRecNaglDokPrzych GetNaglowek() const = 0;
    // The stored positions of the header (after PrzyjmijDostawe or Otworz).
    virtual QList<db::TRecPozDokPrzych> GetPozycje() const = 0;
    // Books the receipt with its stock batches and its number.
    virtual void PrzyjmijDostawe() = 0;
    // The same rows as PrzyjmijDostawe, all lines in a few statements (for
    // documents of thousands of lines); GetPozycje stays empty after it. A
    // writer without such a way books line by line.
    virtual void PrzyjmijDostaweZbiorczo() { PrzyjmijDostawe(); }
    // Lets go of what the document holds; the next use starts with Nowy.
    virtual void CloseQuery() = 0;
};

} // namespace vask::purchases
