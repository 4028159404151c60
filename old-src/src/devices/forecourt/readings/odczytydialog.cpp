/*
 * Two logic classes decide what the reading dialogs show and store. TOdczytyDialogLogika reads the
 * texts, fuel names and fetch options once in its constructor, and from then on its two click
 * flags say which readings still count as missing when the user saves. Drawing meter cells has a
 * side effect: a flagged difference is remembered until PokazOstrzezenieRoznic reports it.
 * TEdycjaZbiornikaLogika keeps its own height and litres while the user edits, and the referenced
 * row changes only in Zatwierdz.
 */
#include "devices/forecourt/readings/odczytydialog.h"

#include "core/settings/multilangman.h"
#include "core/settings/regaccess.h"
#include "core/ui/cagridmodel.h"
#include "core/ui/numericeditlogic.h"
#include "core/util/rounding.h"
#include "db/sql/sqlquery.h"
#include "devices/forecourt/tanks/tablitrfiles.h"

namespace vask::forecourt {

namespace {

// The input is a whole number of hundredths, so 123456 stands for 1234.56.
QString setne(qint64 hundredths)
{
    return numtext::formatCurrency(Currency::fromHundredths(hundredths), QStringLiteral(",0.00"));
}

} // namespace

void TOdczytyDialogTeksty::Wczytaj()
{
    TMultiLangManager *m = MultiLangGlobal();
    // Without a language manager the texts from the member initialisers stay in place.
    if (!m)
        return;
    const QString s = QStringLiteral("dlgOdczyty");
    // The pointers into the two column lists stay valid because the lists are not resized before
    // the loop ends. The indexes follow the column numbers that KomorkaZbiornika and
    // KomorkaLicznika switch on, so a reordered column has to change in both places.
    const std::pair<const char *, QString *> keys[] = {
        {"sOdczytyCap", &Cap},
        {"sOdczytyLabZbiorniki", &LabZbiorniki},
        {"sOdczytyLabLiczniki", &LabLiczniki},
        {"sOdczytyBtnStanZbiornika", &BtnStanZbiornika},
        {"sOdczytyBtnStanLicznika", &BtnStanLicznika},
        {"sOdczytyBtnPobierzPomiaryZbiornikow", &BtnPobierzPomiaryZbiornikow},
        {"sOdczytyBtnPobierzStanyLicznikow", &BtnPobierzStanyLicznikow},
        {"sOdczytyBtnZapisz", &BtnZapisz},
        {"sOdczytyBrColZbNazwa", &KolumnyZbiornikow[0]},
        {"sOdczytyBrColZbStanEwidencyjny", &KolumnyZbiornikow[1]},
        {"sOdczytyBrColZbRoznica", &KolumnyZbiornikow[2]},
        {"sOdczytyBrColZbStanFaktycznyL", &KolumnyZbiornikow[3]},
        {"sOdczytyBrColZbStanFaktycznyMM", &KolumnyZbiornikow[4]},
        {"sOdczytyBrColLiczNrDystr", &KolumnyLicznikow[0]},
        {"sOdczytyBrColLiczNrWaz", &KolumnyLicznikow[1]},
        {"sOdczytyBrColLiczPaliwo", &KolumnyLicznikow[2]},
        {"sOdczytyBrColLiczStanEwidencyjny", &KolumnyLicznikow[3]},
        {"sOdczytyBrColLiczStanFaktyczny", &KolumnyLicznikow[4]},
        {"sOdczytyTxtNieOdczytanoLicznikowSumujacych", &NieOdczytanoLicznikow},
        {"sOdczytyTxtNieOdczytanoStanowZbiornikow", &NieOdczytanoZbiornikow}};
    for (const auto &[key, value] : keys)
        *value = m->GetConstTxt(s, QString::fromLatin1(key), *value);
}

// The module is kept by reference and has to outlive this object.
TOdczytyDialogLogika::TOdczytyDialogLogika(TModOdczyty &modul) : m_modul(modul)
{
    m_teksty.Wczytaj();
    db::SqlQuery q(modul.Session(), QStringLiteral("select id, nazwa from poztow where typpoztow = 1"));
    q.run();
    while (q.next())
        m_paliwa[qint32(q.integer(0))] = q.text(1);
    m_sondy = modul.SondyPodlaczone();
    m_total = modul.PobieranieTotal();
    // A source that cannot be fetched starts as already read, so OstrzeniaZapisu asks only for
    // readings the user can obtain with a button. With probes connected but no totalizer fetch,
    // the tank flag starts false and the meter flag true.
    KlikOdczZbiornikow = !m_sondy;
    KlikOdczLicznikow = !m_total;
    TRegAccess *g = modul.global();
    // With no registry object, differences are not signalled.
    m_roznice = g && g->ReadBool(QStringLiteral("D5"), QStringLiteral("SygnalizujRoznice"), false);
}

QString TOdczytyDialogLogika::KomorkaZbiornika(const TPozOdczytuZbiornik &row, int column) const
{
    const db::TRecOdczytyZbiorniki &r = row.Rec;
    switch (column) {
    case 0:
        return QString(r.ZbiornikNazwa);
    case 1:
        return kCellRight + setne(r.StanEwidencyjny);
    case 2:
        // Actual minus book stock, so a shortage is negative: 99500 against 100000 gives -500,
        // shown as -5.00. Widening first keeps the subtraction in 64 bits.
        return kCellRight + setne(qint64(r.StanFaktyczny) - r.StanEwidencyjny);
    case 3:
        return kCellRight + setne(r.StanFaktyczny);
    case 4:
        return kCellRight + numtext::formatCurrency(Currency::fromInt(r.StanSlupaCieczy), QStringLiteral(",0"));
    default:
        return QString();
    }
}

QString TOdczytyDialogLogika::KomorkaLicznika(const db::TRecOdczytyLiczniki &r, int column)
{
    switch (column) {
    case 0:
        return kCellCentre + QString::number(r.DystrNrUzytk);
    case 1:
        return kCellCentre + QString::number(r.WazID);
    case 2: {
        const auto it = m_paliwa.find(r.PaliwoID);
        // A fuel id outside the map gives an empty cell; find is used because operator[] would
        // insert an entry for it.
        return it == m_paliwa.end() ? QString() : it->second;
    }
    case 3:
        return kCellRight + setne(r.LicznikEwid);
    case 4:
        // Not a const method because of this branch: drawing the cell is what arms the warning.
        // With the option on, a meter of 150000 against a book value of 149900 is drawn as 1500.00
        // in brackets after the "<>" mark; with it off, the plain value is drawn and nothing is
        // remembered.
        if (m_roznice && r.Licznik != r.LicznikEwid) {
            m_roznicaWidziana = true;
            return kCellRight + QStringLiteral("<> (") + setne(r.Licznik) + QLatin1Char(')');
        }
        return kCellRight + setne(r.Licznik);
    default:
        return QString();
    }
}

bool TOdczytyDialogLogika::PokazOstrzezenieRoznic()
{
    if (!m_roznicaWidziana || !m_czyInformowac)
        return false;
    // Cleared for the life of the object, so differences drawn later bring no second warning.
    m_czyInformowac = false;
    return true;
}

bool TOdczytyDialogLogika::PoPokazaniu()
{
    // When both flags are already set there is nothing to force, and the module is not asked. If
    // WymuszOdczyty answers false the flags stay as they were, and the save warnings still apply.
    if (KlikOdczLicznikow && KlikOdczZbiornikow)
        return false;
    if (!m_modul.WymuszOdczyty())
        return false;
    KlikOdczLicznikow = KlikOdczZbiornikow = true;
    return true;
}

void TOdczytyDialogLogika::PobierzZbiorniki()
{
    // The flag takes the result of this fetch, so a failed repeat clears an earlier success and
    // brings the save warning back.
    KlikOdczZbiornikow = PobierzStanyZbiornikowZSond(m_modul, true);
}

void TOdczytyDialogLogika::PobierzLiczniki()
{
    // Unlike for the tanks, the attempt itself counts: the flag is set before the call and does
    // not depend on how it ends.
    KlikOdczLicznikow = true;
    PobierzLicznikiSumujace(m_modul, true);
}

QStringList TOdczytyDialogLogika::OstrzezeniaZapisu() const
{
    QStringList out;
    if (!KlikOdczLicznikow)
        out << m_teksty.NieOdczytanoLicznikow;
    if (!KlikOdczZbiornikow)
        out << m_teksty.NieOdczytanoZbiornikow;
    return out;
}

TEdycjaZbiornikaLogika::TEdycjaZbiornikaLogika(const QSqlDatabase &db, TPozOdczytuZbiornik &row) : m_db(db), m_row(row)
{
    m_wysokosc = row.Rec.StanSlupaCieczy;
    // Setting the litres recomputes the height: the dialog opens with the
    // litre-table height of the actual stock.
    ZmienLitry(Currency::fromHundredths(row.Rec.StanFaktyczny));
}

void TEdycjaZbiornikaLogika::ZmienWysokosc(Currency wysokosc)
{
    // The height is rounded before the lookup, so the litres belong to the height actually kept.
    m_wysokosc = ZaokrInt(wysokosc);
    m_litry = Currency::fromHundredths(ObjetoscZWysokosci(m_db, m_row.Rec.ZbiornikID, m_wysokosc));
}

void TEdycjaZbiornikaLogika::ZmienLitry(Currency litry)
{
    // The litres stay exactly as given and only the height is looked up. Neither setter calls the
    // other, so a change does not bounce back and alter the value just typed.
    m_litry = litry;
    m_wysokosc = WysokoscZObjetosci(m_db, m_row.Rec.ZbiornikID, litry.toHundredths());
}

// Takes both values as passed, with no table lookup, so a pair that does not match the litre table
// is stored as it is. Litres of 1234.56 are written as 123456.
void TEdycjaZbiornikaLogika::Zatwierdz(Currency wysokosc, Currency litry)
{
    m_wysokosc = ZaokrInt(wysokosc);
    m_litry = litry;
    m_row.Rec.StanSlupaCieczy = qint32(m_wysokosc);
    m_row.Rec.StanFaktyczny = qint32(litry.toHundredths());
}

} // namespace vask::forecourt
