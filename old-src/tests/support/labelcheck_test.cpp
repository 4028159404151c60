/*
 * Checks the rule for a literal '&' on single labels, from a table of texts with and without a
 * buddy, and then the report that walks a form's children and names the offending label. The
 * labels are never shown, as both functions read just their properties.
 */
#include "support/labelcheck.h"

#include <QLabel>
#include <QLineEdit>
#include <QWidget>

#include <gtest/gtest.h>

using namespace vask::test;

TEST(LabelCheck, AMnemonicWithoutABuddyIsALiteralAmpersand)
{
    const struct
    {
        const char *text;
        bool buddy;
        bool shows;
    } rows[] = {
        {"N&IP", false, true},
        {"&Paragony", false, true},
        {"Pozy&cje dokumentu", false, true},
        {"N&IP", true, false},
        {"Stawki Vat:", false, false},
        {"Kowalski & Syn", false, false},
        {"Kowalski && Syn", false, true},
        {"Kowalski && Syn", true, false},
        {"<b>Kowalski &amp; Syn</b>", false, false},
        {"Razem&", false, false},
    };
    QWidget form;
    auto *edit = new QLineEdit(&form);
    for (const auto &r : rows) {
        SCOPED_TRACE(r.text);
        // Made anew for each row, so no buddy is carried over; it leaves the form when the row
        // ends.
        QLabel label(QString::fromUtf8(r.text), &form);
        if (r.buddy)
            label.setBuddy(edit);
        EXPECT_EQ(ShowsLiteralAmpersand(label), r.shows);
    }
}

TEST(LabelCheck, NamesTheFormAndTheLabel)
{
    QWidget form;
    auto *inner = new QWidget(&form);
    auto *bad = new QLabel(QStringLiteral("&Bank"), inner);
    bad->setObjectName(QStringLiteral("lBank"));
    auto *good = new QLabel(QStringLiteral("&Typ"), inner);
    good->setBuddy(new QLineEdit(inner));
    // The label sits in an inner widget, yet the form named is its window; "&Typ" has a buddy and
    // is left out.
    EXPECT_EQ(LabelsShowingAmpersands(form), QStringList({QStringLiteral("QWidget lBank: &Bank")}));
}
