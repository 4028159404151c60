/*
 * Turns a literal list of menu rows into a table that lives for the whole run, and works out which
 * of its rows a menu can offer for one station kind and one set of settings. Rows and openers sit
 * apart in one registry and meet only by action name: rows exist from the first access, openers
 * arrive later through RegisterOpener, TableOpeners() or RegisterModule. MenuContextFromSettings
 * takes a snapshot of the gate settings, ActionShown tests a row against it, and ActionOffered
 * also demands an opener. So openers must be registered before OfferedActions is asked, and gated
 * rows added before the snapshot is taken. Rights and pre-checks are only stored in the rows; none
 * of these functions tests them.
 */
#include "app/actions.h"

#include "core/ui/controlobj.h"
#include "core/settings/regaccess.h"
#include "db/sql/sqlquery.h"

#include <QHash>
#include <QStringList>

namespace vask::app {

namespace {

// A row as the table below writes it.
struct Row
{
    // The row being built. Each setter below changes it in place and returns *this, so calls can
    // be chained in nearly any order. Only module(), modal() and routine() compete, since they all
    // write 'open': the last one called would win. A row that calls none of them stays an
    // MdiChild.
    TActionRow r;

    // Keeps the three pointers, not copies of the text, so the arguments have to be literals or
    // other storage that lasts for the whole run.
    Row(const char *name, const char *caption, const char *menu)
    {
        r.name = name;
        r.caption = caption;
        r.menu = menu;
    }
    // A row that never calls this keeps an empty 'right', which means no rights check at all, as
    // for acRapTerminal or acKonfSond.
    Row &right(Right x)
    {
        r.right = x;
        return *this;
    }
    // Replaces the whole mask rather than adding to it, so the argument must name every station
    // kind that may show the row. Without this call the row keeps kinds 0 to 6.
    Row &kinds(quint32 k)
    {
        r.kinds = k;
        return *this;
    }
    // Fills the first free slot, judged by a null path: the first call writes gates[0], the second
    // gates[1]. There are two slots, so a row can carry two gates at most; a third call would
    // overwrite the second. Both gates must hold: acKartyNaSprzedaz needs kBO and its own BO
    // setting to be true. Pass on = false for a row that shows while the setting is off or
    // missing.
    Row &gate(const char *path, bool on = true)
    {
        (r.gates[0].path ? r.gates[1] : r.gates[0]) = SettingGate{path, on};
        return *this;
    }
    // The argument is the number given to the module's constructor or factory, and its meaning
    // belongs to that module alone. The same number under two actions therefore says nothing about
    // a link between them: acDostSAP and acDostPaliwa both use 1.
    Row &module(int argument = 0)
    {
        r.open = OpenKind::Module;
        r.argument = argument;
        return *this;
    }
    Row &modal()
    {
        r.open = OpenKind::Modal;
        return *this;
    }
    Row &routine()
    {
        r.open = OpenKind::Routine;
        return *this;
    }
    // Gives a second caption that TActionRow::Caption picks at station kind 3; the ordinary
    // caption still serves the other kinds.
    Row &workshop(const char *caption)
    {
        r.workshopCaption = caption;
        return *this;
    }
    // Only records which check is wanted. The one row that uses it is acNowyRaport, whose question
    // SalePositionsWaiting answers.
    Row &check(PreCheck c)
    {
        r.check = c;
        return *this;
    }
    Row &beforeLogin()
    {
        r.beforeLogin = true;
        return *this;
    }
};

// Masks with one bit for each station kind. kKind0 is 0x01. kNoWorkshop drops bit 3 from 0x7F and
// gives 0x77. kNoBarNoShop drops bits 5 and 6 and gives 0x1F, so kinds 0 to 4 remain.
constexpr quint32 kKind0 = StationKind(0);
constexpr quint32 kNoWorkshop = kEveryStationKind & ~StationKind(3);
constexpr quint32 kNoBarNoShop = kEveryStationKind & ~StationKind(5) & ~StationKind(6);

// A gate path is cut at its last backslash: what stands before it is the section, what follows is
// the value. This one reads value "BO" in section "Siec\StacjaKonf", which is not the section
// named "BO" that other gates use.
const char kBO[] = "Siec\\StacjaKonf\\BO";
// Used in pairs of rows with the same caption, one gated on false and one on true, so that one row
// of the pair passes the gate whatever the setting says. acListaNagrod shows while it is off or
// missing, acListaNagrod2 while it is on. Change the gate on both rows of a pair together, or the
// menu will show the item twice or not at all.
const char kPunkty2[] = "Sprzedaz\\VeloxPunkty2";

// Menus in the order of the menu bar.
const char mProgram[] = "Program";
const char mDokumenty[] = "Dokumenty";
const char mDostawy[] = "Dostawy";
const char mKasa[] = "Kasa";
const char mStacja[] = "Stacja";
// The slash puts these rows in a sub-menu of "Stacja". The part before it has to match mStacja
// letter for letter to name the same parent menu.
const char mTerminal[] = "Stacja/Terminal samoobsługowy";
const char mTowary[] = "Towary";
const char mKontrahenci[] = "Kontrahenci";
const char mFlota[] = "Flota";
const char mLojalnosc[] = "Lojalność";
const char mRaportDobowy[] = "Raport dobowy";
const char mRaporty[] = "Raporty";
const char mKontrola[] = "Kontrola";
const char mFiskalna[] = "Drukarka fiskalna";
const char mCentrala[] = "Centrala";
const char mSAP[] = "SAP";
const char mKonfiguracja[] = "Konfiguracja";

// Builds the starting contents of the registry. It runs once, when the registry is first used, so
// a row edited here takes effect for every later lookup and menu.
std::deque<TActionRow> builtIn()
{
    using R = Right;
    // The first text of each row is the key by which a module's opener finds it. Rename it here
    // alone and RegisterOpener returns false for the old name, and the row drops out of the menu
    // without any other sign. Names must stay unique, because FindAction stops at the first match
    // and a second row would share the first one's opener. Rows may share a right and differ only
    // in argument: acDostNieZam, acDostSAP and acPrzesZHurtu all ask for any(4) and pass 0, 1 and
    // 2.
    const Row rows[] = {
        Row("acLogowanie", "Logowanie", mProgram).modal().beforeLogin(),
        Row("acWylogowanie", "Wylogowanie", mProgram).routine(),
        Row("acUzytkownicy", "Użytkownicy", mProgram),
        Row("acGrupy", "Grupy użytkowników", mProgram),
        // Administration of the station: their windows admit only group 1.
        Row("acKopiaBazy", "Kopia bazy danych", mProgram).modal(),
        Row("acZamkniecieRoku", "Zamknięcie roku", mProgram).modal(),
        Row("acKonfMail", "Konfiguracja komunikatów mailowych", mKonfiguracja).modal(),
        Row("acKonfInwentaryzatora", "Inwentaryzator", mKonfiguracja).modal(),
        Row("acKonfDruk", "Konfiguracja drukarek", mKonfiguracja).modal(),
        Row("acKoniec", "Koniec", mProgram).routine().beforeLogin(),

        Row("acPrzegladDokRozch", "Przeglad dokumentów rozchodu", mDokumenty).right(R::any(22)).module(),
        Row("acZwrotParagonu", "Zwrot paragonu", mDokumenty).right(R::any(24)).module(),
        Row("acPrzegladParagonow", "Przeglad paragonów", mDokumenty).right(R::any(24)).module(),
        Row("acAnulowanieDokZbiorczych", "Anulowanie faktur zbiorczych i z paragonów", mDokumenty)
            .right(R::any(25)).module(),
        // The buyer-data correction lists the documents the browser shows.
        Row("acKorektaDanychOdbiorcy", "Korekta danych odbiorcy", mDokumenty).right(R::any(22)),
        // Collective invoices are the rights of collective documents.
        Row("acFakturowanieWZ", "Fakturowanie WZ", mDokumenty).right(R::any(25)),
        Row("acPozMagRozch", "Rozch. poz. mag. RW RN", mDokumenty).right(R::all(15, 0x20)),
        Row("acZlecenia", "Zlecenia", mDokumenty).right(R::all(45, kEveryBit)),
        Row("acInwentaryzacjaNonStop", "Inwentaryzacja bez wstrzymywania sprzedaży", mDokumenty)
            .right(R::all(69, 0x20))
            .routine(),
        Row("acKorektyDokRozch", "Korekty dokumentów rozchodu", mDokumenty).right(R::all(27, 0x8)),
        Row("acDokKosztowe", "Dokumenty kosztowe", mDokumenty).right(R::all(38, 0x4)),

        Row("acDostZam", "Dostawa zamówiona", mDostawy).right(R::any(3)).module(),
        Row("acDostNieZam", "Dostawa niezamówiona", mDostawy).right(R::any(4)).module(0),
        Row("acDostSAP", "Dostawa SAP", mDostawy).right(R::any(4)).module(1),
        Row("acPrzesZHurtu", "Przesuniecie z hurtu", mDostawy).right(R::any(4)).module(2),
        Row("acDostPaliwa", "Dostawa paliwa", mDostawy).right(R::any(5)).module(1),
        Row("acDostLPG", "Dostawa LPG", mDostawy).right(R::any(5)).module(2),
        Row("acDostPalAutomat", "Automatyczna dostawa paliwa", mDostawy).right(R::any(5)),
        Row("acDostPalAutomatLista", "Przegląd dostaw", mDostawy).right(R::any(5)),
        Row("acPrzegladDokPrzych", "Przeglad dokumentu przychodu", mDostawy).right(R::all(38, 0x1)).module(),
        Row("acKorektaCenyZakupu", "Korekta ceny zakupu", mDostawy).right(R::any(39)).module(),
        Row("acKorektaPZ", "Korekta, zwrot do dostawcy", mDostawy).right(R::any(92)).routine(),
        Row("acZamawianieDostawy", "Zamawianie dostawy", mDostawy).right(R::any(2)).module(0),
        Row("acZapotrzebowanie", "Zapotrzebowanie", mDostawy).right(R::any(93)).module(1),
        Row("acPrzegladZapotrzebowania", "Przeglad zapotrzebowania", mDostawy).right(R::any(93)).module(3),
        Row("acZrealizowaneZapotrzebowania", "Zrealizowane zapotrzebowania", mDostawy).right(R::any(93)),
        Row("acListaTowDostawcow", "Lista towarów dostawców", mDostawy).right(R::all(12, 0x8)),
        Row("acZwrotPrasy", "Zwrot prasy do dostawcy", mDostawy).right(R::any(82)),
        Row("acDostSurowcow", "Dostawa surowców", mDostawy).right(R::all(14, 0x1)).routine(),
        Row("acPrzegladPZSur", "Przeglad PZ surowców", mDostawy).right(R::all(14, 0x2)),
        Row("acMMPlusSur", "Przyjęcie MM+ surowców ", mDostawy).right(R::all(14, 0x200)).routine(),
        Row("acMMMinusSur", "Przyjęcie MM- surowców", mDostawy).right(R::all(14, 0x400)).routine(),

        Row("acKPKW", "KP KW", mKasa).right(R::oneOf(29, 0x1 | 0x2)).module(),
        Row("acNaleznosci", "Należności", mKasa).right(R::all(30, 0x1)),
        Row("AcZobowiazania", "Zobowiazania", mKasa).right(R::all(38, 0x8)),
        Row("acKonfWaluty", "Waluty obce", mKasa).right(R::all(60, 0x1)),
        Row("acWalRapRoznKurs", "Raport róznic kursowych", mKasa).right(R::all(60, 0x10)).modal(),
        Row("acWalRapDokWal", "Raport dok zaplaconych waluta obca", mKasa).right(R::all(60, 0x20)).modal(),
        Row("acBonyPaliwowe", "Bony paliwowe", mKasa).right(R::all(83, 0x1)),
        Row("acPayTermDaily", "Raport dobowy terminala płatniczego", mKasa).right(R::all(69, 0x40000)).routine(),
        Row("acKasaRapKasowe", "Raporty kasowe", mKasa).right(R::all(28, 0x1)),
        Row("acPrzesMK", "Przesunięcia międzykasowe", mKasa).right(R::all(29, 0x8)),
        Row("acRapTerminal", "Raport dobowy terminali płatniczych", mKasa),

        Row("acMagZbior", "Magazyny i zbiorniki", mStacja).right(R::all(70, 0x1)),
        Row("acDystrybutory", "Dystrybutory", mStacja).right(R::all(35, 0x1)),
        Row("acKorStPal", "Korekta stanów zbiorników", mStacja).right(R::any(11)),
        Row("acPrzesPalWydanie", "Wydanie na inna stacje", mStacja).right(R::all(90, 0x1)),
        Row("acPrzesPalPrzyjecie", "Przyjecie z innej stacji", mStacja).right(R::all(90, 0x2)),
        Row("acPalMMWydanie", "Wydanie (MM-)", mStacja).right(R::all(90, 0x4)),
        Row("acPalMMPrzyjecie", "Przyjecie (MM+)", mStacja).right(R::all(90, 0x8)),
        Row("acPrzesuniecieLicznikow", "Przesuniecie Liczników", mStacja).right(R::any(26)),
        Row("acKonfSond", "Konfiguracja sond", mStacja),
        Row("acDrukStanSond", "Wydruk stanu sond", mStacja).routine(),
        Row("acOdczytySond", "Przegląd odczytów sond", mStacja),
        Row("acStanyZbiornikow", "Stany zbiorników", mStacja).right(R::any(10)).module(),
        Row("acRozoReraroru", "Zarządzanie terminalem", mTerminal).right(R::all(83, 0x2)),
        Row("acRaprozoReraroru", "Raporty terminala", mTerminal).right(R::all(83, 0x1)),
        Row("acListaTankowan", "Lista tankowań", mTerminal).right(R::all(83, 0x40)),
        Row("AcRapMonetnikTerminal", "Pobranie gotówki", mTerminal).right(R::all(83, 0x10)),
        Row("acRapAnulParagTerminal", "Raport anulowanych paragonów", mTerminal).right(R::all(83, 0x2)),

        Row("acTankRabaty", "Rabaty", mTerminal).right(R::all(83, 0x80)),

        Row("acPozTow", "Kartoteka", mTowary).right(R::all(12, 0x1)).module(12),
        Row("acCenyPaliw", "Zmiana ceny paliwa", mTowary).right(R::all(13, 0x1)),
        Row("acCenyArt", "Zmiana ceny artykulu", mTowary).right(R::all(13, 0x2)),
        Row("acCenyUslug", "Zmiana ceny uslugi", mTowary).right(R::all(13, 0x4)),
        Row("acPrzeceny", "Przeceny", mTowary).right(R::any(59)),
        Row("acPromocje", "Definicje promocji", mTowary).right(R::all(12, 0x10)),
        Row("acOpakowaniaZwrotne", "Zwrot Opakowań", mTowary).right(R::all(12, 0x200)),
        Row("acRapListaAsort", "Raporty listy asortymentowej", mTowary).right(R::any(12)).modal(),
        Row("acEtykiety", "Druk etykiet", mTowary).right(R::any(77)),
        Row("acKorStMag", "Korekta stanów magazynowych", mTowary).right(R::any(9)).module(),
        Row("acPrzesArtWydanie", "Wydanie artykulu na inna stacje", mTowary).right(R::all(90, 0x1)).module(0),
        Row("acPrzesArtPrzyjecie", "Przyjecie artykulu z innej stacji", mTowary).right(R::all(90, 0x2)).module(1),
        Row("acArtMMPrzyjecie", "Przyjecie artykulu (MM+)", mTowary).right(R::all(90, 0x8)).module(2),
        Row("acArtMMWydanie", "Wydanie artykulu (MM-)", mTowary).right(R::all(90, 0x4)).module(3),
        Row("acPrzeklasyfikowanie", "Przeklasyfikowanie artykulu", mTowary).right(R::all(91, kEveryBit)).module(),
        Row("acStanyMagazynowe", "&Stany magazynowe", mTowary).right(R::any(40)).module(),
        Row("acRemanentCzyt", "Inwentaryzacja", mTowary).right(R::all(69, 0x20)),
        Row("acBazaDoCzytnika", "Eksport towarów do kolektora danych", mTowary),
        Row("acKorStMagSur", "Korekty mag. surowców", mTowary).right(R::all(14, 0x100)),
        Row("acBarRozchod", "Rozchód barowych transakcji sprzedazy", mTowary).right(R::all(15, 0x1)).modal(),

        Row("acKontrah", "Kartoteka kontrahentów", mKontrahenci).right(R::all(18, 0x1)).module(),
        Row("acKartyOdbiorcy", "Karty odbiorców", mKontrahenci).right(R::all(18, 0x20000)),
        Row("acRabaty", "Rabaty", mKontrahenci).right(R::all(18, 0x2)),
        Row("acListaRejSamoch", "Lista numerów rejestracyjnych", mKontrahenci).right(R::all(18, 0x4))
            .kinds(kNoBarNoShop),

        Row("acPojazdy", "Pojazdy", mFlota).right(R::any(65)).gate(kBO),
        Row("acKierowcy", "Kierowcy, Mechanicy", mFlota).right(R::all(64, 0x1)).gate(kBO).workshop("Serwisanci"),
        Row("acKartyNaSprzedaz", "Karty \"na sprzedaż\"", mFlota).right(R::all(64, 0x4)).gate(kBO)
            .gate("BO\\KartySprzedazyListaWłączone"),
        Row("acOperatorFloty", "Operator floty", mFlota).right(R::all(94, 0x10000)),
        Row("acKonfFloty", "Konfiguracja floty Velox", mFlota).right(R::all(94, 0x80)),
        Row("acPrzegladZdarzen", "Przeglad zdarzen", mFlota).right(R::any(67)),
        Row("acKonfDPK", "Konfiguracja DPK", mFlota).gate("BO\\DPK"),

        Row("acListaNagrod", "Lista Nagród", mLojalnosc).right(R::all(18, 0x10)).gate(kPunkty2, false),
        Row("acListaNagrod2", "Lista Nagród", mLojalnosc).right(R::all(18, 0x10)).gate(kPunkty2),
        Row("acKonfPunktow", "Konfigurcja punktów", mLojalnosc).right(R::all(18, 0x20)).gate(kPunkty2, false),
        Row("acKonfPunktow2", "Konfigurcja punktów", mLojalnosc).right(R::all(18, 0x20)).gate(kPunkty2),
        Row("acWydanieNagrody", "Wydanie nagrody", mLojalnosc).right(R::all(18, 0x40)).gate(kPunkty2, false),
        Row("acWydanieNagrody2", "Wydanie nagrody", mLojalnosc).right(R::all(18, 0x40)).gate(kPunkty2),
        Row("acPrzegladWydanNagrod", "Przeglad dok. wydania nagrody", mLojalnosc).right(R::all(18, 0x100)),
        Row("acListaKart", "Lista kart", mLojalnosc).right(R::all(18, 0x200)),
        Row("acPrzeniesieniePunktow", "Przeniesienie / Doładowanie punktów", mLojalnosc)
            .right(R::oneOf(18, 0x8000 | 0x10000 | 0x20000)),
        Row("acAnkietyKKI", "Ankiety KKI", mLojalnosc).right(R::all(94, 0x20)).module(),

        Row("acNowyRaport", "Nowy raport", mRaportDobowy).right(R::all(36, 0x1)).module(1)
            .check(PreCheck::NoSalePositions),
        Row("acPrzegladRaportow", "Przeglad raportów", mRaportDobowy).right(R::all(36, 0x2)).module(2),
        Row("acRaportZbiorczy", "Raport zbiorczy", mRaportDobowy).right(R::all(36, 0x4)).module(4),
        Row("acUsunOstatni", "Usun ostatni", mRaportDobowy).right(R::all(36, 0x8)).module(8),

        Row("acMatSprz", "Materialowe zest. rozch.", mRaporty).right(R::any(42)).module(),
        Row("acRapSprz", "Raport rozchodów", mRaporty).right(R::any(43)).module(43),
        Row("acSzczZestSprz", "Szczególowe zest. rozchodów", mRaporty).right(R::any(52)).module(52),
        Row("acRejVATSprz", "Rejestr VAT sprzedazy", mRaporty).right(R::any(44)).module().kinds(kNoWorkshop),
        Row("acMatPZ", "Materialowe zest. PZ", mRaporty).right(R::any(51)).module(),
        Row("acZbPZ", "Zbiorcze zest. PZ", mRaporty).right(R::any(53)),
        Row("acRaportRabatow", "Raport rabatów", mRaporty).right(R::all(69, 0x1000)).modal(),
        Row("acRapPrem", "Raport sprz. towarów premiowanych", mRaporty).right(R::all(69, 0x400))
            .gate("Sprzedaz\\Premiowane"),
        Row("acSprzZak", "Materialowe zest. rozch. z cenami", mRaporty).right(R::any(75))
            .gate("Raporty\\RapMatCeny"),
        Row("acMatMonth", "Rozliczenie miesieczne", mRaporty).right(R::all(69, 0x1)).routine().kinds(kKind0),
        Row("acRapWydaniaNaKarty", "Wydania na karty", mRaporty).right(R::any(66)).module(66),
        Row("acUtargKasjera", "Utarg Kasjera", mRaporty).right(R::any(58)).module(58),
        Row("acRapKas", "Raport Kasjera", mRaporty).right(R::any(57)),
        Row("acBilMag", "Okresowe zest. sprz i zak", mRaporty).right(R::any(41)),
        Row("acBilMagDok", "Obrót magazynowy wg cen zakupu", mRaporty).right(R::all(69, 0x2000)),
        Row("acBilMagDokSprz", "Obrót magazynowy wg cen sprzedaży", mRaporty).right(R::all(69, 0x4000)),
        Row("acMagVAT", "Stany magazynowe - stawki VAT", mRaporty).right(R::all(69, 0x2000)),
        Row("acRapRuchMag", "Raport ruchów magazynowych", mRaporty).right(R::all(69, 0x100000)),
        Row("acRapStanyObrotyMag", "Raport stanów i obrotów magazynowych", mRaporty).right(R::all(69, 0x200000)),
        // Either transfer right opens it.
        Row("acRapMM", "Raport ruchu międzymagazynowego", mRaporty).right(R::oneOf(90, 0x4 | 0x8)),
        Row("acStMagSur", "Stany magazynowe surowców", mRaporty).right(R::all(14, 0x10)),
        Row("acSurTowZ", "Surowce w tow. zlozonych", mRaporty).right(R::all(14, 0x80)),
        Row("acBarStany", "Stany magazynowe z surowcami", mRaporty).right(R::all(15, 0x4)),
        Row("acMatRozchSur", "Materialowe zestawienie rozchodów surowców", mRaporty).right(R::all(14, 0x40)),
        Row("acMatPrzychSur", "Materialowe zestawienie przychodów surowców", mRaporty).right(R::all(14, 0x20)),
        Row("acBarRejPZ", "Bar - Rejestr PZ", mRaporty).right(R::all(15, 0x2)),
        Row("acRWSZ", "Raport szczególowy RW", mRaporty).right(R::all(81, 0x1)),
        Row("acRWZb", "Raport Zbiorczy RW", mRaporty).right(R::all(81, 0x2)),
        Row("acRapWZZbZuzycie", "Raport zbiorczy WZ zuzycia", mRaporty).right(R::all(69, 0x10)),
        Row("acRejRW", "Rejestr RW", mRaporty).right(R::all(15, 0x10)),
        Row("acPrzepaly", "Zestawienie przepalow", mRaporty),
        Row("acRapExpDate", "Raport wg terminów waznosci", mRaporty).right(R::any(69)),
        Row("acRapNotSaled", "Raport towarów nie sprzedawanych", mRaporty).right(R::all(69, 0x4)),
        Row("acRankingSprzMat", "Ranking sprzedazy", mRaporty).right(R::all(15, 0x8)),
        Row("acRozchWgArt", "Rozchod wg artykulow", mRaporty).modal(),
        Row("acRaportPrzecen", "Raport Przecen", mRaporty).module(),
        Row("acPSKWydaniaNaTalony", "Wydania na talony KKI", mRaporty).right(R::all(68, 0x1)),
        Row("acFlotaSprzedazNaKarty", "Sprzedaz na karty flotowe", mRaporty).right(R::all(68, 0x8000)),
        Row("acPSKPrzydzPunkty", "Punkty przydzielone na karty KKI", mRaporty).right(R::all(68, 0x2)),
        Row("acPSKZestTowNaNagrKKI", "Artykuly wydane na nagrody KKI", mRaporty).right(R::all(68, 0x4)),
        Row("acRapKarta", "Wydania paliwa na karty rabatowe", mRaporty).right(R::all(56, 0x2)),
        Row("acRapKartaRab", "Sprzedaz na karty rabatowe", mRaporty).right(R::all(56, 0x4)),
        Row("acRaportTankowan", "Raport tankowań", mRaporty).right(R::all(69, 0x10000)),
        Row("acFPLD5", "Raport form płatności wg D5", mRaporty).right(R::all(36, 0x40)),
        Row("acKWSWZSend", "Raport kosztu własnego sprzedaży WZ wysłanych", mRaporty).right(R::all(69, 0x20000)),
        Row("acRapKWSKor", "Raport Korekty KWS", mRaporty).right(R::all(69, 0x80000)),
        Row("acRapAkcyza", "Zestawienie dokumentów dostawy AKCYZA", mRaporty).right(R::all(69, 0x80)),
        Row("acRapAkcyzaPrzychRozch", "Raport wyrobów akcyzowych zwolnionych z akcyzy", mRaporty)
            .right(R::all(69, 0x100)),
        Row("acRapAkcyzaPrzychRozchStan", "Stany początkowe wyrobów akcyzowych", mRaporty).right(R::all(69, 0x200)),
        Row("acRapPal15C", "Raport Paliw w 15*C", mRaporty).right(R::all(69, 0x800)),

        // Refused to a user who holds bit 16384 of section 0: its opener checks that.
        Row("acRaportAktPozSprz", "Aktywne pozycje sprzedaży", mKontrola).modal()
            .gate("Sprzedaz\\BlokujUsuwaniePozycjiSprzedazy"),
        Row("acRaportSprzF8", "Raport kontrolny K1", mKontrola).right(R::all(69, 0x1000)),
        // Shown only while the operations log holds a deleted fuelling: its
        // module registers the opener then.
        Row("acRapUsunieTank", "Raport usunietych tankowań", mKontrola).right(R::all(69, 0x1000)),
        Row("acBuferRep", "Raport buforowanych tankowań", mKontrola).right(R::all(69, 0x1000)),
        Row("acRapZmianaFPL", "Raport zmian form płatności", mKontrola).right(R::all(69, 0x1000)),
        Row("acRaportLogowan", "Raport logowań użytkowników do systemu", mKontrola).right(R::all(69, 0x1000)),
        Row("acRaportDodaniaKartLoj", "Raport dodania kart dla systemu lojalnościowego", mKontrola)
            .right(R::all(69, 0x1000)),
        Row("acKordelRaport", "Raport aktywności KORDEL", mKontrola).gate("Raporty\\Merkon\\Kordel"),

        Row("acFiskRapDob", "Raport dobowy", mFiskalna).right(R::all(80, 1)).module(1),
        Row("acFiskRapOkres", "Raport okresowy", mFiskalna).right(R::all(80, 2)).module(2),
        Row("acFiskRapZmian", "Raport zmianowy", mFiskalna).right(R::all(80, 4)).module(4),
        Row("acFiskRapPamFisk", "Raport pamieci fiskalnej", mFiskalna).right(R::all(80, 8)).module(8),
        Row("acFiskCzas", "Zmiana czasu", mFiskalna).right(R::all(80, 16)).module(16),
        Row("acFiskZmianaVAT", "Zmiana stawek VAT", mFiskalna).right(R::all(80, 32)).module(32),
        Row("acFiskPrzeslBazyTow", "Przeslanie bazy towarów", mFiskalna).right(R::all(80, 64)).module(64),
        Row("acFiskSetFuels", "Przesłanie paliw", mFiskalna).right(R::all(80, 128)).module(128),
        Row("acFiskSetCredits", "Przesłanie form płatności", mFiskalna).right(R::all(80, 256)).module(256),
        Row("acFiskalizacjaDokR", "Fiskalizacja", mFiskalna).right(R::all(97, 0x1)),
        Row("acFiskDrukZPamieci", "Drukuj dokumenty z pamięci drukarki", mFiskalna).right(R::all(97, 0x1)),

        Row("acImportPozTowZCentrali", "Import Pozycji Towarowych z Centrali", mCentrala).routine(),
        Row("acExpMat", "Eksport rozchodu materialowo", mCentrala).routine(),
        Row("acZleceniaZmianyCeny", "Zlecenia zmiany ceny z Centrali", mCentrala).right(R::all(13, 0x10)),
        Row("acCenyZCentrali", "Synchronizacja cen i narzutów z Centrali", mCentrala).right(R::all(13, 0x8)).modal(),
        Row("acWiadomosciZCentrali", "Wiadomości z centrali", mCentrala).right(R::all(94, 0x1000)),

        Row("acExSAPTr", "Eksport transakcji do SAP", mSAP).right(R::all(98, 0x2)).kinds(kKind0),
        Row("acExpStanMag", "Eksport stanów magazynowych", mSAP).right(R::all(98, 0x2)).kinds(kKind0),
        Row("acStanExpSAP", "Sprawdzenie stanu eksportu do SAP", mSAP).routine().kinds(kKind0),
        Row("acWymuszTransSAP", "Wymuszenie transmisji do SAP", mSAP).right(R::all(98, 0x4)).routine()
            .kinds(kKind0),
        Row("acRapD1", "Raport D1", mSAP).right(R::all(36, 0x10)).routine().kinds(kKind0),

        Row("acMiary", "Miary", mKonfiguracja).right(R::all(94, 0x4)).module(),
        Row("acVAT", "Edycja stawek VAT", mKonfiguracja).right(R::all(94, 0x2)).module(),
        // The payment-terminal configuration opens as a modal window.
        Row("acTerminalePlatnicze", "Terminale płatnicze", mKonfiguracja).modal(),
        // The payment-forms dictionary, with the terms list inside it.
        Row("acFormyPlatnosci", "Formy platnosci", mKonfiguracja).module(),

        // The rows of the later invoicing and contractor windows, last in
        // their menus. The car-wash review lists sales documents: the
        // browser's right.
        Row("acMyjniaPrzegladDokRozch", "Myjnia - przegląd dokumentów rozchodu", mRaporty).right(R::any(22)),
        // Offered only while the GUS/VIES service is configured: its module
        // registers the opener then.
        Row("acGusKonf", "Konfiguracja pracy GUS/VIES", mKonfiguracja).modal(),
        Row("acKsefKonfiguracja", "KSeF konfiguracja", mKonfiguracja).right(R::all(94, 0x100000)).modal(),
        Row("acFakturaZParagonow", "Faktura z paragonów", mDokumenty).right(R::any(23)).module(),
        // Prepared collective invoices from WZ: the rights of collective
        // documents, as "Fakturowanie WZ".
        Row("ZatwierdzFakturyZbiorcze", "Zatwierdzanie faktur zbiorczych", mDokumenty).right(R::any(25)).module(),
        Row("PrzekazanieFaktur", "Przekazanie faktury", mDokumenty).right(R::any(25)).module(),
    };
    // A deque because appending at its end leaves references and pointers to its elements valid. A
    // vector could move its rows on growth, and pointers handed out by FindAction would then
    // dangle after a RegisterAction.
    std::deque<TActionRow> table;
    // Takes only the plain TActionRow out of each builder. The array itself dies on return, but
    // the copied rows point at literals and gate paths with static lifetime, so they stay good.
    for (const Row &row : rows)
        table.push_back(row.r);
    return table;
}

// The shared state behind every function here. Rows are only ever appended, while openers can be
// replaced or cleared.
struct Registry
{
    std::deque<TActionRow> rows = builtIn();
    // Keyed by TActionRow::Name(). Both registering functions refuse an empty opener and a name
    // without a row, so each key here has a row and an opener that can be called. HasOpener
    // depends on that.
    QHash<QString, ActionOpener> openers;
};

// The static inside the function is built on the first call. Code that registers openers while
// other static objects are still being set up therefore finds a complete table, whatever the order
// of the source files.
Registry &registry()
{
    static Registry r;
    return r;
}

// Tells whether one gate lets its row through. An unused slot has a null path and always holds, so
// a row with no gates passes. With no 'setting' function in the context every setting counts as
// false: gates that want true then fail, and gates that want false hold.
bool gateHolds(const SettingGate &gate, const MenuContext &context)
{
    if (!gate.path)
        return true;
    const QString path = QString::fromUtf8(gate.path);
    // The last backslash is the one that counts, since sections may be nested:
    // "Raporty\Merkon\Kordel" becomes section "Raporty\Merkon" and value "Kordel". A gate path
    // must hold at least one backslash for this split to make sense.
    const qsizetype cut = path.lastIndexOf(QLatin1Char('\\'));
    const bool value = context.setting ? context.setting(path.left(cut), path.mid(cut + 1)) : false;
    return value == gate.on;
}

} // namespace

// The source texts are UTF-8 bytes, hence fromUtf8 for the Polish letters.
QString TActionRow::Caption(quint8 rodzaj) const
{
    // Both conditions are needed, because most rows leave workshopCaption null and fall through to
    // the common caption. acKierowcy reads "Serwisanci" at kind 3 and "Kierowcy, Mechanicy" at the
    // others.
    if (rodzaj == 3 && workshopCaption)
        return QString::fromUtf8(workshopCaption);
    return QString::fromUtf8(caption);
}

// Returns the live table, not a copy. Rows added later appear through the same reference, so do
// not call RegisterAction while looping over it: appending to a deque invalidates its iterators.
const std::deque<TActionRow> &ActionTable()
{
    return registry().rows;
}

// Walks the rows from the front and returns null when no name matches. The comparison is
// case-sensitive, and a few names start with a capital, such as "AcZobowiazania", so
// "acZobowiazania" finds nothing. The pointer stays valid for the run, since rows are never
// removed.
const TActionRow *FindAction(const QString &name)
{
    for (const TActionRow &row : registry().rows)
        if (row.Name() == name)
            return &row;
    return nullptr;
}

bool RegisterOpener(const QString &name, ActionOpener opener)
{
    // Both refusals come before anything is stored, so a failed call leaves an earlier opener in
    // place. A false result usually means a misspelt action name, and callers should not ignore
    // it.
    if (!FindAction(name) || !opener)
        return false;
    registry().openers.insert(name, std::move(opener));
    return true;
}

// The mirror of RegisterOpener: here the name must be new. ClearOpeners leaves added rows in the
// table, so a second RegisterAction with the same name returns false afterwards; give such a row
// its opener again through RegisterOpener.
bool RegisterAction(const TActionRow &row, ActionOpener opener)
{
    if (FindAction(row.Name()) || !opener)
        return false;
    // The stored row copies the text pointers and not the texts. A new row goes to the end of the
    // table, behind the built-in ones, whatever its menu.
    registry().rows.push_back(row);
    registry().openers.insert(row.Name(), std::move(opener));
    return true;
}

bool HasOpener(const QString &name)
{
    // Asking for the key is enough, because empty openers never get into the hash.
    return registry().openers.contains(name);
}

ActionOpener OpenerOf(const QString &name)
{
    // For an unknown name, value() gives a default-made opener instead of failing and adds nothing
    // to the hash. Ask HasOpener first, or test the result, before calling it.
    return registry().openers.value(name);
}

// After this no action is offered until openers are registered again, because ActionOffered needs
// one for each row.
void ClearOpeners()
{
    registry().openers.clear();
}

namespace {

// A thin adapter with no state of its own: it lets modules register through the ActionOpeners
// interface, while the openers land in the same registry that the free functions use.
class TTableOpeners : public ActionOpeners
{
public:
    bool Register(const QString &action, ActionOpener opener) override
    {
        // Passes the result on, so a module learns from false that the table lacks its action or
        // that its opener was empty.
        return RegisterOpener(action, std::move(opener));
    }
};

} // namespace

ActionOpeners &TableOpeners()
{
    // One static object serves all callers, so modules may keep the reference for the whole run.
    static TTableOpeners openers;
    return openers;
}

bool RegisterModule(const QString &name, ModuleFactory factory)
{
    // Goes through the interface so that modules given as factories take the same path as those
    // registered directly on TableOpeners(). The template in the header ends here too, with a
    // factory that makes a new module from the argument.
    return TableOpeners().RegisterModule(name, std::move(factory));
}

bool ActionShown(const TActionRow &row, const MenuContext &context)
{
    // The range test has to come first. StationKind shifts 1u by the kind, and a shift of 32 or
    // more is undefined, while a quint8 can reach 255. After it, one bit decides: at kind 3
    // StationKind gives 0x08, and 0x77 & 0x08 is 0, so acRejVATSprz is hidden there.
    if (context.Rodzaj > 6 || !(row.kinds & StationKind(context.Rodzaj)))
        return false;
    // The gates are joined by "and". A row that should show for either of two settings cannot be
    // written with them.
    return gateHolds(row.gates[0], context) && gateHolds(row.gates[1], context);
}

bool ActionOffered(const TActionRow &row, const MenuContext &context)
{
    // The user's rights play no part here, so a row may be offered to somebody whose right will be
    // refused when the action is chosen.
    return ActionShown(row, context) && HasOpener(row.Name());
}

QStringList OfferedActions(const MenuContext &context)
{
    QStringList names;
    // Table order is not grouped by menu: acFakturaZParagonow belongs to "Dokumenty" but comes
    // after the "Konfiguracja" rows. Whoever builds menus from this list must place each name by
    // its row's Menu().
    for (const TActionRow &row : ActionTable())
        if (ActionOffered(row, context))
            names << row.Name();
    return names;
}

// Reads every gate setting up front and returns a context that no longer needs 'global'. Later
// changes to the settings, or gated rows added after this call, are not seen until a new context
// is made; a path missing from the snapshot reads as false.
MenuContext MenuContextFromSettings(TRegAccess &global, quint8 rodzaj)
{
    const QString bo = QStringLiteral("BO");
    const QString saleCards = QStringLiteral("KartySprzedazyListaWłączone");
    // The existence test keeps a stored true from being overwritten. This is the one write in the
    // function, so 'global' has to allow writing when the value is missing. The same setting is
    // the second gate of acKartyNaSprzedaz, which therefore stays hidden until somebody turns it
    // on.
    if (!global.ValueExists(bo, saleCards))
        global.WriteBool(bo, saleCards, false);
    // The gates are read once, when the menus are built.
    QHash<QString, bool> values;
    for (const TActionRow &row : ActionTable())
        for (const SettingGate &gate : row.gates) {
            // An empty slot has nothing to read, and gateHolds lets it pass without asking the
            // context.
            if (!gate.path)
                continue;
            const QString path = QString::fromUtf8(gate.path);
            // Several rows share a path, so each setting is read only once: kPunkty2 stands on six
            // rows and kBO on three.
            if (values.contains(path))
                continue;
            const qsizetype cut = path.lastIndexOf(QLatin1Char('\\'));
            // The key is the whole path, though the setting is read by section and name. The split
            // must stay the same as in gateHolds, or the lookup below would miss.
            values.insert(path, global.ReadBool(path.left(cut), path.mid(cut + 1), false));
        }
    MenuContext context;
    context.Rodzaj = rodzaj;
    // Captures the hash by value, because 'values' ends with this function while the context lives
    // on. Joining section and name with a backslash restores the path used as the key: "Sprzedaz"
    // and "VeloxPunkty2" give "Sprzedaz\VeloxPunkty2" again.
    context.setting = [values](const QString &section, const QString &name) {
        return values.value(section + QLatin1Char('\\') + name, false);
    };
    return context;
}

// The result has three states, so test it in two steps. A plain "if (result)" only says that the
// query ran; the answer is in *result, and an empty table gives a result that holds false.
std::optional<bool> SalePositionsWaiting(const QSqlDatabase &db, QString *error)
{
    // One row is enough to answer the question, so the limit spares reading the rest of the table.
    db::SqlQuery q(db, QStringLiteral("select 1 from sprz_pozycje limit 1"));
    if (!q.exec()) {
        // 'error' may be null, and it is written only on failure. After success it keeps its old
        // text, so judge by the result and not by whether the string is empty.
        if (error)
            *error = q.error().message + QStringLiteral(" [SQLSTATE ") + q.error().sqlState + QLatin1Char(']');
        // Kept apart from false so that a failed query is not taken for "nothing is waiting",
        // which would let the new daily report go ahead unchecked.
        return std::nullopt;
    }
    // next() moves to the first row if there is one: true means positions are waiting, false means
    // the table is empty.
    return q.next();
}

// The refusal text for PreCheck::NoSalePositions, kept beside the query so that callers show the
// same wording.
QString SalePositionsWaitingText()
{
    return QStringLiteral("Na pozycjach sprzedaży znajdują się artykuły, które należy rozchodować");
}

} // namespace vask::app
