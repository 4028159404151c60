/*
 * Runs the browser of receipt documents: a grid of headers, below it the lines and corrections of
 * the current one, and a column of filters and actions. A change of list or filter goes through
 * Wczytaj, which copies the controls into the logic's Filtr, adapts the visible controls and
 * redraws. Document actions go through wykonaj, which passes the current row, reports a failure
 * and then reloads with Odswiez, keeping the selection. When an action needs input, the logic
 * calls back into TWidokPrzegDokPrzych, which answers with modal dialogs. Row numbers index the
 * logic's document list, so the grid must be redrawn after each reload of that list.
 */
#include "purchases/receiptcorrections/ui/fprzegdokprzych.h"

#include "purchases/receiptcorrections/ui/fedycjapz.h"
#include "purchases/receiptcorrections/ui/fkorpz.h"

#include "contractors/ui/fwybkontrah.h"
#include "core/log/debugut.h"
#include "core/settings/multilangman.h"
#include "core/settings/stationvars.h"
#include "core/ui/numericeditlogic.h"
#include "core/ui/prompt.h"
#include "core/ui/tablegrid.h"
#include "core/util/oldobject.h"
#include "db/sql/sqlquery.h"
#include "db/storage/managerstorageaccess.h"
#include "purchases/receipts/ui/fdokprzych.h"
#include "purchases/receipts/ui/widokwydrukuprzych.h"
#include "sales/doctexts.h"
#include "sales/edostawa.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDesktopServices>
#include <QFont>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QSplitter>
#include <QTableWidget>
#include <QVBoxLayout>

namespace vask::purchases {

namespace {

// The header grid's fixed columns.
enum Kolumna {
    // The order must match the column titles passed to SiatkaWierszy in the constructor. kKolumn
    // has to stay last, because it is the number of columns and the size of the cell array in
    // pokazNaglowki.
    kTr, kNrDok, kData, kStan, kObcyNr, kWartSprz, kWartZak, kDostawca, kID, kTypDok, kOpis, kNrZamSAP, kAkcyza,
    kDataWyst, kAdresURL, kURL, kKategoria, kKolumn
};

// A missing amount gives an empty cell, so it is not mistaken for a real amount of zero.
QString kwota(const std::optional<Currency> &c, int miejsca)
{
    return c ? numtext::formatCurrency(*c, numtext::displayMask(miejsca)) : QString();
}

QString maska(Currency c, int miejsca)
{
    return numtext::formatCurrency(c, numtext::displayMask(miejsca));
}

} // namespace

// A set Pole replaces the input box entirely. An empty optional means cancelled, while an empty
// string is a confirmed blank value, and callers must keep the two apart.
std::optional<QString> TWidokPrzegDokPrzych::Wprowadz(const QString &tytul, const QString &etykieta,
                                                      const QString &wartosc)
{
    if (Pole)
        return Pole(tytul, etykieta, wartosc);
    bool ok = false;
    const QString t = QInputDialog::getText(m_okno, tytul, etykieta, QLineEdit::Normal, wartosc, &ok);
    if (!ok)
        return std::nullopt;
    return t;
}

// The picker opens on the current supplier, so confirming without a change returns the same ID.
// Cancelling gives an empty optional rather than an ID of 0.
std::optional<qint32> TWidokPrzegDokPrzych::WybierzDostawce(qint32 biezacy)
{
    contractors::TFWybKontrah picker(m_okno, m_db);
    picker.SetRodzKontr(1, 0, false);
    picker.SetKontrahID(biezacy);
    if (Modalnie(picker) != QDialog::Accepted)
        return std::nullopt;
    return picker.KontrahID();
}

// Returns true only after the dialog was confirmed. When SetPDPID refuses the line, the window is
// not opened at all and the result is the same false as for cancelling. The label is appended to
// the title so that the user sees what is being edited.
bool TWidokPrzegDokPrzych::EdytujCene(qint32 liniaID, const QString &etykieta)
{
    TfEdycjaCeny d(m_db, {}, m_okno);
    if (!d.SetPDPID(liniaID))
        return false;
    d.setWindowTitle(d.windowTitle() + QStringLiteral(" - ") + etykieta);
    return Modalnie(d) == QDialog::Accepted;
}

// Works like EdytujCene: a line refused by SetData ends the call before any window appears, and
// false covers both that case and cancelling.
bool TWidokPrzegDokPrzych::EdytujIlosc(qint32 liniaID, const QString &etykieta)
{
    TFEdycjaIlosci d(m_db, {}, m_okno);
    if (!d.SetData(liniaID))
        return false;
    d.setWindowTitle(d.windowTitle() + QStringLiteral(" - ") + etykieta);
    return Modalnie(d) == QDialog::Accepted;
}

std::optional<int> TWidokPrzegDokPrzych::TypDostawy(int biezacy)
{
    TFTypDost d(m_okno);
    d.SetTypDostawy(biezacy);
    if (Modalnie(d) != QDialog::Accepted)
        return std::nullopt;
    return d.GetTypDostawy();
}

void TWidokPrzegDokPrzych::EdytujDateZakupu(qint32 dokID, const QDateTime &biezaca)
{
    EdytujDateWystDokZak(m_okno, m_db, dokID, false, biezaca);
}

void TWidokPrzegDokPrzych::BlokadaModyfikacji()
{
    TFModPZ d(m_db, {}, m_okno);
    Modalnie(d);
}

// A correction is shown as a print preview, any other document in the receipt window. The document
// type plays no part in that choice; it is in the signature to match the one of Drukuj.
void TWidokPrzegDokPrzych::Pokaz(qint32 id, int typDok, bool korekta)
{
    if (korekta) {
        TWidokWydrukuPrzych widok(m_okno);
        TWydrukDokPrzych(widok).PodgladKorekty(id);
        return;
    }
    (void)typDok;
    // The storage access is declared before the document built on it, so it is destroyed after it.
    // InitID must come before DaneDokPrzych, which takes the window's data from this object.
    db::TManagerStorageAccess pula;
    OldObjectPtr<sales::TeDostawa> dok(new sales::TeDostawa(pula));
    dok->InitID(id);
    TfDokPrzych okno(DaneDokPrzych(*dok, m_db, StationVars().Rodzaj), m_okno);
    Modalnie(okno);
}

// Corrections have their own printout and need only the ID; for other documents the type is passed
// on to the printing function.
void TWidokPrzegDokPrzych::Drukuj(qint32 id, int typDok, bool korekta)
{
    if (korekta) {
        TWidokWydrukuPrzych widok(m_okno);
        TWydrukDokPrzych(widok).DrukujKorekte(id);
        return;
    }
    DrukujDokumentPrzychodu(m_okno, id, typDok);
}

// A set OtworzAdres takes the place of the system's handler, and its result is returned in the
// same way: whether the address was opened.
bool TWidokPrzegDokPrzych::OtworzURL(const QString &url)
{
    const QUrl adres(url);
    return OtworzAdres ? OtworzAdres(adres) : QDesktopServices::openUrl(adres);
}

// Builds the controls, gives them their starting values from the logic's Filtr and button
// settings, connects the signals and ends with one load. The logic receives m_widok, so its
// questions open as dialogs over this window. The window deletes itself when closed.
TfPrzegDokPrzych::TfPrzegDokPrzych(const QSqlDatabase &db, TPrzegDokPrzychSrodowisko srodowisko, QWidget *parent)
    : QWidget(parent), m_widok(db, this),
      m_logika(std::make_unique<TPrzegDokPrzych>(db, m_widok, std::move(srodowisko)))
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Przegląd dokumentów przychodu"));
    const TPrzyciskiPrzegladu &p = m_logika->Przyciski();
    auto *l = new QHBoxLayout(this);

    m_splitter = new QSplitter(Qt::Vertical, this);
    gridNaglowki = SiatkaWierszy(m_splitter,
                                 {QStringLiteral("Tr"), QStringLiteral("Nr dokumentu"), QStringLiteral("Data"),
                                  QStringLiteral("Stan"), QStringLiteral("Obcy nr dok. dost."),
                                  QStringLiteral("Wart. sprz. brutto"), QStringLiteral("Wart. zak. netto"),
                                  QStringLiteral("Dostawca"), QStringLiteral("ID"), QStringLiteral("Typ dokumentu"),
                                  QStringLiteral("Opis"), QStringLiteral("NrZamSAP"), QStringLiteral("Akcyza"),
                                  QStringLiteral("Data wyst. dok. zak."), QStringLiteral("Adres URL"),
                                  QStringLiteral("URL"), QStringLiteral("Kategoria korekty")});
    auto *dol = new QWidget(m_splitter);
    auto *dl = new QHBoxLayout(dol);
    dl->setContentsMargins(0, 0, 0, 0);
    // Created without columns because they depend on the chosen list; pokazLinie sets them on each
    // redraw.
    gridLinie = SiatkaWierszy(dol, {});
    panelKorekty = new QGroupBox(QStringLiteral("Korekty"), dol);
    auto *kl = new QVBoxLayout(panelKorekty);
    lstKorekty = new QListWidget(panelKorekty);
    kl->addWidget(lstKorekty);
    panelKorekty->setFixedWidth(150);
    dl->addWidget(gridLinie, 1);
    dl->addWidget(panelKorekty);
    m_splitter->addWidget(gridNaglowki);
    m_splitter->addWidget(dol);
    m_splitter->setStretchFactor(0, 1);
    m_splitter->setStretchFactor(1, 1);
    l->addWidget(m_splitter, 1);
    for (QTableWidget *g : {gridNaglowki, gridLinie})
        g->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);

    // The filter column on the right.
    auto *prawa = new QWidget(this);
    auto *pl = new QVBoxLayout(prawa);
    pl->setContentsMargins(0, 0, 0, 0);
    auto *gbLista = new QGroupBox(QStringLiteral("&Pokaż dokumenty"), prawa);
    auto *ll = new QVBoxLayout(gbLista);
    // The button's ID is its position in the titles, and Wczytaj passes it to UstawListe and
    // compares it with the lp constants. The order of the titles must therefore follow those
    // constants. The first button is checked so that the opening load has a list.
    rgLista = new QButtonGroup(this);
    const QStringList listy{QStringLiteral("dostawy"), QStringLiteral("korekty ceny"), QStringLiteral("korekty ilości"),
                            QStringLiteral("inne przychody"), QStringLiteral("MM+")};
    for (int i = 0; i < listy.size(); ++i) {
        auto *rb = new QRadioButton(listy.at(i), gbLista);
        rgLista->addButton(rb, i);
        ll->addWidget(rb);
    }
    rgLista->button(0)->setChecked(true);
    pl->addWidget(gbLista);

    auto *gbFiltr = new QGroupBox(QStringLiteral("&Filtruj"), prawa);
    auto *fl = new QVBoxLayout(gbFiltr);
    cbKontrahent = new QCheckBox(QStringLiteral("Kontrahent"), gbFiltr);
    panelKontrahent = new QWidget(gbFiltr);
    auto *kf = new QFormLayout(panelKontrahent);
    kf->setContentsMargins(0, 0, 0, 0);
    cmbKontrahent = new QComboBox(panelKontrahent);
    {
        // The ID after the name in the ordering gives suppliers of the same name a fixed sequence.
        // Each ID is stored as item data, from which Wczytaj takes the filter value.
        db::SqlQuery q(db, QStringLiteral("select id, nazwaskr from kontrahent where rodzaj in (1, 3, 5, 7)"
                                          " order by nazwaskr, id"));
        q.run();
        while (q.next())
            cmbKontrahent->addItem(q.text(QStringLiteral("nazwaskr")), qint32(q.integer(QStringLiteral("id"))));
    }
    kf->addRow(QStringLiteral("Ko&ntrahent"), cmbKontrahent);
    cbData = new QCheckBox(QStringLiteral("Data"), gbFiltr);
    cbData->setChecked(m_logika->Filtr.PoDacie);
    panelDaty = new QWidget(gbFiltr);
    auto *df = new QFormLayout(panelDaty);
    df->setContentsMargins(0, 0, 0, 0);
    dtOd = new QDateEdit(m_logika->Filtr.Od, panelDaty);
    dtDo = new QDateEdit(m_logika->Filtr.Do, panelDaty);
    for (QDateEdit *d : {dtOd, dtDo}) {
        d->setCalendarPopup(true);
        d->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
        // Setting the minimum also raises a starting date that lies before it. Wczytaj then reads
        // the date back from the control, so the filter begins with the raised value and not with
        // the one in Filtr.
        if (m_logika->NajwczesniejszaData())
            d->setMinimumDate(*m_logika->NajwczesniejszaData());
    }
    df->addRow(QStringLiteral("&Od"), dtOd);
    df->addRow(QStringLiteral("&Do"), dtDo);
    panelKategoria = new QGroupBox(QStringLiteral("Filtr korekty"), gbFiltr);
    auto *katl = new QVBoxLayout(panelKategoria);
    cbKategoria = new QCheckBox(QStringLiteral("tylko korekty "), panelKategoria);
    cmbKategoria = new QComboBox(panelKategoria);
    for (const auto &[id, nazwa] : m_logika->Kategorie())
        cmbKategoria->addItem(nazwa, id);
    katl->addWidget(cbKategoria);
    katl->addWidget(cmbKategoria);
    for (QWidget *w : {static_cast<QWidget *>(cbKontrahent), panelKontrahent, static_cast<QWidget *>(cbData), panelDaty,
                       panelKategoria})
        fl->addWidget(w);
    pl->addWidget(gbFiltr);

    auto *szf = new QFormLayout;
    edSzukaj = new QLineEdit(prawa);
    szf->addRow(QStringLiteral("&Szukaj numer"), edSzukaj);
    pl->addLayout(szf);

    // Adds each button to the column at the moment it is created, so the order of the calls below
    // is the order on screen. The stretch added before the last call pushes the closing button to
    // the bottom.
    const auto przycisk = [prawa, pl](const QString &t, const QKeySequence &k = {}) {
        QPushButton *b = PrzyciskKlawisza(t, prawa, k);
        pl->addWidget(b);
        return b;
    };
    btnPokaz = przycisk(QStringLiteral("Pokaż dane"), QKeySequence(Qt::Key_F3));
    btnDrukuj = przycisk(QStringLiteral("Drukuj"), QKeySequence(Qt::Key_F9));
    btnEdycjaCeny = przycisk(QStringLiteral("Edycja ceny"));
    btnEdycjaIlosci = przycisk(QStringLiteral("Edycja ilości"));
    btnEdNrDost = przycisk(QStringLiteral("Ed. nr dost."));
    btnEdKontrah = przycisk(QStringLiteral("Ed. kontrah."));
    btnTypDostawy = przycisk(QStringLiteral("TypDostawy"));
    btnDataZakupu = przycisk(QStringLiteral("Data zakupu"));
    btnBlokuj = przycisk(QStringLiteral("Blokuj edycje"));
    btnAkcyza = przycisk(QStringLiteral("Akcyza"));
    btnFaktZakupu = przycisk(QStringLiteral("Fakt. zakupu"));
    btnEdWartBrutto = przycisk(QStringLiteral("Ed. wart. brutto"));
    btnAdresURL = przycisk(QStringLiteral("Adres URL"));
    btnEdLicznikow = przycisk(QStringLiteral("Ed. liczników"));
    pl->addStretch();
    btnZamknij = przycisk(MainTexts().sZamknij, QKeySequence(Qt::Key_Escape));
    // These settings do not depend on the chosen list, so they are applied once. Buttons whose
    // visibility or enabled state changes with the list are handled in Wczytaj.
    btnEdycjaCeny->setVisible(p.EdycjaCeny);
    btnEdycjaIlosci->setVisible(p.EdycjaIlosci);
    btnEdNrDost->setVisible(p.EdNrDost);
    btnEdKontrah->setVisible(p.EdKontrah);
    btnTypDostawy->setVisible(p.TypDostawy);
    btnDataZakupu->setVisible(p.DataZakupu);
    btnBlokuj->setVisible(p.BlokujEdycje);
    btnEdWartBrutto->setVisible(p.EdWartBrutto);
    auto *przewijana = new QScrollArea(this);
    przewijana->setWidget(prawa);
    przewijana->setWidgetResizable(true);
    przewijana->setFrameShape(QFrame::NoFrame);
    // The width is measured before the first Wczytaj hides any filter panel, so it also fits
    // panels that appear later and the column does not change width with the filters. The extra 20
    // pixels leave room for a vertical scroll bar: a hint of 180 gives 200.
    przewijana->setFixedWidth(prawa->sizeHint().width() + 20);
    l->addWidget(przewijana);

    // The connections come after the controls have been filled. Made earlier, setChecked and the
    // first addItem of each combo would start loads while the window is still being built.
    connect(rgLista, &QButtonGroup::idClicked, this, [this] { Wczytaj(); });
    for (QCheckBox *c : {cbKontrahent, cbData, cbKategoria})
        connect(c, &QCheckBox::toggled, this, [this] { Wczytaj(); });
    // A different supplier matters only while its filter is on, so otherwise the reload, and the
    // loss of the current row that comes with it, is avoided.
    connect(cmbKontrahent, &QComboBox::currentIndexChanged, this, [this] {
        if (cbKontrahent->isChecked())
            Wczytaj();
    });
    connect(cmbKategoria, &QComboBox::currentIndexChanged, this, [this] { Wczytaj(); });
    for (QDateEdit *d : {dtOd, dtDo})
        connect(d, &QDateEdit::dateChanged, this, [this] { Wczytaj(); });
    // textEdited reports typing only, so the clear() in Wczytaj does not start a search. A
    // negative result means no match and leaves the selection alone.
    connect(edSzukaj, &QLineEdit::textEdited, this, [this](const QString &t) {
        const int w = m_logika->Szukaj(t);
        if (w >= 0)
            gridNaglowki->selectRow(w);
    });
    // Moving through the headers by mouse, by keyboard or from the search refreshes the lower
    // panes through this one connection.
    connect(gridNaglowki, &QTableWidget::itemSelectionChanged, this, &TfPrzegDokPrzych::pokazLinie);
    connect(gridNaglowki, &QTableWidget::cellDoubleClicked, this, [this] { wykonaj([this](int w) { m_logika->Pokaz(w); }); });
    connect(btnPokaz, &QPushButton::clicked, this, [this] { wykonaj([this](int w) { m_logika->Pokaz(w); }); });
    connect(btnDrukuj, &QPushButton::clicked, this, [this] { wykonaj([this](int w) { m_logika->Drukuj(w); }); });
    // The line is read inside the action, at the moment of the click, so it is the one selected
    // then. LiniaID gives 0 when there is none.
    connect(btnEdycjaCeny, &QPushButton::clicked, this,
            [this] { wykonaj([this](int w) { m_logika->EdycjaCeny(w, LiniaID()); }); });
    connect(btnEdycjaIlosci, &QPushButton::clicked, this,
            [this] { wykonaj([this](int w) { m_logika->EdycjaIlosci(w, LiniaID()); }); });
    connect(btnEdNrDost, &QPushButton::clicked, this, [this] { wykonaj([this](int w) { m_logika->EdNrDost(w); }); });
    connect(btnEdKontrah, &QPushButton::clicked, this, [this] { wykonaj([this](int w) { m_logika->EdKontrah(w); }); });
    connect(btnTypDostawy, &QPushButton::clicked, this, [this] { wykonaj([this](int w) { m_logika->TypDostawy(w); }); });
    connect(btnDataZakupu, &QPushButton::clicked, this, [this] { wykonaj([this](int w) { m_logika->DataZakupu(w); }); });
    connect(btnBlokuj, &QPushButton::clicked, this, [this] { wykonaj([this](int) { m_logika->BlokujEdycje(); }); });
    connect(btnAkcyza, &QPushButton::clicked, this, [this] { wykonaj([this](int w) { m_logika->Akcyza(w); }); });
    connect(btnFaktZakupu, &QPushButton::clicked, this, [this] { wykonaj([this](int w) { m_logika->FaktZakupu(w); }); });
    connect(btnEdWartBrutto, &QPushButton::clicked, this,
            [this] { wykonaj([this](int w) { m_logika->EdWartBrutto(w); }); });
    connect(btnAdresURL, &QPushButton::clicked, this, [this] { wykonaj([this](int w) { m_logika->AdresURL(w); }); });
    connect(btnEdLicznikow, &QPushButton::clicked, this,
            [this] { wykonaj([this](int w) { m_logika->EdLicznikow(w); }); });
    connect(btnZamknij, &QPushButton::clicked, this, &QWidget::close);
    gridNaglowki->setContextMenuPolicy(Qt::CustomContextMenu);
    // The menu entries click the buttons instead of calling the logic, so both ways share the same
    // error handling and reload. The point of this signal is relative to the viewport in a scroll
    // area, which is why the viewport translates it; the grid itself would be off by the header.
    connect(gridNaglowki, &QWidget::customContextMenuRequested, this, [this](const QPoint &pt) {
        QMenu m(this);
        m.addAction(btnPokaz->text(), btnPokaz, &QPushButton::click);
        m.addAction(btnDrukuj->text(), btnDrukuj, &QPushButton::click);
        m.exec(gridNaglowki->viewport()->mapToGlobal(pt));
    });

    resize(1280, 680);
    Wczytaj();
}

TfPrzegDokPrzych::~TfPrzegDokPrzych() = default;

int TfPrzegDokPrzych::Wiersz() const
{
    return BiezacyWiersz(gridNaglowki);
}

// The line's ID is stored under Qt::UserRole in the first column by pokazLinie, because none of
// the visible columns carries it. The result is 0 when no line is selected.
qint32 TfPrzegDokPrzych::LiniaID() const
{
    const int w = BiezacyWiersz(gridLinie);
    const QTableWidgetItem *i = w >= 0 ? gridLinie->item(w, 0) : nullptr;
    return i ? i->data(Qt::UserRole).toInt() : 0;
}

// The action receives the current row, which is -1 when there is none. An error derived from
// std::exception is logged and shown here, so it does not escape into Qt's event loop. The reload
// follows a failed action too, because part of its work may already have been stored; an error in
// the reload itself goes only to the log.
void TfPrzegDokPrzych::wykonaj(const std::function<void(int)> &akcja)
{
    try {
        akcja(Wiersz());
    } catch (const std::exception &e) {
        const QString tekst = QString::fromUtf8(e.what());
        WriteLogFile(QStringLiteral("PrzegDokPrzych.log"), tekst);
        prompt().message(PromptParent(this), Prompt::Critical, QStringLiteral("Błąd"), tekst, Prompt::Ok);
    }
    // A failed reload after an update is left alone.
    try {
        Odswiez();
    } catch (const std::exception &e) {
        WriteLogFile(QStringLiteral("PrzegDokPrzych.log"), QString::fromUtf8(e.what()));
    }
}

// Reads the whole filter from the controls on each change, so no control has to know about the
// others. Odswiez is the lighter path: it leaves list and filter as they are and only fetches the
// data again.
void TfPrzegDokPrzych::Wczytaj()
{
    // checkedId() is -1 when no button is checked; max turns that into the first list.
    const int lista = std::max(0, rgLista->checkedId());
    TFiltrPrzychodow &f = m_logika->Filtr;
    // The values are copied even when their filter is off, since the separate flags say whether
    // they count. Switching a filter back on therefore restores the value still held in the
    // control.
    f.PoKontrahencie = cbKontrahent->isChecked();
    f.KontrahID = cmbKontrahent->currentData().toInt();
    f.PoDacie = cbData->isChecked();
    f.Od = dtOd->date();
    f.Do = dtDo->date();
    f.PoKategorii = cbKategoria->isChecked();
    f.KategoriaID = cmbKategoria->currentData().toInt();
    panelKontrahent->setVisible(f.PoKontrahencie);
    panelDaty->setVisible(f.PoDacie);
    const TPrzyciskiPrzegladu &p = m_logika->Przyciski();
    const bool dostawy = lista == lpDostawy;
    panelKorekty->setVisible(dostawy);
    panelKategoria->setVisible(lista == lpInnePrzychody && p.KorektaSlownik);
    btnAdresURL->setVisible(dostawy);
    btnAkcyza->setVisible(dostawy && p.Akcyza);
    // The comparison relies on the order of the lp constants: the button is offered for the lists
    // up to and including the quantity corrections and hidden for those after them.
    btnFaktZakupu->setVisible(p.FaktZakupu && lista <= lpKorektyIlosci);
    btnEdKontrah->setEnabled(dostawy);
    btnTypDostawy->setEnabled(dostawy);
    btnEdLicznikow->setVisible(dostawy || lista == lpMMPlus);
    // The typed number referred to the rows about to be replaced.
    edSzukaj->clear();
    // Filtr must be complete before this call, because the documents drawn next are taken from the
    // logic.
    m_logika->UstawListe(lista);
    pokazNaglowki();
}

// Remembers the document and the line by ID, since a reload can shift their rows: a document with
// ID 57 on row 3 is found again on row 4 when a new one appears above it. If the document is gone,
// the selection made by pokazNaglowki, the first row, remains.
void TfPrzegDokPrzych::Odswiez()
{
    const int w = Wiersz();
    const QTableWidgetItem *i = w >= 0 ? gridNaglowki->item(w, kID) : nullptr;
    const QString id = i ? i->text() : QString();
    const qint32 linia = LiniaID();
    m_logika->Wczytaj();
    pokazNaglowki();
    // Selecting another row triggers pokazLinie, which loads the lines of that document. The line
    // loop below has to come after this one, otherwise it would search among the lines of the
    // first document.
    for (int r = 0; r < gridNaglowki->rowCount(); ++r)
        if (gridNaglowki->item(r, kID)->text() == id)
            gridNaglowki->selectRow(r);
    for (int r = 0; r < gridLinie->rowCount(); ++r)
        if (gridLinie->item(r, 0)->data(Qt::UserRole).toInt() == linia)
            gridLinie->selectRow(r);
}

// Rebuilds the header grid from the logic's documents in their order, so row i is document i.
// Which columns are shown depends on the current list, but each cell gets an item in any case, and
// Odswiez relies on this when it reads the ID without a null check.
void TfPrzegDokPrzych::pokazNaglowki()
{
    const int lista = m_logika->Lista();
    const QList<TDokumentPrzychodu> &dok = m_logika->Dokumenty();
    // Without blocking, clearing the grid and selecting a row would call pokazLinie while the rows
    // are still being replaced. The block lasts to the end of the method, so the selection of the
    // first row is silent too and pokazLinie is called explicitly at the end.
    const QSignalBlocker blokada(gridNaglowki);
    gridNaglowki->clearContents();
    gridNaglowki->setRowCount(int(dok.size()));
    QFont gruba = gridNaglowki->font();
    gruba.setBold(true);
    for (int i = 0; i < dok.size(); ++i) {
        const TDokumentPrzychodu &d = dok.at(i);
        QString komorki[kKolumn];
        komorki[kTr] = m_logika->KolumnaTr(i);
        komorki[kNrDok] = d.NrDok;
        // The time of day is shown for deliveries only; the other lists show just the date.
        komorki[kData] = d.Data.toString(lista == lpDostawy ? QStringLiteral("yyyy-MM-dd HH:mm")
                                                           : QStringLiteral("yyyy-MM-dd"));
        komorki[kStan] = QString::number(d.StanDokumentu);
        komorki[kObcyNr] = d.NrDokZak;
        komorki[kWartSprz] = kwota(d.WartSprzBrutto, 2);
        komorki[kWartZak] = kwota(d.WartZakNetto, 4);
        komorki[kDostawca] = d.Dostawca;
        komorki[kID] = QString::number(d.ID);
        // In the two correction lists the type column stays blank; elsewhere it shows the short
        // form of the document type.
        komorki[kTypDok] = lista == lpKorektyCeny || lista == lpKorektyIlosci ? QString()
                                                                              : sales::SkrotTypuDokumentu(quint16(d.TypDok));
        komorki[kOpis] = d.TypTransakcji.isEmpty() ? QString() : sales::NazwaTypuTransakcji(d.TypTransakcji, d.TransDesc);
        komorki[kNrZamSAP] = d.NrZamSAP;
        komorki[kAkcyza] = d.Akcyza ? QStringLiteral("1") : QString();
        komorki[kDataWyst] = d.DataWystDokZak.toString(QStringLiteral("yyyy-MM-dd"));
        komorki[kURL] = d.URL;
        komorki[kKategoria] = d.KorektaNazwa;
        for (int k = 0; k < kKolumn; ++k)
            gridNaglowki->setItem(i, k, KomorkaSiatki(komorki[k], k == kWartSprz || k == kWartZak));
        // The cell filled by the loop above is replaced here, and setItem frees the old item. An
        // address made only of spaces counts as missing: "  " gives a red X, any other text a
        // green V. The address itself is in the hidden kURL column.
        if (lista == lpDostawy) {
            const bool jest = !d.URL.trimmed().isEmpty();
            QTableWidgetItem *u = KomorkaSiatki(jest ? QStringLiteral("V") : QStringLiteral("X"));
            u->setTextAlignment(Qt::AlignCenter);
            u->setFont(gruba);
            u->setForeground(jest ? QColor(Qt::darkGreen) : QColor(Qt::red));
            gridNaglowki->setItem(i, kAdresURL, u);
        }
    }
    // Hidden columns are still filled, and kID must be, because Odswiez finds the document again
    // by its text.
    for (int k : {kStan, kID, kNrZamSAP, kAkcyza, kDataWyst, kURL})
        gridNaglowki->setColumnHidden(k, true);
    gridNaglowki->setColumnHidden(kAdresURL, lista != lpDostawy);
    gridNaglowki->setColumnHidden(kKategoria, !(lista == lpInnePrzychody && m_logika->Przyciski().KorektaSlownik));
    gridNaglowki->setColumnHidden(kWartSprz, lista != lpDostawy);
    gridNaglowki->setColumnHidden(kWartZak, lista != lpDostawy);
    gridNaglowki->resizeColumnsToContents();
    // The transaction kind's long name is read in its tooltip.
    gridNaglowki->setColumnWidth(kOpis, std::min(gridNaglowki->columnWidth(kOpis), 170));
    for (int i = 0; i < dok.size(); ++i)
        gridNaglowki->item(i, kOpis)->setToolTip(gridNaglowki->item(i, kOpis)->text());
    if (!dok.isEmpty())
        gridNaglowki->selectRow(0);
    // Runs for an empty list as well, so the lower panes are redrawn and do not keep the previous
    // document's lines.
    pokazLinie();
}

// Redraws the lines and the corrections of the current header. The titles and the cells are chosen
// by the same test on the list, so a column added to one must be added at the same place in the
// other; there are four columns for corrections and seven otherwise.
void TfPrzegDokPrzych::pokazLinie()
{
    const int lista = m_logika->Lista();
    const int w = Wiersz();
    const QList<TLiniaPrzychodu> linie = m_logika->Linie(w);
    QStringList kolumny;
    if (lista == lpKorektyCeny)
        kolumny = {QStringLiteral("Nazwa artykułu"), QStringLiteral("Jedn."), QStringLiteral("Cena zakupu przed"),
                   QStringLiteral("Cena zakupu po")};
    else if (lista == lpKorektyIlosci)
        kolumny = {QStringLiteral("Nazwa artykułu"), QStringLiteral("Wielkość korekty"), QStringLiteral("Jedn."),
                   QStringLiteral("Cena zakupu")};
    else
        kolumny = {QStringLiteral("Nazwa artykułu"), QStringLiteral("Ilosc"), QStringLiteral("Jedn."),
                   QStringLiteral("Cena zakupu"), QStringLiteral("."), QStringLiteral("Wart. w cenie sprz. brutto"),
                   QStringLiteral("Wart. zak. netto")};
    // clear() also removes the header items, which lets the new titles start from nothing when the
    // list, and with it the number of columns, has changed.
    gridLinie->clear();
    gridLinie->setColumnCount(int(kolumny.size()));
    gridLinie->setHorizontalHeaderLabels(kolumny);
    gridLinie->setRowCount(int(linie.size()));
    for (int i = 0; i < linie.size(); ++i) {
        const TLiniaPrzychodu &r = linie.at(i);
        QStringList c;
        // The number of decimals differs by list: purchase prices have three in the price
        // corrections and in the general layout but two in the quantity corrections, and the net
        // purchase value has four.
        if (lista == lpKorektyCeny)
            c = {r.Nazwa, r.Jedn, maska(r.CenaZakupu, 3), maska(r.CenaPo, 3)};
        else if (lista == lpKorektyIlosci)
            c = {r.Nazwa, maska(r.Ilosc, 2), r.Jedn, maska(r.CenaZakupu, 2)};
        else
            c = {r.Nazwa, maska(r.Ilosc, 2), r.Jedn, maska(r.CenaZakupu, 3),
                 r.Magazyn, maska(r.WartSprzBrutto, 2), maska(r.WartZakNetto, 4)};
        for (int k = 0; k < c.size(); ++k) {
            // Numeric cells are recognised by exclusion, as their position differs between the
            // layouts: whatever is not the name, the unit or the Magazyn text gets the flag. In
            // the quantity corrections that marks columns 1 and 3 and leaves out the name in 0 and
            // the unit in 2.
            QTableWidgetItem *it = KomorkaSiatki(c.at(k), k > 0 && c.at(k) != r.Jedn && c.at(k) != r.Magazyn);
            // Only the first cell carries the line's ID; LiniaID and Odswiez both look for it
            // there.
            if (k == 0)
                it->setData(Qt::UserRole, r.ID);
            gridLinie->setItem(i, k, it);
        }
    }
    gridLinie->resizeColumnsToContents();
    gridLinie->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    if (!linie.isEmpty())
        gridLinie->selectRow(0);
    // Filled for whichever list is current, although Wczytaj shows the panel for deliveries only.
    // Clearing first keeps the corrections of the previous document from piling up.
    lstKorekty->clear();
    lstKorekty->addItems(m_logika->Korekty(w));
}

} // namespace vask::purchases
