/*
 * Lets the user pick a period of statement lines, shows the open invoices of the current line's
 * contractor and pays them from that line. TMT940 holds the lines, the current position and the
 * database work, while the two grids are redrawn from it. A changed filter goes through
 * ApplyFilter to pokazLinie and on to pokazDokumenty; a new current row runs only the last of
 * these. Every action that changes data ends in the same redraw, so the grids follow TMT940 and
 * are not patched in place. Grid rows and list positions must stay equal, because the handlers use
 * a row number directly as an index.
 */
#include "cash/receivables/ui/fprzelewy.h"

#include "cash/receivables/ui/fkwotazaplaty.h"
#include "core/settings/regaccess.h"
#include "core/ui/numericeditlogic.h"
#include "core/ui/prompt.h"
#include "db/sql/dberror.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QInputDialog>
#include <QLabel>
#include <QPushButton>
#include <QStandardItemModel>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QVBoxLayout>

namespace vask::cash {

namespace {

const QString kSekcjaBanku = QStringLiteral("Dokumenty");
const QString kBank = QStringLiteral("WyciagiBank");
// Must match the position of the contractor in the header labels and in the row built by
// pokazLinie, since the delegate is attached by this number.
constexpr int kKolKontrahent = 2;
const QColor kTylkoDoOdczytu(240, 251, 255);

QString kwota(Currency c) { return numtext::formatCurrency(c, numtext::displayMask(2)); }

// The contractor column: a list of the credit customers.
class KontrahentDelegate : public QStyledItemDelegate
{
public:
    // The list is kept by reference, so it may still be empty here: the window fills m_odbiorcy
    // later in its constructor, and createEditor reads it only when a cell is opened.
    KontrahentDelegate(const QList<TKontrahentSkr> &lista, std::function<void(qint32)> wybrany, QObject *parent)
        : QStyledItemDelegate(parent), m_lista(lista), m_wybrany(std::move(wybrany))
    {
    }
    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &, const QModelIndex &) const override
    {
        auto *cb = new QComboBox(parent);
        for (const TKontrahentSkr &k : m_lista)
            cb->addItem(k.NazwaSkr, k.ID);
        return cb;
    }
    void setEditorData(QWidget *editor, const QModelIndex &index) const override
    {
        auto *cb = static_cast<QComboBox *>(editor);
        // A contractor missing from the list gives findData -1, which leaves the combo box without
        // a selection; setModelData then sees a negative index and changes nothing.
        cb->setCurrentIndex(cb->findData(index.data(Qt::UserRole)));
    }
    // Leaves the item model alone and reports the choice through the callback, which has TMT940
    // change the contractor and redraws the grid from there.
    void setModelData(QWidget *editor, QAbstractItemModel *, const QModelIndex &index) const override
    {
        auto *cb = static_cast<QComboBox *>(editor);
        const qint32 id = cb->currentData().toInt();
        // Opening the editor and leaving it with the same contractor must not count as a change,
        // hence the comparison with the ID stored in the cell.
        if (cb->currentIndex() >= 0 && id != index.data(Qt::UserRole).toInt())
            m_wybrany(id);
    }

private:
    const QList<TKontrahentSkr> &m_lista;
    std::function<void(qint32)> m_wybrany;
};

// Builds one grid cell. The caller hands it to a model, which takes ownership through appendRow.
// The tint marks cells that are created read-only.
QStandardItem *komorka(const QString &text, bool tylkoDoOdczytu, Qt::Alignment align = Qt::AlignLeft)
{
    auto *item = new QStandardItem(text);
    item->setTextAlignment(align | Qt::AlignVCenter);
    if (tylkoDoOdczytu) {
        item->setEditable(false);
        item->setBackground(kTylkoDoOdczytu);
    }
    return item;
}

} // namespace

// The order matters: dialogs and widgets first, then the starting values with one explicit
// ApplyFilter, and the filter signals last. Connected earlier, each setDate and addItem could
// start a query of its own on a half-filled filter.
TFPrzelewy::TFPrzelewy(QWidget *parent, const QSqlDatabase &db, qint32 uzytkownikID, TRegAccess *reg)
    : TfVxlForm(parent), m_dm(std::make_unique<TMT940>(db, uzytkownikID)), m_reg(reg)
{
    setObjectName(QStringLiteral("FPrzelewy"));
    setWindowTitle(QStringLiteral("Import przelewów"));

    // The three dialog steps are public function members, so a caller can replace them after
    // construction; the handlers go through the members and do not open these dialogs themselves.
    WybierzPlik = [](QWidget *w) {
        QFileDialog d(w, QStringLiteral("Otwórz wyciąg"));
        // The Polish labels below need Qt's own dialog, as a native one may ignore them.
        d.setOption(QFileDialog::DontUseNativeDialog);
        d.setFileMode(QFileDialog::ExistingFile);
        d.setLabelText(QFileDialog::Accept, QStringLiteral("&Otwórz"));
        d.setLabelText(QFileDialog::Reject, QStringLiteral("&Anuluj"));
        d.setLabelText(QFileDialog::LookIn, QStringLiteral("Szukaj w:"));
        d.setLabelText(QFileDialog::FileName, QStringLiteral("Nazwa pliku:"));
        d.setLabelText(QFileDialog::FileType, QStringLiteral("Pliki typu:"));
        d.setNameFilters({QStringLiteral("Wszystkie pliki (*)"), QStringLiteral("Wyciągi MT940 (*.sta *.mt940 *.txt)")});
        return d.exec() == QDialog::Accepted && !d.selectedFiles().isEmpty() ? d.selectedFiles().first() : QString();
    };
    WybierzKontrahenta = [this](QWidget *w) -> std::optional<qint32> {
        // The blank first entry means "no contractor" and shifts the list by one: entry 1 is
        // lista[0], entry 3 is lista[2]. Choosing the blank gives 0, which is different from the
        // nullopt of a cancelled dialog.
        QStringList nazwy{QString()};
        const QList<TKontrahentSkr> lista = m_dm->KontrahenciFiltr();
        for (const TKontrahentSkr &k : lista)
            nazwy << k.NazwaSkr;
        QInputDialog d(w);
        d.setWindowTitle(QStringLiteral("Wybór kontrahenta"));
        d.setLabelText(QStringLiteral("Kontrahent"));
        d.setComboBoxItems(nazwy);
        d.setOkButtonText(QStringLiteral("&OK"));
        d.setCancelButtonText(QStringLiteral("&Anuluj"));
        if (d.exec() != QDialog::Accepted)
            return std::nullopt;
        const qsizetype i = nazwy.indexOf(d.textValue());
        return i > 0 ? lista[i - 1].ID : 0;
    };
    PokazKwote = [](TfKwotaZaplaty &d) { return d.exec() == QDialog::Accepted; };

    // Bank and filter.
    cbBank = new QComboBox(this);
    // The position in this list is both what done() stores and what acImportExecute turns into a
    // file type. Reordering the banks would change the meaning of stored choices and of that
    // mapping.
    cbBank->addItems({QStringLiteral("Bank Spółdzielczy"), QStringLiteral("BZ WBK"), QStringLiteral("ING")});
    edOd = new QDateEdit(this);
    edDo = new QDateEdit(this);
    for (QDateEdit *e : {edOd, edDo}) {
        e->setCalendarPopup(true);
        e->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    }
    cbKontrahent = new QComboBox(this);
    cbKontrahent->setMinimumContentsLength(20);
    btnFilterSelectKontrah = new QPushButton(this);
    btnFilterSelectKontrah->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    btnFilterSelectKontrah->setToolTip(QStringLiteral("Wybierz kontrahenta"));
    btnFilterCancelKontrah = new QPushButton(this);
    btnFilterCancelKontrah->setIcon(style()->standardIcon(QStyle::SP_DialogCancelButton));
    btnFilterCancelKontrah->setToolTip(QStringLiteral("Wszyscy kontrahenci"));
    chNiewykorzystane = new QCheckBox(QStringLiteral("Nie wykorzystane"), this);
    chNiewykorzystane->setChecked(true);

    auto *filtr = new QHBoxLayout;
    filtr->addWidget(new QLabel(QStringLiteral("Bank"), this));
    filtr->addWidget(cbBank);
    filtr->addSpacing(12);
    filtr->addWidget(new QLabel(QStringLiteral("Od"), this));
    filtr->addWidget(edOd);
    filtr->addWidget(new QLabel(QStringLiteral("Do"), this));
    filtr->addWidget(edDo);
    filtr->addStretch();
    auto *filtrKontr = new QHBoxLayout;
    filtrKontr->addWidget(new QLabel(QStringLiteral("Kontrahent"), this));
    filtrKontr->addWidget(cbKontrahent, 1);
    filtrKontr->addWidget(btnFilterSelectKontrah);
    filtrKontr->addWidget(btnFilterCancelKontrah);
    filtrKontr->addSpacing(12);
    filtrKontr->addWidget(chNiewykorzystane);
    filtrKontr->addStretch();

    // The lines and their invoices.
    modelWyciag = new QStandardItemModel(0, 7, this);
    modelWyciag->setHorizontalHeaderLabels({QStringLiteral("Kwota"), QStringLiteral("Do wykorzystania"),
                                            QStringLiteral("Kontrahent w bazie"), QStringLiteral("Data"),
                                            QStringLiteral("Rachunek nadawcy"), QStringLiteral("Kontrahent na wyciągu"),
                                            QStringLiteral("Opis transakcji")});
    gridWyciag = new QTableView(this);
    gridWyciag->setObjectName(QStringLiteral("gridWyciag"));
    gridWyciag->setModel(modelWyciag);
    gridWyciag->setSelectionBehavior(QAbstractItemView::SelectRows);
    gridWyciag->setSelectionMode(QAbstractItemView::SingleSelection);
    gridWyciag->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::SelectedClicked
                                | QAbstractItemView::EditKeyPressed);
    gridWyciag->verticalHeader()->hide();
    gridWyciag->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    gridWyciag->horizontalHeader()->setStretchLastSection(true);
    // A successful choice redraws all lines and their invoices, because the open documents depend
    // on the line's contractor. When the choice is turned down, the grid stays as it was.
    gridWyciag->setItemDelegateForColumn(
        kKolKontrahent, new KontrahentDelegate(m_odbiorcy, [this](qint32 id) {
            if (m_dm->WybierzKontrahenta(id))
                pokazLinie();
        }, this));

    modelDok = new QStandardItemModel(0, 5, this);
    modelDok->setHorizontalHeaderLabels({QStringLiteral("Data wyst."), QStringLiteral("Data płatn."),
                                         QStringLiteral("Nr dok."), QStringLiteral("Kwota Brutto"),
                                         QStringLiteral("Do zapłaty")});
    gridDok = new QTableView(this);
    gridDok->setObjectName(QStringLiteral("gridDok"));
    gridDok->setModel(modelDok);
    gridDok->setSelectionBehavior(QAbstractItemView::SelectRows);
    gridDok->setSelectionMode(QAbstractItemView::SingleSelection);
    gridDok->setEditTriggers(QAbstractItemView::NoEditTriggers);
    gridDok->verticalHeader()->hide();
    gridDok->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);

    btnImport = new QPushButton(QStringLiteral("Importuj przelewy"), this);
    btnKontrRachunek = new QPushButton(QStringLiteral("&Kontr do rachunku"), this);
    btnZaplacDok = new QPushButton(QStringLiteral("Zapłać dokument"), this);
    btnZamknij = new QPushButton(QStringLiteral("&Zamknij"), this);
    btnAnuluj = new QPushButton(QStringLiteral("&Anuluj"), this);
    // In a dialog, Enter presses an auto-default button. Turned off here, so that Enter in a date
    // field or a grid does not start an import or a payment.
    for (QPushButton *b : {btnImport, btnKontrRachunek, btnZaplacDok, btnZamknij, btnAnuluj})
        b->setAutoDefault(false);
    auto *przyciski = new QHBoxLayout;
    przyciski->addWidget(btnImport);
    przyciski->addWidget(btnKontrRachunek);
    przyciski->addWidget(btnZaplacDok);
    przyciski->addStretch();
    przyciski->addWidget(btnZamknij);
    przyciski->addWidget(btnAnuluj);

    auto *v = new QVBoxLayout(this);
    v->addLayout(filtr);
    v->addLayout(filtrKontr);
    v->addWidget(gridWyciag, 2);
    v->addWidget(gridDok, 1);
    v->addLayout(przyciski);

    connect(btnImport, &QPushButton::clicked, this, &TFPrzelewy::acImportExecute);
    connect(btnKontrRachunek, &QPushButton::clicked, this, &TFPrzelewy::acKontrRachunekExecute);
    connect(btnZaplacDok, &QPushButton::clicked, this, &TFPrzelewy::acZaplacDokExecute);
    connect(btnFilterSelectKontrah, &QPushButton::clicked, this, &TFPrzelewy::acFilterSelectKontrahExecute);
    connect(btnFilterCancelKontrah, &QPushButton::clicked, this, &TFPrzelewy::acFilterCancelKontrahExecute);
    connect(btnZamknij, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnAnuluj, &QPushButton::clicked, this, &QDialog::reject);

    // Opening: the bank chosen last, the contractor lists, the last week.
    const int bank = m_reg ? m_reg->ReadInteger(kSekcjaBanku, kBank, 0) : 0;
    // A stored index outside the list falls back to the first bank: with three banks, 5 or -1
    // becomes 0.
    cbBank->setCurrentIndex(bank >= 0 && bank < cbBank->count() ? bank : 0);
    m_odbiorcy = m_dm->KontrahenciOdbiorcy();
    // This entry carries 0 as its data, the value ApplyFilter passes on when no single contractor
    // is chosen. It must stay at index 0, which the two filter buttons rely on.
    cbKontrahent->addItem(QStringLiteral("--WSZYSCY--"), 0);
    for (const TKontrahentSkr &k : m_dm->KontrahenciFiltr())
        cbKontrahent->addItem(k.NazwaSkr, k.ID);
    const QDate dzis = QDate::currentDate();
    // Both ends are set, so on the 15th the period runs from the 8th to the 15th.
    edOd->setDate(dzis.addDays(-7));
    edDo->setDate(dzis);
    ApplyFilter();

    connect(edOd, &QDateEdit::dateChanged, this, &TFPrzelewy::ApplyFilter);
    connect(edDo, &QDateEdit::dateChanged, this, &TFPrzelewy::ApplyFilter);
    connect(cbKontrahent, &QComboBox::currentIndexChanged, this, &TFPrzelewy::ApplyFilter);
    connect(chNiewykorzystane, &QCheckBox::toggled, this, &TFPrzelewy::ApplyFilter);
    connect(gridWyciag->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &current) {
                // While pokazLinie refills the grid, row changes come from the refill and not from
                // the user; following them would overwrite the current line kept in TMT940.
                if (m_wypelnia)
                    return;
                m_dm->SetCurrent(current.row());
                pokazDokumenty();
            });
    resize(900, 560);
}

TFPrzelewy::~TFPrzelewy() = default;

// A database error is shown and the grids are still redrawn, from whatever lines TMT940 holds at
// that moment.
void TFPrzelewy::ApplyFilter()
{
    try {
        m_dm->FilterWyciag(edOd->date(), edDo->date(), cbKontrahent->currentData().toInt(),
                           chNiewykorzystane->isChecked());
    } catch (const db::DbException &e) {
        bladDb(QString::fromUtf8(e.what()));
    }
    pokazLinie();
}

// Rebuilds the statement grid in the order of Wyciagi(), so row n is line n. The current line is
// taken from TMT940 and not from the grid, whose own selection is lost when the rows go.
void TFPrzelewy::pokazLinie()
{
    // Removing rows and setting the current index both emit currentRowChanged. The flag keeps the
    // handler quiet until the selection is restored, and the invoices are then loaded once, at the
    // end.
    m_wypelnia = true;
    // Removing the rows keeps the header labels, which clearing the model would drop.
    modelWyciag->removeRows(0, modelWyciag->rowCount());
    for (const TWyciagLinia &l : m_dm->Wyciagi()) {
        auto *kontr = komorka(l.KontrahentNazwaSkr, false);
        // The delegate finds the contractor by this ID; the cell text is only the name shown.
        kontr->setData(l.KontrahentID, Qt::UserRole);
        // The contractor changes only while nothing of the line is used.
        kontr->setEditable(l.Kwota == l.DoWykorzystania);
        modelWyciag->appendRow({komorka(kwota(l.Kwota), true, Qt::AlignRight),
                                komorka(kwota(l.DoWykorzystania), true, Qt::AlignRight), kontr,
                                komorka(l.Data.date().toString(QStringLiteral("yyyy-MM-dd")), true),
                                komorka(l.Rachunek, true), komorka(l.KontrahNazwaWyciag, true),
                                komorka(l.Opis, true)});
    }
    if (m_dm->Current() >= 0)
        gridWyciag->setCurrentIndex(modelWyciag->index(m_dm->Current(), 0));
    m_wypelnia = false;
    pokazDokumenty();
}

// Reloads the invoices of the current line and tries to stay on the same invoice. It is found by
// ID, as row numbers shift when a paid invoice leaves the list: ID 12 in row 2 may come back in
// row 1.
void TFPrzelewy::pokazDokumenty()
{
    const int before = gridDok->currentIndex().row();
    // Has to be read before m_dokumenty is replaced, because the row still refers to the old list.
    const qint32 beforeId = before >= 0 && before < m_dokumenty.size() ? m_dokumenty[before].ID : 0;
    try {
        m_dokumenty = m_dm->DokumentyLinii();
    } catch (const db::DbException &e) {
        // Emptied so that the list and the grid stay equal row by row; acZaplacDokExecute indexes
        // the list with the grid's row.
        m_dokumenty.clear();
        bladDb(QString::fromUtf8(e.what()));
    }
    modelDok->removeRows(0, modelDok->rowCount());
    int current = 0;
    for (const TDokDoZaplaty &d : m_dokumenty) {
        // The row is not appended yet, so rowCount() is the index it is about to get. An invoice
        // that is no longer there leaves the selection on row 0.
        if (d.ID == beforeId)
            current = modelDok->rowCount();
        modelDok->appendRow({komorka(d.Data.toString(QStringLiteral("yyyy.MM.dd")), true),
                             komorka(d.DataPlatnosci.toString(QStringLiteral("yyyy.MM.dd")), true),
                             komorka(d.NrDok, true), komorka(kwota(d.KwotaBrutto), true, Qt::AlignRight),
                             komorka(kwota(d.DoZaplaty), true, Qt::AlignRight)});
    }
    if (!m_dokumenty.isEmpty())
        gridDok->setCurrentIndex(modelDok->index(current, 0));
}

void TFPrzelewy::bladDb(const QString &tekst)
{
    prompt().message(this, Prompt::Critical, QStringLiteral("Błąd"), tekst, Prompt::Ok);
}

void TFPrzelewy::acImportExecute()
{
    const QString plik = WybierzPlik(this);
    if (plik.isEmpty())
        return;
    const int bank = cbBank->currentIndex();
    // Maps the list position to the reader's code: index 0 gives 1, index 1 gives 2, index 2 gives
    // 4. Type and file name must both be set before ReadPrzelewy runs.
    m_dm->FileType = bank == 1 ? 2 : bank == 2 ? 4 : 1;
    m_dm->FileName = plik;
    try {
        m_dm->ReadPrzelewy();
    } catch (const std::exception &e) {
        bladDb(QString::fromUtf8(e.what()));
    }
    ApplyFilter();
}

void TFPrzelewy::acKontrRachunekExecute()
{
    if (!m_dm->CurrentLinia())
        return;
    const std::optional<qint32> wybor = WybierzKontrahenta(this);
    // Only nullopt stops here. A 0 is a real answer and goes on to clear the contractor.
    if (!wybor)
        return;
    try {
        // Failure arrives in two ways, a false result with its text in LastError() and a thrown
        // database error; both are shown, and the lines are redrawn afterwards.
        if (!m_dm->UstawKontrahenta(*wybor))
            bladDb(m_dm->LastError());
    } catch (const db::DbException &e) {
        bladDb(QString::fromUtf8(e.what()));
    }
    pokazLinie();
}

void TFPrzelewy::acZaplacDokExecute()
{
    const TWyciagLinia *l = m_dm->CurrentLinia();
    const int row = gridDok->currentIndex().row();
    if (!l || m_dokumenty.isEmpty() || row < 0 || row >= m_dokumenty.size())
        return;
    // Invoice, free amount and contractor are copied before the dialog opens, so the payment does
    // not depend on the line pointer or the list while a modal dialog runs.
    const TDokDoZaplaty dok = m_dokumenty[row];
    const Currency wolne = l->DoWykorzystania;
    const qint32 kontrahentID = l->KontrahentID;
    TfKwotaZaplaty d(this);
    // Proposes the smaller amount: an invoice of 150.00 against 100.00 left on the line gives
    // 100.00, an invoice of 80.00 gives 80.00.
    d.SetKwota(std::min(dok.DoZaplaty, wolne));
    if (!PokazKwote(d))
        return;
    // The user may have typed more than was proposed, so the line's free amount is applied as a
    // limit again. Zero or less ends without a payment or a message.
    const Currency kwotaZaplaty = std::min(d.Kwota(), wolne);
    if (kwotaZaplaty <= Currency())
        return;
    if (!m_dm->ZaplacDok(dok.ID, kontrahentID, kwotaZaplaty))
        bladDb(m_dm->LastError());
    pokazLinie();
}

void TFPrzelewy::acFilterSelectKontrahExecute()
{
    const std::optional<qint32> wybor = WybierzKontrahenta(this);
    if (!wybor)
        return;
    const int i = cbKontrahent->findData(*wybor);
    // Changing the index starts ApplyFilter through its signal. A picked 0, or an ID not in the
    // list, selects the first entry, which means all contractors.
    cbKontrahent->setCurrentIndex(i >= 0 ? i : 0);
}

void TFPrzelewy::acFilterCancelKontrahExecute()
{
    cbKontrahent->setCurrentIndex(0);
}

// Both "Zamknij" and "Anuluj" end here through accept and reject, so the bank is remembered
// whichever closes the window.
void TFPrzelewy::done(int result)
{
    if (m_reg)
        m_reg->WriteInteger(kSekcjaBanku, kBank, cbBank->currentIndex());
    TfVxlForm::done(result);
}

} // namespace vask::cash
