/*
 * Looks up the texts of the unit dialogs and gives them a common layout. UlozDialog creates both
 * buttons and hands them back through its pointers, but connects only the cancelling one, so each
 * dialog connects its own confirming button afterwards.
 */
#include "purchases/edelivery/ui/miarytexts.h"

#include "core/settings/multilangman.h"

#include <QDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace vask::purchases {

QString MiaryTxt(const QString &section, const char *key, const QString &def)
{
    if (TMultiLangManager *m = MultiLangGlobal())
        return m->GetConstTxt(section, QString::fromLatin1(key), def);
    return def;
}

void UlozDialog(QDialog *dialog, QFormLayout *form, QPushButton **zatwierdz, QPushButton **anuluj)
{
    *zatwierdz = new QPushButton(QStringLiteral("&Zatwierdź"), dialog);
    (*zatwierdz)->setDefault(true);
    *anuluj = new QPushButton(QStringLiteral("&Anuluj"), dialog);
    auto *buttons = new QHBoxLayout;
    // The stretch takes the free width and keeps both buttons at the right.
    buttons->addStretch();
    buttons->addWidget(*zatwierdz);
    buttons->addWidget(*anuluj);
    auto *main = new QVBoxLayout(dialog);
    main->addLayout(form);
    main->addLayout(buttons);
    QObject::connect(*anuluj, &QPushButton::clicked, dialog, &QDialog::reject);
}

} // namespace vask::purchases
