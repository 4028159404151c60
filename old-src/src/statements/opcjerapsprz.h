#pragma once

// The rules of the sales report's two options dialogs that need no window:
// the choices as plain values, their first-use state, the stored settings,
// the checks before a printout, the contractor scope and the options record
// each dialog hands to its output.
//
// The statement of sales documents keeps "ZZDSDok" and "ZZDSDokS" (27
// fields of four hex digits, in the settings order of the kinds) and "ZZDS"
// (seven such fields, then the payment form's and the user's id whole in
// two fields of eight digits: the seven fields alone lose an id above
// 65535; an older text without the two is read from the seven). The
// detailed statement keeps six decimal values in section "SZDokSprz".

#include "printouts/szds.h"
#include "statements/modmatsprz.h"
#include "statements/zzds.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QSqlDatabase>
#include <QString>

#include <array>

namespace vask::statements {

inline constexpr int kRodzajowZZDR = 27;

// The kinds of the statement of sales documents in the dialog's order
// (1..27): the settings field of each and its default caption.
struct TRodzajZZDR
{
    int PoleUstawien;        // 1..27
    const char *Klucz;       // the caption's key in "dlgzzdr"
    const char *Napis;       // the built-in caption
};
const std::array<TRodzajZZDR, kRodzajowZZDR> &RodzajeZZDR();

// What the statement of sales documents' dialog shows.
struct TWyboryZZDR
{
    QDateTime Od{};
    QDateTime Do{};
    std::array<bool, kRodzajowZZDR> Rodzaje{};      // in the dialog's order
    std::array<bool, kRodzajowZZDR> Szczegolowo{};
    bool Paliwo = false;
    bool Koszt = false;
    int Kontrahent = 0;     // 0 all, 1 the chosen one, 2 the chosen group, 3 without the chosen group
    int Wystawca = 0;       // 0 the agent
    int FormaPl = 0;        // 0 all, 1 the chosen one
    qint32 FormaPlID = 0;   // the current row of the payment-form list
    int Uzytkownicy = 0;    // 0 all, 1 the chosen one
    qint32 UzytkownikID = 0;
    qint32 KontrahID = 0;   // chosen in this dialog only, never kept
    qint32 KontrahGrupaID = 0;
    bool KorektySlowniki = false;
    QString KorektyID{};    // the ticked categories joined by ","

    bool operator==(const TWyboryZZDR &) const = default;
};

// First use: only kind 19 ("Paragony") ticked, everything else for all.
TWyboryZZDR PoczatkoweWyboryZZDR();

// The three stored values of section "Ustawienia".
struct TUstawieniaZZDR
{
    QString ZZDSDok, ZZDSDokS, ZZDS;
};
TUstawieniaZZDR ZakodujUstawieniaZZDR(const TWyboryZZDR &w);
// Applies the values that exist (null: not stored); a field that is not
// hexadecimal or missing reads as 0.
void OdczytajUstawieniaZZDR(const TUstawieniaZZDR &u, TWyboryZZDR &w);

// The contractor scope as the scope's group sets it: the chosen contractor
// and group are forgotten unless the scope is a group and one is chosen.
void ZakresKontrahentaZZDR(TWyboryZZDR &w);

// One box before a printout: its caption and text, and whether it refuses.
struct TKomunikatOpcji
{
    QString Tytul;
    QString Tekst;
    bool Odmowa = true;

    bool operator==(const TKomunikatOpcji &) const = default;
};
// Every box, in order; the printout runs when none refuses.
QList<TKomunikatOpcji> SprawdzWyboryZZDR(const TWyboryZZDR &w);
bool OdmowaWydruku(const QList<TKomunikatOpcji> &komunikaty);

TPSZZDS OpcjeZZDR(const TWyboryZZDR &w);

// What the detailed statement's dialog shows.
struct TWyborySZDS
{
    QDateTime Od{};
    QDateTime Do{};
    bool FV = true, WZ = true, RW = true, WN = true;
    bool PozDok = false;
    bool NrRej = false;
    int FormPl = 0;         // 0 all, 1 the chosen one
    qint32 FormPlID = 0;    // the lookup's key
    int Kontrahent = 0;     // 0 all, 1 the chosen one
    qint32 KontrahID = 0;
    int Wystawca = 0;

    bool operator==(const TWyborySZDS &) const = default;
};

// The six values of section "SZDokSprz" by name, decimal.
QHash<QString, QString> ZakodujUstawieniaSZDS(const TWyborySZDS &w);
// Applies the values present in 'u', each trimmed and read as an integer.
void OdczytajUstawieniaSZDS(const QHash<QString, QString> &u, TWyborySZDS &w);

QList<TKomunikatOpcji> SprawdzWyborySZDS(const TWyborySZDS &w);
printouts::TPSSZDS OpcjeSZDS(const TWyborySZDS &w);

// The payment forms of the dialogs' lookups, by id. Raises
// db::DbException when the database fails.
QList<TPozycjaListyMatSprz> CzytajFormyPlatnosciRapSprz(const QSqlDatabase &db);

// Texts of the two dialogs' sections with their built-in defaults.
QString NapisZZDR(const char *klucz, const QString &domyslny);
QString NapisSZDS(const char *klucz, const QString &domyslny);

} // namespace vask::statements
