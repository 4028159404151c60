/*
 * Keeps one customer's discount definitions in three lists (groups, items, kinds of goods), loads
 * them from the table rabaty and writes edits and deletions back. An edit copies a row into
 * TRabatWartosci, passes it through the edytujRabat callback and returns through ZapiszRabat,
 * which converts the amounts to stored form. Without cached updates each save or delete runs in
 * its own transaction and the list is read again. With them, changes wait in m_rows, m_dirty and
 * m_deleted until Zapisz writes them together. Lists must be opened before they can be edited, and
 * opening them again drops changes still waiting.
 */
#include "discounts/rabaty/frmrabaty.h"

#include "core/settings/multilangman.h"
#include "core/ui/numericeditlogic.h"
#include "core/ui/prompt.h"
#include "db/session/mainodac.h"
#include "db/sql/dberror.h"
#include "db/sql/sqlquery.h"
#include "db/sql/transaction.h"
#include "discounts/discountround.h"

namespace vask::discounts {

namespace {

const QString kBlad = QStringLiteral("Błąd");

void blad(const QString &caption, const QString &text)
{
    prompt().message(nullptr, Prompt::Critical, caption, text, Prompt::Ok);
}

// ",0.##": grouped thousands, up to two decimals without trailing zeros.
QString liczba(Currency c)
{
    // Formatting with two fixed decimals first gives the loop a separator to stop at, so zeros of
    // the whole part survive: 100 with two decimal zeros loses both, then the separator, and stays
    // 100.
    QString s = numtext::formatCurrency(c, QStringLiteral(",0.00"));
    while (s.endsWith(QLatin1Char('0')) && s.contains(numtext::kDecimalSeparator))
        s.chop(1);
    if (s.endsWith(numtext::kDecimalSeparator))
        s.chop(1);
    return s;
}


// Exclusive ceiling for percentages in Zatwierdz: 99.99 passes and 100 is refused.
const Currency k100 = Currency::fromInt(100);

// The codes are the PozTowID values of a kRabatNaTyp row. Another code gives an empty name, and
// OpisRabatu then leaves the target out of the description.
QString nazwaTypu(qint64 kod)
{
    const TekstyFrameRabaty &t = FrameRabatyTeksty();
    switch (kod) {
    case 1: return t.TxtPaliwa;
    case 2: return t.TxtArtykuly;
    case 4: return t.TxtPPN;
    case 8: return t.TxtUslugi;
    default: return {};
    }
}

// Columns and placeholders are paired by position, so both strings must keep the same order. A new
// column needs an entry in each and a bind in zapiszWiersz, because the update and the insert
// share them.
const char *const kKolumny = "sumowacrabaty, rabatstalyon, rabatprocentowy, rabatwartosc, rabatzmiennyon,"
                             " rabatzmiennyprocentowy, rabatzmiennywartosc, obrotyiloscon, obrotystart, obrotydelta,"
                             " obrotyokres, rabatwartoscmax, poztowid, typ, kontrahid, kontrahtyp";
const char *const kWartosci = ":sumowacrabaty, :rabatstalyon, :rabatprocentowy, :rabatwartosc, :rabatzmiennyon,"
                              " :rabatzmiennyprocentowy, :rabatzmiennywartosc, :obrotyiloscon, :obrotystart, :obrotydelta,"
                              " :obrotyokres, :rabatwartoscmax, :poztowid, :typ, :kontrahid, :kontrahtyp";

} // namespace

// One instance shared by all callers, created with the Polish defaults on first use.
// WczytajTekstyRabaty overwrites it in place, so references already handed out see the new texts.
TekstyFrameRabaty &FrameRabatyTeksty()
{
    static TekstyFrameRabaty t;
    return t;
}

TekstyEditRabat &EditRabatTeksty()
{
    static TekstyEditRabat t;
    return t;
}

void WczytajTekstyRabaty()
{
    // Without a language manager the texts keep the values they have, at first the Polish
    // defaults.
    TMultiLangManager *m = MultiLangGlobal();
    if (!m)
        return;
    TekstyFrameRabaty &f = FrameRabatyTeksty();
    const std::pair<const char *, QString *> frame[] = {
        {"sfrRabatyGrupyTowarowe", &f.GrupyTowarowe}, {"sfrRabatyPozycjeTowarowe", &f.PozycjeTowarowe},
        {"sfrRabatyTypyTowarowe", &f.TypyTowarowe}, {"sfrRabatyTxtPaliwa", &f.TxtPaliwa},
        {"sfrRabatyTxtArtykuly", &f.TxtArtykuly}, {"sfrRabatyTxtUslugi", &f.TxtUslugi}, {"sfrRabatyTxtPPN", &f.TxtPPN},
        {"sfrRabatyTxtzl", &f.Txtzl}, {"sfrRabatyTxtjm", &f.Txtjm}, {"sfrRabatyTxtproc", &f.Txtproc},
        {"sfrRabatyTxtzljm", &f.Txtzljm}, {"sfrRabatyTxtod", &f.Txtod}, {"sfrRabatyTxtalbo", &f.Txtalbo},
        {"sfrRabatyBrColDaneoRabacie", &f.BrColDaneoRabacie}};
    // The present text is passed along as the default, so calling this again starts from the texts
    // loaded last, not from the built-in ones.
    for (const auto &[key, value] : frame)
        *value = m->GetConstTxt(QStringLiteral("FrameRabaty"), QString::fromLatin1(key), *value);
    TekstyEditRabat &e = EditRabatTeksty();
    const std::pair<const char *, QString *> dlg[] = {
        {"sRabatEdRabaty", &e.Rabaty}, {"sRabatEdCheckBoxRabatStaly", &e.CheckBoxRabatStaly},
        {"sRabatEdLabStalyWartosc", &e.LabStalyWartosc}, {"sRabatEdRadioTypRabatu", &e.RadioTypRabatu},
        {"sRabatEdRadioItemProc", &e.RadioItemProc}, {"sRabatEdRadioItemZlJM", &e.RadioItemZlJM},
        {"sRabatEdCheckBoxRabatZmienny", &e.CheckBoxRabatZmienny}, {"sRabatEdWartPrzyr", &e.WartPrzyr},
        {"sRabatEdWartMaksWart", &e.WartMaksWart}, {"sRabatEdRadioRabatOd", &e.RadioRabatOd},
        {"sRabatEdRadioItemIlosc", &e.RadioItemIlosc}, {"sRabatEdRadioItemWartosc", &e.RadioItemWartosc},
        {"sRabatEdLabMinObroty", &e.LabMinObroty}, {"sRabatEdLabPzyrostObrotow", &e.LabPzyrostObrotow},
        {"sRabatEdCheckBoxSumujStalyZmienny", &e.CheckBoxSumujStalyZmienny},
        {"sRabatEdTypItemPaliwa", &e.TypItemPaliwa}, {"sRabatEdTypItemArtykuly", &e.TypItemArtykuly},
        {"sRabatEdTypItemPPN", &e.TypItemPPN}, {"sRabatEdTypItemUslugi", &e.TypItemUslugi}};
    for (const auto &[key, value] : dlg)
        *value = m->GetConstTxt(QStringLiteral("dlgEditRabat"), QString::fromLatin1(key), *value);
}

// --- the dialog ---

bool TfEditRabat::Zatwierdz(Pole *fokus) const
{
    // Compares every field with what Ustaw was given. This refusal returns before the checks and
    // leaves 'fokus' untouched, so a caller should give it a starting value.
    if (Wartosci == m_dane) {
        blad(EditRabatTeksty().Rabaty, QStringLiteral("Nie wprowadzono zmian do zatwierdzenia !!!"));
        return false;
    }
    const TRabatWartosci &w = Wartosci;
    const Currency zero;
    struct Check { bool failed; Pole pole; const char *text; };
    // The order matters: each failure overwrites 'fokus', so the last failing entry decides where
    // the cursor goes. The percentage limits look at the Proc flags alone, not at whether that
    // part is switched on; an unused part left at zero passes them. For example, a variable
    // discount with step 10, maximum 5 and a nonzero turnover step fails the maximum check and
    // sets ZmiennyMax.
    const Check checks[] = {
        // A group or item definition without its target would be stored with PozTowID 0.
        {w.ItemTyp == kRabatNaPozTow && w.ItemID == 0, Cel, "Nie wybrano pozycji towarowej!"},
        {w.ItemTyp == kRabatNaGrupe && w.ItemID == 0, Cel, "Nie wybrano grupy towarowej!"},
        {w.RabatStalyON && w.RabatStalyWartosc == zero, StalyWartosc, "Wartość rabatu nie może być równa 0 !"},
        {w.RabatZmiennyON && w.ObrotyDelta == zero, ObrotyDelta,
         "Wartość przyrostu obrotów powodująca zmianę rabatu nie może być równa 0 !"},
        {w.RabatZmiennyON && w.RabatZmiennyWartosc == zero, ZmiennyWartosc,
         "Wartość przyrostowa rabatu zmiennego nie może być równa 0 !"},
        {w.RabatZmiennyON && w.RabatZmiennyWartosc > w.RabatZmiennyMax, ZmiennyMax,
         "Wartość maksymalna rabatu zmiennego nie może być mniejsza od wartości przyrostowej rabatu zmiennego !"},
        {w.RabatZmiennyProc && !(w.RabatZmiennyWartosc < k100), ZmiennyWartosc,
         "Wartość przyrostowa rabatu zmiennego musi być mniejsza niż 100 % !"},
        {w.RabatZmiennyProc && !(w.RabatZmiennyMax < k100), ZmiennyMax,
         "Wartość maksymalna rabatu zmiennego musi być mniejsza niż 100 % !"},
        {w.RabatStalyProc && !(w.RabatStalyWartosc < k100), StalyWartosc,
         "Wartość rabatu stałego musi być mniejsza niż 100 % !"}};
    bool ok = true;
    for (const Check &c : checks) {
        if (!c.failed)
            continue;
        blad(kBlad, QString::fromUtf8(c.text));
        if (fokus)
            *fokus = c.pole;
        ok = false;
    }
    return ok;
}

// --- the description ---

QString OpisRabatu(const TRabatDef &r)
{
    const TekstyFrameRabaty &t = FrameRabatyTeksty();
    QString s;
    if (r.Typ == kRabatNaTyp) {
        const QString n = nazwaTypu(r.PozTowID);
        if (!n.isEmpty())
            s = n + QStringLiteral("   ");
    } else {
        s = r.Nazwa + QStringLiteral("   ");
    }
    // One unit serves both parts, chosen by the fixed part's flag; SetRabatProc keeps the two
    // flags equal in the dialog.
    const QString jednostka = r.RabatProcentowy ? t.Txtproc : t.Txtzljm;
    if (r.RabatStalyOn)
        s += liczba(WartoscRabatu(r.RabatWartosc)) + QLatin1Char(' ') + jednostka;
    if (r.RabatStalyOn && r.RabatZmiennyOn)
        s += r.SumowacRabaty ? QStringLiteral("  +  ") : QStringLiteral("  ") + t.Txtalbo + QStringLiteral("  ");
    if (r.RabatZmiennyOn) {
        // The turnover unit is separate from the discount unit: quantity when ObrotyIloscOn is
        // set, otherwise money. Start and step are printed without the WartoscRabatu conversion.
        const QString obroty = r.ObrotyIloscOn ? t.Txtjm : t.Txtzl;
        s += liczba(WartoscRabatu(r.RabatZmiennyWartosc)) + QLatin1Char(' ') + jednostka;
        s += QLatin1Char(' ') + t.Txtod + QLatin1Char(' ') + liczba(r.ObrotyStart) + QLatin1Char(' ') + obroty;
        s += QStringLiteral(" co ") + liczba(r.ObrotyDelta) + QLatin1Char(' ') + obroty;
    }
    // Longer descriptions are cut off at 255 characters.
    return s.left(255);
}

// --- the frame ---

TfrmRabaty::TfrmRabaty(QSqlDatabase db) : m_db(std::move(db))
{
    // An invalid connection is replaced by the main data module's session, when that module
    // exists. This is what the default argument relies on.
    if (!m_db.isValid() && db::dmMainODAC)
        m_db = db::dmMainODAC->GetSession();
    WczytajTekstyRabaty();
}

// The list's value also indexes m_rows, m_dirty and m_current, while the result here is the typ
// stored in the table: Grupy gives 3, PozTow 2 and Typy 102.
int TfrmRabaty::TypListy(Lista l)
{
    return l == Grupy ? kRabatNaGrupe : l == PozTow ? kRabatNaPozTow : kRabatNaTyp;
}

// On open lists this reads the new customer's rows at once and discards cached changes not yet
// written, so call Zapisz first to keep them. On closed lists the number is just remembered for
// the next opening. SetKontrahTyp works the same way.
void TfrmRabaty::SetKontrahID(int id)
{
    m_kontrahId = id;
    if (m_open)
        OpenDataSources();
}

void TfrmRabaty::SetKontrahTyp(int typ)
{
    m_kontrahTyp = typ;
    if (m_open)
        OpenDataSources();
}

void TfrmRabaty::SetCachedUpdates(bool on)
{
    // Pending changes are written while the old mode still holds, since nothing would collect them
    // after caching is turned off. If Zapisz throws, the mode stays as it was.
    if (m_cached && m_open)
        Zapisz();
    m_cached = on;
}

void TfrmRabaty::OpenDataSources()
{
    m_deleted.clear();
    for (Lista l : {Grupy, PozTow, Typy})
        otworz(l);
    // Set after all three loads, so a load that throws does not mark closed lists as open.
    m_open = true;
}

// Forgets pending cached changes without writing them. The customer stays set, so OpenDataSources
// can read the same definitions again.
void TfrmRabaty::CloseDataSources()
{
    for (Lista l : {Grupy, PozTow, Typy}) {
        m_rows[l].clear();
        m_dirty[l].clear();
        m_current[l] = -1;
    }
    m_deleted.clear();
    m_open = false;
}

// Replaces the whole list with the stored rows, which also clears its dirty flags and moves the
// selection to the first row, or to -1 when there is none. Callers that want to keep the selection
// must restore it afterwards.
void TfrmRabaty::otworz(Lista l)
{
    static const char *const kSelect = "select r.*, %1 as nazwa from rabaty r %2"
                                       " where r.typ = :typ and r.kontrahtyp = :kt and r.kontrahid = :kid order by %3";
    QString sql;
    switch (l) {
    case Grupy:
        // The inner join supplies the name to show and sort by; a definition whose group no longer
        // exists is therefore not listed. The item list behaves alike.
        sql = QString::fromLatin1(kSelect).arg(QStringLiteral("g.nazwa"), QStringLiteral("join grupypoztow g on g.id = r.poztowid"),
                                                QStringLiteral("g.nazwa, r.id"));
        break;
    case PozTow:
        sql = QString::fromLatin1(kSelect).arg(QStringLiteral("p.nazwa"), QStringLiteral("join poztow p on p.id = r.poztowid"),
                                                QStringLiteral("p.nazwa, r.id"));
        break;
    case Typy:
        // Kinds of goods have no table to join here, so the name stays blank and OpisRabatu takes
        // it from the code in poztowid.
        sql = QString::fromLatin1(kSelect).arg(QStringLiteral("''"), QString(), QStringLiteral("r.poztowid, r.id"));
        break;
    }
    db::SqlQuery q(m_db, sql);
    q.bind(QStringLiteral(":typ"), TypListy(l));
    q.bind(QStringLiteral(":kt"), m_kontrahTyp);
    q.bind(QStringLiteral(":kid"), m_kontrahId);
    q.run();
    m_rows[l].clear();
    while (q.next()) {
        TRabatDef r;
        r.ID = q.integer(QStringLiteral("id"));
        r.PozTowID = q.integer(QStringLiteral("poztowid"));
        r.Typ = int(q.integer(QStringLiteral("typ")));
        r.KontrahID = q.integer(QStringLiteral("kontrahid"));
        r.KontrahTyp = int(q.integer(QStringLiteral("kontrahtyp")));
        // Flags are stored as numbers, and a value other than 1 reads as false.
        r.SumowacRabaty = q.integer(QStringLiteral("sumowacrabaty")) == 1;
        r.RabatStalyOn = q.integer(QStringLiteral("rabatstalyon")) == 1;
        r.RabatProcentowy = q.integer(QStringLiteral("rabatprocentowy")) == 1;
        r.RabatZmiennyOn = q.integer(QStringLiteral("rabatzmiennyon")) == 1;
        r.RabatZmiennyProcentowy = q.integer(QStringLiteral("rabatzmiennyprocentowy")) == 1;
        r.ObrotyIloscOn = q.integer(QStringLiteral("obrotyiloscon")) == 1;
        r.RabatWartosc = q.currency(QStringLiteral("rabatwartosc"));
        r.RabatZmiennyWartosc = q.currency(QStringLiteral("rabatzmiennywartosc"));
        r.RabatWartoscMax = q.currency(QStringLiteral("rabatwartoscmax"));
        r.ObrotyStart = q.currency(QStringLiteral("obrotystart"));
        r.ObrotyDelta = q.currency(QStringLiteral("obrotydelta"));
        r.ObrotyOkres = int(q.integer(QStringLiteral("obrotyokres")));
        r.Nazwa = q.text(QStringLiteral("nazwa"));
        r.RabDesc = OpisRabatu(r);
        m_rows[l] << r;
    }
    m_dirty[l] = QList<bool>(m_rows[l].size(), false);
    m_current[l] = m_rows[l].isEmpty() ? -1 : 0;
}

void TfrmRabaty::Odswiez(Lista l)
{
    // The selection is remembered by ID because a row's index can change when the list is sorted
    // again. If the row is gone, the choice made by otworz stands.
    const int c = m_current[l];
    const qint64 id = c >= 0 && c < m_rows[l].size() ? m_rows[l][c].ID : 0;
    otworz(l);
    for (int i = 0; i < m_rows[l].size(); ++i)
        if (m_rows[l][i].ID == id)
            m_current[l] = i;
}

void TfrmRabaty::Nowy(Lista l)
{
    if (!m_open || !edytujRabat)
        return;
    TfEditRabat d;
    TRabatWartosci w;
    w.ItemTyp = TypListy(l);
    d.Ustaw(w);
    // Turnover by quantity can be chosen for a single item, not for a group or a kind of goods.
    d.CanEditObrotyIlosc = l == PozTow;
    if (edytujRabat(d))
        ZapiszRabat(l, d.Wartosci);
}

void TfrmRabaty::Edytuj(Lista l)
{
    const int c = m_current[l];
    if (!m_open || !edytujRabat || c < 0 || c >= m_rows[l].size())
        return;
    // This reference points into the list that ZapiszRabat changes or reloads, so it must not be
    // used after the dialog returns.
    const TRabatDef &r = m_rows[l][c];
    TRabatWartosci w;
    w.ItemTyp = TypListy(l);
    w.ItemID = r.PozTowID;
    w.SumowacRabaty = r.SumowacRabaty;
    w.RabatStalyON = r.RabatStalyOn;
    // Stored hundredths become what the user reads: 1250 is shown as 12.5. ZapiszRabat turns it
    // back with ZapisRabatu.
    w.RabatStalyWartosc = WartoscRabatu(r.RabatWartosc);
    w.RabatStalyProc = r.RabatProcentowy;
    w.RabatZmiennyON = r.RabatZmiennyOn;
    w.RabatZmiennyWartosc = WartoscRabatu(r.RabatZmiennyWartosc);
    w.RabatZmiennyProc = r.RabatZmiennyProcentowy;
    // Stored in hundredths like the other amounts, so read back the same way.
    w.RabatZmiennyMax = WartoscRabatu(r.RabatWartoscMax);
    w.ObrotyIlosc = l == PozTow && r.ObrotyIloscOn;
    w.ObrotyStart = r.ObrotyStart;
    w.ObrotyDelta = r.ObrotyDelta;
    w.ObrotyOkres = r.ObrotyOkres;
    TfEditRabat d;
    d.Ustaw(w);
    // The target is locked because ZapiszRabat finds the row by target, not by ID; another target
    // would write to a different row and leave this one as it was.
    d.CanEditItemID = false;
    d.CanEditObrotyIlosc = l == PozTow;
    if (edytujRabat(d))
        ZapiszRabat(l, d.Wartosci);
}

void TfrmRabaty::Dwuklik(Lista l)
{
    if (m_rows[l].isEmpty())
        Nowy(l);
    else
        Edytuj(l);
}

bool TfrmRabaty::ZapiszRabat(Lista l, const TRabatWartosci &w)
{
    if (!m_open)
        return false;
    // Repeats the target check of Zatwierdz, since this method is public and can be called without
    // the dialog.
    if ((l != Typy && w.ItemID == 0)) {
        blad(kBlad, l == PozTow ? QStringLiteral("Nie wybrano pozycji towarowej!") : QStringLiteral("Nie wybrano grupy towarowej!"));
        return false;
    }
    // A list holds one definition per target as far as saving goes: "new" for a target already
    // listed overwrites that row. If several rows share the target, the last one is taken.
    int index = -1;
    for (int i = 0; i < m_rows[l].size(); ++i)
        if (m_rows[l][i].PozTowID == w.ItemID)
            index = i;
    // Starting from the existing row keeps its ID and name, and the ID is what makes zapiszWiersz
    // update instead of insert. The work is done on a copy, so the list stays unchanged if the
    // write fails.
    TRabatDef r = index >= 0 ? m_rows[l][index] : TRabatDef{};
    r.KontrahTyp = m_kontrahTyp;
    r.KontrahID = m_kontrahId;
    r.Typ = TypListy(l);
    r.PozTowID = w.ItemID;
    r.SumowacRabaty = w.SumowacRabaty;
    r.RabatStalyOn = w.RabatStalyON;
    r.RabatProcentowy = w.RabatStalyProc;
    r.RabatWartosc = ZapisRabatu(w.RabatStalyWartosc);
    r.RabatZmiennyOn = w.RabatZmiennyON;
    r.RabatZmiennyProcentowy = w.RabatZmiennyProc;
    r.RabatZmiennyWartosc = ZapisRabatu(w.RabatZmiennyWartosc);
    r.RabatWartoscMax = ZapisRabatu(w.RabatZmiennyMax);
    r.ObrotyIloscOn = w.ObrotyIlosc;
    r.ObrotyStart = w.ObrotyStart;
    r.ObrotyDelta = w.ObrotyDelta;
    r.ObrotyOkres = w.ObrotyOkres;

    if (m_cached) {
        // No reload follows in cached mode, so a new row's name must be fetched here for the
        // description. A kind of goods needs none, and an existing row already has its own.
        if (index < 0 && l != Typy) {
            const auto n = db::SqlQuery::scalar(m_db, l == Grupy ? QStringLiteral("select nazwa from grupypoztow where id = :id")
                                                                 : QStringLiteral("select nazwa from poztow where id = :id"),
                                                {{QStringLiteral(":id"), r.PozTowID}});
            r.Nazwa = n ? n->toString() : QString();
        }
        r.RabDesc = OpisRabatu(r);
        if (index < 0) {
            m_rows[l] << r;
            m_dirty[l] << true;
            index = int(m_rows[l].size()) - 1;
        } else {
            m_rows[l][index] = r;
            m_dirty[l][index] = true;
        }
        m_current[l] = index;
        // True here means accepted into the list; the database is not written until Zapisz.
        return true;
    }
    try {
        db::Transaction tx = db::Transaction::begin(m_db);
        zapiszWiersz(r);
        tx.commitOrThrow();
    } catch (const db::DbException &e) {
        blad(kBlad, QString::fromStdString(e.what()));
        Odswiez(l);
        return false;
    }
    otworz(l);
    // The reload has reset the selection, so the saved row is found again by ID; for a new row
    // that is the ID zapiszWiersz has just filled in.
    for (int i = 0; i < m_rows[l].size(); ++i)
        if (m_rows[l][i].ID == r.ID)
            m_current[l] = i;
    return true;
}

// Runs inside a transaction opened by the caller and lets database errors through. A positive ID
// updates that row; otherwise a row is inserted and its new ID is stored in 'r'.
void TfrmRabaty::zapiszWiersz(TRabatDef &r)
{
    db::SqlQuery q(m_db);
    if (r.ID > 0) {
        // With nowait, a row locked by another session gives an error at once instead of making
        // the user wait.
        db::SqlQuery lock(m_db, QStringLiteral("select id from rabaty where id = :id for update nowait"));
        lock.bind(QStringLiteral(":id"), r.ID);
        lock.run();
        q.prepare(QStringLiteral("update rabaty set (%1) = (%2) where id = :id")
                      .arg(QLatin1String(kKolumny), QLatin1String(kWartosci)));
        q.bind(QStringLiteral(":id"), r.ID);
    } else {
        q.prepare(QStringLiteral("insert into rabaty (id, %1) values (0, %2) returning id")
                      .arg(QLatin1String(kKolumny), QLatin1String(kWartosci)));
    }
    q.bind(QStringLiteral(":sumowacrabaty"), int(r.SumowacRabaty));
    q.bind(QStringLiteral(":rabatstalyon"), int(r.RabatStalyOn));
    q.bind(QStringLiteral(":rabatprocentowy"), int(r.RabatProcentowy));
    q.bind(QStringLiteral(":rabatwartosc"), r.RabatWartosc);
    q.bind(QStringLiteral(":rabatzmiennyon"), int(r.RabatZmiennyOn));
    q.bind(QStringLiteral(":rabatzmiennyprocentowy"), int(r.RabatZmiennyProcentowy));
    // An integer column: the whole hundredths the editor keeps.
    q.bind(QStringLiteral(":rabatzmiennywartosc"), CurrRawToInt(r.RabatZmiennyWartosc));
    q.bind(QStringLiteral(":obrotyiloscon"), int(r.ObrotyIloscOn));
    q.bind(QStringLiteral(":obrotystart"), r.ObrotyStart);
    q.bind(QStringLiteral(":obrotydelta"), r.ObrotyDelta);
    q.bind(QStringLiteral(":obrotyokres"), r.ObrotyOkres);
    q.bind(QStringLiteral(":rabatwartoscmax"), r.RabatWartoscMax);
    q.bind(QStringLiteral(":poztowid"), r.PozTowID);
    q.bind(QStringLiteral(":typ"), r.Typ);
    q.bind(QStringLiteral(":kontrahid"), r.KontrahID);
    q.bind(QStringLiteral(":kontrahtyp"), r.KontrahTyp);
    q.run();
    // The insert returns the ID the database stored, which replaces the 0 sent.
    if (r.ID <= 0 && q.next())
        r.ID = q.integer(0);
}

void TfrmRabaty::usunWiersz(qint64 id)
{
    db::SqlQuery lock(m_db, QStringLiteral("select id from rabaty where id = :id for update nowait"));
    lock.bind(QStringLiteral(":id"), id);
    lock.run();
    db::SqlQuery d(m_db, QStringLiteral("delete from rabaty where id = :id"));
    d.bind(QStringLiteral(":id"), id);
    d.run();
}

void TfrmRabaty::Usun(Lista l)
{
    const int c = m_current[l];
    if (!m_open || c < 0 || c >= m_rows[l].size())
        return;
    if (prompt().message(nullptr, Prompt::Question, QStringLiteral("Usuń rabat"), QStringLiteral("Czy chcesz usunąć rabat ?"),
                         Prompt::Yes | Prompt::No) != Prompt::Yes)
        return;
    const qint64 id = m_rows[l][c].ID;
    if (m_cached) {
        // A row added in cached mode and never written has ID 0, so dropping it from the list is
        // enough.
        if (id > 0)
            m_deleted << id;
        // Rows and dirty flags are matched by index, so both must lose the same position.
        m_rows[l].removeAt(c);
        m_dirty[l].removeAt(c);
        // Stays at the same position, or moves to the new last row: removing index 2 of three rows
        // selects 1, and removing the only row gives -1.
        m_current[l] = qMin(c, int(m_rows[l].size()) - 1);
        return;
    }
    try {
        db::Transaction tx = db::Transaction::begin(m_db);
        usunWiersz(id);
        tx.commitOrThrow();
    } catch (const db::DbException &e) {
        blad(kBlad, QString::fromStdString(e.what()));
    }
    // Reached after success and after a shown error alike, so the list matches what is stored.
    Odswiez(l);
}

// Unlike the immediate save and delete, this does not catch database errors; they reach the caller
// with the pending changes still in place.
void TfrmRabaty::Zapisz()
{
    if (!m_open)
        return;
    db::Transaction tx = db::Transaction::begin(m_db);
    // Deletions go first, so a definition removed and then created again for the same target is
    // deleted under its old ID before the new row is inserted.
    for (qint64 id : std::as_const(m_deleted))
        usunWiersz(id);
    // Writes from a copy because zapiszWiersz fills in new IDs. If a later row fails, m_rows still
    // has ID 0 for the new ones and they remain dirty, so the next attempt inserts them again
    // rather than updating rows that were never committed.
    std::array<QList<TRabatDef>, 3> rows = m_rows;
    for (Lista l : {Grupy, PozTow, Typy})
        for (int i = 0; i < rows[l].size(); ++i)
            if (m_dirty[l].value(i))
                zapiszWiersz(rows[l][i]);
    tx.commitOrThrow();
    // Cleared after the commit, so a failure keeps the list of deletions. The reloads below bring
    // in the new IDs and reset the dirty flags.
    m_deleted.clear();
    for (Lista l : {Grupy, PozTow, Typy})
        Odswiez(l);
}

} // namespace vask::discounts
