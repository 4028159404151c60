/*
 * Keeps one process-wide maker of the payment-form dialog and supplies the default behaviour of
 * the dialog's optional modes. Create passes its arguments to that maker and raises EEdFormyPlat
 * both when none is installed and when the maker returns null, so a caller gets a dialog or an
 * exception, not an empty pointer.
 */
#include "tills/payments/edformyplat.h"

namespace vask::cash {

namespace {
TEdFormyPlatFabryka &fabrykaSlot()
{
    // Built on the first call, so a maker can be installed even during static initialisation of
    // another source.
    static TEdFormyPlatFabryka f;
    return f;
}
} // namespace

QString BrakEdFormyPlatTekst()
{
    return QStringLiteral("Zmiana formy płatności nie jest dostępna: brak modułu kasy i płatności.");
}

// A dialog without these modes refuses them rather than ignore the caller's rows.
void TFEdFormyPlat::PutDataRecznie(qint32, qint32, qint32, qint64, qint32, qint32, Currency, Currency, int, int,
                                   qint32, qint32, Currency, qint32, Currency, const QList<TBiezacaFormaPl> &)
{
    throw EEdFormyPlat(BrakEdFormyPlatTekst().toStdString());
}

void TFEdFormyPlat::SetFPlDataSet(QList<TFPlWiersz> *)
{
    throw EEdFormyPlat(BrakEdFormyPlatTekst().toStdString());
}

bool TFEdFormyPlat::NaTerminal()
{
    throw EEdFormyPlat(BrakEdFormyPlatTekst().toStdString());
}

bool TFEdFormyPlat::NaTerminal(Currency, devices::TPaymentConfirmationPrintout &, qint32 &, qint32)
{
    throw EEdFormyPlat(BrakEdFormyPlatTekst().toStdString());
}

bool TFEdFormyPlat::WyslijNaTerminal() const
{
    return false;
}

Currency TFEdFormyPlat::ObliczNewKwotaNaKarte() const
{
    return {};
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
    // Moved out before the slot is overwritten, so the caller can reinstall the previous maker
    // later.
    TEdFormyPlatFabryka old = std::move(fabrykaSlot());
    fabrykaSlot() = std::move(fabryka);
    return old;
}

bool CzyEdFormyPlatDostepna()
{
    return bool(fabrykaSlot());
}

} // namespace vask::cash
