#pragma once

// Remote dispenser orders: the remote order service writes a request for a
// dispenser number into the settings tree, the dispenser tile shows it and
// the cashier answers there. One integer value per served dispenser under
// the user "ZadaniaZDystryb", key "ZadaniaDystryb".

#include "core/settings/regaccess.h"

#include <QString>

#include <memory>

namespace vask::forecourt {

enum TRemoteDispOrderStatus {
    rdosNone = 0,
    rdosOrderAccepted = 1,
    rdosOrderRejected = 2,
    rdosUnblok = 3,
    rdosInfoAutoUnblok = 4,
};

class TdmDispOrder
{
public:
    TdmDispOrder();
    // On a given accessor (tests); not owned.
    explicit TdmDispOrder(TRegAccess *reg);

    static QString KeyName() { return QStringLiteral("ZadaniaDystryb"); }
    static QString ValueName(qint32 NrDystrybutora);

    bool DispIsInRemoteOrderServ(qint32 NrDystrybutora);
    bool SetDispInRemoteServ(qint32 NrDystrybutora, bool IsInRemoteServ);
    TRemoteDispOrderStatus CheckOrder(qint32 NrDystrybutora);
    bool AcceptOrder(qint32 NrDystrybutora, bool Accepted);
    bool SetOrder(qint32 NrDystrybutora, TRemoteDispOrderStatus Order);
    bool ClearKeys();

    TRegAccess *UserReg = nullptr;

private:
    std::unique_ptr<TRegAccess> m_own;
};

// The process-wide module, made when missing; null without settings.
TdmDispOrder *GetDmDispOrder();
void FreeDmDispOrder();

// The tile's texts of section "RemoteDispOrderDm" (defaults as given).
struct TRemoteDispOrderTexts
{
    QString textInfo_ZadanieOdblokowania;
    QString testInfo_Akceptacja;
    QString testInfo_InfoDystrybOdblokowany;
    QString testInfo_BRAKAkceptacji;
};
TRemoteDispOrderTexts RemoteDispOrderTexts();

} // namespace vask::forecourt
