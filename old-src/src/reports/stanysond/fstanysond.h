#pragma once

// "Stany zbiorników": the probe-state printout's dialog. Print and preview
// order a fresh probe reading first (its answer does not stop them).

#include "print/ui/fmain.h"

#include <functional>

namespace vask {
class ActionOpeners;
}

namespace vask::reports {

class TfStanySond : public TfMain
{
    Q_OBJECT

public:
    explicit TfStanySond(QWidget *parent = nullptr);

    // The reading order (ZlecOdczytSond 201 with its waiting window unless a
    // test gives another).
    static std::function<bool()> &Zlec();

protected:
    bool GetPrnSource(void *&aPrnSource, quint16 &aPrnTemplateID) override;

private:
    char m_params = 0;
};

// acDrukStanSond: the dialog, a routine of the main window.
void RegisterStanySondOpeners(ActionOpeners &openers);

} // namespace vask::reports
