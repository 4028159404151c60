/*
 * Shows the dispenser and hose configuration window with its dialogs, and opens it as a module.
 * The window keeps copies of the rows read through TKonfigDystr and finds the current record by
 * grid row, so a grid and its vector must be refilled together and keep the same order. Selecting
 * a dispenser reloads the hose grid. Edits run through a callback: TKonfigDystr takes the record,
 * the window shows the dialog, and the changed record goes back to be saved. The control object
 * owns the TKonfigDystr on which the window is built, so it is created first.
 */
#include "db/session/apptools.h"
#include "devices/forecourt/konfig/ui/konfigdystrokna.h"

#include "core/settings/multilangman.h"
#include "core/settings/regaccess.h"
#include "core/ui/actionopeners.h"
#include "core/ui/moduleregistration.h"
#include "core/ui/prompt.h"
#include "core/util/uzytkownikdesc.h"
#include "devices/forecourt/readings/mododczyty.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QShortcut>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>

namespace vask::forecourt {

namespace {

// The range has to be set before the value: a fresh QSpinBox runs from 0 to 99, so a channel of
// 2500 set first would become 99. A stored value outside the range is shown as the nearest limit.
// The box has no parent here; the layout it is put into gives it one.
QSpinBox *spin(int max, int value, int min = 0)
{
    auto *s = new QSpinBox;
    s->setRange(min, max);
    s->setValue(std::clamp(value, min, max));
    return s;
}

// The default goes in as UTF-8 because it holds Polish letters, while section and key are plain
// Latin-1 names. GetTxt works on the variable that already carries the default.
QString tekst(const char *section, const char *key, const char *def)
{
    TMultiLangManager mgr;
    QString t = QString::fromUtf8(def);
    mgr.GetTxt(QString::fromLatin1(section), QString::fromLatin1(key), t);
    return t;
}

// Cells can't be edited in place and one whole row is selected at a time, so changes go through
// the dialogs and the current row stands for one record.
QTableWidget *grid(const QStringList &captions, QWidget *parent)
{
    auto *g = new QTableWidget(0, int(captions.size()), parent);
    g->setHorizontalHeaderLabels(captions);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->verticalHeader()->hide();
    return g;
}

// The record ID is attached to the first column only; an ID passed for another column is ignored.
// The grid takes ownership of the item, and an item already in that cell is replaced.
void put(QTableWidget *g, int row, int col, const QString &text, qint32 id = 0)
{
    auto *it = new QTableWidgetItem(text);
    if (col == 0)
        it->setData(Qt::UserRole, id);
    g->setItem(row, col, it);
}

// Hundredths to text with a decimal comma: 12345 gives "123,45" and 5 gives "0,05". The value is
// divided as a double, so the fraction isn't lost to integer division.
QString setneTekst(qint32 v)
{
    return QString::number(v / 100.0, 'f', 2).replace(QLatin1Char('.'), QLatin1Char(','));
}

// 0 and 1 have names; another stored value shows as "-" in the grid, although the edit dialog
// shows it as the first choice.
QString uzycie(qint32 u)
{
    return u == 0 ? QStringLiteral(" Sprzedaż") : u == 1 ? QStringLiteral(" Na Kartę") : QStringLiteral("-");
}

// Type 10 already has its blanks in the text, so the leading blank is added for the other types.
QString typTekst(qint32 t)
{
    return t == 10 ? QStringLiteral(" - ") : QLatin1Char(' ') + NazwaTypuDystrybutora(t);
}

} // namespace

// --- TFEditdisp ---------------------------------------------------------------

TFEditdisp::TFEditdisp(const db::TRecDispDesc &rec, QWidget *parent) : QDialog(parent), m_rec(rec)
{
    // The fields are filled from the record as the spin limits allow. A stored value outside its
    // limits is shown clipped, and OK then returns the clipped value.
    setWindowTitle(QStringLiteral("Ustawienia Parametrów Sterownika Dystrybutorów"));
    auto *main = new QVBoxLayout(this);
    auto *top = new QHBoxLayout;
    auto *form = new QFormLayout;
    edNr = spin(99, rec.UserDispID, 1);
    // A count of zero or less opens as 1, the lowest a dispenser can have here; the upper limit of
    // 16 matches the sixteen fuel fields below.
    edWeze = spin(16, rec.IloscWezy <= 0 ? 1 : rec.IloscWezy, 1);
    edKanal = spin(9999, rec.KanalID, 1);
    edRS = spin(255, rec.PortID);
    // Zero impulses per litre is shown as 100, so confirming the dialog without touching the field
    // turns 0 into 100. The field still accepts 0 when it is typed in.
    edImp = spin(32767, rec.Imp2Litr == 0 ? 100 : rec.Imp2Litr);
    edCzytnik = spin(99, rec.CID);
    edSerial = new QLineEdit(rec.SerialNumber.text());
    edSerial->setMaxLength(250);
    cbWykorzystanie = new QComboBox;
    cbWykorzystanie->addItems({QStringLiteral("Sprzedaż"), QStringLiteral("Na Kartę")});
    // Whatever is not 1 selects the first entry, and Wynik then returns 0 for it.
    cbWykorzystanie->setCurrentIndex(rec.UseCaseType == 1 ? 1 : 0);
    form->addRow(QStringLiteral("&Nr Dystrybutora"), edNr);
    form->addRow(QStringLiteral("&Ilość Węży"), edWeze);
    form->addRow(QStringLiteral("Nr. &Kanału"), edKanal);
    form->addRow(QStringLiteral("Nr. &RS"), edRS);
    form->addRow(QStringLiteral("Imp/&Litr"), edImp);
    form->addRow(QStringLiteral("Nr &Czytnika"), edCzytnik);
    form->addRow(QStringLiteral("Numer seryjny"), edSerial);
    form->addRow(QStringLiteral("&Wykorzystanie"), cbWykorzystanie);
    auto *hoses = new QGroupBox(QStringLiteral("Paliwa sterownika"));
    auto *hg = new QGridLayout(hoses);
    // Two blocks of eight rows, each a label column and a field column. Index 10 (hose 11) lands
    // in row 10 % 8 = 2, with its label in column 2 and its field in column 3.
    for (int i = 0; i < 16; ++i) {
        edPaliwa[size_t(i)] = spin(99999, rec.FuelType[size_t(i)]);
        auto *lab = new QLabel(i == 0 ? QStringLiteral("wąż &1 :") : QStringLiteral("wąż %1 :").arg(i + 1));
        lab->setBuddy(edPaliwa[size_t(i)]);
        hg->addWidget(lab, i % 8, (i / 8) * 2);
        hg->addWidget(edPaliwa[size_t(i)], i % 8, (i / 8) * 2 + 1);
    }
    top->addLayout(form);
    top->addWidget(hoses);
    main->addLayout(top);

    auto *types = new QGroupBox(QStringLiteral("&Typ Dystrybutora"));
    auto *tg = new QGridLayout(types);
    grTyp = new QButtonGroup(this);
    const std::vector<qint32> typy = TypyDystrybutorow();
    // Rounded up so that three columns hold the whole list, filled downwards. With the 54 types (0
    // to 51, 100 and 101) this is 56 / 3 = 18 rows, and index 20 goes to row 2 of column 1.
    const int rows = int((typy.size() + 2) / 3);
    for (size_t i = 0; i < typy.size(); ++i) {
        auto *rb = new QRadioButton(NazwaTypuDystrybutora(typy[i]).trimmed().isEmpty() ? QStringLiteral("-")
                                                                                         : NazwaTypuDystrybutora(typy[i]).trimmed());
        // The button's ID is the type number and not its place in the list, so checkedId gives the
        // type directly, also for 100 and 101 that follow 51.
        grTyp->addButton(rb, typy[i]);
        tg->addWidget(rb, int(i) % rows, int(i) / rows);
        // A type that is not in the list leaves the group without a checked button; Wynik relies
        // on that to keep the type.
        if (typy[i] == rec.Typ)
            rb->setChecked(true);
    }
    auto *scroll = new QScrollArea;
    scroll->setWidget(types);
    scroll->setWidgetResizable(true);
    scroll->setMinimumHeight(220);
    main->addWidget(scroll);

    auto *par = new QHBoxLayout;
    par->addWidget(new QLabel(QStringLiteral("Parametry:")));
    edParametry = new QLineEdit(rec.Parametry.text());
    edParametry->setMaxLength(255);
    par->addWidget(edParametry);
    btnParametry = new QPushButton(QStringLiteral("Parametry"));
    connect(btnParametry, &QPushButton::clicked, this, [this] {
        TFDispMemoHelp h(this);
        h.exec();
    });
    par->addWidget(btnParametry);
    main->addLayout(par);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("OK (F2)"));
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Anuluj"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    new QShortcut(QKeySequence(Qt::Key_F2), this, [this] { accept(); });
    main->addWidget(buttons);
    resize(760, 640);
}

// Builds the record from the fields on each call and leaves m_rec as it was. It begins with a copy
// of the original, so what the dialog doesn't show, such as the ID, comes back unchanged.
db::TRecDispDesc TFEditdisp::Wynik() const
{
    db::TRecDispDesc r = m_rec;
    // The narrowing to qint16 loses nothing because of the limits set in the constructor; the
    // largest, 32767 for Imp/Litr, is just the highest qint16.
    r.UserDispID = qint16(edNr->value());
    r.IloscWezy = qint16(edWeze->value());
    r.KanalID = qint16(edKanal->value());
    r.PortID = qint16(edRS->value());
    r.Imp2Litr = qint16(edImp->value());
    r.CID = edCzytnik->value();
    r.SerialNumber = edSerial->text();
    r.UseCaseType = qint16(cbWykorzystanie->currentIndex());
    // checkedId is -1 while no button is checked, and the type of the original record then stays.
    if (grTyp->checkedId() >= 0)
        r.Typ = qint16(grTyp->checkedId());
    for (size_t i = 0; i < 16; ++i)
        r.FuelType[i] = edPaliwa[i]->value();
    r.Parametry = edParametry->text().trimmed();
    return r;
}

// Goes through Wynik, so the log text shows the values as they are handed back, clipped and
// trimmed, and not the raw fields.
QString TFEditdisp::Podsumowanie() const
{
    const db::TRecDispDesc r = Wynik();
    // The last two texts go in through one arg call, which fills %8 and %9 together. A "%"
    // followed by a digit typed into the parameters is therefore not taken for a place marker.
    QString s = QStringLiteral("ZAPIS\nNr: %1\nTYP:%2\nWęże: %3\nKanal: %4\nRS: %5\nImp2Litr: %6\nNrCzyt: %7\n%8\nParametry: %9\n")
                    .arg(r.UserDispID)
                    .arg(NazwaTypuDystrybutora(r.Typ))
                    .arg(r.IloscWezy)
                    .arg(r.KanalID)
                    .arg(r.PortID)
                    .arg(r.Imp2Litr)
                    .arg(r.CID)
                    .arg(r.UseCaseType == 1 ? QStringLiteral("Na kartę") : QStringLiteral("Na sprzedaż"), r.Parametry.text());
    for (int i = 0; i < 8; ++i)
        s += QStringLiteral("P%1: %2\n").arg(i + 1).arg(r.FuelType[size_t(i)]);
    return s + QLatin1Char('\n');
}

// --- TFDispMemoHelp -------------------------------------------------------------

TFDispMemoHelp::TFDispMemoHelp(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Parametry"));
    auto *l = new QVBoxLayout(this);
    auto *t = new QPlainTextEdit(PomocParametrow());
    t->setReadOnly(true);
    l->addWidget(t);
    resize(640, 320);
}

// --- TFWybZB --------------------------------------------------------------------

TFWybZB::TFWybZB(const std::vector<TZbiornikDoWyboru> &zbiorniki, qint32 biezacy, QWidget *parent)
    : QDialog(parent), m_zb(zbiorniki)
{
    setWindowTitle(QStringLiteral("Zbiorniki"));
    auto *l = new QVBoxLayout(this);
    l->addWidget(new QLabel(tekst("wWybZb", "sWyborZbiornika", "Wybór zbiornika")));
    // The member named grid hides the helper function of the same name, hence the namespace in
    // front.
    grid = forecourt::grid({tekst("wWybZb", "sNr", "Nr"), tekst("wWybZb", "sNazwaMagazynu", "Nazwa magazynu"),
                            tekst("wWybZb", "sNazwaPaliwaOleju", "Nazwa paliwa, oleju")},
                           this);
    grid->setRowCount(int(m_zb.size()));
    for (size_t i = 0; i < m_zb.size(); ++i) {
        put(grid, int(i), 0, m_zb[i].Nr, m_zb[i].ID);
        put(grid, int(i), 1, m_zb[i].Magazyn);
        put(grid, int(i), 2, m_zb[i].Paliwo);
        // Marks the tank that the hose has now, so that OK without another choice keeps it.
        if (m_zb[i].ID == biezacy)
            grid->selectRow(int(i));
    }
    // When the current tank is not in the list, the first row is taken. OK then returns that first
    // tank even if the user picked nothing.
    if (grid->currentRow() < 0 && !m_zb.empty())
        grid->selectRow(0);
    grid->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    grid->horizontalHeader()->setStretchLastSection(true);
    l->addWidget(grid);
    auto *b = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    b->button(QDialogButtonBox::Ok)->setText(QStringLiteral("OK"));
    b->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Anuluj"));
    connect(b, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(b, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(grid, &QTableWidget::cellDoubleClicked, this, &QDialog::accept);
    l->addWidget(b);
    resize(460, 300);
}

// 0 stands for no choice, as with an empty list. The row is used as an index into m_zb, which
// works because the grid is filled in that order and not sorted.
qint32 TFWybZB::Wybrany() const
{
    const int r = grid->currentRow();
    return r >= 0 && r < int(m_zb.size()) ? m_zb[size_t(r)].ID : 0;
}

// --- TfEdycjaLicz ------------------------------------------------------------------

TfEdycjaLicz::TfEdycjaLicz(qint32 nrDystr, const QString &zbiornik, qint32 waz, qint32 pojemnosc, qint32 stan,
                           QWidget *parent)
    : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Licznik sumujący"));
    auto *f = new QFormLayout(this);
    f->addRow(QStringLiteral("Dystrybutor"), new QLabel(QString::number(nrDystr)));
    f->addRow(QStringLiteral("Zbiornik"), new QLabel(zbiornik));
    f->addRow(QStringLiteral("Nr węża"), new QLabel(QString::number(waz)));
    edPojemnosc = new QLineEdit(setneTekst(pojemnosc));
    edStan = new QLineEdit(setneTekst(stan));
    f->addRow(QStringLiteral("Pojemność Licznika"), edPojemnosc);
    f->addRow(QStringLiteral("Stan Licznika"), edStan);
    auto *b = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    b->button(QDialogButtonBox::Ok)->setText(QStringLiteral("OK"));
    b->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Anuluj"));
    // The dialog closes with OK only when both texts can be read as numbers; otherwise it warns
    // and stays open with the input kept.
    connect(b, &QDialogButtonBox::accepted, this, [this] {
        if (Pojemnosc() && Stan())
            accept();
        else
            prompt().message(PromptParent(this), Prompt::Warning, QStringLiteral("Błąd"),
                             QStringLiteral("Nieprawidłowa liczba"), Prompt::Ok);
    });
    connect(b, &QDialogButtonBox::rejected, this, &QDialog::reject);
    f->addRow(b);
}

namespace {
// Accepts what people type or paste: blanks and no-break spaces between digit groups are dropped
// and a dot counts as the decimal comma, so " 1 234.5 " is parsed as "1234,5". An empty result
// means the text was not a number.
std::optional<Currency> liczba(const QLineEdit *e)
{
    QString t = e->text().trimmed();
    t.remove(QLatin1Char(' ')).remove(QChar(0xA0));
    return Currency::fromDecimalString(t.replace(QLatin1Char('.'), QLatin1Char(',')));
}
} // namespace

std::optional<Currency> TfEdycjaLicz::Pojemnosc() const
{
    return liczba(edPojemnosc);
}

std::optional<Currency> TfEdycjaLicz::Stan() const
{
    return liczba(edStan);
}

// --- TFDispWaz ---------------------------------------------------------------------

TFDispWaz::TFDispWaz(TKonfigDystr &k, quint32 prawa, bool opcjaBlokady, QWidget *parent)
    : QWidget(parent), m_k(k), m_prawa(prawa)
{
    setWindowTitle(QStringLiteral("Konfiguracja Dystryburorów"));
    setMinimumSize(700, 600);
    auto *main = new QHBoxLayout(this);
    auto *left = new QVBoxLayout;
    auto *lista = new QLabel(tekst("wDispWaz", "slListaDystrybutorow", "Lista &Dystrybutorów"));
    left->addWidget(lista);
    QStringList cap{tekst("wDispWaz", "scNr", "Nr"),          tekst("wDispWaz", "scTypDystrybutora", "Typ dystrybutora"),
                    tekst("wDispWaz", "scIloscWezy", "Ilość węży"), tekst("wDispWaz", "scKanal", "Kanał"),
                    tekst("wDispWaz", "scNrRS", "Nr RS"),     tekst("wDispWaz", "scWykorzystanie", "Wykorzystanie"),
                    QStringLiteral("Numer seryjny"),          QStringLiteral("Parametry")};
    // Gives 8 + 16 + 2 = 26 columns. Odswiez writes by fixed index, with P1 to P16 in columns 8 to
    // 23 and the last two in 24 and 25, so a column added here moves those numbers too.
    for (int i = 1; i <= 16; ++i)
        cap << QStringLiteral("P%1").arg(i);
    cap << tekst("wDispWaz", "scImpulsowNaLitr", "Imp/Litr") << tekst("wDispWaz", "scNrCzyt", "Nr Czyt.");
    gridDystr = grid(cap, this);
    lista->setBuddy(gridDystr);
    left->addWidget(gridDystr, 3);
    gridWeze = grid({tekst("wDispWaz", "scNrWeza", "Nr węża"), tekst("wDispWaz", "scZbiornik", "Zbiornik"),
                     tekst("wDispWaz", "scNazwaPaliwaOleju", "Nazwa paliwa, oleju"),
                     tekst("wDispWaz", "scLicznikSumujacy", "Licznik sumujący"),
                     tekst("wDispWaz", "scMaxLiczSum", "Max licz. sum.")},
                    this);
    left->addWidget(gridWeze, 2);
    main->addLayout(left, 1);

    auto *right = new QVBoxLayout;
    // Creates a button on the right side and, if a key is given, a shortcut for the same slot.
    // Buttons appear in the order of the calls, which is why the close button is made after the
    // stretch.
    auto button = [&](const QString &text, const QKeySequence &key, void (TFDispWaz::*slot)()) {
        auto *b = new QPushButton(text, this);
        if (!key.isEmpty()) {
            b->setToolTip(key.toString());
            new QShortcut(key, this, [this, b, slot] {
                // The shortcut is separate from the button and would fire even when the button is
                // disabled, so the user's rights have to be tested here as well.
                if (b->isEnabled() && b->isVisible())
                    (this->*slot)();
            });
        }
        connect(b, &QPushButton::clicked, this, slot);
        right->addWidget(b);
        return b;
    };
    // Bit 0x2 allows changing dispensers and the totalizer, bit 0x4 connecting a tank. The first
    // reading, the station lock and the totalizer check box don't depend on these two bits.
    const bool bit2 = prawa & 0x2, bit4 = prawa & 0x4;
    btnNowy = button(QStringLiteral("&Nowy dystr."), QKeySequence(Qt::Key_F5), &TFDispWaz::acNowyDystr);
    btnNowyNastepny = button(QStringLiteral("Nowy - następny"), {}, &TFDispWaz::acNowyNastepny);
    btnEdycja = button(QStringLiteral("&Edycja dystr."), QKeySequence(Qt::Key_F4), &TFDispWaz::acEditDisp);
    btnUsun = button(QStringLiteral("&Usuń dystr."), QKeySequence(Qt::Key_F8), &TFDispWaz::acUsundystr);
    btnLicznik = button(QStringLiteral("&Licznik sumujący"), {}, &TFDispWaz::acEditLiczSum);
    btnPodlacz = button(tekst("wDispWaz", "sbPodlaczZbiornik", "&Podłącz zbiornik"), {}, &TFDispWaz::acPodlaczZB);
    btnOdczyt = button(tekst("wDispWaz", "sbPierwszyOdczytLicznikow", "Pierwszy &odczyt liczników"), {},
                       &TFDispWaz::acOdczytLicznikow);
    btnBlokada = button(TKonfigDystr::NapisBlokady(m_k.BlokadaStacji()), {}, &TFDispWaz::acZablokuj);
    btnBlokada->setVisible(opcjaBlokady);
    for (QPushButton *b : {btnNowy, btnNowyNastepny, btnEdycja, btnUsun, btnLicznik})
        b->setEnabled(bit2);
    btnPodlacz->setEnabled(bit4);
    cbTotal = new QCheckBox(tekst("wDispWaz", "scbTotalPobAuto", "Totalizery pobierane automatycznie"), this);
    cbTotal->setChecked(m_k.PobieranieTotal());
    // clicked comes from the user alone, not from setChecked, so showing the stored state above
    // never writes it back.
    connect(cbTotal, &QCheckBox::clicked, this, [this](bool on) { m_k.UstawPobieranieTotal(on); });
    right->addWidget(cbTotal);
    right->addStretch();
    btnZamknij = button(QStringLiteral("&Zamknij"), {}, &TFDispWaz::acExit);
    main->addLayout(right);

    connect(gridDystr, &QTableWidget::currentCellChanged, this, [this](int, int, int, int) { odswiezWeze(); });
    // A double click reaches the slot without the button, so the button's enabled state is checked
    // as the sign of the right; the hose grid below does the same.
    connect(gridDystr, &QTableWidget::cellDoubleClicked, this, [this] {
        if (btnEdycja->isEnabled())
            acEditDisp();
    });
    connect(gridWeze, &QTableWidget::cellDoubleClicked, this, [this] {
        if (btnPodlacz->isEnabled())
            acPodlaczZB();
    });
    // Kept in a replaceable function, so another action can be put in its place. The reading
    // module is initialised first, then the new reading is written, then the module is closed.
    PierwszyOdczyt = [] {
        TModOdczyty mod(db::TAppDBTools::session({}));
        mod.Init(false, false);
        ZapiszNowyOdczyt(mod);
        mod.Done();
    };
    Odswiez();
}

// Reloads the dispensers and picks the row: the one with the given ID, the last one for a negative
// value, otherwise the first. An ID that has gone falls back to the first row as well.
void TFDispWaz::Odswiez(qint32 naDystrybutorze, qint32 naWezu)
{
    m_disp = m_k.Dystrybutory();
    // Blocked until the end of the method. Otherwise changing the rows or the current cell would
    // reload the hoses half way through, and without the wanted hose.
    QSignalBlocker block(gridDystr);
    gridDystr->setRowCount(int(m_disp.size()));
    int at = m_disp.empty() ? -1 : 0;
    for (size_t i = 0; i < m_disp.size(); ++i) {
        const db::TRecDispDesc &d = m_disp[i];
        const int r = int(i);
        put(gridDystr, r, 0, QString::number(d.UserDispID), d.ID);
        put(gridDystr, r, 1, typTekst(d.Typ));
        put(gridDystr, r, 2, QString::number(d.IloscWezy));
        put(gridDystr, r, 3, QString::number(d.KanalID));
        put(gridDystr, r, 4, QString::number(d.PortID));
        put(gridDystr, r, 5, uzycie(d.UseCaseType));
        put(gridDystr, r, 6, d.SerialNumber.text());
        put(gridDystr, r, 7, d.Parametry.text());
        for (int p = 0; p < 16; ++p)
            put(gridDystr, r, 8 + p, QString::number(d.FuelType[size_t(p)]));
        put(gridDystr, r, 24, QString::number(d.Imp2Litr));
        put(gridDystr, r, 25, QString::number(d.CID));
        if (d.ID == naDystrybutorze)
            at = r;
    }
    // The list is ordered by number, so after an insert the last row is normally the new
    // dispenser.
    if (naDystrybutorze < 0)
        at = int(m_disp.size()) - 1;
    gridDystr->resizeColumnsToContents();
    if (at >= 0)
        gridDystr->setCurrentCell(at, 0);
    // Called directly because the grid's own signal is blocked; it must follow setCurrentCell,
    // since it reads the current row.
    odswiezWeze(naWezu);
}

// Reloads the hoses of the current dispenser and selects the given hose, or the first one if it
// isn't there. Without a current dispenser the grid is emptied.
void TFDispWaz::odswiezWeze(qint32 naWezu)
{
    const qint32 id = BiezacyDystrybutor();
    m_weze = id ? m_k.Weze(id) : std::vector<TWazWiersz>{};
    gridWeze->setRowCount(int(m_weze.size()));
    int at = m_weze.empty() ? -1 : 0;
    for (size_t i = 0; i < m_weze.size(); ++i) {
        const TWazWiersz &w = m_weze[i];
        const int r = int(i);
        put(gridWeze, r, 0, QString::number(w.Rec.IdWaz), w.Rec.ID);
        put(gridWeze, r, 1, w.Zbiornik);
        put(gridWeze, r, 2, w.Paliwo);
        put(gridWeze, r, 3, setneTekst(w.Rec.TotalizerIlosc));
        put(gridWeze, r, 4, setneTekst(w.Rec.MaxTotalizerIlosc));
        if (w.Rec.ID == naWezu)
            at = r;
    }
    gridWeze->resizeColumnsToContents();
    gridWeze->horizontalHeader()->setStretchLastSection(true);
    if (at >= 0)
        gridWeze->setCurrentCell(at, 0);
}

// The ID of the selected row, 0 when none is selected. The upper bound also covers a grid that has
// more rows than the vector at that moment.
qint32 TFDispWaz::BiezacyDystrybutor() const
{
    const int r = gridDystr->currentRow();
    return r >= 0 && r < int(m_disp.size()) ? m_disp[size_t(r)].ID : 0;
}

qint32 TFDispWaz::BiezacyWaz() const
{
    const int r = gridWeze->currentRow();
    return r >= 0 && r < int(m_weze.size()) ? m_weze[size_t(r)].Rec.ID : 0;
}

// The callback that TKonfigDystr runs on a record. On cancel the record stays untouched; on OK it
// is replaced and logged, and this happens before control returns to TKonfigDystr for saving.
bool TFDispWaz::edytor(db::TRecDispDesc &rec)
{
    TFEditdisp d(rec, this);
    if (Pokaz(d) != QDialog::Accepted)
        return false;
    rec = d.Wynik();
    ZapiszLogEdycjiDystr(rec.UserDispID, d.Podsumowanie());
    return true;
}

void TFDispWaz::acNowyDystr()
{
    ZapiszLogEdycjiDystr(0, QStringLiteral("NOWY"));
    m_k.NowyDystrybutor([this](db::TRecDispDesc &r) { return edytor(r); });
    // Runs after a cancel too, and then the last remaining dispenser becomes the current one.
    Odswiez(-1);
}

void TFDispWaz::acNowyNastepny()
{
    // With no dispenser there is nothing to copy, so this becomes a plain new one.
    if (m_disp.empty()) {
        acNowyDystr();
        return;
    }
    ZapiszLogEdycjiDystr(0, QStringLiteral("NOWY - NASTĘPNY"));
    m_k.NowyNastepnyDystrybutor([this](db::TRecDispDesc &r) { return edytor(r); });
    Odswiez(-1);
    gridWeze->setFocus();
}

void TFDispWaz::acEditDisp()
{
    const qint32 id = BiezacyDystrybutor();
    // The record is read again from the database, as the copy in the grid may be out of date or
    // its row deleted meanwhile; in the latter case nothing is opened.
    const auto d = m_k.Dystrybutor(id);
    if (!d)
        return;
    ZapiszLogEdycjiDystr(d->UserDispID, QStringLiteral("EDYCJA"));
    // Only a save (0) reloads the grid. The refresh goes by ID, so the dispenser stays selected
    // even when its new number moves it to another row.
    if (m_k.EdytujIZapiszDystrybutor(*d, 0, [this](db::TRecDispDesc &r) { return edytor(r); }) == 0)
        Odswiez(id);
}

void TFDispWaz::acUsundystr()
{
    const qint32 id = BiezacyDystrybutor();
    if (id == 0)
        return;
    const int r = gridDystr->currentRow();
    const QString pytanie = QStringLiteral("Czy Usunąć Dystrybutor Nr. :") + QString::number(m_disp[size_t(r)].UserDispID);
    // The attempt is logged before the question, so a refused deletion leaves a trace too. The
    // deletion itself gets its own entry further down.
    ZapiszLogEdycjiDystr(0, QStringLiteral("USUŃ"));
    if (prompt().messageWithDefault(PromptParent(this), Prompt::Question, QStringLiteral("UWAGA"), pytanie,
                                    Prompt::Yes | Prompt::No, Prompt::No)
        == Prompt::No)
        return;
    // Read before deleting, because the log entry needs the number afterwards. If the record is
    // already gone, only the list is refreshed.
    if (const auto d = m_k.Dystrybutor(id)) {
        m_k.UsunDystrybutor(id);
        ZapiszLogEdycjiDystr(d->UserDispID, QStringLiteral("USUNIĘCIE  ") + pytanie + QStringLiteral(" TAK"));
    }
    Odswiez();
}

void TFDispWaz::acEditLiczSum()
{
    const qint32 id = BiezacyWaz();
    const auto w = m_k.Waz(id);
    if (!w)
        return;
    const int r = gridWeze->currentRow();
    const int dr = gridDystr->currentRow();
    TfEdycjaLicz d(dr >= 0 ? m_disp[size_t(dr)].UserDispID : 0, m_weze[size_t(r)].Zbiornik, w->IdWaz,
                   w->MaxTotalizerIlosc, w->TotalizerIlosc, this);
    // OK has already checked both numbers, but each call parses the text anew, so they are tested
    // once more before being dereferenced.
    if (Pokaz(d) == QDialog::Accepted && d.Pojemnosc() && d.Stan()) {
        m_k.ZapiszLicznik(*w, *d.Pojemnosc(), *d.Stan());
        ZapiszLogEdycjiDystr(dr >= 0 ? m_disp[size_t(dr)].UserDispID : 0,
                             QStringLiteral("LICZNIK wąż:%1 stan:%2 max:%3")
                                 .arg(w->IdWaz)
                                 .arg(d.edStan->text(), d.edPojemnosc->text()));
    }
    // Runs after a cancel as well and keeps the same hose selected.
    odswiezWeze(id);
}

void TFDispWaz::acPodlaczZB()
{
    const qint32 id = BiezacyWaz();
    const int r = gridWeze->currentRow();
    // The ID is tested first: a non-zero ID means the row is a valid index into m_weze, which the
    // second test needs. A hose numbered 0 can't be given a tank.
    if (id == 0 || m_weze[size_t(r)].Rec.IdWaz == 0)
        return;
    ZapiszLogEdycjiDystr(0, QStringLiteral("ZBIORNIK"));
    TFWybZB wyb(m_k.Zbiorniki(), m_weze[size_t(r)].Rec.IdZb, this);
    // Wybrany is 0 when there was no tank to choose from, and OK then changes nothing.
    if (Pokaz(wyb) != QDialog::Accepted || wyb.Wybrany() == 0)
        return;
    m_k.PodlaczZbiornik(id, wyb.Wybrany());
    // The dispenser grid is not reloaded here, only the hoses, which show the new tank and its
    // fuel.
    odswiezWeze(id);
    gridWeze->setFocus();
}

void TFDispWaz::acOdczytLicznikow()
{
    if (PierwszyOdczyt)
        PierwszyOdczyt();
}

void TFDispWaz::acZablokuj()
{
    // Read afresh and not taken from the caption, so the question fits the stored state. The same
    // value decides the rest: if the station is locked, the question offers unlocking, false is
    // stored and the caption follows.
    const bool teraz = m_k.BlokadaStacji();
    const QString q = teraz ? QStringLiteral("Czy chcesz odblokować pracę stacji?") : QStringLiteral("Czy chcesz zablokować pracę stacji?");
    if (prompt().messageWithDefault(PromptParent(this), Prompt::Question, QStringLiteral("Pytanie"), q,
                                    Prompt::Yes | Prompt::No, Prompt::No)
        != Prompt::Yes)
        return;
    m_k.UstawBlokadeStacji(!teraz);
    btnBlokada->setText(TKonfigDystr::NapisBlokady(!teraz));
}

void TFDispWaz::acExit()
{
    close();
}

// The remote dispensers' file is written on each close, whether or not something was changed, and
// its result is not looked at. The close button comes through here too, by way of close().
void TFDispWaz::closeEvent(QCloseEvent *e)
{
    m_k.EksportujZdalneDystrybutory(); // never keeps the window open
    QWidget::closeEvent(e);
}

// --- TKonfigDystrObj -----------------------------------------------------------------

TKonfigDystrObj::TKonfigDystrObj(QSqlDatabase db, TRegAccess *global, std::unique_ptr<TRegAccess> dserv,
                                 QWidget *windowParent)
    : m_db(std::move(db)), m_global(global), m_dserv(std::move(dserv)), m_windowParent(windowParent)
{
}

// The window can outlive this object, so its back pointer is cleared. If the window is already
// gone the pointer is null, and qobject_cast passes that on as null.
TKonfigDystrObj::~TKonfigDystrObj()
{
    if (auto *w = qobject_cast<TFDispWaz *>(m_windowObject.data()))
        w->Control = nullptr;
}

void TKonfigDystrObj::Uruchom()
{
    // Must exist before the window, which is built on a reference to it. It gets a bare pointer to
    // the driver settings, which stay owned by this object.
    m_k = std::make_unique<TKonfigDystr>(m_db, m_global, m_dserv.get());
    // Without global settings the lock button stays hidden.
    const bool opcja = m_global && m_global->ReadBool(QStringLiteral("BO"), QStringLiteral("OpcjaBlokadyStacji"), false);
    m_window = new TFDispWaz(*m_k, quint32(UzytkownikDesc().Uprawnienia[35]), opcja, m_windowParent);
    // The window deletes itself when closed, so it is created with new and must not be deleted a
    // second time.
    m_window->setAttribute(Qt::WA_DeleteOnClose);
    m_windowObject = m_window.data();
    m_window->Control = this;
    BindWindow(m_window.data(), true);
}

TControlObj *TKonfigDystrObj::Zamknij()
{
    return this;
}

void RegisterKonfigDystrOpeners(ActionOpeners &openers, const QSqlDatabase &session)
{
    // The session handle is captured by value and serves each later opening; the settings accessor
    // is created anew every time.
    openers.RegisterModule(QStringLiteral("acDystrybutory"), [session](int) -> TControlObj * {
        std::unique_ptr<TRegAccess> dserv = CreateLocalReg(QStringLiteral("DSERV"));
        // If the default path can't be used, the accessor is dropped. TKonfigDystr takes null as a
        // valid case and then works without driver settings and the remote file.
        if (dserv && !dserv->CheckDefaultPathOK())
            dserv.reset();
        return new TKonfigDystrObj(db::TAppDBTools::session(session), GlobalRegAccess(), std::move(dserv));
    });
}

// Nothing is registered yet when this returns; the opener is added when install runs with a
// session.
ModuleRegistration KonfigDystrModule()
{
    ModuleRegistration m;
    m.install = [](ModuleSession &s) { RegisterKonfigDystrOpeners(s.openers, s.db); };
    return m;
}

} // namespace vask::forecourt
