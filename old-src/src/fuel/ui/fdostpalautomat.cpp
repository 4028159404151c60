/*
 * Drives one fuel delivery run from a window. A timer keeps calling MonitorujDostawe, which copies
 * the shared run state into labels, tables and button states. The button actions write requests
 * and an owner name into that same state, and for start, end and cancel poll until it changes or
 * 20 seconds pass. Rows for the two tables come from the engine module, and the window keeps no
 * run data beyond the last status seen. The first open window registers itself in a static
 * pointer, and only that one gets the engine, the state and the timer.
 */
#include "fuel/ui/fdostpalautomat.h"

#include "core/settings/multilangman.h"
#include "core/ui/prompt.h"
#include "core/util/clock.h"
#include "fuel/rapdostawy.h"

#include <QFont>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace vask::fuel {

namespace {

using S = TDostPalAuto_Status;
using O = TDostPalAuto_Operacja;

// The one registration slot, shared by the whole program. QPointer turns null by itself when the
// widget is destroyed, so a lookup yields null and not a dangling pointer.
QPointer<TFDostPalAutomat> &zarejestrowany()
{
    static QPointer<TFDostPalAutomat> w;
    return w;
}

// The window's texts by key; the Polish defaults stand unless a language file says otherwise.
QString tx(const char *key, const QString &def)
{
    // With no language manager the window still opens, showing the defaults written at each call.
    if (TMultiLangManager *m = MultiLangGlobal())
        return m->GetConstTxt(QStringLiteral("FDostawaPaliwaAutomat"), QLatin1String(key), def);
    return def;
}
const QString kFormatDaty = QStringLiteral("yyyy-MM-dd HH:mm");

// Turns integer hundredths into text with two decimals and a decimal comma: 123456 gives "1234,56"
// and 5 gives "0,05". QString::number ignores the system locale, so there is always a point to
// replace and no thousands separator.
QString ilosc(qint64 setne)
{
    return QString::number(double(setne) / 100.0, 'f', 2).replace(QLatin1Char('.'), QLatin1Char(','));
}

// The store keeps an unset moment as the zero date of 1899.
bool ustawiona(const QDateTime &d)
{
    // The year has to be 1901 or later, so a valid QDateTime that holds the zero date still counts
    // as unset.
    return d.isValid() && d.date().year() > 1900;
}

// Builds an empty read-only table that selects whole rows. The column count comes from the
// headings, so a heading added at the call adds a column that the fill methods must then supply.
QTableWidget *siatka(const QStringList &naglowki, QWidget *parent)
{
    auto *g = new QTableWidget(0, int(naglowki.size()), parent);
    g->setHorizontalHeaderLabels(naglowki);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->verticalHeader()->hide();
    g->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    return g;
}

// Writes one cell and right-aligns it when it holds a number. The table owns the item, and setItem
// deletes the one it replaces, so refilling on each refresh does not pile up items.
void komorka(QTableWidget *g, int r, int c, const QString &t, bool liczba = false)
{
    auto *it = new QTableWidgetItem(t);
    if (liczba)
        it->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    g->setItem(r, c, it);
}

} // namespace

TFDostPalAutomat *TFDostPalAutomat::Zarejestrowany()
{
    return zarejestrowany().data();
}

// Builds all the widgets first and only then decides whether this instance works. A second
// instance leaves early with m_dmKonf, m_dmDost and m_tiMonitor still null, which is why the other
// methods test them before use.
TFDostPalAutomat::TFDostPalAutomat(TAsystentDostawySrodowisko env, QWidget *parent)
    : QWidget(parent), m_env(std::move(env))
{
    // Closing also destroys the window, but Qt defers the deletion to the event loop, so code that
    // runs right after close() can still use the members.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(tx("sstCaption", QStringLiteral("Asystent dostawy paliwa")));
    if (!zarejestrowany()) {
        zarejestrowany() = this;
        m_zarejestrowany = true;
    }

    auto *main = new QVBoxLayout(this);
    auto *stan = new QGridLayout;
    stan->addWidget(new QLabel(tx("sStanDostawy", QStringLiteral("Stan:")), this), 0, 0);
    lStan = new QLabel(QStringLiteral("-"), this);
    stan->addWidget(lStan, 0, 1);
    stan->addWidget(new QLabel(tx("sWykonywanaOperacja", QStringLiteral("Operacja:")), this), 1, 0, Qt::AlignTop);
    lOperacja = new QLabel(QStringLiteral("-"), this);
    lOperacja->setWordWrap(true);
    stan->addWidget(lOperacja, 1, 1);
    stan->addWidget(new QLabel(tx("sRozpoczecie", QStringLiteral("Rozpoczęcie : ")), this), 0, 2);
    lRozpoczecie = new QLabel(QStringLiteral("-"), this);
    stan->addWidget(lRozpoczecie, 0, 3);
    stan->addWidget(new QLabel(tx("sKoniec", QStringLiteral("Koniec : ")), this), 1, 2);
    lKoniec = new QLabel(QStringLiteral("-"), this);
    stan->addWidget(lKoniec, 1, 3);
    lPlanowane = new QLabel(this);
    stan->addWidget(lPlanowane, 2, 2, 1, 2);
    stan->setColumnStretch(1, 1);
    main->addLayout(stan);

    // The heading and the table share one panel, so showEvent can show or hide both together.
    pnSondy = new QWidget(this);
    auto *ls = new QVBoxLayout(pnSondy);
    ls->setContentsMargins(0, 0, 0, 0);
    auto *hs = new QLabel(tx("sDostawyWgKontroleraSondBezUwzglednionychTankowan",
                             QStringLiteral("Dostawy wg kontrolera sond ( bez uwzględnionych tankowań ).    Uwaga: "
                                            "Informacje z kontrolera sond nie są potrzebne do zakończenia dostawy.")),
                          pnSondy);
    hs->setWordWrap(true);
    ls->addWidget(hs);
    gridSondy = siatka({QStringLiteral("Nr zb."), QStringLiteral("Nazwa"), QStringLiteral("Początek"),
                        QStringLiteral("Koniec"), QStringLiteral("Dostawa wg sond"),
                        QStringLiteral("Dostawa wg sond 15st")},
                       pnSondy);
    ls->addWidget(gridSondy);
    main->addWidget(pnSondy, 1);

    lPodsumowanie = new QLabel(this);
    main->addWidget(lPodsumowanie);
    gridRap = siatka({QStringLiteral("Nr zb."), QStringLiteral("Zbiornik"), QStringLiteral("Dostawa z sond j.sp."),
                      QStringLiteral("Wydane paliwo j.sp."), QStringLiteral("Ilosc dostawy j.sp."),
                      QStringLiteral("Ilosc dostawy j. zak."), QStringLiteral("Dostawa z sond j.sp. 15st"),
                      QStringLiteral("Wydane paliwo j.sp. 15st"), QStringLiteral("Ilosc dost. j.sp. 15st "),
                      QStringLiteral("Ilosc dost. j.zak. 15st ")},
                     this);
    main->addWidget(gridRap, 2);

    auto *przyciski = new QHBoxLayout;
    bbDostawa = new QPushButton(tx("sBbDostawa", QStringLiteral("Dostawa")), this);
    bbAnuluj = new QPushButton(tx("sAnulujWprowadzanieDost", QStringLiteral("&Anuluj")), this);
    bbZapiszMM = new QPushButton(tx("sZapiszDostaweMM", QStringLiteral("Zapisz MM+")), this);
    bbZapiszPZ = new QPushButton(tx("sZapiszDostawePZ", QStringLiteral("Zapisz PZ")), this);
    bbWyswietl = new QPushButton(QStringLiteral("Wyświetl"), this);
    bbDrukuj = new QPushButton(QStringLiteral("Drukuj"), this);
    for (QPushButton *b : {bbDostawa, bbAnuluj, bbZapiszMM, bbZapiszPZ, bbWyswietl, bbDrukuj})
        przyciski->addWidget(b);
    przyciski->addStretch(1);
    main->addLayout(przyciski);
    connect(bbDostawa, &QPushButton::clicked, this, [this] { acDostawaExecute(); });
    connect(bbAnuluj, &QPushButton::clicked, this, [this] { acAnulujExecute(); });
    connect(bbZapiszMM, &QPushButton::clicked, this, [this] { ZatwierdzDostawe(1); });
    connect(bbZapiszPZ, &QPushButton::clicked, this, [this] { ZatwierdzDostawe(0); });
    connect(bbWyswietl, &QPushButton::clicked, this, [this] { acWyswietlExecute(); });
    connect(bbDrukuj, &QPushButton::clicked, this, [this] { acDrukujExecute(); });

    QFont mniejsza = font();
    // pointSize() is -1 for a font sized in pixels, so this test skips such fonts as well as very
    // small ones. The smallest result is 3 points, from 5.
    if (mniejsza.pointSize() > 4)
        mniejsza.setPointSize(mniejsza.pointSize() - 2);
    for (QWidget *w : {static_cast<QWidget *>(gridSondy), static_cast<QWidget *>(gridRap),
                       static_cast<QWidget *>(lRozpoczecie), static_cast<QWidget *>(lKoniec)})
        w->setFont(mniejsza);
    gridRap->horizontalHeader()->setFont(mniejsza);
    gridSondy->horizontalHeader()->setFont(mniejsza);
    resize(1280, 600);

    if (!m_zarejestrowany)
        return; // a second instance: PokazAsystentaDostawy shows the first

    // Without an engine the window falls back to the global state object: monitoring and requests
    // still work, but there is no report to show, print or confirm.
    m_dmDost = m_env.Silnik ? m_env.Silnik() : nullptr;
    m_dmKonf = m_dmDost ? m_dmDost->Reg() : DostPalAutomatReg();
    if (m_dmDost) {
        m_dmDost->BylDrukowanyRaport = false;
        BezBleduDostawy(QStringLiteral("Okno dostawy: raport"), [this] { m_dmDost->ReOpenRapDostawy(); });
        const S st = m_dmKonf->Status();
        // A finished run with an empty report has nothing left to confirm, so the engine is reset.
        // With rows in the report, or in any other status, the probes' list is loaded instead.
        if (!m_dmDost->oqRapDostawy().empty() || (st != S::dpasFinishOK && st != S::dpasFinishFail))
            OdswiezDostawyZSond();
        else
            m_dmDost->Reset();
    }
    MonitorujDostawe();
    // MonitorujDostawe has just stored the current status here. Putting dpasNone back makes the
    // first timer tick see a change for any run that exists, so it loads the report once more.
    m_oldStatus = S::dpasNone;
    // Opening the window on an existing run makes this computer its owner, whatever name was
    // stored before. The title set a moment ago still shows the earlier owner until the next tick.
    if (m_dmKonf && m_dmKonf->Status() != S::dpasNone)
        m_dmKonf->SetWlascicielDostawy(komputer());

    m_tiMonitor = new QTimer(this);
    m_tiMonitor->setInterval(100);
    connect(m_tiMonitor, &QTimer::timeout, this, [this] { TiMonitorTimer(); });
    m_tiMonitor->start();
}

TFDostPalAutomat::~TFDostPalAutomat()
{
    // The slot is cleared only if it still points here, because after zamknij another window may
    // already have registered.
    koniecCzekania();
    if (m_zarejestrowany && zarejestrowany() == this)
        zarejestrowany() = nullptr;
}

// The clock is borrowed, not owned, so one passed in the environment must live as long as the
// window.
const Clock &TFDostPalAutomat::zegar() const
{
    return m_env.Zegar ? *m_env.Zegar : systemClock();
}

// Owner names are compared with case, so each place that stores or compares this computer's name
// goes through here. A raw "Kasa1" would not match a stored "KASA1".
QString TFDostPalAutomat::komputer() const
{
    return m_env.Komputer.toUpper();
}

// Only an explicit Yes counts as consent; any other way out of the prompt is a refusal.
bool TFDostPalAutomat::pytanie(const QString &text)
{
    return prompt().message(this, Prompt::Question, QStringLiteral("Pytanie"), text, Prompt::Yes | Prompt::No)
           == Prompt::Yes;
}

void TFDostPalAutomat::blad(const QString &text)
{
    prompt().message(this, Prompt::Critical, QStringLiteral("Ostrzeżenie"), text, Prompt::Ok);
}

// The label is made on the first wait and then reused, so a call during a wait only changes its
// text. It is a frameless tool window of its own and is not modal, so it does not block the
// buttons behind it.
void TFDostPalAutomat::czekaj(const QString &text)
{
    if (!m_czekaj) {
        m_czekaj = new QLabel(this, Qt::Tool | Qt::FramelessWindowHint);
        m_czekaj->setFrameStyle(QFrame::Panel | QFrame::Raised);
        m_czekaj->setMargin(24);
        m_czekaj->setAlignment(Qt::AlignCenter);
    }
    m_czekaj->setText(text);
    m_czekaj->adjustSize();
    m_czekaj->show();
}

void TFDostPalAutomat::koniecCzekania()
{
    if (m_czekaj)
        m_czekaj->hide();
}

QString TFDostPalAutomat::TekstCzekania() const
{
    // An empty string means that no wait is being shown, whether the label was never made or is
    // just hidden.
    return m_czekaj && !m_czekaj->isHidden() ? m_czekaj->text() : QString();
}

// Events are served during this wait, so timer ticks and clicks can arrive in the middle of an
// action's polling loop. Flags such as m_wAkcji exist for that reason.
void TFDostPalAutomat::czekajMs(int ms)
{
    zegar().waitMs(quint32(ms));
}

void TFDostPalAutomat::TiMonitorTimer()
{
    // The interval outlives stop() and start(), so once the first tick has passed, an action that
    // pauses the monitor resumes it at four seconds and not at 100 ms.
    if (m_tiMonitor)
        m_tiMonitor->setInterval(4000);
    MonitorujDostawe();
}

int TFDostPalAutomat::InterwalMonitora() const
{
    return m_tiMonitor ? m_tiMonitor->interval() : 0;
}

bool TFDostPalAutomat::MonitorAktywny() const
{
    return m_tiMonitor && m_tiMonitor->isActive();
}

// The summary heading and the probe panel follow settings that are read at each show, not in the
// constructor. MonitorujDostawe relies on the panel's hidden state to decide whether to reload the
// probes.
void TFDostPalAutomat::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    const bool tankArch = m_dmKonf && m_dmKonf->DostawaLiczonaWgTankArch();
    lPodsumowanie->setText(tankArch ? tx("sPodsumowanieZakonczonejDostawyPoUwzglednieniuTankowan2", QStringLiteral("Podsumowanie dostawy z uwzględnieniem sprzedaży paliwa"))
                                    : tx("sPodsumowanieZakonczonejDostawyPoUwzglednieniuTankowan1",
                                       QStringLiteral("Podsumowanie dostawy z uwzględnieniem różnic z liczników sumujących")));
    pnSondy->setVisible(m_dmKonf && m_dmKonf->TabelaDostawZCentraliWydoczna());
}

void TFDostPalAutomat::OdswiezDostawyZSond()
{
    if (!m_dmDost)
        return;
    // The probes' list is only shown: the delivery does not need it.
    BezBleduDostawy(QStringLiteral("Okno dostawy: dostawy z sond"), [this] { m_dmDost->OpenDostZsond(false); });
    wypelnijSondy();
}

void TFDostPalAutomat::wypelnijSondy()
{
    gridSondy->setUpdatesEnabled(false);
    // Since one branch is a temporary, the whole conditional yields a temporary, and the const
    // reference keeps it alive until the method ends. The loop therefore works on its own list.
    const std::vector<TDostawaZSond> &d = m_dmDost ? m_dmDost->oqDostZsond() : std::vector<TDostawaZSond>{};
    // Setting the count first drops surplus rows from the last refresh and clears the table when
    // the list is empty.
    gridSondy->setRowCount(int(d.size()));
    for (int r = 0; r < int(d.size()); ++r) {
        const TDostawaZSond &z = d[size_t(r)];
        komorka(gridSondy, r, 0, z.ZbNr);
        komorka(gridSondy, r, 1, z.Nazwa);
        komorka(gridSondy, r, 2, z.StartData.toString(kFormatDaty));
        komorka(gridSondy, r, 3, z.EndData.toString(kFormatDaty));
        komorka(gridSondy, r, 4, ilosc(z.DostWgSondy), true);
        komorka(gridSondy, r, 5, ilosc(z.DostWgSondy15St), true);
    }
    gridSondy->setUpdatesEnabled(true);
}

void TFDostPalAutomat::wypelnijRaport()
{
    const std::vector<TRapDostawyWiersz> &rap = m_dmDost ? m_dmDost->oqRapDostawy() : std::vector<TRapDostawyWiersz>{};
    gridRap->setRowCount(int(rap.size()));
    for (int r = 0; r < int(rap.size()); ++r) {
        const TRapDostawyWiersz &w = rap[size_t(r)];
        komorka(gridRap, r, 0, w.ZbiornikNr);
        komorka(gridRap, r, 1, w.ZbNazwa);
        // The order must match the headings of gridRap from column 2 on, because the loop places
        // values by index: v[0] lands in column 2 and v[7] in column 9. A new column needs a
        // change in the headings, in this array and in the loop bound.
        const qint64 v[] = {w.OblDostawaZSond,     w.WydanePaliwo,     w.DostawaCalkowitaWJSprz,
                            w.DostawaCalkowitaWJZak, w.OblDostawaZSond15St, w.WydanePaliwo15St,
                            w.DostawaCalokowita15StWJSprz, w.DostawaCalkowita15StWJZak};
        for (int c = 0; c < 8; ++c)
            komorka(gridRap, r, c + 2, ilosc(v[c]), true);
    }
}

// Brings the window in line with the shared state. It runs on the timer and also straight from the
// actions, which call it before they judge the status. Labels are rewritten on each call, while
// the report is reloaded only when the status has changed.
void TFDostPalAutomat::MonitorujDostawe()
{
    if (!m_dmKonf)
        return;
    const QString wlasciciel = m_dmKonf->WlascicielDostawy();
    if (wlasciciel.isEmpty())
        setWindowTitle(tx("sstCaption", QStringLiteral("Asystent dostawy paliwa")));
    else if (wlasciciel != komputer())
        setWindowTitle(QStringLiteral(" UWAGA -Asystent dostawy paliwa został uruchomiony na innym stanowisku: ")
                       + wlasciciel);
    else
        setWindowTitle(QStringLiteral(" Asystent dostawy paliwa  [ Stanowisko: ") + wlasciciel + QStringLiteral(" ]"));

    // Status and step are read once, so the labels and the button states set in one pass come from
    // the same reading.
    const S st = m_dmKonf->Status();
    const O op = m_dmKonf->Operacja();
    QString stan = OpisStatusu(st);
    if (op == O::dpaCzekamNaZakonczenieDost)
        stan += QStringLiteral(" ") + MsgMoznaRozpoczacPrzepompowaniePaliwa();
    lStan->setText(stan);
    QString krok = OpisOperacji(op);
    const QString komunikat = m_dmKonf->Komunikat();
    if (!komunikat.isEmpty())
        krok += QStringLiteral("\r\n") + komunikat;
    lOperacja->setText(krok);

    const QDateTime start = m_dmKonf->DataRozpoczecia();
    if (ustawiona(start)) {
        lRozpoczecie->setText(start.toString(kFormatDaty));
        // The planned end is the start plus the automatic closing time in minutes, multiplied in
        // 64 bits. A start at 22:30 with 90 minutes gives 00:00 on the next day; the label shows
        // only the hour, so the tooltip carries the full date.
        const QDateTime plan = start.addSecs(qint64(m_dmKonf->AutoZamkniecieDostawyPoXMin()) * 60);
        lPlanowane->setText(QStringLiteral("Planowane zakończenie o godz:") + plan.toString(QStringLiteral("HH:mm")));
        const QString hint = QStringLiteral("Planowane zakończenie: ") + plan.toString(kFormatDaty);
        lPlanowane->setToolTip(hint);
        lRozpoczecie->setToolTip(hint);
    } else {
        lRozpoczecie->setText(QStringLiteral("-"));
        lPlanowane->clear();
        lPlanowane->setToolTip(QString());
        lRozpoczecie->setToolTip(QString());
    }
    const QDateTime koniec = m_dmKonf->DataZakonczenia();
    lKoniec->setText(ustawiona(koniec) ? koniec.toString(kFormatDaty) : QStringLiteral("-"));

    // Comparing with the last status keeps the report from being read again on each four-second
    // tick.
    if (st != m_oldStatus) {
        if (m_dmDost)
            BezBleduDostawy(QStringLiteral("Okno dostawy: raport"), [&] {
                m_dmDost->ReOpenRapDostawy();
                // When a run has finished, the probes' list is reloaded first and the report is
                // then opened again, so the rows shown were read after that refresh.
                if (st == S::dpasFinishOK || st == S::dpasFinishFail) {
                    OdswiezDostawyZSond();
                    m_dmDost->ReOpenRapDostawy();
                }
            });
        m_oldStatus = st;
        wypelnijRaport();
    }
    // While a run exists the probes' list is reloaded on each pass, even without a status change.
    // A hidden panel skips that work.
    if (st != S::dpasNone && !pnSondy->isHidden())
        OdswiezDostawyZSond();

    m_rozpocznij = st == S::dpasNone;
    // With a step in progress the button means "end", and it is enabled only when a running
    // delivery waits for its end. With no step it means "start", and it is enabled only in
    // dpasNone. A running delivery in some other step therefore leaves the button off.
    if (op != O::dpaNone) {
        m_zakoncz = st == S::dpasRunning && op == O::dpaCzekamNaZakonczenieDost;
        m_dostawaKonczy = true;
    } else {
        m_zakoncz = st != S::dpasRunning;
        m_dostawaKonczy = false;
    }
    bbDostawa->setToolTip(m_dostawaKonczy ? tx("sZakonczDostawe", QStringLiteral("Zakończ dostawę")) : tx("sRozpocznijDostawe", QStringLiteral("Rozpocznij dostawę")));
    // The button follows the action it runs.
    if (!m_wAkcji)
        bbDostawa->setEnabled(m_dostawaKonczy ? m_zakoncz : m_rozpocznij);
    // Only a run that finished well can be saved. ZatwierdzDostawe checks the status again, since
    // it may have changed since the last tick.
    bbZapiszPZ->setEnabled(st == S::dpasFinishOK);
    bbZapiszMM->setEnabled(st == S::dpasFinishOK);
}

// Follows the flag left by the last MonitorujDostawe, the same one that chose the button's
// tooltip, so the click does what the tooltip says.
void TFDostPalAutomat::acDostawaExecute()
{
    if (m_dostawaKonczy)
        acZakonczExecute();
    else
        acRozpocznijExecute();
}

// Starts a run by a handshake: it posts a request flag and waits for the other side to clear it. A
// cleared flag means the request was taken up; one still set after 20 seconds means failure, and
// the request is withdrawn.
void TFDostPalAutomat::acRozpocznijExecute()
{
    if (!m_dmKonf)
        return;
    MonitorujDostawe();
    if (m_dmKonf->Status() != S::dpasNone) {
        blad(tx("sDostawaZostalaJuzRozpoczeta", QStringLiteral("Dostawa została już rozpoczęta.")));
        return;
    }
    if (!pytanie(tx("sRozpoczacDostawePaliwe", QStringLiteral("Rozpocząć dostawę paliwa ?"))))
        return;
    // The state is shared and can change while the question is open, so owner and status are
    // checked again after the answer.
    const QString wlasciciel = m_dmKonf->WlascicielDostawy();
    if (!wlasciciel.isEmpty() && wlasciciel != komputer()) {
        blad(tx("sDostawaZostalaJuzRozpoczetaNaInnymKomputerze",
                   QStringLiteral("Uwaga. Okno dostawy zpstyałDostawa została rozpoczęta na innym komputerze.")));
        return;
    }
    if (m_dmKonf->Status() != S::dpasNone)
        return;
    czekaj(tx("sProszeCzekac", QStringLiteral("Proszę czekać ...")));
    m_rozpocznij = false;
    m_wAkcji = true;
    bbDostawa->setEnabled(false);
    // The owner is this computer: only it may end and confirm the run.
    m_dmKonf->SetWlascicielDostawy(komputer());
    // Posted after the owner, so whoever picks up the request finds the owner already filled in.
    m_dmKonf->SetZadanieRozpoczeciaDost(true);
    OdswiezDostawyZSond();
    if (m_dmDost)
        BezBleduDostawy(QStringLiteral("Okno dostawy: raport"), [this] { m_dmDost->ReOpenRapDostawy(); });
    // The limit is measured on the monotonic clock, so a change of the system time neither
    // shortens nor prolongs it.
    const qint64 t0 = zegar().monotonicMs();
    while (m_dmKonf->ZadanieRozpoczeciaDost() && zegar().monotonicMs() - t0 < 20000)
        czekajMs(10);
    MonitorujDostawe();
    if (m_dmKonf->ZadanieRozpoczeciaDost()) {
        // The owner and the request are both taken back. A request left set could still start a
        // delivery after the user was told that none had started.
        m_dmKonf->SetWlascicielDostawy(QString());
        m_dmKonf->SetZadanieRozpoczeciaDost(false);
        koniecCzekania();
        blad(tx("sDostawaNieZostalaRozpoczeta", QStringLiteral("Dostawa nie została rozpoczęta.")));
    } else {
        m_dostawaKonczy = true;
        czekaj(tx("sProszeCzekac", QStringLiteral("Proszę czekać ...")));
        // The wait text stays up for three more seconds, with events served, before the final
        // refresh.
        czekajMs(3000);
    }
    koniecCzekania();
    // The flag has to fall before the last MonitorujDostawe. Otherwise that call would leave the
    // button as set here, enabled whatever the status is.
    m_wAkcji = false;
    bbDostawa->setEnabled(true);
    MonitorujDostawe();
}

// Asks for the end of the run and waits for it with the monitor paused. If the request is already
// posted, it is neither asked for nor posted again.
void TFDostPalAutomat::acZakonczExecute()
{
    if (!m_dmKonf)
        return;
    // Remembers whether the timer was running, so the end of the method restores that state and
    // does not start a timer that was off.
    const bool timer = MonitorAktywny();
    if (m_tiMonitor)
        m_tiMonitor->stop();
    MonitorujDostawe();
    if (m_dmKonf->ZadanieZakonczeniaDost()) {
        czekaj(tx("sProszeCzekacNaZakonczenieDostawy", QStringLiteral("Proszę czekać na zakończenie dostawy.")));
    } else if (pytanie(tx("sZakonczycDostawePaliwa", QStringLiteral("Zakończyć dostawę paliwa ?")))) {
        // Whoever ends the delivery becomes its owner, and ZatwierdzDostawe later lets only the
        // owner save it.
        m_dmKonf->SetWlascicielDostawy(komputer());
        m_dmKonf->SetZadanieZakonczeniaDost(true);
        czekaj(tx("sProszeCzekacNaZakonczenieDostawy", QStringLiteral("Proszę czekać na zakończenie dostawy.")));
        const qint64 t0 = zegar().monotonicMs();
        // Any of three things ends the wait: the request is cleared, the run reaches a finished
        // status, or 20 seconds pass. Unlike a failed start, a timeout here leaves the request
        // posted.
        while (m_dmKonf->ZadanieZakonczeniaDost() && m_dmKonf->Status() != S::dpasFinishOK
               && m_dmKonf->Status() != S::dpasFinishFail && zegar().monotonicMs() - t0 < 20000)
            czekajMs(10);
        czekaj(tx("sProszeCzekac", QStringLiteral("Proszę czekać ...")));
        czekajMs(3000);
        MonitorujDostawe();
        koniecCzekania();
    }
    if (timer && m_tiMonitor)
        m_tiMonitor->start();
}

// Cancels the run and closes the window, or just closes it when there is no run. Only a refusal
// resumes the monitor; the other paths leave it stopped because the window goes away.
void TFDostPalAutomat::acAnulujExecute()
{
    if (!m_dmKonf) {
        zamknij();
        return;
    }
    const bool timer = MonitorAktywny();
    if (m_tiMonitor)
        m_tiMonitor->stop();
    MonitorujDostawe();
    const S st = m_dmKonf->Status();
    if (st == S::dpasNone) {
        zamknij();
        return;
    }
    // A running or well-finished delivery has data to lose, so the question warns about it. Other
    // statuses get the short question.
    const QString pyt = st == S::dpasRunning || st == S::dpasFinishOK
                            ? tx("sWszystkieInfoZostanaUtraconeAnulowac",
                                 QStringLiteral("( Wszystkie informacje o dostawie zostaną utracone )\r\n"
                                                "Czy anulować dostawę paliwa ?"))
                            : tx("sCzyAnulowacDostawePaliwa", QStringLiteral("Czy anulować dostawę paliwa ?"));
    if (!pytanie(pyt)) {
        if (timer && m_tiMonitor)
            m_tiMonitor->start();
        return;
    }
    m_wAkcji = true;
    bbDostawa->setEnabled(false);
    // Only a running delivery has to be stopped by the other side first. A finished one goes
    // straight to Reset.
    if (st == S::dpasRunning) {
        m_dmKonf->SetZadanieAnulowaniaDost(true);
        bbAnuluj->setEnabled(false);
        czekaj(tx("sProszeCzekacNaZakonczenieAnulowania",
                  QStringLiteral("Proszę czekać na zakończenie procesu anulowania.")));
        zegar().sleepMs(3000);
        // The 20 seconds are counted after the three-second pause above, so a cancel can take
        // about 23 seconds in all.
        const qint64 t0 = zegar().monotonicMs();
        while (m_dmKonf->ZadanieAnulowaniaDost() && m_dmKonf->Status() == S::dpasRunning
               && zegar().monotonicMs() - t0 < 20000)
            czekajMs(10);
        koniecCzekania();
        bbAnuluj->setEnabled(true);
    }
    m_dmKonf->Reset();
    zamknij();
}

// Saves a finished run and hands it to the PZ or the MM+ confirmation. The refusals are tested in
// a fixed order: still running, owned by another computer, no data. The user is asked only when
// none of them applies.
void TFDostPalAutomat::ZatwierdzDostawe(int rodzaj)
{
    if (!m_dmKonf)
        return;
    const bool timer = MonitorAktywny();
    if (m_tiMonitor)
        m_tiMonitor->stop();
    MonitorujDostawe();
    const S st = m_dmKonf->Status();
    QString wlasciciel = m_dmKonf->WlascicielDostawy();
    // A run without an owner is claimed here, before the checks, so it passes the owner test
    // below.
    if (wlasciciel.isEmpty()) {
        m_dmKonf->SetWlascicielDostawy(komputer());
        wlasciciel = komputer();
    }
    if (st == S::dpasRunning) {
        blad(tx("sPoczekajNaZakonczeniedostawy", QStringLiteral("Dostawa w toku . Prosze poczekać na zakończenie dostawy.")));
    } else if (wlasciciel != komputer()) {
        blad(QStringLiteral("Uwaga. Dostawa może być zakończona na komputerze o nazwie: ") + wlasciciel);
    } else if (st != S::dpasFinishOK || !m_dmDost || m_dmDost->oqRapDostawy().empty()) {
        blad(tx("sBrakDanychDoZapisuDostawy", QStringLiteral("Brak danych do zapisu dostawy. !")));
    } else if (pytanie(tx("sCzyZatwierdzicDostawe", QStringLiteral("Czy Zatwierdzić dostawę ? ")))) {
        // The file is written while the window is still open, before the confirmation takes over.
        m_dmDost->ZapiszDostDoPliku();
        // The confirmation runs after the window has closed. The engine outlives the window, so
        // the reference stays valid, and m_env can still be read because the deletion is deferred.
        TdmDostPalAutomat &dm = *m_dmDost;
        zamknij();
        // Zero means PZ; any other value takes the MM+ path.
        if (rodzaj == 0) {
            if (m_env.UruchomPZ)
                m_env.UruchomPZ(dm);
        } else if (m_env.UruchomMM) {
            m_env.UruchomMM(dm);
        }
        return;
    }
    if (timer && m_tiMonitor)
        m_tiMonitor->start();
}

void TFDostPalAutomat::acWyswietlExecute()
{
    // The monitor does not switch this button off, so this test is what makes a click do nothing
    // until a run has finished well and the report has rows.
    if (!m_dmDost || !m_dmKonf || m_dmKonf->Status() != S::dpasFinishOK || m_dmDost->oqRapDostawy().empty())
        return;
    QString plik;
    // The engine fills in the file's path, and the preview opens only if it reports success.
    if (m_dmDost->Drukuj(true, &plik) && m_env.Podglad)
        m_env.Podglad(plik);
}

void TFDostPalAutomat::acDrukujExecute()
{
    if (!m_dmDost || !m_dmKonf || m_dmKonf->Status() != S::dpasFinishOK || m_dmDost->oqRapDostawy().empty())
        return;
    m_dmDost->Drukuj(false);
}

// Gives up the registration at once and does not wait for the destructor. Deletion is deferred,
// and until then PokazAsystentaDostawy would otherwise return a window that is about to disappear.
void TFDostPalAutomat::zamknij()
{
    if (m_tiMonitor)
        m_tiMonitor->stop();
    if (zarejestrowany() == this)
        zarejestrowany() = nullptr;
    m_zarejestrowany = false;
    close();
}

// When a window is already registered, it is brought to the front and the given environment and
// parent are ignored.
TFDostPalAutomat *PokazAsystentaDostawy(TAsystentDostawySrodowisko env, QWidget *parent, bool *nowy)
{
    if (TFDostPalAutomat *w = TFDostPalAutomat::Zarejestrowany()) {
        if (nowy)
            *nowy = false;
        w->show();
        w->raise();
        w->activateWindow();
        return w;
    }
    if (nowy)
        *nowy = true;
    // Unlike the existing window, a new one is returned without being shown, so the caller has to
    // show it; 'nowy' tells the two cases apart.
    return new TFDostPalAutomat(std::move(env), parent);
}

} // namespace vask::fuel
