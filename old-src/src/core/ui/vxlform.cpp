/*
 * Gives dialogs a common font, a fit to the screen and a way to share a database session among
 * their queries. showEvent sets the font before fitting, because the font affects the size the
 * layout needs.
 */
#include "core/ui/vxlform.h"

#include "core/ui/screenfit.h"
#include "core/ui/vxlquery.h"
#include "core/util/appglobals.h"

#include <QShowEvent>

namespace vask {

TfVxlForm::TfVxlForm(QWidget *parent) : QDialog(parent) {}

void TfVxlForm::SetDBSession(QObject *component, const QSqlDatabase &session)
{
    if (!component || !session.isValid())
        return;
    // Reaches direct children only; a query nested deeper keeps its session.
    for (QObject *child : component->children())
        if (auto *query = qobject_cast<TVxlQuery *>(child))
            query->setSession(session);
}

QSqlDatabase TfVxlForm::GetDBSession() const
{
    // The first direct child query with a valid session answers for the form; without one the
    // result is an invalid QSqlDatabase.
    for (QObject *child : children())
        if (auto *query = qobject_cast<TVxlQuery *>(child))
            if (query->Session().isValid())
                return query->Session();
    return {};
}

void TfVxlForm::FormShow()
{
    QFont f = font();
    f.setFamily(UIFontName());
    f.setStyleStrategy(QFont::PreferAntialias);
    f.setPointSize(ModernStyle ? 11 : 9);
    setFont(f);
}

void TfVxlForm::showEvent(QShowEvent *event)
{
    FormShow();
    // A dialog taller than a small screen (1366 x 768) would lose its lower part.
    if (isWindow() && !event->spontaneous())
        fitOnScreen(this);
    QDialog::showEvent(event);
}

} // namespace vask
