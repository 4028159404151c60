/*
 * Lets the user build and confirm a fuel movement between tanks, with one window for the document
 * and a small dialog for a position's quantity. The buttons call the module, and the module calls
 * back through the view methods here to pick a tank, ask for a quantity or prices, show messages
 * and redraw the grid. The module holds the positions, and the grid is only a picture of them
 * rebuilt by Odswiez. Confirming copies the header fields into the module first, and success
 * closes the window without the question about abandoned data.
 */
#include "fuel/ui/fprzespal.h"

#include "core/ui/fwaitingwindow.h"
#include "core/ui/prompt.h"
#include "core/util/rounding.h"
#include "db/sql/sqlquery.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QLoggingCategory>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QShortcut>
#include <QTableWidget>
#include <QVBoxLayout>

Q_LOGGING_CATEGORY(lcPrzesPalUi, "vask.fuel.przespal.ui")

namespace vask::fuel {

namespace {

const QLocale &plPrzes()
{
    // Built once on first use, so figures come out in Polish form whatever the system locale: 12.5
    // with two places gives "12,50".
    static const QLocale l(QLocale::Polish, QLocale::Poland);
    return l;
}

QString liczbaPrzes(Currency c, int miejsca)
{
    return plPrzes().toString(double(c.toExtended()), 'f', miejsca);
}

// Leaving out the editable flag keeps typing out of the grid, so values change only through the
// module. The caller hands the new item to the table, which then owns it.
QTableWidgetItem *komorkaPrzes(const QString &t, bool liczbowa = false)
{
    auto *i = new QTableWidgetItem(t);
    i->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
    if (liczbowa)
        i->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return i;
}

} // namespace

// Both jest and ilosc count hundredths as whole units: 12.34 on screen is a Currency of 1234.
// Hence the division by 100 before display, which Ilosc() reverses.
TfPrzesPalEd::TfPrzesPalEd(const TPozKorStPal &poz, Currency jest, Currency ilosc, QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Edycja stanu magazynowego"));
    auto *f = new QFormLayout(this);
    f->addRow(QStringLiteral("Nazwa zbiornika"), new QLabel(poz.Nazwa, this));
    f->addRow(QStringLiteral("Jest"), new QLabel(liczbaPrzes(Currency::fromRatio(jest.raw(), 100), 2), this));
    edIlosc = new QDoubleSpinBox(this);
    edIlosc->setLocale(plPrzes());
    edIlosc->setDecimals(2);
    edIlosc->setRange(0, 99999999.99);
    // The range has to be set before this: a new spin box stops at 99.99 and would cut a larger
    // quantity down to that.
    edIlosc->setValue(double(Currency::fromRatio(ilosc.raw(), 100).toExtended()));
    auto *l = new QLabel(QStringLiteral("&Ilość przesuwana"), this);
    l->setBuddy(edIlosc);
    f->addRow(l, edIlosc);
    auto *b = new QDialogButtonBox(this);
    b->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    b->addButton(QStringLiteral("Anuluj"), QDialogButtonBox::RejectRole);
    connect(b, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(b, &QDialogButtonBox::rejected, this, &QDialog::reject);
    f->addRow(b);
}

Currency TfPrzesPalEd::Ilosc() const
{
    // Rounds to two places, then turns the hundredths into whole units, so 12.34 typed returns as
    // 1234, the scale the constructor was given.
    return Currency::fromInt(RoundCurrDec(2, Currency::fromExtended(edIlosc->value())).toHundredths());
}

TfPrzesPal::TfPrzesPal(std::unique_ptr<TModPrzesPal> modul, bool stacjaWymagana, bool magazynWymagany,
                       QWidget *parent)
    : QWidget(parent), m_modul(std::move(modul)), m_stacja(stacjaWymagana), m_magazyn(magazynWymagany)
{
    // The module calls back into this window from here on; the destructor undoes the link.
    m_modul->SetWidokPrzesuniecia(this);
    const quint8 r = m_modul->Rodzaj();
    // Until confirmed, a window that takes readings shows a trailing ".".
    setWindowTitle(TModPrzesPal::Tytul(r) + (m_modul->WymaganeLiczniki() ? QStringLiteral(".") : QString()));
    auto *l = new QVBoxLayout(this);
    auto *f = new QFormLayout;
    edNrRef = new QLineEdit(this);
    edNrRef->setMaxLength(20);
    auto *lr = new QLabel(QStringLiteral("Nr &dokumentu ref/nr magazynu"), this);
    lr->setBuddy(edNrRef);
    f->addRow(lr, edNrRef);
    edNrStacji = new QLineEdit(this);
    edNrStacji->setMaxLength(4);
    // The pattern also accepts an empty field. Whether a number is required is left to the module,
    // which gets m_stacja on confirming.
    edNrStacji->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,4}")), edNrStacji));
    auto *ls = new QLabel(QStringLiteral("Nr &stacji docelowej"), this);
    ls->setBuddy(edNrStacji);
    f->addRow(ls, edNrStacji);
    ls->setVisible(m_stacja);
    edNrStacji->setVisible(m_stacja);
    lcbOddzialMagazyn = new QComboBox(this);
    // The blank entry carries ID 0, meaning no branch chosen. It is current from the start, so
    // documents that hide this list pass 0 to the module.
    lcbOddzialMagazyn->addItem(QString(), 0);
    try {
        for (const TOddzialMagazynu &o : OddzialyMagazynowe(m_modul->Sesja()))
            lcbOddzialMagazyn->addItem(o.Nazwa, o.ID);
    } catch (const std::exception &e) {
        // The window opens without branches; the reason goes to the log.
        qCWarning(lcPrzesPalUi).noquote() << "oddzialmagazyn:" << e.what();
    }
    auto *lo = new QLabel(QStringLiteral("Odzdział / Magazyn"), this);
    f->addRow(lo, lcbOddzialMagazyn);
    const bool mm = r == przMMMinus || r == przMMPlus;
    lo->setVisible(mm);
    lcbOddzialMagazyn->setVisible(mm);
    l->addLayout(f);
    auto *lp = new QLabel(QStringLiteral("&Pozycje dokumentu"), this);
    l->addWidget(lp);
    const bool p = przyjecie();
    // The column count must agree with Odswiez, which fills columns 2 to 5 under the same
    // przyjecie() condition.
    CAGrid = new QTableWidget(0, p ? 6 : 2, this);
    lp->setBuddy(CAGrid);
    QStringList kol{QStringLiteral("Nazwa zbiornika"), QStringLiteral("Ilość")};
    if (p)
        kol << QStringLiteral("Cena sprz") << QStringLiteral("Wart sprz") << QStringLiteral("Cena zak")
            << QStringLiteral("Wart zak");
    CAGrid->setHorizontalHeaderLabels(kol);
    CAGrid->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    CAGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    CAGrid->setSelectionMode(QAbstractItemView::SingleSelection);
    CAGrid->verticalHeader()->hide();
    connect(CAGrid, &QTableWidget::cellDoubleClicked, this, [this] { acEdytujExecute(); });
    l->addWidget(CAGrid);
    auto *sumy = new QHBoxLayout;
    lSprzBrutto = new QLabel(this);
    lZakNetto = new QLabel(this);
    sumy->addStretch();
    sumy->addWidget(lSprzBrutto);
    sumy->addSpacing(24);
    sumy->addWidget(lZakNetto);
    lSprzBrutto->setVisible(p);
    lZakNetto->setVisible(p);
    l->addLayout(sumy);
    auto *akcje = new QHBoxLayout;
    // Ties one action to both a button and an optional key. The slots capture just this, so they
    // stay valid after the constructor's locals, held here by reference, are gone.
    const auto przycisk = [&](const QString &t, const QKeySequence &k, auto slot) {
        auto *b = new QPushButton(t, this);
        connect(b, &QPushButton::clicked, this, slot);
        if (!k.isEmpty())
            connect(new QShortcut(k, this), &QShortcut::activated, this, slot);
        akcje->addWidget(b);
        return b;
    };
    przycisk(QStringLiteral("&Nowa pozycja"), QKeySequence(), [this] { acNowaExecute(); });
    przycisk(QStringLiteral("&Edytuj pozycję"), QKeySequence(Qt::Key_F4), [this] { acEdytujExecute(); });
    przycisk(QStringLiteral("&Usuń pozycję"), QKeySequence(Qt::Key_F8), [this] { acUsunExecute(); });
    przycisk(QStringLiteral("&Przyczyna"), QKeySequence(), [this] { acPrzyczynaExecute(); });
    akcje->addStretch();
    przycisk(QStringLiteral("&Zatwierdź"), QKeySequence(Qt::Key_F2), [this] { acZatwierdzExecute(); })->setDefault(true);
    // Goes through close() so that closeEvent can still ask about unsaved positions.
    przycisk(QStringLiteral("&Anuluj"), QKeySequence(Qt::Key_Escape), [this] { close(); });
    l->addLayout(akcje);
    resize(p ? 770 : 560, 420);
    // Comes last because it writes to the grid and both sum labels.
    Odswiez();
}

TfPrzesPal::~TfPrzesPal()
{
    // Detached before Close() so that closing the module cannot call back into a window being
    // destroyed. The module itself is freed after this body, with the members.
    m_modul->SetWidokPrzesuniecia(nullptr);
    m_modul->Close();
}

bool TfPrzesPal::przyjecie() const
{
    return m_modul->Rodzaj() == przPrzyjecie || m_modul->Rodzaj() == przMMPlus;
}

int TfPrzesPal::pokaz(QDialog &d)
{
    // PokazDialog, when set, replaces the modal exec(). It must return QDialog::Accepted for the
    // callers to take the dialog's result.
    return PokazDialog ? PokazDialog(d) : d.exec();
}

void TfPrzesPal::acNowaExecute()
{
    m_modul->NowaPozycja();
}

void TfPrzesPal::acEdytujExecute()
{
    // Rows follow the order of Pozycje(), so the row number is also the position's index. With no
    // current row it is -1, and that is passed on as it stands.
    m_modul->EdytujPozycjePrzesuniecia(CAGrid->currentRow());
}

void TfPrzesPal::acUsunExecute()
{
    m_modul->UsunPozycje(CAGrid->currentRow());
}

void TfPrzesPal::acPrzyczynaExecute()
{
    TfKorStMagPrzyczyna d(m_modul->Uwagi, this);
    if (pokaz(d) == QDialog::Accepted)
        m_modul->Przyczyna(d.Tekst());
}

void TfPrzesPal::acZatwierdzExecute()
{
    // The module's fields are filled before ZatwierdzPrzesuniecie, while the station number
    // travels as an argument.
    m_modul->NrDecyzji = edNrRef->text().trimmed();
    m_modul->OddzialMagazynID = lcbOddzialMagazyn->currentData().toInt();
    // The blank entry is always there, so more than one entry means that branches were loaded.
    // After a failed read the count is 1 and this is false.
    const bool saMagazyny = lcbOddzialMagazyn->count() > 1;
    const bool ok = m_modul->ZatwierdzPrzesuniecie(edNrStacji->text(), m_stacja, m_magazyn, saMagazyny);
    setWindowTitle(TModPrzesPal::Tytul(m_modul->Rodzaj()));
    if (ok) {
        // Set before close(), otherwise closeEvent would ask whether to abandon data that has just
        // been saved.
        m_zapisane = true;
        close();
    }
}

qint32 TfPrzesPal::WybierzZbiornik()
{
    TfKorStPalWybZb d(m_modul->Sesja(), this);
    // Zero stands for a cancelled choice.
    return pokaz(d) == QDialog::Accepted ? d.WybranyZbiornik() : 0;
}

qint32 TfPrzesPal::WybierzStanZbiornika(Currency &ilosc)
{
    // Only the tank is chosen here; the quantity goes back as a default Currency, whatever the
    // caller had in it.
    ilosc = Currency();
    return WybierzZbiornik();
}

bool TfPrzesPal::EdytujIlosc(const TPozKorStPal &poz, Currency jest, Currency &ilosc)
{
    TfPrzesPalEd d(poz, jest, ilosc, this);
    // On cancel ilosc keeps the caller's value, and the false result tells the module that nothing
    // was entered.
    if (pokaz(d) != QDialog::Accepted)
        return false;
    ilosc = d.Ilosc();
    return true;
}

bool TfPrzesPal::EdytujCeny(TKorStMagCenyArgs &args)
{
    TfKorStMagCeny d(m_modul->Sesja(), args, this);
    if (pokaz(d) != QDialog::Accepted)
        return false;
    // The price and net value are taken from the dialog's logic only once it has been accepted.
    args.CenaZakupu = d.Logika().CenaWynik();
    args.ZakupNetto = d.Logika().Wartosc();
    return true;
}

void TfPrzesPal::Informacja(const QString &text, const QString &caption)
{
    // The caption picks the icon by exact text, so rewording "Zapis korekty" at the caller would
    // lose the critical icon. An empty caption gives a warning.
    const Prompt::Icon ikona = caption == QLatin1String("Zapis korekty") ? Prompt::Critical
                               : caption.isEmpty() || caption == QLatin1String("Ostrzeżenie") ? Prompt::Warning
                                                                                             : Prompt::Information;
    prompt().message(this, ikona, caption, text, Prompt::Ok);
}

bool TfPrzesPal::Pytanie(const QString &text)
{
    // Any answer other than Yes counts as a refusal.
    return prompt().message(this, Prompt::Question, QStringLiteral("Pytanie"), text, Prompt::Yes | Prompt::No)
           == Prompt::Yes;
}

void TfPrzesPal::PokazCzekaj(bool widoczne)
{
    if (widoczne)
        ShowWaitingWin(QStringLiteral("Liczniki sumujące są wymagane do zapisu dostawy.\r\nProszę czekać ..."));
    else
        HideWaitingWin();
}

void TfPrzesPal::Odswiez()
{
    const QList<TPozKorStPalItem> &p = m_modul->Pozycje();
    CAGrid->setRowCount(int(p.size()));
    const bool pr = przyjecie();
    for (int i = 0; i < p.size(); ++i) {
        const TPozKorStPal &x = p.at(i).Poz;
        const Currency ilosc = TModPrzesPal::Przesuwana(x);
        // setItem deletes the item it replaces, so repeated refreshes do not pile up cells.
        CAGrid->setItem(i, 0, komorkaPrzes(x.Nazwa));
        CAGrid->setItem(i, 1, komorkaPrzes(liczbaPrzes(Currency::fromRatio(ilosc.raw(), 100), 2), true));
        if (pr) {
            // Quantity and price are both in hundredths, so one factor of 100 is divided out along
            // with the Currency scale. For 12.34 at 6.50: 1234 * 650 / 100 = 8021, shown as 80.21.
            // The 128-bit product leaves room for large quantities.
            const qint64 wart = ZaokrIntRatio(__int128(ilosc.raw()) * x.CenaSprzedazy, __int128(100) * Currency::kScale);
            CAGrid->setItem(i, 2, komorkaPrzes(liczbaPrzes(Currency::fromHundredths(x.CenaSprzedazy), 2), true));
            CAGrid->setItem(i, 3, komorkaPrzes(liczbaPrzes(Currency::fromHundredths(wart), 2), true));
            CAGrid->setItem(i, 4, komorkaPrzes(liczbaPrzes(Currency::fromHundredths(x.CenaZakupu), 2), true));
            CAGrid->setItem(i, 5, komorkaPrzes(liczbaPrzes(p.at(i).ZakupNetto, 4), true));
        }
    }
    CAGrid->resizeColumnsToContents();
    Currency zakup;
    qint64 sprzedaz = 0;
    m_modul->Sumy(zakup, sprzedaz);
    lSprzBrutto->setText(QStringLiteral("Wart. sprz. brutto: ") + liczbaPrzes(Currency::fromHundredths(sprzedaz), 2)
                         + QStringLiteral(" zł"));
    lZakNetto->setText(QStringLiteral("Wart. zak. netto: ") + liczbaPrzes(zakup, 4) + QStringLiteral(" zł"));
}

void TfPrzesPal::closeEvent(QCloseEvent *event)
{
    // The question comes last in the condition, so it appears only for an unsaved document with at
    // least one position; an empty one closes silently. Refusing ignores the event and the window
    // stays open with its data.
    if (!m_zapisane && !m_modul->Pozycje().isEmpty()
        && !Pytanie(QStringLiteral("Czy chcesz zrezygnować z wprowadzonych danych?"))) {
        event->ignore();
        return;
    }
    event->accept();
}

} // namespace vask::fuel
