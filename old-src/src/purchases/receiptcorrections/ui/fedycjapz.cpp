/*
 * Puts small modal dialogs over the logic objects that edit a saved receipt. The price, quantity
 * and lock-date dialogs pass what was typed to m_logika from bOKClick and close only when
 * Zatwierdz accepts it. The price and quantity dialogs have to be loaded with SetPDPID or SetData
 * first, because the loaded line sets their decimals and values. The tank, delivery type and date
 * dialogs have no logic: OK closes them and the caller reads the choice through a getter.
 */
#include "purchases/receiptcorrections/ui/fedycjapz.h"
#include "purchases/receiptcorrections/ui/fkorpz.h"

#include "core/settings/multilangman.h"
#include "core/ui/numericedit.h"
#include "core/util/clock.h"

#include <QButtonGroup>
#include <QDateEdit>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace vask::purchases {

namespace {

QString tekstZ(const char *sekcja, const char *klucz, const QString &domyslny)
{
    return TekstWgKlucza(QString::fromUtf8(sekcja), QString::fromUtf8(klucz), domyslny);
}

} // namespace

TFModPZ::TFModPZ(const QSqlDatabase &db, TEdycjaPZSrodowisko srodowisko, QWidget *parent)
    : QDialog(parent), m_logika(db, std::move(srodowisko))
{
    setWindowTitle(QStringLiteral("Blokada modyfikacji"));
    auto *l = new QVBoxLayout(this);
    auto *f = new QFormLayout;
    dtBlokModPZ = new QDateEdit(m_logika.BlokData(), this);
    dtBlokModPZ->setCalendarPopup(true);
    dtBlokModPZ->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    f->addRow(QStringLiteral("Blokuj edycje PZ wyst. przed dniem"), dtBlokModPZ);
    l->addLayout(f);
    // The click goes to bOKClick and not straight to accept, so that the logic can refuse the date
    // and keep the dialog open.
    connect(PrzyciskiZatwierdzAnuluj(this, l), &QPushButton::clicked, this, &TFModPZ::bOKClick);
}

void TFModPZ::bOKClick()
{
    if (m_logika.Zatwierdz(dtBlokModPZ->date()))
        accept();
}

TfEdycjaCeny::TfEdycjaCeny(const QSqlDatabase &db, TEdycjaPZSrodowisko srodowisko, QWidget *parent)
    : QDialog(parent), m_logika(db, std::move(srodowisko))
{
    setWindowTitle(tekstZ("dlgEditCena", "sCaptionCenaZak", QStringLiteral("Cena zakupu")));
    auto *l = new QVBoxLayout(this);
    auto *f = new QFormLayout;
    edCena = new TNumericEdit(this);
    edZakupNetto = new TNumericEdit(this);
    // The net value has a fixed four decimals; those of the price depend on the line and are set
    // in SetPDPID.
    edZakupNetto->setDecimals(4);
    for (TNumericEdit *e : {edCena, edZakupNetto}) {
        e->setMinValue(0);
        e->setMaxValue(99999999);
    }
    f->addRow(tekstZ("dlgEditCena", "sLabCenaZak", QStringLiteral("Cena zakupu netto w jedn. zakupu")), edCena);
    f->addRow(tekstZ("dlgEditCena", "sLabZakupNetto", QStringLiteral("Wartość zakupu netto w jedn. zakupu")),
              edZakupNetto);
    l->addLayout(f);
    connect(PrzyciskiZatwierdzAnuluj(this, l), &QPushButton::clicked, this, &TfEdycjaCeny::bOKClick);
    // Each edit sets the other; the one set in turn does not answer back.
    connect(edCena, &QLineEdit::textEdited, this, [this] {
        // textEdited is emitted for typing only. With textChanged the two handlers would call each
        // other, and rounding could rewrite the number being typed.
        edZakupNetto->setAsCurrency(m_logika.ZmianaCeny(edCena->AsCurrency()));
    });
    connect(edZakupNetto, &QLineEdit::textEdited, this, [this] {
        edCena->setAsCurrency(m_logika.ZmianaWartosci(edZakupNetto->AsCurrency()));
    });
}

// To be called before the dialog is shown. On false the fields keep what they held.
bool TfEdycjaCeny::SetPDPID(qint32 pdpID)
{
    if (!m_logika.SetPDPID(pdpID))
        return false;
    // The decimals come before the amounts, so that the price is already set with the precision of
    // its line.
    edCena->setDecimals(m_logika.Miejsca());
    edCena->setAsCurrency(m_logika.oldCena);
    edZakupNetto->setAsCurrency(m_logika.oldZakupNetto);
    return true;
}

// Sets the price field alone: a value set from code does not count as typing, so edZakupNetto is
// not recalculated.
void TfEdycjaCeny::SetCenaZak(Currency cena)
{
    edCena->setAsCurrency(cena);
}

void TfEdycjaCeny::bOKClick()
{
    // Both amounts go to the logic together. After a refusal the dialog stays open with the focus
    // on the price.
    if (m_logika.Zatwierdz(edCena->AsCurrency(), edZakupNetto->AsCurrency()))
        accept();
    else
        edCena->setFocus();
}

TFEdycjaIlosci::TFEdycjaIlosci(const QSqlDatabase &db, TEdycjaPZSrodowisko srodowisko, QWidget *parent)
    : QDialog(parent), m_logika(db, std::move(srodowisko))
{
    setWindowTitle(QStringLiteral("Edycja ilości"));
    auto *l = new QVBoxLayout(this);
    stPoztowName = new QLabel(this);
    stPoztowName->setMinimumWidth(320);
    l->addWidget(stPoztowName);
    auto *f = new QFormLayout;
    LabelEdycja = new QLabel(tekstZ("dlgEditIlosc", "sLabEdycja", QStringLiteral("Edycja ilości zakupu w jedn. zakupu")),
                             this);
    neEditIlosc = new TNumericEdit(this);
    f->addRow(LabelEdycja, neEditIlosc);
    l->addLayout(f);
    LabelInfo = new QLabel(this);
    l->addWidget(LabelInfo);
    bOK = PrzyciskiZatwierdzAnuluj(this, l);
    connect(bOK, &QPushButton::clicked, this, &TFEdycjaIlosci::bOKClick);
    // The default chooser gives the row picked in partie, or nothing after Cancel. It is set here
    // so that it can be replaced before SetData uses it.
    Wybor = [this](const QList<TPartiaLinii> &partie) -> std::optional<int> {
        TFWybZbPozMag w(partie, this);
        if (w.exec() != QDialog::Accepted)
            return std::nullopt;
        return w.Wybrany();
    };
}

// The logic gets Wybor while it loads the line, so the tank list can open before this dialog is
// shown.
bool TFEdycjaIlosci::SetData(qint32 pdpID)
{
    if (!m_logika.SetData(pdpID, Wybor))
        return false;
    stPoztowName->setText(m_logika.TekstTowaru);
    LabelInfo->setText(m_logika.Info);
    // A locked line shows just its name and the info text: the field, its label and OK are hidden,
    // which leaves Cancel as the way out.
    const bool edycja = !m_logika.Zablokowana();
    for (QWidget *w : {static_cast<QWidget *>(neEditIlosc), static_cast<QWidget *>(LabelEdycja),
                       static_cast<QWidget *>(bOK)})
        w->setVisible(edycja);
    if (edycja) {
        // Precision and limits are set before the quantity, so the field already has the range of
        // this line when it takes the value.
        neEditIlosc->setDecimals(m_logika.Miejsca);
        neEditIlosc->setMinValue(double(m_logika.Min.toExtended()));
        neEditIlosc->setMaxValue(double(m_logika.Max.toExtended()));
        neEditIlosc->setAsCurrency(m_logika.Ilosc);
    }
    return true;
}

void TFEdycjaIlosci::bOKClick()
{
    if (m_logika.Zatwierdz(neEditIlosc->AsCurrency()))
        accept();
}

TFWybZbPozMag::TFWybZbPozMag(const QList<TPartiaLinii> &partie, QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Lista zbiorników zawierających ten sam produkt"));
    auto *l = new QVBoxLayout(this);
    lista = new QListWidget(this);
    // Rows are added in the order of partie, so a row number is also an index into that list.
    for (const TPartiaLinii &p : partie)
        lista->addItem(p.Magazyn);
    // With the first row preselected, OK without a click means index 0.
    lista->setCurrentRow(0);
    l->addWidget(lista);
    connect(PrzyciskiZatwierdzAnuluj(this, l), &QPushButton::clicked, this, &QDialog::accept);
    connect(lista, &QListWidget::itemDoubleClicked, this, &QDialog::accept);
    resize(380, 240);
}

// An index into the list given to the constructor, or -1 when no row is current, as with an empty
// list.
int TFWybZbPozMag::Wybrany() const
{
    return lista->currentRow();
}

TFTypDost::TFTypDost(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Typ dostawy"));
    auto *l = new QVBoxLayout(this);
    auto *g = new QGroupBox(QStringLiteral("Typ dstawy"), this);
    auto *gl = new QVBoxLayout(g);
    rbZewnetrzna = new QRadioButton(QStringLiteral("dostawa zewnętrzna"), g);
    rbWewnetrzna = new QRadioButton(QStringLiteral("dostawa wewnętrzna"), g);
    m_grupa = new QButtonGroup(this);
    // The button ids are the values that GetTypDostawy returns. The group is exclusive and starts
    // with the external delivery checked, so one of the two is always chosen.
    m_grupa->addButton(rbZewnetrzna, 0);
    m_grupa->addButton(rbWewnetrzna, 1);
    rbZewnetrzna->setChecked(true);
    gl->addWidget(rbZewnetrzna);
    gl->addWidget(rbWewnetrzna);
    l->addWidget(g);
    connect(PrzyciskiZatwierdzAnuluj(this, l), &QPushButton::clicked, this, &QDialog::accept);
}

int TFTypDost::GetTypDostawy() const
{
    return m_grupa->checkedId();
}

void TFTypDost::SetTypDostawy(int index)
{
    // An index without a button, such as 2, leaves the present choice as it is.
    if (QAbstractButton *b = m_grupa->button(index))
        b->setChecked(true);
}

TFEditDokZakDataWyst::TFEditDokZakDataWyst(QWidget *parent) : QDialog(parent)
{
    auto *l = new QVBoxLayout(this);
    auto *f = new QFormLayout;
    dtPickerDataZakupu = new QDateEdit(this);
    dtPickerDataZakupu->setCalendarPopup(true);
    dtPickerDataZakupu->setDisplayFormat(QStringLiteral("    yyyy-MM-dd"));
    f->addRow(QStringLiteral("Data dokumentu zakupu:"), dtPickerDataZakupu);
    l->addLayout(f);
    connect(PrzyciskiZatwierdzAnuluj(this, l), &QPushButton::clicked, this, &QDialog::accept);
}

void TFEditDokZakDataWyst::SetDokZakDataWyst(const QDateTime &d)
{
    dtPickerDataZakupu->setDate(d.date());
}

QDateTime TFEditDokZakDataWyst::GetDokZakDataWyst() const
{
    // The time of day is not kept: 2024-03-05 14:30 put in comes back as 2024-03-05 00:00.
    return QDateTime(dtPickerDataZakupu->date(), QTime(0, 0));
}

bool EdytujDateWystDokZak(QWidget *parent, const QSqlDatabase &db, qint32 id, bool surowce, const QDateTime &biezaca)
{
    // The dialog is built inside the callback, so it appears only if the logic asks for a date. An
    // empty result tells the logic that the user cancelled.
    return EdytujDateWystDokZak(db, id, surowce, biezaca, [parent](const QDateTime &d) -> std::optional<QDateTime> {
        TFEditDokZakDataWyst w(parent);
        w.setWindowTitle(QStringLiteral("Edycja dokumentu zakupu"));
        // An invalid date or a year up to 1900 counts as no date, and the picker then starts at
        // today: 1899-12-30 is replaced, 1901-01-01 is kept.
        w.SetDokZakDataWyst(d.isValid() && d.date().year() > 1900 ? d : systemClock().now());
        if (w.exec() != QDialog::Accepted)
            return std::nullopt;
        return w.GetDokZakDataWyst();
    });
}

} // namespace vask::purchases
