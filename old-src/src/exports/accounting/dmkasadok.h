#pragma once

// The period's takings as entries of the KASADOK cash book: sums by goods
// category, delivery notes, transfer invoices, cards, vouchers, cash payouts
// and receipts and the VAT of sales, each category mapped to the package's
// code, name, description and cash direction by a dBase table of the owner's
// (texts in MAZOVIA, written as read).

#include "core/util/currency.h"
#include "exports/common/tabeladbf.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include <optional>

namespace vask::exports::accounting {

class TdmExportKasadokT
{
public:
    explicit TdmExportKasadokT(const QSqlDatabase &db) : m_db(db) {}

    // Writes "RAP_<nr>.txt" and its log "RAP_<nr>.log" into 'dir'. A table
    // that cannot be read writes only the log; a database error writes the
    // log and raises.
    void EksportujKASADOK(const QDateTime &aDataOd, const QDateTime &aDataDo);

    // kind 0: from the table (a missing category is written with kind 0).
    void DodajZapis(bool zPLN, int rodzaj, const QDateTime &data, Currency kwota, const QString &kategoria,
                    const QString &nazwa, const QString &opis);
    bool ZnajdzKategorie(const QString &kategoria);
    void Makelog(const QString &aMsg, bool blad = false);
    bool ZapiszPlik(const QList<QByteArray> &lista, const QString &nazwa);

    // The day number of a date: days since 1800-12-28.
    static qint64 NumerDnia(const QDate &d);

    QDateTime aOd, aDo;
    QList<QByteArray> slDaneExp;
    int D2_NRZapisu = 0;
    Currency suma;
    QStringList Log;
    QString dir;
    QString KodStacji;
    QString Konfig;
    QString numerRapD5 = QStringLiteral("KASADOK");
    int AgregowacWZ = 0;
    QDateTime DataEksportu;
    bool InNetto = true;
    // What failed (the table, a file), for the caller to show.
    QStringList bledy;

private:
    QByteArray pole(const char *kolumna) const;
    void kategorieSprzedazy(bool paliwa);
    void wz();
    void dokumenty(const QString &sql, const QString &tytul, int rodzaj, const QString &opis, bool zNumerem);
    void sumyPlatnosci(int typ, const QString &tytul);
    Currency sumaVAT(bool fiskalne);
    QString sumaTekst() const;

    QSqlDatabase m_db;
    std::optional<TTabelaDbf> dbxConfig;
    int m_wiersz = -1;
};

} // namespace vask::exports::accounting
