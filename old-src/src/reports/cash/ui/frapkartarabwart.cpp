/*
 * Collects the choices for the discount card transaction report and turns them into the parameter
 * record m_p. The constructor builds the controls, restores the user's saved choice, shows only
 * the fields that fit it and points the print, screen and CSV actions at this class. Each of those
 * handlers sets isCsv before it calls the base class's print method, because GetPrnSource picks
 * the template by that flag. The picked ids and their names live in members rather than in the
 * labels, so group, department and goods item each keep their own pick while the user switches
 * between them.
 */
#include "reports/cash/ui/frapkartarabwart.h"

#include "contractors/ui/fwybkontrah.h"
#include "reports/common/wzorzecraportu.h"
#include "core/settings/regaccess.h"
#include "core/ui/actionopeners.h"
#include "db/session/apptools.h"
#include "db/sql/sqlquery.h"
#include "discounts/groups/ui/fgrupy.h"
#include "goods/dictionaries/ui/fdzialy.h"
#include "goods/pickers/ui/fwybpoztow.h"
#include "platform/installpaths.h"
#include "reports/common/opcjehex.h"

#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace vask::reports {

namespace {

QString kwTekst(const char *klucz, const char *domyslny) { return TekstRaportu("dlgRapKartaRabWart", klucz, domyslny); }

// The box must already have its layout, since the button is appended to it. With a null group the
// button relies on Qt's auto-exclusivity among radio buttons of the same parent, so buttons in one
// box exclude each other without a QButtonGroup.
QRadioButton *kwRadio(QGroupBox *box, QButtonGroup *g, int id, const char *klucz, const char *tekst)
{
    auto *b = new QRadioButton(kwTekst(klucz, tekst), box);
    if (g)
        g->addButton(b, id);
    box->layout()->addWidget(b);
    return b;
}

// CzytajUstawienia and GetPrnSource both use this key; they have to agree or a saved choice is not
// found again.
const QString kOpcje = QStringLiteral("KartaRabatowa");

} // namespace

TfRapKartaRabWart::TfRapKartaRabWart(QSqlDatabase db, TRegAccess *uzytkownik, QWidget *parent)
    : TfMain(parent), m_db(std::move(db)), m_uzytkownik(uzytkownik)
{
    setObjectName(QStringLiteral("dlgRapKartaRabWart"));
    setWindowTitle(kwTekst("sdlgRapKartaRabWartCaption", "Raport transakcji na karty rabatowe"));
    // The dialog deletes itself when closed, so it must be created with new, as the opener does.
    setAttribute(Qt::WA_DeleteOnClose);
    RegisterRapKartaRabWart();
    btnAutodata->setText(kwTekst("sbAutodata", "A&utodata"));
    btnCSV->show();

    auto *gbRaport = new QGroupBox(kwTekst("sgbRaport", "&Raport"), this);
    new QVBoxLayout(gbRaport);
    rbNrKart = kwRadio(gbRaport, nullptr, 0, "srbNrKart", "z rozdzielczością do nr kart");
    rbTransakcje = kwRadio(gbRaport, nullptr, 0, "srbTransakcje", "z rozdzielczością do transakcji");
    cbPozycje = new QCheckBox(QStringLiteral("z pozycjami dokumentów"), gbRaport);
    gbRaport->layout()->addWidget(cbPozycje);
    // The sort buttons sit in a nested box: as children of gbSort they do not exclude the two
    // report kinds of gbRaport. The box also lets UstawRodzajRaportu hide them together.
    auto *gbSort = new QGroupBox(kwTekst("srgSort", "&Uporządkuj transakcje"), gbRaport);
    new QVBoxLayout(gbSort);
    rgSort = new QButtonGroup(gbSort);
    // The ids 1 and 2 go unchanged into Sortowanie, in the saved options as well as in the report
    // parameters.
    kwRadio(gbSort, rgSort, 1, "srgSortChronologiczie", "chronologicznie")->setChecked(true);
    kwRadio(gbSort, rgSort, 2, "srgSortWGKart", "wg nr kart");
    gbRaport->layout()->addWidget(gbSort);
    rbNrKart->setChecked(true);

    auto *gbKontrah = new QGroupBox(kwTekst("sgbKontrahent", "Raport dla"), this);
    new QVBoxLayout(gbKontrah);
    rbAllKontrah = kwRadio(gbKontrah, nullptr, 0, "srbAllKontrah", "wszystkich &kontrahentów");
    rbWybranyKontrah = kwRadio(gbKontrah, nullptr, 0, "srbWybranyKontrah", "wybranego kontrahenta");
    rbGrupaKontrah = kwRadio(gbKontrah, nullptr, 0, "", "grupy kontrahentów");
    rbGrupaKontrah->setText(QStringLiteral("grupy kontrahentów"));
    pKontrah = new QLabel(gbKontrah);
    pKontrah->setFrameShape(QFrame::Panel);
    pKontrah->setFrameShadow(QFrame::Sunken);
    pKontrah->setMinimumWidth(220);
    bKontrah = new QPushButton(kwTekst("sbKontrah", "&Kontrahent"), gbKontrah);
    lcGrupaKontr = new QComboBox(gbKontrah);
    for (QWidget *w : {static_cast<QWidget *>(pKontrah), static_cast<QWidget *>(bKontrah), static_cast<QWidget *>(lcGrupaKontr)})
        gbKontrah->layout()->addWidget(w);
    rbAllKontrah->setChecked(true);

    auto *gbPozTow = new QGroupBox(kwTekst("sgbPozTow", "&Pozycje towarowe"), this);
    new QVBoxLayout(gbPozTow);
    rgPozTow = new QButtonGroup(gbPozTow);
    kwRadio(gbPozTow, rgPozTow, 0, "srbAllPozTow", "wszystkie")->setChecked(true);
    // The ids do not follow the order on screen: department is 2 and group is 1. They are saved as
    // PozTow and passed on as TypPozTow, so moving a button must not renumber it.
    kwRadio(gbPozTow, rgPozTow, 2, "srbDzial", "wybrany dział");
    kwRadio(gbPozTow, rgPozTow, 1, "srbGrupa", "wybrana grupa");
    kwRadio(gbPozTow, rgPozTow, 3, "srbPozTow", "wybrana pozycja towarowa");
    kwRadio(gbPozTow, rgPozTow, 4, "srbTyp", "wybrane typy");
    lWybrany = new QLabel(kwTekst("slWybranyPozTow", "Wybrany"), gbPozTow);
    pWybrany = new QLabel(gbPozTow);
    pWybrany->setFrameShape(QFrame::Panel);
    pWybrany->setFrameShadow(QFrame::Sunken);
    bWybierz = new QPushButton(QStringLiteral("..."), gbPozTow);
    auto *hw = new QHBoxLayout;
    hw->addWidget(pWybrany, 1);
    hw->addWidget(bWybierz);
    gbPozTow->layout()->addWidget(lWybrany);
    static_cast<QVBoxLayout *>(gbPozTow->layout())->addLayout(hw);
    gbTypy = new QGroupBox(kwTekst("slTypyPozTow", "Typy pozycji towarowych"), gbPozTow);
    auto *gt = new QGridLayout(gbTypy);
    cbPaliwo = new QCheckBox(kwTekst("scbPaliwo", "Paliwo"), gbTypy);
    cbArtykul = new QCheckBox(kwTekst("scbArtykul", "Artykuły"), gbTypy);
    cbPPN = new QCheckBox(kwTekst("scbPPN", "PPN"), gbTypy);
    cbUsluga = new QCheckBox(kwTekst("scbUsluga", "Usługi"), gbTypy);
    QCheckBox *typy[] = {cbPaliwo, cbArtykul, cbPPN, cbUsluga};
    // Two boxes per row: index 2 (cbPPN) gives row 1, column 0. All four start checked, which
    // stands when no saved options exist.
    for (int i = 0; i < 4; ++i) {
        typy[i]->setChecked(true);
        gt->addWidget(typy[i], i / 2, i % 2);
    }
    gbPozTow->layout()->addWidget(gbTypy);

    auto *srodek = new QWidget(this);
    auto *g = new QGridLayout(srodek);
    g->setContentsMargins(0, 0, 0, 0);
    g->addWidget(gbRaport, 0, 0);
    g->addWidget(gbKontrah, 1, 0);
    g->addWidget(gbPozTow, 0, 1, 2, 1);
    // The panel goes in at index 1 of the layout the base class made; if that is not a
    // QVBoxLayout, the insertion is skipped.
    if (auto *l = qobject_cast<QVBoxLayout *>(layout()))
        l->insertWidget(1, srodek);

    // Active customer groups after "Wszystkie".
    lcGrupaKontr->addItem(QStringLiteral("Wszystkie"), 0);
    // The id breaks ties between equal names, so the order of the list stays the same from one
    // opening to the next.
    db::SqlQuery q(m_db, QStringLiteral("select gk_id, gk_nazwa from grupykontrah where gk_aktywny = 1 order by gk_nazwa, gk_id"));
    q.run();
    while (q.next())
        lcGrupaKontr->addItem(q.text(QStringLiteral("gk_nazwa")), q.integer(QStringLiteral("gk_id")));

    // The pickers run modally and return nullopt on cancel, which leaves the earlier choice as it
    // was. They capture this, so they must not be called after the dialog is gone.
    WybierzKontrahenta = [this]() -> std::optional<qint32> {
        contractors::TFWybKontrah w(this, m_db);
        if (w.exec() != QDialog::Accepted)
            return std::nullopt;
        return w.KontrahID();
    };
    WybierzPozTow = [this](qint32 biezacy) -> std::optional<qint32> {
        goods::TfWybPozTow w(m_db, this);
        w.setWindowTitle(QStringLiteral("Wybierz artykuł"));
        w.SetPaliwaVisible(true);
        w.SetPPNVisible(true);
        w.SetUslugiVisible(true);
        w.SetAllowPozTowStanGlobZero(true);
        // An id of 0 means nothing was picked yet, so there is nothing to preselect.
        if (biezacy > 0)
            w.SetPozTowID(biezacy);
        if (w.exec() != QDialog::Accepted)
            return std::nullopt;
        return w.GetPozTowID();
    };
    WybierzGrupe = [this](qint32 biezacy) -> std::optional<qint32> {
        // SelectGrupa takes both values by reference: grupa goes in as the current group and is
        // read back as the chosen one, while the department is dropped. Only a result of 1 counts
        // as a choice.
        qint32 dzial = 0, grupa = biezacy;
        if (discounts::TfGrupy::SelectGrupa(m_db, false, dzial, grupa, this) != 1)
            return std::nullopt;
        return grupa;
    };
    // The current department is ignored here, unlike in the group and goods pickers.
    WybierzDzial = [this](qint32) -> std::optional<qint32> { return goods::WybierzDzial(m_db, false, this); };
    ZapiszJako = [this](const QString &folder, const QString &nazwa) {
        QFileDialog d(this, QStringLiteral("Zapisz do..."), QDir(folder).filePath(nazwa), QStringLiteral("*.csv"));
        d.setAcceptMode(QFileDialog::AcceptSave);
        d.setDefaultSuffix(QStringLiteral("csv"));
        return d.exec() == QDialog::Accepted && !d.selectedFiles().isEmpty() ? d.selectedFiles().first() : QString();
    };

    // The settings are restored before any signal is connected, so the three Ustaw... calls are
    // needed to bring the visible fields in line with the restored buttons.
    CzytajUstawienia();
    UstawRodzajRaportu();
    UstawPozycjeTowarowe();
    UstawKontrahenta();
    for (QRadioButton *b : {rbNrKart, rbTransakcje})
        connect(b, &QRadioButton::toggled, this, [this] { UstawRodzajRaportu(); });
    for (QRadioButton *b : {rbAllKontrah, rbWybranyKontrah, rbGrupaKontrah})
        connect(b, &QRadioButton::toggled, this, [this] { UstawKontrahenta(); });
    // idClicked fires on a user's click but not on setChecked, so code that checks a button of
    // rgPozTow must call UstawPozycjeTowarowe itself. The toggled signals above react to both.
    connect(rgPozTow, &QButtonGroup::idClicked, this, [this] { UstawPozycjeTowarowe(); });
    connect(bKontrah, &QPushButton::clicked, this, &TfRapKartaRabWart::Kontrahent);
    connect(bWybierz, &QPushButton::clicked, this, &TfRapKartaRabWart::Wybierz);
    // Drops the connections from these actions to this dialog before making its own; otherwise a
    // handler connected by the base class would run beside the new one on each trigger.
    for (QAction *a : {acDruk, acDrukNaEkran, acDrukCSV})
        disconnect(a, &QAction::triggered, this, nullptr);
    connect(acDruk, &QAction::triggered, this, &TfRapKartaRabWart::Drukuj);
    connect(acDrukNaEkran, &QAction::triggered, this, &TfRapKartaRabWart::NaEkran);
    connect(acDrukCSV, &QAction::triggered, this, &TfRapKartaRabWart::DoCSV);
}

// The statement must take :id and return a column called "nazwa", by alias if need be. The result
// is empty when no row matches.
QString TfRapKartaRabWart::nazwa(const char *sql, qint32 id) const
{
    db::SqlQuery q(m_db, QString::fromLatin1(sql));
    q.bind(QStringLiteral(":id"), id).run();
    return q.next() ? q.text(QStringLiteral("nazwa")) : QString();
}

void TfRapKartaRabWart::UstawRodzajRaportu()
{
    const bool transakcje = rbTransakcje->isChecked();
    cbPozycje->setVisible(transakcje);
    // The sort box is not kept in a member, so it is reached as the parent of the first sort
    // button. This holds only while the buttons are direct children of that box.
    rgSort->buttons().first()->parentWidget()->setVisible(transakcje);
}

void TfRapKartaRabWart::UstawPozycjeTowarowe()
{
    const int k = rgPozTow->checkedId();
    // Ids 1 to 3 need one picked object and show the label row; 4 shows the type check boxes
    // instead, and 0 hides both.
    const bool jeden = k >= 1 && k <= 3;
    for (QWidget *w : {static_cast<QWidget *>(lWybrany), static_cast<QWidget *>(pWybrany), static_cast<QWidget *>(bWybierz)})
        w->setVisible(jeden);
    gbTypy->setVisible(k == 4);
    if (k == 1) {
        lWybrany->setText(kwTekst("slbWybrGrupa", "Wybrana grupa"));
        pWybrany->setText(GrupaStr);
    } else if (k == 2) {
        lWybrany->setText(kwTekst("slbWybrDzial", "Wybrany dział"));
        pWybrany->setText(DzialStr);
    } else if (k == 3) {
        lWybrany->setText(kwTekst("slbWybrPozTow", "Wybrana pozycja towarowa"));
        pWybrany->setText(PozTowStr);
    }
}

void TfRapKartaRabWart::UstawKontrahenta()
{
    const bool wybrany = rbWybranyKontrah->isChecked();
    pKontrah->setVisible(wybrany);
    bKontrah->setVisible(wybrany);
    // The text is set even while the label is hidden, so it is right as soon as the label appears.
    pKontrah->setText(KontrahStr);
    lcGrupaKontr->setVisible(rbGrupaKontrah->isChecked());
}

void TfRapKartaRabWart::CzytajUstawienia()
{
    const QString zapisany = CzytajOpcjeRaportu(m_uzytkownik, kOpcje);
    // With nothing saved, the defaults checked in the constructor stay.
    if (zapisany.isEmpty())
        return;
    const TOpcjeKartaRab o = CzytajOpcjeKartaRab(zapisany);
    (o.NrKart ? rbNrKart : rbTransakcje)->setChecked(true);
    cbPozycje->setChecked(o.Pozycje);
    rgSort->button(o.Sortowanie)->setChecked(true);
    (o.WszyscyKontrah ? rbAllKontrah : rbWybranyKontrah)->setChecked(true);
    KontrahID = o.KontrahID;
    // The options hold ids only, so the names are read from the database again and a renamed
    // record shows its present name.
    KontrahStr = nazwa("select nazwa from kontrahent where id = :id", KontrahID);
    // A saved id without a button leaves the default "wszystkie" checked.
    if (QAbstractButton *b = rgPozTow->button(o.PozTow))
        b->setChecked(true);
    DzialID = o.DzialID;
    DzialStr = nazwa("select nazwa from dzialypoztow where id = :id", DzialID);
    GrupaID = o.GrupaID;
    GrupaStr = nazwa("select nazwa from grupypoztow where id = :id", GrupaID);
    PozTowID = o.PozTowID;
    PozTowStr = nazwa("select nazwa from poztow where id = :id", PozTowID);
    // Typy is a bit mask; each box takes its own bit, the reverse of how opcje() puts it together.
    cbPaliwo->setChecked(o.Typy & KartaRabPaliwo);
    cbArtykul->setChecked(o.Typy & KartaRabArtykul);
    cbPPN->setChecked(o.Typy & KartaRabPPN);
    cbUsluga->setChecked(o.Typy & KartaRabUsluga);
}

TOpcjeKartaRab TfRapKartaRabWart::opcje() const
{
    TOpcjeKartaRab o;
    o.NrKart = rbNrKart->isChecked();
    o.Pozycje = cbPozycje->isChecked();
    // Whatever is not 2 becomes 1, including the -1 that checkedId gives when no button is
    // checked.
    o.Sortowanie = rgSort->checkedId() == 2 ? 2 : 1;
    o.WszyscyKontrah = rbAllKontrah->isChecked();
    // The ids are copied whichever buttons are checked, so a pick the current report does not use
    // is still in the record handed over for saving.
    o.KontrahID = KontrahID;
    o.PozTow = rgPozTow->checkedId();
    o.DzialID = DzialID;
    o.GrupaID = GrupaID;
    o.PozTowID = PozTowID;
    o.Typy = (cbPaliwo->isChecked() ? KartaRabPaliwo : 0) | (cbArtykul->isChecked() ? KartaRabArtykul : 0)
             | (cbPPN->isChecked() ? KartaRabPPN : 0) | (cbUsluga->isChecked() ? KartaRabUsluga : 0);
    return o;
}

void TfRapKartaRabWart::Kontrahent()
{
    if (!WybierzKontrahenta)
        return;
    if (const std::optional<qint32> id = WybierzKontrahenta()) {
        KontrahID = *id;
        // The alias is required because nazwa() reads its result by that column name.
        KontrahStr = nazwa("select nazwaskr as nazwa from kontrahent where id = :id", KontrahID);
        UstawKontrahenta();
    }
}

void TfRapKartaRabWart::Wybierz()
{
    const int k = rgPozTow->checkedId();
    if (k == 3 && WybierzPozTow) {
        // The picker gets the current item to preselect. Any id it returns is accepted, while the
        // group and department branches below ignore 0 and an unchanged id and so spare the name
        // query.
        if (const std::optional<qint32> id = WybierzPozTow(PozTowID)) {
            PozTowID = *id;
            PozTowStr = nazwa("select nazwa from poztow where id = :id", PozTowID);
        }
    } else if (k == 1 && WybierzGrupe) {
        const std::optional<qint32> id = WybierzGrupe(GrupaID);
        if (id && *id != 0 && *id != GrupaID) {
            GrupaID = *id;
            GrupaStr = nazwa("select nazwa from grupypoztow where id = :id", GrupaID);
        }
    } else if (k == 2 && WybierzDzial) {
        const std::optional<qint32> id = WybierzDzial(DzialID);
        if (id && *id != 0 && *id != DzialID) {
            DzialID = *id;
            DzialStr = nazwa("select nazwa from dzialypoztow where id = :id", DzialID);
        }
    }
    // Refreshes the label from the name members; after a cancel it writes the same text again.
    UstawPozycjeTowarowe();
}

void TfRapKartaRabWart::Drukuj()
{
    isCsv = false;
    acDrukExecute();
}

void TfRapKartaRabWart::NaEkran()
{
    isCsv = false;
    acDrukNaEkranExecute();
}

void TfRapKartaRabWart::DoCSV()
{
    TRegAccess *g = GlobalRegAccess();
    const QString domyslny = QStringLiteral("C:\\Vask\\tmp");
    const QString folder = platform::mapWindowsPath(
        g ? g->ReadString(QStringLiteral("Dokumenty"), QStringLiteral("CSVSciezka"), domyslny) : domyslny);
    // The suggested name joins both days, so 1 to 31 January 2024 gives
    // "Zest01-01-2024_31-01-2024".
    const QString plik = ZapiszJako ? ZapiszJako(folder, QStringLiteral("Zest") + DataOd().toString(QStringLiteral("dd-MM-yyyy"))
                                                             + QLatin1Char('_') + DataDo().toString(QStringLiteral("dd-MM-yyyy")))
                                    : QString();
    // A cancelled dialog returns before path and isCsv are touched.
    if (plik.isEmpty())
        return;
    // Only a name without a suffix gets one: "raport" becomes "raport.csv", while "raport.txt" is
    // kept.
    path = QFileInfo(plik).suffix().isEmpty() ? plik + QStringLiteral(".csv") : plik;
    isCsv = true;
    acDrukCSVExecute();
}

// Saves the current choice, then rebuilds the parameters from it. The result is always true.
bool TfRapKartaRabWart::GetPrnSource(void *&aPrnSource, quint16 &aPrnTemplateID)
{
    const TOpcjeKartaRab o = opcje();
    ZapiszOpcjeRaportu(m_uzytkownik, kOpcje, ZapiszOpcjeKartaRab(o));
    // The branches below fill only the fields they need, so the record is cleared first; otherwise
    // a customer or type mask from the previous run would stay in it.
    m_p = {};
    m_p.DataOd = DataOd();
    m_p.DataDo = DataDo();
    m_p.TypPozTow = o.PozTow;
    // Only the id belonging to the chosen kind is passed: with PozTow 2 it is DzialID, even if a
    // group was picked earlier. For all goods (0) and for types (4) it is 0.
    m_p.WybranyID = o.PozTow == 1 ? GrupaID : o.PozTow == 2 ? DzialID : o.PozTow == 3 ? PozTowID : 0;
    if (o.PozTow == 4)
        m_p.WybranyTyp = quint8(o.Typy);
    if (rbWybranyKontrah->isChecked())
        m_p.KontrahID = KontrahID;
    if (rbTransakcje->isChecked()) {
        m_p.Zbiorczy = false;
        m_p.Pozycje = cbPozycje->isChecked();
        m_p.Sortowanie = quint8(o.Sortowanie);
        // The per-transaction report has one printed template, but two for CSV, with and without
        // document lines. For example, isCsv with cbPozycje checked gives kRapKartaRabWartCSVPoz.
        aPrnTemplateID = !isCsv ? kRapKartaRabWart : m_p.Pozycje ? kRapKartaRabWartCSVPoz : kRapKartaRabWartCSV;
    } else {
        m_p.Zbiorczy = true;
        // cbPozycje is hidden for the per-card report but may still be checked, so its state is
        // not used here.
        m_p.Pozycje = false;
        aPrnTemplateID = isCsv ? kRapKartaRabWartZCSV : kRapKartaRabWartZ;
    }
    if (rbGrupaKontrah->isChecked()) {
        m_p.IdGrupaKontr = lcGrupaKontr->currentData().toInt();
        m_p.NazwaGrupaKontr = lcGrupaKontr->currentText();
    } else {
        // -1 marks that the report is not by customer group; 0 is already taken by the "Wszystkie"
        // entry of the group list.
        m_p.IdGrupaKontr = -1;
    }
    FileOut = path;
    // The caller gets a pointer to a member, not a copy: it is valid while the dialog lives, and
    // the next call overwrites what it points to.
    aPrnSource = &m_p;
    return true;
}

void RegisterRapKartaRabWartOpeners(ActionOpeners &openers)
{
    openers.Register(QStringLiteral("acRapKartaRab"), [](ActionCall &call) {
        // A window already open for this action is brought forward, so a second one is not
        // created.
        if (call.host.bringToFront(call.action))
            return;
        call.host.showWindow(new TfRapKartaRabWart(db::TAppDBTools::session({}), UserRegAccess(), call.host.mainWindow()),
                             call.action, true);
    });
}

} // namespace vask::reports
