/*
 * Offers payment terms from the database and converts between the box's text and a number of days.
 * The list is read lazily: m_read says that it is loaded, SetSession and SetShowZero reset it, and
 * focus or drop-down calls Wypelnij to read it again.
 */
#include "contractors/card/ui/combotermplat.h"

#include "core/ui/numericeditlogic.h"
#include "db/sql/sqlquery.h"

namespace vask::contractors {

TComboTermPlat::TComboTermPlat(QWidget *parent) : QComboBox(parent)
{
    setFixedWidth(60);
    setEditable(false);
    Wypelnij();
}

QString TComboTermPlat::format(int days) const
{
    if (m_mask.isEmpty())
        return QString::number(days);
    // A mask that cannot format the number falls back to the plain digits.
    return numtext::formatDecimal(QString::number(days), m_mask).value_or(QString::number(days));
}

void TComboTermPlat::SetSession(const QSqlDatabase &session)
{
    m_session = session;
    m_read = false;
    Wypelnij();
}

void TComboTermPlat::SetShowZero(bool on)
{
    m_showZero = on;
    m_read = false;
}

int TComboTermPlat::TermPlat() const
{
    bool ok = false;
    const int n = numtext::plainText(currentText()).trimmed().toInt(&ok);
    return ok ? n : 0;
}

void TComboTermPlat::SetTermPlat(int days)
{
    const QString text = format(days);
    int i = findText(text);
    if (i < 0 && (days > 0 || m_showZero)) {
        addItem(text);
        i = count() - 1;
    }
    setCurrentIndex(i);
}

void TComboTermPlat::Wypelnij()
{
    if (m_read)
        return;
    const QString remembered = currentText();
    clear();
    // m_read stays false here, so the next focus or drop-down tries again.
    if (!m_session.isValid() || !m_session.isOpen())
        return;
    db::SqlQuery q(m_session, QStringLiteral("select termin from termplat order by termin"));
    if (q.exec()) {
        while (q.next()) {
            const int days = int(q.integer(0));
            if (days > 0 || m_showZero)
                addItem(format(days));
        }
    }
    // The text survives a reload if the new list holds it; otherwise nothing is selected. A box
    // that had no text takes the first term.
    const int i = remembered.isEmpty() ? (count() > 0 ? 0 : -1) : findText(remembered);
    setCurrentIndex(i);
    m_read = true;
}

void TComboTermPlat::showPopup()
{
    Wypelnij();
    QComboBox::showPopup();
}

void TComboTermPlat::focusInEvent(QFocusEvent *event)
{
    Wypelnij();
    QComboBox::focusInEvent(event);
}

} // namespace vask::contractors
