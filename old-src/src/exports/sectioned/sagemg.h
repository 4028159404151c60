#pragma once

// The warehouse documents of the period, each one "DokumentMg_oddział":
// purchase receipts (PZ, and PW when TransDesc is exactly "PW") and their
// corrections, internal issues (RW) and their corrections, stock decreases
// (RN) and increases (PN). Receipts and increases are valued as received;
// issues and decreases batch by batch at the batches' purchase prices, the
// line values unrounded (kept to ten decimals).

#include "exports/sectioned/sagedokmg.h"

namespace vask::db {
class SqlQuery;
}

namespace vask::exports::sectioned {

// A line of a warehouse document; a correction uses the before and after
// values.
struct TLiniaMg
{
    QString Towar{}, JM{};
    int VATSymbol = 0, VATProc = 0;
    Currency Cena{}, CenaPrzed{}, CenaPo{};
    TDokladna Ilosc{}, Wart{}, IloscPrzed{}, IloscPo{}, WartPrzed{}, WartPo{};
};

// The header columns of a warehouse document's rows, the same names in
// every query: id, nrdok, data, kontrahid, nrwz, transdesc, opis, nrrej,
// autoid, nrrw.
struct TNaglowekMg
{
    qint32 ID = 0;
    QString NrDok, NrWZ, TransDesc, Opis, NrRej, NrRW;
    QDateTime Data;
    qint32 KontrahID = 0, AutoID = 0;

    static TNaglowekMg Czytaj(const db::SqlQuery &q);
};

class TSageMg : public TSageDokMg
{
public:
    explicit TSageMg(const TSageSrodowisko &env);

    QDateTime DataOd, DataDo;
    TZbiorczoPozTow ZbiorczoPozTow = poztow;
    bool PaliwoZbiorczo = false;

    // Adds a line (its price and value as given), answers the value added.
    // The head-office variants price fuel lines otherwise.
    virtual TDokladna DodajPozycje(const QString &NrWZ, const QString &Towar, int TypPozTow, int VATSymbol,
                                   int VATProc, const QString &JM, TDokladna Ilosc, Currency Cena, TDokladna Wart);

protected:
    // The settings of one document kind.
    struct TRodzaj
    {
        QString typ, seria, charakter, rejestr, dekret;
        QString nazwa;
    };
    TRodzaj Rodzaj(const QString &klucz, const QString &nazwa) const;
    // The header lines of a document of kind 'r' numbered 'nrDok'.
    TNaglMg Naglowek(const TRodzaj &r, const TNaglowekMg &h, const QString &nrDok) const;
    // The name a line is aggregated under, from the columns nazwa,
    // nazwagrupy, jm, typpoztow, vatsymbol, vatwartproc.
    QString NazwaLinii(const db::SqlQuery &q) const;
    // The lines in the order they are written: by goods, unit and prices.
    std::vector<const TLiniaMg *> Posortowane() const;
    // Receipts' and increases' values are money: each added value rounded.
    bool m_wartosciPieniezne = false;
    TTabelaZbiorcza<TLiniaMg> vtPoz;
    // The receipt-position link of the batch row being added (DodID), for
    // the head-office variants' walk to the first delivery.
    qint32 m_dodID = 0;
    // The logged note of a quantity that would divide by zero.
    void ZalogujZero(const QString &co, const QString &dokument, const QString &towar);
};

// Receipts (kind 5): one section each, positions as first received.
class TSagePZ : public TSageMg
{
public:
    explicit TSagePZ(const TSageSrodowisko &env);
    void Zapisz() override;

protected:
    // The receipts' positions under the header condition 'warunek'.
    void ZapiszPrzyjecia(const QString &warunek);
    virtual void ZapiszDokument(const TNaglowekMg &h, TDokladna netto);
    TRodzaj m_pz, m_pw;
};

// Receipt corrections: every position of the corrected receipt before and
// after the correction.
class TSagePZKor : public TSageMg
{
public:
    explicit TSagePZKor(const TSageSrodowisko &env);
    void Zapisz() override;

    // Fills vtPoz and the totals for the correction 'korekta' of receipt
    // 'ndpid' made at 'data'.
    virtual void ZbierzPozycje(qint32 korekta, qint32 ndpid, const QDateTime &data, const QString &nrWZDostawcy);

protected:
    // A position's states before they are added up; the head-office
    // variant reprices fuel here.
    virtual void Przelicz(const QString &nrWZDostawcy, int typPozTow, TLiniaMg &l) { (void)nrWZDostawcy, (void)typPozTow, (void)l; }
    Currency NettoPrzed, NettoPo;
    TRodzaj m_pzk, m_pwk;
    QString SeriaPZ, SeriaPW;
};

// Internal issues (kind 4), batch by batch; their corrections (kind 30) as
// the cancellation of the whole corrected issue.
class TSageRW : public TSageMg
{
public:
    explicit TSageRW(const TSageSrodowisko &env);
    void Zapisz() override;

protected:
    // The batch rows of issues; 'korekty': of the corrected issues of the
    // period's corrections, negated.
    void ZapiszRozchody(const QString &warunek, bool korekty);
    virtual void ZapiszDokument(const TNaglowekMg &h, TDokladna netto, bool korekta);
    TRodzaj m_rw, m_rwk;
};

class TSageRWKor : public TSageRW
{
public:
    using TSageRW::TSageRW;
    void Zapisz() override;
};

// Stock decreases (kind 18, "MN" or "IW"): "I" stocktaking, "MI" transfer
// out, anything else (compared exactly) a stock correction.
class TSageRN : public TSageRW
{
public:
    explicit TSageRN(const TSageSrodowisko &env);
    void Zapisz() override;

protected:
    void ZapiszDokument(const TNaglowekMg &h, TDokladna netto, bool korekta) override;
    TRodzaj m_inw, m_mm, m_rn;
};

// Stock increases (kind 19, "MP" or "IP"): "I" stocktaking, "PL" transfer
// in, anything else a stock correction.
class TSagePN : public TSagePZ
{
public:
    explicit TSagePN(const TSageSrodowisko &env);
    void Zapisz() override;

protected:
    void ZapiszDokument(const TNaglowekMg &h, TDokladna netto) override;
    TRodzaj m_inw, m_mm, m_pn;
};

} // namespace vask::exports::sectioned
