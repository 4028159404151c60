/*
 * Three probe dialogs and the free routines that open them. The tank-state and delivery dialogs
 * share one path: order a reading from the probes, load the rows from the database into m_rows,
 * fill the grid in the same order, and let a getter turn the current row into a tank id and
 * hundredths of a litre. In the configuration dialog ReadKonfig copies the settings into the
 * widgets and dane() gathers them back for saving. The clock, the settings, the order and the
 * showing of a dialog go through SondyOknaEnv(), so replacements must be in place before a window
 * is built.
 */
#include "devices/forecourt/tanks/ui/sondyokna.h"
#include "db/session/apptools.h"

#include "core/settings/multilangman.h"
#include "core/settings/regaccess.h"
#include "core/ui/actionopeners.h"
#include "core/ui/numericedit.h"
#include "core/ui/numericeditlogic.h"
#include "core/ui/prompt.h"
#include "devices/forecourt/tanks/sondyorder.h"
#include "devices/forecourt/tanks/sondyprzelaczniki.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace vask::forecourt {

namespace {

// The pointer in the environment is not owned here, so a replacement clock must outlive its use by
// the windows.
const Clock &sondyOknaClock()
{
    const TSondyOknaEnv &e = SondyOknaEnv();
    return e.clock ? *e.clock : systemClock();
}

TRegAccess *sondyOknaGlobal()
{
    const TSondyOknaEnv &e = SondyOknaEnv();
    return e.global ? e.global() : GlobalRegAccess();
}

// The order with its waiting window; a failure says so and the window shows
// the tables as they are.
void sondyZlec(int kod)
{
    const TSondyOknaEnv &e = SondyOknaEnv();
    // The environment's order, when set, replaces the real one completely, waiting window
    // included. It must return false on failure, because only that brings up the message.
    const bool ok = e.zlec ? e.zlec(kod) : ZlecOdczytSond(kod, true, nullptr);
    if (!ok)
        KomunikatBrakOdczytow();
}

// A replacement must return a QDialog result code: the choosing routines compare it with
// QDialog::Accepted. It also has to drive the dialog itself, as exec() is then not called.
int sondyPokaz(QDialog &d)
{
    const TSondyOknaEnv &e = SondyOknaEnv();
    return e.pokaz ? e.pokaz(d) : d.exec();
}

// Sorting stays off in this grid on purpose of the row mapping: grid row i stands for m_rows[i] in
// both dialogs, and the getters index m_rows by the current row. Letting the user sort the columns
// would make them return another row's tank.
QTableWidget *sondySiatka(QWidget *parent, const QStringList &kolumny)
{
    auto *t = new QTableWidget(0, int(kolumny.size()), parent);
    t->setHorizontalHeaderLabels(kolumny);
    t->setEditTriggers(QAbstractItemView::NoEditTriggers);
    t->setSelectionBehavior(QAbstractItemView::SelectRows);
    t->setSelectionMode(QAbstractItemView::SingleSelection);
    t->verticalHeader()->hide();
    t->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    return t;
}

void sondyKomorka(QTableWidget *t, int row, int col, const QString &text, bool prawo = false)
{
    auto *i = new QTableWidgetItem(text);
    if (prawo)
        i->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // The table takes ownership of the item and deletes the one that held the cell before, so
    // refilling the grid on each refresh does not leak.
    t->setItem(row, col, i);
}

QString sondyLiczba(qint64 v)
{
    return numtext::formatCurrency(Currency::fromInt(v), QStringLiteral(",0"));
}

QString sondyDziesietna(Currency c)
{
    return numtext::formatCurrency(c, QStringLiteral(",0.00"));
}

// Takes a pointer to a member of TMainTexts, so one helper serves several captions, and puts '&'
// in front to make the first letter the button's shortcut. The texts object is built at the first
// call and kept, so later calls return the captions as they were then.
QString sondyMainText(QString TMainTexts::*field)
{
    static const TMainTexts t;
    return QLatin1Char('&') + t.*field;
}

} // namespace

// One instance for the whole process, created at the first call and handed out by reference. A
// field set here stays in force for every later window until it is set back.
TSondyOknaEnv &SondyOknaEnv()
{
    static TSondyOknaEnv env;
    return env;
}

// ---- tank states ----

TFsonStanyZb::TFsonStanyZb(QSqlDatabase db, QWidget *parent) : QDialog(parent), m_db(std::move(db))
{
    setWindowTitle(QStringLiteral("Stany Zbiorników"));
    // Read once per window. TrybWyboru and GetData both use this copy, so the visible quantity
    // column and the returned quantity agree even if the setting changes while the window is open.
    m_wgWysokosci = CzyIlosciPalWgWysokosci(sondyOknaGlobal());
    auto *lay = new QVBoxLayout(this);
    m_grid = sondySiatka(this, {QStringLiteral("Data odczytu"), QStringLiteral("Nr."), QStringLiteral("Nazwa zb."),
                           QStringLiteral("Symbol"), QStringLiteral("Stan paliwa"), QStringLiteral("Stan wg temp"),
                           QStringLiteral("Poj. Zb."), QStringLiteral("Temp."), QStringLiteral("stan"),
                           QStringLiteral("Woda"), QStringLiteral("Stan wody"), QStringLiteral("Wysokość mm")});
    // The state column is filled on each refresh but not shown. It keeps its place because the
    // cells are addressed by fixed column numbers.
    m_grid->setColumnHidden(8, true);
    lay->addWidget(m_grid);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    // This caption is used as it stands, while the other two get their '&' from sondyMainText.
    auto *odswiez = new QPushButton(TMainTexts().sOdswiez, this);
    m_wybierz = new QPushButton(sondyMainText(&TMainTexts::sWybierz), this);
    auto *zamknij = new QPushButton(sondyMainText(&TMainTexts::sZamknij), this);
    for (QPushButton *b : {odswiez, m_wybierz, zamknij})
        buttons->addWidget(b);
    lay->addLayout(buttons);
    // Hidden by default, so the window is a plain view with no way to accept a row. TrybWyboru
    // brings the button back.
    m_wybierz->hide();
    connect(odswiez, &QPushButton::clicked, this, &TFsonStanyZb::Zamow);
    connect(m_wybierz, &QPushButton::clicked, this, &QDialog::accept);
    connect(zamknij, &QPushButton::clicked, this, &QDialog::reject);
    resize(980, 360);
    // The rows already in the database are shown first. The order may wait for the probes, so it
    // is put off for half a second and runs from the event loop, when the window can be on the
    // screen. With this as its context the timer does nothing if the dialog is destroyed earlier.
    Odswiez();
    QTimer::singleShot(500, this, &TFsonStanyZb::Zamow);
}

void TFsonStanyZb::Zamow()
{
    sondyZlec(201);
    // Runs after a failed order too, so the grid then shows what the database holds.
    Odswiez();
}

void TFsonStanyZb::TrybWyboru()
{
    m_wybierz->show();
    // Column 4 holds Volume and column 5 TCVolume. Counting by height hides 5, counting by
    // temperature hides 4, which leaves the quantity that GetData will return.
    m_grid->setColumnHidden(m_wgWysokosci ? 5 : 4, true);
}

// Reloads the rows and keeps the user's selection by probe number instead of row index, since the
// new list may be longer, shorter or in another order.
void TFsonStanyZb::Odswiez()
{
    const int r = m_grid->currentRow();
    // The number must be taken before m_rows is replaced, as the current row refers to the old
    // list. Zero stands for no selection.
    const qint32 nr = r >= 0 && r < int(m_rows.size()) ? m_rows[size_t(r)].SondaNR : 0;
    m_rows = StanySond(m_db);
    m_grid->setUpdatesEnabled(false);
    m_grid->setRowCount(int(m_rows.size()));
    int wroc = -1;
    for (int i = 0; i < int(m_rows.size()); ++i) {
        const TStanSondy &s = m_rows[size_t(i)];
        sondyKomorka(m_grid, i, 0, s.Data.toString(QStringLiteral("yyyy-MM-dd HH:mm")));
        sondyKomorka(m_grid, i, 1, QString::number(s.SondaNR), true);
        sondyKomorka(m_grid, i, 2, s.Nazwa);
        sondyKomorka(m_grid, i, 3, s.NazwaSkr);
        sondyKomorka(m_grid, i, 4, sondyLiczba(s.Volume), true);
        sondyKomorka(m_grid, i, 5, sondyLiczba(s.TCVolume), true);
        sondyKomorka(m_grid, i, 6, sondyLiczba(s.MaxPojZb), true);
        sondyKomorka(m_grid, i, 7, sondyDziesietna(s.Temperature), true);
        sondyKomorka(m_grid, i, 8, QString::number(s.ZBState), true);
        sondyKomorka(m_grid, i, 9, sondyDziesietna(s.Water), true);
        sondyKomorka(m_grid, i, 10, sondyDziesietna(s.WaterVol), true);
        sondyKomorka(m_grid, i, 11, sondyLiczba(s.Height), true);
        // The first match wins if a probe number occurs in more than one row.
        if (nr > 0 && s.SondaNR == nr && wroc < 0)
            wroc = i;
    }
    // When the remembered probe is gone, or nothing was selected, the first row becomes current.
    // An empty list leaves no current row, and GetData then returns false.
    if (!m_rows.empty())
        m_grid->setCurrentCell(wroc >= 0 ? wroc : 0, 0);
    m_grid->setUpdatesEnabled(true);
}

// Both outputs are zeroed first, so a false result leaves no old values behind. A row with tank id
// 0 is refused, because its quantity could not be assigned to a tank.
bool TFsonStanyZb::GetData(qint32 &ZbID, qint32 &IloscPal) const
{
    ZbID = 0;
    IloscPal = 0;
    const int r = m_grid->currentRow();
    if (r < 0 || r >= int(m_rows.size()) || m_rows[size_t(r)].ZbID == 0)
        return false;
    const TStanSondy &s = m_rows[size_t(r)];
    ZbID = s.ZbID;
    // Litres become hundredths: 12500 litres are returned as 1250000. The result is 32-bit, which
    // leaves room for about 21.4 million litres.
    IloscPal = qint32((m_wgWysokosci ? s.Volume : s.TCVolume) * 100);
    return true;
}

// ---- deliveries ----

TFsonDostawy::TFsonDostawy(QSqlDatabase db, QWidget *parent) : QDialog(parent), m_db(std::move(db))
{
    setWindowTitle(QStringLiteral("Dostawy"));
    m_wgWysokosci = CzyIlosciPalWgWysokosci(sondyOknaGlobal());
    bool ok = true;
    // Opening the window orders a delivery reading through the once-a-minute helper. The message
    // needs both a true result and ok set to false, so no failure is reported when the helper
    // returns false. This comes before Otworz at the end of the constructor, so the first list is
    // read after the order.
    if (ZlecOdczytDostawRazNaMinute(sondyOknaClock(), [] {
            const TSondyOknaEnv &e = SondyOknaEnv();
            return e.zlec ? e.zlec(202) : ZlecOdczytSond(202, true, nullptr);
        }, &ok) && !ok)
        KomunikatBrakOdczytow();
    auto *lay = new QVBoxLayout(this);
    m_caption = new QLabel(m_wgWysokosci ? QStringLiteral("Dostawy (poziom paliwa obl. wg wysokości zbiornika)")
                                         : QStringLiteral("Dostawy (poziom paliwa obl. wg wzorcowej temperatury)"),
                           this);
    lay->addWidget(m_caption);
    auto *daty = new QHBoxLayout;
    // The default period comes from the same clock as the order above, so a replaced clock governs
    // both.
    const TOkresDostaw okres = DomyslnyOkresDostaw(sondyOknaClock());
    m_od = new QDateTimeEdit(okres.Od, this);
    m_do = new QDateTimeEdit(okres.Do, this);
    for (QDateTimeEdit *e : {m_od, m_do})
        e->setDisplayFormat(QStringLiteral("yyyy-MM-dd HH:mm"));
    daty->addWidget(new QLabel(QStringLiteral("Od"), this));
    daty->addWidget(m_od);
    daty->addWidget(new QLabel(QStringLiteral("Do"), this));
    daty->addWidget(m_do);
    daty->addStretch();
    lay->addLayout(daty);
    m_grid = sondySiatka(this, {QStringLiteral("Nr. zb."), QStringLiteral("Nazwa zb."), QStringLiteral("Symbol"),
                           QStringLiteral("Ilość dost."), QStringLiteral("Data Dostawy")});
    QFont bold = m_grid->font();
    bold.setBold(true);
    // Column 3 is the quantity, the figure the user chooses by.
    m_grid->horizontalHeaderItem(3)->setFont(bold);
    lay->addWidget(m_grid);
    m_details = new QLabel(this);
    lay->addWidget(m_details);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    auto *odswiez = new QPushButton(TMainTexts().sOdswiez, this);
    m_wybierz = new QPushButton(sondyMainText(&TMainTexts::sWybierz), this);
    auto *zamknij = new QPushButton(sondyMainText(&TMainTexts::sZamknij), this);
    for (QPushButton *b : {odswiez, m_wybierz, zamknij})
        buttons->addWidget(b);
    lay->addLayout(buttons);
    connect(odswiez, &QPushButton::clicked, this, &TFsonDostawy::Odswiez);
    connect(m_wybierz, &QPushButton::clicked, this, &QDialog::accept);
    connect(zamknij, &QPushButton::clicked, this, &QDialog::reject);
    // The signals are connected once both date fields, the grid and the details label exist, since
    // Otworz and szczegoly use them all. Changing either date only reads the database again and
    // sends no order to the probes.
    connect(m_od, &QDateTimeEdit::dateTimeChanged, this, &TFsonDostawy::Otworz);
    connect(m_do, &QDateTimeEdit::dateTimeChanged, this, &TFsonDostawy::Otworz);
    connect(m_grid, &QTableWidget::currentCellChanged, this, &TFsonDostawy::szczegoly);
    resize(760, 420);
    Otworz();
}

// The end passed to the query lies one day after the "Do" field, so a "Do" of noon on the 10th
// asks for deliveries up to noon on the 11th.
void TFsonDostawy::Otworz()
{
    m_rows = DostawySond(m_db, m_od->dateTime(), m_do->dateTime().addDays(1));
    // m_rows already holds the new list at this point. Shrinking the grid can move the current
    // cell and call szczegoly at once, and biezaca must then check the row against the new size.
    m_grid->setRowCount(int(m_rows.size()));
    for (int i = 0; i < int(m_rows.size()); ++i) {
        const TDostawaSondy &d = m_rows[size_t(i)];
        sondyKomorka(m_grid, i, 0, QString::number(d.SondaNR), true);
        sondyKomorka(m_grid, i, 1, d.Nazwa);
        sondyKomorka(m_grid, i, 2, d.Symbol);
        // One column serves both ways of counting, and the caption above the grid says which one
        // is in use.
        sondyKomorka(m_grid, i, 3, sondyLiczba(m_wgWysokosci ? d.IloscDostawy : d.TCIloscDostawy), true);
        sondyKomorka(m_grid, i, 4, d.EndData.toString(QStringLiteral("yyyy-MM-dd HH:mm")));
    }
    if (!m_rows.empty())
        m_grid->setCurrentCell(0, 0);
    // Called directly because setCurrentCell sends no signal when cell 0,0 was current already,
    // although the delivery behind it may have changed. It also clears the details when the list
    // is empty.
    szczegoly();
}

void TFsonDostawy::Odswiez()
{
    // Goes straight to the order and not through the once-a-minute helper, so repeated clicks
    // order repeatedly.
    sondyZlec(202);
    Otworz();
}

// The pointer leads into m_rows and is valid only until the next Otworz replaces the vector, so it
// must not be stored.
const TDostawaSondy *TFsonDostawy::biezaca() const
{
    const int r = m_grid->currentRow();
    return r >= 0 && r < int(m_rows.size()) ? &m_rows[size_t(r)] : nullptr;
}

void TFsonDostawy::szczegoly()
{
    const TDostawaSondy *d = biezaca();
    if (!d) {
        m_details->clear();
        return;
    }
    // The text has twelve places, and QString::arg takes at most nine strings in one call. The
    // first call therefore fills %1 to %9 and the second %10 to %12, so the order of the arguments
    // must follow the numbering across both.
    m_details->setText(QStringLiteral("Objętość: %1 → %2   Obj. w temp. 15: %3 → %4   Temp.: %5 → %6\n"
                                      "Woda: %7 → %8   Wysokość: %9 → %10   Czas: %11 → %12")
                           .arg(sondyLiczba(d->StartVolume), sondyLiczba(d->EndVolume), sondyLiczba(d->StartTCvolume),
                                sondyLiczba(d->EndTCvolume), sondyDziesietna(d->StartTemp), sondyDziesietna(d->EndTemp),
                                sondyDziesietna(d->StartWater), sondyDziesietna(d->EndWater), sondyLiczba(d->StartHeight))
                           .arg(sondyLiczba(d->EndHeight), d->StartData.toString(QStringLiteral("yyyy-MM-dd HH:mm")),
                                d->EndData.toString(QStringLiteral("yyyy-MM-dd HH:mm"))));
}

// Unlike GetData of the tank states, a false result leaves the outputs untouched, so the caller
// has to initialise them. WybierzDostaweZSond does so.
bool TFsonDostawy::GetDatavolume(qint32 &aZbID, qint32 &aIloscDostawy) const
{
    const TDostawaSondy *d = biezaca();
    if (!d || d->ZBID == 0)
        return false;
    aZbID = d->ZBID;
    aIloscDostawy = qint32(d->IloscDostawy * 100);
    return true;
}

bool TFsonDostawy::GetDataTCVolume(qint32 &aZbID, qint32 &aTCIloscDostawy) const
{
    const TDostawaSondy *d = biezaca();
    if (!d || d->ZBID == 0)
        return false;
    aZbID = d->ZBID;
    // The temperature-compensated counterpart of GetDatavolume, with the same scale: 8000 litres
    // give 800000.
    aTCIloscDostawy = qint32(d->TCIloscDostawy * 100);
    return true;
}

// ---- the configuration ----

TFSondyKonfig::TFSondyKonfig(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Konfiguracja sterownika Sond pomiarowych"));
    auto *lay = new QVBoxLayout(this);
    m_sondy = new QCheckBox(QStringLiteral("Opcje z sondami widoczne w prog."), this);
    lay->addWidget(m_sondy);
    auto *ster = new QGroupBox(QStringLiteral("Ustawienie sterownika"), this);
    auto *sl = new QFormLayout(ster);
    m_plugged = new QCheckBox(QStringLiteral("Sterownik Podłączony"), ster);
    m_typ = new QComboBox(ster);
    m_typ->addItems(RodzajeSterownikowSond());
    sl->addRow(m_plugged);
    sl->addRow(QStringLiteral("Rodzaj sterownika"), m_typ);
    lay->addWidget(ster);
    auto *ilosc = new QGroupBox(QStringLiteral("Pobieranie ilości paliwa"), this);
    auto *il = new QVBoxLayout(ilosc);
    m_wys = new QRadioButton(QStringLiteral("Stan bezwzgledny wg. wysokości"), ilosc);
    m_temp = new QRadioButton(QStringLiteral("Stan z uwzg. temperatury"), ilosc);
    // Gives the pair a defined state before the settings are read. dane() looks at m_temp alone
    // and relies on exactly one of the two being checked.
    m_wys->setChecked(true);
    il->addWidget(m_wys);
    il->addWidget(m_temp);
    lay->addWidget(ilosc);

    auto *tabs = new QTabWidget(this);
    m_porty = tabs;
    auto *p1 = new QWidget(tabs);
    auto *f1 = new QFormLayout(p1);
    m_port = new QComboBox(p1);
    // The list starts at COM1, so the item index is the port number less one: item 2 is COM3. The
    // second port's list starts at COM0, where index and number are equal and item 0 means
    // switched off.
    for (int i = 1; i <= 20; ++i)
        m_port->addItem(QStringLiteral("COM%1").arg(i));
    m_speed = new TNumericEdit(p1);
    m_dataBit = new TNumericEdit(p1);
    m_stopBit = new TNumericEdit(p1);
    for (TNumericEdit *e : {m_speed, m_dataBit, m_stopBit})
        e->setDecimals(0);
    m_parity = new QComboBox(p1);
    m_parity->addItems({QStringLiteral("NONE"), QStringLiteral("ODD"), QStringLiteral("EVEN"), QStringLiteral("MARK"),
                        QStringLiteral("SPACE")});
    // Editable, so that ReadKonfig can show a stored parity text that is not one of the five
    // items. dane() reads the text and not the index for the same reason.
    m_parity->setEditable(true);
    f1->addRow(QStringLiteral("Port"), m_port);
    f1->addRow(QStringLiteral("Prędkość"), m_speed);
    f1->addRow(QStringLiteral("Bity danych"), m_dataBit);
    f1->addRow(QStringLiteral("Bity stopu"), m_stopBit);
    f1->addRow(QStringLiteral("Parzystość"), m_parity);
    tabs->addTab(p1, QStringLiteral("Ustawienie portu "));
    auto *p2 = new QWidget(tabs);
    auto *f2 = new QVBoxLayout(p2);
    m_port2 = new QComboBox(p2);
    for (int i = 0; i <= 20; ++i)
        m_port2->addItem(QStringLiteral("COM%1").arg(i));
    f2->addWidget(m_port2);
    f2->addWidget(new QLabel(QStringLiteral("RS=0 -> port wyłączony\nDodarkowy Port , dla sterownika \nVeeder-Root.\n"
                                            "Umożliwia odczyt danych z drugiej \ncentralki.\n"
                                            "Uwaga : sondy w obu centralkach \nmuszą mieć\nróżne kanały. "),
                             p2));
    tabs->addTab(p2, QStringLiteral("Drugi port"));
    lay->addWidget(tabs);
    m_reczne = new QCheckBox(
        QStringLiteral("Ręczna aktualizacja stanów paliwa dla zbiorników które nie są połączone z sondami pomiarowymi"),
        this);
    lay->addWidget(m_reczne);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    auto *zamknij = new QPushButton(sondyMainText(&TMainTexts::sZamknij), this);
    auto *zapisz = new QPushButton(QStringLiteral("Z&apisz"), this);
    buttons->addWidget(zamknij);
    buttons->addWidget(zapisz);
    lay->addLayout(buttons);
    auto wlacz = [this, tabs](bool on) {
        m_typ->setEnabled(on);
        tabs->setEnabled(on);
    };
    connect(m_plugged, &QCheckBox::toggled, this, wlacz);
    // Connected only after the lists are filled. Adding the first item moves the current index to
    // 0, and the handler would then run ReadRSKonfig before m_logika exists.
    connect(m_port, &QComboBox::currentIndexChanged, this, [this] { ReadRSKonfig(m_port->currentText()); });
    connect(m_port2, &QComboBox::currentIndexChanged, this, [this] { ReadRSKonfig(m_port->currentText()); });
    connect(zamknij, &QPushButton::clicked, this, &QDialog::reject);
    connect(zapisz, &QPushButton::clicked, this, &TFSondyKonfig::Zapisz);

    const TSondyOknaEnv &e = SondyOknaEnv();
    m_logika = std::make_unique<TSondyKonfigLogika>(sondyOknaGlobal(), e.stanowisko ? e.stanowisko()
                                                                               : CreateLocalReg(QStringLiteral("DSERV")));
    // The check box starts unchecked and toggled is sent only on a change. Without this call, a
    // driver stored as not connected would leave the type and the port tabs enabled.
    wlacz(false);
    ReadKonfig();
}

TFSondyKonfig::~TFSondyKonfig() = default;

void TFSondyKonfig::ReadKonfig()
{
    const TSondyKonfigDane d = m_logika->ReadKonfig();
    // Setting the port indexes would otherwise call ReadRSKonfig and put its values over those
    // being loaded. m_plugged is deliberately left unblocked, as its signal enables the type and
    // the tabs.
    const QSignalBlocker b1(m_port), b2(m_port2);
    m_reczne->setChecked(d.Reczne);
    m_sondy->setChecked(d.SondyPodlaczone);
    (d.PrzeliczItem == 1 ? m_temp : m_wys)->setChecked(true);
    m_plugged->setChecked(d.Plugged);
    m_typ->setCurrentIndex(d.TypItem);
    m_port->setCurrentIndex(d.PortItem);
    m_speed->setAsInteger(d.Speed);
    m_dataBit->setAsInteger(d.DataBit);
    m_stopBit->setAsInteger(d.StopBit);
    m_parity->setCurrentText(d.Parity);
    m_port2->setCurrentIndex(d.Port2Item);
}

// Starts from the current contents of the widgets, lets the logic object update them for the given
// port, and shows the port and line settings again. Changes made in the other fields are not
// touched.
void TFSondyKonfig::ReadRSKonfig(const QString &ComRS)
{
    TSondyKonfigDane d = dane();
    m_logika->ReadRSKonfig(ComRS, d);
    // Without the blocker a changed index would call this method again from inside itself.
    const QSignalBlocker b1(m_port);
    m_port->setCurrentIndex(d.PortItem);
    m_speed->setAsInteger(d.Speed);
    m_dataBit->setAsInteger(d.DataBit);
    m_stopBit->setAsInteger(d.StopBit);
    m_parity->setCurrentText(d.Parity);
}

TSondyKonfigDane TFSondyKonfig::dane() const
{
    TSondyKonfigDane d;
    d.SondyPodlaczone = m_sondy->isChecked();
    d.PrzeliczItem = m_temp->isChecked() ? 1 : 0;
    d.Plugged = m_plugged->isChecked();
    d.TypItem = m_typ->currentIndex();
    d.PortItem = m_port->currentIndex();
    // A field without a valid number falls back to 9600, 8 or 1, so a cleared field never reaches
    // the saving as an undefined value.
    d.Speed = m_speed->IsValid() ? int(m_speed->AsInteger()) : 9600;
    d.DataBit = m_dataBit->IsValid() ? int(m_dataBit->AsInteger()) : 8;
    d.StopBit = m_stopBit->IsValid() ? int(m_stopBit->AsInteger()) : 1;
    d.Parity = m_parity->currentText();
    d.Port2Item = m_port2->currentIndex();
    d.Reczne = m_reczne->isChecked();
    return d;
}

void TFSondyKonfig::SaveAllKonfig()
{
    m_logika->SaveAllKonfig(dane());
}

// Saves only on Yes, and the window stays open after either answer. "Zamknij" rejects without
// asking, so unsaved changes are dropped.
void TFSondyKonfig::Zapisz()
{
    if (prompt().message(this, Prompt::Question, QStringLiteral("Pytanie"), QStringLiteral("Zapisać zmiany"),
                         Prompt::Yes | Prompt::No)
        == Prompt::Yes)
        SaveAllKonfig();
}

// ---- the routines ----

bool WybierzDostaweZSond(qint32 &aZbID, qint32 &aIloscDostawy, qint32 &aTCIloscDostawy)
{
    aZbID = 0;
    aIloscDostawy = 0;
    aTCIloscDostawy = 0;
    TFsonDostawy d(db::TAppDBTools::session({}));
    const bool wybrano = sondyPokaz(d) == QDialog::Accepted;
    if (wybrano) {
        if (CzyIlosciPalWgWysokosci(sondyOknaGlobal()))
            d.GetDatavolume(aZbID, aIloscDostawy);
        else
            d.GetDataTCVolume(aZbID, aIloscDostawy);
    }
    d.GetDataTCVolume(aZbID, aTCIloscDostawy);
    return wybrano;
}

void PokazDostawySond()
{
    TFsonDostawy d(db::TAppDBTools::session({}));
    // The delivery window shows its choice button by default, so the plain view has to hide it.
    // The tank-state window works the other way round.
    d.Wybierz()->hide();
    sondyPokaz(d);
}

void PokazStanyZbiornikow()
{
    TFsonStanyZb d(db::TAppDBTools::session({}));
    sondyPokaz(d);
}

// The outputs are zero after a cancel. An accepted window can still give false, when there is no
// current row or the row has no tank.
bool WybierzStanZbiornika(qint32 &ZbID, qint32 &IloscPal, const QSqlDatabase &db)
{
    ZbID = 0;
    IloscPal = 0;
    TFsonStanyZb d(db::TAppDBTools::session(db));
    d.TrybWyboru();
    if (sondyPokaz(d) != QDialog::Accepted)
        return false;
    return d.GetData(ZbID, IloscPal);
}

void PokazKonfiguracjeSond()
{
    // The dialog is built anew at each opening, so it starts from the stored settings and not from
    // edits dropped earlier.
    TFSondyKonfig d;
    sondyPokaz(d);
}

void RegisterSondyOpeners(ActionOpeners &openers)
{
    openers.Register(QStringLiteral("acKonfSond"), [](ActionCall &) { PokazKonfiguracjeSond(); });
}

} // namespace vask::forecourt
