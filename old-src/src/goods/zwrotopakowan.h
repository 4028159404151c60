#pragma once

// Returnable packaging taken back: the packaging list, the positions of one
// return in memory and the issue of its two documents, a purchase receipt
// (PZ, kind 5) taking the packaging into the warehouse of type 4 and a cash
// payout (KW, kind 8) of the deposit referring to it, in one transaction.

#include "seams/cash/dmkpkw.h"
#include "core/util/clock.h"
#include "core/util/currency.h"
#include "seams/purchases/dmdokprzych.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>

#include <stdexcept>

namespace vask::goods {

struct TOpakowanie
{
    qint32 ID = 0;
    QString Nazwa;
    QString IndTow;
    Currency CenaSprzedazy; // the deposit, in złoty
};

struct TPozycjaZwrotu
{
    qint32 PozTowID = 0;
    QString PozTowNazwa;
    qint32 Ilosc = 0;
    Currency CenaSprz; // the price when the packaging was first added
    Currency Wartosc;  // Ilosc × CenaSprz
};

// The positions of the window, one per packaging.
class TPozycjeZwrotu
{
public:
    enum class Wynik { Dodano, CenaZero, UjemnaIlosc };

    // A packaging already held grows by 'ilosc' at its stored price.
    // Answers where the position is in 'wiersz'.
    Wynik Dodaj(const TOpakowanie &opakowanie, qint32 ilosc, int *wiersz = nullptr);
    // False for a row out of range or a negative quantity.
    bool ZmienIlosc(int wiersz, qint32 ilosc);
    void Usun(int wiersz);
    void Wyczysc() { m_pozycje.clear(); }
    Currency Razem() const;
    int Wiersz(qint32 PozTowID) const;
    const QList<TPozycjaZwrotu> &Pozycje() const { return m_pozycje; }

    static QString TekstCenaZero();

private:
    QList<TPozycjaZwrotu> m_pozycje;
};

// A refusal before anything was written.
class EZwrotOpakowan : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

class TZwrotOpakowan
{
public:
    TZwrotOpakowan(QSqlDatabase session, purchases::TdmDokPrzych &dokPrzych, cash::TdmKPKW &kpkw,
                   const Clock *clock = nullptr);

    // The packaging (kind 32) by name. Database errors raise db::DbException.
    QList<TOpakowanie> Opakowania() const;

    // Issues both documents for the positions in one transaction and answers
    // the receipt's header. Refuses (EZwrotOpakowan, nothing written) a
    // negative quantity and a missing active cash payment form or type-4
    // warehouse, naming what is missing. Any failure of the documents rolls
    // everything back and passes on.
    db::TRecNaglDokPrzych WystawDok(const QList<TPozycjaZwrotu> &pozycje);

    static QString OpisKW(const QString &nrPZ);

private:
    QSqlDatabase m_db;
    purchases::TdmDokPrzych &m_dokPrzych;
    cash::TdmKPKW &m_kpkw;
    const Clock *m_clock;
};

} // namespace vask::goods
