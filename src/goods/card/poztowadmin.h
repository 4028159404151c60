#pragma once

// The logic of the goods catalogue browser and chooser: the filter boxes,
// the order, the two lists (one row per item, one per goods barcode) built
// from fixed fragments with the group and department bound, the delete
// checks and the proposed kind of a new item. The windows only mirror it.

#include "core/util/currency.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QVariantMap>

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

private:
    QSqlDatabase m_db;
    QList<TWierszPozTow> m_wiersze;
};

} // namespace vask::goods
