/*
 * Builds two pages of the goods card, one for sets and one for composite-item recipes, and wraps
 * them for the card's page interface. Each page shares a logic object with its TStrona wrapper:
 * the card talks to the wrapper, the wrapper to the logic, and the logic's Zmieniono signal makes
 * the page redraw. Button handlers collect input in dialogs and pass it to the logic without
 * touching the grid. Grid rows match positions in the logic's Lista, which is how a selected row
 * is turned into an edit. RegisterStronyKompletow installs the factories and the recipe printout.
 */
#include "goods/card/sets/ui/stronykompletow.h"

#include "core/settings/multilangman.h"
#include "core/ui/numericedit.h"
#include "core/ui/numericeditlogic.h"
#include "core/ui/prompt.h"
#include "goods/card/sets/ui/fedpozkomp.h"
#include "goods/card/sets/ui/ftowzlozonyedit.h"
#include "goods/pickers/ui/fwybpoztow.h"
#include "print/ui/txtprnpreview.h"
#include "print/vorbenk.h"
#include "core/log/stacktrace.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

#include <exception>

namespace vask::goods {

namespace {

QString edPozTowTxt(const char *key, const QString &def)
{
    if (TMultiLangManager *m = MultiLangGlobal())
        return m->GetConstTxt(QStringLiteral("dlgEdPozTow"), QString::fromLatin1(key), def);
    return def;
}

// Shows a caught exception to the user; the text of what() is read as UTF-8.
void blad(QWidget *parent, const std::exception &e)
{
    prompt().message(parent, Prompt::Critical, QStringLiteral("Błąd"), QString::fromUtf8(e.what()),
                     Prompt::Ok);
}

QTableView *siatka(QStandardItemModel *model, QWidget *parent)
{
    auto *g = new QTableView(parent);
    g->setModel(model);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    // In-place editing is off, which leaves the double click free to open the edit dialog on the
    // set page. Changes go through the logic, not through the model.
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->verticalHeader()->hide();
    g->horizontalHeader()->setStretchLastSection(true);
    return g;
}

QStandardItem *liczba(const QString &text)
{
    auto *item = new QStandardItem(text);
    item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return item;
}

// Gives -1 when the grid has no current row; the callers treat that as nothing selected.
int wiersz(const QTableView *g)
{
    const QModelIndex i = g->currentIndex();
    return i.isValid() ? i.row() : -1;
}

// A row outside the model, including -1, leaves the selection as it is, so callers need not check
// for an empty grid.
void wybierz(QTableView *g, int row)
{
    if (row >= 0 && row < g->model()->rowCount())
        g->selectRow(row);
}

} // namespace

// ---- the set page

TfStronaKompletu::TfStronaKompletu(QSqlDatabase session, std::shared_ptr<TKompletKarty> logika, QWidget *parent)
    : QWidget(parent), m_session(session), m_logika(std::move(logika))
{
    setWindowTitle(edPozTowTxt("sPTEPageCapKomplety", QStringLiteral("&5 Komplety")));
    bDodaj = new QPushButton(edPozTowTxt("sPTEBtnDodajPozycjeDoKompletu", QStringLiteral("&Dodaj pozycję do kompletu")), this);
    bEdytuj = new QPushButton(edPozTowTxt("sPTEBtnEdytujWybranaPozycje", QStringLiteral("&Edytuj wybraną pozycję")), this);
    bUsun = new QPushButton(edPozTowTxt("sPTEBtnUsunWybranaPozycje", QStringLiteral("&Usuń wybraną pozycję")), this);
    auto *laPozycje = new QLabel(edPozTowTxt("sPTELabPozycjeKompletu", QStringLiteral("Pozycje kompletu")), this);
    model = new QStandardItemModel(0, 4, this);
    model->setHorizontalHeaderLabels({edPozTowTxt("sPTEBrColNazwaSkladnika", QStringLiteral("Nazwa składnika")),
                                      edPozTowTxt("sPTEBrColIlosc", QStringLiteral("Ilość")),
                                      edPozTowTxt("sPTEBrColCenaSprzedazy", QStringLiteral("Cena jedn. sprz.")),
                                      edPozTowTxt("sPTEBrColWsumie", QStringLiteral("W sumie"))});
    grKomplety = siatka(model, this);
    laPozycje->setBuddy(grKomplety);
    laSuma = new QLabel(QStringLiteral("Całkowita cena kompletu") + QStringLiteral(":"), this);
    eSuma = new TNumericEdit(this);
    eSuma->setDecimals(2);
    eSuma->setReadOnly(true);
    auto *laStan = new QLabel(QStringLiteral("Stan aktualny:"), this);
    eStan = new TNumericEdit(this);
    eStan->setDecimals(0);
    eStan->setReadOnly(true);

    auto *przyciski = new QHBoxLayout;
    przyciski->addWidget(bDodaj);
    przyciski->addWidget(bEdytuj);
    przyciski->addWidget(bUsun);
    przyciski->addStretch();
    auto *dol = new QHBoxLayout;
    dol->addWidget(laStan);
    dol->addWidget(eStan);
    dol->addStretch();
    dol->addWidget(laSuma);
    dol->addWidget(eSuma);
    auto *main = new QVBoxLayout(this);
    main->addLayout(przyciski);
    main->addWidget(laPozycje);
    main->addWidget(grKomplety, 1);
    main->addLayout(dol);

    // The dialogs are run through replaceable functions, so the handlers can be driven without a
    // modal window.
    UruchomWybor = [](TfWybPozTow &w) { return w.exec() == QDialog::Accepted; };
    UruchomEdycje = [](TfEdPozKomp &d) { return d.exec() == QDialog::Accepted; };
    connect(bDodaj, &QPushButton::clicked, this, &TfStronaKompletu::Dodaj);
    connect(bEdytuj, &QPushButton::clicked, this, &TfStronaKompletu::Edytuj);
    connect(bUsun, &QPushButton::clicked, this, &TfStronaKompletu::Usun);
    connect(grKomplety, &QTableView::doubleClicked, this, &TfStronaKompletu::Edytuj);
    // The handlers below change just m_logika; this connection is what brings the change into the
    // grid.
    connect(m_logika.get(), &TKompletKarty::Zmieniono, this, &TfStronaKompletu::Odswiez);
    // Gives the fields and buttons their proper state before the card has shown an item.
    Odswiez();
}

// The grid may still hold rows from before the list got shorter, so a row past the end of the list
// counts as no selection.
int TfStronaKompletu::biezacy() const
{
    const int row = wiersz(grKomplety);
    return row < m_logika->Lista().size() ? row : -1;
}

void TfStronaKompletu::Odswiez()
{
    // Read before the model is emptied, since removing the rows also loses the current index.
    const int row = wiersz(grKomplety);
    model->setRowCount(0);
    for (const goods::TKomponentKompletu &k : m_logika->Lista()) {
        // The quantity is shown with the component's own number of decimals, and a negative DecNum
        // counts as 0.
        const int dec = k.DecNum > 0 ? k.DecNum : 0;
        model->appendRow({new QStandardItem(k.Nazwa), liczba(numtext::formatCurrency(k.Ilosc, numtext::displayMask(dec))),
                          liczba(numtext::formatCurrency(k.CenaSprz, QStringLiteral(",0.00"))),
                          liczba(numtext::formatCurrency(k.wSumie, QStringLiteral(",0.00")))});
    }
    // Keeps the selection at the same position, or moves it to the last row. With three rows and
    // the last one (2) deleted, two remain and row 1 is selected; an empty list gives -1 and
    // selects nothing.
    wybierz(grKomplety, row >= model->rowCount() ? model->rowCount() - 1 : row);
    eSuma->setAsCurrency(m_logika->Suma());
    eStan->setAsCurrency(m_logika->Stan());
    eStan->setEnabled(m_logika->StanWlaczony());
    const bool akcje = m_logika->AkcjeWlaczone();
    bDodaj->setEnabled(akcje);
    bEdytuj->setEnabled(akcje);
    bUsun->setEnabled(akcje);
}

// Shared by Dodaj and Edytuj, so that a new and an existing component reach the dialog with the
// same set of values.
void TfStronaKompletu::edytuj(TfEdPozKomp &dlg, const TDaneSkladnika &d)
{
    dlg.UstawWartosci(d.PozTowID, d.Nazwa, d.CenaJednostkowa, d.CenaKompletuBezTegoProduktu, d.Ilosc, d.WymusCene,
                      d.DecNum);
}

// Runs in two steps, the chooser and then the quantity and price dialog; leaving either one
// without accepting adds nothing. An exception from any step is shown here and does not reach the
// event loop.
void TfStronaKompletu::Dodaj()
{
    // The m_wybor test refuses a second chooser while one is already open.
    if (!m_logika->AkcjeWlaczone() || m_wybor)
        return;
    try {
        qint32 id = 0;
        QString nazwa;
        {
            // The inner block destroys the chooser before the next dialog opens; the id and name
            // are copied out first because they are needed afterwards.
            TfWybPozTow w(m_session, this);
            w.SetArtykulyVisible(true);
            w.SetPPNVisible(true);
            w.SetUslugiVisible(true);
            w.SetOpakowaniaVisible(true);
            w.SetPaliwaVisible(false);
            w.SetProceduryVisible(false);
            w.SetZlozoneVisible(false);
            w.SetSurowceVisible(false);
            w.SetAllowPozTowStanGlobZero(true);
            // Published so that PrzekazKod can hand a scanned code to the chooser, and cleared as
            // soon as the run ends because the object is local.
            m_wybor = &w;
            const bool ok = UruchomWybor(w);
            m_wybor = nullptr;
            if (!ok || w.GetPozTowID() == 0)
                return;
            id = w.GetPozTowID();
            nazwa = w.GetPozTowNazwa();
        }
        TfEdPozKomp dlg(m_session, this);
        edytuj(dlg, m_logika->DaneNowego(id, nazwa));
        if (!UruchomEdycje(dlg))
            return;
        // The dialog gives the price as a whole number of ten-thousandths, which fromRaw takes
        // unscaled: 125000 stands for 12.50.
        m_logika->Dodaj(id, dlg.GetIlosc(), Currency::fromRaw(dlg.GetCenaJednostkowa()), dlg.GetWymusCene());
    } catch (const std::exception &e) {
        blad(this, e);
    }
}

void TfStronaKompletu::Edytuj()
{
    const int row = biezacy();
    // The double click leads here too, and the grid stays enabled on a read-only card, so disabled
    // buttons alone would not stop an edit.
    if (!m_logika->AkcjeWlaczone() || row < 0)
        return;
    try {
        TfEdPozKomp dlg(m_session, this);
        edytuj(dlg, m_logika->DaneWiersza(row));
        if (!UruchomEdycje(dlg))
            return;
        m_logika->Zmien(row, dlg.GetIlosc(), Currency::fromRaw(dlg.GetCenaJednostkowa()), dlg.GetWymusCene());
    } catch (const std::exception &e) {
        blad(this, e);
    }
}

void TfStronaKompletu::Usun()
{
    const int row = biezacy();
    // The row is removed without a question to the user; with nothing selected the call does
    // nothing.
    if (!m_logika->AkcjeWlaczone() || row < 0)
        return;
    try {
        m_logika->Usun(row);
    } catch (const std::exception &e) {
        blad(this, e);
    }
}

// ---- the recipe page

TfStronaTowaruZlozonego::TfStronaTowaruZlozonego(QSqlDatabase session, std::shared_ptr<TTowarZlozonyKarty> logika,
                                                 QWidget *parent)
    : QWidget(parent), m_session(session), m_logika(std::move(logika))
{
    setWindowTitle(edPozTowTxt("sPTEPageCapZlozone", QStringLiteral("&6 Towar złożony")));
    auto *laSkladniki = new QLabel(
        edPozTowTxt("sPTELabSkladnikiTowZlozonego", QStringLiteral("Surowce wchodzące w skład towaru złożonego")), this);
    bDodaj = new QPushButton(edPozTowTxt("sPTEBtnDodajSur", QStringLiteral("&Dodaj surowiec")), this);
    bEdytuj = new QPushButton(edPozTowTxt("sPTEBtnEdytujSur", QStringLiteral("&Edytuj surowiec")), this);
    bUsun = new QPushButton(edPozTowTxt("sPTEBtnUsunSur", QStringLiteral("&Usuń surowiec")), this);
    bDrukuj = new QPushButton(QStringLiteral("Drukuj "), this);
    bNaEkran = new QPushButton(QStringLiteral("Na ekran"), this);
    model = new QStandardItemModel(0, 2, this);
    model->setHorizontalHeaderLabels({edPozTowTxt("sPTEBrColSurNazwa", QStringLiteral("Nazwa")),
                                      edPozTowTxt("sPTEBrColSurIlosc", QStringLiteral("Ilość"))});
    grSurowce = siatka(model, this);
    laSkladniki->setBuddy(grSurowce);

    auto *przyciski = new QHBoxLayout;
    przyciski->addWidget(bDodaj);
    przyciski->addWidget(bEdytuj);
    przyciski->addWidget(bUsun);
    przyciski->addStretch();
    przyciski->addWidget(bDrukuj);
    przyciski->addWidget(bNaEkran);
    auto *main = new QVBoxLayout(this);
    main->addWidget(laSkladniki);
    main->addWidget(grSurowce, 1);
    main->addLayout(przyciski);

    UruchomEdycje = [](TfTowZlozonyEdit &d) { return d.exec() == QDialog::Accepted; };
    connect(bDodaj, &QPushButton::clicked, this, &TfStronaTowaruZlozonego::Dodaj);
    connect(bEdytuj, &QPushButton::clicked, this, &TfStronaTowaruZlozonego::Edytuj);
    connect(bUsun, &QPushButton::clicked, this, &TfStronaTowaruZlozonego::Usun);
    connect(bDrukuj, &QPushButton::clicked, this, &TfStronaTowaruZlozonego::Drukuj);
    connect(bNaEkran, &QPushButton::clicked, this, &TfStronaTowaruZlozonego::NaEkran);
    // As on the set page, the grid follows the logic's signal and the handlers do not update it
    // themselves.
    connect(m_logika.get(), &TTowarZlozonyKarty::Zmieniono, this, &TfStronaTowaruZlozonego::Odswiez);
    Odswiez();
}

int TfStronaTowaruZlozonego::biezacy() const
{
    const int row = wiersz(grSurowce);
    return row < m_logika->Lista().size() ? row : -1;
}

void TfStronaTowaruZlozonego::Odswiez()
{
    const int row = wiersz(grSurowce);
    model->setRowCount(0);
    // Quantities have a fixed four decimals here, matching the precision of the recipe and of the
    // edit dialog.
    for (const TSurowiecReceptury &r : m_logika->Lista())
        model->appendRow({new QStandardItem(r.SurNazwa), liczba(numtext::formatCurrency(r.Ilosc, QStringLiteral("0.0000")))});
    // If the selected row was the last one and is gone, the new last row is selected; an empty
    // list selects nothing.
    wybierz(grSurowce, row >= model->rowCount() ? model->rowCount() - 1 : row);
    // The two print buttons are left out, so a stored recipe can still be printed from a read-only
    // card.
    const bool akcje = m_logika->AkcjeWlaczone();
    bDodaj->setEnabled(akcje);
    bEdytuj->setEnabled(akcje);
    bUsun->setEnabled(akcje);
}

void TfStronaTowaruZlozonego::Dodaj()
{
    if (!m_logika->AkcjeWlaczone())
        return;
    TfTowZlozonyEdit dlg(m_session, this);
    // Has to come before the dialog is run: new mode enables the choose button and makes the first
    // show open the chooser.
    dlg.SetNowy(true);
    // An accepted dialog may still have id 0, when nothing was chosen or the choice was cleared;
    // no row is added then.
    if (!UruchomEdycje(dlg) || dlg.PozTowID() == 0)
        return;
    m_logika->Dodaj(dlg.PozTowID(), dlg.PozTowNazwa(), dlg.Ilosc());
}

void TfStronaTowaruZlozonego::Edytuj()
{
    const int row = biezacy();
    if (!m_logika->AkcjeWlaczone() || row < 0)
        return;
    // A copy is needed, since Lista returns a temporary list and a reference from at() would
    // dangle after this statement.
    const TSurowiecReceptury r = m_logika->Lista().at(row);
    TfTowZlozonyEdit dlg(m_session, this);
    dlg.SetPozTowID(r.SurID);
    dlg.SetPozTowNazwa(r.SurNazwa);
    dlg.SetIlosc(r.Ilosc);
    dlg.SetNowy(false);
    if (!UruchomEdycje(dlg))
        return;
    // Just the quantity is passed on, because outside new mode the dialog does not let the
    // material be changed.
    m_logika->Zmien(row, dlg.Ilosc());
}

void TfStronaTowaruZlozonego::Usun()
{
    const int row = biezacy();
    if (m_logika->AkcjeWlaczone() && row >= 0)
        m_logika->Usun(row);
}

void TfStronaTowaruZlozonego::Drukuj()
{
    // With no template printer set up, the button does nothing and shows no message.
    TTemplatePrinter *printer = TemplatePrinter();
    if (!printer)
        return;
    // The parameters are a local object passed by address, so they have to outlive the print call.
    TParametryReceptury p = m_logika->ParametryWydruku();
    printer->WinPrint(WydrukReceptury, &p, 1, QString(), QStringLiteral("Składniki towaru złożonego"));
}

// Prints the recipe to a file and opens it in the preview. A result of 0 means success; any other
// number is shown in the error message.
void TfStronaTowaruZlozonego::NaEkran()
{
    TTemplatePrinter *printer = TemplatePrinter();
    TParametryReceptury p = m_logika->ParametryWydruku();
    QString file;
    // This value remains when there is no printer, so that case ends in the error message with -2.
    int result = -2;
    if (printer) {
        try {
            result = printer->PrintToFile(WydrukReceptury, &p, file, QString());
        } catch (const std::exception &e) {
            TStackTrace::LogException(nullptr, QStringLiteral("TfStronaTowaruZlozonego"), QStringLiteral("NaEkran: wydruk receptury"), &e);
            // An exception is logged with its details and then reported like a failed print, under
            // the number -5.
            result = -5;
        }
    }
    if (result != 0) {
        prompt().message(this, Prompt::Critical, QStringLiteral("Błąd"),
                         WithPrintReason(QStringLiteral("Błąd wydruku na ekran ") + QString::number(result), printer),
                         Prompt::Ok);
        return;
    }
    ShowTxtPrnPreview(QStringLiteral("Składniki towaru złożonego"), file);
}

// ---- the pages behind the card's interface

namespace {

// Adapts a page widget and its logic to the card's page interface. What both pages do alike is
// written once here; UzupelnijRekord and PrzekazKod differ and are specialised per page below.
template<typename Widget, typename Logic>
class TStrona : public IStronaKarty
{
public:
    TStrona(std::shared_ptr<Logic> logika, Widget *w) : m_logika(std::move(logika)), m_widget(w) {}
    // A widget with a parent belongs to that parent, and the QPointer reads null once the widget
    // is destroyed, so it is not deleted twice.
    ~TStrona() override
    {
        // A page the card never placed is still ours.
        if (m_widget && !m_widget->parent())
            delete m_widget.data();
    }

    QWidget *widget() override { return m_widget; }

    // A failure while filling the page is shown to the user and goes no further, so the card
    // carries on with its other work.
    void Pokaz(const db::TRecPozTow &rec, bool tylkoOdczyt) override
    {
        try {
            m_logika->Pokaz(rec, tylkoOdczyt);
        } catch (const std::exception &e) {
            blad(m_widget, e);
        }
    }
    void UzupelnijRekord(db::TRecPozTow &rec) override;
    // Unlike Pokaz and Zakoncz, this lets exceptions through: the store runs inside the caller's
    // transaction, and the caller has to learn that it failed.
    void Zapisz(QSqlDatabase db, int pozTowId) override { m_logika->Zapisz(db, pozTowId); }
    bool PrzekazKod(const QString &kod) override;
    void Zakoncz() override
    {
        try {
            m_logika->Zakoncz();
        } catch (const std::exception &e) {
            blad(m_widget, e);
        }
    }

private:
    // Shared with the widget, so the logic stays alive whichever of the two is destroyed first.
    std::shared_ptr<Logic> m_logika;
    QPointer<Widget> m_widget;
};

// The specialisations must stand before the factories below, whose use of TStrona instantiates the
// class.
template<>
void TStrona<TfStronaKompletu, TKompletKarty>::UzupelnijRekord(db::TRecPozTow &rec)
{
    m_logika->UzupelnijRekord(rec);
}

// The recipe adds nothing to the item record; its rows are written by Zapisz.
template<>
void TStrona<TfStronaTowaruZlozonego, TTowarZlozonyKarty>::UzupelnijRekord(db::TRecPozTow &)
{
}

template<>
bool TStrona<TfStronaKompletu, TKompletKarty>::PrzekazKod(const QString &kod)
{
    // The chooser of a new component.
    TfWybPozTow *w = m_widget ? m_widget->Wybor() : nullptr;
    // False tells the card that the code was not taken here; true means it went to the open
    // chooser.
    if (!w)
        return false;
    w->SetBarCode(kod);
    return true;
}

template<>
bool TStrona<TfStronaTowaruZlozonego, TTowarZlozonyKarty>::PrzekazKod(const QString &kod)
{
    // The dialog is found through the class-wide pointer, not through this page's widget. While
    // one exists the answer is true, even if it drops the code because its chooser is closed.
    TfTowZlozonyEdit *d = TfTowZlozonyEdit::Biezacy();
    if (!d)
        return false;
    try {
        d->SetBarCode(kod);
    } catch (const std::exception &e) {
        // The code was meant for the open dialog: no one else takes it, and
        // the user is told why it chose nothing.
        blad(d, e);
    }
    return true;
}

} // namespace

std::unique_ptr<IStronaKarty> UtworzStroneKompletu(QSqlDatabase db, qint32 terminalId)
{
    auto logika = std::make_shared<TKompletKarty>(db, terminalId);
    // Created without a parent: the card is expected to place it, and until then the TStrona
    // wrapper owns it.
    auto *w = new TfStronaKompletu(db, logika);
    return std::make_unique<TStrona<TfStronaKompletu, TKompletKarty>>(logika, w);
}

std::unique_ptr<IStronaKarty> UtworzStroneTowaruZlozonego(QSqlDatabase db)
{
    auto logika = std::make_shared<TTowarZlozonyKarty>(db);
    auto *w = new TfStronaTowaruZlozonego(db, logika);
    return std::make_unique<TStrona<TfStronaTowaruZlozonego, TTowarZlozonyKarty>>(logika, w);
}

// Hands the card one factory per page and registers the recipe printout. The terminal id is
// captured by value because the factories run later, with the session passed to them at that time.
void RegisterStronyKompletow(qint32 terminalId)
{
    UstawStroneKompletu([terminalId](QSqlDatabase db) { return UtworzStroneKompletu(db, terminalId); });
    UstawStroneTowaruZlozonego([](QSqlDatabase db) { return UtworzStroneTowaruZlozonego(db); });
    RegisterWydrukReceptury();
}

} // namespace vask::goods
