/*
 * Turns the text of a search box into a filter or a move on an open dataset, and decides which
 * keys such a box accepts. The text is checked first, then cleaned for the field, then searched.
 */
#include "core/ui/datasetsearch.h"

namespace vask {

bool SearchUseFilter = false;

bool RunDataSetSearch(TVxlQuery *dataSet, const QString &text, const TSearchSettings &s)
{
    if (!dataSet || !dataSet->Active() || s.fieldName.isEmpty())
        return false;
    if (text.isEmpty() && !s.filterMode())
        return false;
    // The minimum counts the text as typed, before digitsOnly drops anything: "12-3" counts as 4
    // characters though "123" is searched.
    if (!text.isEmpty() && text.size() < s.minSearchString)
        return false;
    QString searched = text;
    if (s.digitsOnly) {
        searched.clear();
        for (QChar c : text)
            if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
                searched += c;
    }
    // Numbers are typed with a decimal comma; the database writes a point.
    if (dataSet->fieldKind(s.fieldName) == TVxlQuery::fkFloat)
        searched.replace(QLatin1Char(','), QLatin1Char('.'));
    if (s.filterMode()) {
        const bool filtered = searched.isEmpty() ? dataSet->clearFilter()
                                                 : dataSet->setFilterLike(s.fieldName, searched);
        if (filtered)
            dataSet->Locate(s.fieldName, searched, s.locateOptions);
        // True means that a search ran, not that a row was found.
        return true;
    }
    // A filter left from an earlier search goes first, so that the match is sought among all rows.
    if (dataSet->clearFilter())
        dataSet->Locate(s.fieldName, searched, s.locateOptions);
    return true;
}

bool SearchKeyAccepted(TVxlQuery::FieldKind kind, QChar key)
{
    const bool digit = key >= QLatin1Char('0') && key <= QLatin1Char('9');
    const bool backspace = key == QChar(8);
    switch (kind) {
    case TVxlQuery::fkInteger:
        return digit || backspace;
    case TVxlQuery::fkFloat:
        return digit || backspace || key == QLatin1Char(',') || key == QLatin1Char('.');
    default:
        return true;
    }
}

} // namespace vask
