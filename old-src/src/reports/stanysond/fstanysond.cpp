/*
 * Adapts the common print dialog to a printout without a period: it hides the date controls and
 * rewires print and preview so that a probe reading is ordered before either runs. The order
 * itself goes through a replaceable function, with a default when none is set.
 */
#include "reports/stanysond/fstanysond.h"

#include "core/ui/actionopeners.h"
#include "devices/forecourt/tanks/sondyorder.h"
#include "devices/forecourt/tanks/sondystany.h"
#include "reports/stanysond/wydrukstanowsond.h"

#include <QAction>
#include <QDateEdit>
#include <QLabel>
#include <QPushButton>
#include <QTimeEdit>

namespace vask::reports {

TfStanySond::TfStanySond(QWidget *parent) : TfMain(parent)
{
    setObjectName(QStringLiteral("fStanySond"));
    setWindowTitle(QStringLiteral("Stany zbiorników"));
    setAttribute(Qt::WA_DeleteOnClose);
    RegisterWydrukStanowSond();
    // No period: the printout shows the latest inventory.
    for (QWidget *w : {static_cast<QWidget *>(deDataOd), static_cast<QWidget *>(teCzasOd),
                       static_cast<QWidget *>(deDataDo), static_cast<QWidget *>(teCzasDo),
                       static_cast<QWidget *>(btnAutodata)})
        if (w)
            w->hide();
    // The captions are found by their text, so a changed wording in the base dialog would leave
    // them on view.
    for (QLabel *l : findChildren<QLabel *>())
        if (l->text() == QLatin1String("Od:") || l->text() == QLatin1String("Do:"))
            l->hide();
    auto najpierwOdczyt = [](QAction *a, std::function<void()> body) {
        // Null receiver and slot drop the connections triggered already has; a print slot left
        // there would run beside the new one.
        QObject::disconnect(a, &QAction::triggered, nullptr, nullptr);
        QObject::connect(a, &QAction::triggered, a, [body] {
            // Looked up at each click, so a function set after the dialog was built is still used.
            const std::function<bool()> &z = Zlec();
            if (z)
                z();
            else
                forecourt::ZlecOdczytSond(201, true, nullptr);
            body();
        });
    };
    najpierwOdczyt(acDruk, [this] { acDrukExecute(); });
    najpierwOdczyt(acDrukNaEkran, [this] { acDrukNaEkranExecute(); });
}

std::function<bool()> &TfStanySond::Zlec()
{
    static std::function<bool()> f;
    return f;
}

bool TfStanySond::GetPrnSource(void *&aPrnSource, quint16 &aPrnTemplateID)
{
    // m_params carries no data; TZrodloStanySond ignores the pointer it is given.
    aPrnSource = &m_params;
    aPrnTemplateID = forecourt::kWydrukStanowSond;
    return true;
}

void RegisterStanySondOpeners(ActionOpeners &openers)
{
    openers.Register(QStringLiteral("acDrukStanSond"), [](ActionCall &call) {
        // Each call makes a new dialog, which deletes itself on closing.
        auto *d = new TfStanySond(call.host.mainWindow());
        d->show();
    });
}

} // namespace vask::reports
