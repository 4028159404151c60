#pragma once

// The goods dictionary: one "towar{" per goods entry a document of the
// period names, under the same name its positions carry: the goods item, or
// with collected lines its group, VAT rate and unit.

#include "exports/sectioned/sagesection.h"

namespace vask::exports::sectioned {

class TSageTow : public TSageSection
{
public:
    using TSageSection::TSageSection;
    void Zapisz() override;

    QDateTime DataOd, DataDo;
    TZbiorczoPozTow ZbiorczoPozTow = poztow; // goods other than fuel
    TZbiorczoPozTow ZbiorczoPaliwo = poztow; // fuel (kind 1)

    // The statement for the two choices: the non-fuel part united with the
    // fuel part, each a union of the five sources of the period.
    static QString Zapytanie(TZbiorczoPozTow towary, TZbiorczoPozTow paliwa);
};

} // namespace vask::exports::sectioned
