/*
 * Shows the barcodes of one goods item and lets the user pick or type one of them. SetId must run
 * before the dialog is shown, since it fills both m_kody and the list, row for row. Picking a row
 * copies its code into the edit field, and an accepted typed code is turned back into a row, so
 * the current row is the one source of the result. The texts live in one shared struct, read when
 * a dialog is built and again when it warns.
 */
#include "goods/pickers/ui/fwyborean.h"

#include "core/settings/multilangman.h"
#include "core/ui/prompt.h"
#include "core/ui/vxlcorrectedit.h"
#include "goods/pickers/wybpoztow.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace vask::goods {

namespace {

struct TekstyWyborEAN
{
    QString Cap = QStringLiteral("Wybór EAN");
    QString LabWybEAN =
        QStringLiteral("Wybrany artykuł ma przypisany więcej niż jeden kod kreskowy. Proszę podać właściwy.");
    QString TxtErrInEAN = QStringLiteral("Podany kod kreskowy jest nieprawidłowy!");
    QString TxtBadEAN = QStringLiteral("Podany kod kreskowy nie jest przypisany do wybranego artykułu!");
};

TekstyWyborEAN &teksty()
{
    static TekstyWyborEAN t;
    return t;
}

} // namespace

// The current text is handed over as the default, so a repeated call falls back on the text loaded
// before, not on the built-in one. A dialog already built keeps its title and label, but its
// warnings use the new texts.
void WczytajTekstyWyborEAN()
{
    TMultiLangManager *m = MultiLangGlobal();
    if (!m)
        return;
    const QString s = QStringLiteral("dlgWyborEAN");
    TekstyWyborEAN &t = teksty();
    t.Cap = m->GetConstTxt(s, QStringLiteral("sWybEANCap"), t.Cap);
    t.LabWybEAN = m->GetConstTxt(s, QStringLiteral("sWybEANLabWybEAN"), t.LabWybEAN);
    t.TxtErrInEAN = m->GetConstTxt(s, QStringLiteral("sWybEANTxtErrInEAN"), t.TxtErrInEAN);
    t.TxtBadEAN = m->GetConstTxt(s, QStringLiteral("sWybEANTxtBadEAN"), t.TxtBadEAN);
}

TfWyborEAN::TfWyborEAN(QSqlDatabase session, QWidget *parent) : QDialog(parent), m_session(std::move(session))
{
    setWindowTitle(teksty().Cap);
    lblWybEAN = new QLabel(teksty().LabWybEAN, this);
    lblWybEAN->setWordWrap(true);
    lbKody = new QListWidget(this);
    eEAN = new TVxlCorrectEdit(this);
    eEAN->SetEditType(etEAN);
    eEAN->SetDontRefuse(true);
    eEAN->SetDontAsk(true);
    bWybierz = new QPushButton(QStringLiteral("&Wybierz"), this);
    bWybierz->setDefault(true);
    bAnuluj = new QPushButton(QStringLiteral("&Anuluj"), this);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(bWybierz);
    buttons->addWidget(bAnuluj);
    auto *main = new QVBoxLayout(this);
    main->addWidget(lblWybEAN);
    main->addWidget(lbKody);
    main->addWidget(eEAN);
    main->addLayout(buttons);
    connect(bWybierz, &QPushButton::clicked, this, &TfWyborEAN::bWybierzClick);
    connect(bAnuluj, &QPushButton::clicked, this, &QDialog::reject);
    // Selecting a row overwrites whatever was typed in the field.
    connect(lbKody, &QListWidget::currentTextChanged, eEAN, &QLineEdit::setText);
}

void TfWyborEAN::SetId(qint32 pozTowId)
{
    TWybPozTowDane dane(m_session);
    if (!dane.KodyKreskowe(pozTowId, &m_kody))
        prompt().message(this, Prompt::Critical, QStringLiteral("Błąd"), dane.Blad(), Prompt::Ok);
    lbKody->clear();
    lbKody->addItems(m_kody);
    // Making row 0 current also puts the first code into the edit field through the connection
    // above.
    if (!m_kody.isEmpty())
        lbKody->setCurrentRow(0);
}

QString TfWyborEAN::GetKodKresk() const
{
    const QListWidgetItem *item = lbKody->currentItem();
    return item ? item->text() : QString();
}

void TfWyborEAN::bWybierzClick()
{
    const QString ean = eEAN->text().trimmed();
    if (!eEAN->GetIsValid()) {
        prompt().message(this, Prompt::Warning, QStringLiteral("Ostrzeżenie"), teksty().TxtErrInEAN,
                         Prompt::Ok);
        return;
    }
    // The code must equal a listed one exactly, apart from blanks around the typed text. The index
    // found is also the list row: with two codes, typing the second gives row 1.
    const int row = int(m_kody.indexOf(ean));
    if (row < 0) {
        prompt().message(this, Prompt::Warning, QStringLiteral("Ostrzeżenie"), teksty().TxtBadEAN,
                         Prompt::Ok);
        return;
    }
    // GetKodKresk reads the current row and not the field, so the row has to move to the typed
    // code before the dialog closes.
    lbKody->setCurrentRow(row);
    accept();
}

} // namespace vask::goods
