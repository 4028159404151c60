/*
 * Defines three report dialogs that ask for nothing beyond the period of their base, and ties the
 * stock reports' action names to the windows they open. An action reaches otworz, which raises the
 * window already open for it or builds a new one. When the base asks for the print source, the
 * dialog copies the current period into its own m_p and hands out a pointer to it with the
 * template's number. That pointer is good only while the dialog lives.
 */
#include "reports/stock/ui/fbilmagdok.h"

#include "core/ui/actionopeners.h"
#include "reports/stock/ui/fmagvat.h"
#include "reports/stock/ui/fmatsur.h"
#include "reports/stock/ui/frejrw.h"

namespace vask::reports {

TfBilMagDok::TfBilMagDok(QWidget *parent) : TfMain(parent)
{
    setObjectName(QStringLiteral("dBilMagDok"));
    setWindowTitle(QStringLiteral("Obrót magazynowy w cenach zakupu"));
    setAttribute(Qt::WA_DeleteOnClose);
    // Runs at every construction, so the registration has to bear being repeated when the dialog
    // is closed and opened again.
    RegisterBilMagDok();
}

bool TfBilMagDok::GetPrnSource(void *&aPrnSource, quint16 &aPrnTemplateID)
{
    m_p.DataDo = DataDo();
    m_p.DataOd = DataOd();
    // The caller gets the address of the member, not a copy: the next call overwrites the same
    // record, and closing the window destroys it.
    aPrnSource = &m_p;
    aPrnTemplateID = kBilMagDok;
    return true;
}

TFBilMagDokSprz::TFBilMagDokSprz(QWidget *parent) : TfMain(parent)
{
    setObjectName(QStringLiteral("dBilMagDokSprz"));
    setWindowTitle(QStringLiteral("Obrót magazynowy w cenach sprzedaży"));
    setAttribute(Qt::WA_DeleteOnClose);
    RegisterBilMagDokSprz();
}

bool TFBilMagDokSprz::GetPrnSource(void *&aPrnSource, quint16 &aPrnTemplateID)
{
    m_p.DataDo = DataDo();
    m_p.DataOd = DataOd();
    aPrnSource = &m_p;
    aPrnTemplateID = kBilMagDokSprz;
    return true;
}

TFrmZestPrzepal::TFrmZestPrzepal(QWidget *parent) : TfMain(parent)
{
    setObjectName(QStringLiteral("FZestPrzepal"));
    setWindowTitle(QStringLiteral("Zestawienie przepalow"));
    setAttribute(Qt::WA_DeleteOnClose);
    RegisterZestPrzepal();
}

bool TFrmZestPrzepal::GetPrnSource(void *&aPrnSource, quint16 &aPrnTemplateID)
{
    m_p.DataOD = DataOd();
    m_p.DataDo = DataDo();
    aPrnSource = &m_p;
    aPrnTemplateID = kZestPrzepal;
    return true;
}

namespace {

// One opener for every dialog class that can be built from a parent alone; further constructor
// parameters, as in TfMagVAT or TfMatRozchSur, must have defaults.
template <class Okno>
void otworz(ActionCall &call)
{
    // Asked first, so that choosing the same action twice does not build a second window.
    if (call.host.bringToFront(call.action))
        return;
    call.host.showWindow(new Okno(call.host.mainWindow()), call.action, true);
}

} // namespace

void RegisterStockReportOpeners(ActionOpeners &openers)
{
    openers.Register(QStringLiteral("acBilMagDok"), otworz<TfBilMagDok>);
    openers.Register(QStringLiteral("acBilMagDokSprz"), otworz<TFBilMagDokSprz>);
    openers.Register(QStringLiteral("acMagVAT"), otworz<TfMagVAT>);
    openers.Register(QStringLiteral("acRejRW"), otworz<TFRejRW>);
    openers.Register(QStringLiteral("acMatRozchSur"), otworz<TfMatRozchSur>);
    openers.Register(QStringLiteral("acMatPrzychSur"), otworz<TfMatPZSur>);
    openers.Register(QStringLiteral("acPrzepaly"), otworz<TFrmZestPrzepal>);
}

} // namespace vask::reports
