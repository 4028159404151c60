/*
 * Turns the choices of two dialogs into stored settings and back, checks them before a printout
 * and builds the options record for the output. Both dialogs take the same path: stored values are
 * read into a choices struct, the checks return message boxes, and OdmowaWydruku tells whether one
 * of them refuses. Two constant tables tie each kind's place in the first dialog to its settings
 * field and to its pair of record members. The reading functions change only what the stored
 * values cover, so the caller passes a struct that already holds its defaults.
 */
#include "statements/opcjerapsprz.h"

#include "core/settings/multilangman.h"
#include "core/util/strconv.h"
#include "db/sql/sqlquery.h"

namespace vask::statements {

namespace {

constexpr int kRodzajParagony = 18; // "19.Paragony", the only kind of first use
constexpr int kPolZZDS = 7;

// The rows follow the dialog, while the first number is the place in the stored text, counted from
// 1. Each of 1 to 27 must appear exactly once, or zakodujBoksy would lose a box. Row 4
// (scbFVZbWZGotowka) has field 25 and so fills digits 96 to 99, counted from 0.
const std::array<TRodzajZZDR, kRodzajowZZDR> kRodzaje{{
    {1, "scbFV", "1.Faktury (bez 2,3)"},
    {2, "scbFVPar", "2.Faktury z paragonów"},
    {3, "scbFVZb", "3.Faktury z WZ"},
    {25, "scbFVZbWZGotowka", "4.Faktury z WZ gotówka/karta"},
    {4, "scbFVKor", "5.Faktury korygujące (bez 6,7)"},
    {5, "scbFVParKor", "6.Faktury korygujące z par."},
    {6, "scbFVZbKor", "7.Faktury korygujące z WZ"},
    {26, "scbFVZbKorWZGotowka", "8.Faktury korygujące z WZ gotówka/karta"},
    {20, "scbFVAnul", "9.Anulowania faktur (bez 10,11)"},
    {21, "scbFVParAnul", "10.Anulowania faktur z par."},
    {22, "scbFVWZAnul", "11.Anulowania faktur z WZ"},
    {27, "scbFVWZGotowkaAnul", "12.Anulowanie faktur z WZ gotówka/karta"},
    {7, "scbWZ", "13.WZ kredytowe (bez 15)"},
    {8, "scbWZK", "14.WZ korygujące kredytowe (bez 16)"},
    {23, "scbWZGotowka", "15.WZ gotówka/karta"},
    {24, "scbWZKGotowka", "16.WZ korygujące gotówka/karta"},
    {9, "scbRW", "17.RW"},
    {10, "scbRWK", "18.RW korygujące"},
    {11, "scbPar", "19.Paragony (bez 20,21,22)"},
    {12, "scbParFV", "20.Paragony, z których FV"},
    {13, "scbParAnul", "21.Paragony zwrócone"},
    {14, "scbParZwrot", "22.Zwroty paragonów"},
    {15, "scbRN", "23.RN (kor. mag.)"},
    {16, "scbRNPZ", "24.RN (kor. PZ)"},
    {17, "scbWN", "25.Noty obciążeniowe"},
    {18, "scbWNK", "26.Noty obciążeniowe - korekty"},
    {19, "scbMM", "27.Przesunięcia  MM-"},
}};

// The record's pair of each kind, in the dialog's order.
struct TParaZZDS
{
    bool TPSZZDS::*Rodzaj;
    bool TPSZZDS::*Szczegolowo;
};
// Row i must name the same kind as row i of kRodzaje: OpcjeZZDR joins the two by index alone, and
// the compiler cannot catch a swap.
const std::array<TParaZZDS, kRodzajowZZDR> kPary{{
    {&TPSZZDS::aFV, &TPSZZDS::aFVS},
    {&TPSZZDS::aFVzPar, &TPSZZDS::aFVzParS},
    {&TPSZZDS::aFVZb, &TPSZZDS::aFVZbS},
    {&TPSZZDS::aFVZbWZGotowka, &TPSZZDS::aFVZbWZGotowkaS},
    {&TPSZZDS::aFVKor, &TPSZZDS::aFVKorS},
    {&TPSZZDS::aFVzParKor, &TPSZZDS::aFVzParKorS},
    {&TPSZZDS::aFVZbKor, &TPSZZDS::aFVZbKorS},
    {&TPSZZDS::aFVZbKorWZGotowka, &TPSZZDS::aFVZbKorWZGotowkaS},
    {&TPSZZDS::aFVAnul, &TPSZZDS::aFVAnulS},
    {&TPSZZDS::aFVParAnul, &TPSZZDS::aFVParAnulS},
    {&TPSZZDS::aFVWZAnul, &TPSZZDS::aFVWZAnulS},
    {&TPSZZDS::aFVWZGotowkaAnul, &TPSZZDS::aFVWZGotowkaAnulS},
    {&TPSZZDS::aWZ, &TPSZZDS::aWZS},
    {&TPSZZDS::aWZK, &TPSZZDS::aWZKS},
    {&TPSZZDS::aWZGotowka, &TPSZZDS::aWZGotowkaS},
    {&TPSZZDS::aWZKGotowka, &TPSZZDS::aWZKGotowkaS},
    {&TPSZZDS::aRW, &TPSZZDS::aRWS},
    {&TPSZZDS::aRWK, &TPSZZDS::aRWKS},
    {&TPSZZDS::aPar, &TPSZZDS::aParS},
    {&TPSZZDS::aParFar, &TPSZZDS::aParFarS},
    {&TPSZZDS::aParAnul, &TPSZZDS::aParAnulS},
    {&TPSZZDS::aParZwrot, &TPSZZDS::aParZwrotS},
    {&TPSZZDS::aRN, &TPSZZDS::aRNS},
    {&TPSZZDS::aRNPZ, &TPSZZDS::aRNPZS},
    {&TPSZZDS::aWN, &TPSZZDS::aWNS},
    {&TPSZZDS::aWNK, &TPSZZDS::aWNKS},
    {&TPSZZDS::aMM, &TPSZZDS::aMMS},
}};

QString hex4(quint32 v)
{
    // Only the low 16 bits survive: 70000 becomes 1170 and -1 becomes FFFF.
    return QStringLiteral("%1").arg(v & 0xFFFFu, 4, 16, QLatin1Char('0')).toUpper();
}

QString hex8(qint32 v)
{
    return QStringLiteral("%1").arg(quint32(v), 8, 16, QLatin1Char('0')).toUpper();
}

// Fields of 'szerokosc' hex digits from the start; what the text lacks is 0.
quint32 pole(const QString &tekst, int pozycja, int szerokosc)
{
    return quint32(HexToInt(tekst.mid(pozycja, szerokosc)));
}

QString zakodujBoksy(const std::array<bool, kRodzajowZZDR> &boksy)
{
    // Two passes: the boxes are first moved from dialog order to settings order, then written as
    // 27 fields, 108 digits in all.
    std::array<bool, kRodzajowZZDR> wgPol{};
    for (int i = 0; i < kRodzajowZZDR; ++i)
        wgPol[size_t(kRodzaje[size_t(i)].PoleUstawien - 1)] = boksy[size_t(i)];
    QString s;
    for (bool b : wgPol)
        s += hex4(b ? 1 : 0);
    return s;
}

void odczytajBoksy(const QString &tekst, std::array<bool, kRodzajowZZDR> &boksy)
{
    // Any field other than 0 ticks the box. A text with only 19 fields leaves the kinds of fields
    // 20 to 27 unticked.
    for (int i = 0; i < kRodzajowZZDR; ++i)
        boksy[size_t(i)] = (pole(tekst, (kRodzaje[size_t(i)].PoleUstawien - 1) * 4, 4) & 0xFFFFu) != 0;
}

QString napis(const char *sekcja, const char *klucz, const QString &domyslny)
{
    if (TMultiLangManager *m = MultiLangGlobal())
        return m->GetConstTxt(QString::fromLatin1(sekcja), QString::fromLatin1(klucz), domyslny);
    return domyslny;
}

TKomunikatOpcji brakTypu(const QString &tekst)
{
    return {MainTexts().sBlad, tekst, true};
}

} // namespace

const std::array<TRodzajZZDR, kRodzajowZZDR> &RodzajeZZDR()
{
    return kRodzaje;
}

QString NapisZZDR(const char *klucz, const QString &domyslny)
{
    return napis("dlgzzdr", klucz, domyslny);
}

QString NapisSZDS(const char *klucz, const QString &domyslny)
{
    return napis("dlgszds", klucz, domyslny);
}

TWyboryZZDR PoczatkoweWyboryZZDR()
{
    TWyboryZZDR w;
    w.Rodzaje[kRodzajParagony] = true;
    return w;
}

TUstawieniaZZDR ZakodujUstawieniaZZDR(const TWyboryZZDR &w)
{
    TUstawieniaZZDR u;
    u.ZZDSDok = zakodujBoksy(w.Rodzaje);
    u.ZZDSDokS = zakodujBoksy(w.Szczegolowo);
    // The user's id is stored only while one user is chosen, so 0 means all users on reading. The
    // payment form's id is stored even when FormaPl is 0, because FormaPl has a field of its own.
    const qint32 uzytkownik = w.Uzytkownicy != 0 ? w.UzytkownikID : 0;
    // The order must match OdczytajUstawieniaZZDR: seven fields of four digits, then two of eight,
    // 7 * 4 + 16 = 44 digits. The contractor and group ids are left out.
    u.ZZDS = hex4(w.Paliwo ? 1 : 0) + hex4(quint32(w.Kontrahent)) + hex4(quint32(w.Wystawca)) +
             hex4(quint32(w.FormaPl)) + hex4(quint32(w.FormaPlID)) + hex4(w.Koszt ? 1 : 0) +
             hex4(quint32(uzytkownik)) + hex8(w.FormaPlID) + hex8(uzytkownik);
    return u;
}

void OdczytajUstawieniaZZDR(const TUstawieniaZZDR &u, TWyboryZZDR &w)
{
    if (!u.ZZDSDok.isNull())
        odczytajBoksy(u.ZZDSDok, w.Rodzaje);
    if (!u.ZZDSDokS.isNull())
        odczytajBoksy(u.ZZDSDokS, w.Szczegolowo);
    if (u.ZZDS.isNull())
        return;
    const QString &t = u.ZZDS;
    const auto krotkie = [&](int i) { return pole(t, i * 4, 4) & 0xFFFFu; };
    w.Paliwo = krotkie(0) != 0;
    // The values are unsigned here, so a cap from above is enough: FFFF gives 3 for the contractor
    // and 1 for the next two.
    w.Kontrahent = int(qMin(krotkie(1), 3u));
    w.Wystawca = int(qMin(krotkie(2), 1u));
    w.FormaPl = int(qMin(krotkie(3), 1u));
    w.Koszt = krotkie(5) != 0;
    // The whole ids follow the seven fields; an older text has only the low 16 bits.
    const bool cale = t.size() >= kPolZZDS * 4 + 16;
    w.FormaPlID = cale ? qint32(pole(t, kPolZZDS * 4, 8)) : qint32(krotkie(4));
    w.UzytkownikID = cale ? qint32(pole(t, kPolZZDS * 4 + 8, 8)) : qint32(krotkie(6));
    // The scope has no field of its own and follows from the id.
    w.Uzytkownicy = w.UzytkownikID != 0 ? 1 : 0;
}

void ZakresKontrahentaZZDR(TWyboryZZDR &w)
{
    // Scope 2 with group 5 leaves both ids alone; scope 1 clears both, so the contractor has to be
    // chosen after this call.
    const bool grupa = w.Kontrahent == 2 || w.Kontrahent == 3;
    if (grupa && w.KontrahGrupaID != 0)
        return;
    w.KontrahID = 0;
    w.KontrahGrupaID = 0;
}

bool OdmowaWydruku(const QList<TKomunikatOpcji> &komunikaty)
{
    for (const TKomunikatOpcji &k : komunikaty)
        if (k.Odmowa)
            return true;
    return false;
}

QList<TKomunikatOpcji> SprawdzWyboryZZDR(const TWyboryZZDR &w)
{
    QList<TKomunikatOpcji> k;
    bool jakis = false;
    for (bool b : w.Rodzaje)
        jakis = jakis || b;
    if (!jakis)
        k << brakTypu(NapisZZDR("sMsgMusiszWybracTypDok", QStringLiteral("Musisz wybrać przynajmniej jeden typ dokumentów !")));
    // Both checks run, so the list can hold two refusals at once; SprawdzWyborySZDS stops when no
    // kind is ticked.
    if (w.FormaPl != 0 && w.Koszt)
        k << TKomunikatOpcji{MainTexts().sOstrzezenie,
                             NapisZZDR("sMsgKosztiJednaFormaPlatnosci",
                                       QStringLiteral("Nie możesz wybrać jednej formy płatności i kosztu sprzedaży jednocześnie")),
                             true};
    return k;
}

TPSZZDS OpcjeZZDR(const TWyboryZZDR &w)
{
    TPSZZDS o;
    o.aOdData = w.Od;
    o.aDoData = w.Do;
    o.aAjent = w.Wystawca == 0;
    o.aPaliwo = w.Paliwo;
    // Only the id that the scope uses is copied, and the other keeps the record's default. Scopes
    // 2 and 3 take the same group and differ just in the exclusion flag.
    switch (w.Kontrahent) {
    case 1:
        o.aKontrahID = w.KontrahID;
        break;
    case 2:
    case 3:
        o.aKontrahGrupaID = w.KontrahGrupaID;
        o.aKontrahGrupaWykluczenie = w.Kontrahent == 3;
        break;
    default:
        break;
    }
    o.aUzytkownikID = w.Uzytkownicy != 0 ? w.UzytkownikID : 0;
    for (size_t i = 0; i < kPary.size(); ++i) {
        // The member pointer is read from the table first and then applied to 'o', since '.' and
        // '[]' bind tighter than '.*'.
        o.*kPary[i].Rodzaj = w.Rodzaje[i];
        // A detail box counts only under its ticked kind.
        o.*kPary[i].Szczegolowo = w.Rodzaje[i] && w.Szczegolowo[i];
    }
    o.aFormaPlID = w.FormaPl != 0 ? w.FormaPlID : 0;
    o.aKorektyID = w.KorektySlowniki ? w.KorektyID : QString();
    o.aKoszt = w.Koszt;
    return o;
}

// ---- the detailed statement

QHash<QString, QString> ZakodujUstawieniaSZDS(const TWyborySZDS &w)
{
    // Each kind is one bit of TypDok: FV and WZ alone give 1 + 4 = 5, all four give 15.
    const int typy = (w.FV ? 1 : 0) | (w.WN ? 2 : 0) | (w.WZ ? 4 : 0) | (w.RW ? 8 : 0);
    return {
        {QStringLiteral("Wystawca"), QString::number(w.Wystawca)},
        {QStringLiteral("TypDok"), QString::number(typy)},
        {QStringLiteral("Pozycje"), QString::number(w.PozDok ? 1 : 0)},
        {QStringLiteral("NrRej"), QString::number(w.NrRej ? 1 : 0)},
        {QStringLiteral("FormPlat"), QString::number(w.FormPl != 0 ? w.FormPlID : 0)},
        {QStringLiteral("Kontrah"), QString::number(w.Kontrahent != 0 ? w.KontrahID : 0)},
    };
}

void OdczytajUstawieniaSZDS(const QHash<QString, QString> &u, TWyborySZDS &w)
{
    // Returns false and leaves 'v' alone when the name is missing, so that choice stays as it was.
    // A text that is no number reads as 0 and still counts as present.
    const auto liczba = [&](const char *nazwa, qint32 &v) {
        const auto it = u.constFind(QString::fromLatin1(nazwa));
        if (it == u.constEnd())
            return false;
        v = it->trimmed().toInt();
        return true;
    };
    qint32 v = 0;
    if (liczba("Wystawca", v))
        w.Wystawca = qBound(0, v, 1);
    if (liczba("TypDok", v)) {
        w.FV = (v & 1) != 0;
        w.WN = (v & 2) != 0;
        w.WZ = (v & 4) != 0;
        w.RW = (v & 8) != 0;
    }
    if (liczba("Pozycje", v))
        w.PozDok = v != 0;
    if (liczba("NrRej", v))
        w.NrRej = v != 0;
    if (liczba("FormPlat", v)) {
        // A stored 0 stands for all forms: it sets the id but does not touch FormPl, which is 0 in
        // a fresh TWyborySZDS. Kontrah below works the same way.
        w.FormPlID = v;
        if (v != 0)
            w.FormPl = 1;
    }
    if (liczba("Kontrah", v)) {
        w.KontrahID = v;
        if (v != 0)
            w.Kontrahent = 1;
    }
}

QList<TKomunikatOpcji> SprawdzWyborySZDS(const TWyborySZDS &w)
{
    QList<TKomunikatOpcji> k;
    if (!w.FV && !w.WZ && !w.RW && !w.WN) {
        k << brakTypu(NapisSZDS("sMsgMusiszWybracTypDok", QStringLiteral("Musisz wybrać przynajmniej jeden typ dokumentów !")));
        return k;
    }
    // Refuses nothing: the box only informs, and PozDok still reaches OpcjeSZDS as the user left
    // it.
    if (w.FormPl != 0 && w.PozDok)
        k << TKomunikatOpcji{MainTexts().sOstrzezenie,
                             NapisSZDS("sMsgFormaPlBezPozycji",
                                       QStringLiteral("Jeśli wybrałeś wydruk dla jednej formy płatności, pozycje "
                                                      "dokumentu nie będą drukowane !")),
                             false};
    return k;
}

printouts::TPSSZDS OpcjeSZDS(const TWyborySZDS &w)
{
    printouts::TPSSZDS o;
    o.DataOd = w.Od;
    o.DataDo = w.Do;
    o.KontrahID = w.Kontrahent != 0 ? w.KontrahID : 0;
    // The numbers in the set are not the bits of the stored TypDok: WZ is bit value 4 there and
    // member 3 here.
    o.TypyDok.set(1, w.FV);
    o.TypyDok.set(3, w.WZ);
    o.TypyDok.set(4, w.RW);
    o.TypyDok.set(38, w.WN);
    o.FormaPlID = w.FormPl != 0 ? w.FormPlID : 0;
    o.SortNrRej = w.NrRej;
    o.Pozycje = w.PozDok;
    o.Ajent = w.Wystawca == 0;
    return o;
}

QList<TPozycjaListyMatSprz> CzytajFormyPlatnosciRapSprz(const QSqlDatabase &db)
{
    db::SqlQuery q(db, QStringLiteral("select id, nazwa from formplat order by id"));
    q.run();
    QList<TPozycjaListyMatSprz> l;
    while (q.next())
        l.append({qint32(q.integer(QStringLiteral("id"))), q.text(QStringLiteral("nazwa"))});
    return l;
}

} // namespace vask::statements
