#include "fleet/ui/feftposinfo.h"

#include "fleet/importpsk.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace vask::fleet {

namespace {

QPointer<TfEFTPOSInfo> g_info;

} // namespace

TfEFTPOSInfo::TfEFTPOSInfo(const QSet<TEFTPOSInfoButton> &buttons, PEFTPOSInfoButton breakFlag, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowStaysOnTopHint), m_flag(breakFlag)
{
    setWindowTitle(QStringLiteral("Trwa komunikacja z terminalem EFTPOS"));
    auto *main = new QVBoxLayout(this);
    lInfo = new QLabel(this);
    lInfo->setAlignment(Qt::AlignCenter);
    lInfo->setWordWrap(true);
    lInfo->setMinimumSize(360, 80);
    main->addWidget(lInfo);
    auto *dol = new QHBoxLayout;
    bPrzerwij = new QPushButton(QStringLiteral("&Przerwij"), this);
    bPrzerwij->setVisible(buttons.contains(eibBreak));
    dol->addStretch();
    dol->addWidget(bPrzerwij);
    dol->addStretch();
    main->addLayout(dol);
    connect(bPrzerwij, &QPushButton::clicked, this, [this] {
        if (m_flag)
            *m_flag = eibBreak;
    });
    adjustSize();
    if (const QScreen *s = QGuiApplication::primaryScreen())
        move(s->availableGeometry().center() - rect().center());
}

void PokazInfoEFTPOS(const QSet<TEFTPOSInfoButton> &buttons, PEFTPOSInfoButton breakFlag)
{
    delete g_info.data();
    g_info = new TfEFTPOSInfo(buttons, breakFlag);
    g_info->show();
    QApplication::processEvents();
}

void UstawInfoEFTPOS(const QString &text)
{
    if (g_info) {
        g_info->lInfo->setText(text);
        QApplication::processEvents();
    }
}

void ZamknijInfoEFTPOS()
{
    delete g_info.data();
}

TfEFTPOSInfo *InfoEFTPOS()
{
    return g_info.data();
}

void PodlaczInfoEFTPOS(TKontekstImportuPSK &k)
{
    k.pokazInfo = [](const QString &t) {
        PokazInfoEFTPOS({}, nullptr);
        UstawInfoEFTPOS(t);
    };
    k.zamknijInfo = [] { ZamknijInfoEFTPOS(); };
}

} // namespace vask::fleet
