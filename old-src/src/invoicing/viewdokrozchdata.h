#pragma once

// The data side of the sales-document browser and its printouts, without
// widgets: the type list, the header query built from fixed fragments with
// every value bound, the texts the grid shows, the status-line sums, the
// template choice of the document printouts, and the small look-ups and
// writers of the output actions.

#include "core/util/currency.h"

#include <QDateTime>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <optional>

namespace vask::invoicing {

// ---- the type list -------------------------------------------------------

struct TTypDokWpis
{
    enum class Warunek { Brak, TypTransakcji, IW, NieIW };

    QString Nazwa;
    int TypDok = -1;          // -1: every kind ("Wszystkie")
    Warunek Transakcja = Warunek::Brak;
    QString TypTransakcji;    // with Warunek::TypTransakcji
    bool Zwroty = false;      // kind 17 without the number condition
    bool FVProforma = false;
};

// The texts of the entries (section dlgViewDR, built-in defaults).
struct TTypDokTeksty
{
    QString Wszystkie = QStringLiteral("Wszystkie"), FV = QStringLiteral("Faktury VAT"), WZ = QStringLiteral("WZ"),
            RW = QStringLiteral("RW"), RWZuzycie = QStringLiteral("RW zużycie"), RN = QStringLiteral("Rozch nadzw."),
            FK = QStringLiteral("Faktury korygujące"), WK = QStringLiteral("WZ korygujące"),
            RK = QStringLiteral("RW korygujące"), Zwroty = QStringLiteral("Zwroty"),
            Winiety = QStringLiteral("Noty obciążeniowe"), WinietyKorekty = QStringLiteral("Noty obciążeniowe korekty"),
            NotyKor = QStringLiteral("Noty korygujące"), MM = QStringLiteral("MM minus"),
            RWNagroda = QStringLiteral("RW nagroda"), RWZniszczenie = QStringLiteral("RW zniszczenie"),
            RWBon = QStringLiteral("BP bon"), KSMinus = QStringLiteral("KS-korekty stanów surowców"),
            MMSMinus = QStringLiteral("MMS minus"), FVAnul = QStringLiteral("Anulowania faktur"),
            FVProforma = QStringLiteral("FV proforma");
};

// The entries in list order for the settings RozneTypyRW, Surowce and
// Sprzedaz\FVproforma.
QList<TTypDokWpis> ListaTypowDokumentow(bool RozneTypyRW, bool Surowce, bool FVproforma,
                                        const TTypDokTeksty &teksty = {});

// ---- the header query ------------------------------------------------------

// The six boxes of "Filtracja KSEF".
struct TKsefFiltr
{
    bool Outside = true;        // "Poza systemem": state 0
    bool ToSend = true;         // "Do wysłania": 1
    bool WaitForNR = true;      // "Oczekujące na numer ": 3 and 2
    bool Rejected = true;       // "Odrzucone": 4
    bool OutsideSystem = true;  // "Zewnętrzny system wysyłki": 6
    bool Accept = true;         // "Zaakceptowane": 5
};

struct TFiltrNaglowkow
{
    TTypDokWpis Typ;                 // the chosen entry
    bool FiltrKorekty = false;       // the box of "Filtr korekty"
    int SlownikKorektyID = 0;        // the dictionary entry of the combo
    bool Data = false;
    QDate DataOd, DataDo;
    bool Ograniczenie = false;       // the document access restriction
    QDateTime OgraniczenieOdDaty;
    bool Kwota = false;
    Currency KwotaOd, KwotaDo;
    bool WydanieNagrod = false;      // setting, kind 4, box shown and checked
    bool Kontrahent = false;
    int KontrahID = 0;
    bool KsefAktywny = false;
    TKsefFiltr Ksef;
    int SzukajWg = 0;                // 0 by document, 1 by contractor
};

struct TZapytanie
{
    QString Sql;
    QVariantMap Parametry;
};

// The statement of the header list and its bound values. Only fixed
// fragments chosen by the filter go into the text.
TZapytanie ZapytanieNaglowkow(const TFiltrNaglowkow &f);

// The positions of one header (":ID").
QString ZapytaniePozycji();

// The correction dictionary: ID, NAME.
QString ZapytanieSlownikaKorekt();

// ---- texts of the grid -----------------------------------------------------

// The state letters of a header row (trimmed).
QString StanDokumentuTekst(int TypDok, qint64 Stan, qint64 Stan2, int Zalegle, int WalutaOn, int SplitPayment,
                           const Currency &Akcyza);
// The kind symbol; kind 18 of transaction type 'IW' is "MM-".
QString TypDokTekst(int TypDok, const QString &TypTransakcji);
// The contractor's name, for kinds 4, 18 and 47 followed by the dictionary
// entry, MPK and remarks.
QString KontrahNazwaTekst(int TypDok, const QString &KontrahNazwa, const QString &DictName, const QString &MPK,
                          const QString &Uwagi);
// A position's quantity: fuel (goods kind 1) in litres with ",0.00", else ",0.00##".
QString IloscTekst(int TypPozTow, const Currency &Ilosc);

// The sums of the status line over the selected rows.
struct TSumyZaznaczonych
{
    int Ilosc = 0;
    Currency Brutto, Vat, Rabat;
};
QString StatusLewy(const TSumyZaznaczonych &s);   // "Zaznaczone dokumenty: 2"
QString StatusPrawy(const TSumyZaznaczonych &s);  // "Wartość brutto: ..., netto: ..., vat: .... Nadane rabaty: ..."

// ---- filter dates ----------------------------------------------------------

// The pickers for an item of "Ostatnie transakcje" (0..5) at 'now'.
void ZakresOstatnichTransakcji(int item, const QDateTime &now, QDateTime &Od, QDateTime &Do);
// The from-date of the window's creation: the later of now minus 7 days and
// the restriction date (when the restriction is on).
QDateTime PoczatkowaDataOd(const QDateTime &now, bool Ograniczenie, const QDateTime &OgraniczenieOdDaty);

// ---- names -----------------------------------------------------------------

// "1_FV_12_2024": the kind, "_" and the number with "/" made "_".
QString TytulWydruku(int TypDok, const QString &NrDok);
// "240305_140709": the year modulo 2000, month, day, "_", hour, minute, second.
QString NazwaPlikuCSV(const QDateTime &t);

// ---- the template choice of the document printouts ---------------------------

enum class TDrukarkaDR { Sprzedazy, Raportow };

struct TWzorzecDR
{
    quint16 Wzorzec = 0;
    QString Prefiks;
    TDrukarkaDR Drukarka = TDrukarkaDR::Sprzedazy;
    bool Skrocony = false;     // the short record (ID and owner)
    bool Domyslny = false;     // a default row: the office fiscal mapping applies
};

struct TDaneWyboruWzorca
{
    int TypDok = 0;
    qint64 StanDok = 0;
    QString TypTransakcji;
    int DotyczyTypDok = 0;
    int ZestawWzorcow = 0;     // 1 the first set (SzerokoscWydruku "1"), 0 the second
    bool NaEkran = false;      // a preview
    int BoRw = 0;              // the global integer BO\RW
    // Kind 3 in the first set: the header's state as read again (none when
    // the read failed) and whether its contractor wants fleet issue
    // confirmations (none when the check failed).
    std::optional<qint64> WZStan;
    std::optional<bool> WZPotwFlotaRoz;
};

// The office printouts on the fiscal printer (station settings of Dokumenty).
struct TWydrukiNaFiskalnej
{
    bool WydrukiNaFiskalnejBiuro = false;
    bool FVNaFiskalnej = false;
    bool WZNaFiskalnej = false;
    bool RWNaFiskalnej = false;
};

TWzorzecDR WybierzWzorzec(const TDaneWyboruWzorca &d);
// The default rows turned to the fiscal printer's templates (202, 213 to 216).
TWzorzecDR WzorzecNaFiskalnej(const TWzorzecDR &w, int TypDok, int DotyczyTypDok, const TWydrukiNaFiskalnej &s);
// Templates printed as non-fiscal lines on the fiscal printer.
bool CzyWzorzecFiskalny(quint16 wzorzec);

// ---- look-ups and writers of the output actions ------------------------------

// The header columns the printouts read again (table 18 or 44 by owner).
struct TNaglowekDR
{
    int ID = 0;
    int TypDok = 0;
    QString NrDok;
    qint64 StanDokumentu = 0;
    int DotyczyTypDok = 0;
    int DotyczyDokID = 0;
    int KontrahID = 0;
    QDateTime Data;
    QString TypTransakcji;
};
// None when there is no such header; database errors raise db::DbException.
std::optional<TNaglowekDR> CzytajNaglowek(const QSqlDatabase &db, int ID, int Wlasciciel);
// The first document of that kind that refers to ID (lowest ID first);
// 'bezKorygowanych' leaves out those with state bit 4.
std::optional<TNaglowekDR> DokumentDotyczacy(const QSqlDatabase &db, int ID, int TypDok, int Wlasciciel,
                                             bool bezKorygowanych);
// Whether the contractor wants fleet issue confirmations (OPCJE bit 128);
// none when the contractor is missing or the read fails.
std::optional<bool> CzyPotwFlotaRoz(const QSqlDatabase &db, int KontrahID);
// Whether the document has foreign-currency receipt rows (document code 18);
// false where the station keeps no currency rows.
bool MaWalutePrzyjeta(const QSqlDatabase &db, int ID);

// Marks the invoice's unattended-terminal transaction as printed on the
// terminal (flag 0x4000 where the issued flag 0x800 is set); nothing when
// the invoice has none. Database errors raise db::DbException.
void ZaznaczDrukFakturyWTankTerm(const QSqlDatabase &db, int NrFV);

// The document was e-mailed: a queued request (type 21, kind 22, INFO the ID)
// or state bit 0x200000.
bool CzyWyslanoEmail(const QSqlDatabase &db, int ID, qint64 StanDokumentu);
// The contractor's e-mail address as stored (empty when none).
QString EmailKontrahenta(const QSqlDatabase &db, int KontrahID);

// The delivery lines of a document: one per position and purchase batch,
// each of the twelve fields followed by the separator. Nothing when
// 'Lines' is null. Database errors raise db::DbException.
void PozycjeDokumentuDoDostawy(int TypDok, int ID, QStringList *Lines, const QSqlDatabase &Session);
// The article's own barcode, else (unless TylkoWlasny) its newest further
// one; KodKresk empty when it has none.
void KodKreskowyTowaru(int PozTowID, bool TylkoWlasny, QString &KodKresk, const QSqlDatabase &Session);

} // namespace vask::invoicing
