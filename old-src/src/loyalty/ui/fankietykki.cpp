/*
 * Keeps the list of survey EAN codes: shows them, adds one typed or scanned, and deletes the
 * selected one. The button and the scanner both lead to Nowy, which runs the entry dialog and
 * hands the accepted code to the data module. Additions and deletions end in Odswiez, which
 * reloads the codes; grid row i must stay the code m_kody[i], as deletion finds the id by row
 * number.
 */
#include "loyalty/ui/fankietykki.h"

#include "core/ui/prompt.h"
#include "core/ui/vxlcorrectedit.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace vask::loyalty {

TfAnkietyKKIEd::TfAnkietyKKIEd(const QString &kod, QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Kod Ankiety"));
    auto *l = new QVBoxLayout(this);
    l->addWidget(new QLabel(QStringLiteral("Kod EAN ankiety:"), this));
    edKod = new TVxlCorrectEdit(this);
    edKod->SetEditType(etEAN);
    // The check is the confirmation's: leaving the field says nothing.
    edKod->SetDontRefuse(true);
    edKod->SetDontAsk(true);
    // An EAN-13 has 13 digits, so nothing longer can be typed.
    edKod->setMaxLength(13);
    edKod->setText(kod);
    l->addWidget(edKod);
    auto *b = new QHBoxLayout;
    btnZatwierdz = new QPushButton(QStringLiteral("Zatwierdź"), this);
    btnAnuluj = new QPushButton(QStringLiteral("Anuluj"), this);
    b->addStretch();
    b->addWidget(btnZatwierdz);
    b->addWidget(btnAnuluj);
    l->addLayout(b);
    btnZatwierdz->setDefault(true);
    connect(btnZatwierdz, &QPushButton::clicked, this, &TfAnkietyKKIEd::Zatwierdz);
    connect(btnAnuluj, &QPushButton::clicked, this, &QDialog::reject);
    resize(320, sizeHint().height());
}

QString TfAnkietyKKIEd::Kod() const { return edKod->text().trimmed(); }

// The only way to acceptance: an invalid code keeps the dialog open and puts the cursor back in
// the field.
void TfAnkietyKKIEd::Zatwierdz()
{
    if (!edKod->GetIsValid()) {
        prompt().message(this, Prompt::Warning, QStringLiteral("Ostrzeżenie"),
                         QStringLiteral("Podany kod jest nieprawidłowy!"), Prompt::Ok);
        edKod->setFocus();
        return;
    }
    accept();
}

void TAnkietyBCRObs::BarCodeRead(const QString &Code) { m_okno->KodZeSkanera(Code); }

// A null reader means the program's shared one. That may be missing too, in which case the window
// works without scanning.
TfAnkietyKKI::TfAnkietyKKI(QSqlDatabase session, devices::TBCodeReaSubject *czytnik, QWidget *parent)
    : QWidget(parent), m_dane(std::move(session)), m_czytnik(czytnik ? czytnik : devices::TBCodeReaSubject::Instance())
{
    // The window deletes itself when closed, so it has to be created with new.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Kody Ankiet dla PSK"));
    auto *l = new QVBoxLayout(this);
    grid = new QTableWidget(0, 1, this);
    grid->setHorizontalHeaderLabels({QStringLiteral("Kod EAN ankiety")});
    grid->horizontalHeader()->setStretchLastSection(true);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->verticalHeader()->hide();
    l->addWidget(grid);
    auto *b = new QHBoxLayout;
    btnNowy = new QPushButton(QStringLiteral("Nowy"), this);
    btnUsun = new QPushButton(QStringLiteral("Usuń"), this);
    btnZamknij = new QPushButton(QStringLiteral("Zamknij"), this);
    b->addWidget(btnNowy);
    b->addWidget(btnUsun);
    b->addStretch();
    b->addWidget(btnZamknij);
    l->addLayout(b);
    connect(btnNowy, &QPushButton::clicked, this, [this] { Nowy(); });
    connect(btnUsun, &QPushButton::clicked, this, &TfAnkietyKKI::Usun);
    connect(btnZamknij, &QPushButton::clicked, this, &QWidget::close);
    resize(360, 420);
    // The codes are loaded before the observer is attached, so the first scan is already compared
    // with a full list.
    Odswiez();
    if (m_czytnik)
        m_obserwator = std::make_unique<TAnkietyBCRObs>(m_czytnik, this);
}

TfAnkietyKKI::~TfAnkietyKKI()
{
    // The observer holds a pointer to this window, so it is ended before the window's members go.
    if (m_obserwator)
        m_obserwator->Done();
}

void TfAnkietyKKI::Odswiez()
{
    m_kody = m_dane.Kody();
    grid->setRowCount(int(m_kody.size()));
    for (int i = 0; i < m_kody.size(); ++i)
        grid->setItem(i, 0, new QTableWidgetItem(m_kody[i].Kod));
    btnUsun->setEnabled(!m_kody.isEmpty());
    // The first row is selected only when no row is current, so a refresh does not move an
    // existing selection to the top.
    if (!m_kody.isEmpty() && grid->currentRow() < 0)
        grid->selectRow(0);
}

void TfAnkietyKKI::KodZeSkanera(const QString &kod)
{
    // A scan that comes while the entry dialog is open is dropped, otherwise a second dialog would
    // open on top of the first.
    if (m_dialogOtwarty)
        return;
    if (m_czytnik)
        m_czytnik->ClearCode();
    const QString k = kod.trimmed();
    // Compared without surrounding blanks against the codes in memory. A known code ends here with
    // a message; any other opens the dialog already filled in and still needs confirming.
    for (const TKodAnkiety &a : std::as_const(m_kody)) {
        if (a.Kod == k) {
            prompt().message(this, Prompt::Information, QStringLiteral("Informacja"),
                             QStringLiteral("Odczytany kod ankiety już jest na liście kodów ankiet KKI"), Prompt::Ok);
            return;
        }
    }
    Nowy(k);
}

void TfAnkietyKKI::Nowy(const QString &kod)
{
    TfAnkietyKKIEd dlg(kod, this);
    // The dialog runs its own event loop, in which scans still arrive; the flag makes KodZeSkanera
    // ignore them until it closes. UruchomDialog, when set, runs the dialog in place of exec.
    m_dialogOtwarty = true;
    const int wynik = UruchomDialog ? UruchomDialog(dlg) : dlg.exec();
    m_dialogOtwarty = false;
    if (wynik != QDialog::Accepted)
        return;
    QString blad;
    switch (m_dane.Dodaj(dlg.Kod(), &blad)) {
    case TDodajAnkieteWynik::Zarejestrowany:
        prompt().message(this, Prompt::Critical, QStringLiteral("Błąd"),
                         QStringLiteral("Podany kod ankiety jest już zarejestrowany w systemie. Jego ponowna "
                                        "rejestracja nie jest możliwa!"),
                         Prompt::Ok);
        break;
    case TDodajAnkieteWynik::Blad:
        prompt().message(this, Prompt::Critical, QStringLiteral("Błąd"), blad, Prompt::Ok);
        break;
    // An added code shows in the refreshed list and an empty one changes nothing, so neither gets
    // a message.
    case TDodajAnkieteWynik::Dodany:
    case TDodajAnkieteWynik::Pusty:
        break;
    }
    // Reloaded after a refusal as well, so the grid shows what is stored now.
    Odswiez();
}

void TfAnkietyKKI::Usun()
{
    const int wiersz = grid->currentRow();
    // The current row is -1 when nothing is selected.
    if (wiersz < 0 || wiersz >= m_kody.size())
        return;
    if (prompt().message(this, Prompt::Question, QStringLiteral("Pytanie"),
                         QStringLiteral("Czy na pewno chcesz usunąć wybrany kod ankiety?"), Prompt::Yes | Prompt::No)
        != Prompt::Yes)
        return;
    m_dane.Usun(m_kody[wiersz].ID);
    Odswiez();
}

TdmAnkietyKKI::TdmAnkietyKKI(QSqlDatabase session, int argument) : m_db(std::move(session)) { Q_UNUSED(argument); }

// No reader is passed, so the window takes the shared one.
void TdmAnkietyKKI::Uruchom() { BindWindow(new TfAnkietyKKI(m_db)); }

} // namespace vask::loyalty
