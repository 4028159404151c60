/*
 * Shows past deliveries in an upper grid and the readings of the selected one in two lower grids.
 * Otworz loads the records into m_dostawy and fills the upper grid in the same order, so a grid
 * row number is also the index of its record. A change of the current row goes through
 * UstawBiezacy to odczyty, which queries the readings afresh. Printing takes the ids from the
 * current record, hands them to the engine module and passes the resulting file to Podglad.
 */
#include "fuel/ui/brdostawapaliwaautomat.h"

#include "db/sql/sqlquery.h"
#include "fuel/rapdostawy.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QSplitter>
#include <QTableWidget>
#include <QVBoxLayout>

namespace vask::fuel {

namespace {

// Serves twice: as the lower bound of the query and as the limit below which an end date is shown
// as missing.
const QDateTime kArchiwumOd(QDate(2015, 1, 1), QTime(0, 0));
const QString kFormatArchiwum = QStringLiteral("yyyy-MM-dd   HH:mm");

// The set-up common to the three grids: read-only, with one whole row selected at a time, since a
// row stands for one record.
QTableWidget *siatkaArchiwum(const QStringList &naglowki, QWidget *parent)
{
    auto *g = new QTableWidget(0, int(naglowki.size()), parent);
    g->setHorizontalHeaderLabels(naglowki);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->verticalHeader()->hide();
    g->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    g->horizontalHeader()->setStretchLastSection(true);
    return g;
}

// The table takes ownership of the item and deletes the one it replaces. Row r must already exist.
void komorkaArchiwum(QTableWidget *g, int r, int c, const QString &t, bool liczba = false)
{
    auto *it = new QTableWidgetItem(t);
    if (liczba)
        it->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    g->setItem(r, c, it);
}

QString setneArchiwum(qint64 v)
{
    // The value is in hundredths: 12345 becomes "123,45". QString::number ignores the locale and
    // writes a point, so one replacement is enough.
    return QString::number(double(v) / 100.0, 'f', 2).replace(QLatin1Char('.'), QLatin1Char(','));
}

} // namespace

// A code without a text is shown as its number, so 7 gives "7". Otworz selects only statuses above
// 0, so its list does not show the "-".
QString OpisStatusuArchiwum(qint32 status)
{
    switch (status) {
    case 0: return QStringLiteral("-");
    case 1: return QStringLiteral("W toku");
    case 2: return QStringLiteral("Zakończony.");
    case 3: return QStringLiteral("Zakończony z błędami");
    case 4: return QStringLiteral("Anulowany");
    default: return QString::number(status);
    }
}

TBrDostawaPaliwaAutomat::TBrDostawaPaliwaAutomat(QSqlDatabase db, std::unique_ptr<TdmDostPalAutomat> dm,
                                                 QWidget *parent)
    : QWidget(parent), m_db(std::move(db)), m_dm(std::move(dm))
{
    // Closing destroys the window and with it the engine module it owns, so a pointer to either
    // must not be used afterwards.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Lista archiwalnych dostaw"));
    auto *main = new QVBoxLayout(this);
    gridDostawy = siatkaArchiwum({QStringLiteral("Rozpoczęcie"), QStringLiteral("Zakończenie"), QStringLiteral("Status"),
                          QStringLiteral("Stanowisko")},
                         this);
    main->addWidget(gridDostawy, 1);
    splitter = new QSplitter(Qt::Horizontal, this);
    gridLiczniki = siatkaArchiwum({QStringLiteral("*"), QStringLiteral("Nr"), QStringLiteral("Wąż"), QStringLiteral("Paliwo"),
                           QStringLiteral("Licznik"), QStringLiteral("Cena")},
                          splitter);
    gridZbiorniki = siatkaArchiwum({QStringLiteral("*"), QStringLiteral("Nr"), QStringLiteral("Symbol"),
                            QStringLiteral("Odczyt"), QStringLiteral("Stan ew.")},
                           splitter);
    splitter->addWidget(gridLiczniki);
    splitter->addWidget(gridZbiorniki);
    main->addWidget(splitter, 1);
    auto *przyciski = new QHBoxLayout;
    bbDrukuj = new QPushButton(QStringLiteral("Drukuj"), this);
    przyciski->addStretch(1);
    przyciski->addWidget(bbDrukuj);
    main->addLayout(przyciski);
    connect(bbDrukuj, &QPushButton::clicked, this, [this] { acDrukujExecute(); });
    // While Otworz refills the grid, m_zmiana silences this handler; otherwise the readings could
    // be queried in the middle of the filling.
    connect(gridDostawy, &QTableWidget::currentCellChanged, this, [this](int row, int, int, int) {
        if (!m_zmiana)
            UstawBiezacy(row);
    });
    resize(900, 600);
}

// Defaulted here and not in the header, where TdmDostPalAutomat is only declared: unique_ptr needs
// the complete type to delete it.
TBrDostawaPaliwaAutomat::~TBrDostawaPaliwaAutomat() = default;

void TBrDostawaPaliwaAutomat::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    const bool bezBlokady = m_dm->Reg() && m_dm->Reg()->BezBlokadyV2();
    // Set before Otworz, because the odczyty it sets off looks at this flag to decide whether to
    // query the meters. Without run settings the meters are shown.
    m_licznikiWidoczne = !bezBlokady;
    Otworz();
    m_licznikiWidoczne = !bezBlokady;
    gridLiczniki->setVisible(m_licznikiWidoczne);
    if (!bezBlokady) {
        // Splits the width nearly in half: 900 gives 448 for the meters and 452 for the tanks.
        const int pol = splitter->width() / 2 - 2;
        splitter->setSizes({pol, splitter->width() - pol});
    }
}

void TBrDostawaPaliwaAutomat::Otworz()
{
    m_dostawy.clear();
    // The coalesce calls turn a missing reading id into 0, which acDrukujExecute takes as "no such
    // reading". Runs with the same start time are ordered by id, the newest first.
    db::SqlQuery q(m_db, QStringLiteral(
        "select autodostpalid, datarozpoczecia, datazakonczenia, coalesce(status, 0), coalesce(wlascicieldostawy, ''),"
        " coalesce(naglodczytylicznikowid_od, 0), coalesce(naglodczytyzbiornikowid_od, 0),"
        " coalesce(naglodczytylicznikowid_do, 0), coalesce(naglodczytyzbiornikowid_do, 0)"
        " from autodostpal where status > 0 and datarozpoczecia > :od order by datarozpoczecia desc, autodostpalid desc"));
    q.bind(QStringLiteral(":od"), kArchiwumOd);
    q.run();
    while (q.next()) {
        TDostawaArchiwalna d;
        d.AutoDostPalID = qint32(q.integer(0));
        d.DataRozpoczecia = q.dateTime(1);
        d.DataZakonczenia = q.dateTime(2);
        d.Status = qint32(q.integer(3));
        d.Stanowisko = q.text(4).left(32);
        d.LicznikiOD = qint32(q.integer(5));
        d.ZbiornikiOD = qint32(q.integer(6));
        d.LicznikiDO = qint32(q.integer(7));
        d.ZbiornikiDO = qint32(q.integer(8));
        m_dostawy.push_back(d);
    }
    m_zmiana = true;
    gridDostawy->setRowCount(int(m_dostawy.size()));
    for (int r = 0; r < int(m_dostawy.size()); ++r) {
        const TDostawaArchiwalna &d = m_dostawy[size_t(r)];
        komorkaArchiwum(gridDostawy, r, 0, d.DataRozpoczecia.toString(kFormatArchiwum));
        komorkaArchiwum(gridDostawy, r, 1,
                !d.DataZakonczenia.isValid() || d.DataZakonczenia < kArchiwumOd ? QStringLiteral(" - ")
                                                                            : d.DataZakonczenia.toString(kFormatArchiwum));
        komorkaArchiwum(gridDostawy, r, 2, OpisStatusuArchiwum(d.Status));
        komorkaArchiwum(gridDostawy, r, 3, d.Stanowisko);
    }
    // Lifted before the selection below, so that the signal from the move to row 0 loads the
    // readings. An empty list has no row to move to, hence the direct call with -1, which empties
    // the lower grids of old rows.
    m_zmiana = false;
    if (!m_dostawy.empty())
        gridDostawy->setCurrentCell(0, 0);
    else
        UstawBiezacy(-1);
}

// Points into m_dostawy, so it holds only until the next Otworz. Null when no row is current.
const TDostawaArchiwalna *TBrDostawaPaliwaAutomat::Biezacy() const
{
    const int r = gridDostawy->currentRow();
    return r >= 0 && r < int(m_dostawy.size()) ? &m_dostawy[size_t(r)] : nullptr;
}

void TBrDostawaPaliwaAutomat::UstawBiezacy(int row)
{
    // A caller naming another row only moves the selection. The signal then calls again with the
    // row already current, and that second pass loads the readings, so they are queried once.
    if (row >= 0 && row != gridDostawy->currentRow()) {
        gridDostawy->setCurrentCell(row, 0); // comes back here through the signal
        return;
    }
    odczyty();
}

void TBrDostawaPaliwaAutomat::odczyty()
{
    const TDostawaArchiwalna *d = Biezacy();
    // Without a current delivery the queries still run, with -1 in place of the ids.
    const qint32 lOd = d ? d->LicznikiOD : -1, lDo = d ? d->LicznikiDO : -1;
    const qint32 zOd = d ? d->ZbiornikiOD : -1, zDo = d ? d->ZbiornikiDO : -1;
    // Cleared even when the meters are hidden, so that no rows of the previous delivery remain.
    gridLiczniki->setRowCount(0);
    if (m_licznikiWidoczne) {
        // 'P' marks rows of the opening reading and 'K' those of the closing one. Sorting by pump
        // and hose before the reading id puts both rows of a hose next to each other.
        db::SqlQuery q(m_db, QStringLiteral(
            "select case when odczytid = :od then 'P' else 'K' end, coalesce(dystrnruzytk, 0), coalesce(wazid, 0),"
            " coalesce(poztownazwa, ''), coalesce(licznik, 0), coalesce(cenajedn, 0)"
            " from odczytyliczniki where odczytid = :od or odczytid = :do order by dystrnruzytk, wazid, odczytid"));
        q.bind(QStringLiteral(":od"), lOd);
        q.bind(QStringLiteral(":do"), lDo);
        q.run();
        for (int r = 0; q.next(); ++r) {
            // The number of rows is not known beforehand, so the grid grows with each record; the
            // row has to exist before its cells are set.
            gridLiczniki->setRowCount(r + 1);
            komorkaArchiwum(gridLiczniki, r, 0, q.text(0));
            komorkaArchiwum(gridLiczniki, r, 1, QString::number(q.integer(1)), true);
            komorkaArchiwum(gridLiczniki, r, 2, QString::number(q.integer(2)), true);
            komorkaArchiwum(gridLiczniki, r, 3, q.text(3));
            komorkaArchiwum(gridLiczniki, r, 4, setneArchiwum(q.integer(4)), true);
            komorkaArchiwum(gridLiczniki, r, 5, setneArchiwum(q.integer(5)), true);
        }
    }
    // The tanks are read whether or not the meters are shown, with their own pair of reading ids.
    gridZbiorniki->setRowCount(0);
    db::SqlQuery q(m_db, QStringLiteral(
        "select case when odczytid = :od then 'P' else 'K' end, coalesce(zbiorniknr, ''), coalesce(zbiorniksymbol, ''),"
        " coalesce(stanfaktyczny, 0), coalesce(stanewidencyjny, 0)"
        " from odczytyzbiorniki where odczytid = :od or odczytid = :do order by zbiorniknr, zbiorniksymbol, odczytid"));
    q.bind(QStringLiteral(":od"), zOd);
    q.bind(QStringLiteral(":do"), zDo);
    q.run();
    for (int r = 0; q.next(); ++r) {
        gridZbiorniki->setRowCount(r + 1);
        komorkaArchiwum(gridZbiorniki, r, 0, q.text(0));
        komorkaArchiwum(gridZbiorniki, r, 1, q.text(1));
        komorkaArchiwum(gridZbiorniki, r, 2, q.text(2));
        komorkaArchiwum(gridZbiorniki, r, 3, setneArchiwum(q.integer(3)), true);
        komorkaArchiwum(gridZbiorniki, r, 4, setneArchiwum(q.integer(4)), true);
    }
}

bool TBrDostawaPaliwaAutomat::acDrukujExecute()
{
    const TDostawaArchiwalna *d = Biezacy();
    TdmDostPalAutomatReg *reg = m_dm->Reg();
    if (!d || !reg)
        return false;
    TdmDostPalAutomat::TParametryRaportu p;
    p.OdczytZbOD = d->ZbiornikiOD;
    p.OdczytZbDO = d->ZbiornikiDO;
    p.OdczytOD = d->LicznikiOD;
    p.OdczytDO = d->LicznikiDO;
    p.AutoDostPalID = d->AutoDostPalID;
    // Taken from the present settings, not from the archived delivery, so a changed minimum also
    // applies to a reprint.
    p.MinimalnaIlosc = reg->MinimalnaIloscDostawy();
    // In this mode the closing tank reading is enough; otherwise the closing meter reading is
    // needed too. A run with ZbiornikiDO 57 and LicznikiDO 0 prints here but is refused in the
    // other branch.
    if (reg->BezBlokadyV2()) {
        if (d->ZbiornikiDO <= 0)
            return false;
        p.Wariant = TWariantRaportuDostawy::BezBlokDystrV2;
    } else {
        if (d->ZbiornikiDO <= 0 || d->LicznikiDO <= 0)
            return false;
        p.Wariant = reg->DostawaLiczonaWgTankArch() ? TWariantRaportuDostawy::TankArch
                                                    : TWariantRaportuDostawy::Liczniki;
    }
    // The chosen run's parameters are handed over before the report data is opened and printed.
    m_dm->PrzypnijRaport(p);
    m_dm->ReOpenRapDostawy();
    m_dm->OpenDostZsond(true);
    QString plik;
    if (!m_dm->Drukuj(true, &plik))
        return false;
    // Without a handler the file is still made and the result is still true.
    if (Podglad)
        Podglad(plik);
    return true;
}

} // namespace vask::fuel
