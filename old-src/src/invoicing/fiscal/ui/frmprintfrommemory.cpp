/*
 * Asks a fiscal printer to print again documents held in its memory, chosen by kind and by a span
 * of time. UstawTypDrukarki() follows the choice of make and decides which fields can be used;
 * with no make chosen, printing is disabled. DrukujExecute() turns the fields into a range,
 * refuses a wrong one and hands the rest to DrukujZPamieci(). The make only shapes the form and is
 * not passed on with the request.
 */
#include "invoicing/fiscal/ui/frmprintfrommemory.h"

#include "core/ui/prompt.h"
#include "devices/fiscal/fiskrestmanager.h"
#include "invoicing/fiscal/dmfiskdokr.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTimeEdit>
#include <QVBoxLayout>

namespace vask::invoicing {

// A null fisk is kept as null and replaced by the program-wide manager only when printing, while a
// null clock is replaced here.
TfrmPrintFromMemory::TfrmPrintFromMemory(QWidget *parent, devices::TFiskRestManager *fisk, const Clock *clock)
    : QWidget(parent, Qt::Window | Qt::WindowStaysOnTopHint), m_fisk(fisk), m_clock(clock ? clock : &systemClock())
{
    setWindowTitle(QStringLiteral("Wydruki dokumentów z pamięci fiskalnej"));
    setAttribute(Qt::WA_DeleteOnClose);
    auto *lo = new QVBoxLayout(this);

    auto *loTyp = new QHBoxLayout;
    loTyp->addWidget(new QLabel(QStringLiteral("Typ drukarki:"), this));
    cbTypDrukarki = new QComboBox(this);
    // The order is fixed by UstawTypDrukarki(), which works on the index and knows Elzab as 2.
    cbTypDrukarki->addItems({QStringLiteral("-"), QStringLiteral("Posnet"), QStringLiteral("Elzab"),
                             QStringLiteral("Novitus")});
    loTyp->addWidget(cbTypDrukarki, 1);
    lo->addLayout(loTyp);

    auto *gb = new QGroupBox(QStringLiteral("Typ dokumentów"), this);
    auto *loGb = new QVBoxLayout(gb);
    // The position in this array is the kind number sent to the printing call: 0 for Paragony up
    // to 3 for Raporty dobowe.
    const char *const typy[] = {"Paragony", "Faktury", "Wydruki niefiskalne", "Raporty dobowe"};
    for (int i = 0; i < 4; ++i) {
        rbTypy[i] = new QRadioButton(QString::fromUtf8(typy[i]), gb);
        loGb->addWidget(rbTypy[i]);
    }
    rbTypy[0]->setChecked(true);
    lo->addWidget(gb);

    auto *loZakres = new QGridLayout;
    dtpOd = new QDateEdit(this);
    dtpDo = new QDateEdit(this);
    tpOd = new QTimeEdit(this);
    tpDo = new QTimeEdit(this);
    for (QDateEdit *d : {dtpOd, dtpDo}) {
        d->setCalendarPopup(true);
        d->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    }
    for (QTimeEdit *t : {tpOd, tpDo})
        t->setDisplayFormat(QStringLiteral("HH:mm"));
    loZakres->addWidget(new QLabel(QStringLiteral("Od:"), this), 0, 0);
    loZakres->addWidget(dtpOd, 0, 1);
    loZakres->addWidget(tpOd, 0, 2);
    loZakres->addWidget(new QLabel(QStringLiteral("Do:"), this), 1, 0);
    loZakres->addWidget(dtpDo, 1, 1);
    loZakres->addWidget(tpDo, 1, 2);
    lo->addLayout(loZakres);

    lInfo = new QLabel(this);
    lInfo->setWordWrap(true);
    lo->addWidget(lInfo);

    auto *przyciski = new QHBoxLayout;
    btnDrukuj = new QPushButton(QStringLiteral("Drukuj dokumenty"), this);
    btnZamknij = new QPushButton(QStringLiteral("Zamknij"), this);
    przyciski->addStretch(1);
    przyciski->addWidget(btnDrukuj);
    przyciski->addWidget(btnZamknij);
    lo->addLayout(przyciski);

    connect(cbTypDrukarki, &QComboBox::currentIndexChanged, this, &TfrmPrintFromMemory::UstawTypDrukarki);
    connect(btnDrukuj, &QPushButton::clicked, this, &TfrmPrintFromMemory::DrukujExecute);
    connect(btnZamknij, &QPushButton::clicked, this, &QWidget::close);
    setMinimumWidth(380);
    // Called by hand because the combo was filled before its signal was connected; this puts the
    // form into its disabled starting state.
    UstawTypDrukarki(0);
}

TfrmPrintFromMemory::~TfrmPrintFromMemory() = default;

// Each show event sets the range anew, so one entered earlier doesn't outlast hiding the window.
// On 10 March it becomes 9 March 00:00 to 10 March 23:59.
void TfrmPrintFromMemory::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    const QDate dzis = m_clock->now().date();
    dtpOd->setDate(dzis.addDays(-1));
    dtpDo->setDate(dzis);
    tpOd->setTime(QTime(0, 0));
    tpDo->setTime(QTime(23, 59));
}

void TfrmPrintFromMemory::UstawTypDrukarki(int index)
{
    // Index 0 is the "-" entry and -1 an empty choice; both count as no make.
    const bool wybrana = index > 0;
    const bool elzab = index == 2;
    dtpOd->setEnabled(wybrana);
    dtpDo->setEnabled(wybrana);
    // The time fields are only disabled for Elzab: they keep their values, and DrukujExecute()
    // still reads them.
    tpOd->setEnabled(wybrana && !elzab);
    tpDo->setEnabled(wybrana && !elzab);
    btnDrukuj->setEnabled(wybrana);
    // All kinds are enabled first, to undo what an earlier choice of Elzab turned off.
    for (QRadioButton *r : rbTypy)
        r->setEnabled(true);
    if (elzab) {
        lInfo->setText(QStringLiteral("Dla drukarek Elzab drukowane są dokumenty od pierwszego do ostatniego raportu "
                                      "dobowego w danym okresie czasu."));
        rbTypy[0]->setText(QStringLiteral("Wydruki fiskalne"));
        // The checked kind may be one of the two disabled next, and a disabled radio button stays
        // checked, so the choice is moved to kind 0. Kind 3 remains available.
        rbTypy[0]->setChecked(true);
        rbTypy[1]->setEnabled(false);
        rbTypy[2]->setEnabled(false);
    } else {
        lInfo->clear();
        rbTypy[0]->setText(QStringLiteral("Paragony"));
    }
    // The note takes lines of its own: the window grows rather than squeeze the choices.
    adjustSize();
}

void TfrmPrintFromMemory::DrukujExecute()
{
    const auto zakres = ZakresPamieci(dtpOd->date(), tpOd->time(), dtpDo->date(), tpDo->time());
    if (!zakres) {
        prompt().message(this, Prompt::Warning, QStringLiteral("Ostrzeżenie"), QStringLiteral("Wybrano zły zakres dat !"),
                         Prompt::Ok);
        return;
    }
    int typ = 0;
    for (int i = 0; i < 4; ++i)
        if (rbTypy[i]->isChecked())
            typ = i;
    // An empty answer means there was no error and nothing is shown; any other text goes to the
    // user as it is.
    const QString blad = DrukujZPamieci(m_fisk ? m_fisk : devices::FiskRestManager(), *zakres, typ);
    if (!blad.isEmpty())
        prompt().message(this, Prompt::Critical, QStringLiteral("Błąd"), blad, Prompt::Ok);
}

} // namespace vask::invoicing
