#pragma once

// "Edycja formy płatności": the payment-form dialog of an issued document or
// receipt as the documents drive it. Fill it with PutData, show it with Exec,
// and on OK save the change with ZapiszZmianeFormyPlatnosci: the card part
// goes through the payment terminal, and when that step fails the dialog
// says so with FTerminalInCorrect (the rest of the change is then not to be
// followed up by the caller). GetData gives what was chosen.
//
// The cash-desk subsystem installs the program's dialog with
// SetEdFormyPlatFabryka; until then Create raises EEdFormyPlat. Failures of
// the save raise (db::DbException or std::runtime_error).

#include "core/util/currency.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>

#include <functional>
#include <memory>
#include <stdexcept>

class QObject;

namespace vask::devices {
class TPaymentConfirmationPrintout;
}

namespace vask::cash {

class EEdFormyPlat : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// The dialog's modal result for OK.
inline constexpr int EdFormyPlatOK = 1;
// PutData's mode of editing a stored document.
inline constexpr int EdFormyPlatTrybEdycji = 0;

// The text given when no dialog is installed.
QString BrakEdFormyPlatTekst();

// A row of the current forms' grid.
struct TBiezacaFormaPl
{
    QString Nazwa;
    Currency Kwota;
    qint32 TerminPl = 0;
};

// A row of the caller's in-memory payment rows.
struct TFPlWiersz
{
    qint32 FormaPlID = 0;
    Currency Kwota;
    qint32 TerminPl = 0;
    qint32 TypFP = 0;
};


class TFEdFormyPlat
{
public:
    virtual ~TFEdFormyPlat() = default;

    // The installed dialog over 'session' (the caller's), child of 'parent'
    // (a QWidget, passed as its QObject so that logic links no widgets).
    static std::unique_ptr<TFEdFormyPlat> Create(QObject *parent, const QSqlDatabase &session);

    // false hides the editing of foreign-currency payments.
    virtual void SetEdycjaWalutyObcej(bool on) = 0;
    // The document: its ID (the till transaction's NaglTrID for a receipt),
    // kind (12 a receipt), the kind it was made from, state, contractor,
    // split payment (0/1), gross and VAT amount, aMinus -1 for a payout and
    // 1 otherwise, aTrybPracy 0 = edit.
    virtual void PutData(qint32 aDokID, qint32 aTypDok, qint32 aDotyczyTypDok, qint64 aStanDok, qint32 aKontrahID,
                         qint32 aSplitPayment, Currency aKwota, Currency aKwotaVAT, int aMinus, int aTrybPracy) = 0;
    // Shows the dialog; EdFormyPlatOK when confirmed.
    virtual int Exec() = 0;
    // Saves the change; FvZPar is true for the receipt of an invoice made
    // from receipts (its fiscal data follow the invoice).
    virtual void ZapiszZmianeFormyPlatnosci(bool FvZPar) = 0;
    // True when the payment-terminal step of the last save failed.
    virtual bool FTerminalInCorrect() const = 0;
    // The chosen payment form, term (days), card form and card amount.
    virtual void GetData(qint32 &FormPlatID, qint32 &TerminPlat, qint32 &NaKarteID, Currency &NaKarte) const = 0;

    // Presets of the choices (cmbFormaPl, cmbTermPlat, cmbNaKarte, neNaKarte),
    // to repeat a change made on another document.
    virtual void UstawFormePlatnosci(qint32 FormPlatID) = 0;
    virtual void UstawTerminPlatnosci(qint32 TerminPlat) = 0;
    virtual void UstawFormeNaKarte(qint32 NaKarteID) = 0;
    virtual void UstawKwoteNaKarte(Currency NaKarte) = 0;

    // A document not stored yet: its current forms come from the caller and
    // the grid shows 'biezace'.
    virtual void PutDataRecznie(qint32 aDokID, qint32 aTypDok, qint32 aDotyczyTypDok, qint64 aStanDok,
                                qint32 aKontrahID, qint32 aSplitPayment, Currency aKwota, Currency aKwotaVAT,
                                int aMinus, int aTrybPracy, qint32 aFormaPlIDOld, qint32 aTerminPlOld,
                                Currency aKwotaFormaPlOld, qint32 aNaKarteIDOld, Currency aNaKarteOld,
                                const QList<TBiezacaFormaPl> &biezace);
    // The caller's in-memory payment rows, rewritten when the dialog is
    // confirmed (the caller keeps them).
    virtual void SetFPlDataSet(QList<TFPlWiersz> *rows);
    // The card part on the terminal: the part chosen in the dialog, or
    // 'aKwota' with the confirmation and worker handed back.
    virtual bool NaTerminal();
    virtual bool NaTerminal(Currency aKwota, devices::TPaymentConfirmationPrintout &PayTermTrData, qint32 &WorkerID,
                            qint32 ShowOnlyPaymentMethods);
    // After OK: "Wyślij na terminal" as ticked, and the card part the
    // change adds (the new card amount less the old one).
    virtual bool WyslijNaTerminal() const;
    virtual Currency ObliczNewKwotaNaKarte() const;
};

using TEdFormyPlatFabryka = std::function<std::unique_ptr<TFEdFormyPlat>(QObject *parent, const QSqlDatabase &session)>;

// Installs the dialog's maker (an empty one removes it); the previous one is
// given back.
TEdFormyPlatFabryka SetEdFormyPlatFabryka(TEdFormyPlatFabryka fabryka);
// Whether a dialog is installed.
bool CzyEdFormyPlatDostepna();

} // namespace vask::cash
