/*
 * Shows a dialog for choosing a report period and hands the result to callers as two date-times. A
 * checkbox switches between two panels, one picking reports and one picking dates, each with its
 * own group of five suggestions that fill its fields. TWyborOkresuAutodata loads the stored
 * settings, then either computes the period without a window or runs TfAutoData, reads its fields
 * after acceptance and saves them. Values go into the dialog through UstawSugOkres, which has to
 * set the mode before the suggestion, because the suggestion accessors look at the checkbox to
 * find their group.
 */
#include "reports/okres/ui/fautodata.h"

#include "core/settings/multilangman.h"
#include "core/settings/regaccess.h"
#include "core/ui/dblookupcombovelox.h"
#include "core/ui/prompt.h"
#include "core/ui/vxlquery.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTimeEdit>
#include <QVBoxLayout>

namespace vask::reports {

namespace {

QString tekst(const char *key, const QString &def)
{
    // Without a language manager the built-in Polish text is used, so the dialog can be built
    // either way.
    if (TMultiLangManager *m = MultiLangGlobal())
        return m->GetConstTxt(QString::fromLatin1(kSekcjaAutodata), QString::fromLatin1(key), def);
    return def;
}

QDateTime dataICzas(const QDateEdit *d, const QTimeEdit *t) { return QDateTime(d->date(), t->time()); }

void ustaw(QDateEdit *d, QTimeEdit *t, const QDateTime &v)
{
    d->setDate(v.date());
    t->setTime(v.time());
}

// A label whose mnemonic moves to 'buddy'.
QLabel *etykieta(const QString &text, QWidget *buddy)
{
    // The label takes the buddy's parent, so the buddy should already sit in its panel when this
    // is called.
    auto *l = new QLabel(text, buddy->parentWidget());
    l->setBuddy(buddy);
    return l;
}

// A group of five items, the first two its own.
QGroupBox *grupa(QWidget *parent, QButtonGroup *&group, const QString &item0, const QString &item1)
{
    auto *box = new QGroupBox(tekst("srgOkres", QStringLiteral("Sugerowany okres")), parent);
    group = new QButtonGroup(box);
    auto *layout = new QVBoxLayout(box);
    const QString items[] = {item0, item1,
                             tekst("srgOkresOdPoczMies", QStringLiteral("&3. od początku miesiąca")),
                             tekst("srgOkresZaPoprzMies", QStringLiteral("&4. za poprzedni miesiąc")),
                             tekst("srgOkresWybReczny", QStringLiteral("&5. wybór ręczny"))};
    // The button ids follow the order of the items, so checkedId() is directly the suggestion
    // number 0-4 that is stored in the settings. Reordering the items would change the meaning of
    // values already saved.
    int id = 0;
    for (const QString &t : items) {
        auto *b = new QRadioButton(t, box);
        group->addButton(b, id++);
        layout->addWidget(b);
    }
    return box;
}

// The report number, five blanks, the date, three blanks, the time.
QString opis(const char *column)
{
    // arg() replaces both %1 markers with the same column. The coalesce keeps a report without a
    // number visible, since joining NULL with || would make the whole text NULL.
    return QStringLiteral("coalesce(numer, '') || '     ' || to_char(%1, 'YYYY-MM-DD') || '   ' || to_char(%1, 'HH24:MI')")
        .arg(QLatin1String(column));
}

} // namespace

TfAutoData::TfAutoData(const QSqlDatabase &db, const Clock &clock, QWidget *parent)
    : QDialog(parent), m_db(db), m_clock(clock)
{
    setObjectName(QStringLiteral("fAutoData"));
    setWindowTitle(tekst("sAutodataCaption", QStringLiteral("AutoData")));

    cbTyp = new QCheckBox(tekst("scbTyp", QStringLiteral("okresy związane z raportami zmianowymi")), this);
    cbTyp->setObjectName(QStringLiteral("cbTyp"));
    const QString od = tekst("slbOd", QStringLiteral("&Od"));
    const QString do_ = tekst("slbDo", QStringLiteral("&Do"));

    paRaporty = new QWidget(this);
    paRaporty->setObjectName(QStringLiteral("paRaporty"));
    qOdRap = new TVxlQuery(this);
    qOdRap->setSession(m_db);
    // Each row carries two texts, one with the start date and one with the end date, so
    // pokazOpisDo can switch the shown column without running another query.
    qOdRap->setSQL(QStringLiteral("select id, numer, dataod, datado, %1 as opis, %2 as opisdo from naglrapd5")
                       .arg(opis("dataod"), opis("datado")));
    qOdRap->setOrderBy(QStringLiteral("dataod"), QStringLiteral("id"), Qt::DescendingOrder);
    qDoRap = new TVxlQuery(this);
    qDoRap->setSession(m_db);
    qDoRap->setSQL(QStringLiteral("select id, numer, datado, %1 as opis from naglrapd5").arg(opis("datado")));
    qDoRap->setOrderBy(QStringLiteral("datado"), QStringLiteral("id"), Qt::DescendingOrder);
    lcOdRap = new TDBLookupComboVelox(paRaporty);
    lcOdRap->setObjectName(QStringLiteral("lcOdRap"));
    lcOdRap->setPlaceholderText(QStringLiteral("-"));
    lcDoRap = new TDBLookupComboVelox(paRaporty);
    lcDoRap->setObjectName(QStringLiteral("lcDoRap"));
    qOdRap->Open();
    qDoRap->Open();
    lcOdRap->setLookup(qOdRap, QStringLiteral("id"), QStringLiteral("opis"));
    lcDoRap->setLookup(qDoRap, QStringLiteral("id"), QStringLiteral("opis"));
    for (TDBLookupComboVelox *c : {lcOdRap, lcDoRap})
        c->setMinimumContentsLength(34);
    auto *raporty = new QGridLayout(paRaporty);
    raporty->setContentsMargins(0, 0, 0, 0);
    raporty->addWidget(etykieta(od, lcOdRap), 0, 0);
    raporty->addWidget(lcOdRap, 0, 1);
    raporty->addWidget(etykieta(do_, lcDoRap), 1, 0);
    raporty->addWidget(lcDoRap, 1, 1);
    raporty->addWidget(grupa(paRaporty, rgOkres, tekst("srgOkresOstRaport", QStringLiteral("&1. za ostatni raport")),
                             tekst("srgOkresOdOstRap", QStringLiteral("&2. od ostatniego raportu"))),
                       2, 0, 1, 2);

    paDaty = new QWidget(this);
    paDaty->setObjectName(QStringLiteral("paDaty"));
    edDateOd = new QDateEdit(paDaty);
    edDateDo = new QDateEdit(paDaty);
    edTimeOd = new QTimeEdit(paDaty);
    edTimeDo = new QTimeEdit(paDaty);
    for (QDateEdit *d : {edDateOd, edDateDo}) {
        d->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
        d->setCalendarPopup(true);
    }
    for (QTimeEdit *t : {edTimeOd, edTimeDo})
        t->setDisplayFormat(QStringLiteral("HH:mm:ss"));
    // Both ends start at today's midnight, a neutral value until a suggestion or UstawSugOkres
    // replaces it.
    const QDateTime now = m_clock.now();
    ustaw(edDateOd, edTimeOd, QDateTime(now.date(), QTime(0, 0)));
    ustaw(edDateDo, edTimeDo, QDateTime(now.date(), QTime(0, 0)));
    auto *daty = new QGridLayout(paDaty);
    daty->setContentsMargins(0, 0, 0, 0);
    daty->addWidget(etykieta(od, edDateOd), 0, 0);
    daty->addWidget(edDateOd, 0, 1);
    daty->addWidget(edTimeOd, 0, 2);
    daty->addWidget(etykieta(do_, edDateDo), 1, 0);
    daty->addWidget(edDateDo, 1, 1);
    daty->addWidget(edTimeDo, 1, 2);
    daty->addWidget(grupa(paDaty, rgOkresDaty,
                          tekst("srgODOkresZaPoprzDzien", QStringLiteral("&1. za poprzedni dzień")),
                          tekst("srgODOkresZaBiezDzien", QStringLiteral("&2. za bieżący dzień"))),
                    2, 0, 1, 3);

    btnOK = new QPushButton(QStringLiteral("OK"), this);
    btnOK->setDefault(true);
    btnAnuluj = new QPushButton(QStringLiteral("Anuluj"), this);
    connect(btnOK, &QPushButton::clicked, this, &TfAutoData::accept);
    connect(btnAnuluj, &QPushButton::clicked, this, &QDialog::reject);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnOK);
    buttons->addWidget(btnAnuluj);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(cbTyp);
    layout->addWidget(paRaporty);
    layout->addWidget(paDaty);
    layout->addLayout(buttons);

    // clicked fires for the user's action but not for setChecked(), so code that changes the
    // checkbox must call cbTypClick() itself, as UstawSugOkres and the end of this constructor do.
    connect(cbTyp, &QCheckBox::clicked, this, [this] {
        cbTypClick();
        // The other mode's group may have no item yet: its first, applied.
        if (TypOkresu() < 0) {
            // Checking a button from code does not emit idClicked, so the suggestion has to be
            // applied by hand right after.
            SetTypOkresu(0);
            if (WgRaportow())
                FillReportSuggestion(0);
            else
                rgOkresDatyClick(0);
        }
    });
    // Pressing an item that is already checked emits idClicked as well, which fills the fields
    // anew and drops manual changes for items 0-3.
    connect(rgOkres, &QButtonGroup::idClicked, this, [this](int id) { FillReportSuggestion(id); });
    connect(rgOkresDaty, &QButtonGroup::idClicked, this, [this](int id) { rgOkresDatyClick(id); });
    // The dialog starts by reports with no suggestion checked in either group, so TypOkresu()
    // gives -1 until UstawSugOkres or a click picks one.
    cbTyp->setChecked(true);
    cbTypClick();
}

bool TfAutoData::WgRaportow() const { return cbTyp->isChecked(); }

void TfAutoData::cbTypClick()
{
    paRaporty->setVisible(cbTyp->isChecked());
    paDaty->setVisible(!cbTyp->isChecked());
}

// Restores a remembered choice. The checkbox comes first because SetTypOkresu and TypOkresu pick
// their group by it; the suggestion then fills the fields, and stored ids or dates are put in
// last, just for the manual suggestion 4. For the others they are ignored in favour of freshly
// computed values.
void TfAutoData::UstawSugOkres(bool aWgRaportu, int aOkres, qint32 FromRap, qint32 ToRap, const QDateTime &OkresOd,
                               const QDateTime &OkresDo)
{
    cbTyp->setChecked(aWgRaportu);
    cbTypClick();
    SetTypOkresu(aOkres);
    if (aWgRaportu) {
        // TypOkresu() is passed instead of aOkres because SetTypOkresu may have corrected it: a
        // stored 9 checks item 0, and item 0 is what gets filled in.
        FillReportSuggestion(TypOkresu());
        if (aOkres == 4) {
            lcOdRap->setKeyValue(FromRap);
            lcDoRap->setKeyValue(ToRap);
        }
    } else {
        rgOkresDatyClick(TypOkresu());
        if (aOkres == 4) {
            ustaw(edDateOd, edTimeOd, OkresOd);
            ustaw(edDateDo, edTimeDo, OkresDo);
        }
    }
}

qint32 TfAutoData::FromReportID() const
{
    // An empty combo has no key that converts to a number, and 0 then stands for no report chosen,
    // as in the lookups and settings.
    bool ok = false;
    const int id = lcOdRap->KeyValue().toInt(&ok);
    return ok ? id : 0;
}

qint32 TfAutoData::ToReportID() const
{
    bool ok = false;
    const int id = lcDoRap->KeyValue().toInt(&ok);
    return ok ? id : 0;
}

// Answers for the mode shown; the other group keeps its own checked item, which comes back when
// the checkbox is switched.
int TfAutoData::TypOkresu() const { return (cbTyp->isChecked() ? rgOkres : rgOkresDaty)->checkedId(); }

void TfAutoData::SetTypOkresu(int typ)
{
    QButtonGroup *g = cbTyp->isChecked() ? rgOkres : rgOkresDaty;
    // An edited setting outside the items picks the first.
    QAbstractButton *b = g->button(typ);
    (b ? b : g->button(0))->setChecked(true);
}

QDateTime TfAutoData::GetFromDate() const { return dataICzas(edDateOd, edTimeOd); }

QDateTime TfAutoData::GetToDate() const { return dataICzas(edDateDo, edTimeDo); }

void TfAutoData::pokazOpisDo(bool opisDo)
{
    // The key is read before the lookup is set again and restored afterwards, so the chosen report
    // survives the change of the shown column.
    const QVariant key = lcOdRap->KeyValue();
    lcOdRap->setLookup(qOdRap, QStringLiteral("id"), opisDo ? QStringLiteral("opisdo") : QStringLiteral("opis"));
    lcOdRap->setKeyValue(key);
}

void TfAutoData::FillReportSuggestion(int item)
{
    // Suggestion 1 begins where the last report ended, so the first combo shows end dates for it;
    // the other items show start dates.
    pokazOpisDo(item == 1);
    const QDate today = m_clock.now().date();
    switch (item) {
    case 1:
        // The empty second combo means up to now: ToReportID() gives 0 and WybierzOkresRaportu
        // then leaves its preset end alone.
        lcDoRap->setKeyValue({});
        lcOdRap->setKeyValue(LastD5ReportID(m_db));
        break;
    case 2:
        lcOdRap->setKeyValue(FirstD5ReportFrom(m_db, today.month(), today.year()));
        lcDoRap->setKeyValue(LastD5ReportID(m_db));
        break;
    case 3: {
        const QDate prev = today.addMonths(-1);
        lcOdRap->setKeyValue(FirstD5ReportFrom(m_db, prev.month(), prev.year()));
        lcDoRap->setKeyValue(LastD5ReportBefore(m_db, prev.month(), prev.year()));
        break;
    }
    // Manual choice keeps whatever reports are selected at the moment.
    case 4:
        break;
    default: {
        const qint32 last = LastD5ReportID(m_db);
        lcOdRap->setKeyValue(last);
        lcDoRap->setKeyValue(last);
        break;
    }
    }
}

void TfAutoData::rgOkresDatyClick(int item)
{
    OkresRaportu o;
    // Kind 4 yields no period, and the pickers keep the user's dates.
    if (!OkresDatWOknie(item, m_clock.now().date(), o))
        return;
    ustaw(edDateOd, edTimeOd, o.start);
    ustaw(edDateDo, edTimeDo, o.end);
}

void TfAutoData::accept()
{
    // The period of the mode shown: by reports the ends of the two chosen
    // reports, by dates the pickers.
    bool ujemny = false;
    if (WgRaportow()) {
        QDateTime koniecOd, koniecDo;
        // The check needs two chosen reports that both still exist; with one side empty it lets
        // the choice through. Equal ends pass, so the same report on both sides is accepted, while
        // a first report ending on the 3rd and a second ending on the 2nd is refused.
        ujemny = FromReportID() != 0 && ToReportID() != 0 && D5ReportDate(m_db, FromReportID(), true, koniecOd)
                 && D5ReportDate(m_db, ToReportID(), true, koniecDo) && koniecOd > koniecDo;
    } else {
        ujemny = GetFromDate() > GetToDate();
    }
    if (ujemny) {
        prompt().message(this, Prompt::Critical, QStringLiteral("Błąd"),
                         tekst("smsgUjemnyOkres", QStringLiteral("Wybrano ujemny okres czasu!")), Prompt::Ok);
        // Returning without the base call keeps the dialog open with its fields as they are.
        return;
    }
    QDialog::accept();
}

// The clock is kept as a plain pointer and handed to the dialog by reference, so the caller's
// clock must outlive this object.
TWyborOkresuAutodata::TWyborOkresuAutodata(QSqlDatabase db, const Clock *clock, Ustawienia ustawienia, Pokaz pokaz)
    : m_db(std::move(db)), m_clock(clock ? clock : &systemClock()), m_ustawienia(std::move(ustawienia)),
      m_pokaz(std::move(pokaz))
{
    // The settings scope is fetched through a function at each request instead of being held, so a
    // scope that changes between requests is picked up.
    if (!m_ustawienia)
        m_ustawienia = [] { return UserRegAccess(); };
    if (!m_pokaz)
        m_pokaz = [](TfAutoData &d) { return d.exec(); };
}

bool TWyborOkresuAutodata::WybierzOkresRaportu(QDateTime &start, QDateTime &end, bool ShowDialog)
{
    // One reading of the clock serves the settings' defaults and both fallback ends, so they
    // cannot differ by the time spent in the dialog.
    const QDateTime now = m_clock->now();
    TRegAccess *user = m_ustawienia();
    const AutodataSettings s = LoadAutodataSettings(user, now);
    if (!ShowDialog) {
        const OkresRaportu o = OkresBezOkna(m_db, s, now);
        start = o.start;
        end = o.end;
        return true;
    }
    // Over the window that asks, so it stands centred on it.
    TfAutoData d(m_db, *m_clock, QApplication::activeWindow());
    d.UstawSugOkres(s.WgRaportow, s.SugOkres, s.OdRaportu, s.DoRaportu, s.OkresPocz, s.OkresKoniec);
    // On cancel the caller's start and end stay untouched and nothing is saved.
    if (m_pokaz(d) != QDialog::Accepted)
        return false;
    OkresRaportu o{now, now};
    if (d.WgRaportow()) {
        // Suggestion 1 takes the end of the chosen report as the start. If it ended at 14:00 and
        // now was 16:30 with no second report, the period is 14:00-16:30; under any other
        // suggestion it would begin at that report's own start.
        if (d.FromReportID() != 0)
            D5ReportDate(m_db, d.FromReportID(), d.TypOkresu() == 1, o.start);
        if (d.ToReportID() != 0)
            D5ReportDate(m_db, d.ToReportID(), true, o.end);
    } else {
        o = {d.GetFromDate(), d.GetToDate()};
    }
    // The fields of both panels are gathered whichever mode was used, but the suggestion number is
    // that of the mode shown.
    AutodataSettings zapis{d.WgRaportow(), d.TypOkresu(), d.FromReportID(), d.ToReportID(), d.GetFromDate(),
                           d.GetToDate()};
    SaveAutodataSettings(user, zapis);
    start = o.start;
    end = o.end;
    return true;
}

bool TWyborOkresuAutodata::WybierzOkresDatyCzasy(QDate &dataOd, QTime &czasOd, QDate &dataDo, QTime &czasDo,
                                                 bool ask)
{
    // Local variables take the result first, so the four outputs change only when a period was
    // chosen.
    QDateTime start, end;
    if (!WybierzOkresRaportu(start, end, ask))
        return false;
    dataOd = start.date();
    czasOd = start.time();
    dataDo = end.date();
    czasDo = end.time();
    return true;
}

} // namespace vask::reports
