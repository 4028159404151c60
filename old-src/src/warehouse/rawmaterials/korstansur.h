#pragma once

// Raw-material stock corrections: the receipt and issue rows the user builds
// against the counted stock, at most one row per raw material in each list,
// and the save of the receipts as one KS+ document in a transaction of its
// own, and the issues as one KS- through the bar sales engine, taken off
// the raw-material batches in another.

#include "core/util/clock.h"
#include "core/util/currency.h"
#include "sales/dmdokrozch.h"
#include "seams/warehouse/dmbarmagazyn.h"
#include "warehouse/rawmaterials/dostawasurowcow.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>

#include <optional>

namespace vask {
class TdmOperLog;
}

namespace vask::warehouse {

// A receipt row: Ilosc and CJZNetto in the receipt unit JMID, IloscSprz the
// quantity in the issue unit JMSID.
struct TPrzychodSur
{
    qint32 PozTowID = 0;
    QString PozTowNazwa{};
    Currency Ilosc{};
    qint32 JMID = 0;
    QString JMNazwa{};
    Currency CJZNetto{};
    Currency VATProcent{};
    qint32 VATID = 0;
    qint32 VATSymbol = 0;
    Currency WartZak{};
    qint32 JMSID = 0;
    Currency IloscSprz{};
};

// An issue row, in the issue unit.
struct TRozchodSur
{
    qint32 PozTowID = 0;
    QString PozTowNazwa{};
    Currency Ilosc{};
    qint32 JMID = 0;
    QString JMNazwa{};
};

// What the line editor gave back.
struct TEdycjaPrzychoduSur
{
    qint32 JMZID = 0;
    QString JMZNazwa{};
    Currency Wsp = Currency::fromInt(1);
    Currency CenaZakNetto{};
    Currency WartZakNetto{};
    qint32 JMSID = 0;
};

// The line editor's preset for a new receipt: both units and the price.
struct TPresetPrzychoduSur
{
    qint32 JMSID = 0;
    std::optional<Currency> CenaZakNetto{};
};
// From the raw material's newest receipt line, its price per issue unit
// (its CenaZak when its IloscSprz is 0); without one, the card's issue unit
// 'jmKarty' and no price.
TPresetPrzychoduSur PresetPrzychoduSur(const QSqlDatabase &db, qint32 pozTowID, qint32 jmKarty);

// The raw material's stock: all its batches, 0 without any.
Currency StanSurowca(const QSqlDatabase &db, qint32 pozTowID);

// The correction reason chosen with the document (ID 0: none).
struct TKorektaSur
{
    qint32 ID = 0;
    QString Nazwa{};
    QString Kod{};
};

// One bar sales document of raw materials (a KS- or an MM-) written and
// taken off the raw-material batches in one transaction of 'db'.
struct TDokRozchoduSur
{
    qint32 TypDok = 0;
    // The customer when above 0.
    qint32 KontrahentID = 0;
    QString Uwagi{};
    TKorektaSur Korekta{};
    QList<QPair<qint32, Currency>> Pozycje{};
};
struct TZapisRozchoduSur
{
    QSqlDatabase Db{};
    const Clock *Zegar = nullptr;
    sales::TDokRozchSrodowisko Srodowisko{};
    TBarMagazynFactory BarMagazyn{};
    TdmOperLog *Log = nullptr;
};
// True when saved. A shortage rolls everything back and leaves the names
// in 'blad' with 'brak' set; a failure rolls back, logs "BŁĄD SYSTEMU" and
// leaves the text to show in 'blad'.
bool ZapiszRozchodSurowcow(const TZapisRozchoduSur &z, const TDokRozchoduSur &dok, QString &blad, bool &brak);

// A raw material of the correction list with its stock over all batches
// in its issue unit JMID.
struct TSurowiecStanu
{
    qint32 PozTowID = 0;
    QString Nazwa{};
    QString IndTow{};
    qint32 JMID = 0;
    Currency Ilosc{};
    QString JMNazwa{};
    bool Aktywny = true;
};
// Active raw materials and inactive ones still in stock; dzial and grupa 0
// take all; sort 0 by name, 1 by index.
QList<TSurowiecStanu> ListaSurowcowKorekty(const QSqlDatabase &db, int sortowanie, qint32 dzialID = 0,
                                            qint32 grupaID = 0);

// The active correction reasons, lowest ID first.
QList<TKorektaSur> SlownikKorektSur(const QSqlDatabase &db);

// What "&Dodaj" does for a raw material.
enum class TDodanieSur
{
    EdycjaRozchodu, // it has an issue row (even with a receipt row too)
    EdycjaPrzychodu,
    Nowy,           // the quantity dialog for a receipt or an issue
};

class TKorStanSur
{
public:
    // 'db' the main session; 'log' the operations log (none when null);
    // 'srodowisko' the sales engine's; 'barMagazyn' the stock deduction's
    // maker (the program-wide one when empty).
    explicit TKorStanSur(QSqlDatabase db, TdmOperLog *log = nullptr, const Clock *zegar = nullptr,
                         sales::TDokRozchSrodowisko srodowisko = {}, TBarMagazynFactory barMagazyn = {});

    const QList<TPrzychodSur> &vtPrzych() const { return m_przych; }
    const QList<TRozchodSur> &vtRozch() const { return m_rozch; }
    // The row of that raw material, -1 when it has none.
    int PrzychodSurowca(qint32 pozTowID) const;
    int RozchodSurowca(qint32 pozTowID) const;
    TDodanieSur CoDodac(qint32 pozTowID) const;

    // Replaces the raw material's row or appends one; a quantity of 0 or
    // below adds nothing.
    void DodajRozchod(const TRozchodSur &r);
    // The card gives the raw material, its name and VAT; the editor the unit,
    // price, value and factor; IloscSprz = ilosc x Wsp.
    void DodajPrzychod(const TDaneSurowca &karta, Currency ilosc, const TEdycjaPrzychoduSur &e);
    void UsunPrzychod(int indeks);
    void UsunRozchod(int indeks);

    // The receipts as one document of kind 46 in one transaction; true and
    // the list emptied when saved or empty. On a failure the transaction is
    // rolled back, "BŁĄD SYSTEMU" logged, Blad() holds the text to show and
    // the rows stay.
    bool ZapiszPrzychody(const QString &opis, const TKorektaSur &korekta);
    // The issues as one document of kind 47 at zero prices, then taken off
    // the batches; true and the list emptied when saved or empty. A shortage
    // rolls everything back: Blad() names the raw materials short and
    // BrakSurowcow() is true. A failure rolls back and logs as the receipts'
    // does. The rows stay in both cases.
    bool ZapiszRozchody(const QString &opis, const TKorektaSur &korekta);
    QString Blad() const { return m_blad; }
    bool BrakSurowcow() const { return m_brak; }

private:
    QSqlDatabase m_db;
    TdmOperLog *m_log;
    const Clock &m_zegar;
    sales::TDokRozchSrodowisko m_srodowisko;
    TBarMagazynFactory m_barMagazyn;
    QList<TPrzychodSur> m_przych;
    QList<TRozchodSur> m_rozch;
    QString m_blad;
    bool m_brak = false;
};

} // namespace vask::warehouse
