#include "devices/cards/flotapin.h"

#include "core/profiles/secretcipher.h"
#include "platform/machinesettings.h"

#include <QRandomGenerator>
#include <QSet>
#include <QStringList>

namespace vask::devices {

namespace {

const QString kBrak = QStringLiteral("----");

bool liczby(const QString &tekst, std::array<int, 4> &out)
{
    const QStringList cz = tekst.split(QLatin1Char(','));
    if (cz.size() != 4)
        return false;
    for (int i = 0; i < 4; ++i) {
        bool ok = false;
        out[size_t(i)] = cz[i].trimmed().toInt(&ok);
        if (!ok)
            return false;
    }
    return true;
}

} // namespace

bool TFlotaPinKlucz::Poprawny() const
{
    if (Litery.size() != 10)
        return false;
    QSet<QChar> litery;
    for (QChar c : Litery) {
        if (c < QLatin1Char('A') || c > QLatin1Char('Z'))
            return false;
        litery.insert(c);
    }
    if (litery.size() != 10)
        return false;
    QSet<int> poz;
    for (int p : Pozycje) {
        if (p < 0 || p > 15)
            return false;
        poz.insert(p);
    }
    for (int o : Przesuniecia)
        if (o < 0 || o > 9)
            return false;
    return poz.size() == 4;
}

std::optional<TFlotaPinKlucz> TFlotaPinKlucz::ZTekstu(const QString &tekst)
{
    const QStringList cz = tekst.trimmed().split(QLatin1Char(';'));
    if (cz.size() != 3)
        return std::nullopt;
    TFlotaPinKlucz k;
    k.Litery = cz[0].trimmed();
    if (!liczby(cz[1], k.Pozycje) || !liczby(cz[2], k.Przesuniecia) || !k.Poprawny())
        return std::nullopt;
    return k;
}

std::optional<TFlotaPinKlucz> TFlotaPinKlucz::Instalacji()
{
    const platform::MachineSettings m;
    const QString zapisany = m.readString(QStringLiteral("\\Software\\Velox\\Defaults"), QStringLiteral("FlotaPINKlucz"));
    if (zapisany.isEmpty())
        return std::nullopt;
    return ZTekstu(DeSzyfr(zapisany));
}

TFlotaPin::TFlotaPin(std::optional<TFlotaPinKlucz> klucz, std::function<int(int)> losowa)
    : m_klucz(klucz && klucz->Poprawny() ? klucz : std::nullopt), m_losowa(std::move(losowa))
{
    if (!m_losowa)
        m_losowa = [](int n) { return int(QRandomGenerator::system()->bounded(n)); };
}

std::optional<QString> TFlotaPin::KodujPIN(const QString &PIN) const
{
    for (int i = 0; i < 4; ++i)
        if (i >= PIN.size() || !PIN[i].isDigit() || PIN[i].unicode() > '9')
            return kBrak;
    if (!m_klucz)
        return std::nullopt;
    QString out(16, QLatin1Char('A'));
    for (int i = 0; i < 16; ++i)
        out[i] = QLatin1Char(char('A' + m_losowa(25)));
    for (size_t i = 0; i < 4; ++i) {
        const int cyfra = PIN[int(i)].unicode() - '0';
        out[m_klucz->Pozycje[i]] = m_klucz->Litery[(cyfra + m_klucz->Przesuniecia[i]) % 10];
    }
    return out;
}

QString TFlotaPin::DekodujPIN(const QString &kod) const
{
    if (kod.size() < 16 || !m_klucz)
        return kBrak;
    QString out;
    for (size_t i = 0; i < 4; ++i) {
        const int idx = int(m_klucz->Litery.indexOf(kod[m_klucz->Pozycje[i]]));
        if (idx < 0)
            return kBrak;
        out += QLatin1Char(char('0' + (idx - m_klucz->Przesuniecia[i] + 10) % 10));
    }
    return out;
}

} // namespace vask::devices
