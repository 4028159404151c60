#pragma once

// The payment rows of sales documents and receipts (FPLDOK: one row per
// record and payment form, table code 18 a document header, 104 a
// sale-transaction header) and the payment list that an invoice is built on:
// the rows of several documents and receipts summed per payment form, taken
// out again, and written as the invoice's rows with its VAT split over the
// forms.
//
// Every statement runs on the module's session and commits nothing itself:
// inside the caller's transaction the delete and the inserts of ZapiszFormPl
// belong to it. Database errors raise db::DbException; the list keeps the
// rows added before the error.

#include "core/util/currency.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>

namespace vask::sales {

// Record table codes of payment rows.
inline constexpr qint32 TableDokNaglDokRozch = 18;
inline constexpr qint32 TableDokNaglTr = 104;

// One row of the payment list.
struct TFPlPozycja
{
    qint32 vtFPlTyp = 0;        // FormPlat.Typ as stored
    QString vtFPlNazwa;         // the form's name, at most 20 characters
    qint32 vtFPlTerminPl = 0;   // days
    qint32 vtFPlID = 0;         // FormPlat.ID
    Currency vtFPlKwota;        // gross, always above 0
    Currency vtFPlKwotaVAT;
};

// One stored payment row with its form's kind and name.
struct TFormaPlatRekord
{
    qint32 FormaPlID = 0;
    qint32 TerminPl = 0;
    Currency Kwota;
    Currency KwotaVAT;
    qint32 Typ = 0;
    QString Nazwa;
};

class TdmeFakSprz
{
public:
    // On 'session', the main session when it is not valid.
    explicit TdmeFakSprz(const QSqlDatabase &session = QSqlDatabase());

    // A session that is not valid changes nothing.
    void SetSession(const QSqlDatabase &session);
    QSqlDatabase GetSession() const { return m_db; }

    void ClearFormPlat();
    // Adds an amount of a form: to its row (removed when it falls to 0 or
    // below; the row keeps its term and VAT), else as a new row. A form
    // missing from FormPlat gives an empty name and kind 0.
    void AddFormPlat(qint32 aFPlID, Currency aKwota, qint32 aTerminPl);
    void AddFormPlDok(qint32 DokID);
    // The document, then its corrections of kind 'TypKor' by their date.
    void AddFormPlDokWithKor(qint32 DokID, qint32 TypKor);
    void AddFormPlParagon(qint32 NrTransakcji);
    void UsunFormPlDok(qint32 DokID);
    void UsunFormPlDokWithKor(qint32 DokID, qint32 TypKor);
    void UsunFormPlParagon(qint32 NrTransakcji);

    // Replaces the payment rows of the record by the list, the VAT total
    // split over the rows by their gross; rounding remainders of gross and
    // VAT go to the first cash row, else to the first row. A gross total of
    // 0 with several rows gives each row VAT 0 and puts the remainders there.
    void ZapiszFormPl(qint32 aDokID, qint32 aTableID, Currency RazemWart, Currency RazemVAT);

    const QList<TFPlPozycja> &vtFPl() const { return m_lista; }

    // Opens the stored rows of a document (table code 18) or of a receipt's
    // transaction header (104), ordered by the form's kind.
    void OpenformPlat_dokRozch(qint32 DokID);
    void OpenformPlat_Paragon(qint32 NaglTrID);
    const QList<TFormaPlatRekord> &FormyPlatOtwarte() const { return m_otwarte; }
    // The first open row of that kind: the kind (the current row becomes
    // that row), else 0.
    qint32 FindTypFP(qint32 Typ);
    int BiezacyWiersz() const { return m_biezacy; }
    // The longest term of the open rows; 0 without rows.
    qint32 GetTerminPl() const;

    // The position IDs of a station document, and of a dispenser owner's.
    QList<qint32> SetQuery(qint32 DokID);
    QList<qint32> SetQueryCPN(qint32 DokID);

private:
    void dodajDok(qint32 dokID, int znak);
    void dodajKorekty(qint32 dokID, qint32 typKor, int znak);
    void dodajParagon(qint32 nrTrans, int znak);
    void otworz(qint32 dokID, qint32 tableDok);
    QList<qint32> pozycje(const QString &table, qint32 dokID);

    QSqlDatabase m_db;
    QList<TFPlPozycja> m_lista;
    QList<TFormaPlatRekord> m_otwarte;
    int m_biezacy = -1;
};

} // namespace vask::sales
