/*
 * Runs the transfer window and its position dialog. The window owns the module and registers
 * itself as both of the module's user interfaces, so a button calls the module, the module calls
 * back for an article, a quantity, prices or an answer, and Odswiez() then redraws the grid. The
 * positions live in the module alone, and grid row i is position i. Scanned codes take the same
 * path through the reader's observer. Dialogs, file choice and collector reading go through
 * replaceable functions. An accepted close empties the list, closes the module and deletes the
 * window.
 */
#include "warehouse/transfers/ui/fprzespoztow.h"

#include "core/settings/regaccess.h"
#include "core/ui/numericedit.h"
#include "platform/installpaths.h"
#include "purchases/edelivery/czyt8300.h"
#include "purchases/edelivery/dmelekdost.h"
#include "admin/stationsettings.h"
#include "core/ui/numericeditlogic.h"
#include "core/ui/prompt.h"
#include "core/util/rounding.h"
#include "devices/cards/bcodereasubject.h"
#include "fuel/przespal.h"
#include "fuel/ui/fkorstpal.h"
#include "warehouse/stockmoves/ui/fkorstmag.h"
#include "warehouse/stockmoves/ui/komorki.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QDate>
#include <QFileDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLoggingCategory>
#include <QPushButton>
#include <QShortcut>
#include <QTableWidget>
#include <QVBoxLayout>

Q_LOGGING_CATEGORY(lcPrzesPozTowUi, "vask.warehouse.transfers.ui")

namespace vask::warehouse {
namespace {

// The window's ear on the barcode reader, listening whether the window is
// active or not; a code the module used is consumed.
class TPrzesPozTowSkaner : public devices::TBCodeReaObserver
{
public:
    TPrzesPozTowSkaner(devices::TBCodeReaSubject *s, TfPrzesPozTow &okno)
        : devices::TBCodeReaObserver(s), m_s(s), m_okno(okno)
    {
    }
    // When the window is idle, OdczytanoKodMM runs the chooser and the position dialog before it
    // returns, so the code is cleared only after they are closed. An unknown code is not cleared
    // here.
    void BarCodeRead(const QString &Code) override
    {
        if (m_okno.Modul().OdczytanoKodMM(Code))
            m_s->ClearCode();
        // Redrawn in either case, since the scan may have added a position.
        m_okno.Odswiez();
    }

private:
    devices::TBCodeReaSubject *m_s;
    // The window holds this observer in m_skaner, so the reference does not outlive the window.
    TfPrzesPozTow &m_okno;
};

using numtext::formatCurrency;

// Caps the margin shown as well as the prices.
const Currency kMaksCena = Currency::fromRaw(9999999900); // 999 999,99

// The mask follows the article's decimals: 3 gives ",0.000" and 0 gives ",0".
QString maskaIlosci(int decNum)
{
    return decNum > 0 ? QStringLiteral(",0.") + QString(decNum, QLatin1Char('0')) : QStringLiteral(",0");
}

TNumericEdit *liczba(QWidget *parent, int miejsca, bool tylkoOdczyt = false)
{
    auto *e = new TNumericEdit(parent);
    e->setDecimals(miejsca);
    e->setReadOnly(tylkoOdczyt);
    return e;
}

QString tytul(TTrybPrzesuniecia t)
{
    switch (t) {
    case TTrybPrzesuniecia::WydanieNaStacje:
        return QStringLiteral("Wydanie artykułów do przesunięcia");
    case TTrybPrzesuniecia::PrzyjecieZeStacji:
        return QStringLiteral("Przyjęcie artykułów z przesunięcia");
    case TTrybPrzesuniecia::MMPlus:
        return QStringLiteral("Przesunięcie międzymagazynowe (MM+)");
    case TTrybPrzesuniecia::MMMinus:
        break;
    }
    return QStringLiteral("Przesunięcie międzymagazynowe (MM-)");
}

} // namespace

// Both price fields can be typed in when prices are editable, and each handler fills in the other
// one. QLineEdit emits textEdited for typing only, so a value set by code does not start the
// opposite handler and the two do not loop.
TfPrzesPozTowEd::TfPrzesPozTowEd(const TPrzesPozTowDane &d, QWidget *parent) : QDialog(parent), m_zakup(d.CenaZakupu)
{
    setWindowTitle(QStringLiteral("Edycja stanu magazynowego"));
    // Factor from net to gross: a VAT of 23 percent gives (100 + 23) / 100 = 1.23, and 0 percent
    // gives 1.00.
    m_f = RoundDecRatio(2, __int128(Currency::fromInt(100).raw() + d.VATProcent.raw()), __int128(100) * Currency::kScale);
    lNazwa = new QLabel(d.Nazwa, this);
    QFont f = lNazwa->font();
    f.setBold(true);
    f.setPointSize(f.pointSize() + 2);
    lNazwa->setFont(f);
    lNazwa->setAlignment(Qt::AlignCenter);
    lNazwa->setWordWrap(true);
    edJest = liczba(this, d.DecNum, true);
    edJest->setAsCurrency(d.Jest);
    edIlosc = liczba(this, d.DecNum);
    edIlosc->setAsCurrency(d.Ilosc);
    edBrutto = liczba(this, 2, !d.EdycjaCen);
    edNetto = liczba(this, 2, !d.EdycjaCen);
    edCenaZakupu = liczba(this, 2, true);
    // Only the field is rounded to two places; m_zakup keeps the full value for the margin.
    edCenaZakupu->setAsCurrency(RoundDecRatio(2, d.CenaZakupu.raw(), Currency::kScale));
    lMarza = new QLabel(this);
    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Ilość na magazynie:"), edJest);
    form->addRow(QStringLiteral("Ilość przesuwana:"), edIlosc);
    form->addRow(QStringLiteral("Cena brutto:"), edBrutto);
    form->addRow(QStringLiteral("Cena netto:"), edNetto);
    form->addRow(QStringLiteral("Marża:"), lMarza);
    form->addRow(QStringLiteral("Cena zakupu netto:"), edCenaZakupu);
    auto *ok = new QPushButton(QStringLiteral("&Zatwierdź"), this);
    auto *anuluj = new QPushButton(QStringLiteral("&Anuluj"), this);
    ok->setDefault(true);
    auto *przyciski = new QHBoxLayout;
    przyciski->addStretch();
    przyciski->addWidget(ok);
    przyciski->addWidget(anuluj);
    auto *v = new QVBoxLayout(this);
    v->addWidget(lNazwa);
    v->addLayout(form);
    v->addLayout(przyciski);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(anuluj, &QPushButton::clicked, this, &QDialog::reject);
    connect(edBrutto, &QLineEdit::textEdited, this, [this] {
        // Text that is not a valid number yet is passed over, and the other field keeps its last
        // value.
        if (edBrutto->IsValid())
            UstawBrutto(edBrutto->AsCurrency());
    });
    connect(edNetto, &QLineEdit::textEdited, this, [this] {
        if (edNetto->IsValid())
            UstawNetto(edNetto->AsCurrency());
    });
    // Comes last because it fills the net field and the margin label, which have to exist by then.
    UstawBrutto(RoundDecRatio(2, d.CenaBrutto.raw(), Currency::kScale));
}

void TfPrzesPozTowEd::UstawBrutto(Currency brutto)
{
    if (brutto > kMaksCena)
        brutto = kMaksCena;
    // Written only when the value differs, so that typing "12" is not replaced under the cursor by
    // the formatted number.
    if (edBrutto->AsCurrency() != brutto)
        edBrutto->setAsCurrency(brutto);
    // 12.30 gross at the factor 1.23 gives 10.00 net. The test for zero guards the division.
    edNetto->setAsCurrency(m_f == Currency() ? brutto
                                             : RoundDecRatio(2, brutto.raw(), m_f.raw()));
    pokazMarze();
}

void TfPrzesPozTowEd::UstawNetto(Currency netto)
{
    // 10.00 net at the factor 1.23 gives 12.30 gross. The net field itself is left as typed.
    Currency brutto = netto.multipliedBy(m_f, 2);
    if (brutto > kMaksCena)
        brutto = kMaksCena;
    edBrutto->setAsCurrency(brutto);
    pokazMarze();
}

QString TfPrzesPozTowEd::Marza() const
{
    return lMarza->text();
}

// The margin is counted on the purchase price: net 10.00 against a purchase of 8.00 gives 25.00 %,
// and net 6.00 gives -25.00 %. It reads the net field, so that field has to be up to date before
// the call. Without a purchase price it shows 0.00 %.
void TfPrzesPozTowEd::pokazMarze()
{
    Currency m;
    if (m_zakup > Currency())
        m = RoundDecRatio(2, __int128((edNetto->AsCurrency() - m_zakup).raw()) * 100, m_zakup.raw());
    // A margin above the cap is shown as the cap with ">" in front, so a tiny purchase price
    // cannot stretch the label.
    const bool ponad = m > kMaksCena;
    lMarza->setText((ponad ? QStringLiteral(">") : QString()) + formatCurrency(ponad ? kMaksCena : m, QStringLiteral(",0.00"))
                    + QStringLiteral(" %"));
}

// Only the quantity and the gross price go back; the net price and the margin are derived and are
// dropped with the dialog.
void TfPrzesPozTowEd::Pobierz(TPrzesPozTowDane &d) const
{
    d.Ilosc = edIlosc->AsCurrency();
    d.CenaBrutto = edBrutto->AsCurrency();
}

TfPrzesPozTow::TfPrzesPozTow(std::unique_ptr<TModPrzesPozTow> modul, quint8 rodzajStacji,
                             bool cenaSprzedazyJakoCenaZakupu, QWidget *parent, devices::TBCodeReaSubject *skaner)
    : QWidget(parent), m_modul(std::move(modul)), m_rodzajStacji(rodzajStacji),
      m_cenaJakoZakup(cenaSprzedazyJakoCenaZakupu)
{
    // A reader passed in goes before the shared one. With neither there is no observer, and the
    // window works without scanning.
    if (devices::TBCodeReaSubject *s = skaner ? skaner : devices::TBCodeReaSubject::Instance())
        m_skaner = std::make_unique<TPrzesPozTowSkaner>(s, *this);
    // An accepted close deletes the window, so it has to be created with new, and its pointer must
    // not be used afterwards.
    setAttribute(Qt::WA_DeleteOnClose);
    m_modul->SetUI(this);
    m_modul->SetPozUI(this);
    PokazDialog = [](QDialog &d) { return d.exec(); };
    // An empty path stands for a cancelled choice, and the callers then do nothing.
    WyborPliku = [this](bool zapis, const QString &folder, const QString &nazwa) {
        const QString filtr = QStringLiteral("Plik CSV (arkusz kalkulacyjny) (*.csv)");
        if (!zapis)
            return QFileDialog::getOpenFileName(this, QString(), folder, filtr);
        QFileDialog d(this, QString(), folder, filtr);
        d.setAcceptMode(QFileDialog::AcceptSave);
        d.setDefaultSuffix(QStringLiteral("csv"));
        d.selectFile(nazwa);
        return d.exec() == QDialog::Accepted && !d.selectedFiles().isEmpty() ? d.selectedFiles().first() : QString();
    };
    // Without local settings the defaults of ReaderSettings apply. A failed reading returns an
    // empty path, which acKolektorExecute takes as nothing to add.
    OdczytajKolektor = [this] {
        purchases::TCzyt8300 czytnik(nullptr, this);
        TRegAccess *ws = LocalRegAccess();
        const ReaderSettings s = ws ? ReadReaderSettings(*ws) : ReaderSettings{};
        if (!czytnik.odczytZCzytnika(platform::mapWindowsPath(s.folder)))
            return QString();
        return purchases::TCzyt8300::FolderWymiany() + purchases::TCzyt8300::PlikOdbierany();
    };
    setWindowTitle(tytul(m_modul->Tryb()));

    grid = new QTableWidget(this);
    // The same condition decides in Odswiez() whether columns 2 to 5 are filled, so the headers
    // and the cells have to change together.
    const bool ceny = cenyWidoczne();
    QStringList naglowki{QStringLiteral("Nazwa artykułu"), QStringLiteral("Ilość")};
    if (ceny)
        naglowki << QStringLiteral("Cena sprz") << QStringLiteral("Wart sprz") << QStringLiteral("Cena zak")
                 << QStringLiteral("Wart zak");
    grid->setColumnCount(naglowki.size());
    grid->setHorizontalHeaderLabels(naglowki);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->verticalHeader()->hide();
    grid->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    connect(grid, &QTableWidget::cellDoubleClicked, this, [this] { acEdycjaExecute(); });

    edNrRef = new QLineEdit(this);
    edNrRef->setMaxLength(20);
    lStacja = new QLabel(QStringLiteral("Nr &stacji docelowej"), this);
    edStacja = new QLineEdit(this);
    edStacja->setMaxLength(4);
    edStacja->setInputMask(QStringLiteral("9999"));
    lStacja->setBuddy(edStacja);
    // The station number is visible under the same condition under which acZatwierdzExecute
    // demands it.
    lStacja->setVisible(m_rodzajStacji == 0);
    edStacja->setVisible(m_rodzajStacji == 0);
    auto *lRef = new QLabel(QStringLiteral("Nr &dokumentu ref/nr magazynu"), this);
    lRef->setBuddy(edNrRef);
    auto *naglowek = new QHBoxLayout;
    naglowek->addWidget(lStacja);
    naglowek->addWidget(edStacja);
    naglowek->addWidget(lRef);
    naglowek->addWidget(edNrRef, 1);
    const bool mm = m_modul->Tryb() == TTrybPrzesuniecia::MMPlus || m_modul->Tryb() == TTrybPrzesuniecia::MMMinus;
    lOddzial = new QLabel(QStringLiteral("Odzdział / Magazyn"), this);
    lcbOddzialMagazyn = new QComboBox(this);
    // The empty first entry carries 0, which means no branch: the module then looks for the last
    // reference across all branches.
    lcbOddzialMagazyn->addItem(QString(), 0);
    lcbOddzialMagazyn->setMinimumContentsLength(24);
    lOddzial->setBuddy(lcbOddzialMagazyn);
    if (mm) {
        // Only the MM modes read the branches; in the station modes the list keeps just its empty
        // entry and stays hidden.
        try {
            for (const fuel::TOddzialMagazynu &o : fuel::OddzialyMagazynowe(m_modul->Sesja()))
                lcbOddzialMagazyn->addItem(o.Nazwa, o.ID);
        } catch (const std::exception &e) {
            // Without the list the window still works, with no branch chosen.
            qCWarning(lcPrzesPozTowUi).noquote() << "oddzialmagazyn:" << e.what();
        }
    }
    lOddzial->setVisible(mm);
    lcbOddzialMagazyn->setVisible(mm);
    auto *oddzial = new QHBoxLayout;
    oddzial->addWidget(lOddzial);
    oddzial->addWidget(lcbOddzialMagazyn);
    oddzial->addStretch();

    lWartZak = new QLabel(this);
    lWartSprz = new QLabel(this);
    lWartZak->setVisible(ceny);
    lWartSprz->setVisible(ceny);
    auto *sumy = new QHBoxLayout;
    sumy->addStretch();
    sumy->addWidget(lWartZak);
    sumy->addWidget(lWartSprz);

    auto *przyciski = new QHBoxLayout;
    // The order of this table is the order of the buttons. The texts are UTF-8 literals, hence
    // fromUtf8 below.
    const std::pair<const char *, void (TfPrzesPozTow::*)()> akcje[] = {
        {"&Nowa pozycja", &TfPrzesPozTow::acNowaExecute},   {"&Edytuj pozycję", &TfPrzesPozTow::acEdycjaExecute},
        {"&Usuń pozycję", &TfPrzesPozTow::acUsunExecute},   {"&Wyczyść", &TfPrzesPozTow::acWyczyscExecute},
        {"&Przyczyna", &TfPrzesPozTow::acPrzyczynaExecute},
        {"Odczytaj plik", &TfPrzesPozTow::acOdczytajPlikExecute}, {"Zapisz plik", &TfPrzesPozTow::acZapiszPlikExecute},
        {"&Zatwierdź", &TfPrzesPozTow::acZatwierdzExecute},
    };
    for (const auto &[tekst, akcja] : akcje) {
        auto *b = new QPushButton(QString::fromUtf8(tekst), this);
        connect(b, &QPushButton::clicked, this, akcja);
        przyciski->addWidget(b);
    }
    // The collector is offered for MM- only, and its rows are appended to what the list already
    // holds.
    if (m_modul->Tryb() == TTrybPrzesuniecia::MMMinus) {
        auto *b = new QPushButton(QStringLiteral("Pobierz z &kolektora"), this);
        connect(b, &QPushButton::clicked, this, &TfPrzesPozTow::acKolektorExecute);
        przyciski->addWidget(b);
    }
    auto *anuluj = new QPushButton(QStringLiteral("&Anuluj"), this);
    connect(anuluj, &QPushButton::clicked, this, &QWidget::close);
    przyciski->addWidget(anuluj);
    new QShortcut(QKeySequence(Qt::Key_F4), this, [this] { acEdycjaExecute(); });
    new QShortcut(QKeySequence(Qt::Key_F8), this, [this] { acUsunExecute(); });
    new QShortcut(QKeySequence(Qt::Key_F2), this, [this] { acZatwierdzExecute(); });

    auto *v = new QVBoxLayout(this);
    v->addLayout(naglowek);
    v->addLayout(oddzial);
    v->addWidget(grid);
    v->addLayout(sumy);
    v->addLayout(przyciski);
    resize(ceny ? 770 : 560, 420);

    if (mm) {
        // The first proposal is made by hand, and the signal is connected only after the list is
        // filled, so adding the entries does not set off a query for each change. Station
        // transfers get no proposal.
        proponujNrReferencyjny();
        connect(lcbOddzialMagazyn, &QComboBox::currentIndexChanged, this, [this] { proponujNrReferencyjny(); });
    }
    Odswiez();
}

// Raises the last reference used for the chosen branch, for instance "12/2024" to "13/2024". A
// proposal replaces whatever stands in the field, also after a change of branch; when there is no
// earlier reference, the field keeps its text.
void TfPrzesPozTow::proponujNrReferencyjny()
{
    if (const auto p = ProponujNrReferencyjny(m_modul->OstatniNrReferencyjny(lcbOddzialMagazyn->currentData().toInt()))) {
        edNrRef->setText(*p);
        edNrRef->setFocus();
        edNrRef->deselect();
    }
}

// Deleting what the unique_ptr members hold needs complete types, and they are complete here.
TfPrzesPozTow::~TfPrzesPozTow() = default;

bool TfPrzesPozTow::cenyWidoczne() const
{
    // Receipts show prices, MM- shows them only when the sale price serves as the purchase price,
    // and an issue to a station shows none.
    return m_modul->Przyjecie() || (m_modul->Tryb() == TTrybPrzesuniecia::MMMinus && m_cenaJakoZakup);
}

int TfPrzesPozTow::pokaz(QDialog &d)
{
    // PokazDialog is called without a test for emptiness, so a replacement must be a real
    // function.
    return PokazDialog(d);
}

void TfPrzesPozTow::acNowaExecute()
{
    // The article 0 opens the chooser with nothing selected beforehand; the quantity comes from
    // the position dialog.
    m_modul->DodajPozycjeMM(0, false, m_cenaJakoZakup, std::nullopt, true, std::nullopt);
    Odswiez();
}

void TfPrzesPozTow::acEdycjaExecute()
{
    // The row is used directly as the position's index, which holds as long as the grid is not
    // sorted. It is -1 when no row is current.
    const int r = grid->currentRow();
    if (r < 0)
        return;
    m_modul->EdytujPozycjeMM(r, m_cenaJakoZakup, m_modul->OdczytZPliku());
    Odswiez();
}

void TfPrzesPozTow::acUsunExecute()
{
    const int r = grid->currentRow();
    if (r >= 0 && m_modul->UsunPozycjeMM(r))
        Odswiez();
}

void TfPrzesPozTow::acWyczyscExecute()
{
    m_modul->NowaListaPozycji();
    Odswiez();
}

void TfPrzesPozTow::acPrzyczynaExecute()
{
    m_modul->WpiszPrzyczyne();
}

void TfPrzesPozTow::acOdczytajPlikExecute()
{
    // The chooser starts in the export folder from the global settings, or with an empty path when
    // there are none.
    TRegAccess *g = GlobalRegAccess();
    const QString folder =
        g ? g->ReadString(QStringLiteral("Zamowienia\\eksport"), QStringLiteral("ExSciezka"), QString()) : QString();
    const QString plik = WyborPliku ? WyborPliku(false, folder, QString()) : QString();
    if (plik.isEmpty())
        return;
    try {
        m_modul->OdczytajPlikPrzesuniecia(plik);
    } catch (const std::exception &e) {
        Informacja(QString::fromUtf8(e.what()), QStringLiteral("Błąd"));
    }
    // Runs after an exception too, because the list may already have been replaced in part when it
    // was raised.
    Odswiez();
}

void TfPrzesPozTow::acKolektorExecute()
{
    const QString plik = OdczytajKolektor ? OdczytajKolektor() : QString();
    if (plik.isEmpty())
        return;
    try {
        m_modul->DodajZKolektora(plik);
    } catch (const std::exception &e) {
        Informacja(QString::fromUtf8(e.what()), QStringLiteral("Błąd"));
    }
    Odswiez();
}

void TfPrzesPozTow::acZapiszPlikExecute()
{
    if (m_modul->Pozycje().IsEmpty())
        return;
    purchases::TElekDostEksport eksport;
    QString folder, separator;
    eksport.Zamowienia_OdczytajKonfiguracje(folder, separator);
    TRegAccess *g = GlobalRegAccess();
    const QString stacja =
        QString::number(g ? g->ReadInteger(QStringLiteral("DoCentrali"), QStringLiteral("StacjaID"), 0) : 0);
    // The proposed name is built from today's date and the station's number, which is 0 without
    // global settings.
    const QString nazwa = eksport.Zamowienia_PrzygotujNazwePliku(
        QString(), QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")), stacja);
    const QString plik = WyborPliku ? WyborPliku(true, folder, nazwa) : QString();
    if (plik.isEmpty())
        return;
    bool bezKodow = false;
    QString blad;
    if (!m_modul->ZapiszPlikPrzesuniecia(plik, m_cenaJakoZakup, &bezKodow, &blad)) {
        Informacja(blad, QStringLiteral("Błąd"));
        return;
    }
    // The file is already written at this point; the message only warns about articles without a
    // barcode.
    if (bezKodow)
        Informacja(QStringLiteral("Niektóre produkty nie posiadają przydzielonego kodu kreskowego, a tym samym nie "
                                  "będą mogły być obsługiwane poprzez Dostawę Elektroniczną."),
                   QStringLiteral("Ostrzeżenie"));
}

void TfPrzesPozTow::acZatwierdzExecute()
{
    // The branch is required only where the list has any.
    const bool wymagaOddzialu = m_modul->MMWymagaWyboruMagazynu && lcbOddzialMagazyn->count() > 1;
    // The count is compared with 1 because the empty entry is in the list too. On a refusal the
    // module has shown the reason itself, and only a missing branch also moves the focus.
    if (m_modul->ZatwierdzPrzesuniecie(edStacja->text(), m_rodzajStacji == 0, edNrRef->text(),
                                       lcbOddzialMagazyn->currentData().toInt(), wymagaOddzialu, m_cenaJakoZakup)) {
        // Set before close(), as closeEvent would otherwise ask whether to abandon the positions
        // just saved.
        m_zapisane = true;
        Odswiez();
        close();
    } else if (m_modul->BrakOddzialu()) {
        lcbOddzialMagazyn->setFocus();
    }
}

// Returns 0 for a cancelled choice, which DodajPozycjeMM takes as nothing to add.
qint32 TfPrzesPozTow::WybierzArtykul(qint32 PozTowID, bool &edytuj)
{
    // The chooser is made at the first use and kept, so UstawWybor can reach it while it is open.
    // It has both a Qt parent and a unique_ptr; the member is destroyed before the QWidget base,
    // and the dialog then leaves the parent's list of children, so it is deleted once.
    if (!m_wybor) {
        m_wybor = std::make_unique<TfKorStMagWybPozTow>(m_modul->Sesja(), this);
        // Issues list only goods on stock.
        m_wybor->SetAllowPozTowStanGlobZero(m_modul->Przyjecie());
    }
    // A scanned article comes in here and is selected before the chooser opens.
    if (PozTowID)
        m_wybor->SetPozTowID(PozTowID);
    const bool ok = pokaz(*m_wybor) == QDialog::Accepted;
    edytuj = false;
    return ok ? m_wybor->PozTowID() : 0;
}

bool TfPrzesPozTow::WpiszPrzyczyne(QString &tekst)
{
    fuel::TfKorStMagPrzyczyna d(tekst, this);
    if (pokaz(d) != QDialog::Accepted)
        return false;
    // The caller's text changes only after acceptance.
    tekst = d.Tekst();
    return true;
}

void TfPrzesPozTow::UstawWybor(qint32 PozTowID)
{
    // Called for a code scanned while the chooser is open; before its first use there is nothing
    // to select in.
    if (m_wybor)
        m_wybor->SetPozTowID(PozTowID);
}

bool TfPrzesPozTow::EdytujCeny(TKorStMagCenyDane &dane)
{
    // The price dialog is also run through pokaz(), so a replaced PokazDialog covers it too.
    return PokazCenyKorekty(m_modul->Sesja(), dane, this, [this](QDialog &d) { return pokaz(d); });
}

bool TfPrzesPozTow::EdytujPozycje(TPrzesPozTowDane &d)
{
    TfPrzesPozTowEd dlg(d, this);
    // A cancelled dialog leaves d as it was, and the module then drops the new position or keeps
    // the edited one unchanged.
    if (pokaz(dlg) != QDialog::Accepted)
        return false;
    dlg.Pobierz(d);
    return true;
}

void TfPrzesPozTow::Informacja(const QString &text, const QString &caption)
{
    // The caption decides the icon: anything other than "Informacja", such as "Ostrzeżenie" or
    // "Błąd", is shown as a warning.
    const Prompt::Icon i = caption == QLatin1String("Informacja") ? Prompt::Information : Prompt::Warning;
    prompt().message(this, i, caption, text, Prompt::Ok);
}

bool TfPrzesPozTow::Pytanie(const QString &text, const QString &caption)
{
    // Any answer but Yes counts as a refusal.
    return prompt().message(this, Prompt::Question, caption, text, Prompt::Yes | Prompt::No) == Prompt::Yes;
}

// Rebuilds the whole grid and both totals from the module, so it has to follow each change to the
// list. QTableWidget owns its items and deletes the old one when setItem replaces it.
void TfPrzesPozTow::Odswiez()
{
    const TKorPozycje &p = m_modul->Pozycje();
    const bool ceny = cenyWidoczne();
    grid->setRowCount(p.Count());
    Currency wartZak, wartSprz;
    for (int i = 0; i < p.Count(); ++i) {
        const TKorPoz &x = p.At(i);
        // The moved quantity without its sign: a stock of 10 that is to be 7 shows 3, and so does
        // one of 7 that is to be 10.
        const Currency ilosc = x.Rec.Jest > x.Rec.MaByc ? x.Rec.Jest - x.Rec.MaByc : x.Rec.MaByc - x.Rec.Jest;
        // Grosze to złoty: 1234 gives 12.34, and 3 pieces are then worth 37.02.
        const Currency cenaSprz = Currency::fromRatio(__int128(x.Rec.CenaSprzPN) * Currency::kScale, 100);
        const Currency wartosc = cenaSprz.multipliedBy(ilosc, 2);
        wartZak += x.ZakupNetto;
        wartSprz += wartosc;
        grid->setItem(i, 0, komorkaTylkoDoOdczytu(x.Rec.Nazwa));
        grid->setItem(i, 1, komorkaTylkoDoOdczytu(formatCurrency(ilosc, maskaIlosci(x.Rec.DecNum)), true));
        if (ceny) {
            const Currency cenaZak = Currency::fromRatio(__int128(x.Rec.CenaZakPN) * Currency::kScale, 100);
            grid->setItem(i, 2, komorkaTylkoDoOdczytu(formatCurrency(cenaSprz, QStringLiteral(",0.00")), true));
            grid->setItem(i, 3, komorkaTylkoDoOdczytu(formatCurrency(wartosc, QStringLiteral(",0.00")), true));
            grid->setItem(i, 4, komorkaTylkoDoOdczytu(formatCurrency(cenaZak, QStringLiteral(",0.00")), true));
            grid->setItem(i, 5, komorkaTylkoDoOdczytu(formatCurrency(x.ZakupNetto, QStringLiteral(",0.0000")), true));
        }
    }
    lWartZak->setText(QStringLiteral("Wart. zak. netto: ") + formatCurrency(wartZak, QStringLiteral(",0.0000"))
                      + QStringLiteral(" zł"));
    lWartSprz->setText(QStringLiteral("Wart. sprz. brutto: ") + formatCurrency(wartSprz, QStringLiteral(",0.00"))
                       + QStringLiteral(" zł"));
}

void TfPrzesPozTow::closeEvent(QCloseEvent *event)
{
    // The question is put only for positions not yet saved; an empty list or a confirmed document
    // closes at once. A refusal ignores the event, and the window stays open with its list.
    if (!m_zapisane && !m_modul->Pozycje().IsEmpty()
        && !Pytanie(QStringLiteral("Czy chcesz zrezygnować z wprowadzonych danych?"), QStringLiteral("Pytanie"))) {
        event->ignore();
        return;
    }
    // Reached only once the close is certain, since the list is lost here.
    m_modul->NowaListaPozycji();
    m_modul->Zamknij();
    event->accept();
}

} // namespace vask::warehouse
