#pragma once

#include "core/ui/vxlform.h"

class QCheckBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace vask {
class TRegAccess;
}

namespace vask::contractors {

// "Konfiguracja GUS / VIES": the switch of the tax-identifier checks, written
// at every click.
class TFGusKonfig : public TfVxlForm
{
    Q_OBJECT
public:
    explicit TFGusKonfig(TRegAccess &global, QWidget *parent = nullptr);

    QCheckBox *cbAktywny = nullptr;
    QLabel *lInfo = nullptr;
    QPushButton *bZamknij = nullptr;

private:
    void cbAktywnyClick();

    TRegAccess &m_global;
};

// Shows TFGusKonfig modally over the global settings.
void PokazKonfiguracjeGus(QWidget *parent = nullptr);

// The small information window of the invoicing from receipts: a read-only
// list of lines ("Informacja", "&Zamknij"), shown modally by its caller.
class TFInfoMemo : public TfVxlForm
{
    Q_OBJECT
public:
    explicit TFInfoMemo(QWidget *parent = nullptr);
    void SetInfoMemo(const QStringList &sl);
    QString Tekst() const;

    QPlainTextEdit *Memo = nullptr;
    QPushButton *bZamknij = nullptr;
};

} // namespace vask::contractors
