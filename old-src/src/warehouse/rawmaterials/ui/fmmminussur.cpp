/*
 * Runs the window that sends raw materials out of the warehouse, along with the small dialog that
 * asks for one quantity. The group tree and the sort box decide what OdswiezListe loads into
 * m_surowce, and row n of the upper grid is entry n of that list. Dodaj and edytuj show the dialog
 * and write the result into the document m_mm. The lower grid and the totals merely mirror m_mm,
 * so a change to its lines has to be followed by pokazPozycje. Zatwierdz checks the document,
 * hands it the number from the form, saves it and closes the window.
 */
#include "warehouse/rawmaterials/ui/fmmminussur.h"

#include "contractors/kontrahslownik.h"
#include "contractors/ui/fwybkontrah.h"
#include "core/ui/numericedit.h"
#include "core/ui/numericeditlogic.h"
#include "core/ui/prompt.h"
#include "goods/pickers/ui/frmpoztowtree.h"
#include "warehouse/rawmaterials/ui/fdostawasurowcow.h"
#include "warehouse/rawmaterials/ui/listasurowcow.h"
#include "warehouse/rawmaterials/ui/siatka.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace vask::warehouse {

namespace {

// Quantities and amounts share this pattern; its four decimals match the precision of the quantity
// editor in the dialog.
const QString kFormatMM = QStringLiteral(",0.0000");

QString zl(Currency v)
{
    return numtext::formatCurrency(v, kFormatMM) + QStringLiteral(" zł");
}

} // namespace

// The stock limit is just stored here and not given to the editor, so a too large number can be
// typed and is judged in Zatwierdz.
TFMMMinusSurEdPoz::TFMMMinusSurEdPoz(const QString &nazwa, Currency ilosc, Currency maks, QWidget *parent)
    : QDialog(parent), m_maks(maks)
{
    setWindowTitle(QStringLiteral("Pozycja MM - surowców"));
    auto *f = new QFormLayout(this);
    lNazwa = new QLabel(nazwa, this);
    f->addRow(lNazwa);
    eIlosc = new TNumericEdit(this);
    eIlosc->setDecimals(4);
    eIlosc->setAsCurrency(ilosc);
    f->addRow(QStringLiteral("&Ilość"), eIlosc);
    auto *ok = new QPushButton(QStringLiteral("&Zatwierdź"), this);
    auto *anuluj = new QPushButton(QStringLiteral("&Anuluj"), this);
    auto *h = new QHBoxLayout;
    h->addStretch(1);
    h->addWidget(ok);
    h->addWidget(anuluj);
    f->addRow(h);
    // OK leads to Zatwierdz and not straight to accept, so the dialog ends as Accepted only with a
    // quantity that passed the checks. Cancel skips them.
    connect(ok, &QPushButton::clicked, this, &TFMMMinusSurEdPoz::Zatwierdz);
    connect(anuluj, &QPushButton::clicked, this, &QDialog::reject);
    setMinimumWidth(360);
}

Currency TFMMMinusSurEdPoz::Ilosc() const
{
    return eIlosc->AsCurrency();
}

// Zero is tested on its own first, because the range test below would let it through. With a stock
// of 12.5, entering 0 brings the message, 13 and -1 bring the range warning, and 12.5 is accepted.
// A refusal keeps the dialog open with the focus back in the field.
void TFMMMinusSurEdPoz::Zatwierdz()
{
    const Currency v = Ilosc();
    if (v == Currency()) {
        prompt().message(this, Prompt::Critical, QStringLiteral("Ostrzeżenie"), QStringLiteral("Ilość nie może być równa 0 !"),
                         Prompt::Ok);
        eIlosc->setFocus();
        return;
    }
    // The stock is the entry's maximum.
    if (m_maks > Currency() && (v > m_maks || v < Currency())) {
        // The editor gets its limits at the first refusal and keeps them for as long as this
        // dialog lives.
        eIlosc->setMinValue(0);
        eIlosc->setMaxValue(double(m_maks.toExtended()));
        eIlosc->ShowWarning(QStringLiteral("Ilość"));
        eIlosc->setFocus();
        return;
    }
    accept();
}

// Takes over the document and the session; 'db' is moved from, so the body has to use m_db.
// Widgets are built first, then the signals are connected, and the lists are filled last, since
// the refresh methods use the grids, the tree and the sort box.
TFMMMinusSur::TFMMMinusSur(std::unique_ptr<TMMMinusSur> mm, QSqlDatabase db, QWidget *parent)
    : QWidget(parent), m_mm(std::move(mm)), m_db(std::move(db))
{
    setWindowTitle(QStringLiteral("MM-"));
    // Closing destroys the window and the document it owns, so a caller must not keep using the
    // pointer after close().
    setAttribute(Qt::WA_DeleteOnClose);

    lOdbiorca = new QLabel(this);
    lOdbiorca->setMinimumWidth(300);
    bOdbiorca = new QPushButton(QStringLiteral("..."), this);
    bCzysc = new QPushButton(QStringLiteral("Wyczyść"), this);
    eNr = new QLineEdit(this);
    eNr->setMaxLength(30);
    auto *naglowek = new QFormLayout;
    auto *odb = new QHBoxLayout;
    odb->addWidget(lOdbiorca, 1);
    odb->addWidget(bOdbiorca);
    odb->addWidget(bCzysc);
    naglowek->addRow(QStringLiteral("Odbiorca"), odb);
    naglowek->addRow(QStringLiteral("Nr mag / Nr dok"), eNr);

    drzewo = new goods::TfrmPozTowTree(this);
    drzewo->SetSession(m_db);
    eSzukaj = new QLineEdit(this);
    cbSort = new QComboBox(this);
    cbSort->addItems({QStringLiteral("wg nazwy"), QStringLiteral("wg indeksu")});
    gridSurowce = SiatkaSurowcow(this, {QStringLiteral("Nazwa"), QStringLiteral("Indeks towarowy"), QStringLiteral("Ilość")});
    auto *szukanie = new QHBoxLayout;
    auto *lSzukaj = new QLabel(QStringLiteral("&Szukaj"), this);
    lSzukaj->setBuddy(eSzukaj);
    szukanie->addWidget(lSzukaj);
    szukanie->addWidget(eSzukaj, 1);
    szukanie->addWidget(cbSort);
    auto *lista = new QVBoxLayout;
    lista->addLayout(szukanie);
    lista->addWidget(gridSurowce, 1);
    auto *gora = new QHBoxLayout;
    gora->addWidget(drzewo, 1);
    gora->addLayout(lista, 2);

    gridPoz = SiatkaSurowcow(this, {QStringLiteral("Nazwa"), QStringLiteral("Ilość"), QStringLiteral("jedn. miary"),
                                    QStringLiteral("VAT"), QStringLiteral("Netto"), QStringLiteral("VAT"),
                                    QStringLiteral("Brutto")});
    bDodaj = new QPushButton(QStringLiteral("&Dodaj"), this);
    bEdytuj = new QPushButton(QStringLiteral("&Edytuj"), this);
    bUsun = new QPushButton(QStringLiteral("&Usuń"), this);
    lNetto = new QLabel(this);
    lVAT = new QLabel(this);
    lBrutto = new QLabel(this);
    auto *sumy = new QHBoxLayout;
    sumy->addWidget(bDodaj);
    sumy->addWidget(bEdytuj);
    sumy->addWidget(bUsun);
    sumy->addStretch(1);
    sumy->addWidget(new QLabel(QStringLiteral("Netto"), this));
    sumy->addWidget(lNetto);
    sumy->addWidget(new QLabel(QStringLiteral("VAT"), this));
    sumy->addWidget(lVAT);
    sumy->addWidget(new QLabel(QStringLiteral("Brutto"), this));
    sumy->addWidget(lBrutto);

    bZatwierdz = new QPushButton(QStringLiteral("&Zatwierdź"), this);
    bAnuluj = new QPushButton(QStringLiteral("&Anuluj"), this);
    auto *przyciski = new QHBoxLayout;
    przyciski->addStretch(1);
    przyciski->addWidget(bZatwierdz);
    przyciski->addWidget(bAnuluj);

    auto *v = new QVBoxLayout(this);
    v->addLayout(naglowek);
    v->addLayout(gora, 1);
    v->addWidget(gridPoz, 1);
    v->addLayout(sumy);
    v->addLayout(przyciski);

    // The default picker offers suppliers, receivers and payers, and preselects the current one
    // when there is one. It is a replaceable member, so the button works with whatever function is
    // set at the time of the click.
    WybierzOdbiorce = [this](qint32 biezacy) {
        contractors::TFWybKontrah w(this, m_db);
        w.GetUserFilter = false;
        w.SetRodzKontr(contractors::RodzajKontrah::Dostawca | contractors::RodzajKontrah::Odbiorca
                           | contractors::RodzajKontrah::Platnik,
                       0, false);
        w.SetUsunVisible(false);
        if (biezacy > 0)
            w.SetKontrahID(biezacy);
        return w.exec() == QDialog::Accepted ? w.KontrahID() : 0;
    };
    connect(bOdbiorca, &QPushButton::clicked, this, [this] {
        // A cancelled picker gives 0, which leaves the receiver as it was; only the clear button
        // passes 0 on to UstawOdbiorce.
        const qint32 k = WybierzOdbiorce ? WybierzOdbiorce(m_mm->KontrahentID) : 0;
        if (k > 0)
            UstawOdbiorce(k);
    });
    connect(bCzysc, &QPushButton::clicked, this, [this] { UstawOdbiorce(0); });
    connect(drzewo, &goods::TfrmPozTowTree::SelectionChanged, this, &TFMMMinusSur::OdswiezListe);
    connect(cbSort, &QComboBox::currentIndexChanged, this, &TFMMMinusSur::OdswiezListe);
    // textEdited fires for typing by the user and not for setText, so text set from code does not
    // move the selection.
    connect(eSzukaj, &QLineEdit::textEdited, this, &TFMMMinusSur::szukaj);
    // The signal's row and column are dropped; Dodaj works from the grid's current row, so the
    // button and the double click share one path.
    connect(gridSurowce, &QTableWidget::cellDoubleClicked, this, &TFMMMinusSur::Dodaj);
    connect(gridPoz, &QTableWidget::cellDoubleClicked, this, &TFMMMinusSur::Edytuj);
    connect(bDodaj, &QPushButton::clicked, this, &TFMMMinusSur::Dodaj);
    connect(bEdytuj, &QPushButton::clicked, this, &TFMMMinusSur::Edytuj);
    connect(bUsun, &QPushButton::clicked, this, &TFMMMinusSur::Usun);
    connect(bZatwierdz, &QPushButton::clicked, this, &TFMMMinusSur::Zatwierdz);
    connect(bAnuluj, &QPushButton::clicked, this, &QWidget::close);

    resize(960, 700);
    // The tree opens after its signal is connected. The explicit calls then guarantee a first fill
    // whether or not opening it changed the selection; -1 shows the totals without selecting a
    // line.
    drzewo->Open();
    OdswiezListe();
    pokazPozycje(-1);
}

TFMMMinusSur::~TFMMMinusSur() = default;

// A set PokazDialog replaces exec() and has to return a dialog result code, because the callers
// compare it with QDialog::Accepted.
int TFMMMinusSur::pokaz(QDialog &d)
{
    return PokazDialog ? PokazDialog(d) : d.exec();
}

void TFMMMinusSur::OdswiezListe()
{
    const int w0 = gridSurowce->currentRow();
    // The selection is remembered by PozTowID, since another group or sort order moves the rows.
    // It has to be read before the list is cleared; 0 stands for no previous selection.
    const qint32 byl = w0 >= 0 && w0 < m_surowce.size() ? m_surowce[w0].PozTowID : 0;
    m_surowce.clear();
    // Only active raw materials in stock can be sent.
    for (const TSurowiecStanu &s :
         ListaSurowcowKorekty(m_db, cbSort->currentIndex(), drzewo->GetDzialID(), drzewo->GetGrupaID()))
        if (s.Aktywny && s.Ilosc > Currency())
            m_surowce.append(s);
    PokazSurowceStanu(gridSurowce, m_surowce, byl, false);
}

void TFMMMinusSur::szukaj(const QString &t)
{
    // The sort box also decides what is searched: index 1 means the goods index, otherwise the
    // name.
    SzukajSurowca(gridSurowce, m_surowce, cbSort->currentIndex() == 1, t);
}

Currency TFMMMinusSur::stan(qint32 pozTowID) const
{
    for (const TSurowiecStanu &s : m_surowce)
        if (s.PozTowID == pozTowID)
            return s.Ilosc;
    return Currency();
}

// A raw material has one line in the document at most: if it is already there, its line is opened
// for editing instead of a second one being added. The stock shown in the list becomes the
// dialog's upper limit.
void TFMMMinusSur::Dodaj()
{
    const int w = gridSurowce->currentRow();
    if (w < 0 || w >= m_surowce.size())
        return;
    // A copy, so the name and ID stay valid even if m_surowce is refilled while the dialog is
    // open.
    const TSurowiecStanu s = m_surowce[w];
    for (int i = 0; i < m_mm->vtRozch().size(); ++i)
        if (m_mm->vtRozch()[i].PozTowID == s.PozTowID) {
            edytuj(i);
            return;
        }
    TFMMMinusSurEdPoz d(s.Nazwa, Currency(), s.Ilosc, this);
    if (pokaz(d) != QDialog::Accepted)
        return;
    m_mm->SaveToPoz(s.PozTowID, d.Ilosc());
    // SaveToPoz returns no position that is used here, so the line is looked up again by its ID to
    // select it. If none is found, nowy stays -1 and nothing is selected.
    int nowy = -1;
    for (int i = 0; i < m_mm->vtRozch().size(); ++i)
        if (m_mm->vtRozch()[i].PozTowID == s.PozTowID)
            nowy = i;
    pokazPozycje(nowy);
}

void TFMMMinusSur::Edytuj()
{
    // With no lines yet there is nothing to edit, so the command adds the raw material selected in
    // the upper grid.
    if (m_mm->vtRozch().isEmpty()) {
        Dodaj();
        return;
    }
    edytuj(gridPoz->currentRow());
}

void TFMMMinusSur::edytuj(int wiersz)
{
    // Also catches the -1 that currentRow gives when no line is selected.
    if (wiersz < 0 || wiersz >= m_mm->vtRozch().size())
        return;
    const TPozMMMinusSur p = m_mm->vtRozch()[wiersz];
    TFMMMinusSurEdPoz d(p.PozTowNazwa, p.Ilosc, stan(p.PozTowID), this);
    if (pokaz(d) != QDialog::Accepted)
        return;
    // The same call as for a new line: the document is addressed by PozTowID, not by the row.
    m_mm->SaveToPoz(p.PozTowID, d.Ilosc());
    pokazPozycje(wiersz);
}

void TFMMMinusSur::Usun()
{
    const int w = gridPoz->currentRow();
    if (w < 0 || w >= m_mm->vtRozch().size())
        return;
    m_mm->UsunPoz(w);
    // The selection stays on the same row, or moves up when the last one went. Of three lines,
    // removing row 2 leaves two, and min(2, 1) selects row 1; removing the sole line gives min(0,
    // -1) = -1, so nothing is selected.
    pokazPozycje(qMin(w, int(m_mm->vtRozch().size()) - 1));
}

// Keeps the document and the label in step, so the receiver should be changed through here. An id
// of 0 clears both; otherwise the contractor's heading has its line breaks turned into commas to
// fit on one line.
void TFMMMinusSur::UstawOdbiorce(qint32 id)
{
    m_mm->KontrahentID = id;
    lOdbiorca->setText(id > 0 ? NaglowekDostawcy(m_db, id).replace(QLatin1Char('\n'), QStringLiteral(", ")) : QString());
}

// Rebuilds the grid and the three totals from the document. 'biezacy' is the row to select
// afterwards; a negative value selects nothing.
void TFMMMinusSur::pokazPozycje(int biezacy)
{
    const auto &p = m_mm->vtRozch();
    gridPoz->setRowCount(int(p.size()));
    for (int w = 0; w < p.size(); ++w) {
        KomorkaSurowcow(gridPoz, w, 0, p[w].PozTowNazwa);
        KomorkaSurowcow(gridPoz, w, 1, numtext::formatCurrency(p[w].Ilosc, kFormatMM), true);
        KomorkaSurowcow(gridPoz, w, 2, p[w].JMNazwa);
        KomorkaSurowcow(gridPoz, w, 3, numtext::formatCurrency(p[w].VATProcent, QStringLiteral(",0")) + QStringLiteral(" %"), true);
        KomorkaSurowcow(gridPoz, w, 4, numtext::formatCurrency(p[w].Netto, kFormatMM), true);
        KomorkaSurowcow(gridPoz, w, 5, numtext::formatCurrency(p[w].VAT, kFormatMM), true);
        KomorkaSurowcow(gridPoz, w, 6, numtext::formatCurrency(p[w].Brutto, kFormatMM), true);
    }
    gridPoz->resizeColumnsToContents();
    if (biezacy >= 0)
        gridPoz->selectRow(biezacy);
    lNetto->setText(zl(m_mm->Netto()));
    lVAT->setText(zl(m_mm->VAT()));
    lBrutto->setText(zl(m_mm->Brutto()));
}

void TFMMMinusSur::Zatwierdz()
{
    // The document's own check runs before anything is written. A non-empty text is the reason for
    // refusal, and the window stays open so the user can correct the entry.
    const QString blad = m_mm->BladZatwierdzenia();
    if (!blad.isEmpty()) {
        prompt().message(this, Prompt::Warning, QStringLiteral("Błąd"), blad, Prompt::Ok);
        return;
    }
    // Must come before the save, as this is the point where the number typed on the form reaches
    // the document.
    m_mm->SetInfo(eNr->text());
    if (!m_mm->ZapiszRozch()) {
        // A shortage of raw materials is reported as a warning and other failures as an error; the
        // text comes from the document in both cases.
        if (m_mm->BrakSurowcow())
            prompt().message(this, Prompt::Warning, QStringLiteral("Ostrzeżenie"), m_mm->Blad(), Prompt::Ok);
        else
            prompt().message(this, Prompt::Critical, QStringLiteral("Błąd"), m_mm->Blad(), Prompt::Ok);
    }
    // The window closes after the save attempt in every case.
    close();
}

} // namespace vask::warehouse
