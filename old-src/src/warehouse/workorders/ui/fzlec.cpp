/*
 * Holds the dialogs for a work order and for one of its positions, and the functions that run them
 * to add, edit or view an order. TFZlec works on its own copy of the positions, and TFPozZlec
 * supplies the item and quantity for one of them. Nothing reaches the TdmZlecenie until the order
 * dialog is accepted and DoModulu copies the header and positions back. Only then do NowyForma and
 * EdytujForma check for a duplicate number and save, in that order; PokazForma does neither.
 */
#include "warehouse/workorders/ui/fzlec.h"

#include "core/log/debugut.h"
#include "core/ui/numericeditlogic.h"
#include "core/ui/prompt.h"
#include "core/ui/tablegrid.h"
#include "db/sql/dberror.h"
#include "goods/pickers/ui/fwybpoztow.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace vask::warehouse {

namespace {

const QString kBlad = QStringLiteral("Błąd");

void blad(QWidget *okno, const QString &tekst)
{
    prompt().message(okno, Prompt::Critical, kBlad, tekst, Prompt::Ok);
}

// Text that does not parse as a number, an empty field included, counts as zero. TFPozZlec::accept
// then refuses it, so no separate syntax message is needed.
Currency czytajIlosc(const QLineEdit *ed)
{
    return Currency::fromDecimalString(numtext::plainText(ed->text().trimmed())).value_or(Currency());
}

// An empty std::function would throw when called, hence the test and the fallback to exec.
int uruchom(TFZlec &d, const TPokazZlec &pokaz)
{
    return pokaz ? pokaz(d) : d.exec();
}

// Turns a database error into a log entry, a message and false. Other exceptions pass through to
// the caller.
bool zapisz(TdmZlecenie &dm, qint32 uzytkownik, QWidget *parent)
{
    try {
        dm.Zapisz(uzytkownik);
        return true;
    } catch (const db::DbException &e) {
        dm.SaveLog(QStringLiteral("Zapis zlecenia: ") + QString::fromUtf8(e.what()));
        blad(parent, QString::fromUtf8(e.what()));
        return false;
    }
}

const QString kDuplikat = QStringLiteral(
    "Istnieje już zlecenie o podanym numerze wystawione w podanym roku aktywne i do zrealizowania ! "
    "Zmiany anulowano !");

} // namespace

QString TekstIlosciZlec(Currency ilosc)
{
    return numtext::formatCurrency(ilosc, QStringLiteral(",0.00"));
}

TFPozZlec::TFPozZlec(const QSqlDatabase &db, QWidget *parent) : QDialog(parent), m_db(db)
{
    setWindowTitle(QStringLiteral("Pozycja zlecenia"));
    auto *form = new QFormLayout;
    edPlyn = new QLineEdit;
    edPlyn->setReadOnly(true);
    edPlyn->setMinimumWidth(260);
    btnWybierz = new QPushButton(QStringLiteral("..."));
    btnWybierz->setFixedWidth(32);
    auto *wiersz = new QHBoxLayout;
    wiersz->addWidget(edPlyn);
    wiersz->addWidget(btnWybierz);
    form->addRow(QStringLiteral("Płyn / Olej / Paliwo"), wiersz);
    edIlosc = new QLineEdit(QStringLiteral("0,00"));
    edIlosc->setAlignment(Qt::AlignRight);
    form->addRow(QStringLiteral("Ilość ( limit wydania )"), edIlosc);
    auto *przyciski = new QDialogButtonBox;
    przyciski->addButton(QStringLiteral("&Zatwierdź"), QDialogButtonBox::AcceptRole);
    przyciski->addButton(QStringLiteral("&Anuluj"), QDialogButtonBox::RejectRole);
    auto *l = new QVBoxLayout(this);
    l->addLayout(form);
    l->addWidget(przyciski);
    // Leads to the overridden accept, so the button closes the dialog only when the checks there
    // pass.
    connect(przyciski, &QDialogButtonBox::accepted, this, &TFPozZlec::accept);
    connect(przyciski, &QDialogButtonBox::rejected, this, &TFPozZlec::reject);
    connect(btnWybierz, &QPushButton::clicked, this, &TFPozZlec::Wybierz);
    // The default chooser, limited to fuels. 'id' goes in as the item to start on and comes back
    // as the chosen one.
    WybierzTowar = [this](qint32 &id, QString &nazwa) {
        goods::TfWybPozTow w(m_db, this);
        w.SetPaliwaVisible(true);
        w.SetArtykulyVisible(false);
        w.SetPPNVisible(false);
        if (id > 0)
            w.SetPozTowID(id);
        // Accepting without a selected item counts as a cancel. Both arguments are still untouched
        // at this point.
        if (w.exec() != QDialog::Accepted || w.GetPozTowID() <= 0)
            return false;
        id = w.GetPozTowID();
        nazwa = w.GetPozTowNazwa();
        return true;
    };
}

// Call before the dialog is shown: showEvent looks at the item and the edit flag to decide whether
// to open the chooser.
void TFPozZlec::Ustaw(qint32 pozTowID, const QString &nazwa, Currency ilosc, bool edycja)
{
    m_pozTowID = pozTowID;
    m_edycja = edycja;
    edPlyn->setText(nazwa);
    edIlosc->setText(TekstIlosciZlec(ilosc));
    btnWybierz->setVisible(!edycja);
}

QString TFPozZlec::PozTowNazwa() const
{
    return edPlyn->text();
}

Currency TFPozZlec::Ilosc() const
{
    return czytajIlosc(edIlosc);
}

void TFPozZlec::Wybierz()
{
    // The chooser gets a copy of the id, so a cancelled choice leaves the earlier item and its
    // name together as they were.
    qint32 id = m_pozTowID;
    QString nazwa;
    if (WybierzTowar && WybierzTowar(id, nazwa)) {
        m_pozTowID = id;
        edPlyn->setText(nazwa);
    }
}

void TFPozZlec::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // A new position starts with the chooser.
    if (!m_pokazany && m_pozTowID <= 0 && !m_edycja)
        QTimer::singleShot(0, this, &TFPozZlec::Wybierz);
    // Hiding and showing the dialog again must not open the chooser a second time.
    m_pokazany = true;
}

// Returning without calling QDialog::accept keeps the dialog open with its input. The quantity is
// checked first, so with both fields missing only the quantity message appears.
void TFPozZlec::accept()
{
    if (Ilosc() <= Currency()) {
        blad(this, QStringLiteral("Ilość musi być większa od 0 !"));
        return;
    }
    if (m_pozTowID <= 0) {
        blad(this, QStringLiteral("Płyn musi zostać wybrany !"));
        return;
    }
    QDialog::accept();
}

// The positions are copied from the module, so whatever is done to them here is lost on cancel.
// The mechanics are read once and reused when their display changes.
TFZlec::TFZlec(const QSqlDatabase &db, const TdmZlecenie &dm, Tryb tryb, QWidget *parent)
    : QDialog(parent), m_db(db), m_mechanicy(Mechanicy(db)), m_pozycje(dm.Pozycje)
{
    setWindowTitle(QStringLiteral("Zlecenie"));
    auto *naglowek = new QGroupBox(QStringLiteral("Nagłówek zlecenia"));
    auto *form = new QFormLayout(naglowek);
    // A number of 0 is shown as an empty field, which accept would refuse.
    edNr = new QLineEdit(dm.NrZlec > 0 ? QString::number(dm.NrZlec) : QString());
    // Up to 15 digits and nothing else, which fits a qint64 with room to spare, so toLongLong
    // cannot overflow.
    edNr->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,15}")), edNr));
    edNr->setMaxLength(15);
    form->addRow(QStringLiteral("Nr zlecenia"), edNr);
    cbMechanik = new QComboBox;
    cbMechanik->setMinimumWidth(260);
    rbNazwisko = new QRadioButton(QStringLiteral("wg nazwiska"));
    rbNrEwid = new QRadioButton(QStringLiteral("wg nr ewidencyjnego"));
    // Set before the toggled signal is connected; the combo box is filled by the explicit call
    // further down.
    rbNazwisko->setChecked(true);
    auto *sposob = new QHBoxLayout;
    sposob->addWidget(rbNazwisko);
    sposob->addWidget(rbNrEwid);
    sposob->addStretch();
    auto *mech = new QVBoxLayout;
    mech->addWidget(cbMechanik);
    mech->addLayout(sposob);
    form->addRow(QStringLiteral("Uprawnieni mechanicy"), mech);
    chAktywne = new QCheckBox(QStringLiteral("Aktywne"));
    chAktywne->setChecked(dm.Aktywny == 1);
    chZrealizowane = new QCheckBox(QStringLiteral("Zrealizowane"));
    chZrealizowane->setChecked(dm.Zrealizowany == 1);
    auto *stany = new QHBoxLayout;
    stany->addWidget(chAktywne);
    stany->addWidget(chZrealizowane);
    stany->addStretch();
    form->addRow(QString(), stany);
    // The label gets the dialog as parent because outside the view mode it is never put into a
    // layout and would have no owner.
    lbData = new QLabel(dm.Data.isValid() ? dm.Data.toString(QStringLiteral("yyyy.MM.dd HH:mm")) : QString(), this);
    if (tryb == Podglad)
        form->addRow(QStringLiteral("Data wyst."), lbData);
    else
        lbData->hide();

    auto *pozycje = new QGroupBox(QStringLiteral("Pozycje zlecenia"));
    auto *pl = new QVBoxLayout(pozycje);
    gPozycje = SiatkaWierszy(nullptr, {QStringLiteral("Nazwa płynu"), QStringLiteral("Ilość zadana")});
    gPozycje->setColumnWidth(0, 280);
    gPozycje->horizontalHeader()->setStretchLastSection(true);
    pl->addWidget(gPozycje);
    btnNowy = new QPushButton(QStringLiteral("&Nowy"));
    btnEdytuj = new QPushButton(QStringLiteral("&Edytuj"));
    btnUsun = new QPushButton(QStringLiteral("&Usun / Przywróć"));
    auto *bp = new QHBoxLayout;
    bp->addWidget(btnNowy);
    bp->addWidget(btnEdytuj);
    bp->addWidget(btnUsun);
    bp->addStretch();
    pl->addLayout(bp);

    btnOk = new QPushButton(QStringLiteral("&Zatwierdź"));
    btnAnuluj = new QPushButton(tryb == Podglad ? QStringLiteral("&Zamknij") : QStringLiteral("&Anuluj"));
    auto *dol = new QHBoxLayout;
    dol->addStretch();
    dol->addWidget(btnOk);
    dol->addWidget(btnAnuluj);
    auto *l = new QVBoxLayout(this);
    l->addWidget(naglowek);
    l->addWidget(pozycje, 1);
    l->addLayout(dol);
    resize(520, 440);

    connect(btnOk, &QPushButton::clicked, this, &TFZlec::accept);
    connect(btnAnuluj, &QPushButton::clicked, this, &TFZlec::reject);
    connect(btnNowy, &QPushButton::clicked, this, &TFZlec::Nowy);
    connect(btnEdytuj, &QPushButton::clicked, this, &TFZlec::Edytuj);
    connect(gPozycje, &QTableWidget::cellDoubleClicked, this, &TFZlec::Edytuj);
    connect(btnUsun, &QPushButton::clicked, this, &TFZlec::UsunPrzywroc);
    // One connection is enough: the two buttons exclude each other, so choosing either one toggles
    // rbNazwisko.
    connect(rbNazwisko, &QRadioButton::toggled, this, &TFZlec::wypelnijMechanikow);

    // The list has to be filled before findData can locate the order's mechanic. A MechanikID of 0
    // matches the first entry, which stands for all of them.
    wypelnijMechanikow();
    const int i = cbMechanik->findData(dm.MechanikID);
    cbMechanik->setCurrentIndex(i < 0 ? 0 : i);
    pokazPozycje(0);
    // The positions grid is left enabled so that it can still be scrolled. Its double click
    // therefore still arrives at Edytuj, which checks the disabled button itself.
    if (tryb == Podglad) {
        btnOk->hide();
        // The explicit type is needed because the braces mix several widget classes.
        for (QWidget *w : std::initializer_list<QWidget *>{edNr, cbMechanik, rbNazwisko, rbNrEwid, chAktywne,
                                                            chZrealizowane, btnNowy, btnEdytuj, btnUsun})
            w->setEnabled(false);
    }
    PokazPozycje = [](TFPozZlec &d) { return d.exec(); };
}

// Each entry carries the mechanic's id as data, so the choice can be found again whichever text is
// shown. On the first call the combo box is empty, currentData is invalid and the first entry is
// taken.
void TFZlec::wypelnijMechanikow()
{
    // Switching the shown text keeps the chosen mechanic.
    const QVariant biezacy = cbMechanik->currentData();
    const bool poNazwisku = rbNazwisko->isChecked();
    cbMechanik->clear();
    cbMechanik->addItem(QStringLiteral(" - Wszyscy -"), 0);
    for (const TMechanik &m : m_mechanicy)
        cbMechanik->addItem(poNazwisku ? m.NazwiskoImie : m.NrEwid, m.ID);
    const int i = biezacy.isValid() ? cbMechanik->findData(biezacy) : 0;
    cbMechanik->setCurrentIndex(i < 0 ? 0 : i);
}

// Rebuilds the whole grid from m_pozycje, row for index, so callers may use the current row as an
// index. A 'wiersz' out of range, such as 0 for an order without positions, selects nothing.
void TFZlec::pokazPozycje(int wiersz)
{
    gPozycje->setRowCount(int(m_pozycje.size()));
    for (int r = 0; r < m_pozycje.size(); ++r) {
        const TPozZlecenia &p = m_pozycje.at(r);
        QTableWidgetItem *nazwa = KomorkaSiatki(p.PozTowNazwa);
        QTableWidgetItem *ilosc = KomorkaSiatki(TekstIlosciZlec(p.IloscZadana), true);
        for (QTableWidgetItem *it : {nazwa, ilosc}) {
            // font() returns a copy, so the changed font has to be set back. Positions marked as
            // deleted stay in the list, struck out.
            QFont f = it->font();
            f.setStrikeOut(p.Usuniety);
            it->setFont(f);
        }
        gPozycje->setItem(r, 0, nazwa);
        gPozycje->setItem(r, 1, ilosc);
    }
    if (wiersz >= 0 && wiersz < m_pozycje.size())
        gPozycje->selectRow(wiersz);
}

// The decision lies with UstawIloscPozycji; here its refusal is only shown. Callers redraw the
// grid either way.
void TFZlec::wstawIlosc(TPozZlecenia &p, Currency ilosc)
{
    const QString odmowa = UstawIloscPozycji(p, ilosc);
    if (!odmowa.isEmpty())
        blad(this, odmowa);
}

// Keeps one position per item. A repeated item passes its quantity on as the new limit, not as an
// addition: entering 80 for an item that has 50 sets 80, not 130, unless it is refused.
void TFZlec::Nowy()
{
    TFPozZlec d(m_db, this);
    d.Ustaw(0, {}, Currency(), false);
    if (PokazPozycje(d) != QDialog::Accepted)
        return;
    for (int r = 0; r < m_pozycje.size(); ++r) {
        // The item already on the order (also marked deleted) takes the quantity.
        if (m_pozycje[r].PozTowID == d.PozTowID()) {
            wstawIlosc(m_pozycje[r], d.Ilosc());
            pokazPozycje(r);
            return;
        }
    }
    // The fields not named keep their defaults: ids of 0, not deleted and nothing issued.
    m_pozycje << TPozZlecenia{.PozTowID = d.PozTowID(), .PozTowNazwa = d.PozTowNazwa(), .IloscZadana = d.Ilosc()};
    pokazPozycje(int(m_pozycje.size()) - 1);
}

void TFZlec::Edytuj()
{
    const int r = gPozycje->currentRow();
    // The button's state is tested because a double click in the grid gets here without the
    // button, also when the order is only being viewed.
    if (r < 0 || r >= m_pozycje.size() || !btnEdytuj->isEnabled())
        return;
    TFPozZlec d(m_db, this);
    // The last argument fixes the item, so only the quantity is taken back below.
    d.Ustaw(m_pozycje[r].PozTowID, m_pozycje[r].PozTowNazwa, m_pozycje[r].IloscZadana, true);
    if (PokazPozycje(d) != QDialog::Accepted)
        return;
    wstawIlosc(m_pozycje[r], d.Ilosc());
    pokazPozycje(r);
}

// Changes the mark only and leaves the position in the list, so a second press can bring it back.
// The grid is redrawn on the same row to update the strike-out.
void TFZlec::UsunPrzywroc()
{
    const int r = gPozycje->currentRow();
    if (r < 0 || r >= m_pozycje.size())
        return;
    const QString odmowa = UsunLubPrzywrocPozycje(m_pozycje[r]);
    if (!odmowa.isEmpty())
        blad(this, odmowa);
    pokazPozycje(r);
}

void TFZlec::accept()
{
    // An empty field converts to 0 as well, so this covers both a missing number and one made of
    // zeros.
    if (edNr->text().toLongLong() == 0) {
        blad(this, QStringLiteral("Brak nr zlecenia !"));
        return;
    }
    // none_of is true for an empty list too, so an order with no positions and one with all of
    // them marked deleted get the same refusal.
    if (std::none_of(m_pozycje.cbegin(), m_pozycje.cend(), [](const TPozZlecenia &p) { return !p.Usuniety; })) {
        blad(this, QStringLiteral("Brak pozycji zlecenia !"));
        return;
    }
    QDialog::accept();
}

// Overwrites only what the dialog can change; the module's id and date stay as loaded. Positions
// marked deleted go along with their marks, so the save sees them.
void TFZlec::DoModulu(TdmZlecenie &dm) const
{
    dm.NrZlec = edNr->text().toLongLong();
    dm.MechanikID = cbMechanik->currentData().toInt();
    dm.Aktywny = chAktywne->isChecked() ? 1 : 0;
    dm.Zrealizowany = chZrealizowane->isChecked() ? 1 : 0;
    dm.Pozycje = m_pozycje;
}

int NowyForma(TdmZlecenie &dm, const QSqlDatabase &db, const Clock &zegar, qint32 uzytkownik, QWidget *parent,
              const TPokazZlec &pokaz)
{
    // Must come before the dialog is built, as its constructor takes the starting values from the
    // module.
    dm.Nowy();
    TFZlec d(db, dm, TFZlec::Nowe, parent);
    // The same dialog object is run again after a duplicate number, so everything typed is still
    // there to be corrected. Cancelling ends the loop, and so does the save, whether it works or
    // fails.
    for (;;) {
        const int wynik = uruchom(d, pokaz);
        if (wynik != QDialog::Accepted)
            return wynik;
        // Koliduje looks at the module and not at the dialog, so the input has to be copied first.
        // The year checked is today's, as the order is being issued now.
        d.DoModulu(dm);
        if (dm.Koliduje(zegar.now().date())) {
            blad(parent, kDuplikat);
            continue;
        }
        return zapisz(dm, uzytkownik, parent) ? wynik : int(QDialog::Rejected);
    }
}

// An order that cannot be loaded gives Rejected without a dialog being shown.
int EdytujForma(TdmZlecenie &dm, const QSqlDatabase &db, qint32 DokID, qint32 uzytkownik, QWidget *parent,
                const TPokazZlec &pokaz)
{
    if (!dm.LoadFromDB(DokID))
        return QDialog::Rejected;
    TFZlec d(db, dm, TFZlec::Edycja, parent);
    const int wynik = uruchom(d, pokaz);
    if (wynik != QDialog::Accepted)
        return wynik;
    d.DoModulu(dm);
    // The order's own date is used, so one issued last year is compared with that year's numbers.
    // Unlike a new order, a duplicate ends the run here: the changes stay in 'dm' but are not
    // saved.
    if (dm.Koliduje(dm.Data.date())) {
        blad(parent, kDuplikat);
        return QDialog::Rejected;
    }
    return zapisz(dm, uzytkownik, parent) ? wynik : int(QDialog::Rejected);
}

// Passes the dialog's result through without copying anything back, so 'dm' stays as loaded.
int PokazForma(TdmZlecenie &dm, const QSqlDatabase &db, qint32 DokID, QWidget *parent, const TPokazZlec &pokaz)
{
    if (!dm.LoadFromDB(DokID))
        return QDialog::Rejected;
    TFZlec d(db, dm, TFZlec::Podglad, parent);
    return uruchom(d, pokaz);
}

} // namespace vask::warehouse
