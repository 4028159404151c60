#pragma once

// The goods-group dialogs as the goods card and the goods dictionaries reach
// them: the groups are the discounts', whose forms install the dialogs at
// start. Until then the choice and the name dialog answer as cancelled.

#include <QSqlDatabase>
#include <QString>

#include <functional>

class QWidget;

namespace vask::goods {

struct TGrupyTowarowe
{
    // "Wybór grupy": the modal result (1 for OK) with the chosen department
    // and group, as the discounts' chooser gives them.
    std::function<int(QSqlDatabase session, bool CanEdit, qint32 &aDzialID, qint32 &aGrupaID, QWidget *parent)>
        WybierzGrupe;
    // "Edycja grupy": a group's name and number (nr null: the name only);
    // true on OK.
    std::function<bool(QWidget *parent, QString *nazwa, QString *nr)> EdytujGrupe;
};

// The installed dialogs; a member left empty answers as cancelled.
const TGrupyTowarowe &GrupyTowarowe();
// Installs others and gives the former back.
TGrupyTowarowe SetGrupyTowarowe(TGrupyTowarowe dialogi);

// Through the installed dialogs: 0 (cancelled) and false without them.
int WybierzGrupeTowarowa(QSqlDatabase session, bool CanEdit, qint32 &aDzialID, qint32 &aGrupaID, QWidget *parent);
bool EdytujGrupeTowarowa(QWidget *parent, QString *nazwa, QString *nr);

} // namespace vask::goods
