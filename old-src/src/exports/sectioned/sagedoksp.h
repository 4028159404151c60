#pragma once

// What the sales-document sections share: the lines of a document read from
// its query, the aggregation of positions, VAT buckets and purchase-cost
// lines, the purchase cost walked over the stock batches of a sale line, the
// VAT split from the gross amounts, and the one layout of
// "DokumentSp_oddział" that invoices, invoice corrections, collective
// receipts and receipt corrections write with their own values.

#include "exports/sectioned/sagesection.h"
#include "exports/sectioned/sagewz.h"

#include <functional>
#include <memory>

namespace vask::db {
class SqlQuery;
}
namespace vask::sales {
class TdmWartZak;
struct TPartiaZak;
}

namespace vask::exports::sectioned {

// One state of a position: the only one of a plain document, or the before
// or after state of a correction.
struct TStanPoz
{
    Currency Cena{}, CenaBezRabatu{}, Ilosc{}, Brutto{}, VAT{}, Netto{}, WartZak{};
};

// A position (vtPoz); a plain document uses Po only.
struct TPozSp
{
    QString Towar{};
    QString JM{};
    int VATSymbol = 0;
    int VATProc = 0; // whole percent
    TStanPoz Przed{}, Po{};
};

// A VAT bucket (vtTax).
struct TStawkaSp
{
    int VATSymbol = 0;
    int VATProc = 0;
    TStanPoz Przed{}, Po{};
};

// A line of a sales document's query, its columns read by name.
struct TWierszSp
{
    qint32 PTRID = 0;
    qint32 PozTowID = 0;
    QString Nazwa, NazwaGrupy, JM;
    int TypPozTow = 0;
    int VATSymbol = 0;
    int VATProc = 0;           // whole percent
    Currency Cena, CenaBezRabatu, Ilosc, Brutto;
    int FormaPlTyp = 0;
    QString FormaPlNazwa;

    static TWierszSp Czytaj(const db::SqlQuery &q);
};

// Which sides of a purchase-cost line a batch walk fills, and with which sign.
struct TStronyKosztu
{
    bool przed = false, po = false;
    bool dodajPrzed = true, dodajPo = true;
};

class TSageDokSp : public TSageSection
{
public:
    // Prices a batch (its unit cost and value) from the whole batch, its
    // delivery note included; the head-office variants give one.
    using TWycenaPartii = std::function<void(const sales::TPartiaZak &partia, Currency &cena, Currency &wartosc)>;

    explicit TSageDokSp(const TSageSrodowisko &env);
    ~TSageDokSp() override;

    QDateTime DataOd, DataDo;
    TZbiorczoPozTow ZbiorczoPozTow = poztow;
    bool PaliwoZbiorczo = false;

protected:
    // The values that differ between the four documents.
    struct TDokument
    {
        bool korekta = false;
        QString kodDokKoryg;            // corrections: the corrected document
        QString numer, typDk, nazwa, charakter, seria, numerWSerii;
        QDateTime data;                 // issue date, numbering year, payment date
        QDateTime dataSprzedazy;
        QString dekret;                 // header's posting scheme
        QString dekretPoKorekcie;       // a correction's after half
        int formaPlTyp = 0;
        QString formaPlNazwa;
        QDate termin;                   // "terminPlatnosci =", "termin ="
        QString rejestrVAT;             // blanks removed
        qint32 kontrahID = 0;
        bool incydentalny = false;
        const char *cenaCennikowa = "cenaCennikowa =";
        bool powiazanie = true;
        QString kodDkWZ;
        QString kodDkPn;                // cash: numer + "/KP" or "/KW"
    };

    // The name a query line is aggregated under.
    QString NazwaWiersza(const TWierszSp &w) const;
    // The position and the bucket of a line, appended when new.
    TPozSp &Pozycja(const QString &towar, const TWierszSp &w, const QStringList &ceny, int *lp, bool *nowa = nullptr);
    TStawkaSp &Stawka(int symbol, int proc);
    // A line of a plain document into its position (by name, rate, unit and
    // prices) and its bucket; answers the position's Lp.
    int DodajSprzedaz(const QString &towar, const TWierszSp &w);

    // The batches of sale line PTRID as purchase-cost lines of position Lp:
    // the sum of their values; batches of no quantity skipped.
    Currency ZbierzPartie(int Lp, const QString &Towar, int VATSymbol, int VATProc, const QString &JM, qint32 PTRID,
                          const TStronyKosztu &strony, const TWycenaPartii &wycena = {});
    // A purchase-cost line of position Lp at a unit cost, appended when new.
    TPozZak &LiniaKosztu(int Lp, const QString &Towar, int VATSymbol, int VATProc, const QString &JM, Currency cena,
                         bool *nowa);

    // VAT and net of every position and bucket from the gross, both states
    // of a correction; the totals are the bucket sums (a correction's after
    // minus before).
    void PoliczVAT(bool korekta);

    // "DokumentSp_oddział{" … "}".
    void ZapiszSp(const TDokument &d);
    // The issue written from the purchase-cost lines.
    void ZapiszWZ(int typDok, qint32 kontrahID, const QString &nrDok, const QString &nrPrev, const QString &formaPl,
                  int formaPlTyp, const QDateTime &data);

    void Wyczysc();
    void Otworz();
    void Zamknij();

    TTabelaZbiorcza<TPozSp> vtPoz;
    TTabelaZbiorcza<TStawkaSp> vtTax;
    TTabelaZbiorcza<TPozZak> vtPozZak;
    Currency Brutto, Netto, VAT;
    std::unique_ptr<sales::TdmWartZak> m_wartZak;
    QHash<qint32, db::TRecKontrahent> m_kontrahenci; // the run's customer rows
    // One issue module for the run: its settings are read once, not once
    // a document.
    std::unique_ptr<TSageWZ> m_wz;
    QString NrStacji, KodDzialu;

private:
    void PozycjaSp(const TDokument &d, int lp, const TPozSp &p, const TStanPoz &s, int polowa);
};

// An amount as a key of an aggregation table.
QString KluczKwoty(Currency c);

// "rejestr{"'s code line by payment-form type.
const char *KodRejestru(int formaPlTyp);

} // namespace vask::exports::sectioned
