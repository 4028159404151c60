#pragma once

// The logic of the correction browser of issued documents ("Korekta
// dokumentów rozchodu"), without its window: the state column, the two list
// queries built from fixed fragments with bound values, the checks before a
// correction, the split-payment question, the reason of a correction and the
// odometer edit. Messages and questions go through the prompt.

#include "core/util/currency.h"

#include <QDate>
#include <QDateTime>
#include <QSqlDatabase>
#include <QString>
#include <QVariantMap>

#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>

namespace vask {
class TdmOperLog;
}

namespace vask::corrections {

// True when the statement, with ID bound to :ID, gives a row.
bool JestWiersz(const QSqlDatabase &db, const QString &sql, qint32 ID);

// "K" for a corrected document, else a blank; "Zes" for a grouped WZ, else
// "A" for a cancelled one; "(SP)" added for split payment.
QString TekstStanuDokumentu(qint32 StanDokumentu, qint32 SplitPayment);

// The kinds of the kind list (0 invoices, 1 WZ, 2 RW, 3 debit notes) and of
// their corrections.
int TypDokumentowListy(int indeks);

struct TFiltrDokumentow
{
    int Rodzaj = 0;
    bool Wlasciciel = false;        // the documents of the owner of the dispensers
    bool FiltrDaty = true;
    QDate Od, Do;                   // "Do" counts up to 23:59:59.999
    bool FiltrKontrahenta = false;
    qint32 KontrahID = 0;           // 0: none chosen
    std::optional<QDate> DostepOd;  // the documents access limit
    int Porzadek = 0;               // 0 by date, 1 by customer name
};

// A statement and its bound values.
struct TZapytanie
{
    QString Sql;
    QVariantMap Parametry;
};
TZapytanie ZapytanieDokumentow(const TFiltrDokumentow &f);
// The corrections of document :ID of the list's kind.
TZapytanie ZapytanieKorekt(int rodzaj, bool wlasciciel, qint32 DokID);

// The document of the list's current row as the actions need it.
struct TDokumentListy
{
    qint32 ID = 0;
    int TypDok = 0;
    qint32 StanDokumentu = 0;
    int DotyczyTypDok = 0;
    qint32 SplitPayment = 0;
    QString NrDok = {};
    QDateTime Data = {};
    Currency Kwota = {};
};

// The checks of the correction actions, in the order given; the first that
// fails shows its message and answers false.
enum class TSprawdzenie { WZZestawiony, CzasSystemu, WyslanyDoCentrali, Anulowany, NieFaktura, Platnosci };

struct TSrodowiskoBrowsera
{
    bool BlokadaKorektyWyslanychWZ = false;
    // CheckTime4Documents of now; empty: the program's.
    std::function<bool()> CzasOK;
};

bool SprawdzDokument(const QSqlDatabase &db, const TDokumentListy &d, std::initializer_list<TSprawdzenie> kolejno,
                     const TSrodowiskoBrowsera &env);

// "Korekta MPP" before the engine: only invoices and their corrections, only
// with a credit payment form unless the flag is already set, then the
// question; true when the correction is to be made.
bool PotwierdzKorekteMPP(const QSqlDatabase &db, const TDokumentListy &d);

// The reason of correction KorektaID: DODNAGROZCH.Uwagi of the row of that ID
// (added when missing; a failure leaves the row as it was, silently), then
// the remark of the correction's purchase document.
void ZapiszPrzyczyneKorekty(const QSqlDatabase &db, qint32 KorektaID, const QString &Przyczyna);

// "&Edycja licznika KM" of document DokID: only a WZ or RW; 'podaj' asks
// with the caption and prompt and gives nullopt on Cancel. A whole number
// of 0 or more is stored at once, a negative one ignored, anything else
// answered "Błędna wartość !". True when a value was stored.
bool EdytujLicznikKM(const QSqlDatabase &db, qint32 DokID,
                     const std::function<std::optional<QString>(const QString &caption, const QString &label)> &podaj);

class TdmKorektaRozchEngine;

// "Korekta formy pł." before its dialog, each refusal with its message: a
// document paid in foreign currency ('walutaWZl' the złoty value of its
// currency rows, issued ones for an amount of 0 or less), a kind other than
// an invoice without 0x1000000 or a WZ with it, an invoice from more than one
// receipt; a document dated before the end of the newest daily report only
// after Yes, which 'log' records. True when the dialog is to be shown.
bool PozwolNaZmianeFormyPl(const QSqlDatabase &db, const TDokumentListy &d, Currency walutaWZl, TdmOperLog *log);

// What the value correction, the correction to zero and the cancellation
// need around the engine.
struct TAkcjaKorekty
{
    TSrodowiskoBrowsera Srodowisko;
    // A fresh engine of the owner mode for the action (the program's engine
    // when empty).
    std::function<std::unique_ptr<TdmKorektaRozchEngine>(int wlasciciel)> Silnik;
    int Wlasciciel = 0;
    // Inside the transaction after a written correction: the refresh and the
    // reason dialog.
    std::function<void()> PoKorekcie;
    // After the commit: the correction printed.
    std::function<void()> Drukuj;
    // The chosen correction category (with KorektySlowniki on).
    std::optional<std::tuple<qint32, QString, QString>> Kategoria;
};

// "Korekta &wartości": checks C1 to C4, the correction in a transaction on
// the engine's session; under BlokadaKorektyWyslanychWZ a document sent
// meanwhile is rolled back with the C3 message. True when committed.
bool KorektaWartosciDokumentu(const QSqlDatabase &db, const TDokumentListy &d, const TAkcjaKorekty &a);
// "Korekta do z&era": the same with the correction to zero, committed also
// when the engine answers false (nothing is printed then).
bool KorektaDoZeraDokumentu(const QSqlDatabase &db, const TDokumentListy &d, const TAkcjaKorekty &a);
// "&Anuluj dokument": refused once the document went to KSeF; committed in
// either case, printed when cancelled.
bool AnulowanieDokumentu(const QSqlDatabase &db, const TDokumentListy &d, int Ksef, const TAkcjaKorekty &a);

} // namespace vask::corrections
