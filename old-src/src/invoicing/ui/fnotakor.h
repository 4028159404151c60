#pragma once

// "Nota korygująca": a stored correction note beside the document it
// corrects. View mode (CanEdit false, as the sales-document browser opens it)
// shows "&Zamknij" only with every field disabled; edit mode shows
// "&Zatwierdź" and "&Anuluj", and "&Zatwierdź" writes the edits into Nota()
// (names cut to their column sizes, the term rounded half up to whole days,
// the registration resolved to a vehicle of the note's customer). Nothing is
// saved to the note's row here.

#include "core/ui/vxlform.h"
#include "invoicing/notakor.h"

#include <QSqlDatabase>

#include <functional>

class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace vask::invoicing {

class TFNotaKor : public TfVxlForm
{
    Q_OBJECT

public:
    explicit TFNotaKor(QWidget *parent = nullptr, const QSqlDatabase &session = QSqlDatabase());

    // Loads the note; false when there is none.
    bool SetNota(qint32 notaID, bool CanEdit);
    const TNotaKorWidok &Nota() const { return m_widok; }
    bool CanEdit() const { return m_canEdit; }

    // Shows the corrected document in the sales-document dialog (view mode).
    std::function<void(qint32 dokID)> PokazOryginal;

    QLabel *lDotyczy = nullptr;
    QLabel *lNumerDok = nullptr;
    QLabel *lZDnia = nullptr;
    QLabel *lNumer = nullptr;
    QLabel *lDataWystawienia = nullptr;
    QLineEdit *eNazwa = nullptr;
    QLineEdit *eKodPoczt = nullptr;
    QLineEdit *eMiejscowosc = nullptr;
    QLineEdit *eUlica = nullptr;
    QLineEdit *eNIP = nullptr;
    QLineEdit *eRegon = nullptr;
    QDoubleSpinBox *neTermin = nullptr;
    QComboBox *cbFormaPl = nullptr;
    QLineEdit *eOdbiorca = nullptr;
    QLineEdit *eNrRej = nullptr;
    QComboBox *cbPlatnik = nullptr;
    QPushButton *bPokazOryginal = nullptr;
    QPushButton *bZatwierdz = nullptr;
    QPushButton *bAnuluj = nullptr;
    QPushButton *bZamknij = nullptr;

public slots:
    void bZatwierdzClick();

private:
    QSqlDatabase m_db;
    TNotaKorWidok m_widok;
    bool m_canEdit = false;
};

} // namespace vask::invoicing
