#pragma once

#include <QWidget>

class QLabel;

namespace vask {

// A borderless, non-modal message window ("Komunikat"), one per process.
class TFInfo : public QWidget
{
    Q_OBJECT

public:
    explicit TFInfo(QWidget *parent = nullptr);
    void SetInfo(const QString &info);

    QLabel *lInfo = nullptr;
};

// Shows 'info' in the window (made on first use, 400 x 100) without waiting.
void ShowInfoWindow(const QString &info);
void FreeInfoWindow();
// The window, or null when there is none.
TFInfo *InfoWindow();

} // namespace vask
