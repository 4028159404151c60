#pragma once

// The sales-margin statement's module object and the rules of its dialog
// that need no window: the stored choices ("MatSprz", 23 fields of four hex
// digits), the checks before an output, the options collected from the
// choices, the rights of purchase and margin values, the doubled-sales
// warning and the template each choice of values prints with.

#include "statements/matsprz.h"
#include "statements/modzestawienia.h"

#include <QDateTime>
#include <QList>
#include <QSqlDatabase>
#include <QString>

#include <functional>

namespace vask {
class TdmFastReportSet_Dokument;
}

namespace vask::statements {

// What the dialog shows, as plain values.
struct TWyboryMatSprz
{
    QDateTime Od{};
    QDateTime Do{};
    // documents
    bool FVPoj = false, FVZb = false, FVZbWZGotowka = false, WZ = false, WZGotowka = false, RW = false;
    bool Paragony = true, RN = false, RNPZ = false, Winiety = false, MM = false, KSMinus = false, MMSMinus = false;
    // goods kinds of criterion 7
    bool Paliwo = false, Artykul = false, PPN = false, Usluga = false, Surowce = false, Zlozone = false,
         Opakowania = false;
    int Uporzadkowanie = 0; // 0..2
    int PozTow = 0;         // the criterion, 0..10
    int FVPar = 0;          // 0 receipts invoiced, 1 invoices of receipts
    int Kontrahent = 0;     // 0 all, 1 the chosen one
    qint32 DzialID = 0, GrupaID = 0, GrupaWWID = 0, PozTowID = 0; // the lists' current rows
    bool Korekty = true, Paliwa = false, Zbiorczo = false;
    bool Sprz = false, Zakup = false, Marza = false;
    qint32 KontrahentID = 0;
    QString Kasjer{};         // the user list's value, '0' for all
    QList<qint32> WybraneTowary{};

    bool operator==(const TWyboryMatSprz &) const = default;
};

// The stored text: 92 upper-case hex digits.
QString ZakodujUstawieniaMatSprz(const TWyboryMatSprz &w);
// Applies a stored text (upper-cased or not) to 'w': each field by HexToInt
// (non-hex: 0; missing at the end: 0), an index beyond its items the last.
// The period, the user and the chosen goods are left as they are.
void OdczytajUstawieniaMatSprz(const QString &tekst, TWyboryMatSprz &w);

// Rights word 42: bit 2 allows purchase values, bit 4 margins.
struct TPrawaMatSprz
{
    bool Zakup = false;
    bool Marza = false;
};
TPrawaMatSprz PrawaMatSprz(quint32 slowo42);

// One refused check: its box's caption (empty: none of its own) and text.
struct TOstrzezenieMatSprz
{
    QString Tytul;
    QString Tekst;
};
// Every check that fails, in order; none when the output may run.
QList<TOstrzezenieMatSprz> SprawdzWyboryMatSprz(const TWyboryMatSprz &w);

// The options record of the choices; purchase values and margins only as
// far as the rights allow.
TPSMatSprz ZbierzOpcjeMatSprz(const TWyboryMatSprz &w, const TPrawaMatSprz &prawa);

// Collective invoices together with WZ: their sales may be counted twice.
bool ZdublowanaSprzedazMatSprz(const TPSMatSprz &o);
QString TekstZdublowanejSprzedazy();

// A text of section "dMatSprz" with its built-in default.
QString NapisMatSprz(const char *klucz, const QString &domyslny);

// The dialog's lists: id and shown name, in the lists' order.
struct TPozycjaListyMatSprz
{
    qint32 ID = 0;
    QString Nazwa;
};
enum class TListaMatSprz { Dzialy, GrupyAjenta, GrupyWlasciciela, Towary, Uzytkownicy };
// Raises db::DbException when the database fails.
QList<TPozycjaListyMatSprz> CzytajListeMatSprz(const QSqlDatabase &db, TListaMatSprz lista);
// The chosen customer's short name; empty for none.
QString NazwaSkrKontrahentaMatSprz(const QSqlDatabase &db, qint32 id);

// The module object: the frame with the statement's titles, the fixed
// question texts and the information box "KOMUNIKAT".
class TModMatSprz : public TModZestawienia
{
public:
    explicit TModMatSprz(TFabrykaUI fabrykaUI);

    static TOpisModuluZestawienia OpisMatSprz();

    void NaEkran(TPSMatSprz *o) { TModZestawienia::NaEkran(o); }
    void NaDrukarke(TPSMatSprz *o) { TModZestawienia::NaDrukarke(o); }
    int DoPliku(TPSMatSprz *o, bool pokaz) { return TModZestawienia::DoPliku(o, pokaz); }
    int DrukujSzablon(TPSMatSprz *o) { return TModZestawienia::DrukujSzablon(o); }
    // The doubled-sales warning when it applies; the output goes on.
    void Ostrzezenie(const TPSMatSprz &o);

    // The spreadsheet listing: a report set of listings current for the
    // fill into the preview file (nothing shown, no flag changed), its
    // collected query handed to 'listing' (DrukujZestawienie when empty).
    // The set is no longer current afterwards, also when a step raises.
    // False when the listing failed.
    using TListing = std::function<bool(TdmFastReportSet_Dokument &)>;
    bool DoArkusza(TPSMatSprz *o, const QSqlDatabase &db, const TListing &listing = {});

protected:
    quint16 IdSzablonu(const void *opcje) const override;
};

} // namespace vask::statements
