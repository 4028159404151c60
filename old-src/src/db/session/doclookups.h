#pragma once

// Look-ups of the sales documents that the subsystems share: the payment
// form by ID, and the number and date of a document by its ID and kind.
// Each is one statement on the given session (the main session when none is
// given). "Not found" is an answer (the values below); a failed query is not:
// it raises db::DbException, and so does a look-up without an open session.
// The till's receipt table NAGLTR may not be in the database yet: without it a
// receipt is not found. Inside a transaction a failure is kept to a savepoint.

#include "core/util/currency.h"

#include <QDateTime>
#include <QSqlDatabase>
#include <QString>

namespace vask::db {

// The document kind of a till receipt; its number and date live in NAGLTR.
inline constexpr int TypDokParagon = 12;

// The payment form FormaPlID of FORMPLAT: Typ with bit 128 cleared, its name
// and payment indicator. Without the row: Typ 0, an empty Nazwa, and IndPlat
// left as it was.
void FormaPlTypNazwa(const QSqlDatabase &db, int FormaPlID, int &Typ, QString &Nazwa, QString &IndPlat);
void FormaPlTypNazwa(int FormaPlID, int &Typ, QString &Nazwa, QString &IndPlat);

// The number of a document: for a receipt (TypDok 12) the receipt number of
// the NAGLTR row NAGLTRID = DokID ("Niezafiskalowany" when it has none),
// otherwise NRDOK of the NAGLDOKROZCH row with that ID and TYPDOK. Empty when
// there is no such document.
void NrDokumentu(const QSqlDatabase &db, int DokID, int TypDok, QString &NrDok);
void NrDokumentu(int DokID, int TypDok, QString &NrDok);

// The date of the same document (DATAFISK of the receipt, DATA of a sales
// document); a null date-time (the value 0) when there is none.
QDateTime DataDokumentu(const QSqlDatabase &db, int DokID, int TypDok);
QDateTime DataDokumentu(int DokID, int TypDok);

// True when the item's TypPozTow is 1 (fuel); false when it is not found.
bool CzyPaliwo(const QSqlDatabase &db, int PozTowID);
bool CzyPaliwo(int PozTowID);

// The payment form's Typ with bit 128 cleared; 0 when it is not found.
int TypFormyPl(const QSqlDatabase &db, int FormaPlID);
int TypFormyPl(int FormaPlID);

// True when bit 128 of the payment form's Typ is set; false for ID 0 and a
// form not found.
bool CzyFormaPlTyp128(const QSqlDatabase &db, int FormaPlID);
bool CzyFormaPlTyp128(int FormaPlID);

// Always true: the tax id is not examined.
bool CzyNIPPoprawny(const QString &NIP);

// The item's stock over the batches of both stock tables (POZMAGS, POZMAG).
Currency StanMagGlob(const QSqlDatabase &db, int PozTowID);
Currency StanMagGlob(int PozTowID);

} // namespace vask::db
