/*
 * Passes a statement's requests on to the program's shared preview and wait windows, taking the
 * title from the module and the printer from the engine, and binds its dialog.
 */
#include "statements/ui/uizestawienia.h"

#include "core/ui/fwaitingwindow.h"
#include "print/ui/txtprnpreview.h"

#include <QWidget>

namespace vask::statements {

void TUIZestawienOkna::Podglad(const QString &plik)
{
    ShowTxtPrnPreview(Modul().Opis().TytulPodgladu, plik, {}, SilnikZestawien().DrukarkaRaportow());
}

void TUIZestawienOkna::PokazCzekaj()
{
    ShowWaitingWin(QString());
}

void TUIZestawienOkna::UkryjCzekaj()
{
    HideWaitingWin();
}

void TUIZestawienOkna::PrzyjmijDialog(QWidget *dialog)
{
    UstawOkno(dialog);
    Modul().BindWindow(dialog, true);
}

} // namespace vask::statements
