#pragma once

// The statement data module: imports an MT940 file into WYCIAG (one
// transaction per file), lists the statement lines and the open invoices of
// their contractors, and pays invoices from the money of a line.

#include "cash/receivables/mt940parse.h"
#include "core/util/currency.h"
#include "db/sql/statementcache.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QSqlDatabase>
#include <QString>

namespace vask::cash {

// One statement line as the upper list shows it.
struct TWyciagLinia
{
    qint32 ID = 0;
    Currency Kwota;
    Currency DoWykorzystania;     // Kwota less what its payments took
    QDateTime Data;
    QString Rachunek;
    QString KontrahNazwaWyciag;   // the payer's name on the statement
    QString Opis;
    qint32 KontrahentID = 0;
    QString KontrahentNazwaSkr;   // the contractor in the database
    Currency Zaplata;
};

// One open invoice of a contractor.
struct TDokDoZaplaty
{
    qint32 ID = 0;
    QDate Data;
    QDate DataPlatnosci;          // Data plus the longest payment term
    QString NrDok;
    Currency KwotaBrutto;
    Currency DoZaplaty;
    qint32 StanDokumentu = 0;
};

// A contractor for the contractor column and the filter.
struct TKontrahentSkr
{
    qint32 ID = 0;
    QString NazwaSkr;
};

// What a payment shows when another workstation holds the invoice or line.
QString TekstZablokowany();

class TMT940 : public TMT940Owner
{
public:
    // 'uzytkownikID' signs the payments written.
    TMT940(QSqlDatabase db, qint32 uzytkownikID);

    QString FileName;
    int FileType = 1;

    // Stores one transfer with the contractor of its account (0 when none).
    void AddPrzelew(Currency aKwota, const QString &aRachunekKontrahenta, const QString &aID, const QString &aOpis,
                    const QString &aNazwaKontrah, const QString &aNazwaSkrKontrah, const QDate &aData) override;
    bool Imported(const QString &aID) override;
    // Reads FileName and imports it in one transaction: a file refused
    // (ExMT940: malformed, cut short, balances not adding up, another bank's
    // layout), unreadable (EInOutError) or failing midway (DbException)
    // stores nothing and can be imported again once mended or whole.
    virtual void ReadPrzelewy();
    // Parses 'text' (as ReadMT940File gives it) with the parser of FileType.
    virtual void ParseFile(const QByteArray &text);

    // Reads the lines dated aDataOd 00:00 to aDataDo 23:59:59.999 again, of
    // one contractor (0: all), only those with money left when asked; the
    // line current before stays current when it is still listed.
    void FilterWyciag(const QDate &aDataOd, const QDate &aDataDo, qint32 aKontrahentID, bool aNiewykorzystane);
    void Refresh();
    const QList<TWyciagLinia> &Wyciagi() const { return m_linie; }
    // -1 when the list is empty.
    int Current() const { return m_current; }
    void SetCurrent(int row);
    const TWyciagLinia *CurrentLinia() const;

    // The open invoices of a contractor (none for 0), by issue date.
    QList<TDokDoZaplaty> Dokumenty(qint32 kontrahentID) const;
    // Those of the current line.
    QList<TDokDoZaplaty> DokumentyLinii() const;

    // Pays the invoice NDRID of KontrahentID with Kwota from the current
    // line: the invoice is locked (NOWAIT) and read again, the amount cut to
    // what it still owes and to what the line has left. False with
    // LastError() when the database refused (a row held elsewhere at once);
    // true also when there was nothing to do.
    bool ZaplacDok(qint32 NDRID, qint32 KontrahentID, Currency Kwota);

    // The contractor chosen in the line's column: only while nothing of the
    // line is used; records the account for later imports (a failure there is
    // dropped). False when the line may not change.
    bool WybierzKontrahenta(qint32 kontrahentID);
    // The contractor given by the picker: the line only, account untouched.
    bool UstawKontrahenta(qint32 kontrahentID);

    // Active credit recipients (TypOdbiorcy 2 or 4) and contractors of kind
    // bit 2, by short name.
    QList<TKontrahentSkr> KontrahenciOdbiorcy() const;
    QList<TKontrahentSkr> KontrahenciFiltr() const;

    QString LastError() const { return m_lastError; }
    QSqlDatabase db() const { return m_db; }

private:
    bool zapiszLinie(const TWyciagLinia &linia, bool tolerated = false);

    QSqlDatabase m_db;
    qint32 m_uzytkownikID;
    QList<TWyciagLinia> m_linie;
    int m_current = -1;
    QDateTime m_od;
    QDateTime m_do;
    qint32 m_kontrahentFiltr = 0;
    bool m_niewykorzystane = true;
    QString m_lastError;
    db::StatementCache m_statements; // the insert of every line, prepared once
};

} // namespace vask::cash
