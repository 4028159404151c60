/*
 * Shows the pending price changes in a grid, lets the user mark rows by clicking and applies the
 * marked ones together. The list object owns the rows and their marks; the window repaints the
 * whole grid from it after each change, so grid row and list index stay equal. Showing the window
 * starts the timer and loads the list, applying pauses the timer, and a failed read or closing
 * stops it. The timer flag and the QTimer are switched together, since a refresh may also be asked
 * for by calling OnTimer() directly.
 */
#include "headoffice/ui/frmcenyzcent.h"

#include "core/ui/numericeditlogic.h"
#include "core/ui/prompt.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QShowEvent>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <exception>

namespace vask::headoffice {

namespace {

// These numbers go through KolorBGR and are not handed to QColor directly, which would read the
// same number as red-green-blue and swap the outer two parts.
const quint32 kTlo = 0xB4B4B4;
const quint32 kZaznaczony = 0x3539E5;
const quint32 kAktualizuj = 0x63B428;
const quint32 kZaznaczWszystko = 0x454D4C;

// QColor::name() gives the "#rrggbb" form that a style sheet accepts, so the converted colour can
// be pasted in as text.
QString styl(quint32 bgr)
{
    return QStringLiteral("QPushButton { border: none; color: white; background-color: %1; padding: 6px 14px; }")
        .arg(KolorBGR(bgr).name());
}

const QString kTytulBledu = QStringLiteral("Komunikat");

} // namespace

// Takes over the list and builds the widgets, but reads no data: the first load waits for
// showEvent. A null clock means the system clock.
TfrmCenyZCent::TfrmCenyZCent(std::unique_ptr<TCenyZCentrali> lista, bool AutomatycznaZmianaCenPaliw,
                             QWidget *parent, const Clock *clock)
    : TfVxlForm(parent), m_lista(std::move(lista)), m_autoPaliwa(AutomatycznaZmianaCenPaliw), m_clock(clock)
{
    setWindowTitle(QStringLiteral("Zmiana cen i narzutów"));
    setObjectName(QStringLiteral("frmCenyZCent"));
    // CustomizeWindowHint drops the default title bar buttons and only the title is asked for, so
    // btZamknij is the visible way out.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setMinimumSize(800, 600);
    setMaximumSize(1280, 800);
    resize(900, 600);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, KolorBGR(kTlo));
    setPalette(pal);

    dbgCeny = new QTableWidget(0, 5, this);
    dbgCeny->setHorizontalHeaderLabels({QStringLiteral("Zmiana od"), QStringLiteral("Nazwa"), QStringLiteral("Wartość"),
                                        QStringLiteral("Typ pozycji"), QStringLiteral("Rodzaj")});
    // Marks are drawn by pokaz() as cell colours; Qt's own selection would paint over them. The
    // current cell still works and is what Odswiez() restores.
    dbgCeny->setSelectionMode(QAbstractItemView::NoSelection);
    dbgCeny->setEditTriggers(QAbstractItemView::NoEditTriggers);
    dbgCeny->verticalHeader()->hide();
    dbgCeny->horizontalHeader()->setStretchLastSection(true);
    // The five columns fit the smallest window.
    dbgCeny->setColumnWidth(0, 140);
    dbgCeny->setColumnWidth(1, 280);
    dbgCeny->setColumnWidth(2, 100);
    dbgCeny->setColumnWidth(3, 110);
    dbgCeny->setStyleSheet(QStringLiteral("QTableWidget { background-color: %1; } QHeaderView::section { "
                                          "background-color: %1; }")
                               .arg(KolorBGR(kTlo).name()));

    btAktualizuj = new QPushButton(QStringLiteral("Aktualizuj zaznaczone"), this);
    btZamknij = new QPushButton(QStringLiteral("Zamknij"), this);
    btZaznacz = new QPushButton(QStringLiteral("Zaznacz wszystko"), this);
    btAktualizuj->setStyleSheet(styl(kAktualizuj));
    btZamknij->setStyleSheet(styl(kZaznaczony));
    btZaznacz->setStyleSheet(styl(kZaznaczWszystko));
    // The grid writes as the buttons do, smoothed naturally.
    QFont f = btAktualizuj->font();
    f.setStyleStrategy(QFont::PreferAntialias);
    dbgCeny->setFont(f);

    auto *dol = new QHBoxLayout;
    dol->addWidget(btZaznacz);
    dol->addStretch(1);
    dol->addWidget(btAktualizuj);
    dol->addWidget(btZamknij);
    auto *v = new QVBoxLayout(this);
    v->addWidget(dbgCeny, 1);
    v->addLayout(dol);

    m_tick = new QTimer(this);
    // The tick is only a poll. The period itself is measured on m_clock, so a refresh comes at the
    // first tick at or after 5000 ms, about a quarter of a second late at most while the event
    // loop is free.
    m_tick->setInterval(250);
    connect(m_tick, &QTimer::timeout, this, [this] { OnTimer(); });
    connect(dbgCeny, &QTableWidget::cellClicked, this, [this](int wiersz) { PrzelaczWiersz(wiersz); });
    connect(btZaznacz, &QPushButton::clicked, this, [this] { ZaznaczWszystkoKlik(); });
    connect(btAktualizuj, &QPushButton::clicked, this, [this] { AktualizujZaznaczone(); });
    connect(btZamknij, &QPushButton::clicked, this, [this] {
        m_aktywny = false;
        m_tick->stop();
        close();
    });
}

TfrmCenyZCent::~TfrmCenyZCent() = default;

// Monotonic time, so moving the system date or hour neither hurries nor delays a refresh.
qint64 TfrmCenyZCent::ms() const
{
    return (m_clock ? *m_clock : systemClock()).monotonicMs();
}

// Counts the period anew from this moment, so the next timed refresh is a full 5000 ms away.
void TfrmCenyZCent::startTimer()
{
    m_aktywny = true;
    m_ostatnie = ms();
    m_tick->start();
}

void TfrmCenyZCent::showEvent(QShowEvent *event)
{
    TfVxlForm::showEvent(event);
    // Spontaneous show events come from the window system, for instance after restoring a
    // minimised window. Without this exit they would repeat the warning and clear the marks.
    if (event->spontaneous())
        return;
    if (!m_autoPaliwa)
        prompt().message(this, Prompt::Warning, QStringLiteral("UWAGA!! - Ceny z centrali"),
                         QStringLiteral("W OPCJI TEJ WIDOCZNE SĄ TAKŻE ZMIANY CEN PALIW.\n\rZE WZGLĘDU NA SPECYFICZNĄ "
                                        "PROCEDURE PRZECENY PALIW - NALEŻY DOKONAĆ JEJ RĘCZNIE!!!\n\rPOZOSTAŁE ATYKUŁY "
                                        "ZOSTANĄ PRZECENIONE AUTOMATYCZNIE."),
                         Prompt::Ok);
    m_wszystkie = false;
    btZaznacz->setText(QStringLiteral("Zaznacz wszystko"));
    m_lista->Wyczysc();
    // The timer starts before the first read because a failing Odswiez() stops it; in the reverse
    // order the error would be followed by a running timer.
    startTimer();
    Odswiez();
}

void TfrmCenyZCent::OnTimer()
{
    if (!m_aktywny || ms() - m_ostatnie < OkresOdswiezaniaMs)
        return;
    // Stamped before the read, so the period runs from start to start and a slow query does not
    // stretch it. With the last stamp at 1000, a tick at 5900 is ignored and one at 6000
    // refreshes.
    m_ostatnie = ms();
    Odswiez();
}

void TfrmCenyZCent::Odswiez()
{
    // The current row is kept by position, not by ID: if rows were added or removed above it,
    // another change may become current.
    const int wiersz = dbgCeny->currentRow();
    try {
        m_lista->Odswiez();
    } catch (const std::exception &e) {
        // Stopped before the box opens, because the box runs its own event loop and ticks would go
        // on arriving under it. The timer then stays off until an update or a new showing starts
        // it.
        m_aktywny = false; // one box, not one every 5 seconds
        m_tick->stop();
        prompt().message(this, Prompt::Critical, kTytulBledu, QString::fromUtf8(e.what()), Prompt::Ok);
    }
    pokaz();
    // A list that shrank may no longer have the row: position 7 is not restored when only 5 rows
    // remain.
    if (wiersz >= 0 && wiersz < dbgCeny->rowCount())
        dbgCeny->setCurrentCell(wiersz, 0);
}

void TfrmCenyZCent::pokaz()
{
    const auto &lista = m_lista->Lista();
    dbgCeny->setRowCount(int(lista.size()));
    for (int w = 0; w < int(lista.size()); ++w) {
        const TZmianaZCentrali &z = lista[size_t(w)];
        const QStringList teksty = {z.DATAOD.toString(QStringLiteral("yyyy-MM-dd HH:mm")), z.NAZWA,
                                    numtext::formatQuantity(z.CENA), TekstTypuPozycji(z.TYPPOZTOW),
                                    TekstTypuCeny(z.TYPCENA)};
        for (int k = 0; k < int(teksty.size()); ++k) {
            // The table takes ownership of each item and deletes the one it replaces, so
            // rebuilding on every call does not leak.
            auto *item = new QTableWidgetItem(teksty[k]);
            item->setBackground(KolorBGR(z.Zazn ? kZaznaczony : kTlo));
            item->setForeground(z.Zazn ? QColor(Qt::white) : QColor(Qt::black));
            if (k == 2)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            dbgCeny->setItem(w, k, item);
        }
    }
}

void TfrmCenyZCent::PrzelaczWiersz(int wiersz)
{
    m_lista->Przelacz(wiersz);
    pokaz();
}

void TfrmCenyZCent::ZaznaczWszystkoKlik()
{
    // The button has its own state, not derived from the rows. After marking all and unmarking one
    // by a click it still reads "Odznacz wszystko", and the next press unmarks the rest.
    m_wszystkie = !m_wszystkie;
    btZaznacz->setText(m_wszystkie ? QStringLiteral("Odznacz wszystko") : QStringLiteral("Zaznacz wszystko"));
    m_lista->ZaznaczWszystko(m_wszystkie);
    Odswiez();
}

void TfrmCenyZCent::AktualizujZaznaczone()
{
    // Keeps a timed refresh from rereading the list while the changes are being applied or the
    // error box is open.
    m_aktywny = false;
    m_tick->stop();
    std::optional<TBladZastosowania> blad;
    try {
        blad = m_lista->Aktualizuj();
    } catch (const std::exception &e) {
        // An exception becomes an error with ID 0, so both kinds of failure share the message
        // below; only an ID above 0 names a position.
        blad = TBladZastosowania{0, QString(), QString::fromUtf8(e.what())};
    }
    pokaz();
    if (blad) {
        const QString ktora = blad->ID > 0 ? QStringLiteral("Nie udało się zmienić ceny pozycji: %1 (ID %2)\n\r")
                                                 .arg(blad->NAZWA)
                                                 .arg(blad->ID)
                                           : QStringLiteral("Nie udało się zakończyć zmiany cen.\n\r");
        prompt().message(this, Prompt::Critical, kTytulBledu, ktora + blad->Blad, Prompt::Ok);
    }
    // Runs after a failure too, unlike in Odswiez(), so the list goes on refreshing.
    startTimer();
}

void TfrmCenyZCent::done(int r)
{
    m_aktywny = false;
    m_tick->stop();
    try {
        m_lista->ZapiszZaznaczenia();
    } catch (const std::exception &e) {
        // A failed save is reported but does not keep the window open: the base done() still runs
        // after it.
        prompt().message(this, Prompt::Critical, kTytulBledu, QString::fromUtf8(e.what()), Prompt::Ok);
    }
    TfVxlForm::done(r);
}

} // namespace vask::headoffice
