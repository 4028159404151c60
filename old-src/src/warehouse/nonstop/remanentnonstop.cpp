/*
 * Runs a loop that picks a stocktaking, starts or opens it and shows its count sheet, over one
 * TRem store made at the start. The group, stocktaking ID, filters, search text and sort sit in
 * that store, so the setters have to run before ArkuszSpisowySortujSzukaj requeries.
 * TArkuszRemanentu brackets its count writes with StopUpdateGrid and ResumeUpdateGrid, which lock
 * the controls, requery and go back to the remembered row. Its two timers are plain deadlines that
 * Tyknij compares with the clock, so nothing fires unless Tyknij is called.
 */
#include "warehouse/nonstop/remanentnonstop.h"
#include "warehouse/nonstop/remtekst.h"

#include "core/ui/prompt.h"
#include "core/ui/vxlquery.h"
#include "core/util/clock.h"
#include "db/sql/sqlquery.h"
#include "db/sql/transaction.h"
#include "warehouse/nonstop/dmrem.h"

#include <memory>

namespace vask::warehouse {

namespace {

void pokaz(Prompt::Icon ikona, const QString &tytul, const QString &tekst)
{
    prompt().message({}, ikona, tytul, tekst, Prompt::Ok);
}

// Text that does not parse as a decimal becomes a zero amount, so callers cannot tell a missing
// value from a real 0.
Currency kwota(const QVariant &v)
{
    return Currency::fromDecimalString(v.toString()).value_or(Currency());
}

// Sort modes by the sheet's fields, as the column titles give them.
const char *const PolaSortu[] = {"POZTOWNAZWA",   "GRUPANAZWA", "EAN",        "STANPOLICZONY", "CENAZAK",
                                 "CENASPRZ",      "LOGIN",      "STREFA",     "STANEWID",      "ROZNICABZW",
                                 "POLICZONASUMA", "INDTOW",     "WARTOSCZAKUP"};

} // namespace

int WybierzRemanent(TRem &rem, TWidokiRemanentu &widoki, qint32 &wybrany)
{
    return widoki.WybierzRemanent(rem, wybrany);
}

int WybierzGrupeRemanentu(TRem &rem, TWidokiRemanentu &widoki, qint32 &grupa)
{
    rem.SetArkuszSpisowy_GrupaID(0);
    for (;;) {
        qint32 g = 0;
        if (widoki.WybierzGrupe(rem, g) != mrOK) {
            grupa = -1;
            rem.SetArkuszSpisowy_GrupaID(grupa);
            return mrAnuluj;
        }
        // A true answer from CzyMoznaRozpoczacRemanent(g) counts here as the group being taken,
        // whatever the name suggests; OtworzArkuszRemanentu reads it the same way. Group 0 stands
        // for all groups, so a single open stocktaking of any group blocks it.
        const bool zajeta = g != 0 ? rem.CzyMoznaRozpoczacRemanent(g) : rem.GetIloscOtwartyRemanent() > 0;
        if (!zajeta) {
            grupa = g;
            rem.SetArkuszSpisowy_GrupaID(grupa);
            return mrOK;
        }
        pokaz(Prompt::Warning, S("Ostrzeżenie"), S("Remanent dla wskazanej grupy jest już otwarty"));
    }
}

int OtworzArkuszRemanentu(TRem &rem, TWidokiRemanentu &widoki, qint32 grupa, qint32 ID)
{
    // -1 is what WybierzGrupeRemanentu leaves after a cancel. Group 0 is a valid choice and
    // passes.
    if (grupa == -1)
        return 0;
    rem.SetArkuszSpisowy_GrupaID(grupa);
    const bool nowy = ID == -1;
    if (nowy) {
        try {
            // The header and its expected quantities go together: a start
            // without its snapshot would count against nothing.
            db::Transaction tx = db::Transaction::begin(rem.GetSession());
            // If the group has an open stocktaking by now, no second one is started; the next call
            // finds the ID of the one that exists.
            if (!rem.CzyMoznaRozpoczacRemanent(grupa))
                rem.StartRemanent(grupa);
            ID = rem.GetNaglIDOtwartyRemanentByGrupaID(grupa);
            if (ID > 0)
                rem.ZapiszStany(ID);
            tx.commitOrThrow();
        } catch (const std::exception &e) {
            pokaz(Prompt::Critical, S("Błąd"), QString::fromUtf8(e.what()));
            return 0;
        }
        // An ID of 0 means no open stocktaking was found after the start. It is turned into -1 so
        // that the store holds the "none" value and the check below returns 0 without showing a
        // sheet.
        if (ID == 0)
            ID = -1;
    }
    rem.SetArkuszSpisowy_RemanentID(ID);
    if (ID == -1)
        return 0;
    rem.SetArkuszSpisowy_SortMode(1);
    rem.SetArkuszSpisowy_SortAsc(true);
    return widoki.PokazArkusz(rem, nowy);
}

// One store serves every round of the loop and is destroyed on leaving the function, also by an
// exception. Failures while starting or opening a sheet are shown and lead back to the list; only
// mrZamknij from the list ends the run normally.
void RemanentNonStop(const TRemanentNonStopSrodowisko &env, TWidokiRemanentu &widoki)
{
    const qint32 stanowisko = env.WorkstationID;
    // The number is copied into the lambda, so the store's callback does not depend on env.
    TRem rem(env.Sesja, env.UzytkownikID, [stanowisko] { return stanowisko; });
    for (;;) {
        qint32 wybrany = -1;
        const int wynik = WybierzRemanent(rem, widoki, wybrany);
        if (wynik == mrZamknij)
            return;
        try {
            if (wynik == mrNowyRemanent) {
                qint32 grupa = 0;
                if (WybierzGrupeRemanentu(rem, widoki, grupa) == mrOK)
                    OtworzArkuszRemanentu(rem, widoki, grupa, -1);
            } else if (wynik == mrOtworzRemanent && wybrany > 0) {
                // The group is read from the chosen stocktaking itself, because the list hands
                // back only an ID.
                OtworzArkuszRemanentu(rem, widoki, rem.GetGrupaTowaruFromRemanent(wybrany), wybrany);
            }
        } catch (const std::exception &e) {
            pokaz(Prompt::Critical, S("Błąd"), QString::fromUtf8(e.what()));
        }
    }
}

// A large area gets a margin of 24 on the left and right and 38 above and below: 1920 × 1040 at
// (0, 0) gives (24, 38) with 1872 × 964. With 800 × 600 the width is too small, so the fixed size
// is used: x = max((800 - 872) / 2, 1) = max(-36, 1) = 1 and y = max((600 - 564) / 2, 1) = 18.
QRect GeometriaArkusza(const QRect &obszar, const QRect &pulpit)
{
    constexpr int W = 872, H = 564;
    if (obszar.width() <= 0 || obszar.height() <= 0) {
        QRect r(0, 0, W, H);
        r.moveCenter(pulpit.center());
        return r;
    }
    if (obszar.width() >= W && obszar.height() >= H)
        return QRect(obszar.left() + 24, obszar.top() + 38, obszar.width() - 48, obszar.height() - 76);
    return QRect(std::max(obszar.left() + (obszar.width() - W) / 2, 1),
                 std::max(obszar.top() + (obszar.height() - H) / 2, 1), W, H);
}

// The mode is the position in PolaSortu plus one, so reordering that array changes the sort
// numbers handed to the store. "ean" matches index 2 and gives 3; the last entry gives 13. Letter
// case does not matter.
int TrybSortuKolumny(const QString &pole)
{
    for (int i = 0; i < int(std::size(PolaSortu)); ++i)
        if (pole.compare(QLatin1String(PolaSortu[i]), Qt::CaseInsensitive) == 0)
            return i + 1;
    return 0;
}

TRemanentProc::TRemanentProc(TRem &rem, QObject *parent) : QObject(parent), m_rem(rem) {}

void TRemanentProc::StopUpdateGrid()
{
    emit Zablokuj(true);
    TVxlQuery *q = m_rem.oqRemStanPoliczonyEwid();
    // Both keys are cleared first, so that an empty or closed sheet does not leave the keys of an
    // earlier row for ResumeUpdateGrid to search for.
    m_pozTowID = 0;
    m_policzonyID = 0;
    const int r = q->currentRow();
    if (q->Active() && r >= 0 && r < q->rowCount()) {
        m_pozTowID = q->data(q->index(r, q->fieldIndex(S("poztowid")))).toInt();
        m_policzonyID = q->data(q->index(r, q->fieldIndex(S("stanpoliczonyid")))).toInt();
    }
}

// Has to follow each StopUpdateGrid, also on failure paths, or the controls stay locked. The
// unlocking signal goes out even when the requery fails. A row that was uncounted has entry ID 0
// when remembered, so after its first count it is found again by its item.
bool TRemanentProc::ResumeUpdateGrid()
{
    const bool ok = m_rem.ArkuszSpisowySortujSzukaj();
    TVxlQuery *q = m_rem.oqRemStanPoliczonyEwid();
    // A counted row by its entry; an uncounted one (or one whose entry went)
    // by its item.
    if (ok && !(m_policzonyID != 0 && q->Locate(S("stanpoliczonyid"), m_policzonyID, {})) && m_pozTowID != 0)
        q->Locate(S("poztowid"), m_pozTowID, {});
    emit Zablokuj(false);
    return ok;
}

TArkuszRemanentu::TArkuszRemanentu(TRem &rem, const TRemanentNonStopSrodowisko &env, QObject *parent)
    : QObject(parent), m_rem(rem), m_env(env), m_proc(rem, this)
{
}

qint64 TArkuszRemanentu::teraz() const
{
    return (m_env.Zegar ? *m_env.Zegar : systemClock()).monotonicMs();
}

bool TArkuszRemanentu::Otworz()
{
    m_rem.SetArkuszSpisowy_FilterGrupy({});
    m_rem.SetArkuszSpisowy_SzukajTxt({});
    m_rem.SetArkuszSpisowy_FilterMode(0);
    m_rem.SetArkuszSpisowy_SortMode(1);
    m_rem.SetArkuszSpisowy_SortAsc(true);
    m_poleSortu = S("POZTOWNAZWA");
    OdczytajStan();
    const bool ok = m_rem.ArkuszSpisowySortujSzukaj();
    // The first periodic requery falls a whole period after the sheet was opened. With the initial
    // 0 the first tick would requery at once.
    m_odswiezO = teraz() + OkresOdswiezania;
    return ok;
}

bool TArkuszRemanentu::Otwarty() const
{
    return m_otwarty;
}

// The store's flag is set before the signal, so slots already see the new state in both places.
// The signal is sent on each reading, even if the state did not change.
void TArkuszRemanentu::OdczytajStan()
{
    m_otwarty = m_rem.CzyRemanentOtwartyDoEdycji(m_rem.ArkuszSpisowy_RemanentID());
    m_rem.SetArkuszSpisowy_Otwarty(m_otwarty);
    emit StanZmieniony(m_otwarty);
}

std::optional<TWierszArkusza> TArkuszRemanentu::BiezacyWiersz() const
{
    TVxlQuery *q = m_rem.oqRemStanPoliczonyEwid();
    // The current row can be -1 or lie beyond the loaded rows, hence the range check before any
    // field is read.
    const int r = q->currentRow();
    if (!q->Active() || r < 0 || r >= q->rowCount())
        return std::nullopt;
    auto pole = [&](const char *nazwa) { return q->data(q->index(r, q->fieldIndex(S(nazwa)))); };
    TWierszArkusza w;
    w.PozTowID = pole("poztowid").toInt();
    w.PozTowTyp = pole("poztowtyp").toInt();
    w.StanPoliczonyID = pole("stanpoliczonyid").toInt();
    w.PozTowDecNum = pole("poztowdecnum").toInt();
    w.PozTowNazwa = pole("poztownazwa").toString();
    w.StanEwid = kwota(pole("stanewid"));
    w.StanPoliczony = kwota(pole("stanpoliczony"));
    w.CenaZak = kwota(pole("cenazak"));
    w.CenaSprz = kwota(pole("cenasprz"));
    return w;
}

// Entry ID 0 marks a row without a count, so a new entry is added for its item; any other ID
// changes that entry. The row is passed by the caller and not read again here.
void TArkuszRemanentu::ZapiszLiczenie(const TWierszArkusza &w, Currency Ilosc, Currency CenaZak, Currency CenaSprz)
{
    if (!m_otwarty)
        return;
    m_proc.StopUpdateGrid();
    try {
        if (w.StanPoliczonyID != 0)
            m_rem.ModIloscPoliczonaByID(w.StanPoliczonyID, Ilosc, CenaZak, CenaSprz, m_env.WorkstationName,
                                        m_env.WorkstationID, m_env.UzytkownikID ? m_env.UzytkownikID() : 0);
        else
            m_rem.AddIloscPoliczonaByPozTowID(w.PozTowID, w.PozTowTyp, w.PozTowNazwa, Ilosc, CenaZak, CenaSprz,
                                              m_env.WorkstationName, m_rem.ArkuszSpisowy_RemanentID());
    } catch (const std::exception &e) {
        // The sheet is requeried and unlocked before the message opens, so it is not left locked
        // while the user reads it.
        m_proc.ResumeUpdateGrid();
        pokaz(Prompt::Critical, S("Błąd"), QString::fromUtf8(e.what()));
        return;
    }
    m_proc.ResumeUpdateGrid();
}

// Builds the same statement as the sheet, with its filter, group and search, and adds an entry for
// each row whose entry ID is 0. With expected quantities 5 and 2 on two such rows, stanEwid = true
// writes 5 and 2, false writes 0 and 0; both prices are 0 either way.
int TArkuszRemanentu::wypelnijNieliczone(bool stanEwid)
{
    if (!m_otwarty)
        return 0;
    // Every row the sheet shows, not only the rows its window holds.
    const QString grupa = m_rem.ArkuszSpisowy_FilterGrupy().trimmed();
    const QString szukaj = m_rem.ArkuszSpisowy_SzukajTxt();
    db::SqlQuery q(m_rem.GetSession(),
                   TRem::SqlArkuszaSpisowego(m_rem.ArkuszSpisowy_GrupaID(), m_rem.ArkuszSpisowy_SortMode(),
                                             m_rem.ArkuszSpisowy_SortAsc(), m_rem.ArkuszSpisowy_FilterMode(),
                                             !grupa.isEmpty(), !szukaj.isEmpty()));
    q.bind(S(":NAGLID"), m_rem.ArkuszSpisowy_RemanentID());
    // A parameter is bound under the same condition that put it into the statement: the two flags
    // passed above and these checks have to agree.
    if (!grupa.isEmpty())
        q.bind(S(":FILTRGRUPY"), grupa);
    if (!szukaj.isEmpty())
        q.bind(S(":SZUKAJTXT"), TRem::WzorzecSzukania(szukaj));
    m_proc.StopUpdateGrid();
    int ile = 0;
    try {
        q.run();
        // The rows are gathered first and written after the reading loop, so the inserts cannot
        // affect the result being walked.
        QList<TWierszArkusza> nieliczone;
        while (q.next()) {
            if (q.integer(S("stanpoliczonyid")) != 0)
                continue;
            TWierszArkusza w;
            w.PozTowID = qint32(q.integer(S("poztowid")));
            w.PozTowTyp = qint32(q.integer(S("poztowtyp")));
            w.PozTowNazwa = q.text(S("poztownazwa"));
            w.StanEwid = q.currency(S("stanewid"));
            nieliczone << w;
        }
        db::Transaction tx = db::Transaction::begin(m_rem.GetSession());
        for (const TWierszArkusza &w : nieliczone) {
            m_rem.AddIloscPoliczonaByPozTowID(w.PozTowID, w.PozTowTyp, w.PozTowNazwa,
                                              stanEwid ? w.StanEwid : Currency(), Currency(), Currency(),
                                              m_env.WorkstationName, m_rem.ArkuszSpisowy_RemanentID());
            ++ile;
        }
        tx.commitOrThrow();
    } catch (const std::exception &e) {
        // The transaction object is already destroyed when this handler runs, so the requery
        // happens outside it. The answer is 0 even if some rows had been added before the failure,
        // since the commit was not reached.
        m_proc.ResumeUpdateGrid();
        pokaz(Prompt::Critical, S("Błąd"), QString::fromUtf8(e.what()));
        return 0;
    }
    m_proc.ResumeUpdateGrid();
    return ile;
}

QString TArkuszRemanentu::Zatwierdz()
{
    if (!m_otwarty)
        return {};
    QString tekst = S("Remanent zakończony");
    {
        // The inner block ends the life of dokumenty before the state is read and the sheet
        // requeried.
        TRemDoc dokumenty(m_rem.GetSession(), m_env.Dokumenty);
        try {
            dokumenty.ZatwierdzRemanent(m_rem, m_rem.ArkuszSpisowy_RemanentID());
        } catch (const ERemDoc &e) {
            tekst = e.text();
        }
    }
    // Read after a refused approval as well, so the buttons follow the state actually stored.
    OdczytajStan();
    odswiez();
    return tekst;
}

bool TArkuszRemanentu::Sortuj(const QString &pole)
{
    const int tryb = TrybSortuKolumny(pole);
    if (tryb == 0)
        return false;
    // Clicking the column already sorted by flips the direction, another column starts ascending.
    // After opening, a click on POZTOWNAZWA gives mode 1 descending; then one on EAN gives mode 3
    // ascending. The comparison needs the old m_poleSortu, so that is replaced afterwards.
    m_rem.SetArkuszSpisowy_SortAsc(pole.compare(m_poleSortu, Qt::CaseInsensitive) == 0
                                       ? !m_rem.ArkuszSpisowy_SortAsc()
                                       : true);
    m_rem.SetArkuszSpisowy_SortMode(tryb);
    m_poleSortu = pole.toUpper();
    m_rem.ArkuszSpisowySortujSzukaj();
    return true;
}

void TArkuszRemanentu::UstawFiltr(int tryb)
{
    m_rem.SetArkuszSpisowy_FilterMode(tryb);
    m_rem.ArkuszSpisowySortujSzukaj();
}

void TArkuszRemanentu::UstawFiltrGrupy(const QString &nazwa)
{
    m_rem.SetArkuszSpisowy_FilterGrupy(nazwa.trimmed());
    m_rem.ArkuszSpisowySortujSzukaj();
}

void TArkuszRemanentu::WpisanoSzukaj(const QString &tekst)
{
    m_szukajTekst = tekst;
    // Each key replaces the text and pushes the deadline back: keys at 1000 and 1300 ms leave one
    // search due at 1800.
    m_szukajO = teraz() + ZwlokaSzukania;
}

// An empty stop and resume pair: the sheet is requeried and the row kept. The counter also
// includes requeries that failed.
bool TArkuszRemanentu::odswiez()
{
    m_proc.StopUpdateGrid();
    const bool ok = m_proc.ResumeUpdateGrid();
    ++m_odswiezenia;
    return ok;
}

void TArkuszRemanentu::Tyknij()
{
    const qint64 t = teraz();
    // -1 means no search is waiting. It is put back before the requery, so one burst of typing
    // gives one search.
    if (m_szukajO >= 0 && t >= m_szukajO) {
        m_szukajO = -1;
        m_rem.SetArkuszSpisowy_SzukajTxt(m_szukajTekst.trimmed());
        odswiez();
    }
    if (t >= m_odswiezO) {
        // The next deadline counts from this tick, not from the missed one, so a late tick does
        // not cause a run of catch-up requeries: due at 15000 and ticked at 15080, the next is at
        // 30080.
        m_odswiezO = t + OkresOdswiezania;
        odswiez();
    }
}

} // namespace vask::warehouse
