/*
 * Offers the choice between all discount cards and a single one for the fuel report and passes it
 * on with the period. The constructor adds the card box to the base dialog, ukladKarty adapts it
 * to the checked button, and GetPrnSource fills m_p, which the caller receives by pointer and
 * which must therefore outlive the printing.
 */
#include "reports/cash/ui/frapkartarovan.h"

#include "reports/common/wzorzecraportu.h"
#include "core/ui/actionopeners.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

namespace vask::reports {

namespace {

QString krTekst(const char *klucz, const char *domyslny) { return TekstRaportu("dlgRapKartaRovan", klucz, domyslny); }

} // namespace

TfRapKartaRovan::TfRapKartaRovan(QWidget *parent) : TfMain(parent)
{
    setObjectName(QStringLiteral("dlgRapKartaRovan"));
    setWindowTitle(krTekst("sdlgRapKartaRovanCaption", "Raport wydań paliwa na karty rabatowe"));
    setAttribute(Qt::WA_DeleteOnClose);
    RegisterRapKartaRovan();
    gbKarta = new QGroupBox(krTekst("sgbKarta", "&Raport dla"), this);
    rbWszystkieKarty = new QRadioButton(krTekst("srbWszystkieKarty", "wszystkich kart"), gbKarta);
    rbJednaKarta = new QRadioButton(krTekst("srbJednaKarta", "jednej karty"), gbKarta);
    eKarta = new QLineEdit(gbKarta);
    auto *v = new QVBoxLayout(gbKarta);
    v->addWidget(rbWszystkieKarty);
    v->addWidget(rbJednaKarta);
    v->addWidget(eKarta);
    rbWszystkieKarty->setChecked(true);
    if (auto *l = qobject_cast<QVBoxLayout *>(layout()))
        l->insertWidget(1, gbKarta);
    // One connection is enough: the two buttons exclude each other, so every switch toggles this
    // one too.
    connect(rbJednaKarta, &QRadioButton::toggled, this, [this] { ukladKarty(); });
    // No signal has fired yet, so the first layout is made by hand.
    ukladKarty();
}

void TfRapKartaRovan::ukladKarty()
{
    const bool jedna = rbJednaKarta->isChecked();
    eKarta->setVisible(jedna);
    // Never below what the group's contents need.
    gbKarta->setMinimumHeight(std::max(jedna ? 90 : 60, gbKarta->sizeHint().height()));
}

bool TfRapKartaRovan::GetPrnSource(void *&aPrnSource, quint16 &aPrnTemplateID)
{
    m_p = {};
    m_p.DataOd = DataOd();
    m_p.DataDo = DataDo();
    // For all cards Karta keeps the empty value from the reset above, even if a number is still
    // typed in the hidden field.
    if (rbJednaKarta->isChecked())
        m_p.Karta = eKarta->text().trimmed();
    aPrnSource = &m_p;
    aPrnTemplateID = kRapKartaRovan;
    return true;
}

void RegisterRapKartaRovanOpeners(ActionOpeners &openers)
{
    openers.Register(QStringLiteral("acRapKarta"), [](ActionCall &call) {
        // An open window is raised instead of creating another.
        if (call.host.bringToFront(call.action))
            return;
        call.host.showWindow(new TfRapKartaRovan(call.host.mainWindow()), call.action, true);
    });
}

} // namespace vask::reports
