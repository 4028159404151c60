#pragma once

// The fuel and LPG delivery document: a goods receipt (kind 5) whose stock
// goes into tanks. One fill per tank becomes one stock lot (POZMAG) with its
// fuel data (POZMAGPAL); the fills of one fuel share one receipt position.
//
// Units: fill and position quantities count hundredths of a litre, the unit
// purchase price (CenaJed) hundredths of a złoty, ZakupNetto złoty; all
// four-decimal Currency values. Sale prices are integer hundredths.
//
// The module never shows a widget: its view (IWidokDostawyPaliwa) shows the
// boxes and dialogs, its environment gives the session, settings, clock and
// the outside services, so tests run it with fakes.

#include "core/ui/controlobj.h"
#include "core/util/clock.h"
#include "core/util/currency.h"
#include "fuel/centraladokumentow.h"
#include "db/records/odapozmag.h"
#include "sales/edostawa.h"

#include <QDate>
#include <QSqlDatabase>
#include <QString>

#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace vask {
class TRegAccess;
}
namespace vask::db {
class TOraDBManager;
class TDokNrGen;
class TStorageAccess;
} // namespace vask::db
namespace vask::sales {
class TPZLiczniki;
}

namespace vask::fuel {

// A tank of the tank list, as the window hands it over.
struct TZbiornikDostawy
{
    qint32 ZbiornikID = 0;
    qint32 MagazynID = 0;
    Currency StanAkt;   // hundredths of a litre
    Currency StanMax;
    qint32 PozTowID = 0;
    qint32 BlokujDostawe = 0;
};

// The fuel data of a fill, saved to POZMAGPAL.
struct TDanePaliwa
{
    QString Atest;       // up to 16 characters
    Currency Waga;      // tonnes at 15 C
    Currency Gestosc;   // kg/dm3 at 15 C
    Currency IloscEwid; // litres at 15 C
};

struct TNapelnienie
{
    db::TRecPozMag Rec;   // Ilosc in sale units
    TDanePaliwa Dane;
};

// What the position dialog edits.
struct TDanePozycjiDialogu
{
    qint32 MagazynID = 0;
    qint32 JedZakupuID = 0;
    qint32 CenaSprzedazy = 0; // hundredths
    Currency Ilosc;           // hundredths of a litre, purchase unit
    Currency Cena;            // CenaJed scale
    TDanePaliwa Dane;
    bool ZSondy = false;      // quantity given: locked, focus on the price
};

// What the module shows. Messages have their default through the prompt.
class IWidokDostawyPaliwa
{
public:
    virtual ~IWidokDostawyPaliwa() = default;
    virtual void Informacja(const QString &text, const QString &caption = QStringLiteral("Informacja"));
    virtual void Ostrzezenie(const QString &text, const QString &caption = QStringLiteral("Ostrzeżenie"));
    virtual bool Pytanie(const QString &text, const QString &caption = QStringLiteral("Pytanie"));
    virtual void Czekaj(const QString &text) { Q_UNUSED(text); }
    virtual void KoniecCzekania() {}
    virtual bool DialogPozycji(TDanePozycjiDialogu &d) = 0;
    virtual bool DialogWartosciNetto(const QString &paliwo, Currency &cena, Currency &netto, Currency litry) = 0;
    // The supplier picker: false when cancelled.
    virtual bool WybierzDostawce(qint32 &kontrahId) = 0;
    // The print type: -1 cancelled.
    virtual int TypWydruku() = 0;
    // Opens the window of the module (and binds it).
    virtual void PokazOkno(class TModDostawaPaliwa &modul) { Q_UNUSED(modul); }
    virtual void Odswiez() {}
};

struct TDostawaPaliwaSrodowisko
{
    db::TOraDBManager *Manager = nullptr;   // locks and the save's transaction
    db::TStorageAccess *Pool = nullptr;
    QSqlDatabase Sesja;
    TRegAccess *Globalne = nullptr;
    const Clock *Zegar = nullptr;
    db::TDokNrGen *NrGen = nullptr;
    sales::TPZLiczniki *Liczniki = nullptr; // null: no readings at all
    ICentralaDokumentow *Centrala = nullptr;
    qint32 TerminalID = 0;
    qint32 UzytkownikID = 0;
    quint8 RodzajStacji = 0;
    std::function<bool(const QDateTime &)> SprawdzCzas; // empty: allowed
    std::function<void()> Przetwarzaj;                // events during waits
    std::function<bool()> CzySondyPodlaczone;         // shows "Dodaj dost."
    std::function<bool()> JestDrukarka;
    // The template printer's result (0 done).
    std::function<int(quint16 szablon, qint32 naglDokPrzychId)> Drukuj;
    // The SENT log line.
    std::function<void(const QString &)> LogSENT;
};

// The delivery kinds of the window's choice.
enum class RodzajDost { SAP = 0, Dostawa = 1, Hurt = 2 };

// The header as the window holds it.
struct TDaneNaglowka
{
    RodzajDost Rodzaj = RodzajDost::Dostawa;
    bool Wewnetrzna = false;
    QString NrZamSAP, NrWzSAP;
    QString NrWzDost, NrZamowienia, NrZap, Kierowca;
    QString NrWzHurt, NrBazy;
    qint32 FormaPlID = 0;
    QDate TerminPl, DataWyst, DataWplywu;
};

// The fill quantity limits: an empty text when allowed.
QString SprawdzLimity(Currency ilosc, Currency przelicznik, Currency cena);

class TModDostawaPaliwa : public TControlObj
{
public:
    // 'rodzaj' 0 general, 1 fuel, 2 LPG (kept at station kind 0 only).
    TModDostawaPaliwa(TDostawaPaliwaSrodowisko env, std::unique_ptr<IWidokDostawyPaliwa> widok, quint8 rodzaj,
                      bool zSond = false);
    ~TModDostawaPaliwa() override;

    // Slot 1: supplier, empty receipt, window.
    void Uruchom() override;
    // Slot 2.
    virtual void Zwolnij();
    // Slot 3: adds or reopens the fill of one tank; quantities 0 when not given.
    virtual void DodajNapelnienie(const TZbiornikDostawy &zb, Currency ilosc15, Currency ilosc);
    // Slot 4: the position dialog; true when confirmed.
    virtual bool EdytujPozycje(TDanePozycjiDialogu &d);
    // Slot 5: the save; true when the window may close.
    virtual bool ZapiszDostawePaliwa(int arg = 0);

    // 'dodatkowo': a probe's quantity laid on the fill before the dialog.
    void EdytujNapelnienie(qint32 fillId, Currency dodatkowo = {});
    void UsunNapelnienie(qint32 fillId);
    bool EdytujWartoscNetto(sales::TePozDostawy *poz);
    // Totalizer readings before the confirmation; false stops it.
    bool PrzygotujLiczniki();
    // The header checks; they only look the head office up.
    bool SprawdzDaneDostawy(const TDaneNaglowka &n);
    void UstawNaglowek(const TDaneNaglowka &n);
    void UstawPlatnosc(qint32 formaPlID, const QDate &terminPl, const QDate &dataWyst, const QDate &dataWplywu);
    // The whole confirmation: checks, readings, question, date, SENT, save.
    // 'nrSent' the trimmed SENT field; true when the window may close.
    bool Zatwierdz(const TDaneNaglowka &n, const QString &kodSentTechniczny = {});

    quint8 RodzajDostawy() const { return m_rodzaj; }
    quint8 TypModulu() const { return m_typModulu; }
    qint32 KontrahID() const { return m_kontrahId; }
    bool Anulowany() const { return m_anulowany; }
    sales::TeDostawa *Dostawa() const { return m_dostawa.get(); }
    const std::vector<TNapelnienie> &Napelnienia() const { return m_napelnienia; }
    std::vector<sales::TePozDostawy *> Pozycje() const;
    IWidokDostawyPaliwa &Widok() { return *m_widok; }
    const TDostawaPaliwaSrodowisko &Srodowisko() const { return m_env; }
    // The saved header's ID (0 before a save).
    qint32 ZapisanyNaglID() const { return m_zapisanyId; }
    const QString &NrZapotrz() const { return m_nrZapotrz; }
    const QString &TypTransakcji() const { return m_typTransakcji; }
    const QString &TransDesc() const { return m_transDesc; }

protected:
    bool ustawienie(const QString &sekcja, const QString &nazwa, bool domyslnie) const;
    sales::TePozDostawy *pozycjaPaliwa(qint32 pozTowId) const;
    Currency przelicznik(qint32 jedZak, qint32 jedSprzed) const;
    void przeliczPozycje(sales::TePozDostawy &p, Currency przel) const;
    void zapisz(const QDateTime &teraz);
    bool zablokujTowary();
    void odblokujTowary();

    TDostawaPaliwaSrodowisko m_env;
    std::unique_ptr<IWidokDostawyPaliwa> m_widok;
    quint8 m_typModulu = 3;
    quint8 m_rodzaj = 0;
    bool m_zSond = false;
    bool m_anulowany = false;
    OldObjectPtr<sales::TeDostawa> m_dostawa;
    qint32 m_kontrahId = 0;
    std::vector<TNapelnienie> m_napelnienia;
    qint32 m_licznikId = 0;
    bool m_licznikiPrzygotowane = false;
    QString m_typTransakcji, m_transDesc, m_nrZamSAP, m_nrWz, m_nrBazy, m_nrZamowienia, m_nrZapotrz, m_kierowca;
    qint32 m_formaPlID = 0;
    QDate m_terminPl, m_dataWyst, m_dataWplywu;
    bool m_resetLumbo[256] = {};
    QString m_nrWzCentrali; // the number the head office holds, after the checks
    qint32 m_zapisanyId = 0;
    QString m_zapisanyNr;
};

} // namespace vask::fuel
