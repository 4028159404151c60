#pragma once

// The daily report's reminder and report-state check. The daily report must
// be made before midnight: at stations of kind 0 a 60-second timer shows
// three boxes of rising urgency at 23:30, 23:45 and 23:55. The check itself
// never refuses an operation (RapState is always rsOK); ShowMessage keeps the
// texts an operation would show if it did.
//
// One instance lives for the whole process (ProgramRapState), made at the
// start under the device line "Tester raportów".

#include "core/ui/prompt.h"
#include "core/util/clock.h"

#include <QObject>
#include <QPointer>
#include <QTime>
#include <QTimer>

#include <functional>

namespace vask::fuel {

enum TRapState {
    rsOK = 0,                 // the operation may go on
    rsNoRapForPrevDay = 1,    // no daily report for the previous day
    rsRapForCurrDayExist = 2, // today's daily report is already made
};

// The reminder's boxes and the refusals' texts.
QString TekstPrzypomnienia2330();
QString TekstPrzypomnienia2345();
QString TekstPrzypomnienia2355();
QString TekstBrakRaportuZaPoprzedniDzien();
QString TekstRaportDzisiajWykonany();

struct TRapStateEnv
{
    const Clock *clock = nullptr;       // the system's when null
    std::function<quint8()> rodzajStacji; // StationVars().Rodzaj when empty
    PromptParent parent;                // the window the boxes stand over
};

class TdmRapState : public QObject
{
    Q_OBJECT
public:
    static constexpr int Interwal = 60000;

    explicit TdmRapState(QObject *owner = nullptr, TRapStateEnv env = {});
    ~TdmRapState() override;

    // Always rsOK: no operation is refused on account of the daily report.
    TRapState RapState();
    // The box of the last check's state; nothing for rsOK.
    void ShowMessage() const;
    static void ShowMessage(TRapState stan, PromptParent parent = {});

    // The timer's handler. The timer stands still while a box is open, and a
    // tick that arrives meanwhile is ignored, so boxes never pile up.
    void TimerTimer();

    const QTimer &Timer() const { return m_timer; }
    QTime LastTime() const { return m_lastTime; }

private:
    quint8 rodzaj() const;
    QTime teraz() const;

    TRapStateEnv m_env;
    QTimer m_timer;
    TRapState m_rapState = rsOK;
    QTime m_lastTime;
    bool m_wTrakcie = false;
};

// The process's instance: null until the start made it.
TdmRapState *ProgramRapState();

} // namespace vask::fuel
