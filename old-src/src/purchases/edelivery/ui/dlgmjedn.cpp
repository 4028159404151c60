/*
 * Shows a unit record in a form and hands it back after a check. The constructor asks
 * TMiary::SkrotyDoWyboru for the short names of the station's kind and decides from them, once,
 * whether the short name is picked or typed. SetMiary fills the form accordingly and keeps the
 * whole record, while GetMiary builds the result from that record and the controls.
 * btZatwierdzClick checks a record made by the same GetMiary, so what passes the check is what a
 * caller then reads.
 */
#include "purchases/edelivery/ui/dlgmjedn.h"

#include "core/settings/multilangman.h"
#include "core/ui/prompt.h"
#include "purchases/edelivery/miary.h"
#include "purchases/edelivery/ui/miarytexts.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace vask::purchases {

TfMJednostki::TfMJednostki(quint8 rodzajStacji, QWidget *parent) : QDialog(parent)
{
    const QString s = QStringLiteral("dlgMJedn");
    setWindowTitle(MiaryTxt(s, "sdlgMJednCaption", QStringLiteral("Edycja jednostki miary")));
    m_listaStala = !TMiary::SkrotyDoWyboru(rodzajStacji, QString()).isEmpty();
    lbNazwa = new QLabel(MiaryTxt(s, "slbNazwa", QStringLiteral("&Nazwa")), this);
    edNazwa = new QLineEdit(this);
    edNazwa->setMaxLength(15);
    lbNazwaSkr = new QLabel(MiaryTxt(s, "slbNazwaSkr", QStringLiteral("Nazwa &skrócona")), this);
    cbNazwaSkr = new QComboBox(this);
    cbNazwaSkr->setEditable(!m_listaStala);
    // lineEdit() is null while the box is not editable, so the limit can be set only when the name
    // is typed.
    if (!m_listaStala)
        cbNazwaSkr->lineEdit()->setMaxLength(4);
    cbNazwaSkr->addItems(TMiary::SkrotyDoWyboru(rodzajStacji, QString()));
    lbKod = new QLabel(MiaryTxt(s, "slbKod", QStringLiteral("Kod")), this);
    edKod = new QLineEdit(this);
    edKod->setMaxLength(4);
    edKod->setText(QStringLiteral("0"));
    cbAkt = new QCheckBox(MiaryTxt(s, "scbAkt", QStringLiteral("A&ktywna")), this);
    lbNazwa->setBuddy(edNazwa);
    lbNazwaSkr->setBuddy(cbNazwaSkr);
    lbKod->setBuddy(edKod);
    auto *form = new QFormLayout;
    form->addRow(lbNazwa, edNazwa);
    form->addRow(lbNazwaSkr, cbNazwaSkr);
    form->addRow(lbKod, edKod);
    form->addRow(QString(), cbAkt);
    UlozDialog(this, form, &btZatwierdz, &btAnuluj);
    connect(btZatwierdz, &QPushButton::clicked, this, &TfMJednostki::btZatwierdzClick);
    setMinimumWidth(320);
}

void TfMJednostki::SetMiary(const db::TRecMiary &RecMiary)
{
    m_rec = RecMiary;
    edNazwa->setText(RecMiary.Nazwa.text());
    const QString skrot = RecMiary.NazwaSkr.text().trimmed();
    if (m_listaStala) {
        // A short name of an existing unit that the list lacks is added to it.
        if (!skrot.isEmpty() && cbNazwaSkr->findText(skrot) < 0)
            cbNazwaSkr->addItem(skrot);
        // Index -1 leaves the box without a choice, so GetMiary returns an empty short name and
        // not the first one on the list.
        cbNazwaSkr->setCurrentIndex(skrot.isEmpty() ? -1 : cbNazwaSkr->findText(skrot));
    } else {
        cbNazwaSkr->setEditText(skrot);
    }
    edKod->setText(RecMiary.Kod.text());
    cbAkt->setChecked(RecMiary.Aktywny);
}

void TfMJednostki::GetMiary(db::TRecMiary &RecMiary) const
{
    // Starts from the record given to SetMiary, so that fields without a control here keep their
    // values.
    RecMiary = m_rec;
    RecMiary.Nazwa = edNazwa->text().trimmed();
    RecMiary.NazwaSkr = cbNazwaSkr->currentText().trimmed();
    RecMiary.Kod = edKod->text().trimmed();
    RecMiary.Aktywny = cbAkt->isChecked();
}

void TfMJednostki::btZatwierdzClick()
{
    db::TRecMiary r;
    GetMiary(r);
    // A broken rule leaves the dialog open and moves the focus to the name if that is empty,
    // otherwise to the short name.
    const TNaruszenie blad = TMiary::SprawdzMiare(r);
    if (!blad) {
        accept();
        return;
    }
    QApplication::beep();
    prompt().message(this, Prompt::Critical, MainTexts().sBlad, MiaryTxt(QStringLiteral("dlgMJedn"), blad.klucz, blad.tekst),
                     Prompt::Ok);
    (r.Nazwa.text().trimmed().isEmpty() ? static_cast<QWidget *>(edNazwa) : cbNazwaSkr)->setFocus();
}

} // namespace vask::purchases
