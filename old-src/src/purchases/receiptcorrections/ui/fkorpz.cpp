/*
 * Runs the windows for returning goods to a supplier as a thin layer over logic objects. The
 * chooser window takes over the engine and lists receipts; the correction form works on a
 * reference to that same engine, so it must not outlive the chooser. ZainstalujOknaKorektyPZ
 * registers the factories through which the engine opens both windows and the reason dialog. In
 * the form, each line action goes to the logic together with the Edytor callback, and the returns
 * grid is then redrawn from the logic's list. The document fields travel to the logic only on
 * confirmation. Grid rows are matched to list entries by index, so a list and its grid must be
 * refilled together.
 */
#include "purchases/receiptcorrections/ui/fkorpz.h"

#include "core/settings/multilangman.h"
#include "core/ui/fwaitingwindow.h"
#include "core/ui/numericedit.h"
#include "core/ui/tablegrid.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShortcut>
#include <QSplitter>
#include <QTableWidget>
#include <QVBoxLayout>

namespace vask::purchases {

// The shortcut belongs to the parent, not the button, so it works while the focus is in a grid or
// an edit. It goes through click(), which a disabled button ignores, so the key obeys the same
// rule as the mouse. Two buttons in one window must not share a key: Qt then reports the shortcut
// as ambiguous and activated is not emitted.
QPushButton *PrzyciskKlawisza(const QString &tekst, QWidget *parent, const QKeySequence &klawisz)
{
    auto *b = new QPushButton(tekst, parent);
    if (!klawisz.isEmpty()) {
        auto *s = new QShortcut(klawisz, parent);
        QObject::connect(s, &QShortcut::activated, b, &QPushButton::click);
    }
    return b;
}

QDateTimeEdit *PoleDatyCzasu(QWidget *parent, const QDateTime &wartosc)
{
    auto *d = new QDateTimeEdit(wartosc, parent);
    d->setCalendarPopup(true);
    d->setDisplayFormat(QStringLiteral("yyyy-MM-dd HH:mm"));
    return d;
}

// Returns -1 when nothing is selected and the grid has no current cell, so a caller that indexes a
// list with the result has to check it first. The selection is asked before the current row
// because the two can differ.
int BiezacyWiersz(const QTableWidget *g)
{
    const QList<QTableWidgetItem *> s = g->selectedItems();
    return s.isEmpty() ? g->currentRow() : s.first()->row();
}

// Only the cancel button is connected here. The confirm button is returned unconnected so that a
// dialog can check its input before accepting, as TfKorPZEd does, or accept at once, as
// TfPrzyczyna does. Enter triggers the confirm button because it is the default.
QPushButton *PrzyciskiZatwierdzAnuluj(QDialog *d, QBoxLayout *l)
{
    const TMainTexts mt = MainTexts();
    auto *dol = new QHBoxLayout;
    auto *ok = new QPushButton(mt.sZatwierdz, d);
    auto *anuluj = new QPushButton(mt.sAnuluj, d);
    ok->setDefault(true);
    dol->addStretch();
    dol->addWidget(ok);
    dol->addWidget(anuluj);
    l->addLayout(dol);
    QObject::connect(anuluj, &QPushButton::clicked, d, &QDialog::reject);
    return ok;
}

TfKorPZWybPZ::TfKorPZWybPZ(std::unique_ptr<TKorPZ> engine, QWidget *parent)
    : QWidget(parent), m_wybor(std::move(engine))
{
    const TKorPZTeksty &t = m_wybor.Teksty();
    const TMainTexts mt = MainTexts();
    setWindowTitle(t.WybCap);
    auto *l = new QVBoxLayout(this);
    auto *gora = new QHBoxLayout;
    auto *lbSzukaj = new QLabel(t.WybLabSzukaj, this);
    edSzukaj = new QLineEdit(this);
    lbSzukaj->setBuddy(edSzukaj);
    gora->addWidget(lbSzukaj);
    gora->addWidget(edSzukaj, 1);
    l->addLayout(gora);
    auto *lbDok = new QLabel(t.WybLabDokumenty, this);
    l->addWidget(lbDok);
    grid = SiatkaWierszy(this, {t.WybColNrDok, t.WybColData, t.WybColDostawca});
    lbDok->setBuddy(grid);
    l->addWidget(grid, 1);
    auto *dol = new QHBoxLayout;
    dol->addStretch();
    btnWybierz = PrzyciskKlawisza(mt.sWybierz, this);
    btnAnuluj = PrzyciskKlawisza(mt.sAnuluj, this, QKeySequence(Qt::Key_Escape));
    dol->addWidget(btnWybierz);
    dol->addWidget(btnAnuluj);
    l->addLayout(dol);
    connect(btnWybierz, &QPushButton::clicked, this, &TfKorPZWybPZ::Wybierz);
    connect(btnAnuluj, &QPushButton::clicked, this, &QWidget::close);
    connect(grid, &QTableWidget::cellDoubleClicked, this, [this] { Wybierz(); });
    connect(edSzukaj, &QLineEdit::textChanged, this, &TfKorPZWybPZ::szukaj);
    resize(760, 520);
    // The size set just before is the one the window returns to when the user leaves the maximized
    // state.
    setWindowState(windowState() | Qt::WindowMaximized);

    // This step comes before the first Odswiez so that the list is read after whatever it changes.
    // It is skipped when the engine has no Globalne().
    TKorPZ &k = m_wybor.Silnik();
    if (TRegAccess *reg = k.Globalne())
        BlokujPZPoTerminie(k.Sesja(), *reg, k.Zegar());
    Odswiez();
}

TfKorPZWybPZ::~TfKorPZWybPZ()
{
    // A correction form left open (the program closing) goes first: it
    // uses the engine this window frees.
    for (QWidget *w : QApplication::allWidgets())
        if (auto *f = qobject_cast<TfKorPZIlosc *>(w); f && &f->Logika().Silnik() == &m_wybor.Silnik())
            delete f;
}

// Row i of the grid shows m_lista.at(i), and DokPrzychID and Wybierz depend on that, so the grid
// must not be sorted or filtered on its own. A non-empty list starts with row 0 selected, which
// lets the user choose at once; an empty one leaves no row.
void TfKorPZWybPZ::Odswiez()
{
    m_lista = PZDoWyboru(m_wybor.Silnik().Sesja(), DostepDoDokumentowOd());
    grid->setRowCount(int(m_lista.size()));
    for (int i = 0; i < m_lista.size(); ++i) {
        const TPZDoWyboru &p = m_lista.at(i);
        grid->setItem(i, 0, KomorkaSiatki(p.NrDok, true));
        grid->setItem(i, 1, KomorkaSiatki(p.Data.date().toString(QStringLiteral("yyyy-MM-dd"))));
        grid->setItem(i, 2, KomorkaSiatki(p.Nazwa));
    }
    grid->resizeColumnsToContents();
    grid->horizontalHeader()->setStretchLastSection(true);
    if (!m_lista.isEmpty())
        grid->selectRow(0);
}

// An empty text is refused first because each number starts with it, and clearing the field would
// otherwise jump to row 0. For numbers "PZ/10" and "PZ/12", typing "pz/1" selects the first and
// "pz/12" the second. Without a match the selection stays where it was. The list must be the one
// the grid was filled from, in the same order.
void SzukajPZ(QTableWidget *g, const QList<TPZDoWyboru> &lista, const QString &tekst)
{
    if (tekst.isEmpty())
        return;
    for (int i = 0; i < lista.size(); ++i)
        if (lista.at(i).NrDok.startsWith(tekst, Qt::CaseInsensitive)) {
            g->selectRow(i);
            g->scrollToItem(g->item(i, 0));
            return;
        }
}

void TfKorPZWybPZ::szukaj(const QString &tekst)
{
    SzukajPZ(grid, m_lista, tekst);
}

qint32 TfKorPZWybPZ::DokPrzychID() const
{
    const int w = BiezacyWiersz(grid);
    return w >= 0 && w < m_lista.size() ? m_lista.at(w).ID : 0;
}

// Serves both the button and a double click. Without a valid row it does nothing, so an empty list
// needs no disabled button.
void TfKorPZWybPZ::Wybierz()
{
    const int w = BiezacyWiersz(grid);
    if (w < 0 || w >= m_lista.size())
        return;
    m_wybor.Wybierz(m_lista.at(w));
}

// The delete-on-close attribute is set only after the logic has agreed to close. A refused close
// therefore leaves the window and its engine alive; an accepted one makes Qt delete the window
// after this event, and the engine goes with it.
void TfKorPZWybPZ::closeEvent(QCloseEvent *event)
{
    if (!m_wybor.MoznaZamknac()) {
        event->ignore();
        return;
    }
    setAttribute(Qt::WA_DeleteOnClose);
    QWidget::closeEvent(event);
}

// The receipt is fixed at construction from the engine's current DokPrzychID. Labels and the batch
// grid are filled once from the logic, while the returns grid is rebuilt after each action. The
// form deletes itself on closing but leaves the engine alone, since it only holds a reference.
TfKorPZIlosc::TfKorPZIlosc(TKorPZ &engine, QWidget *parent)
    : QWidget(parent), m_logika(engine, engine.DokPrzychID())
{
    setAttribute(Qt::WA_DeleteOnClose);
    const TKorPZTeksty &t = m_logika.Teksty();
    const TMainTexts mt = MainTexts();
    setWindowTitle(t.IlCap);
    // Nowy and Edytuj pass this callback to the logic, which supplies the name, the type, the
    // quantity and its upper limit. An empty result means that the user cancelled. It captures
    // this, so it must not be kept longer than the form.
    Edytor = [this](const QString &nazwa, qint32 typ, Currency ilosc, Currency max, qint32 dec) {
        return EdytujPozycjeZwrotu(this, nazwa, typ, ilosc, max, dec);
    };

    auto *l = new QVBoxLayout(this);
    auto *naglowek = new QFormLayout;
    lbNrDostawy = new QLabel(m_logika.NrDostawy(), this);
    lbDostawca = new QLabel(m_logika.Dostawca(), this);
    naglowek->addRow(t.IlLabNrDostawy, lbNrDostawy);
    naglowek->addRow(t.IlLabDostawca, lbDostawca);
    l->addLayout(naglowek);

    m_splitter = new QSplitter(Qt::Vertical, this);
    gridPZ = SiatkaWierszy(m_splitter, {QStringLiteral("Lp"), t.IlColNazwa, t.IlColIloscPocz, t.IlColNaMag});
    gridZwrot = SiatkaWierszy(m_splitter, {t.IlColKorNazwa, t.IlColKorIlosc});
    m_splitter->addWidget(gridPZ);
    m_splitter->addWidget(gridZwrot);
    l->addWidget(m_splitter, 1);
    const QList<TPozPZDoKorekty> &poz = m_logika.PozycjePZ();
    gridPZ->setRowCount(int(poz.size()));
    for (int i = 0; i < poz.size(); ++i) {
        const TPozPZDoKorekty &p = poz.at(i);
        gridPZ->setItem(i, 0, KomorkaSiatki(QString::number(p.LP), true));
        gridPZ->setItem(i, 1, KomorkaSiatki(p.NAZWA));
        gridPZ->setItem(i, 2, KomorkaSiatki(IloscTekst(p.ILOSC, p.TYPPOZTOW, p.DecNum), true));
        gridPZ->setItem(i, 3, KomorkaSiatki(IloscTekst(p.NAMAGAZYNIE, p.TYPPOZTOW, p.DecNum), true));
    }
    gridPZ->resizeColumnsToContents();
    gridPZ->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    gridZwrot->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    if (!poz.isEmpty())
        gridPZ->selectRow(0);

    auto *dok = new QGroupBox(this);
    auto *f = new QFormLayout(dok);
    dtWyst = PoleDatyCzasu(dok, m_logika.DataWystDokZak);
    dtWplyw = PoleDatyCzasu(dok, m_logika.DataWplywuDokZak);
    dtPlatnosc = PoleDatyCzasu(dok, m_logika.DataPlatnosci);
    edNrDokZak = new QLineEdit(dok);
    edNrDokZak->setVisible(false);
    cbForma = new QComboBox(dok);
    // The ID is kept as item data because Zatwierdz reads it back through currentData(); the
    // position in the list has no meaning there. With no entries the result is 0.
    for (const TFormaPlatnosci &fp : m_logika.FormyPlatnosci())
        cbForma->addItem(fp.Nazwa, fp.ID);
    f->addRow(QStringLiteral("Data wyst. dok. zak"), dtWyst);
    f->addRow(QStringLiteral("Data wpływu dok. zak"), dtWplyw);
    f->addRow(QStringLiteral("Forma płatności"), cbForma);
    f->addRow(QStringLiteral("Data płatności"), dtPlatnosc);
    l->addWidget(dok);

    panelKategoria = new QGroupBox(QStringLiteral("Kategoria korekty"), this);
    auto *kl = new QHBoxLayout(panelKategoria);
    cbKategoria = new QComboBox(panelKategoria);
    for (const TKategoriaKorekty &k : m_logika.Kategorie())
        cbKategoria->addItem(k.Name, k.Id);
    kl->addWidget(cbKategoria);
    // Without categories the panel is hidden and the combo is empty, so its current index is -1
    // when Zatwierdz reads it.
    panelKategoria->setVisible(!m_logika.Kategorie().isEmpty());
    l->addWidget(panelKategoria);

    auto *dol = new QHBoxLayout;
    auto *btnNowy = PrzyciskKlawisza(mt.sNowy, this, QKeySequence(Qt::Key_F5));
    auto *btnEdytuj = PrzyciskKlawisza(mt.sEdytuj, this, QKeySequence(Qt::Key_F4));
    auto *btnUsun = PrzyciskKlawisza(mt.sUsun, this, QKeySequence(Qt::Key_F8));
    btnPrzyczyna = PrzyciskKlawisza(t.IlBtnPrzyczyna, this);
    btnPrzyczyna->setToolTip(QStringLiteral("Przyczyna wykonania korekty lub zwrotu do dosatwcy"));
    btnZatwierdz = PrzyciskKlawisza(mt.sZatwierdz, this, QKeySequence(Qt::Key_F2));
    btnAnuluj = PrzyciskKlawisza(mt.sAnuluj, this, QKeySequence(Qt::Key_Escape));
    for (QPushButton *b : {btnNowy, btnEdytuj, btnUsun, btnPrzyczyna})
        dol->addWidget(b);
    dol->addStretch();
    dol->addWidget(btnZatwierdz);
    dol->addWidget(btnAnuluj);
    l->addLayout(dol);
    connect(btnNowy, &QPushButton::clicked, this, &TfKorPZIlosc::Nowy);
    connect(btnEdytuj, &QPushButton::clicked, this, &TfKorPZIlosc::Edytuj);
    connect(btnUsun, &QPushButton::clicked, this, &TfKorPZIlosc::Usun);
    connect(btnPrzyczyna, &QPushButton::clicked, this, [this] { m_logika.Silnik().WprowadzPrzyczyne(); });
    connect(btnZatwierdz, &QPushButton::clicked, this, &TfKorPZIlosc::Zatwierdz);
    connect(btnAnuluj, &QPushButton::clicked, this, &QWidget::close);
    // The row in the signal is not needed: the first click of the pair has already selected it,
    // and Nowy asks the grid itself.
    connect(gridPZ, &QTableWidget::cellDoubleClicked, this, [this] { Nowy(); });
    resize(760, 620);
}

TfKorPZIlosc::~TfKorPZIlosc() = default;

// The row may be -1 and is handed on as it is; deciding what can be returned belongs to the logic.
// The returns are redrawn whether or not the editor was confirmed, so the grid cannot lag behind
// the list. Edytuj and Usun follow the same pattern on the lower grid.
void TfKorPZIlosc::Nowy()
{
    m_logika.Dodaj(BiezacyWiersz(gridPZ), Edytor);
    pokazZwroty();
}

void TfKorPZIlosc::Edytuj()
{
    m_logika.Edytuj(BiezacyWiersz(gridZwrot), Edytor);
    pokazZwroty();
}

void TfKorPZIlosc::Usun()
{
    m_logika.Usun(BiezacyWiersz(gridZwrot));
    pokazZwroty();
}

// Rebuilds the grid in list order, which Edytuj and Usun need because they send the row number as
// the position in the list. Lowering the row count drops leftover rows after a deletion, and
// setItem frees the cell it replaces.
void TfKorPZIlosc::pokazZwroty()
{
    const QList<TPozZwrotu> &z = m_logika.PozycjeZwrotu();
    gridZwrot->setRowCount(int(z.size()));
    for (int i = 0; i < z.size(); ++i) {
        gridZwrot->setItem(i, 0, KomorkaSiatki(z.at(i).PozTowNazwa));
        gridZwrot->setItem(i, 1, KomorkaSiatki(IloscTekst(z.at(i).Ilosc, z.at(i).TypPozTow, z.at(i).DecNum), true));
    }
    gridZwrot->resizeColumnToContents(1);
}

// The logic knows nothing of the edited dates, payment form or category until they are copied
// here, so this has to happen before Zapisz. The form closes only when Zapisz returns true;
// otherwise it stays open with the entries intact. The callback lets the logic decide when the
// waiting window appears and disappears.
void TfKorPZIlosc::Zatwierdz()
{
    m_logika.DataWystDokZak = dtWyst->dateTime();
    m_logika.DataWplywuDokZak = dtWplyw->dateTime();
    m_logika.DataPlatnosci = dtPlatnosc->dateTime();
    m_logika.NrDokZak = edNrDokZak->text();
    m_logika.FormaPlID = cbForma->currentData().toInt();
    m_logika.Kategoria = cbKategoria->currentIndex();
    const bool zamknij = m_logika.Zapisz([](bool on) {
        if (on)
            ShowWaitingWin(MainTexts().sProszeCzekac);
        else
            HideWaitingWin();
    });
    if (zamknij)
        close();
}

// The second half is computed as the remainder so that an odd height loses no pixel: 401 gives 200
// and 201. It runs on show and on each resize, so a divider moved by hand keeps its place only
// until the next of these.
void TfKorPZIlosc::polowa()
{
    const int h = m_splitter->height();
    m_splitter->setSizes({h / 2, h - h / 2});
}

void TfKorPZIlosc::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    polowa();
}

void TfKorPZIlosc::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    polowa();
}

TfKorPZEd::TfKorPZEd(QWidget *parent) : QDialog(parent)
{
    const TKorPZTeksty t = TKorPZTeksty::Wczytaj();
    setWindowTitle(t.EdCap);
    auto *v = new QVBoxLayout(this);
    auto *l = new QFormLayout;
    v->addLayout(l);
    edNazwa = new QLineEdit(this);
    edNazwa->setReadOnly(true);
    edNazwa->setMinimumWidth(280);
    edIlosc = new TNumericEdit(this);
    auto *lbIlosc = new QLabel(t.EdIloscZwracana, this);
    lbIlosc->setBuddy(edIlosc);
    l->addRow(t.EdNazwaArtykulu, edNazwa);
    l->addRow(lbIlosc, edIlosc);
    connect(PrzyciskiZatwierdzAnuluj(this, v), &QPushButton::clicked, this, &TfKorPZEd::Zatwierdz);
}

// Decimals and limits are set before the quantity, so the value arrives in an edit already
// configured for this line. The lower limit is 0 and the upper one comes from the caller.
void TfKorPZEd::SetData(const QString &PozTowNazwa, qint32 TypPozTow, Currency Ilosc, Currency maksimum, qint32 DecNum)
{
    edNazwa->setText(PozTowNazwa);
    edIlosc->setDecimals(MiejscaIlosci(TypPozTow, DecNum));
    edIlosc->setMinValue(0);
    edIlosc->setMaxValue(double(maksimum.toExtended()));
    edIlosc->setAsCurrency(Ilosc);
}

Currency TfKorPZEd::GetIlosc() const
{
    return edIlosc->AsCurrency();
}

// A value outside the limits shows a warning and leaves the dialog open for correction, so
// GetIlosc after an accepted dialog returns a checked quantity.
void TfKorPZEd::Zatwierdz()
{
    if (!edIlosc->IsValid()) {
        edIlosc->ShowWarning(QStringLiteral("Wielkość korekty"));
        return;
    }
    accept();
}

// An empty result stands for cancelling, which keeps it distinct from a confirmed quantity of 0.
std::optional<Currency> EdytujPozycjeZwrotu(QWidget *parent, const QString &nazwa, qint32 typPozTow, Currency ilosc,
                                            Currency max, qint32 decNum)
{
    TfKorPZEd d(parent);
    d.SetData(nazwa, typPozTow, ilosc, max, decNum);
    if (d.exec() != QDialog::Accepted)
        return std::nullopt;
    return d.GetIlosc();
}

TfPrzyczyna::TfPrzyczyna(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(TKorPZTeksty::Wczytaj().PrzyczynaCap);
    auto *l = new QVBoxLayout(this);
    mmPrzyczyna = new QPlainTextEdit(this);
    // QPlainTextEdit has no length limit of its own, so the text is cut after the change. Pasting
    // 300 characters calls setPlainText with the first 250, which emits textChanged again; the
    // nested call sees 250, not more than 250, and stops. The cursor is moved because setPlainText
    // puts it at the start.
    connect(mmPrzyczyna, &QPlainTextEdit::textChanged, this, [this] {
        const QString s = mmPrzyczyna->toPlainText();
        if (s.size() > 250) {
            mmPrzyczyna->setPlainText(s.left(250));
            mmPrzyczyna->moveCursor(QTextCursor::End);
        }
    });
    l->addWidget(mmPrzyczyna);
    connect(PrzyciskiZatwierdzAnuluj(this, l), &QPushButton::clicked, this, &QDialog::accept);
    resize(420, 220);
}

// Before exec() and after cancelling, result() is Rejected, so edits that were not confirmed never
// leave the dialog.
QString TfPrzyczyna::Przyczyna() const
{
    return result() == QDialog::Accepted ? mmPrzyczyna->toPlainText() : m_przed;
}

void TfPrzyczyna::SetPrzyczyna(const QString &v)
{
    m_przed = v;
    mmPrzyczyna->setPlainText(v);
}

// The hooks stay in the engine's static functions after this call returns, so pokaz is captured by
// value. The chooser receives ownership of the engine, the form only a reference. Both are created
// without a parent and handed to pokaz for showing, and they free themselves when closed.
void ZainstalujOknaKorektyPZ(const std::function<void(QWidget *window, const QString &key)> &pokaz)
{
    TKorPZ::OknoWyboru() = [pokaz](std::unique_ptr<TKorPZ> engine) {
        pokaz(new TfKorPZWybPZ(std::move(engine)), QStringLiteral("acKorektaPZ"));
    };
    TKorPZ::OknoKorekty() = [pokaz](TKorPZ &engine) {
        pokaz(new TfKorPZIlosc(engine), QStringLiteral("KorektaPZIlosc"));
    };
    // The reason dialog is modal and lives on the stack. Cancelling gives an empty optional, which
    // the engine can tell apart from a confirmed blank text.
    TKorPZ::OknoPrzyczyny() = [](const QString &przyczyna) -> std::optional<QString> {
        TfPrzyczyna d;
        d.SetPrzyczyna(przyczyna);
        if (d.exec() != QDialog::Accepted)
            return std::nullopt;
        return d.Przyczyna();
    };
}

} // namespace vask::purchases
