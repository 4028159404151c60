/*
 * Builds the dialogs used while editing a receipt: the position editor, the choice of a markdown
 * price, the question whether to add or edit, and the discount. The position editor does no
 * arithmetic of its own: a user's change goes to TEdPozLogika, and odswiez() then copies the
 * logic's new state back to the widgets, with m_ustawiam blocking the signals this causes. The
 * logic must have its rates before the dialog is constructed, and Pokaz() must run before the user
 * sees it. The smaller dialogs hand back their result through the dialog code, a field or getters.
 */
#include "purchases/receipts/ui/fedpoz.h"

#include "core/ui/numericedit.h"
#include "core/ui/prompt.h"
#include "purchases/receipts/edpoz.h"
#include "purchases/receipts/teksty.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace vask::purchases {

namespace {

TNumericEdit *liczba(QWidget *parent, int miejsca, bool tylkoOdczyt = false)
{
    auto *e = new TNumericEdit(parent);
    e->setDecimals(miejsca);
    e->setReadOnly(tylkoOdczyt);
    e->setAlignment(Qt::AlignRight);
    e->setMinimumWidth(110);
    return e;
}

// Fixes the text group for the position editor, so callers give just a key and the Polish wording;
// the discount dialog uses its own group.
QString tekstEdycji(const char *klucz, const QString &domyslny) { return TekstDostawy("DNZEdPoz", klucz, domyslny); }

} // namespace

// The dialog keeps a reference to logika, not a copy, so the object must outlive it. Widgets are
// created first and signals connected last, so that filling them here cannot write to the logic.
TfEdPoz::TfEdPoz(TEdPozLogika &logika, QWidget *parent) : QDialog(parent), m_logika(logika)
{
    setWindowTitle(QStringLiteral("Edycja pozycji PZ"));
    auto *glowny = new QVBoxLayout(this);
    auto *towar = new QFormLayout;
    lNazwa = new QLabel(this);
    lIndeks = new QLabel(this);
    towar->addRow(tekstEdycji("sDostNZLabNazwaArt", QStringLiteral("Nazwa artykułu")), lNazwa);
    towar->addRow(tekstEdycji("sDostNZLabIndeks", QStringLiteral("Indeks towarowy")), lIndeks);
    glowny->addLayout(towar);

    auto *grupy = new QHBoxLayout;
    auto *zakup = new QGroupBox(tekstEdycji("sDostNZGroupBoxZakupNetto", QStringLiteral("Zakup netto")), this);
    auto *zl = new QGridLayout(zakup);
    // Zero decimals is just a start value; Pokaz() replaces it, here and in eIloscSprz, with the
    // number of places the logic gives for this article.
    eIloscZak = liczba(zakup, 0);
    eCenaZak = liczba(zakup, 2);
    eWarZak = liczba(zakup, 4);
    lJednZak = new QLabel(zakup);
    auto *lIlosc = new QLabel(tekstEdycji("sDostNZLabIloscZak", QStringLiteral("&Ilość")), zakup);
    // An ampersand in a label works as a keyboard shortcut only when the label has a buddy, so a
    // text with "&" needs this call.
    lIlosc->setBuddy(eIloscZak);
    auto *lCena = new QLabel(tekstEdycji("sDostNZLabCenaZak", QStringLiteral("&Cena")), zakup);
    lCena->setBuddy(eCenaZak);
    zl->addWidget(lIlosc, 0, 0);
    zl->addWidget(eIloscZak, 0, 1);
    zl->addWidget(lJednZak, 0, 2);
    zl->addWidget(lCena, 1, 0);
    zl->addWidget(eCenaZak, 1, 1);
    zl->addWidget(new QLabel(tekstEdycji("sDostNZLabWartZak", QStringLiteral("Wartość")), zakup), 2, 0);
    zl->addWidget(eWarZak, 2, 1);
    grupy->addWidget(zakup);

    auto *sprzedaz = new QGroupBox(tekstEdycji("sDostNZGroupBoxSprzedazBrutto", QStringLiteral("Sprzedaż brutto")), this);
    auto *sl = new QGridLayout(sprzedaz);
    // Sale quantity and sale value are read-only and have no change handler: they show what the
    // logic holds and never feed it.
    eIloscSprz = liczba(sprzedaz, 0, true);
    eCenaSprz = liczba(sprzedaz, 2);
    eWarSprz = liczba(sprzedaz, 2, true);
    lJednSprz = new QLabel(sprzedaz);
    auto *lCenaSprz = new QLabel(tekstEdycji("sDostNZLabCenaSprz", QStringLiteral("C&ena")), sprzedaz);
    lCenaSprz->setBuddy(eCenaSprz);
    sl->addWidget(new QLabel(tekstEdycji("sDostNZLabIloscSprz", QStringLiteral("Ilość")), sprzedaz), 0, 0);
    sl->addWidget(eIloscSprz, 0, 1);
    sl->addWidget(lJednSprz, 0, 2);
    sl->addWidget(lCenaSprz, 1, 0);
    sl->addWidget(eCenaSprz, 1, 1);
    sl->addWidget(new QLabel(tekstEdycji("sDostNZLabWartosc", QStringLiteral("Wartość")), sprzedaz), 2, 0);
    sl->addWidget(eWarSprz, 2, 1);
    grupy->addWidget(sprzedaz);
    glowny->addLayout(grupy);

    auto *dol = new QFormLayout;
    edMarza = liczba(this, 2, true);
    dol->addRow(tekstEdycji("sDostNZLabObliczonaMarza", QStringLiteral("Obliczony narzut w %")), edMarza);
    lcbVAT = new QComboBox(this);
    // The rates are read once, here. The ID travels as item data: the change handler reads it back
    // and odswiez() finds the row by it, so the order and wording of the rows don't matter.
    for (const TStawkaEdPoz &s : m_logika.Stawki)
        lcbVAT->addItem(s.Opis, s.ID);
    dol->addRow(QStringLiteral("Stawka VAT"), lcbVAT);
    glowny->addLayout(dol);
    cbPrzecena = new QCheckBox(tekstEdycji("sDostNZCheckBoxPrzecenZapas", QStringLiteral("Przeceń zapas")), this);
    cbPrzecena->setToolTip(QStringLiteral("Przecenia zapas na magazynie do podanej ceny spzedaży"));
    glowny->addWidget(cbPrzecena);

    gbPrasa = new QGroupBox(this);
    auto *pl = new QHBoxLayout(gbPrasa);
    cbDWBezterminowo = new QCheckBox(tekstEdycji("sDostNZCheckBoxBezterminowo", QStringLiteral("Bezterminowo")), gbPrasa);
    lDataWaznosci = new QLabel(gbPrasa);
    dtDataWaznosci = new QDateEdit(gbPrasa);
    dtDataWaznosci->setCalendarPopup(true);
    dtDataWaznosci->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    pl->addWidget(cbDWBezterminowo);
    pl->addWidget(lDataWaznosci);
    pl->addWidget(dtDataWaznosci);
    pl->addStretch();
    glowny->addWidget(gbPrasa);

    auto *przyciski = new QHBoxLayout;
    przyciski->addStretch();
    bOk = new QPushButton(QStringLiteral("OK"), this);
    bOk->setDefault(true);
    bAnuluj = new QPushButton(QStringLiteral("Anuluj"), this);
    przyciski->addWidget(bOk);
    przyciski->addWidget(bAnuluj);
    glowny->addLayout(przyciski);

    // OK goes through bOkClick() and not straight to accept(), because the logic may refuse the
    // position.
    connect(bOk, &QPushButton::clicked, this, &TfEdPoz::bOkClick);
    // Cancelling undoes nothing in m_logika, which has been changed with each edit, so the caller
    // has to go by the dialog's result before using it.
    connect(bAnuluj, &QPushButton::clicked, this, &QDialog::reject);
    // The pattern for the editable numbers: typing 12 over 10 calls ZmienIlosc(12), then odswiez()
    // rewrites the other fields but skips this one, so the text and cursor under the user's hands
    // stay put. While odswiez() itself writes, m_ustawiam is true and the handler does nothing;
    // otherwise each write would come back as a user's edit.
    connect(eIloscZak, &QLineEdit::textChanged, this, [this] {
        // A reformat on leaving the field changes nothing.
        if (!m_ustawiam && eIloscZak->AsCurrency() != m_logika.Ilosc) {
            m_logika.ZmienIlosc(eIloscZak->AsCurrency());
            odswiez(eIloscZak);
        }
    });
    connect(eCenaZak, &QLineEdit::textChanged, this, [this] {
        if (!m_ustawiam && eCenaZak->AsCurrency() != m_logika.Cena) {
            m_logika.ZmienCene(eCenaZak->AsCurrency(), eWarZak->hasFocus());
            odswiez(eCenaZak);
        }
    });
    connect(eWarZak, &QLineEdit::textChanged, this, [this] {
        // Only typing the value moves the price.
        if (!m_ustawiam && eWarZak->hasFocus() && eWarZak->AsCurrency() != m_logika.Wartosc) {
            m_logika.ZmienWartosc(eWarZak->AsCurrency());
            odswiez(eWarZak);
        }
    });
    // The comparison is by value, not text: 12.5 rewritten as 12.50 is still the same amount and
    // doesn't reach the logic.
    connect(eCenaSprz, &QLineEdit::textChanged, this, [this] {
        if (!m_ustawiam && eCenaSprz->AsCurrency() != m_logika.CenaSprz) {
            m_logika.ZmienCeneSprz(eCenaSprz->AsCurrency());
            odswiez(eCenaSprz);
        }
    });
    connect(lcbVAT, &QComboBox::currentIndexChanged, this, [this] {
        if (!m_ustawiam) {
            m_logika.ZmienVAT(lcbVAT->currentData().toInt());
            odswiez(lcbVAT);
        }
    });
    // This flag and the date below are stored directly, with no redraw of the other fields.
    connect(cbPrzecena, &QCheckBox::toggled, this, [this](bool on) {
        if (!m_ustawiam)
            m_logika.Przecena = on;
    });
    // The redraw is needed here because the date field and its label are shown or hidden according
    // to Bezterminowo.
    connect(cbDWBezterminowo, &QCheckBox::toggled, this, [this](bool on) {
        if (!m_ustawiam) {
            m_logika.UstawBezterminowo(on);
            odswiez(cbDWBezterminowo);
        }
    });
    connect(dtDataWaznosci, &QDateEdit::dateChanged, this, [this](const QDate &d) {
        if (!m_ustawiam)
            m_logika.Data = d;
    });
}

// Loads what stays fixed during editing (texts, decimals, which fields are enabled) and then the
// values. Call it again if those settings change in the logic, since odswiez() doesn't touch them.
void TfEdPoz::Pokaz()
{
    const TEdPozLogika &l = m_logika;
    setWindowTitle(l.Tytul);
    lNazwa->setText(l.Nazwa);
    lIndeks->setText(l.Indeks);
    lJednZak->setText(l.JednZakupu);
    lJednSprz->setText(l.JednSprzedazy);
    // The decimals are set before the final odswiez(), so that the quantities are written with the
    // right number of places.
    eIloscZak->setDecimals(l.Miejsca);
    eIloscSprz->setDecimals(l.Miejsca);
    lcbVAT->setEnabled(l.VatEdytowalny);
    cbPrzecena->setEnabled(!l.PrzecenaZablokowana);
    gbPrasa->setTitle(l.GrupaDaty);
    lDataWaznosci->setText(l.EtykietaDaty);
    eCenaSprz->setReadOnly(!l.CenaSprzEdytowalna);
    QPalette pal = eCenaSprz->palette();
    // A locked price gets the button colour as its background. The colour is taken from the
    // dialog's palette, not the field's own, which may already have been altered by an earlier
    // call; so unlocking brings the normal background back.
    pal.setColor(QPalette::Base, palette().color(l.CenaSprzEdytowalna ? QPalette::Base : QPalette::Button));
    eCenaSprz->setPalette(pal);
    QFont f = eCenaSprz->font();
    f.setBold(l.CenaSprzPogrubiona);
    eCenaSprz->setFont(f);
    odswiez();
}

// Copies the logic's state to the widgets, leaving out the one passed as pomin. Qt calls the
// handlers directly within each setter, so they all run while m_ustawiam is still true. An early
// return added before the flag is cleared would make the dialog ignore later edits.
void TfEdPoz::odswiez(const QObject *pomin)
{
    const TEdPozLogika &l = m_logika;
    m_ustawiam = true;
    auto ustaw = [pomin](TNumericEdit *e, Currency v) {
        if (e != pomin)
            e->setAsCurrency(v);
    };
    ustaw(eIloscZak, l.Ilosc);
    ustaw(eCenaZak, l.Cena);
    ustaw(eWarZak, l.Wartosc);
    ustaw(eIloscSprz, l.IloscSprz);
    ustaw(eCenaSprz, l.CenaSprz);
    ustaw(eWarSprz, l.WartoscSprz);
    ustaw(edMarza, l.Narzut);
    if (pomin != lcbVAT)
        lcbVAT->setCurrentIndex(lcbVAT->findData(l.VatID));
    cbPrzecena->setChecked(l.Przecena);
    // The check boxes are written even when one of them started the change, so they show the
    // logic's state if it differs from the click. Setting an unchanged state emits no signal.
    cbDWBezterminowo->setChecked(l.Bezterminowo);
    // QDateEdit ignores an invalid date and goes on showing the previous one, while l.Data stays
    // as it is.
    dtDataWaznosci->setDate(l.Data);
    dtDataWaznosci->setVisible(!l.Bezterminowo);
    lDataWaznosci->setVisible(!l.Bezterminowo);
    m_ustawiam = false;
}

// Selecting the whole quantity lets the first keystroke replace it.
void TfEdPoz::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    eIloscZak->setFocus();
    eIloscZak->selectAll();
}

// The logic decides whether the position may be saved and talks to the user through these
// callbacks, so it needs no widgets. If it returns false, the dialog stays open with the entered
// values.
void TfEdPoz::bOkClick()
{
    TEdPozLogika::TOdpowiedzi odp;
    odp.Ostrzez = [this](const QString &tytul, const QString &tekst) {
        prompt().message(this, Prompt::Warning, tytul, tekst, Prompt::Ok);
    };
    odp.Pytaj = [this](const QString &tekst) {
        // Only an explicit Yes counts as consent, and No is the preselected button.
        return prompt().messageWithDefault(this, Prompt::Question, QStringLiteral("Pytanie"), tekst,
                                           Prompt::Yes | Prompt::No, Prompt::No)
               == Prompt::Yes;
    };
    odp.ZlaIlosc = [this] {
        eIloscZak->ShowWarning(tekstEdycji("sDostNZIloscZakupu", QStringLiteral("Ilość zakupu")));
        eIloscZak->setFocus();
    };
    if (m_logika.Zatwierdz(odp)) {
        accept();
        return;
    }
    // Read after Zatwierdz() has failed; being last, this focus wins over the one set by ZlaIlosc.
    if (m_logika.FokusCena)
        eCenaZak->setFocus();
}

TfrmWyborCenyPrzeceny::TfrmWyborCenyPrzeceny(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Wybor Ceny"));
    auto *l = new QVBoxLayout(this);
    auto *opis = new QLabel(QStringLiteral("         Wybierz cenę sprzedaży, \r\nna którą zostatnie przeceniony zapas"), this);
    l->addWidget(opis);
    lbCeny = new QListWidget(this);
    l->addWidget(lbCeny);
    btnOK = new QPushButton(QStringLiteral("OK"), this);
    l->addWidget(btnOK, 0, Qt::AlignHCenter);
    connect(btnOK, &QPushButton::clicked, this, &TfrmWyborCenyPrzeceny::btnOKClick);
    // A double click selects the row first and then takes the same path as OK; the slot simply
    // drops the signal's item argument.
    connect(lbCeny, &QListWidget::itemDoubleClicked, this, &TfrmWyborCenyPrzeceny::btnOKClick);
}

// Replaces the previous list, so it can be called again. The prices are plain strings, and wybCena
// later returns the chosen one unchanged.
void TfrmWyborCenyPrzeceny::setCeny(const QStringList &ceny)
{
    lbCeny->clear();
    lbCeny->addItems(ceny);
}

void TfrmWyborCenyPrzeceny::btnOKClick()
{
    // An item can be current without being selected, for instance after keyboard focus enters the
    // list, so both are checked. Without a selection the dialog stays open and wybCena isn't
    // touched.
    if (!lbCeny->currentItem() || !lbCeny->currentItem()->isSelected())
        return;
    wybCena = lbCeny->currentItem()->text();
    accept();
}

TfCzyDodac::TfCzyDodac(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Pytanie"));
    auto *l = new QVBoxLayout(this);
    l->addWidget(new QLabel(QStringLiteral("Pozycja dokumentu zawierająca ten artykuł już istnieje.\r\nWybierz:\r\n"
                                           "- Edytuj istniejącą pozycje na PZ\r\n- Dodaj ilość do istniejącej pozycji "
                                           "na PZ lub utworzyć nową pozycję z inną ceną sprzedaży"),
                            this));
    auto *p = new QHBoxLayout;
    p->addStretch();
    bEdytuj = new QPushButton(QStringLiteral("Edytuj pozycje"), this);
    bDodaj = new QPushButton(QStringLiteral("Dodaj / utwórz nową"), this);
    bDodaj->setDefault(true);
    p->addWidget(bEdytuj);
    p->addWidget(bDodaj);
    p->addStretch();
    l->addLayout(p);
    // Reject here means "edit the existing position", not "give up": Esc or closing the window
    // gives that answer too. Enter picks the default button, which adds.
    connect(bEdytuj, &QPushButton::clicked, this, &QDialog::reject);
    connect(bDodaj, &QPushButton::clicked, this, &QDialog::accept);
}

// Blocks until the user answers. True means add the quantity or create a new position, false means
// edit the existing one.
bool CzyDodacPozycje(QWidget *parent)
{
    TfCzyDodac d(parent);
    return d.exec() == QDialog::Accepted;
}

TFRabatPZ::TFRabatPZ(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(TekstDostawy("dlgRabat", "sRabatCap", QStringLiteral("Rabat")));
    auto *l = new QVBoxLayout(this);
    auto *gb = new QGroupBox(TekstDostawy("dlgRabat", "sRabatgbCap", QStringLiteral("&Rabat dokumentu")), this);
    auto *gl = new QVBoxLayout(gb);
    rbProcentowy = new QRadioButton(TekstDostawy("dlgRabat", "sRabatgbiProcentowy", QStringLiteral("procentowy")), gb);
    rbWartosciowy = new QRadioButton(TekstDostawy("dlgRabat", "sRabatgbiWartosciowy", QStringLiteral("wartościowy")), gb);
    // Checked before the signal below is connected; the field therefore starts with two decimals
    // from liczba(), which already suits a percentage.
    rbProcentowy->setChecked(true);
    gl->addWidget(rbProcentowy);
    gl->addWidget(rbWartosciowy);
    neRabat = liczba(gb, 2);
    gl->addWidget(neRabat);
    l->addWidget(gb);
    auto *przyciski = new QDialogButtonBox(this);
    przyciski->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    przyciski->addButton(QStringLiteral("Anuluj"), QDialogButtonBox::RejectRole);
    l->addWidget(przyciski);
    connect(przyciski, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(przyciski, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // Both radio buttons share one parent and exclude each other, so watching one covers both
    // directions: two decimals for a percentage, four for an amount.
    connect(rbProcentowy, &QRadioButton::toggled, this, [this](bool on) { neRabat->setDecimals(on ? 2 : 4); });
}

bool TFRabatPZ::Procentowy() const { return rbProcentowy->isChecked(); }

// Has meaning only together with Procentowy(): 5 is either five percent or an amount of 5.
Currency TFRabatPZ::Wartosc() const { return neRabat->AsCurrency(); }

} // namespace vask::purchases
