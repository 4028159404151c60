#pragma once

// The correction documents of a customer's fuel store (STANPALKONTRAHDOK,
// document kind 55) and their printout, template 194 "MAGSTANPALDOK".

#include "core/util/currency.h"

#include <QDateTime>
#include <QSqlDatabase>
#include <QString>

namespace vask::contractors {

inline constexpr quint16 kDokTypMagPalKor = 55;
inline constexpr quint16 kWydrukMagPalKor = 194;

class TMagPalKor
{
public:
    explicit TMagPalKor(const QSqlDatabase &session);

    // A new document: the values below are cleared.
    void Nowy();
    qint32 KontrahentID = 0;
    qint32 PozTowID = 0;
    Currency IloscPrzed;
    Currency IloscPo;
    QDateTime Data;
    QString Opis;
    // After ZapiszDok: the number and the ID the document got.
    QString NrDok;
    qint32 ID = 0;

    // Takes and confirms a number of kind 55, subkind 0, on the session and
    // inserts the row (inside the caller's transaction when one is open).
    // Database and numbering errors raise; a number taken for a row that
    // failed stays used.
    void ZapiszDok();

private:
    QSqlDatabase m_session;
};

// The printout's data: one document with its fuel and contractor.
struct TMagPalStanDok
{
    QString NrDok;
    QDateTime Data;
    QString PozTowNazwa;
    Currency IloscPrzed, IloscPo, Korekta;
    qint32 KontrahentID = 0;
    QString KontrahNazwa;
    QString Opis;
};

class TMagPalStan
{
public:
    explicit TMagPalStan(const QSqlDatabase &session) : m_session(session) {}
    // False when the document is not there.
    bool Otworz(qint32 dokId, TMagPalStanDok &dok);

private:
    QSqlDatabase m_session;
};

// The session the printout's source reads on (the main session when unset).
void SetMagPalStanSession(const QSqlDatabase &session);

} // namespace vask::contractors
