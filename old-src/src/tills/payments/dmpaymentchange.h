#pragma once

// The change of payment form of a stored document: its FPLDok rows, the cash
// of the D5 reports already made, the transaction letter and state bits, the
// amount still to pay, the receipt number that marks it for fiscalisation
// and the ERP notice, all in one transaction of the given session.
//
// Amounts are złoty; FPLDok and KasaD5 hold złoty, NaglRapD5.GotowkaPoprz
// and NaglDokRozch.ResztaDoZaplaty grosze. The document header is locked
// without waiting before anything is written: a document another workstation
// is changing gives false and LastError() says so (that one is shown to the
// user; other failures roll back silently, as the dialog expects).

#include "core/util/currency.h"

#include <QSqlDatabase>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace vask::devices {
class TFiskRestManager;
}

namespace vask::cash {

// The notice to the outside ERP of a document's new payment forms (DokID,
// TypDok, TerminPl, NaKarteID, FormaPlID); it raises when the ERP refuses,
// and the change is then rolled back. The head-office exchange installs it
// (an empty one removes it; the previous one is given back); while none is
// installed a change that must be announced is refused.
using TZmianaFormyPlERP = std::function<void(qint32 DokID, qint32 TypDok, qint32 TerminPl, qint32 NaKarteID,
                                             qint32 FormaPlID)>;
TZmianaFormyPlERP SetZmianaFormyPlERP(TZmianaFormyPlERP notice);
QString BrakZmianyFormyPlERPTekst();

// What the engine takes from the program; an empty member means the
// program's own: the global settings (WebServOn of Kontur1, RaportyKasowe of
// Sprzedaz), a fiscal facade on the session, the installed ERP notice,
// the document-number generator on the session.
struct TPaymentChangeHost
{
    std::optional<bool> WebServOn;
    std::optional<bool> RaportyKasowe;
    std::function<std::unique_ptr<devices::TFiskRestManager>()> fisk;
    TZmianaFormyPlERP erp;
    std::function<QString()> nrParagonu;
};

class TdmPaymentChange
{
public:
    // Document types.
    static constexpr qint32 tdFaktura = 1, tdWZ = 3, tdKorekta = 10, tdParagon = 12, tdZwrotParagonu = 17,
                            tdKorektaWZ = 29, tdParagonAnulowany = 31;
    // Payment-form types.
    static constexpr qint32 tfpGotowka = 1, tfpKredyt = 2, tfpKarta = 4, tfpCzek = 8;
    // NaglDokRozch.StanDokumentu bits.
    static constexpr qint64 sdSkorygowana = 4, sdZaplacony = 16, sdCzesciowo = 32, sdKredyt = 512,
                            sdWZGotowka = 16777216;

    // On the main session when 'session' is not valid.
    explicit TdmPaymentChange(QSqlDatabase session = {}, TPaymentChangeHost host = {});
    ~TdmPaymentChange();

    // DocID the NaglDokRozch id, for a receipt (12) its NaglTr id; PaymentID
    // and PaymentTime the new form and its term in days; NaKarteID and NaKarte
    // the card part of a cash payment (0 none); Kwota and KwotaVAT the gross
    // and VAT; Minus 1 or -1, the sign of the rows written (not for receipts).
    // True when committed.
    bool ChangePayment(qint32 DocID, qint32 DocType, qint32 DotyczyDocType, qint64 DocState, qint32 PaymentID,
                       qint32 PaymentTime, qint32 NaKarteID, Currency Kwota, Currency KwotaVAT, Currency NaKarte,
                       int Minus);
    // The D5 cash adjustment, run inside ChangePayment's transaction; raises
    // db::DbException.
    void ChangeD5(qint32 DocID, qint32 DocType, qint32 DotyczyDocType, qint64 DocState, qint32 PaymentID,
                  qint32 PaymentTime, qint32 NaKarteID, Currency Kwota, Currency KwotaVAT, Currency NaKarte,
                  int Minus);

    // A receipt a receipt return refers to, or an invoice with the bit 4.
    bool IsCorrected(qint32 DocID, qint32 DocType);
    bool IsNrParagonuFilled(qint32 NaglTrID);
    // A number of kind 14, confirmed at once.
    QString GenerujNrParagonu();
    // The first line's header of a transaction number, of a sales document;
    // the transaction number of a header. 0 when none.
    qint32 GetNaglTrID(qint32 NrTr);
    qint32 GetNaglTrID4NaglDokRozchID(qint32 NaglDokRozchID);
    qint32 GetNrTr(qint32 NaglTrID);
    // Offers a fiscalised document for fiscalisation again (its NaglTr's fisk
    // cleared). Always false.
    bool ZmienFlageDokNaDoFiskalizacji(qint32 aTypDok, qint32 aDokID);
    bool IsParFv(qint32 ParNrTr);
    bool IsFVToPar(qint32 FVID);

    // The transaction letter of a new form type for a document type.
    static QString LiteraTransakcji(qint32 DocType, qint32 DotyczyDocType, qint32 FormType);
    // The VAT of the card part, two decimals half up; 0 without card or amount.
    static Currency VatKarty(Currency Kwota, Currency KwotaVAT, Currency NaKarte);

    // Why the last ChangePayment gave false (empty for a refusal by the rules).
    const QString &LastError() const { return m_lastError; }
    // The text shown for a document locked by another workstation.
    static QString BlokadaTekst();

private:
    struct Forma
    {
        qint32 typ = 0;
    };
    std::optional<Forma> forma(qint32 id);
    bool zablokuj(const QString &sql, qint32 id);
    void zapiszFPl(qint32 DokID, qint32 TableDok, qint32 PaymentID, qint32 PaymentTime, qint32 NaKarteID,
                   Currency kwota, Currency vat, Currency naKarte, Currency vatKarty);
    void powiadomERP(qint32 DocID, qint32 DocType, qint32 PaymentTime, qint32 NaKarteID, qint32 PaymentID);
    devices::TFiskRestManager &fisk();
    bool webServOn();
    bool raportyKasowe();

    QSqlDatabase m_db;
    TPaymentChangeHost m_host;
    std::unique_ptr<devices::TFiskRestManager> m_fisk;
    QString m_lastError;
};

} // namespace vask::cash
