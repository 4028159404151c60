#pragma once

// "Zmień formę płatn.": the payment-form change of one issued sales document,
// behind the browser's action. Zmien runs the checks in their order (foreign
// currency, KSeF, the cash report, the time limit, the daily report D5, the
// document's kind, the single receipt of an invoice from receipts), asks the
// D5 question where the settings let a document before the last D5 through,
// then opens the payment-form dialog and, on OK, saves the change, stamps
// DataMod (database time) and, for an invoice from receipts, changes its
// receipt the same way.
//
// Every refusal leaves the database as it was and is shown with the error
// icon and an empty caption. Without an installed payment-form dialog
// nothing is asked or changed and the lack is shown. Database errors and
// the dialog's failures raise (db::DbException, std::runtime_error); the
// operations-log entry never fails the change.

#include "tills/dmwalutaobca.h"
#include "core/util/clock.h"
#include "core/util/currency.h"

#include <QDateTime>
#include <QSqlDatabase>
#include <QString>

#include <optional>

class QObject;

namespace vask {
class TRegAccess;
class TdmOperLog;
struct TRecUzytkownikDesc;
}

namespace vask::invoicing {

// The texts of the change (section dlgViewDR of the browser's texts for the
// four with a key).
struct TZmianaFormyPlTeksty
{
    QString WalutaObca = QStringLiteral("Nie można zmienić formy płatności dokumentu zapłaconego walutą obcą !");
    QString PrzedRapKas = QStringLiteral(
        "Nie można zmienić formy płatności. Zmiana formy płatności nie jest możliwa, ponieważ raport kasowy dla tego "
        "paragonu został już wygenerowany!");
    QString PrzedD5 = QStringLiteral(
        "Nie można zmienić formy płatności. Zmiana formy płatności nie jest możliwa, ponieważ raport D5 dla tego "
        "paragonu został już wygenerowany!");
    QString NieFV = QStringLiteral("Nie można zmienić formy płatności dokumentu innego niż faktura z wyjątkiem faktury "
                                   "z WZ gotówka/karta i WZ gotówka/karta!");
    QString FVPar = QStringLiteral(
        "Do faktury przypisano więcej niż jeden paragon – zmiana formy płatności nie jest możliwa!");
    QString PytanieD5 = QStringLiteral(
        "Czy chcesz zmienić formę płatności dla dokumentu, dla którego został już wykonany raport dobowy D5?");
    QString UplynalCzas = QStringLiteral("Upłynął czas w którym można zmienić forme płatności dokumentu");
    QString Ksef = QStringLiteral(
        "Nie Można zmienić formy płatności dokumenty, ponieważ został wysłany do systemu KSEF.");
    QString WalutaObcaParagonu = QStringLiteral("Nie można zmienić formy płatności paragonu zapłaconego walutą obcą !");
};

// A receipt of the receipt list as its change reads it.
struct TParagonZmianyFormyPl
{
    qint32 NaglTrID = 0;   // its till transaction's header, the payment rows' document
    QString Numer;         // as the list shows it
    QDateTime Data;
    qint32 KasaID = 0;
};

// The texts with the replacements of the program's texts file.
TZmianaFormyPlTeksty ZmianaFormyPlTeksty();

// The header columns the change works with (NaglDokRozch).
struct TDokZmianyFormyPl
{
    qint32 ID = 0;
    qint32 TypDok = 0;
    qint32 DotyczyTypDok = 0;
    qint64 StanDokumentu = 0;
    qint32 KontrahID = 0;
    qint32 SplitPayment = 0;
    qint32 KasaID = 0;
    qint32 Ksef = 0;
    Currency Kwota;      // gross, złoty
    Currency KwotaVAT;
    QDateTime Data;
    QString NrDok;
};

enum class TWynikZmianyFormyPl {
    BrakDokumentu,   // no such header: nothing done
    BrakModulu,      // no payment-form dialog installed (shown)
    Odmowa,          // refused (shown)
    Anulowano,       // the D5 question answered No, or the dialog cancelled
    BladTerminala,   // saved, but the terminal step failed: no follow-up
    Zmieniono,
};

class TZmianaFormyPlatnosci
{
public:
    // On 'session' (the main session when not valid), the global settings
    // 'reg' (the program's when null), the clock (the system's when null)
    // and the operations log (the program's when null).
    explicit TZmianaFormyPlatnosci(const QSqlDatabase &session = QSqlDatabase(), TRegAccess *reg = nullptr,
                                   const Clock *clock = nullptr, TdmOperLog *log = nullptr);

    // The parent of the messages and of the dialog: the form's window, as its QObject.
    QObject *Parent = nullptr;
    // The foreign-currency record of the document (the database's by
    // default; empty: none kept).
    cash::TWalutaObcaFactory WalutaObca = cash::walutaObcaFactory();
    TZmianaFormyPlTeksty Teksty = ZmianaFormyPlTeksty();

    // Runs the change of document ID.
    TWynikZmianyFormyPl Zmien(qint32 ID);
    // The change of a receipt: the same checks in the same order (its
    // currency is the one received for the receipt, type 104), the D5
    // question and its log entry, then the dialog for kind 12 on the
    // receipt's header with the amounts of its payment rows. Rights word 27
    // bit 0x20 is checked again.
    TWynikZmianyFormyPl ZmienParagon(const TParagonZmianyFormyPl &p);

    // The header as the change reads it; none when there is no such row.
    std::optional<TDokZmianyFormyPl> CzytajDokument(qint32 ID) const;
    // The text of the last refusal (empty when none).
    QString OstatniaOdmowa() const { return m_odmowa; }

private:
    // The cash-report, time and D5 limits of a document or receipt dated 'data'.
    struct TLimity
    {
        std::optional<QDateTime> rapKas;
        TRegAccess *reg = nullptr;
        bool bezOgraniczenia = false;
        QDateTime termin;
        bool przedD5 = false;
        bool ograniczonyUzytkownik = false;
    };
    TLimity limity(const QDateTime &data, qint32 KasaID, const TRecUzytkownikDesc &user) const;
    TWynikZmianyFormyPl odmowa(const QString &text);
    bool zaplaconyWaluta(const TDokZmianyFormyPl &d) const;
    std::optional<QDateTime> ostatniD5() const;
    std::optional<QDateTime> ostatniRaportKasowy(qint32 KasaID) const;
    qint32 paragonFaktury(qint32 ID) const;
    qint32 transakcjaParagonu(qint32 NrParagonu) const;
    void zapiszLog(const TDokZmianyFormyPl &d);
    void stemplujDataMod(qint32 ID);

    QSqlDatabase m_db;
    TRegAccess *m_reg = nullptr;
    const Clock *m_clock = nullptr;
    TdmOperLog *m_log = nullptr;
    QString m_odmowa;
};

} // namespace vask::invoicing
