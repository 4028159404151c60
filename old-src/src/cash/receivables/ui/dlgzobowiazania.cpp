/*
 * Lists purchase receipts under a filter and an optional supplier, and records payments on the
 * selected one. UstawFiltr is the centre: each change of filter or supplier and each attempt to
 * save leads to it, and it replaces m_rows and the grid together, so that a grid row number is
 * also an index into m_rows. pokazLog and ZaplataExecute rely on that match. The reading and the
 * saving themselves are done by m_logika; the window asks, checks and reports.
 */
#include "cash/receivables/ui/dlgzobowiazania.h"

#include "tills/ekasa.h"
#include "cash/receivables/ui/wybkontrahcash.h"
#include "core/ui/numericeditlogic.h"
#include "core/ui/prompt.h"
#include "db/sql/sqlquery.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace vask::cash {

namespace {

const QString kDataPZ = QStringLiteral("yyyy-MM-dd");

// The default mask gives two decimals; the net purchase column passes its own mask with four.
QString zl(Currency c, const char *mask = ",0.00")
{
    return numtext::formatCurrency(c, QLatin1String(mask));
}

} // namespace

TFZaplataZaPZ::TFZaplataZaPZ(const QSqlDatabase &db, QWidget *parent, const Clock *clock)
    : TfVxlForm(parent), m_logika(db, clock), m_db(SesjaLubGlowna(db))
{
    setObjectName(QStringLiteral("FZaplataZaPZ"));
    setWindowTitle(QStringLiteral("Zobowiązania za dok. przychodu"));
    setWindowFlags(Qt::Window | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);

    // The text of the caller changes on OK alone, so a cancelled box leaves it as it was. Being a
    // replaceable function, it lets ZaplataExecute run without a real input box.
    InputQuery = [this](const QString &caption, const QString &label, QString &text) {
        bool ok = false;
        const QString t = QInputDialog::getText(this, caption, label, QLineEdit::Normal, text, &ok);
        if (ok)
            text = t;
        return ok;
    };

    cbFiltr = new QComboBox(this);
    cbFiltr->setObjectName(QStringLiteral("cbFiltr"));
    // The order is fixed: UstawFiltr casts the index of the chosen entry straight to TFiltrPZ.
    cbFiltr->addItems({QStringLiteral("Niezapłacone"), QStringLiteral("Niezapłacone - przeterminowane"),
                       QStringLiteral("Zapłacone"), QStringLiteral("Wszystkie")});
    auto *lbFiltr = new QLabel(QStringLiteral("&Filtr"), this);
    lbFiltr->setBuddy(cbFiltr);
    chkKontrahent = new QCheckBox(QStringLiteral("Dla kontrahenta"), this);
    edKontrahent = new QLineEdit(this);
    edKontrahent->setReadOnly(true);
    edKontrahent->setMinimumWidth(300);
    btnKontrahent = new QPushButton(QStringLiteral("..."), this);
    btnKontrahent->setFixedWidth(30);
    btnKontrahent->setEnabled(false);

    grid = new QTableWidget(this);
    grid->setObjectName(QStringLiteral("grid"));
    const QStringList naglowki = {QStringLiteral("Data PZ"), QStringLiteral("Nr PZ"), QStringLiteral("Nr dok. zakupu"),
                                  QStringLiteral("Zakup netto"), QStringLiteral("Zakup brutto"),
                                  QStringLiteral("Zapłacono"), QStringLiteral("Do zapłaty"),
                                  QStringLiteral("Data dok zak"), QStringLiteral("Termin płatności"),
                                  QStringLiteral("Forma płatności"), QStringLiteral("Nazwa kontrahenta")};
    grid->setColumnCount(int(naglowki.size()));
    grid->setHorizontalHeaderLabels(naglowki);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->verticalHeader()->hide();
    grid->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);

    mmLog = new QPlainTextEdit(this);
    mmLog->setReadOnly(true);
    mmLog->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    mmLog->setMaximumHeight(120);

    btnZaplata = new QPushButton(QStringLiteral("Zapłata"), this);
    btnZamknij = new QPushButton(QStringLiteral("Zamknij"), this);

    auto *top = new QHBoxLayout;
    top->addWidget(lbFiltr);
    top->addWidget(cbFiltr);
    top->addSpacing(20);
    top->addWidget(chkKontrahent);
    top->addWidget(edKontrahent);
    top->addWidget(btnKontrahent);
    top->addStretch();
    auto *bottom = new QHBoxLayout;
    bottom->addWidget(btnZaplata);
    bottom->addStretch();
    bottom->addWidget(btnZamknij);
    auto *l = new QVBoxLayout(this);
    l->addLayout(top);
    l->addWidget(grid, 1);
    l->addWidget(mmLog);
    l->addLayout(bottom);

    connect(cbFiltr, &QComboBox::currentIndexChanged, this, &TFZaplataZaPZ::UstawFiltr);
    // Switching the supplier condition reads the list at once, with whatever supplier was chosen
    // last, or 0 if none was.
    connect(chkKontrahent, &QCheckBox::toggled, this, [this](bool on) {
        btnKontrahent->setEnabled(on);
        UstawFiltr();
    });
    connect(btnKontrahent, &QPushButton::clicked, this, [this] {
        if (const std::optional<qint32> id = WybierzKontrahentaCash(this, m_db, 1))
            SetKontrahID(*id);
    });
    connect(grid, &QTableWidget::currentCellChanged, this, &TFZaplataZaPZ::pokazLog);
    connect(btnZaplata, &QPushButton::clicked, this, &TFZaplataZaPZ::ZaplataExecute);
    connect(btnZamknij, &QPushButton::clicked, this, &QWidget::close);

    // The log column comes with the schema: the window never alters the table.
    cbFiltr->setCurrentIndex(0);
    // Called by hand, because the combo has stood at entry 0 since its items were added: setting 0
    // again sends no signal and the list would stay empty.
    UstawFiltr();
    resize(1400, 600);
}

// Shows the full name and the NIP, or nothing for an unknown ID, and reads the list again whether
// or not the supplier condition is on.
void TFZaplataZaPZ::SetKontrahID(qint32 id)
{
    m_kontrahID = id;
    db::SqlQuery q(m_db, QStringLiteral("select nazwa, nip from kontrahent where id = :id"));
    q.bind(QStringLiteral(":id"), id);
    q.run();
    edKontrahent->setText(q.next() ? q.text(0) + QStringLiteral("   ") + q.text(1) : QString());
    UstawFiltr();
}

void TFZaplataZaPZ::UstawFiltr()
{
    // Taken before the grid is refilled. The place is remembered by row number, not by receipt.
    const int wiersz = grid->currentRow();
    // A combo with nothing chosen reports -1, which max turns into the first filter.
    m_rows = m_logika.oqPZ(TFiltrPZ(std::max(0, cbFiltr->currentIndex())), chkKontrahent->isChecked(), m_kontrahID);
    grid->setRowCount(int(m_rows.size()));
    for (int r = 0; r < m_rows.size(); ++r) {
        const TPZRow &p = m_rows[r];
        const QStringList pola = {p.Data.toString(kDataPZ),
                                  p.NrDok,
                                  p.OdbiorcaDok,
                                  zl(p.WartNettoZak, ",0.0000"),
                                  zl(p.WartoscZakBrutto),
                                  zl(p.Zaplacono),
                                  zl(p.PozostaloDoZaplaty),
                                  p.DataWystDokZak.toString(kDataPZ),
                                  p.TerminZapl.isValid() ? p.TerminZapl.toString(kDataPZ) : QString(),
                                  p.Nazwa,
                                  p.KontrahNazwa};
        for (int c = 0; c < pola.size(); ++c) {
            auto *item = new QTableWidgetItem(pola[c]);
            // Columns 3 to 6 hold the amounts, from net purchase to what remains; they move with
            // the order of the headers and of the fields above.
            if (c >= 3 && c <= 6)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            grid->setItem(r, c, item);
        }
    }
    // The old position is fitted into the new list: on the first reading -1 becomes 0, and row 7
    // of a list cut to 5 rows becomes 4.
    if (!m_rows.isEmpty())
        grid->setCurrentCell(std::clamp(wiersz, 0, int(m_rows.size()) - 1), 0);
    // The grid signals a change of cell, not of content. When the cursor stays on the same row,
    // this call is what brings the log of the receipt now standing there.
    pokazLog();
}

void TFZaplataZaPZ::pokazLog()
{
    // The grid may signal while it is being resized, when m_rows is already the new list, so the
    // row is checked against that list.
    const int r = grid->currentRow();
    mmLog->setPlainText(r >= 0 && r < m_rows.size() ? m_rows[r].ZaplaconoLog : QString());
}

// Asks for the amount, checks it, asks for the transfer number and then for a confirmation;
// leaving at any of these steps saves nothing.
void TFZaplataZaPZ::ZaplataExecute()
{
    const int r = grid->currentRow();
    if (r < 0 || r >= m_rows.size() || m_rows[r].ID <= 0)
        return;
    // A copy, because the boxes below run their own event loops and UstawFiltr replaces m_rows.
    // Zaplac thus gets the same figures the user was shown.
    const TPZRow row = m_rows[r];
    QString tekst = QStringLiteral("0.0");
    if (!InputQuery(QStringLiteral("Do zapłaty : %1 zł ").arg(zl(row.PozostaloDoZaplaty)), QStringLiteral("Wpisz kwote :"),
                    tekst))
        return;
    const Currency kwota = TZaplataZaPZ::KwotaZTekstu(tekst);
    // Checked against the receipt before the transfer number is asked for, so a wrong amount ends
    // the work early.
    if (!TZaplataZaPZ::KwotaDopuszczalna(kwota, row)) {
        prompt().message(this, Prompt::Critical, QString(), QStringLiteral("Błędna kwota"), Prompt::Ok);
        return;
    }
    QString nr;
    if (!InputQuery(QStringLiteral("Informacja dodatkowa"), QStringLiteral("Numer przelewu :"), nr))
        return;
    nr = nr.trimmed();
    // No is the default button, so pressing Enter through the boxes does not record a payment. The
    // amount is shown as typed, not as it was parsed.
    if (prompt().messageWithDefault(this, Prompt::Question, QString(),
                                    QStringLiteral("Zapisać kwotę : ") + tekst + QStringLiteral(" ?\n") + nr,
                                    Prompt::Yes | Prompt::No, Prompt::No) != Prompt::Yes)
        return;
    if (m_logika.Zaplac(row, kwota, nr)) {
        prompt().message(this, Prompt::Information, QString(), QStringLiteral("Kwota została zapisana."), Prompt::Ok);
    } else {
        // Another workstation paid on this receipt since the list was read.
        prompt().message(this, Prompt::Warning, QString(),
                         QStringLiteral("Kwota nie została zapisana: zapłatę za ten dokument zmieniono na innym "
                                        "stanowisku. Lista zostanie odświeżona."),
                         Prompt::Ok);
    }
    // Needed after both outcomes: a saved payment changes the amounts, and a refused one means the
    // list was out of date.
    UstawFiltr();
    // A paid receipt may drop out of the filter, and its row number then belongs to the next one.
    // If row 4 was the last of 5 and 4 remain, the test fails and the cursor stays on row 3, where
    // UstawFiltr put it.
    if (r < grid->rowCount())
        grid->setCurrentCell(r, 0);
}

} // namespace vask::cash
