/*
 * Shows fleet events in a browser grid and lets a filter dialog choose which of them are read.
 * UstawFiltr copies m_dm.Filtr into the dialog with Ustaw and, once confirmed, takes the new one
 * back with Filtr and rereads the list. Rows come from m_dm, through Odswiez on demand or through
 * naTimer, and pokaz then redraws the grid. The current row is shared through m_dm.Biezacy, and
 * automatic refreshing is switched through m_dm.UstawOdswiezanie, whose signal the check box
 * follows.
 */
#include "fleet/ui/fboev.h"

#include "core/ui/prompt.h"
#include "db/sql/dberror.h"
#include "fleet/dzialymarki.h"
#include "fleet/ui/flotawidgets.h"
#include "fleet/ui/fwybpojazdbo.h"
#include "seams/reports/okresraportu.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTableWidget>
#include <QTimeEdit>
#include <QVBoxLayout>

namespace vask::fleet {

namespace {

// A read-only field with its "..." and clear buttons.
QHBoxLayout *poleWyboru(QLineEdit *&e, QPushButton *&b, QPushButton *&x, QWidget *parent)
{
    // The pointers come in by reference because the widgets are made here, e and b by
    // poleZPrzyciskiem and x below; the caller can connect them only after this returns.
    auto *l = poleZPrzyciskiem(e, b, parent);
    x = new QPushButton(QStringLiteral("X"), parent);
    x->setFixedWidth(32);
    x->setToolTip(QStringLiteral("Wyczyść"));
    l->addWidget(x);
    return l;
}

} // namespace

TfBOEventsFiltr::TfBOEventsFiltr(QSqlDatabase db, TUstawieniaFloty u, QWidget *parent)
    : QDialog(parent), m_db(std::move(db)), m_u(std::move(u))
{
    setWindowTitle(QStringLiteral("Filtr"));
    auto *main = new QVBoxLayout(this);
    auto *okresy = new QHBoxLayout;
    auto grupa = [this, okresy](const QString &tytul, QDateEdit *&d, QTimeEdit *&t) {
        auto *g = new QGroupBox(tytul, this);
        auto *l = new QHBoxLayout(g);
        d = new QDateEdit(g);
        d->setCalendarPopup(true);
        d->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
        t = new QTimeEdit(g);
        t->setDisplayFormat(QStringLiteral("HH:mm:ss"));
        l->addWidget(d);
        l->addWidget(t);
        okresy->addWidget(g);
    };
    grupa(QStringLiteral("&Od "), dOd, tOd);
    grupa(QStringLiteral("&Do"), dDo, tDo);
    main->addLayout(okresy);
    // Filtr returns the dates even when this box is off; the Data flag carries the choice whether
    // to apply them.
    cbData = new QCheckBox(QStringLiteral("Zastosuj wybrany okres czasu"), this);
    main->addWidget(cbData);

    auto *form = new QGridLayout;
    form->addWidget(new QLabel(QStringLiteral("Zdarzenia"), this), 0, 0);
    cbZdarzenia = new QComboBox(this);
    // Each entry carries its event type as item data, and Ustaw and Filtr go by that number, not
    // by the text or the position.
    for (const auto &[tekst, rodzaj] : RodzajeZdarzenFiltra())
        cbZdarzenia->addItem(tekst, rodzaj);
    form->addWidget(cbZdarzenia, 0, 1);
    const auto wiersz = [this, form](int r, const QString &etykieta, QLineEdit *&e, QPushButton *&b, QPushButton *&x) {
        auto *l = new QLabel(etykieta, this);
        form->addWidget(l, r, 0);
        form->addLayout(poleWyboru(e, b, x, this), r, 1);
        // The field is read-only, so the label's Alt key leads to the button that opens the
        // chooser.
        l->setBuddy(b);
    };
    wiersz(1, QStringLiteral("&Kontrahent"), eKontrahent, bKontrahent, xKontrahent);
    wiersz(2, QStringLiteral("&Dział"), eDzial, bDzial, xDzial);
    wiersz(3, QStringLiteral("K&ierowca"), eKierowca, bKierowca, xKierowca);
    wiersz(4, QStringLiteral("&Pojazd"), ePojazd, bPojazd, xPojazd);
    main->addLayout(form);
    cbCechy = new QCheckBox(QStringLiteral("Zastosuj wybrane cechy do zdarzeń tankowań"), this);
    main->addWidget(cbCechy);

    auto *przyciski = new QHBoxLayout;
    bAutodata = new QPushButton(QStringLiteral("&Autodata"), this);
    bZatwierdz = new QPushButton(QStringLiteral("&Zatwierdź"), this);
    bAnuluj = new QPushButton(QStringLiteral("&Anuluj"), this);
    przyciski->addWidget(bAutodata);
    przyciski->addStretch();
    przyciski->addWidget(bZatwierdz);
    przyciski->addWidget(bAnuluj);
    main->addLayout(przyciski);
    resize(560, sizeHint().height());

    connect(bAutodata, &QPushButton::clicked, this, &TfBOEventsFiltr::Autodata);
    connect(bZatwierdz, &QPushButton::clicked, this, &QDialog::accept);
    connect(bAnuluj, &QPushButton::clicked, this, &QDialog::reject);
    connect(bKontrahent, &QPushButton::clicked, this, [this] {
        // The ID and the shown name change together; a cancelled chooser leaves both as they were.
        if (const auto id = wybierzKontrahenta(this, m_db, false, m_kontrahentId)) {
            m_kontrahentId = *id;
            eKontrahent->setText(nazwaKontrahenta(m_db, *id));
        }
    });
    connect(bDzial, &QPushButton::clicked, this, [this] {
        if (const auto id = wybierzDzial(this, m_db, m_dzialId)) {
            m_dzialId = *id;
            eDzial->setText(TdmBODzial::NazwaDzialu(m_db, *id));
        }
    });
    connect(bKierowca, &QPushButton::clicked, this, [this] {
        TFWybKierowcaBO w(m_db, m_u, this);
        w.SetKierowcaID(m_kierowcaId);
        if (w.exec() == QDialog::Accepted) {
            m_kierowcaId = w.KierowcaID();
            eKierowca->setText(OpisKierowcyZdarzen(m_db, m_kierowcaId));
        }
    });
    connect(bPojazd, &QPushButton::clicked, this, [this] {
        TFWybPojazdBO w(m_db, m_u, this);
        w.SetPojazdID(m_pojazdId);
        if (w.exec() == QDialog::Accepted) {
            m_pojazdId = w.PojazdID();
            ePojazd->setText(NrRejPojazduZdarzen(m_db, m_pojazdId));
        }
    });
    // e and id are captured by value, since the parameters are gone by the time of a click. id
    // points at a member of this dialog, which is also the context of the connection, so it cannot
    // be written after the dialog is destroyed.
    const auto czysc = [this](QPushButton *x, QLineEdit *e, qint32 *id) {
        connect(x, &QPushButton::clicked, this, [e, id] {
            e->clear();
            *id = 0;
        });
    };
    czysc(xKontrahent, eKontrahent, &m_kontrahentId);
    czysc(xDzial, eDzial, &m_dzialId);
    czysc(xKierowca, eKierowca, &m_kierowcaId);
    czysc(xPojazd, ePojazd, &m_pojazdId);

    // The shared report period, without asking, until the browser sets its own.
    QDate od, do_;
    QTime czasOd, czasDo;
    reports::WybierzOkresDatyCzasy(od, czasOd, do_, czasDo, false);
    okres(od, czasOd, do_, czasDo);
}

void TfBOEventsFiltr::okres(const QDate &od, const QTime &czasOd, const QDate &do_, const QTime &czasDo)
{
    dOd->setDate(od);
    tOd->setTime(czasOd);
    dDo->setDate(do_);
    tDo->setTime(czasDo);
}

// Starts from the values on screen, and a declined choice leaves them unchanged. The last argument
// is true here to ask the user, unlike the silent call in the constructor.
void TfBOEventsFiltr::Autodata()
{
    QDate od = dOd->date(), do_ = dDo->date();
    QTime czasOd = tOd->time(), czasDo = tDo->time();
    if (reports::WybierzOkresDatyCzasy(od, czasOd, do_, czasDo, true))
        okres(od, czasOd, do_, czasDo);
}

// Sets everything that Filtr reads, because the dialog is kept between uses and would otherwise
// show leftovers of an abandoned edit.
void TfBOEventsFiltr::Ustaw(const TFiltrZdarzen &f)
{
    okres(f.DataOd.date(), f.DataOd.time(), f.DataDo.date(), f.DataDo.time());
    cbData->setChecked(f.Data);
    cbCechy->setChecked(f.FiltrTankowan);
    const int i = cbZdarzenia->findData(f.EventType);
    // findData gives -1 for a type that is not in the list; the first entry is then chosen.
    cbZdarzenia->setCurrentIndex(i >= 0 ? i : 0);
    m_kontrahentId = f.KontrahentID;
    m_dzialId = f.DzialID;
    m_kierowcaId = f.KierowcaID;
    m_pojazdId = f.PojazdID;
    // An ID of 0 means nothing chosen and gives an empty field without a lookup.
    eKontrahent->setText(f.KontrahentID > 0 ? nazwaKontrahenta(m_db, f.KontrahentID) : QString());
    eDzial->setText(f.DzialID > 0 ? TdmBODzial::NazwaDzialu(m_db, f.DzialID) : QString());
    eKierowca->setText(f.KierowcaID > 0 ? OpisKierowcyZdarzen(m_db, f.KierowcaID) : QString());
    ePojazd->setText(f.PojazdID > 0 ? NrRejPojazduZdarzen(m_db, f.PojazdID) : QString());
}

TFiltrZdarzen TfBOEventsFiltr::Filtr() const
{
    TFiltrZdarzen f;
    f.DataOd = QDateTime(dOd->date(), tOd->time());
    f.DataDo = QDateTime(dDo->date(), tDo->time());
    f.Data = cbData->isChecked();
    f.FiltrTankowan = cbCechy->isChecked();
    f.EventType = cbZdarzenia->currentData().toInt();
    f.KontrahentID = m_kontrahentId;
    f.DzialID = m_dzialId;
    f.KierowcaID = m_kierowcaId;
    f.PojazdID = m_pojazdId;
    return f;
}

// ---- the browser

TFBOEvents::TFBOEvents(QSqlDatabase db, TUstawieniaFloty u, TRegAccess *user, TTemplatePrinter *printer, QWidget *parent)
    : QWidget(parent), m_db(db), m_u(u), m_user(user), m_printer(printer), m_dm(db, u, &m_zegar)
{
    // Closing also deletes the widget, so it has to be created with new, and a pointer to it must
    // not be used afterwards.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Przegląd zdarzeń"));
    auto *main = new QVBoxLayout(this);
    grid = UtworzSiatke(this);
    main->addWidget(grid);
    auto *dol = new QHBoxLayout;
    const auto nawigator = [this, dol](const QString &tekst, const QString &podpowiedz) {
        auto *b = new QPushButton(tekst, this);
        b->setToolTip(podpowiedz);
        b->setFixedWidth(36);
        dol->addWidget(b);
        return b;
    };
    bPierwszy = nawigator(QStringLiteral("|<"), QStringLiteral("Pierwszy"));
    bPoprzedni = nawigator(QStringLiteral("<"), QStringLiteral("Poprzedni"));
    bNastepny = nawigator(QStringLiteral(">"), QStringLiteral("Następny"));
    bOstatni = nawigator(QStringLiteral(">|"), QStringLiteral("Ostatni"));
    bOdswiez = nawigator(QStringLiteral("↻"), QStringLiteral("Odśwież"));
    cbOdswiezaj = new QCheckBox(QStringLiteral("&Odświeżaj zdarzenia"), this);
    dol->addWidget(cbOdswiezaj);
    dol->addStretch();
    bFiltr = new QPushButton(QStringLiteral("Ustaw &filtr"), this);
    bDrukuj = new QPushButton(QStringLiteral("&Drukuj"), this);
    bZamknij = new QPushButton(QStringLiteral("&Zamknij"), this);
    dol->addWidget(bFiltr);
    dol->addWidget(bDrukuj);
    dol->addWidget(bZamknij);
    main->addLayout(dol);

    connect(bPierwszy, &QPushButton::clicked, this, [this] { idz(0); });
    connect(bPoprzedni, &QPushButton::clicked, this, [this] { idz(BiezacyWiersz(grid) - 1); });
    connect(bNastepny, &QPushButton::clicked, this, [this] { idz(BiezacyWiersz(grid) + 1); });
    connect(bOstatni, &QPushButton::clicked, this, [this] { idz(grid->rowCount() - 1); });
    connect(bOdswiez, &QPushButton::clicked, this, &TFBOEvents::Odswiez);
    connect(cbOdswiezaj, &QCheckBox::toggled, this, [this](bool on) { m_dm.UstawOdswiezanie(on); });
    // The way back from m_dm to the box. The blocker keeps setChecked from sending toggled, which
    // would call UstawOdswiezanie again.
    connect(&m_dm, &TdmBOEvents::odswiezanieZmienione, this, [this](bool on) {
        const QSignalBlocker b(cbOdswiezaj);
        cbOdswiezaj->setChecked(on);
    });
    connect(&timer, &QTimer::timeout, this, &TFBOEvents::naTimer);
    connect(bFiltr, &QPushButton::clicked, this, [this] { UstawFiltr(); });
    connect(bDrukuj, &QPushButton::clicked, this, [this] { m_dm.Drukuj(m_printer); });
    connect(bZamknij, &QPushButton::clicked, this, [this] {
        // Only this button stores the filter; the close box does not.
        m_dm.ZapiszFiltr(m_user);
        m_dm.UstawOdswiezanie(false);
        close();
    });
    // Remembers the row for the next pokaz, which refills the grid and asks for this row again.
    connect(grid, &QTableWidget::currentCellChanged, this, [this](int r) { m_dm.Biezacy = r; });

    m_dm.UstawOdswiezanie(false);
    // The stored filter is read before the first Odswiez, so the first list already follows it.
    m_dm.CzytajFiltr(m_user);
    Odswiez();
}

void TFBOEvents::Odswiez()
{
    try {
        m_dm.Odswiez();
    } catch (const db::DbException &e) {
        // Switched off before the message, because timers keep firing while a modal box is open
        // and could run into the same error again. Afterwards pokaz draws whatever m_dm holds.
        m_dm.UstawOdswiezanie(false);
        prompt().message(this, Prompt::Critical, QStringLiteral("Błąd"), QString::fromUtf8(e.what()), Prompt::Ok);
    }
    pokaz();
}

void TFBOEvents::naTimer()
{
    // Holds back painting so that the refill appears as one change, without the grid flickering.
    setUpdatesEnabled(false);
    m_dm.NaTimer();
    pokaz();
    setUpdatesEnabled(true);
}

// Callers may pass a row outside the grid: on row 0 the previous button asks for -1 and stays on
// 0. An empty grid returns first, because the upper bound would be -1 and std::clamp needs a lower
// bound that is not above the upper one.
void TFBOEvents::idz(int wiersz)
{
    if (grid->rowCount() == 0)
        return;
    wiersz = std::clamp(wiersz, 0, grid->rowCount() - 1);
    grid->setCurrentCell(wiersz, 0);
}

void TFBOEvents::pokaz()
{
    // These seventeen captions must match, in number and order, the cells built for each event
    // below.
    static const QStringList naglowki{
        QStringLiteral("Typ zdarzenia"), QStringLiteral("Data"), QStringLiteral("Nazwa kontrahenta"),
        QStringLiteral("Nr ewidencyjny kierowcy"), QStringLiteral("Nazwisko i imię kierowcy"),
        QStringLiteral("Nr inwentarzowy pojazdu"), QStringLiteral("Nr rejestracyjny pojazdu"), QStringLiteral("Marka pojazdu"),
        QStringLiteral("Nr działu"), QStringLiteral("Nazwa działu"), QStringLiteral("Ilość zatankowana"), QStringLiteral("Opis"),
        QStringLiteral("Nazwa paliwa"), QStringLiteral("Typ dok"), QStringLiteral("Nr dokumentu"),
        QStringLiteral("Nr zlecenia/Licznik KM"), QStringLiteral(" Nr karty drogowej")};
    QList<QStringList> wiersze;
    for (const TZdarzenieBO &z : m_dm.Zdarzenia())
        wiersze << QStringList{TekstZdarzenia(z.EventType, z.Opis), z.Data.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")),
                               z.KontrahNazwa, z.NrEwid, z.Kierowca, z.NrInw, z.NrRej, z.Marka, z.NrDzialu, z.NazwaDzialu,
                               z.Ilosc.toDecimalString(2).replace(QLatin1Char('.'), QLatin1Char(',')), z.Opis, z.Paliwo,
                               z.TypDok, z.NrDok, z.LicznikKM, z.KartaDrogowa};
    // Refilling can move the current cell. Without the blocker the currentCellChanged handler
    // would write those passing rows into m_dm.Biezacy, and the remembered position would be lost.
    const QSignalBlocker b(grid);
    WypelnijSiatke(grid, naglowki, wiersze, m_dm.Biezacy);
}

// When zatwierdz is given, it is called in place of exec: it receives the dialog already filled
// with the present filter, may change it, and returns true to apply it. A false answer or a cancel
// changes neither the filter nor the list.
void TFBOEvents::UstawFiltr(const std::function<bool(TfBOEventsFiltr &)> &zatwierdz)
{
    // Automatic refreshing is paused so that the list does not change behind the open dialog, and
    // the earlier state is put back after either outcome.
    const bool bylo = m_dm.Odswiezanie();
    m_dm.UstawOdswiezanie(false);
    // Made once and kept; the filter's own period replaces the dialog's.
    if (!m_filtr)
        m_filtr = new TfBOEventsFiltr(m_db, m_u, this);
    m_filtr->Ustaw(m_dm.Filtr);
    const bool ok = zatwierdz ? zatwierdz(*m_filtr) : m_filtr->exec() == QDialog::Accepted;
    if (ok) {
        m_dm.Filtr = m_filtr->Filtr();
        Odswiez();
    }
    m_dm.UstawOdswiezanie(bylo);
}

} // namespace vask::fleet
