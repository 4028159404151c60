#include "cash/payments/edformyplat.h"

namespace vask::cash {

namespace {
TEdFormyPlatFabryka &fabrykaSlot()
{
    static TEdFormyPlatFabryka f;
    return f;
}
} // namespace

QString BrakEdFormyPlatTekst()
{
    return QStringLiteral("Zmiana formy płatności nie jest dostępna: brak modułu kasy i płatności.");
}

std::unique_ptr<TFEdFormyPlat> TFEdFormyPlat::Create(QObject *parent, const QSqlDatabase &session)
{
    if (!fabrykaSlot())
        throw EEdFormyPlat(BrakEdFormyPlatTekst().toStdString());
    auto d = fabrykaSlot()(parent, session);
    if (!d)
        throw EEdFormyPlat(BrakEdFormyPlatTekst().toStdString());
    return d;
}

TEdFormyPlatFabryka SetEdFormyPlatFabryka(TEdFormyPlatFabryka fabryka)
{
    TEdFormyPlatFabryka old = std::move(fabrykaSlot());
    fabrykaSlot() = std::move(fabryka);
    return old;
}

bool CzyEdFormyPlatDostepna()
{
    return bool(fabrykaSlot());
}

} // namespace vask::cash
