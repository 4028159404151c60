/*
 * Edits a dependency between two units, each picked from a list of the active units. OpenQuerys
 * has to run before SetZal: it rebuilds both lists and clears their choice, and SetZal can select
 * only units already listed. GetZal joins the controls with the record kept by SetZal, and
 * btZatwierdzClick puts that same result through TMiary::SprawdzZal before it accepts. An id of 0
 * stands for no unit in both directions.
 */
#include "purchases/edelivery/ui/dlgmzaleznosc.h"

#include "core/settings/multilangman.h"
#include "core/ui/prompt.h"
#include "purchases/edelivery/miary.h"
#include "purchases/edelivery/ui/miarytexts.h"

#include <QApplication>
#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

namespace vask::purchases {

namespace {

const QString kSekcjaZal = QStringLiteral("dlgMZaleznosc");

qint32 wybranaMiara(const QComboBox *c)
{
    // Without a choice the result is 0, which wybierzMiare turns back into an empty box.
    return c->currentIndex() < 0 ? 0 : c->currentData().toInt();
}

void wybierzMiare(QComboBox *c, qint32 id)
{
    // findData gives -1 for an id that is not on the list, so such a unit also shows as no choice.
    c->setCurrentIndex(id == 0 ? -1 : c->findData(id));
}

} // namespace

TFMiaryZal::TFMiaryZal(TMiary &miary, QWidget *parent) : QDialog(parent), m_miary(miary)
{
    setWindowTitle(MiaryTxt(kSekcjaZal, "sdlgMZaleznoscCaption", QStringLiteral("Edycja zależności")));
    lbNazwa = new QLabel(MiaryTxt(kSekcjaZal, "slbNazwa", QStringLiteral("&Nazwa")), this);
    edNazwa = new QLineEdit(this);
    edNazwa->setMaxLength(15);
    lbWielkosc = new QLabel(MiaryTxt(kSekcjaZal, "slbWielkosc", QStringLiteral("&Wielkość")), this);
    edWielkosc = new QSpinBox(this);
    // The size is a whole number, and setValue brings a value outside this range to its nearer
    // end.
    edWielkosc->setRange(0, 999999);
    lbJednZak = new QLabel(MiaryTxt(kSekcjaZal, "slbJednZak", QStringLiteral("&Jedn. zakupu")), this);
    cbJednZak = new QComboBox(this);
    lbJednSprz = new QLabel(MiaryTxt(kSekcjaZal, "slbJednSprz", QStringLiteral("Jedn. &sprzedaży")), this);
    cbJednSprz = new QComboBox(this);
    lbNazwa->setBuddy(edNazwa);
    lbWielkosc->setBuddy(edWielkosc);
    lbJednZak->setBuddy(cbJednZak);
    lbJednSprz->setBuddy(cbJednSprz);
    auto *form = new QFormLayout;
    form->addRow(lbNazwa, edNazwa);
    form->addRow(lbWielkosc, edWielkosc);
    form->addRow(lbJednZak, cbJednZak);
    form->addRow(lbJednSprz, cbJednSprz);
    UlozDialog(this, form, &btZatwierdz, &btAnuluj);
    connect(btZatwierdz, &QPushButton::clicked, this, &TFMiaryZal::btZatwierdzClick);
    setMinimumWidth(340);
}

void TFMiaryZal::OpenQuerys()
{
    const QList<TMiaraDoWyboru> miary = m_miary.AktywneMiary();
    for (QComboBox *c : {cbJednZak, cbJednSprz}) {
        c->clear();
        for (const TMiaraDoWyboru &m : miary)
            c->addItem(m.Nazwa, m.ID);
        // A box that gets its first item selects it by itself, and an untouched form would then
        // return that unit.
        c->setCurrentIndex(-1);
    }
}

void TFMiaryZal::SetZal(const db::TRecMiaryZal &RecMiaryZal)
{
    m_rec = RecMiaryZal;
    edNazwa->setText(RecMiaryZal.Nazwa.text());
    edWielkosc->setValue(RecMiaryZal.Wielkosc);
    wybierzMiare(cbJednZak, RecMiaryZal.JedZakId);
    wybierzMiare(cbJednSprz, RecMiaryZal.JedSprzedId);
}

void TFMiaryZal::GetZal(db::TRecMiaryZal &RecMiaryZal) const
{
    RecMiaryZal = m_rec;
    RecMiaryZal.Nazwa = edNazwa->text().trimmed();
    RecMiaryZal.Wielkosc = edWielkosc->value();
    RecMiaryZal.JedZakId = wybranaMiara(cbJednZak);
    RecMiaryZal.JedSprzedId = wybranaMiara(cbJednSprz);
}

void TFMiaryZal::btZatwierdzClick()
{
    db::TRecMiaryZal r;
    GetZal(r);
    TNaruszenie blad;
    try {
        blad = m_miary.SprawdzZal(r, m_rec.ID);
    } catch (const std::exception &e) {
        // When the check itself fails nothing is accepted, and the entered values stay in the open
        // dialog.
        prompt().message(this, Prompt::Critical, MainTexts().sBlad, QString::fromUtf8(e.what()), Prompt::Ok);
        return;
    }
    if (!blad) {
        accept();
        return;
    }
    QApplication::beep();
    prompt().message(this, Prompt::Critical, MainTexts().sBlad, MiaryTxt(kSekcjaZal, blad.klucz, blad.tekst), Prompt::Ok);
}

} // namespace vask::purchases
