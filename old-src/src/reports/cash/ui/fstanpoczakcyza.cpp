/*
 * Maintains a list of opening fuel states: one window lists them under a fuel filter, and a small
 * dialog edits one of them. Dodaj and Edytuj fill the dialog, run it through Edycja and write the
 * result through m_stany, and Usun deletes after a question. After each change Odswiez reads the
 * list anew, so the grid shows what is stored and not a local copy. The row id, kept as user data
 * in column 0, links the grid to the stored records, and 0 stands for no row or no fuel.
 */
#include "reports/cash/ui/fstanpoczakcyza.h"

#include "core/ui/actionopeners.h"
#include "core/ui/prompt.h"
#include "core/util/clock.h"
#include "core/ui/numericeditlogic.h"
#include "core/util/strconv.h"
#include "db/session/apptools.h"
#include "db/sql/sqlquery.h"
#include "reports/common/ui/polaokresu.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <exception>

namespace vask::reports {

namespace {

void blad(QWidget *okno, const std::exception &e)
{
    prompt().message(okno, Prompt::Critical, S("Błąd"), QString::fromUtf8(e.what()), Prompt::Ok);
}

} // namespace

// Insert and edit share this form. With insert false the date, time and fuel still show which
// state is being changed but are disabled.
TFEditStanPocz::TFEditStanPocz(const QList<std::pair<qint32, QString>> &paliwa, bool insert, QWidget *parent)
    : TfVxlForm(parent)
{
    setWindowTitle(S("Stan początkowy"));
    auto *uklad = new QVBoxLayout(this);
    auto *pola = new QFormLayout;
    m_data = PoleDatyOkresu(this);
    m_czas = PoleCzasuOkresu(this);
    m_paliwo = new QComboBox(this);
    // The blank first entry carries 0, so nothing is preselected for a new state and PozTowID
    // gives 0 until a fuel is picked.
    m_paliwo->addItem(QString(), 0);
    for (const auto &[id, nazwa] : paliwa)
        m_paliwo->addItem(nazwa, id);
    m_stan = new QLineEdit(this);
    pola->addRow(S("&Data"), m_data);
    pola->addRow(S("&Czas"), m_czas);
    pola->addRow(S("&Paliwo"), m_paliwo);
    pola->addRow(S("&Stan"), m_stan);
    uklad->addLayout(pola);
    for (QWidget *w : {static_cast<QWidget *>(m_data), static_cast<QWidget *>(m_czas), static_cast<QWidget *>(m_paliwo)})
        w->setEnabled(insert);
    auto *przyciski = new QHBoxLayout;
    auto *ok = new QPushButton(S("&Zatwierdź"), this);
    auto *anuluj = new QPushButton(S("&Anuluj"), this);
    przyciski->addStretch();
    przyciski->addWidget(ok);
    przyciski->addWidget(anuluj);
    uklad->addLayout(przyciski);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(anuluj, &QPushButton::clicked, this, &QDialog::reject);
}

QDateTime TFEditStanPocz::Data() const
{
    return QDateTime(m_data->date(), m_czas->time());
}

void TFEditStanPocz::SetData(const QDateTime &data)
{
    m_data->setDate(data.date());
    m_czas->setTime(data.time());
}

qint32 TFEditStanPocz::PozTowID() const
{
    return m_paliwo->currentData().toInt();
}

void TFEditStanPocz::SetPozTowID(qint32 id)
{
    // findData gives -1 for a fuel that is not listed, for example one no longer active, and max
    // turns this into index 0, the blank entry. While editing this does no harm, because Edytuj
    // writes only the stock.
    m_paliwo->setCurrentIndex(std::max(0, m_paliwo->findData(id)));
}

std::optional<Currency> TFEditStanPocz::Stan() const
{
    // Accepts a decimal comma as well as a point: " 1234,50 " is parsed as "1234.50".
    return Currency::fromDecimalString(m_stan->text().trimmed().replace(QLatin1Char(','), QLatin1Char('.')));
}

void TFEditStanPocz::SetStan(Currency stan)
{
    m_stan->setText(stan.toDecimalString(2));
}

// m_stany is built from the member m_db, which is declared before it and therefore already holds
// the moved session. The clock is kept by reference and has to outlive the window.
TFStanPoczAkcyza::TFStanPoczAkcyza(QSqlDatabase db, const Clock &zegar, QWidget *parent)
    : TfVxlForm(parent), m_db(std::move(db)), m_zegar(zegar), m_stany(m_db)
{
    setWindowTitle(S("Stan na dzień"));
    auto *uklad = new QVBoxLayout(this);
    m_filtr = new QComboBox(this);
    m_filtr->addItem(S("- Wszystkie -"), 0);
    try {
        db::SqlQuery q(m_db, S("select id, nazwaskr from poztow where typpoztow = 1 and aktywny = 1 order by nazwaskr, id"));
        q.run();
        while (q.next()) {
            // The same rows feed two places: m_paliwa supplies the edit dialog and m_filtr the
            // filter, which has an extra entry with 0 for all fuels.
            m_paliwa.append({qint32(q.integer(S("id"))), q.text(S("nazwaskr"))});
            m_filtr->addItem(q.text(S("nazwaskr")), q.integer(S("id")));
        }
    } catch (const std::exception &e) {
        blad(this, e);
    }
    uklad->addWidget(m_filtr);
    m_grid = new QTableWidget(0, 4, this);
    m_grid->setHorizontalHeaderLabels({S("Data"), S("Paliwo"), S("Stan"), S("Opis")});
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->horizontalHeader()->setStretchLastSection(true);
    m_grid->setColumnWidth(0, 200);
    m_grid->setColumnWidth(1, 140);
    m_grid->setMinimumWidth(640);
    uklad->addWidget(m_grid);
    auto *przyciski = new QHBoxLayout;
    // Pairs each caption with its method, so another button takes one more entry here. Buttons
    // appear in the order of the table.
    const std::pair<const char *, void (TFStanPoczAkcyza::*)()> akcje[] = {
        {"&Dodaj", &TFStanPoczAkcyza::Dodaj}, {"&Edytuj", &TFStanPoczAkcyza::Edytuj}, {"&Usuń", &TFStanPoczAkcyza::Usun}};
    for (const auto &[tekst, akcja] : akcje) {
        auto *b = new QPushButton(S(tekst), this);
        connect(b, &QPushButton::clicked, this, akcja);
        przyciski->addWidget(b);
    }
    przyciski->addStretch();
    auto *zamknij = new QPushButton(S("&Zamknij"), this);
    connect(zamknij, &QPushButton::clicked, this, &QWidget::close);
    przyciski->addWidget(zamknij);
    uklad->addLayout(przyciski);
    // Connected only once the filter is filled and the grid exists, because adding the first entry
    // already changes the current index and would call Odswiez with no grid. The current id is
    // passed along so that the row stays selected if the new filter still shows it.
    connect(m_filtr, &QComboBox::currentIndexChanged, this, [this] { Odswiez(BiezaceID()); });
    Odswiez();
}

qint32 TFStanPoczAkcyza::BiezaceID() const
{
    const int r = m_grid->currentRow();
    // Covers both an empty grid and one without a current row; the editing methods do nothing on
    // 0.
    return r < 0 || !m_grid->item(r, 0) ? 0 : m_grid->item(r, 0)->data(Qt::UserRole).toInt();
}

void TFStanPoczAkcyza::Odswiez(qint32 naId)
{
    try {
        // The list is read before the grid is cleared, so a failing query leaves the old rows on
        // screen.
        const QList<TStanPoczAkcyza> lista = m_stany.Lista(m_filtr->currentData().toInt());
        // Going through zero rows drops the old items and the current row. If naId is not found
        // afterwards, no row is made current here.
        m_grid->setRowCount(0);
        m_grid->setRowCount(int(lista.size()));
        for (int r = 0; r < lista.size(); ++r) {
            const TStanPoczAkcyza &s = lista[r];
            auto *data = new QTableWidgetItem(s.Data.toString(S("yyyy-MM-dd hh:mm:ss")));
            // Only column 0 carries the id, which is where BiezaceID looks for it whichever cell
            // is current.
            data->setData(Qt::UserRole, s.ID);
            auto *stan = new QTableWidgetItem(numtext::formatCurrency(s.Stan, S(",0.00")));
            stan->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            m_grid->setItem(r, 0, data);
            m_grid->setItem(r, 1, new QTableWidgetItem(s.Paliwo));
            m_grid->setItem(r, 2, stan);
            m_grid->setItem(r, 3, new QTableWidgetItem(s.Opis));
            if (s.ID == naId)
                m_grid->setCurrentCell(r, 0);
        }
    } catch (const std::exception &e) {
        blad(this, e);
    }
}

std::optional<Currency> TFStanPoczAkcyza::Edycja(TFEditStanPocz &d)
{
    // Two different outcomes give nullopt: a cancelled dialog, which is silent, and a confirmed
    // text that is no number, which is reported. Callers need not tell them apart and just stop.
    if (!(pokazEdycje ? pokazEdycje(d) : d.exec() == QDialog::Accepted))
        return std::nullopt;
    const std::optional<Currency> stan = d.Stan();
    if (!stan)
        prompt().message(this, Prompt::Warning, S("Błąd"), S("Niepoprawny stan!"), Prompt::Ok);
    return stan;
}

void TFStanPoczAkcyza::Dodaj()
{
    TFEditStanPocz d(m_paliwa, true, this);
    const QDate dzis = m_zegar.now().date();
    // Proposes the start of the current month: on 17 May the dialog opens with 1 May, 00:00.
    d.SetData(QDateTime(QDate(dzis.year(), dzis.month(), 1), QTime(0, 0)));
    d.SetStan(Currency());
    const std::optional<Currency> stan = Edycja(d);
    if (!stan)
        return;
    try {
        // Zapisz's result is taken as the id to select. If the filter shows another fuel, the new
        // state is not in the list and nothing gets selected.
        Odswiez(m_stany.Zapisz(d.PozTowID(), d.Data(), *stan));
    } catch (const std::exception &e) {
        blad(this, e);
    }
}

void TFStanPoczAkcyza::Edytuj()
{
    const qint32 id = BiezaceID();
    if (id == 0)
        return;
    TFEditStanPocz d(m_paliwa, false, this);
    // The record is looked up again by id with filter 0, so its values come from the store and not
    // from the formatted texts of the grid.
    for (const TStanPoczAkcyza &s : m_stany.Lista(0))
        if (s.ID == id) {
            d.SetData(s.Data);
            d.SetPozTowID(s.PozTowID);
            d.SetStan(s.Stan);
        }
    const std::optional<Currency> stan = Edycja(d);
    if (!stan)
        return;
    try {
        // Only the stock is written, in line with the disabled fields of the dialog.
        m_stany.ZmienStan(id, *stan);
        Odswiez(id);
    } catch (const std::exception &e) {
        blad(this, e);
    }
}

void TFStanPoczAkcyza::Usun()
{
    const qint32 id = BiezaceID();
    if (id == 0)
        return;
    if (prompt().message(this, Prompt::Question, S("Pytanie"), S("Czy usunąć zaznaczony stan początkowy?"),
                         Prompt::Yes | Prompt::No)
        != Prompt::Yes)
        return;
    try {
        m_stany.Usun(id);
        // No id is passed, as the selected record is gone.
        Odswiez();
    } catch (const std::exception &e) {
        blad(this, e);
    }
}

void RegisterStanPoczAkcyzaOpeners(ActionOpeners &openers)
{
    openers.Register(S("acRapAkcyzaPrzychRozchStan"), [](ActionCall &call) {
        OpenWindowOnce(call, [](QWidget *parent) {
            return new TFStanPoczAkcyza(db::TAppDBTools::session({}), systemClock(), parent);
        });
    });
}

} // namespace vask::reports
