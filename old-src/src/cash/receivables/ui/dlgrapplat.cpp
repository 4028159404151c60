/*
 * Adds two choices to the period dialog inherited from TfMain, the kind of report and the
 * contractor, and turns them into a TPTSPlat record when the base asks for its print source. The
 * yearly interest rate is kept in the settings: the constructor reads it and GetPrnSource writes
 * it back before it builds the record. Each record is allocated for one printout and freed in
 * ReleaseReportData, so the two overrides belong together.
 */
#include "cash/receivables/ui/dlgrapplat.h"

#include "tills/ekasa.h"
#include "cash/receivables/ui/wybkontrahcash.h"
#include "core/settings/regaccess.h"
#include "core/ui/numericedit.h"
#include "db/sql/sqlquery.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimeEdit>
#include <QVBoxLayout>

namespace vask::cash {

namespace {

// Section and name of the stored rate; the constructor and ZapiszStope must use the same pair, or
// the rate typed is not found next time.
const QString kSekcjaStopy = QStringLiteral("Dokumenty");
const QString kStopa = QStringLiteral("StopaOdsetek");

} // namespace

TfRapPlat::TfRapPlat(const QSqlDatabase &db, QWidget *parent) : TfMain(parent), m_db(SesjaLubGlowna(db))
{
    setObjectName(QStringLiteral("fRapPlat"));
    setWindowTitle(QStringLiteral("Raport płatności"));
    RegisterWydrukiPlat();

    auto *gbRodzaj = new QGroupBox(QStringLiteral("Płatnośći"), this);
    rbSzczegolowo = new QRadioButton(QStringLiteral("szczegółowo"), gbRodzaj);
    rbZbiorczo = new QRadioButton(QStringLiteral("zbiorczo dla kontrahenta"), gbRodzaj);
    rbPrzeterminowane = new QRadioButton(QStringLiteral("przeterminowane z odsetkami"), gbRodzaj);
    rbSzczegolowo->setChecked(true);
    lbStopa = new QLabel(QStringLiteral("Odsetki % rocznie"), gbRodzaj);
    edStopa = new TNumericEdit(gbRodzaj);
    edStopa->setObjectName(QStringLiteral("edStopa"));
    edStopa->setDecimals(4);
    auto *rl = new QGridLayout(gbRodzaj);
    rl->addWidget(rbSzczegolowo, 0, 0);
    rl->addWidget(rbZbiorczo, 1, 0);
    rl->addWidget(rbPrzeterminowane, 0, 1);
    auto *sl = new QHBoxLayout;
    sl->addWidget(lbStopa);
    sl->addWidget(edStopa);
    rl->addLayout(sl, 1, 1);
    // The signal comes for switching on and off alike, so one connection covers all three radio
    // buttons. The direct call below sets the first state, for which no signal is sent.
    const auto stopaWidoczna = [this] {
        lbStopa->setVisible(rbPrzeterminowane->isChecked());
        edStopa->setVisible(rbPrzeterminowane->isChecked());
    };
    connect(rbPrzeterminowane, &QRadioButton::toggled, this, stopaWidoczna);
    stopaWidoczna();

    auto *gbKontrah = new QGroupBox(QStringLiteral("Raport dla "), this);
    rbWszyscy = new QRadioButton(QStringLiteral("wszystkich kontrahentów"), gbKontrah);
    rbWybrany = new QRadioButton(QStringLiteral("wybranego kontrahenta"), gbKontrah);
    rbWszyscy->setChecked(true);
    edKontrahent = new QLineEdit(gbKontrah);
    edKontrahent->setReadOnly(true);
    edKontrahent->setMinimumWidth(220);
    btnKontrahent = new QPushButton(QStringLiteral("..."), gbKontrah);
    btnKontrahent->setFixedWidth(30);
    auto *kl = new QVBoxLayout(gbKontrah);
    kl->addWidget(rbWszyscy);
    kl->addWidget(rbWybrany);
    auto *kw = new QHBoxLayout;
    kw->addWidget(edKontrahent);
    kw->addWidget(btnKontrahent);
    kl->addLayout(kw);
    const auto kontrahWidoczny = [this] {
        edKontrahent->setVisible(rbWybrany->isChecked());
        btnKontrahent->setVisible(rbWybrany->isChecked());
    };
    connect(rbWybrany, &QRadioButton::toggled, this, kontrahWidoczny);
    kontrahWidoczny();
    // An empty answer from the chooser keeps the contractor picked before.
    connect(btnKontrahent, &QPushButton::clicked, this, [this] {
        if (const std::optional<qint32> id = WybierzKontrahentaCash(this, m_db, 0))
            SetKontrahentID(*id);
    });

    // Positions 1 and 2 put both groups right after the first item of the base's layout, in this
    // order.
    if (auto *l = qobject_cast<QVBoxLayout *>(layout())) {
        l->insertWidget(1, gbRodzaj);
        l->insertWidget(2, gbKontrah);
    }

    if (TRegAccess *reg = GlobalRegAccess())
        edStopa->setValue(reg->ReadFloat(kSekcjaStopy, kStopa, 0));
}

void TfRapPlat::ZapiszStope()
{
    if (TRegAccess *reg = GlobalRegAccess())
        reg->WriteFloat(kSekcjaStopy, kStopa, edStopa->Value());
}

// An ID not found in the table is still stored; just the name shown is empty.
void TfRapPlat::SetKontrahentID(qint32 id)
{
    FKontrahentID = id;
    db::SqlQuery q(m_db, QStringLiteral("select nazwaskr from kontrahent where id = :id"));
    q.bind(QStringLiteral(":id"), id);
    q.run();
    edKontrahent->setText(q.next() ? q.text(0) : QString());
}

bool TfRapPlat::GetPrnSource(void *&aPrnSource, quint16 &aPrnTemplateID)
{
    // The base action asks for the record first: the rate is kept before any printing.
    ZapiszStope();
    auto *p = new TPTSPlat;
    p->Zbiorczo = rbZbiorczo->isChecked();
    p->Przeterminowane = rbPrzeterminowane->isChecked();
    // The rate goes into the record for the overdue report alone; the other two kinds carry a
    // default Currency, even if the hidden edit holds a number.
    p->Stopa = p->Przeterminowane ? edStopa->AsCurrency() : Currency();
    // Zero stands for all contractors.
    p->KontrahID = rbWszyscy->isChecked() ? 0 : FKontrahentID;
    p->DataOd = DataOd();
    p->DataDo = DataDo();
    p->Sesja = m_db;
    aPrnSource = p;
    aPrnTemplateID = p->Przeterminowane ? WydrukPlatnosciOdsetki : WydrukPlatnosci;
    return true;
}

// The base works on the record first, while it still exists. The cast back to TPTSPlat is needed
// because deleting through a void pointer would run no destructor.
void TfRapPlat::ReleaseReportData(void *aPrnSource)
{
    TfMain::ReleaseReportData(aPrnSource);
    delete static_cast<TPTSPlat *>(aPrnSource);
}

} // namespace vask::cash
