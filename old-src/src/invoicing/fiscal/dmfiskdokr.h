#pragma once

// Late fiscalisation of issue documents: the list of till receipts and sales
// documents of a period with their fiscal state, the fiscalising of one of
// them through the fiscal facade with its record on the sale-transaction
// header (NAGLTR), marking one as fiscalised, the copy of a receipt's text
// printout, and the range check of the printout from the fiscal memory.
//
// Questions and messages go through the program's prompt. The facade is the
// one given, else the program-wide one; with none a document is not sent
// and the attempt fails like a refused task.

#include "core/ui/prompt.h"
#include "core/util/clock.h"
#include "core/util/currency.h"

#include <QDateTime>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include <optional>

namespace vask {
class TRegAccess;
}
namespace vask::devices {
class TFiskRestManager;
}

namespace vask::invoicing {

// The "Dokumenty" choice.
enum class TFiskDokRRodzaj
{
    Wszystkie = 0,
    FV = 1,         // kinds 1 and 2
    WZ = 2,         // 3
    Paragony = 3,   // 12
    Anulowane = 4,  // 31
};

struct TFiskDokRFiltr
{
    QDateTime Od;
    QDateTime Do;
    TFiskDokRRodzaj Rodzaj = TFiskDokRRodzaj::Wszystkie;
    bool Niezafiskalizowane = false; // Fisk 0 (or null)
    bool ZProblemami = false;        // FiskError above 0
    bool Zafakturowane = false;      // receipts only with a document number
    // Printer numbers hidden while Niezafiskalizowane is ticked.
    QStringList WykluczoneDrukarki;
    QString Drukarka;                // empty: every printer
    QString Szukaj;                  // in the receipt or the transaction number
    Currency KwotaOd = Currency::fromInt(0);
    Currency KwotaDo = Currency::fromInt(9999999); // below KwotaOd: no amount condition
    std::optional<QDateTime> DostepOd; // the document access limit
};

// One row of the list: a till transaction (TableID 104, DokID 0) or a sales
// document (18).
struct TFiskDokRWiersz
{
    qint32 TableID = 0;
    qint32 Fisk = 0;
    qint32 FiskError = 0;
    QDateTime DataFisk;
    qint32 NaglTrID = 0;
    QDateTime Data;
    QString TypTransakcji;
    qint16 TypDok = 0;
    std::optional<qint32> NrTransakcji;
    QString NrParagonu;      // "0" when the header has none
    QString NrDok;           // of the document written from a receipt, or the document's own
    qint32 DokID = 0;
    Currency Brutto;         // złoty
    QString NrDrukFisk;
    qint32 KontrahID = 0;
    qint16 DotyczyTypDok = 0;
    qint32 PlatnikID = 0;    // 0 also for none
    QString NrParZewn;       // the receipt number of an outside till
    QString FormyPlatnosci;  // the first two names, ", " between
};

// The list, newest first; raises db::DbException on a database error.
QList<TFiskDokRWiersz> CzytajFiskDokR(const QSqlDatabase &db, const TFiskDokRFiltr &filtr);

// The excluded printers of the setting: split at ';', blanks and single
// quotes removed, empty items dropped.
QStringList WykluczoneDrukarki(const QString &ustawienie);
// The printer list: " ---------- " (every printer), then the distinct numbers
// of the headers.
QStringList ListaDrukarek(const QSqlDatabase &db);

// Texts of section "FFiskDokRozch" of the texts file, the default when the
// file lacks the key or there is no texts manager.
QString FiskDokRTekst(const QString &key, const QString &def);

// Grid texts of a row.
QString FiskDokRTypDokumentu(const TFiskDokRWiersz &w);

class TdmFiskDokR
{
public:
    enum class TWynik
    {
        Nic,        // refused, stopped by a No or nothing to do
        Blad,       // sent and failed (recorded on the header)
        Wydrukowano,
    };

    // 'global', 'local': the settings scopes (the program's when null);
    // 'fisk': the facade (the program-wide one when null).
    TdmFiskDokR(const QSqlDatabase &db, TRegAccess *global = nullptr, TRegAccess *local = nullptr,
                devices::TFiskRestManager *fisk = nullptr, const Clock *clock = nullptr);

    // The opening's settings: the two defaults written when missing, then
    // IsPrintAdditionalInfo and the excluded printers read.
    void CzytajUstawienia();
    bool IsPrintAdditionalInfo() const { return m_printAdditionalInfo; }
    const QStringList &FiltrNrDrukFisk() const { return m_filtrNrDrukFisk; }

    // "&Fiskalizuj" on a row: the checks, the two questions, the facade's
    // send and the record of its outcome on the header.
    TWynik Fiskalizuj(const TFiskDokRWiersz &w, PromptParent parent = {});
    // "Odzn. jako zafisk": Fisk 1 and the transaction number on the header,
    // nothing printed; true when marked. Checks the right 97/2 itself.
    bool OznaczJakoZafisk(const TFiskDokRWiersz &w, PromptParent parent = {});
    // "&Drukuj": the receipt's text printout (template 90, the transaction
    // number) on the sale printer; a warning for a row without a receipt.
    // The print's code, or -1 when nothing was printed.
    int DrukujKopie(const TFiskDokRWiersz &w, PromptParent parent = {});

    // The last facade outcome, for the log and the tests.
    QString OstatniBlad() const { return m_ostatniBlad; }

private:
    TRegAccess *global() const;
    TRegAccess *local() const;
    devices::TFiskRestManager *fisk() const;
    // The steps shared with the marking for an already fiscalised row; false stops.
    bool juzZafiskalizowany(const TFiskDokRWiersz &w, PromptParent parent);
    bool pytanie(PromptParent parent, const QString &text);
    void informacja(PromptParent parent, const QString &caption, const QString &text, Prompt::Icon icon);
    void logOperacji(const TFiskDokRWiersz &w, const QString &nowa);

    QSqlDatabase m_db;
    TRegAccess *m_global;
    TRegAccess *m_local;
    devices::TFiskRestManager *m_fisk;
    const Clock *m_clock;
    bool m_printAdditionalInfo = false;
    QStringList m_filtrNrDrukFisk;
    QString m_ostatniBlad;
};

// The printout from the fiscal memory: the start and the end of the range,
// none (the range is wrong) when the end date is before the start date or
// the end time is not after the start time.
struct TZakresPamieci
{
    QDateTime Od;
    QDateTime Do;
};
std::optional<TZakresPamieci> ZakresPamieci(const QDate &dOd, const QTime &tOd, const QDate &dDo, const QTime &tDo);

// Sends the printout of document type 'typ' (the index of the choice) and
// answers the error text to show, empty after status 10.
QString DrukujZPamieci(devices::TFiskRestManager *fisk, const TZakresPamieci &zakres, int typ);

} // namespace vask::invoicing
