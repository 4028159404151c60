#pragma once

#include "core/ui/vxleditform.h"

#include <QSqlDatabase>

#include <functional>

class QLineEdit;
class QPushButton;

namespace vask {
class TRegAccess;
}

namespace vask::contractors {

// The contractors internal issue documents (RW) are made out to:
// Kontrahenci\RWKontrahentID and, for car-wash stations, the one of RW
// documents against vouchers, Kontrahenci\RWBONKontrahentID. OK writes both
// (the hidden voucher line too); Cancel writes nothing.
class TKonfigKontrahDlaRW : public TFVxlEditForm
{
    Q_OBJECT

public:
    TKonfigKontrahDlaRW(QWidget *parent, const QSqlDatabase &session, TRegAccess &reg);

    qint32 RW_KontrahID = 0;
    qint32 RW_BON_KontrahID = 0;

    // The contractor picker (all kinds and types); the chosen ID or 0 for
    // Cancel. The default shows TFWybKontrah.
    std::function<qint32(QWidget *parent)> WybierzKontrahenta;

    QLineEdit *eRWKontrah, *eRWBonKontrah;
    QPushButton *bbRWKasujK, *bbRWWybK, *bbRWBONKasujK, *bbRWBonWybK;

public slots:
    void bbRWWybKClick();
    void bbRWBonWybKClick();
    void bbRWKasujKClick();
    void bbRWBONKasujKClick();
    void bOKClick();

private:
    void FormCreate();
    QString nazwa(qint32 id) const;
    bool potwierdzUsuniecie();

    QSqlDatabase m_session;
    TRegAccess &m_reg;
};

} // namespace vask::contractors
