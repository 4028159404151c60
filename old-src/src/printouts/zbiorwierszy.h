#pragma once

// What the printouts over whole query results share: their session and
// clock, the rows of one query read at the open, a column read by name, and
// the number masks of the templates.

#include "core/ui/numericeditlogic.h"
#include "core/util/clock.h"
#include "core/util/currency.h"
#include "db/session/mainodac.h"
#include "db/sql/sqlquery.h"

#include <QDateTime>
#include <QSqlDatabase>
#include <QSqlRecord>
#include <QString>
#include <QVariant>

#include <stdexcept>
#include <string>
#include <vector>

namespace vask::printouts {

// The rows of one query; the cursor stays on the last row at its end.
struct TZbiorWierszy
{
    QSqlRecord Kolumny;
    std::vector<QSqlRecord> Wiersze;
    size_t Biezacy = 0;
    bool Koniec = true;

    const QSqlRecord *Wiersz() const { return Wiersze.empty() ? nullptr : &Wiersze[Biezacy]; }
    bool Dalej()
    {
        if (Koniec || Biezacy + 1 >= Wiersze.size()) {
            Koniec = true;
            return false;
        }
        ++Biezacy;
        return true;
    }
    // Every row of a query that has run.
    static TZbiorWierszy Z(db::SqlQuery &q)
    {
        TZbiorWierszy z;
        z.Kolumny = q.record();
        while (q.next())
            z.Wiersze.push_back(q.record());
        z.Koniec = z.Wiersze.empty();
        return z;
    }
};

// The session and the clock of one printout: the main session and the
// system's clock unless set (tests set their own).
struct TSrodowiskoWydruku
{
    QSqlDatabase Sesja;
    const Clock *Zegar = nullptr;

    QSqlDatabase Baza() const
    {
        if (!Sesja.isValid() && db::dmMainODAC)
            return db::dmMainODAC->GetSession();
        return Sesja;
    }
    QDateTime Teraz() const { return (Zegar ? *Zegar : systemClock()).now(); }
};

// A value of a row; a column the query does not have ends the printout.
inline QVariant WartoscKolumny(const QSqlRecord &kolumny, const QSqlRecord *w, const char *nazwa)
{
    const QString n = QString::fromLatin1(nazwa);
    if (kolumny.indexOf(n) < 0)
        throw std::runtime_error(std::string("Pole '") + nazwa + "' nie istnieje");
    return w ? w->value(n) : QVariant();
}

// The masks ",0.00" and "0.00##": '#' places are left out when they are
// zeros, and so is the separator when no place is left.
inline QString MaskaLiczby(Currency c, const char *m)
{
    QString mask = QString::fromLatin1(m);
    const qsizetype opcjonalne = mask.count(QLatin1Char('#'));
    mask.replace(QLatin1Char('#'), QLatin1Char('0'));
    QString s = numtext::formatCurrency(c, mask);
    for (qsizetype i = 0; i < opcjonalne && s.endsWith(QLatin1Char('0')); ++i)
        s.chop(1);
    if (s.endsWith(numtext::kDecimalSeparator))
        s.chop(1);
    return s;
}

} // namespace vask::printouts
