/*
 * Keeps one integer per dispenser in the settings tree as a mailbox between the remote order
 * service and the cashier's tile. That the value exists says the dispenser is served remotely, and
 * its content is the current order or answer, so registering, ordering and answering share one
 * value. Without a settings accessor the calls report false or rdosNone.
 */
#include "devices/forecourt/dmdisporder.h"

#include "core/settings/multilangman.h"

namespace vask::forecourt {

namespace {
std::unique_ptr<TdmDispOrder> g_order;
}

TdmDispOrder::TdmDispOrder() : m_own(CreateUserRegAccess(QStringLiteral("ZadaniaZDystryb")))
{
    UserReg = m_own.get();
}

TdmDispOrder::TdmDispOrder(TRegAccess *reg) : UserReg(reg) {}

QString TdmDispOrder::ValueName(qint32 NrDystrybutora)
{
    return QStringLiteral("ZadanieDystrNR_%1").arg(NrDystrybutora);
}

bool TdmDispOrder::DispIsInRemoteOrderServ(qint32 NrDystrybutora)
{
    return UserReg && UserReg->ValueExists(KeyName(), ValueName(NrDystrybutora));
}

// Registers by writing rdosNone and unregisters by deleting the value; registering again
// overwrites a pending order. A throw from the accessor comes back as false.
bool TdmDispOrder::SetDispInRemoteServ(qint32 NrDystrybutora, bool IsInRemoteServ)
{
    if (!UserReg)
        return false;
    try {
        if (IsInRemoteServ)
            return UserReg->WriteInteger(KeyName(), ValueName(NrDystrybutora), rdosNone);
        return UserReg->DelValue(KeyName(), ValueName(NrDystrybutora));
    } catch (...) {
        return false;
    }
}

TRemoteDispOrderStatus TdmDispOrder::CheckOrder(qint32 NrDystrybutora)
{
    if (!UserReg)
        return rdosNone;
    return TRemoteDispOrderStatus(UserReg->ReadInteger(KeyName(), ValueName(NrDystrybutora), rdosNone));
}

bool TdmDispOrder::AcceptOrder(qint32 NrDystrybutora, bool Accepted)
{
    return UserReg
        && UserReg->WriteInteger(KeyName(), ValueName(NrDystrybutora), Accepted ? rdosOrderAccepted : rdosOrderRejected);
}

bool TdmDispOrder::SetOrder(qint32 NrDystrybutora, TRemoteDispOrderStatus Order)
{
    // -1 stands for a missing value, since rdosNone is 0: an order is written only for a
    // registered dispenser, while AcceptOrder writes without that check.
    if (!UserReg || UserReg->ReadInteger(KeyName(), ValueName(NrDystrybutora), -1) < 0)
        return false;
    return UserReg->WriteInteger(KeyName(), ValueName(NrDystrybutora), Order);
}

bool TdmDispOrder::ClearKeys()
{
    if (!UserReg)
        return false;
    // No key means nothing to clear, which counts as success.
    if (!UserReg->KeyExists(KeyName()))
        return true;
    return UserReg->DelKey(KeyName());
}

TdmDispOrder *GetDmDispOrder()
{
    if (!g_order)
        g_order = std::make_unique<TdmDispOrder>();
    // A module built without settings is kept, so null comes back until FreeDmDispOrder lets a new
    // one be made.
    return g_order->UserReg ? g_order.get() : nullptr;
}

void FreeDmDispOrder()
{
    g_order.reset();
}

TRemoteDispOrderTexts RemoteDispOrderTexts()
{
    TRemoteDispOrderTexts t{QStringLiteral("Żądanie\nodblok."), QStringLiteral("OK"),
                            QStringLiteral("UWAGA\nZapłata\nw kasie."), QStringLiteral("Żądanie\nodrzucone \n!!!")};
    TMultiLangManager mgr;
    mgr.SetSection(QStringLiteral("RemoteDispOrderDm"));
    mgr.GetTxt(QStringLiteral("textInfo_ZadanieOdblokowania"), t.textInfo_ZadanieOdblokowania);
    mgr.GetTxt(QStringLiteral("testInfo_Akceptacja"), t.testInfo_Akceptacja);
    mgr.GetTxt(QStringLiteral("testInfo_InfoDystrybOdblokowany"), t.testInfo_InfoDystrybOdblokowany);
    mgr.GetTxt(QStringLiteral("testInfo_BRAKAkceptacji"), t.testInfo_BRAKAkceptacji);
    return t;
}

} // namespace vask::forecourt
