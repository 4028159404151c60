#pragma once

// The goods module's item checks and barcode rules: what an item must satisfy
// before it is written and how barcodes are bound to goods items. The goods
// card reaches them through its link to the module.

#include "core/util/clock.h"
#include "db/records/odapoztow.h"

#include <QSqlDatabase>
#include <QString>

#include <memory>

class QObject;


namespace vask {
struct TStationVars;
}

namespace vask::goods {

class IListaAso;

// What the module asks of and does to the open goods card.
class IEdytorPozTow
{
public:
    virtual ~IEdytorPozTow() = default;
    // The item as it stands in the card's controls.
    virtual db::TRecPozTow GetData() = 0;
    // The short name of the selected sales unit; empty when none is selected.
    virtual QString JednSprzedSkr() = 0;
    virtual void UstawNazwe(const QString &nazwa) = 0;
    virtual void UstawNazweSkr(const QString &nazwa) = 0;
    virtual void UstawIndeks(const QString &indeks) = 0;
    virtual void UstawKodKresk(const QString &kod) = 0;
    // Selects the sales unit of this short name and resets the unit
    // dependency choice.
    virtual void WybierzJednostkeSprzedazy(const QString &skrot) = 0;
    virtual void OdswiezKodyKreskowe() = 0;
};

// The station facts the rules depend on.
struct TUstawieniaPozTow
{
    qint32 TerminalID = 0;          // Siec\TerminalID of the workstation
    quint8 RodzajStacji = 2;        // see vask::RodzajStacji
    bool KodKreskWymagany = true;   // Siec\StacjaKonf\KodKreskWymagany
    bool SprawdzajKodEAN = true;    // Siec\StacjaKonf\SprawdzajKodEAN
    bool DoladowaniaTelPrzezTerminal = false; // Sprzedaz\DoladowaniaTelPrzezTerminal
    bool Opakowania = false;        // Siec\StacjaKonf\Opakowania
};

class TModulPozTow;

// The open goods card as the module's item operations use it.
class IKartaModulu
{
public:
    virtual ~IKartaModulu() = default;
    // Fills and shows the card modally; true when it was confirmed.
    virtual bool Wykonaj(const db::TRecPozTow &rec, bool nowy, bool zmiana) = 0;
    virtual void GetData(db::TRecPozTow &rec) = 0;
    // The pages' own rows, inside the save's transaction.
    virtual void ZapiszStrony(QSqlDatabase db, qint32 pozTowId) = 0;
    virtual void ZakonczStrony() = 0;
    virtual bool ZapiszUwagi(qint32 id) = 0;
    virtual void ZapiszGTU(qint32 id) = 0;
    virtual void ZapiszOpakowanieId(qint32 id) = 0;
    virtual void ZapiszJednorazoweId(qint32 id) = 0;
    virtual void RefreshBarCode() = 0;
    // A code read while the card shows its component picker or raw-material
    // dialog goes there; false when neither is shown.
    virtual bool PrzekazKod(const QString &kod) = 0;
};

// The module's window holder: the browser, the card, the small dialogs and
// the wait window.
class IOknaPozTow
{
public:
    virtual ~IOknaPozTow() = default;
    // The goods-kind dialog with 'typ' preselected; false when cancelled.
    virtual bool WybierzTyp(qint16 *typ) = 0;
    virtual std::unique_ptr<IKartaModulu> UtworzKarte(TModulPozTow &modul) = 0;
    // The browser re-reads its list and moves to the item.
    virtual void Ustaw(qint32 id) = 0;
    virtual void SetOnBarCode(const QString &kod) = 0;
    // The barcode dialog; false when cancelled.
    virtual bool PodajKodKreskowy(QString *kod, qint32 *ilosc) = 0;
    // The application is active and the browser or the card is its active
    // window.
    virtual bool OknoAktywne() = 0;
    virtual void Czekaj(const QString &tekst) = 0;
    virtual void KoniecCzekania() = 0;
};

// The station facts from the station variables, with SprawdzajKodEAN
// (Siec\StacjaKonf, default on) and DoladowaniaTelPrzezTerminal (Sprzedaz,
// default off) from the global settings; their defaults without them.
TUstawieniaPozTow CzytajUstawieniaPozTow(const TStationVars &vars);

inline constexpr qint32 TableIdPozTow = 2;

// Modes of the module.
enum TTrybModulu : qint32 {
    TrybPrzegladanie = 1,
    TrybNowa = 2,
    TrybEdycja = 4,
    TrybPokaz = 8,
    TrybWyborTypu = 16,
    TrybListaAso = 32,
    TrybZamkniety = 999,
};

class TModulPozTow
{
public:
    TModulPozTow(QSqlDatabase session, const TUstawieniaPozTow &ustawienia);
    ~TModulPozTow();

    // Members the card reads and writes.
    bool SprawdzajKodEAN = true;
    bool DoladowaniaTelPrzezTerminal = false;
    QObject *TowZlozonyEdit = nullptr; // not owned
    QObject *WybPozTow = nullptr;      // not owned
    qint32 EdytowanaPozTowID = 0;      // 0 while a new item is edited
    qint32 Tryb = 0;                   // 2 a new item, 32 while the list window is open

    void SetEditor(IEdytorPozTow *editor) { m_editor = editor; }
    IEdytorPozTow *Editor() const { return m_editor; }
    // The assortment list in use (listaAso() unless set).
    void SetListaAso(IListaAso *lista) { m_lista = lista; }

    const TUstawieniaPozTow &Ustawienia() const { return m_ust; }
    bool KodKreskowyObowiazkowy() const;
    // The RecID of the item's goods barcodes: minus the terminal number for
    // an item not saved yet.
    qint32 RecIdKodow(qint32 pozTowId) const;

    bool SprawdzPozycje(db::TRecPozTow &rec);
    bool SprawdzKodNaLiscieAso(const QString &kod);
    // True when the code was registered.
    bool DodajKodKreskowy(qint32 pozTowId, const QString &kod, qint32 ilosc);
    void UstawKodWiodacy(db::TRecPozTow &rec, const QString &kod, const QString &nrDecyzji);
    void PobierzZListyAso();
    bool DodajKodZListyAso(qint32 pozTowId, const QString &ean);
    bool SprawdzKodyIIndeks();

    // The item operations the browser calls.
    qint32 OstatniIndeks = 0;
    quint8 MetodaIndeksu = 0; // AdmPozTow\Metoda: 0 none, 1 "CFG", 2 "ID"
    void SetOkna(IOknaPozTow *okna) { m_okna = okna; } // not owned
    void SetClock(const Clock &clock) { m_clock = &clock; }
    // Reads the index settings (AdmPozTow\Metoda, \IndTow) and enters
    // browsing.
    void Uruchom();
    void Zamknij() { Tryb = TrybZamkniety; }
    void NowaPozycja(qint32 dzialId, qint32 grupaId, qint16 typ);
    void EdytujPozycje(qint32 id);
    void PokazPozycje(qint32 id);
    void UsunPozycje(qint32 id);
    void PrzywrocPozycje(qint32 id);
    void OdczytKodu(const QString &kod);
    QString NowyIndeks();
    // The save after the card closed; rec receives the new ID. False when
    // the writes failed: nothing of them stays.
    bool ZapiszPozycje(db::TRecPozTow &rec, bool nowy, bool zmiana, IKartaModulu *karta = nullptr);
    // The application lock of the item under the owner terminal + 1000.
    void ZablokujPozycje(qint32 id);
    void OdblokujPozycje(qint32 id);
    qint32 WlascicielBlokady() const { return m_ust.TerminalID + 1000; }

private:
    void otworzKarte(const db::TRecPozTow &rec, bool nowy, bool zmiana);
    bool czytaj(db::TRecPozTow &rec);
    bool zapiszRekord(db::TRecPozTow &rec, bool wstaw);
    bool pytanie(const QString &text) const;
    db::TData dzis() const;
    bool innaBlokada(qint32 id, bool *blad);

    IListaAso &lista() const;
    bool niezgodnoscOdrzucana(const QString &param1) const;
    void informacja(const QString &text) const;
    void blad(const QString &text) const;

    QSqlDatabase m_db;
    TUstawieniaPozTow m_ust;
    IEdytorPozTow *m_editor = nullptr;
    IListaAso *m_lista = nullptr;
    IOknaPozTow *m_okna = nullptr;
    IKartaModulu *m_karta = nullptr; // while the card is shown
    const Clock *m_clock = &systemClock();
};

} // namespace vask::goods
