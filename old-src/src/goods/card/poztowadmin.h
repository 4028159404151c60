#pragma once

// The logic of the goods catalogue browser and chooser: the filter boxes,
// the order, the two lists (one row per item, one per goods barcode) built
// from fixed fragments with the group and department bound, the search box,
// the delete checks and the proposed kind of a new item. The list is read
// in pages as it is shown, never whole. The windows only mirror it.

#include "core/ui/vxlquery.h"
#include "core/util/currency.h"
#include "goods/card/gtu.h"

#include <QHash>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <array>
#include <functional>
#include <memory>
#include <optional>

namespace vask::goods {

class TModulPozTow;

struct TFiltrPozTow
{
    bool Artykuly = true, Paliwa = true, PPN = true, Uslugi = true, Surowce = true, TowZlozone = true,
         Komplety = true, OpakZwrotne = true;
    bool Prasa = true;
    bool TowaryNP = false;
    bool StanyZerowe = true;
    bool Premiowane = false;
    bool PozaCentrala = false;
    bool PokazUsuniete = false;
    qint32 DzialID = 0;  // the tree's selection; 0 none
    qint32 GrupaID = 0;
};

enum TKolejnoscPozTow { KolNazwa = 0, KolIndeks = 1, KolKodKresk = 2, KolCena = 3, KolVAT = 4 };

// Captions and messages of the browser, texts by key of section
// "dlgPozTowAdmin"; the Polish defaults until WczytajTeksty runs. The chooser
// never reads them and keeps its own column titles.
struct TTekstyPozTowAdmin
{
    QString Caption = QStringLiteral("Kartoteka pozycji towarowych");
    // Column titles.
    QString ColNazwa = QStringLiteral("Nazwa");
    QString ColIndeks = QStringLiteral("Indeks tow.");
    QString ColCena = QStringLiteral("CenaSprz");
    QString ColVAT = QStringLiteral("Stawka VAT");
    QString ColSWW = QStringLiteral("PKWiU / Kod CN");
    QString ColIlosc = QStringLiteral("Ilość");
    QString ColKodKresk = QStringLiteral("Kod kreskowy");
    QString ColMarza = QStringLiteral("Marża");
    QString ColZakupNetto = QStringLiteral("Zakup netto");
    // The barcode list's name column; the chooser shortens it.
    QString ColNazwaKody = QStringLiteral("Nazwa");
    // Order names.
    QString SortNazwa = QStringLiteral("Nazwa");
    QString SortIndeks = QStringLiteral("Indeks towarowy");
    QString SortKodKresk = QStringLiteral("Kod kreskowy");
    QString SortCena = QStringLiteral("Cena");
    QString SortVAT = QStringLiteral("Stawka VAT");
    // Boxes.
    QString CbArtykuly = QStringLiteral("Artykuły");
    QString CbPrasa = QStringLiteral("Prasa");
    QString CbPaliwa = QStringLiteral("Paliwa");
    QString CbPlynyEksp = QStringLiteral("Płyny eksp.");
    QString CbPPN = QStringLiteral("PPN");
    QString CbUslugi = QStringLiteral("Usługi");
    QString CbKomplety = QStringLiteral("Komplety");
    QString CbSurowce = QStringLiteral("Surowce");
    QString CbZlozone = QStringLiteral("Tow. złożone");
    QString CbOpakowania = QStringLiteral("Opak. zwrotne");
    QString CbTowaryNP = QStringLiteral("Towary NP");
    QString CbStanyZerowe = QStringLiteral("Stany zerowe");
    QString CbPremiowane = QStringLiteral("Premiowane");
    QString CbPozaCentrala = QStringLiteral("Poza centralą");
    QString CbPokazUsuniete = QStringLiteral("Pokaż usunięte");
    // Actions.
    QString AcNowa = QStringLiteral("&Nowa");
    QString AcEdytuj = QStringLiteral("&Edytuj");
    QString AcPokaz = QStringLiteral("&Pokaż");
    QString AcUsun = QStringLiteral("&Usuń");
    QString AcPrzywroc = QStringLiteral("P&rzywróć");
    QString AcEdytujGTU = QStringLiteral("Edytuj GTU");
    QString AcNarzutGrupy = QStringLiteral("Narzut grupy");
    QString AcNarzutPozycji = QStringLiteral("Narzut pozycji");
    QString AcCenaBazowa = QStringLiteral("Cena bazowa");
    QString AcZaznaczWszystko = QStringLiteral("Zaznacz wszystko");
    QString AcZamknij = QStringLiteral("&Zamknij");
    // The delete checks, each after the item's name in double quotes and a
    // space; the fuel question goes around the name.
    QString StanMag = QStringLiteral("posiada stan magazynowy !!!");
    QString StanMagPytanie = QStringLiteral("posiada stan magazynowy !!! Czy chcesz usunąć tą pozycję ?");
    QString PaliwoPytanie1 = QStringLiteral("Usunięcie");
    QString PaliwoPytanie2 = QStringLiteral("może spowodować zatrzymanie pracy dystrybutorów. Czy chcesz usunąć to paliwo ?");
    QString SurowiecWRecepturze = QStringLiteral("Surowiec jest składnikiem towaru złożonego. Usunięcie nie jest możliwe !!!");
    QString Gotowe = QStringLiteral("Gotowe");

    // Reads the section anew over the defaults; without a texts manager the
    // defaults hold.
    void Wczytaj();
};

// The VAT column: in the item list "ZW " and the letter for the exempt rate
// (symbol 64), else the rate by "0.##", " % " and the letter; in the barcode
// list the symbol as stored.
QString TekstVAT(qint32 symbol, Currency procent, bool listaKodow);

// The order a click on a column title chooses: name, index and price have
// one; -1 for any other column.
enum TKolumnaPozTow { KlNazwa, KlIndTow, KlKodKresk, KlVAT, KlCS, KlZakupNetto, KlMarza, KlSWW, KlIlosc, KlID, KlCID };
int KolejnoscKolumny(TKolumnaPozTow kolumna);
// The grid's columns of an order; ID, and CID when 'cid', only in the name
// order.
QList<TKolumnaPozTow> KolumnyListy(int kolejnosc, bool cid);

struct TWierszPozTow
{
    qint32 ID = 0;
    qint16 TypPozTow = 0;
    QString Nazwa;
    QString IndTow;
    QString KodKresk;     // the barcode list only
    Currency CS;
    Currency ZakupNetto;
    Currency Marza;
    QString SWW;
    Currency Ilosc;
    Currency VatProcent;
    qint32 VatSymbol = 0;
    qint32 CentralaID = 0;
};

// The filter clause appended to both lists; the group or department goes
// into 'binds'.
QString KlauzulaFiltra(const TFiltrPozTow &f, QVariantMap *binds);

// The statement of the list of an order, without an ORDER BY: the browse
// query orders it by 'sortField' and then 'keyField' (the item, or in the
// barcode list the barcode row) and reads it in keyset pages. In the name
// order 'szukaj' keeps the items whose name starts with it, in any case.
struct TZapytanieListy
{
    QString sql;
    QVariantMap binds;
    QString sortField;
    QString keyField;
};
TZapytanieListy ZapytanieListy(const TFiltrPozTow &f, int kolejnosc, const QString &szukaj = {});

// The list shown: the browse query of the list's statement, holding a few
// pages of it. Its columns are the grid's of the order, shown as the grid
// shows them (money by its mask, the VAT text); the edit role gives the
// column's own value.
class TListaPozTow : public TVxlQuery
{
public:
    explicit TListaPozTow(QObject *parent = nullptr);

    // The grid's columns and their titles; they take effect at the next Open.
    void UstawKolumny(const QList<TKolumnaPozTow> &kolumny, const QStringList &tytuly, bool listaKodow);
    const QList<TKolumnaPozTow> &Kolumny() const { return m_kolumny; }
    // A row held, decoded.
    TWierszPozTow Wiersz(int row) const;

    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    QVariant pole(int row, TKolumnaPozTow kolumna) const;
    QVariant pole(int row, const QString &nazwa) const;

    QList<TKolumnaPozTow> m_kolumny;
    QStringList m_tytuly;
    bool m_listaKodow = false;
    QHash<QString, int> m_pola; // the statement's columns by name, found at each opening
};

class TPozTowAdmin
{
public:
    explicit TPozTowAdmin(QSqlDatabase session);
    ~TPozTowAdmin();

    TFiltrPozTow Filtr;
    int Kolejnosc = KolNazwa;
    // The search box's text; in the name order the list holds only the items
    // whose name starts with it.
    QString TekstSzukania;
    // The name order shows the head-office key (the box "Poza centralą" is offered).
    bool KolumnaCID = false;
    TModulPozTow *ControlObj = nullptr; // not owned; none in the chooser

    bool SortByKodKresk() const { return Kolejnosc == KolKodKresk; }
    // Re-reads the list shown from its first page; false with the error
    // shown when it failed.
    bool Odswiez();
    // The browse query behind the grid: it lives as long as this object and
    // is re-opened by every refresh.
    TListaPozTow *Lista() const { return m_lista.get(); }
    // The rows the list holds now (a few pages of it, not necessarily from
    // its start), decoded.
    QList<TWierszPozTow> Wiersze() const;
    // The current row of the rows held, -1 on an empty list.
    int Biezacy() const;
    void UstawBiezacy(int row);
    std::optional<TWierszPozTow> BiezacyWiersz() const;

    // The search box: in the name order the text restricts the list (read
    // again from its start), in the others the first row that starts with
    // it (the price and the VAT as shown) becomes the current one. False
    // when nothing matches; the list is then left as it was, apart from the
    // name order's restriction.
    bool Szukaj(const QString &tekst);

    // Re-reads and moves to the row of the item.
    void Ustaw(qint32 id);
    // Moves to the item of a goods barcode; another code changes nothing.
    void SetOnBarCode(const QString &kod);

    QString NapisUsun() const;
    qint16 ProponowanyTyp() const;
    // "Nowa", "Edytuj", "Pokaż" through the module.
    void Nowa();
    void Edytuj();
    void Pokaz();
    // The stock and raw-material checks, then the module's delete and a
    // reopening; while deleted items are shown, the restore.
    void Usun();
    // True when the current item may be deleted; shows the refusals.
    bool SprawdzUsuniecie(const TWierszPozTow &w);
    // The group markup needs a group chosen in the tree.
    bool NarzutGrupyDostepny() const { return Filtr.GrupaID > 0; }

    TTekstyPozTowAdmin Teksty;
    // A column's title in the list shown.
    QString TytulKolumny(TKolumnaPozTow kolumna) const;

    // Rows selected among the rows held; the view keeps it.
    QList<int> Zaznaczone;
    // Set by "Zaznacz wszystko": the selection is every row of the list, also
    // those not held (while Zaznaczone is not empty); a refresh or a new
    // selection in the view clears it.
    bool ZaznaczoneWszystkie = false;
    // "Zaznacz wszystko": every row selected, back to the first.
    void ZaznaczWszystko();
    // The items of the selected rows; the current row becomes the selection
    // when none is selected.
    QList<qint32> ZaznaczoneID();

    // The GTU dialog: fills the ticked groups and answers 11 "Dodaj grupy",
    // 12 "Usuń grupy", anything else to leave.
    std::function<int(std::array<bool, LiczbaGrupGTU> *zaznaczone)> OknoGTU;
    // "Edytuj GTU": the ticked groups set (11) or cleared (12) on every
    // selected item in one transaction, the others kept; "Gotowe" after it.
    // False when nothing was changed (empty list, dialog left, an error shown).
    bool EdytujGTU();

private:
    bool przejdzDoPierwszego(const QString &tekst);

    QSqlDatabase m_db;
    std::unique_ptr<TListaPozTow> m_lista;
    TZapytanieListy m_zapytanie; // the statement of the list shown
};

} // namespace vask::goods
