/*
 * Lists stock batches, collects quantities taken from them as positions, and issues the collected
 * positions with one save. Odswiez loads the batches into m_partie and the upper grid, Dodaj asks
 * for a quantity through TFKorCenaIlosc and stores it in m_pozycje, and Rozchoduj hands the
 * positions to a TdmPozMagRozch. Both grids are filled in list order without sorting, so a row
 * number doubles as an index into m_partie or m_pozycje, and a list and its grid must change
 * together. Reloading the batches leaves the positions alone, so they can be gathered under
 * several filter settings.
 */
#include "warehouse/stockmoves/ui/fpozmagrozch.h"

#include "core/ui/numericeditlogic.h"
#include "core/util/rounding.h"
#include "warehouse/stockmoves/ui/komorki.h"
#include "core/ui/prompt.h"
#include "goods/card/ui/fpoztowadmin.h"

#include <QCheckBox>
#include <QDateTimeEdit>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLoggingCategory>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace vask::warehouse {

using numtext::formatCurrency;

Q_LOGGING_CATEGORY(lcPozMagRozchUi, "vask.warehouse.pozmagrozch.ui")

namespace {

// Builds an empty, single-row-selection grid. Callers that need a wider column set it afterwards,
// since the loop here gives each column its starting width.
QTableWidget *siatka(const QStringList &tytuly, QWidget *parent)
{
    auto *g = new QTableWidget(0, int(tytuly.size()), parent);
    g->setHorizontalHeaderLabels(tytuly);
    g->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->verticalHeader()->hide();
    g->horizontalHeader()->setStretchLastSection(true);
    // At least 90 pixels, or the caption's own width plus 8: a hint of 70 gives 90, a hint of 120
    // gives 128.
    for (int i = 0; i < g->columnCount(); ++i)
        g->setColumnWidth(i, std::max(90, g->horizontalHeader()->sectionSizeHint(i) + 8));
    return g;
}

const QString k4 = QStringLiteral(",0.0000");

} // namespace

// 'miejsca' is the number of decimals: it picks the starting text here and the rounding in
// Wartosc. The buttons close the dialog without looking at the text, so the quantity is first
// judged when the caller passes it to TPozycjeRozchNat::Ustaw.
TFKorCenaIlosc::TFKorCenaIlosc(const QString &tytul, Currency wartosc, int miejsca, QWidget *parent)
    : QDialog(parent), m_miejsca(miejsca)
{
    setWindowTitle(tytul);
    auto *f = new QFormLayout(this);
    edWartosc = new QLineEdit(formatCurrency(wartosc, miejsca > 0 ? QStringLiteral("0.0000") : QStringLiteral("0")),
                              this);
    edWartosc->setAlignment(Qt::AlignRight);
    f->addRow(QStringLiteral("Ilość rozchodowana"), edWartosc);
    auto *b = new QDialogButtonBox(this);
    b->addButton(QStringLiteral("&Zatwierdź"), QDialogButtonBox::AcceptRole);
    b->addButton(QStringLiteral("&Anuluj"), QDialogButtonBox::RejectRole);
    connect(b, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(b, &QDialogButtonBox::rejected, this, &QDialog::reject);
    f->addRow(b);
    setMinimumWidth(300);
}

// Reads the text anew on each call, so it also works after the dialog has closed.
Currency TFKorCenaIlosc::Wartosc() const
{
    QString s = edWartosc->text().trimmed();
    // Plain, no-break and narrow no-break spaces may come from pasted or grouped numbers. They go
    // first and the decimal comma becomes a point, so "1 234,5" is parsed as 1234.5.
    s.remove(QChar(0xA0)).remove(QChar(0x202F)).remove(QLatin1Char(' '));
    s.replace(QLatin1Char(','), QLatin1Char('.'));
    // Text that does not parse gives a default Currency instead of an error; the caller cannot
    // tell the two apart.
    const Currency c = Currency::fromDecimalString(s).value_or(Currency());
    return RoundCurrDec(qint8(m_miejsca), c);
}

// Builds the widgets first, connects the filters next and loads the batches last, because Odswiez
// reads the filter fields and writes to gPartie.
TFPozMagRozch::TFPozMagRozch(const QSqlDatabase &db, TPozMagRozchSrodowisko srodowisko, QWidget *parent)
    : QWidget(parent), m_db(db), m_srodowisko(std::move(srodowisko))
{
    setWindowTitle(QStringLiteral("Rozchody natychmiastowe"));
    auto *l = new QVBoxLayout(this);
    auto *filtry = new QHBoxLayout;
    cbOkres = new QCheckBox(QStringLiteral("tylko prz. za okres"), this);
    // The range starts as the seven days up to now, but it counts only while cbOkres is checked.
    edOd = new QDateTimeEdit(QDateTime::currentDateTime().addDays(-7), this);
    edDo = new QDateTimeEdit(QDateTime::currentDateTime(), this);
    for (QDateTimeEdit *e : {edOd, edDo}) {
        e->setDisplayFormat(QStringLiteral("yyyy-MM-dd hh:mm"));
        e->setCalendarPopup(true);
    }
    cbTowar = new QCheckBox(QStringLiteral("tylko dla towaru"), this);
    bTowar = new QPushButton(QStringLiteral("..."), this);
    bTowar->setEnabled(false);
    bTowar->setMaximumWidth(32);
    auto *lTowar = new QLabel(this);
    filtry->addWidget(cbOkres);
    filtry->addWidget(new QLabel(QStringLiteral("Od"), this));
    filtry->addWidget(edOd);
    filtry->addWidget(new QLabel(QStringLiteral("Do"), this));
    filtry->addWidget(edDo);
    filtry->addSpacing(16);
    filtry->addWidget(cbTowar);
    filtry->addWidget(bTowar);
    filtry->addWidget(lTowar, 1);
    l->addLayout(filtry);
    gPartie = siatka({QStringLiteral("Nr dok"), QStringLiteral("Data"), QStringLiteral("Nazwa"), QStringLiteral("Indeks"),
                      QStringLiteral("ilość j.m. sprz."), QStringLiteral("j.m. sprz"),
                      QStringLiteral("Cena zak j.m. sprz."), QStringLiteral("Cena zak. j.m. zak."),
                      QStringLiteral("Zakup netto")},
                     this);
    gPartie->setWordWrap(false);
    gPartie->setColumnWidth(1, 130);
    gPartie->setColumnWidth(2, 180);
    l->addWidget(gPartie, 1);
    auto *akcje = new QHBoxLayout;
    // Dodaj and Edytuj share one slot: the method itself finds out whether the selected batch
    // already has a position.
    for (const auto &[tekst, slot] : std::initializer_list<std::pair<QString, std::function<void()>>>{
             {QStringLiteral("Dodaj"), [this] { Dodaj(); }},
             {QStringLiteral("Edytuj"), [this] { Dodaj(); }},
             {QStringLiteral("Usuń"), [this] { Usun(); }}}) {
        auto *b = new QPushButton(tekst, this);
        connect(b, &QPushButton::clicked, this, slot);
        akcje->addWidget(b);
    }
    akcje->addStretch();
    l->addLayout(akcje);
    gPozycje = siatka({QStringLiteral("Nr dokumentu"), QStringLiteral("Nazwa"), QStringLiteral("J.m. sprz."),
                       QStringLiteral("Ilość j.m. sprz."), QStringLiteral("Cena sprz. j.m. sprz."),
                       QStringLiteral("Cena zak. j.m. sprz"), QStringLiteral("Cena zak. j.m. zak.")},
                      this);
    gPozycje->setColumnWidth(1, 200);
    l->addWidget(gPozycje, 1);
    auto *dol = new QHBoxLayout;
    edOpis = new QLineEdit(this);
    dol->addWidget(new QLabel(QStringLiteral("Opis"), this));
    dol->addWidget(edOpis, 1);
    // The button's index is captured by value and goes back to Rozchoduj, which looks it up in the
    // same list; the two must keep using the same order.
    for (int i = 0; i < RodzajeRozchNat().size(); ++i) {
        auto *b = new QPushButton(RodzajeRozchNat().at(i).Przycisk, this);
        connect(b, &QPushButton::clicked, this, [this, i] { Rozchoduj(i); });
        dol->addWidget(b);
    }
    l->addLayout(dol);

    connect(cbOkres, &QCheckBox::toggled, this, [this] { Odswiez(); });
    // A date change queries the database only when the period filter is on; otherwise the result
    // would not depend on it.
    connect(edOd, &QDateTimeEdit::dateTimeChanged, this, [this] {
        if (cbOkres->isChecked())
            Odswiez();
    });
    connect(edDo, &QDateTimeEdit::dateTimeChanged, this, [this] {
        if (cbOkres->isChecked())
            Odswiez();
    });
    // Unchecking keeps m_towar, so checking the box again filters by the last chosen article
    // without asking.
    connect(cbTowar, &QCheckBox::toggled, this, [this](bool on) {
        bTowar->setEnabled(on);
        Odswiez();
    });
    // A zero id means nothing was chosen and leaves the filter, the label and the list as they
    // were. The replacement chooser returns just an id, so the label then gets an empty text.
    connect(bTowar, &QPushButton::clicked, this, [this, lTowar] {
        qint32 t = 0;
        QString nazwa;
        if (WybierzTowar) {
            t = WybierzTowar();
        } else {
            goods::TfPozTowWyb *w = nullptr;
            if (goods::PokazWyborAsortymentu(m_db, &w) && w) {
                t = w->GetSelectedPozTowID();
                nazwa = w->GetSelectedPozTowName();
            }
        }
        if (t) {
            m_towar = t;
            lTowar->setText(nazwa);
            Odswiez();
        }
    });
    connect(gPartie, &QTableWidget::cellDoubleClicked, this, [this] { Dodaj(); });
    // Dodaj works from the current row of the upper grid, so the position's batch is looked up
    // there by PozMagID and selected before the call.
    connect(gPozycje, &QTableWidget::cellDoubleClicked, this, [this](int r) {
        const int i = r >= 0 && r < m_pozycje.Count() ? r : -1;
        if (i < 0)
            return;
        for (int p = 0; p < m_partie.size(); ++p)
            if (m_partie.at(p).PozMagID == m_pozycje.At(i).Partia.PozMagID)
                gPartie->selectRow(p);
        Dodaj();
    });
    Odswiez();
    resize(1160, 600);
}

// Rebuilds m_partie from the current filters and redraws the upper grid. Any reference into
// m_partie is invalid after this call.
void TFPozMagRozch::Odswiez()
{
    TFiltrPartii f;
    f.ZaOkres = cbOkres->isChecked();
    f.Od = edOd->dateTime();
    f.Do = edDo->dateTime();
    // Zero stands for no chosen article; it is passed both when the box is off and when it is on
    // before a first choice.
    f.PozTowID = cbTowar->isChecked() ? m_towar : 0;
    try {
        m_partie = ListaPartiiRozch(m_db, f);
    } catch (const std::exception &e) {
        qCWarning(lcPozMagRozchUi).noquote() << e.what();
        prompt().message(this, Prompt::Critical, QStringLiteral("Błąd"), QString::fromUtf8(e.what()), Prompt::Ok);
        // After a failed query the list is emptied too, so the grid does not show rows from an
        // earlier filter.
        m_partie.clear();
    }
    gPartie->setRowCount(int(m_partie.size()));
    for (int r = 0; r < m_partie.size(); ++r) {
        const TPartiaRozch &p = m_partie.at(r);
        gPartie->setItem(r, 0, komorkaTylkoDoOdczytu(p.NrDok));
        gPartie->setItem(r, 1, komorkaTylkoDoOdczytu(p.Data.toString(QStringLiteral("yyyy.MM.dd hh:mm"))));
        gPartie->setItem(r, 2, komorkaTylkoDoOdczytu(p.PozTowNazwa));
        gPartie->setItem(r, 3, komorkaTylkoDoOdczytu(p.IndTow));
        gPartie->setItem(r, 4, komorkaTylkoDoOdczytu(formatCurrency(p.IloscJS, k4), true));
        gPartie->setItem(r, 5, komorkaTylkoDoOdczytu(p.NazwaSkr));
        gPartie->setItem(r, 6, komorkaTylkoDoOdczytu(formatCurrency(p.CenaZJS, k4), true));
        gPartie->setItem(r, 7, komorkaTylkoDoOdczytu(formatCurrency(p.CenaZJZ, k4), true));
        gPartie->setItem(r, 8, komorkaTylkoDoOdczytu(formatCurrency(p.ZakupNetto, k4), true));
    }
    // Selecting the first row gives Dodaj a batch to work on at once. The previous selection is
    // not restored.
    if (!m_partie.isEmpty())
        gPartie->selectRow(0);
}

// Redraws the lower grid from m_pozycje; it has to follow each change of that list, because Usun
// takes the grid row as the list index.
void TFPozMagRozch::pokazPozycje()
{
    gPozycje->setRowCount(m_pozycje.Count());
    for (int r = 0; r < m_pozycje.Count(); ++r) {
        const TPozycjeRozchNat::Poz &p = m_pozycje.At(r);
        gPozycje->setItem(r, 0, komorkaTylkoDoOdczytu(p.Partia.NrDok));
        gPozycje->setItem(r, 1, komorkaTylkoDoOdczytu(p.Partia.PozTowNazwa));
        gPozycje->setItem(r, 2, komorkaTylkoDoOdczytu(p.Partia.NazwaSkr));
        gPozycje->setItem(r, 3, komorkaTylkoDoOdczytu(formatCurrency(p.Ilosc, k4), true));
        gPozycje->setItem(r, 4, komorkaTylkoDoOdczytu(formatCurrency(p.Partia.CenaSJS, k4), true));
        gPozycje->setItem(r, 5, komorkaTylkoDoOdczytu(formatCurrency(p.Partia.CenaZJS, k4), true));
        gPozycje->setItem(r, 6, komorkaTylkoDoOdczytu(formatCurrency(p.Partia.CenaZJZ, k4), true));
    }
}

// Adds a position for the selected batch or changes the existing one, and does nothing when no row
// is current.
void TFPozMagRozch::Dodaj()
{
    const int r = gPartie->currentRow();
    if (r < 0 || r >= m_partie.size())
        return;
    // 'p' refers into m_partie and is used again after the dialog closes, so nothing may reload
    // the batches in between.
    const TPartiaRozch &p = m_partie.at(r);
    // A batch found in m_pozycje makes this an edit, otherwise an addition. Batches for which
    // Surowiec() holds take four decimals, others whole numbers: a typed 2,5 stays 2.5 for the
    // former and is rounded to a whole number for the latter.
    TFKorCenaIlosc d(m_pozycje.Indeks(p.PozMagID) >= 0 ? QStringLiteral("Edytuj") : QStringLiteral("Dodaj"),
                     m_pozycje.IloscPoczatkowa(p), p.Surowiec() ? 4 : 0, this);
    if ((PokazDialog ? PokazDialog(d) : d.exec()) != QDialog::Accepted)
        return;
    // Ustaw answers with an error text, and an empty one means the quantity was accepted. On an
    // error the dialog is not opened again, and the user has to start over.
    const QString blad = m_pozycje.Ustaw(p, d.Wartosc());
    if (!blad.isEmpty()) {
        prompt().message(this, Prompt::Critical, QStringLiteral("Błąd"), blad, Prompt::Ok);
        return;
    }
    pokazPozycje();
}

// Removes the selected position after a confirmation; the batch list is not touched.
void TFPozMagRozch::Usun()
{
    const int r = gPozycje->currentRow();
    if (r < 0 || r >= m_pozycje.Count())
        return;
    if (prompt().message(this, Prompt::Question, QStringLiteral("Pytanie"),
                         QStringLiteral("Czy na pewno chcesz usunąć pozycję?"), Prompt::Yes | Prompt::No)
        != Prompt::Yes)
        return;
    m_pozycje.Usun(r);
    pokazPozycje();
}

// Issues all the positions as the kind at index 'rodzaj', which must be valid for
// RodzajeRozchNat(). Returns true only when ZapiszDok came back without throwing; a refusal, an
// empty list or a failed save gives false.
bool TFPozMagRozch::Rozchoduj(int rodzaj)
{
    const TRodzajRozchNat &k = RodzajeRozchNat().at(rodzaj);
    if (prompt().message(this, Prompt::Question, QStringLiteral("Pytanie"), k.Pytanie, Prompt::Yes | Prompt::No)
            != Prompt::Yes
        || m_pozycje.Count() == 0)
        return false;
    // Each attempt starts with a fresh object filled from m_pozycje, so a retry after a failure
    // carries over nothing from the earlier one.
    TdmPozMagRozch dm(m_db, m_srodowisko);
    for (int i = 0; i < m_pozycje.Count(); ++i)
        dm.AddPDR(m_pozycje.At(i).Partia.PozMagID, m_pozycje.At(i).Ilosc);
    // The document's type, subtype and transaction type come from the chosen kind and have to be
    // set before ZapiszDok.
    dm.TypDok = k.TypDok;
    dm.SubTypDok = k.SubTypDok;
    dm.TypTransakcji = k.TypTransakcji;
    dm.Opis = edOpis->text().trimmed();
    try {
        dm.ZapiszDok();
    } catch (const std::exception &e) {
        // The positions stay for another try.
        qCWarning(lcPozMagRozchUi).noquote() << e.what();
        prompt().message(this, Prompt::Critical, QStringLiteral("Błąd"), QString::fromUtf8(e.what()), Prompt::Ok);
        // The batches are read again after a failure as well, so the user retries against the
        // current list.
        Odswiez();
        return false;
    }
    // The positions are cleared only after the save, and the lower grid is redrawn after the
    // clearing; otherwise it would still show issued rows.
    Odswiez();
    m_pozycje.Wyczysc();
    pokazPozycje();
    return true;
}

} // namespace vask::warehouse
