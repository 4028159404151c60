/*
 * A browser window for car-wash sales documents: it loads the rows that match the filter controls,
 * shows them with totals, and prints, previews or exports them. Edits of dates, times and texts
 * only start a delay, polled by a timer, while the radio buttons, the check box and the period
 * button reload at once. Each reload goes through Odswiez, which replaces the rows, sums them and
 * redraws the table. The printouts take the rows already in memory instead of querying again, so a
 * load has to come first; the first showing of the window does it.
 */
#include "invoicing/ui/myjniaprzegladdokrozch.h"

#include "core/ui/actionopeners.h"
#include "core/settings/regaccess.h"
#include "core/ui/fwaitingwindow.h"
#include "core/ui/prompt.h"
#include "db/session/mainodac.h"
#include "platform/installpaths.h"
#include "print/printers.h"
#include "print/printpaths.h"
#include "print/ui/txtprnpreview.h"
#include "print/vorbenk.h"
#include "seams/reports/okresraportu.h"
#include "sales/doctexts.h"
#include "sales/obliczenia.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QTimeEdit>
#include <QTimer>
#include <QVBoxLayout>

namespace vask::invoicing {

namespace {

// The position in this table is the column number used in TekstKomorki and for the right alignment
// in pokazWiersze. A column added or moved here must be changed there too.
const char *const kKolumny[] = {"Data", "Hala", "Numer", "Typ", "St.", "Odbiorca", "NIP", "Nr rej.",
                                "Kwota (uwzg. kor.)", "Kwota bonu", "Nr bonu", "Pozycja"};

// One format for cells and totals, so the sums under the table read like the amounts in it.
QString kwota(const Currency &c)
{
    return sales::FormatFloatSep(QStringLiteral(",0.00"), QLatin1Char(','), c);
}

// Falls back to the general printer setup when the program's printer object does not exist; with
// neither, the name is empty.
QString drukarkaRaportow()
{
    if (TVaskPrinters *p = VaskPrinters())
        return p->ReportPrinterName();
    return PrinterSetup() ? PrinterSetup()->ReportPrinterName() : QString();
}

// Shows the please-wait window for the length of a printout.
struct Czekaj
{
    // The window is disabled first, so a second printout cannot be started from it meanwhile. The
    // destructor undoes both steps in reverse order, also when the printing throws.
    QWidget *w;
    explicit Czekaj(QWidget *widget) : w(widget)
    {
        w->setEnabled(false);
        ShowWaitingWin(QString());
    }
    ~Czekaj()
    {
        HideWaitingWin();
        w->setEnabled(true);
    }
};

} // namespace

// Builds the controls, fills in the default period and only then connects the signals, so setting
// the first dates triggers no reload. Without a given clock the delay runs on the system clock.
TMyjniaPrzegladDokRozch::TMyjniaPrzegladDokRozch(QWidget *parent, const QSqlDatabase &session, const Clock *clock)
    : QWidget(parent), m_session(session), m_clock(clock ? clock : &systemClock()), m_opoznienie(*m_clock)
{
    setWindowTitle(QStringLiteral("Myjnia - przegląd dokumentów rozchodu"));
    // Closing destroys the object, so it must be created with new, and pointers to it end with the
    // closing.
    setAttribute(Qt::WA_DeleteOnClose);
    auto *lo = new QVBoxLayout(this);

    auto *filtry = new QGridLayout;
    dtpOd = new QDateEdit(this);
    tpOd = new QTimeEdit(this);
    dtpDo = new QDateEdit(this);
    tpDo = new QTimeEdit(this);
    for (QDateEdit *d : {dtpOd, dtpDo}) {
        d->setCalendarPopup(true);
        d->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    }
    for (QTimeEdit *t : {tpOd, tpDo})
        t->setDisplayFormat(QStringLiteral("HH:mm:ss"));
    auto *lOd = new QLabel(QStringLiteral("&Od "), this);
    lOd->setBuddy(dtpOd);
    auto *lDo = new QLabel(QStringLiteral("&Do"), this);
    lDo->setBuddy(dtpDo);
    filtry->addWidget(lOd, 0, 0);
    filtry->addWidget(dtpOd, 0, 1);
    filtry->addWidget(tpOd, 0, 2);
    filtry->addWidget(lDo, 1, 0);
    filtry->addWidget(dtpDo, 1, 1);
    filtry->addWidget(tpDo, 1, 2);
    eNumerDok = new QLineEdit(this);
    eKontrahent = new QLineEdit(this);
    eHala = new QLineEdit(this);
    filtry->addWidget(new QLabel(QStringLiteral("Numer dok."), this), 0, 3);
    filtry->addWidget(eNumerDok, 0, 4);
    filtry->addWidget(new QLabel(QStringLiteral("Kontrahent. NIP, Nr rej"), this), 1, 3);
    filtry->addWidget(eKontrahent, 1, 4);
    filtry->addWidget(new QLabel(QStringLiteral("Numer hali"), this), 2, 3);
    filtry->addWidget(eHala, 2, 4);
    auto *gb = new QGroupBox(QStringLiteral("Dokumenty"), this);
    auto *loGb = new QVBoxLayout(gb);
    rbWgHal = new QRadioButton(QStringLiteral("Wg. hal"), gb);
    rbTylkoZBonami = new QRadioButton(QStringLiteral("Tylko z bonami"), gb);
    rbWgHal->setChecked(true);
    loGb->addWidget(rbWgHal);
    loGb->addWidget(rbTylkoZBonami);
    filtry->addWidget(gb, 0, 5, 3, 1);
    cbTylkoFV = new QCheckBox(QStringLiteral("Tylko FV z pagaronów"), this);
    // Matches the initial choice of rbWgHal. The box becomes usable when rbTylkoZBonami is
    // switched on.
    cbTylkoFV->setEnabled(false);
    filtry->addWidget(cbTylkoFV, 0, 6);
    btnAutodata = new QPushButton(QStringLiteral("&Autodata"), this);
    filtry->addWidget(btnAutodata, 1, 6);
    lo->addLayout(filtry);

    m_model = new QStandardItemModel(this);
    QStringList naglowki;
    for (const char *k : kKolumny)
        naglowki << QString::fromUtf8(k);
    m_model->setHorizontalHeaderLabels(naglowki);
    dbgDokumenty = new QTableView(this);
    dbgDokumenty->setModel(m_model);
    dbgDokumenty->setEditTriggers(QAbstractItemView::NoEditTriggers);
    dbgDokumenty->setSelectionBehavior(QAbstractItemView::SelectRows);
    dbgDokumenty->verticalHeader()->hide();
    lo->addWidget(dbgDokumenty, 1);

    auto *sumy = new QHBoxLayout;
    lIloscDok = new QLabel(this);
    lKwota = new QLabel(this);
    lKwotaBonow = new QLabel(this);
    sumy->addWidget(lIloscDok);
    sumy->addWidget(lKwota);
    sumy->addWidget(lKwotaBonow);
    sumy->addStretch(1);
    lo->addLayout(sumy);

    auto *przyciski = new QHBoxLayout;
    btnDrukuj = new QPushButton(QStringLiteral("&Drukuj"), this);
    btnDrukujEkran = new QPushButton(QStringLiteral("Drukuj na &ekran"), this);
    btnCSV = new QPushButton(QStringLiteral("Zapisz do CSV"), this);
    btnZamknij = new QPushButton(QStringLiteral("&Zamknij"), this);
    przyciski->addStretch(1);
    for (QPushButton *b : {btnDrukuj, btnDrukujEkran, btnCSV, btnZamknij})
        przyciski->addWidget(b);
    lo->addLayout(przyciski);

    // The default report period, without asking.
    QDate dOd, dDo;
    QTime cOd, cDo;
    // The last argument suppresses the question. The times returned here are not used, since whole
    // days are set below.
    reports::WybierzOkresDatyCzasy(dOd, cOd, dDo, cDo, false);
    // Keeps the period from running backwards: from the 5th to the 3rd becomes the 5th to the 5th.
    if (dDo < dOd)
        dDo = dOd;
    dtpOd->setDate(dOd);
    dtpDo->setDate(dDo);
    tpOd->setTime(QTime(0, 0));
    // The last millisecond of the day, so documents from late on the final day still fall within
    // the period.
    tpDo->setTime(QTime(23, 59, 59, 999));

    for (QLineEdit *e : {eNumerDok, eKontrahent, eHala})
        connect(e, &QLineEdit::textChanged, this, [this] { zmiana(); });
    for (QDateEdit *d : {dtpOd, dtpDo})
        connect(d, &QDateEdit::dateChanged, this, [this] { zmiana(); });
    for (QTimeEdit *t : {tpOd, tpDo})
        connect(t, &QTimeEdit::timeChanged, this, [this] { zmiana(); });
    // One connection covers both radio buttons. They exclude each other, so any switch toggles
    // this one exactly once and causes one reload.
    connect(rbTylkoZBonami, &QRadioButton::toggled, this, [this](bool on) {
        cbTylkoFV->setEnabled(on);
        Odswiez();
    });
    connect(cbTylkoFV, &QCheckBox::toggled, this, [this] { Odswiez(); });
    connect(btnAutodata, &QPushButton::clicked, this, &TMyjniaPrzegladDokRozch::AutodataExecute);
    connect(btnDrukuj, &QPushButton::clicked, this, &TMyjniaPrzegladDokRozch::DrukujExecute);
    connect(btnDrukujEkran, &QPushButton::clicked, this, &TMyjniaPrzegladDokRozch::DrukujNaEkranExecute);
    connect(btnCSV, &QPushButton::clicked, this, &TMyjniaPrzegladDokRozch::ZapiszCSVExecute);
    // In an MDI area the frame has to be closed; closing just this widget would leave the empty
    // frame behind.
    connect(btnZamknij, &QPushButton::clicked, this, [this] {
        if (auto *sub = qobject_cast<QMdiSubWindow *>(parentWidget()))
            sub->close();
        else
            close();
    });

    // The timer only polls the delay and is not started here. With a step of 50 ms, a reload comes
    // at most about that much after the delay has run out.
    m_tick = new QTimer(this);
    m_tick->setInterval(50);
    connect(m_tick, &QTimer::timeout, this, &TMyjniaPrzegladDokRozch::TimerTick);
}

TMyjniaPrzegladDokRozch::~TMyjniaPrzegladDokRozch() = default;

// Resolved at each query, so a window without its own session follows the main one. The result is
// invalid when neither exists.
QSqlDatabase TMyjniaPrzegladDokRozch::session() const
{
    if (m_session.isValid())
        return m_session;
    return db::dmMainODAC ? db::dmMainODAC->GetSession() : QSqlDatabase();
}

void TMyjniaPrzegladDokRozch::blad(const QString &text)
{
    prompt().message(this, Prompt::Critical, QStringLiteral("Błąd"), text, Prompt::Ok);
}

// Only the first showing loads the data; hiding and showing the window again keeps the rows. A
// reload still waiting is cancelled, as this one already uses the present filter.
void TMyjniaPrzegladDokRozch::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (!m_pokazany) {
        m_pokazany = true;
        m_czeka = false;
        Odswiez();
    }
}

// Each change starts the 500 ms anew. Typing three characters 200 ms apart therefore gives one
// query, about half a second after the last, instead of three.
void TMyjniaPrzegladDokRozch::zmiana()
{
    m_opoznienie.Start(500);
    m_czeka = true;
    m_tick->start();
}

void TMyjniaPrzegladDokRozch::TimerTick()
{
    if (!m_czeka || !m_opoznienie.Expired())
        return;
    // The waiting state ends before the reload, because Odswiez may open an error box and a tick
    // arriving during it must not start another reload.
    m_czeka = false;
    m_tick->stop();
    Odswiez();
}

TFiltrMyjni TMyjniaPrzegladDokRozch::Filtr() const
{
    TFiltrMyjni f;
    f.Od = QDateTime(dtpOd->date(), tpOd->time());
    f.Do = QDateTime(dtpDo->date(), tpDo->time());
    f.NumerDok = eNumerDok->text();
    f.Kontrahent = eKontrahent->text();
    f.Hala = eHala->text();
    f.TylkoZBonami = rbTylkoZBonami->isChecked();
    // The check box keeps its tick while disabled, so the tick counts only together with the
    // voucher filter.
    f.TylkoFVZParagonow = f.TylkoZBonami && cbTylkoFV->isChecked();
    return f;
}

// Returns false when the query failed. The counter goes up for failed attempts as well.
bool TMyjniaPrzegladDokRozch::Odswiez()
{
    ++m_odswiezenia;
    bool ok = true;
    try {
        m_wiersze = CzytajMyjnie(session(), Filtr());
    } catch (const std::exception &e) {
        // The old rows are dropped on an error, since they would no longer belong to the filter on
        // screen. Sums and table are then rebuilt from the empty list.
        m_wiersze.clear();
        ok = false;
        blad(QString::fromUtf8(e.what()));
    }
    // The sums must be ready before pokazWiersze, which writes them into the labels.
    m_sumy = SumujMyjnie(m_wiersze);
    pokazWiersze();
    return ok;
}

// The case numbers follow the order of kKolumny. A row outside the list or an unknown column gives
// an empty text, not an error.
QString TMyjniaPrzegladDokRozch::TekstKomorki(int row, int col) const
{
    if (row < 0 || row >= m_wiersze.size())
        return QString();
    const TWierszMyjni &w = m_wiersze.at(row);
    switch (col) {
    case 0: return w.Data.toString(QStringLiteral("yyyy-MM-dd   hh:mm"));
    case 1: return w.HalaNr;
    case 2: return w.NrDok;
    case 3: return sales::SkrotTypuDokumentu(quint16(w.TypDok));
    case 4: return StanMyjni(w.StanDokumentu);
    case 5: return w.KontrahNazwa;
    case 6: return w.NIP;
    case 7: return w.NumerRej;
    case 8: return kwota(w.Kwota);
    case 9: return kwota(w.KwotaBonu);
    case 10: return w.NrBonu;
    case 11: return w.Pozycja;
    default: return QString();
    }
}

void TMyjniaPrzegladDokRozch::pokazWiersze()
{
    // Removes the rows but keeps the column headers, which clear() would drop as well.
    m_model->setRowCount(0);
    const int kolumny = int(std::size(kKolumny));
    for (int r = 0; r < m_wiersze.size(); ++r) {
        QList<QStandardItem *> items;
        for (int c = 0; c < kolumny; ++c) {
            auto *it = new QStandardItem(TekstKomorki(r, c));
            // The two amount columns are aligned right, so that their decimals stand under each
            // other.
            if (c == 8 || c == 9)
                it->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            items << it;
        }
        // The model takes ownership of the items, so they are not deleted here.
        m_model->appendRow(items);
    }
    lIloscDok->setText(QStringLiteral("Ilość dok: ") + QString::number(m_sumy.Ilosc));
    lKwota->setText(QStringLiteral("Kwota  ") + kwota(m_sumy.Kwota));
    lKwotaBonow->setText(QStringLiteral("Kwota bonów  ") + kwota(m_sumy.KwotaBonow));
}

TPSDokRozchM TMyjniaPrzegladDokRozch::parametry(bool zestBonow) const
{
    TPSDokRozchM p;
    // A pointer to the window's own list, not a copy. The parameters are valid only while the
    // window exists and the list is not reloaded, so use them at once and do not store them.
    p.OQ = &m_wiersze;
    p.dOD = QDateTime(dtpOd->date(), tpOd->time());
    p.dDO = QDateTime(dtpDo->date(), tpDo->time());
    p.opis = OpisFiltruMyjni(Filtr());
    p.ZestBonow = zestBonow;
    return p;
}

void TMyjniaPrzegladDokRozch::DrukujExecute()
{
    TTemplatePrinter *tp = TemplatePrinter();
    if (!tp)
        return;
    // The printer version passes true whatever the radio buttons say, while the preview and the
    // CSV file pass the state of rbTylkoZBonami.
    TPSDokRozchM p = parametry(true);
    int kod = 0;
    {
        // The inner block ends the waiting state before the result is tested, so the error box
        // appears over an enabled window with the waiting window gone.
        Czekaj c(this);
        kod = tp->WinPrint(WydrukMyjnia, &p, 1, drukarkaRaportow(), QStringLiteral("RapSprzMyjnia"));
    }
    if (kod != 0)
        blad(WithPrintReason(QStringLiteral("Błąd wydruku numer ") + QString::number(kod), tp));
}

void TMyjniaPrzegladDokRozch::DrukujNaEkranExecute()
{
    TTemplatePrinter *tp = TemplatePrinter();
    if (!tp)
        return;
    TPSDokRozchM p = parametry(rbTylkoZBonami->isChecked());
    // The name is made unique beforehand, so one preview does not overwrite the file of another.
    QString plik = UniqueFileName(QStringLiteral(".PRT"));
    const QString drukarka = drukarkaRaportow();
    int kod = 0;
    {
        Czekaj c(this);
        kod = tp->PrintToFile(WydrukMyjnia, &p, plik, drukarka);
    }
    // A failed filling ends here, so no preview opens on an incomplete file.
    if (kod != 0) {
        blad(WithPrintReason(QStringLiteral("Błąd wydruku numer ") + QString::number(kod), tp));
        return;
    }
    ShowTxtPrnPreview(QStringLiteral("Podgląd wydruku"), plik, {}, drukarka);
}

void TMyjniaPrzegladDokRozch::ZapiszCSVExecute()
{
    TTemplatePrinter *tp = TemplatePrinter();
    if (!tp)
        return;
    TRegAccess *g = GlobalRegAccess();
    // The default folder applies both without a settings object and with the value missing. It is
    // written as a Windows path, so it goes through the mapping, like a configured one.
    const QString folder = platform::mapWindowsPath(
        g ? g->ReadString(QStringLiteral("Dokumenty"), QStringLiteral("CSVSciezka"), QStringLiteral("C:\\Vask\\tmp"))
          : QStringLiteral("C:\\Vask\\tmp"));
    const QString nazwa = QStringLiteral("MyjniaDokumentyRozchodu");
    // When ZapiszJako is set it replaces the file dialog and gets the same title, folder, name and
    // filter.
    QString plik = ZapiszJako ? ZapiszJako(QStringLiteral("Zapisz do..."), folder, nazwa, QStringLiteral("*.csv"))
                              : QFileDialog::getSaveFileName(this, QStringLiteral("Zapisz do..."),
                                                             QDir(folder).filePath(nazwa), QStringLiteral("*.csv"));
    // An empty name means the choice was cancelled; nothing is written and no message appears.
    if (plik.isEmpty())
        return;
    // Adds the extension only when there is none: "raport" becomes "raport.csv", while
    // "raport.txt" stays as typed.
    if (QFileInfo(plik).suffix().isEmpty())
        plik += QStringLiteral(".csv");
    TPSDokRozchM p = parametry(rbTylkoZBonami->isChecked());
    int kod = 0;
    {
        Czekaj c(this);
        kod = tp->PrintToFile(WydrukMyjniaCSV, &p, plik, QStringLiteral("CSV"));
    }
    if (kod != 0)
        blad(WithPrintReason(QStringLiteral("Błąd wydruku numer ") + QString::number(kod), tp));
}

void TMyjniaPrzegladDokRozch::AutodataExecute()
{
    // The present period is passed in as the starting value, and a cancelled question leaves the
    // controls untouched.
    QDate dOd = dtpOd->date(), dDo = dtpDo->date();
    QTime cOd = tpOd->time(), cDo = tpDo->time();
    if (!reports::WybierzOkresDatyCzasy(dOd, cOd, dDo, cDo, true))
        return;
    // Without the blockers each of the four setters could call zmiana and leave a delayed reload
    // behind the immediate one below.
    const QSignalBlocker b1(dtpOd), b2(dtpDo), b3(tpOd), b4(tpDo);
    dtpOd->setDate(dOd);
    tpOd->setTime(cOd);
    dtpDo->setDate(dDo);
    tpDo->setTime(cDo);
    // Drops a reload still waiting from an earlier edit, as the one below already covers it.
    m_czeka = false;
    Odswiez();
}

void RegisterMyjniaOpeners(ActionOpeners &openers)
{
    openers.Register(QStringLiteral("acMyjniaPrzegladDokRozch"), [](ActionCall &call) {
        // The window is made with only a parent, so it works on the main session and the system
        // clock.
        OpenWindowOnce(call, [](QWidget *parent) -> QObject * { return new TMyjniaPrzegladDokRozch(parent); });
    });
}

} // namespace vask::invoicing
