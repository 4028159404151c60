#pragma once

// The logic of the return-to-supplier dialogs, without widgets: the receipt
// chooser with its checks, the correction form's receipt lines, return lines
// and save, and the modification-lock sweep that the chooser and the press
// returns run when they open. The forms (ui/) only show it; every box goes
// through the prompt.

#include "core/util/clock.h"
#include "core/util/currency.h"
#include "purchases/receiptcorrections/korektapz.h"

#include <QDateTime>
#include <QList>
#include <QSqlDatabase>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace vask {
class TRegAccess;
}

namespace vask::purchases {

// Locks (bit 16) the receipts dated on or before today's midnight minus
// Dokumenty\ModyfikacjaPZIleDni days, in one statement of its own
// transaction, and moves Dokumenty\ModyfikacjaPZData forward to that day,
// never back. 0 days or fewer: nothing. The number of receipts locked.
int BlokujPZPoTerminie(const QSqlDatabase &db, TRegAccess &reg, const Clock &clock);

// The texts by key of the four forms.
struct TKorPZTeksty
{
    QString WybCap, WybLabSzukaj, WybLabDokumenty, WybColNrDok, WybColData, WybColDostawca, WybNieMozeszWyjsc;
    QString IlCap, IlLabNrDostawy, IlLabRodzajDostawy, IlLabDostawca, IlColNazwa, IlColIloscPocz, IlColNaMag,
        IlColKorNazwa, IlColKorIlosc, IlBtnPrzyczyna, IlBrakPozycji, IlBrakNaMagazynie, IlZapisacZwrot,
        IlZlaData;
    QString EdCap, EdNazwaArtykulu, EdIloscZwracana;
    QString PrzyczynaCap;
    static TKorPZTeksty Wczytaj();
};

// One receipt of the chooser.
struct TPZDoWyboru
{
    qint32 ID = 0;
    QString NrDok;
    QDateTime Data;
    QString Nazwa;
    qint32 StanDokumentu = 0;
};

// The document-access limit of the station, when it is in force.
std::optional<QDateTime> DostepDoDokumentowOd();

// Receipts (kind 5) newest first, with their supplier; from 'od' on when set.
QList<TPZDoWyboru> PZDoWyboru(const QSqlDatabase &db, const std::optional<QDateTime> &od);

// The chooser: holds the engine while it is open.
class TKorPZWybor
{
public:
    explicit TKorPZWybor(std::unique_ptr<TKorPZ> engine);
    TKorPZ &Silnik() { return *m_engine; }
    const TKorPZTeksty &Teksty() const { return m_teksty; }
    // The checks in order, then the correction form; true when it opened.
    bool Wybierz(const TPZDoWyboru &pz);
    // False, with its warning, while a correction is being entered.
    bool MoznaZamknac();

private:
    std::unique_ptr<TKorPZ> m_engine;
    TKorPZTeksty m_teksty;
};

// A stock batch of a receipt line as the correction form lists it.
struct TPozPZDoKorekty
{
    qint32 ID = 0;        // receipt line
    qint32 PMID = 0;      // stock batch
    qint32 POZTOWID = 0;
    qint32 LP = 0;
    QString NAZWA;
    Currency ILOSC;       // initial, purchase units (litres for fuel)
    Currency NAMAGAZYNIE; // what is left, purchase units, cut to the goods' decimals
    qint32 TYPPOZTOW = 0;
    qint32 WLASCICIELID = 0;
    qint32 DecNum = 0;
};

// A return line being entered: purchase units, litres for fuel.
struct TPozZwrotu
{
    qint32 PozDokPrzychID = 0;
    qint32 PozMagID = 0;
    qint32 PozTowID = 0;
    QString PozTowNazwa;
    Currency Ilosc;
    Currency Max;
    qint32 TypPozTow = 0;
    Currency StanMag;
    qint32 WlascID = 0;
    qint32 DecNum = 0;
};

struct TFormaPlatnosci
{
    qint32 ID = 0; // 0: "Nieustalona"
    QString Nazwa;
};

// The active payment forms by name, "Nieustalona" (0) first.
QList<TFormaPlatnosci> FormyPlatnosci(const QSqlDatabase &db);

struct TKategoriaKorekty
{
    qint32 Id = 0;
    QString Name;
    QString Code;
};

// The quantity as the form shows it: 2 decimals for fuel, else the goods'.
int MiejscaIlosci(qint32 typPozTow, qint32 decNum);
QString IloscTekst(Currency ilosc, qint32 typPozTow, qint32 decNum);

// The correction form of one receipt.
class TKorPZIlosc
{
public:
    // The line editor: the quantity after OK, nothing after Cancel.
    using TEdytor = std::function<std::optional<Currency>(const QString &nazwa, qint32 typPozTow, Currency ilosc,
                                                          Currency max, qint32 decNum)>;

    TKorPZIlosc(TKorPZ &engine, qint32 dokPrzychID);
    // Clears the engine's mark, however the form closes.
    ~TKorPZIlosc();

    TKorPZ &Silnik() { return m_engine; }
    const TKorPZTeksty &Teksty() const { return m_teksty; }
    QString NrDostawy() const { return m_nrDostawy; }
    QString Dostawca() const { return m_dostawca; }
    const QList<TPozPZDoKorekty> &PozycjePZ() const { return m_pozPZ; }
    const QList<TPozZwrotu> &PozycjeZwrotu() const { return m_zwroty; }
    const QList<TFormaPlatnosci> &FormyPlatnosci() const { return m_formy; }
    // Empty unless Dokumenty\KorektaSlownik is on.
    const QList<TKategoriaKorekty> &Kategorie() const { return m_kategorie; }

    // Adds the batch of receipt line 'wiersz', or edits its return line.
    void Dodaj(int wiersz, const TEdytor &edytor);
    void Edytuj(int wiersz, const TEdytor &edytor);
    void Usun(int wiersz);

    // The supplier document's fields; all three dates start at now.
    QDateTime DataWystDokZak, DataWplywuDokZak, DataPlatnosci;
    QString NrDokZak;
    qint32 FormaPlID = 0;
    int Kategoria = 0; // index into Kategorie()

    // The save with its question and checks; 'czekaj' shows (true) and hides
    // the please-wait window. True when the form is to close (after a save,
    // refused or not); false when it stays open.
    bool Zapisz(const std::function<void(bool)> &czekaj = {});

private:
    void wczytaj();

    TKorPZ &m_engine;
    qint32 m_dokPrzychID = 0;
    TKorPZTeksty m_teksty;
    QString m_nrDostawy, m_dostawca;
    QList<TPozPZDoKorekty> m_pozPZ;
    QList<TPozZwrotu> m_zwroty;
    QList<TFormaPlatnosci> m_formy;
    QList<TKategoriaKorekty> m_kategorie;
};

} // namespace vask::purchases
