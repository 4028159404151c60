#pragma once

// The contractor card without its window: what the card's controls hold,
// which of them are available, the reactions while editing, the register
// check, the save path with its refusals and the copy into the record. The
// window (TFKontrah) shows the values of Pola and sends the user's choices
// here; messages and questions go through the prompt.

#include "admin/uprawnienia.h"
#include "contractors/gusklient.h"
#include "core/util/clock.h"
#include "core/util/types_.h"
#include "db/records/odakontrah.h"
#include "discounts/limits/limityed.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QSqlDatabase>
#include <QString>

#include <functional>
#include <memory>

namespace vask {
class TRegAccess;
}

namespace vask::contractors {

class TNipWeryfikacja;

// The values of the card's controls.
struct KontrahPola
{
    QString Nazwa, NazwaSkr, Logo, NIP, REGON, KodPoczt, Miejscowosc, UlicaNumer, Poczta;
    bool JST = false;
    QString TerminPl;            // the term box's text; not a number counts as 0
    qint32 FormaPl = 0;          // a FORMPLAT row, 0 none
    qint32 BankID = 0;
    QString Bank;                // the shown bank
    QString Konto;
    qint32 OkresFaktAjent = 0;
    qint32 OkresFaktCPN = 0;     // hidden, written back unchanged
    qint32 TypDokWy = 0;         // 1, 4, 12, 3; 0 none chosen
    bool KontoFaktoringu = false, PowiazanyKapitalowo = false, NiePodlegaPromocjom = false;
    bool DrukujPotwParagonu = false, KierowcyPojazdyZListy = false;
    bool MagazynPaliwa = false;
    QString KodKraju;            // empty: no country selected
    qint32 Firma = 1;
    bool Zweryfikowano = false;  // the "zweryfikowany" mark is shown
    QDateTime KodKrajuDataWer;
    qint32 PlatnikId = 0;
    QString Platnik;             // the payer's short name
    bool Odbiorca = false, Dostawca = false, Platnik_ = false;
    qint32 TypOdbiorcy = 0, TypDostawcy = 0, TypKontrah = 0, Stan = 0;
    qint32 GK_ID = 0;
    QString Grupa;               // the group text
    QString NrTel1, NrTel2, NrTel3, Info, Email;
    bool NieWeryfikujGUS = false, DokumentNaEmail = false, CenaBazowaZaokraglana = false;
    QString OstatniaTrans, OstatniaModyfik, Modyfikowal;
    qint32 Ocena = 0;
    // The discounts tab (never shown): kept as loaded.
    qint16 RabatMa = 0;
    TRabat RabatPaliwo, RabatArtykul, RabatUsluga;
};

// Which controls are available.
struct KontrahDostepnosc
{
    bool Dane = true, Info = true, Rabaty = true, Kody = true; // panels enabled
    bool TypOdbiorcy = false, TypDostawcy = false, NIP = true, TerminPl = true;
    bool Zatwierdz = true, Zamknij = false;                   // visible buttons
    bool TabLimity = false, TabCeny = false, TabKody = false, TabMagazyn = false;
    bool SprNIP = false;
    bool OpcjaZListy = false, OpcjaZListyEnabled = true;
    bool MagazynPaliwa = false;                               // the check box
    bool LimityReadOnly = true, LimityDomyslne = false;
    bool CenyAkcje = false;
    bool Punkty = false, OdbiorcaKarty = false;
};

enum class KontrahFokus { Brak, Odbiorca, NIP, KodPoczt, Konto, TerminPl, Logo };
enum class KontrahZakladka { Brak, Dane, Info, Limity, Ceny, Kody, Magazyn };

// The register check the card asks (the tax-identifier verification module
// in the program, a fake in tests).
class IKontrahRejestr
{
public:
    virtual ~IKontrahRejestr() = default;
    virtual bool WeryfikacjaON() = 0;
    // True when the register confirms the number; Wynik and SprW tell more.
    virtual bool SprawdzNIP(const QString &NIP, const QString &KodKraju) = 0;
    virtual TGusWynik Wynik() const = 0;
    virtual TWynikSprawdzania SprW() const = 0;
};

// The verification module of the program behind that interface.
class TKontrahRejestrNIP : public IKontrahRejestr
{
public:
    TKontrahRejestrNIP();
    ~TKontrahRejestrNIP() override;
    bool WeryfikacjaON() override;
    bool SprawdzNIP(const QString &NIP, const QString &KodKraju) override;
    TGusWynik Wynik() const override;
    TWynikSprawdzania SprW() const override;

private:
    std::unique_ptr<TNipWeryfikacja> m_nip;
};

// The texts of the card, section "dlgKontrah" of the texts by key, with the
// Polish defaults until WczytajTekstyKontrah runs (once per run). The keys
// are listed in the section's order.
const QList<QPair<QString, QString>> &DomyslneTekstyKontrah();
QString TekstKontrah(const QString &key);
// Loads the section, then the texts of the limits frame.
void WczytajTekstyKontrah();

// A default limit set of the contractor: "A" for new cars, "K" for new drivers.
struct DomyslnyLimit
{
    qint64 LimityDefnId = 0; // 0 none
    QString Nazwa;
    friend bool operator==(const DomyslnyLimit &, const DomyslnyLimit &) = default;
};

class TKontrahKarta
{
public:
    // 'global' the global settings (read at creation and loading).
    TKontrahKarta(const QSqlDatabase &session, TRegAccess &global, std::unique_ptr<IKontrahRejestr> rejestr = {});
    ~TKontrahKarta();
    TKontrahKarta(const TKontrahKarta &) = delete;
    TKontrahKarta &operator=(const TKontrahKarta &) = delete;

    // Collaborators; the defaults are the program's.
    std::function<bool(const Right &)> MaPrawo = [](const Right &r) { return SprawdzUprawnienia(r); };
    // The logo-range check (0 acceptable, 1 out of range, 2 no number, 3 held)
    // and the automatic logo.
    std::function<int(const QString &, qint32)> SprawdzLogo;
    std::function<QString(qint32)> NadajLogo;
    // The clock of the country code's check date; null: the system's.
    const Clock *Zegar = nullptr;

    // Loads the record into Pola and works out Dostepnosc. 'rec' must live
    // as long as the card; it is written only by Zatwierdz.
    void SetData2View(db::TRecKontrahent *rec, bool canEdit, bool isNew);

    KontrahPola Pola;
    const KontrahDostepnosc &Dostepnosc() const { return m_d; }
    qint32 KontrahID() const { return m_rec ? m_rec->ID : 0; }
    bool CanEdit() const { return m_canEdit; }
    bool IsNew() const { return m_isNew; }
    const QString &NIPOdczytanyZBazy() const { return m_nipZBazy; }
    bool VeloxPunkty() const { return m_veloxPunkty; }

    // The active payment forms by name: ID, name, kind.
    struct FormaPlatnosci { qint32 ID; QString Nazwa; qint32 Typ; };
    const QList<FormaPlatnosci> &FormyPlatnosci() const { return m_formy; }

    // Reactions while editing.
    void OdbiorcaZmieniony(bool on);
    void DostawcaZmieniony(bool on);
    void PlatnikZmieniony(bool on) { Pola.Platnik_ = on; }
    void TypOdbiorcyWybrany(qint32 typ);
    void NIPWpisany(const QString &text);
    void FirmaWybrana(qint32 firma);
    void KrajWybrany(const QString &kod);
    void FormaPlZmieniona(qint32 formaPlId);
    void MagazynPaliwaZmieniony(bool on);
    // The picker's choice; false (told to the user) for a contractor that is
    // no payer.
    bool UstawPlatnika(qint32 kontrahId);
    void UsunPlatnika();
    void UstawBank(qint32 bankId);
    void UsunBank();
    void UstawGrupe(qint32 grupaId);
    void UsunGrupe();

    // "Spr. NIP".
    void SprNIP();

    // The limits frame and the default limit sets.
    discounts::limits::TfrmLimityEd &LimityEd() { return m_limity; }
    // The limits tab activated: opens the frame once.
    void LimityAktywowane();
    DomyslnyLimit Domyslny(const QString &autoKier) const { return m_domyslne.value(autoKier); }
    void UstawDomyslny(const QString &autoKier, qint64 limityDefnId);

    // "&Zatwierdź": true when the dialog may close with OK (the record then
    // holds the data). Afterwards Fokus and Zakladka say what to show.
    bool Zatwierdz();
    KontrahFokus Fokus() const { return m_fokus; }
    KontrahZakladka Zakladka() const { return m_zakladka; }

    // The texts "Spr. NIP" shows, without the prompt (for the window's tests).
    static QString PrefiksRejestru(TWynikSprawdzania spr, bool dwieSpacje);

private:
    void ustawDostepnosc();
    bool sprawdzRejestr();
    bool nipZdublowany(const QString &nip);
    qint32 typFormy(qint32 id) const;
    void zapiszDomyslne();
    void kopiujDoRekordu();
    bool stop(KontrahFokus f, KontrahZakladka z = KontrahZakladka::Dane);
    bool krajPL() const;
    QDateTime teraz() const { return (Zegar ? *Zegar : systemClock()).now(); }

    QSqlDatabase m_session;
    TRegAccess &m_global;
    std::unique_ptr<IKontrahRejestr> m_rejestr;
    db::TRecKontrahent *m_rec = nullptr;
    bool m_canEdit = false, m_isNew = false;
    QString m_nipZBazy;
    bool m_veloxPunkty = false, m_kartyOdbiorcy = false;
    bool m_cbFirmaChanged = false;
    KontrahDostepnosc m_d;
    QList<FormaPlatnosci> m_formy;
    discounts::limits::TfrmLimityEd m_limity;
    QHash<QString, DomyslnyLimit> m_domyslne, m_domyslneZapisane;
    KontrahFokus m_fokus = KontrahFokus::Brak;
    KontrahZakladka m_zakladka = KontrahZakladka::Brak;
};

} // namespace vask::contractors
