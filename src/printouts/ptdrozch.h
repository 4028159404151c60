#pragma once

// The printout of issue documents: the invoice, the delivery note WZ (also
// the fleet issue confirmation), the internal issue RW and the shift MM-,
// in their widths, as a windscreen sticker and on the fiscal printer, over
// one data source (templates 4, 5, 36, 37, 38, 136, 137, 205, 202, 213). The
// caller hands sales::TPTDRozchParams. The templates are built in; a
// station's own copies in the template folder win (docs/print-templates.md
// lists the fields and blocks).
//
// A missing document makes SetParams false, so the print answers -3.

#include "contractors/sellerblocks.h"
#include "core/util/currency.h"
#include "print/printsource.h"
#include "sales/dokrozchdruk.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

namespace vask {
class Clock;
class TTemplateFactory;
class TFieldToken;
class TBlockToken;
} // namespace vask

namespace vask::sales {
struct TFormaPlatRekord;
class TeFakturaSprzedazy;
struct TSumaStawkiVAT;
} // namespace vask::sales

namespace vask::printouts {

class TdmPTDR;
class TdmWZFak;

// The session and clock of these printouts: the main session and the
// system's clock unless set (tests and benchmarks set their own; an invalid
// session and null go back to the program's).
void UstawSrodowiskoPTDRozch(const QSqlDatabase &session, const Clock *clock);
QSqlDatabase SesjaPTDRozch();
// Now by that clock.
QDateTime CzasPTDRozch();

// The fiscal printer's paper width the sales-document printing stored
// (57, 80; 0: none), which names the layouts of 202 and 213.
int SzerokoscPapieruNaFiskalnej();

// Field 50's sale date (without the time) of document 'dokID' of kind
// 'typDok': an invoice of receipts or delivery notes prints their range.
QString PTDRozch_DataSprzedazy(const QSqlDatabase &db, qint32 dokID, qint32 typDok, qint32 dotyczyTypDok,
                               const QDateTime &dataSprzedazy, qint16 wlasciciel);
// The payer block (field 500) of contractor 'platnikId'; empty without one.
QString PTDRozch_BlokPlatnika(const QSqlDatabase &db, qint32 platnikId);
// A quantity by ",0.####": up to four decimals, none shown when zeros.
QString PTDRozch_Ilosc(Currency c);

// The address lines of a buyer block, each ended by "@": the street (only
// when neither empty nor "."), with the town, post code and post office when
// there is one, else post code and town.
QString PTDRozch_Adres(const QString &ulicaNumer, const QString &miejscowosc, const QString &kodPoczt,
                       const QString &poczta);
// The payment forms' names joined by "," and, with two forms or more, the
// amounts text ("<name> <amount ,0.00> zł" joined by " , "; empty with one).
void PTDRozch_TekstyFormPl(const QList<sales::TFormaPlatRekord> &formy, QString &nazwy, QString &kwoty);
// The lines of the data-protection clause, without trailing empty ones.
QStringList PTDRozch_LinieRODO();

// The template files of an id: layout and token list; empty names for an id
// this printout does not serve.
struct TPlikiWzorca
{
    QString Obraz;
    QString Tokeny;
};
TPlikiWzorca PlikiWzorcaPTDRozch(quint16 id);

// The ids this printout serves, each a row of the template factory.
const QList<quint16> &WzorcePTDRozch();
void DodajWzorcePTDRozch(TTemplateFactory &factory);

class TPrintSourcePTDRozch;
// The text of one field; a source derived from TPrintSourcePTDRozch that
// answers some fields itself passes every other one here.
void PTDRozch_WartoscPola(TPrintSourcePTDRozch &source, TFieldToken &token);

class TPrintSourcePTDRozch : public TPrintSource
{
public:
    TPrintSourcePTDRozch(quint16 templateID, TTemplatePrinter *printer);
    ~TPrintSourcePTDRozch() override;

    bool SetParams(void *record) override;
    void Open() override;
    void Close() override;
    void GetField(TFieldToken &token) override;
    bool SkipBlock(const TBlockToken &token) override;
    bool NextBlockRecord(const TBlockToken &token) override;

    const sales::TPTDRozchParams &Params() const { return m_params; }
    // The printed document's till transaction (0 before Open or without one).
    qint32 NrTransakcji() const { return m_nagl.NrTransakcji; }
    QSqlDatabase Sesja() const { return m_db; }

private:
    friend void PTDRozch_WartoscPola(TPrintSourcePTDRozch &source, TFieldToken &token);

    struct TNaglowek
    {
        qint32 ID = 0;
        qint32 TypDok = 0;
        QString NrDok;
        QDateTime Data;             // date and time
        qint32 KontrahID = 0;
        QString KontrahNazwa;
        qint32 PlatnikId = 0;
        QString NIP, REGON, Miejscowosc, KodPoczt, UlicaNumer, Poczta;
        QString OdbiorcaDok;
        qint32 UzytkownikId = 0;
        qint32 DotyczyTypDok = 0;
        qint64 StanDokumentu = 0;
        qint32 IdKierowca = 0;
        qint32 IdAuto = 0;
        QDateTime DataSprzedazy;    // date and time
        qint32 DodID = 0;
        qint32 LicznikKM = 0;
        QString TypTransakcji;
        qint32 NrTransakcji = 0;
        QString NumerRej, MPK, KodKoszt;
        qint32 WalutaID = 0;
        Currency WalutaKurs;
        QDateTime WalutaDzien;
        qint32 WalutaOn = 0;
        qint32 SplitPayment = 0;
    };

    QString wartosc(TFieldToken &token);
    QString poleNaglowka(int n);
    QString polePozycji(int n, TFieldToken &token);
    QString poleStawki(int n) const;
    QString poleSumy(int n) const;

    QString nabywca();
    QString tytul();
    QString rodzaj();
    QString dataSprzedazy();
    QString platnik();
    QString uwagi();
    QString liniaDotyczy();
    QString liniaParagonow();
    bool otworzParagony();
    qint64 wartoscZakupu(qint32 poztransakcId, qint32 jedSprzedID);

    qint64 razem(const char *column) const;
    bool waluta() const { return m_nagl.WalutaOn == 1; }
    QString cena(qint64 grosze) const;           // in the currency when the document is in one
    QString kwota(qint64 grosze) const;
    QString cenaWalutowa(qint64 grosze, qint64 vat) const;
    QString kwotaWalutowa(qint64 grosze, qint64 vat) const;
    bool faktura() const { return m_nagl.TypDok == 1; }
    bool wz() const { return m_nagl.TypDok == 3; }
    bool flotaWZ() const { return wz() && (m_nagl.StanDokumentu & 0x20000) != 0; }
    bool flotaZewnetrzna();
    // Settings and the seller read once a print: each read is a round trip,
    // and the fields ask for them several times.
    bool ustawienie(const char *sekcja, const char *nazwa, bool domyslna) const;
    int szerokoscWydruku(int szeroki, int waski) const;
    const contractors::TDaneSprzedawcy &sprzedawca();
    void kontynuacja(TFieldToken &token, QString &tekst, QString &reszta, int &szerokosc);

    sales::TPTDRozchParams m_params;
    QSqlDatabase m_db;
    std::unique_ptr<sales::TeFakturaSprzedazy> m_faktura;
    std::unique_ptr<TdmPTDR> m_ptdr;
    TNaglowek m_nagl;
    QList<sales::TSumaStawkiVAT> m_stawki;
    qsizetype m_stawka = 0;

    // One run.
    int m_licznik = 1;
    qint64 m_vatPozycji = 0;
    qint64 m_wartoscZakupu = 0;
    bool m_vatZPozycji = false;
    bool m_licznikKMFVWZ = false;
    std::optional<bool> m_nrDystrNaWz;
    std::optional<bool> m_drukowacNrInw;
    std::optional<bool> m_flotaZewnetrzna;
    QString m_formyPl;
    QString m_formyPlKwoty;
    bool m_flagaFormyPl = false;
    QString m_uwagi, m_uwagi1, m_uwagi2, m_nrDowodu, m_nrWiniety;
    bool m_flagaUwagi = false;
    bool m_flagaWiniety = false;
    QString m_kartaPlatnicza, m_kartaLojalnosciowa;
    QString m_nazwaWaluty;
    QString m_resztaNazwy, m_resztaPz;
    int m_szerokoscNazwy = 0, m_szerokoscPz = 0;
    bool m_postepKontynuacji = false;
    QStringList m_rodo;
    int m_rodoIndeks = 0;
    std::optional<QHash<qint32, QString>> m_gtu;
    std::optional<contractors::TDaneSprzedawcy> m_sprzedawca;
    mutable QHash<QString, bool> m_ustawienia;
    mutable std::optional<int> m_szerokoscWydruku;

    // The delivery-note list of block 200.
    std::unique_ptr<TdmWZFak> m_wzFak;
    int m_szerokoscWZ = 60;
    bool m_pierwszaWZ = true;
    bool m_postepWZ = false;

    // The receipt references of block 300.
    QList<qint32> m_paragony;
    qsizetype m_paragon = 0;
    bool m_paragonyKoniec = true;
    bool m_pierwszyParagon = true;
    bool m_doParagonow = false;
    int m_szerokoscParagonow = 60;
};

} // namespace vask::printouts
