/*
 * Keeps one process-wide maker of the ERP client and hands out what it builds. When the slot is
 * empty, or the maker answers null, CreateVeritumWSSupport gives TVeritumWSBrak instead, so its
 * callers need no null test.
 */
#include "seams/headoffice/veritumwssupport.h"

namespace vask::headoffice {
namespace {

TVeritumWSFabryka &fabrykaSlot()
{
    static TVeritumWSFabryka f;
    return f;
}

class TVeritumWSBrak : public TVeritumWSSupport
{
public:
    // Like its siblings here, throws before doing anything, so a caller that announces a change
    // inside its transaction can still roll back. The arguments play no part in the refusal.
    void ZmianaFormyPl(qint32, qint32, qint32, qint32, qint32) override
    {
        throw EVeritumWS(BrakVeritumWSTekst().toStdString());
    }
    void ExpRejKontrah() override { throw EVeritumWS(BrakVeritumWSTekst().toStdString()); }
    void ExpKontrah(qint32) override { throw EVeritumWS(BrakVeritumWSTekst().toStdString()); }
    void ExpMag(const QDateTime &, const QDateTime &) override { throw EVeritumWS(BrakVeritumWSTekst().toStdString()); }
    void ExpTankowania() override { throw EVeritumWS(BrakVeritumWSTekst().toStdString()); }
    void ExpRejSprz() override { throw EVeritumWS(BrakVeritumWSTekst().toStdString()); }
    void ExpRejSprzFiskPrinter() override { throw EVeritumWS(BrakVeritumWSTekst().toStdString()); }
    void ExpDokSprz(qint32, qint32, bool) override { throw EVeritumWS(BrakVeritumWSTekst().toStdString()); }
    void ExpDokSprzFiskPrinter(qint32, qint32, bool) override { throw EVeritumWS(BrakVeritumWSTekst().toStdString()); }
};

} // namespace

QString BrakVeritumWSTekst()
{
    return QStringLiteral("Wymiana danych z systemem ERP nie jest dostępna w tej wersji programu.");
}

std::unique_ptr<TVeritumWSSupport> CreateVeritumWSSupport(const QSqlDatabase &session)
{
    if (fabrykaSlot())
        if (std::unique_ptr<TVeritumWSSupport> ws = fabrykaSlot()(session))
            return ws;
    return std::make_unique<TVeritumWSBrak>();
}

TVeritumWSFabryka SetVeritumWSFabryka(TVeritumWSFabryka fabryka)
{
    // The old maker is moved out before the slot is overwritten; in the reverse order the caller
    // would get the new one back and could not restore the previous.
    TVeritumWSFabryka old = std::move(fabrykaSlot());
    fabrykaSlot() = std::move(fabryka);
    return old;
}

} // namespace vask::headoffice
