#pragma once

// The confirmation that a fleet driver took fuel: text printouts
// "BOPtwPbr" and "BOPtwPbrF" over one data source, registered at start
// under identifiers the print engine hands out. Built-in templates; a
// station's own copies in the template folder win.

#include "core/util/currency.h"

#include <QDateTime>
#include <QSqlDatabase>
#include <QString>
#include <QVariantMap>

namespace vask::invoicing {

// The caller's print record.
struct TPotwPobrPalRec
{
    qint32 KontrahID = 0;
    qint32 KierowcaID = 0;   // BOKIEROWCA.ID
    qint32 AutoID = 0;       // AUTO.ID
    qint32 TowarID = 0;      // POZTOW.ID
    Currency Ilosc;
    quint16 Liczba = 0;
    QString Tekst1;          // token 31
    QString Tekst2;          // token 41
    QDateTime Data1;
    QDateTime Data2;
    qint32 DokID = 0;        // NAGLDOKROZCH.ID
    QString Tekst3;          // token 100
    QString Tekst4;          // token 110
};

// The four read-only lookups of the printout, each by ID; a missing row
// leaves its fields empty. Database errors raise db::DbException.
class TdmPTPotwPobrPal
{
public:
    explicit TdmPTPotwPobrPal(QSqlDatabase db = QSqlDatabase()); // the main session when not valid
    void Otworz(const TPotwPobrPalRec &rec);
    void Zamknij();

    QString NrRej, NrInw;
    QString Nazwisko, Imie, NrEwid;
    QString TowarNazwa;
    Currency CenaSprzedazy;     // in zloty
    QVariantMap Dokument;       // NAGLDOKROZCH by lower-case column name

private:
    QSqlDatabase m_db;
};

// The shared module: made on first use, with the main session.
TdmPTPotwPobrPal &PTPotwPobrPal();
// Replaces the shared module (tests: a module on their own session).
void SetPTPotwPobrPal(std::unique_ptr<TdmPTPotwPobrPal> module);

// The text of a token for a record over an open module; empty for a token
// outside the table.
QString WartoscPotwPobrPal(int token, const TPotwPobrPalRec &rec, const TdmPTPotwPobrPal &dm);

// The identifiers given at registration (0 before).
quint16 BOPtwPbrID();
quint16 BOPtwPbrFID();
// Takes two new identifiers and registers both variants; once.
void RegisterPotwPobrPal();

} // namespace vask::invoicing
