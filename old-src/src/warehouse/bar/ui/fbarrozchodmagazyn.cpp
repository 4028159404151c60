/*
 * Shows date and time editors preset from the injected clock and, on confirmation, hides itself
 * and runs the stock module. Moment picks between the editors and the clock, and Zatwierdz hands
 * the result to a module made by the factory and bound to the dialog's database. The dialog
 * accepts only after the run has returned, while cancelling rejects without starting one. The
 * clock is held by reference, so it has to outlive the dialog.
 */
#include "warehouse/bar/ui/fbarrozchodmagazyn.h"

#include "warehouse/bar/ui/teksty.h"


#include <QApplication>
#include <QDateEdit>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTimeEdit>
#include <QVBoxLayout>

namespace vask::warehouse {

TfBarRozchodMagazyn::TfBarRozchodMagazyn(QWidget *parent, const QSqlDatabase &db, bool zmianaDaty,
                                         TBarMagazynFactory fabryka, const Clock &clock)
    : TfVxlForm(parent), m_db(db), m_zmianaDaty(zmianaDaty), m_fabryka(std::move(fabryka)), m_clock(clock)
{
    setObjectName(QStringLiteral("fBarRozchodMagazyn"));
    setWindowTitle(TekstOkna("fBarRozchodMagazyn", "Caption", "Rozchód transakcji sprzedaży z magazynu"));
    setAttribute(Qt::WA_DeleteOnClose);

    const QDateTime teraz = m_clock.now();
    auto *grupa = new QGroupBox(TekstOkna("fBarRozchodMagazyn", "gbData", "Rozchoduj transakcje sprzedaży do daty"), this);
    edData = new QDateEdit(teraz.date(), grupa);
    edData->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    edData->setCalendarPopup(true);
    edCzas = new QTimeEdit(teraz.time(), grupa);
    edCzas->setDisplayFormat(QStringLiteral("HH:mm:ss"));
    for (QAbstractSpinBox *e : {static_cast<QAbstractSpinBox *>(edData), static_cast<QAbstractSpinBox *>(edCzas)}) {
        // Without the right to change the moment both editors only display the time of opening.
        e->setReadOnly(!m_zmianaDaty);
        e->setEnabled(m_zmianaDaty);
    }
    auto *wiersz = new QHBoxLayout(grupa);
    wiersz->addWidget(edData, 1);
    wiersz->addWidget(edCzas, 1);

    btnZatwierdz = new QPushButton(TekstOkna("fBarRozchodMagazyn", "btnZatwierdz", "&Zatwierdź"), this);
    btnAnuluj = new QPushButton(TekstOkna("fBarRozchodMagazyn", "btnAnuluj", "&Anuluj"), this);
    btnZatwierdz->setDefault(true);
    connect(btnZatwierdz, &QPushButton::clicked, this, &TfBarRozchodMagazyn::Zatwierdz);
    connect(btnAnuluj, &QPushButton::clicked, this, &QDialog::reject);

    auto *przyciski = new QHBoxLayout;
    przyciski->addStretch(1);
    przyciski->addWidget(btnZatwierdz);
    przyciski->addWidget(btnAnuluj);
    auto *uklad = new QVBoxLayout(this);
    uklad->addWidget(grupa);
    uklad->addStretch(1);
    uklad->addLayout(przyciski);
    resize(400, 150);
}

QDateTime TfBarRozchodMagazyn::Moment() const
{
    // The clock is read again here, so a dialog opened at 10:00 and confirmed at 10:05 gives
    // 10:05, not the preset still shown in the editors.
    if (!m_zmianaDaty)
        return m_clock.now();
    return QDateTime(edData->date(), edCzas->time());
}

void TfBarRozchodMagazyn::Zatwierdz()
{
    const QDateTime moment = Moment();
    // The dialog gives way to the progress box and the messages of the run.
    hide();
    // Lets the hiding take effect on screen before the run occupies this thread.
    QApplication::processEvents();
    {
        // The inner block destroys the module before accept ends the dialog.
        std::unique_ptr<TdmBarMagazyn> dm = NowyBarMagazyn(m_fabryka);
        dm->SetSession(m_db);
        dm->ZdejmijZMagazynuApp(moment);
    }
    accept();
}

} // namespace vask::warehouse
