#pragma once

// The CDN accounting package's register and cash files of one daily-report
// period: ten sales registers, the purchase register with its corrections and
// the cash file, each line built as bytes by cdnpola.h. Settings of section
// CDN; the log of the run in 'alog'.

#include "core/util/currency.h"
#include "db/sql/sqlquery.h"
#include "exports/accounting/cdnpola.h"

#include <QDateTime>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

namespace vask {
class TRegAccess;
}
namespace vask::sales {
class TdmWartZak;
}

namespace vask::exports::accounting {

using TLinieCDN = QList<QByteArray>;

// One VAT row of a document: a row of a VAT query or of vtTax.
struct TWierszVAT
{
    qint32 VATSymbol = 0;
    Currency VATProcent; // 23 % is 23
    Currency Netto;
    Currency VATWart;
};

// What a register line carries besides its constants.
struct TRekordRejestru
{
    QByteArray Grupa;            // field 2, already treated
    QDateTime Data3, Data4;
    QByteArray Nr6, Nr7;         // numbers, cut 15 here
    int Pola8_12[5] = {};
    QByteArray Logo, Nazwa1, Nazwa2, Ulica, KodPoczt, Miasto, NIP, Konto; // fields 13 to 20, treated
    QByteArray Kod24, Opis25;    // treated
    int Pole37 = 1;
    QByteArray Pole38;
    QDateTime Termin39;
    Currency Pole40, Pole41, Pole44, Pole46, Pole59, Pole60;
    QByteArray Kasjer48;         // treated
};

class TdmExportT
{
public:
    explicit TdmExportT(const QSqlDatabase &db, TRegAccess *reg = nullptr);
    ~TdmExportT();
    TdmExportT(const TdmExportT &) = delete;
    TdmExportT &operator=(const TdmExportT &) = delete;

    void OdczytajZmienne();
    // 'katalog' with a trailing delimiter; empty clears it.
    void UstawKatalog(const QString &katalog);
    QString Katalog() const { return FDir; }
    void Makelog(const QString &aMsg);
    // Saves the list as FDir + name; a failure is logged and answered false.
    bool ZapiszPlik(const TLinieCDN &lista, const QString &nazwa);

    void RunExportVATSprz(const QDateTime &aDataOd, const QDateTime &aDataDo);
    void RunExportPZ(const QDateTime &aDataOd, const QDateTime &aDataDo);
    void RunExportKasa(const QDateTime &aDataOd, const QDateTime &aDataDo);

    // The line format's parts, public for the tests of their rules.
    static void PodzielNazwe(const QString &nazwa, QString &czesc1, QString &czesc2);
    static void GrupaVAT(TLiniaCDN &linia, const std::vector<TWierszVAT> &wiersze, bool ujemne = false);
    static void RozbijVATZakup(const std::vector<TWierszVAT> &wiersze, Currency &netto, Currency &vat);
    static void RozbijVATSprzedaz(const std::vector<TWierszVAT> &wiersze, Currency &netto, Currency &vat);
    // Fills vtTax from the issue document's sale lines at purchase value.
    void RozbijVATRW(qint32 aID, Currency &netto, Currency &vat);
    static QByteArray KodRodzajuVAT(qint32 symbol);
    static QByteArray KodFormyPlatnosci(qint32 typ);
    QByteArray FormaPlatnosciPZ(qint32 formaPlID);
    bool CzyPZPaliwo(qint32 idPZ);
    // The 132 fields of a register line.
    static QByteArray LiniaRejestru(const TRekordRejestru &r, const std::vector<TWierszVAT> &vat, bool ujemneVAT = false);

    qint32 ID = 0;
    QDateTime DataOd, DataDo;
    QString numerRapD5;
    QStringList alog;
    std::vector<TWierszVAT> vtTax;
    std::unique_ptr<sales::TdmWartZak> dmZak;

    TLinieCDN slParagony, slZwrotyPar, slFV, slFVKor, slWZ, slWZKor, slRW, slRWK, slWN, slWNK;
    TLinieCDN slPZ, slPZK, slKasa;

    // Settings (section CDN).
    QString GrupaPar, GrupaFV, GrupaPZ, GrupaWZ, GrupaRW, GrupaWN, GrupaPZ_S;
    QString KontrahDetalNazwa, KontrahDetalAdres, KontrahDetalNIP, KontrahDetalKodPoczt, KontrahDetalMiasto,
        KontrahDetalKontoAnal, KontrahKontoSynt, DostawaKontoSynt;
    QString OpisTrGot, OpisTrKarta, OpisTrPrzelew, OpisTrSprzedaz;
    bool KodOpisPZPaliwaTowaryON = false;
    QString OpisPZPaliwa, OpisPZTowary, KodPZPaliwa, KodPZTowary;
    bool KodFakturySprzedazyON = false;
    QString KodFakturySprzedazy;
    QString OpisTrPZ, KodOpisTrPZ, OpisTrPZK, KodOpisTrPZK, KodOpisTrPZ_S, OpisTrPZ_S;
    QString OpisTrWZ, KodOpisTrWZ, OpisTrWZK, KodOpisTrWZK, OpisTrRW, KodOpisTrRW, OpisTrRWK, KodOpisTrRWK;
    QString FormaPlPZ, FormaPlPZ_Gotowka, FormaPlPZ_Przelew, FormaPlPZ_Kredyt;
    bool KodWinietyOn = false;
    QString OpisTrWN, OpisTrWNK, KodOpisTrWN, KodOpisTrWNK;
    bool NrKPZamiastNrFV = false;
    bool NrKWInkaso = false;

    // The builders, in the driver's order.
    void TworzParagony();
    void TworzZwrotyPar();
    void TworzFV();
    void TworzFVK();
    void TworzWZ();
    void TworzWZK();
    void TworzRW();
    void TworzRWK();
    void TworzWN();
    void TworzWNK();
    void TworzPZ();
    void TworzPZSurowce();
    void TworzPZK();
    void TworzKasaBuf();

private:
    TRegAccess *reg() const;
    QString ustawienie(const char *klucz, const QString &domyslna, bool wielkie, bool obetnij) const;
    // Logs and lets the window repaint.
    void log(const QString &aMsg);
    // A step's frame: ID reset, the per-document queries prepared, the files
    // written when the builders ended normally.
    void krok(const QDateTime &od, const QDateTime &do_, const QString &start, const QString &koniec,
              const std::function<void()> &budowa);
    std::vector<TWierszVAT> wierszeVAT(db::SqlQuery &q);
    struct TRodzinaFaktur
    {
        const QString *grupa;
        const QString *kod; // field 24 fixed; none: by the payment
        const QString *opis;
        bool wz;
    };
    TRodzinaFaktur rodzina(int rodzaj) const;
    void fakturowy(TRekordRejestru &r, const db::SqlQuery &q, const TRodzinaFaktur &f) const;
    void paragonowy(TRekordRejestru &r, const db::SqlQuery &q, Currency brutto, Currency podatek) const;
    std::vector<TWierszVAT> wierszeTransakcji(qint32 numer, Currency &brutto, Currency &podatek);
    void tworzFakturowe(int rodzaj, TLinieCDN &lista);
    void tworzKorekty(int rodzaj, TLinieCDN &lista);
    void tworzRW(bool korekta);
    void kodOpisPZ(TRekordRejestru &r, qint32 idPZ, const QString &kod, const QString &opis);
    // A builder's end message, written also when a record raises.
    struct TKoniecLogu
    {
        TdmExportT *m;
        QString tekst;
        ~TKoniecLogu() { m->log(tekst); }
    };
    QByteArray tekstPlatnosci(qint64 typ) const;

    QSqlDatabase m_db;
    TRegAccess *m_reg;
    QString FDir;
    // The per-document VAT queries of a step, prepared once.
    std::unique_ptr<db::SqlQuery> oqTaxNrTr, oqTaxNDRID, oqTaxKor, oqTaxPDP, oqIsPaliwo, oqPDRZak;
};

} // namespace vask::exports::accounting
