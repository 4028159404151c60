/*
 * Carries the dialog's choices between three forms: the stored hex text, the checked choices and
 * the options record the statement is built from. Storing and reading share the bit tables and
 * must walk the fields in the same order, since the text has no names or separators. An output
 * goes from the choices through the checks and ZbierzOpcjeMatSprz, where the rights are applied,
 * to the module object. That object prints through the frame or, for the spreadsheet, collects the
 * query into a report set and hands it to a listing. Small database readers fill the dialog's
 * lists and the customer's name.
 */
#include "statements/modmatsprz.h"

#include "core/settings/multilangman.h"
#include "core/ui/vxlquery.h"
#include "core/util/strconv.h"
#include "db/sql/dberror.h"
#include "db/sql/sqlquery.h"
#include "print/report/dmfastreportset.h"
#include "statements/ptmatsprz.h"

#include <algorithm>

namespace vask::statements {

namespace {

constexpr int kPozycjiKryterium = 11;
constexpr int kPozycjiPorzadku = 3;
constexpr int kPozycjiFVPar = 2;
constexpr int kPozycjiKontrahenta = 2;

// The mask keeps the width at exactly four digits, which the reader's fixed steps rely on: 255
// gives "00FF", and 65537 would give "0001".
QString hex4(quint32 v)
{
    return QStringLiteral("%1").arg(v & 0xFFFFu, 4, 16, QLatin1Char('0')).toUpper();
}

// Goes through unsigned so that negative ids survive the trip: -1 is written as "FFFFFFFF" and
// reads back as -1.
QString hex8(qint32 v)
{
    const auto u = quint32(v);
    return hex4(u >> 16) + hex4(u);
}

// Keeps a stored index inside its list: with 3 items, 65535 becomes 2.
int indeks(int v, int pozycji)
{
    return std::clamp(v, 0, pozycji - 1);
}

// The bits of the stored document and goods-kind fields.
struct TBit
{
    // A pointer to member lets one table serve both writing and reading, so the two directions
    // can't disagree about a bit.
    bool TWyboryMatSprz::*pole;
    quint32 bit;
};
// These bits belong to the stored text only and differ from the document numbers in TypyDok: WZ is
// 16 here and number 3 there. Changing one would make texts already stored read as other choices.
// RNPZ, WZGotowka and FVZbWZGotowka are absent because they have fields of their own.
constexpr TBit kDokumenty[] = {
    {&TWyboryMatSprz::FVPoj, 1},       {&TWyboryMatSprz::FVZb, 2},      {&TWyboryMatSprz::WZ, 16},
    {&TWyboryMatSprz::RW, 32},         {&TWyboryMatSprz::Paragony, 64}, {&TWyboryMatSprz::RN, 128},
    {&TWyboryMatSprz::Winiety, 256},   {&TWyboryMatSprz::MM, 512},      {&TWyboryMatSprz::KSMinus, 1024},
    {&TWyboryMatSprz::MMSMinus, 2048},
};
// PPN is 2 and Artykul 4 here, while TypPozTow in the options has them the other way round, so
// this word can't be passed on as it is.
constexpr TBit kTypy[] = {
    {&TWyboryMatSprz::Paliwo, 1},      {&TWyboryMatSprz::PPN, 2},      {&TWyboryMatSprz::Artykul, 4},
    {&TWyboryMatSprz::Usluga, 8},      {&TWyboryMatSprz::Opakowania, 32}, {&TWyboryMatSprz::Surowce, 64},
    {&TWyboryMatSprz::Zlozone, 128},
};
constexpr TBit kWartosci[] = {
    {&TWyboryMatSprz::Sprz, 1}, {&TWyboryMatSprz::Zakup, 2}, {&TWyboryMatSprz::Marza, 4}};

template <size_t N>
quint32 bity(const TWyboryMatSprz &w, const TBit (&tabela)[N])
{
    quint32 v = 0;
    for (const TBit &b : tabela)
        if (w.*b.pole)
            v |= b.bit;
    return v;
}

// Assigns false as well as true, so a word of 0 clears all the table's flags, including those that
// are on by default.
template <size_t N>
void ustawBity(TWyboryMatSprz &w, const TBit (&tabela)[N], quint32 v)
{
    for (const TBit &b : tabela)
        w.*b.pole = (v & b.bit) != 0;
}

} // namespace

// Without a language manager the built-in text is used, so the checks work before or without
// translations.
QString NapisMatSprz(const char *klucz, const QString &domyslny)
{
    if (TMultiLangManager *m = MultiLangGlobal())
        return m->GetConstTxt(QStringLiteral("dMatSprz"), QString::fromLatin1(klucz), domyslny);
    return domyslny;
}

// The order of these lines is the format. A new field belongs at the end: a text stored without it
// then reads as 0 there, while one put in the middle would shift all that follows.
QString ZakodujUstawieniaMatSprz(const TWyboryMatSprz &w)
{
    QString s;
    s += hex4(bity(w, kDokumenty));
    s += hex4(bity(w, kTypy));
    s += hex4(quint32(w.Uporzadkowanie));
    s += hex4(bity(w, kWartosci));
    s += hex4(quint32(w.PozTow));
    s += hex8(w.DzialID) + hex8(w.GrupaID) + hex8(w.GrupaWWID) + hex8(w.PozTowID);
    s += hex4(quint32(w.FVPar));
    s += hex4(w.Korekty ? 1 : 0);
    s += hex4(quint32(w.Kontrahent));
    s += hex8(w.KontrahentID);
    s += hex4(w.Paliwa ? 1 : 0);
    s += hex4(w.RNPZ ? 1 : 0);
    s += hex4(w.Zbiorczo ? 1 : 0);
    s += hex4(w.WZGotowka ? 1 : 0);
    s += hex4(w.FVZbWZGotowka ? 1 : 0);
    return s;
}

void OdczytajUstawieniaMatSprz(const QString &tekst, TWyboryMatSprz &w)
{
    // Shared by both readers below and moved on by each field read, so the sequence of calls alone
    // decides which digits a choice gets.
    int pozycja = 0;
    // One field of four digits; what the text lacks reads as 0.
    const auto pole = [&]() -> quint32 {
        const QString f = tekst.mid(pozycja, 4);
        pozycja += 4;
        return quint32(HexToInt(f)) & 0xFFFFu;
    };
    const auto id = [&]() -> qint32 {
        // The high half is read in a statement of its own because the operands of | have no fixed
        // order of evaluation. "00010002" gives 1 * 65536 + 2 = 65538.
        const quint32 gora = pole();
        return qint32((gora << 16) | pole());
    };
    ustawBity(w, kDokumenty, pole());
    ustawBity(w, kTypy, pole());
    w.Uporzadkowanie = indeks(int(pole()), kPozycjiPorzadku);
    ustawBity(w, kWartosci, pole());
    w.PozTow = indeks(int(pole()), kPozycjiKryterium);
    w.DzialID = id();
    w.GrupaID = id();
    w.GrupaWWID = id();
    w.PozTowID = id();
    w.FVPar = indeks(int(pole()), kPozycjiFVPar);
    w.Korekty = pole() != 0;
    w.Kontrahent = indeks(int(pole()), kPozycjiKontrahenta);
    w.KontrahentID = id();
    w.Paliwa = pole() != 0;
    w.RNPZ = pole() != 0;
    w.Zbiorczo = pole() != 0;
    w.WZGotowka = pole() != 0;
    w.FVZbWZGotowka = pole() != 0;
}

TPrawaMatSprz PrawaMatSprz(quint32 slowo42)
{
    // 2 and 4 are mask values, not bit positions: a word of 6 allows both, 4 margins alone.
    return {(slowo42 & 2u) != 0, (slowo42 & 4u) != 0};
}

QList<TOstrzezenieMatSprz> SprawdzWyboryMatSprz(const TWyboryMatSprz &w)
{
    // Failures are gathered rather than stopping at the first, so one set of choices can give
    // several warnings.
    QList<TOstrzezenieMatSprz> l;
    const QString ostrzezenie = MainTexts().sOstrzezenie;
    // Must name every document box, also those that set no bit in TypyDok, such as RNPZ or MM;
    // otherwise choosing just that one would be refused.
    const bool dokument = w.FVPoj || w.FVZb || w.WZ || w.RW || w.Paragony || w.RN || w.RNPZ || w.Winiety || w.MM
                          || w.KSMinus || w.MMSMinus || w.WZGotowka || w.FVZbWZGotowka;
    if (!dokument)
        l.append({QString(), NapisMatSprz("sMatSprzTxtMusiszWybracTypDokumentow",
                                          QStringLiteral("Musisz wybrać przynajmniej jeden typ dokumentów !"))});
    if (w.Paragony && w.PozTow == 2)
        l.append({ostrzezenie,
                  NapisMatSprz("sMatSprzTxtNieMoznaParagonyWgNrRejestracyjnych",
                               QStringLiteral("Nie możesz jednocześnie mieć zaznaczonych paragonów i kryterium "
                                              "wszystkie wg nr rejestracyjnych"))});
    if (w.Paragony && w.PozTow == 9)
        l.append({ostrzezenie, NapisMatSprz("sMatSprzTxtNieMoznaParagonyWgDzialAuto",
                                            QStringLiteral("Nie możesz jednocześnie mieć zaznaczonych paragonów i "
                                                           "kryterium wszystkie wg działów pojazdów"))});
    if (w.PozTow == 10 && w.WybraneTowary.isEmpty())
        l.append({ostrzezenie,
                  NapisMatSprz("sMatSprzTxtNieWybranoPozTow", QStringLiteral("Nie wybrano pozycji towarowych !"))});
    // 999 goods pass, 1000 are refused.
    if (w.PozTow == 10 && w.WybraneTowary.size() >= 1000)
        l.append({ostrzezenie, NapisMatSprz("sMatSprzTxtWybranoPonad1000PozTow",
                                            QStringLiteral("Wybrano zbyt dużo pozycji towarowych, można mniej niż "
                                                           "1000 !"))});
    return l;
}

TPSMatSprz ZbierzOpcjeMatSprz(const TWyboryMatSprz &w, const TPrawaMatSprz &prawa)
{
    TPSMatSprz o;
    o.DataOd = w.Od;
    o.DataDo = w.Do;
    // Both invoice kinds share document number 1, and RodzajeFV tells them apart: FVZb alone sets
    // bit 1 here and gives RodzajeFV 2.
    o.TypyDok.set(1, w.FVPoj || w.FVZb);
    o.TypyDok.set(3, w.WZ);
    o.TypyDok.set(4, w.RW);
    o.TypyDok.set(12, w.Paragony);
    o.TypyDok.set(18, w.RN);
    o.TypyDok.set(38, w.Winiety);
    o.TypyDok.set(47, w.KSMinus);
    o.TypyDok.set(64, w.MMSMinus);
    o.RodzajeFV = (w.FVPoj ? 1u : 0u) | (w.FVZb ? 2u : 0u);
    o.RNKorektyPZ = w.RNPZ;
    o.MMMinus = w.MM;
    o.WZGotowka = w.WZGotowka;
    o.FVZbWZGotowka = w.FVZbWZGotowka;
    o.TypPozTow = quint16((w.Paliwo ? 1 : 0) | (w.Artykul ? 2 : 0) | (w.PPN ? 4 : 0) | (w.Usluga ? 8 : 0)
                          | (w.Opakowania ? 32 : 0) | (w.Surowce ? 64 : 0) | (w.Zlozone ? 128 : 0));
    o.Kryterium = quint16(w.PozTow);
    // The lists keep their current rows even when another criterion is chosen, so only the id that
    // belongs to the criterion is taken.
    switch (w.PozTow) {
    case 5:
        o.KryteriumData = w.DzialID;
        break;
    case 6:
        o.KryteriumData = w.GrupaID;
        break;
    case 8:
        o.KryteriumData = w.PozTowID;
        break;
    default:
        o.KryteriumData = 0;
    }
    o.Porzadek = quint16(w.Uporzadkowanie);
    // The rights are applied here and not to the choices, so a tick restored from a stored text
    // can't bring back values the user may not see.
    o.Zakup = w.Zakup && prawa.Zakup;
    o.Sprzedaz = w.Sprz;
    o.Marza = w.Marza && prawa.Marza;
    o.Korekty = w.Korekty;
    o.Paliwa = w.Paliwa;
    o.Zbiorczo = w.Zbiorczo;
    o.ParagonyZKtorychFV = w.FVPar == 0;
    o.KontrahentID = w.Kontrahent == 1 ? w.KontrahentID : 0;
    bool liczba = false;
    // Text that is no number, the empty one included, gives 0 just as "0" does; " 17 " gives 17.
    const int uzytkownik = w.Kasjer.trimmed().toInt(&liczba);
    o.UzytkownikID = liczba ? uzytkownik : 0;
    o.WybraneTowary = w.WybraneTowary;
    return o;
}

bool ZdublowanaSprzedazMatSprz(const TPSMatSprz &o)
{
    // Document number 1 alone is not enough, as single invoices set it too: FVPoj with WZ gives no
    // warning, FVZb with WZ does.
    return o.TypyDok.test(1) && (o.RodzajeFV & 2u) != 0 && o.TypyDok.test(3);
}

QString TekstZdublowanejSprzedazy()
{
    return QStringLiteral("Sprzedaż z dokumentów zbiorczych FV\ri z WZ\rmoże być zdublowana");
}

QList<TPozycjaListyMatSprz> CzytajListeMatSprz(const QSqlDatabase &db, TListaMatSprz lista)
{
    // Each query must return columns called id and nazwa, since one loop reads them all; hence the
    // alias on the joined user name. The id in the ordering keeps rows with equal names in a
    // steady order.
    QString sql;
    switch (lista) {
    case TListaMatSprz::Dzialy:
        sql = QStringLiteral("select id, nazwa from dzialypoztow where aktywny <> 0 order by nazwa, id");
        break;
    case TListaMatSprz::GrupyAjenta:
        sql = QStringLiteral("select id, nazwa from grupypoztow where aktywny <> 0 order by nazwa, id");
        break;
    case TListaMatSprz::GrupyWlasciciela:
        sql = QStringLiteral("select id, nazwa from grupypoztowww where aktywny <> 0 order by nazwa, id");
        break;
    case TListaMatSprz::Towary:
        sql = QStringLiteral("select id, nazwa from poztow where aktywny <> 0 order by nazwa, id");
        break;
    case TListaMatSprz::Uzytkownicy:
        sql = QStringLiteral("select id, concat(concat(nazwisko, ' '), imie) nazwa from uzytkownik "
                             "where aktywny = 1 order by nazwa, id");
        break;
    }
    db::SqlQuery q(db, sql);
    q.run();
    QList<TPozycjaListyMatSprz> l;
    while (q.next())
        l.append({qint32(q.integer(QStringLiteral("id"))), q.text(QStringLiteral("nazwa"))});
    return l;
}

QString NazwaSkrKontrahentaMatSprz(const QSqlDatabase &db, qint32 id)
{
    // 0 stands for no customer and costs no query; an id without a row gives an empty text too.
    if (id == 0)
        return {};
    db::SqlQuery q(db, QStringLiteral("select id, nazwa, nazwaskr from kontrahent where id = :pID"));
    q.bind(QStringLiteral(":pID"), id);
    q.run();
    return q.next() ? q.text(QStringLiteral("nazwaskr")) : QString();
}

TOpisModuluZestawienia TModMatSprz::OpisMatSprz()
{
    TOpisModuluZestawienia d;
    d.Rodzaj = 0; // the statement keeps no kind of its own
    d.TytulWydruku = QStringLiteral("MatSprz");
    d.TytulWydrukuPodgladu = QStringLiteral("MatSprz");
    d.PytaniaZKluczy = false;
    d.TytulKomunikatu = QStringLiteral("KOMUNIKAT");
    d.PustyKomunikatPomijany = true;
    return d;
}

TModMatSprz::TModMatSprz(TFabrykaUI fabrykaUI) : TModZestawienia(OpisMatSprz(), std::move(fabrykaUI)) {}

// The cast relies on this class's outputs taking nothing but TPSMatSprz.
quint16 TModMatSprz::IdSzablonu(const void *opcje) const
{
    return SzablonMatSprz(*static_cast<const TPSMatSprz *>(opcje));
}

void TModMatSprz::Ostrzezenie(const TPSMatSprz &o)
{
    // Without a UI object the warning is dropped quietly.
    if (ZdublowanaSprzedazMatSprz(o) && UI())
        UI()->Komunikat(TekstZdublowanejSprzedazy());
}

bool TModMatSprz::DoArkusza(TPSMatSprz *o, const QSqlDatabase &db, const TListing &listing)
{
    // Created before the collection scope so that it outlives it and still holds the query when
    // the listing runs.
    TdmFastReportSet_Dokument zestaw(db);
    zestaw.qRaport->setSQL(QString());
    {
        // The inner block ends the collection before the listing starts, and does so by the
        // destructor, even if DoPliku throws.
        report::ReportCollectionScope zbieranie;
        DoPliku(o, false);
    }
    if (listing)
        return listing(zestaw);
    return zestaw.DrukujZestawienie(zestaw.qRaport, &zestaw.dbRaport, &zestaw.frRaport);
}

} // namespace vask::statements
