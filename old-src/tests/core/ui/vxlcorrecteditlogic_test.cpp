/*
 * Checks the text rules for NIP numbers, postal codes, bank accounts and EAN codes without a
 * widget. One table fixes the verdict for a text; a second fixes what leaving the field does with
 * that verdict under the three switches. Both are walked by a loop that puts the row's name in the
 * trace, so a failure tells which row it was.
 */
#include "core/ui/vxlcorrecteditlogic.h"

#include <gtest/gtest.h>

using namespace vask;

namespace {

struct CorrectCase
{
    const char *name;
    TEditType kind;
    const char *text;
    TCorrectCheck expected;
};

// BadFormat means the shape is wrong, BadControlCode that the shape fits but the digits do not add
// up. For 123456789 the NIP weights 6 5 7 2 3 4 5 6 7 give 230, and 230 mod 11 is 10, which no
// single digit can equal. For EAN 590123412345 the sum with weights 1 and 3 is 83, so the check
// digit is 7 and a final 8 is refused.
const CorrectCase kCases[] = {
    {"nip with dashes", etNIP, "526-025-02-74", TCorrectCheck::Valid},
    {"nip with PL prefix", etNIP, "PL5260250274", TCorrectCheck::Valid},
    {"nip with blanks", etNIP, "526 025 02 74", TCorrectCheck::Valid},
    {"nip remainder 10", etNIP, "1234567890", TCorrectCheck::BadControlCode},
    {"nip wrong check digit", etNIP, "5260250275", TCorrectCheck::BadControlCode},
    {"nip too short", etNIP, "526025027", TCorrectCheck::BadFormat},
    {"nip letters", etNIP, "52602502A4", TCorrectCheck::BadFormat},
    {"postal code", etKodPocztowy, "00-950", TCorrectCheck::Valid},
    {"postal code without dash", etKodPocztowy, "00950", TCorrectCheck::BadFormat},
    {"postal code dash misplaced", etKodPocztowy, "009-50", TCorrectCheck::BadFormat},
    {"account", etNrKonta, "61109010140000071219812874", TCorrectCheck::Valid},
    {"account with PL and blanks", etNrKonta, "PL61 1090 1014 0000 0712 1981 2874", TCorrectCheck::Valid},
    {"account last digit changed", etNrKonta, "61109010140000071219812875", TCorrectCheck::BadControlCode},
    {"account 25 digits", etNrKonta, "6110901014000007121981287", TCorrectCheck::BadFormat},
    {"ean-13", etEAN, "5901234123457", TCorrectCheck::Valid},
    {"ean-8", etEAN, "96385074", TCorrectCheck::Valid},
    {"ean-12", etEAN, "036000291452", TCorrectCheck::Valid},
    {"ean-13 wrong check digit", etEAN, "5901234123458", TCorrectCheck::BadControlCode},
    {"ean of 10 digits", etEAN, "5901234123", TCorrectCheck::BadFormat},
    {"empty nip", etNIP, "", TCorrectCheck::Valid},
    {"empty postal code", etKodPocztowy, "", TCorrectCheck::Valid},
    {"empty account", etNrKonta, "", TCorrectCheck::Valid},
    {"empty ean", etEAN, "", TCorrectCheck::Valid},
    {"no check", etBrak, "anything", TCorrectCheck::Valid},
};

} // namespace

TEST(VxlCorrectEditLogic, ChecksEachKindOnValidAndInvalidTexts)
{
    for (const CorrectCase &c : kCases) {
        SCOPED_TRACE(std::string(c.name) + ": \"" + c.text + "\"");
        const QString text = QString::fromUtf8(c.text);
        EXPECT_EQ(CheckCorrectText(c.kind, text), c.expected);
        // IsCorrectTextValid has to agree with the full check: true for Valid alone, false for
        // both kinds of error.
        EXPECT_EQ(IsCorrectTextValid(c.kind, text), c.expected == TCorrectCheck::Valid);
    }
}

TEST(VxlCorrectEditLogic, LeavingRulesFollowTheSwitches)
{
    struct Row
    {
        const char *name;
        TEditType kind;
        const char *text;
        bool dontRefuse, dontAsk, askControl;
        TCorrectLeave expected;
    };
    // Asking needs three things at once: a wrong check digit, askControl on and dontAsk off. 12345
    // has the wrong shape, so it is refused even with asking on. With dontRefuse on, both faulty
    // texts in the table are accepted without a question.
    const Row rows[] = {
        {"valid text", etEAN, "5901234123457", false, false, false, TCorrectLeave::Accept},
        {"empty text", etEAN, "", false, false, true, TCorrectLeave::Accept},
        {"wrong check digit refused by default", etEAN, "5901234123458", false, false, false, TCorrectLeave::Refuse},
        {"wrong check digit asked when switched on", etEAN, "5901234123458", false, false, true, TCorrectLeave::Ask},
        {"asking off by do not ask", etEAN, "5901234123458", false, true, true, TCorrectLeave::Refuse},
        {"bad shape is never asked", etEAN, "12345", false, false, true, TCorrectLeave::Refuse},
        {"do not refuse lets it through", etKodPocztowy, "00950", true, false, false, TCorrectLeave::Accept},
        {"do not refuse and do not ask", etNIP, "1234567890", true, true, true, TCorrectLeave::Accept},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.name);
        TVxlCorrectRules rules;
        rules.EditType = r.kind;
        rules.DontRefuse = r.dontRefuse;
        rules.DontAsk = r.dontAsk;
        rules.AskIfControlCodeNotValid = r.askControl;
        EXPECT_EQ(rules.OnLeave(QString::fromUtf8(r.text)), r.expected);
    }
}

TEST(VxlCorrectEditLogic, AskingIsOffByDefault)
{
    EXPECT_FALSE(TVxlCorrectRules().AskIfControlCodeNotValid);
}
