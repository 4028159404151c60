/*
 * Builds the barcode and discount dialogs of the contractor card and fills their combo boxes from
 * the database. Both constructors run their queries once through fill, keep each row's ID as the
 * item data and start with nothing chosen. OK and cancel only end the dialog: nothing is saved
 * here, and the values stay in the public widgets. TFKodKresk also turns typed and scanned
 * barcodes into capitals and screens key presses that reach the registration box's line edit.
 */
#include "contractors/ui/fkodkresk.h"

#include "db/sql/sqlquery.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace vask::contractors {

namespace {

// 'sql' gives each item's key as "id" and its caption as "opis".
void fill(QComboBox *box, const QSqlDatabase &session, const QString &sql, const QVariantMap &binds = {})
{
    // A failed query adds no items and reports nothing, so the box stays as it was.
    db::SqlQuery q(session, sql);
    for (auto it = binds.begin(); it != binds.end(); ++it)
        q.bind(it.key(), it.value());
    if (q.exec())
        while (q.next())
            box->addItem(q.text(QStringLiteral("opis")), q.value(QStringLiteral("id")));
}

// Hands the new buttons back through the reference arguments, so the caller's members are set
// before it connects them. The owner becomes their parent; the row gets its own when the caller
// adds it to a layout.
QHBoxLayout *okCancel(QWidget *owner, QPushButton *&ok, QPushButton *&cancel)
{
    ok = new QPushButton(QStringLiteral("&Zatwierdź"), owner);
    cancel = new QPushButton(QStringLiteral("&Anuluj"), owner);
    auto *row = new QHBoxLayout;
    row->addStretch();
    row->addWidget(ok);
    row->addWidget(cancel);
    return row;
}

} // namespace

TFKodKresk::TFKodKresk(QWidget *parent, const QSqlDatabase &session, qint32 kontrahId) : TfVxlForm(parent)
{
    setWindowTitle(QStringLiteral("Kod kreskowy"));
    auto *form = new QFormLayout;
    eKodKresk = new QLineEdit(this);
    // textEdited comes only from the user's edits, so the setText inside does not call this again.
    // setText also moves the cursor to the end; without restoring it, typing in the middle of a
    // code would jump there after each character.
    connect(eKodKresk, &QLineEdit::textEdited, this, [this](const QString &t) {
        const int pos = eKodKresk->cursorPosition();
        eKodKresk->setText(t.toUpper());
        eKodKresk->setCursorPosition(pos);
    });
    auto *lKod = new QLabel(QStringLiteral("&Kod Kreskowy"), this);
    lKod->setBuddy(eKodKresk);
    form->addRow(lKod, eKodKresk);
    cbNrRej = new QComboBox(this);
    cbNrRej->setEditable(true);
    cbNrRej->setInsertPolicy(QComboBox::NoInsert);
    fill(cbNrRej, session,
         QStringLiteral("select ID, NrRej as Opis from Auto where KontrahID = :ID and Aktywny = 1 order by NrRej"),
         {{QStringLiteral(":ID"), kontrahId}});
    // Adding the first item to an empty box selects it; -1 undoes that, so no car is taken without
    // a choice.
    cbNrRej->setCurrentIndex(-1);
    cbNrRej->lineEdit()->installEventFilter(this);
    auto *lNr = new QLabel(QStringLiteral("&Nr rejestracyjny"), this);
    lNr->setBuddy(cbNrRej);
    form->addRow(lNr, cbNrRej);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(okCancel(this, bZatwierdz, bAnuluj));
    connect(bZatwierdz, &QPushButton::clicked, this, &QDialog::accept);
    connect(bAnuluj, &QPushButton::clicked, this, &QDialog::reject);
}

// The ranges are spelled out because QChar::isLetter would let in letters of other alphabets. 'k',
// '7' and 'ż' pass; 'é', '-' and a space do not.
bool TFKodKresk::ZnakNrRejDozwolony(QChar c)
{
    static const QString polskie = QStringLiteral("ĄĆĘŁŃÓŚŹŻąćęłńóśźż");
    const ushort u = c.unicode();
    if (u == 8 || u == 10 || u == 13 || u == 27)
        return true;
    if ((u >= '0' && u <= '9') || (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z'))
        return true;
    return polskie.contains(c);
}

// Returning true swallows the key press. A forbidden character is dropped that way, while digits
// and the permitted control characters go on to the base class.
bool TFKodKresk::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == cbNrRej->lineEdit() && event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        const QString text = key->text();
        if (text.size() == 1) {
            const QChar c = text.at(0);
            if (!ZnakNrRejDozwolony(c))
                return true;
            if (c.isLetter()) {
                // The capital is inserted by hand, replacing any selection, and the original press
                // is swallowed; passing it on would type the letter twice, 'k' giving "Kk".
                cbNrRej->lineEdit()->insert(c.toUpper());
                return true;
            }
        } else if (text.isEmpty() && key->key() != Qt::Key_Backspace && key->key() != Qt::Key_Return
                   && key->key() != Qt::Key_Enter && key->key() != Qt::Key_Escape) {
            return false; // cursor and editing keys
        }
    }
    return TfVxlForm::eventFilter(watched, event);
}

bool TFKodKresk::KodKreskowyOdczytany(const QString &kod)
{
    // setText does not emit textEdited, so the handler that capitalises typing does not run and
    // the code is raised here.
    eKodKresk->setText(kod.toUpper());
    eKodKresk->setFocus();
    return true;
}

TfRabat::TfRabat(QWidget *parent, const QSqlDatabase &session) : TfVxlForm(parent)
{
    setWindowTitle(QStringLiteral("Rabat"));
    auto *layout = new QVBoxLayout(this);
    // Each label and box get a widget of their own, so PokazArtykul can hide them together. The
    // box comes in by reference because the lambda creates it and sets the member.
    auto panel = [&](const QString &caption, QComboBox *&box, const QString &sql) {
        auto *w = new QWidget(this);
        auto *f = new QFormLayout(w);
        f->setContentsMargins(0, 0, 0, 0);
        box = new QComboBox(w);
        box->setEditable(true);
        box->setInsertPolicy(QComboBox::NoInsert);
        fill(box, session, sql);
        box->setCurrentIndex(-1);
        auto *l = new QLabel(caption, w);
        l->setBuddy(box);
        f->addRow(l, box);
        layout->addWidget(w);
        return w;
    };
    paArtykul = panel(QStringLiteral("&Artykuł"), cbArtykul,
                      QStringLiteral("select ID, Nazwa as Opis from PozTow where Aktywny = 1 order by Nazwa"));
    paGrupa = panel(QStringLiteral("&Grupy"), cbGrupa,
                    QStringLiteral("select ID, Nazwa as Opis from GrupyPozTow where Aktywny = 1 order by Nazwa"));
    auto *form = new QFormLayout;
    eWartosc = new QLineEdit(this);
    auto *lW = new QLabel(QStringLiteral("&Wartość"), this);
    lW->setBuddy(eWartosc);
    form->addRow(lW, eWartosc);
    cbTypRabatu = new QComboBox(this);
    cbTypRabatu->addItems({QStringLiteral("procentowy"), QStringLiteral("zł/jm")});
    form->addRow(QStringLiteral("Typ rabatu"), cbTypRabatu);
    layout->addLayout(form);
    layout->addLayout(okCancel(this, bZatwierdz, bAnuluj));
    connect(bZatwierdz, &QPushButton::clicked, this, &QDialog::accept);
    connect(bAnuluj, &QPushButton::clicked, this, &QDialog::reject);
    // Until this call neither panel is hidden, so both would show.
    PokazArtykul(true);
}

// Exactly one panel is shown. The hidden box keeps its selection, so a reader must know which
// panel was in use.
void TfRabat::PokazArtykul(bool artykul)
{
    paArtykul->setVisible(artykul);
    paGrupa->setVisible(!artykul);
}

} // namespace vask::contractors
