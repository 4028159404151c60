/*
 * Turns the sender and branch settings and several database queries into dictionary sections,
 * appended line by line to the run's shared list. Constructors read settings through env.reg, so
 * that pointer must be set before such a module is made; slList and, where a module has them,
 * DataOd and DataDo must be set before Zapisz. Sections are plain text, so a Zapisz has to write
 * one closing brace for each opening line, or the later indentation pass shifts what follows.
 * Document types are first gathered in two tables that drop repeated triples, then written.
 */
#include "exports/sectioned/sageslowniki.h"

#include "core/settings/regaccess.h"
#include "db/records/odakontrah.h"
#include "db/sql/sqlquery.h"
#include "exports/sectioned/sagekontrahdet.h"

namespace vask::exports::sectioned {

namespace {

// The placeholders are named, so a union that repeats them in several branches still gets one bind
// for each name.
const QString kOd = QStringLiteral(":od");
const QString kDo = QStringLiteral(":do");

// The sixteen kinds' settings: type, series, character.
const char *const kRodzaje[][3] = {
    {"TypDokFV", "SeriaDokFV", "CharakterDokFV"},
    {"TypDokFVKor", "SeriaDokFVKor", "CharakterDokFVKor"},
    {"TypDokFVWZ", "SeriaDokFVWZ", "CharakterDokFVWZ"},
    {"TypDokFVWZKor", "SeriaDokFVWZKor", "CharakterDokFVWZKor"},
    {"TypDokFVPAR", "SeriaDokFVPar", "CharakterDokFVPar"},
    {"TypDokFVParKor", "SeriaDokFVParKor", "CharakterDokFVParKor"},
    {"TypDokPar", "SeriaDokPar", "CharakterDokPar"},
    {"TypDokParKor", "SeriaDokParKor", "CharakterDokParKor"},
    {"TypDokPZ", "SeriaDokPZ", "CharakterDokPZ"},
    {"TypDokPZKor", "SeriaDokPZKor", "CharakterDokPZKor"},
    {"TypDokRW", "SeriaDokRW", "CharakterDokRW"},
    {"TypDokRWKor", "SeriaDokRWKor", "CharakterDokRWKor"},
    {"TypDokWZ", "SeriaDokWZ", "CharakterDokWZ"},
    {"TypDokWZKor", "SeriaDokWZKor", "CharakterDokWZKor"},
    {"TypDokPN", "SeriaDokPN", "CharakterDokPN"},
    {"TypDokRN", "SeriaDokRN", "CharakterDokRN"},
};

// Serves the queries that carry both :od and :do. The last parameter is do_ because do is a C++
// keyword.
void okres(db::SqlQuery &q, const QDateTime &od, const QDateTime &do_)
{
    q.bind(kOd, od);
    q.bind(kDo, do_);
}

} // namespace

// Setting names do not always follow the field names: NumerWewn comes from NrWewn, Telefon1 from
// Telefon, NazwaBanku from Bank and NumerRachunku from NrRach. Telefon2 and Email have no setting
// here and stay empty unless the caller fills them.
TSageInfo::TSageInfo(const TSageSrodowisko &env) : TSageSection(env)
{
    TRegAccess &r = *env.reg;
    const auto u = [&](const char *nazwa) { return Ustawienie(r, kNadawca, QString::fromLatin1(nazwa)); };
    Kod = u("Kod");
    Nazwa = u("Nazwa");
    Miejscowosc = u("Miejscowosc");
    Ulica = u("Ulica");
    Dom = u("Dom");
    Lokal = u("Lokal");
    KodPoczt = u("KodPoczt");
    Rejon = u("Rejon");
    NIP = u("NIP");
    VIES = u("VIES");
    VATUE = u("VATUE");
    Regon = u("Regon");
    Pesel = u("Pesel");
    NumerWewn = u("NrWewn");
    Telefon1 = u("Telefon");
    Fax = u("Fax");
    NazwaBanku = u("Bank");
    NumerRachunku = u("NrRach");
}

// The Kontrahent section is nested inside INFO, while Kraj stands beside INFO at the top level.
void TSageInfo::Zapisz()
{
    Dodaj({"INFO{", "Nazwa programu =SAGE SYMFONIA Symfonia Handel Forte wer. 2007.c", "WersjaWewn =259",
           "Wersja szablonu =4", "dane_z_oddzialu =1", "Kontrahent{"});
    // The table holds pointers to the fields, so a value changed between construction and Zapisz
    // is the one written. Its order is the order of the lines in the file.
    const std::pair<const char *, const QString *> pola[] = {
        {"kod =", &Kod},           {"nazwa =", &Nazwa},       {"miejscowosc =", &Miejscowosc},
        {"ulica =", &Ulica},       {"dom =", &Dom},           {"lokal =", &Lokal},
        {"kodPocztowy =", &KodPoczt}, {"rejon =", &Rejon},    {"NIP =", &NIP},
        {"VIES =", &VIES},         {"VATUE =", &VATUE},       {"regon =", &Regon},
        {"pesel =", &Pesel},       {"telefon1 =", &Telefon1}, {"telefon2 =", &Telefon2},
        {"fax =", &Fax},           {"email =", &Email},       {"nazwaBanku =", &NazwaBanku},
        {"numerRachunku =", &NumerRachunku}, {"numerWew =", &NumerWewn}};
    for (const auto &[klucz, pole] : pola)
        Linia(klucz, *pole);
    // The first brace closes Kontrahent and the second closes INFO; Kraj may only open after both.
    Dodaj({"}", "}", "Kraj{", "symbol =PL", "nazwa =Polska", "aktywny =1", "ue =1", "}"});
}

// The union drops equal rows, so a customer with many ordinary documents comes out once. A fleet
// document without plate and vehicle yields '' and 0 and merges with that ordinary row. A customer
// with ordinary documents and two vehicles gets three blocks. The inner join leaves out documents
// whose customer is not in kontrahent.
void TSageKontrahent::Zapisz()
{
    // The customers of the sales and purchase documents and of the purchase
    // corrections of the period; fleet documents once per vehicle.
    db::SqlQuery oqKontrah(m_env.db, QStringLiteral(
        "select k.*, x.nrrej, x.autoid from ("
        " select kontrahid, '' as nrrej, 0 as autoid from nagldokrozch"
        "  where data between :od and :do and typdok not in (4, 30)"
        " union select kontrahid, coalesce(numerrej, ''), coalesce(idauto, 0) from nagldokrozch"
        "  where data between :od and :do and typdok in (4, 30)"
        " union select kontrahid, '', 0 from nagldokprzych where data between :od and :do"
        " union select d.kontrahid, '', 0 from nagldokprzych d join naglkorprzych kp on kp.nagldokprzychid = d.id"
        "  where kp.data between :od and :do"
        ") x join kontrahent k on k.id = x.kontrahid order by k.id, x.autoid, x.nrrej"));
    okres(oqKontrah, DataOd, DataDo);
    oqKontrah.run();
    const db::RowReader wiersz(db::TKontrahentDAccess::Desc(), oqKontrah);
    while (oqKontrah.next()) {
        db::TRecKontrahent k{};
        wiersz.readInto(oqKontrah, &k);
        const QString nrRej = oqKontrah.text(QStringLiteral("nrrej"));
        const qint64 autoID = oqKontrah.integer(QStringLiteral("autoid"));
        // The offset of 10 goes into both the id and the fallback code: customer 7 has kod 17, so
        // the plain block gets id 17 and the block for vehicle 3 gets 3 * 100000 + 17 = 300017.
        // The vehicle part stays separate from the customer part while kod is below 100000.
        const qint64 kod = qint64(k.ID) + 10;
        Dodaj("Kontrahent{");
        Linia("id =", QString::number(autoID * 100000 + kod));
        // A vehicle block is known by its plate; without a plate the customer's number, such as
        // 17, takes its place.
        Linia("kod =", nrRej.isEmpty() ? QString::number(kod) : nrRej);
        Linia("nazwa =", k.Nazwa.text());
        Dodaj({"aktywny =1", "znacznik =0", "wprowadzil{", "kod =Admin", "}"});
        Linia("miejscowosc =", k.Miejscowosc.text());
        Linia("ulica =", k.UlicaNumer.text());
        Dodaj({"dom =", "lokal ="});
        Linia("kodPocztowy =", k.KodPoczt.text());
        Dodaj("rejon =");
        Linia("NIP =", k.NIP.text());
        Dodaj("VIES =");
        Linia("regon =", k.REGON.text());
        // These lines are the same for each customer. The inner sections kraj, rejestr, formaPl,
        // rodzaj and katalog each close themselves, and the last brace closes Kontrahent. The
        // doubled backslash in the literal writes a single one.
        Dodaj({"pesel =", "telefon1 =", "telefon2 =", "fax =", "email =", "stronaWWW =", "nazwisko =", "imie =",
               "nazwaBanku =", "numerRachunku =", "typCeny =0", "rodzajCeny =0", "rabat =0.00", "negocjacjaCen =0",
               "limit =0", "kwota =0.00", "waluta =", "idFK =", "parametrFK =Krajowy", "kraj{", "symbol =PL", "}",
               "rejestr{", "kod =", "}", "formaPl{", "nazwa =", "termin =0", "}", "rodzaj{", "kod =kontrahenci", "}",
               "katalog{", "nazwa =\\", "}", "}"});
    }
}

// The postal code is read under "Kod pocztowy", with a blank, whereas the sender's section uses
// "KodPoczt".
TSageDzial::TSageDzial(const TSageSrodowisko &env) : TSageSection(env)
{
    TRegAccess &r = *env.reg;
    const auto u = [&](const char *nazwa) { return Ustawienie(r, kOddzial, QString::fromLatin1(nazwa)); };
    Kod = u("Kod");
    Nazwa = u("Nazwa");
    Miejscowosc = u("Miejscowosc");
    Ulica = u("Ulica");
    Dom = u("Dom");
    Lokal = u("Lokal");
    KodPoczt = u("Kod pocztowy");
    Telefon = u("Telefon");
}

// Shared by the Dzial and Magazyn blocks, so both carry the same address. It opens no section, and
// the caller keeps charge of the braces.
void TSageDzial::Adres()
{
    Linia("miejscowosc =", Miejscowosc);
    Linia("ulica =", Ulica);
    Linia("dom =", Dom);
    Linia("lokal =", Lokal);
    Linia("kodPocztowy =", KodPoczt);
    Dodaj("rejon =");
    Linia("telefon1 =", Telefon);
    Dodaj({"telefon2 =", "fax =", "email =", "kontoFK ="});
}

// One Kod names both the branch and its warehouse: Dzial points to the warehouse through magazyny,
// and Magazyn points back through dzialy. Both references rely on the same field being written in
// all four places.
void TSageDzial::Zapisz()
{
    Dodaj("Dzial{");
    Linia("kod =", Kod);
    Linia("nazwa =", Nazwa);
    Adres();
    Dodaj("magazyny{");
    Linia("kod =", Kod);
    // The first brace closes magazyny, and the last one before Magazyn closes Dzial. The four
    // register codes are the ones TSageFormyPl assigns to payment forms, so a code added there
    // belongs here too.
    Dodaj({"}", "rejestry{", "kod =BANK", "}", "rejestry{", "kod =INNE", "}", "rejestry{", "kod =KARTA", "}",
           "rejestry{", "kod =KASA", "}", "}", "Magazyn{"});
    Linia("kod =", Kod);
    Linia("nazwa =", Nazwa);
    Adres();
    Dodaj("dzialy{");
    Linia("kod =", Kod);
    Dodaj({"}", "}"});
}

// The whole payment form table is written, with no period applied, so a form appears even when no
// document used it.
void TSageFormyPl::Zapisz()
{
    db::SqlQuery oqFormyPl(m_env.db, QStringLiteral("select nazwa, typ from formplat order by id"));
    oqFormyPl.run();
    while (oqFormyPl.next()) {
        Dodaj("RejestrIFormaPl{");
        // Types 1, 2 and 4 have registers of their own; any other number, 3 included, goes to
        // INNE, so each form gets exactly one kodRejestru line.
        switch (oqFormyPl.integer(QStringLiteral("typ"))) {
        case 1:
            Dodaj("kodRejestru =KASA");
            break;
        case 2:
            Dodaj("kodRejestru =BANK");
            break;
        case 4:
            Dodaj("kodRejestru =KARTA");
            break;
        default:
            Dodaj("kodRejestru =INNE");
        }
        Linia("nazwa =", oqFormyPl.text(QStringLiteral("nazwa")));
        Dodaj({"termin =0", "}"});
    }
}

// Loads all 16 * 3 = 48 settings once, keyed by setting name, so that Zapisz no longer touches the
// settings store.
TSageTypDok::TSageTypDok(const TSageSrodowisko &env) : TSageSection(env)
{
    for (const auto &r : kRodzaje)
        for (const char *nazwa : r) {
            const QString n = QString::fromLatin1(nazwa);
            m_ustawienia.insert(n, UstawienieKod(*env.reg, kDokumenty, n));
        }
}

// Names must match kRodzaje letter for letter, for instance TypDokFVPAR but SeriaDokFVPar: a name
// that was not loaded gives an empty text and no error.
TSageTypDok::TTypDok TSageTypDok::rodzaj(const char *typ, const char *seria, const char *charakter) const
{
    return {m_ustawienia.value(QString::fromLatin1(typ)), m_ustawienia.value(QString::fromLatin1(seria)),
            m_ustawienia.value(QString::fromLatin1(charakter))};
}

// Blanks are removed before the lookup, so "PA/Karta A" and "PA/KartaA" are one series. The table
// matches without regard to case but keeps the spelling that came first. Wiersz appends an empty
// row for a new key, which is why the row has to be filled when nowy is set.
void TSageTypDok::DodajTypDokSp(const QString &typ, const QString &seria, const QString &charakter)
{
    const QString t = BezSpacji(typ), s = BezSpacji(seria), c = BezSpacji(charakter);
    bool nowy = false;
    TTypDok &w = vtTypDokSprz.Wiersz({t, s, c}, &nowy);
    if (nowy)
        w = {t, s, c};
}

// Follows the same rules for the warehouse table. The tables are independent, so a triple may
// stand once in each.
void TSageTypDok::DodajTypDokMg(const QString &typ, const QString &seria, const QString &charakter)
{
    const QString t = BezSpacji(typ), s = BezSpacji(seria), c = BezSpacji(charakter);
    bool nowy = false;
    TTypDok &w = vtTypDokMag.Wiersz({t, s, c}, &nowy);
    if (nowy)
        w = {t, s, c};
}

// The SQL must return a column called nazwa and use both period placeholders. The names keep the
// query's order, which later decides the order of the series.
QStringList TSageTypDok::nazwyForm(const QString &sql) const
{
    db::SqlQuery q(m_env.db, sql);
    okres(q, DataOd, DataDo);
    q.run();
    QStringList nazwy;
    while (q.next())
        nazwy << q.text(QStringLiteral("nazwa"));
    return nazwy;
}

// Both tables are emptied first, so a repeated call does not carry over payment forms from an
// earlier period. Rows come out in the order they were added, so moving an Add call moves blocks
// in the file.
void TSageTypDok::Zapisz()
{
    vtTypDokSprz.Wyczysc();
    vtTypDokMag.Wyczysc();
    // Rows 0 to 5 of kRodzaje are the invoice kinds and their corrections, taken with their series
    // as set. The receipt rows 6 and 7 are left out because their series depend on the payment
    // form. These loops use positions, so a row inserted into kRodzaje shifts them.
    for (int i = 0; i < 6; ++i) {
        const TTypDok r = rodzaj(kRodzaje[i][0], kRodzaje[i][1], kRodzaje[i][2]);
        DodajTypDokSp(r.TypDok, r.Seria, r.Charakter);
    }
    const TTypDok wz = rodzaj("TypDokWZ", "SeriaDokWZ", "CharakterDokWZ");
    const TTypDok wzKor = rodzaj("TypDokWZKor", "SeriaDokWZKor", "CharakterDokWZKor");
    const TTypDok par = rodzaj("TypDokPar", "SeriaDokPar", "CharakterDokPar");
    const TTypDok parKor = rodzaj("TypDokParKor", "SeriaDokParKor", "CharakterDokParKor");
    // The suffix tells issues to invoices from issues to receipts: a WZ series MG becomes MG/F
    // here and MG/P/ plus the form name below. These two are added even when the period has no
    // documents.
    DodajTypDokMg(wz.TypDok, wz.Seria + QStringLiteral("/F"), wz.Charakter);
    DodajTypDokMg(wzKor.TypDok, wzKor.Seria + QStringLiteral("/FK"), wzKor.Charakter);
    const QStringList formyPar = nazwyForm(QStringLiteral(
        "select distinct f.nazwa from poztrsprz s join formplat f on f.id = s.formapl"
        " where s.typdok in (12, 31) and s.data between :od and :do order by f.nazwa"));
    // Each form adds a pair: with receipt series PA, issue series MG and form Karta, the sales
    // table gets PA/Karta and the warehouse table MG/P/Karta.
    for (const QString &f : formyPar) {
        DodajTypDokSp(par.TypDok, par.Seria + QLatin1Char('/') + f, par.Charakter);
        DodajTypDokMg(wz.TypDok, wz.Seria + QStringLiteral("/P/") + f, wz.Charakter);
    }
    // A receipt correction's payment form is its document's payment row.
    const QStringList formyKor = nazwyForm(QStringLiteral(
        "select distinct f.nazwa from nagldokrozch n join fpldok p on p.dokid = n.id and p.tabledok = 18"
        " join formplat f on f.id = p.formaplid"
        " where n.typdok = 17 and n.datasprzedazy between :od and :do order by f.nazwa"));
    // Corrections pair up the same way with /PK/ on the warehouse side. Their period is tested on
    // datasprzedazy, not on data.
    for (const QString &f : formyKor) {
        DodajTypDokSp(parKor.TypDok, parKor.Seria + QLatin1Char('/') + f, parKor.Charakter);
        DodajTypDokMg(wzKor.TypDok, wzKor.Seria + QStringLiteral("/PK/") + f, wzKor.Charakter);
    }
    // The section name passed in must end with the opening brace, since the matching closing brace
    // is written here for each row.
    const auto wypisz = [this](const TTabelaZbiorcza<TTypDok> &t, const char *sekcja) {
        for (const TTypDok &r : t.Wiersze()) {
            Dodaj(sekcja);
            Linia("typDk =", r.TypDok);
            Linia("seria =", r.Seria);
            Linia("charakter =", r.Charakter);
            Dodaj("}");
        }
    };
    // The sales table is complete at this point, but the warehouse table still lacks six kinds, so
    // it can only be written after the two loops below.
    wypisz(vtTypDokSprz, "TypDokumentuSp{");
    // Rows 8 to 11 are PZ and RW with their corrections, whose series take no suffix.
    for (int i = 8; i < 12; ++i) {
        const TTypDok r = rodzaj(kRodzaje[i][0], kRodzaje[i][1], kRodzaje[i][2]);
        DodajTypDokMg(r.TypDok, r.Seria, r.Charakter);
    }
    // Rows 14 and 15 are PN and RN. Rows 12 and 13, WZ and its correction, are skipped because
    // they were added above with suffixes.
    for (int i = 14; i < 16; ++i) {
        const TTypDok r = rodzaj(kRodzaje[i][0], kRodzaje[i][1], kRodzaje[i][2]);
        DodajTypDokMg(r.TypDok, r.Seria, r.Charakter);
    }
    wypisz(vtTypDokMag, "TypDokumentuMg{");
}

// The codes are read with blanks removed and collected here, so slRej is ready before Zapisz runs.
TSageRejSp::TSageRejSp(const TSageSrodowisko &env) : TSageSection(env)
{
    for (const char *nazwa : {"RejDokFV", "RejDokFVKor", "RejDokFVWZ", "RejDokFVWZKor", "RejDokFVPar",
                              "RejDokFVParKor", "RejDokPar", "RejDokParKor"})
        DodajRejestr(slRej, UstawienieKod(*env.reg, kDokumenty, QString::fromLatin1(nazwa)));
}

// Writes slRej as it stands at the time of the call; an empty list adds no lines.
void TSageRejSp::Zapisz()
{
    for (const QString &kod : slRej) {
        Dodaj("RejestrSp{");
        Linia("skrot =", kod);
        Dodaj("}");
    }
}

// Symbol 1 at 2300 gives 100 + 23 = 123, and symbol 64 at 0 gives 6400. The integer division drops
// fractions of a per cent, so 550 counts as 5.
qint64 IdStawki(int vatSymbol, int procentSetne)
{
    return qint64(vatSymbol) * 100 + procentSetne / 100;
}

// Sales lines, sales positions, purchase positions and purchase positions reached through a
// correction's date feed one union, so a pair of symbol and rate found in several sources gives
// one block.
void TSageStawkiVAT::Zapisz()
{
    db::SqlQuery oqVAT(m_env.db, QStringLiteral(
        "select vatsymbol, vatproc from ("
        " select vatsymbol, vatwartproc as vatproc from poztrsprz where data between :od and :do"
        " union select p.vatsymbol, p.vatwartproc from pozdokrozch p join nagldokrozch n on n.id = p.nagldokrozchid"
        "  where n.data between :od and :do"
        " union select p.vatsymbol, p.vatprocent from pozdokprzych p join nagldokprzych d on d.id = p.nagldokprzychid"
        "  where d.data between :od and :do"
        " union select p.vatsymbol, p.vatprocent from pozdokprzych p"
        "  join naglkorprzych kp on kp.nagldokprzychid = p.nagldokprzychid where kp.data between :od and :do"
        ") x order by vatsymbol, vatproc"));
    okres(oqVAT, DataOd, DataDo);
    oqVAT.run();
    while (oqVAT.next()) {
        const int symbol = int(oqVAT.integer(QStringLiteral("vatsymbol")));
        const int setne = int(oqVAT.integer(QStringLiteral("vatproc")));
        const int calkowity = setne / 100;
        Dodaj("StawkaVAT{");
        Dodaj(QStringLiteral("id =") + QString::number(IdStawki(symbol, setne)));
        Dodaj("aktywny =1");
        // The order of the tests matters: symbol 64 is exempt and symbol 1 basic whatever the
        // rate, and only the other symbols are split by rate. Symbol 64 at 0 therefore gives 4,
        // not the 3 of a zero rate.
        Dodaj(symbol == 64 ? "typ =4" : symbol == 1 ? "typ =1" : setne != 0 ? "typ =2" : "typ =3");
        // Here the rate is written in per cent: 2300 becomes 23.00.
        Dodaj(QStringLiteral("wartosc =") + Liczba(Currency::fromHundredths(setne), 2));
        // Rates from 0 to 9 get a no-break space in front, so 800 is named with that space and 8%,
        // while 2300 is plain 23%.
        if (symbol == 64)
            Dodaj("nazwa =zwolniona");
        else
            Dodaj(QStringLiteral("nazwa =") + (calkowity >= 0 && calkowity < 10 ? QString(QChar(0xA0)) : QString())
                  + QString::number(calkowity) + QLatin1Char('%'));
        // Repeats the tests used for typ, in the same order; the two must change together or the
        // description will contradict the type.
        Dodaj(symbol == 64 ? "opis =Stawka zwolniona"
              : symbol == 1 ? "opis =Stawka podstawowa"
              : setne != 0  ? "opis =Stawka obniżona"
                            : "opis =Stawka zerowa");
        Dodaj("}");
    }
}

} // namespace vask::exports::sectioned
