#pragma once

// The logic of the goods catalogue browser and chooser: the filter boxes,
// the order, the two lists (one row per item, one per goods barcode) built
// from fixed fragments with the group and department bound, the delete
// checks and the proposed kind of a new item. The windows only mirror it.

#include "core/util/currency.h"
#include "goods/card/gtu.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QVariantMap>

#include <array>
#include <functional>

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
// The whole statement of the list for an order.
QString ZapytanieListy(const TFiltrPozTow &f, int kolejnosc, QVariantMap *binds);

class TPozTowAdmin
{
public:
    explicit TPozTowAdmin(QSqlDatabase session);

    TFiltrPozTow Filtr;
    int Kolejnosc = KolNazwa;
    TModulPozTow *ControlObj = nullptr; // not owned; none in the chooser

    bool SortByKodKresk() const { return Kolejnosc == KolKodKresk; }
    // Re-reads the list shown; false with the error shown when it failed.
    bool Odswiez();
    const QList<TWierszPozTow> &Wiersze() const { return m_wiersze; }
    int Biezacy = -1; // the current row, -1 on an empty list
    const TWierszPozTow *BiezacyWiersz() const;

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

    // Rows selected in the list (indexes of Wiersze()); the view keeps it.
    QList<int> Zaznaczone;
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
    QSqlDatabase m_db;
    QList<TWierszPozTow> m_wiersze;
};

} // namespace vask::goods
