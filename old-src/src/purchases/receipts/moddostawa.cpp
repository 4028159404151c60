/*
 * Builds a goods receipt position by position and hands it to the save. PrzygotujUruchomienie
 * makes m_przyjecie and OtworzEdytor takes the receipt; both must have run before methods such as
 * DodajPozycje, which use the two without a check. A scanned code is turned into a goods item,
 * DodajPozycje proposes its prices from the last purchase, the view runs the editor and the
 * receipt then takes the position over. m_stan keeps scanned codes out while a position is being
 * edited. ZapiszDostawe gives the receipt and header to TZapisDostawy, with callbacks that lead
 * back to the view.
 */
#include "purchases/receipts/moddostawa.h"

#include "core/log/debugut.h"
#include "core/settings/regaccess.h"
#include "core/ui/numericeditlogic.h"
#include "core/ui/prompt.h"
#include "core/util/rounding.h"
#include "db/sql/sqlquery.h"
#include "devices/cards/bcodereasubject.h"
#include "purchases/receipts/edpoz.h"
#include "purchases/receipts/pozycjaelektr.h"

namespace vask::purchases {

namespace {

const QString kDokumentyMod = QStringLiteral("Dokumenty");
const Currency kStoMod = Currency::fromInt(100);

// The static inside the function is built on first use, so SetFabryka does not depend on the
// initialisation order of other source files.
TModDostawa::TFabryka &fabryka()
{
    static TModDostawa::TFabryka f;
    return f;
}

} // namespace

void IWidokDostawy::Informacja(const QString &tekst)
{
    prompt().message({}, Prompt::Information, QStringLiteral("Informacja"), tekst, Prompt::Ok);
}

// Only an explicit Yes counts as consent; any other result of the prompt is a refusal.
bool IWidokDostawy::Pytanie(const QString &tekst)
{
    return prompt().message({}, Prompt::Question, QStringLiteral("Pytanie"), tekst, Prompt::Yes | Prompt::No)
           == Prompt::Yes;
}

void IWidokDostawy::Blad(const QString &tekst)
{
    prompt().message({}, Prompt::Critical, QStringLiteral("Błąd"), tekst, Prompt::Ok);
}

// Codes of the workstation's reader go to the module.
class TModDostawa::TSluchaczKodow : public devices::TBCodeReaObserver
{
public:
    TSluchaczKodow(devices::TBCodeReaSubject *czytnik, TModDostawa &modul)
        : devices::TBCodeReaObserver(czytnik), m_modul(modul)
    {
    }
    void BarCodeRead(const QString &kod) override { m_modul.DodajPozKodKresk(kod); }

private:
    // A plain reference: the listener must be gone before the module is.
    TModDostawa &m_modul;
};

void TModDostawa::SetFabryka(TFabryka f) { fabryka() = std::move(f); }

// With no factory set, the view and the pool stay null and PrzygotujUruchomienie later returns
// false, so the module opens nothing.
TModDostawa::TModDostawa(int rodzaj) : m_rodzaj(rodzaj)
{
    if (fabryka()) {
        auto [env, widok] = fabryka()();
        m_env = std::move(env);
        m_widok = std::move(widok);
    }
}

TModDostawa::TModDostawa(TDostawaSrodowisko env, std::unique_ptr<IWidokDostawy> widok, qint32 rodzaj)
    : m_env(std::move(env)), m_widok(std::move(widok)), m_rodzaj(rodzaj)
{
}

// The listener goes first, so no code can arrive while the receipt is being released. The
// destructor has to be defined here, where TSluchaczKodow is a complete type, because unique_ptr
// needs that to delete it.
TModDostawa::~TModDostawa()
{
    m_sluchacz.reset();
    m_dostawa.reset();
}

bool TModDostawa::ustawienie(const QString &sekcja, const QString &nazwa, bool domyslnie) const
{
    return m_env.Globalne ? m_env.Globalne->ReadBool(sekcja, nazwa, domyslnie) : domyslnie;
}

void TModDostawa::Uruchom()
{
    if (!PrzygotujUruchomienie())
        return;
    OldObjectPtr<sales::TeDostawa> d(new sales::TeDostawa(*m_env.Pool));
    d->InitNew();
    OtworzEdytor(std::move(d), false, 1);
}

bool TModDostawa::PrzygotujUruchomienie()
{
    // Without the program's view there is nothing to open.
    if (!m_widok || !m_env.Pool)
        return false;
    // Price mode and header start afresh on each run, so nothing typed for an earlier receipt
    // reaches the next one.
    m_trybCeny = AktualnaCena;
    m_naglowek = TNaglowekDostawy{};
    m_naglowek.TypTrans.clear();
    m_przyjecie = std::make_unique<TPrzyjecieDostawy>(*m_env.Pool, m_env.Sesja, m_env.RodzajStacji, m_rodzaj);
    // The re-price choice is remembered per user: read here and written back by ZapiszDostawe.
    // Without a user scope the module keeps its current value.
    if (m_env.Uzytkownika)
        m_autoPrzecena = m_env.Uzytkownika->ReadBool(QStringLiteral("Dostawa"), QStringLiteral("AutoPrzecena"), false);
    return true;
}

void TModDostawa::OtworzEdytor(OldObjectPtr<sales::TeDostawa> dostawa, bool odswiez, int tag)
{
    // The listener may exist before the receipt is in place, as DodajPozKodKresk ignores codes
    // while m_dostawa is null.
    if (m_env.Czytnik)
        m_sluchacz = std::make_unique<TSluchaczKodow>(m_env.Czytnik, *this);
    m_dostawa = std::move(dostawa);
    m_stan = Gotowy;
    if (QObject *okno = m_widok->PokazFormularz(*this, odswiez, tag))
        BindWindow(okno, true);
}

// The code source is closed before the receipt and view it feeds. Once the view is gone,
// DodajPozKodKresk returns at its first check and PrzygotujUruchomienie refuses to start.
void TModDostawa::Done()
{
    if (m_sluchacz) {
        m_sluchacz->Done();
        m_sluchacz.reset();
    }
    m_dostawa.reset();
    m_widok.reset();
    TControlObj::Done();
}

void TModDostawa::UstawNaglowek(const QString &typTrans, const QString &nrZamSAP, const QString &nrDokZak,
                                const QString &transDesc, const QString &url)
{
    // Longer texts are cut silently: a 12-character nrZamSAP keeps its first 10 characters. The
    // URL is stored whole.
    m_naglowek.TypTrans = typTrans.left(5);
    m_naglowek.NrZamSAP = nrZamSAP.left(10);
    m_naglowek.NrDokRef = nrDokZak.left(20);
    m_naglowek.TransDesc = transDesc.left(5);
    m_naglowek.AdresUrl = url;
}

void TModDostawa::UstawDaty(qint32 formaPlID, const QDate &terminPl, const QDate &dataWyst, const QDate &dataWplywu)
{
    // Zero stands for no payment form, so negative ids are folded into it.
    m_naglowek.FormaPlID = formaPlID > 0 ? formaPlID : 0;
    m_naglowek.TerminPl = terminPl;
    m_naglowek.DataWyst = dataWyst;
    m_naglowek.DataWplywu = dataWplywu;
}

void TModDostawa::Rabat(bool procentowy, Currency wartosc) { m_dostawa->RozlozRabat(procentowy, wartosc); }

qint32 TModDostawa::MagazynTowarow()
{
    TZapisDostawySrodowisko e;
    e.Sesja = m_env.Sesja;
    return TZapisDostawy(e).MagazynTowarow();
}

bool TModDostawa::ZapiszDostawe(qint32 &id)
{
    TZapisDostawySrodowisko e;
    e.Sesja = m_env.Sesja;
    e.Pool = m_env.Pool;
    e.Globalne = m_env.Globalne;
    e.Zegar = m_env.Zegar;
    e.UzytkownikID = m_env.UzytkownikID;
    e.NowyDokPrzych = m_env.NowyDokPrzych;
    e.LogOperacji = m_env.LogOperacji;
    e.PrzedZatwierdzeniem = m_przedZatwierdzeniem;
    // The callbacks capture this and are held by the local zapis, so they do not outlive the call.
    e.Pytaj = [this](const QString &t) { return m_widok->Pytanie(t); };
    e.PokazBlad = [this](const QString &t) {
        // The wait notice is taken down before a message is shown, and again at the end of the
        // save, so the view's KoniecCzekania must bear repeated calls.
        m_widok->KoniecCzekania();
        m_widok->Blad(t);
    };
    // With the setting off Drukuj stays empty and the save has no printout to call.
    if (ustawienie(kDokumentyMod, QStringLiteral("DrukujPZ"), true))
        e.Drukuj = [this](qint32 naglID) {
            m_widok->KoniecCzekania();
            DrukujPZ(naglID);
        };
    // UstawNaglowek and UstawDaty do not set these three ids; they are copied from the receipt at
    // the last moment so that the header agrees with it.
    m_naglowek.KontrahID = m_dostawa->Rec->KontrahID;
    m_naglowek.DotyczyDokID = m_dostawa->Rec->DotyczyDokID;
    m_naglowek.DodID = m_dostawa->Rec->DodID;
    TZapisDostawy zapis(std::move(e));
    m_widok->Czekaj(QStringLiteral("Zapis dokumentu przychodu..."));
    bool zapisana = false;
    // An exception must not leave the wait notice up. It passes on to the caller, and m_proby and
    // m_ostatniBlad then still describe the previous save.
    try {
        zapisana = zapis.ZapiszDostawe(*m_dostawa, m_naglowek, id);
    } catch (...) {
        m_widok->KoniecCzekania();
        throw;
    }
    m_proby = zapis.Proby();
    m_ostatniBlad = zapis.OstatniBlad();
    // Stored also when the save returned false, since the choice belongs to the user and not to
    // the document.
    if (m_env.Uzytkownika)
        m_env.Uzytkownika->WriteBool(QStringLiteral("Dostawa"), QStringLiteral("AutoPrzecena"), m_autoPrzecena);
    m_widok->KoniecCzekania();
    return zapisana;
}

void TModDostawa::DrukujPZ(qint32 naglDokPrzychID)
{
    if (m_env.DrukujPZ)
        m_env.DrukujPZ(naglDokPrzychID);
}

bool TModDostawa::KodKreskowyWymagany() const
{
    if (m_env.RodzajStacji == 0 || m_env.RodzajStacji == 1)
        return true;
    return ustawienie(QStringLiteral("Siec\\StacjaKonf"), QStringLiteral("KodKreskWymagany"), true);
}

void TModDostawa::DodajPozKodKresk(const QString &kod)
{
    // A code scanned while the position editor is open is dropped, not queued, because m_stan is
    // then EdycjaPoz.
    if (!m_widok || !m_dostawa || !m_widok->Aktywny() || m_stan != Gotowy || kod.isEmpty())
        return;
    // If several rows carry the same code, the one with the lowest id wins, which keeps the choice
    // repeatable.
    db::SqlQuery q(m_env.Sesja, QStringLiteral("select recid, ilosc from kodkreskowy where tableid = 2 and "
                                               "kodkresk = :kod order by id limit 1"));
    q.bind(QStringLiteral(":kod"), kod);
    q.run();
    if (q.next()) {
        const qint32 pozTowID = q.value(QStringLiteral("recid")).toInt();
        const Currency ilosc = Currency::fromInt(q.value(QStringLiteral("ilosc")).toInt());
        if (m_env.RodzajStacji != 0 || !m_env.KodNaLiscieAso || m_env.KodNaLiscieAso(kod))
            DodajPozycje(pozTowID, kod, ilosc);
    }
    // The view is refreshed also when the code was unknown or the position was cancelled.
    m_widok->Odswiez();
}

bool TModDostawa::CzyMoznaPrzyjac(qint32 pozTowID)
{
    const QString odmowa = m_przyjecie->OdmowaPrzyjecia(pozTowID);
    if (odmowa.isEmpty())
        return true;
    m_widok->Informacja(odmowa);
    return false;
}

qint64 TModDostawa::ObliczCeneSprzedazy(qint64 cenaZak, qint32 pozTowID)
{
    // Prices go in and come out in hundredths; the mode is the one set at the moment of the call.
    return m_przyjecie->ObliczCeneSprzedazy(cenaZak, pozTowID, m_trybCeny);
}

std::vector<TePozDostawyPZ *> TModDostawa::Pozycje() const
{
    std::vector<TePozDostawyPZ *> lista;
    if (m_dostawa)
        for (sales::TePozDostawy *p : m_dostawa->Pozycje(sales::TeDostawa::PoIDMalejaco))
            if (auto *pz = dynamic_cast<TePozDostawyPZ *>(p))
                lista.push_back(pz);
    return lista;
}

bool TModDostawa::DodajPozycje(qint32 pozTowID, const QString &ean, Currency ilosc, qint32 pozDokPrzychID)
{
    const TOstatniZakup z = m_przyjecie->OstatniZakup(pozTowID, pozDokPrzychID);
    if (KodKreskowyWymagany() && ean.isEmpty())
        return false;
    // Only the first position of the goods item, in PoID order, is offered for editing, even if
    // there are several.
    TePozDostawyPZ *istniejaca = nullptr;
    for (sales::TePozDostawy *p : m_dostawa->Pozycje(sales::TeDostawa::PoID))
        if (p->Rec->PozTowID == pozTowID) {
            istniejaca = dynamic_cast<TePozDostawyPZ *>(p);
            break;
        }
    // The view chooses between adding and editing; either way the editor gets 1 as the added
    // quantity, and its result is returned at once.
    if (istniejaca) {
        const bool dodac = m_widok->CzyDodac();
        return EdytujPozycje(istniejaca, dodac, Currency(), Currency::fromInt(1));
    }
    const auto towar = m_przyjecie->Towar(pozTowID);
    if (!towar || !CzyMoznaPrzyjac(pozTowID))
        return false;
    const auto vat = m_przyjecie->StawkaVAT(towar->VATID);
    if (!vat)
        return false;
    const Currency wielkosc = Currency::fromInt(m_przyjecie->WielkoscJednostki(*towar));
    TePozDostawyPZ *p = PozycjaTowaru(m_dostawa->Pool(), *towar, *vat, ean, m_trybCeny, m_autoPrzecena);
    auto &r = *p->Rec;
    r.Ilosc = ilosc > Currency() ? ilosc : Currency::fromInt(1);
    // CenaJed holds hundredths as a whole number, so it is divided by 100 before the net value is
    // worked out: 1250 and a quantity of 3 give 12.50 * 3 = 37.50.
    r.CenaJed = Currency::fromInt(CenaJedZOstatniegoZakupu(z, towar->RelJedZJedSpID != 0, wielkosc));
    r.CenaSprzed = qint32(ObliczCeneSprzedazy(ZaokrInt(z.CZ.multipliedBy(kStoMod)), pozTowID));
    r.ZakupNetto = r.CenaJed.dividedBy(kStoMod).multipliedBy(r.Ilosc);
    // Until DodajPoz succeeds the position belongs to this method, which frees it on cancel, zero
    // quantity, refusal or exception. The order of the conditions matters: r refers to the edited
    // record, so the quantity is tested after the editor has filled it.
    bool dodana = false;
    try {
        dodana = EdytujPozycje(p, false, Currency(), Currency()) && r.Ilosc > Currency() && m_dostawa->DodajPoz(p);
    } catch (...) {
        p->Free();
        throw;
    }
    if (!dodana) {
        p->Free();
        return false;
    }
    // The choice made for this position becomes the default for the next one.
    m_autoPrzecena = p->Przecena;
    return true;
}

QStringList TModDostawa::listaCen(qint32 pozTowID, const TePozDostawyPZ *pomin) const
{
    QStringList ceny;
    for (sales::TePozDostawy *p : m_dostawa->Pozycje(sales::TeDostawa::PoID))
        if (p->Rec->PozTowID == pozTowID && p != pomin)
            ceny << numtext::formatCurrency(Currency::fromHundredths(p->Rec->CenaSprzed), QStringLiteral("0.00"));
    return ceny;
}

bool TModDostawa::EdytujPozycje(TePozDostawyPZ *poz, bool dodac, Currency podpowiedzCeny, Currency dodIlosc)
{
    if (!poz)
        return false;
    // The destructor restores Gotowy on every way out, exceptions included; otherwise scanning
    // would stay blocked after a failed edit.
    struct TStanEdycji
    {
        int &stan;
        ~TStanEdycji() { stan = Gotowy; }
    } powrot{m_stan};
    m_stan = EdycjaPoz;
    // The mode may have been changed by UstawTrybCeny since the position was built.
    poz->TrybCenySprzedazy = m_trybCeny;
    // When adding, the price of poz itself belongs to the list of existing prices; when editing,
    // it is left out.
    const QStringList ceny = listaCen(poz->Rec->PozTowID, dodac ? nullptr : poz);
    TEdPozLogika edytor(*this);
    edytor.UstawParametry(*poz, dodac, dodIlosc);
    if (podpowiedzCeny > Currency())
        edytor.PodpowiedzCeny(podpowiedzCeny);
    // On cancel PobierzDane is not called.
    if (!m_widok->EdycjaPozycji(edytor))
        return false;
    edytor.PobierzDane(dodac, ceny);
    return true;
}

void TModDostawa::UsunPozycje(TePozDostawyPZ *poz)
{
    if (poz)
        m_dostawa->DeletePoz(poz);
}

// Takes the VAT rate from the caller, not from the goods card, and shows no editor. The receipt
// owns the returned position, so the caller must not free it; null means refused or not found.
TePozDostawyPZ *TModDostawa::NowaPozycja(qint32 pozTowID, const QString &ean, qint32 vatID)
{
    const auto towar = m_przyjecie->Towar(pozTowID);
    if (!towar || !CzyMoznaPrzyjac(pozTowID))
        return nullptr;
    const auto vat = m_przyjecie->StawkaVAT(vatID);
    if (!vat)
        return nullptr;
    TePozDostawyPZ *p = PozycjaTowaru(m_dostawa->Pool(), *towar, *vat, ean, m_trybCeny, m_autoPrzecena);
    if (!m_dostawa->DodajPoz(p)) {
        p->Free();
        return nullptr;
    }
    return p;
}

TePozDostawyPZ *TModDostawa::ZnajdzPozycjeCenySprz(qint32 pozTowID, qint64 cenaSprz, qint32 vatID)
{
    // The price is compared in hundredths, and all three values must match; the first match in
    // PoID order is returned.
    for (sales::TePozDostawy *p : m_dostawa->Pozycje(sales::TeDostawa::PoID))
        if (p->Rec->PozTowID == pozTowID && p->Rec->CenaSprzed == cenaSprz && p->Rec->VatID == vatID)
            return dynamic_cast<TePozDostawyPZ *>(p);
    return nullptr;
}

bool TModDostawa::DodajPozElektr(qint32 pozTowID, const QString &ean, Currency iloscSZT, Currency cenaZakN,
                                 Currency cenaSprzB)
{
    QString odmowa;
    // The namespace is needed because this method hides the free function of the same name. A
    // false result with an empty odmowa, as for a missing barcode, shows no message.
    const bool dodana = purchases::DodajPozElektr(*m_przyjecie, *m_dostawa,
                                                  {pozTowID, ean, iloscSZT, cenaZakN, cenaSprzB},
                                                  KodKreskowyWymagany(), m_trybCeny, m_autoPrzecena, odmowa);
    if (!odmowa.isEmpty())
        m_widok->Informacja(odmowa);
    return dodana;
}

} // namespace vask::purchases
