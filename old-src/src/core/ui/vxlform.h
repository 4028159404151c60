#pragma once

#include <QDialog>
#include <QSqlDatabase>

namespace vask {

// The base of the program's dialogs: the program's font when shown (9 points,
// 11 with ModernStyle), a size that fits the screen (core/ui/screenfit.h) and
// the re-binding of its query components to a session. It never opens, owns or closes a session: a form is given one with
// CreateSession or SetDBSession, or keeps the one its queries were made with.
class TfVxlForm : public QDialog
{
    Q_OBJECT

public:
    explicit TfVxlForm(QWidget *parent = nullptr);

    // Creates a form and re-binds its queries to 'session', once the whole
    // form (with its query components) exists.
    template <class Form, class... Args>
    static Form *CreateSession(QWidget *parent, const QSqlDatabase &session, Args &&...args)
    {
        auto *form = new Form(parent, std::forward<Args>(args)...);
        SetDBSession(form, session);
        return form;
    }

    // Gives 'session' to every query component (TVxlQuery) directly owned by
    // 'component' (the form or one of its data modules); other children are
    // left alone, and an invalid session changes nothing.
    static void SetDBSession(QObject *component, const QSqlDatabase &session);
    // The session of the first of the form's own queries that has one; an
    // invalid one when none has.
    QSqlDatabase GetDBSession() const;

    bool ModernStyle = true;

protected:
    void showEvent(QShowEvent *event) override;
    // The font rules of showing; a descendant that replaces showEvent calls it.
    void FormShow();
};

} // namespace vask
