/*
 * Fills the monthly D1 printout from the queries of a TdmD1 that Open makes and Close drops.
 * SkipBlock sets a block's parameters and opens its queries, NextBlockRecord moves to the next
 * line and closes them after the last, and GetField reads the rows they stand on. In the three
 * balance blocks a listing query drives the lines; the krok methods line the value queries up with
 * it by key and add the line to the shared sums m_s. Entering the next balance block clears those
 * sums, so totals have to be printed before that.
 */
#include "reports/stock/d1.h"

#include "core/settings/stationvars.h"
#include "core/ui/numericeditlogic.h"
#include "core/util/textfilelines.h"
#include "db/session/apptools.h"
#include "print/printpaths.h"
#include "print/templatetokens.h"
#include "print/vorbenk.h"

#include <QLoggingCategory>

namespace vask::reports {

Q_LOGGING_CATEGORY(lcD1, "vask.reports.d1")

namespace {

QString d1S(const char *t) { return QString::fromLatin1(t); }

// Litres, prices and gross values share this one format.
QString d1Kwota(Currency c) { return numtext::formatCurrency(c, QStringLiteral(",0.00")); }

// The token table is built with the source pointer, so the source has to exist first. All three
// objects go back to the caller as raw pointers.
quint16 D1Temp(quint16 id, const TPrintTempContext &c, TPrintSource *&s, TTextFileLines *&image, TTemplateTokens *&tokens)
{
    s = new TD1Source(id, c.Printer);
    image = new TTextFileLines(PTFileOrBuiltIn(QStringLiteral("D1.IMA"), QStringLiteral(":/vask/templates/")));
    tokens = new TTemplateTokens(s, PTFileOrBuiltIn(QStringLiteral("D1.TOK"), QStringLiteral(":/vask/templates/")));
    return 0;
}

} // namespace

// One environment for the whole process, made on first use. Open and SkipBlock read it when they
// run, so a change reaches later prints without further setup.
TD1Env &D1Env()
{
    static TD1Env env;
    return env;
}

TD1Source::TD1Source(quint16 templateID, TTemplatePrinter *printer) : TPrintSource(templateID, printer) {}

TD1Source::~TD1Source() = default;

// A null record leaves the month as it was, 0 in a new source, and Open turns that into result
// code 1. The record is copied, so the caller needs it only for this call.
bool TD1Source::SetParams(void *record)
{
    if (record)
        m_p = *static_cast<const TParamD1 *>(record);
    return true;
}

void TD1Source::Open()
{
    m_bezGrupy = false;
    UkladPolWspolnych uklad;
    // These are the field numbers handed to the common fields, which GetField asks before its own.
    uklad.Operator = 10;
    uklad.MiejsceIData = 0;
    uklad.Uzytkownik = 40;
    uklad.Okres = {{20, MomentOkresu::Poczatek, QStringLiteral("dd.mm.yyyy hh:nn")},
                   {30, MomentOkresu::Koniec, QStringLiteral("dd.mm.yyyy hh:nn")}};
    m_pola = std::make_unique<PolaWspolne>(uklad, D1Env().pola);
    m_dm = std::make_unique<TdmD1>(db::TAppDBTools::session(D1Env().db));
    // A month such as 0 or 13 gets code 1 here and never reaches the period lookup.
    if (m_p.Month < 1 || m_p.Month > 12)
        m_bladOkresu = 1;
    else
        m_bladOkresu = m_dm->ResolveMonthPeriod(m_p.Month, m_p.Year, m_okres);
    if (m_bladOkresu != 0) {
        Printer()->SetResultCode(quint16(m_bladOkresu));
        return;
    }
    m_pola->UstawOkres(m_okres.DataOd, m_okres.DataDo);
}

// The block and field methods dereference m_dm, so none of them may run after this until the next
// Open.
void TD1Source::Close() { m_dm.reset(); }

// Opens the queries as a set: if one throws or stays inactive, the whole set is closed again, so
// that no block runs on half its data. The loop goes on after a failure, so that each query that
// throws gets its own warning. The result and 'otwarte' carry the same value.
bool TD1Source::otworz(std::initializer_list<TZapytanieRaportu *> zapytania, bool &otwarte)
{
    otwarte = true;
    for (TZapytanieRaportu *q : zapytania) {
        try {
            q->Open();
        } catch (const std::exception &e) {
            qCWarning(lcD1) << "D1:" << q->Nazwa() << e.what();
            otwarte = false;
        }
        if (!q->Active())
            otwarte = false;
    }
    if (!otwarte)
        for (TZapytanieRaportu *q : zapytania)
            q->Close();
    return otwarte;
}

// Locate can hit in one value query and miss in another. Comparing the key again keeps a query
// that stands on some other line's row from lending its amount to this one; the line gets 0
// instead.
Currency TD1Source::dopasowana(const TZapytanieRaportu &q, const QString &klucz, qint64 id, const QString &kolumna)
{
    if (q.Eof() || q.Integer(klucz) != id)
        return {};
    return q.Kwota(kolumna);
}

// Key 0 stands for the goods without a group, the same value krokGrupy looks for.
qint64 TD1Source::idGrupyLinii() const { return m_bezGrupy ? 0 : m_dm->squGrupa.Integer(d1S("id")); }

// Finds the first fuel, from the current row of squPozTowPal on, that has a row in at least one of
// the five quantity queries, and adds it to m_s. It does not leave the current row first, so the
// caller has to call Next between lines, or the same fuel is added twice. A fuel is summed when it
// is reached, before it is printed: with closing stocks of 400 and 250 litres, Zamkniecie is 400
// during the first line and 650 during the second.
bool TD1Source::krokPaliwa()
{
    TdmD1 &d = *m_dm;
    TZapytanieRaportu *ilosci[] = {&d.squBeginPal, &d.squEndPal, &d.squDostPalZb, &d.squRozchPalZb, &d.squInwentPalZb};
    const QString klucz = d1S("poztowid");
    for (; !d.squPozTowPal.Eof(); d.squPozTowPal.Next()) {
        const qint64 id = d.squPozTowPal.Integer(d1S("id"));
        bool jest = false;
        // Locate stands left of || so that it runs for each query; the other way round, the first
        // hit would stop the rest from being moved to this fuel.
        for (TZapytanieRaportu *q : ilosci)
            jest = q->Locate(klucz, id) || jest;
        if (!jest)
            continue;
        const QString il = d1S("ilosc");
        m_s.Otwarcie += dopasowana(d.squBeginPal, klucz, id, il);
        m_s.Zamkniecie += dopasowana(d.squEndPal, klucz, id, il);
        m_s.Dostawy += dopasowana(d.squDostPalZb, klucz, id, il);
        m_s.Sprzedaz += dopasowana(d.squRozchPalZb, klucz, id, il);
        m_s.Inwentaryzacja += dopasowana(d.squInwentPalZb, klucz, id, il);
        return true;
    }
    return false;
}

// Adds one line of gross values to m_s, for groups and fuels alike. The discount comes from the
// sales row: 110.00 in bezrabatu against 100.00 in wartbrutto adds 10.00 to Rabaty. Without a
// matching sales row both are 0, and so is the discount.
void TD1Source::dodajWartosci(TZapytanieRaportu &begin, TZapytanieRaportu &end, TZapytanieRaportu &dost, TZapytanieRaportu &rozch,
                              TZapytanieRaportu &inw, TZapytanieRaportu &przec, const QString &klucz, qint64 id)
{
    const QString w = d1S("wartbrutto");
    m_s.Otwarcie += dopasowana(begin, klucz, id, w);
    m_s.Zamkniecie += dopasowana(end, klucz, id, w);
    m_s.Dostawy += dopasowana(dost, klucz, id, w);
    const Currency sprzedaz = dopasowana(rozch, klucz, id, w);
    m_s.Sprzedaz += sprzedaz;
    m_s.Rabaty += dopasowana(rozch, klucz, id, d1S("bezrabatu")) - sprzedaz;
    m_s.Inwentaryzacja += dopasowana(inw, klucz, id, w);
    m_s.Przeceny += dopasowana(przec, klucz, id, w);
}

// Walks the groups as krokPaliwa walks the fuels, then tries key 0 for goods without a group. With
// groups 4 and 7 both in use, successive calls yield 4, 7 and then key 0 if a value query has such
// a row. m_bezGrupy is set even when that last search finds nothing, and tells NextBlockRecord
// that no line can follow.
bool TD1Source::krokGrupy()
{
    TdmD1 &d = *m_dm;
    TZapytanieRaportu *grupy[] = {&d.squBegin, &d.squEnd, &d.squDostZb, &d.squRozchZb, &d.squInwentZb, &d.squPrzeceny};
    const QString klucz = d1S("grupaid");
    for (; !d.squGrupa.Eof(); d.squGrupa.Next()) {
        const qint64 id = d.squGrupa.Integer(d1S("id"));
        bool jest = false;
        for (TZapytanieRaportu *q : grupy)
            jest = q->Locate(klucz, id) || jest;
        if (jest) {
            dodajWartosci(d.squBegin, d.squEnd, d.squDostZb, d.squRozchZb, d.squInwentZb, d.squPrzeceny, klucz, id);
            return true;
        }
    }
    m_bezGrupy = true;
    bool jest = false;
    for (TZapytanieRaportu *q : grupy)
        jest = q->Locate(klucz, 0) || jest;
    if (jest)
        dodajWartosci(d.squBegin, d.squEnd, d.squDostZb, d.squRozchZb, d.squInwentZb, d.squPrzeceny, klucz, 0);
    return jest;
}

// The gross-value counterpart of krokPaliwa, with its lines from squPal and the key in ptid.
// Unlike the litre balance it also sums discounts and Przeceny.
bool TD1Source::krokWartosciPaliw()
{
    TdmD1 &d = *m_dm;
    TZapytanieRaportu *wartosci[] = {&d.squBeginWPal,   &d.squEndWPal,      &d.squDostWPalZb,
                                &d.squRozchWPalZb, &d.squInwentWPalZb, &d.squPrzecenyWPal};
    const QString klucz = d1S("ptid");
    for (; !d.squPal.Eof(); d.squPal.Next()) {
        const qint64 id = d.squPal.Integer(d1S("id"));
        bool jest = false;
        for (TZapytanieRaportu *q : wartosci)
            jest = q->Locate(klucz, id) || jest;
        if (jest) {
            dodajWartosci(d.squBeginWPal, d.squEndWPal, d.squDostWPalZb, d.squRozchWPalZb, d.squInwentWPalZb,
                          d.squPrzecenyWPal, klucz, id);
            return true;
        }
    }
    return false;
}

// Closes the queries but leaves m_s alone, so the totals can still be read after the last line.
void TD1Source::zamknijPaliwa()
{
    TdmD1 &d = *m_dm;
    for (TZapytanieRaportu *q : {&d.squBeginPal, &d.squEndPal, &d.squDostPalZb, &d.squRozchPalZb, &d.squInwentPalZb,
                            &d.squPozTowPal})
        q->Close();
}

void TD1Source::zamknijGrupy()
{
    TdmD1 &d = *m_dm;
    for (TZapytanieRaportu *q : {&d.squGrupa, &d.squBegin, &d.squEnd, &d.squDostZb, &d.squRozchZb, &d.squInwentZb,
                            &d.squPrzeceny})
        q->Close();
}

void TD1Source::zamknijWartosciPaliw()
{
    TdmD1 &d = *m_dm;
    for (TZapytanieRaportu *q : {&d.squBeginWPal, &d.squEndWPal, &d.squDostWPalZb, &d.squRozchWPalZb, &d.squInwentWPalZb,
                            &d.squPrzecenyWPal, &d.squPal})
        q->Close();
}

// True leaves the block out; block 100 and numbers not handled here get false and are printed. The
// sums are cleared before the queries are opened, so that totals printed after a failed opening
// show 0.00 and not the previous block's figures.
bool TD1Source::SkipBlock(const TBlockToken &token)
{
    TdmD1 &d = *m_dm;
    // The underscore is there because do is a C++ keyword.
    const QString od = d1S("pDataOd"), do_ = d1S("pDataDo"), id = d1S("pID");
    bool otwarte = false;
    if (IsBlock(token, 10)) {
        d.squDostPal.SetParam(od, m_okres.DataOd);
        d.squDostPal.SetParam(do_, m_okres.DataDo);
        m_sumaDostaw = Currency();
        if (!otworz({&d.squDostPal}, otwarte))
            return true;
        m_paliwoDostawy = d.squDostPal.Integer(d1S("poztowid"));
        return false;
    }
    if (IsBlock(token, 200)) {
        m_s = {};
        // The stocks at the two ends of the period are picked by id, the movements between them by
        // date.
        d.squBeginPal.SetParam(id, m_okres.OdD5ID);
        d.squEndPal.SetParam(id, m_okres.DoD5ID);
        for (TZapytanieRaportu *q : {&d.squDostPalZb, &d.squRozchPalZb, &d.squInwentPalZb}) {
            q->SetParam(od, m_okres.DataOd);
            q->SetParam(do_, m_okres.DataDo);
        }
        if (!otworz({&d.squBeginPal, &d.squEndPal, &d.squDostPalZb, &d.squRozchPalZb, &d.squInwentPalZb,
                     &d.squPozTowPal},
                    otwarte))
            return true;
        // The result is dropped, so the block is entered even when no fuel has figures;
        // NextBlockRecord then finds squPozTowPal at its end and closes the set.
        krokPaliwa();
        return false;
    }
    if (IsBlock(token, 400)) {
        m_s = {};
        // Left set from an earlier pass, this flag would give the first group's line key 0 and end
        // the block after it.
        m_bezGrupy = false;
        d.squBegin.SetParam(id, m_okres.OdD5ID);
        d.squEnd.SetParam(id, m_okres.DoD5ID);
        for (TZapytanieRaportu *q : {&d.squDostZb, &d.squRozchZb, &d.squInwentZb, &d.squPrzeceny}) {
            q->SetParam(od, m_okres.DataOd);
            q->SetParam(do_, m_okres.DataDo);
        }
        if (!otworz({&d.squGrupa, &d.squBegin, &d.squEnd, &d.squDostZb, &d.squRozchZb, &d.squInwentZb, &d.squPrzeceny},
                    otwarte))
            return true;
        // Here too the block is entered without any figures; m_bezGrupy is then already set and
        // ends it after one line.
        krokGrupy();
        return false;
    }
    if (IsBlock(token, 600)) {
        m_s = {};
        d.squBeginWPal.SetParam(id, m_okres.OdD5ID);
        d.squEndWPal.SetParam(id, m_okres.DoD5ID);
        for (TZapytanieRaportu *q : {&d.squDostWPalZb, &d.squRozchWPalZb, &d.squInwentWPalZb, &d.squPrzecenyWPal}) {
            q->SetParam(od, m_okres.DataOd);
            q->SetParam(do_, m_okres.DataDo);
        }
        if (!otworz({&d.squBeginWPal, &d.squEndWPal, &d.squDostWPalZb, &d.squRozchWPalZb, &d.squInwentWPalZb,
                     &d.squPrzecenyWPal, &d.squPal},
                    otwarte))
            return true;
        // Unlike 200 and 400, this block is left out when it has no line. The queries have to be
        // closed here, because otherwise that happens at the end of the block in NextBlockRecord.
        if (!krokWartosciPaliw()) {
            zamknijWartosciPaliw();
            return true;
        }
        return false;
    }
    if (IsBlock(token, 666)) {
        const TD1Env &env = D1Env();
        const quint8 rodzaj = env.rodzajStacji ? env.rodzajStacji() : StationVars().Rodzaj;
        return rodzaj == 0;
    }
    return false;
}

// True ends the block, false repeats it for the record now current. Block 100 takes the rows of
// one fuel and stops on the first row of the next, from which block 10 starts its next round.
bool TD1Source::NextBlockRecord(const TBlockToken &token)
{
    TdmD1 &d = *m_dm;
    if (IsBlock(token, 10)) {
        if (!d.squDostPal.Eof())
            return false;
        d.squDostPal.Close();
        return true;
    }
    if (IsBlock(token, 100)) {
        if (d.squDostPal.Eof())
            return true;
        // The row just printed joins the running total: after a fuel's rows
        // it is the total through that fuel.
        m_sumaDostaw += d.squDostPal.Kwota(d1S("ilosc"));
        // Taken before Next, so that the row just printed is compared with the one after it; the
        // rows of a fuel must therefore be adjacent. With 1000 and 500 for fuel 3 and 2000 for
        // fuel 5, the block ends after the second and the third row, with m_sumaDostaw at 1500 and
        // 3500.
        m_paliwoDostawy = d.squDostPal.Integer(d1S("poztowid"));
        d.squDostPal.Next();
        return d.squDostPal.Eof() || d.squDostPal.Integer(d1S("poztowid")) != m_paliwoDostawy;
    }
    if (IsBlock(token, 200)) {
        if (!d.squPozTowPal.Eof()) {
            d.squPozTowPal.Next();
            if (krokPaliwa())
                return false;
        }
        zamknijPaliwa();
        return true;
    }
    if (IsBlock(token, 400)) {
        if (!m_bezGrupy) {
            // After the last group, Next puts the list at its end and krokGrupy goes straight on
            // to key 0.
            if (!d.squGrupa.Eof())
                d.squGrupa.Next();
            if (krokGrupy())
                return false;
        }
        zamknijGrupy();
        return true;
    }
    if (IsBlock(token, 600)) {
        // No test for the end is needed: the block is entered and repeated only with squPal on a
        // row that krokWartosciPaliw found.
        d.squPal.Next();
        if (krokWartosciPaliw())
            return false;
        zamknijWartosciPaliw();
        return true;
    }
    return true;
}

// Line values are read from wherever the queries stand, so they belong to the line reached by the
// latest step. A number that nothing here answers prints as empty text.
void TD1Source::GetField(TFieldToken &token)
{
    const int n = token.Number();
    if (std::optional<QString> v = m_pola->Pole(n)) {
        token.SetString(*v);
        return;
    }
    TdmD1 &d = *m_dm;
    const QString il = d1S("ilosc"), w = d1S("wartbrutto"), br = d1S("bezrabatu");
    const QString pt = d1S("poztowid"), gr = d1S("grupaid"), ptid = d1S("ptid");
    const qint64 paliwo = d.squPozTowPal.Integer(d1S("id"));
    const qint64 grupa = idGrupyLinii();
    const qint64 paliwoW = d.squPal.Integer(d1S("id"));
    switch (n) {
    case 110: token.SetString(d.squDostPal.Tekst(d1S("poztownazwa"))); return;
    case 120:
        // Without a current delivery row the day prints empty rather than as a number.
        token.SetString(d.squDostPal.Eof() ? QString() : QString::number(d.squDostPal.Integer(d1S("day"))));
        return;
    case 130: token.SetString(d.squDostPal.Tekst(d1S("inne"))); return;
    case 140: token.SetString(d1Kwota(d.squDostPal.Kwota(d1S("cenabrutto")))); return;
    case 150: token.SetString(d1Kwota(d.squDostPal.Kwota(il))); return;
    case 160: token.SetString(d1Kwota(m_sumaDostaw)); return;
    case 210: token.SetString(d.squPozTowPal.Tekst(d1S("nazwa"))); return;
    case 220: token.SetString(d1Kwota(dopasowana(d.squBeginPal, pt, paliwo, il))); return;
    case 230: token.SetString(d1Kwota(dopasowana(d.squDostPalZb, pt, paliwo, il))); return;
    case 240: token.SetString(d1Kwota(dopasowana(d.squRozchPalZb, pt, paliwo, il))); return;
    case 250: token.SetString(d1Kwota(dopasowana(d.squInwentPalZb, pt, paliwo, il))); return;
    // No quantity query supplies this column in litres, so it is a fixed 0.00; krokPaliwa likewise
    // adds nothing to the Przeceny total.
    case 260: token.SetString(d1Kwota(Currency())); return;
    case 270: token.SetString(d1Kwota(dopasowana(d.squEndPal, pt, paliwo, il))); return;
    case 320: token.SetString(d1Kwota(m_s.Otwarcie)); return;
    case 330: token.SetString(d1Kwota(m_s.Dostawy)); return;
    case 340: token.SetString(d1Kwota(m_s.Sprzedaz)); return;
    case 350: token.SetString(d1Kwota(m_s.Inwentaryzacja)); return;
    case 360: token.SetString(d1Kwota(m_s.Przeceny)); return;
    case 370: token.SetString(d1Kwota(m_s.Zamkniecie)); return;
    // The line without a group has no row in squGrupa to take a name from.
    case 410: token.SetString(m_bezGrupy ? QString() : d.squGrupa.Tekst(d1S("nazwa"))); return;
    case 420: token.SetString(d1Kwota(dopasowana(d.squBegin, gr, grupa, w))); return;
    case 430: token.SetString(d1Kwota(dopasowana(d.squDostZb, gr, grupa, w))); return;
    case 440: token.SetString(d1Kwota(dopasowana(d.squRozchZb, gr, grupa, w))); return;
    case 445:
        token.SetString(d1Kwota(dopasowana(d.squRozchZb, gr, grupa, br) - dopasowana(d.squRozchZb, gr, grupa, w)));
        return;
    case 450: token.SetString(d1Kwota(dopasowana(d.squInwentZb, gr, grupa, w))); return;
    case 460: token.SetString(d1Kwota(dopasowana(d.squPrzeceny, gr, grupa, w))); return;
    case 470: token.SetString(d1Kwota(dopasowana(d.squEnd, gr, grupa, w))); return;
    case 610: token.SetString(d.squPal.Tekst(d1S("nazwa"))); return;
    case 620: token.SetString(d1Kwota(dopasowana(d.squBeginWPal, ptid, paliwoW, w))); return;
    case 630: token.SetString(d1Kwota(dopasowana(d.squDostWPalZb, ptid, paliwoW, w))); return;
    case 640: token.SetString(d1Kwota(dopasowana(d.squRozchWPalZb, ptid, paliwoW, w))); return;
    case 645:
        token.SetString(
            d1Kwota(dopasowana(d.squRozchWPalZb, ptid, paliwoW, br) - dopasowana(d.squRozchWPalZb, ptid, paliwoW, w)));
        return;
    case 650: token.SetString(d1Kwota(dopasowana(d.squInwentWPalZb, ptid, paliwoW, w))); return;
    case 660: token.SetString(d1Kwota(dopasowana(d.squPrzecenyWPal, ptid, paliwoW, w))); return;
    case 670: token.SetString(d1Kwota(dopasowana(d.squEndWPal, ptid, paliwoW, w))); return;
    default: break;
    }
    // 520..570 and 720..770: the same totals in both ranges.
    const int r = (n >= 520 && n <= 570) ? n - 500 : (n >= 720 && n <= 770) ? n - 700 : 0;
    // 545 and 745 both come to 45, the discount, while 525 comes to 25 and prints empty. Both
    // ranges read m_s, so the balance they show is that of the balance block entered last.
    switch (r) {
    case 20: token.SetString(d1Kwota(m_s.Otwarcie)); return;
    case 30: token.SetString(d1Kwota(m_s.Dostawy)); return;
    case 40: token.SetString(d1Kwota(m_s.Sprzedaz)); return;
    case 45: token.SetString(d1Kwota(m_s.Rabaty)); return;
    case 50: token.SetString(d1Kwota(m_s.Inwentaryzacja)); return;
    case 60: token.SetString(d1Kwota(m_s.Przeceny)); return;
    case 70: token.SetString(d1Kwota(m_s.Zamkniecie)); return;
    default: token.SetString(QString()); return;
    }
}

void DodajWzorzecD1(TTemplateFactory &factory) { factory.AddBuiltIn(kD1, D1Temp); }

} // namespace vask::reports
