#pragma once

// The small look-ups of the issue-document printouts, each one query on the
// session it is given. "Not found" is an answer (an empty text, false);
// database errors raise db::DbException.

#include "core/util/currency.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QSqlDatabase>
#include <QString>

#include <memory>

namespace vask::db {
struct TRecPozTrSprz;
struct TRecPozTow;
class TPozTowDAccess;
} // namespace vask::db

namespace vask::printouts {

class TdmWZFak;

// The goods' GTU codes: the two-digit numbers of its set flags ascending,
// one blank between ("01 10 12"); empty without a GTU row or a flag.
QString PTDRozch_KodyGTU(const QSqlDatabase &db, qint32 pozTowID);
// The same for several goods at once (those without codes are left out).
QHash<qint32, QString> PTDRozch_KodyGTU(const QSqlDatabase &db, const QList<qint32> &pozTowIDs);

// A card number as printed: its last four characters only.
QString KoncowkaKarty(const QString &nrKarty);

// The card a fleet transaction was paid with, of a finished fleet-card
// transaction of the receipt: "nr " and KoncowkaKarty of its number; empty
// without one.
QString PTDRozch_NrKartyFloty(const QSqlDatabase &db, qint32 nrTr);
// The fleet-card transaction of the receipt was entered by hand: its message
// begins with "RECZNIE" in any letter case.
bool PTDRozch_TransakcjaReczna(const QSqlDatabase &db, qint32 nrTr);
// The currency's short name; empty when there is none.
QString PTDRozch_NazwaWaluty(const QSqlDatabase &db, qint32 walutaID);

// The first receipt of the document's positions: its trimmed number and its
// terminal. False without one.
bool PTDRozch_ParagonPozycji(const QSqlDatabase &db, qint32 dokID, QString &nrParagonu, qint32 &terminalNr,
                             qint16 wlasciciel = 0);
// The payment card and loyalty card of the first receipt of the document's
// positions, trimmed. False and two empty texts without a receipt.
bool PTDRozch_KartyParagonu(const QSqlDatabase &db, qint32 dokID, QString &kartaPlatnicza, QString &kartaLojalnosciowa,
                            qint16 wlasciciel = 0);
// The receipt of transaction number 'numer' as a reference: its trimmed
// number, and "(yyyy.mm.dd)" of its date when that number is not the
// transaction number; false when no position of a document has it.
bool PTDRozch_OpisParagonu(const QSqlDatabase &db, qint32 numer, QString &opis, qint32 &terminalNr,
                           qint16 wlasciciel = 0);
// The first and last date a document was issued for: the dates of its WZ
// (dotyczyTypDok 3), of its receipts (12), or of the transaction lines
// naming it. True when nothing was found (both dates then null).
bool PTDRozch_ZakresDat(const QSqlDatabase &db, qint32 dokID, qint32 dotyczyTypDok, QDate &od, QDate &do_,
                        qint16 wlasciciel = 0);

// The list of an invoice's WZ with the corrections of each WZ that has
// them (STANDOKUMENTU bit 4) dated up to the invoice's date, into
// modul->mdNaglWZ, the cursor on the first. 'modul' is made on 'db' for the
// table set 'wlasciciel' when null.
void PTDRozch_PobierzListeWZ(const QSqlDatabase &db, std::unique_ptr<TdmWZFak> &modul, qint32 fakturaID,
                             qint16 wlasciciel = 0);

// The value of a transaction line after its discount, in hundredths: the
// discount of one unit taken from the unit price, times the quantity. The
// line's goods are read into 'towar' through 'dostep' when 'towar' holds
// other goods; 0 when they cannot be read.
qint64 PTDRozch_WartoscLiniiPoRabacie(const db::TRecPozTrSprz &linia, db::TRecPozTow &towar,
                                      db::TPozTowDAccess &dostep);

} // namespace vask::printouts
