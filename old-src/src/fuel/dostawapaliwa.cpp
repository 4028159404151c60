/*
 * Runs a fuel goods receipt from the choice of supplier to the saved and printed document. Fills,
 * one per warehouse, are kept in sale units, while the receipt has one position per article in
 * purchase units; adding, editing and deleting fills keep the two in step. Zatwierdz checks the
 * header data, the totalising counters and the SENT number, then calls the virtual
 * ZapiszDostawePaliwa. That method locks the articles, writes everything in one transaction and
 * unlocks them. Reporting to the head office, LUMBO resets and printing follow the commit, so
 * their failure does not undo the receipt.
 */
#include "fuel/dostawapaliwa.h"

#include "core/settings/regaccess.h"
#include "core/ui/prompt.h"
#include "db/records/odamagzbior.h"
#include "db/records/odavat.h"
#include "db/records/recordtables.h"
#include "db/session/odacdbmanager.h"
#include "db/sql/dberror.h"
#include "db/sql/sqlquery.h"
#include "db/sql/transaction.h"
#include "db/storage/doknrgen.h"
#include "fuel/sentkod.h"
#include "fuel/nrzamsap.h"
#include "sales/pzliczniki.h"

#include <QList>

#include <algorithm>

namespace vask::fuel {

namespace DBStatus = db::DBStatus;

namespace {

const QString kDokumenty = QStringLiteral("Dokumenty");

// Like the two classes after it, this only ties the generic record storage to its table.
class TeVat : public db::TRecStorage<db::TRecVAT, db::TStorageObj>
{
public:
    explicit TeVat(db::TStorageAccess &pool) : TRecStorage(pool, db::TableIds::VAT.id) {}
};

class TeZbiornik : public db::TRecStorage<db::TRecZbiorniki, db::TStorageObj>
{
public:
    explicit TeZbiornik(db::TStorageAccess &pool) : TRecStorage(pool, db::TableIds::Zbiornik.id) {}
};

class TePozMag : public db::TRecStorage<db::TRecPozMag, db::TStorageObj>
{
public:
    explicit TePozMag(db::TStorageAccess &pool) : TRecStorage(pool, db::TableIds::PozMag.id) {}
};

// Gives the save's own refusals the same exception type as database errors, so ZapiszDostawePaliwa
// reports both through one handler.
[[noreturn]] void fail(const QString &text)
{
    db::DbError e;
    e.message = text;
    throw db::DbException(e);
}

// The storage object's own error text wins; gdy is used only when that text is empty.
void check(qint16 status, const db::TStorageObj &obj, const QString &gdy)
{
    if (status != DBStatus::Ok)
        fail(obj.LastError().isEmpty() ? gdy : obj.LastError());
}

const Currency kSto = Currency::fromInt(100);

const QString kBladPozycji = QStringLiteral("Nieprawidłowo zapisana pozycja dokumentu przychodu (0), spróbuj ponownie !");

} // namespace

void IWidokDostawyPaliwa::Informacja(const QString &text, const QString &caption)
{
    prompt().message({}, Prompt::Information, caption, text, Prompt::Ok);
}

void IWidokDostawyPaliwa::Ostrzezenie(const QString &text, const QString &caption)
{
    prompt().message({}, Prompt::Warning, caption, text, Prompt::Ok);
}

// No is the default button, so confirming without a choice does not approve the delivery.
bool IWidokDostawyPaliwa::Pytanie(const QString &text, const QString &caption)
{
    return prompt().messageWithDefault({}, Prompt::Question, caption, text, Prompt::Yes | Prompt::No, Prompt::No)
           == Prompt::Yes;
}

// Quantity and price come in hundredths, the factor as a plain number. A quantity of 100000
// (1000.00) with factor 1000 gives 1 000 000 sale units and is refused; exactly 999 999 passes. An
// empty text means that both limits hold.
QString SprawdzLimity(Currency ilosc, Currency przelicznik, Currency cena)
{
    // 999 999 litres in sale units, 999 999 zł of purchase value.
    if (ilosc.hundredthsToValue().multipliedBy(przelicznik) > Currency::fromInt(999999))
        return QStringLiteral("Ilość w jednostce sprzedaży nie może być większa niż 999 999 !!!");
    if (ilosc.hundredthsToValue().multipliedBy(cena.hundredthsToValue()) > Currency::fromInt(999999))
        return QStringLiteral("Wartość zakupu nie może być większa niż 999 999,9999 zł!!!");
    return {};
}

TModDostawaPaliwa::TModDostawaPaliwa(TDostawaPaliwaSrodowisko env, std::unique_ptr<IWidokDostawyPaliwa> widok,
                                     quint8 rodzaj, bool zSond)
    : m_env(std::move(env)), m_widok(std::move(widok)), m_zSond(zSond)
{
    // Only station type 0 may use the requested kind; other types fall back to 0. The value is
    // read from m_env because env has already been moved from.
    m_rodzaj = m_env.RodzajStacji == 0 ? rodzaj : 0;
}

TModDostawaPaliwa::~TModDostawaPaliwa()
{
    Zwolnij();
}

bool TModDostawaPaliwa::ustawienie(const QString &sekcja, const QString &nazwa, bool domyslnie) const
{
    // Without a settings object each setting takes the default given by its caller.
    return m_env.Globalne ? m_env.Globalne->ReadBool(sekcja, nazwa, domyslnie) : domyslnie;
}

// Starts with an empty receipt, no fills and cleared counters. Kind 1 has no supplier, so it skips
// the choice and keeps ID 0. When the choice is refused, the window is not shown and m_anulowany
// tells the derived class to stop.
void TModDostawaPaliwa::Uruchom()
{
    m_dostawa.reset(new sales::TeDostawa(*m_env.Pool));
    m_dostawa->InitNew();
    m_napelnienia.clear();
    if (m_env.Liczniki)
        m_env.Liczniki->WyczyscDane();
    if (m_rodzaj != 1 && !m_widok->WybierzDostawce(m_kontrahId)) {
        m_anulowany = true;
        return;
    }
    if (m_rodzaj == 1)
        m_kontrahId = 0;
    m_widok->PokazOkno(*this);
}

// Afterwards Pozycje gives an empty list and DodajNapelnienie does nothing, so late calls do not
// reach a freed receipt.
void TModDostawaPaliwa::Zwolnij()
{
    m_napelnienia.clear();
    m_dostawa.reset();
}

std::vector<sales::TePozDostawy *> TModDostawaPaliwa::Pozycje() const
{
    // In the order they were added (new positions count down from -1).
    return m_dostawa ? m_dostawa->Pozycje(sales::TeDostawa::PoIDMalejaco) : std::vector<sales::TePozDostawy *>{};
}

// An article has at most one position, however many tanks it was poured into, because
// DodajNapelnienie looks here before creating one. The pointer belongs to m_dostawa and dies with
// DeletePoz or Zwolnij.
sales::TePozDostawy *TModDostawaPaliwa::pozycjaPaliwa(qint32 pozTowId) const
{
    for (sales::TePozDostawy *p : Pozycje())
        if (p->Rec->PozTowID == pozTowId)
            return p;
    return nullptr;
}

// Tells how many sale units make one purchase unit. A missing relation counts as 1, which also
// keeps the divisions by this factor away from zero.
Currency TModDostawaPaliwa::przelicznik(qint32 jedZak, qint32 jedSprzed) const
{
    if (jedZak == jedSprzed)
        return Currency::fromInt(1);
    const qint32 w = sales::WielkoscRelacjiJednostek(*m_env.Pool, jedZak, jedSprzed);
    return Currency::fromInt(w > 0 ? w : 1);
}

// Has to follow a change of Ilosc or of the price made through a fill. With Ilosc 250 (2.50),
// factor 1000 and CenaJed 500000 (5000.00), IloscSprz becomes 250000, IloscPoK 2.5, IloscPoKSprz
// 2500 and ZakupNetto 12500. A net value typed in by hand is overwritten.
void TModDostawaPaliwa::przeliczPozycje(sales::TePozDostawy &p, Currency przel) const
{
    p.Rec->IloscSprz = p.Rec->Ilosc.multipliedBy(przel);
    p.Rec->IloscPoK = p.Rec->Ilosc.hundredthsToValue();
    p.Rec->IloscPoKSprz = p.Rec->IloscSprz.hundredthsToValue();
    p.Rec->ZakupNetto = p.Rec->Ilosc.hundredthsToValue().multipliedBy(p.Rec->CenaJed.hundredthsToValue());
}

// The one place where position data is asked for, virtual so that a derived class can answer
// without a dialog. False means that the caller must drop the entry.
bool TModDostawaPaliwa::EdytujPozycje(TDanePozycjiDialogu &d)
{
    return m_widok->DialogPozycji(d);
}

// Quantities come in hundredths of the purchase unit, and a positive ilosc marks the entry as
// coming from a probe. A new fill also creates the article's position or adds to the existing one.
void TModDostawaPaliwa::DodajNapelnienie(const TZbiornikDostawy &zb, Currency ilosc15, Currency ilosc)
{
    if (!m_dostawa)
        return;
    for (TNapelnienie &n : m_napelnienia) {
        // One warehouse holds one fill, so a second entry for it becomes an edit of the first.
        if (n.Rec.MagazynId != zb.MagazynID)
            continue;
        // A probe's delivery into a tank already filled opens the dialog on
        // the fill raised by it, so the position takes the probe's part too.
        EdytujNapelnienie(n.Rec.ID, ilosc > Currency() ? ilosc : Currency());
        return;
    }
    OldObjectPtr<sales::TePozTow> tow(new sales::TePozTow(*m_env.Pool));
    tow->InitID(zb.PozTowID);
    OldObjectPtr<TeVat> vat(new TeVat(*m_env.Pool));
    vat->InitID(tow->Rec->VATID);
    const Currency przel = przelicznik(tow->Rec->JednZakupuID, tow->Rec->JednSprzedID);

    TDanePozycjiDialogu d;
    d.MagazynID = zb.MagazynID;
    d.JedZakupuID = tow->Rec->JednZakupuID;
    d.CenaSprzedazy = tow->Rec->CenaSprzedazy;
    // The article keeps its purchase price per sale unit, the dialog shows it per purchase unit:
    // 500 with factor 1000 becomes 500000. The save divides it back.
    d.Cena = tow->Rec->CenaZakupu.multipliedBy(przel);
    if (ilosc > Currency())
        d.Ilosc = ilosc;
    if (ilosc15 > Currency())
        d.Dane.IloscEwid = ilosc15.hundredthsToValue();
    d.ZSondy = ilosc > Currency();
    if (!EdytujPozycje(d))
        return;
    const QString limit = SprawdzLimity(d.Ilosc, przel, d.Cena);
    if (!limit.isEmpty()) {
        m_widok->Informacja(limit);
        return;
    }
    if (d.Ilosc <= Currency())
        return;

    TNapelnienie n;
    // A number local to the window, used to find the fill again; the save replaces it with 0 so
    // that the row gets its own ID.
    n.Rec.ID = ++m_licznikId;
    n.Rec.PozTowId = zb.PozTowID;
    // The fill is kept in sale units, the measure in which tanks and article stock are raised at
    // the save.
    n.Rec.Ilosc = d.Ilosc.multipliedBy(przel);
    n.Rec.MagazynId = zb.MagazynID;
    n.Rec.CenaSprzedazy = tow->Rec->CenaSprzedazy;
    n.Rec.JedSprzedId = tow->Rec->JednSprzedID;
    n.Dane = d.Dane;
    n.Dane.Atest = n.Dane.Atest.left(16);
    m_napelnienia.push_back(n);

    if (sales::TePozDostawy *p = pozycjaPaliwa(zb.PozTowID)) {
        // The position keeps its price: the second tank's entry does not change it.
        p->Rec->Ilosc += d.Ilosc;
        przeliczPozycje(*p, przel);
        // The set of articles has not changed, so the counters already prepared stay valid and are
        // not cleared.
        return;
    }
    auto *p = new sales::TePozDostawy(*m_env.Pool);
    p->InitNew();
    p->Rec->PozTowID = zb.PozTowID;
    p->Rec->EAN = tow->Rec->KodKresk.text();
    p->Rec->Ilosc = d.Ilosc;
    p->Rec->CenaJed = d.Cena;
    p->Rec->VatProcent = vat->Rec->Wartosc;
    p->Rec->VatSymbol = vat->Rec->Symbol;
    p->Rec->VatID = vat->Rec->ID;
    p->Rec->JedZakupuID = tow->Rec->JednZakupuID;
    p->Rec->JedSprzID = tow->Rec->JednSprzedID;
    p->Rec->CenaSprzed = tow->Rec->CenaSprzedazy;
    p->TypPozTow = tow->Rec->TypPozTow;
    p->NazwaPozTow = tow->Rec->Nazwa.text();
    przeliczPozycje(*p, przel);
    // The receipt takes the position over, so it is not deleted here.
    m_dostawa->DodajPoz(p);
    // The counters are prepared for a list of articles, and a new article makes that list out of
    // date.
    m_licznikiPrzygotowane = false;
    if (m_env.Liczniki)
        m_env.Liczniki->WyczyscDane();
}

// Works on a copy of the data in d, so a cancelled dialog, an exceeded limit or a negative
// quantity changes nothing. An unknown fill, or one without a position, is ignored. A quantity of
// zero deletes the fill.
void TModDostawaPaliwa::EdytujNapelnienie(qint32 fillId, Currency dodatkowo)
{
    auto it = std::find_if(m_napelnienia.begin(), m_napelnienia.end(),
                           [fillId](const TNapelnienie &n) { return n.Rec.ID == fillId; });
    if (it == m_napelnienia.end())
        return;
    sales::TePozDostawy *p = pozycjaPaliwa(it->Rec.PozTowId);
    if (!p)
        return;
    const Currency przel = przelicznik(p->Rec->JedZakupuID, it->Rec.JedSprzedId);
    // Brings the stored sale units back to the purchase unit: 250000 with factor 1000 gives 250,
    // the 2.50 once entered.
    const Currency stara = it->Rec.Ilosc.dividedBy(przel);
    TDanePozycjiDialogu d;
    d.MagazynID = it->Rec.MagazynId;
    d.JedZakupuID = p->Rec->JedZakupuID;
    d.CenaSprzedazy = it->Rec.CenaSprzedazy;
    d.Ilosc = stara + dodatkowo;
    d.Cena = p->Rec->CenaJed;
    d.Dane = it->Dane;
    d.ZSondy = dodatkowo > Currency();
    if (!EdytujPozycje(d))
        return;
    const QString limit = SprawdzLimity(d.Ilosc, przel, d.Cena);
    if (!limit.isEmpty()) {
        m_widok->Informacja(limit);
        return;
    }
    if (d.Ilosc < Currency())
        return;
    if (d.Ilosc == Currency()) {
        // Erasing the fill invalidates the iterator, so the method has to leave straight after
        // this.
        UsunNapelnienie(fillId);
        return;
    }
    // Only the difference is applied, because the position may also hold fills of other tanks.
    // With 500 in the position and a fill changed from 200 to 250, it becomes 550.
    p->Rec->Ilosc = p->Rec->Ilosc + d.Ilosc - stara;
    // The price belongs to the position, so a change here applies to the other fills of the same
    // article too.
    p->Rec->CenaJed = d.Cena;
    przeliczPozycje(*p, przel);
    it->Rec.Ilosc = d.Ilosc.multipliedBy(przel);
    it->Dane = d.Dane;
    it->Dane.Atest = it->Dane.Atest.left(16);
}

void TModDostawaPaliwa::UsunNapelnienie(qint32 fillId)
{
    auto it = std::find_if(m_napelnienia.begin(), m_napelnienia.end(),
                           [fillId](const TNapelnienie &n) { return n.Rec.ID == fillId; });
    if (it == m_napelnienia.end())
        return;
    if (sales::TePozDostawy *p = pozycjaPaliwa(it->Rec.PozTowId)) {
        const Currency przel = przelicznik(p->Rec->JedZakupuID, it->Rec.JedSprzedId);
        // The fill is subtracted before it is erased, since its quantity is needed here.
        p->Rec->Ilosc -= it->Rec.Ilosc.dividedBy(przel);
        przeliczPozycje(*p, przel);
        // Nothing left means that this was the article's last fill. The pointer must not be used
        // after DeletePoz.
        if (p->Rec->Ilosc <= Currency())
            m_dostawa->DeletePoz(p);
    }
    m_napelnienia.erase(it);
    // Cleared on each deletion, even when the article stays on the receipt through another tank;
    // the next approval prepares the counters again.
    m_licznikiPrzygotowane = false;
    if (m_env.Liczniki)
        m_env.Liczniki->WyczyscDane();
}

// The dialog works with plain values while the record keeps the price in hundredths, so 5.25 is
// stored as 525. The net value is stored as entered and not recomputed, and it lasts until the
// next change of a fill of this article.
bool TModDostawaPaliwa::EdytujWartoscNetto(sales::TePozDostawy *poz)
{
    if (!poz)
        return false;
    Currency cena = poz->Rec->CenaJed.hundredthsToValue();
    Currency netto = poz->Rec->ZakupNetto;
    if (!m_widok->DialogWartosciNetto(poz->NazwaPozTow, cena, netto, poz->Rec->Ilosc.hundredthsToValue()))
        return false;
    poz->Rec->CenaJed = cena.multipliedBy(kSto);
    poz->Rec->ZakupNetto = netto;
    return true;
}

// True means that the save may go on, which includes stations without counters and deliveries that
// do not need them. It may be called again after a refusal: the preparation and a finished
// download are not repeated.
bool TModDostawaPaliwa::PrzygotujLiczniki()
{
    sales::TPZLiczniki *l = m_env.Liczniki;
    if (!l)
        return true;
    // The guard hides the waiting message on each way out, exceptions included. KoniecCzekania
    // therefore also gets called when no message was shown, or a second time after the explicit
    // call below.
    struct Ukryj
    {
        IWidokDostawyPaliwa &w;
        ~Ukryj() { w.KoniecCzekania(); }
    } ukryj{*m_widok};
    if (!m_licznikiPrzygotowane) {
        QList<qint32> towary;
        for (sales::TePozDostawy *p : Pozycje())
            if (!towary.contains(p->Rec->PozTowID))
                towary << p->Rec->PozTowID;
        l->Przygotuj(towary);
        m_licznikiPrzygotowane = true;
    }
    // Read only after Przygotuj has had the chance to decide it for the current articles.
    if (!l->Wymagane)
        return true;
    // Asked on each attempt, even when the counters are already fetched, since a dispenser may
    // have started pouring meanwhile.
    if (l->CzyJakisDystrybutorTankuje()) {
        m_widok->Informacja(QStringLiteral("Operacja przerwana.\r\nDystrybutor jest w trakcie wydawania paliwa. "
                                           "Poczekaj na zakończenie i spróbuj ponownie."),
                            QStringLiteral("Liczniki sumujące są wymagane do zapisu dostawy."));
        return false;
    }
    m_widok->Czekaj(QStringLiteral("Liczniki sumujące są wymagane do zapisu dostawy.\r\nProszę czekać ..."));
    if (!l->LicznikiZostalyJuzPobrane && !l->Pobierz()) {
        m_widok->Informacja(QStringLiteral("Nie można pobrać liczników sumujących."));
        return false;
    }
    // The waiting message has to go before the counter dialog opens; the guard would remove it
    // only after the dialog.
    m_widok->KoniecCzekania();
    if (!l->DialogPobierzLiczniki()) {
        m_widok->Informacja(QStringLiteral("Nie można zapisać dokumentu dostawy bez odczytu liczników sumujacych."));
        return false;
    }
    return true;
}

// Stops at the first failing rule, shows it as a warning and returns false. Beyond checking, it
// leaves the number accepted by the head office in m_nrWzCentrali for the save to use.
bool TModDostawaPaliwa::SprawdzDaneDostawy(const TDaneNaglowka &n)
{
    auto ostrzez = [this](const QString &t) {
        m_widok->Ostrzezenie(t);
        return false;
    };
    if (m_napelnienia.empty())
        return ostrzez(QStringLiteral("Nie wprowadzono żadnych pozycji dostawy!"));
    const QString brakWz = QStringLiteral("Nie podano numeru WZ dostawcy!");
    QString nrWz;
    switch (n.Rodzaj) {
    case RodzajDost::SAP:
        if (!purchases::CzyPoprawnyNrZamSAP(n.NrZamSAP))
            return ostrzez(QStringLiteral("Podano nieprawidłowy numer zamówienia SAP."));
        nrWz = n.NrWzSAP.trimmed();
        if (nrWz.isEmpty())
            return ostrzez(brakWz);
        break;
    case RodzajDost::Dostawa:
        nrWz = n.NrWzDost.trimmed();
        // Station type 3 may leave the WZ number and the driver blank.
        if (m_env.RodzajStacji == 3)
            break;
        if (nrWz.isEmpty())
            return ostrzez(brakWz);
        if (ustawienie(QStringLiteral("DostawaPaliwa"), QStringLiteral("CzyWymaganyKierowcaNaPZ"), false)
            && n.Kierowca.trimmed().isEmpty())
            return ostrzez(QStringLiteral("Nie podano danych kierowcy!"));
        break;
    case RodzajDost::Hurt:
        nrWz = n.NrWzHurt.trimmed();
        if (nrWz.isEmpty())
            return ostrzez(brakWz);
        if (n.NrBazy.trimmed().isEmpty())
            return ostrzez(QStringLiteral("Nie podano numeru zakładu-bazy!"));
        break;
    }
    // Cleared first, so that a number accepted in an earlier attempt is not reported after a later
    // save that did not check it.
    m_nrWzCentrali.clear();
    if (!ustawienie(QStringLiteral("Redu3"), QStringLiteral("CenaZakupuZdalnie"), false))
        return true;
    // One quantity is sent to the head office for the number, taken from the first position, so a
    // second fuel would go unreported.
    if (Pozycje().size() > 1)
        return ostrzez(QStringLiteral("Na jednym dokumencie może być tylko jedno paliwo !"));
    // Only a look-up: the quantity goes to the head office once the receipt is saved.
    const ICentralaDokumentow::Wynik w =
        m_env.Centrala ? m_env.Centrala->SprawdzNrWZ(nrWz) : ICentralaDokumentow::BrakPolaczenia;
    switch (w) {
    case ICentralaDokumentow::Wolny:
        m_nrWzCentrali = nrWz;
        return true;
    case ICentralaDokumentow::BrakPolaczenia:
        return ostrzez(QStringLiteral("Brak połączenia z bazą danych w centrali"));
    case ICentralaDokumentow::Brak:
        return ostrzez(QStringLiteral("Brak dokumentu o podanym numerze w centrali"));
    case ICentralaDokumentow::Wykorzystany:
        return ostrzez(QStringLiteral("Dokument o podanym numerze w centrali był już wykorzystany"));
    default:
        return ostrzez(QStringLiteral("Błąd podczas sprawdzania Nr WZ w centrali"));
    }
}

// Fields that only some kinds fill are cleared first, so that nothing from an earlier attempt with
// another kind survives. Texts are cut to fixed lengths before they reach the record.
void TModDostawaPaliwa::UstawNaglowek(const TDaneNaglowka &n)
{
    m_nrZamSAP.clear();
    m_nrZamowienia.clear();
    m_nrZapotrz.clear();
    // The "PW" mark of an internal delivery also selects the separate numbering in zapisz, when
    // that is switched on.
    m_transDesc = n.Wewnetrzna && n.Rodzaj != RodzajDost::Hurt ? QStringLiteral("PW") : QString();
    m_nrBazy.clear();
    switch (n.Rodzaj) {
    case RodzajDost::SAP:
        m_typTransakcji = QStringLiteral("D");
        m_nrZamSAP = n.NrZamSAP.left(10);
        m_nrWz = n.NrWzSAP;
        break;
    case RodzajDost::Dostawa:
        m_typTransakcji = QStringLiteral("C");
        m_nrWz = n.NrWzDost;
        if (n.Wewnetrzna) {
            // An internal delivery puts its order number in the m_nrZapotrz field; otherwise that
            // field takes NrZap, the text checked as the SENT number.
            m_nrZapotrz = n.NrZamowienia.trimmed();
        } else {
            m_nrZamowienia = n.NrZamowienia.trimmed();
            m_nrZapotrz = n.NrZap.trimmed();
        }
        break;
    case RodzajDost::Hurt:
        m_typTransakcji = QStringLiteral("H");
        m_nrWz = n.NrWzHurt;
        m_nrBazy = n.NrBazy.left(20);
        break;
    }
    m_typTransakcji = m_typTransakcji.left(5);
    m_transDesc = m_transDesc.left(5);
    m_nrWz = m_nrWz.left(20);
    m_nrZamowienia = m_nrZamowienia.left(20);
    m_nrZapotrz = m_nrZapotrz.left(20);
    m_kierowca = n.Kierowca.left(200);
}

// Dates are kept as given, even invalid ones; zapisz checks them before use. A payment form ID
// below 1 becomes 0.
void TModDostawaPaliwa::UstawPlatnosc(qint32 formaPlID, const QDate &terminPl, const QDate &dataWyst,
                                      const QDate &dataWplywu)
{
    m_formaPlID = formaPlID > 0 ? formaPlID : 0;
    m_terminPl = terminPl;
    m_dataWyst = dataWyst;
    m_dataWplywu = dataWplywu;
}

// The order matters: checks that can refuse come before the header is filled, and saving is last.
// False leaves the window's positions and fills in place for another try.
bool TModDostawaPaliwa::Zatwierdz(const TDaneNaglowka &n, const QString &kodSentTechniczny)
{
    if (!SprawdzDaneDostawy(n) || !PrzygotujLiczniki())
        return false;
    if (!m_widok->Pytanie(QStringLiteral("Czy chcesz zatwierdzić wprowadzone dane dostawy?")))
        return false;
    // Checked again because the head office number may have been used while the counters were read
    // and the question stood open.
    if (!SprawdzDaneDostawy(n))
        return false;
    // This time only serves the clock check; ZapiszDostawePaliwa takes its own for the document.
    const QDateTime teraz = m_env.Zegar ? m_env.Zegar->now() : QDateTime::currentDateTime();
    if (m_env.SprawdzCzas && !m_env.SprawdzCzas(teraz)) {
        m_widok->Ostrzezenie(
            QStringLiteral("ODMOWA ZAPISU DOKUMENTU ! SPRAWDŹ CZY DATA I CZAS W SYSTEMIE SĄ PRAWIDŁOWE !"));
        return false;
    }
    const bool nrSent = ustawienie(kDokumenty, QStringLiteral("NrSENT"), false);
    const bool kontrola = ustawienie(kDokumenty, QStringLiteral("NrSentKontrola"), false);
    if (nrSent || kontrola) {
        const QString kod = n.NrZap.trimmed();
        // With the control setting on, a code equal to the non-empty technical one skips the
        // format check but needs the operator's confirmation.
        if (kontrola && !kodSentTechniczny.isEmpty() && kod == kodSentTechniczny) {
            if (!m_widok->Pytanie(QStringLiteral("Czy chcesz zatwierdzić kod SENT techniczny?"), QStringLiteral("Sent")))
                return false;
        } else {
            QString powod;
            if (!SprawdzKodSENT(kod, &powod)) {
                m_widok->Ostrzezenie(QStringLiteral("Numer SENT nie jest poprawny.\r\n") + powod, QStringLiteral("Sent"));
                if (m_env.LogSENT)
                    m_env.LogSENT(QStringLiteral("Walidacja ") + kod + QStringLiteral(" BLAD! ") + powod);
                return false;
            }
        }
    }
    UstawNaglowek(n);
    UstawPlatnosc(n.FormaPlID, n.TerminPl, n.DataWyst, n.DataWplywu);
    // A virtual call, so the automatic delivery adds its printing and reset of the report here.
    return ZapiszDostawePaliwa(0);
}

// Returns only once this terminal holds all the articles of the receipt, or at once when there is
// no lock manager. While another terminal holds one, the operator confirms a message and the test
// is repeated.
bool TModDostawaPaliwa::zablokujTowary()
{
    db::TOraDBManager *m = m_env.Manager;
    if (!m)
        return true;
    const int tabela = int(db::TableIds::PozTow.id);
    QList<qint32> towary;
    for (sales::TePozDostawy *p : Pozycje())
        if (!towary.contains(p->Rec->PozTowID))
            towary << p->Rec->PozTowID;
    for (;;) {
        const bool zajete = std::any_of(towary.begin(), towary.end(), [&](qint32 id) {
            return m->IsLockedByOther(tabela, id, m_env.TerminalID);
        });
        if (zajete) {
            m_widok->Informacja(QStringLiteral("Jedna lub kilka artykułów jest aktualnie zablokowanych przez innego "
                                               "użytkownika. Proszę chwilę poczekać i potwierdzić."));
            continue;
        }
        bool wszystkie = true;
        for (qint32 id : towary)
            wszystkie = m->LockRecord(tabela, id, m_env.TerminalID) && wszystkie;
        if (wszystkie)
            return true;
        // A partial set is given back before the next round, so that two terminals cannot each
        // wait for articles held by the other.
        odblokujTowary();
    }
}

void TModDostawaPaliwa::odblokujTowary()
{
    db::TOraDBManager *m = m_env.Manager;
    if (!m)
        return;
    QList<qint32> towary;
    for (sales::TePozDostawy *p : Pozycje())
        if (!towary.contains(p->Rec->PozTowID))
            towary << p->Rec->PozTowID;
    for (qint32 id : towary)
        m->UnlockRecord(int(db::TableIds::PozTow.id), id, m_env.TerminalID);
}

// Writes the header, positions, batches, stock levels and counters as one unit. A failure leaves
// by exception before the commit, and m_zapisanyId and m_zapisanyNr change only after it.
void TModDostawaPaliwa::zapisz(const QDateTime &teraz)
{
    db::Transaction tx = db::Transaction::begin(m_env.Sesja);

    // The save works on a copy, so that a failure leaves the window's
    // receipt and fills as they were, ready for another try.
    OldObjectPtr<sales::TeDostawa> dok(new sales::TeDostawa(*m_env.Pool));
    dok->InitNew();
    // New positions have falling temporary IDs, so descending order copies them as they were
    // entered.
    for (sales::TePozDostawy *src : m_dostawa->Pozycje(sales::TeDostawa::PoIDMalejaco)) {
        auto *p = new sales::TePozDostawy(*m_env.Pool);
        p->InitNew();
        *p->Rec = *src->Rec;
        // Zero IDs make the copies new rows; Insert gives them the real ones, which the batches
        // need below.
        p->Rec->ID = 0;
        p->Rec->NaglDokPrzychID = 0;
        p->TypPozTow = src->TypPozTow;
        p->NazwaPozTow = src->NazwaPozTow;
        dok->DodajPoz(p);
    }

    // Subtype 1 numbers internal deliveries separately and needs both the setting and the "PW"
    // mark; the rest use 0.
    const quint16 podtyp = ustawienie(kDokumenty, QStringLiteral("PZDostWewnOddzielnaNumeracja"), false)
                                   && m_transDesc.toUpper() == QStringLiteral("PW")
                               ? 1
                               : 0;
    QString nr;
    if (!m_env.NrGen || m_env.NrGen->GetDokNrOK(5, podtyp, nr, teraz) != 1)
        fail(QStringLiteral("Nie można nadać numeru dokumentu"));

    db::TRecNaglDokPrzych &h = *dok->Rec;
    h.NrDok = nr.left(20);
    h.Data = db::DateTimeToData(teraz);
    h.Czas = db::DateTimeToCzas(teraz);
    h.KontrahID = m_rodzaj == 1 ? 0 : m_kontrahId;
    h.OdbiorcaDok = m_nrWz;
    h.UzytkownikID = m_env.UzytkownikID;
    h.TypDok = 5;
    h.StanDokumentu = 4;
    h.NrZamSAP = m_nrZamSAP;
    h.TypTransakcji = m_typTransakcji;
    h.TransDesc = m_transDesc;
    h.NrZamowienia = m_nrZamowienia;
    h.NrZapotrz = m_nrZapotrz;
    h.FormaPlID = m_formaPlID;
    // The term is stored as days from the issue date: issued on 3 March and due on 17 March gives
    // 14. If either date is invalid, it is 0.
    h.TerminPl = m_dataWyst.isValid() && m_terminPl.isValid() ? qint32(m_dataWyst.daysTo(m_terminPl)) : 0;
    if (m_dataWyst.isValid())
        h.DataWystDokZak = db::DateTimeToData(m_dataWyst.startOfDay());
    if (m_dataWplywu.isValid())
        h.DataWplywFak = db::DateTimeToData(m_dataWplywu.startOfDay());
    h.Kierowca = m_kierowca;
    dok->NumerujPozycje();
    dok->ID = 0;
    h.ID = 0;
    check(dok->Insert(), *dok, QStringLiteral("Nieprawidłowo zapisany nagłówek dokumentu przychodu (0), spróbuj ponownie !"));
    if (dok->Rec->ID == 0)
        fail(QStringLiteral("Nieprawidłowo zapisany nagłówek dokumentu przychodu (0), spróbuj ponownie !"));
    const qint32 naglId = dok->Rec->ID;

    // The statements are prepared once and bound again for each fill.
    db::SqlQuery pal(m_env.Sesja, QStringLiteral("INSERT INTO POZMAGPAL (PozMagID,Atest,Waga,Gestosc,IloscEwid) "
                                             "VALUES(:PozMagID,:Atest,:Waga,:Gestosc,:IloscEwid)"));
    db::SqlQuery nrMag(m_env.Sesja, QStringLiteral("SELECT NR FROM MAGAZYNY WHERE ID = :ID"));
    db::SqlQuery zbiornik(m_env.Sesja, QStringLiteral("SELECT ID FROM ZBIORNIK WHERE MAGAZYNID = :ID ORDER BY ID"));
    const bool lumbo = ustawienie(QStringLiteral("BO"), QStringLiteral("LotniskoLUMBO"), false);
    const db::TData dzis = db::DateTimeToData(teraz);

    for (const TNapelnienie &n : m_napelnienia) {
        // The fill knows only its article, so the saved position, with its new ID, is found
        // through that.
        sales::TePozDostawy *p = nullptr;
        for (sales::TePozDostawy *q : dok->Pozycje())
            if (q->Rec->PozTowID == n.Rec.PozTowId)
                p = q;
        if (!p || p->Rec->ID == 0)
            fail(kBladPozycji);
        // The article and the tank are loaded anew for each fill and written before the next one.
        // Two fills of one article thus add up instead of the second overwriting the first.
        OldObjectPtr<sales::TePozTow> tow(new sales::TePozTow(*m_env.Pool));
        tow->InitID(n.Rec.PozTowId);
        zbiornik.bind(QStringLiteral(":ID"), n.Rec.MagazynId);
        zbiornik.run();
        // A warehouse with several tanks uses the one with the lowest ID, and one without any
        // stops the whole save.
        if (!zbiornik.next())
            fail(QStringLiteral("Brak zbiornika magazynu %1").arg(n.Rec.MagazynId));
        OldObjectPtr<TeZbiornik> zb(new TeZbiornik(*m_env.Pool));
        zb->InitID(zbiornik.value(0).toInt());

        db::TRecPozMag rec = n.Rec;
        rec.ID = 0;
        rec.PozDokPrzychId = p->Rec->ID;
        rec.DataPowstania = dzis;
        rec.CzasPowstania = db::DateTimeToCzas(teraz);
        rec.IloscPoczatkowa = rec.Ilosc;
        // rec.Ilosc is in sale units, as are the tank and article levels it raises.
        zb->Rec->StanAkt += rec.Ilosc;
        tow->Rec->StanAktMagSp += rec.Ilosc;
        tow->Rec->StanAktGlob += rec.Ilosc;
        tow->Rec->OstatniZakup = dzis;
        // The reverse of the conversion in DodajNapelnienie: 500000 per purchase unit with factor
        // 1000 is stored as 500.
        tow->Rec->CenaZakupu = p->Rec->CenaJed.dividedBy(Currency::fromInt(tow->PrzelicznikJednZakupu()));

        OldObjectPtr<TePozMag> lot(new TePozMag(*m_env.Pool));
        lot->InitFromRec(&rec);
        check(lot->InsertNew(), *lot, kBladPozycji);
        if (lot->Rec->ID == 0)
            fail(kBladPozycji);
        // The POZMAGPAL row refers to the batch, so the batch has to be inserted and have its ID
        // first.
        pal.bind(QStringLiteral(":PozMagID"), lot->Rec->ID);
        pal.bind(QStringLiteral(":Atest"), n.Dane.Atest);
        pal.bind(QStringLiteral(":Waga"), n.Dane.Waga);
        pal.bind(QStringLiteral(":Gestosc"), n.Dane.Gestosc);
        pal.bind(QStringLiteral(":IloscEwid"), n.Dane.IloscEwid);
        pal.run();
        check(tow->Update(), *tow, QStringLiteral("Błąd zapisu artykułu"));
        if (lumbo) {
            nrMag.bind(QStringLiteral(":ID"), n.Rec.MagazynId);
            nrMag.run();
            if (nrMag.next()) {
                // Text that is not a number converts to 0 and is dropped by the range test, which
                // also keeps the array index in bounds.
                const int nrZb = nrMag.value(0).toString().trimmed().toInt();
                if (nrZb >= 1 && nrZb <= 255)
                    m_resetLumbo[nrZb] = true;
            }
        }
        check(zb->Update(), *zb, QStringLiteral("Błąd zapisu zbiornika"));
    }
    // The counters need the receipt's ID and are saved before the commit, so their failure also
    // drops the receipt.
    if (m_env.Liczniki && m_env.Liczniki->Wymagane) {
        m_env.Liczniki->SetNaglDokPrzychID(naglId);
        if (!m_env.Liczniki->Zapisz())
            fail(QStringLiteral("Nie można zapisać liczników symujacych do dokumentu PZ!"));
    }
    tx.commitOrThrow();
    m_zapisanyId = naglId;
    m_zapisanyNr = nr;
}

// The result tells whether the receipt was committed. Trouble with the head office, LUMBO or the
// printer only shows a message or is passed over, because by then a repeated save would book the
// delivery twice.
bool TModDostawaPaliwa::ZapiszDostawePaliwa(int arg)
{
    Q_UNUSED(arg);
    // Marks left by a failed attempt would otherwise reset tanks that this receipt does not touch.
    std::fill(std::begin(m_resetLumbo), std::end(m_resetLumbo), false);
    const QDateTime teraz = m_env.Zegar ? m_env.Zegar->now() : QDateTime::currentDateTime();
    zablokujTowary();
    bool zapisany = false;
    try {
        zapisz(teraz);
        zapisany = true;
    } catch (const std::exception &e) {
        m_widok->Informacja(QStringLiteral("Błąd zapisu dokumentu. \r\n") + QString::fromUtf8(e.what()));
    }
    // The articles are released on success and after a reported error alike, before the slower
    // steps that follow.
    odblokujTowary();
    if (!zapisany)
        return false;

    if (!m_nrWzCentrali.isEmpty() && m_env.Centrala) {
        const std::vector<sales::TePozDostawy *> poz = Pozycje();
        // SprawdzDaneDostawy allowed a single position, so the first one carries the whole
        // quantity: 500000 is sent as 5000.00.
        const Currency l = poz.empty() ? Currency() : poz.front()->Rec->Ilosc.hundredthsToValue();
        const ICentralaDokumentow::Wynik w = m_env.Centrala->ZapiszIlosc(m_nrWzCentrali, l);
        if (w == ICentralaDokumentow::BrakPolaczenia)
            m_widok->Informacja(QStringLiteral("Brak połączenia z bazą danych w centrali"));
        else if (w != ICentralaDokumentow::Wolny)
            m_widok->Informacja(QStringLiteral("Błąd zapisu ilości do centrali"));
    }

    for (int nr = 1; nr <= 255; ++nr) {
        if (!m_resetLumbo[nr] || !m_env.Globalne)
            continue;
        TRegAccess *g = m_env.Globalne;
        // The tank number is written before the flag, so whoever sees the flag already finds the
        // right number. The setting holds one number, which is why the tanks are handled one after
        // another.
        g->WriteInteger(QStringLiteral("BO"), QStringLiteral("ResetZbLUMBO"), nr);
        g->WriteBool(QStringLiteral("BO"), QStringLiteral("ResetTankLUMBO"), true);
        m_widok->Czekaj(QStringLiteral("LUMBO. Proszę czekać..."));
        // Waits for the flag to be cleared, for at most 101 rounds of 100 ms, about ten seconds
        // with a clock set. A missing setting reads as still pending. When the time runs out, the
        // next tank follows without a message.
        for (int krok = 0; krok < 101 && g->ReadBool(QStringLiteral("BO"), QStringLiteral("ResetTankLUMBO"), true);
             ++krok) {
            if (m_env.Zegar)
                m_env.Zegar->waitMs(100);
            if (m_env.Przetwarzaj)
                m_env.Przetwarzaj();
        }
        m_widok->KoniecCzekania();
    }

    // Without a JestDrukarka callback a printer is taken to be present.
    if (ustawienie(kDokumenty, QStringLiteral("DrukujPZ"), true) && m_env.Drukuj
        && (!m_env.JestDrukarka || m_env.JestDrukarka())) {
        const int typ = m_widok->TypWydruku();
        if (typ >= 0) {
            // A negative type means no printout; 1 selects template 34, 2 selects 35 and other
            // values 33.
            const quint16 szablon = typ == 1 ? 34 : typ == 2 ? 35 : 33;
            const int wynik = m_env.Drukuj(szablon, m_zapisanyId);
            if (wynik != 0)
                m_widok->Informacja(QStringLiteral("Błąd wydruku dokumentu numer ") + QString::number(wynik));
        }
    }
    return true;
}

} // namespace vask::fuel
