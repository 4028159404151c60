/*
 * Provides three report windows on top of TfMain and a timer that measures its interval on a
 * supplied clock. Each window hands the printing code a heap record from GetPrnSource, or returns
 * false when it has nothing to print; the same window's ReleaseReportData must then free that
 * record. The two windows with a table print the current row, whose number is an index into the
 * list last loaded. The chosen terminal lives in the window's TdmWsList, which the combo box moves
 * where there is one and the destructor saves.
 */
#include "devices/forecourt/terminal/ui/frapterminala.h"

#include "core/log/stacktrace.h"
#include "core/settings/dmwslist.h"
#include "core/ui/numericeditlogic.h"
#include "core/ui/prompt.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QTableWidget>
#include <QTimeEdit>
#include <QTimer>
#include <QVBoxLayout>

#include <exception>

namespace vask::forecourt {

namespace {

QString T(const char *text)
{
    return QString::fromUtf8(text);
}

// The header keeps the columns fitted to their contents by itself, so the loading methods need no
// fitting step after filling rows.
QTableWidget *nowaSiatka(QWidget *parent, const QStringList &kolumny)
{
    auto *g = new QTableWidget(parent);
    g->setColumnCount(int(kolumny.size()));
    g->setHorizontalHeaderLabels(kolumny);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->verticalHeader()->hide();
    g->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    g->horizontalHeader()->setStretchLastSection(true);
    return g;
}

// setItem passes ownership to the table and deletes any earlier item in that cell. The row count
// must be set beforehand.
void ustaw(QTableWidget *g, int row, int col, const QString &text, bool prawo = false)
{
    auto *item = new QTableWidgetItem(text);
    if (prawo)
        item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    g->setItem(row, col, item);
}

// The report windows' content goes between the period and the buttons.
void wstaw(QWidget *okno, int pozycja, QWidget *w, int stretch = 0)
{
    // The position counts the items present at the moment of the call, so the order of calls
    // matters. With a terminal row inserted at 0 the period moves to 1 and a table belongs at 2;
    // without that row the table goes to 1. With any other kind of layout nothing is inserted.
    if (auto *l = qobject_cast<QVBoxLayout *>(okno->layout()))
        l->insertWidget(pozycja, w, stretch);
}

void wstaw(QWidget *okno, int pozycja, QLayout *w)
{
    if (auto *l = qobject_cast<QVBoxLayout *>(okno->layout()))
        l->insertLayout(pozycja, w);
}

QString dataHN(const QDateTime &d)
{
    // An invalid date gives an empty cell.
    return d.isValid() ? d.toString(T("yyyy-MM-dd HH:mm")) : QString();
}

// Hands the new combo box back through the reference, still empty; WypelnijStanowiska fills it.
// The row itself has no parent until wstaw puts it into the window's layout.
QHBoxLayout *wierszStanowiska(QWidget *okno, QComboBox *&combo)
{
    auto *row = new QHBoxLayout;
    auto *label = new QLabel(T("Stanowisko : "), okno);
    row->addWidget(label);
    combo = new QComboBox(okno);
    combo->setObjectName(T("dbcStanowisko"));
    combo->setMinimumWidth(200);
    row->addWidget(combo);
    row->addStretch();
    return row;
}

} // namespace

// Keeps a reference to the clock, which must outlive this object. Nothing runs until Start.
TZegarOkna::TZegarOkna(const Clock &clock, qint64 intervalMs, QObject *parent)
    : QObject(parent), m_clock(clock), m_interwal(intervalMs), m_poll(new QTimer(this))
{
    m_poll->setInterval(50);
    connect(m_poll, &QTimer::timeout, this, &TZegarOkna::Sprawdz);
}

// On a running timer this begins the interval anew, which lets repeated calls put off the handler.
void TZegarOkna::Start()
{
    m_start = m_clock.monotonicNs();
    m_aktywny = true;
    m_poll->start();
}

void TZegarOkna::Stop()
{
    m_aktywny = false;
    m_poll->stop();
}

void TZegarOkna::Sprawdz()
{
    // Whole milliseconds are compared: for an interval of 600, an elapsed 599999999 ns counts as
    // 599 and waits, while 600000000 ns fires. Since the check comes every 50 ms, the handler can
    // run a little late. The flag matters because Sprawdz can also be called directly, while
    // stopped.
    if (!m_aktywny || (m_clock.monotonicNs() - m_start) / 1000000 < m_interwal)
        return;
    // Like a window timer: it runs on unless the handler stops it.
    m_start = m_clock.monotonicNs();
    // The new interval is set up before the call, so a Stop or Start inside the handler has the
    // last word.
    if (OnTimer)
        OnTimer();
}

void WypelnijStanowiska(QComboBox *combo, TdmWsList &list)
{
    combo->clear();
    for (const TWsListRow &row : list.odsvWs())
        combo->addItem(row.WsName, row.WsName);
    // A stored name that is not in the list gives index -1, an empty choice. The connection is
    // made only afterwards, so filling the box does not move the list.
    combo->setCurrentIndex(combo->findData(list.CurrWsName()));
    // The list is captured by reference and must outlive any change of choice in the box. Calling
    // the function again for the same box would add a second connection.
    QObject::connect(combo, &QComboBox::currentIndexChanged, combo, [combo, &list](int) {
        list.SetCurrWsName(combo->currentData().toString());
    });
}

// --- Card terminal batch reports ---------------------------------------

TFRapTankUzgSald::TFRapTankUzgSald(const QSqlDatabase &session, std::unique_ptr<TdmWsList> wsList,
                                   const Clock &clock, QWidget *parent)
    : TfMain(parent), m_session(session), m_wsList(std::move(wsList))
{
    setWindowTitle(T("Raporty terminala kart płatniczych"));
    const QDate dzis = clock.now().date();
    // First day of the previous month: on 15 March it gives 1 February, and in January it gives 1
    // December of the year before.
    deDataOd->setDate(QDate(dzis.year(), dzis.month(), 1).addMonths(-1));
    teCzasOd->setTime(QTime(0, 0));
    deDataDo->setDate(dzis);
    teCzasDo->setTime(QTime(23, 59, 59, 999));
    grid = nowaSiatka(this, {T("Stanowisko"), T("Data wykonania"), T("Kwota"), T("TID"), T("Numer raportu"),
                             T("Ilość transakcji")});
    wstaw(this, 1, grid, 1);
    resize(760, 460);
    WczytajRaportyTerminala();
    m_wsList->ReadWorkSt(wslkRozoReraroru);
    // Connected after the dates are set, so that opening the window loads the list once. The time
    // editors are not connected, because the list is read by date alone.
    connect(deDataOd, &QDateEdit::dateChanged, this, [this] { WczytajRaportyTerminala(); });
    connect(deDataDo, &QDateEdit::dateChanged, this, [this] { WczytajRaportyTerminala(); });
}

TFRapTankUzgSald::~TFRapTankUzgSald()
{
    m_wsList->SaveCurrWsName();
}

void TFRapTankUzgSald::WczytajRaportyTerminala()
{
    // The qualification is required: inside the class the bare name finds this method, not the
    // free function. A result without a value leaves m_otwarta false and the table empty, whereas
    // an open but empty list leaves it true.
    const auto rows = forecourt::WczytajRaportyTerminala(m_session, deDataOd->date(), deDataDo->date());
    m_otwarta = rows.has_value();
    m_raporty = rows.value_or(QList<TTankQzxBatch>());
    grid->setRowCount(int(m_raporty.size()));
    for (int i = 0; i < m_raporty.size(); ++i) {
        const TTankQzxBatch &b = m_raporty.at(i);
        ustaw(grid, i, 0, QString::number(b.StanowiskoID), true);
        ustaw(grid, i, 1, dataHN(b.DATAWYKONANIA));
        ustaw(grid, i, 2, numtext::formatCurrency(b.AMOUNT, T(",0.00")), true);
        ustaw(grid, i, 3, b.TID);
        ustaw(grid, i, 4, b.BatchNumber);
        ustaw(grid, i, 5, QString::number(b.BatchTransCount), true);
    }
    if (!m_raporty.isEmpty())
        grid->selectRow(0);
}

bool TFRapTankUzgSald::GetPrnSource(void *&aPrnSource, quint16 &aPrnTemplateID)
{
    const int row = grid->currentRow();
    // Checked before anything is allocated, so a refusal leaves nothing to release and the output
    // arguments untouched.
    if (row < 0 || row >= m_raporty.size())
        return false;
    auto *rec = new TPSTankUzgSalda;
    // Points into m_raporty, so the list must not be reloaded while the record is in use. The
    // positions object below, by contrast, belongs to the record.
    rec->oqSalda = &m_raporty.at(row);
    rec->oqPozSalda = new TTankPozSalda(m_session);
    rec->TankStationName = m_wsList->CurrWsName();
    aPrnSource = rec;
    aPrnTemplateID = kWydrukUzgSald;
    return true;
}

void TFRapTankUzgSald::ReleaseReportData(void *aPrnSource)
{
    auto *rec = static_cast<TPSTankUzgSalda *>(aPrnSource);
    if (!rec)
        return;
    // Deleted before the record that holds its pointer. oqSalda is left alone, as m_raporty owns
    // it.
    delete rec->oqPozSalda;
    delete rec;
}

// --- Cash collections ----------------------------------------------------

TFRapMonetnika::TFRapMonetnika(const QSqlDatabase &session, std::unique_ptr<TdmWsList> wsList, const Clock &clock,
                               QWidget *parent)
    : TfMain(parent), m_session(session), m_wsList(std::move(wsList)), m_clock(clock), m_rap(session)
{
    setWindowTitle(T("Raporty pobrania gotówki"));
    // One reading supplies both date and time, so they cannot fall on different sides of midnight.
    const QDateTime teraz = clock.now();
    deDataOd->setDate(QDate(teraz.date().year(), teraz.date().month(), 1).addMonths(-1));
    teCzasOd->setTime(QTime(0, 0));
    deDataDo->setDate(teraz.date());
    teCzasDo->setTime(teraz.time());

    wstaw(this, 0, wierszStanowiska(this, dbcStanowisko));
    laStanKasetek = new QLabel(this);
    laStanKasetek->setObjectName(T("laStanKasetek"));
    cbOdswiezaj = new QCheckBox(T("Odświeżaj stan gotówki"), this);
    auto *stan = new QHBoxLayout;
    stan->addWidget(laStanKasetek, 1);
    stan->addWidget(cbOdswiezaj);
    grid = nowaSiatka(this, {T("Data od"), T("Data do"), T("Zawartość kasetek")});
    wstaw(this, 2, grid, 1);
    wstaw(this, 3, stan);
    resize(640, 460);

    tZmiana = new TZegarOkna(clock, 600, this);
    tZmiana->OnTimer = [this] {
        // Makes the timer a one-shot; otherwise it would reload every 600 ms. Changes at 0, 200
        // and 400 ms lead to a single load at about 1000 ms, because each one restarts the
        // interval.
        tZmiana->Stop();
        if (m_otwarta)
            wczytajZKomunikatem();
    };
    // Repeats, since its handler stops it only after a failure.
    tOdswiez = new TZegarOkna(clock, 120000, this);
    tOdswiez->OnTimer = [this] { odswiezStan(); };

    m_wsList->ReadWorkSt(wslkRozoReraroru);
    m_wsList->ReadCurrWsName();
    // Follows ReadCurrWsName so that the box opens on the terminal read there.
    WypelnijStanowiska(dbcStanowisko, *m_wsList);
    laStanKasetek->clear();
    cbOdswiezaj->setChecked(true);
    // Started by hand because the check box was set before its toggled signal was connected.
    tOdswiez->Start();
    connect(cbOdswiezaj, &QCheckBox::toggled, this, [this](bool on) { on ? tOdswiez->Start() : tOdswiez->Stop(); });
    // This connection is newer than the one made in WypelnijStanowiska, so the list has already
    // moved when zmiana runs.
    connect(dbcStanowisko, &QComboBox::currentIndexChanged, this, [this] { zmiana(); });
    connect(deDataOd, &QDateEdit::dateChanged, this, [this] { zmiana(); });
    connect(deDataDo, &QDateEdit::dateChanged, this, [this] { zmiana(); });
    // The first load: on showing, or at once for a window that is never
    // shown (printing from a test).
    m_otwarta = true;
}

TFRapMonetnika::~TFRapMonetnika()
{
    m_wsList->SaveCurrWsName();
}

void TFRapMonetnika::showEvent(QShowEvent *event)
{
    TfMain::showEvent(event);
    // Every show event reloads, not just the first.
    wczytajZKomunikatem();
}

void TFRapMonetnika::wczytajZKomunikatem()
{
    try {
        WczytajRaportyPobrania();
    } catch (const std::exception &e) {
        prompt().message(this, Prompt::Critical, T("Błąd"), QString::fromUtf8(e.what()), Prompt::Ok);
    }
}

// The loading methods take 0 or less as no terminal chosen.
qint32 TFRapMonetnika::StanowiskoID() const
{
    return m_wsList->CurrWsID();
}

void TFRapMonetnika::zmiana()
{
    // Loading is put off rather than done here, so scrolling through dates or terminals does not
    // query at each step.
    tZmiana->Start();
}

void TFRapMonetnika::odswiezStan()
{
    if (!m_otwarta || StanowiskoID() <= 0)
        return;
    try {
        // Remembered before the reload and restored by number, so it is the position that is kept,
        // not a particular collection. A shorter list leaves the selection to the table.
        const int row = grid->currentRow();
        WczytajRaportyPobrania();
        if (row >= 0 && row < grid->rowCount())
            grid->selectRow(row);
        tZmiana->Start();
    } catch (const std::exception &e) {
        // Nobody asked for this refresh, so a failure goes to the log instead of a message box.
        // Clearing the check box shows that refreshing has ended and keeps it from failing every
        // two minutes; ticking it again restarts it.
        TStackTrace::LogException(nullptr, QStringLiteral("TFRapMonetnika"), QStringLiteral("odswiezStan"), &e);
        tOdswiez->Stop();
        cbOdswiezaj->setChecked(false);
    }
}

void TFRapMonetnika::WczytajRaportyPobrania()
{
    const qint32 st = StanowiskoID();
    // Without a terminal the table and the cash label keep what they showed.
    if (st <= 0)
        return;
    // Covers whole days at both ends, from 00:00 to 23:59:59.999, whatever the time editors say.
    m_pobrania = m_rap.ListaPobran(st, QDateTime(deDataOd->date(), QTime(0, 0)),
                                   QDateTime(deDataDo->date(), QTime(23, 59, 59, 999)));
    grid->setRowCount(int(m_pobrania.size()));
    for (int i = 0; i < m_pobrania.size(); ++i) {
        const TPobranieGotowki &p = m_pobrania.at(i);
        ustaw(grid, i, 0, dataHN(p.DATAOD));
        ustaw(grid, i, 1, dataHN(p.DATADO));
        ustaw(grid, i, 2, p.Zawartosc);
    }
    // Only when no row is current, so that a reload does not take the user's row away.
    if (!m_pobrania.isEmpty() && grid->currentRow() < 0)
        grid->selectRow(0);
    PokazAktualnyStanKasetek();
}

void TFRapMonetnika::PokazAktualnyStanKasetek()
{
    // The state is asked for up to the present moment of the clock, not the end of the chosen
    // period.
    laStanKasetek->setText(m_rap.AktualnyStanKasetek(StanowiskoID(), m_clock.now()));
}

bool TFRapMonetnika::GetPrnSource(void *&aPrnSource, quint16 &aPrnTemplateID)
{
    const int row = grid->currentRow();
    if (row < 0 || row >= m_pobrania.size())
        return false;
    const TPobranieGotowki &p = m_pobrania.at(row);
    try {
        // A collection without a valid start uses its end for both bounds of the query, while the
        // record below still carries the start as it was. A false result or an exception means no
        // printout and no message; the record is created only after this, so neither path has
        // anything to free.
        if (!m_rap.OpenRapMonetnika(StanowiskoID(), p.DATAOD.isValid() ? p.DATAOD : p.DATADO, p.DATADO))
            return false;
    } catch (const std::exception &) {
        return false;
    }
    auto *rec = new TPSTankUzgSalda;
    rec->OpisRaportu1 = T("Gotówka wpłacona do urządzenia");
    rec->OpisRaportu2 = T("Stanowisko :") + m_wsList->CurrWsName();
    rec->DataOD = p.DATAOD;
    rec->DataDO = p.DATADO;
    rec->BezFormatu = true;
    rec->Wydruk = m_rap.Memo;
    aPrnSource = rec;
    aPrnTemplateID = kWydrukUzgSald;
    return true;
}

void TFRapMonetnika::ReleaseReportData(void *aPrnSource)
{
    // This window never sets oqPozSalda, so the record is all there is to delete.
    delete static_cast<TPSTankUzgSalda *>(aPrnSource);
}

// --- Cancelled receipts -------------------------------------------------

TFRapAnulowanychParag::TFRapAnulowanychParag(const QSqlDatabase &session, std::unique_ptr<TdmWsList> wsList,
                                             const Clock &clock, QWidget *parent)
    : TfMain(parent), m_session(session), m_wsList(std::move(wsList)),
      m_rap(std::make_unique<TTankRap>(session, QString(), clock))
{
    setWindowTitle(T("Raporty anulowanych paragonów"));
    wstaw(this, 0, wierszStanowiska(this, dbcStanowisko));
    m_wsList->ReadWorkSt(wslkRozoReraroru);
    m_wsList->ReadCurrWsName();
    // The list has to be read and placed on its current terminal first, as the box copies both.
    WypelnijStanowiska(dbcStanowisko, *m_wsList);
    resize(560, 200);
}

TFRapAnulowanychParag::~TFRapAnulowanychParag()
{
    m_wsList->SaveCurrWsName();
}

bool TFRapAnulowanychParag::GetPrnSource(void *&aPrnSource, quint16 &aPrnTemplateID)
{
    // A reversed period is refused without a message; equal days pass.
    if (deDataDo->date() < deDataOd->date())
        return false;
    // Created before the query because its two bounds are also the query's arguments, which is why
    // the failure path has to delete it.
    auto *rec = new TRecRapAnulPar;
    rec->DataOd = QDateTime(deDataOd->date(), teCzasOd->time());
    rec->DataDo = QDateTime(deDataDo->date(), teCzasDo->time());
    try {
        m_rap->OtworzTrAnulPar(rec->DataOd, rec->DataDo, m_wsList->CurrWsID());
    } catch (const std::exception &e) {
        delete rec;
        prompt().message(this, Prompt::Critical, windowTitle(), QString::fromUtf8(e.what()), Prompt::Ok);
        return false;
    }
    // Borrowed: the window keeps ownership of m_rap, which stays open for the printout until
    // ReleaseReportData.
    rec->Rap = m_rap.get();
    rec->Stanowisko = m_wsList->CurrWsName();
    rec->FiskNR = m_wsList->FiskNR();
    aPrnSource = rec;
    aPrnTemplateID = kWydrukRapAnulPar;
    return true;
}

void TFRapAnulowanychParag::ReleaseReportData(void *aPrnSource)
{
    // The record goes first, since it refers to m_rap. CloseAll then ends what OtworzTrAnulPar
    // opened, and it runs for a null record too.
    delete static_cast<TRecRapAnulPar *>(aPrnSource);
    m_rap->CloseAll();
}

} // namespace vask::forecourt
