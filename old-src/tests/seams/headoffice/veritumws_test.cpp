/*
 * Checks how notices travel to the ERP client that CreateVeritumWSSupport makes. Each test
 * installs a factory, keeps the one it replaced and puts it back at the end, because the setting
 * outlasts a single test. With an empty factory the notices tried here throw EVeritumWS; with
 * VeritumDouble installed they are recorded in a list owned by the test, and a refusal thrown by
 * the client reaches the caller.
 */
#include "seams/headoffice/veritumwssupport.h"

#include <gtest/gtest.h>

namespace vask::test {
namespace {

using headoffice::EVeritumWS;
using headoffice::TVeritumWSSupport;

// The ERP's side as a test sets it: records each notice, refuses when told.
class VeritumDouble : public TVeritumWSSupport
{
public:
    // The list is held by reference and must outlive the client, while the refusal flag is copied
    // when the client is made.
    VeritumDouble(QStringList &log, bool odmowa) : m_log(log), m_odmowa(odmowa) {}
    void ZmianaFormyPl(qint32 DokID, qint32 TypDok, qint32 TerminPl, qint32 NaKarteID, qint32 FormaPlID) override
    {
        // The notice is recorded before the refusal is thrown, so a refused one is in the log too.
        m_log << QStringLiteral("%1 %2 %3 %4 %5").arg(DokID).arg(TypDok).arg(TerminPl).arg(NaKarteID).arg(FormaPlID);
        if (m_odmowa)
            throw EVeritumWS("Dokument nie był wysłany do ERP");
    }
    void ExpRejKontrah() override { m_log << QStringLiteral("kontrahenci"); }
    void ExpKontrah(qint32 aID) override { m_log << QStringLiteral("kontrahent %1").arg(aID); }
    void ExpMag(const QDateTime &, const QDateTime &) override { m_log << QStringLiteral("magazyn"); }
    void ExpTankowania() override { m_log << QStringLiteral("tankowania"); }
    void ExpRejSprz() override { m_log << QStringLiteral("sprzedaż"); }
    void ExpRejSprzFiskPrinter() override { m_log << QStringLiteral("sprzedaż fiskalna"); }
    void ExpDokSprz(qint32 aID, qint32, bool) override { m_log << QStringLiteral("dokument %1").arg(aID); }
    void ExpDokSprzFiskPrinter(qint32 aID, qint32, bool) override { m_log << QStringLiteral("dokument fiskalny %1").arg(aID); }

private:
    QStringList &m_log;
    bool m_odmowa;
};

TEST(VeritumWS, WithoutAnInstalledClientEveryNoticeIsRefused)
{
    const headoffice::TVeritumWSFabryka old = headoffice::SetVeritumWSFabryka({});
    try {
        headoffice::CreateVeritumWSSupport(QSqlDatabase())->ZmianaFormyPl(1, 1, 0, 0, 1);
        // ADD_FAILURE lets the test run on, so the old factory is still put back.
        ADD_FAILURE() << "no refusal";
    } catch (const EVeritumWS &e) {
        EXPECT_EQ(QString::fromUtf8(e.what()), headoffice::BrakVeritumWSTekst());
    }
    EXPECT_THROW(headoffice::CreateVeritumWSSupport(QSqlDatabase())->ExpRejKontrah(), EVeritumWS);
    EXPECT_THROW(headoffice::CreateVeritumWSSupport(QSqlDatabase())->ExpKontrah(5), EVeritumWS);
    headoffice::SetVeritumWSFabryka(old);
}

TEST(VeritumWS, TheInstalledClientGetsTheNoticeInItsOrderAndMayRefuse)
{
    QStringList log;
    bool odmowa = false;
    // The lambda captures by reference and makes a new client per call, so setting odmowa later
    // affects the next client.
    const headoffice::TVeritumWSFabryka old = headoffice::SetVeritumWSFabryka(
        [&](const QSqlDatabase &) { return std::make_unique<VeritumDouble>(log, odmowa); });
    headoffice::CreateVeritumWSSupport(QSqlDatabase())->ZmianaFormyPl(100, 1, 14, 3, 2);
    EXPECT_EQ(log, QStringList{QStringLiteral("100 1 14 3 2")});
    odmowa = true;
    EXPECT_THROW(headoffice::CreateVeritumWSSupport(QSqlDatabase())->ZmianaFormyPl(100, 1, 14, 3, 2), EVeritumWS);
    headoffice::SetVeritumWSFabryka(old);
}

} // namespace
} // namespace vask::test
