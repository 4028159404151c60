/*
 * Shows the saved tank and meter readings in three read-only grids and lets the user take, print
 * or preview a reading. Odswiez loads the headers into m_naglowki and the left grid, then
 * pokazSzczegoly loads the tanks and meters of the current row, as it also does when that row
 * changes. BiezacyOdczyt turns the grid row into a reading ID by position, so m_naglowki and the
 * header grid must hold the same rows in the same order. Print and preview work on that ID, and 0
 * means there is nothing to act on.
 */
#include "devices/forecourt/readings/ui/brodczyty.h"
#include "db/session/apptools.h"

#include "core/settings/multilangman.h"
#include "core/settings/regaccess.h"
#include "core/ui/actionopeners.h"
#include "core/ui/numericeditlogic.h"
#include "core/ui/prompt.h"

#include <QFile>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace vask::forecourt {

namespace {

// The window's captions, each holding its Polish default until the constructor looks up a
// translation. The key table there points at single list entries, so a list must not become
// shorter than its highest index: scolBrZbWoda writes KolZb[8] and needs nine entries.
struct TTekstyPrzegladu
{
    QString Naglowki = QStringLiteral("Data");
    QString Zbiorniki = QStringLiteral("Poziom paliwa w zbiornikach");
    QString Liczniki = QStringLiteral("Liczniki dystrybutorów");
    QString OdczytajPomiar = QStringLiteral("&Odczytaj pomiar");
    QString BladNaEkran = QStringLiteral("Błąd wydruku raportu na ekran !");
    QString BladNaDrukarke = QStringLiteral("Błąd wydruku raportu na drukarkę !");
    QStringList KolNagl = {QStringLiteral("Data")};
    QStringList KolZb = {QStringLiteral("Nr zbiornika"),      QStringLiteral("Symbol zbiornika"),
                         QStringLiteral("Nazwa"),             QStringLiteral("Stan faktyczny"),
                         QStringLiteral("Stan ewidencyjny"),  QStringLiteral("Wys. słupa cieczy"),
                         QStringLiteral("Stan w temp 15"),    QStringLiteral("Wolne %"),
                         QStringLiteral("Objętość wody")};
    QStringList KolLicz = {QStringLiteral("Nr dystr"), QStringLiteral("Nr węża"), QStringLiteral("Nazwa"),
                           QStringLiteral("Stan faktyczny"), QStringLiteral("Stan ewidencyjny")};

    TTekstyPrzegladu()
    {
        // Without a language manager the defaults above stay in place.
        TMultiLangManager *m = MultiLangGlobal();
        if (!m)
            return;
        const QString s = QStringLiteral("dlgBrOdczytyZbiorniki");
        const std::pair<const char *, QString *> keys[] = {
            {"slBrNaglowki", &Naglowki},           {"slBrZbiorniki", &Zbiorniki},
            {"slBrLiczniki", &Liczniki},           {"sbuttOdczytajPomiar", &OdczytajPomiar},
            {"smsgBladWydrukuNaEkran", &BladNaEkran}, {"smsgBladWydrukuNaDrukarke", &BladNaDrukarke},
            {"scolBrNaglData", &KolNagl[0]},       {"scolBrZbNrZbiornika", &KolZb[0]},
            {"scolBrZbSymbZbiornika", &KolZb[1]},  {"scolBrZbNazwaPaliwa", &KolZb[2]},
            {"scolBrZbStanFakt", &KolZb[3]},       {"scolBrZbStanEwid", &KolZb[4]},
            {"scolBrZbWysSlupa", &KolZb[5]},       {"scolBrZbStan15", &KolZb[6]},
            {"scolBrZbWolne", &KolZb[7]},          {"scolBrZbWoda", &KolZb[8]},
            {"scolBrLiczNrDystr", &KolLicz[0]},    {"scolBrLiczNrWeza", &KolLicz[1]},
            {"scolBrLiczNazwaPaliwa", &KolLicz[2]}, {"scolBrLiczStanFakt", &KolLicz[3]},
            {"scolBrLiczStanEwid", &KolLicz[4]}};
        for (const auto &[key, value] : keys)
            *value = m->GetConstTxt(s, QString::fromLatin1(key), *value);
    }
};

const TTekstyPrzegladu &teksty()
{
    // Built on the first call and kept for the life of the program, so a language manager set up
    // or switched later does not change these texts.
    static const TTekstyPrzegladu t;
    return t;
}

// The column count comes from the captions, so a caption added to a list also adds a column that
// the filling code must supply. The grid belongs to parent.
QTableWidget *siatka(QWidget *parent, const QStringList &kolumny)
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

void komorka(QTableWidget *t, int row, int col, const QString &text, bool prawo = false)
{
    auto *i = new QTableWidgetItem(text);
    if (prawo)
        i->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // The table takes ownership of the item and deletes the one it held in that cell, so a grid
    // can be refilled without clearing it first.
    t->setItem(row, col, i);
}

QString liczba(Currency c)
{
    return numtext::formatCurrency(c, QStringLiteral(",0.00"));
}

} // namespace

TFBrOdczytyZbiorniki::TFBrOdczytyZbiorniki(QSqlDatabase db, QWidget *parent)
    : QWidget(parent), m_db(db), m_dm(db)
{
    const TTekstyPrzegladu &t = teksty();
    setWindowTitle(QStringLiteral("Odczyty zbiorników i liczników"));
    // Run() comes before the module is handed over, so OdczytajPomiar gets one that has already
    // run and only passes it to ZapiszNowyOdczyt. A replacement has to do both steps; it may
    // return null, which counts as no reading taken.
    NowyModul = [this] {
        auto m = std::make_unique<TModOdczyty>(m_db);
        m->Run();
        return m;
    };
    auto *lay = new QHBoxLayout(this);
    auto *left = new QVBoxLayout;
    left->addWidget(new QLabel(t.Naglowki, this));
    m_nagl = siatka(this, t.KolNagl);
    m_nagl->horizontalHeader()->setStretchLastSection(true);
    left->addWidget(m_nagl);
    lay->addLayout(left, 1);
    auto *right = new QVBoxLayout;
    right->addWidget(new QLabel(t.Zbiorniki, this));
    m_zb = siatka(this, t.KolZb);
    right->addWidget(m_zb, 1);
    right->addWidget(new QLabel(t.Liczniki, this));
    m_licz = siatka(this, t.KolLicz);
    right->addWidget(m_licz, 1);
    lay->addLayout(right, 6);
    auto *side = new QVBoxLayout;
    const TMainTexts main;
    // Buttons appear in the order of these calls; the stretch added between them pushes the
    // closing button to the bottom.
    auto przycisk = [&](const QString &text) {
        auto *b = new QPushButton(text, this);
        side->addWidget(b);
        return b;
    };
    QPushButton *odczytaj = przycisk(t.OdczytajPomiar);
    QPushButton *drukuj = przycisk(QStringLiteral("&Drukuj"));
    QPushButton *ekran = przycisk(QStringLiteral("Drukuj na &Ekran"));
    side->addStretch();
    QPushButton *zamknij = przycisk(QLatin1Char('&') + main.sZamknij);
    lay->addLayout(side);
    connect(odczytaj, &QPushButton::clicked, this, &TFBrOdczytyZbiorniki::OdczytajPomiar);
    connect(drukuj, &QPushButton::clicked, this, &TFBrOdczytyZbiorniki::Drukuj);
    connect(ekran, &QPushButton::clicked, this, &TFBrOdczytyZbiorniki::DrukujNaEkran);
    connect(zamknij, &QPushButton::clicked, this, &QWidget::close);
    // Moving to another header reloads both detail grids. The first Odswiez below blocks this
    // signal and calls pokazSzczegoly itself.
    connect(m_nagl, &QTableWidget::currentCellChanged, this, [this] { pokazSzczegoly(); });
    resize(1280, 600);
    Odswiez();
}

TFBrOdczytyZbiorniki::~TFBrOdczytyZbiorniki()
{
    // m_plik is the name handed to PodgladOdczytow. It is empty as long as no preview was asked
    // for, and then nothing is removed.
    if (!m_plik.isEmpty() && QFile::exists(m_plik))
        QFile::remove(m_plik);
}

qint32 TFBrOdczytyZbiorniki::BiezacyOdczyt() const
{
    // currentRow() is -1 when no cell is current, which gives 0. With three headers, row 2 gives
    // the ID of the third, while a row of 3 or more would give 0 as well.
    const int r = m_nagl->currentRow();
    return r >= 0 && r < int(m_naglowki.size()) ? m_naglowki[size_t(r)].ID : 0;
}

void TFBrOdczytyZbiorniki::Odswiez()
{
    m_naglowki = m_dm.Naglowki();
    // With signals on, changing the rows or the current cell could run pokazSzczegoly in the
    // middle of the refresh. They stay blocked until the function ends, and the details are loaded
    // once, by the explicit call below.
    const QSignalBlocker block(m_nagl);
    m_nagl->setRowCount(int(m_naglowki.size()));
    for (int i = 0; i < int(m_naglowki.size()); ++i)
        komorka(m_nagl, i, 0, m_naglowki[size_t(i)].Data.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
    // The selection returns to the first header, whatever row was current before. With no headers
    // there is no current reading, and pokazSzczegoly empties both detail grids.
    if (!m_naglowki.empty())
        m_nagl->setCurrentCell(0, 0);
    pokazSzczegoly();
}

void TFBrOdczytyZbiorniki::pokazSzczegoly()
{
    const qint32 id = BiezacyOdczyt();
    // ID 0 skips the query and gives an empty list, so the row count drops to 0 and the rows of
    // the previous reading disappear.
    const std::vector<TZbiornikOdczytuRap> zb = id ? m_dm.Zbiorniki(id) : std::vector<TZbiornikOdczytuRap>{};
    m_zb->setRowCount(int(zb.size()));
    for (int i = 0; i < int(zb.size()); ++i) {
        const TZbiornikOdczytuRap &r = zb[size_t(i)];
        komorka(m_zb, i, 0, r.ZbiornikNr);
        komorka(m_zb, i, 1, r.ZbiornikSymbol);
        komorka(m_zb, i, 2, r.PozTowNazwa);
        komorka(m_zb, i, 3, liczba(r.StanFakt), true);
        komorka(m_zb, i, 4, liczba(r.StanEwid), true);
        komorka(m_zb, i, 5, liczba(r.WysSlupa), true);
        komorka(m_zb, i, 6, liczba(r.StanTemp15), true);
        // An unset percentage leaves the cell empty, so that it can be told from a real zero.
        komorka(m_zb, i, 7, r.WolnePerc ? liczba(*r.WolnePerc) : QString(), true);
        komorka(m_zb, i, 8, liczba(r.Water), true);
    }
    const std::vector<TLicznikOdczytuRap> li = id ? m_dm.Liczniki(id) : std::vector<TLicznikOdczytuRap>{};
    m_licz->setRowCount(int(li.size()));
    for (int i = 0; i < int(li.size()); ++i) {
        const TLicznikOdczytuRap &r = li[size_t(i)];
        komorka(m_licz, i, 0, QString::number(r.NrDystr), true);
        komorka(m_licz, i, 1, QString::number(r.NrWaz), true);
        komorka(m_licz, i, 2, r.Nazwa);
        komorka(m_licz, i, 3, liczba(r.LFakt), true);
        komorka(m_licz, i, 4, liczba(r.LEwid), true);
    }
}

void TFBrOdczytyZbiorniki::OdczytajPomiar()
{
    std::unique_ptr<TModOdczyty> m = NowyModul();
    // Only a positive result reloads the list; zero or less, like a null module, leaves the grids
    // and the current row as they were.
    if (m && ZapiszNowyOdczyt(*m) > 0)
        Odswiez();
}

void TFBrOdczytyZbiorniki::Drukuj()
{
    const qint32 id = BiezacyOdczyt();
    if (!id)
        return;
    // The window's own Global goes before the shared settings. With neither of them, fisk is
    // false.
    TRegAccess *g = Global ? Global : GlobalRegAccess();
    const bool fisk = g && g->ReadBool(QStringLiteral("Raporty"), QStringLiteral("RapNaFisk"), false);
    static const TMainTexts main;
    // Zero counts as success; a different result brings up the message.
    if (DrukujOdczytyPrzegladu(m_db, id, fisk) != 0)
        prompt().message(this, Prompt::Critical, main.sBlad, teksty().BladNaDrukarke, Prompt::Ok);
}

void TFBrOdczytyZbiorniki::DrukujNaEkran()
{
    const qint32 id = BiezacyOdczyt();
    if (!id)
        return;
    static const TMainTexts main;
    // The name is kept in a member, not a local, so that the destructor can delete the file when
    // the window goes.
    if (!PodgladOdczytow(m_db, id, m_plik))
        prompt().message(this, Prompt::Critical, main.sBlad, teksty().BladNaEkran, Prompt::Ok);
}

void RegisterOdczytyOpeners(ActionOpeners &openers)
{
    openers.Register(QStringLiteral("acOdczytySond"), [](ActionCall &call) {
        OpenWindowOnce(call, [](QWidget *parent) -> QObject * {
            auto *w = new TFBrOdczytyZbiorniki(db::TAppDBTools::session({}), parent);
            // Closing destroys the window instead of hiding it, and that also runs the removal of
            // the preview file.
            w->setAttribute(Qt::WA_DeleteOnClose);
            return w;
        });
    });
}

} // namespace vask::forecourt
