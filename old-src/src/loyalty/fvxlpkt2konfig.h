#pragma once

// The configuration of the second generation at the station: the prefix of
// loyalty card numbers and the customer award issue documents are made out
// to (Sprzedaz\KonfVxlPunkty2). With the points administered at the head
// office the prefix comes from there and cannot be changed here.

#include "core/ui/vxleditform.h"

#include <QSqlDatabase>

#include <functional>

class QLineEdit;
class QPushButton;

namespace vask {
class TRegAccess;
}

namespace vask::loyalty {

class TFVxlPkt2Konfigurator : public TFVxlEditForm
{
    Q_OBJECT

public:
    TFVxlPkt2Konfigurator(QWidget *parent, const QSqlDatabase &session, TRegAccess &reg);

    qint32 KontrahDlaRW = 0;
    // The contractor picker (all kinds); the chosen ID, 0 for Cancel.
    std::function<qint32(QWidget *parent)> WybierzKontrahenta;

    QLineEdit *ePrefiks = nullptr;
    QLineEdit *eKontrah = nullptr;
    QPushButton *bWybierz = nullptr;
    QPushButton *bKasuj = nullptr;

    void bWybierzClick();
    void bKasujClick();
    void bOKClick();

private:
    QString nazwa(qint32 id) const;

    QSqlDatabase m_session;
    TRegAccess &m_reg;
};

} // namespace vask::loyalty
