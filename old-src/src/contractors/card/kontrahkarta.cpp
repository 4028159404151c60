/*
 * Loads one contractor record into editable fields, works out which fields and tabs the user may
 * touch, and checks the fields before they go back into the record. SetData2View keeps a pointer
 * to the caller's record, fills Pola and calls ustawDostepnosc; the change handlers then alter
 * Pola and m_d only. Zatwierdz runs its checks in a fixed order and stops at the first refusal,
 * leaving in m_fokus and m_zakladka where the user should look. Limits and default limits are
 * written to the database by Zatwierdz itself, while the other fields are only copied into the
 * record. Display texts come from a table filled once per process, with built-in Polish defaults.
 */
#include "contractors/card/kontrahkarta.h"

#include "contractors/card/listaemail.h"
#include "contractors/kontrahentvalidation.h"
#include "contractors/kontrahslownik.h"
#include "contractors/logopirum.h"
#include "contractors/nipweryfikacja.h"
#include "core/settings/logoper.h"
#include "core/settings/multilangman.h"
#include "core/settings/regaccess.h"
#include "core/ui/prompt.h"
#include "core/ui/vxlcorrecteditlogic.h"
#include "core/util/appglobals.h"
#include "core/util/uzytkownikdesc.h"
#include "db/session/doclookups.h"
#include "db/sql/sqlquery.h"
#include "db/sql/transaction.h"

#include <cmath>
#include <mutex>

namespace vask::contractors {

namespace {

const QString kKontrahenci = QStringLiteral("Kontrahenci");
const QString kSprzedaz = QStringLiteral("Sprzedaz");

// Cuts white space at the end only, so leading spaces stay, unlike QString::trimmed. An empty or
// all-blank string gives an empty result.
QString trimRight(const QString &s)
{
    qsizetype n = s.size();
    while (n > 0 && s.at(n - 1).isSpace())
        --n;
    return s.left(n);
}

// Created on first use, so the order in which static objects of different sources are initialised
// does not matter. WczytajTekstyKontrah fills it; until then TekstKontrah finds it empty and uses
// the defaults.
QHash<QString, QString> &teksty()
{
    static QHash<QString, QString> t;
    return t;
}

// Year 0 marks a missing date and gives an empty text rather than an attempt to build a date from
// it.
QString dataTekst(const db::TData &d)
{
    if (d.Year == 0)
        return {};
    return QDate(d.Year, d.Month, d.Day).toString(QStringLiteral("yyyy-MM-dd"));
}

// Callers decide what an answer other than Yes or No would mean: the logo questions act only on
// Yes, while the register question refuses only on No.
Prompt::StandardButton zapytaj(const QString &caption, const QString &text)
{
    return prompt().message(nullptr, Prompt::Question, caption, text, Prompt::Yes | Prompt::No);
}

void pokaz(Prompt::Icon icon, const QString &caption, const QString &text)
{
    prompt().message(nullptr, icon, caption, text, Prompt::Ok);
}

} // namespace

// --- texts ---

const QList<QPair<QString, QString>> &DomyslneTekstyKontrah()
{
    // Each pair is a key and its Polish default. The key serves both the translation lookup and
    // TekstKontrah, so changing one here means changing it at each place that asks for it. An
    // ampersand marks the shortcut letter of a label.
    static const QList<QPair<QString, QString>> list = {
        {"sKontrahEdTab1Dane", "&1 Dane"},
        {"sKontrahEdLabNazwaPelna", "&Nazwa pełna"},
        {"sKontrahEdLabNazwaSkrocona", "Nazwa &skrócona"},
        {"sKontrahEdLabLogo", "&Logo"},
        {"sKontrahEdLabNIP", "N&IP"},
        {"sKontrahEdLabRegon", "&Regon"},
        {"sKontrahEdLabKodPoczt", "K&od pocztowy"},
        {"sKontrahEdLabMiejscowosc", "&Miejscowość"},
        {"sKontrahEdLabUlica", "&Ulica i nr"},
        {"sKontrahEdLabPoczta", "&Poczta"},
        {"sKontrahEdLabTermPl", "&Termin płatn."},
        {"sKontrahEdLabFormaPl", "Forma płatnoś&ci"},
        {"sKontrahEdLabBank", "&Bank"},
        {"sKontrahEdLabNrKonta", "Nr &konta"},
        {"sKontrahEdLabOkresFakt", "Okres &fakturowania"},
        {"sKontrahEdRadioGrTypDok", "Typ dokmentu &wyjściowego"},
        {"sKontrahEdRadioGrItemFakturaVAT", "Faktura VAT"},
        {"sKontrahEdRadioGrItemRW", "RW"},
        {"sKontrahEdRadioGrItemWZGotowka", "WZ gotówka"},
        {"sKontrahEdLabPlatnik", "Płatnik"},
        {"sKontrahEdTab2Info", "&2 Info"},
        {"sKontrahEdRadioGrTypKontrah", "Typ kontrahenta"},
        {"sKontrahEdRadioGrItemOdbiorca", "odbiorca"},
        {"sKontrahEdRadioGrItemDostawca", "dostawca"},
        {"sKontrahEdRadioGrItemPlatnik", "płatnik"},
        {"sKontrahEdRadioGrTypOdbiorcy", "Typ &odbiorcy"},
        {"sKontrahEdRadioGrItemIndywidualny", "Indywidualny"},
        {"sKontrahEdRadioGrItemTermninowy", "Terminowy"},
        {"sKontrahEdRadioGrItemKredytowany", "Kredytowany"},
        {"sKontrahEdRadioGrTelefony", "Telefony"},
        {"sKontrahEdRadioGrItemTelefon1", "Telefon 1"},
        {"sKontrahEdRadioGrItemTelefon2", "Telefon 2"},
        {"sKontrahEdRadioGrItemTelefon3", "Telefon 3"},
        {"sKontrahEdRadioGrRodzajKontrah", "Rodzaj kontra&henta"},
        {"sKontrahEdRadioGrItemZRT", "ZRT"},
        {"sKontrahEdRadioGrItemPozostali", "pozostali"},
        {"sKontrahEdRadioGrItemUTA", "UTA"},
        {"sKontrahEdRadioGrItemRybak", "rybak"},
        {"sKontrahEdRadioGrItemWewn", "wewnętrzny"},
        {"sKontrahEdRadioGrStanKontrahenta", "&Stan kontrahenta"},
        {"sKontrahEdRadioGrItemHandlowac", "Handlować"},
        {"sKontrahEdRadioGrItemNieHandlowac", "Nie handlować"},
        {"sKontrahEdRadioGrItemHandlowacZKoniecznosci", "Handlować z konieczności"},
        {"sKontrahEdRadioGrItemHandlowacZaGotowke", "Handlować za gotówkę"},
        {"sKontrahEdRadioGrDataOstatniej", "Data ostatniej"},
        {"sKontrahEdRadioGrItemTransakcji", "transakcji"},
        {"sKontrahEdRadioGrItemModyfikacji", "modyfikacji"},
        {"sKontrahEdRadioGrItemOferty", "oferty"},
        {"sKontrahEdLabGrupaKontrah", "Grupa kontrahentów"},
        {"sKontrahEdLabModyfikowal", "Modyfikował"},
        {"sKontrahEdLabOcena", "Ocena"},
        {"sKontrahEdTab3Limity", "&3 Limity"},
        {"sKontrahEdTab4StaleCeny", "&4 Stałe ceny"},
        {"sKontrahEdLabStaleCeny", "Stałe ceny"},
        {"sKontrahEdLabUporzadkowaneWg", "Uporządkowane wg"},
        {"sKontrahEdLabUporzWgItemNazwa", "nazwy towaru"},
        {"sKontrahEdLabUporzWgItemIndeks", "indeksu towarowego"},
        {"sKontrahEdBrColCenyNazwa", "Nazwa towaru"},
        {"sKontrahEdBrColCenyIndeks", "Indeks towarowy"},
        {"sKontrahEdBrColCenyCena", "Cena"},
        {"sKontrahEdTab5KodyKresk", "&5 Kody kreskowe"},
        {"sKontrahEdGrBoxKodyKreskowe", "Kody kreskowe"},
        {"sKontrahEdBrColKodKresk", "Kod kresk."},
        {"sKontrahEdBrColNrRej", "Nr rej."},
        {"sKontrahEdBrColPunkty", "Punkty"},
        {"sKontrahEdTxtRodzajMusiBycWybrany", "Rodzaj kontrahenta musi być wybrany!"},
        {"sKontrahEdTxtNIPNiepoprawnyZatwierdzic",
         "Wpisany NIP nie jest poprawny zgodnie z polskim wzorem! Czy mimo to chcesz zapisać dane?"},
        {"sKontrahEdTxtKodPocztNieporawnyZatwierdzic",
         "Wpisany kod pocztowy nie jest poprawny zgodnie z polskim wzorem! Czy mimo to chcesz zapisać dane?"},
        {"sKontrahEdTxtNrKontaNiepoprawnyZatwierdzic", "Wpisany nr konta nie jest poprawny ! Czy mimo to chcesz zapisać dane?"},
        {"sKontrahEdTxtKodPocztNiepoprawny", "Wpisany kod pocztowy nie jest poprawny !"},
        {"sKontrahEdTxtTerminPlatnosciNiepoprawny", "Podany termin płatności jest nieprawidłowy!"},
        {"sKontrahEdTxtNrKontaNiepoprawny", "Wpisany nr konta nie jest poprawny !"},
        {"sKontrahEdTxtBledneLogo", "Błędne logo !!!"},
        {"sKontrahEdTxtLogoPozaZakresem", "Logo poza zakresem !!!"},
        {"sKontrahEdTxtLogoNieLiczba", "Logo nie zawiera liczby !!!"},
        {"sKontrahEdTxtLogoNieUnikalne", "Podane logo jest przypisane do innego kontrahenta !!!"},
        {"sKontrahEdTxtCzyChceszWygenerowacLogo", "Czy chcesz nadać logo automatycznie?"},
        {"sKontrahEdTxtBladLimitow", "Błąd limitów"},
        {"sKontrahEdTxtZapisLimitowBlad", "Podczas zapisu limitów wystąpił następujący błąd:"},
        {"sKontrahEdTxtKodKreskZdublowany", "Wprowadzony kod kreskowy już istnieje w systemie!"},
        {"sKontrahEdTxtAutoPrzypisaneDoInnego", "Samochód o podanym numerze rejestracyjnym jest przypisany do innego kontrahenta!"},
        {"sKontrahEdTxtUsuniecieKartyIPunktow", "UWAGA !!!\n Usunięcie karty spowoduje utratę naliczonych punktów ?"},
        {"sKontrahEdTxtCzyUsunac", "Czy usunać ?"},
        {"sKontrahEdTxtRabatRoznyOdZera", "Rabat jest różny od zera!"},
        {"sKontrahEdTxtCzyZmienicRabat", "Czy zmienić rabat?"},
        {"sKontrahEdTxtBlednyNIP", "Wprowadziłeś błędny NIP !!!"},
        {"sKontrahEdTxtCzyusunacStalacene", "Czy chcesz usunąć stałą cenę dla wybranego towaru?"},
        {"sKontrahEdTxtKontrahentNieJestPlatnikiem", "Wybrany kontrahent nie jest płatnikiem !"},
        {"sKontrahEdGrBoxDomyslneLimity", "Domyślne limity"},
        {"sKontrahEdLabKierowcow", "Kierowców"},
        {"sKontrahEdLabSamochodow", "Samochodów"},
        {"sKontrahcbUzyjKontoFaktoring", "Użyj konto faktoringu"},
        {"sKontrahcbDrukujPotwPar", "Drukuj potw. paragonu"},
        {"sKontrahPowiazanyKapitalowo", "Powiązany kapitałowo"},
        {"sKontrahWybKierowcaAutoTylkoZListy",
         "Przy wystawianiu dokumentu wybór kierowcy i pojazdu możliwy tylko z listy"},
        {"sKontrahEdTxtInformacja", "&Informacja"},
        {"sKontrahEdTxtEmail", "E-mail"},
        {"sParagon", "Paragon"},
        {"sKontrahEdTxtNIPZdublowany", "Nie masz uprawnień do dopisania kontrahenta o takim samym NIPie"},
    };
    return list;
}

// Looks in the loaded texts first, then walks the defaults, and returns an empty string for an
// unknown key. A misspelt key therefore shows up as a blank text, not as an error.
QString TekstKontrah(const QString &key)
{
    const auto it = teksty().constFind(key);
    if (it != teksty().cend())
        return *it;
    for (const auto &[k, v] : DomyslneTekstyKontrah())
        if (k == key)
            return v;
    return {};
}

void WczytajTekstyKontrah()
{
    // The texts are read once per process. Later calls, one for each card constructed, return
    // without doing anything, so the table keeps the texts of the first call.
    static std::once_flag once;
    std::call_once(once, [] {
        // Without a language manager the defaults go into the table unchanged.
        TMultiLangManager *m = MultiLangGlobal();
        for (const auto &[k, v] : DomyslneTekstyKontrah())
            teksty().insert(k, m ? m->GetConstTxt(QStringLiteral("dlgKontrah"), k, v) : v);
        // The limits editor has its own texts, loaded under the same once-only guard.
        discounts::limits::WczytajTekstyLimityEd();
    });
}

// --- register ---

TKontrahRejestrNIP::TKontrahRejestrNIP() : m_nip(std::make_unique<TNipWeryfikacja>()) {}
// Defaulted here, where TNipWeryfikacja is a complete type, because unique_ptr needs that to
// delete it.
TKontrahRejestrNIP::~TKontrahRejestrNIP() = default;
bool TKontrahRejestrNIP::WeryfikacjaON() { return m_nip->WeryfikacjaON(); }
bool TKontrahRejestrNIP::SprawdzNIP(const QString &NIP, const QString &KodKraju)
{
    // The verifier demands a status argument, but this interface does not pass it on. After a
    // false result the card asks Wynik for the reason and SprW for the register that answered.
    TGusStatusVAT status = wvNone;
    return m_nip->SprawdzNIP(NIP, KodKraju, status);
}
TGusWynik TKontrahRejestrNIP::Wynik() const { return m_nip->Wynik(); }
TWynikSprawdzania TKontrahRejestrNIP::SprW() const { return m_nip->SprW(); }

// --- card ---

TKontrahKarta::TKontrahKarta(const QSqlDatabase &session, TRegAccess &global, std::unique_ptr<IKontrahRejestr> rejestr)
    : m_session(session), m_global(global), m_rejestr(std::move(rejestr)), m_limity(session)
{
    // A null register is replaced by the real one, so the rest of the class can use m_rejestr
    // without a null check.
    if (!m_rejestr)
        m_rejestr = std::make_unique<TKontrahRejestrNIP>();
    // The module is looked up at each call, not once in the constructor. Where there is no logo
    // module, every logo counts as correct and the checks for credit and term customers let it
    // pass.
    SprawdzLogo = [](const QString &logo, qint32 id) {
        TdmPirumLogo *dm = dmPirumLogo();
        return dm ? dm->SprawdzLogoPirum(logo, id) : WynikLogoPirum::Poprawne;
    };
    // Gives an empty logo when there is no logo module; the callers put the result into Pola.Logo
    // as it is.
    NadajLogo = [](qint32 id) {
        QString logo;
        if (TdmPirumLogo *dm = dmPirumLogo())
            dm->NadajLogoPirum(id, logo);
        return logo;
    };
    // Asked for at the time of the call, so a limit change carries the user who is logged in then,
    // not the one present when the card was built.
    m_limity.userId = [] { return qint64(UzytkownikDesc().ID); };
    // This setting and the next are read once for the life of the card, while the other switches
    // are read again in ustawDostepnosc for each record.
    m_veloxPunkty = m_global.ReadBool(kSprzedaz, QStringLiteral("VeloxPunkty"), false);
    m_kartyOdbiorcy = m_global.ReadBool(QStringLiteral("Rabaty"), QStringLiteral("KartyOdbiorcy"), false);
    WczytajTekstyKontrah();
}

TKontrahKarta::~TKontrahKarta() = default;

// The prefix names the register that gave the answer. With two spaces a message reads "GUS:  NIP
// jest poprawny."; with one space it starts the question asked on saving. Any other source gives
// no prefix.
QString TKontrahKarta::PrefiksRejestru(TWynikSprawdzania spr, bool dwieSpacje)
{
    const QString sep = dwieSpacje ? QStringLiteral("  ") : QStringLiteral(" ");
    if (spr == wswGUS)
        return QStringLiteral("GUS:") + sep;
    if (spr == wswVIES)
        return QStringLiteral("VIES:") + sep;
    return {};
}

// Loads a record into the card. The pointer is kept and written through by kopiujDoRekordu, so the
// record must live until the card is confirmed or loaded with another. The record itself is only
// read here.
void TKontrahKarta::SetData2View(db::TRecKontrahent *rec, bool canEdit, bool isNew)
{
    m_rec = rec;
    m_canEdit = canEdit;
    m_isNew = isNew;
    const db::TRecKontrahent &r = *rec;

    // Must be filled before ustawDostepnosc at the end, which looks up the type of the
    // contractor's payment form here. Only active forms are listed, so a contractor with a
    // withdrawn form gets type 0 from typFormy.
    m_formy.clear();
    db::SqlQuery fq(m_session, QStringLiteral("select id, nazwa, typ from formplat where coalesce(aktywny, 0) <> 0 order by nazwa"));
    fq.run();
    while (fq.next())
        m_formy.append({qint32(fq.integer(QStringLiteral("id"))), fq.text(QStringLiteral("nazwa")),
                        qint32(fq.integer(QStringLiteral("typ")))});

    KontrahPola &p = Pola;
    // Start from empty fields: the names of bank, payer, group and user below are set only when
    // their row is found, and would otherwise remain from the previous record.
    p = KontrahPola();
    p.Nazwa = r.Nazwa;
    p.NazwaSkr = r.NazwaSkr;
    p.Logo = r.Logo;
    p.NIP = r.NIP;
    // The number as loaded. NIPWpisany compares with it to drop the verified mark, and Zatwierdz
    // to skip the duplicate check for an unchanged number.
    m_nipZBazy = r.NIP;
    p.REGON = r.REGON;
    p.KodPoczt = r.KodPoczt;
    p.Miejscowosc = r.Miejscowosc;
    p.UlicaNumer = r.UlicaNumer;
    p.Poczta = r.Poczta;
    p.JST = r.Opcje & OpcjeKontrah::JST;
    // Held as text because the user may type anything; Zatwierdz parses it, and kopiujDoRekordu
    // parses it again.
    p.TerminPl = QString::number(r.TerminPl);
    p.FormaPl = r.FormaPl;
    p.BankID = r.BankID;
    if (r.BankID != 0) {
        db::SqlQuery b(m_session, QStringLiteral("select nazwa from bank where id = :id"));
        b.bind(QStringLiteral(":id"), r.BankID);
        b.run();
        if (b.next())
            p.Bank = b.text(0);
    }
    p.Konto = r.Konto;
    p.OkresFaktAjent = r.OkresFaktAjent;
    p.OkresFaktCPN = r.OkresFaktCPN;
    // Only 1, 3, 4 and 12 can be shown as a choice; other values become 0, meaning none chosen. On
    // saving 0 is written as 1, so a stored 2 is shown as 0 and comes back as 1.
    p.TypDokWy = (r.TypDokWy == 1 || r.TypDokWy == 3 || r.TypDokWy == 4 || r.TypDokWy == 12) ? r.TypDokWy : 0;
    p.KontoFaktoringu = r.Opcje & OpcjeKontrah::KontoFaktoringu;
    p.PowiazanyKapitalowo = r.Opcje & OpcjeKontrah::PowiazanyKapitalowo;
    p.NiePodlegaPromocjom = r.Opcje & OpcjeKontrah::NiePodlegaPromocjom;
    p.DrukujPotwParagonu = r.Opcje & OpcjeKontrah::DrukujPotwParagonu;
    p.KierowcyPojazdyZListy = r.Opcje & OpcjeKontrah::KierowcyPojazdyZListy;
    p.NieWeryfikujGUS = r.Opcje & OpcjeKontrah::NieWeryfikujGUS;
    p.DokumentNaEmail = r.Opcje & OpcjeKontrah::DokumentNaEmail;
    p.CenaBazowaZaokraglana = r.Opcje & OpcjeKontrah::CenaBazowaZaokraglana;
    p.MagazynPaliwa = r.MagazynPaliwa == 1;
    // The code is looked up and replaced by the spelling of the country list. A code not in the
    // list, which has a negative index, becomes empty.
    p.KodKraju = TKodKraju::GetIndex(r.KodKraju) >= 0 ? TKodKraju::GetKod(TKodKraju::GetIndex(r.KodKraju)) : QString();
    p.Firma = TTypFirma::Get(TTypFirma::GetIndex(r.Firma));
    // Needs Pola.Firma from the line above. An empty country is filled in as PL only when the firm
    // type is Polish and the list knows PL.
    if (p.KodKraju.isEmpty() && TTypFirma::JestPL(p.Firma) && TKodKraju::GetIndex(QStringLiteral("PL")) >= 0)
        p.KodKraju = QStringLiteral("PL");
    p.Zweryfikowano = r.Zweryfikowano;
    p.KodKrajuDataWer = r.KodKrajuDataWer;
    p.PlatnikId = r.PlatnikId;
    if (r.PlatnikId != 0) {
        db::SqlQuery q(m_session, QStringLiteral("select nazwaskr from kontrahent where id = :id"));
        q.bind(QStringLiteral(":id"), r.PlatnikId);
        q.run();
        if (q.next())
            p.Platnik = q.text(0);
    }
    // The record keeps the three roles as bits of one number; here they become separate flags, and
    // kopiujDoRekordu puts them together again.
    p.Odbiorca = r.Rodzaj & RodzajKontrah::Odbiorca;
    p.Dostawca = r.Rodzaj & RodzajKontrah::Dostawca;
    p.Platnik_ = r.Rodzaj & RodzajKontrah::Platnik;
    p.TypOdbiorcy = r.TypOdbiorcy;
    p.TypDostawcy = r.TypDostawcy;
    // A kind not listed here is shown as Pozostali, and is also saved as Pozostali when the card
    // is confirmed.
    switch (r.TypKontrah) {
    case TypKontrah::ZRT: case TypKontrah::Rybak: case TypKontrah::Wewnetrzny: case TypKontrah::UTA: case TypKontrah::DKV:
        p.TypKontrah = r.TypKontrah;
        break;
    default:
        p.TypKontrah = TypKontrah::Pozostali;
    }
    p.Stan = r.Stan;
    p.GK_ID = r.GK_ID;
    if (r.GK_ID != 0) {
        db::SqlQuery g(m_session, QStringLiteral("select gk_nazwa, gk_nr from grupykontrah where gk_id = :id"));
        g.bind(QStringLiteral(":id"), r.GK_ID);
        g.run();
        if (g.next())
            p.Grupa = g.text(QStringLiteral("gk_nazwa")) + QLatin1Char(' ') + g.text(QStringLiteral("gk_nr"));
    }
    p.NrTel1 = r.NrTel1;
    p.NrTel2 = r.NrTel2;
    p.NrTel3 = r.NrTel3;
    p.Info = r.Info;
    p.Email = r.Email;
    p.OstatniaTrans = dataTekst(r.OstatniaTrans);
    p.OstatniaModyfik = r.OstatniaModyfik.isValid() ? r.OstatniaModyfik.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) : QString();
    if (r.UzytkownikId != 0) {
        db::SqlQuery u(m_session, QStringLiteral("select imie, nazwisko from uzytkownik where id = :id"));
        u.bind(QStringLiteral(":id"), r.UzytkownikId);
        u.run();
        if (u.next())
            p.Modyfikowal = u.text(QStringLiteral("imie")) + QLatin1Char(' ') + u.text(QStringLiteral("nazwisko"));
    }
    p.Ocena = r.Ocena;
    p.RabatMa = r.RabatMa;
    p.RabatPaliwo = r.RabatPaliwo;
    p.RabatArtykul = r.RabatArtykul;
    p.RabatUsluga = r.RabatUsluga;

    // The default limits are kept by auto_kier. A contractor that is not stored yet has no ID and
    // so no rows to read.
    m_domyslne.clear();
    if (r.ID > 0) {
        // The left join keeps an assignment whose limit definition has no matching row; it then
        // has its id but an empty name.
        db::SqlQuery d(m_session, QStringLiteral(
            "select k.auto_kier, k.limity_defn_id, d.nazwa from limity_def_kontrah k "
            "left join limity_defn d on d.limity_defn_id = k.limity_defn_id where k.kontrahid = :id"));
        d.bind(QStringLiteral(":id"), r.ID);
        d.run();
        // The key is trimmed, since padding from the database would make it differ from the key
        // given to UstawDomyslny.
        while (d.next())
            m_domyslne.insert(d.text(QStringLiteral("auto_kier")).trimmed(),
                              {d.integer(QStringLiteral("limity_defn_id")), d.text(QStringLiteral("nazwa"))});
    }
    // The copy stands for what the database holds. zapiszDomyslne writes only the differences from
    // it, and a failed save goes back to it.
    m_domyslneZapisane = m_domyslne;
    // Comes last because it reads Pola, m_formy, m_canEdit and m_isNew.
    ustawDostepnosc();
}

// Works out all switches anew from the rights, the settings, the record and the edit mode. It
// starts from a default KontrahDostepnosc, so nothing carries over from the previous record.
void TKontrahKarta::ustawDostepnosc()
{
    KontrahDostepnosc &d = m_d;
    d = KontrahDostepnosc();
    const qint32 id = KontrahID();
    d.SprNIP = m_rejestr->WeryfikacjaON();
    // Any one of the three settings is enough to show the option.
    d.OpcjaZListy = m_global.ReadBool(kSprzedaz, QStringLiteral("RestrykcjeWybAutoKierowca"), false)
        || m_global.ReadBool(kSprzedaz, QStringLiteral("RestrykcjeAutoKierowcaWendrak"), false)
        || m_global.ReadBool(kSprzedaz, QStringLiteral("RestrykcjeWybAutoKierowcaFlotaBO"), false);
    d.OpcjaZListyEnabled = !m_global.ReadBool(QStringLiteral("DoCentrali"), QStringLiteral("Centrala"), false);
    d.Dane = d.Info = d.Rabaty = d.Kody = m_canEdit;
    d.TerminPl = true;
    // Does more than set the switch: for payment types 1 and 4 it also sets the term in Pola to 0,
    // so a loaded record can show a different term from the stored one.
    FormaPlZmieniona(Pola.FormaPl);
    d.TypDostawcy = Pola.Dostawca;
    const bool kredTerm = MaPrawo(Right::oneOf(18, 0x800 | 0x1000));
    // The role-dependent rule is replaced by the rights alone.
    d.TypOdbiorcy = kredTerm;
    // Exactly one of Zatwierdz and Zamknij is on: an editable card is confirmed, a read-only one
    // is just closed.
    d.Zatwierdz = m_canEdit;
    d.Zamknij = !m_canEdit;
    // Limits, prices and bar codes belong to a stored contractor, so these tabs stay off until it
    // has an ID.
    d.TabLimity = d.TabCeny = d.TabKody = id > 0;
    // Editing limits takes both the right and an editable card. The same answer is passed to
    // m_limity, so that the list and the switch agree.
    d.LimityReadOnly = !(MaPrawo(Right::oneOf(18, 0x8)) && m_canEdit);
    m_limity.SetReadOnly(d.LimityReadOnly);
    d.LimityDomyslne = m_canEdit;
    d.MagazynPaliwa = m_global.ReadBool(kSprzedaz, QStringLiteral("MagazynPaliwaKontrahenta"), false);
    // The tab needs three things at once: the setting, a stored contractor and the contractor's
    // own flag.
    d.TabMagazyn = d.MagazynPaliwa && id > 0 && Pola.MagazynPaliwa;
    d.CenyAkcje = m_canEdit;
    d.Punkty = m_veloxPunkty;
    d.OdbiorcaKarty = m_kartyOdbiorcy;
    // For an existing contractor that may be edited, separate rights decide on the customer type
    // and the NIP, and the first replaces the value set above. A new contractor keeps the earlier
    // rule.
    if (!m_isNew && m_canEdit) {
        d.TypOdbiorcy = MaPrawo(Right::oneOf(18, 0x800000));
        d.NIP = MaPrawo(Right::oneOf(18, 0x400000));
    }
}

// Returns 0 for a form that is not in the active list, which callers treat as a form without
// special rules.
qint32 TKontrahKarta::typFormy(qint32 id) const
{
    for (const FormaPlatnosci &f : m_formy)
        if (f.ID == id)
            return f.Typ;
    return 0;
}

// An empty country counts as Poland, so the Polish patterns for NIP and postal code apply to it as
// well.
bool TKontrahKarta::krajPL() const
{
    return Pola.KodKraju.isEmpty() || Pola.KodKraju == QLatin1String("PL");
}

void TKontrahKarta::OdbiorcaZmieniony(bool on)
{
    Pola.Odbiorca = on;
    m_d.TypOdbiorcy = MaPrawo(Right::oneOf(18, 0x800000));
}

void TKontrahKarta::DostawcaZmieniony(bool on)
{
    Pola.Dostawca = on;
    m_d.TypDostawcy = on;
}

// Credit and term customers need a valid logo; for other types the choice is simply stored. If the
// user declines a new logo, the old one stays and Zatwierdz checks it again.
void TKontrahKarta::TypOdbiorcyWybrany(qint32 typ)
{
    Pola.TypOdbiorcy = typ;
    if (typ != TypOdbiorcy::Kredytowany && typ != TypOdbiorcy::Terminowy)
        return;
    if (SprawdzLogo(Pola.Logo, KontrahID()) == WynikLogoPirum::Poprawne)
        return;
    if (zapytaj(MainTexts().sPytanie, TekstKontrah(QStringLiteral("sKontrahEdTxtCzyChceszWygenerowacLogo")))
        == Prompt::Yes)
        Pola.Logo = NadajLogo(KontrahID());
}

// A number that differs from the loaded one loses its verified mark, so saving asks the register
// again. Typing the loaded number back does not restore the mark; only a new successful check sets
// it.
void TKontrahKarta::NIPWpisany(const QString &text)
{
    Pola.NIP = text;
    if (text != m_nipZBazy)
        Pola.Zweryfikowano = false;
}

void TKontrahKarta::FirmaWybrana(qint32 firma)
{
    // A call that comes in while another is still at work is ignored, so correcting the firm type
    // below cannot start the handler again.
    if (m_cbFirmaChanged)
        return;
    m_cbFirmaChanged = true;
    Pola.Firma = firma;
    // A firm type that does not fit the country is replaced at once by one derived from the
    // country and the NIP, so the user's choice may not stand.
    if (!TTypFirma::Weryfikacja(firma, Pola.KodKraju))
        Pola.Firma = TTypFirma::GetNaPodstKoduKraju(Pola.KodKraju, Pola.NIP);
    m_cbFirmaChanged = false;
}

// The country is stored in any case. Without a country list there is nothing to check the firm
// type against, so it is left alone.
void TKontrahKarta::KrajWybrany(const QString &kod)
{
    Pola.KodKraju = kod;
    if (!TKodKraju::JestListaKrajow())
        return;
    if (!TTypFirma::Weryfikacja(Pola.Firma, kod))
        Pola.Firma = TTypFirma::GetNaPodstKoduKraju(kod, Pola.NIP);
}

// Payment types 1 and 4 have no term: it is set to 0 and locked. Going from such a form to another
// unlocks the field but does not bring the former term back, so 14 becomes 0 and stays 0.
void TKontrahKarta::FormaPlZmieniona(qint32 formaPlId)
{
    Pola.FormaPl = formaPlId;
    const qint32 typ = typFormy(formaPlId);
    if (typ == 1 || typ == 4) {
        Pola.TerminPl = QStringLiteral("0");
        m_d.TerminPl = false;
    } else {
        m_d.TerminPl = true;
    }
}

void TKontrahKarta::MagazynPaliwaZmieniony(bool on)
{
    Pola.MagazynPaliwa = on;
    m_d.TabMagazyn = m_d.MagazynPaliwa && on;
}

// Accepts only a contractor with the payer role. An unknown ID gets the same message as one
// without the role, and in both cases the previous payer stays and the result is false.
bool TKontrahKarta::UstawPlatnika(qint32 kontrahId)
{
    db::SqlQuery q(m_session, QStringLiteral("select rodzaj, nazwaskr from kontrahent where id = :id"));
    q.bind(QStringLiteral(":id"), kontrahId);
    q.run();
    if (q.next() && (q.integer(QStringLiteral("rodzaj")) & RodzajKontrah::Platnik)) {
        Pola.PlatnikId = kontrahId;
        Pola.Platnik = q.text(QStringLiteral("nazwaskr"));
        return true;
    }
    pokaz(Prompt::Information, MainTexts().sInformacja,
          TekstKontrah(QStringLiteral("sKontrahEdTxtKontrahentNieJestPlatnikiem")));
    return false;
}

void TKontrahKarta::UsunPlatnika()
{
    Pola.PlatnikId = 0;
    Pola.Platnik.clear();
}

// The ID and the name change together. An unknown ID changes neither, so the card cannot show a
// name that belongs to another bank.
void TKontrahKarta::UstawBank(qint32 bankId)
{
    db::SqlQuery b(m_session, QStringLiteral("select nazwa from bank where id = :id"));
    b.bind(QStringLiteral(":id"), bankId);
    b.run();
    if (!b.next())
        return;
    Pola.BankID = bankId;
    Pola.Bank = b.text(0);
}

void TKontrahKarta::UsunBank()
{
    Pola.BankID = 0;
    Pola.Bank.clear();
}

void TKontrahKarta::UstawGrupe(qint32 grupaId)
{
    db::SqlQuery g(m_session, QStringLiteral("select gk_nazwa from grupykontrah where gk_id = :id"));
    g.bind(QStringLiteral(":id"), grupaId);
    g.run();
    if (!g.next())
        return;
    Pola.GK_ID = grupaId;
    Pola.Grupa = g.text(0);
}

void TKontrahKarta::UsunGrupe()
{
    Pola.GK_ID = 0;
    Pola.Grupa.clear();
}

// The check started by the user. It follows the same register as sprawdzRejestr but reports every
// outcome, including success and a switched-off option, and never asks whether to save.
void TKontrahKarta::SprNIP()
{
    if (!TKodKraju::JestListaKrajow())
        return;
    const QString caption = QStringLiteral("GUS/VIES");
    if (trimRight(Pola.NIP).isEmpty() || Pola.KodKraju.isEmpty()) {
        pokaz(Prompt::Information, caption, QStringLiteral("Uzupełnij dane, NIP oraz Państwo."));
        return;
    }
    if (!TNipWeryfikacja::KrajPLlubUE(Pola.KodKraju)) {
        pokaz(Prompt::Information, caption, QStringLiteral("NIP`y krajów poza UE nie są weryfikowane."));
        return;
    }
    QString text;
    // A confirmed number gets the verified mark and the time of the check, which go into the
    // record on saving. The mark also lets Zatwierdz skip asking the register a second time.
    if (m_rejestr->SprawdzNIP(Pola.NIP, Pola.KodKraju)) {
        text = QStringLiteral("NIP jest poprawny.");
        Pola.KodKrajuDataWer = teraz();
        Pola.Zweryfikowano = true;
    } else {
        // Only a definite "invalid" takes the verified mark away. With the option off or the
        // connection broken nothing was learnt about the number, so the mark stays as it was.
        switch (m_rejestr->Wynik()) {
        case gwOFF:
            text = QStringLiteral("Opcja jest wyłączona.");
            break;
        case gwERROR:
            text = QStringLiteral("Brak połaczenia lub błąd konfiguracji.");
            break;
        case gwINVALID:
            text = QStringLiteral("NIP nie jest poprawny.");
            Pola.Zweryfikowano = false;
            break;
        default:
            break;
        }
    }
    pokaz(Prompt::Information, caption, PrefiksRejestru(m_rejestr->SprW(), true) + text);
}

// The check made on saving; true means that saving may go on. Only an invalid number confirmed as
// such by the user's No stops it.
bool TKontrahKarta::sprawdzRejestr()
{
    // Nothing to ask: the register is off, the country is outside its reach or the number is
    // blank.
    if (!m_rejestr->WeryfikacjaON() || !TNipWeryfikacja::KrajPLlubUE(Pola.KodKraju) || trimRight(Pola.NIP).isEmpty())
        return true;
    if (m_rejestr->SprawdzNIP(Pola.NIP, Pola.KodKraju)) {
        Pola.KodKrajuDataWer = teraz();
        Pola.Zweryfikowano = true;
        return true;
    }
    switch (m_rejestr->Wynik()) {
    case gwERROR:
        // A failed connection warns but does not block, so contractors can still be saved while
        // the register is out of reach. The verified mark is not set, so the next save asks again.
        pokaz(Prompt::Warning, QStringLiteral("GUS/VIES"),
              QStringLiteral("Nie można sprawdzić poprawności NIP`u. Błąd połaczenia lub błędna konfiguracja."));
        return true;
    case gwINVALID:
        Pola.Zweryfikowano = false;
        return zapytaj(MainTexts().sOstrzezenie,
                       PrefiksRejestru(m_rejestr->SprW(), false) + QStringLiteral("NIP nie jest poprawny.\n")
                           + QStringLiteral("Czy pomimo tego chcesz zapisać dane kontrahenta ? "))
            != Prompt::No;
    default:
        return true;
    }
}

// Both numbers pass through the same translate, so that one written with separators and one
// without still match. The contractor's own row is left out, otherwise every stored contractor
// would be its own duplicate.
bool TKontrahKarta::nipZdublowany(const QString &nip)
{
    db::SqlQuery q(m_session, QStringLiteral(
        "select count(*) from kontrahent where id <> :id "
        "and translate(nip, ' -.,\"', '') = translate(:nip, ' -.,\"', '')"));
    q.bind(QStringLiteral(":id"), KontrahID()).bind(QStringLiteral(":nip"), nip);
    q.run();
    return q.next() && q.integer(0) > 0;
}

// Always returns false, so that a check in Zatwierdz can note the field and tab to show and leave
// in a single return statement.
bool TKontrahKarta::stop(KontrahFokus f, KontrahZakladka z)
{
    m_fokus = f;
    m_zakladka = z;
    return false;
}

// True means that the checks passed, the limits are stored and the record holds the new values;
// saving the record is up to the caller. Some steps change Pola even when the result is false, for
// example the verified mark or a newly given logo.
bool TKontrahKarta::Zatwierdz()
{
    // Clears the target left by an earlier refused attempt.
    m_fokus = KontrahFokus::Brak;
    m_zakladka = KontrahZakladka::Brak;
    const TMainTexts mt = MainTexts();
    // A locked NIP field cannot take the focus, so refusals over the NIP then name no field.
    const KontrahFokus nipFokus = m_d.NIP ? KontrahFokus::NIP : KontrahFokus::Brak;

    // 1
    if (!Pola.Odbiorca && !Pola.Dostawca && !Pola.Platnik_) {
        prompt().message(nullptr, Prompt::Critical, mt.sBlad, TekstKontrah(QStringLiteral("sKontrahEdTxtRodzajMusiBycWybrany")),
                         Prompt::Yes | Prompt::No);
        return stop(KontrahFokus::Odbiorca, KontrahZakladka::Info);
    }
    // 2
    const QString msg = TKontrahentValidation::IsNIPCountryKontrahTypeValid(Pola.NIP, Pola.KodKraju, Pola.Firma);
    if (!msg.isEmpty()) {
        pokaz(Prompt::Critical, mt.sBlad, msg);
        return stop(nipFokus);
    }
    // 3
    if (!Pola.NieWeryfikujGUS && !Pola.Zweryfikowano && !sprawdzRejestr())
        return stop(nipFokus);
    // 4
    if (Pola.DokumentNaEmail || !Pola.Email.isEmpty()) {
        // The check works on a copy that goes back to the field only when accepted, so a refused
        // list stays as the user typed it.
        QString lista = Pola.Email;
        if (!SprawdzListeAdresowEmail(lista)) {
            pokaz(Prompt::Critical, mt.sBlad, mt.sPoprawnyEmail);
            return stop(KontrahFokus::Brak, KontrahZakladka::Brak);
        }
        Pola.Email = lista;
    }
    // 5
    if (m_global.ReadBool(kKontrahenci, QStringLiteral("SprawdzNIP"), true) && krajPL()
        && !IsCorrectTextValid(etNIP, Pola.NIP)
        && prompt().message(nullptr, Prompt::Warning, mt.sOstrzezenie,
                            TekstKontrah(QStringLiteral("sKontrahEdTxtNIPNiepoprawnyZatwierdzic")),
                            Prompt::Yes | Prompt::No) == Prompt::No)
        return stop(nipFokus);
    // 6
    const QString nip = trimRight(Pola.NIP);
    // Asked only of users without the right to repeat a NIP, and only for a number that is filled
    // in and changed. A contractor that already shares its number can thus still be edited as long
    // as the number stays.
    if (!MaPrawo(Right::oneOf(0, 0x100)) && !nip.isEmpty() && nip != trimRight(m_nipZBazy) && nipZdublowany(nip)) {
        pokaz(Prompt::Warning, mt.sOstrzezenie, TekstKontrah(QStringLiteral("sKontrahEdTxtNIPZdublowany")));
        return stop(nipFokus);
    }
    // 7
    if (m_global.ReadBool(kKontrahenci, QStringLiteral("SprawdzKodPoczt"), true) && krajPL()
        && !IsCorrectTextValid(etKodPocztowy, Pola.KodPoczt)
        && prompt().message(nullptr, Prompt::Warning, mt.sOstrzezenie,
                            TekstKontrah(QStringLiteral("sKontrahEdTxtKodPocztNieporawnyZatwierdzic")),
                            Prompt::Yes | Prompt::No) == Prompt::No) {
        pokaz(Prompt::Warning, mt.sOstrzezenie, TekstKontrah(QStringLiteral("sKontrahEdTxtKodPocztNiepoprawny")));
        return stop(KontrahFokus::KodPoczt);
    }
    // 8
    if (m_global.ReadBool(kKontrahenci, QStringLiteral("SprawdzNrKonta"), true)
        && !IsCorrectTextValid(etNrKonta, Pola.Konto)
        && prompt().message(nullptr, Prompt::Warning, mt.sOstrzezenie,
                            TekstKontrah(QStringLiteral("sKontrahEdTxtNrKontaNiepoprawnyZatwierdzic")),
                            Prompt::Yes | Prompt::No) == Prompt::No)
        return stop(KontrahFokus::Konto);
    // 9
    bool termOk = false;
    const int termin = Pola.TerminPl.trimmed().toInt(&termOk);
    // Payment type 2 needs a term other than 0: "14" passes, while an empty field, "0" and "abc"
    // are refused. For other types the text is not checked, and one that is no number is saved as
    // 0.
    if (typFormy(Pola.FormaPl) == 2 && (!termOk || termin == 0)) {
        pokaz(Prompt::Critical, mt.sBlad, TekstKontrah(QStringLiteral("sKontrahEdTxtTerminPlatnosciNiepoprawny")));
        return stop(KontrahFokus::TerminPl);
    }
    // 10
    if (Pola.TypOdbiorcy == TypOdbiorcy::Kredytowany || Pola.TypOdbiorcy == TypOdbiorcy::Terminowy) {
        const int kod = SprawdzLogo(Pola.Logo, KontrahID());
        if (kod != WynikLogoPirum::Poprawne) {
            // Codes 1, 2 and 3 have their own messages; any other code that is not Poprawne gets
            // the general one.
            const char *key = kod == 1 ? "sKontrahEdTxtLogoPozaZakresem"
                : kod == 2              ? "sKontrahEdTxtLogoNieLiczba"
                : kod == 3              ? "sKontrahEdTxtLogoNieUnikalne"
                                        : "sKontrahEdTxtBledneLogo";
            pokaz(Prompt::Critical, mt.sBlad, TekstKontrah(QString::fromLatin1(key)));
            if (zapytaj(mt.sPytanie, TekstKontrah(QStringLiteral("sKontrahEdTxtCzyChceszWygenerowacLogo"))) == Prompt::Yes)
                Pola.Logo = NadajLogo(KontrahID());
            // Stops even when a new logo was just given, so the user sees it and confirms the card
            // again; that pass then checks the new logo.
            return stop(KontrahFokus::Logo);
        }
    }
    // 11
    try {
        // Limits and default limits share one transaction, so either both are stored or neither
        // is.
        db::Transaction t = db::Transaction::begin(m_session);
        m_limity.Zapisz();
        zapiszDomyslne();
        // A failed commit throws and so ends in the same handler as a failed statement.
        t.commitOrThrow();
        // Only after the commit does the copy match the database; set earlier, a rolled-back
        // change would look saved and be skipped next time.
        m_domyslneZapisane = m_domyslne;
    } catch (const std::exception &e) {
        pokaz(Prompt::Critical, TekstKontrah(QStringLiteral("sKontrahEdTxtBladLimitow")),
              TekstKontrah(QStringLiteral("sKontrahEdTxtZapisLimitowBlad")) + QLatin1Char('\n')
                  + QString::fromUtf8(e.what()) + QLatin1Char('.'));
        // The database was rolled back, so the pending limit changes are restored for another
        // attempt, while the default limits return to their last stored state and have to be
        // chosen again.
        m_limity.RestoreUpdates();
        m_domyslne = m_domyslneZapisane;
        return stop(KontrahFokus::Brak, KontrahZakladka::Limity);
    }
    if (!Pola.NIP.isEmpty() && !db::CzyNIPPoprawny(Pola.NIP)) {
        pokaz(Prompt::Critical, mt.sBlad, TekstKontrah(QStringLiteral("sKontrahEdTxtBlednyNIP")));
        return stop(nipFokus);
    }
    // 12
    kopiujDoRekordu();
    return true;
}

// Limits are read when their tab is first shown, not when the card is loaded. Once the list is
// open, further visits keep it, and with it the changes not yet saved.
void TKontrahKarta::LimityAktywowane()
{
    if (!m_limity.Active() && KontrahID() > 0)
        m_limity.Otworz(KontrahID(), 0, 0);
}

// Changes the map only; the database follows in Zatwierdz. A definition that is not found is still
// entered, with an empty name.
void TKontrahKarta::UstawDomyslny(const QString &autoKier, qint64 limityDefnId)
{
    db::SqlQuery q(m_session, QStringLiteral("select nazwa from limity_defn where limity_defn_id = :id"));
    q.bind(QStringLiteral(":id"), limityDefnId);
    q.run();
    m_domyslne.insert(autoKier, {limityDefnId, q.next() ? q.text(0) : QString()});
}

void TKontrahKarta::zapiszDomyslne()
{
    for (auto it = m_domyslne.cbegin(); it != m_domyslne.cend(); ++it) {
        // Unchanged entries are skipped. The contains test is needed because value returns a
        // default entry for a missing key, and a new entry equal to that default would be taken
        // for a stored one.
        if (m_domyslneZapisane.value(it.key()) == it.value() && m_domyslneZapisane.contains(it.key()))
            continue;
        db::SqlQuery u(m_session, QStringLiteral(
            "update limity_def_kontrah set limity_defn_id = :defn where kontrahid = :k and auto_kier = :ak"));
        u.bind(QStringLiteral(":defn"), it.value().LimityDefnId).bind(QStringLiteral(":k"), KontrahID());
        u.bind(QStringLiteral(":ak"), it.key());
        u.run();
        // The update comes first and the insert follows only when no row matched, so a repeated
        // save does not add a second row for the same contractor and key.
        if (u.numRowsAffected() > 0)
            continue;
        db::SqlQuery i(m_session, QStringLiteral(
            "insert into limity_def_kontrah (kontrahid, limity_defn_id, auto_kier) values (:k, :defn, :ak)"));
        i.bind(QStringLiteral(":defn"), it.value().LimityDefnId).bind(QStringLiteral(":k"), KontrahID());
        i.bind(QStringLiteral(":ak"), it.key());
        i.run();
    }
}

// Writes the fields back into the caller's record and logs a change of options or e-mail.
// Zatwierdz calls it last, so a refused card leaves the record as it was.
void TKontrahKarta::kopiujDoRekordu()
{
    db::TRecKontrahent &r = *m_rec;
    const KontrahPola &p = Pola;
    // The old options and e-mail are taken before the fields below overwrite them; the log entry
    // needs both states.
    const qint32 stareOpcje = r.Opcje;
    const QString staryEmail = r.Email;

    r.Nazwa = p.Nazwa;
    r.NazwaSkr = p.NazwaSkr;
    r.Logo = p.Logo;
    r.NIP = p.NIP;
    r.REGON = p.REGON;
    r.KodPoczt = p.KodPoczt;
    r.Miejscowosc = p.Miejscowosc;
    r.UlicaNumer = p.UlicaNumer;
    r.Poczta = p.Poczta;
    // Text that is not a number gives 0.
    r.TerminPl = qint16(p.TerminPl.trimmed().toInt());
    r.FormaPl = p.FormaPl;
    r.BankID = p.BankID;
    r.Konto = p.Konto;
    r.OkresFaktAjent = qint16(p.OkresFaktAjent);
    r.OkresFaktCPN = qint16(p.OkresFaktCPN);
    // No choice is saved as type 1.
    r.TypDokWy = qint16(p.TypDokWy == 0 ? 1 : p.TypDokWy);
    r.MagazynPaliwa = p.MagazynPaliwa ? 1 : 0;
    r.KodKraju = p.KodKraju;
    r.Firma = p.Firma;
    r.Zweryfikowano = p.Zweryfikowano;
    r.KodKrajuDataWer = p.KodKrajuDataWer;
    r.PlatnikId = p.PlatnikId;
    // Built anew from the three flags, each counted at most once. Step 1 of Zatwierdz made sure
    // that at least one is set.
    r.Rodzaj = qint16((p.Odbiorca ? RodzajKontrah::Odbiorca : 0) + (p.Platnik_ ? RodzajKontrah::Platnik : 0)
                      + (p.Dostawca ? RodzajKontrah::Dostawca : 0));
    r.TypOdbiorcy = qint16(p.TypOdbiorcy);
    r.TypDostawcy = qint16(p.TypDostawcy);
    r.TypKontrah = p.TypKontrah;
    r.Stan = qint16(p.Stan);
    r.GK_ID = p.GK_ID;
    r.NrTel1 = p.NrTel1;
    r.NrTel2 = p.NrTel2;
    r.NrTel3 = p.NrTel3;
    // Anything beyond 255 characters is cut off without a message.
    r.Info = p.Info.left(255);
    r.Email = p.Email;
    r.Ocena = qint16(p.Ocena);
    // The record takes the user logged in now, who will be shown as the last to modify it when the
    // card is next loaded.
    r.UzytkownikId = UzytkownikDesc().ID;
    r.RabatMa = p.RabatMa;
    r.RabatPaliwo = p.RabatPaliwo;
    r.RabatArtykul = p.RabatArtykul;
    r.RabatUsluga = p.RabatUsluga;
    // The option bits this card manages. A new option needs a line here and its counterpart in
    // SetData2View, or it will be shown but not saved, or saved without having been loaded.
    const std::pair<qint32, bool> bity[] = {
        {OpcjeKontrah::JST, p.JST},
        {OpcjeKontrah::KontoFaktoringu, p.KontoFaktoringu},
        {OpcjeKontrah::PowiazanyKapitalowo, p.PowiazanyKapitalowo},
        {OpcjeKontrah::NiePodlegaPromocjom, p.NiePodlegaPromocjom},
        {OpcjeKontrah::DrukujPotwParagonu, p.DrukujPotwParagonu},
        {OpcjeKontrah::KierowcyPojazdyZListy, p.KierowcyPojazdyZListy},
        {OpcjeKontrah::NieWeryfikujGUS, p.NieWeryfikujGUS},
        {OpcjeKontrah::DokumentNaEmail, p.DokumentNaEmail},
        {OpcjeKontrah::CenaBazowaZaokraglana, p.CenaBazowaZaokraglana},
    };
    // Sets or clears one bit at a time and leaves the rest, so options the card does not know
    // survive. With Opcje 5, switching bit 2 on gives 7, and switching bit 4 off then gives 3.
    for (const auto &[bit, on] : bity)
        r.Opcje = on ? (r.Opcje | bit) : (r.Opcje & ~bit);

    // Compared as whole numbers, which is enough because only the listed bits can have changed.
    const bool opcje = r.Opcje != stareOpcje;
    const bool email = r.Email.text() != staryEmail;
    // Changes to other fields alone make no log entry.
    if (!opcje && !email)
        return;
    QString stara, nowa;
    if (opcje) {
        stara = QStringLiteral("Kontrahent: ") + r.NazwaSkr.text() + QStringLiteral("(NIP: ") + r.NIP.text()
            + QStringLiteral(", ID: ") + QString::number(r.ID) + QStringLiteral(")") + QStringLiteral(", ")
            + QStringLiteral("Opcje: ") + QString::number(stareOpcje);
        nowa = QStringLiteral("Opcje: ") + QString::number(r.Opcje);
    }
    if (email) {
        stara += QStringLiteral(", ") + QStringLiteral("E-mail: ") + staryEmail;
        nowa += QStringLiteral(", ") + QStringLiteral("E-mail: ") + r.Email.text();
    }
    const TRecUzytkownikDesc u = UzytkownikDesc();
    const QString opis = QStringLiteral("Zalogowany użytkownik: ") + (u.Imie + QLatin1Char(' ') + u.Nazwisko).trimmed()
        + QStringLiteral(" (AppID: ") + QString::number(RodzajAplikacji) + QStringLiteral(", UserID: ")
        + QString::number(u.ID) + QStringLiteral(")");
    // The entry is written only when the log is available; without it the record keeps the new
    // values all the same.
    if (EnsureOperLog())
        OperLog()->Write(QStringLiteral("MODYFIKACJA DANYCH"), QStringLiteral("KONTRAHENT"), stara, nowa, opis);
}

} // namespace vask::contractors
