#pragma once

// The order module behind "Zamawianie dostawy" (mode 0, orders to
// suppliers), "Zapotrzebowanie" (mode 1, today's demand) and "Przeglad
// zapotrzebowania" (mode 3, the browser as in mode 0). It owns the order
// being edited, adds, edits and removes its lines, and saves, discards or
// issues it. It never shows a widget itself: its view does, so tests run it
// with a scripted view.

#include "core/ui/controlobj.h"
#include "core/util/currency.h"
#include "purchases/orders/zamowienia.h"

#include <QDate>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

namespace vask {
class TRegAccess;
namespace devices {
class TBCodeReaSubject;
}
} // namespace vask

namespace vask::purchases {

class TModZamowienie;

// The line editor without its window: what it shows and the quantity it
// proposes from the recent sales and the days of cover.
class TEdPozZamLogika
{
public:
    TEdPozZamLogika(const QSqlDatabase &db, const QDate &dzis) : m_db(db), m_dzis(dzis) {}

    // The line's goods, quantity, price (hundredths), earliest date and
    // barcode; reads the goods' name, units, decimals, what is on order and
    // the period's sales, then proposes.
    void SetData(qint32 pozTowId, Currency ilosc, Currency cena, const QDate &minData, const QString &ean,
                 int okres, Currency dniZapasu);
    // The quantity, the price in whole hundredths (half up) and the date the
    // confirm stores.
    void GetData(Currency &ilosc, Currency &cena, QDate &dataReal) const;
    void DisableDataZam() { m_dataEdytowalna = false; }

    // The handlers of the editor's fields.
    void ZmienOkres(int dni);
    void ZmienDniZapasu(Currency dni);
    void ZmienIlosc(Currency ilosc);
    void ZmienCene(Currency cenaZl) { m_cenaZl = cenaZl; }
    // The chosen date, no earlier than the earliest.
    void ZmienDate(const QDate &d);

    qint32 PozTowID() const { return m_pozTowId; }
    QString Nazwa() const { return m_nazwa; }
    QString JedZak() const { return m_jedZak; }
    QString EAN() const { return m_ean; }
    Currency Zamowiono() const { return m_zamowiono; }
    int Decymalne() const { return m_decNum; }
    Currency Ilosc() const { return m_ilosc; }
    Currency CenaZl() const { return m_cenaZl; }
    QDate Data() const { return m_data; }
    QDate MinData() const { return m_minData; }
    bool DataEdytowalna() const { return m_dataEdytowalna; }
    int Okres() const { return m_okres; }
    Currency Sprzedaz() const { return m_sprzedaz; }
    Currency DniZapasu() const { return m_dni; }
    // "Sprzedaż z ost. %d dni", one day its own text.
    QString OpisOkresu() const;

private:
    void proponuj();
    QSqlDatabase m_db;
    QDate m_dzis;
    qint32 m_pozTowId = 0;
    QString m_nazwa;
    QString m_jedZak;
    QString m_ean;
    Currency m_zamowiono;
    int m_decNum = 2;
    Currency m_ilosc;
    Currency m_cenaZl;
    QDate m_minData;
    QDate m_data;
    bool m_dataEdytowalna = true;
    int m_okres = 30;
    Currency m_sprzedaz;
    Currency m_dni;
};

// What the module shows.
class IWidokZamowienia
{
public:
    virtual ~IWidokZamowienia() = default;
    // The browser bound to the module; its window (null when none).
    virtual QObject *PokazPrzeglad(TModZamowienie &modul) = 0;
    virtual void WlaczPrzeglad(bool wlaczony) = 0;
    virtual void OdswiezPrzeglad() = 0;
    // The editor of the module's order; its window (null when none).
    virtual QObject *PokazEdytor(TModZamowienie &modul) = 0;
    virtual void ZamknijEdytor() = 0;
    virtual void OdswiezPozycje() {}
    // The contractor picker for suppliers; 0 without a choice.
    virtual qint32 WybierzDostawce() = 0;
    // "Wybór EAN": the chosen code, nothing when cancelled.
    virtual std::optional<QString> WybierzEAN(qint32 pozTowId, const QStringList &kody) = 0;
    // The line editor; true on OK.
    virtual bool EdycjaPozycji(TEdPozZamLogika &edytor) = 0;
    // "Komunikat" and "Zapytanie" (Yes/No, true on Yes).
    virtual void Komunikat(const QString &tekst) = 0;
    virtual bool Pytanie(const QString &tekst) = 0;
    // The editor is the active window (a scan is taken only then).
    virtual bool EdytorAktywny() const { return true; }
};

struct TModZamowienieSrodowisko
{
    TSrodowiskoZamowien Zamowienia;
    TRegAccess *Globalne = nullptr;
    quint8 RodzajStacji = 2;
    devices::TBCodeReaSubject *Czytnik = nullptr; // null: no barcode reader
    // A barcode at a station of kind 0: on the assortment list and on a
    // goods card (showing why not); empty: accepted.
    std::function<bool(const QString &kod)> KodNaLiscieAso;
    // Template 40 of an order: 0 printed, else the engine's code; empty:
    // nothing printed.
    std::function<int(qint32 zamowienieId)> Drukuj;
};

class TModZamowienie : public TControlObj
{
public:
    enum Tryb { Zamowienia = 0, Zapotrzebowanie = 1, PrzegladZapotrzebowania = 3 };
    enum Stan { Bezczynny = 1, EdycjaPozycji = 2 };

    // The program's environment and view (SetFabryka), mode 0, 1 or 3.
    explicit TModZamowienie(int tryb);
    TModZamowienie(TModZamowienieSrodowisko env, std::unique_ptr<IWidokZamowienia> widok, int tryb);
    ~TModZamowienie() override;

    using TFabryka = std::function<std::pair<TModZamowienieSrodowisko, std::unique_ptr<IWidokZamowienia>>()>;
    static void SetFabryka(TFabryka f);

    void Uruchom() override;
    void Done() override;
    void KodZeSkanera(const QString &kod) override { DodajKodKresk(kod); }

    // "Nowe zamówienie": a supplier chosen, an empty order of state 4 in
    // the editor, the browser disabled; false without a choice.
    bool NoweZamowienie();
    // The editor's confirm of an order: state 4 confirms (books), any other
    // saves it open, in one transaction; then the order goes.
    void Zapisz();
    // The editor's cancel of an order: the order goes unwritten.
    void Porzuc();
    // The end of the demand's editing: issued (number, issue time now).
    void WystawZapotrzebowanie();

    // The editor's closing ("&Zatwierdz" when zatwierdz, else "&Anuluj" or
    // the window's close): asks, and saves, discards or issues; true when
    // the editor may close. A demand with no lines closes unasked.
    bool ZamknijEdytor(bool zatwierdz);

    // The goods list's current row: its barcode chosen and the line added
    // with the goods' purchase price; false when nothing was added.
    bool DodajTowar(qint32 pozTowId);
    // A line with goods, price (hundredths) and barcode; runs the line
    // editor, a cancelled new line goes again. False when nothing added.
    bool DodajPozycje(qint32 pozTowId, Currency cena, const QString &ean);
    // The line editor over a line until its quantity is not 0 or it is
    // cancelled; true on OK.
    bool EdytujPozycje(sales::TePozZamowienia *poz, bool nowa = false);
    void UsunPozycje(sales::TePozZamowienia *poz);
    // A scanned code: taken only while idle with the editor in front.
    void DodajKodKresk(const QString &kod);

    // Barcodes are required: stations of kinds 0 and 1 always, others per
    // Siec\StacjaKonf\KodKreskWymagany.
    bool KodKreskowyWymagany() const;

    int TrybModulu() const { return m_tryb; }
    int StanModulu() const { return m_stan; }
    sales::TeZamowienie *Zamowienie() const { return m_zamowienie.get(); }
    const TModZamowienieSrodowisko &Srodowisko() const { return m_env; }
    IWidokZamowienia &Widok() { return *m_widok; }
    // The supplier's name, "Zapotrzebowanie" for a demand.
    QString NaglowekEdytora() const;
    // Remembered from one line to the next.
    int OkresSprzedazy() const { return m_okres; }
    Currency DniZapasu() const { return m_dni; }
    // "Drukuj" of the browser; the engine's code, 0 when printed.
    int Drukuj(qint32 zamowienieId);

private:
    bool czyDemandWrite() const;
    void zapiszZapotrzebowanie();
    void zwolnijZamowienie();

    TModZamowienieSrodowisko m_env;
    std::unique_ptr<IWidokZamowienia> m_widok;
    OldObjectPtr<sales::TeZamowienie> m_zamowienie;
    class TSluchaczKodow;
    std::unique_ptr<TSluchaczKodow> m_sluchacz;
    int m_tryb = Zamowienia;
    int m_stan = Bezczynny;
    int m_okres = 30;
    Currency m_dni;
};

// The goods list of the order editor.
struct TTowarZamowienia
{
    qint32 ID = 0;
    bool PonizejMin = false;
    QString Nazwa;
    QString Indeks;
    Currency CenaSprz; // currency units
    QString JedZak;
    QString JedSprz;
    Currency Stan;
    Currency StanMax;
    Currency StanMin;
    Currency Zamowiono;
    QString KodDost;
};

struct TFiltrTowarow
{
    qint32 DostawcaID = 0;     // whose codes show
    bool TylkoDostawcy = false; // only that supplier's listed goods
    bool PonizejMinimum = false;
    qint32 DzialID = 0;
    qint32 GrupaID = 0; // wins over the department
};

// Active goods of kinds 2 and 4 by name. A demand (no supplier) has no
// supplier list, so neither filter applies to it; with the supplier's list
// chosen the below-minimum filter does not apply either.
std::vector<TTowarZamowienia> TowaryZamowienia(const QSqlDatabase &db, const TFiltrTowarow &f);

// The sum of the goods' lines on orders neither closed nor cancelled.
Currency IloscZamowiona(const QSqlDatabase &db, qint32 pozTowId);

} // namespace vask::purchases
