/*
 * Supplies the period dialog of TfMain with a caption and a printout for exchange-rate
 * differences: the dates and times in the inherited edits become the record PrnSource.
 */
#include "cash/receivables/ui/dlgwalrozk.h"

#include "core/settings/multilangman.h"

#include <QDateEdit>
#include <QTimeEdit>

namespace vask::cash {

TdRapRozK::TdRapRozK(const QSqlDatabase &db, QWidget *parent) : TfMain(parent), m_db(db)
{
    setObjectName(QStringLiteral("dRapRozK"));
    QString caption = QStringLiteral("Raport różnic kursowych");
    // The Polish text is both the default handed to the translation and the caption when there is
    // no language manager.
    if (TMultiLangManager *m = MultiLangGlobal())
        caption = m->GetConstTxt(QStringLiteral("dlgWalRozK"), QStringLiteral("sdRapDokWalCaption"), caption);
    setWindowTitle(caption);
    setWindowFlags(Qt::Window | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    RegisterWydrukWalRozK();
}

bool TdRapRozK::GetPrnSource(void *&aPrnSource, quint16 &aPrnTemplateID)
{
    // Emptied first, so nothing from an earlier printout remains. The record is a member: the base
    // gets a borrowed pointer, valid as long as the dialog.
    PrnSource = {};
    PrnSource.DataOd = QDateTime(deDataOd->date(), teCzasOd->time());
    PrnSource.DataDo = QDateTime(deDataDo->date(), teCzasDo->time());
    PrnSource.Sesja = m_db;
    aPrnSource = &PrnSource;
    aPrnTemplateID = WydrukWalRozK;
    return true;
}

} // namespace vask::cash
