#pragma once

// What the printing of a sales document hands to the template printer:
// the print kind by document kind, transaction letters, paper and settings,
// and the copy count in its five steps, each logged.

#include <QDateTime>
#include <QSqlDatabase>
#include <QString>
#include <QtGlobal>

#include <functional>

namespace vask {
class TRegAccess;
}

namespace vask::sales {

// The print parameters of the issue and correction templates (see
// CzyWzorzecPTDRozch): every caller of those ids hands this record, whoever
// prints.
struct TPTDRozchParams
{
    qint32 DokID = 0;          // the header ID
    qint16 Wlasciciel = 0;     // 0 the station's tables, else the dispenser owner's
    quint8 Duplikat = 0;       // 1: printed as a duplicate
    qint32 RodzajKopii = 0;    // 1 "Oryginał", 2 "Kopia", 0 neither
    QDateTime DataDuplikatu;   // null: none
};
// The ids that take TPTDRozchParams: 4 to 6, 36 to 38, 42, 130, 136 to 138,
// 202, 205, 213 and 214.
bool CzyWzorzecPTDRozch(quint16 id);
// The record of the currency-acceptance confirmation (template 111): the
// sale number and 104 for a receipt, else the header ID and 18.
struct TPotwWalutyDrukRec
{
    qint32 DokID = 0;
    qint32 TableDok = 18;
};
// The short record of the templates that need only the document and its
// table set: the correction note 43, the invoice's delivery-note list 46 and
// its CSV 180, the receipt cancellation 47 and the correction header 204
// (CzyWzorzecKrotki). The invoice for receipts 188 takes TParametryParFak.
struct TDokRozchShortRec
{
    qint32 ID = 0;
    qint16 Wlasciciel = 0;   // 0 the station's tables, else the dispenser owner's
};

// The print kind on the document printer: 0 for no printout. 'potwFlota':
// the customer wants fleet issue confirmations (only asked for a fleet WZ).
quint16 RodzajWydrukuDokRozch(qint32 typDok, const QString &typTransakcji, qint64 stanDokumentu, bool waskiPapier,
                              bool potwFlota);
// The fiscal-printer kind that replaces 'rodzaj' when the section Dokumenty
// says so (FVNaFiskalnej, RWNaFiskalnej, WZNaFiskalnej), else 'rodzaj'.
quint16 RodzajNaFiskalnejDokRozch(qint32 typDok, quint16 rodzaj, TRegAccess *reg);
// Kinds 202 and 213 to 216 go to the fiscal printer.
bool CzyRodzajNaFiskalnej(quint16 rodzaj);

// The customer's own count for a WZ or RW (IloscKopiiWydrukuWZ / RW) when it
// is set and not below 0; otherwise 'iloscKopii' stays.
void UstawIloscKopiiWydrukuDlaKontrahenta(const QSqlDatabase &db, qint32 typDok, qint32 kontrahID,
                                          quint16 &iloscKopii);

// The copy count after the five steps (settings, fiscal route, customer,
// one copy fewer with 0x20000000, an invoice at least once); 'log' gets the
// line of each step. The fiscal route also stores nothing: the paper width
// is the caller's.
quint16 IloscKopiiDokRozch(qint32 typDok, const QString &typTransakcji, quint16 rodzaj, qint64 stanDokumentu,
                           qint32 kontrahID, quint16 iloscKopii, TRegAccess *reg, const QSqlDatabase &db,
                           const std::function<void(const QString &)> &log);

// The ids that take TDokRozchShortRec: 43, 46, 47, 180 and 204.
bool CzyWzorzecKrotki(quint16 id);

} // namespace vask::sales
