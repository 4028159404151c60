#pragma once

// The goods module's item checks and barcode rules: what an item must satisfy
// before it is written and how barcodes are bound to goods items. The goods
// card reaches them through its link to the module.

#include "db/records/odapoztow.h"

#include <QSqlDatabase>
#include <QString>

class QObject;

namespace vask::app {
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
    quint8 RodzajStacji = 2;        // see app::RodzajStacji
    bool KodKreskWymagany = true;   // Siec\StacjaKonf\KodKreskWymagany
    bool SprawdzajKodEAN = true;    // Siec\StacjaKonf\SprawdzajKodEAN
    bool DoladowaniaTelPrzezTerminal = false; // Sprzedaz\DoladowaniaTelPrzezTerminal
};

// The station facts from the station variables, with SprawdzajKodEAN
// (Siec\StacjaKonf, default on) and DoladowaniaTelPrzezTerminal (Sprzedaz,
// default off) from the global settings; their defaults without them.
TUstawieniaPozTow CzytajUstawieniaPozTow(const app::TStationVars &vars);

inline constexpr qint32 TableIdPozTow = 2;

class TModulPozTow
{
public:
    TModulPozTow(QSqlDatabase session, const TUstawieniaPozTow &ustawienia);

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

private:
    IListaAso &lista() const;
    bool niezgodnoscOdrzucana(const QString &param1) const;
    void informacja(const QString &text) const;
    void blad(const QString &text) const;

    QSqlDatabase m_db;
    TUstawieniaPozTow m_ust;
    IEdytorPozTow *m_editor = nullptr;
    IListaAso *m_lista = nullptr;
};

} // namespace vask::goods
