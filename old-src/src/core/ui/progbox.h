#pragma once

#include "core/util/oldobject.h"

#include <QWidget>

class QLabel;
class QProgressBar;

namespace vask {

// A borderless progress box for long printouts: a text and a bar of 0 to 100.
class TfProgress : public QWidget
{
    Q_OBJECT

public:
    explicit TfProgress(QWidget *parent = nullptr);

    QLabel *Opis = nullptr;
    QProgressBar *Progress = nullptr;
};

// Report and print code makes progress boxes only while the process-wide
// instance (ProgressBoxInstance) exists; the program's start creates it and its
// end frees it. The object itself carries nothing.
class TProgressBox : public TOldObject
{
public:
    // A box without owner showing 'text'; the caller shows it and must free it
    // with FreeProgressBox.
    static TfProgress *CreateProgressBox(const QString &text);
    // 'position' is a percentage, 0 to 100.
    static void SetProgressBoxPos(TfProgress *box, int position);
    static void FreeProgressBox(TfProgress *box);
};

extern TProgressBox *ProgressBoxInstance;

} // namespace vask
