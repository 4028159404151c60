#pragma once

// Collective invoices from delivery notes (WZ, kind 3): an invoice header of
// kind 1 with DOTYCZYTYPDOK 3, in preparation while state bit 128 is set,
// built from the customer's free notes after their corrections (kind 29),
// edited, made automatically for many customers, deleted, approved, printed
// and fiscalised.
//
// Sessions: the module works on a session of its own, opened with the main
// session's parameters, so that an editing session is one transaction of its
// own. Each edit (DodajWZ, UsunWZ, EdytujPozFak) sets a savepoint named
// "FWZ" + "hhnnsszzzz" first and on any error goes back to it, so one failed
// edit undoes only itself. The customer's note positions for the automatic
// run are read on the main session; approval runs wholly on the main session
// in one transaction per invoice (the position stamp, the issuer UUID and the
// delivery-note corrections included), so a failed approval leaves nothing.
//
// Header rows are locked with FOR UPDATE NOWAIT before they are changed; a
// row held by another session fails the edit at once (db::DbException with
// SQLSTATE 55P03). Failures raise; the module's own refusals raise
// EFakturWZ with the text the user reads.
//
// Money and quantities are vask::Currency holding the stored values: grosze
// for money columns, hundredths of a litre for fuel quantities.

#include "core/util/clock.h"
#include "core/util/currency.h"
#include "db/sql/connection.h"
#include "db/sql/transaction.h"

#include <QDateTime>
#include <QList>
#include <QMap>
#include <QSet>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>
#include <stdexcept>
#include <vector>

namespace vask {
class TRegAccess;
namespace devices {
class TFiskRestManager;
}
namespace sales {
class TdmeFakSprz;
class TdmZapNaglTR;
} // namespace sales
} // namespace vask

namespace vask::invoicing {

class TdmFakturWZ;

class EFakturWZ : public std::runtime_error
{
public:
    explicit EFakturWZ(const QString &text) : std::runtime_error(text.toStdString()), m_text(text) {}
    const QString &Tekst() const { return m_text; }

private:
    QString m_text;
};

// State bits of NAGLDOKROZCH.STANDOKUMENTU used here.
inline constexpr qint32 sdZestawiony = 8;
inline constexpr qint32 sdRozliczony = 16;
inline constexpr qint32 sdWPrzygotowaniu = 128;
inline constexpr qint32 sdDoZaplaty = 512;
inline constexpr qint32 sdFlotaVelox = 131072;
inline constexpr qint32 sdNieFakturowac = 1048576;
inline constexpr qint32 sdWZGotowka = 16777216;

// The windows and questions the module opens; the forms fill it in.
class TFakturWZWidok
{
public:
    virtual ~TFakturWZWidok() = default;
    // "Wybór kontrahenta" limited to customers to be invoiced: the customer, 0 when cancelled.
    virtual qint32 WybierzKontrahenta() { return 0; }
    // "Wybierz Typ WZ": the item chosen (0 credit, 1 cash/card), -1 when cancelled.
    virtual int WybierzTypWZ() { return -1; }
    // The editor, modal; 'podglad' read-only. True when closed with OK: the
    // module then commits the editing session, else rolls it back.
    virtual bool PokazEdytor(TdmFakturWZ &, bool podglad) { (void)podglad; return false; }
    // The list of invoices in preparation changed.
    virtual void OdswiezListe() {}
};

// The printouts of approval: a text template with copies and a title, and
// the KSeF printout of an invoice.
class TFakturWZDruk
{
public:
    virtual ~TFakturWZDruk() = default;
    // 0 when printed, else the print engine's code.
    virtual int DrukujSzablon(quint16 szablon, qint32 dokID, int kopie, const QString &tytul) = 0;
    virtual bool DrukujKsef(qint32 dokID, QString &blad) = 0;
    // What failed in the last DrukujSzablon that did not print; empty when
    // nothing says.
    virtual QString PowodBledu() const { return QString(); }
};

// What the module takes from the program; every member may stay empty.
struct TFakturWZSrodowisko
{
    QSqlDatabase GlownaSesja;                    // not valid: the main session module's
    std::optional<db::ConnectionParams> Parametry; // none: the main session's parameters
    QString SciezkaStanowiska;                   // "\WORKSTATIONS\<name>"; empty: global only
    const Clock *Zegar = nullptr;                // none: the system's
    TFakturWZWidok *Widok = nullptr;
    TFakturWZDruk *Druk = nullptr;               // none: nothing is printed
    devices::TFiskRestManager *Fisk = nullptr;   // none: the program's, else one of its own
    // Fleet switches; none: the fleet module's cached values.
    std::optional<bool> VeloxFlotaWlaczona;
    std::optional<bool> FakturowacNaStacji;
    std::optional<bool> DoCentraliWZTylkoKontrahVeloxFlota;
    QDateTime DostepDoDokumentowOdDaty;          // valid: documents before it may not be used
    qint32 UzytkownikID = -1;                    // -1: the logged-in user
    qint32 KasaID = -1;                          // -1: the program's cash desk
    // Sub-kind of the terminal-server numbers; none: the station's fiscal
    // printer number, 0 when it is not a number.
    std::optional<quint16> NumerDrukFisk;
};

// The foreign-currency panel of the editor; a rate of 0 means none.
struct TWalutaFV
{
    bool FVWalutaOn = false;
    qint32 FVWalutaID = 0;
    QDateTime FVWalutaDzien;
    Currency FVWalutaKurs;
};

// A row of quFaktZest.
struct TFaktZestWiersz
{
    qint32 ID = 0;
    qint32 TypDok = 0;
    QDateTime Data;
    QString NazwaSkr;
    Currency War; // RAZEMWARTOSC / 100
};

// A delivery note of quWZ or quFakWZ; PoKor its value after corrections (grosze).
struct TWZWiersz
{
    qint32 ID = 0;
    QString NrDok;
    QDateTime Data;
    QString NumerRej;
    qint32 StanDokumentu = 0;
    qint32 KontrahID = 0;
    Currency RazemWartosc;
    Currency PoKor;
};

// A delivery-note position after corrections (quWZPoz, quFakWZPoz, quKontrahWZPoz).
struct TWZPozWiersz
{
    qint32 ID = 0;
    qint32 NaglDokRozchID = 0;
    qint32 GrupaFakt = 0;
    qint32 LP = 0;
    qint32 PozTowID = 0;
    QString PozTowNazwa;
    qint32 TypPozTow = 0;
    qint32 VatSymbol = 0;
    qint32 VatWartProc = 0;
    qint32 JedSprzedID = 0;
    QString SWW;
    QString EAN;
    Currency Ilosc, CenaJed, Kwota, CenaJednPrzedRabatem, RabatProc, RabatWartosc;
    Currency PoKorIlosc, PoKorCena, PoKorKwota;
};

// A position of the invoice (quFakPoz).
struct TFakPozWiersz
{
    qint32 ID = 0;
    qint32 LP = 0;
    qint32 PozTowID = 0;
    QString PozTowNazwa;
    qint32 VatSymbol = 0;
    qint32 VatWartProc = 0;
    qint32 JedSprzedID = 0;
    QString SWW;
    QString EAN;
    qint32 NaglTrID = 0;
    qint32 DecNum = 0;
    Currency Ilosc, CenaJed, CenaJednPrzedRabatem, RabatProc, RabatWartosc, Kwota, WalutaCenaJed;
};

// An active currency (quWaluty); rates as stored.
struct TWalutaWiersz
{
    qint32 WalutaId = 0;
    QString Nazwa;
    QString Skrot;
    Currency KursPrzych;
    Currency KursRozch;
};

// The notes of an invoice header (quDodNagRozch).
struct TDodNagRozchWiersz
{
    bool Jest = false;
    QString Uwagi, Uwagi1, Uwagi2, NrWiniety, NrDowoduTozsamosci;
};

// The invoice header as the module reads it (quFaktura).
struct TFakturaNagl
{
    qint32 ID = 0;
    qint32 TypDok = 0;
    qint32 DotyczyTypDok = 0;
    QString NrDok;
    QDateTime Data;
    QDateTime DataSprzedazy;
    qint32 KontrahID = 0;
    qint32 PlatnikID = 0;
    QString KontrahNazwa;
    QString NIP;
    QString KodPoczt;
    QString Miejscowosc;
    QString UlicaNumer;
    qint32 StanDokumentu = 0;
    qint32 IdAuto = 0;
    QString NumerRej;
    QString OdbiorcaDok;
    QString TypTransakcji;
    Currency RazemWartosc, RazemVAT, RazemRabat, ResztaDoZaplaty;
    qint32 SplitPayment = 0;
    qint32 Ksef = 0;
    // The foreign-currency columns as stored; a rate of 0 means none.
    Currency WalutaKurs;
    qint32 WalutaID = 0;
    QDateTime WalutaDzien;
    qint32 WalutaON = 0;
};

// What the editor's OK hands over: the payment form and term chosen for a
// credit invoice, the split-payment box, the foreign-currency panel and the
// two note edits.
struct TEdycjaFakturyWZ
{
    qint32 FormaPl = 0;
    qint32 TerminPl = 0;
    bool SplitPayment = false;
    TWalutaFV Waluta;
    QString Info1;
    QString Info2;
};

// A payment form offered for collective invoices (quFormPlat).
struct TFormPlatWiersz
{
    qint32 Id = 0;
    QString Nazwa;
    qint32 Typ = 0;
};

class TdmFakturWZ
{
public:
    explicit TdmFakturWZ(TFakturWZSrodowisko env = {});
    ~TdmFakturWZ();
    TdmFakturWZ(const TdmFakturWZ &) = delete;
    TdmFakturWZ &operator=(const TdmFakturWZ &) = delete;

    // The module's own session and the main one.
    QSqlDatabase OraSession() const { return m_db; }
    QSqlDatabase GlownaSesja() const { return m_main; }

    // Fields.
    QStringList slSavePoints;
    int IloscKopiiFaktury = 1;
    int IloscKopiiZestawien = 1;
    bool WszystkieFVWZSplitPayment = false;
    bool supportForComON = false;
    bool FWZGotowka = false;
    bool DoCentraliWZGotowka = false;
    bool Centrala = false;
    qint32 FVFormaPl = 0;
    qint32 FVTerminPl = 0;
    qint32 NaglTrID = 0;
    bool EdycjaPozycji = false;
    bool FVZbNaGotowke = true;
    bool OddzielnaNrFvZbiorczych = false;
    bool FVZbZmianaDaty = false;
    sales::TdmeFakSprz &eFakSprz() { return *m_eFakSprz; }
    // The fleet switches and the access restriction as the module sees them.
    bool FakturowacNaStacji() const { return naStacji(); }
    bool TylkoKontrahVeloxFlota() const { return tylkoFlota(); }
    const QDateTime &DostepDoDokumentowOdDaty() const { return m_env.DostepDoDokumentowOdDaty; }
    QDateTime Teraz() const { return teraz(); }

    // Queries.
    void FiltrujFaktZest(const QString &kolumna);
    bool UstawBiezacaFaktZest(qint32 fakturaID);
    const QList<TFaktZestWiersz> &quFaktZest() const { return m_faktZest; }
    const TFakturaNagl &quFaktura() const { return m_faktura; }
    bool FakturaOtwarta() const { return m_fakturaOtwarta; }
    const QList<TFakPozWiersz> &quFakPoz() const { return m_fakPoz; }
    const QList<TWZWiersz> &quFakWZ() const { return m_fakWZ; }
    const QList<TWZWiersz> &quWZ() const { return m_wz; }
    const QList<TFormPlatWiersz> &quFormPlat() const { return m_formPlat; }
    QList<TWalutaWiersz> quWaluty() const;
    TDodNagRozchWiersz quDodNagRozch(qint32 id) const;
    // The order of quWZ and quFakWZ: by date (default) or by registration number.
    void SortujWZ(bool poNumerRej);
    void SortujFakWZ(bool poNumerRej);
    // The positions after corrections of one note.
    QList<TWZPozWiersz> quWZPoz(qint32 wzID) const;
    QList<TWZPozWiersz> quFakWZPoz(qint32 wzID) const { return quWZPoz(wzID); }
    // The customer's free note positions dated before 'data' (main session).
    QList<TWZPozWiersz> quKontrahWZPoz(qint32 kontrahID, const QDateTime &data);
    // The current rows of quWZ, quFakWZ and quFakPoz; false when not listed.
    bool UstawBiezacyWZ(qint32 wzID);
    bool UstawBiezacyFakWZ(qint32 wzID);
    bool UstawBiezacaPozFak(qint32 pozID);
    // The current invoice position's ID; 0 without one.
    qint32 BiezacaPozFakID() const
    {
        return m_biezacaPozFak >= 0 && m_biezacaPozFak < m_fakPoz.size() ? m_fakPoz.at(m_biezacaPozFak).ID : 0;
    }
    // Reopen the lists of the open invoice.
    void OtworzFakPoz();
    void OtworzFakWZ();
    void OtworzWZ();
    void OtworzFormPlat();
    void OdswiezFakture();

    // Kind of notes and the choice for a new invoice.
    void SetWZGotowka(bool value);
    // Decides the kind; sets KontrahID to 0 when the user cancels the question.
    void UstawTypWZ(qint32 &KontrahID);
    int WybierzTypWZ();
    bool CzyKontrahentMaDwaTypyWZ(qint32 KontrahID);
    int GeTypPoztow(qint32 PozTowID);

    // Transaction and savepoints of the module's session.
    void RozpocznijTransakcje();
    void UstawPunktZapisu();
    void WrocDoPunktuZapisu();
    void OdrzucZmiany();
    void ZapiszZmiany();

    // Display texts.
    static QString GetText_div100(Currency value);
    QString GetTextIlosc(Currency ilosc, qint32 typPozTow) const;
    static QString GetTextRabat(Currency rabatWartosc, Currency rabatProc);

    // Building and editing.
    qint32 NowaFaktura(qint32 KontrahID, const TWalutaFV &waluta = {});
    void EdycjaFaktury(qint32 FakturaID);
    void PodgladFaktury(qint32 FakturaID);
    // Opens the invoice for editing as EdycjaFaktury does, without the window:
    // the lists are open and the transaction started. ZamknijFakture closes.
    void OtworzDoEdycji(qint32 FakturaID);
    void ZamknijFakture();
    void DodajWZ(const TWalutaFV &waluta = {});
    void UsunWZ(const TWalutaFV &waluta = {});
    void EdytujPozFak(Currency CenaJed, Currency CenaJednPrzedRabatem, const TWalutaFV &waluta,
                      Currency RabatWartosc, Currency RabatProc);
    void EdycjaFakturyUndo();
    void PrzenumerujLP();
    void PodsumujFakture(const TWalutaFV &waluta = {});
    void ZapiszFormPl(qint32 FakturaID, Currency RazemVAT, Currency RazemWart);
    // The editor's OK on the open invoice, then the commit: the payment rows
    // (a cash/card invoice's list with the header's totals; for a credit
    // invoice one row of the chosen form and term, which become FVFormaPl and
    // FVTerminPl, and the split flag), every position's foreign price when
    // the currency is on with a rate above 0, the totals, and both notes,
    // trimmed, when either differs from the stored ones. A refused split flag
    // or note is logged and leaves that row as it was; the save goes on.
    // Other failures raise before the commit.
    void ZapiszEdycjeFaktury(const TEdycjaFakturyWZ &edycja);
    bool CzySplitPayment(qint32 FakturaID);
    void UstawSplitPayment(qint32 FakturaID);

    // Automatic invoicing and deletion. FakturujKontrah answers how many
    // of the customers' kinds of WZ it invoiced (0: nothing to invoice).
    int FakturujKontrah(const QList<qint32> &kontrahenci, bool BezGrupowania, const QDateTime &DoDnia);
    void RozwiazFaktury(const QList<qint32> &wybrane);
    void UsunFakture(qint32 FakturaID);

    // Approval and printing.
    void ZatwierdzFaktury(const QList<qint32> &faktury, const QString &OdbierajacyDok, const QDateTime &aDataWyst,
                          bool aDrukZestWZ);
    qint32 SprawdzDataWystFaktury(const QList<qint32> &faktury, const QDateTime &DataWyst);
    qint32 SprawdzNiedostepnoscDokDlaDaty(const QList<qint32> &faktury, const QDateTime &DostepDoDokumentowOdDaty);
    QDateTime GetDataWystFVWZ();
    void DrukujFaktury(const QList<qint32> &faktury, const QList<int> &stanyKsef);
    void DrukujZestWZ(const QList<qint32> &faktury);
    void NadajKSEFUUIDAndSave(qint32 FakturaID);

    // Texts of section FakturWZ by number (1 to 13).
    QString Tekst(int nr) const;

private:
    struct Makra;
    QDateTime teraz() const;
    qint32 uzytkownik() const;
    qint32 kasa() const;
    bool flota() const;
    bool naStacji() const;
    bool tylkoFlota() const;
    void wczytajTeksty();
    void ustawWZKredyt();
    QString sqlWZ() const;
    QString sqlTypyWZ() const;
    void czytajFakture(qint32 id, const QSqlDatabase &db);
    void zablokujNagl(const QSqlDatabase &db, qint32 id);
    TWZPozWiersz cenaPoKorekcieWZ(const TWZPozWiersz &poz) const;
    qint32 znajdzTakaSamaPozycje(const TFakPozWiersz &nowa) const;
    Currency wartoscPozycji(const TFakPozWiersz &p) const;
    static Currency walutaCenaJed(Currency cenaJed, const TWalutaFV &waluta);
    void zapiszPozycje(const TFakPozWiersz &p);
    // The invoice's payment rows (table code 18) replaced by one row.
    void zapiszFormePlKredytu(qint32 fakturaID, qint32 formaPl, qint32 terminPl, Currency kwota, Currency kwotaVAT);
    void zapiszUwagi(qint32 fakturaID, const QString &info1, const QString &info2);
    void dodajPozycjeWZ(const TWZPozWiersz &wz, const TWalutaFV &waluta);
    qint32 pozycjaFakturyDlaPozWZ(qint32 pozWZID) const;
    void dodajLink(int typDotyczy, qint32 recDotyczy, int typ, qint32 rec);
    void otworzDlaEdycji(qint32 id, bool zWolnymi);
    void wstawNaglowek(qint32 kontrahID, bool gotowka, bool splitPayment);
    // Automatic run.
    bool fakturujRodzaj(qint32 kontrahID, bool bezGrupowania, const QDateTime &doDnia); // false: no WZ
    void zacznijFakture(qint32 kontrahID);
    void zakonczFakture();
    void przypiszWZ(qint32 wzID);
    // After an edit rolled back to its savepoint: the invoice, its positions
    // and both delivery-note lists read again.
    void otworzPoWycofaniu();
    void usunPowiazaniaFaktury(qint32 id);
    // Approval.
    void zatwierdzJedna(qint32 id, const QString &odbierajacy, const QDateTime &dataWyst, bool ksefAktywny,
                        QString &nrDok, int &ksef, bool &osobaFizyczna, sales::TdmZapNaglTR &zap);
    void korygujWZDoFaktury(qint32 id);
    devices::TFiskRestManager &fisk();

    TFakturWZSrodowisko m_env;
    QString m_nazwaSesji;
    QSqlDatabase m_db;
    QSqlDatabase m_main;
    // The edit's transaction on the module's session, held across calls, and
    // its savepoints, newest last (slSavePoints holds their names).
    std::optional<db::Transaction> m_transakcja;
    std::vector<db::Savepoint> m_punkty;
    std::unique_ptr<TRegAccess> m_regGlobal;
    std::unique_ptr<TRegAccess> m_regStanowisko;
    std::unique_ptr<sales::TdmeFakSprz> m_eFakSprz;
    std::unique_ptr<devices::TFiskRestManager> m_fiskUstawienia;
    std::unique_ptr<Makra> m_makra;
    QMap<int, QString> m_teksty;
    QString m_orderFaktZest = QStringLiteral("nazwaskr");

    TFakturaNagl m_faktura;
    bool m_fakturaOtwarta = false;
    bool m_fakturaWEdycji = false;
    bool m_fakPozOtwarte = false;
    QList<TFaktZestWiersz> m_faktZest;
    bool m_faktZestOtwarte = false;
    QList<TFakPozWiersz> m_fakPoz;
    QList<TWZWiersz> m_fakWZ;
    QList<TWZWiersz> m_wz;
    bool m_wzOtwarte = false;
    qint32 m_wzKontrahID = 0;
    QList<TFormPlatWiersz> m_formPlat;
    bool m_formPlatOtwarte = false;
    int m_biezacaFaktZest = -1;
    int m_biezacyWZ = -1;
    int m_biezacyFakWZ = -1;
    int m_biezacaPozFak = -1;
};

} // namespace vask::invoicing
