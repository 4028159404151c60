#include "support/labelcheck.h"

#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QTextDocument>

#include <gtest/gtest.h>

namespace vask::test {

namespace {

// Without a buddy Qt draws the text as it stands: "N&IP" shows its '&', and
// so does "&&", which only a label with a buddy draws as one '&'. An '&'
// before a blank or at the end is a written one ("Kowalski & Syn").
bool drawsAmpersandOfAMnemonic(const QString &text)
{
    for (qsizetype i = 0; i + 1 < text.size(); ++i)
        if (text.at(i) == QLatin1Char('&') && (text.at(i + 1).isLetterOrNumber() || text.at(i + 1) == QLatin1Char('&')))
            return true;
    return false;
}

QString describe(const QLabel &label)
{
    // The form: a child window of the main window rather than its frame.
    const QWidget *form = label.window();
    for (const QWidget *w = &label; w; w = w->parentWidget())
        if (w->isWindow() || (w->parentWidget() && w->parentWidget()->inherits("QMdiSubWindow"))) {
            form = w;
            break;
        }
    const QString name = label.objectName().isEmpty() ? QStringLiteral("(label)") : label.objectName();
    return QString::fromUtf8(form->metaObject()->className()) + QLatin1Char(' ') + name + QStringLiteral(": ")
           + label.text();
}

class LabelWatch : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show)
            if (auto *label = qobject_cast<QLabel *>(watched); label && ShowsLiteralAmpersand(*label))
                ADD_FAILURE() << "the label shows its '&' (a mnemonic needs a buddy): "
                              << describe(*label).toStdString();
        return false;
    }
};

} // namespace

bool ShowsLiteralAmpersand(const QLabel &label)
{
    if (label.buddy())
        return false;
    const QString text = label.text();
    const bool rich = label.textFormat() == Qt::RichText
                      || (label.textFormat() == Qt::AutoText && Qt::mightBeRichText(text));
    return !rich && drawsAmpersandOfAMnemonic(text);
}

QStringList LabelsShowingAmpersands(const QWidget &root)
{
    QStringList found;
    QList<const QLabel *> labels;
    if (auto *self = qobject_cast<const QLabel *>(&root))
        labels << self;
    for (const QLabel *l : root.findChildren<QLabel *>())
        labels << l;
    for (const QLabel *l : labels)
        if (ShowsLiteralAmpersand(*l))
            found << describe(*l);
    return found;
}

void CheckLabelsAsTheyShow(QApplication &app)
{
    app.installEventFilter(new LabelWatch(&app));
}

} // namespace vask::test
