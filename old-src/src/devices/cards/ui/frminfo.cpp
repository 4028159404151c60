/*
 * Shows the progress of a fleet card's reading and runs that reading for the workstation.
 * OdczytajKarteFlotyStanowiska hands the reading its settings, a maker of info windows, an input
 * box and a way to hide the waiting window, then turns the outcome into a card or none.
 */
#include "devices/cards/ui/frminfo.h"

#include "core/settings/regaccess.h"
#include "core/ui/fwaitingwindow.h"
#include "core/ui/prompt.h"

#include <QApplication>
#include <QFrame>
#include <QInputDialog>
#include <QLabel>
#include <QScreen>
#include <QVBoxLayout>

namespace vask::devices {

TfrmInfo::TfrmInfo(const Clock &clock, QWidget *parent)
    : TfVxlForm(parent), m_clock(clock)
{
    setObjectName(QStringLiteral("frmInfo"));
    setWindowTitle(QStringLiteral("Info"));
    // No title-bar buttons: the reading ends it, not the cashier.
    setWindowFlags(Qt::Dialog | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    plnInfo = new QLabel(QStringLiteral("plnInfo"), this);
    plnInfo->setObjectName(QStringLiteral("plnInfo"));
    plnInfo->setFrameShape(QFrame::Panel);
    plnInfo->setFrameShadow(QFrame::Raised);
    plnInfo->setAlignment(Qt::AlignCenter);
    plnInfo->setWordWrap(true);
    QFont f = plnInfo->font();
    f.setPointSize(15);
    plnInfo->setFont(f);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(plnInfo);
    resize(560, 140);
}

void TfrmInfo::SetInfo(const QString &info)
{
    plnInfo->setText(info);
    // Placed only while hidden, so a window the user has moved stays there for the next message.
    if (!isVisible()) {
        // At 560 by 140 rect().center() is (279, 69), so the corner goes that far left of and
        // above the screen's middle.
        if (QScreen *s = screen())
            move(s->availableGeometry().center() - rect().center());
        show();
    }
    raise();
    activateWindow();
    // Lets the window paint its text before the wait begins. Other handlers may run here, so
    // callers must expect their own code to be entered again.
    QCoreApplication::processEvents();
    m_clock.waitMs(1000);
    QCoreApplication::processEvents();
}

QString TfrmInfo::Info() const
{
    return plnInfo->text();
}

std::optional<TOdczytKartyFloty> OdczytajKarteFlotyStanowiska()
{
    TOdczytKartySrodowisko e;
    e.Ustawienia = CzytajUstawieniaOdczytuKarty(LocalRegAccess());
    e.OknoInfo = [] { return std::make_unique<TfrmInfo>(); };
    e.InputBox = [](const QString &caption, const QString &label, const QString &text,
                    bool password) -> std::optional<QString> {
        bool ok = false;
        const QString t = QInputDialog::getText(QApplication::activeWindow(), caption, label,
                                                password ? QLineEdit::Password : QLineEdit::Normal, text, &ok);
        // Cancel gives none, while OK on an empty field gives an empty text; the two stay distinct
        // for the reading.
        if (!ok)
            return std::nullopt;
        return t;
    };
    e.HideWaitingWin = [] { HideWaitingWin(); };
    try {
        TOdczytKartyFloty karta;
        // A plain false ends in none without a message; only an exception is shown. The caller
        // gets none in both cases.
        if (OdczytajKarteFloty(e, karta.NumerKarty, karta.Pin))
            return karta;
    } catch (const std::exception &ex) {
        prompt().message({}, Prompt::Critical, QStringLiteral("Błąd"), QString::fromUtf8(ex.what()), Prompt::Ok);
    }
    return std::nullopt;
}

} // namespace vask::devices
