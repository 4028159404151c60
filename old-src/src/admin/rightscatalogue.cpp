/*
 * Builds the table that ties the test of each right to the bits its box sets and the texts that
 * describe it, and answers questions about that table. Small helpers make the rows, one helper for
 * each kind of test, and build() lists them by section. RightsCatalogue() runs build() once and
 * hands out the same table afterwards; FullRights() walks it to make a table of words, in which a
 * row's section is the index of the word. RightsSectionName() reads a separate map, so a new
 * section needs an entry there as well as its rows.
 */
#include "admin/rightscatalogue.h"

#include <map>

namespace vask {

namespace {

using S = RightShown;

// A right that is one or more bits of its section's word.
RightsCatalogueEntry bits(int section, quint32 mask, const char *guards, const char *name, S shown = S::Always)
{
    // The mask goes in twice, once for the test and once as the bits the box sets, so ticking the
    // box gives what the test asks for. For the promotion definitions, bits(12, 0x10, ...), both
    // are bit 4 of word 12. The values are positional: the fifth is the restricts flag that
    // FullRights() reads, the sixth the condition that RightShownWith() reads.
    return {Right::all(section, mask), mask, guards, name, false, shown};
}

// A section whose only test is a non-zero word: its box sets every bit.
RightsCatalogueEntry whole(int section, const char *guards, const char *name, S shown = S::Always)
{
    // Test and box differ on purpose. The test accepts a word with any bit set, so a user whose
    // word 40 holds only 0x4 has the stock listing, while the box writes every bit. Use this only
    // for a section without bit rights of its own: setting every bit would grant those as well.
    return {Right::any(section), kEveryBit, guards, name, false, shown};
}

// A non-zero test whose box sets the given bits.
RightsCatalogueEntry nonZero(int section, quint32 grant, const char *guards, const char *name)
{
    // Used for section 42, where bits 0x2 and 0x4 are rights of their own. The box for the margin
    // statement sets only 0x1, so it does not hand out purchase values or margins. The test still
    // accepts any bit: a word of 0x2 opens the statement too, although 0x1 is not set.
    return {Right::any(section), grant, guards, name, false, S::Always};
}

// A non-zero test in a section that has bit rights: any of them opens it.
RightsCatalogueEntry anyOfSection(int section, const char *guards, const char *name)
{
    // The second value is 0 because this row has no bit of its own to give. The right follows from
    // the others of its section: a user with just the goods catalogue, 0x1 in word 12, also passes
    // the test for the assortment-list reports.
    return {Right::any(section), 0, guards, name, false, S::Always};
}

// An any-of test over bits that are listed as rights of their own.
RightsCatalogueEntry oneOf(int section, quint32 mask, const char *guards, const char *name)
{
    // The second value is 0 here too, as the bits are granted by their own rows. In section 29 the
    // mask is 0x1 | 0x2 = 0x3, so either cash receipts or cash payments opens the cash documents
    // window. In section 18 the three bits add up to 0x38000. A bit put in such a mask needs a
    // bits() row in the same section, or no box would set it.
    return {Right::oneOf(section, mask), 0, guards, name, false, S::Always};
}

// A bit that takes something away or puts a limit on the user when it is set, the reverse of the
// other rows. Two rows use it: 0x4000 in section 0, which refuses a report, and 0x10000 in section
// 27, which puts a time limit on payment-form changes. A new bit of this kind must be entered
// through this helper, otherwise FullRights() would set it and so restrict the user who is meant
// to have everything.
RightsCatalogueEntry restricting(int section, quint32 mask, const char *guards, const char *name)
{
    // Same test and same granted bits as in bits(); only the fifth value, true, marks the row as a
    // restriction. There is no parameter for the shown condition, so these rows are shown under
    // all switches.
    return {Right::all(section, mask), mask, guards, name, true, S::Always};
}

// Lists the rows in ascending order of section, and the returned vector keeps that order. The
// choice of helper decides how a right is tested, so it must agree with the place that checks the
// right: a section tested for a non-zero word takes whole(), a single bit takes bits(). A section
// may mix kinds, as 18 does with its bits and one oneOf() row. Sections 45 and 91 use bits() with
// kEveryBit, which goes through Right::all and not through the Right::any of whole().
std::vector<RightsCatalogueEntry> build()
{
    // In each row the first text says in English what the right guards and the second is its
    // Polish name. Both are string literals, which live as long as the program, so the rows can
    // hold plain pointers to them. A pointer to a temporary string must not be put here. Section
    // and mask are compared with stored words, so changing a number gives the right to other users
    // than before.
    return {
        bits(0, 0x100, "contractor card: a NIP that another contractor has", "Dopisanie kontrahenta o takim samym NIPie"),
        restricting(0, 0x4000, "refuses the active sale positions report", "Blokada raportu aktywnych pozycji sprzedaży"),
        bits(0, 0x10000000, "releasing fuellings paid in the mobile application", "Odblokowanie tankowań mobilnych"),

        whole(2, "purchase orders to suppliers", "Zamawianie dostawy"),
        whole(3, "goods receipt against an order", "Dostawa zamówiona"),
        whole(4, "goods receipts without an order, SAP, from the wholesaler", "Dostawa niezamówiona, Dostawa SAP, Przesuniecie z hurtu"),
        whole(5, "fuel and LPG deliveries, the delivery assistant and its archive", "Dostawy paliwa"),
        whole(9, "stock corrections", "Korekta stanów magazynowych"),
        whole(10, "tank stocks window", "Stany zbiorników"),
        whole(11, "fuel stock corrections", "Korekta stanów zbiorników"),

        bits(12, 0x1, "goods catalogue", "Kartoteka"),
        bits(12, 0x2, "edit, delete, restore goods and GTU", "Edycja, usuwanie i przywracanie towarów"),
        bits(12, 0x4, "new goods item", "Nowa pozycja"),
        bits(12, 0x8, "suppliers' goods lists", "Lista towarów dostawców"),
        bits(12, 0x10, "promotion definitions", "Definicje promocji"),
        bits(12, 0x20, "group markup", "Narzut grupy"),
        bits(12, 0x80, "item markup", "Narzut pozycji"),
        bits(12, 0x100, "base price", "Cena bazowa"),
        bits(12, 0x200, "packaging returns", "Zwrot Opakowań"),
        bits(12, 0x400, "purchase price and margin columns", "Cena zakupu i marża"),
        anyOfSection(12, "assortment-list reports", "Raporty listy asortymentowej"),

        bits(13, 0x1, "fuel price change", "Zmiana ceny paliwa"),
        bits(13, 0x2, "article price change", "Zmiana ceny artykulu"),
        bits(13, 0x4, "service price change", "Zmiana ceny uslugi"),
        bits(13, 0x8, "head-office prices and margins", "Synchronizacja cen i narzutów z Centrali"),
        bits(13, 0x10, "head-office price-change orders", "Zlecenia zmiany ceny z Centrali"),

        bits(14, 0x1, "raw-material delivery", "Dostawa surowców"),
        bits(14, 0x2, "raw-material receipts browser", "Przeglad PZ surowców"),
        bits(14, 0x4, "raw-material receipt: correct quantity", "Korekta ilości PZ surowców"),
        bits(14, 0x8, "raw-material receipt: correct price", "Korekta ceny PZ surowców"),
        bits(14, 0x10, "raw-material stock report", "Stany magazynowe surowców"),
        bits(14, 0x20, "raw-material receipts statement", "Materialowe zestawienie przychodów surowców"),
        bits(14, 0x40, "raw-material issues statement", "Materialowe zestawienie rozchodów surowców"),
        bits(14, 0x80, "raw materials in composite goods", "Surowce w tow. zlozonych"),
        bits(14, 0x100, "raw-material stock corrections", "Korekty mag. surowców"),
        bits(14, 0x200, "raw-material MM+ receipt", "Przyjęcie MM+ surowców"),
        bits(14, 0x400, "raw-material MM- transfer", "Przyjęcie MM- surowców"),

        bits(15, 0x1, "bar sales stock issue", "Rozchód barowych transakcji sprzedazy"),
        bits(15, 0x2, "bar purchase register", "Bar - Rejestr PZ"),
        bits(15, 0x4, "bar stock snapshots", "Stany magazynowe z surowcami"),
        bits(15, 0x8, "sales ranking", "Ranking sprzedazy"),
        bits(15, 0x10, "internal issues register", "Rejestr RW"),
        bits(15, 0x20, "immediate stock issues RW RN", "Rozch. poz. mag. RW RN"),

        bits(18, 0x1, "contractor file", "Kartoteka kontrahentów"),
        bits(18, 0x2, "discount configuration", "Rabaty"),
        bits(18, 0x4, "registration-number list", "Nr rejestracyjne"),
        bits(18, 0x8, "contractor limits", "Ustawianie limitów"),
        bits(18, 0x10, "loyalty award list", "Lista Nagród"),
        bits(18, 0x20, "loyalty points configuration", "Konfigurcja punktów"),
        bits(18, 0x40, "loyalty award issue", "Wydanie nagrody"),
        bits(18, 0x80, "cancel a first-generation award issue", "Anulowanie wydania nagrody"),
        bits(18, 0x100, "review of award issue documents", "Przeglad dok. wydania nagrody"),
        bits(18, 0x200, "loyalty card review", "Lista kart"),
        bits(18, 0x400, "new and edit contractors", "Dopisywanie i edycja kontrahentów"),
        bits(18, 0x800, "credit customers", "Edycja kartoteki kontrahentów kredytowych"),
        bits(18, 0x1000, "term customers", "Edycja kartoteki kontrahentów terminowych"),
        bits(18, 0x8000, "loyalty points top-up", "Doładowanie punktów"),
        bits(18, 0x10000, "loyalty points transfer", "Przeniesienie punktów"),
        // One bit, two uses: the card holders window and the points reduction.
        bits(18, 0x20000, "card holders; loyalty points reduction", "Karty odbiorców, redukcja punktów"),
        bits(18, 0x200000, "delete and restore contractors (with new and edit)", "Usuwanie i przywracanie kontrahentów"),
        bits(18, 0x400000, "edit a contractor's NIP", "Edycja numeru nip"),
        bits(18, 0x800000, "edit a contractor's type", "Edycja typu kontrahenta"),
        oneOf(18, 0x8000 | 0x10000 | 0x20000, "points top-up and transfer window", "Przeniesienie / Doładowanie punktów"),

        whole(22, "sales documents browser", "Przeglad dokumentów rozchodu"),
        whole(23, "invoice from receipts", "Faktura z paragonów"),
        whole(24, "receipt return and review", "Zwrot paragonu, Przeglad paragonów"),
        whole(25, "cancellation of collective documents", "Anulowanie faktur zbiorczych i z paragonów"),
        whole(26, "totalizer transfer", "Przesuniecie Liczników"),

        bits(27, 0x8, "corrections of issued documents", "Korekty dokumentów rozchodu"),
        bits(27, 0x10, "invoice payment-form change", "Korekta formy platności faktury VAT"),
        bits(27, 0x20, "receipt payment-form edit", "Edycja formy płatności paragonu"),
        bits(27, 0x40, "delete the last collective invoice from WZ", "Usunięcie faktury zbiorczej z WZ"),
        bits(27, 0x80, "change customer and payer of a document", "Zmiana kontrahenta i płatnika na dokumencie"),
        bits(27, 0x100, "service invoice edit", "Edycja faktury usługowej"),
        bits(27, 0x200, "vehicle on a document", "Edycja pojazdu na dokumencie"),
        bits(27, 0x400, "correcting invoice: customer", "Faktura korygująca - korekta kontrahenta"),
        bits(27, 0x800, "invoice cancellation", "Anulowanie faktury"),
        bits(27, 0x1000, "return a receipt from the receipt window", "Zwrot paragonu z przeglądu"),
        bits(27, 0x2000, "send a payment-form change to the terminal", "Wyślij na terminal"),
        restricting(27, 0x10000, "time limit on payment-form changes applies", "Korekta formy płatności paragonu wg czasu"),
        bits(27, 0x20000, "vehicle, reason, split-payment and payment-form corrections", "Korekta pojazdu"),

        bits(28, 0x1, "cash reports window", "Raporty kasowe"),
        bits(28, 0x2, "cash report of a chosen till", "Raport dla wybranej kasy"),

        bits(29, 0x1, "cash receipts", "KP"),
        bits(29, 0x2, "cash payments", "KW"),
        bits(29, 0x4, "cash documents of a chosen till", "Dla wybranej kasy"),
        bits(29, 0x8, "transfers between tills", "Przesunięcia międzykasowe"),
        oneOf(29, 0x1 | 0x2, "cash documents window", "KP KW"),

        bits(30, 0x1, "receivables window", "Należności"),
        bits(30, 0x2, "settling without a cash receipt", "Rozliczenie bez KP"),
        bits(30, 0x4, "card payment in the payment dialogs", "Płatność kartą"),

        bits(35, 0x1, "dispenser configuration", "Dystrybutory"),
        bits(35, 0x2, "create, edit, delete dispensers and edit totalizers", "Edycja dystrybutorów i liczników"),
        bits(35, 0x4, "connect tanks to hoses", "Podłączanie zbiorników"),

        bits(36, 0x1, "new daily report", "Tworzenie raportu"),
        bits(36, 0x2, "daily reports review", "Przegląd raportów"),
        bits(36, 0x4, "collective report", "Zbiorczy raport"),
        bits(36, 0x8, "delete the last report", "Usunięcie ostatniego raportu"),
        bits(36, 0x10, "monthly D1 report", "Raport D1"),
        bits(36, 0x20, "edit the closing readings", "Edycja liczników i zbiorników"),
        bits(36, 0x40, "payment forms by daily reports", "Raport form płatności wg D5"),

        bits(38, 0x1, "receipt documents browser", "Przeglad dokumentu przychodu"),
        bits(38, 0x2, "lock editing of a receipt", "Blokuj edycje"),
        bits(38, 0x4, "cost documents", "Dokumenty kosztowe"),
        bits(38, 0x8, "payables window", "Zobowiazania"),
        // The dispenser window guards totalizers with 35/2; sales with this bit.
        bits(38, 0x10, "dispenser totalizers in sales", "Edycja liczników sumujących"),
        bits(38, 0x20, "edit fields of receipt documents", "Edycja dokumentów przychodu"),

        whole(39, "purchase price correction", "Korekta ceny zakupu"),
        whole(40, "stock listing", "Stany magazynowe"),
        whole(41, "periodic sales and purchase statement", "Okresowe zest. sprz i zak"),
        nonZero(42, 0x1, "sales margin statement", "Materialowe zest. rozch."),
        bits(42, 0x2, "purchase values in the margin statement", "Wartości zakupu"),
        bits(42, 0x4, "margins in the margin statement", "Marże"),
        whole(43, "issues report", "Raport rozchodów"),
        whole(44, "sales VAT register", "Rejestr VAT sprzedazy"),
        bits(45, kEveryBit, "work orders", "Zlecenia"),

        whole(51, "purchase versus sale statement", "Materialowe zest. PZ"),
        whole(52, "detailed issues statement", "Szczególowe zest. rozchodów"),
        whole(53, "purchase register", "Zbiorcze zest. PZ"),
        bits(56, 0x2, "fuel on discount cards report", "Wydania paliwa na karty rabatowe"),
        bits(56, 0x4, "discount card transactions report", "Sprzedaz na karty rabatowe"),
        whole(57, "cashier report", "Raport Kasjera"),
        whole(58, "cashier takings", "Utarg Kasjera"),
        whole(59, "markdown documents", "Przeceny"),

        bits(60, 0x1, "currencies browser", "Waluty obce"),
        bits(60, 0x2, "user's own exchange rate", "Kurs własny"),
        bits(60, 0x4, "current exchange rate", "Kurs bieżący"),
        bits(60, 0x8, "purchase exchange rate", "Kurs zakupu"),
        bits(60, 0x10, "exchange-rate differences report", "Raport róznic kursowych"),
        bits(60, 0x20, "documents paid in currency report", "Raport dok zaplaconych waluta obca"),

        bits(64, 0x1, "fleet drivers", "Kierowcy", S::UnderBO),
        bits(64, 0x2, "VIP drivers and their events", "V.I.P.", S::UnderBOVip),
        bits(64, 0x4, "fleet sale cards list", "Karty \"na sprzedaż\"", S::UnderBOSaleCards),
        whole(65, "fleet vehicles", "Samochody", S::UnderBO),
        whole(66, "card issues", "Wydania na karty"),
        whole(67, "fleet events browser", "Przeglad zdarzen"),

        bits(68, 0x1, "issues on KKI vouchers", "Wydania na talony KKI"),
        bits(68, 0x2, "points granted on KKI cards", "Punkty przydzielone na karty KKI"),
        bits(68, 0x4, "goods issued as KKI awards", "Artykuly wydane na nagrody KKI"),
        bits(68, 0x8000, "sales on fleet cards", "Sprzedaz na karty flotowe"),

        bits(69, 0x1, "monthly agent statement", "Rozliczenie miesieczne"),
        bits(69, 0x4, "goods not sold report", "Raport towarów nie sprzedawanych"),
        bits(69, 0x10, "collective WZ consumption report", "Raport zbiorczy WZ zuzycia"),
        bits(69, 0x20, "stocktaking", "Inwentaryzacja"),
        bits(69, 0x80, "excise delivery documents", "Zestawienie dokumentów dostawy AKCYZA"),
        bits(69, 0x100, "excise receipts and issues", "Akcyza - przychody i rozchody"),
        bits(69, 0x200, "excise opening stock", "Akcyza - stany początkowe"),
        bits(69, 0x400, "premium goods report", "Raport sprz. towarów premiowanych"),
        bits(69, 0x800, "fuels at 15 degrees report", "Raport Paliw w 15*C"),
        bits(69, 0x1000, "control reports (discounts, K1, deleted and buffered fuellings, payment-form changes, logins, cards added)", "Raporty kontrolne"),
        bits(69, 0x2000, "stock turnover at purchase prices; stock by VAT rate", "Obrót magazynowy wg cen zakupu"),
        bits(69, 0x4000, "stock turnover at sale prices", "Obrót magazynowy wg cen sprzedaży"),
        bits(69, 0x10000, "fuellings report", "Raport tankowań"),
        bits(69, 0x20000, "own cost of WZ sent", "Raport kosztu własnego sprzedaży WZ wysłanych"),
        bits(69, 0x40000, "payment-terminal daily report", "Raport dobowy terminala płatniczego"),
        bits(69, 0x80000, "PZ correction effect on own cost", "Raport Korekty KWS"),
        bits(69, 0x100000, "stock movements report", "Raport ruchów magazynowych"),
        bits(69, 0x200000, "stock and turnover report", "Raport stanów i obrotów magazynowych"),
        anyOfSection(69, "expiry-date report", "Raport wg terminów waznosci"),

        bits(70, 0x1, "warehouses and tanks", "Magazyny i zbiorniki"),
        whole(75, "sales and purchase by article", "Materialowe zest. rozch. z cenami"),
        whole(77, "shelf labels", "Druk etykiet"),

        bits(80, 0x1, "fiscal daily report", "Raport dobowy"),
        bits(80, 0x2, "fiscal periodic report", "Raport okresowy"),
        bits(80, 0x4, "fiscal shift report", "Raport zmianowy"),
        bits(80, 0x8, "fiscal memory report", "Raport pamieci fiskalnej"),
        bits(80, 0x10, "printer clock", "Zmiana czasu"),
        bits(80, 0x20, "send VAT rates", "Zmiana stawek VAT"),
        bits(80, 0x40, "send goods base", "Przeslanie bazy towarów"),
        bits(80, 0x80, "send fuels", "Przesłanie paliw"),
        bits(80, 0x100, "send payment forms", "Przesłanie form płatności"),
        bits(81, 0x1, "detailed RW report", "Raport szczególowy RW"),
        bits(81, 0x2, "collective RW report", "Raport Zbiorczy RW"),
        whole(82, "press returns to the supplier", "Zwrot prasy do dostawcy"),

        // One bit, two uses: the fuel-voucher list and the terminal's balance report.
        bits(83, 0x1, "fuel-voucher list; terminal balance reconciliation", "Bony paliwowe, Uzgodnienie sald"),
        bits(83, 0x2, "self-service terminal management; cancelled receipts", "RozoReraroru, Raport anulowanych paragonów"),
        bits(83, 0x10, "terminal cash collection", "Pobranie gotówki"),
        bits(83, 0x20, "issue fuel vouchers", "Wystawianie bonów paliwowych"),
        bits(83, 0x40, "terminal fuellings list", "Lista tankowań"),
        bits(83, 0x80, "terminal fuel discounts", "Rabaty terminala"),

        bits(90, 0x1, "fuel and article issue to another station", "Wydanie na inna stacje"),
        bits(90, 0x2, "fuel and article receipt from another station", "Przyjecie z innej stacji"),
        bits(90, 0x4, "MM- issue", "Wydanie (MM-)"),
        bits(90, 0x8, "MM+ receipt", "Przyjecie (MM+)"),
        oneOf(90, 0x4 | 0x8, "inter-warehouse movement report", "Raport ruchu międzymagazynowego"),
        bits(91, kEveryBit, "article reclassification", "Przeklasyfikowanie artykulu"),
        whole(92, "purchase correction, return to supplier", "Korekta, zwrot do dostawcy"),
        whole(93, "demand, its review and the realised-demand report", "Zapotrzebowanie"),

        bits(94, 0x2, "VAT rates", "Edycja stawek VAT"),
        bits(94, 0x4, "units of measure", "Miary"),
        bits(94, 0x20, "survey codes", "Ankiety KKI"),
        bits(94, 0x80, "fleet configuration", "Konfiguracja floty Velox"),
        bits(94, 0x100, "original printout from the browser", "Oryginał dok. drukowany z przeglądu"),
        bits(94, 0x1000, "head-office messages", "Wiadomości z centrali"),
        bits(94, 0x4000, "dictionary of non-unique registration numbers", "Słownik nieunikalnych nr rejestracyjnych"),
        bits(94, 0x10000, "fleet operators", "Operator floty"),
        bits(94, 0x100000, "e-invoice configuration", "KSeF konfiguracja"),

        bits(97, 0x1, "fiscalisation and printing from the printer memory", "Fiskalizacja"),
        bits(97, 0x2, "mark as fiscalised", "Odzn. jako zafisk"),
        bits(98, 0x2, "SAP stock export", "Eksport stanów magazynowych"),
        bits(98, 0x4, "force the SAP transmission", "Wymuszenie transmisji do SAP"),
    };
}

// Headings for the sections, kept apart from the rows because one heading serves all rows with the
// same number. Every section used in build() has an entry here. A number left out does no harm to
// the rights themselves: RightsSectionName() then makes a heading from the number. The texts are
// UTF-8 literals and are decoded only when asked for.
const std::map<int, const char *> &sectionNames()
{
    // Built on the first call and kept until the program ends, so the reference returned below
    // stays valid. The numbers are keys, not positions: the gaps between them, such as 6 to 8, are
    // sections without a row in the catalogue.
    static const std::map<int, const char *> names{
        {0, "Ogólne"},
        {2, "Zamówienia"},
        {3, "Dostawy zamówione"},
        {4, "Dostawy towarów"},
        {5, "Dostawy paliwa"},
        {9, "Korekty magazynowe"},
        {10, "Stany zbiorników"},
        {11, "Korekty stanów zbiorników"},
        {12, "Towary"},
        {13, "Zmiany cen"},
        {14, "Surowce"},
        {15, "Bar i rozchody wewnętrzne"},
        {18, "Kontrahenci i lojalność"},
        {22, "Przegląd dokumentów rozchodu"},
        {23, "Faktury z paragonów"},
        {24, "Zwroty paragonów"},
        {25, "Anulowanie dokumentów zbiorczych"},
        {26, "Przesunięcia liczników"},
        {27, "Korekty dokumentów"},
        {28, "Raporty kasowe"},
        {29, "Kasa"},
        {30, "Należności"},
        {35, "Dystrybutory"},
        {36, "Raport Dobowy ( D5 )"},
        {38, "Dokumenty przychodu"},
        {39, "Korekty cen zakupu"},
        {40, "Stany magazynowe"},
        {41, "Zestawienia okresowe"},
        {42, "Zestawienia materiałowe rozchodów"},
        {43, "Raport rozchodów"},
        {44, "Rejestr VAT sprzedaży"},
        {45, "Zlecenia"},
        {51, "Zestawienia PZ"},
        {52, "Szczegółowe zestawienia rozchodów"},
        {53, "Zbiorcze zestawienia PZ"},
        {56, "Karty rabatowe"},
        {57, "Raport kasjera"},
        {58, "Utarg kasjera"},
        {59, "Przeceny"},
        {60, "Waluty"},
        {64, "Flota: kierowcy i karty"},
        {65, "Flota: pojazdy"},
        {66, "Wydania na karty"},
        {67, "Zdarzenia floty"},
        {68, "Zestawienia KKI i flotowe"},
        {69, "Raporty"},
        {70, "Magazyny i zbiorniki"},
        {75, "Zestawienia z cenami"},
        {77, "Etykiety"},
        {80, "Drukarka fiskalna"},
        {81, "Raporty RW"},
        {82, "Zwroty prasy"},
        {83, "Terminal samoobsługowy i bony"},
        {90, "Przesunięcia"},
        {91, "Przeklasyfikowanie"},
        {92, "Korekty dostaw"},
        {93, "Zapotrzebowania"},
        {94, "Konfiguracja"},
        {97, "Fiskalizacja"},
        {98, "SAP"},
    };
    return names;
}

} // namespace

// Hands out the one shared table by reference. Its rows are not changed after they are built, so
// callers may keep the reference or pointers to single rows. The rows depend on no setting and no
// user: a row that the switches hide is still in the vector, and a caller that shows the list has
// to ask RightShownWith() for each one.
const std::vector<RightsCatalogueEntry> &RightsCatalogue()
{
    // The language runs this initialisation once, even when several threads make the first call
    // together; later calls skip build().
    static const std::vector<RightsCatalogueEntry> catalogue = build();
    return catalogue;
}

// The heading for a section number. It accepts any number: 27 gives "Korekty dokumentów", while 6,
// which has no entry, gives "Sekcja 6".
QString RightsSectionName(int section)
{
    const auto &names = sectionNames();
    // find is used and not operator[], which a const map does not offer and which would otherwise
    // add an empty entry for an unknown number.
    const auto it = names.find(section);
    if (it == names.end())
        return QStringLiteral("Sekcja %1").arg(section);
    // The names hold Polish letters in UTF-8, so they must be decoded as such; read as Latin-1,
    // each of those letters would turn into two wrong characters.
    return QString::fromUtf8(it->second);
}

// Decides whether a row is to be shown under the given switches. It says nothing about whether a
// user holds the right, and it changes no bits. With bo and saleCards on and vip off, the fleet
// drivers, the vehicles and the sale cards list are shown and the V.I.P. row is not.
bool RightShownWith(const RightsCatalogueEntry &entry, const RightsSwitches &switches)
{
    // There is no default branch, so a compiler that warns about unhandled enum values can point
    // here when RightShown gets a new one.
    switch (entry.shown) {
    case RightShown::Always:
        return true;
    case RightShown::UnderBO:
        return switches.bo;
    case RightShown::UnderBOVip:
        // vip counts only together with bo: with bo off the row stays hidden whatever vip says.
        // The sale cards below follow the same pattern.
        return switches.bo && switches.vip;
    case RightShown::UnderBOSaleCards:
        return switches.bo && switches.saleCards;
    }
    // Reached only by a value outside the cases above; such a row stays hidden.
    return false;
}

// The words of a user who may do everything. Setting all bits is not enough, because a few of them
// restrict: those are found through the catalogue and cleared. The shown condition is not looked
// at, so rights hidden by the switches are granted too and are already there when a switch is
// turned on. The result is a new table, which the caller may change freely.
TTabelaUprawnien FullRights()
{
    TTabelaUprawnien words;
    // Fills the words of all sections, also those without a row in the catalogue. The words are
    // signed, so one with all its 32 bits set reads as -1 and still passes a non-zero test.
    words.fill(qint32(kEveryBit));
    // Must follow the fill, which would set the cleared bits again. For section 27 the mask is
    // 0x10000: its complement is 0xFFFEFFFF, and the AND turns off that one bit and keeps the
    // other 31. In word 0 the same step clears 0x4000. The section is used as an index without a
    // range test, so a restricting row must name a section that the table has.
    for (const auto &entry : RightsCatalogue())
        if (entry.restricts)
            words[size_t(entry.check.section)] &= ~qint32(entry.check.mask);
    return words;
}

} // namespace vask
