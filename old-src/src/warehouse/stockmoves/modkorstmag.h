#pragma once

// The stock movement engine: a list of article positions, each with its book
// quantity ("Jest") and target ("Ma być"), written as a surplus receipt PN
// (kind 19, one new batch per line) and shortage issues RN (kind 18, the
// station's and the owner's apart, batches oldest first). The stock
// correction, the inter-station transfers and the re-booking between
// articles share it and differ in their start values.
//
// Units: quantities Currency (four decimals), prices in positions whole
// hundredths (grosze), purchase values złoty with four decimals. Every
// record lock is owned by the workstation number + 1000.

#include "core/util/clock.h"
#include "core/util/currency.h"
#include "fuel/korstpal.h"
#include "seams/warehouse/modiloscoczekiwana.h"
#include "warehouse/stockmoves/plikczytnika.h"

#include <QDateTime>
#include <QList>
#include <QSqlDatabase>
#include <QString>

#include <functional>
#include <optional>

namespace vask::db {
class TOraDBManager;
}

namespace vask::warehouse {

struct TRecKorPoz
{
    qint32 Lp = 0;
    qint32 PozTowID = 0;
    QString Nazwa;
    Currency Jest;
    Currency MaByc;
    qint32 CenaZakPN = 0;   // grosze
    qint32 CenaSprzPN = 0;  // grosze, gross
    // The receipt writes its prices and batch back to the article.
    bool UstawCeny = false;
    qint32 WlascicielID = 0;
    qint32 DecNum = 0;
};

struct TKorPoz
{
    TRecKorPoz Rec;
    Currency ZakupNetto;       // złoty
    qint16 VATSymbol = 0;
    Currency VATProcent;       // percent (23.0000)
    bool BlokadaCenySprz = false;

    bool Przychod() const { return Rec.MaByc > Rec.Jest; }
    bool Rozchod() const { return Rec.MaByc < Rec.Jest; }
};

// The positions under two keys: Lp (the order of display and writing) and
// PozTowID (the first position of the article).
class TKorPozycje
{
public:
    int Count() const { return int(m_poz.size()); }
    bool IsEmpty() const { return m_poz.isEmpty(); }
    const TKorPoz &At(int i) const { return m_poz.at(i); }
    TKorPoz &At(int i) { return m_poz[i]; }
    // Index in Lp order, -1 when missing.
    int IndexLp(qint32 Lp) const;
    int IndexTowaru(qint32 PozTowID) const;
    int IleWystapien(qint32 PozTowID) const;
    // Kept in Lp order.
    void Wstaw(const TKorPoz &p);
    void Usun(int index) { m_poz.removeAt(index); }
    void Wyczysc() { m_poz.clear(); }
    template <class F>
    void UsunGdy(F warunek)
    {
        m_poz.removeIf(warunek);
    }

private:
    QList<TKorPoz> m_poz;
};

// Totals of the correction window, per VAT rate.
struct TSumyKorekty
{
    Currency ZakupNetto, ZakupVAT, SprzPrzychBrutto, SprzPrzychVAT; // receipts
    Currency SprzRozchBrutto, SprzRozchVAT;                          // issues
    Currency ZakupBrutto() const { return ZakupNetto + ZakupVAT; }
    Currency SprzPrzychNetto() const { return SprzPrzychBrutto - SprzPrzychVAT; }
    Currency SprzRozchNetto() const { return SprzRozchBrutto - SprzRozchVAT; }
};

// The price dialog's values.
struct TKorStMagCenyDane
{
    qint32 PozTowID = 0;
    QString Nazwa;
    qint32 DecNum = 0;
    Currency Ilosc;            // the difference
    qint32 CenaZakPN = 0;      // in/out
    qint32 CenaSprzPN = 0;     // in/out
    Currency ZakupNetto;       // in/out
    bool ZerowaCenaZakupu = true;
    bool WymusCeneSprzedazy = false;
    bool EdycjaCenySprzedazy = true;
};

// The module's dialogs and boxes; the forms fill it, tests script it.
class IKorStMagUI
{
public:
    virtual ~IKorStMagUI() = default;
    // The article chooser positioned on 'PozTowID': the chosen article, 0
    // when cancelled; 'edytuj' the state of "Wykonaj edycje, jeśli pozycja
    // jest już na dok.".
    virtual qint32 WybierzArtykul(qint32 PozTowID, bool &edytuj) = 0;
    // The quantity dialog; true with the new target.
    virtual bool EdytujIlosc(const TKorPoz &p, Currency &MaByc) = 0;
    virtual bool EdytujCeny(TKorStMagCenyDane &d) = 0;
    virtual bool WpiszPrzyczyne(QString &tekst) = 0;
    // The open-file dialog titled 'tytul'; empty when cancelled.
    virtual QString WybierzPlik(const QString &tytul) = 0;
    virtual void Informacja(const QString &text, const QString &caption) = 0;
    virtual bool Pytanie(const QString &text, const QString &caption) = 0;
    virtual void PokazCzekaj(bool widoczne) = 0;
    virtual void Odswiez() = 0;
    // The grid's row of the position 'index'.
    virtual void ZaznaczPozycje(int index) {}
    // Scans count only while the correction window is the active one.
    virtual bool FormaAktywna() const { return true; }
    // The open chooser positioned on a scanned article.
    virtual void UstawWybor(qint32 PozTowID) {}
};

// What the module takes from the program; empty members take the program's.
struct TKorStMagSrodowisko
{
    QSqlDatabase Sesja;
    db::TOraDBManager *Blokady = nullptr;
    qint32 TerminalID = 0;
    qint32 UzytkownikID = 0;
    const Clock *Zegar = nullptr;
    std::function<qint32()> KasaID;
    std::function<bool(const fuel::TWydrukDokumentu &, QString &blad)> Drukuj;
    std::optional<bool> PNZerowaCenaZakupu;
    TModIloscOczekiwanaRem Remanent;
    // Settings of section Inwentaryzator; empty: the settings store at every import.
    std::optional<TUstawieniaCzytnika> UstawieniaCzytnika;
    // Whether documents may be dated by the clock now; empty: the program's check.
    std::function<bool(const QDateTime &)> CzasDokumentow;
};

class TModKorStMag
{
public:
    explicit TModKorStMag(TKorStMagSrodowisko srodowisko = {});
    virtual ~TModKorStMag();
    TModKorStMag(const TModKorStMag &) = delete;
    TModKorStMag &operator=(const TModKorStMag &) = delete;

    void SetUI(IKorStMagUI *ui) { m_ui = ui; }
    QSqlDatabase Sesja() const { return m_db; }

    // The correction's start: "MN"/"MP", "D"/"L", the settings.
    void Uruchom();
    void Zamknij();
    // A scanned code; true when it was an article's and was used.
    bool OdczytanoKod(const QString &kod);

    void DodajPozycje(qint32 PozTowID = 0);
    void EdytujPozycje(int index);
    void UsunPozycje(int index);
    void UsunWszystkiePozycje() { m_pozycje.Wyczysc(); }
    void NowaListaPozycji() { m_pozycje.Wyczysc(); }
    int IleWystapien(qint32 PozTowID) const { return m_pozycje.IleWystapien(PozTowID); }
    void WpiszPrzyczyne();
    bool SprawdzNrDecyzji();
    bool BrakCenyZakupu() const;
    // Writes the documents; false when the write failed (shown, list kept).
    bool Zatwierdz(bool pricedIssue = false);
    // The reader-file import.
    void OdczytPliku();
    // The same from a chosen file (the dialog's part done).
    void OdczytPliku(const QString &plik);
    TSumyKorekty PodsumujPozycje() const;
    // The correction window's confirmation: its refusals in order, the
    // question, the write. 'rodzaj' the kind's item, -1 none chosen.
    bool ZatwierdzKorekte(int rodzaj);
    // The kind's texts of the issue and receipt side (item 4 and none: "D"/"L").
    void UstawRodzaj(int rodzaj);

    // A position of the article as the list builds it (Lp not given yet):
    // Jest its global stock, the last purchase price, the VAT rate.
    TKorPoz NowaPozycja(qint32 PozTowID, Currency MaByc);
    // Into the list under the next Lp.
    void Dodaj(TKorPoz p)
    {
        p.Rec.Lp = ++m_licznikLp;
        m_pozycje.Wstaw(p);
    }

    const TKorPozycje &Pozycje() const { return m_pozycje; }
    TKorPozycje &Pozycje() { return m_pozycje; }
    int Stan() const { return m_stan; }
    bool PNZerowaCenaZakupu() const { return m_pnZerowa; }
    // The documents of the last successful write.
    const fuel::TWynikZapisu &OstatniZapis() const { return m_wynik; }

    QString TypTransakcjiRozch = QStringLiteral("MN");
    QString TypTransakcjiPrzych = QStringLiteral("MP");
    QString RodzajRozch = QStringLiteral("D");
    QString RodzajPrzych = QStringLiteral("L");
    QString NrDecyzji;
    qint32 OddzialMagazynID = 0;
    qint32 KorektaID = 0;
    QString KorektaNazwa, KorektaKod;
    QString Uwagi;

    static const QString kZajeteBlokady;

protected:
    IKorStMagUI *ui() const { return m_ui; }
    qint32 wlascicielBlokad() const;
    void informacja(const QString &text, const QString &caption = QStringLiteral("Informacja"));
    const TKorStMagSrodowisko &srodowisko() const { return m_srodowisko; }
    qint32 &licznikLp() { return m_licznikLp; }
    // Book quantity and last purchase data of an article.
    void cenyZakupu(qint32 PozTowID, Currency &CZ, Currency &JSJZ);
    // The price dialog of a receipt position; false when cancelled.
    bool pytanieOCeny(TKorPoz &p, bool wymusCeneSprzedazy = false);

private:
    qint32 magazynSklepu();
    void zablokujArtykuly(const QList<qint32> &towary);
    void zapisz(bool pricedIssue);
    void drukuj(const fuel::TWynikZapisu &w);

    TKorStMagSrodowisko m_srodowisko;
    QSqlDatabase m_db;
    IKorStMagUI *m_ui = nullptr;
    TKorPozycje m_pozycje;
    int m_stan = 1;
    qint32 m_licznikLp = 0;
    bool m_pnZerowa = true;
    qint32 m_magazynSklepu = 1;
    fuel::TWynikZapisu m_wynik;
};

// Whole hundredths of a złoty value, half up.
qint32 GroszeZ(Currency zl);

} // namespace vask::warehouse
