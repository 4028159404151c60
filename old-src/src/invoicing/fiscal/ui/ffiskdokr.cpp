/*
 * Shows the issue documents that match a set of filters and lets the user fiscalise, mark or
 * reprint the current one. The filter widgets all call zmiana(), which only arms a delay;
 * TimerTick() later runs Odswiez(), which queries with Filtr() and redraws the table. m_wiersze
 * and the table model hold the same rows in the same order, so the view's current row indexes
 * straight into m_wiersze. Fiscalising and marking go through m_dm and reload the list at once
 * when they succeed. The function at the end ties this window and the memory reprint window to
 * their actions.
 */
#include "invoicing/fiscal/ui/ffiskdokr.h"

#include "admin/uprawnienia.h"
#include "core/settings/stationvars.h"
#include "core/ui/actionopeners.h"
#include "core/ui/numericedit.h"
#include "core/ui/prompt.h"
#include "db/session/mainodac.h"
#include "invoicing/fiscal/ui/frmprintfrommemory.h"
#include "sales/obliczenia.h"
#include "core/log/stacktrace.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

namespace vask::invoicing {

namespace {

// The position of a header is also the case number in TekstKomorki(), so moving or inserting one
// means renumbering the cases and kKolumnaBrutto. pokazWiersze() takes its column count from this
// array; a header without a case gives blank cells.
const char *const kKolumny[] = {"Data",          "Tr.",     "Nr trans w sys.", "Nr paragonu",
                                "Brutto",        "Typ dokumentu", "Nr dok.",   "Nr druk. fisk",
                                "Zafisk.",       "Błąd",    "Forma płatności", "Data fiskalizacji"};
constexpr int kKolumnaBrutto = 4;

QString tekst(const char *key, const char *def)
{
    return FiskDokRTekst(QString::fromUtf8(key), QString::fromUtf8(def));
}

// The search takes digits and plain letters only; keys that edit or move
// within the text pass.
bool dozwolonyZnak(const QKeyEvent *e)
{
    const QString t = e->text();
    // Keys such as the arrows carry no text, and Backspace or Ctrl combinations carry a control
    // character, so both count as editing.
    if (t.isEmpty() || !t.at(0).isPrint())
        return true;
    if (t.size() != 1)
        return false;
    // The ranges are ASCII 0-9, A-Z and a-z: 'k' is 107 and passes, while a space (32) and 'ł'
    // (322) are refused.
    const ushort c = t.at(0).unicode();
    return (c >= 48 && c <= 57) || (c >= 65 && c <= 90) || (c >= 97 && c <= 122);
}

} // namespace

// m_dm is built from m_session and m_clock, and m_opoznienie dereferences m_clock, so the class
// must keep declaring those two first: members are initialised in declaration order, not in the
// order written here. With neither a valid session nor a main data module, m_session is an empty
// QSqlDatabase.
TFFiskDokR::TFFiskDokR(QWidget *parent, const QSqlDatabase &session, devices::TFiskRestManager *fisk,
                       const Clock *clock)
    : QWidget(parent),
      m_session(session.isValid() ? session : (db::dmMainODAC ? db::dmMainODAC->GetSession() : QSqlDatabase())),
      m_clock(clock ? clock : &systemClock()),
      m_dm(m_session, nullptr, nullptr, fisk, m_clock),
      m_opoznienie(*m_clock)
{
    setWindowTitle(tekst("sCaption", "Fiskalizacja dokumentów rozchodu"));
    // Closing also destroys the window, so whoever created it must not use the pointer after that.
    setAttribute(Qt::WA_DeleteOnClose);
    auto *lo = new QVBoxLayout(this);
    auto *gora = new QHBoxLayout;

    auto *gbDok = new QGroupBox(tekst("gbDokumenty", "Doku&menty"), this);
    auto *loDok = new QVBoxLayout(gbDok);
    rbWszystkie = new QRadioButton(tekst("rbWszystkie", "Wszystkie"), gbDok);
    rbFV = new QRadioButton(tekst("rbFV", "FV"), gbDok);
    rbWZ = new QRadioButton(tekst("rbWZ", "WZ"), gbDok);
    rbParagony = new QRadioButton(tekst("rbParagony", "Paragony"), gbDok);
    rbAnulowane = new QRadioButton(tekst("rbAnulowane", "Paragony anulowane"), gbDok);
    for (QRadioButton *r : {rbWszystkie, rbFV, rbWZ, rbParagony, rbAnulowane})
        loDok->addWidget(r);
    rbWszystkie->setChecked(true);
    gora->addWidget(gbDok);

    auto *gbFiltr = new QGroupBox(tekst("gbFiltrowanie", "Filt&rowanie"), this);
    auto *loFiltr = new QGridLayout(gbFiltr);
    dtpOd = new QDateEdit(gbFiltr);
    dtpDo = new QDateEdit(gbFiltr);
    for (QDateEdit *d : {dtpOd, dtpDo}) {
        d->setCalendarPopup(true);
        d->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    }
    auto *lOd = new QLabel(tekst("lOd", "&Od"), gbFiltr);
    lOd->setBuddy(dtpOd);
    auto *lDo = new QLabel(tekst("lDo", "&Do"), gbFiltr);
    lDo->setBuddy(dtpDo);
    loFiltr->addWidget(lOd, 0, 0);
    loFiltr->addWidget(dtpOd, 0, 1);
    loFiltr->addWidget(lDo, 1, 0);
    loFiltr->addWidget(dtpDo, 1, 1);
    cbNiezafisk = new QCheckBox(tekst("cbNiezafisk", "Pokaż niezafiskalizowane"), gbFiltr);
    cbProblemy = new QCheckBox(tekst("cbProblemy", "Pokaż fisk. z problemami"), gbFiltr);
    cbZafakturowane = new QCheckBox(tekst("cbZafakturowane", "Paragony zafakturowane"), gbFiltr);
    loFiltr->addWidget(cbNiezafisk, 0, 2);
    loFiltr->addWidget(cbProblemy, 1, 2);
    loFiltr->addWidget(cbZafakturowane, 2, 2);
    gora->addWidget(gbFiltr);

    auto *prawa = new QVBoxLayout;
    auto *gbDrukarka = new QGroupBox(tekst("gbDrukarka", "Drukarka fiskalna"), this);
    auto *loDrukarka = new QVBoxLayout(gbDrukarka);
    cbDrukarka = new QComboBox(gbDrukarka);
    loDrukarka->addWidget(cbDrukarka);
    prawa->addWidget(gbDrukarka);
    auto *gbKwota = new QGroupBox(tekst("gbKwota", "Kwota"), this);
    auto *loKwota = new QHBoxLayout(gbKwota);
    eKwotaOd = new TNumericEdit(gbKwota);
    eKwotaDo = new TNumericEdit(gbKwota);
    loKwota->addWidget(new QLabel(tekst("lKwotaOd", "Od"), gbKwota));
    loKwota->addWidget(eKwotaOd);
    loKwota->addWidget(new QLabel(tekst("lKwotaDo", "Do"), gbKwota));
    loKwota->addWidget(eKwotaDo);
    // Filtr() passes both bounds every time, so these starting amounts are already part of the
    // first query's filter.
    eKwotaOd->setAsCurrency(Currency::fromInt(0));
    eKwotaDo->setAsCurrency(Currency::fromInt(9999999));
    prawa->addWidget(gbKwota);
    auto *gbSzukaj = new QGroupBox(tekst("gbSzukaj", "Nr pararonu / nr trans."), this);
    auto *loSzukaj = new QVBoxLayout(gbSzukaj);
    eSzukaj = new QLineEdit(gbSzukaj);
    eSzukaj->installEventFilter(this);
    loSzukaj->addWidget(eSzukaj);
    prawa->addWidget(gbSzukaj);
    gora->addLayout(prawa);
    gora->addStretch(1);
    lo->addLayout(gora);

    m_model = new QStandardItemModel(this);
    QStringList naglowki;
    for (const char *k : kKolumny)
        naglowki << QString::fromUtf8(k);
    m_model->setHorizontalHeaderLabels(naglowki);
    dbgDokumenty = new QTableView(this);
    dbgDokumenty->setModel(m_model);
    dbgDokumenty->setEditTriggers(QAbstractItemView::NoEditTriggers);
    dbgDokumenty->setSelectionBehavior(QAbstractItemView::SelectRows);
    dbgDokumenty->setSelectionMode(QAbstractItemView::SingleSelection);
    dbgDokumenty->verticalHeader()->hide();
    lo->addWidget(dbgDokumenty, 1);

    auto *przyciski = new QHBoxLayout;
    btnDrukuj = new QPushButton(tekst("btnDrukuj", "&Drukuj"), this);
    btnOznacz = new QPushButton(tekst("btnOznacz", "Odzn. jako zafisk"), this);
    btnFiskalizuj = new QPushButton(tekst("btnFiskalizuj", "&Fiskalizuj"), this);
    btnZamknij = new QPushButton(tekst("btnZamknij", "&Zamknij"), this);
    przyciski->addStretch(1);
    for (QPushButton *b : {btnDrukuj, btnOznacz, btnFiskalizuj, btnZamknij})
        przyciski->addWidget(b);
    lo->addLayout(przyciski);

    // Opening.
    m_dm.CzytajUstawienia();
    // A failure to list the printers must not keep the window from opening. The error is logged
    // and a placeholder takes index 0, which Filtr() treats as no choice of printer.
    try {
        cbDrukarka->addItems(ListaDrukarek(m_session));
    } catch (const std::exception &e) {
        TStackTrace::LogException(nullptr, QStringLiteral("TFFiskDokR"), QStringLiteral("Lista drukarek"), &e);
        cbDrukarka->addItem(QStringLiteral(" ---------- "));
    }
    cbDrukarka->setCurrentIndex(0);
    const QDate dzis = m_clock->now().date();
    // The starting period is today and the two days before it: on 10 March it runs from 8 to 10
    // March, unless the access limit below moves the start later.
    QDate od = dzis.addDays(-2);
    const TStationVars sv = StationVars();
    // The limit applies only when the flag is set and the date is valid; the flag alone restricts
    // nothing.
    m_ograniczenie = sv.OgraniczenieDostepuDoDokumentow && sv.DostepDoDokumentowOdDaty.isValid();
    if (m_ograniczenie) {
        m_dostepOd = sv.DostepDoDokumentowOdDaty;
        // The date field knows whole days only. With access from 5 March 14:00 the user can still
        // pick 5 March, and the exact hour reaches the query separately, as DostepOd in Filtr().
        dtpOd->setMinimumDate(m_dostepOd.date());
        if (od < m_dostepOd.date())
            od = m_dostepOd.date();
    }
    dtpOd->setDate(od);
    dtpDo->setDate(dzis);
    // The right is asked for once, at opening, and the button keeps that state while the window
    // lives.
    btnOznacz->setEnabled(SprawdzUprawnienia(Right::all(97, 0x2)));

    // The signals are connected only after the starting values are set, so filling the form
    // doesn't arm a refresh. Switching radio buttons emits toggled twice, once for the one going
    // off and once for the one going on; only the second counts.
    for (QRadioButton *r : {rbWszystkie, rbFV, rbWZ, rbParagony, rbAnulowane})
        connect(r, &QRadioButton::toggled, this, [this](bool on) {
            if (on)
                zmiana();
        });
    for (QDateEdit *d : {dtpOd, dtpDo})
        connect(d, &QDateEdit::dateChanged, this, [this] { zmiana(); });
    for (QCheckBox *c : {cbNiezafisk, cbProblemy, cbZafakturowane})
        connect(c, &QCheckBox::toggled, this, [this] { zmiana(); });
    connect(cbDrukarka, &QComboBox::currentIndexChanged, this, [this] { zmiana(); });
    // The casts give the braced list a single element type; without them its type could not be
    // deduced from two different pointer types.
    for (QLineEdit *e : {static_cast<QLineEdit *>(eKwotaOd), static_cast<QLineEdit *>(eKwotaDo), eSzukaj})
        connect(e, &QLineEdit::textChanged, this, [this] { zmiana(); });
    connect(btnFiskalizuj, &QPushButton::clicked, this, &TFFiskDokR::FiskalizujExecute);
    connect(btnOznacz, &QPushButton::clicked, this, &TFFiskDokR::OznaczExecute);
    connect(btnDrukuj, &QPushButton::clicked, this, &TFFiskDokR::DrukujExecute);
    // Inside an MDI area the parent is the sub-window frame. Closing only this widget would leave
    // the empty frame behind, so the frame is closed and takes its content with it.
    connect(btnZamknij, &QPushButton::clicked, this, [this] {
        if (auto *sub = qobject_cast<QMdiSubWindow *>(parentWidget()))
            sub->close();
        else
            close();
    });

    m_tick = new QTimer(this);
    // The timer only polls the delay, so a refresh may come up to about 50 ms after the delay has
    // run out. It stays stopped until zmiana() starts it.
    m_tick->setInterval(50);
    connect(m_tick, &QTimer::timeout, this, &TFFiskDokR::TimerTick);

    m_czeka = false;
    // The first list is read straight away, without the delay. If the read fails, the window still
    // opens, with an empty table.
    Odswiez();
}

TFFiskDokR::~TFFiskDokR() = default;

// Builds the query's conditions afresh from the widgets on each call, so nothing has to be kept in
// step when a widget changes.
TFiskDokRFiltr TFFiskDokR::Filtr() const
{
    TFiskDokRFiltr f;
    f.Od = QDateTime(dtpOd->date(), QTime(0, 0));
    // The end reaches the last millisecond of its day, so both border days count whole: 8 to 10
    // March means 8 March 00:00:00.000 to 10 March 23:59:59.999.
    f.Do = QDateTime(dtpDo->date(), QTime(23, 59, 59, 999));
    // With rbWszystkie checked no branch applies and Rodzaj keeps the default that TFiskDokRFiltr
    // gives it.
    if (rbFV->isChecked())
        f.Rodzaj = TFiskDokRRodzaj::FV;
    else if (rbWZ->isChecked())
        f.Rodzaj = TFiskDokRRodzaj::WZ;
    else if (rbParagony->isChecked())
        f.Rodzaj = TFiskDokRRodzaj::Paragony;
    else if (rbAnulowane->isChecked())
        f.Rodzaj = TFiskDokRRodzaj::Anulowane;
    f.Niezafiskalizowane = cbNiezafisk->isChecked();
    f.ZProblemami = cbProblemy->isChecked();
    f.Zafakturowane = cbZafakturowane->isChecked();
    f.WykluczoneDrukarki = m_dm.FiltrNrDrukFisk();
    // Index 0 stands for no choice of printer, so the first entry of the list is never used as a
    // printer number.
    if (cbDrukarka->currentIndex() > 0)
        f.Drukarka = cbDrukarka->currentText().trimmed();
    f.Szukaj = eSzukaj->text().trimmed();
    f.KwotaOd = eKwotaOd->AsCurrency();
    f.KwotaDo = eKwotaDo->AsCurrency();
    if (m_ograniczenie)
        f.DostepOd = m_dostepOd;
    return f;
}

// The pointer leads into m_wiersze and is good only until Odswiez() replaces that list; a caller
// that may refresh takes a copy first.
const TFiskDokRWiersz *TFFiskDokR::Biezacy() const
{
    const QModelIndex i = dbgDokumenty->currentIndex();
    if (!i.isValid() || i.row() >= m_wiersze.size())
        return nullptr;
    return &m_wiersze.at(i.row());
}

// A row outside the model is ignored, so asking for row 0 of an empty list does nothing.
void TFFiskDokR::UstawBiezacy(int row)
{
    if (row >= 0 && row < m_model->rowCount())
        dbgDokumenty->setCurrentIndex(m_model->index(row, 0));
}

// Each call starts the full 1000 ms again. Typing four digits 300 ms apart therefore gives one
// query, a second after the last digit, not four.
void TFFiskDokR::zmiana()
{
    m_opoznienie.Start(1000);
    m_czeka = true;
    m_tick->start();
}

void TFFiskDokR::TimerTick()
{
    if (!m_czeka || !m_opoznienie.Expired())
        return;
    // The wait is cleared before the reload, so a change signalled during Odswiez() arms a new
    // wait instead of being wiped out afterwards.
    m_czeka = false;
    m_tick->stop();
    Odswiez();
}

void TFFiskDokR::Odswiez()
{
    // Counts attempts, so a refresh that ends in an error is included.
    ++m_odswiezenia;
    const TFiskDokRWiersz *b = Biezacy();
    // The date is copied now because b points into m_wiersze, which is replaced further down.
    const QDateTime data = b ? b->Data : QDateTime();
    QList<TFiskDokRWiersz> nowe;
    try {
        // The rows go into a local list first; m_wiersze and the table are touched only once the
        // whole read has succeeded.
        nowe = CzytajFiskDokR(m_session, Filtr());
    } catch (const std::exception &e) {
        TStackTrace::LogException(nullptr, QStringLiteral("TFFiskDokR"), QStringLiteral("Odswiez"), &e);
        return;
    }
    m_wiersze = nowe;
    pokazWiersze();
    // The old row is looked for by its date and time alone, and the first match wins. If the
    // document current before was in row 4 and is now in row 1, row 1 becomes current; if it has
    // dropped out of the filter, row 0 does.
    int wiersz = 0;
    if (data.isValid())
        for (int r = 0; r < m_wiersze.size(); ++r)
            if (m_wiersze.at(r).Data == data) {
                wiersz = r;
                break;
            }
    UstawBiezacy(wiersz);
}

// Reads m_wiersze rather than the model, which is itself filled from here. A row or column out of
// range gives an empty text.
QString TFFiskDokR::TekstKomorki(int row, int col) const
{
    if (row < 0 || row >= m_wiersze.size())
        return QString();
    const TFiskDokRWiersz &w = m_wiersze.at(row);
    switch (col) {
    case 0: return w.Data.toString(QStringLiteral("yyyy-MM-dd HH:mm"));
    case 1: return w.TypTransakcji;
    case 2: return w.NrTransakcji ? QString::number(*w.NrTransakcji) : QString();
    case 3: return w.NrParagonu;
    case 4: return sales::FormatFloatSep(QStringLiteral(",0.00"), QLatin1Char(','), w.Brutto);
    case 5: return FiskDokRTypDokumentu(w);
    case 6: return w.NrDok;
    case 7: return w.NrDrukFisk;
    // Only the value 1 shows a mark; any other state leaves the cell blank, here and in the error
    // column below.
    case 8: return w.Fisk == 1 ? QStringLiteral("X") : QString();
    case 9: return w.FiskError == 1 ? QStringLiteral("X") : QString();
    case 10: return w.FormyPlatnosci;
    case 11: return w.DataFisk.isValid() ? w.DataFisk.toString(QStringLiteral("yy.MM.dd HH:mm")) : QString();
    default: return QString();
    }
}

void TFFiskDokR::pokazWiersze()
{
    // Dropping the rows keeps the header labels, which clear() would remove as well. The view
    // loses its current row here, so Odswiez() has to set it again afterwards.
    m_model->setRowCount(0);
    const int kolumny = int(std::size(kKolumny));
    for (int r = 0; r < m_wiersze.size(); ++r) {
        QList<QStandardItem *> items;
        for (int c = 0; c < kolumny; ++c) {
            auto *it = new QStandardItem(TekstKomorki(r, c));
            if (c == kKolumnaBrutto)
                it->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            items << it;
        }
        m_model->appendRow(items);
    }
    dbgDokumenty->resizeColumnsToContents();
}

void TFFiskDokR::FiskalizujExecute()
{
    const TFiskDokRWiersz *b = Biezacy();
    if (!b)
        return;
    // A copy, because a refresh during or after the call replaces m_wiersze and would leave b
    // dangling.
    const TFiskDokRWiersz w = *b;
    // The table and the button are off while the call runs, so the same document can't be started
    // twice from here.
    dbgDokumenty->setEnabled(false);
    btnFiskalizuj->setEnabled(false);
    try {
        // Any result other than Wydrukowano leaves the list as it stands.
        if (m_dm.Fiskalizuj(w, this) == TdmFiskDokR::TWynik::Wydrukowano)
            Odswiez();
    } catch (const std::exception &e) {
        prompt().message(this, Prompt::Critical, QStringLiteral("Błąd"), QString::fromUtf8(e.what()), Prompt::Ok);
        // The header stays as the database left it; the row can be tried again.
    }
    // Reached after a caught exception too, so an error doesn't leave the window disabled.
    dbgDokumenty->setEnabled(true);
    btnFiskalizuj->setEnabled(true);
}

void TFFiskDokR::OznaczExecute()
{
    const TFiskDokRWiersz *b = Biezacy();
    if (!b)
        return;
    const TFiskDokRWiersz w = *b;
    try {
        // A false answer means no reload; an exception is shown to the user and the list stays as
        // it was.
        if (m_dm.OznaczJakoZafisk(w, this))
            Odswiez();
    } catch (const std::exception &e) {
        prompt().message(this, Prompt::Critical, QStringLiteral("Błąd"), QString::fromUtf8(e.what()), Prompt::Ok);
    }
}

void TFFiskDokR::DrukujExecute()
{
    const TFiskDokRWiersz *b = Biezacy();
    if (!b)
        return;
    m_dm.DrukujKopie(*b, this);
}

bool TFFiskDokR::eventFilter(QObject *watched, QEvent *event)
{
    // The event type is tested before the cast, which is valid only for key events. Returning true
    // swallows the key, so eSzukaj never sees it and its textChanged doesn't arm a refresh.
    if (watched == eSzukaj && event->type() == QEvent::KeyPress
        && !dozwolonyZnak(static_cast<QKeyEvent *>(event)))
        return true;
    return QWidget::eventFilter(watched, event);
}

void TFFiskDokR::closeEvent(QCloseEvent *event)
{
    // A pending refresh is dropped, so no query runs for a window that is closing, and a late
    // TimerTick() finds nothing to do.
    m_tick->stop();
    m_czeka = false;
    QWidget::closeEvent(event);
}

void RegisterFiskDokROpeners(ActionOpeners &openers)
{
    openers.Register(QStringLiteral("acFiskalizacjaDokR"), [](ActionCall &call) {
        OpenWindowOnce(call, [](QWidget *parent) -> QObject * { return new TFFiskDokR(parent); });
    });
    openers.Register(QStringLiteral("acFiskDrukZPamieci"), [](ActionCall &call) {
        // A window already open for this action is brought forward and used again; a new one is
        // created only when there is none.
        if (call.host.bringToFront(call.action))
            return;
        call.host.showWindow(new TfrmPrintFromMemory(call.host.mainWindow()), call.action, false);
    });
}

} // namespace vask::invoicing
