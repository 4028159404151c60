/*
 * Builds the dialog that edits one terminal assignment, and the look it shares with other terminal
 * windows. Wypelnij copies an assignment into the controls, and Konfiguracja later builds a new
 * one from them. The row's ID has no control and travels through m_id, so Wypelnij has to run
 * before the result is read. The dialog writes nothing to the database; OK and Anuluj only set the
 * result of the modal call.
 */
#include "devices/fiscal/ui/fpaytermedit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace vask::devices {

// Child widgets inherit the font and the style sheet, so one call on the window covers its
// controls.
void UstawWygladTerminali(QWidget *window)
{
    QFont f(QStringLiteral("Arial"));
    f.setPointSize(11);
    window->setFont(f);
    window->setStyleSheet(QStringLiteral(
        "QPushButton { background-color: #2f6fb0; color: white; border: none; padding: 8px 18px; min-width: 90px; }"
        "QPushButton:focus { background-color: #1f4f80; }"
        "QPushButton:disabled { background-color: #9aa9b8; }"));
}

namespace {

// Each item carries its ID as user data, and the selection is looked up by that ID, not by
// position. With IDs 4 and 9, id 9 selects index 1 and an unknown id 7 falls back to index 0. An
// empty list leaves nothing selected (-1).
void wypelnijListe(QComboBox *box, const QList<TPayTermItem> &items, qint32 id)
{
    box->clear();
    for (const TPayTermItem &i : items)
        box->addItem(i.Nazwa, i.ID);
    const int at = box->findData(id);
    box->setCurrentIndex(at >= 0 ? at : (items.isEmpty() ? -1 : 0));
}

// Reads back the ID stored by wypelnijListe; 0 stands for a box with no selection.
qint32 wybrane(const QComboBox *box)
{
    return box->currentIndex() >= 0 ? box->currentData().toInt() : 0;
}

} // namespace

TfrmPayTermEdit::TfrmPayTermEdit(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Edycja terminala płatniczego"));
    cbStanowisko = new QComboBox(this);
    cbFormaPlatnosci = new QComboBox(this);
    edNazwa = new QLineEdit(this);
    edNazwa->setMaxLength(50);
    edWorkerID = new QLineEdit(this);
    chbAktywny = new QCheckBox(QStringLiteral("Terminal aktywny"), this);
    chbUniewaznienie = new QCheckBox(QStringLiteral("Automatyczne unieważnienie transakcji"), this);
    chbUzyjNazwy = new QCheckBox(QStringLiteral("Użyj nazwy terminala"), this);
    chbBezDrukarki = new QCheckBox(QStringLiteral("Bez drukarki"), this);
    bOK = new QPushButton(QStringLiteral("OK"), this);
    bAnuluj = new QPushButton(QStringLiteral("Anuluj"), this);
    bOK->setDefault(true);

    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Stanowisko:"), cbStanowisko);
    form->addRow(QStringLiteral("Forma płatności:"), cbFormaPlatnosci);
    form->addRow(QStringLiteral("Nazwa terminala:"), edNazwa);
    form->addRow(QStringLiteral("WorkerID:"), edWorkerID);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(bOK);
    buttons->addWidget(bAnuluj);
    auto *main = new QVBoxLayout(this);
    main->addLayout(form);
    for (QCheckBox *c : {chbAktywny, chbUniewaznienie, chbUzyjNazwy, chbBezDrukarki})
        main->addWidget(c);
    main->addStretch();
    main->addLayout(buttons);
    UstawWygladTerminali(this);
    setMinimumWidth(520);

    // A worker number is never negative, not even while typed.
    connect(edWorkerID, &QLineEdit::textEdited, this, [this](const QString &text) {
        bool ok = false;
        // "-5" parses as -5 and becomes "0"; a lone "-" does not parse and stays. setText does not
        // emit textEdited, so the handler does not call itself.
        if (text.trimmed().toInt(&ok) < 0 && ok)
            edWorkerID->setText(QStringLiteral("0"));
    });
    edWorkerID->installEventFilter(this);
    connect(bOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(bAnuluj, &QPushButton::clicked, this, &QDialog::reject);
    cbStanowisko->setFocus();
}

bool TfrmPayTermEdit::eventFilter(QObject *watched, QEvent *event)
{
    // The selection waits for the next turn of the event loop, because the mouse press that brings
    // the focus would place the cursor and clear a selection made at once.
    if (watched == edWorkerID && event->type() == QEvent::FocusIn)
        QTimer::singleShot(0, edWorkerID, &QLineEdit::selectAll);
    return QDialog::eventFilter(watched, event);
}

void TfrmPayTermEdit::Wypelnij(const QList<TPayTermItem> &workstations, const QList<TPayTermItem> &forms,
                               const TPayTerminalSettings &s)
{
    // Kept aside for Konfiguracja, which returns it unchanged so that the caller can tell which
    // row was edited.
    m_id = s.ID;
    wypelnijListe(cbStanowisko, workstations, s.WorkstationID);
    wypelnijListe(cbFormaPlatnosci, forms, s.PaymentMethodID);
    edNazwa->setText(s.TerminalName);
    edWorkerID->setText(QString::number(s.WorkerID));
    chbAktywny->setChecked(s.Active);
    chbUniewaznienie->setChecked(s.CancelEnabled);
    chbUzyjNazwy->setChecked(s.UseTerminalName);
    chbBezDrukarki->setChecked(s.WithoutPrint);
}

TPayTerminalSettings TfrmPayTermEdit::Konfiguracja() const
{
    TPayTerminalSettings s;
    s.ID = m_id;
    s.WorkstationID = wybrane(cbStanowisko);
    s.PaymentMethodID = wybrane(cbFormaPlatnosci);
    // The name comes from the text of the same box as the ID, so the two agree.
    s.PaymentMethodName = cbFormaPlatnosci->currentText();
    s.TerminalName = edNazwa->text();
    s.WorkerID = WorkerIDZTekstu(edWorkerID->text());
    s.Active = chbAktywny->isChecked();
    s.CancelEnabled = chbUniewaznienie->isChecked();
    s.UseTerminalName = chbUzyjNazwy->isChecked();
    s.WithoutPrint = chbBezDrukarki->isChecked();
    return s;
}

} // namespace vask::devices
