#pragma once

// The classic stocktaking: its headers (NAGLREM) and lines (POZREM), opening
// with the book quantities and prices, refreshing them, the sheet with its
// filters and search, line edits, the bulk operations, the resolution of
// unknown barcodes, and the close into a shortage issue (RN "MN") and a
// surplus receipt (PN "MP").
//
// Prices on the lines are hundredths (CENAJED, CENAZAK); the sheet shows and
// the edit takes them in currency units. Quantities are the goods' sales unit.
// Every question and message goes through TWidokRemanentu, so the logic runs
// without windows; an operation that returns false showed why.

#include "core/util/currency.h"

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QSqlDatabase>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace vask {
class Clock;
}

namespace vask::sales {
class TdmDokRozch;
}

namespace vask::purchases {
class TdmDokPrzych;
}

namespace vask::warehouse {

// One stocktaking header as the form lists it.
struct TNaglRem
{
    qint32 NaglRemID = 0;
    QDateTime Data;
    qint32 Status = 0;          // 0 open ("O"), 1 closed ("Z")
    qint32 Grupa = 0;           // GRUPYPOZTOW.ID, 0 every goods item
    QString GrupaNazwa;         // "Wszystko" for 0
    qint32 NaglDokRozchID = 0;  // the shortage issue of the close
};

// One row of the goods-and-barcode list: a goods item with one of its
// barcodes (none: EAN empty). CenaSprzedazy in hundredths: the oldest batch
// in stock, else the catalogue's.
struct TTowarKod
{
    QString EAN;
    QString Nazwa;              // ASCII letters, digits and blanks only
    qint32 ID = 0;
    qint32 OpakowanieIlosc = 0;
    QString KodKresk;           // the goods' own barcode
    Currency CenaSprzedazy;
    qint32 GrupaID = 0;
};

// The sheet's filters, in the order of the radio group "Filtry".
enum class TFiltrRem {
    Brak,
    RoznicaRozna0,
    Nieskanowane,
    Nieznane,
    NieskanIloscDodatnia,
    BezEANIloscDodatnia,
    Policzone,
    PoliczoneBezCeny
};
enum class TPoleSzukania { Indeks, Nazwa, EAN, Grupa };
enum class TSortRem { GrupyIndeksu, Roznicy };

struct TWidokArkusza
{
    TFiltrRem Filtr = TFiltrRem::Brak;
    QString Szukaj;
    TPoleSzukania Pole = TPoleSzukania::Nazwa;
    TSortRem Sort = TSortRem::GrupyIndeksu;
};

// One sheet row. Prices in currency units.
struct TWierszRem
{
    qint32 PozRemID = 0;
    QString Indeks;             // "0" on an unknown line
    qint32 GrupaID = 0;
    QString Grupa;              // "Nieznana" for 0
    QString Nazwa;
    QString EAN;
    Currency StanEwid;
    std::optional<Currency> StanPoliczony;
    QDate DataOdczytu;
    std::optional<Currency> Roznica;
    bool Uzgodniony = false;
    Currency CenaJed;
    QString Miara;
    qint32 PozTowID = 0;
    Currency CenaZak;
    qint32 DecNum = 0;
};

// What the operations ask and show.
class TWidokRemanentu
{
public:
    virtual ~TWidokRemanentu() = default;
    virtual void Informacja(const QString &tekst) = 0;
    // A warning with the caption "Informacja" (the refused new stocktaking).
    virtual void Uwaga(const QString &tekst) = 0;
    virtual void Blad(const QString &tekst) = 0;
    // "Pytanie", Yes/No with No preselected; true for Yes.
    virtual bool Pytanie(const QString &tekst) = 0;
    // A warning with OK and Cancel; true for OK.
    virtual bool Potwierdz(const QString &tekst) = 0;
    // The goods-group chooser; false unless OK.
    virtual bool WybierzGrupe(qint32 &grupa) = 0;
    // "Zastąp" 2, "Dodaj" 1, "Pomiń" 3.
    virtual int ZastapDodajPomin(const QString &pytanie) = 0;
    // The progress window: leading text + step + "/" + steps + trailing text.
    virtual void PostepStart(int kroki, const QString &przed, const QString &po) = 0;
    virtual void PostepKrok(int krok) = 0;
    virtual void PostepKoniec() = 0;
    // Positions the sheet on the row of this name (or EAN of an unknown line).
    virtual void PokazWiersz(const QString &nazwaLubEAN) = 0;
};

// A view without windows: messages go to 'komunikat' (nowhere when empty),
// every question gets 'odpowiedz', the choice window "Pomiń", the group
// chooser 'grupa' (none: cancelled).
class TWidokBezOkien : public TWidokRemanentu
{
public:
    explicit TWidokBezOkien(bool odpowiedz = false, qint32 grupa = 0,
                            std::function<void(const QString &)> komunikat = {})
        : m_odpowiedz(odpowiedz), m_grupa(grupa), m_komunikat(std::move(komunikat))
    {
    }
    void Informacja(const QString &t) override { pokaz(t); }
    void Uwaga(const QString &t) override { pokaz(t); }
    void Blad(const QString &t) override { pokaz(t); }
    bool Pytanie(const QString &) override { return m_odpowiedz; }
    bool Potwierdz(const QString &) override { return m_odpowiedz; }
    bool WybierzGrupe(qint32 &grupa) override
    {
        grupa = m_grupa;
        return m_grupa != 0;
    }
    int ZastapDodajPomin(const QString &) override { return 3; }
    void PostepStart(int, const QString &, const QString &) override {}
    void PostepKrok(int) override {}
    void PostepKoniec() override {}
    void PokazWiersz(const QString &) override {}

private:
    void pokaz(const QString &t)
    {
        if (m_komunikat)
            m_komunikat(t);
    }
    bool m_odpowiedz;
    qint32 m_grupa;
    std::function<void(const QString &)> m_komunikat;
};

struct TRemanentSrodowisko
{
    std::function<qint32()> UzytkownikID;   // the logged-in user's when empty
    std::function<qint32()> KasaID;         // the current till's when empty
    const Clock *Zegar = nullptr;           // the system's when null
    // The shortage issue's engine (the program's sales engine when empty) and
    // the surplus receipt's writer (required for a close with surpluses).
    std::function<std::unique_ptr<sales::TdmDokRozch>()> NowyDokRozch;
    std::function<std::unique_ptr<purchases::TdmDokPrzych>()> NowyDokPrzych;
    // The documents' lines all at once (false: one by one, as the engines
    // book a line at a time; the rows are the same).
    bool LinieZbiorczo = true;
    // The operations log entry "REMANENT" (Gdzie, Opis, NowaWartosc,
    // StaraWartosc); the program's log on the session when empty.
    std::function<void(const QString &, const QString &, const QString &, const QString &)> Dziennik;
};

// The goods-and-barcode list over the active goods of the kinds given
// (TYPPOZTOW; none: 2 and 4), for the goods export to the reader.
QList<TTowarKod> FiltrujRodzajeAsortymentu(const QSqlDatabase &db, QList<qint32> rodzaje);

// Whether the edit dialog lets the prices be typed: when it opens, only for a
// surplus; after a change of the count, from a count equal to the book on.
bool CenyEdytowalne(Currency policzono, Currency ewidencyjny, bool przyOtwarciu);

class TdmRemanent
{
public:
    TdmRemanent(const QSqlDatabase &session, TWidokRemanentu &widok, TRemanentSrodowisko srodowisko = {});
    ~TdmRemanent();

    // Newest first.
    QList<TNaglRem> Naglowki();
    std::optional<TNaglRem> Naglowek(qint32 NaglRemID);

    // The goods of the group (0 all) that can be counted, one row per barcode.
    QList<TTowarKod> TowaryIKody(qint32 GrupaID);
    Currency StanEwidencyjny(qint32 PozTowID);

    // The new stocktaking's ID, or 0 when refused or failed (header and lines
    // are one transaction).
    qint32 NowyRemanent(bool wybranaGrupa);
    void OdswiezStany(qint32 NaglRemID);
    bool ZamknijRemanent(qint32 NaglRemID);
    bool UsunRemanent(qint32 NaglRemID);
    // The two documents of the close, inside its transaction.
    bool UtworzDokumentNiedoborow(qint32 NaglRemID);
    bool UtworzDokumentNadwyzek(qint32 NaglRemID);

    // The sheet.
    QList<TWierszRem> Arkusz(qint32 NaglRemID, const TWidokArkusza &widok);
    // The edit of one line (OK of TEditTowaru): quantity rounded to two
    // decimals, prices in currency units. False when refused or failed.
    bool EdycjaPozycji(qint32 NaglRemID, const TWierszRem &wiersz, Currency policzono, Currency cenaJed,
                       Currency cenaZak, bool uzgodniony);
    bool UzgodnijWszystkie(qint32 NaglRemID);
    bool WyzerujNiepoliczone(qint32 NaglRemID);
    bool UstawStanyNiepoliczonym(qint32 NaglRemID);
    bool Synchronizuj(qint32 NaglRemID);

    QDateTime Teraz() const;
    // The operations log entry "REMANENT" of the stocktaking.
    void Dziennik(qint32 NaglRemID, const QString &opis, const QString &stara = {});

private:
    // Hundredths; the sales price rounded to two decimals.
    struct TDaneTowaru
    {
        Currency Stan, CenaZak, CenaJed;
    };
    QHash<qint32, TDaneTowaru> daneTowarow(const QList<TTowarKod> &lista);
    // A goods line whose count differs from the book, with what its document
    // takes from it; Roznica is the count less the book. A shortage carries
    // EAN and Indeks, a surplus the rest.
    struct TRoznica
    {
        qint32 PozTowID = 0, JedSprzID = 0, VATID = 0;
        Currency Roznica, CenaZak, CenaJed;
        QString EAN, Indeks, KodKresk;
    };
    // The differing lines in the sheet's order, read once for both documents;
    // 'zamykany' also locks the header and answers nothing (false) when it is
    // missing or closed meanwhile by another workstation.
    std::optional<QList<TRoznica>> roznice(qint32 NaglRemID, bool zamykany);
    // 'dokID' the issue written, 0 for none.
    bool dokumentNiedoborow(const QList<TRoznica> &roznice, qint32 &dokID);
    bool dokumentNadwyzek(const QList<TRoznica> &roznice);
    qint32 uzytkownik() const;
    bool otwarty(qint32 NaglRemID, bool zKomunikatem);
    qint32 dodajNaglowek(qint32 grupa);
    void wstawLinie(qint32 NaglRemID, const QList<TTowarKod> &lista);
    // The bulk operation: set 'zmiana' on the goods lines of 'warunek'.
    bool masowa(qint32 NaglRemID, const QString &pytanie, const char *warunek, const char *zmiana, bool zPostepem);
    qint32 otwartych();

    QSqlDatabase m_db;
    TWidokRemanentu &m_widok;
    TRemanentSrodowisko m_env;
};

} // namespace vask::warehouse
