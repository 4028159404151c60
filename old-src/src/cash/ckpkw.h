#pragma once

// The cash window's controller: the context TcKPKW shared by the browser and
// the document dialogs, the save of a new KP/KW with its checks, the card
// payment on the terminal, the fleet authorisation and limit raise, the
// voucher cancellation, and the print and display of stored documents. No
// widgets: the dialogs come in through the window object TwKPKW, the peers
// through TKPKWSrodowisko, so every step can be driven by a test.

#include "cash/ekpkw.h"
#include "core/ui/controlobj.h"
#include "core/util/clock.h"
#include "core/util/currency.h"
#include "core/util/uzytkownikdesc.h"
#include "devices/cards/vxlflotaklient.h"
#include "devices/fiscal/payterm/paymentconfirmation.h"

#include <QDateTime>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace vask {
class TRegAccess;
}
namespace vask::devices {
class TPayTermRestManager;
class TFiskRestManager;
} // namespace vask::devices
namespace vask::loyalty {
class TdmVxlBony;
}

namespace vask::cash {

class TcKPKW;
class TdmKPKWEngine;

// Printouts of a cash document.
inline constexpr quint16 WydrukKPKW = 39;
inline constexpr quint16 WydrukKPKW6 = 52;
inline constexpr quint16 WydrukPrzelew = 83;
inline constexpr quint16 WydrukKWKPNaFiskalnej = 211;

// The record the cash-document printouts are given.
struct TParamWydrukuKPKW
{
    qint32 DokID = 0;
    bool Stacja = true;            // owner 0
    qint32 SzerokoscPapieru = 57;  // printout 211: the fiscal printer's paper
};

// Rate kinds of a currency row the user may pick (TcKPKW::PrawaKursow).
namespace PrawoKursu {
inline constexpr quint8 Aktualny = 1;
inline constexpr quint8 Uzytkownika = 2;
inline constexpr quint8 Zakupu = 4;
} // namespace PrawoKursu

// Rate kinds of a currency row (TypKursu).
namespace TypKursu {
inline constexpr qint32 PLN = 0;
inline constexpr qint32 Aktualny = 1;
inline constexpr qint32 Uzytkownika = 2;
inline constexpr qint32 Zakupu = 3;
} // namespace TypKursu

// One currency row of the document being entered.
struct TPozWalutyKPKW
{
    qint32 ID = 0;
    qint32 WalID = 0;     // 0 PLN
    Currency Kurs;
    Currency Ilosc;
    QString Nazwa;
    QString Uwagi;        // the position's description
    qint32 TypKursu = 0;
    QString skrot;
    // Kurs x Ilosc ",0.0000", or "-" for a rate of 0.
    QString Wartosc() const;
    Currency WartoscPLN() const;
};

// The currency rows of the document being entered (vtPozWaluty).
class TdmKWKPWaluty
{
public:
    qint32 GenPozID() { return ++m_licznik; }
    std::vector<TPozWalutyKPKW> &Wiersze() { return m_wiersze; }
    const std::vector<TPozWalutyKPKW> &Wiersze() const { return m_wiersze; }
    void Wyczysc() { m_wiersze.clear(); }
    // The row with that id, appended when there is none.
    void Zapisz(const TPozWalutyKPKW &w);
    void Usun(qint32 ID);
    Currency Suma() const;
    // Fills the rows from stored document 'DokID' of table NAGLDOKKASA (the
    // positions with their currency rows, a PLN row for one without); false
    // without a header or positions.
    bool OdczytajDok(const QSqlDatabase &db, qint32 DokID);

private:
    std::vector<TPozWalutyKPKW> m_wiersze;
    qint32 m_licznik = 0;
};

// The fleet card read in the dialog.
struct TRecKPKWFlota
{
    QString NumerKartyFlotowej;
    QString PinKarty;
    qint32 Karta_RecID = 0;
    qint32 Karta_TableID = 0;
    qint32 Karta_DokKas = 0;
    QString Karta_Odbiorca;
    bool Karta_FlotaON = false;
    bool AutoryzacjaOK = false;
};

// The window object: message boxes, the waiting window and the dialogs.
class TwKPKW
{
public:
    virtual ~TwKPKW() = default;
    virtual void Informacja(const QString &text) = 0;
    virtual bool Pytanie(const QString &text) = 0;
    virtual void PokazCzekaj(const QString &text) = 0;
    virtual void UkryjCzekaj() = 0;
    // The document dialog; true when closed with OK.
    virtual bool EdytujDokument(TcKPKW &ctx, TeKPKW &doc, bool edycja) = 0;
    // The cash documents browser on the context.
    virtual void PokazListe(TcKPKW &ctx) = 0;
    // The position dialog on a name and an amount; true on OK.
    virtual bool EdytujKwote(QString &nazwa, Currency &kwota) = 0;
    // PLN or a foreign currency; false on Cancel.
    virtual bool WybierzRodzajWaluty(qint32 TypDok, bool &PLN) = 0;
    // The currency-row dialog on 'w' (in/out); true on OK.
    virtual bool EdytujWalute(TcKPKW &ctx, TPozWalutyKPKW &w, qint32 TypDok, bool edycja, bool nowa) = 0;

    // The last rate type of a currency row; the purchase rate at first.
    qint32 OstatniTypKursu = TypKursu::Zakupu;
};

// What the controller uses of the program. Null members are the program's own.
struct TKPKWSrodowisko
{
    QSqlDatabase Sesja;                // the main session
    db::TStorageAccess *Pula = nullptr; // the document objects' accessors
    TRegAccess *Globalne = nullptr;    // station settings
    TRegAccess *Lokalne = nullptr;     // workstation settings
    const Clock *Zegar = nullptr;
    std::function<TRecUzytkownikDesc()> Uzytkownik;
    std::function<qint32()> BiezacaKasa;
    // The till's PLN cash; false when it cannot be told.
    std::function<bool(qint32 KasaID, Currency &stan)> StanKasy;
    // The system clock is fit for a new document.
    std::function<bool(const QDateTime &)> CzasDokumentu;
    bool Wielowalutowosc = false;

    std::function<std::unique_ptr<devices::TdmVxlFlotaKlient>()> FlotaKlient;
    std::function<std::unique_ptr<devices::TKPStacjaRest>()> StacjaRest;
    devices::TOdczytajKarteFloty OdczytajKarteFloty;
    std::function<std::unique_ptr<loyalty::TdmVxlBony>(const QSqlDatabase &)> Bony;

    // The terminal facade and the choice of this workstation's terminal
    // (true with the facade's worker set).
    std::function<std::unique_ptr<devices::TPayTermRestManager>()> Terminal;
    std::function<bool(devices::TPayTermRestManager &)> WybierzTerminal;
    devices::TFiskRestManager *Fiskalna = nullptr;
    // Window messages while waiting.
    std::function<void()> Przetwarzaj;

    // Printing: a template on the sale printer (the print's result), a
    // template filled into lines for the fiscal printer (its result), and the
    // transfer form from the report template (false with the reason).
    std::function<bool()> JestDrukarka;
    std::function<int(quint16 id, TParamWydrukuKPKW &p)> DrukujSzablon;
    std::function<int(quint16 id, TParamWydrukuKPKW &p, QStringList &linie)> SzablonDoLinii;
    std::function<bool(qint32 DokID, QString &blad)> DrukujPrzelewRaport;

    // The shared contractor picker (the contractors' module fills it): the
    // chosen id, 0 when none.
    std::function<qint32(QObject *parent)> WybierzKontrahenta;

    // An operations-log entry.
    std::function<void(const QString &kategoria, const QString &opis)> LogOperacji;
    QString TytulAplikacji;
};

// The cash window's texts (section cKPKW).
struct TKPKWTeksty
{
    QString sKPKWBrakPozycji = QStringLiteral("Nie wprowadzono żadnych pozycji dokumentu!");
    QString sKPKWBrakKontrah = QStringLiteral("Nie wprowadzono nazwy kontrahenta!");
    QString sKPKWCzyDrukowac = QStringLiteral("Czy chcesz wydrukować wybrany dokument?");
    QString sKPKWCzyZapisac = QStringLiteral("Zapisać dokument ?");
    QString sKPKWTxtNieMoznaZapisacNaglowka = QStringLiteral("Zapis KPKW - nie można zapisać nagłówka dokumentu !");
    QString sKPKWTxtNieZapisano = QStringLiteral("Dokument nie został zapisany.");
    QString sKPKWTxtCzyUsunac = QStringLiteral("Czy na pewno chcesz usunąć pozycję?");
    QString WKPKWTxtBrakPrawa = QStringLiteral("Użytkownik nie posiada praw do wystawiania dok KP i KW dla walut !");
    void Wczytaj();
};

// The program's own peers: the main session, the process-wide settings,
// the template printer on the sale printer, the transfer report, the fiscal
// printer, the terminal chosen among this workstation's.
TKPKWSrodowisko ProgramoweSrodowiskoKPKW();

// The fleet result's text; empty for a granted or unknown result.
QString TekstWynikuAutoryzacjiFloty(int wynik);
// Why a fleet customer's KW is refused where no fleet client is installed,
// and what a fleet KP says where no limit service is.
QString TekstKWFlotyBezKlienta();
QString TekstLimituFlotyBezUslugi();

class TcKPKW : public TControlObj
{
public:
    TcKPKW(TKPKWSrodowisko srodowisko, std::unique_ptr<TwKPKW> okno);
    ~TcKPKW() override;

    void Uruchom() override { UruchomKPKW(); }
    TControlObj *Zamknij() override
    {
        ZwolnijKPKW();
        return this;
    }

    // Prepares the context and opens the browser; nothing without the rights.
    void UruchomKPKW();
    // The same preparation without the browser; false, after the rights
    // message, for a user who may issue neither KP nor KW.
    bool InicjujKPKW();
    void ZwolnijKPKW();

    // Enters, checks, saves and prints one new cash document: type 8 or 9,
    // owner, till (0 the current one). Answers the saved id, 0 when nothing
    // was saved.
    qint32 ZapiszDokumentKPKW(qint32 TypDok, qint32 Wlasciciel = 0, qint32 KasaID = 0);
    void PokazDokumentKPKW(qint32 DokID, qint32 Wlasciciel = 0);
    void DrukujKPKW(qint32 DokID, qint32 Wlasciciel = 0);

    // --- Used by the dialogs ---
    bool ZaplacKPTerminalem(TeKPKW &doc, QString &blad);
    bool PolaczZCentrala(QString &blad);
    bool SprawdzKarteFloty(const QString &NumerKarty);
    void WyczyscKarteFloty();
    Currency SumaPozycjiWalutowych() const { return Waluty.Suma(); }
    bool SprawdzPrawo(int sekcja, quint32 maska) const;
    // Positions of the dialog (plain or currency rows by the setting).
    void NowaPozycjaKPKW(TeKPKW &doc);
    void EdytujPozycjeKPKW(TeKPKW &doc, TePozKPKW *poz);
    void UsunPozycjeKPKW(TeKPKW &doc, TePozKPKW *poz);
    // 'nowa': a new row; else the row with id 'ID'.
    void EdytujPozycjeWalutowa(TeKPKW &doc, bool nowa, qint32 ID = 0);
    bool SprawdzDokumentKPKW(TeKPKW &doc);
    // The KW's cash check before the question; false: refused.
    bool SprawdzSaldoKW(TeKPKW &doc);

    TKPKWSrodowisko &Srodowisko() { return m_env; }
    TwKPKW &Okno() { return *m_okno; }
    db::TStorageAccess &Pula();

    // The context's state.
    TKPKWTeksty Teksty;
    TdmKWKPWaluty Waluty;
    std::unique_ptr<devices::TdmVxlFlotaKlient> FlotaKlient;
    qint32 IDBonuDoAnulowania = 0;
    quint8 PrawaKursow = 0;
    TRecKPKWFlota KartaFloty;
    devices::TPaymentConfirmationPrintout PotwierdzenieTerminala;
    QString TerminalWorkerID = QStringLiteral("0");
    qint16 SzerokoscWydruku = 0;

private:
    void przygotuj();
    QString czytajTekst(const QString &sekcja, const QString &klucz, const QString &def) const;
    bool globalBool(const QString &sekcja, const QString &nazwa, bool def) const;
    bool lokalBool(const QString &sekcja, const QString &nazwa, bool def) const;
    void logZapisu(const QString &text) const;
    // A KW to a fleet customer (head-office id) of an amount other than 0.
    bool kwFlotowaBezKlienta(TeKPKW &doc, qint32 W);
    void PrzepiszPozycjeKPKW(TdmKPKWEngine &eng, TeKPKW &doc);
    void AutoryzujKWFlota(const QString &karta, QString &pin, Currency kwota);
    void PowiekszLimitFlotyZKP(qint32 KontrahIDC, const QString &opis, const QString &kod, qint32 stacja,
                               Currency kwota);
    void AnulujBonKPKW(TdmKPKWEngine &eng);
    void wycofajPlatnoscTerminalem();
    bool czekajNaTerminal(devices::TPayTermRestManager &t);
    void drukujPotwierdzenieTerminala(devices::TPayTermRestManager &t);
    std::unique_ptr<devices::TPayTermRestManager> m_terminalWybrany;
    Currency m_kwotaTerminala;

    TKPKWSrodowisko m_env;
    std::unique_ptr<TwKPKW> m_okno;
    std::unique_ptr<db::TStorageAccess> m_pula;
    QString m_plikLogu;
};

} // namespace vask::cash
