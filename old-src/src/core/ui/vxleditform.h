#pragma once

#include "core/ui/vxlform.h"

class QPushButton;
class QWidget;

namespace vask {

enum TFormTypeVxlEditForm { ftNone, ftNew, ftEdit, ftPreviewOnly };

// The base edit dialog: the descendant's controls go into paEdit; below them
// "Zatwierdź" (accepts) and "Anuluj" (rejects). In preview-only mode the
// confirm button is hidden and the other one reads "Zamknij".
class TFVxlEditForm : public TfVxlForm
{
    Q_OBJECT

public:
    explicit TFVxlEditForm(QWidget *parent = nullptr);

    TFormTypeVxlEditForm FormType() const { return FFormType; }
    void SetFormType(TFormTypeVxlEditForm type) { FFormType = type; }

    bool GetPreviewOnly() const;
    virtual void SetPreviewOnly(bool value);

    QWidget *paEdit = nullptr;
    QWidget *paButtons = nullptr;
    QPushButton *bOK = nullptr;
    QPushButton *bCancel = nullptr;

protected:
    void showEvent(QShowEvent *event) override;

private:
    TFormTypeVxlEditForm FFormType = ftNone;
};

} // namespace vask
