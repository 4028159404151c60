#pragma once

#include <QString>

namespace vask {

// What a validating edit checks its text against.
enum TEditType {
    etBrak,         // no check
    etNIP,          // tax number: 10 digits once "-", "PL" and blanks are removed, weighted check digit
    etKodPocztowy,  // postal code 99-999
    etNrKonta,      // 26-digit bank account (blanks and a leading "PL" allowed), IBAN check mod 97
    etEAN           // EAN-8, EAN-12 or EAN-13 with its check digit (mod 10)
};

// The outcome of a check: a text of the wrong shape, or one of the right shape
// whose check digit does not fit (the user may be asked to keep that one).
enum class TCorrectCheck { Valid, BadFormat, BadControlCode };

TCorrectCheck CheckCorrectText(TEditType kind, const QString &text);
// True for an empty text and for one that passes the check of its kind.
bool IsCorrectTextValid(TEditType kind, const QString &text);

// What the edit does with its text when the focus leaves it.
enum class TCorrectLeave {
    Accept,  // the text stays and the focus goes
    Ask,     // the check digit is wrong: the user is asked whether to keep it
    Refuse   // the user is told and the focus returns
};

// The leaving rules of the validating edit, without a window:
//   valid (or empty) text            -> Accept
//   wrong check digit, AskIfControlCodeNotValid set and DontAsk clear -> Ask
//   otherwise invalid, DontRefuse set -> Accept
//   otherwise                         -> Refuse (with a message unless DontAsk)
struct TVxlCorrectRules
{
    TEditType EditType = etBrak;
    bool DontRefuse = false;               // an invalid text is let through
    bool DontAsk = false;                  // no question and no message
    bool AskIfControlCodeNotValid = false; // ask to keep a wrong check digit

    TCorrectLeave OnLeave(const QString &text) const;
};

} // namespace vask
