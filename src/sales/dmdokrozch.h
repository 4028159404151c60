#pragma once

// The sales-document engine: one sales document held in memory while it is
// built, or opened from the database, on the caller's session, in the
// station's or the dispenser owner's table set.
//
// Callers drive it in this order: create (on their session when they own a
// transaction), Wlasciciel for the owner's documents, Nowy, the header
// (TypDok, dates, UstawKontrah, UstawPlatnika, UstawAuto, ...), positions and
// discounts, payment forms; then save in their transaction. A stored document
// is opened with Otworz, totalled again with PodliczDokument, or released
// (RozwiazWZ, RozwiazParagony).
//
// Quantities in memory are plain values (litres for fuel); prices are in the
// currency's main unit. Every refusal is EDokRozch with its code; database
// errors raise db::DbException.

#include "tills/dmwalutaobca.h"
#include "core/util/clock.h"
#include "core/util/currency.h"
#include "db/sql/pipeline.h"
#include "db/sql/statementcache.h"
#include "devices/fiscal/fiskrestmanager.h"
#include "devices/fiscal/payterm/paymentconfirmation.h"
#include "devices/fiscal/payterm/paytermrestmanager.h"
#include "sales/dokrekord.h"
#include "sales/salestables.h"
#include "seams/warehouse/dmbarmagazyn.h"
#include "seams/warehouse/modiloscoczekiwana.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>

namespace vask {
class TRegAccess;
class TTemplatePrinter;
namespace db {
class TDokNrGen;
}
namespace discounts {
class TdmKuponyRabatowe;
}
} // namespace vask

namespace vask::sales {

class TdmZapNaglTR;
class TSumDokRozch;

// One stock-lot draw of a saved position: the position's index in the list,
// the lot, the quantity drawn as stored and the lot's price in hundredths.
struct TPobranie
{
    int Poz = 0;
    qint32 PozMagID = 0;
    Currency Ilosc;
    qint32 Cena = 0;
};

enum TDokRozchCode {
    drcBrakPoz = 0,
    drcZlyTypDok = 1,
    drcMagPusty = 2,
    drcZlaIlosc = 3,
    drcZlyKontrah = 4,
    drcZleAuto = 5,
    drcInny = 6,
};

// A refusal of the engine. Making one writes its message to the sales
// transaction log.
class EDokRozch : public std::runtime_error
{
public:
    EDokRozch(const QString &message, TDokRozchCode code);
    // The template's tags ("<ID />", "<PozTowNazwa />", ...) filled from
    // MsgTagParam parameters.
    static EDokRozch CreateFmt(const QString &message, const QStringList &params, TDokRozchCode code);

    TDokRozchCode Code() const { return m_code; }
    const QString &message() const { return m_message; }

private:
    QString m_message;
    TDokRozchCode m_code;
};

// The program-wide switches, read from the global settings by the first
// engine made in the process and kept.
struct TDokRozchPrzelaczniki
{
    bool Myjnia = false;                    // Myjnia\Myjnia
    bool LockPozMagForUpdate = true;        // Sprzedaz
    bool DrukPotwPrzyjWaluty = true;        // Wielowalutowosc
    bool DrukujWZCenaZak = false;           // Dokumenty
    bool WszystkieFVWZSplitPayment = false; // Dokumenty
};
TDokRozchPrzelaczniki DokRozchPrzelaczniki();
// Forgets them, so that the next engine reads them again (tests).
void ResetDokRozchPrzelaczniki();

// One position being built.
struct TPozSprz
{
    qint32 ID = 0;              // 1, 2, 3 ... of this engine, never reused
    qint32 PozTowID = 0;
    qint32 MagazynID = 0;
    qint32 RabatProc = 0;       // 1 a percentage, 0 an amount per unit
    Currency RabatWar;          // as given
    Currency Ilosc;             // litres for fuel
    Currency Cena;              // after discount
    Currency CenaBezRabatu;
    QString EAN;
    qint32 VATID = 0;
    qint32 VATSymbol = 0;
    Currency VATWartProc;       // 23.00
    qint32 PozMagDlaCeny = 0;
    qint32 TypPozTow = 0;
    qint32 TankID = 0;
    qint32 PozTrSprzID = 0;     // set while saving
    qint32 NrDystr = 0;
    qint32 NrWaz = 0;
    QString HalaNr;
    qint32 UzytkownikID = 0;    // the recommending user
    qint32 Premiowany = 0;
    Currency CenaBazowa;
    qint32 RabatReczny = 0;
    qint32 KompletID = 0;
    Currency CenaDystr;
    qint32 PozSprzID = 0;
    qint32 PozDokRozchID = 0;   // set while saving
    QString PKWiU;
    Currency Odchylenie;
    qint32 OdchylenieProc = 0;
    QString Prize;
    QString Award;
    qint32 AwardPrizeProductGlobalId = 0;
};

// One payment form of the document.
struct TFormaPlDokRozch
{
    qint32 FormaPlID = 0;
    Currency Kwota;
    qint32 TerminPl = 0;
    qint32 TypFP = 0;           // FormPlat.Typ without bit 128
    Currency KwotaVat;          // filled while saving
};

// A goods item as a position takes it, with its VAT rate.
struct TTowarDokRozch
{
    qint32 ID = 0;
    QString Nazwa;
    qint32 TypPozTow = 0;
    qint32 Opcje = 0;
    qint32 VATID = 0;
    QString SWW;
    QString KodKresk;
    Currency CenaSprzedazy;     // the catalogue price in the main unit
    qint32 PozMagID = 0;        // the current batch
    qint32 VATSymbol = 0;
    Currency VATWartProc;
};

// What an addition reads of a goods item in one statement: the item with its
// VAT rate, the warehouse, the item's stock there and its current batch.
struct TOdczytTowaru
{
    TTowarDokRozch Towar;
    qint32 MagazynID = 0;
    bool MagazynIstnieje = false;
    Currency Stan;              // the batches' Ilosc summed, as stored (hundredths of a litre for fuel)
    bool JestBiezaca = false;   // the current batch exists (in whichever warehouse)
    Currency BiezacaIlosc;
    Currency BiezacaCena;       // in the main unit
};

// What the engine makes of other subsystems. Empty factories give the null
// modules; the currency rows are the database record's unless told otherwise.
struct TDokRozchSrodowisko
{
    cash::TWalutaObcaFactory WalutaObca = cash::walutaObcaFactory();
    warehouse::TBarMagazynFactory BarMagazyn;
    // The workstation scope of the settings ("\WORKSTATIONS\<name>"); empty
    // takes the program's workstation accessor's.
    QString SciezkaStanowiska;
    // The workstation number; 0 takes the program's.
    qint32 TerminalID = 0;
    // Saving: the fiscalisation rule (empty: a facade of its own), the
    // payment-terminal records (empty: the terminal's facade on the
    // engine's session; TPayTermRestManagerNull keeps none), the stocktaking's
    // expected quantities (empty: no open stocktaking), and the clock of the
    // waits between attempts after a lock conflict (null: the system's).
    devices::TFiskRestManagerFactory FiskRestManager;
    devices::TPayTermRestManagerFactory PayTermRestManager;
    warehouse::TModIloscOczekiwanaRem ModIloscOczekiwanaRem;
    const Clock *Zegar = nullptr;
    // Printing: the template printer (null: the program's; with none at all
    // nothing is printed on it), the document printer (empty: the sale
    // printer of the print settings) and the KSeF printout of an invoice or
    // correction (empty: the program's WydrukKSEF on the engine's session). The
    // fiscal printouts go to FiskRestManager's service; with that factory
    // empty, to the program's service, and without one they fail.
    TTemplatePrinter *DrukarkaSzablonow = nullptr;
    QString DrukarkaDokumentow;
    std::function<bool(qint32 NDRID, bool Korekta, const QString &Printer, QString &ErrorMessage)> DrukujKSEF;
};

class TdmDokRozch
{
public:
    // On 'session', the main session when it is not valid (Create and
    // CreateSession).
    explicit TdmDokRozch(const QSqlDatabase &session = QSqlDatabase(), TDokRozchSrodowisko srodowisko = {});
    static std::unique_ptr<TdmDokRozch> CreateWlasc(qint32 Wlasc, const QSqlDatabase &session = QSqlDatabase(),
                                                    TDokRozchSrodowisko srodowisko = {});
    virtual ~TdmDokRozch();
    TdmDokRozch(const TdmDokRozch &) = delete;
    TdmDokRozch &operator=(const TdmDokRozch &) = delete;

    // A session that is not valid raises drcInny.
    void SetSession(const QSqlDatabase &session);
    QSqlDatabase GetSession() const { return m_db; }

    qint32 Wlasciciel() const { return FWlasciciel; }
    void SetWlasciciel(qint32 value);
    const TSalesTables &Tabele() const { return SalesTables(FWlasciciel); }

    // Hooks of the save, and the release of the stock-batch lock after a
    // lock conflict.
    virtual void PrzedZapisemNaglowka() {}
    virtual void PrzedZapisemPozycji() {}
    virtual void PoZapisiePozycji() {}
    virtual void ZwolnijBlokadeStanow();

    // Starts a new document; its own errors are swallowed.
    virtual void Nowy();

    // Saves the document in the caller's transaction: the header and the
    // records around it first, then under the savepoint "DokRozchZapisz" +
    // sale number + header ID the positions with their sale lines and
    // first-in first-out stock-lot draws, the header totals and the payment
    // rows. A stock lot or goods row held by another session (55P03) rolls
    // back to the savepoint and the positions are written again, up to 100
    // times one second apart. Any other failure inside the attempts rolls
    // the caller's whole transaction back before it is raised (EDokRozch or
    // db::DbException). NieNadawajNumeruDok keeps the header's number.
    virtual void Zapisz(bool NieNadawajNumeruDok = false);

    // Companion writers of the save, also used on their own.
    // The header's document number (RW by SubTypDok, "IW" issues sub-kind 1).
    void NadajNumer();
    // A new sale number into NrTrans.
    void NadajNrTrans();
    // A foreign number into NrObcy, by the digits of the fiscal printer.
    void NadajFCNrObcy();
    void NadajKSEFUUID(qint32 NaglDokRozchID);
    void ZapiszDodInfoDlaDok();
    void ZapiszKorektaSlownik();
    // Whether the document has the notes ZapiszDodInfoDlaDok writes.
    bool MaDodInfo() const;
    // Never raises: a failure is written by SaveErrorToFile.
    void ZapiszPayTermData(qint32 aDokID, qint32 aTypDok, qint32 aWorkerID, qint32 aWorkstation,
                           const devices::TPaymentConfirmationPrintout *aPayTermData);
    // The VAT of the document over the payment list by each row's share; the
    // rounding difference on the first cash row, else the first row. A gross
    // total of 0 gives each row VAT 0 and the whole VAT to that row.
    void ObliczKwotyVatDlaFP(Currency WartoscDok, Currency WartoscVAT);
    // One FPLDOK row per payment form (table code 104 for a receipt, else 18).
    void ZapiszFormaPl(qint32 aDokID, qint32 aTypDok, Currency aRazemBrutto, Currency aRazemVAT);
    // The sales transaction log, "vask_Info.log", "Sprzedaz_Info.log" and the
    // operations log; never raises.
    void SaveErrorToFile(const QString &aMsg, const QString &aMsgExt);
    // The invoice for the receipt of that sale number, on the engine's
    // session; its ID.
    qint32 WystawFVZParagonu(qint32 NrTrans);
    // Reads these goods in 'MagazynID' at once for a document of thousands of
    // lines: the additions that follow take their reads from here instead of
    // asking one by one. Nowy and Zapisz forget them.
    void WczytajTowary(const QList<qint32> &PozTowIDs, qint32 MagazynID);
    // Goods at the price of stock: may add several positions (split by the
    // batches' prices, a set's components); the ID of the last one added.
    virtual qint32 DodajPozSprz(qint32 PozTowID, qint32 AwardPrizeProductGlobalId, qint32 MagazynID, Currency Ilosc,
                                const QString &EAN = {}, const QString &HalaNR = {}, qint32 Premiowany = 0,
                                qint32 PolecajacyID = 0, Currency CenaBazowa = {}, qint32 RabatReczny = 0,
                                qint32 KompletID = 0, Currency CenaDystr = {}, qint32 PozSprzID = 0,
                                Currency Odchylenie = {}, qint32 OdchylenieProc = 0, const QString &Prize = {},
                                const QString &Award = {});
    // Goods at the given price: one position, its ID.
    virtual qint32 DodajPozSprz(qint32 PozTowID, qint32 AwardPrizeProductGlobalId, qint32 MagazynID, Currency Ilosc,
                                Currency Cena, const QString &EAN = {}, const QString &HalaNR = {},
                                qint32 Premiowany = 0, qint32 PolecajacyID = 0, Currency CenaBazowa = {},
                                qint32 RabatReczny = 0, qint32 KompletID = 0, Currency CenaDystr = {},
                                qint32 PozSprzID = 0, Currency Odchylenie = {}, qint32 OdchylenieProc = 0,
                                const QString &Prize = {}, const QString &Award = {});
    // A fuelling as a fuel position; 0 for IloscEdit takes the fuelling's own.
    qint32 DodajTankowanie(qint32 TankID, Currency IloscEdit, qint32 Premiowany = 0, qint32 PolecajacyID = 0,
                           Currency CenaBazowa = {}, qint32 RabatReczny = 0, qint32 KompletID = 0,
                           Currency CenaDystr = {}, qint32 PozSprzID = 0, Currency Odchylenie = {},
                           qint32 OdchylenieProc = 0, const QString &Prize = {}, const QString &Award = {});

    // Printing, in the library vask_sales_druk. Drukuj prints the current
    // document in the template of its kind, paper and settings, on the
    // document printer or as non-fiscal lines on the fiscal printer, with the
    // copies of the five steps, then its extra printouts; the steps go to the
    // sales transaction log. A fiscal task that fails is only logged and the
    // currency confirmation's errors are swallowed; any other printing error
    // raises (a template printer's result code as EDokRozch drcInny
    // "Błąd wydruku dokumentu numer <code>"). A KSeF invoice or correction
    // goes to DrukujKSEF, which prints once.
    void Drukuj(bool aDuplikat, bool aWaskiPapier, quint16 aIloscKopii);
    void DrukujKSEF(quint16 aIloscKopii);
    // For a WZ or RW with a customer, the customer's own copy count when set.
    void UstawIloscKopiiWydrukuDlaKontrahenta(quint16 &aIloscKopii);
    // The fiscal side's callbacks on this document's transaction header (and
    // header, for the fiscal invoice bit); tried once more after 100 ms on the
    // engine's clock; false when both tries failed.
    bool ParagonZostalZafiskalizowanyOK();
    bool FakturaFiskalnaZafiskalizowanaOK();
    bool ParagonFiskError();

    // Opens the stored document (-1: none, an empty header and positions).
    void Otworz(qint32 DokID);
    // Shows the opened document read-only in the sales-document dialog; does
    // nothing until the dialog's library has set the opener.
    void Pokaz();
    static std::function<void(TdmDokRozch &)> &PokazDokument();
    // The KSeF printout of a stored invoice or correction on a printer, for
    // engines whose environment names none: the invoicing's KSeF printouts
    // install it at start; without it the printout fails.
    using TWydrukKSEF = std::function<bool(const QSqlDatabase &Sesja, qint32 NDRID, bool Korekta,
                                           const QString &Printer, QString &ErrorMessage)>;
    static TWydrukKSEF &WydrukKSEF();

    // The document. A header without a row takes no values.
    qint32 DokID() const;
    TDokRekord &Naglowek() { return m_naglowek; }
    const TDokRekord &Naglowek() const { return m_naglowek; }
    QList<TDokRekord> &Pozycje() { return m_pozycje; }
    const QList<TPozSprz> &vtPozSprz() const { return m_poz; }

    // Header setters.
    qint32 TypDok() const { return FTypDok; }
    void SetTypDok(qint32 value);
    void UstawKontrah(qint32 aKontrahID, bool aNadajRabat);
    void UstawPlatnika(qint32 aPlatnikID);
    void UstawAuto(qint32 AutoID);

    // Payment forms.
    void ClearFormaPl();
    qint32 DodajFormaPl(qint32 FormaPlID, qint32 TerminPl, Currency Kwota);
    bool GetDataFormaPl(bool GetFirstFormaPl, qint32 &FormaPlID, qint32 &TerminPl, Currency &Kwota);
    qint32 GetDataFormaPlCount() const { return qint32(m_formyPl.size()); }
    bool IsEmptyFormaPl() const { return m_formyPl.isEmpty(); }
    qint32 FindFormaPl(qint32 FormaPlID) const;
    qint32 GetTerminPl(qint32 FormaPlID) const;
    qint32 GetTerminPlByTyp(qint32 TypFormPL) const;
    bool TypFormaPLExists(qint32 TypFormPL) const;
    qint32 GetTypFormaPl(qint32 FormaPlID) const;
    Currency GetKwota4TypFormaPl(qint32 FPLTyp) const;
    const QList<TFormaPlDokRozch> &FormaPL() const { return m_formyPl; }
    QList<TFormaPlDokRozch> &FormaPL() { return m_formyPl; }
    void SetFormaPL(const QList<TFormaPlDokRozch> &lista) { m_formyPl = lista; m_formaPlKursor = -1; }

    // Split payment of a stored document: set when its credit payments and
    // its split-payment goods both reach 15000.00, or any credit payment with
    // the switch on.
    void UstawSpliPayment(qint32 aID);
    // Releases the delivery notes and receipts an invoice covered.
    void RozwiazWZ();
    void RozwiazParagony();

    bool CzyDrukPotwPar();
    qint32 GetFirma(qint32 KontrahentID);
    qint32 GetPolkaID();
    qint32 GetMagPolkaID() { return GetPolkaID(); }
    void KasujNaglTR();

    // Discounts. A discount starts from the price before discount, so the
    // last one put on a position replaces the earlier ones.
    void DodajRabat4Poz(qint32 PozID, bool RabatProc, Currency RabatWar, bool LockOnPoz = true);
    void DodajRabat4PozTow(qint32 PozTowID, bool RabatProc, Currency RabatWar, bool LockOnPoz = true);
    void DodajRabaty4Kontrah(qint32 aKontrahID);
    // The sale line written for a position, or for the position of a fuelling.
    qint32 GetPozTrSprzID4Poz(qint32 PozID, bool LockOnPoz = true);
    qint32 GetPozTrSprzID4TankID(qint32 TankID, bool LockOnPoz = true);
    // The position list's current row (-1: none).
    int BiezacaPozycja() const { return m_biezaca; }
    void UstawBiezacaPozycje(int index) { m_biezaca = index; }

    // Totals: the gross of the positions in memory, and the stored document
    // totalled again into its header.
    Currency RazemWartosc();
    void PodliczDokument();

    // Properties.
    QDateTime DataSprz() const { return FDataSprz; }
    void SetDataSprz(const QDateTime &v) { FDataSprz = v; }
    QDateTime DataWystawienia() const { return FDataWystawienia; }
    void SetDataWystawienia(const QDateTime &v) { FDataWystawienia = v; }
    qint32 SubTypDok() const { return FSubTypDok; }
    void SetSubTypDok(qint32 v) { FSubTypDok = v; }
    QString TypTransakcji() const { return FTypTransakcji; }
    void SetTypTransakcji(const QString &v) { FTypTransakcji = v; }
    qint32 NrTrans() const { return FNrTrans; }
    void SetNrTrans(qint32 v) { FNrTrans = v; }
    qint32 NrParagonu() const { return FNrParagonu == 0 ? FNrTrans : FNrParagonu; }
    void SetNrParagonu(qint32 v) { FNrParagonu = v; }
    QString NrObcy() const { return FNrObcy; }
    void SetNrObcy(const QString &v) { FNrObcy = v; }
    QString NrDok() const { return FNrDok; }
    qint32 UzytkownikID() const { return FUzytkownikID; }
    void SetUzytkownikID(qint32 v) { FUzytkownikID = v; }
    qint32 StanDokumentu() const { return FStanDokumentu; }
    void SetStanDokumentu(qint32 v) { FStanDokumentu = v; }
    qint32 StanDokumentu2() const { return FStanDokumentu2; }
    void SetStanDokumentu2(qint32 v) { FStanDokumentu2 = v; }
    bool ResztaDoZaplEQRazWart() const { return FResztaDoZaplEQRazWart; }
    void SetResztaDoZaplEQRazWart(bool v) { FResztaDoZaplEQRazWart = v; }
    QString CardCreditNr() const { return FCardCreditNr; }
    void SetCardCreditNr(const QString &v) { FCardCreditNr = v; }
    QString LoyalityCardNR() const { return FLoyalityCardNR; }
    void SetLoyalityCardNR(const QString &v) { FLoyalityCardNR = v; }
    QString CardKontrahNr() const { return FCardKontrahNr; }
    void SetCardKontrahNr(const QString &v) { FCardKontrahNr = v; }
    QString NrKarty_VxlPkt2() const { return FNrKarty_VxlPkt2; }
    void SetNrKarty_VxlPkt2(const QString &v) { FNrKarty_VxlPkt2 = v; }
    bool DokMaBycFiskalizowany() const { return FDokMaBycFiskalizowany; }
    void SetDokMaBycFiskalizowany(bool v) { FDokMaBycFiskalizowany = v; }
    bool SupportForComON() const { return FsupportForComON; }
    void SetSupportForComON(bool v) { FsupportForComON = v; }
    cash::TdmWalutaObca *WalutaRozch() const { return FWalutaRozch.get(); }
    cash::TdmWalutaObca *WalutaPrzych() const { return FWalutaPrzych.get(); }
    // A given module replaces the engine's; null is ignored.
    void SetWalutaRozch(std::unique_ptr<cash::TdmWalutaObca> v);
    void SetWalutaPrzych(std::unique_ptr<cash::TdmWalutaObca> v);
    qint32 KasaID() const { return FKasaID; }
    void SetKasaID(qint32 v) { FKasaID = v; }
    qint32 KontrahentID() const { return FKontrahentID; }
    void SetKontrahentID(qint32 v) { FKontrahentID = v; }
    qint32 PlatnikID() const { return FPlatnikID; }
    void SetPlatnikID(qint32 v) { FPlatnikID = v; }
    qint32 AutoID() const { return FAutoID; }
    QString NrRej() const { return FNrRej; }
    void SetNrRej(const QString &v) { FNrRej = v; }
    QString OdbiorcaDok() const { return FOdbiorcaDok; }
    void SetOdbiorcaDok(const QString &v) { FOdbiorcaDok = v; }
    QString DodInfo_Uwagi() const { return FDodInfo_Uwagi; }
    void SetDodInfo_Uwagi(const QString &v) { FDodInfo_Uwagi = v; }
    QString DodInfo_1() const { return FDodInfo_1; }
    void SetDodInfo_1(const QString &v) { FDodInfo_1 = v; }
    QString DodInfo_2() const { return FDodInfo_2; }
    void SetDodInfo_2(const QString &v) { FDodInfo_2 = v; }
    QString DodInfo_NrWiniety() const { return FDodInfo_NrWiniety; }
    void SetDodInfo_NrWiniety(const QString &v) { FDodInfo_NrWiniety = v; }
    QString DodInfo_NrDowoduTozsamosci() const { return FDodInfo_NrDowoduTozsamosci; }
    void SetDodInfo_NrDowoduTozsamosci(const QString &v) { FDodInfo_NrDowoduTozsamosci = v; }
    Currency Gestosc() const { return FGestosc; }
    void SetGestosc(Currency v) { FGestosc = v; }
    Currency Temperatura() const { return FTemperatura; }
    void SetTemperatura(Currency v) { FTemperatura = v; }
    QString DodInfo_WydanoBonNr() const { return FDodInfo_WydanoBonNr; }
    void SetDodInfo_WydanoBonNr(const QString &v) { FDodInfo_WydanoBonNr = v; }
    Currency DodInfo_WydanoBonKwota() const { return FDodInfo_WydanoBonKwota; }
    void SetDodInfo_WydanoBonKwota(Currency v) { FDodInfo_WydanoBonKwota = v; }
    bool ZapiszNrObcy() const { return FZapiszNrObcy; }
    void SetZapiszNrObcy(bool v) { FZapiszNrObcy = v; }
    discounts::TdmKuponyRabatowe *KuponyRabatowe() const { return FKuponyRabatowe; }
    // Not owned; bound to the engine's session.
    void SetKuponyRabatowe(discounts::TdmKuponyRabatowe *v);
    bool WZGotowka() const { return FWZGotowka; }
    void SetWZGotowka(bool v) { FWZGotowka = v; }
    bool UtworzFVZPar() const { return FUtworzFVZPar; }
    void SetUtworzFVZPar(bool v) { FUtworzFVZPar = v; }
    qint32 FVZParID() const { return FFVZParID; }
    void SetFVZParID(qint32 v) { FFVZParID = v; }
    QString NIPNabywcy() const { return FNIPNabywcy; }
    void SetNIPNabywcy(const QString &v) { FNIPNabywcy = v; }
    qint32 KorektaID() const { return FKorektaID; }
    void SetKorektaID(qint32 v) { FKorektaID = v; }
    QString KorektaKod() const { return FKorektaKod; }
    void SetKorektaKod(const QString &v) { FKorektaKod = v; }
    QString KorektaNazwa() const { return FKorektaNazwa; }
    void SetKorektaNazwa(const QString &v) { FKorektaNazwa = v; }
    Currency ResztaDoWydania() const { return FResztaDoWydania; }
    void SetResztaDoWydania(Currency v) { FResztaDoWydania = v; }
    const devices::TPaymentConfirmationPrintout *PayTermData() const { return FPayTermData.get(); }
    // A given confirmation is copied into the engine's own (made on first
    // use, its ID kept); null drops the engine's.
    void SetPayTermData(const devices::TPaymentConfirmationPrintout *v);
    qint32 PayTermWorkerID() const { return FPayTermWorkerID; }
    void SetPayTermWorkerID(qint32 v) { FPayTermWorkerID = v; }
    qint32 NaglTrID() const { return FNaglTrID; }
    void SetNaglTrID(qint32 v) { FNaglTrID = v; }

    TdmZapNaglTR &dm_NaglTR() { return *dmNaglTR; }
    warehouse::TdmBarMagazyn &TowaryZlozone() { return *m_towaryZlozone; }
    TRegAccess &GReg() { return *m_greg; }
    TRegAccess &LReg() { return *m_lreg; }

protected:
    // Appends one position with the goods' data; the stock was checked.
    qint32 dodajWiersz(const TTowarDokRozch &towar, qint32 MagazynID, Currency Ilosc, Currency Cena,
                       const QString &EAN, const QString &HalaNR, qint32 Premiowany, qint32 PolecajacyID,
                       Currency CenaBazowa, qint32 RabatReczny, qint32 KompletID, Currency CenaDystr,
                       qint32 PozSprzID, Currency Odchylenie, qint32 OdchylenieProc, const QString &Prize,
                       const QString &Award, qint32 AwardPrizeProductGlobalId);
    void UstawRabatPozycji(int index, bool RabatProc, Currency RabatWar);

    // For documents that save in their own way.
    const TDokRozchSrodowisko &Srodowisko() const { return m_srodowisko; }
    QList<TPozSprz> &PozSprz() { return m_poz; }
    // Positions added from now on skip the engine's quantity, warehouse and
    // stock checks.
    void UstawStanySprawdzone() { StanySprawdzone = std::max(StanySprawdzone, 1); }
    // The goods item 'PozTowID' as an addition in 'MagazynID' reads it;
    // unknown goods raise drcInny. Within an addition (ZakresDodawania) the
    // read is kept, so the additions it makes take it again without asking.
    TOdczytTowaru czytajTowar(qint32 PozTowID, qint32 MagazynID);
    // An addition, with the additions it makes: what it read is forgotten
    // when the outermost one ends.
    class ZakresDodawania
    {
    public:
        explicit ZakresDodawania(TdmDokRozch &d) : m_d(d) { ++m_d.m_glebokoscDodawania; }
        ~ZakresDodawania()
        {
            if (--m_d.m_glebokoscDodawania == 0)
                m_d.m_odczyt.reset();
        }
        ZakresDodawania(const ZakresDodawania &) = delete;
        ZakresDodawania &operator=(const ZakresDodawania &) = delete;

    private:
        TdmDokRozch &m_d;
    };
    void UstalDzialDokumentu();
    // With the goods of its positions, the header carries their option 0x1000 (bit 0x100).
    void zapiszNaglowek(const QList<qint64> *towary = nullptr);
    // The new header's insert with its key drawn with the locks, for the
    // positions' round trip; the row comes back with every column.
    void dodajNaglowek(db::Pipeline &p, const QList<qint64> &towary) const;
    // Waits for this save's turn among the station's sales-document saves,
    // held to the end of the transaction (or of the savepoint it is taken
    // under): the row locks of a save are taken in turn, and a save that
    // must wait for a row gives its turn back first.
    void zajmijKolejkeZapisu();

private:
    struct TUstawieniaZapisu
    {
        bool wczytane = false;
        bool DzialIDZKarty = false;
        bool TowaryZlozone = false;
    };
    void UstalDzialZKarty();
    // Locks the rows the save writes; with them, in the same round trip, it
    // draws the transaction number ('nrTrans') and the document's number
    // ('nrDok') where it can, and clears the flag of each number it drew.
    // With 'zostawPunkt' the savepoint of the locks stays open after them
    // (m_punktBlokady), so that the writes run in the subtransaction that
    // locked their rows.
    void zablokujWiersze(const Clock &zegar, int &proba, bool &nrTrans, bool &nrDok, bool zostawPunkt);
    // Releases the locks' savepoint when it was left open.
    void zwolnijPunktBlokady();
    // The position function's call for every position of the list, added to
    // 'p' (the hook and the log lines before each position's write).
    void dodajPozycje(db::Pipeline &p);
    // The position function's answer: the positions' keys, the draws, or the
    // shortage it found (raised).
    QList<TPobranie> pozycjeZapisane(const db::Pipeline::Result &wynik, bool &opcja1000);
    // The position steps after the writes: log lines, stocktaking, prize and
    // award rows, the hook, price changes.
    void poPozycjach(const QList<TPobranie> &pobrania);
    // True when a step after the position function may write under the
    // attempt's savepoint before the price changes.
    bool krokiPoPozycjach() const;
    void sprawdzPrzeceny(int index, const QList<const TPobranie *> &pobrania);
    // The payment rows' insert ($-placeholders) and its values; false for none.
    bool formyPlZapis(qint32 aDokID, qint32 aTypDok, Currency aRazemBrutto, Currency aRazemVAT, QString &sql,
                      QVariantList &wartosci);
    QString kontekst() const { return m_kontekst ? m_kontekst() : QString(); }
    void ustawKontekst(const QString &tekst)
    {
        m_kontekst = [tekst] { return tekst; };
    }
    void tolerowany(const QString &prefiks, const std::function<void()> &krok);
    void czytajPrzelaczniki();
    db::TDokNrGen &generatorNr();
    // The counter's sub-kind of the document's number for the kind 'typ'.
    qint32 podtypNumeru(qint32 typ) const;
    bool dokMaBycFiskalizowany(qint32 typFP);
    void utworzWaluty();
    int znajdzPoz(qint32 PozID) const;
    // The batch prices of the goods in the warehouse, oldest first.
    struct GrupaCen
    {
        Currency cena;
        Currency ilosc;
    };
    QList<GrupaCen> grupyCen(qint32 PozTowID, qint32 MagazynID);

    QSqlDatabase m_db;
    TDokRozchSrodowisko m_srodowisko;
    qint32 FWlasciciel = 0;
    qint32 PolkaID = 0;
    QDateTime FDataSprz;
    QDateTime FDataWystawienia;
    qint32 FTypDok = 0;
    qint32 FSubTypDok = 0;
    QString FTypTransakcji;
    qint32 FNrTrans = 0;
    qint32 FNrParagonu = 0;
    QString FNrObcy;
    QString FNrDok;
    qint32 FPozSprzIDGen = 0;
    qint32 FUzytkownikID = 0;
    qint32 FStanDokumentu = 0;
    qint32 FStanDokumentu2 = 0;
    bool FResztaDoZaplEQRazWart = false;
    QString FCardCreditNr;
    QString FLoyalityCardNR;
    QString FCardKontrahNr;
    QString FNrKarty_VxlPkt2;
    bool FDokMaBycFiskalizowany = false;
    bool FsupportForComON = false;
    std::unique_ptr<cash::TdmWalutaObca> FWalutaRozch;
    std::unique_ptr<cash::TdmWalutaObca> FWalutaPrzych;
    qint32 FKasaID = 0;
    qint32 FKontrahentID = 0;
    qint32 FPlatnikID = 0;
    qint32 FAutoID = 0;
    QString FNrRej;
    QString FOdbiorcaDok;
    QString FDodInfo_Uwagi;
    QString FDodInfo_1;
    QString FDodInfo_2;
    QString FDodInfo_NrWiniety;
    QString FDodInfo_NrDowoduTozsamosci;
    Currency FGestosc;
    Currency FTemperatura;
    QString FDodInfo_WydanoBonNr;
    Currency FDodInfo_WydanoBonKwota;
    bool FZapiszNrObcy = false;
    discounts::TdmKuponyRabatowe *FKuponyRabatowe = nullptr;
    bool FWZGotowka = false;
    bool FUtworzFVZPar = false;
    qint32 FFVZParID = 0;
    QString FNIPNabywcy;
    qint32 FKorektaID = 0;
    QString FKorektaKod;
    QString FKorektaNazwa;
    Currency FResztaDoWydania;
    std::unique_ptr<devices::TPaymentConfirmationPrintout> FPayTermData;
    qint32 FPayTermWorkerID = 0;
    qint32 FNaglTrID = 0;
    int StanySprawdzone = 0; // nested additions keep the mark of the outer one
    int m_glebokoscDodawania = 0;
    std::optional<TOdczytTowaru> m_odczyt; // the read of the running addition
    QHash<qint32, TOdczytTowaru> m_wczytane; // WczytajTowary's reads by goods item

    std::unique_ptr<TRegAccess> m_greg;
    std::unique_ptr<TRegAccess> m_lreg;
    std::unique_ptr<TdmZapNaglTR> dmNaglTR;
    std::unique_ptr<warehouse::TdmBarMagazyn> m_towaryZlozone;

    TDokRekord m_naglowek;
    QList<TDokRekord> m_pozycje;
    QList<TPozSprz> m_poz;
    int m_biezaca = -1;
    QList<TFormaPlDokRozch> m_formyPl;
    int m_formaPlKursor = -1;
    bool m_blokadaStanow = false;
    // The transaction header's key drawn with the save's locks (0: none), its
    // insert then sent with the positions.
    qint32 m_kluczNaglTr = 0;
    // The same for a new header (0: none, or written on its own).
    qint32 m_kluczNagl = 0;
    // The last header insert's text and the columns it was made for: the
    // next document with the same columns sends the same text.
    mutable QStringList m_naglowekSqlKolumny;
    mutable QString m_naglowekSql;
    // The lots the save's locks took (an array's text), which the position
    // function then reads without locking again; empty when the save took
    // no locks ahead (outside a transaction) and the function locks them.
    QString m_partieZablokowane;
    // The locks' savepoint is open: the save's rows were locked in it and are
    // written in it (a row written by another subtransaction than the one
    // that locked it keeps both in a multixact).
    bool m_punktBlokady = false;
    QString m_numerDrukFisk;
    TUstawieniaZapisu m_ustZapisu;
    // What the save was doing, for the error logs: the text is made only
    // when one of them is written.
    std::function<QString()> m_kontekst;
    // The statements of every save, prepared once per data module.
    db::StatementCache m_zapytania;
    std::unique_ptr<db::TDokNrGen> m_generatorNr;
    // The fiscal rule's answers of the settings-based manager, by document
    // kind, referenced kind and payment-form type.
    QHash<QString, bool> m_fiskalizacja;
};

} // namespace vask::sales
