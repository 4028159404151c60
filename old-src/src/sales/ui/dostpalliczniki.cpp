/*
 * Shows the meter readings of a fuel delivery and lets the user correct or fetch them again.
 * TDostPalLiczniki is a view over a TPZLiczniki it does not own: edits and fetches go to that
 * object, and Odswiez then redraws the grid from it. TFOdczytLicznika edits a single value, either
 * for the list, which reads it with Wartosc, or straight into a forecourt record given to SetData.
 * InstallDostPalLicznikiDialog hooks the list up as the dialog of TPZLiczniki.
 */
#include "sales/ui/dostpalliczniki.h"

#include "core/settings/multilangman.h"
#include "core/ui/fwaitingwindow.h"
#include "core/ui/numericedit.h"
#include "core/ui/prompt.h"
#include "db/sql/sqlquery.h"
#include "sales/obliczenia.h"
#include "sales/pzliczniki.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace vask::sales {

namespace {

const QString kSekcja = QStringLiteral("dlgOdczytLicznika");

// Falls back to the given Polish text when no language manager exists, so the dialogs also work
// without one.
QString dostpallicznikiTxt(const char *key, const QString &def)
{
    if (TMultiLangManager *m = MultiLangGlobal())
        return m->GetConstTxt(kSekcja, QString::fromLatin1(key), def);
    return def;
}

} // namespace

TFOdczytLicznika::TFOdczytLicznika(QWidget *parent, const QSqlDatabase &db) : QDialog(parent), m_db(db)
{
    setWindowTitle(dostpallicznikiTxt("sOdczytLicznikaEdCap", QStringLiteral("Odczyt licznika dystrybutora")));
    auto *opis = new QLabel(dostpallicznikiTxt("sOdczytLicznkaEdLabDystrybutorWazPaliwo", QStringLiteral("Dystrybutor  -  Wąż  -  Paliwo")), this);
    m_disp = new QLineEdit(this);
    m_waz = new QLineEdit(this);
    m_paliwo = new QLineEdit(this);
    for (QLineEdit *e : {m_disp, m_waz, m_paliwo})
        e->setReadOnly(true);
    auto *labStan = new QLabel(dostpallicznikiTxt("sOdczytLicznikaEdLabStanLicznika", QStringLiteral("&Stan licznika")), this);
    m_stan = new TNumericEdit(this);
    m_stan->setDecimals(2);
    labStan->setBuddy(m_stan);
    // The shared button texts come without a shortcut mark, so the ampersand is put in front here.
    const TMainTexts common = MainTexts();
    m_ok = new QPushButton(QStringLiteral("&") + common.sZatwierdz, this);
    auto *anuluj = new QPushButton(QStringLiteral("&") + common.sAnuluj, this);
    m_ok->setDefault(true);
    auto *grid = new QGridLayout;
    grid->addWidget(opis, 0, 0, 1, 3);
    grid->addWidget(m_disp, 1, 0);
    grid->addWidget(m_waz, 1, 1);
    grid->addWidget(m_paliwo, 1, 2);
    grid->addWidget(labStan, 2, 0);
    grid->addWidget(m_stan, 2, 1, 1, 2);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_ok);
    buttons->addWidget(anuluj);
    auto *main = new QVBoxLayout(this);
    main->addLayout(grid);
    main->addLayout(buttons);
    connect(m_ok, &QPushButton::clicked, this, [this] { zatwierdz(); });
    connect(anuluj, &QPushButton::clicked, this, &QDialog::reject);
}

void TFOdczytLicznika::SetDescription(qint32 Nrdisp, qint32 NrWaz, const QString &Paliwo)
{
    m_disp->setText(QString::number(Nrdisp));
    m_waz->setText(QString::number(NrWaz));
    m_paliwo->setText(Paliwo);
}

// Keeps the pointer, so the record has to live until the dialog is confirmed. Null detaches the
// record and leaves the displayed fields as they were.
void TFOdczytLicznika::SetData(db::TRecOdczytyLiczniki *aeData)
{
    m_rec = aeData;
    if (!aeData)
        return;
    QString paliwo;
    // The database is optional in the constructor. Without an open one, or when the fuel is not
    // found, the name stays blank and the reading can still be edited.
    if (m_db.isOpen()) {
        db::SqlQuery q(m_db, QStringLiteral("SELECT ID, Nazwa FROM POZTOW WHERE TypPozTow = 1 and ID = :id"));
        q.bind(QStringLiteral(":id"), aeData->PaliwoID);
        if (q.exec() && q.next())
            paliwo = q.text(QStringLiteral("nazwa"));
    }
    SetDescription(aeData->DystrNrUzytk, aeData->WazID, paliwo);
    // The record counts in hundredths: a Licznik of 123456 is displayed as 1234.56.
    m_stan->setAsCurrency(Currency::fromHundredths(aeData->Licznik));
}

Currency TFOdczytLicznika::Wartosc() const
{
    return m_stan->AsCurrency();
}

void TFOdczytLicznika::SetWartosc(Currency value)
{
    m_stan->setAsCurrency(value);
}

void TFOdczytLicznika::zatwierdz()
{
    // The reverse of SetData: 1234.56 times 100 is stored as 123456. Without a record, as when the
    // list opens this dialog, nothing is written and the caller takes the value from Wartosc.
    // Cancel never gets here, so the record then keeps its old reading.
    if (m_rec)
        m_rec->Licznik = qint32(ZaokrInt(Wartosc().multipliedBy(Currency::fromInt(100))));
    accept();
}

TDostPalLiczniki::TDostPalLiczniki(TPZLiczniki &liczniki, QWidget *parent) : QDialog(parent), m_liczniki(liczniki)
{
    setWindowTitle(QStringLiteral("Liczniki sumujące do dostawy paliwa"));
    auto *label = new QLabel(QStringLiteral("Liczniki dystrybutorów"), this);
    m_grid = new QTableWidget(this);
    m_grid->setColumnCount(5);
    m_grid->setHorizontalHeaderLabels({QStringLiteral("Nr"), QStringLiteral("Wąż"), QStringLiteral("Paliwo"),
                                       QStringLiteral("Licznik"), QStringLiteral("Status")});
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    // Cells cannot be typed into; a value changes only through EdycjaLicznika, which asks
    // MoznaEdytowac first.
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->verticalHeader()->hide();
    auto *zapisz = new QPushButton(QStringLiteral("&Zapisz"), this);
    auto *anuluj = new QPushButton(QStringLiteral("&Anuluj"), this);
    auto *edycja = new QPushButton(QStringLiteral("Edycja licznika"), this);
    m_pobierz = new QPushButton(QStringLiteral("Pobierz liczniki ponownie"), this);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(edycja);
    buttons->addWidget(m_pobierz);
    buttons->addStretch();
    buttons->addWidget(zapisz);
    buttons->addWidget(anuluj);
    auto *main = new QVBoxLayout(this);
    main->addWidget(label);
    main->addWidget(m_grid);
    main->addLayout(buttons);
    resize(560, 360);
    connect(zapisz, &QPushButton::clicked, this, [this] { Zapisz(); });
    connect(anuluj, &QPushButton::clicked, this, &QDialog::reject);
    connect(edycja, &QPushButton::clicked, this, [this] { EdycjaLicznika(); });
    connect(m_grid, &QTableWidget::cellDoubleClicked, this, [this] { EdycjaLicznika(); });
    connect(m_pobierz, &QPushButton::clicked, this, [this] { PobierzPonownie(); });
    Odswiez();
}

// Fills one grid row per reading in the order of Odczyty. EdycjaLicznika relies on this when it
// uses the grid row as the index of the reading, so the grid must not be sorted or filtered on its
// own.
void TDostPalLiczniki::Odswiez()
{
    const int current = m_grid->currentRow();
    const auto &rows = m_liczniki.Odczyty();
    m_grid->setRowCount(int(rows.size()));
    for (int i = 0; i < int(rows.size()); ++i) {
        const TOdczytLicznika &r = rows[size_t(i)];
        const QStringList cells{QString::number(r.NrDisp), QString::number(r.IDWaz), r.Opis, LicznikTekst(r.Total),
                                StatusLicznikaTekst(r.Status)};
        for (int c = 0; c < cells.size(); ++c) {
            // The table takes ownership of the item and deletes the one it replaces, so repeated
            // refreshes do not pile up.
            auto *item = new QTableWidgetItem(cells[c]);
            if (c == 3)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            m_grid->setItem(i, c, item);
        }
    }
    // Keeps the selection near its old place: row 7 of a list now 5 long becomes row 4, and -1 on
    // the first fill becomes 0. The empty list is left out because clamp needs an upper bound not
    // below the lower one.
    if (!rows.empty())
        m_grid->setCurrentCell(std::clamp(current, 0, int(rows.size()) - 1), 0);
}

void TDostPalLiczniki::UkryjPobierz(bool hide)
{
    m_pobierz->setVisible(!hide);
}

void TDostPalLiczniki::Zapisz()
{
    // An empty text means the check passed; otherwise it is the message to show, and the dialog
    // stays open.
    const QString s = m_liczniki.WeryfikacjaOK();
    if (!s.isEmpty()) {
        prompt().message(this, Prompt::Warning, QStringLiteral("Liczniki"), s, Prompt::Ok);
        return;
    }
    accept();
}

void TDostPalLiczniki::EdycjaLicznika()
{
    const int row = m_grid->currentRow();
    // Also covers an empty grid, whose current row is -1.
    if (row < 0 || row >= int(m_liczniki.Odczyty().size()))
        return;
    QString komunikat;
    if (!m_liczniki.MoznaEdytowac(row, &komunikat)) {
        prompt().message(this, Prompt::Information, QStringLiteral("Informacja"), komunikat, Prompt::Ok);
        return;
    }
    const TOdczytLicznika &r = m_liczniki.Odczyty()[size_t(row)];
    // Made without a database or record: the texts and the value are set directly, and confirming
    // only closes it.
    TFOdczytLicznika dlg(this);
    dlg.SetDescription(r.NrDisp, r.IDWaz, r.Opis);
    dlg.SetWartosc(r.Total);
    // Edytor takes the place of the modal dialog when set; it returns true to accept the value it
    // left in dlg.
    const bool ok = Edytor ? Edytor(dlg) : dlg.exec() == QDialog::Accepted;
    if (!ok)
        return;
    m_liczniki.UstawTotal(row, dlg.Wartosc());
    Odswiez();
}

void TDostPalLiczniki::PobierzPonownie()
{
    ShowWaitingWin(QString());
    // Reset before Pobierz is called. If that returns false the grid keeps its present rows, and
    // the waiting window is closed in both cases.
    m_liczniki.LicznikiZostalyJuzPobrane = false;
    if (m_liczniki.Pobierz())
        Odswiez();
    HideWaitingWin();
}

void InstallDostPalLicznikiDialog()
{
    TPZLiczniki::SetDialog([](TPZLiczniki &liczniki, bool edycjaZapisanych) {
        // Made on first use and kept.
        static TDostPalLiczniki *dlg = nullptr;
        static TPZLiczniki *dla = nullptr;
        // The dialog holds its TPZLiczniki by reference, which cannot be pointed elsewhere, so
        // another object needs a new dialog. On the first call dlg is null and the delete does
        // nothing.
        if (!dlg || dla != &liczniki) {
            delete dlg;
            dlg = new TDostPalLiczniki(liczniki);
            dla = &liczniki;
        }
        // A kept dialog still has the rows of its last showing, so it is refilled each time before
        // it opens.
        dlg->Odswiez();
        dlg->UkryjPobierz(edycjaZapisanych);
        return dlg->exec() == QDialog::Accepted;
    });
}

} // namespace vask::sales
