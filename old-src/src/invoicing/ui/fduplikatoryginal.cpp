/*
 * Asks how a document is to be printed: as an original or a dated duplicate, and with which
 * attachments. WybierzOpcjeWydruku fills the dialog from its arguments, runs it and writes the
 * answers back to them. Klik is the link between the controls and the F fields, and has to run
 * after every change made from code, because only clicks call it by themselves. A function
 * installed with SetOpcjeWydrukuExec can stand in for the modal run.
 */
#include "invoicing/ui/fduplikatoryginal.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <cmath>

namespace vask::invoicing {

namespace {

TOpcjeWydrukuExec &execHook()
{
    // Empty until one is installed, and an empty hook means that the dialog is run with exec.
    static TOpcjeWydrukuExec hook;
    return hook;
}

} // namespace

TOpcjeWydrukuExec SetOpcjeWydrukuExec(TOpcjeWydrukuExec exec)
{
    // The previous hook is handed back so that the caller can put it in place again later.
    TOpcjeWydrukuExec old = std::move(execHook());
    execHook() = std::move(exec);
    return old;
}

TFDuplikatOryginal::TFDuplikatOryginal(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Opcje wydruku"));
    setWindowFlags(windowFlags() | Qt::WindowStaysOnTopHint | Qt::MSWindowsFixedSizeDialogHint);
    auto *lo = new QVBoxLayout(this);

    rgRodzajWydruku = new QGroupBox(QStringLiteral("Rodzaj wydruku"), this);
    auto *loR = new QVBoxLayout(rgRodzajWydruku);
    rbDuplikat = new QRadioButton(QStringLiteral("&Duplikat(nie odtyczy FV KSEF)"), rgRodzajWydruku);
    rbOryginal = new QRadioButton(QStringLiteral("&Oryginał"), rgRodzajWydruku);
    loR->addWidget(rbDuplikat);
    loR->addWidget(rbOryginal);
    lo->addWidget(rgRodzajWydruku);

    paData = new QWidget(this);
    auto *loD = new QHBoxLayout(paData);
    loD->addWidget(new QLabel(QStringLiteral("Duplikat z dnia"), paData));
    dtpDataDuplikatu = new QDateEdit(paData);
    dtpDataDuplikatu->setCalendarPopup(true);
    dtpDataDuplikatu->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    loD->addWidget(dtpDataDuplikatu);
    lo->addWidget(paData);

    paZestawienia = new QWidget(this);
    auto *loZ = new QVBoxLayout(paZestawienia);
    cbZestawienieWZ = new QCheckBox(QStringLiteral("Dołącz zestawienie WZ"), paZestawienia);
    cbZestawieniePAR = new QCheckBox(QStringLiteral("Dołącz zestawienie Paragonów"), paZestawienia);
    cbKorektaDoFV = new QCheckBox(
        QStringLiteral("Automatycznie drukuj korektę / notę korygującą do faktury skorygowanej"), paZestawienia);
    loZ->addWidget(cbZestawienieWZ);
    loZ->addWidget(cbZestawieniePAR);
    loZ->addWidget(cbKorektaDoFV);
    lo->addWidget(paZestawienia);

    btnZatwierdz = new QPushButton(QStringLiteral("&Zatwierdź"), this);
    btnZatwierdz->setDefault(true);
    lo->addWidget(btnZatwierdz);
    // The window follows the size its layout asks for, so it shrinks and grows as Klik hides or
    // shows the date row.
    lo->setSizeConstraint(QLayout::SetFixedSize);

    connect(btnZatwierdz, &QPushButton::clicked, this, &QDialog::accept);
    // The signal is clicked, which setChecked doesn't emit; that is why WybierzOpcjeWydruku calls
    // Klik itself.
    for (QAbstractButton *b : std::initializer_list<QAbstractButton *>{rbDuplikat, rbOryginal, cbZestawienieWZ,
                                                                       cbZestawieniePAR, cbKorektaDoFV})
        connect(b, &QAbstractButton::clicked, this, &TFDuplikatOryginal::Klik);
    connect(dtpDataDuplikatu, &QDateEdit::dateChanged, this,
            [this](const QDate &d) { FDataDuplikatu = QDateTime(d, QTime(0, 0)); });
}

void TFDuplikatOryginal::Klik()
{
    FDrukujZestawienieWZ = cbZestawienieWZ->isChecked();
    FDrukujZestawieniePAR = cbZestawieniePAR->isChecked();
    FDrukujKorekteDoFV = cbKorektaDoFV->isChecked();
    FWyborRodzajuDokumentu = rgRodzajWydruku->isEnabled();
    // The date matters only for a duplicate, so its row disappears when the original is chosen.
    paData->setVisible(rbDuplikat->isChecked());
    adjustSize();
}

void TFDuplikatOryginal::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // The height follows the font: 9 points give 16 * 9 / 3 = 48. A font sized in pixels reports
    // -1 point, which gives -5 and leaves the height alone.
    const int h = int(std::lround(16.0 * cbKorektaDoFV->font().pointSizeF() / 3.0));
    if (h > 0)
        cbKorektaDoFV->setMinimumHeight(h);
    Klik();
    btnZatwierdz->setFocus();
}

bool WybierzOpcjeWydruku(bool WyborMozliwy, bool &Anulowano, QDateTime &DataDuplikatu, bool PokazZestawienia,
                         const QDateTime &DataMin, bool &DrukujKorekteDoFV, bool &DrukujZestawieniePAR,
                         bool &DrukujZestawienieWZ, QWidget *parent)
{
    TFDuplikatOryginal d(parent);
    d.dtpDataDuplikatu->setMinimumDate(DataMin.date());
    // Set after the minimum, so that the limit already applies to it. An invalid date passed in is
    // replaced by today.
    d.dtpDataDuplikatu->setDate(DataDuplikatu.isValid() ? DataDuplikatu.date() : QDate::currentDate());
    // Set directly, since dateChanged stays silent when the date equals the one already shown.
    d.FDataDuplikatu = QDateTime(d.dtpDataDuplikatu->date(), QTime(0, 0));
    (WyborMozliwy ? d.rbDuplikat : d.rbOryginal)->setChecked(true);
    // With no choice allowed the group is disabled with the original checked, so the user can't
    // change it and the result stays true.
    d.rgRodzajWydruku->setEnabled(WyborMozliwy);
    d.cbKorektaDoFV->setChecked(DrukujKorekteDoFV);
    d.cbZestawieniePAR->setChecked(DrukujZestawieniePAR);
    d.cbZestawienieWZ->setChecked(DrukujZestawienieWZ);
    // Hidden check boxes keep the values set above, so the caller gets its flags back unchanged.
    d.paZestawienia->setVisible(PokazZestawienia);
    d.Klik();
    const int result = execHook() ? execHook()(d) : d.exec();
    Anulowano = result != QDialog::Accepted;
    // Picks up boxes that a hook changed with setChecked.
    d.Klik();
    // The arguments are written after a cancel as well, so the caller has to look at Anulowano
    // before using them.
    DataDuplikatu = QDateTime(d.dtpDataDuplikatu->date(), QTime(0, 0));
    DrukujKorekteDoFV = d.FDrukujKorekteDoFV;
    DrukujZestawieniePAR = d.FDrukujZestawieniePAR;
    DrukujZestawienieWZ = d.FDrukujZestawienieWZ;
    return d.rbOryginal->isChecked();
}

} // namespace vask::invoicing
