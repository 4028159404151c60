// The hourly sales export joins the program: its menu action asks, connects
// both databases and exports what the head office has not got yet.
#include "core/ui/actionopeners.h"
#include "core/ui/moduleregistration.h"
#include "core/ui/progbox.h"
#include "core/ui/prompt.h"
#include "statements/cmatsprz.h"
#include "statements/ui/expmatsprzmodule.h"

#include <QApplication>
#include <QLabel>
#include <QProgressBar>

namespace vask::statements {

namespace {

// The export's progress window, made when first shown where there is a screen.
class TPostepOkna : public TPostepEksportu
{
public:
    explicit TPostepOkna(QWidget *parent) : m_parent(parent) {}
    void Pokaz(int max) override
    {
        // In a program run without QApplication no widget may be created. m_okno then stays null,
        // and the other two methods quietly do nothing.
        if (!qobject_cast<QApplication *>(QCoreApplication::instance()))
            return;
        if (!m_okno) {
            // The window has a Qt parent and an owning pointer at once, so this object must be
            // destroyed before m_parent; deleting the window first simply takes it off the
            // parent's list of children.
            m_okno = std::make_unique<TfProgress>(m_parent);
            m_okno->setWindowTitle(QStringLiteral("Eksport sprzedży"));
            m_okno->Opis->setText(QStringLiteral("Postęp eksportu sprzedaży"));
        }
        // A range of 0 to 0 would make QProgressBar show its endless busy animation, so an empty
        // export, Pokaz(0), gets the range 0 to 1.
        m_okno->Progress->setRange(0, std::max(max, 1));
        m_okno->show();
    }
    void Pozycja(int pozycja) override
    {
        if (m_okno)
            m_okno->Progress->setValue(pozycja);
    }
    void Ukryj() override
    {
        // Hidden rather than destroyed, so a later Pokaz() uses the same window again.
        if (m_okno)
            m_okno->hide();
    }

private:
    QWidget *m_parent;
    std::unique_ptr<TfProgress> m_okno;
};

void EksportSprzedazyZMenu(ActionCall &call)
{
    QWidget *okno = call.host.mainWindow();
    if (prompt().message(okno, Prompt::Question, QStringLiteral("Pytanie"), QStringLiteral("Czy chcesz wyeksportować sprzedaż ?"),
                         Prompt::Yes | Prompt::No)
        != Prompt::Yes)
        return;
    try {
        // Lives just inside the try block, so it is already destroyed when the success box or the
        // exception's box appears.
        TdmCMatSprz dm;
        // A failed connection is told by false and a message text, not by an exception, and so
        // needs its own box and return.
        if (!dm.GetConnectedToDB()) {
            prompt().message(okno, Prompt::Critical, QStringLiteral("Błąd"),
                             QStringLiteral("Brak połączenia z bazą danych\n") + dm.ConnectErrorMsg(), Prompt::Ok);
            return;
        }
        // The progress window is handed over before ExpDefault(), which does the whole export
        // within this call.
        dm.SetPostep(UtworzOknoPostepuEksportu(okno));
        dm.SetProgresVisible(true);
        dm.ExpDefault();
    } catch (const std::exception &e) {
        prompt().message(okno, Prompt::Critical, QStringLiteral("Błąd"), QString::fromUtf8(e.what()), Prompt::Ok);
        return;
    }
    // Reached only when the export ended without an exception; a refusal, a failed connection and
    // an error have all returned above.
    prompt().message(okno, Prompt::Information, QStringLiteral("Informacja"), QStringLiteral("Wyeksportowano sprzedaż"),
                     Prompt::Ok);
}

} // namespace

std::unique_ptr<TPostepEksportu> UtworzOknoPostepuEksportu(QWidget *parent)
{
    return std::make_unique<TPostepOkna>(parent);
}

ModuleRegistration ExpMatSprzModule()
{
    ModuleRegistration m;
    m.install = [](ModuleSession &s) {
        s.openers.Register(QStringLiteral("acExpMat"), [](ActionCall &call) { EksportSprzedazyZMenu(call); });
    };
    return m;
}

} // namespace vask::statements
