#pragma once

// The payment-terminal window: one at a time, on top, centred, a centred
// word-wrapped text and, when asked for, "&Przerwij", which sets the
// caller's flag.

#include <QDialog>
#include <QSet>

class QLabel;
class QPushButton;

namespace vask::fleet {

struct TKontekstImportuPSK;

enum TEFTPOSInfoButton { eibNone, eibBreak };
using PEFTPOSInfoButton = TEFTPOSInfoButton *;

class TfEFTPOSInfo : public QDialog
{
    Q_OBJECT
public:
    TfEFTPOSInfo(const QSet<TEFTPOSInfoButton> &buttons, PEFTPOSInfoButton breakFlag, QWidget *parent = nullptr);

    QLabel *lInfo = nullptr;
    QPushButton *bPrzerwij = nullptr;

private:
    PEFTPOSInfoButton m_flag;
};

// Opening a new window frees the one before.
void PokazInfoEFTPOS(const QSet<TEFTPOSInfoButton> &buttons, PEFTPOSInfoButton breakFlag);
void UstawInfoEFTPOS(const QString &text);
void ZamknijInfoEFTPOS();
TfEFTPOSInfo *InfoEFTPOS();

// The import's information window is this one, without buttons.
void PodlaczInfoEFTPOS(TKontekstImportuPSK &k);

} // namespace vask::fleet
