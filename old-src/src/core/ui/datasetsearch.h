#pragma once

#include "core/ui/vxlquery.h"

#include <QString>

namespace vask {

// Whether this station lets search boxes and grids restrict their dataset
// (true) or only move to the first match (false). Set by the program's start
// from the setting Siec\StacjaKonf\Filtr; controls copy it when created.
extern bool SearchUseFilter;

// How one search control searches its dataset.
struct TSearchSettings
{
    QString fieldName;
    bool filter = false;            // restrict the rows (with useFilter), else only locate
    bool useFilter = false;
    bool digitsOnly = false;        // search with the digits of the text alone
    int minSearchString = 0;        // a non-empty text needs at least this many characters
    TVxlQuery::LocateOptions locateOptions = TVxlQuery::loCaseInsensitive | TVxlQuery::loPartialKey;

    bool filterMode() const { return filter && useFilter; }
};

// The search of both search controls: with filter mode the rows become those
// whose field contains the text (an empty text removes the restriction), then
// the first match becomes the current row; without it only the first match is
// sought. Nothing happens without an open dataset or a field, for an empty text
// outside filter mode, or for a text shorter than the minimum. Failures leave
// the dataset as the last step that worked left it; the answer says whether
// a search ran.
bool RunDataSetSearch(TVxlQuery *dataSet, const QString &text, const TSearchSettings &settings);

// The characters a search field accepts: digits (and Backspace) for integer
// fields; also "," and "." for floating ones; anything for other or unknown fields.
bool SearchKeyAccepted(TVxlQuery::FieldKind kind, QChar key);

} // namespace vask
