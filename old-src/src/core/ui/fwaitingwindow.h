#pragma once

#include "core/ui/vxlform.h"

#include <QDateTime>

class QFrame;
class QLabel;
class QProgressBar;
class QPushButton;

namespace vask {

enum TFormStyle { fsNormal, fsStayOnTop };

// The process-wide please-wait window. Long operations drive it with the free
// procedures below; it is made on first use and reused until FreeWaitingWin.
//
//   ShowWaitingProgress("Eksport dokumentów", true, rows.size());
//   for (const auto &row : rows) {
//       export(row);
//       StepWaitingProgress("Eksport dokumentów", 1);
//       if (WaitingCanceled()) break;
//   }
//   HideWaitingWin();
class TFWaitingWin : public TfVxlForm
{
    Q_OBJECT

public:
    explicit TFWaitingWin(QWidget *parent = nullptr);

    bool Canceled() const { return FCanceled; }
    QDateTime BeginT;

    QFrame *Panel1 = nullptr;
    QLabel *Info = nullptr;
    QLabel *LabelTimer = nullptr;
    QWidget *pa1 = nullptr;
    QPushButton *btnCancel = nullptr;
    QProgressBar *pbProgress = nullptr;
    QProgressBar *ActivityIndicator = nullptr;

    // The designed font of the window (Segoe UI, 19 pixels).
    QFont designFont() const { return m_designFont; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    void btnCancelClick() { FCanceled = true; }

    bool FCanceled = false;
    QFont m_designFont;
};

// Shows the window with 'text' ("Proszę czekać..." when empty), hiding the bar
// and the Cancel button; true only when this call made it visible. A window
// already visible gets the new text and is brought to the front.
bool ShowWaitingWin(const QString &text, bool parentFont = false, bool dimmed = false,
                    TFormStyle formStyle = fsNormal);
// Shows the window with a bar from 0 to 'max' and, when asked, the Cancel button,
// also when the window is already visible (the bar then starts again at 0).
void ShowWaitingProgress(const QString &text, bool showCancel, int max);
// Moves the bar on by 'step' and shows 'text'; nothing without a visible bar.
void StepWaitingProgress(const QString &text, int step);
// Whether the user pressed Cancel while the window with its button is shown.
bool WaitingCanceled();
void HideWaitingWin();
void FreeWaitingWin();
// The window, or null before the first show.
TFWaitingWin *WaitingWin();

} // namespace vask
