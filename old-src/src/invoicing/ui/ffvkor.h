#pragma once

// "Dokument korygujący": an invoice correction beside the document it
// corrects. View mode shows "&Zamknij" only; edit mode (with a controller)
// edits the positions and the correction's reason.

#include "core/ui/vxlform.h"
#include "invoicing/fvkorlogic.h"

#include <functional>

class QLabel;
class QPushButton;
class QTableWidget;

namespace vask::invoicing {

// What the edit mode works for: the reason text of the correction in progress.
class TFFVKorCtrl
{
public:
    virtual ~TFFVKorCtrl() = default;
    QString Przyczyna;
};

class TFFVKor : public TfVxlForm
{
    Q_OBJECT

public:
    explicit TFFVKor(QWidget *parent = nullptr, const QSqlDatabase &session = QSqlDatabase());

    // Shows the correction; the previous document (PrevID) is read from the
    // session. 'dok' stays the caller's.
    void SetData(TDokumentRozch *dok, bool CanEdit);
    void SetCtrl(TFFVKorCtrl *ctrl) { m_ctrl = ctrl; }

    // Shows the previous document in the sales-document dialog (view mode).
    std::function<void(qint32 dokID)> PokazOryginal;
    // The position editor of the edit mode; the program's by default.
    TFVKorPozycje::TEdytor Edytor;

    void Nowa();
    void Edytuj();
    void Usun();
    void Przyczyna();

    QTableWidget *Grid = nullptr;
    QLabel *lDotyczy = nullptr;
    QLabel *lNumerPoprz = nullptr;
    QLabel *lZDnia = nullptr;
    QLabel *lNumer = nullptr;
    QLabel *lDataWystawienia = nullptr;
    QLabel *lRazemRabat = nullptr;
    QLabel *lRazemVAT = nullptr;
    QLabel *lRazemWartosc = nullptr;
    QPushButton *bOryginal = nullptr;
    QPushButton *bPrzyczyna = nullptr;
    QPushButton *bZatwierdz = nullptr;
    QPushButton *bAnuluj = nullptr;
    QPushButton *bNowy = nullptr;
    QPushButton *bEdytuj = nullptr;
    QPushButton *bUsun = nullptr;
    QPushButton *bZamknij = nullptr;

private:
    void pokaz();
    TFVKorPozycje operacje();

    QSqlDatabase m_db;
    TDokumentRozch *m_dok = nullptr;
    TDokumentRozch m_poprzedni;
    TFFVKorCtrl *m_ctrl = nullptr;
    bool m_canEdit = false;
};

} // namespace vask::invoicing
