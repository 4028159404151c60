/*
 * Builds the cashier report dialog and turns its controls into the parameters of the printout. The
 * constructor adds the user list and the detail boxes to the base form, and may fix the period
 * from the settings. The check marks in CbUsers are the real selection, and cbWszyscy only mirrors
 * or clears them; m_wypelnianie keeps the two from answering each other during bulk changes.
 * GetPrnSource gathers everything into m_p and hands out a pointer to it.
 */
#include "reports/cash/ui/frapkasjera.h"

#include "tills/ekasa.h"
#include "core/settings/multilangman.h"
#include "core/settings/regaccess.h"
#include "core/ui/actionopeners.h"
#include "core/ui/prompt.h"
#include "core/util/clock.h"
#include "db/sql/dberror.h"
#include "db/sql/sqlquery.h"

#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QDateEdit>
#include <QFont>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTimeEdit>
#include <QVBoxLayout>

namespace vask::reports {

namespace {

const char *const kSekcjaRapK = "fRapKasjera";

} // namespace

// Falls back to the given default when the program has no language manager.
QString TfRapK::tekst(const char *klucz, const QString &def) const
{
    TMultiLangManager *m = MultiLangGlobal();
    return m ? m->GetConstTxt(QString::fromLatin1(kSekcjaRapK), QString::fromLatin1(klucz), def) : def;
}

TfRapK::TfRapK(const QSqlDatabase &db, TRegAccess *global, const Clock *clock, QWidget *parent)
    : TfMain(parent), m_db(cash::SesjaLubGlowna(db)), m_global(global ? global : GlobalRegAccess()), m_clock(clock)
{
    setObjectName(QStringLiteral("fRapKasjera"));
    // The window deletes itself when closed, so it has to be created with new, and a pointer kept
    // to it is dangling after that.
    setAttribute(Qt::WA_DeleteOnClose);
    // Registered here, before GetPrnSource can hand out the id WydrukRapK.
    RegisterWydrukRapK();
    QFont f = font();
    f.setPointSize(11);
    setFont(f);
    setWindowTitle(tekst("sRapKasjeraCap", QStringLiteral("Raport kasjera")));

    auto *uzytkownicy = new QWidget(this);
    lUzytkownik = new QLabel(tekst("sRapKasjeraLabUzytkownik", QStringLiteral("Użytkownicy")), uzytkownicy);
    CbUsers = new QListWidget(uzytkownicy);
    CbUsers->setObjectName(QStringLiteral("CbUsers"));
    // Without this policy Qt does not emit customContextMenuRequested and the menu of the list
    // would not open.
    CbUsers->setContextMenuPolicy(Qt::CustomContextMenu);
    CbUsers->setMinimumHeight(140);
    lUzytkownik->setBuddy(CbUsers);
    cbWszyscy = new QCheckBox(QStringLiteral("Wszyscy"), uzytkownicy);
    PopupMenuUsers = new QMenu(CbUsers);
    QAction *odznacz = PopupMenuUsers->addAction(QStringLiteral("Odznacz wszystkich"));
    QAction *zaznacz = PopupMenuUsers->addAction(QStringLiteral("Zaznacz wszystkich"));
    auto *ukladU = new QVBoxLayout(uzytkownicy);
    ukladU->setContentsMargins(0, 0, 0, 0);
    ukladU->addWidget(lUzytkownik);
    ukladU->addWidget(CbUsers, 1);
    ukladU->addWidget(cbWszyscy);

    rgParDet = new QGroupBox(tekst("sRapKasjeraRadioGrParagony", QStringLiteral("Paragony")), this);
    rbKazdyOddzielnie = new QRadioButton(tekst("sRapKasjeraRadioGrItemSzczegolowo", QStringLiteral("każdy oddzielnie")), rgParDet);
    rbZbiorczo = new QRadioButton(tekst("sRapKasjeraRadioGrItemZbiorczo", QStringLiteral("zbiorczo z rozdz. do dnia")), rgParDet);
    rbKazdyOddzielnie->setChecked(true);
    // The group is exclusive, so one button is enough to read the choice: ParDet takes
    // rbKazdyOddzielnie, and false means rbZbiorczo.
    auto *grupa = new QButtonGroup(rgParDet);
    grupa->addButton(rbKazdyOddzielnie);
    grupa->addButton(rbZbiorczo);
    auto *ukladP = new QVBoxLayout(rgParDet);
    ukladP->addWidget(rbKazdyOddzielnie);
    ukladP->addWidget(rbZbiorczo);

    rgDetailed = new QGroupBox(tekst("sRapKasjeraGrBoxSzczegolowo", QStringLiteral("Drukuj szczegółowo")), this);
    cbKP = new QCheckBox(tekst("sRapKasjeraCheckBoxKP", QStringLiteral("KP")), rgDetailed);
    cbKW = new QCheckBox(tekst("sRapKasjeraCheckBoxKW", QStringLiteral("KW")), rgDetailed);
    cbInne = new QCheckBox(tekst("sRapKasjeraCheckBoxInne", QStringLiteral("Inne")), rgDetailed);
    cbPlatnosci = new QCheckBox(QStringLiteral("Płatności dnia"), rgDetailed);
    auto *ukladD = new QGridLayout(rgDetailed);
    ukladD->addWidget(cbKP, 0, 0);
    ukladD->addWidget(cbKW, 0, 1);
    ukladD->addWidget(cbInne, 1, 0);
    ukladD->addWidget(cbPlatnosci, 1, 1);

    auto *prawy = new QVBoxLayout;
    prawy->addWidget(rgDetailed);
    prawy->addWidget(rgParDet);
    prawy->addStretch();
    auto *srodek = new QHBoxLayout;
    srodek->addWidget(uzytkownicy, 1);
    srodek->addLayout(prawy);
    if (auto *l = qobject_cast<QVBoxLayout *>(layout()))
        l->insertLayout(1, srodek, 1);

    // Only from the end of the last daily report up to now, when so set.
    if (m_global) {
        const QString sekcja = QStringLiteral("Raporty");
        const QString wartosc = QStringLiteral("RaportKasjeraTylkoOdOstatniegoD5");
        // A missing value is written as false, so after the first opening it is present in the
        // settings.
        if (!m_global->ValueExists(sekcja, wartosc))
            m_global->WriteBool(sekcja, wartosc, false);
        if (m_global->ReadBool(sekcja, wartosc, false)) {
            // This start stays in force when KoniecOstatniegoD5 throws: after the message the
            // period runs from this date up to now.
            QDateTime od = QDateTime(QDate(1899, 12, 30), QTime(0, 0));
            try {
                od = KoniecOstatniegoD5(m_db);
            } catch (const db::DbException &e) {
                prompt().message(this, Prompt::Critical, QStringLiteral("Błąd"), e.error().message, Prompt::Ok);
            }
            // One reading of the clock gives both the date and the time, so they cannot fall on
            // different sides of midnight. If the last report ended yesterday at 22:15 and it is
            // now 09:40, the period runs from yesterday 22:15 to today 09:40.
            const QDateTime teraz = (m_clock ? *m_clock : systemClock()).now();
            deDataOd->setDate(od.date());
            teCzasOd->setTime(od.time());
            deDataDo->setDate(teraz.date());
            teCzasDo->setTime(teraz.time());
            for (QWidget *w : std::initializer_list<QWidget *>{deDataOd, teCzasOd, deDataDo, teCzasDo, btnAutodata})
                w->setEnabled(false);
            // A QAction can also be triggered from a shortcut or a menu, so disabling the button
            // alone would not keep the period fixed.
            acAutodata->setEnabled(false);
        }
    }

    // Matches cbInne, which starts unchecked; its click handler below switches the group on and
    // off.
    rgParDet->setEnabled(false);
    cbWszyscy->setChecked(true);
    m_wypelnianie = true;
    db::SqlQuery q(m_db, QStringLiteral("select id, coalesce(nazwisko, '') || ' ' || coalesce(imie, '') as nazwisko "
                                        "from uzytkownik where aktywny = 1 order by nazwisko, imie, id"));
    if (q.exec()) {
        while (q.next()) {
            // Passing the list to the item's constructor appends the item and gives the list its
            // ownership.
            auto *item = new QListWidgetItem(q.text(QStringLiteral("nazwisko")), CbUsers);
            item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
            item->setCheckState(Qt::Unchecked);
            // The id travels with the row under UserRole, where GetKasjerIds reads it back.
            item->setData(Qt::UserRole, qint32(q.integer(QStringLiteral("id"))));
        }
    } else {
        prompt().message(this, Prompt::Critical, QStringLiteral("Błąd"), q.error().message, Prompt::Ok);
    }
    m_wypelnianie = false;

    // clicked comes only from the user, not from setChecked, so the calls that set this box from
    // code do not clear the list. Switching the box off by hand changes no marks.
    connect(cbWszyscy, &QCheckBox::clicked, this, [this](bool checked) {
        if (!checked)
            return;
        // Without the flag each cleared mark would call uzytkownikZmieniony. With three users
        // marked, the first one cleared would leave two, and the box just clicked would go off
        // again until the last was cleared.
        m_wypelnianie = true;
        for (int i = 0; i < CbUsers->count(); ++i)
            CbUsers->item(i)->setCheckState(Qt::Unchecked);
        m_wypelnianie = false;
    });
    // Connected after the list is filled, so the initial check states raise no calls.
    connect(CbUsers, &QListWidget::itemChanged, this, &TfRapK::uzytkownikZmieniony);
    // For a scroll area such as this list Qt gives the position in viewport coordinates, so the
    // viewport does the mapping.
    connect(CbUsers, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &p) { PopupMenuUsers->popup(CbUsers->viewport()->mapToGlobal(p)); });
    connect(odznacz, &QAction::triggered, this, &TfRapK::OdznaczWszystkich);
    connect(zaznacz, &QAction::triggered, this, &TfRapK::ZaznaczWszystkich);
    connect(cbInne, &QCheckBox::clicked, this, [this] { rgParDet->setEnabled(cbInne->isChecked()); });
    resize(640, 420);
}

void TfRapK::uzytkownikZmieniony(QListWidgetItem *)
{
    if (m_wypelnianie)
        return;
    // The box is on exactly when no user is marked: marking the first one switches it off,
    // clearing the last one switches it on.
    cbWszyscy->setChecked(GetKasjerIds().isEmpty());
}

void TfRapK::OdznaczWszystkich()
{
    m_wypelnianie = true;
    for (int i = 0; i < CbUsers->count(); ++i)
        CbUsers->item(i)->setCheckState(Qt::Unchecked);
    m_wypelnianie = false;
    cbWszyscy->setChecked(false);
}

void TfRapK::ZaznaczWszystkich()
{
    cbWszyscy->setChecked(false);
    // Holds back uzytkownikZmieniony, which would otherwise build the id list again for each row.
    m_wypelnianie = true;
    for (int i = 0; i < CbUsers->count(); ++i)
        CbUsers->item(i)->setCheckState(Qt::Checked);
    m_wypelnianie = false;
}

// Ids 3, 7 and 12 marked give "3,7,12"; nobody marked gives an empty string.
QString TfRapK::GetKasjerIds() const
{
    QStringList ids;
    for (int i = 0; i < CbUsers->count(); ++i)
        if (CbUsers->item(i)->checkState() == Qt::Checked)
            ids << QString::number(CbUsers->item(i)->data(Qt::UserRole).toInt());
    return ids.join(QLatin1Char(','));
}

// Walks the rows in the same order as GetKasjerIds, so names and ids correspond by position.
QString TfRapK::GetKasjerNazwiska() const
{
    QStringList n;
    for (int i = 0; i < CbUsers->count(); ++i)
        if (CbUsers->item(i)->checkState() == Qt::Checked)
            n << CbUsers->item(i)->text();
    return n.join(QLatin1Char(','));
}

bool TfRapK::GetPrnSource(void *&aPrnSource, quint16 &aPrnTemplateID)
{
    aPrnTemplateID = WydrukRapK;
    // Starts from a fresh structure so that nothing from an earlier printout remains.
    m_p = {};
    m_p.DataOD = DataOd();
    m_p.DataDO = DataDo();
    m_p.KasjerID = 0;
    // The selection comes from the marks alone; cbWszyscy is not read. KasjerID above stays 0, as
    // the users are passed as a list.
    m_p.KasjerzyID = GetKasjerIds();
    m_p.KasjerzyNazwiska = GetKasjerNazwiska();
    m_p.KPDet = cbKP->isChecked();
    m_p.KWDet = cbKW->isChecked();
    m_p.DokDet = cbInne->isChecked();
    m_p.ParDet = rbKazdyOddzielnie->isChecked();
    m_p.PlatnDet = cbPlatnosci->isChecked();
    // The day's payments bring document detail with them: with cbInne off and cbPlatnosci on,
    // DokDet is still true.
    if (m_p.PlatnDet)
        m_p.DokDet = true;
    m_p.Sesja = m_db;
    m_p.Zegar = m_clock;
    m_p.Globalne = m_global;
    // The pointer leads to a member, so it stays valid after the return but not beyond the
    // dialog's life, and the next call overwrites the data behind it.
    aPrnSource = &m_p;
    return true;
}

void RegisterRapKOpeners(ActionOpeners &openers)
{
    openers.Register(QStringLiteral("acRapKas"), [](ActionCall &call) {
        // An already open window is raised instead of building a second one.
        if (call.host.bringToFront(call.action))
            return;
        call.host.showWindow(new TfRapK(QSqlDatabase(), nullptr, nullptr, call.host.mainWindow()), call.action, true);
    });
}

} // namespace vask::reports
