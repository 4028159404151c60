// The cashier's reports: rows of the template factory, and the progress box
// the takings show while they read the lines.
#include "core/ui/moduleregistration.h"
#include "core/ui/progbox.h"
#include "print/vorbenk.h"
#include "printouts/rapkas.h"

namespace vask::printouts {

namespace {

class TPostepOkna : public TPostepRozKas
{
public:
    explicit TPostepOkna(const QString &tekst) : m_box(TProgressBox::CreateProgressBox(tekst)) { m_box->show(); }
    ~TPostepOkna() override { TProgressBox::FreeProgressBox(m_box); }
    void Ustaw(int procent) override { TProgressBox::SetProgressBoxPos(m_box, procent); }

private:
    TfProgress *m_box;
};

} // namespace

ModuleRegistration RapKasPrintModule()
{
    ModuleRegistration m;
    // The factory is made by the start's print manager step.
    m.install = [](ModuleSession &) {
        if (TTemplateFactory *f = TemplateFactory())
            DodajWzorceRapKas(*f);
        UstawPostepRozKas([](const QString &tekst) { return std::make_unique<TPostepOkna>(tekst); });
    };
    m.done = [] { UstawPostepRozKas(nullptr); };
    return m;
}

} // namespace vask::printouts
