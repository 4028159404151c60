/*
 * Handles cash documents, receipts (KP) and pay-outs (KW), from the edit dialog to the saved and
 * printed document. TcKPKW holds the state shared by the steps: the currency rows, the fleet card,
 * and the terminal payment made while the dialog is open. ZapiszDokumentKPKW runs the dialog and
 * the checks, copies the result into a TdmKPKWEngine and saves it in one transaction; a charge
 * whose document fails to save is then taken back. InicjujKPKW must come first, as it loads the
 * texts and the rate rights, and ZwolnijKPKW drops the state again.
 */
#include "cash/ckpkw.h"

#include "admin/uprawnienia.h"
#include "cash/dmkpkwengine.h"
#include "tills/dmrapkas.h"
#include "tills/ekasa.h"
#include "cash/kpkwdoclog.h"
#include "core/log/debugut.h"
#include "core/settings/logoper.h"
#include "core/settings/multilangman.h"
#include "core/settings/regaccess.h"
#include "core/ui/numericeditlogic.h"
#include "core/ui/prompt.h"
#include "core/util/appglobals.h"
#include "db/session/mainodac.h"
#include "db/sql/sqlquery.h"
#include "db/records/dataczas.h"
#include "db/sql/transaction.h"
#include "db/storage/managerstorageaccess.h"
#include "devices/fiscal/fiskrestmanager.h"
#include "devices/fiscal/payterm/paytermrestmanager.h"
#include "seams/loyalty/vxlbony.h"
#include "core/log/stacktrace.h"

#include <stdexcept>

namespace vask::cash {

namespace {

const QString kDokumenty = QStringLiteral("Dokumenty");
const QString kKWKP = QStringLiteral("Dokumenty\\KWKP");
const QString kCrLf = QStringLiteral("\r\n");

QString kwota(Currency c)
{
    return numtext::formatCurrency(c, QStringLiteral(",0.00"));
}

// Any type other than TypDokKP reads as KW.
QString skrotTypu(qint32 typ)
{
    return typ == TypDokKP ? QStringLiteral("KP") : QStringLiteral("KW");
}

// A failure of the save's own making, shown as its text.
class EZapisKPKW : public std::runtime_error
{
public:
    // toStdString gives UTF-8 and tekstWyjatku decodes UTF-8, so Polish letters survive the way
    // through what().
    explicit EZapisKPKW(const QString &text) : std::runtime_error(text.toStdString()) {}
};

QString tekstWyjatku(const std::exception &e)
{
    return QString::fromUtf8(e.what());
}

} // namespace

// A zero rate means there is no value to show yet, so "-" appears instead of 0.0000.
QString TPozWalutyKPKW::Wartosc() const
{
    if (Kurs == Currency())
        return QStringLiteral("-");
    return numtext::formatCurrency(WartoscPLN(), QStringLiteral(",0.0000"));
}

// Rate times amount: 100 units at 4.25 give 425 PLN. A PLN row has the rate 1, so its value equals
// its amount.
Currency TPozWalutyKPKW::WartoscPLN() const
{
    return Kurs.multipliedBy(Ilosc, 4);
}

// Replaces the row with the same ID in its place, or appends a new one, so an edited row keeps its
// position in the list. EdytujPozycjeWalutowa hands back both new and changed rows through here.
void TdmKWKPWaluty::Zapisz(const TPozWalutyKPKW &w)
{
    for (TPozWalutyKPKW &x : m_wiersze)
        if (x.ID == w.ID) {
            x = w;
            return;
        }
    m_wiersze.push_back(w);
}

void TdmKWKPWaluty::Usun(qint32 ID)
{
    std::erase_if(m_wiersze, [ID](const TPozWalutyKPKW &w) { return w.ID == ID; });
}

Currency TdmKWKPWaluty::Suma() const
{
    Currency s;
    for (const TPozWalutyKPKW &w : m_wiersze)
        s += w.WartoscPLN();
    return s;
}

// Appends the stored positions to the rows already held, so the caller clears the list first. The
// answer is false when the document does not exist and also when it has no positions.
bool TdmKWKPWaluty::OdczytajDok(const QSqlDatabase &db, qint32 DokID)
{
    db::SqlQuery h(db, QStringLiteral("select typdok from nagldokkasa where id = :id"));
    h.bind(QStringLiteral(":id"), DokID);
    if (!h.exec() || !h.next())
        return false;
    // The currency rows of a KP are receipts, of any other type pay-outs.
    const QString tabela = h.integer(0) == TypDokKP ? QStringLiteral("walutaprzych") : QStringLiteral("walutarozch");
    // A position without a currency row takes the coalesce values: kwota counts hundredths, so
    // 12550 becomes 125.50, with the rate 1 and the currency 0. The typdokid test belongs to the
    // join; in the where clause it would drop positions whose currency row is of another document
    // type instead of returning them this way.
    db::SqlQuery q(db, QStringLiteral("select p.nazwa, coalesce(w.ilosc, p.kwota / 100.0), coalesce(w.kurs, 1), "
                                      "coalesce(wa.nazwa, ''), coalesce(wa.skrot, ''), coalesce(wa.walutaid, 0) "
                                      "from pozdokkasa p left join %1 w on w.pozdokid = p.id "
                                      "and (w.typdokid = 59 or w.typdokid is null) "
                                      "left join waluta wa on wa.walutaid = w.walutaid "
                                      "where p.nagldokid = :id order by p.id")
                                      .arg(tabela));
    q.bind(QStringLiteral(":id"), DokID);
    q.run();
    bool jest = false;
    while (q.next()) {
        jest = true;
        TPozWalutyKPKW w;
        // The ID is a new one for the list in memory; the database id of the position is not kept.
        w.ID = GenPozID();
        w.WalID = qint32(q.integer(5));
        w.Ilosc = q.currency(1);
        w.Uwagi = q.text(0);
        w.TypKursu = TypKursu::Aktualny;
        // Currency 0 stands for PLN throughout this code, with the rate fixed at 1.
        if (w.WalID == 0) {
            w.Kurs = Currency::fromInt(1);
            w.skrot = QStringLiteral("PLN");
        } else {
            w.Kurs = q.currency(2);
            w.skrot = q.text(4);
        }
        m_wiersze.push_back(w);
    }
    return jest;
}

void TKPKWTeksty::Wczytaj()
{
    TMultiLangManager *m = MultiLangGlobal();
    if (!m)
        return;
    const QString s = QStringLiteral("cKPKW");
    // Each field's present text is passed as the default for its key. Without a text manager the
    // method has already returned, and the built-in texts stay.
    for (auto [klucz, pole] : {std::pair{"sKPKWBrakPozycji", &TKPKWTeksty::sKPKWBrakPozycji},
                               {"sKPKWBrakKontrah", &TKPKWTeksty::sKPKWBrakKontrah},
                               {"sKPKWCzyDrukowac", &TKPKWTeksty::sKPKWCzyDrukowac},
                               {"sKPKWCzyZapisac", &TKPKWTeksty::sKPKWCzyZapisac},
                               {"sKPKWTxtNieMoznaZapisacNaglowka", &TKPKWTeksty::sKPKWTxtNieMoznaZapisacNaglowka},
                               {"sKPKWTxtNieZapisano", &TKPKWTeksty::sKPKWTxtNieZapisano},
                               {"sKPKWTxtCzyUsunac", &TKPKWTeksty::sKPKWTxtCzyUsunac}})
        this->*pole = m->GetConstTxt(s, QString::fromLatin1(klucz), this->*pole);
    WKPKWTxtBrakPrawa = m->GetConstTxt(QStringLiteral("WKPKW"), QStringLiteral("WKPKWTxtBrakPrawa"), WKPKWTxtBrakPrawa);
}

// An "AWARIA" number is the result without its sign: -8 gives "AWARIA: 8". The "AWARIA: 11" the
// user may see comes from AutoryzujKWFlota, when the authorisation does not start; the result -11
// means switched off here.
QString TekstWynikuAutoryzacjiFloty(int wynik)
{
    switch (wynik) {
    case 0: return QStringLiteral("AWARIA: 0");
    case -1: return QStringLiteral("ODMOWA");
    case -2:
    case -11: return QStringLiteral("WYŁĄCZONA");
    case -3: return QStringLiteral("AWARIA: 3");
    case -4: return QStringLiteral("AWARIA: 4");
    case -8: return QStringLiteral("AWARIA: 8");
    case -10: return QStringLiteral("AWARIA: 10");
    case -5: return QStringLiteral("BRAK KONTRAHENTA");
    case -6: return QStringLiteral("BŁĘDNY PIN");
    case -7: return QStringLiteral("ODRZUCONO 2 AUT");
    case -9: return QStringLiteral("ILOŚĆ ZA DUŻĄ");
    case -12: return QStringLiteral("BRAK PŁATNOŚCI");
    default: return {};
    }
}

// --- The context ------------------------------------------------------------

TcKPKW::TcKPKW(TKPKWSrodowisko srodowisko, std::unique_ptr<TwKPKW> okno)
    : m_env(std::move(srodowisko)), m_okno(std::move(okno))
{
}

TcKPKW::~TcKPKW() = default;

// A pool from the environment wins. Otherwise one is made at the first call and kept as long as
// the context, since the documents are built on the reference returned here.
db::TStorageAccess &TcKPKW::Pula()
{
    if (m_env.Pula)
        return *m_env.Pula;
    if (!m_pula)
        m_pula = std::make_unique<db::TManagerStorageAccess>();
    return *m_pula;
}

// The user is fetched anew for each check, so after a change of login the next check already uses
// the new user's rights.
bool TcKPKW::SprawdzPrawo(int sekcja, quint32 maska) const
{
    const TRecUzytkownikDesc u = m_env.Uzytkownik ? m_env.Uzytkownik() : UzytkownikDesc();
    return SprawdzUprawnienia(u, Right::all(sekcja, maska));
}

QString TcKPKW::czytajTekst(const QString &sekcja, const QString &klucz, const QString &def) const
{
    TMultiLangManager *m = MultiLangGlobal();
    return m ? m->GetConstTxt(sekcja, klucz, def) : def;
}

// Without any settings accessor the caller's default decides, so the default given at each call is
// also the behaviour of a station without settings: the negative balance check is off, payment of
// a KP by terminal is on.
bool TcKPKW::globalBool(const QString &sekcja, const QString &nazwa, bool def) const
{
    TRegAccess *r = m_env.Globalne ? m_env.Globalne : GlobalRegAccess();
    return r ? r->ReadBool(sekcja, nazwa, def) : def;
}

bool TcKPKW::lokalBool(const QString &sekcja, const QString &nazwa, bool def) const
{
    TRegAccess *r = m_env.Lokalne ? m_env.Lokalne : LocalRegAccess();
    return r ? r->ReadBool(sekcja, nazwa, def) : def;
}

// Puts the shared state back to its start values, so that nothing from an earlier use of the
// context, such as a voucher to cancel or a fleet card, reaches the next document.
void TcKPKW::przygotuj()
{
    Teksty.Wczytaj();
    IDBonuDoAnulowania = 0;
    Waluty.Wyczysc();
    if (m_okno)
        m_okno->OstatniTypKursu = TypKursu::Zakupu;
    TRegAccess *lok = m_env.Lokalne ? m_env.Lokalne : LocalRegAccess();
    const QString szer = lok ? lok->ReadString(QStringLiteral("Sprzedaz"), QStringLiteral("SzerokoscWydruku"), QString())
                             : QString();
    // Only the text "1" gives 1; an empty, missing or other value gives 0. DrukujKPKW picks the
    // print template by this.
    SzerokoscWydruku = szer.trimmed().toUpper() == QLatin1String("1") ? 1 : 0;
    // Each right adds its own bit: a user with 0x4 and 0x8 but not 0x2 gets Aktualny and Zakupu.
    // With no bit set, EdytujPozycjeWalutowa refuses foreign currency rows.
    PrawaKursow = 0;
    if (SprawdzPrawo(60, 0x4))
        PrawaKursow |= PrawoKursu::Aktualny;
    if (SprawdzPrawo(60, 0x2))
        PrawaKursow |= PrawoKursu::Uzytkownika;
    if (SprawdzPrawo(60, 0x8))
        PrawaKursow |= PrawoKursu::Zakupu;
    WyczyscKarteFloty();
    // An existing client is kept until ZwolnijKPKW. The factory may be absent or answer null, so
    // users of the client test it again.
    if (!FlotaKlient && m_env.FlotaKlient)
        FlotaKlient = m_env.FlotaKlient();
    // "0" stands for no terminal chosen: the save stores terminal data only for a number above 0.
    TerminalWorkerID = QStringLiteral("0");
}

// Either of the two rights is enough here, because the list shows both kinds; ZapiszDokumentKPKW
// then asks for the right of the kind being issued.
bool TcKPKW::InicjujKPKW()
{
    // Other modules prepare the context too: they get the same rights check
    // as the menu's action.
    if (!SprawdzPrawo(29, 0x1) && !SprawdzPrawo(29, 0x2)) {
        prompt().message({}, Prompt::Critical, QStringLiteral("Błąd"),
                         QStringLiteral("Nie masz uprawnień do wykonania tej operacji"), Prompt::Ok);
        return false;
    }
    przygotuj();
    return true;
}

void TcKPKW::UruchomKPKW()
{
    if (InicjujKPKW() && m_okno)
        m_okno->PokazListe(*this);
}

// Dropping the fleet client makes the next przygotuj ask the factory for a new one. The storage
// pool stays, as it belongs to the context and not to one use of it.
void TcKPKW::ZwolnijKPKW()
{
    PotwierdzenieTerminala = {};
    Waluty.Wyczysc();
    FlotaKlient.reset();
    WyczyscKarteFloty();
}

void TcKPKW::WyczyscKarteFloty()
{
    // The characters are overwritten before the reset, since assigning an empty structure would
    // release their memory without changing it.
    KartaFloty.PinKarty.fill(QLatin1Char(' '));
    KartaFloty = {};
}

// Also the null check for the fleet client: after true the callers use FlotaKlient without testing
// it again. After false, 'blad' is meant for the user.
bool TcKPKW::PolaczZCentrala(QString &blad)
{
    if (!FlotaKlient) {
        blad = QStringLiteral("Brak klienta floty.");
        return false;
    }
    return FlotaKlient->PolaczZCentrala(blad);
}

bool TcKPKW::SprawdzKarteFloty(const QString &NumerKarty)
{
    QString blad;
    if (!PolaczZCentrala(blad)) {
        m_okno->Informacja(QStringLiteral("Nie można połączyć się do Centrali.\r\n") + blad);
        return false;
    }
    bool flotaOn = false;
    // A failure of this query is tolerated and leaves Karta_FlotaON as it was; only the second
    // query decides the answer.
    if (FlotaKlient->SprawdzSrodkiKarty(NumerKarty, flotaOn))
        KartaFloty.Karta_FlotaON = flotaOn;
    devices::TKartaFlotyDokKas k;
    if (!FlotaKlient->SprawdzKarteDokKas(NumerKarty, k))
        return false;
    KartaFloty.Karta_RecID = k.RecID;
    KartaFloty.Karta_TableID = k.TableID;
    KartaFloty.Karta_DokKas = k.DokKas;
    KartaFloty.Karta_Odbiorca = k.Odbiorca;
    // The card's data stays filled in even when the answer is false because DokKas is not 1.
    return k.DokKas == 1;
}

// --- Positions ----------------------------------------------------------------

void TcKPKW::NowaPozycjaKPKW(TeKPKW &doc)
{
    // In multi-currency mode the positions live in Waluty and not in the document;
    // PrzepiszPozycjeKPKW reads them from there at the save.
    if (m_env.Wielowalutowosc) {
        EdytujPozycjeWalutowa(doc, true);
        return;
    }
    TePozKPKW *p = doc.NowaPoz();
    if (doc.Rec->RodzajTransakcji == QLatin1String("C"))
        p->Rec->Nazwa = QStringLiteral("Cash back");
    QString nazwa = p->Rec->Nazwa;
    // The record keeps whole hundredths: 12.34 in the dialog is stored as 1234.
    Currency k = Currency::fromHundredths(p->Rec->Kwota);
    if (m_okno->EdytujKwote(nazwa, k)) {
        p->Rec->Nazwa = nazwa;
        p->Rec->Kwota = qint32(k.toHundredths());
        if (doc.DodajPoz(p))
            return;
    }
    // Until DodajPoz accepts it, the position belongs to this method, so a cancelled dialog and a
    // refused position both end here.
    p->Free();
}

// The dialog works on copies, so cancelling leaves the position as it was; Modified() is called
// only after a confirmed change.
void TcKPKW::EdytujPozycjeKPKW(TeKPKW &doc, TePozKPKW *poz)
{
    if (m_env.Wielowalutowosc || !poz)
        return;
    QString nazwa = poz->Rec->Nazwa;
    Currency k = Currency::fromHundredths(poz->Rec->Kwota);
    if (m_okno->EdytujKwote(nazwa, k)) {
        poz->Rec->Nazwa = nazwa;
        poz->Rec->Kwota = qint32(k.toHundredths());
        poz->Modified();
    }
    (void)doc;
}

void TcKPKW::UsunPozycjeKPKW(TeKPKW &doc, TePozKPKW *poz)
{
    if (!poz)
        return;
    if (m_okno->Pytanie(Teksty.sKPKWTxtCzyUsunac))
        doc.DeletePoz(poz);
}

// Edits a copy of the row and stores it through Zapisz only after the dialog is confirmed, so a
// cancelled new row never appears in the list. 'ID' matters only for an existing row; an unknown
// one ends the call quietly.
void TcKPKW::EdytujPozycjeWalutowa(TeKPKW &doc, bool nowa, qint32 ID)
{
    TPozWalutyKPKW w;
    if (nowa) {
        w.ID = Waluty.GenPozID();
    } else {
        const auto &ws = Waluty.Wiersze();
        auto it = std::find_if(ws.begin(), ws.end(), [ID](const TPozWalutyKPKW &x) { return x.ID == ID; });
        if (it == ws.end())
            return;
        w = *it;
    }
    // A stored row tells by its currency 0 that it is PLN. For a new row the user chooses below,
    // and giving up that choice ends the edit.
    bool pln = !nowa && w.WalID == 0;
    if (nowa) {
        if (!m_okno->WybierzRodzajWaluty(doc.Rec->TypDok, pln))
            return;
        if (pln) {
            w.WalID = 0;
            w.Kurs = Currency::fromInt(1);
            w.TypKursu = TypKursu::PLN;
            w.skrot = QStringLiteral("PLN");
        }
    }
    bool ok = false;
    if (pln) {
        ok = m_okno->EdytujKwote(w.Uwagi, w.Ilosc);
    } else {
        // Rate rights are asked for foreign currencies only, since a PLN row has no rate to
        // choose.
        if (PrawaKursow == 0) {
            m_okno->Informacja(Teksty.WKPKWTxtBrakPrawa);
            return;
        }
        ok = m_okno->EdytujWalute(*this, w, doc.Rec->TypDok, true, nowa);
    }
    if (ok)
        Waluty.Zapisz(w);
}

bool TcKPKW::SprawdzDokumentKPKW(TeKPKW &doc)
{
    // The mode decides where the positions are; the other container stays unused and would always
    // look empty.
    const bool puste = m_env.Wielowalutowosc ? Waluty.Wiersze().empty() : doc.Pozycje().empty();
    if (puste) {
        m_okno->Informacja(Teksty.sKPKWBrakPozycji);
        return false;
    }
    QString nazwa = doc.Rec->KontrahNazwa.text();
    // Trailing spaces are cut from a copy: a name made of spaces alone counts as missing, while
    // the document's own text does not change.
    while (nazwa.endsWith(QLatin1Char(' ')))
        nazwa.chop(1);
    if (nazwa.isEmpty()) {
        m_okno->Informacja(Teksty.sKPKWBrakKontrah);
        return false;
    }
    return true;
}

// True means the save may go on: for any type but KW, when the check is switched off, when the
// balance is unknown or sufficient, or when the user accepts a negative balance.
bool TcKPKW::SprawdzSaldoKW(TeKPKW &doc)
{
    if (doc.Rec->TypDok != TypDokKW)
        return true;
    const Currency kw = Currency::fromHundredths(doc.Rec->KwotaRazem);
    // Both settings must be on, and both default to false, so a station without them is never
    // asked about the balance.
    const bool sprawdz = globalBool(kDokumenty, QStringLiteral("KWBlokadaUjemnegoSalda"), false)
                         && globalBool(QStringLiteral("Sprzedaz"), QStringLiteral("RaportyKasowe"), false);
    Currency stan;
    bool znany = false;
    if (sprawdz) {
        znany = m_env.StanKasy ? m_env.StanKasy(doc.Rec->KasaID, stan)
                               : StanKasyWaluty(doc.Rec->KasaID, 0, stan, m_env.Sesja, m_env.Zegar);
        // An unknown balance is logged as 0 and does not stop the pay-out, because the test below
        // looks at 'znany' first.
        if (!znany)
            stan = Currency();
    }
    KPKWDocLog(QStringLiteral("Wystawienie dokumentu KasaId %1. Kwota %2: %3; Saldo: %4")
                   .arg(doc.Rec->KasaID)
                   .arg(skrotTypu(doc.Rec->TypDok), kwota(kw), kwota(stan)));
    // The comparison includes equality: with 500.00 in the till a KW of 500.00 passes without a
    // question, one of 500.01 asks.
    if (!sprawdz || !znany || stan >= kw)
        return true;
    const QString text = QStringLiteral("Nie masz wystarczającej ilości środków w kasie (") + kwota(stan)
                         + QStringLiteral(") !!!") + kCrLf
                         + QStringLiteral("Wystawienie KW na taką kwotę spowoduje powstanie UJEMNEGO SALDA !!!")
                         + kCrLf + QStringLiteral("Czy mimo tego chcesz wystawić KW?");
    // No is the default button, so a hasty Enter does not issue the pay-out.
    return prompt().messageWithDefault({}, Prompt::Warning, QStringLiteral("Ostrzeżenie"), text,
                                       Prompt::Yes | Prompt::No, Prompt::No)
           == Prompt::Yes;
}

// --- The save -----------------------------------------------------------------

void TcKPKW::logZapisu(const QString &text) const
{
    WriteLogMode(m_plikLogu, QStringLiteral(" - ") + text, 0, 0);
}

// Copies the edited positions into the engine from the source the mode uses. In multi-currency
// mode the position itself carries the PLN value, while the foreign amount and rate go into a
// currency row linked to it.
void TcKPKW::PrzepiszPozycjeKPKW(TdmKPKWEngine &eng, TeKPKW &doc)
{
    if (!m_env.Wielowalutowosc) {
        for (TePozKPKW *p : doc.Pozycje())
            eng.DodajPoz(p->Rec->Nazwa, Currency::fromHundredths(p->Rec->Kwota), p->Rec->DotyczyDokID,
                         p->Rec->DotyczyTypDokID);
        return;
    }
    for (const TPozWalutyKPKW &w : Waluty.Wiersze()) {
        QString nazwa = w.Uwagi;
        while (nazwa.endsWith(QLatin1Char(' ')))
            nazwa.chop(1);
        // A row without remarks takes the currency's abbreviation as its position name.
        if (nazwa.isEmpty())
            nazwa = w.skrot;
        // If DodajPoz answers 7, the position is renumbered to -7 and its currency row is added
        // under -7. Both must carry the same number, or the link between them is lost. PLN rows
        // are renumbered as well but get no currency row.
        const qint32 id = eng.DodajPoz(nazwa, w.WartoscPLN(), 0, 0);
        // The engine links the currency rows to their position by the negated id.
        qint32 nowe = -id;
        for (TPozycjaKPKW &p : eng.PozycjeVT())
            if (p.ID == id)
                p.ID = nowe;
        if (w.WalID != 0)
            eng.Waluta()->DodajPozycje(w.WalID, w.Ilosc, w.Kurs, nowe, false);
    }
}

// Runs while the save's transaction is open: an EZapisKPKW raised here also takes back the
// document already written in it. Success is left in KartaFloty.AutoryzacjaOK, which the save
// reads after the commit.
void TcKPKW::AutoryzujKWFlota(const QString &karta, QString &pin, Currency kw)
{
    // The destructor hides the waiting window on each way out, including the exceptions thrown
    // below.
    struct Czekaj
    {
        TwKPKW &o;
        ~Czekaj() { o.UkryjCzekaj(); }
    } czekaj{*m_okno};
    m_okno->PokazCzekaj(QStringLiteral("Flota - Autoryzacja ..."));
    QString blad;
    if (!PolaczZCentrala(blad)) {
        m_okno->Informacja(QStringLiteral("Nie można połączyć się do Centrali.\r\n") + blad);
        return;
    }
    qint32 autID = 0;
    const bool start = FlotaKlient->Autoryzacja_Start(karta, pin, kw, autID);
    // The PIN has done its work: it is kept nowhere, never logged.
    pin.fill(QLatin1Char(' '));
    pin.clear();
    if (!start)
        throw EZapisKPKW(QStringLiteral("Flota - Autoryzacja\r\nAWARIA: 11"));
    const Clock &zegar = m_env.Zegar ? *m_env.Zegar : systemClock();
    const int wynik = FlotaKlient->Autoryzacja_Czekaj(autID, zegar, m_env.Przetwarzaj);
    if (wynik == devices::AutoryzacjaOK) {
        KartaFloty.AutoryzacjaOK = true;
        return;
    }
    const QString tekst = TekstWynikuAutoryzacjiFloty(wynik);
    if (!tekst.isEmpty())
        throw EZapisKPKW(QStringLiteral("Flota - Autoryzacja\r\n") + tekst);
}

// Keeps its failures to itself: the user is told to raise the limit by hand and the receipt is
// still saved. An exception let out of here would roll the document back.
void TcKPKW::PowiekszLimitFlotyZKP(qint32 KontrahIDC, const QString &opis, const QString &kod, qint32 stacja,
                                   Currency kw)
{
    try {
        std::unique_ptr<devices::TKPStacjaRest> rest = m_env.StacjaRest ? m_env.StacjaRest() : nullptr;
        if (!rest)
            throw std::runtime_error("Brak usługi limitów floty.");
        const QString odp = rest->PowiekszLimit(KontrahIDC, opis, kod, stacja, kw);
        prompt().message({}, Prompt::Information, QStringLiteral("Informacja"), odp, Prompt::Ok);
    } catch (const std::exception &e) {
        prompt().message({}, Prompt::Critical, QStringLiteral("Błąd"),
                         QStringLiteral("Powiększenie limitu konta flotowego nie udało się. Należy powiększyć "
                                        "limit ręcznie w centrali.\n\r")
                             + tekstWyjatku(e),
                         Prompt::Ok);
    }
}

// Works on the engine's session before the commit, so that the voucher's new status and the
// document are written together. An ID below 1 means there is no voucher to cancel.
void TcKPKW::AnulujBonKPKW(TdmKPKWEngine &eng)
{
    if (IDBonuDoAnulowania < 1)
        return;
    logZapisu(QStringLiteral("Anulowanie bonu ID %1 ").arg(IDBonuDoAnulowania));
    std::unique_ptr<loyalty::TdmVxlBony> bony = m_env.Bony ? m_env.Bony(eng.Session())
                                                           : std::make_unique<loyalty::TdmVxlBonyDB>(eng.Session());
    const qint32 status = bony->GetStatusBonu(IDBonuDoAnulowania);
    // A used voucher is only reported; the save of the document goes on.
    if (status == loyalty::StatusBonu::Uzyty) {
        prompt().message({}, Prompt::NoIcon, QString(),
                         QStringLiteral("Uwaga bon nie może być anuloway, ponieważ został użyty !"), Prompt::Ok);
        return;
    }
    // Relies on the order of the status values: those below Uzyty, except Brak, can still be
    // cancelled, and higher ones are left alone.
    if (status < loyalty::StatusBonu::Uzyty && status != loyalty::StatusBonu::Brak)
        bony->ZmienStatusBonu(IDBonuDoAnulowania, loyalty::StatusBonu::Anulowany);
}

QString TekstKWFlotyBezKlienta()
{
    return QStringLiteral("Flota - Autoryzacja\r\nNa tym stanowisku nie ma obsługi autoryzacji floty. "
                          "Dokumentu KW dla kontrahenta flotowego nie można zapisać bez autoryzacji.");
}

QString TekstLimituFlotyBezUslugi()
{
    return QStringLiteral("Limit konta flotowego nie został powiększony: na tym stanowisku nie ma usługi limitów "
                          "floty. Należy powiększyć limit ręcznie w centrali.");
}

// Finds out before the save whether a pay-out would need an authorisation. The engine made here
// serves only to look up the customer and is dropped without a document. No customer or a zero
// amount needs no authorisation.
bool TcKPKW::kwFlotowaBezKlienta(TeKPKW &doc, qint32 W)
{
    // In multi-currency mode the sum comes from the rows, because the document's total is
    // calculated from its positions only in the other mode.
    const Currency kwota = m_env.Wielowalutowosc ? Waluty.Suma() : Currency::fromHundredths(doc.Rec->KwotaRazem);
    if (doc.Rec->KontrahID == 0 || kwota == Currency())
        return false;
    const QSqlDatabase sesja = m_env.Sesja.isValid() ? m_env.Sesja
                                                     : (db::dmMainODAC ? db::dmMainODAC->GetSession() : QSqlDatabase());
    TdmKPKWEngine eng(sesja, W);
    return eng.GetKontrahIDC(doc.Rec->KontrahID) > 0;
}

// Answers the id of the saved document, or 0 when it is refused, cancelled or fails. The dialog
// comes first, then the checks that may still stop the save, then the transaction, and the
// printing only after the commit. The card may already be charged when the dialog closes, so
// giving up at the balance check, at the save question or through an exception also calls
// wycofajPlatnoscTerminalem.
qint32 TcKPKW::ZapiszDokumentKPKW(qint32 T, qint32 W, qint32 K)
{
    // Each kind has its own right, whoever prepared the context.
    if (!SprawdzPrawo(29, T == TypDokKP ? 0x1 : 0x2)) {
        prompt().message({}, Prompt::Critical, QStringLiteral("Błąd"),
                         QStringLiteral("Nie masz uprawnień do wykonania tej operacji"), Prompt::Ok);
        return 0;
    }
    // A terminal payment left from an earlier document must not be stored with this one or taken
    // back in its place.
    PotwierdzenieTerminala = {};
    m_terminalWybrany.reset();
    m_kwotaTerminala = Currency();
    const bool flota = globalBool(QStringLiteral("VeloxFlota"), QStringLiteral("VeloxFlotaON"), false);
    const Clock &zegar = m_env.Zegar ? *m_env.Zegar : systemClock();
    const QDateTime teraz = zegar.now();
    // The name ends in year and month, so a new log file begins with each month.
    m_plikLogu = QStringLiteral("KPKW") + teraz.toString(QStringLiteral("_yyyy_MM")) + QStringLiteral(".log");
    logZapisu(QStringLiteral(" "));
    logZapisu(QStringLiteral("Zapis dokumentu : start"));

    qint32 dokID = 0;
    OldObjectPtr<TeKPKW> doc(new TeKPKW(Pula(), W));
    doc->InitNew();
    doc->Rec->TypDok = qint16(T);
    doc->Rec->Data = db::DateTimeToData(teraz);
    doc->Rec->Czas = db::DateTimeToCzas(teraz);
    // The rows belong to the context and outlive a document; without this the new one would start
    // with the previous one's rows.
    Waluty.Wyczysc();
    // A till given by the caller wins, then the environment's current till, then the station's
    // own.
    doc->Rec->KasaID = K != 0 ? K : (m_env.BiezacaKasa ? m_env.BiezacaKasa() : eKasaGetID());

    // dokID is captured by reference, so the answer is its value at the moment of leaving: 0 until
    // the engine has saved, and 0 again after a failure.
    const auto koniec = [&] {
        logZapisu(QStringLiteral("Zapis dokumentu : koniec"));
        return dokID;
    };
    if (!m_okno->EdytujDokument(*this, *doc, true))
        return koniec();
    // The total must be up to date before the fleet and balance checks below, which read
    // KwotaRazem.
    if (!m_env.Wielowalutowosc)
        doc->PrzeliczKwoteRazem();
    // A second attempt, for a client that could not be made when the context was prepared.
    if (flota && !FlotaKlient && m_env.FlotaKlient)
        FlotaKlient = m_env.FlotaKlient();
    if (flota && T == TypDokKW && !FlotaKlient && kwFlotowaBezKlienta(*doc, W)) {
        // Nothing here could authorise the payout: refused instead of paid
        // out to the fleet customer unauthorised.
        logZapisu(QStringLiteral("Odmowa: KW kontrahenta flotowego bez klienta floty"));
        prompt().message({}, Prompt::Critical, QStringLiteral("Błąd"),
                         Teksty.sKPKWTxtNieZapisano + QStringLiteral("\r\n\r\n") + TekstKWFlotyBezKlienta(),
                         Prompt::Ok);
        return koniec();
    }
    if (!SprawdzSaldoKW(*doc)) {
        wycofajPlatnoscTerminalem();
        return koniec();
    }
    // A KP of the kind "Z" is saved without the question if either setting is on. Both default to
    // true, so the question returns for it only when both are set to false.
    const bool kartaKP = T == TypDokKP && doc->Rec->RodzajTransakcji == QLatin1String("Z")
                         && (globalBool(kDokumenty, QStringLiteral("KPPrzezTerminal"), true)
                             || lokalBool(kDokumenty, QStringLiteral("KPPrzezTerminal"), true));
    if (!kartaKP
        && prompt().message({}, Prompt::Question, QStringLiteral("Pytanie"), Teksty.sKPKWCzyZapisac,
                            Prompt::Yes | Prompt::No)
               != Prompt::Yes) {
        wycofajPlatnoscTerminalem();
        return koniec();
    }

    const TRecUzytkownikDesc user = m_env.Uzytkownik ? m_env.Uzytkownik() : UzytkownikDesc();
    const QSqlDatabase sesja = m_env.Sesja.isValid() ? m_env.Sesja
                                                     : (db::dmMainODAC ? db::dmMainODAC->GetSession() : QSqlDatabase());
    std::unique_ptr<TdmKPKWEngine> eng;
    bool limitBezUslugi = false;
    qint32 kontrahIDC = 0;
    Currency kw;
    QString nrDok;
    try {
        // Created inside the try, so that a failure to set up the engine is reported, and a card
        // payment taken back, just like a failed save.
        eng = std::make_unique<TdmKPKWEngine>(sesja, W);
        if (m_env.Zegar)
            eng->SetZegar(m_env.Zegar);
        if (m_env.Globalne)
            eng->SetUstawienia(m_env.Globalne);
        eng->SetLogPlik(m_plikLogu);
        eng->SetLogWlaczony(true);
        db::Transaction tx = db::Transaction::begin(eng->Session());
        logZapisu(QStringLiteral("StartTransaction"));
        try {
            eng->Nowy();
            eng->SetTypDok(T);
            eng->SetData(teraz);
            eng->SetWlasciciel(W);
            eng->SetUzytkownikID(user.ID);
            eng->SetKasaID(doc->Rec->KasaID);
            eng->SetWplataUtargu((doc->Rec->StanDok & StanDokWplataUtargu) != 0);
            eng->SetRodzajTransakcji(doc->Rec->RodzajTransakcji);
            // A known customer is given to the engine by id alone. For one typed in by hand the
            // header fields are copied from the document one by one.
            if (doc->Rec->KontrahID != 0) {
                eng->UstawKontrah(doc->Rec->KontrahID);
            } else if (TNaglowekKPKW *n = eng->Naglowek()) {
                n->KontrahID = 0;
                n->NIP = doc->Rec->NIP;
                n->KontrahNazwa = doc->Rec->KontrahNazwa;
                n->Regon = doc->Rec->REGON;
                n->Miejscowosc = doc->Rec->Miejscowosc;
                n->KodPoczt = doc->Rec->KodPoczt;
                n->UlicaNumer = doc->Rec->UlicaNr;
                n->OdbiorcaDok = doc->Rec->Odbiorca;
            }
            PrzepiszPozycjeKPKW(*eng, *doc);
            // Needed for the known customer, whose branch above does not pass on the recipient
            // entered in the dialog.
            if (TNaglowekKPKW *n = eng->Naglowek())
                n->OdbiorcaDok = doc->Rec->Odbiorca;
            eng->Zapisz(false);
            dokID = eng->NaglDokID();
            // The payment is stored with the document only if a terminal was chosen and it
            // confirmed an amount; the starting "0", like any text that is not a number, fails the
            // first test.
            if (TerminalWorkerID.toInt() > 0 && PotwierdzenieTerminala.Amount != Currency()) {
                std::unique_ptr<devices::TPayTermRestManager> t = m_env.Terminal ? m_env.Terminal() : nullptr;
                if (t) {
                    TRegAccess *lok = m_env.Lokalne ? m_env.Lokalne : LocalRegAccess();
                    const qint32 ws = lok ? lok->ReadInteger(QStringLiteral("Siec"), QStringLiteral("TerminalID"), 0) : 0;
                    t->SavePayTermTr(dokID, TabelaNaglDokKasa, PotwierdzenieTerminala, ws, TerminalWorkerID.toInt());
                }
            }
            logZapisu(QStringLiteral("   Odczytalem KPKW.NaglDokID %1").arg(dokID));
            // Raised rather than returned, so that the handlers below roll back, report the
            // failure and take back a card payment.
            if (dokID == 0)
                throw EZapisKPKW(Teksty.sKPKWTxtNieMoznaZapisacNaglowka);
            TNaglowekKPKW *n = eng->Naglowek();
            // Customer and total are read from the engine's header, so the fleet steps work with
            // the figures being saved and not with those of the dialog.
            kontrahIDC = eng->GetKontrahIDC(n ? n->KontrahID : 0);
            kw = Currency::fromHundredths(n ? n->KwotaRazem : 0);
            nrDok = n ? n->NrDok : QString();
            // Only for fleet customers and amounts other than zero: a KW is authorised against the
            // card, a KP may raise the limit of the account.
            if (flota && kontrahIDC > 0 && kw != Currency()) {
                if (T == TypDokKW) {
                    if (!KartaFloty.NumerKartyFlotowej.isEmpty())
                        AutoryzujKWFlota(KartaFloty.NumerKartyFlotowej, KartaFloty.PinKarty, kw);
                } else if (!m_env.StacjaRest) {
                    // The question would only lead to a failure: told after the save instead.
                    limitBezUslugi = true;
                } else if (m_okno->Pytanie(QStringLiteral("Czy powiększyć limit konta flotowego o kwotę KP ") + kwota(kw)
                                           + QStringLiteral("zł ?"))) {
                    TRegAccess *g = m_env.Globalne ? m_env.Globalne : GlobalRegAccess();
                    const qint32 stacja = g ? g->ReadInteger(QStringLiteral("DoCentrali"), QStringLiteral("StacjaID"), 0) : 0;
                    PowiekszLimitFlotyZKP(kontrahIDC,
                                          QStringLiteral("KP ") + nrDok + QStringLiteral(" Kasjer: ") + user.Nazwisko
                                              + QStringLiteral(" ") + user.Imie,
                                          eng->RodzajTransakcji() == QLatin1String("Z") ? QStringLiteral("K")
                                                                                        : QStringLiteral("G"),
                                          stacja, kw);
                }
            }
            AnulujBonKPKW(*eng);
            logZapisu(QStringLiteral("Commit")); // log text, not SQL
            tx.commitOrThrow();
        } catch (...) {
            // Rolled back before the exception reaches the outer handler, so no transaction stays
            // open while its message waits for the user.
            if (tx.isActive())
                tx.rollback();
            throw;
        }
    } catch (const std::exception &e) {
        const QString msg = tekstWyjatku(e);
        logZapisu(QStringLiteral("Rollback ") + msg); // log text, not SQL
        // The engine may already have given an id that the rollback made void; the caller must get
        // 0.
        dokID = 0;
        // The log may fail for the same reason as the save. Its exception is caught here so that
        // the user still gets the message and the card payment is still taken back.
        try {
            if (m_env.LogOperacji) {
                m_env.LogOperacji(QStringLiteral("DOK. KPKW"), QStringLiteral("Błąd KPKW ") + msg);
            } else {
                TdmOperLog log;
                log.Write(QStringLiteral("DOK. KPKW"), m_env.TytulAplikacji, QString(), QString(),
                          QStringLiteral("Błąd KPKW ") + msg);
            }
        } catch (...) {
            TStackTrace::LogException(nullptr, QStringLiteral("TcKPKW"), QStringLiteral("Zapis błędu KPKW do dziennika operacji"), nullptr);
        }
        m_okno->UkryjCzekaj();
        prompt().message({}, Prompt::Critical, QStringLiteral("Błąd"),
                         Teksty.sKPKWTxtNieZapisano + QStringLiteral("\r\n\r\n") + msg, Prompt::Ok);
        wycofajPlatnoscTerminalem();
        eng.reset();
        WyczyscKarteFloty();
        return koniec();
    }
    // The document is already committed at this point, so an exception from this notice is only
    // logged and cannot turn the save into a failure.
    if (flota && T == TypDokKW && KartaFloty.AutoryzacjaOK && kontrahIDC > 0 && kw != Currency() && FlotaKlient) {
        try {
            FlotaKlient->Autoryzacja_ZapiszInfoODokKPKW(KartaFloty.NumerKartyFlotowej, kontrahIDC,
                                                        user.Nazwisko.trimmed() + QStringLiteral(" ")
                                                            + user.Imie.trimmed(),
                                                        user.ID, kw, nrDok, T);
        } catch (const std::exception &e) {
            logZapisu(QStringLiteral("Autoryzacja_ZapiszInfoODokKPKW ") + tekstWyjatku(e));
        }
    }
    if (limitBezUslugi)
        m_okno->Informacja(TekstLimituFlotyBezUslugi());
    // The charge belongs to the saved document now.
    m_terminalWybrany.reset();
    m_kwotaTerminala = Currency();
    KartaFloty.PinKarty.clear();
    m_okno->UkryjCzekaj();
    logZapisu(QStringLiteral(" Wydruk"));
    // The engine is released first; the printing loads the document again by its id.
    eng.reset();
    DrukujKPKW(dokID, W);
    return koniec();
}

// --- The terminal -------------------------------------------------------------

bool TcKPKW::czekajNaTerminal(devices::TPayTermRestManager &t)
{
    const Clock &zegar = m_env.Zegar ? *m_env.Zegar : systemClock();
    for (;;) {
        // Asks every 100 ms until the task reaches a final status or the query itself fails. True
        // says only that the task has ended: callers must look at TaskStatus to know whether it
        // succeeded.
        if (!t.CheckStatus(t.TaskGuid, false))
            return false;
        if (devices::isFinalTaskStatus(t.TaskStatus))
            return true;
        if (m_env.Przetwarzaj)
            m_env.Przetwarzaj();
        zegar.sleepMs(100);
    }
}

bool TcKPKW::ZaplacKPTerminalem(TeKPKW &doc, QString &blad)
{
    std::unique_ptr<devices::TPayTermRestManager> t = m_env.Terminal ? m_env.Terminal() : nullptr;
    // Leaves without touching 'blad', so a caller that cleared it can tell no terminal or no
    // choice from a failed payment, which fills it with the status text.
    if (!t || !m_env.WybierzTerminal || !m_env.WybierzTerminal(*t) || t->WorkerId.toInt() <= 0)
        return false;
    TerminalWorkerID = t->WorkerId;
    Currency kw;
    if (m_env.Wielowalutowosc) {
        kw = SumaPozycjiWalutowych();
    } else {
        doc.PrzeliczKwoteRazem();
        kw = Currency::fromHundredths(doc.Rec->KwotaRazem);
    }
    bool ok = false;
    if (t->StartTransaction(kw, Currency(), QStringLiteral("0")))
        czekajNaTerminal(*t);
    // Success is judged by the task's status alone. If the start or the wait fails, the status is
    // not FinishSuccessful and its text goes into 'blad'.
    if (t->TaskStatus == devices::TPayTermRestTaskStatus::FinishSuccessful) {
        blad.clear();
        if (t->TransactionData)
            PotwierdzenieTerminala = *t->TransactionData;
        // Kept with the confirmation in case the document is not saved: wycofajPlatnoscTerminalem
        // needs the exact amount charged.
        m_kwotaTerminala = kw;
        ok = true;
    } else {
        blad = devices::PayTermTaskStatusToStr(t->TaskStatus);
        if (t->PaymentTerminalCancelEnabled) {
            QString trNr, auth, dbNr, dbAuth;
            if (!t->CheckLastTrNumberAuthCode(TerminalWorkerID, 1, trNr, auth, dbNr, dbAuth)) {
                if (t->CancelTransaction(kw, trNr, auth))
                    czekajNaTerminal(*t);
            }
        }
    }
    // Must come before the move below, which leaves 't' empty. It also runs after a failed
    // payment, and then prints only if the terminal gave transaction data.
    drukujPotwierdzenieTerminala(*t);
    // The manager is kept alive so that a later cancellation goes to the same terminal; after a
    // successful save it is released.
    if (ok)
        m_terminalWybrany = std::move(t);
    return ok;
}

void TcKPKW::drukujPotwierdzenieTerminala(devices::TPayTermRestManager &t)
{
    devices::TFiskRestManager *fisk = m_env.Fiskalna ? m_env.Fiskalna : devices::FiskRestManager();
    // Printed here only for terminals without a printer of their own, and only when there is both
    // a fiscal printer and something to print.
    if (!t.PaymentTerminalWithountPrinter || !fisk || !t.TransactionData)
        return;
    // Yes gives two copies, No gives one. Only a successful printout counts: if the second copy
    // fails, the user may try it again as often as needed, and answering No ends the printing with
    // the first copy done.
    int kopie = m_okno->Pytanie(QStringLiteral("Czy drukować potwierdzenie płatności dla klienta?")) ? 2 : 1;
    while (kopie > 0) {
        devices::TFiskRestTaskStatus st = devices::TFiskRestTaskStatus::Unknown;
        QString err;
        fisk->PrintOutCreditCardPaymentConfirmation(*t.TransactionData, st, err, true);
        if (st == devices::TFiskRestTaskStatus::FinishSuccessful) {
            --kopie;
            continue;
        }
        if (!m_okno->Pytanie(QStringLiteral("Błąd. Czy wydrukować potwierdzenie ponownie? \r\n") + err))
            return;
    }
}

void TcKPKW::wycofajPlatnoscTerminalem()
{
    // A card charged in the dialog whose document was not saved: the money
    // must go back, or the user must know which charge to return by hand.
    std::unique_ptr<devices::TPayTermRestManager> t = std::move(m_terminalWybrany);
    const Currency kw = m_kwotaTerminala;
    m_kwotaTerminala = Currency();
    if (!t || kw == Currency())
        return;
    // Copied before the confirmation is cleared, since the cancellation and both messages need the
    // number and the code.
    const QString nr = PotwierdzenieTerminala.TransactionNumber;
    const QString auth = PotwierdzenieTerminala.AuthorizationCode;
    PotwierdzenieTerminala = {};
    bool anulowano = false;
    // The payment counts as returned only if the cancellation was started, ran to its end and
    // finished successfully. Any other course leads to the message asking for a return by hand.
    if (t->PaymentTerminalCancelEnabled && t->CancelTransaction(kw, nr, auth) && czekajNaTerminal(*t))
        anulowano = t->TaskStatus == devices::TPayTermRestTaskStatus::FinishSuccessful;
    const QString opis = QStringLiteral("transakcja nr ") + nr + QStringLiteral(", kod autoryzacji ") + auth
                         + QStringLiteral(", kwota ") + kwota(kw);
    if (anulowano) {
        logZapisu(QStringLiteral("Anulowano płatność kartą: ") + opis);
        m_okno->Informacja(QStringLiteral("Dokument nie został zapisany - płatność kartą została anulowana na "
                                          "terminalu (")
                           + opis + QStringLiteral(")."));
        return;
    }
    logZapisu(QStringLiteral("Nie anulowano płatności kartą: ") + opis);
    prompt().message({}, Prompt::Critical, QStringLiteral("Błąd"),
                     QStringLiteral("Dokument nie został zapisany, a płatności kartą nie udało się anulować na "
                                    "terminalu.\r\nNależy ją zwrócić ręcznie: ")
                         + opis,
                     Prompt::Ok);
}

// --- Stored documents -----------------------------------------------------------

void TcKPKW::PokazDokumentKPKW(qint32 DokID, qint32 W)
{
    OldObjectPtr<TeKPKW> doc(new TeKPKW(Pula(), W));
    doc->InitID(DokID);
    if (m_env.Wielowalutowosc) {
        // OdczytajDok appends, so without this the rows of the document shown before would be
        // listed too.
        Waluty.Wyczysc();
        const QSqlDatabase sesja = m_env.Sesja.isValid() ? m_env.Sesja
                                                         : (db::dmMainODAC ? db::dmMainODAC->GetSession() : QSqlDatabase());
        Waluty.OdczytajDok(sesja, DokID);
    }
    m_okno->EdytujDokument(*this, *doc, false);
}

void TcKPKW::DrukujKPKW(qint32 DokID, qint32 W)
{
    // Without a JestDrukarka callback a printer is taken to be present; the callback can only
    // switch the printing off.
    if (m_env.JestDrukarka ? !m_env.JestDrukarka() : false)
        return;
    if (!m_env.DrukujSzablon)
        return;
    TParamWydrukuKPKW p;
    p.DokID = DokID;
    p.Stacja = W == 0;
    if (!m_okno->Pytanie(Teksty.sKPKWCzyDrukowac))
        return;
    TRegAccess *lok = m_env.Lokalne ? m_env.Lokalne : LocalRegAccess();
    TRegAccess *glob = m_env.Globalne ? m_env.Globalne : GlobalRegAccess();
    // Writes the default once, so that the entry exists in the station's settings; an existing
    // value is kept.
    if (lok && !lok->ValueExists(kDokumenty, QStringLiteral("KWKPNaFiskalnej")))
        lok->WriteBool(kDokumenty, QStringLiteral("KWKPNaFiskalnej"), false);
    OldObjectPtr<TeKPKW> doc(new TeKPKW(Pula(), W));
    doc->InitID(DokID);

    const auto bladWydruku = [](int wynik) {
        if (wynik != 0)
            prompt().message({}, Prompt::Information, QStringLiteral("Informacja"),
                             QStringLiteral("Błąd wydruku dokumentu numer ") + QString::number(wynik), Prompt::Ok);
    };
    bool przelew = false;
    if (doc->Rec->TypDok == TypDokKW && glob) {
        const QString typy = glob->ReadString(kKWKP, QStringLiteral("DrukujPrzelewDoKWTypTransakcji"), QStringLiteral("I"));
        const QString rodzaj = doc->Rec->RodzajTransakcji.toUpper();
        // By default only the kind "I" gets a transfer form; "i" matches too, as it is raised to
        // upper case. The empty kind is excluded first, because every string contains the empty
        // one. The setting DrukujPrzelewDoKW must be on as well.
        przelew = !rodzaj.isEmpty() && typy.contains(rodzaj)
                  && glob->ReadBool(kKWKP, QStringLiteral("DrukujPrzelewDoKW"), false);
        if (przelew) {
            // A value of 0 or less prints the transfer from the template, a higher one through the
            // report callback, if there is one.
            if (glob->ReadInteger(QStringLiteral("Dokumenty\\Wydruki"), QStringLiteral("KWKP_Przelew"), 0) <= 0) {
                bladWydruku(m_env.DrukujSzablon(WydrukPrzelew, p));
            } else if (m_env.DrukujPrzelewRaport) {
                QString blad;
                if (!m_env.DrukujPrzelewRaport(DokID, blad) && !blad.isEmpty())
                    prompt().message({}, Prompt::Information, QStringLiteral("Informacja"), blad, Prompt::Ok);
            }
        }
    }
    // After a transfer form the confirmation of the KW is optional, on by default; without a
    // transfer the document is printed in any case.
    if (przelew && !(glob && glob->ReadBool(kKWKP, QStringLiteral("DrukujPotwierdzenieDoKW"), true)))
        return;
    // The fiscal printer replaces the ordinary printout: this branch returns at its end, whether
    // or not a printer was found.
    if (lok && lok->ReadBool(kDokumenty, QStringLiteral("KWKPNaFiskalnej"), false)) {
        p.SzerokoscPapieru = lok->ReadInteger(kDokumenty, QStringLiteral("SzerokoscPapieruNaFiskalnej"), 57);
        QStringList linie;
        if (!m_env.SzablonDoLinii || m_env.SzablonDoLinii(WydrukKWKPNaFiskalnej, p, linie) != 0)
            return;
        devices::TFiskRestManager *fisk = m_env.Fiskalna ? m_env.Fiskalna : devices::FiskRestManager();
        const qint32 kopie = lok->ReadInteger(kDokumenty, QStringLiteral("IloscKopiiNaFiskalnejKWKP"), 2);
        // Two copies by default; a count of 0 or less, or no fiscal printer, prints none. A failed
        // copy is not repeated.
        for (qint32 i = 0; fisk && i < kopie; ++i) {
            devices::TFiskRestTaskStatus st = devices::TFiskRestTaskStatus::Unknown;
            QString err;
            fisk->PrintOutNoFiscalLines(linie, st, err, true);
        }
        return;
    }
    bladWydruku(m_env.DrukujSzablon(SzerokoscWydruku == 1 ? WydrukKPKW : WydrukKPKW6, p));
}

} // namespace vask::cash
