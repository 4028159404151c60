/*
 * Prepares the printout of the current raw-material stock by reducing the general report window to
 * two check boxes. The period controls are hidden, and GetPrnSource copies the boxes into m_prn
 * whenever the print data is requested.
 */
#include "warehouse/rawmaterials/ui/fstanmagsur.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QLabel>
#include <QPushButton>
#include <QTimeEdit>
#include <QVBoxLayout>

namespace vask::warehouse {

TfStanMagSur::TfStanMagSur(QSqlDatabase db, QWidget *parent) : TfMain(parent)
{
    setObjectName(QStringLiteral("dlgStanMagAktSur"));
    setWindowTitle(QStringLiteral("Aktualny stan magazynu surowców"));
    setAttribute(Qt::WA_DeleteOnClose);
    RegisterStanMagAktSurPrint();
    m_prn.Sesja = std::move(db);
    // The stock of the moment: no period.
    for (QWidget *w : {static_cast<QWidget *>(deDataOd), static_cast<QWidget *>(teCzasOd),
                       static_cast<QWidget *>(deDataDo), static_cast<QWidget *>(teCzasDo),
                       static_cast<QWidget *>(btnAutodata)})
        w->hide();
    // These captions have no buddy to find them by, so they are recognised by their text; a
    // changed caption in the base window would stay visible.
    for (QLabel *l : findChildren<QLabel *>())
        if (l->buddy() == nullptr && (l->text() == QLatin1String("Od:") || l->text() == QLatin1String("Do:")))
            l->hide();
    cbZCenami = new QCheckBox(QStringLiteral("Zestawienie z cenami zakupu"), this);
    cbStanyZerowe = new QCheckBox(QStringLiteral("Stany zerowe"), this);
    if (auto *v = qobject_cast<QVBoxLayout *>(layout())) {
        v->insertWidget(1, cbZCenami);
        v->insertWidget(2, cbStanyZerowe);
    }
    resize(420, 150);
}

// The pointer handed out refers to a member, so it stays valid after the return. The choice about
// prices also selects the template.
bool TfStanMagSur::GetPrnSource(void *&aPrnSource, quint16 &aPrnTemplateID)
{
    m_prn.ZCenami = cbZCenami->isChecked();
    m_prn.StanyZerowe = cbStanyZerowe->isChecked();
    aPrnSource = &m_prn;
    aPrnTemplateID = SzablonStanMagAktSur(m_prn.ZCenami);
    return true;
}

} // namespace vask::warehouse
