#include "devices/forecourt/tankkonf.h"

#include "core/settings/regaccess.h"

namespace vask::forecourt {

namespace {

const QString kCenyPaliw = QStringLiteral("ROZORERARORU\\CenyPaliw");

QString g_stanowisko = QStringLiteral("SERV");
std::unique_ptr<TTankKonf> g_konf;

std::unique_ptr<TRegAccess> rejestr(const QString &stanowisko, std::shared_ptr<SessionProvider> session)
{
    auto r = std::make_unique<TRegAccess>(std::move(session));
    r->SetDefaultPath(QStringLiteral("\\WORKSTATIONS\\") + stanowisko, false);
    return r;
}

} // namespace

TTankKonf::TTankKonf(QString stanowisko, std::shared_ptr<SessionProvider> session)
    : m_stanowisko(std::move(stanowisko)), m_session(std::move(session))
{
}

bool TTankKonf::GetRabatDzien(int dzien) const
{
    return rejestr(m_stanowisko, m_session)->ReadBool(kCenyPaliw, QStringLiteral("RabatDzien_%1").arg(dzien), true);
}

bool TTankKonf::SetRabatDzien(int dzien, bool value)
{
    return rejestr(m_stanowisko, m_session)->WriteBool(kCenyPaliw, QStringLiteral("RabatDzien_%1").arg(dzien), value);
}

bool TTankKonf::SetKonfIsChanged(bool value)
{
    return rejestr(m_stanowisko, m_session)
        ->WriteBool(QStringLiteral("ViduvoriKonfig\\Inne"), QStringLiteral("BylaZmianaKonf"), value);
}

QString StanowiskoRozoReraroru()
{
    return g_stanowisko;
}

void SetStanowiskoRozoReraroru(const QString &name)
{
    g_stanowisko = name;
}

bool UtworzTankKonf()
{
    if (!g_konf)
        g_konf = std::make_unique<TTankKonf>(g_stanowisko);
    return g_konf != nullptr;
}

TTankKonf *TankKonf()
{
    return g_konf.get();
}

void ZwolnijTankKonf()
{
    g_konf.reset();
}

} // namespace vask::forecourt
