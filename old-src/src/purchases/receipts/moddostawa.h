#pragma once

// The goods receipt module behind "Dostawa niezamówiona", "Dostawa SAP" and
// "Przesuniecie z hurtu": it owns the receipt being built with its positions,
// the sale-price mode and the header, runs the position editor and saves.
// It never shows a widget itself: its view (IWidokDostawy) does, so tests run
// it with a scripted view.

#include "core/ui/controlobj.h"
#include "core/util/clock.h"
#include "core/util/currency.h"
#include "purchases/receipts/przyjeciedostawy.h"
#include "purchases/receipts/zapiszdostawe.h"

#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

namespace vask {
class TRegAccess;
namespace devices {
class TBCodeReaSubject;
}
} // namespace vask

namespace vask::purchases {

class TModDostawa;
class TEdPozLogika;

// What the module shows.
class IWidokDostawy
{
public:
    virtual ~IWidokDostawy() = default;
    // Opens the editor bound to the module; its window (null when none).
    virtual QObject *PokazFormularz(TModDostawa &modul, bool odswiez, int tag)
    {
        Q_UNUSED(modul);
        Q_UNUSED(odswiez);
        Q_UNUSED(tag);
        return nullptr;
    }
    virtual void Odswiez() {}
    // The editor and the program are both in front.
    virtual bool Aktywny() const { return true; }
    virtual void Informacja(const QString &tekst);
    virtual bool Pytanie(const QString &tekst);
    virtual void Blad(const QString &tekst);
    virtual void Czekaj(const QString &tekst) { Q_UNUSED(tekst); }
    virtual void KoniecCzekania() {}
    // The position editor over its logic; true on OK.
    virtual bool EdycjaPozycji(TEdPozLogika &edytor) = 0;
    // The goods item has a position: true for "Dodaj / utwórz nową", false
    // for "Edytuj pozycje".
    virtual bool CzyDodac() = 0;
    // The sale price the stock is re-priced to, from 'ceny'; false when
    // cancelled.
    virtual bool WyborCeny(const QStringList &ceny, QString &wybrana) = 0;
};

struct TDostawaSrodowisko
{
    QSqlDatabase Sesja;
    db::TStorageAccess *Pool = nullptr;
    TRegAccess *Globalne = nullptr;
    TRegAccess *Uzytkownika = nullptr; // null: the user has no settings scope
    const Clock *Zegar = nullptr;      // the system's when null
    qint32 UzytkownikID = 0;
    quint8 RodzajStacji = 2;
    devices::TBCodeReaSubject *Czytnik = nullptr; // null: no barcode reader
    // A scanned code at a station of kind 0: on the assortment list and on a
    // goods card (showing why not); empty: accepted.
    std::function<bool(const QString &kod)> KodNaLiscieAso;
    // As the save takes them (empty: the receipt writer, no log).
    std::function<std::unique_ptr<TdmDokPrzych>()> NowyDokPrzych;
    std::function<void(const QString &opis)> LogOperacji;
    // The current time may date a document; empty: it may.
    std::function<bool(const QDateTime &)> SprawdzCzas;
    // The printout of a receipt just saved: asks its type and shows its
    // errors itself; empty: none.
    std::function<void(qint32 naglDokPrzychID)> DrukujPZ;
};

class TModDostawa : public TControlObj
{
public:
    enum Stan { Gotowy = 1, EdycjaPoz = 3 };

    // The program's environment and view (SetFabryka), kind 0, 1 or 2.
    explicit TModDostawa(int rodzaj);
    TModDostawa(TDostawaSrodowisko env, std::unique_ptr<IWidokDostawy> widok, qint32 rodzaj);
    ~TModDostawa() override;

    // What the program gives a module made by the menu action.
    using TFabryka = std::function<std::pair<TDostawaSrodowisko, std::unique_ptr<IWidokDostawy>>()>;
    static void SetFabryka(TFabryka f);

    // Opens the editor: price mode 2, empty receipt, barcode listener.
    void Uruchom() override;
    void Done() override;
    void KodZeSkanera(const QString &code) override { DodajPozKodKresk(code); }

    bool ZapiszDostawe(qint32 &id);
    void UstawTrybCeny(qint32 tryb) { m_trybCeny = tryb; }
    void UstawNaglowek(const QString &typTrans, const QString &nrZamSAP, const QString &nrDokZak,
                       const QString &transDesc, const QString &url);
    void UstawDaty(qint32 formaPlID, const QDate &terminPl, const QDate &dataWyst, const QDate &dataWplywu);
    void Rabat(bool procentowy, Currency wartosc);
    qint32 MagazynTowarow();
    // A scanned code: ignored unless ready, in front and not empty.
    void DodajPozKodKresk(const QString &kod);
    void DrukujPZ(qint32 naglDokPrzychID);

    // The position operations.
    bool CzyMoznaPrzyjac(qint32 pozTowID);
    qint64 ObliczCeneSprzedazy(qint64 cenaZak, qint32 pozTowID);
    bool DodajPozycje(qint32 pozTowID, const QString &ean, Currency ilosc, qint32 pozDokPrzychID = 0);
    bool EdytujPozycje(TePozDostawyPZ *poz, bool dodac, Currency podpowiedzCeny, Currency dodIlosc);
    void UsunPozycje(TePozDostawyPZ *poz);
    TePozDostawyPZ *NowaPozycja(qint32 pozTowID, const QString &ean, qint32 vatID);
    TePozDostawyPZ *ZnajdzPozycjeCenySprz(qint32 pozTowID, qint64 cenaSprz, qint32 vatID);
    bool DodajPozElektr(qint32 pozTowID, const QString &ean, Currency iloscSZT, Currency cenaZakN, Currency cenaSprzB);

    // A barcode is required: stations of kinds 0 and 1 always, others per
    // Siec\StacjaKonf\KodKreskWymagany.
    bool KodKreskowyWymagany() const;
    // The receipt's positions in entry order.
    std::vector<TePozDostawyPZ *> Pozycje() const;

    sales::TeDostawa &Dostawa() const { return *m_dostawa; }
    TNaglowekDostawy &Naglowek() { return m_naglowek; }
    qint32 Rodzaj() const { return m_rodzaj; }
    qint32 TrybCeny() const { return m_trybCeny; }
    int StanModulu() const { return m_stan; }
    bool AutoPrzecena() const { return m_autoPrzecena; }
    void UstawAutoPrzecena(bool on) { m_autoPrzecena = on; }
    IWidokDostawy &Widok() { return *m_widok; }
    TPrzyjecieDostawy &Przyjecie() { return *m_przyjecie; }
    const TDostawaSrodowisko &Srodowisko() const { return m_env; }
    QString OstatniBlad() const { return m_ostatniBlad; }
    // Attempts of the last save.
    int Proby() const { return m_proby; }

protected:
    // The first operation's steps for a variant that builds its own receipt:
    // the price mode, header and settings (false without the program's view),
    // then the editor over the receipt with the application's tag.
    bool PrzygotujUruchomienie();
    void OtworzEdytor(OldObjectPtr<sales::TeDostawa> dostawa, bool odswiez, int tag);
    // Runs inside the save's transaction before its commit.
    void UstawPrzedZatwierdzeniem(std::function<void(qint32 naglDokPrzychID)> f) { m_przedZatwierdzeniem = std::move(f); }

private:
    bool ustawienie(const QString &sekcja, const QString &nazwa, bool domyslnie) const;
    QStringList listaCen(qint32 pozTowID, const TePozDostawyPZ *pomin) const;

    TDostawaSrodowisko m_env;
    std::unique_ptr<IWidokDostawy> m_widok;
    std::unique_ptr<TPrzyjecieDostawy> m_przyjecie;
    OldObjectPtr<sales::TeDostawa> m_dostawa;
    class TSluchaczKodow;
    std::unique_ptr<TSluchaczKodow> m_sluchacz;
    TNaglowekDostawy m_naglowek;
    qint32 m_rodzaj = 0;
    qint32 m_trybCeny = AktualnaCena;
    int m_stan = Gotowy;
    bool m_autoPrzecena = false;
    QString m_ostatniBlad;
    int m_proby = 0;
    std::function<void(qint32)> m_przedZatwierdzeniem;
};

} // namespace vask::purchases
