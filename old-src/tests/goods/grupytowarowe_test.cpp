// The goods-group dialogs reached through their seam: cancelled until the
// discounts' forms install theirs, then handed through unchanged.

#include "goods/grupytowarowe.h"

#include <gtest/gtest.h>

using namespace vask;
using namespace vask::goods;

namespace {

class GrupyTowaroweTest : public ::testing::Test
{
protected:
    // The dialogs are shared by the whole program, so the former ones go back even when a test
    // fails.
    void TearDown() override { SetGrupyTowarowe(std::move(m_poprzednie)); }
    // Call this exactly once in each test: a second call would overwrite the remembered dialogs
    // with the test's own, and TearDown would restore those.
    void zainstaluj(TGrupyTowarowe dialogi) { m_poprzednie = SetGrupyTowarowe(std::move(dialogi)); }

private:
    TGrupyTowarowe m_poprzednie;
};

TEST_F(GrupyTowaroweTest, WithoutTheDiscountsFormsTheChoiceIsCancelledAndNothingChanges)
{
    // With no dialogs installed, the calls answer 0 and false, as if the user had cancelled, and
    // leave the caller's values alone.
    zainstaluj({});
    qint32 dzial = 4, grupa = 7;
    EXPECT_EQ(WybierzGrupeTowarowa(QSqlDatabase(), true, dzial, grupa, nullptr), 0);
    EXPECT_EQ(dzial, 4);
    EXPECT_EQ(grupa, 7);
    QString nazwa = QStringLiteral("Napoje");
    EXPECT_FALSE(EdytujGrupeTowarowa(nullptr, &nazwa, nullptr));
    EXPECT_EQ(nazwa, QStringLiteral("Napoje"));
}

TEST_F(GrupyTowaroweTest, TheInstalledDialogsGetTheCallAndGiveTheirAnswerBack)
{
    bool edycja = false;
    // A marker that is never dereferenced. It differs from null, so the null found at the end must
    // have come through the call.
    QString *nrDialogu = reinterpret_cast<QString *>(1);
    // The functions write to this test's local variables, so they may be called only while its
    // body runs.
    zainstaluj({[&](QSqlDatabase, bool CanEdit, qint32 &d, qint32 &g, QWidget *) {
                    edycja = CanEdit;
                    d = 2;
                    g = 30;
                    return 1;
                },
                [&](QWidget *, QString *nazwa, QString *nr) {
                    nrDialogu = nr;
                    *nazwa = QStringLiteral("Słodycze");
                    return true;
                }});
    qint32 dzial = 0, grupa = 0;
    EXPECT_EQ(WybierzGrupeTowarowa(QSqlDatabase(), true, dzial, grupa, nullptr), 1);
    EXPECT_TRUE(edycja);
    EXPECT_EQ(dzial, 2);
    EXPECT_EQ(grupa, 30);
    QString nazwa;
    EXPECT_TRUE(EdytujGrupeTowarowa(nullptr, &nazwa, nullptr));
    EXPECT_EQ(nazwa, QStringLiteral("Słodycze"));
    EXPECT_EQ(nrDialogu, nullptr);
}

} // namespace
