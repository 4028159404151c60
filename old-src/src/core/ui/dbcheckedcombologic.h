#pragma once

// What the checked combo box over a data set knows without a window: the two
// dictionaries of one loading (display text -> id and id -> display text),
// the items in their sorted order, the ids of the checked items and the text
// the box shows. The widget (dbcheckedcombobox.h) only keeps the check
// states and hands their texts here.

#include <QChar>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

#include <stdexcept>

namespace vask {

class TVxlQuery;

// A loading refused: a display text or an id twice, a field the data set
// lacks, or a data set that does not open.
class EDBCheckedComboError : public std::runtime_error
{
public:
    explicit EDBCheckedComboError(const QString &text) : std::runtime_error(text.toStdString()) {}
};

// 'shown' without the first entry equal to 'empty', entries split by
// 'delimiter'; the other entries keep their order with one delimiter between
// them and none left at the end. 'shown' as it is when no entry equals it.
QString UsunPustyTekst(const QString &shown, const QString &empty, QChar delimiter);

class DBCheckedComboLogic
{
public:
    // Clears both dictionaries, then, with a data set, reads every row's id
    // field (as an integer) and display field (as text): from its first row
    // when it is open, else after opening it. The data set is closed at the
    // end in every case, also when it was open before or a row is refused.
    // Raises EDBCheckedComboError on a duplicate text or id, a missing field
    // or a failed open; the dictionaries then hold the rows read before it.
    void Load(TVxlQuery *dataSet, const QString &dataFieldName, const QString &displayFieldName);

    // The display texts sorted (Polish collation, then code points).
    QStringList Items() const;

    const QMap<QString, qint32> &DataItems() const { return m_dataItems; }
    const QMap<qint32, QString> &DisplayItems() const { return m_displayItems; }

    // The ids of the checked texts in the order given; a text not loaded is
    // passed over.
    QList<qint32> CheckedIds(const QStringList &checkedTexts) const;
    // The same ids as decimal text joined by 'delimiter'; empty for none.
    QString CheckedIdsStr(const QStringList &checkedTexts, QChar delimiter) const;

    // The text the box shows for the checked texts (in item order): them
    // joined by 'delimiter', the empty text taken out of it; the empty text
    // itself when none is checked. An empty 'emptyText' changes nothing.
    static QString ShownText(const QStringList &checkedTexts, QChar delimiter, const QString &emptyText);

private:
    QMap<QString, qint32> m_dataItems;
    QMap<qint32, QString> m_displayItems;
};

} // namespace vask
