#pragma once

// The sold-goods cost correction: for a saved price correction, one KWSKOR
// row per sale that took goods from a corrected receipt line before the
// correction's date, with the net purchase price per sales unit before and
// after and the value difference for the quantity sold. Returns to the
// supplier ("CK", "DK") are left out; fuel links count hundredths of a litre.
//
// Inside the caller's transaction a failure goes on to the caller (whose
// rollback undoes the whole save); by itself the module rolls back its own
// transaction and only logs. Every failure leaves a line in "KWSKor.log".

#include "core/util/currency.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>

namespace vask::purchases {

// One source row: a sale line and the corrected receipt line it took from.
struct TKWSKorWiersz
{
    qint32 PozTrSprzID = 0;
    qint32 NaglDokPrzychKorID = 0;
    qint32 PozDokPrzychID = 0;
    Currency CenaZakNettoPrzed;  // złoty per sales unit
    Currency CenaZakNettoPo;
    Currency WartZakKor;
    Currency Ilosc;              // sales units; litres for fuel
};

class TKWSKor
{
public:
    // An invalid session means the program's main one.
    explicit TKWSKor(const QSqlDatabase &session = {});

    QSqlDatabase OraSession() const { return m_db; }
    void SetOraSession(const QSqlDatabase &session) { m_db = session; }

    // The rows the correction gives, in the order they are written.
    QList<TKWSKorWiersz> Wiersze(qint32 korektaID) const;
    void ZapiszKWSPZKor(qint32 korektaID);

private:
    QSqlDatabase m_db;
};

// "KWSKor.log": 14 day files, its first line "Started @ <program> <version>".
void KWSKorLog(const QString &text);
void FreeKWSKorLog();

} // namespace vask::purchases
