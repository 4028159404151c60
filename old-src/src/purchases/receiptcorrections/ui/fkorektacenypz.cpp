/*
 * Runs the price corrections of receipts, from the list window down to a single line. TfKorPZ
 * takes the selected receipt and hands the work to its controller, which calls back through
 * TWidokKorektyCenyPZ for messages, questions and dialogs. That view opens TfKorektaPZ for the
 * whole correction and TfKorektaPZPoz for one line, whose result is written back into the line
 * record after OK. The editor works on the controller by reference, so the controller must outlive
 * it. List operations go through wykonaj, which turns an exception into a log entry and a message.
 */
#include "purchases/receiptcorrections/ui/fkorektacenypz.h"

#include "purchases/receiptcorrections/korektapz.h"
#include "purchases/receiptcorrections/ui/fkorpz.h"

#include "core/log/debugut.h"
#include "core/settings/multilangman.h"
#include "core/settings/stationvars.h"
#include "core/ui/fwaitingwindow.h"
#include "core/ui/numericedit.h"
#include "core/ui/prompt.h"
#include "core/ui/tablegrid.h"
#include "core/util/oldobject.h"
#include "db/records/dataczas.h"
#include "db/storage/managerstorageaccess.h"
#include "purchases/receipts/ui/fdokprzych.h"
#include "sales/edostawa.h"

#include <QAction>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QShortcut>
#include <QTableWidget>
#include <QVBoxLayout>

namespace vask::purchases {

namespace {

// The text sections of the line dialog, the list and the correction editor, in this order; each
// helper below reads one of them.
const QString kSekcja = QStringLiteral("dlgKorektaZPoz");
const QString kLista = QStringLiteral("dlgKorPZ");
const QString kEdytor = QStringLiteral("dlgKorektaPZ");

QString tekst(const char *klucz, const QString &domyslny)
{
    return TekstWgKlucza(kSekcja, QString::fromUtf8(klucz), domyslny);
}

QString tekstListy(const char *klucz, const char *domyslny)
{
    return TekstWgKlucza(kLista, QString::fromUtf8(klucz), QString::fromUtf8(domyslny));
}

QString tekstEdytora(const char *klucz, const char *domyslny)
{
    return TekstWgKlucza(kEdytor, QString::fromUtf8(klucz), QString::fromUtf8(domyslny));
}

// The program's please-wait window over the save, unless one is given.
TKorektaCenyPZSrodowisko zOknemCzekania(TKorektaCenyPZSrodowisko s)
{
    // A callback that is already set is kept. The default one shows the window on true and hides
    // it on false, so a call with true needs a later call with false.
    if (!s.ProszeCzekac)
        s.ProszeCzekac = [](bool on) {
            if (on)
                ShowWaitingWin(MainTexts().sProszeCzekac);
            else
                HideWaitingWin();
        };
    return s;
}

void centruj(QTableWidget *g)
{
    g->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
}

} // namespace

TfKorektaPZPoz::TfKorektaPZPoz(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(tekst("sKorPZPozCap", QStringLiteral("Edycja pozycji korekty")));
    auto *l = new QVBoxLayout(this);
    auto *f = new QFormLayout;
    stNazwa = new QLabel(this);
    stNazwa->setMinimumWidth(320);
    edCena = new TNumericEdit(this);
    edIlosc = new TNumericEdit(this);
    // The quantity is there to be read: this dialog changes the price and the value of the line,
    // not its amount.
    edIlosc->setReadOnly(true);
    edWartosc = new TNumericEdit(this);
    edWartosc->setDecimals(4);
    for (TNumericEdit *e : {edCena, edWartosc}) {
        e->setMinValue(0);
        e->setMaxValue(99999999);
    }
    // addRow makes the field the buddy of its label, so the letter after & moves the focus to it
    // with Alt.
    f->addRow(tekst("sKorPZPozNazwa", QStringLiteral("&Nazwa artykułu")), stNazwa);
    f->addRow(tekst("sKorPZPozCena", QStringLiteral("&Cena zakupu netto")), edCena);
    f->addRow(tekst("sKorPZPozIlosc", QStringLiteral("&Ilość")), edIlosc);
    f->addRow(tekst("sKorPZPozWartosc", QStringLiteral("&Wartość")), edWartosc);
    l->addLayout(f);
    connect(PrzyciskiZatwierdzAnuluj(this, l), &QPushButton::clicked, this, &TfKorektaPZPoz::bOKClick);
    // Each edit sets the other; the one set in turn does not answer back.
    connect(edCena, &QLineEdit::textEdited, this, [this] {
        // The logic holds the pair: it takes the edited amount first, and the other one is then
        // read back from it. Reversing the two steps would show the result of the previous
        // keystroke.
        m_logika.SetCena(edCena->AsCurrency());
        edWartosc->setAsCurrency(m_logika.Wartosc());
    });
    connect(edWartosc, &QLineEdit::textEdited, this, [this] {
        m_logika.SetWartosc(edWartosc->AsCurrency());
        edCena->setAsCurrency(m_logika.Cena());
    });
}

// The logic is loaded first, because the decimals, the amounts and the right to edit the value are
// all read from it afterwards.
void TfKorektaPZPoz::SetData(const db::TRecPozDokPrzych &poz, const QString &nazwa, bool paliwo, int miejscaIlosci)
{
    m_logika.SetData(poz, paliwo);
    stNazwa->setText(nazwa);
    edCena->setDecimals(m_logika.MiejscaCeny());
    // Fuel is shown with two decimals whatever miejscaIlosci says: with 3 passed in, a fuel line
    // gets 2 and another article gets 3.
    edIlosc->setDecimals(paliwo ? 2 : miejscaIlosci);
    edCena->setAsCurrency(m_logika.Cena());
    edIlosc->setAsCurrency(m_logika.Ilosc());
    edWartosc->setAsCurrency(m_logika.Wartosc());
    // Where the logic does not allow the value to be edited, it still follows the price, but the
    // price is the only way to change the line.
    edWartosc->setReadOnly(!m_logika.WartoscEdytowalna());
}

void TfKorektaPZPoz::bOKClick()
{
    // A refusal keeps the dialog open and puts the focus back on the price.
    if (m_logika.MoznaZatwierdzic())
        accept();
    else
        edCena->setFocus();
}

// Both m_k and m_logika work on the controller passed in. The dialog can also be built with no
// correction open; number and date then stay blank and the grid is empty.
TfKorektaPZ::TfKorektaPZ(TKorektaCenyPZ &kontroler, QWidget *parent)
    : QDialog(parent), m_k(kontroler), m_logika(kontroler)
{
    setWindowTitle(tekstEdytora("sKorektaPZCap", "Korekta dokumentu przychodu PZ"));
    // Read once, so that the three date fields start from the same moment.
    const QDateTime teraz = m_k.Zegar().now();
    auto *l = new QVBoxLayout(this);
    auto *gora = new QHBoxLayout;
    auto *lewa = new QFormLayout;
    auto *prawa = new QFormLayout;
    lbNumer = new QLabel(m_k.Otwarta() ? QString(m_k.Naglowek().NrDok) : QString(), this);
    // The header keeps date and time as separate fields; they are joined into one QDateTime, of
    // which only the date is shown.
    lbData = new QLabel(m_k.Otwarta() ? db::DataCzasToDateTime(m_k.Naglowek().Data, m_k.Naglowek().Czas)
                                            .date()
                                            .toString(QStringLiteral("yyyy-MM-dd"))
                                      : QString(),
                        this);
    dtWyst = PoleDatyCzasu(this, teraz);
    dtWplyw = PoleDatyCzasu(this, teraz);
    dtPlatnosc = PoleDatyCzasu(this, teraz);
    cbForma = new QComboBox(this);
    for (const TFormaPlatnosci &f : FormyPlatnosci(m_k.Sesja()))
        cbForma->addItem(f.Nazwa, f.ID);
    edNrDokZak = new QLineEdit(this);
    edNrDokZak->setMaxLength(30);
    lewa->addRow(tekstEdytora("sKorektaPZLabNrKorekty", "Numer korekty"), lbNumer);
    lewa->addRow(tekstEdytora("sKorektaPZLabDataWystawienia", "Data wystawienia"), lbData);
    lewa->addRow(QStringLiteral("Nr dok zak"), edNrDokZak);
    lewa->addRow(QStringLiteral("Forma płatności dok zak"), cbForma);
    prawa->addRow(QStringLiteral("Data wyst dok zak"), dtWyst);
    prawa->addRow(QStringLiteral("Data wpływu dok zak"), dtWplyw);
    prawa->addRow(QStringLiteral("Data płatności"), dtPlatnosc);
    gora->addLayout(lewa, 1);
    gora->addLayout(prawa, 1);
    l->addLayout(gora);

    auto *lbPoz = new QLabel(tekstEdytora("sKorektaPZLabPozycje", "P&ozycje dokumentu"), this);
    l->addWidget(lbPoz);
    // The seven headings have to stay in the order of the texts from WierszKorektyCeny, because
    // Odswiez places those by position.
    grid = SiatkaWierszy(this, {tekstEdytora("sKorektaPZBrColNazwa", "Nazwa artykułu"),
                                tekstEdytora("sKorektaPZBrColIloscPrzed", "Ilość przed"),
                                tekstEdytora("sKorektaPZBrColIloscPo", "Ilość po"),
                                tekstEdytora("sKorektaPZBrColCenaPrzed", "Cena przed"),
                                tekstEdytora("sKorektaPZBrColCenaPo", "Cena po"),
                                tekstEdytora("sKorektaPZBrColWartPrzed", "Wartość przed"),
                                tekstEdytora("sKorektaPZBrColWartPo", "Wartość po")});
    centruj(grid);
    lbPoz->setBuddy(grid);
    l->addWidget(grid, 1);

    auto *dol = new QHBoxLayout;
    btnEdytuj = PrzyciskKlawisza(tekstEdytora("sKorektaPZBtnEdytujPozycje", "&Edytuj pozycję"), this, QKeySequence(Qt::Key_F4));
    btnDodaj = PrzyciskKlawisza(tekstEdytora("sKorektaPZBtnDodajPozycje", "&Dodaj pozycję"), this);
    btnUsun = PrzyciskKlawisza(tekstEdytora("sKorektaPZBtnUsunPozycje", "&Usuń pozycję"), this);
    btnPokaz = PrzyciskKlawisza(tekstEdytora("sKorektaPZBtnPokazOryginal", "&Pokaż oryginał"), this, QKeySequence(Qt::Key_F3));
    btnZatwierdz = PrzyciskKlawisza(MainTexts().sZatwierdz, this, QKeySequence(Qt::Key_F2));
    btnAnuluj = PrzyciskKlawisza(MainTexts().sAnuluj, this);
    for (QPushButton *b : {btnEdytuj, btnDodaj, btnUsun, btnPokaz})
        dol->addWidget(b);
    dol->addStretch();
    dol->addWidget(btnZatwierdz);
    dol->addWidget(btnAnuluj);
    l->addLayout(dol);
    connect(btnEdytuj, &QPushButton::clicked, this, &TfKorektaPZ::EdytujPozycje);
    connect(btnPokaz, &QPushButton::clicked, this, &TfKorektaPZ::PokazOryginal);
    connect(btnZatwierdz, &QPushButton::clicked, this, &TfKorektaPZ::Zatwierdz);
    connect(btnAnuluj, &QPushButton::clicked, this, &TfKorektaPZ::reject);
    connect(grid, &QTableWidget::cellDoubleClicked, this, [this] { EdytujPozycje(); });
    // The filter sees the keys before the grid does, which lets Enter open the current line.
    grid->installEventFilter(this);
    // With this policy the menu is made of the grid's own actions, so the one added below is its
    // whole content.
    grid->setContextMenuPolicy(Qt::ActionsContextMenu);
    auto *akcja = new QAction(btnEdytuj->text(), grid);
    connect(akcja, &QAction::triggered, this, &TfKorektaPZ::EdytujPozycje);
    grid->addAction(akcja);

    if (m_k.Otwarta())
        m_przed = PozycjePrzedKorekta(m_k.Sesja(), m_k.Naglowek().DotyczyDokID);
    SetData(true, false);
    Odswiez();
    if (grid->rowCount() > 0)
        grid->selectRow(0);
    resize(900, 480);
}

// Without edycja the dialog is a plain view, and Cancel becomes Close. The add and delete buttons
// need both flags, so (true, false) allows lines to be changed but hides those two.
void TfKorektaPZ::SetData(bool edycja, bool dodawanie)
{
    m_edycja = edycja;
    btnEdytuj->setEnabled(edycja);
    btnZatwierdz->setEnabled(edycja);
    for (QPushButton *b : {btnDodaj, btnUsun}) {
        b->setVisible(edycja && dodawanie);
        b->setEnabled(edycja && dodawanie);
    }
    btnAnuluj->setText(edycja ? MainTexts().sAnuluj : MainTexts().sZamknij);
}

void TfKorektaPZ::Odswiez()
{
    // With no correction open an empty list takes its place; the const reference keeps the
    // temporary alive to the end of the method.
    const QList<db::TRecPozDokPrzych> &po = m_k.Otwarta() ? m_k.Pozycje() : QList<db::TRecPozDokPrzych>{};
    grid->setRowCount(int(po.size()));
    for (int i = 0; i < po.size(); ++i) {
        // Made afresh for each row, so a line without a counterpart shows default "before" values
        // and not those of the previous row. The match goes by ID, since the two lists need not
        // share an order.
        TPozycjaPrzedKorekta przed;
        for (const TPozycjaPrzedKorekta &p : std::as_const(m_przed))
            if (p.ID == po.at(i).ID)
                przed = p;
        const QStringList w = WierszKorektyCeny(przed, po.at(i));
        // Column 0 is the name; the flag is true for the number columns after it. The grid takes
        // ownership of the cell and deletes the one it replaces.
        for (int k = 0; k < w.size(); ++k)
            grid->setItem(i, k, KomorkaSiatki(w.at(k), k > 0));
    }
    grid->resizeColumnsToContents();
    // The name takes the width that is left over after the number columns have been fitted to
    // their contents.
    grid->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
}

void TfKorektaPZ::EdytujPozycje()
{
    // Enter, a double click and the menu action get here without the button, so disabling the
    // button alone would not stop them.
    if (!m_edycja)
        return;
    const int w = BiezacyWiersz(grid);
    // The grid is rebuilt only when the logic reports a changed line, and the same row is then
    // selected again.
    if (m_logika.EdytujPozycje(w)) {
        Odswiez();
        grid->selectRow(w);
    }
}

void TfKorektaPZ::PokazOryginal()
{
    // DotyczyDokID is the receipt being corrected, so this shows the original and not the
    // correction.
    if (m_k.Otwarta())
        m_k.Pokaz(m_k.Naglowek().DotyczyDokID);
}

void TfKorektaPZ::Zatwierdz()
{
    if (!m_edycja)
        return;
    // The logic decides on the header data; after a refusal the dialog stays open and keeps
    // everything typed.
    if (m_logika.Zatwierdz(dtWyst->dateTime(), dtWplyw->dateTime(), dtPlatnosc->dateTime(), edNrDokZak->text(),
                           cbForma->currentData().toInt()))
        accept();
}

bool TfKorektaPZ::eventFilter(QObject *obj, QEvent *event)
{
    if (obj == grid && event->type() == QEvent::KeyPress) {
        const int klawisz = static_cast<QKeyEvent *>(event)->key();
        // Qt has separate codes for the main Enter key and the one on the keypad. Returning true
        // ends the event here, so it does not travel on to a default button of the dialog.
        if (klawisz == Qt::Key_Return || klawisz == Qt::Key_Enter) {
            EdytujPozycje();
            return true;
        }
    }
    return QDialog::eventFilter(obj, event);
}

// Cancel, Escape and the window's close button all end up here, so the logic can keep the dialog
// open whichever of them was used.
void TfKorektaPZ::reject()
{
    if (m_logika.MoznaZamknac())
        QDialog::reject();
}

bool TWidokKorektyCenyPZ::EdytujPozycje(db::TRecPozDokPrzych &poz)
{
    // The line record is looked up among the lines of its receipt to get the name, the article
    // type and the decimals. If no ID matches, the defaults of the struct are used.
    TPozycjaPrzedKorekta towar;
    for (const TPozycjaPrzedKorekta &p : PozycjePrzedKorekta(m_db, poz.NaglDokPrzychID))
        if (p.ID == poz.ID)
            towar = p;
    TfKorektaPZPoz d(m_okno);
    // TypPozTow 1 is passed on as the fuel flag, which also decides the decimals of the quantity.
    d.SetData(poz, towar.Nazwa, towar.TypPozTow == 1, towar.DecNum);
    if (Modalnie(d) != QDialog::Accepted)
        return false;
    // poz is written only after OK, so a cancelled dialog leaves the line as it was.
    d.GetData(poz);
    return true;
}

void TWidokKorektyCenyPZ::Informacja(const QString &tekst)
{
    prompt().message(PromptParent(m_okno.data()), Prompt::Information, QStringLiteral("Informacja"), tekst, Prompt::Ok);
}

// Only Yes gives true; any other way of leaving the box counts as a refusal.
bool TWidokKorektyCenyPZ::Pytanie(const QString &tekst)
{
    return prompt().message(PromptParent(m_okno.data()), Prompt::Question, QStringLiteral("Pytanie"), tekst,
                            Prompt::Yes | Prompt::No)
           == Prompt::Yes;
}

bool TWidokKorektyCenyPZ::EdytujKorekte(TKorektaCenyPZ &kontroler)
{
    TfKorektaPZ d(kontroler, m_okno);
    d.SetData(true, false);
    return Modalnie(d) == QDialog::Accepted;
}

// Only the ID of the header is used. The lines passed in are ignored, because the document is read
// again from storage.
void TWidokKorektyCenyPZ::PokazDokument(const db::TRecNaglDokPrzych &naglowek, const QList<db::TRecPozDokPrzych> &)
{
    // The stored receipt as the document view reads it, with its names.
    db::TManagerStorageAccess pula;
    OldObjectPtr<sales::TeDostawa> dok(new sales::TeDostawa(pula));
    dok->InitID(naglowek.ID);
    TfDokPrzych okno(DaneDokPrzych(*dok, m_db, StationVars().Rodzaj), m_okno);
    Modalnie(okno);
}

// The controller is built with m_widok, so the view has to be a member declared ahead of it. The
// environment passes through zOknemCzekania on its way in.
TfKorPZ::TfKorPZ(const QSqlDatabase &db, TKorektaCenyPZSrodowisko srodowisko, QWidget *parent)
    : QWidget(parent), m_widok(db, this),
      m_kontroler(std::make_unique<TKorektaCenyPZ>(db, m_widok, zOknemCzekania(std::move(srodowisko))))
{
    // Closing the window deletes it, so it has to be created with new, and a pointer to it is not
    // valid afterwards.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(tekstListy("sKorPZCap", "Korekty dokumentów PZ"));
    auto *l = new QVBoxLayout(this);
    auto *gora = new QHBoxLayout;
    auto *lbSzukaj = new QLabel(QStringLiteral("Szukaj"), this);
    edSzukaj = new QLineEdit(this);
    lbSzukaj->setBuddy(edSzukaj);
    gora->addWidget(lbSzukaj);
    gora->addWidget(edSzukaj, 1);
    l->addLayout(gora);
    auto *lbDok = new QLabel(tekstListy("sKorPZDokumentyPrzychodu", "&DokumentyPrzychodu"), this);
    l->addWidget(lbDok);
    grid = SiatkaWierszy(this, {tekstListy("sKorPZBrColNrDok", "Nr dok."), tekstListy("sKorPZBrColData", "Data"),
                                tekstListy("sKorPZBrColStanDok", "Stan dok."),
                                tekstListy("sKorPZBrColDostawca", "Dostawca")});
    centruj(grid);
    lbDok->setBuddy(grid);
    grid->installEventFilter(this);
    l->addWidget(grid, 1);

    auto *dol = new QHBoxLayout;
    btnKorekta = PrzyciskKlawisza(tekstListy("sKorPZKorekta", "&Korekta"), this, QKeySequence(Qt::Key_F4));
    btnPokaz = PrzyciskKlawisza(QStringLiteral("Pokaż dane"), this, QKeySequence(Qt::Key_F3));
    btnZamknij = PrzyciskKlawisza(MainTexts().sZamknij, this, QKeySequence(Qt::Key_Escape));
    auto *anuluj = new QAction(tekstListy("sKorPZAnulujKor", "&Anuluj dok."), this);
    anuluj->setShortcut(QKeySequence(Qt::Key_F8));
    // F8 works while the focus is in this window or in one of its children. The action has no
    // button, so addAction is what makes the key active.
    anuluj->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    addAction(anuluj);
    dol->addWidget(btnKorekta);
    dol->addWidget(btnPokaz);
    dol->addStretch();
    dol->addWidget(btnZamknij);
    l->addLayout(dol);
    connect(btnKorekta, &QPushButton::clicked, this, &TfKorPZ::Korekta);
    connect(btnPokaz, &QPushButton::clicked, this, &TfKorPZ::Pokaz);
    connect(anuluj, &QAction::triggered, this, &TfKorPZ::Anuluj);
    connect(btnZamknij, &QPushButton::clicked, this, &QWidget::close);
    connect(grid, &QTableWidget::cellDoubleClicked, this, [this] { Korekta(); });
    connect(edSzukaj, &QLineEdit::textChanged, this, &TfKorPZ::szukaj);
    grid->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(grid, &QWidget::customContextMenuRequested, this, [this, anuluj](const QPoint &p) {
        QMenu m(this);
        m.addAction(btnKorekta->text(), this, &TfKorPZ::Korekta);
        m.addAction(btnPokaz->text(), this, &TfKorPZ::Pokaz);
        m.addAction(anuluj);
        // A scroll area reports the position in the coordinates of its viewport. Mapping it from
        // the grid itself would shift the menu by the height of the header.
        m.exec(grid->viewport()->mapToGlobal(p));
    });
    resize(760, 520);
    setWindowState(windowState() | Qt::WindowMaximized);

    // Done before the first Odswiez, so that the list already shows the states this step may have
    // changed. With no TRegAccess it is skipped.
    if (TRegAccess *reg = m_kontroler->Globalne())
        BlokujPZPoTerminie(db, *reg, m_kontroler->Zegar());
    Odswiez();
}

// Defined here, where TKorektaCenyPZ is a complete type, as the unique_ptr needs in order to
// delete it.
TfKorPZ::~TfKorPZ() = default;

void TfKorPZ::Odswiez()
{
    // Taken before m_lista is replaced, because DokPrzychID looks up the current row in the old
    // list. The ID and not the row is remembered: if receipt 57 moves from row 4 to row 5, row 5
    // gets selected.
    const qint32 biezacy = DokPrzychID();
    m_lista = PZDoWyboru(m_kontroler->Sesja(), DostepDoDokumentowOd());
    grid->setRowCount(int(m_lista.size()));
    // The first row is the fallback when the earlier receipt is gone or nothing was selected; with
    // an empty list -1 selects nothing.
    int zaznacz = m_lista.isEmpty() ? -1 : 0;
    for (int i = 0; i < m_lista.size(); ++i) {
        const TPZDoWyboru &p = m_lista.at(i);
        grid->setItem(i, 0, KomorkaSiatki(p.NrDok));
        grid->setItem(i, 1, KomorkaSiatki(p.Data.date().toString(QStringLiteral("yyyy-MM-dd"))));
        grid->setItem(i, 2, KomorkaSiatki(StanKolumnyPZ(p.StanDokumentu)));
        grid->setItem(i, 3, KomorkaSiatki(p.Nazwa));
        if (p.ID == biezacy)
            zaznacz = i;
    }
    grid->resizeColumnsToContents();
    grid->horizontalHeader()->setStretchLastSection(true);
    if (zaznacz >= 0)
        grid->selectRow(zaznacz);
}

// Grid rows and m_lista run in parallel, so the row is an index into the list. 0 means that no
// receipt is selected, and the callers test for it.
qint32 TfKorPZ::DokPrzychID() const
{
    const int w = BiezacyWiersz(grid);
    return w >= 0 && w < m_lista.size() ? m_lista.at(w).ID : 0;
}

// Runs the operation at once, so lambdas may capture locals by reference. Anything derived from
// std::exception is logged and shown, and the caller then goes on as after a success.
void TfKorPZ::wykonaj(const std::function<void()> &operacja)
{
    try {
        operacja();
    } catch (const std::exception &e) {
        const QString tekst = QString::fromUtf8(e.what());
        WriteLogFile(QStringLiteral("KorektaPZ.log"), tekst);
        prompt().message(PromptParent(this), Prompt::Critical, QStringLiteral("Błąd"), tekst, Prompt::Ok);
    }
}

void TfKorPZ::Korekta()
{
    const int w = BiezacyWiersz(grid);
    if (w < 0 || w >= m_lista.size())
        return;
    // A copy, so the data stays valid even if m_lista is read again while the dialogs of the
    // correction are open.
    const TPZDoWyboru p = m_lista.at(w);
    wykonaj([this, &p] {
        KorektaZListy(*m_kontroler, p.ID, p.StanDokumentu, p.Data, m_kontroler->Globalne(), m_kontroler->Zegar());
    });
    // Read again whatever the outcome, since even a cancelled or failed correction may have left
    // the receipt in another state.
    Odswiez();
}

void TfKorPZ::Pokaz()
{
    // Viewing goes by the ID alone and, unlike the correction and the cancelling, does not read
    // the list again.
    if (const qint32 id = DokPrzychID())
        wykonaj([this, id] { m_kontroler->Pokaz(id); });
}

void TfKorPZ::Anuluj()
{
    const qint32 id = DokPrzychID();
    if (id == 0)
        return;
    // The ID is captured by value before the call; the list is read again afterwards, also when
    // the cancelling failed.
    wykonaj([this, id] { m_kontroler->Anuluj(id); });
    Odswiez();
}

void TfKorPZ::szukaj(const QString &tekst)
{
    // Runs at each change of the search text, over the grid and the list that is its row-by-row
    // counterpart.
    SzukajPZ(grid, m_lista, tekst);
}

bool TfKorPZ::eventFilter(QObject *obj, QEvent *event)
{
    if (obj == grid && event->type() == QEvent::KeyPress) {
        const int klawisz = static_cast<QKeyEvent *>(event)->key();
        if (klawisz == Qt::Key_Return || klawisz == Qt::Key_Enter) {
            Korekta();
            return true;
        }
        // The period cancels the document just as F8 does, but only from the grid: typed in the
        // search box it stays an ordinary character.
        if (klawisz == Qt::Key_Period) {
            Anuluj();
            return true;
        }
    }
    return QWidget::eventFilter(obj, event);
}

} // namespace vask::purchases
