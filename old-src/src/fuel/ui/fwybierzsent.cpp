/*
 * Leads the user through two pages, first a driver and then one of the SENT numbers fetched for
 * that driver. WybierzSENT logs in and loads the drivers before the dialog is shown, fills the
 * first page and then runs it; choosing a driver fetches the second page. The dialog owns the
 * service, and the service's ErrorMessage is shared state: the pages store a text there, and
 * WybierzSENT shows it after the dialog has closed. Closing codes, together with that text, decide
 * whether the caller gets a number or a request to type one.
 */
#include "fuel/ui/fwybierzsent.h"

#include "core/ui/fwaitingwindow.h"
#include "core/ui/prompt.h"
#include "fuel/sentlog.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace vask::fuel {

namespace {

QTableWidget *tabela(QWidget *parent, const QStringList &naglowki)
{
    auto *t = new QTableWidget(0, int(naglowki.size()), parent);
    t->setHorizontalHeaderLabels(naglowki);
    t->setSelectionBehavior(QAbstractItemView::SelectRows);
    t->setSelectionMode(QAbstractItemView::SingleSelection);
    t->setEditTriggers(QAbstractItemView::NoEditTriggers);
    t->verticalHeader()->hide();
    t->horizontalHeader()->setStretchLastSection(true);
    return t;
}

QWidget *strona(QWidget *parent, const QString &tytul, QTableWidget *t)
{
    auto *w = new QWidget(parent);
    auto *l = new QVBoxLayout(w);
    auto *lab = new QLabel(tytul, w);
    QFont f = lab->font();
    f.setBold(true);
    lab->setFont(f);
    l->addWidget(lab);
    l->addWidget(t);
    return w;
}

void blad(QWidget *parent, const QString &text)
{
    prompt().message(parent, Prompt::Critical, QStringLiteral("SENT"), text, Prompt::Ok);
}

} // namespace

TFWybierzSent::TFWybierzSent(QWidget *parent, std::unique_ptr<TSENTSerwis> dm) : QDialog(parent), m_dm(std::move(dm))
{
    setWindowTitle(QStringLiteral("Wybór SENT"));
    gridKierowcy = tabela(this, {QStringLiteral("ID"), QStringLiteral("Imie i nazwisko"), QStringLiteral("Numer")});
    gridSENT = tabela(this, {QStringLiteral("Data"), QStringLiteral("SENT"), QStringLiteral("Towary")});
    strony = new QStackedWidget(this);
    strony->addWidget(strona(strony, QStringLiteral("   Wybierz kierowcę   "), gridKierowcy));
    strony->addWidget(strona(strony, QStringLiteral("   Wybierz SENT   "), gridSENT));
    btnWybierz = new QPushButton(QStringLiteral("Wybierz kierowcę"), this);
    btnWybierz->setDefault(true);
    btnBrak = new QPushButton(QStringLiteral("Brak kierowcy na liście"), this);
    btnAnuluj = new QPushButton(QStringLiteral("&Anuluj"), this);
    auto *przyciski = new QHBoxLayout;
    przyciski->addWidget(btnBrak);
    przyciski->addStretch();
    przyciski->addWidget(btnWybierz);
    przyciski->addWidget(btnAnuluj);
    auto *v = new QVBoxLayout(this);
    v->addWidget(strony);
    v->addLayout(przyciski);
    // One button serves both pages, so m_stronaSENT has to change together with the visible page;
    // otherwise the click would run the action of the hidden one.
    connect(btnWybierz, &QPushButton::clicked, this, [this] { m_stronaSENT ? ActionSENT() : ActionKierowca(); });
    connect(btnBrak, &QPushButton::clicked, this, [this] { ActionBrak(); });
    connect(btnAnuluj, &QPushButton::clicked, this, [this] { Anuluj(); });
    connect(gridKierowcy, &QTableWidget::cellDoubleClicked, this, [this] { ActionKierowca(); });
    connect(gridSENT, &QTableWidget::cellDoubleClicked, this, [this] { ActionSENT(); });
    resize(640, 420);
}

TFWybierzSent::~TFWybierzSent() = default;

void TFWybierzSent::PokazKierowcow()
{
    m_stronaSENT = false;
    strony->setCurrentIndex(0);
    btnWybierz->setText(QStringLiteral("Wybierz kierowcę"));
    btnBrak->setText(QStringLiteral("Brak kierowcy na liście"));
    gridKierowcy->setRowCount(0);
    if (!m_dm->Kierowcy)
        return;
    for (const TSENTKierowcyItem &k : m_dm->Kierowcy->lista) {
        // Entries with a blank name are skipped, so a grid row number is not an index into the
        // list. ActionKierowca therefore takes the driver's ID from column 0.
        if (k.Nazwisko.trimmed().isEmpty())
            continue;
        const int r = gridKierowcy->rowCount();
        gridKierowcy->insertRow(r);
        gridKierowcy->setItem(r, 0, new QTableWidgetItem(k.ID.left(255)));
        gridKierowcy->setItem(r, 1, new QTableWidgetItem(k.Nazwisko.left(255)));
        gridKierowcy->setItem(r, 2, new QTableWidgetItem(k.NrDowodu.left(64)));
    }
    if (gridKierowcy->rowCount() > 0)
        gridKierowcy->selectRow(0);
    gridKierowcy->resizeColumnsToContents();
}

void TFWybierzSent::ActionKierowca()
{
    const int r = gridKierowcy->currentRow();
    if (r < 0)
        return;
    LogSENT(QStringLiteral("Przycisk   kierowca"));
    // Disabled during the fetch, so that the button cannot start a second one; it is enabled again
    // before the result is examined, on failure too.
    btnWybierz->setEnabled(false);
    ShowWaitingWin(QString());
    const bool ok = m_dm->PobierzListeSENT(gridKierowcy->item(r, 0)->text());
    HideWaitingWin();
    btnWybierz->setEnabled(true);
    if (!ok) {
        // The dialog stays on the driver page and shows nothing itself. The text waits in the
        // service until WybierzSENT reads it after closing.
        m_dm->ErrorMessage = QStringLiteral("Nie można pobrać listy SENT dla kierowcy");
        return;
    }
    gridSENT->setRowCount(0);
    for (const TSENTItem &s : m_dm->SENT->lista) {
        if (s.SENT.trimmed().isEmpty())
            continue;
        QString data = s.Data;
        // A midnight time carries no information and is cut out: "D 00:00:00" becomes "D ", the 8
        // being the length of the time text. Other times stay.
        const qsizetype zero = data.indexOf(QStringLiteral("00:00:00"));
        if (zero >= 0)
            data.remove(zero, 8);
        const int w = gridSENT->rowCount();
        gridSENT->insertRow(w);
        gridSENT->setItem(w, 0, new QTableWidgetItem(data.left(64)));
        gridSENT->setItem(w, 1, new QTableWidgetItem(s.SENT.left(255)));
        gridSENT->setItem(w, 2, new QTableWidgetItem(s.Towary.left(512)));
    }
    // An empty list still leads to the second page, where the user can report the missing number.
    // With rows present, the last one is preselected, while the driver page starts at its first.
    if (gridSENT->rowCount() == 0)
        m_dm->ErrorMessage = QStringLiteral("Lista SENT dla kierowcy jest pusta.");
    else
        gridSENT->selectRow(gridSENT->rowCount() - 1);
    gridSENT->resizeColumnsToContents();
    m_stronaSENT = true;
    strony->setCurrentIndex(1);
    btnWybierz->setText(QStringLiteral("Wybierz SENT"));
    btnBrak->setText(QStringLiteral("Brak kodu SENT na liście"));
}

QString TFWybierzSent::GetSENT() const
{
    const int r = gridSENT->currentRow();
    // With no current row the result is an empty string, which ActionSENT does not accept.
    return r < 0 || !gridSENT->item(r, 1) ? QString() : gridSENT->item(r, 1)->text();
}

QString TFWybierzSent::GetTowary() const
{
    const int r = gridSENT->currentRow();
    return r < 0 || !gridSENT->item(r, 2) ? QString() : gridSENT->item(r, 2)->text();
}

void TFWybierzSent::ActionSENT()
{
    const QString kod = GetSENT();
    LogSENT(QStringLiteral("Przycisk   ") + kod);
    // The dialog closes only for a text containing "SENT" in capitals; otherwise it stays open.
    // "SENTZB" numbers pass as well, since the match may be anywhere.
    if (kod.contains(QStringLiteral("SENT")))
        done(Wybrano);
}

void TFWybierzSent::ActionBrak()
{
    // The button's caption doubles as the question and the log entry, so both name the driver or
    // the number according to the current page.
    const QString tytul = btnBrak->text();
    if (prompt().messageWithDefault(this, Prompt::Question, windowTitle(), tytul + QLatin1Char('?'),
                                    Prompt::Yes | Prompt::No, Prompt::No)
        != Prompt::Yes)
        return;
    LogSENT(QStringLiteral("Przycisk   ") + tytul);
    done(BrakNaLiscie);
}

void TFWybierzSent::Anuluj()
{
    LogSENT(QStringLiteral("Przycisk   Anuluj"));
    done(Anulowano);
}

TWyborSENT WybierzSENT(QWidget *parent, std::unique_ptr<TSENTSerwis> dm)
{
    TWyborSENT w;
    TFWybierzSent dlg(parent, std::move(dm));
    ShowWaitingWin(QString());
    // Refers to the service inside dlg, so it stays valid after exec and until this function
    // returns.
    TSENTSerwis &s = dlg.dm();
    if (!s.DoLogin() || !s.PobierzKierowcow()) {
        HideWaitingWin();
        // A failed login or driver fetch skips the dialog altogether and sends the user to manual
        // entry.
        w.reczny = true;
        blad(parent, QStringLiteral("Nie można pobrać listy.\r\n") + s.ErrorMessage);
        return w;
    }
    HideWaitingWin();
    if (!s.Kierowcy || s.Kierowcy->lista.empty()) {
        blad(parent, QStringLiteral("Lista kierowców jest pusta! Wpisz numer SENT/SENTZB."));
        w.reczny = true;
        return w;
    }
    dlg.PokazKierowcow();
    const int r = dlg.exec();
    if (r == TFWybierzSent::Wybrano) {
        w.wybrano = true;
        w.kod = dlg.GetSENT();
        w.towary = dlg.GetTowary();
    } else if (r == TFWybierzSent::BrakNaLiscie) {
        // A stored text, such as the one for an empty SENT list, takes precedence over the general
        // request to type the number.
        blad(parent, s.ErrorMessage.isEmpty() ? QStringLiteral("Wpisz numer SENT/SENTZB.") : s.ErrorMessage);
        w.reczny = true;
    } else if (!s.ErrorMessage.isEmpty()) {
        // Reached by Anulowano and also by Escape, which ends a QDialog with 0. A cancel with no
        // stored error leaves both flags false.
        blad(parent, QStringLiteral("Nie można pobrać listy.\r\n") + s.ErrorMessage);
        w.reczny = true;
    }
    HideWaitingWin();
    return w;
}

} // namespace vask::fuel
