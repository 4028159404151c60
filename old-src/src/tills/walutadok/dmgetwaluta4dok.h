#pragma once

// Whether a document was paid in foreign currency: the currency receipts
// (WALUTAPRZYCH) of a sales document (18), a receipt (104, found by its
// number) or any other document by its id; and printout 111 "PotwZaplWalut",
// the confirmation of such a payment (built in, a template file of the
// station replaces it).

#include "core/util/currency.h"

#include <QDateTime>
#include <QList>
#include <QSqlDatabase>
#include <QString>

namespace vask::cash {

inline constexpr quint16 WydrukPotwZaplWalut = 111;

// The record printout 111 is given, as the document printouts hand it: the
// document (for 104 the receipt number) and its type. The data is read on
// the main session, or on the one DrukujPotwZaplWalut was given.
struct TPotwZaplWalutRec
{
    qint32 DokID = 0;
    qint32 DokTyp = 18;
};

inline constexpr qint32 TypDokSprzedazy = 18;  // NaglDokRozch
inline constexpr qint32 TypDokParagonu = 104;  // NaglTr, found by the receipt number

// One currency receipt of the document, with its currency's name and code.
struct TWalutaPrzychDok
{
    qint32 WalutaPrzychID = 0;
    qint32 WalutaID = 0;
    QString Nazwa;
    QString Skrot;
    Currency Ilosc;
    Currency Kurs;
};

// The sales document header as the printout uses it (RazemWartosc in hundredths).
struct TNaglDokWal
{
    qint32 ID = 0;
    QString NrDok;
    QDateTime DataSprzedazy;
    QDateTime DataWystawienia;
    qint32 TypDok = 0;
    qint32 KontrahentID = 0;
    qint32 UzytkownikID = 0;
    qint64 RazemWartosc = 0;
};

// The receipt by its number: the sum of its lines (złoty) and its till transaction.
struct TParagonWal
{
    Currency KwotaParag;
    qint32 Numer = 0;
    qint32 TypDok = 0;
    QDateTime Data;
    qint32 UzytkownikID = 0;
    qint32 NaglTrID = 0;
};

class TdmGetWaluta4Dok
{
public:
    // A null session is the program's main session.
    explicit TdmGetWaluta4Dok(const QSqlDatabase &session = QSqlDatabase());

    // True when the document has currency receipts. For 18 the header is read,
    // for 104 the receipt of that number (its NaglTrID is the id looked up).
    bool GetInfoOWalucie(qint32 aDokID, qint32 aDokTyp);
    // What the last GetInfoOWalucie found.
    bool ZaplaconoWaluta() const { return !m_waluty.isEmpty(); }
    // WALUTA.SKROT, empty on any error.
    QString GetSkrotWaluty(qint32 aWalutaID) const;

    const QList<TWalutaPrzychDok> &Waluty() const { return m_waluty; }
    // Valid after GetInfoOWalucie of that type found the document.
    const TNaglDokWal &Naglowek() const { return m_nagl; }
    const TParagonWal &Paragon() const { return m_parag; }
    bool ZnalezionoDokument() const { return m_znaleziony; }

    QSqlDatabase Session() const { return m_db; }

private:
    QSqlDatabase m_db;
    QList<TWalutaPrzychDok> m_waluty;
    TNaglDokWal m_nagl;
    TParagonWal m_parag;
    bool m_znaleziony = false;
};

// A module for the one call: GetInfoOWalucie and ZaplaconoWaluta combined.
bool ZaplaconoWaluta4Dok(qint32 aDokID, qint32 aDokTyp, const QSqlDatabase &session = QSqlDatabase());

// Registers printout 111 with the print engine (once).
void RegisterWydrukPotwZaplWalut();

// Printout 111 of the document on the sale printer, one copy, job
// "PotwPrzyjWalut"; nothing (false) when it was not paid in currency.
bool DrukujPotwZaplWalut(qint32 aDokID, qint32 aDokTyp, const QSqlDatabase &session = QSqlDatabase());

} // namespace vask::cash
