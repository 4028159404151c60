#pragma once

// The logic of the goods item card: what each control shows and allows for
// the item, the reactions to editing, the barcode and packaging actions, the
// confirm steps and the transfer of the controls back into the record, and
// the stores the goods module calls after the item is saved. The window
// (TfEdPozTow) only mirrors TPolaKarty and TWidokKarty and forwards actions.
//
// Messages and questions go through the prompt; the small dialogs the
// actions open come in TDialogiKarty, so the logic runs without a window.

#include "core/util/clock.h"
#include "core/util/currency.h"
#include "db/records/odapoztow.h"
#include "goods/card/dmedpoztow.h"
#include "goods/card/gtu.h"
#include "goods/card/modulpoztow.h"
#include "goods/card/stronakarty.h"
#include "goods/pickers/wybpoztow.h"

#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>

#include <array>
#include <functional>
#include <memory>
#include <optional>

namespace vask {
class TRegAccess;
struct TStationVars;
}

namespace vask::goods {

// The settings the card reads when it is created (Part of the card's own
// texts: the defaults are the system's).
struct TUstawieniaKarty
{
    bool Premiowane = false;                      // Sprzedaz\Premiowane
    bool VeloxPunkty2ObliczanieWgMnoznik = false; // Sprzedaz
    bool Opakowania = false;                      // Siec\StacjaKonf\Opakowania
    bool OpakowaniaJednorazowe = false;           // Siec\StacjaKonf\OpakowaniaJednorazowe
    bool CentralaCennik = false;                  // DoCentrali\Centrala and \Cennik both on
    bool Myjnia = false;                          // Myjnia\Myjnia
    Currency DomyslnaWartoscBonu = Currency::fromInt(10); // Myjnia\domyslnaWartoscBonu
    bool KopiujNazwaSkrDoNazwa = false;           // AdmPozTow\KopiujNazwaSkrDoNazwa
    qint32 UzytkownikID = 0;                      // the logged-in user
    // Documents dated before this are not shown (the station's access limit).
    std::optional<QDateTime> DostepDoDokumentowOdDaty;
};

// Reads them from the global settings (the defaults without them), the
// logged-in user, and the access limit from the station variables when given
// and in force.
TUstawieniaKarty CzytajUstawieniaKarty(const TStationVars *vars = nullptr);

// The subtype radio group.
enum class TPodTyp { Brak = 0, Prasa = 1, TowarNP = 2 };

// The fields of the card as the controls hold them.
struct TPolaKarty
{
    QString Nazwa;
    QString NazwaSkr;
    QString Indeks;
    QString SWW;
    QString KodWiodacy;
    QString KodEksportu;
    QString Komunikat;
    QString IndeksSpot;
    QString Uwagi;
    Currency MaksRabat;     // per unit
    bool SplitPayment = false;
    TPodTyp PodTyp = TPodTyp::Brak;
    qint32 IloscDniWaznosci = 0;
    qint32 JedSprzID = 0;
    qint32 ZalID = 0;       // the unit dependency, 0 "Bez zależności"
    qint32 JedZakID = 0;
    qint32 VATID = 0;
    qint32 DzialID = 0;
    qint32 GrupaID = 0;
    qint32 GrWgWlasciciela = 0;
    qint32 UTAID = 0;
    QString UTANazwa;
    qint32 DKVID = 0;
    QString DKVNazwa;
    qint32 Cecha1 = 0;
    QString Cecha1Nazwa;
    qint32 Cecha2 = 0;
    QString Cecha2Nazwa;
    Currency MnoznikPKT;
    QString Pylon;
    Currency StanMin;
    Currency StanMax;
    Currency StanAkt;
    Currency Zamowiono;
    Currency Marza;         // per cent
    Currency CenaBazowa;    // fixed base net price
    bool OtwartaCena = false;
    bool NaWage = false;
    bool DoKuchni = false;
    bool Premiowany = false;
    qint32 DecNum = 0;
    Currency BonWartosc;
    int PrzelCenyTyp = -1;  // the converter entry, -1 none
    Currency PrzelCenyIlosc;
    // Option boxes.
    bool Pelnoletnosc = false;      // 1
    bool Ulubione = false;          // 2
    bool WymuszonyWybor = false;    // 4
    bool Grafika = false;           // 8
    bool Konwertowany = false;      // 16
    bool Doladowanie = false;       // 64
    bool Liczniki = false;          // 256
    bool BlokadaCeny = false;       // 1024, shown only
    bool Jednorazowe = false;       // 2048
    bool OdwrotneObciazenie = false; // 4096
    std::array<bool, LiczbaGrupGTU> GTU{};
    qint32 OpakowanieId = 0;
    QString OpakowanieNazwa;
    qint32 JednorazoweId = 0;
    QString JednorazoweNazwa;
};

// What the window shows, enables and writes besides the fields.
struct TWidokKarty
{
    bool TylkoZamknij = false;      // only "&Zamknij"; pages 1 and 2 disabled
    bool JedSprzEnabled = true;
    bool ListaAsoVisible = false;
    bool DoladowanieEnabled = false;
    bool LicznikiEnabled = false;
    bool BlokadaCenyVisible = false;
    bool PrecyzjaVisible = false;
    bool PrecyzjaEnabled = false;
    bool StronaStanyVisible = true;
    bool StronaPrzychodyVisible = true;
    bool StronaRozchodyVisible = true;
    bool StronaKompletyVisible = false;
    bool StronaZlozonyVisible = false;
    bool StronaZlozonyEnabled = false;
    bool StronaKompletyEnabled = false;
    bool WinietaVisible = false;
    bool KonwerterVisible = false;
    bool ZaleznoscEnabled = true;
    bool EdytujKodVisible = true;
    bool IndeksEnabled = true;
    bool UsunKodWiodacyVisible = true;
    bool PrasaEnabled = false;
    bool TowarNPEnabled = false;
    bool PodTypEnabled = false;
    bool DniEnabled = false;
    bool MnoznikVisible = false;
    bool OtwartaCenaVisible = false;
    bool PremiowaneVisible = false;  // the box, the message label and field
    bool OpakowanieVisible = false;
    bool JednorazoweRowVisible = false;
    bool OpcjaJednorazoweVisible = false;
    bool OpcjaJednorazoweEnabled = false;
    bool GTUEnabled = false;
    bool PylonEnabled = false;
    bool StanAktEnabled = true;
    bool NazwaFocus = false;
    int StanDecimals = 0;            // decimals of the stock fields
    int NazwaMaxLength = 59;
    int WysokoscMniejsza = 0;        // pixels the card is made lower by
    QString Naglowek;                // "Typ pozycji towarowej : Artykuł"
    QString CID;                     // "CID: 5" or empty
    QString IDTekst;                 // "ID: 12"
    QString Caption;
};

// The dialogs the actions open; each answers false when cancelled.
struct TDialogiKarty
{
    // The barcode dialog: code and quantity in and out, valid = the check
    // digit fits.
    std::function<bool(QString &kod, qint32 &ilosc, bool &valid)> PodajKodKreskowy;
    // "Nr. Decyzji Protokoły".
    std::function<bool(QString *nr)> PodajNrDecyzji;
    // The goods chooser, positioned on 'biezacy'.
    std::function<bool(const TParametryWybPozTow &p, qint32 biezacy, qint32 *id, QString *nazwa)> WybierzPozTow;
};

// The rows of the issue type box in order and the kind each stands for.
const QList<QPair<QString, qint32>> &TypyRozchodow();
// The converter's unit names in list order.
const QStringList &JednostkiPrzelicznika();
// The kind's header text ("Paliwo", ... "Towar Złożony").
QString TekstTypuPozTow(int typ);
// A text of the card's section dlgEdPozTow.
QString TekstKarty(const QString &key, const QString &def);

class TKartaPozTow : public IEdytorPozTow
{
public:
    TKartaPozTow(QSqlDatabase session, TModulPozTow &modul, const TUstawieniaKarty &ustawienia,
                 const Clock &clock = systemClock());
    ~TKartaPozTow() override;

    TdmEdPozTow &Dane() { return m_dm; }
    TDialogiKarty Dialogi;

    // The dispenser server's workstation settings (DSERV); made on first use
    // unless set (not owned).
    void SetRejestrDSERV(TRegAccess *reg) { m_dserv = reg; }

    // Fills the card (steps 1 to 27).
    void SetData(const db::TRecPozTow &rec, bool aNowy, bool aCanEdit);
    // Showing the card: the pylon position of a fuel, the pages supplied by
    // other libraries.
    void Pokaz();

    const db::TRecPozTow &Rekord() const { return m_rec; }
    bool Nowy() const { return m_nowy; }
    bool CanEdit() const { return m_canEdit; }
    bool MoznaEdytowac() const { return m_nowy || m_canEdit; }
    TPolaKarty Pola;
    const TWidokKarty &Widok() const { return m_widok; }

    // Lists behind the combo boxes.
    const QList<TSlownikPozycja> &JednostkiSprzedazy() const { return m_jedSprz; }
    const QList<TSlownikPozycja> &Zaleznosci() const { return m_zaleznosci; }
    const QList<TVatPozycja> &StawkiVAT() const { return m_vat; }
    QString NazwaJednostki(qint32 id) const;
    const QList<TKodKreskPozycja> &KodyKreskowe() const { return m_kody; }
    const QList<TPozMagWiersz> &PozMag() const { return m_pozMag; }
    QString NazwaDzialu() const;
    QString NazwaGrupy() const;

    // Editing reactions.
    void ZmianaNazwy(const QString &nazwa);
    void ZmianaNazwySkr(const QString &nazwa);
    void ZmianaJedSprz(qint32 id);   // also JedSprzID (write)
    void ZmianaZaleznosci(qint32 id);
    void ZmianaPodTypu(TPodTyp podTyp);
    void UstawDzial(qint32 dzialId);   // another department clears the group
    void UstawGrupe(qint32 dzialId, qint32 grupaId);
    void UstawWinieteDomyslna() { Pola.BonWartosc = m_ust.DomyslnaWartoscBonu; }
    void UstawOpcjeJednorazowe(bool on);

    // Barcodes (F5, F4, F8) and the leading code.
    void DodajKod();
    void EdytujKod(int wiersz);
    void UsunKod(int wiersz);
    void UstawKodWiodacyZWiersza(int wiersz);
    void UsunKodWiodacy();
    void ListaAsortymentowa();
    void RefreshBarCode();

    // Packaging links.
    void WybierzOpakowanie();
    void WyczyscOpakowanie() { Pola.OpakowanieId = 0; Pola.OpakowanieNazwa.clear(); }
    void WybierzJednorazowe();
    void WyczyscJednorazowe() { Pola.JednorazoweId = 0; Pola.JednorazoweNazwa.clear(); }

    // History pages: the first showing opens them; any change reopens.
    QDate PrzychOd, PrzychDo, RozchOd, RozchDo;
    QDate MinimalnaData() const { return m_minData; }
    int RozchTyp = 0;        // row of TypyRozchodow
    int RozchSortowanie = 0; // "Data", "Cena", "Typ dokumentu"
    void OtworzPrzychody();
    void OtworzRozchody();
    bool PrzychActive() const { return m_przychActive; }
    bool RozchActive() const { return m_rozchActive; }
    const QList<TPrzychodWiersz> &Przychody() const { return m_przych; }
    const QList<TRozchodWiersz> &Rozchody() const { return m_rozch; }
    void PokazPrzych(int wiersz);
    void PokazRozchod(int wiersz);

    // F2: the confirm steps; true closes the card with OK.
    bool Zatwierdz();
    // The card's fields into the record.
    void GetData(db::TRecPozTow &aRecPozTow);
    // Cancel or close without saving.
    void Anuluj();

    // The stores the goods module calls after the item was saved.
    bool ZapiszUwagi(qint32 ID, const QString &Uwagi);
    void ZapiszGTU(qint32 aPozTowID);
    void ZapiszOpakowanieId(qint32 PozTowId, qint32 OpakowanieId);
    void ZapiszJednorazoweId(qint32 PozTowId, qint32 JednorazoweId);
    qint32 OpakowanieZwrotneID() const { return Pola.OpakowanieId; }
    qint32 JednorazoweId() const { return Pola.JednorazoweId; }

    // The pages supplied by other libraries (null when none is installed or
    // the item's kind has no such page).
    IStronaKarty *StronaKompletu() const { return m_stronaKompletu.get(); }
    IStronaKarty *StronaZlozonego() const { return m_stronaZlozonego.get(); }

    // IEdytorPozTow
    db::TRecPozTow GetData() override;
    QString JednSprzedSkr() override;
    void UstawNazwe(const QString &nazwa) override { Pola.Nazwa = nazwa; }
    void UstawNazweSkr(const QString &nazwa) override { Pola.NazwaSkr = nazwa; }
    void UstawIndeks(const QString &indeks) override { Pola.Indeks = indeks; }
    void UstawKodKresk(const QString &kod) override { Pola.KodWiodacy = kod; }
    void WybierzJednostkeSprzedazy(const QString &skrot) override;
    void OdswiezKodyKreskowe() override { RefreshBarCode(); }

    // Called after every change the window must mirror.
    std::function<void()> OnZmiana;

private:
    bool wprowadzKod(QString &kod, qint32 &ilosc);
    void odswiezZaleznosci();
    int symbolVAT(qint32 vatId) const;
    qint32 vatOSymbolu(int symbol) const;
    void czytajPylon();
    void zapiszPylon();
    TRegAccess *dserv();
    void zmiana();
    void blad(const QString &text) const;
    bool pytanie(const QString &text, const QString &caption = QStringLiteral("Pytanie")) const;
    void zapiszLinkOpakowania(qint32 pozTowId, qint32 komponentId, bool zwrotne);

    QSqlDatabase m_db;
    TModulPozTow &m_modul;
    TUstawieniaKarty m_ust;
    const Clock &m_clock;
    TdmEdPozTow m_dm;
    db::TRecPozTow m_rec;
    bool m_nowy = false;
    bool m_canEdit = false;
    qint32 m_opcje = 0;       // RecPozTow_Opcje
    qint16 m_podTypOdczyt = 0;
    qint32 m_pozPylTmp = 0;
    bool m_przychActive = false;
    bool m_rozchActive = false;
    QDate m_minData;
    TWidokKarty m_widok;
    QList<TSlownikPozycja> m_jedSprz;
    QList<TSlownikPozycja> m_jedZak;
    QList<TSlownikPozycja> m_zaleznosci;
    QList<TVatPozycja> m_vat;
    QList<TKodKreskPozycja> m_kody;
    QList<TPozMagWiersz> m_pozMag;
    QList<TPrzychodWiersz> m_przych;
    QList<TRozchodWiersz> m_rozch;
    TRegAccess *m_dserv = nullptr;
    std::unique_ptr<TRegAccess> m_dservOwned;
    std::unique_ptr<IStronaKarty> m_stronaKompletu;
    std::unique_ptr<IStronaKarty> m_stronaZlozonego;
    bool m_zakonczone = false;
};

} // namespace vask::goods
