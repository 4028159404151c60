#pragma once

// The bulk bar issue on the screen: the program's progress box and the
// shortage window.

#include "warehouse/bar/dmbarmagazyn.h"

namespace vask {
class TfProgress;
}

namespace vask::warehouse {

class TWidokRozchoduBarOkna : public IWidokRozchoduBar
{
public:
    ~TWidokRozchoduBarOkna() override;
    void PokazPostep(const QString &opis) override;
    void UstawPostep(int procent) override;
    void ZamknijPostep() override;
    bool PokazBraki(const QList<TBrakPozTow> &braki) override;

private:
    TfProgress *m_box = nullptr;
};

} // namespace vask::warehouse
