#pragma once

// The cash documents browser's data: the documents of one type (with the
// KW kind switches and the search), the self-service terminal's documents
// with their vouchers, a document's positions, the tills, and what the
// user's rights allow. Every variable part of a statement is a fixed
// fragment; the values are bound.

#include "core/util/currency.h"

#include <QDateTime>
#include <QSqlDatabase>
#include <QString>

#include <vector>

namespace vask::cash {

struct TFiltrKPKW
{
    qint32 TypDok = 8;
    bool Inkaso = true;  // KW of kind "I"
    bool Inne = true;    // KW of any other kind
    bool PoNumerze = false; // search by number, else by contractor
    QString Szukaj;      // a prefix, any case
};

struct TWierszKPKW
{
    qint32 ID = 0;
    QString NrDok;
    QDateTime Data;
    QString KontrahNazwa;
    Currency Kwota;
    // The terminal list's.
    QDateTime TankData;
    QString NrBonu;
    Currency BonKwota;
    qint32 BonID = 0;
    qint32 BonStatus = -2;
    qint32 TrID = 0;
};

struct TPozycjaListyKPKW
{
    QString Nazwa;
    Currency Kwota;     // PLN
    QString KodWaluty;  // "PLN" without a currency
    Currency Kurs;
    Currency KwotaWal;
};

struct TKasaKPKW
{
    qint32 ID = 0;
    QString Nazwa;
};

// The documents with at least one position, newest first, each once.
std::vector<TWierszKPKW> ListaKPKW(const QSqlDatabase &db, const TFiltrKPKW &f);
// The documents of the unattended terminal's transactions.
std::vector<TWierszKPKW> ListaKPKWTerminala(const QSqlDatabase &db, const TFiltrKPKW &f);
// A document's positions, with their currency rows when 'waluty'.
std::vector<TPozycjaListyKPKW> PozycjeKPKW(const QSqlDatabase &db, qint32 DokID, bool waluty);
std::vector<TKasaKPKW> KasyKPKW(const QSqlDatabase &db);
// "Bon status": empty without a voucher.
QString TekstStatusuBonu(qint32 BonID, qint32 status);

// What rights section 29 allows the browser.
struct TPrawaListyKPKW
{
    qint32 TypDok = 8;      // the type selected at the start
    bool WyborTypu = true;  // the type choice is free
    bool NowyKP = false;
    bool NowyKW = false;
    bool DlaKasy = false;   // the manager's group
};
TPrawaListyKPKW PrawaListyKPKW(qint32 prawa29, bool raportyKasowe);

} // namespace vask::cash
