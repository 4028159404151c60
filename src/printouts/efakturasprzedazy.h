#pragma once

// A sales document held in memory: its header row (the columns of
// NAGLDOKROZCH), its positions and the two information lines that go to
// DODNAGROZCH. Money columns of the rows are hundredths as stored.

#include "core/util/currency.h"
#include "sales/dokrekord.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>

namespace vask::printouts {

struct TPozFaktury
{
    qint32 ID = 0;
    qint32 Lp = 0;
    qint32 PozTowID = 0;
    QString Nazwa;
    qint32 MiaraID = 0;         // JEDSPRZEDID
    qint32 TypPozTow = 0;
    Currency Ilosc;             // as stored: hundredths of a litre for fuel
    qint64 CenaJedn = 0;        // hundredths, after discount
    qint64 CenaPrzedRabatem = 0;
    qint64 Wartosc = 0;         // KWOTA, hundredths
    qint32 VATWartProc = 0;     // 23 % is 2300
};

class TeFakturaSprzedazy
{
public:
    // An empty header row with the table's columns (ID 0).
    bool Nowy(const QSqlDatabase &session, QString *blad = nullptr);
    // The stored document with its positions and information lines.
    bool Wczytaj(const QSqlDatabase &session, qint32 id, QString *blad = nullptr);

    sales::TDokRekord &Naglowek() { return m_naglowek; }
    const sales::TDokRekord &Naglowek() const { return m_naglowek; }
    QList<TPozFaktury> &Pozycje() { return m_pozycje; }
    const QList<TPozFaktury> &Pozycje() const { return m_pozycje; }
    qint32 ID() const { return qint32(m_naglowek.integer(QStringLiteral("id"))); }

    QString Info1;
    QString Info2;

private:
    sales::TDokRekord m_naglowek;
    QList<TPozFaktury> m_pozycje;
};

// Recomputes RAZEMWARTOSC, RAZEMVAT and RAZEMRABAT (hundredths) from the
// positions: the VAT of each gross value rounded half up, the discount as the
// price difference times the quantity.
void PrzeliczSumyFaktury(TeFakturaSprzedazy &faktura);

} // namespace vask::printouts
