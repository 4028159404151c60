/*
 * Loads id and text pairs from a dataset and translates checked texts into ids and into the text a
 * combo box shows. Load fills two maps that mirror each other, so texts and ids must both be
 * unique. Items gives the texts in display order, and the other methods work on the texts the
 * caller reports as checked.
 */
#include "core/ui/dbcheckedcombologic.h"

#include "core/ui/vxlquery.h"

#include <QCollator>
#include <QLocale>

#include <algorithm>

namespace vask {

QString UsunPustyTekst(const QString &shown, const QString &empty, QChar delimiter)
{
    const QString d(delimiter);
    // Delimiters around both sides make only whole entries match: for "A,B,C" without "B", ",B,"
    // is found in ",A,B,C," at 2, which is also where B starts in 'shown'. Then 'before' is "A",
    // 'after' is "C" and the result is "A,C".
    const qsizetype p = (d + shown + d).indexOf(d + empty + d);
    if (p < 0)
        return shown;
    // In 'shown' the entry starts at p; its delimiter before it at p - 1.
    if (p == 0)
        return shown.mid(empty.size() + 1);
    const QString before = shown.left(p - 1);
    const QString after = shown.mid(p + empty.size() + 1);
    return after.isEmpty() ? before : before + d + after;
}

namespace {

// Closes the data set on every way out of a loading.
class TZamknij
{
public:
    explicit TZamknij(TVxlQuery *q) : m_q(q) {}
    ~TZamknij() { m_q->Close(); }
    TZamknij(const TZamknij &) = delete;
    TZamknij &operator=(const TZamknij &) = delete;

private:
    TVxlQuery *m_q;
};

} // namespace

void DBCheckedComboLogic::Load(TVxlQuery *dataSet, const QString &dataFieldName, const QString &displayFieldName)
{
    m_dataItems.clear();
    m_displayItems.clear();
    if (!dataSet)
        return;
    // Created before the open, so that a failed open, a missing field or a refused row closes the
    // dataset too.
    TZamknij zamknij(dataSet);
    if (dataSet->Active())
        dataSet->First();
    else if (!dataSet->Open())
        throw EDBCheckedComboError(QStringLiteral("Nie można otworzyć zbioru danych: %1")
                                       .arg(dataSet->lastDbError().message));
    const int idKol = dataSet->fieldIndex(dataFieldName);
    const int tekstKol = dataSet->fieldIndex(displayFieldName);
    for (const auto &[kol, nazwa] : {std::pair{idKol, dataFieldName}, std::pair{tekstKol, displayFieldName}})
        if (kol < 0)
            throw EDBCheckedComboError(QStringLiteral("Nie znaleziono pola '%1'").arg(nazwa));
    // The loop below reads a row before it tests for the next one, so an empty dataset must leave
    // here.
    if (dataSet->rowCount() == 0)
        return;
    do {
        const int r = dataSet->currentRow();
        // A value that is no integer reads as 0, so a second such row is refused as a duplicate
        // id.
        const qint32 id = dataSet->data(dataSet->index(r, idKol)).toInt();
        const QString tekst = dataSet->data(dataSet->index(r, tekstKol)).toString();
        if (m_dataItems.contains(tekst))
            throw EDBCheckedComboError(QStringLiteral("Powtórzona wartość '%1'").arg(tekst));
        if (m_displayItems.contains(id))
            throw EDBCheckedComboError(QStringLiteral("Powtórzona wartość %1").arg(id));
        m_dataItems.insert(tekst, id);
        m_displayItems.insert(id, tekst);
    } while (dataSet->MoveBy(1));
}

QStringList DBCheckedComboLogic::Items() const
{
    QStringList l = m_dataItems.keys();
    QCollator c{QLocale(QLocale::Polish, QLocale::Poland)};
    std::stable_sort(l.begin(), l.end(), [&c](const QString &a, const QString &b) {
        const int r = c.compare(a, b);
        // Texts that the collation holds equal are still put in a fixed order.
        return r != 0 ? r < 0 : a < b;
    });
    return l;
}

QList<qint32> DBCheckedComboLogic::CheckedIds(const QStringList &checkedTexts) const
{
    QList<qint32> ids;
    for (const QString &t : checkedTexts)
        if (const auto it = m_dataItems.constFind(t); it != m_dataItems.cend())
            ids << it.value();
    return ids;
}

QString DBCheckedComboLogic::CheckedIdsStr(const QStringList &checkedTexts, QChar delimiter) const
{
    QStringList l;
    for (const qint32 id : CheckedIds(checkedTexts))
        l << QString::number(id);
    return l.join(delimiter);
}

QString DBCheckedComboLogic::ShownText(const QStringList &checkedTexts, QChar delimiter, const QString &emptyText)
{
    const QString shown = checkedTexts.join(delimiter);
    if (emptyText.isEmpty())
        return shown;
    if (checkedTexts.isEmpty())
        return emptyText;
    // Only the first entry equal to the empty text is taken out.
    return UsunPustyTekst(shown, emptyText, delimiter);
}

} // namespace vask
