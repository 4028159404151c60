/*
 * Collects the choices for the bar receipts register: the period from the base dialog, which
 * documents the dates refer to, and which document kinds to include. The constructor places both
 * groups below the period row, and GetPrnSource copies all states into m_p and returns its
 * address, which is valid while the dialog exists.
 */
#include "reports/stock/ui/frejpzbar.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QRadioButton>
#include <QVBoxLayout>

namespace vask::reports {

TFRejPZBar::TFRejPZBar(QWidget *parent) : TfMain(parent)
{
    setObjectName(QStringLiteral("dlgRejPZBar"));
    setWindowTitle(QStringLiteral("Rejestr PZ BAR"));
    setAttribute(Qt::WA_DeleteOnClose);
    RegisterRejPZBar();
    rgDataDotyczy = new QGroupBox(QStringLiteral("Zakres daty dotyczy"), this);
    bgDataDotyczy = new QButtonGroup(rgDataDotyczy);
    auto *kolumny = new QHBoxLayout(rgDataDotyczy);
    const QString tryby[] = {QStringLiteral("dokumentów magazynowych"), QStringLiteral("dokumentów zakupu")};
    for (int i = 0; i < 2; ++i) {
        auto *b = new QRadioButton(tryby[i], rgDataDotyczy);
        // The ID is the index in tryby; GetPrnSource reads 0, warehouse documents, as DataPZ =
        // true and 1, purchase documents, as false.
        bgDataDotyczy->addButton(b, i);
        kolumny->addWidget(b);
    }
    bgDataDotyczy->button(0)->setChecked(true);
    gbDokumenty = new QGroupBox(QStringLiteral("Dokumenty"), this);
    auto *lista = new QVBoxLayout(gbDokumenty);
    // Boxes appear in the order of these calls and start unchecked.
    auto pole = [&](const QString &t) {
        auto *c = new QCheckBox(t, gbDokumenty);
        lista->addWidget(c);
        return c;
    };
    cbPZ = pole(QStringLiteral("PZ stacyjne (nie surowce)"));
    cbPZS = pole(QStringLiteral("Przyjęcia surowców (PZS)"));
    cbKSPlus = pole(QStringLiteral("Korekta stanu surowców na plus (KS+)"));
    cbKRS = pole(QStringLiteral("Kokreta sprzedaży powodująca przyjęcie surowców (KRS)"));
    cbMMSPlus = pole(QStringLiteral("Przesunięcia międzymagazynowe (MMS+)"));
    if (auto *l = qobject_cast<QVBoxLayout *>(layout())) {
        l->insertWidget(1, rgDataDotyczy);
        l->insertWidget(2, gbDokumenty);
    }
    adjustSize();
    // The size is frozen last, when both groups are already in the layout and count in the hint.
    setFixedSize(sizeHint());
}

bool TFRejPZBar::GetPrnSource(void *&aPrnSource, quint16 &aPrnTemplateID)
{
    m_p = {};
    m_p.DataOd = DataOd();
    m_p.DataDo = DataDo();
    m_p.DataPZ = bgDataDotyczy->checkedId() == 0;
    m_p.PZ = cbPZ->isChecked();
    m_p.PZS = cbPZS->isChecked();
    m_p.KRS = cbKRS->isChecked();
    m_p.KSPlus = cbKSPlus->isChecked();
    m_p.MMSPlus = cbMMSPlus->isChecked();
    aPrnSource = &m_p;
    aPrnTemplateID = kRejPZBar;
    return true;
}

} // namespace vask::reports
