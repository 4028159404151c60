/*
 * Registers a callback that opens a stored correction note in a modal TFNotaKor, run only when
 * SetNota accepts the id.
 */
#include "invoicing/ui/notakorpokaz.h"

#include "invoicing/ui/fnotakor.h"
#include "invoicing/ui/uiprzegladdr.h"

namespace vask::invoicing {

void ZainstalujPodgladNotKor()
{
    TUIPrzegladDR::SetPokazNoteKor([](QWidget *parent, const QSqlDatabase &session, qint32 notaID) {
        TFNotaKor f(parent, session);
        if (f.SetNota(notaID, false))
            f.exec();
    });
}

} // namespace vask::invoicing
