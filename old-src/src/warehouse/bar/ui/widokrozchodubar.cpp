/*
 * Carries the run's progress and shortage questions to windows, keeping at most one progress box,
 * which PokazPostep replaces and ZamknijPostep frees.
 */
#include "warehouse/bar/ui/widokrozchodubar.h"

#include "core/ui/progbox.h"
#include "warehouse/bar/ui/dlgpoztowmagbrak.h"

#include <QApplication>

namespace vask::warehouse {

TWidokRozchoduBarOkna::~TWidokRozchoduBarOkna() { ZamknijPostep(); }

void TWidokRozchoduBarOkna::PokazPostep(const QString &opis)
{
    ZamknijPostep();
    m_box = TProgressBox::CreateProgressBox(opis);
    m_box->show();
    QApplication::processEvents();
}

void TWidokRozchoduBarOkna::UstawPostep(int procent)
{
    TProgressBox::SetProgressBoxPos(m_box, procent);
    QApplication::processEvents();
}

void TWidokRozchoduBarOkna::ZamknijPostep()
{
    TProgressBox::FreeProgressBox(m_box);
    // Clearing the pointer lets a later PokazPostep or the destructor call this again without
    // freeing the same box twice.
    m_box = nullptr;
}

bool TWidokRozchoduBarOkna::PokazBraki(const QList<TBrakPozTow> &braki)
{
    TfPozTowMagBrak d(QApplication::activeWindow(), braki);
    return d.exec() == QDialog::Accepted;
}

} // namespace vask::warehouse
