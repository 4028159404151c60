/*
 * Shows markdown documents in two grids, headers above and the lines of the current header below,
 * and opens that window as a program module. Refreshing loads the headers, makes the first one
 * current and fills the lower grid; moving in the upper grid fills it again. The grid's row number
 * is the index into m_naglowki, and both the line display and printing find their document that
 * way. The module object creates the window only when it is run.
 */
#include "goods/prices/ui/fprzec.h"

#include "core/ui/actionopeners.h"
#include "core/settings/multilangman.h"
#include "core/ui/prompt.h"
#include "core/ui/tablegrid.h"
#include "db/session/mainodac.h"
#include "goods/prices/zmianacen.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>
#include <QTableWidget>
#include <QVBoxLayout>

#include <exception>

namespace vask::goods {

namespace {

QString przecTxt(const char *key, const QString &def)
{
    if (TMultiLangManager *m = MultiLangGlobal())
        return m->GetConstTxt(QStringLiteral("dlgZmCenUsl"), QString::fromLatin1(key), def);
    return def;
}

// A valid session passed in wins; otherwise the main module's session is taken, and if there is no
// such module the result is an invalid one.
QSqlDatabase sesja(const QSqlDatabase &db)
{
    if (db.isValid())
        return db;
    return db::dmMainODAC ? db::dmMainODAC->GetSession() : QSqlDatabase();
}

} // namespace

TFPrzec::TFPrzec(QSqlDatabase session, QWidget *parent) : QWidget(parent), m_lista(sesja(session))
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(przecTxt("sdlgPrzecCaption", QStringLiteral("Przeceny")));
    resize(700, 520);
    move(0, 0);
    auto *layout = new QVBoxLayout(this);
    lbdbgNagl = new QLabel(przecTxt("slbdbgNagl", QStringLiteral("&Nagłówki przecen")), this);
    dbgNagl = SiatkaWierszy(this, {przecTxt("sdbgNaglNrDok", QStringLiteral("Nr dok.")),
                            przecTxt("sdbgNaglDataPowst", QStringLiteral("Data powstania")),
                            przecTxt("sdbgNaglNazwiskoWyst", QStringLiteral("Nazwisko wystawiającego"))});
    lbdbgNagl->setBuddy(dbgNagl);
    lbDBGPoz = new QLabel(przecTxt("slbDBGPoz", QStringLiteral("&Pozycje dokumentu")), this);
    dbgPoz = SiatkaWierszy(this, {przecTxt("sdbgPozNazwaArt", QStringLiteral("Nazwa artykułu")),
                           przecTxt("sdbgPozIlosc", QStringLiteral("Ilość")),
                           przecTxt("sdbgPozJednSprzed", QStringLiteral("Jed. sprz.")),
                           przecTxt("sdbgPozStaraCena", QStringLiteral("Stara cena")),
                           przecTxt("sdbgPozNowaCena", QStringLiteral("Nowa cena"))});
    lbDBGPoz->setBuddy(dbgPoz);
    auto *przyciski = new QHBoxLayout;
    bDrukuj = new QPushButton(QStringLiteral("Drukuj"), this);
    bDrukuj->setToolTip(QStringLiteral("Wydruk dokumentu przeceny"));
    bZamknij = new QPushButton(QStringLiteral("Zamknij"), this);
    przyciski->addStretch(1);
    przyciski->addWidget(bDrukuj);
    przyciski->addWidget(bZamknij);
    layout->addWidget(lbdbgNagl);
    layout->addWidget(dbgNagl, 1);
    layout->addWidget(lbDBGPoz);
    layout->addWidget(dbgPoz, 1);
    layout->addLayout(przyciski);
    auto *f9 = new QShortcut(QKeySequence(Qt::Key_F9), this);
    connect(f9, &QShortcut::activated, this, &TFPrzec::Drukuj);
    connect(bDrukuj, &QPushButton::clicked, this, &TFPrzec::Drukuj);
    connect(bZamknij, &QPushButton::clicked, this, &QWidget::close);
    // The signal also fires when only the column changes, so moving sideways reads the same lines
    // again.
    connect(dbgNagl, &QTableWidget::currentCellChanged, this, [this] { PokazPozycje(); });
    // Comes last because it fills both grids, which must exist by then.
    Odswiez();
}

void TFPrzec::PokazBlad(const QString &text)
{
    prompt().message(this, Prompt::Critical, QStringLiteral("Błąd"), text, Prompt::Ok);
}

void TFPrzec::Odswiez()
{
    try {
        m_naglowki = m_lista.Naglowki();
    } catch (const std::exception &e) {
        // After a failed read the list is emptied, so the grids go blank instead of keeping rows
        // that may be out of date.
        m_naglowki.clear();
        PokazBlad(QString::fromUtf8(e.what()));
    }
    // While the rows are replaced the current cell moves, and each move would query the lines. The
    // signals stay blocked until the method returns, which is why PokazPozycje is called
    // explicitly at the end.
    const QSignalBlocker block(dbgNagl);
    dbgNagl->setRowCount(int(m_naglowki.size()));
    for (int r = 0; r < m_naglowki.size(); ++r) {
        const TNaglowekPrzeceny &n = m_naglowki[r];
        dbgNagl->setItem(r, 0, KomorkaSiatki(n.NrDok));
        dbgNagl->setItem(r, 1, KomorkaSiatki(n.Data.date().toString(QStringLiteral("yyyy-MM-dd"))));
        dbgNagl->setItem(r, 2, KomorkaSiatki(n.Wystawiajacy));
    }
    if (!m_naglowki.isEmpty())
        dbgNagl->setCurrentCell(0, 0);
    PokazPozycje();
}

qint32 TFPrzec::BiezacyID() const
{
    const int r = dbgNagl->currentRow();
    // The current row is -1 when nothing is selected, which gives 0 like any row outside the list.
    // The grid must keep the order of m_naglowki, or this would return another document's ID.
    return r >= 0 && r < m_naglowki.size() ? m_naglowki[r].ID : 0;
}

void TFPrzec::PokazPozycje()
{
    // Starts empty, so having no current header and failing to read its lines both clear the lower
    // grid.
    QList<TPozycjaPrzeceny> pozycje;
    if (const qint32 id = BiezacyID()) {
        try {
            pozycje = m_lista.Pozycje(id);
        } catch (const std::exception &e) {
            PokazBlad(QString::fromUtf8(e.what()));
        }
    }
    dbgPoz->setRowCount(int(pozycje.size()));
    for (int r = 0; r < pozycje.size(); ++r) {
        const TPozycjaPrzeceny &p = pozycje[r];
        dbgPoz->setItem(r, 0, KomorkaSiatki(p.Nazwa));
        // The kind goes along with the quantity because fuels are stored in another scale than
        // other goods.
        dbgPoz->setItem(r, 1, KomorkaSiatki(IloscPrzecenyTekst(p.TypPozTow, p.Ilosc), true));
        dbgPoz->setItem(r, 2, KomorkaSiatki(p.Jednostka));
        dbgPoz->setItem(r, 3, KomorkaSiatki(TekstCeny(p.CenaOld), true));
        dbgPoz->setItem(r, 4, KomorkaSiatki(TekstCeny(p.CenaNew), true));
    }
}

void TFPrzec::Drukuj()
{
    // The print function can be replaced from outside, and calling an empty one would throw, so it
    // is tested first.
    if (const qint32 id = BiezacyID(); id != 0 && Drukowanie)
        Drukowanie(id);
}

TModulPrzeceny::TModulPrzeceny(int parametr, QSqlDatabase session, QWidget *windowParent)
    : m_parametr(parametr), m_db(std::move(session)), m_windowParent(windowParent)
{
}

void TModulPrzeceny::Uruchom()
{
    // Any other parameter opens nothing and binds no window.
    if (m_parametr != 59)
        return;
    // The stored session may be invalid; the window then looks up the main session at the moment
    // it is opened, not when the module object was made.
    BindWindow(new TFPrzec(m_db, m_windowParent), true);
}

TControlObj *TModulPrzeceny::Zamknij()
{
    return this;
}

void RegisterPrzecenyOpeners(ActionOpeners &openers)
{
    // The opener ignores its own argument and passes 59, the one value Uruchom accepts. Each call
    // returns a new object as a bare pointer, which is left to the receiver.
    openers.RegisterModule(QStringLiteral("acPrzeceny"), [](int) -> TControlObj * { return new TModulPrzeceny(59); });
}

} // namespace vask::goods
