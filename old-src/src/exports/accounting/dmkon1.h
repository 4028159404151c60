#pragma once

// The dBase export for Kontur1: one emission (a number and the period of its
// EMISJE row) written as dBase III tables into a folder: the sales
// documents, receipts and corrections, the purchase receipts and their
// corrections, the cash receipts paying documents, a copy of the emissions,
// and on request the contractors. A failed run deletes every table of the
// emission.

#include "core/util/currency.h"
#include "exports/common/zapisdbf.h"

#include <QDateTime>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include <map>
#include <memory>
#include <vector>

namespace vask {
class TRegAccess;
}
namespace vask::db {
class SqlQuery;
}
namespace vask::sales {
class TdmWartZak;
}

namespace vask::exports::accounting {

class TdmKon1
{
public:
    explicit TdmKon1(const QSqlDatabase &db);
    ~TdmKon1();
    TdmKon1(const TdmKon1 &) = delete;
    TdmKon1 &operator=(const TdmKon1 &) = delete;

    void SetNrEmisji(const QString &nr) { FNrEmisji = nr; }
    QString NrEmisji() const { return FNrEmisji; }
    // A separator is added to a folder other than "", "." and "..".
    void SetDBFDir(const QString &dir);
    QString DBFDir() const { return FDBFDir; }

    // Raises after deleting the emission's tables when anything failed.
    void RunExport();
    // KONTR<nr>.DBF; its file deleted when it fails.
    void RunKontrah();

    // The shared codes: document kind, payment letter, VAT rate.
    static QString KodTypuDok(qint64 rodzaj);
    static QString LiteraZaplaty(qint64 typ);
    static qint64 StawkaVAT(qint64 symbol, qint64 procentSetne);

    // The fields of a table by its prefix ("NR" ... "PV", "EMISJE", "KONTR").
    static const std::vector<TPoleDbf> &PolaTabeli(const QString &prefiks);
    QString PlikTabeli(const QString &prefiks) const;

    QDateTime DataOd, DataDo;

private:
    TZapisDbf &tabela(const char *prefiks);
    void otworz(const char *prefiks);
    void emisje();
    void okres();
    void sprzedaz();
    void dokument(db::SqlQuery &q);
    void paragony();
    void pv();
    void zakupy();
    void kasa();
    Currency cenaA(qint32 pdrid, qint32 trid, Currency ilosc, qint64 dotyczyTypDok, const QDateTime &dataFaktury);
    Currency cenaE(qint32 pdrKorId, Currency ilosc, qint64 rodzaj, qint64 dotyczyTypDok, const QDateTime &dataKorekty);
    Currency wartoscPierwotnych(qint32 pdrid, qint64 dotyczyTypDok, const QDateTime &dataFaktury);

    QSqlDatabase m_db;
    QString FNrEmisji;
    QString FDBFDir;
    std::unique_ptr<sales::TdmWartZak> WartZak;
    std::map<QString, std::unique_ptr<TZapisDbf>> m_tabele;
};

} // namespace vask::exports::accounting
