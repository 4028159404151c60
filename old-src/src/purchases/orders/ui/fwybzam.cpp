/*
 * Shows the orders in an upper grid and the lines of the current one in a lower grid, and lets the
 * user cancel, export, print or start an order. Odswiez loads the headers into m_wiersze and
 * pokazPozycje loads the lines into m_pozycje; grid row r shows element r of its vector, and the
 * actions find their order through that match. A change of row reloads the lines, and a change of
 * the cancelled-orders box reloads both grids. Creating and printing are left to callbacks set
 * from outside.
 */
#include "purchases/orders/ui/fwybzam.h"

#include "core/settings/regaccess.h"
#include "core/ui/numericeditlogic.h"
#include "core/ui/prompt.h"
#include "core/ui/tablegrid.h"
#include "invoicing/elekdost.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace vask::purchases {

namespace {

QString kwota(Currency c)
{
    return numtext::formatCurrency(c, QStringLiteral(",0.00"));
}

// Shared by the actions that may throw, so a failed query ends in a message and doesn't leave a Qt
// slot as an exception.
void bladZapytania(QWidget *w, const std::exception &e)
{
    prompt().message(w, Prompt::Critical, QStringLiteral("Błąd"), QString::fromUtf8(e.what()), Prompt::Ok);
}

} // namespace

TFWybZam::TFWybZam(const TSrodowiskoZamowien &env, TRegAccess *global, QWidget *parent)
    : QWidget(parent), m_env(env), m_global(global)
{
    setWindowTitle(QStringLiteral("Zamówienia - Przegląd"));
    setAttribute(Qt::WA_DeleteOnClose);
    resize(900, 600);
    auto *l = new QVBoxLayout(this);
    // The order of the titles must match the column numbers used in Odswiez, and those of the
    // lower grid the numbers in pokazPozycje.
    grNaglowki = SiatkaWierszy(this, {QStringLiteral("Nr dok."), QStringLiteral("Data wyst."), QStringLiteral("Data real."),
                                      QStringLiteral("Stan "), QStringLiteral("Wartość zam."), QStringLiteral("Dostawca")});
    grNaglowki->horizontalHeader()->setStretchLastSection(true);
    grPozycje = SiatkaWierszy(this, {QStringLiteral("Nazwa towaru"), QStringLiteral("Ilość"),
                                     QStringLiteral("Cena zak netto"), QStringLiteral("Jed. zak"), QStringLiteral("Kod dost.")});
    grPozycje->horizontalHeader()->setStretchLastSection(true);
    cbAnulowane = new QCheckBox(QStringLiteral("Pokaż również dokumenty anulowane"), this);
    l->addWidget(cbAnulowane);
    l->addWidget(grNaglowki, 3);
    l->addWidget(grPozycje, 2);
    auto *p = new QHBoxLayout;
    bNowe = new QPushButton(QStringLiteral("Nowe zamówienie"), this);
    bDrukuj = new QPushButton(QStringLiteral("Drukuj"), this);
    bAnuluj = new QPushButton(QStringLiteral("Anuluj Zamówienie"), this);
    bEksport = new QPushButton(QStringLiteral("Eksport zamówienia"), this);
    bZamknij = new QPushButton(QStringLiteral("Zamknij"), this);
    p->addWidget(bNowe);
    p->addWidget(bDrukuj);
    p->addWidget(bAnuluj);
    p->addWidget(bEksport);
    p->addStretch();
    p->addWidget(bZamknij);
    l->addLayout(p);
    WybierzPlik = [this](const QString &folder, const QString &nazwa) -> std::optional<QString> {
        // Folder and name are joined as they stand, so the folder must end with its own separator.
        QFileDialog d(this, QString(), folder + nazwa, QStringLiteral("Plik CSV (arkusz kalkulacyjny) (*.csv)"));
        d.setAcceptMode(QFileDialog::AcceptSave);
        // Adds "csv" when the user types a name without an extension.
        d.setDefaultSuffix(QStringLiteral("csv"));
        if (d.exec() != QDialog::Accepted || d.selectedFiles().isEmpty())
            return std::nullopt;
        return d.selectedFiles().front();
    };
    connect(cbAnulowane, &QCheckBox::toggled, this, &TFWybZam::Odswiez);
    connect(grNaglowki, &QTableWidget::currentCellChanged, this, [this](int r, int, int pr, int) {
        // Moving between cells of the same row also sends this signal; the test avoids querying
        // the same lines again.
        if (r != pr)
            pokazPozycje();
    });
    connect(bNowe, &QPushButton::clicked, this, &TFWybZam::Nowe);
    connect(bDrukuj, &QPushButton::clicked, this, &TFWybZam::Drukuj);
    connect(bAnuluj, &QPushButton::clicked, this, &TFWybZam::Anuluj);
    connect(bEksport, &QPushButton::clicked, this, &TFWybZam::Eksportuj);
    connect(bZamknij, &QPushButton::clicked, this, &QWidget::close);
    // Must come last: it uses both grids and the checkbox created above.
    Odswiez();
}

// Gives a pointer into m_wiersze, or null when no row is current. The next Odswiez replaces the
// vector's contents, so the pointer must not be used after it.
const TWierszZamowienia *TFWybZam::biezacy() const
{
    const int r = grNaglowki->currentRow();
    return r >= 0 && r < int(m_wiersze.size()) ? &m_wiersze[size_t(r)] : nullptr;
}

// 0 stands for no current order, and the callers test for it.
qint32 TFWybZam::ZamowienieID() const
{
    const TWierszZamowienia *w = biezacy();
    return w ? w->ID : 0;
}

void TFWybZam::Odswiez()
{
    // Read before the load, because the current row still refers to the old list.
    const qint32 byl = ZamowienieID();
    try {
        m_wiersze = WierszeZamowien(m_env.Sesja, cbAnulowane->isChecked());
    } catch (const std::exception &e) {
        // Dropping the old rows keeps the grid from showing data that could not be refreshed; both
        // grids end up empty.
        m_wiersze.clear();
        bladZapytania(this, e);
    }
    // Filling the grid and setting its current cell would otherwise trigger pokazPozycje part-way;
    // it is called once at the end instead.
    const QSignalBlocker blok(grNaglowki);
    grNaglowki->setRowCount(int(m_wiersze.size()));
    // The first row is the fallback and -1 means an empty list. If order 57 was current and is now
    // in row 3, biez becomes 3; if it has dropped out of the list, it stays 0.
    int biez = m_wiersze.empty() ? -1 : 0;
    for (int r = 0; r < int(m_wiersze.size()); ++r) {
        const TWierszZamowienia &w = m_wiersze[size_t(r)];
        grNaglowki->setItem(r, 0, KomorkaSiatki(w.NrDok));
        grNaglowki->setItem(r, 1, KomorkaSiatki(w.DataWyst.toString(QStringLiteral("yyyy-MM-dd hh:mm"))));
        grNaglowki->setItem(r, 2, KomorkaSiatki(w.DataReal.toString(QStringLiteral("yyyy-MM-dd"))));
        grNaglowki->setItem(r, 3, KomorkaSiatki(w.StanTekst));
        grNaglowki->setItem(r, 4, KomorkaSiatki(kwota(w.Wartosc), true));
        grNaglowki->setItem(r, 5, KomorkaSiatki(w.Dostawca));
        if (w.ID == byl)
            biez = r;
    }
    grNaglowki->setCurrentCell(biez, 0);
    grNaglowki->resizeColumnsToContents();
    pokazPozycje();
}

void TFWybZam::pokazPozycje()
{
    // Cleared first, so with no current order or after a failed query the lower grid is empty and
    // doesn't keep another order's lines.
    m_pozycje.clear();
    if (const qint32 id = ZamowienieID()) {
        try {
            m_pozycje = PozycjeZamowienia(m_env.Sesja, id);
        } catch (const std::exception &e) {
            bladZapytania(this, e);
        }
    }
    grPozycje->setRowCount(int(m_pozycje.size()));
    for (int r = 0; r < int(m_pozycje.size()); ++r) {
        const TWierszPozycjiZamowienia &p = m_pozycje[size_t(r)];
        grPozycje->setItem(r, 0, KomorkaSiatki(p.Nazwa));
        grPozycje->setItem(r, 1, KomorkaSiatki(numtext::formatQuantity(p.Ilosc), true));
        grPozycje->setItem(r, 2, KomorkaSiatki(kwota(p.Cena), true));
        grPozycje->setItem(r, 3, KomorkaSiatki(p.JedZak));
        grPozycje->setItem(r, 4, KomorkaSiatki(p.KodDost));
    }
    grPozycje->resizeColumnsToContents();
}

void TFWybZam::Anuluj()
{
    const TWierszZamowienia *w = biezacy();
    // The separate test of the state refuses an order that is already cancelled, whatever
    // MoznaAnulowac answers for it.
    if (!w || !MoznaAnulowac(w->Stan) || w->Stan == sales::StanZamowienia::Anulowane)
        return;
    if (prompt().messageWithDefault(this, Prompt::Question, QStringLiteral("Pytanie"),
                                    QStringLiteral("Anulować Zamówienie nr ") + w->NrDok + QStringLiteral(" ?"),
                                    Prompt::Yes | Prompt::No, Prompt::No)
        != Prompt::Yes)
        return;
    try {
        AnulujZamowienie(m_env, w->ID);
    } catch (const std::exception &e) {
        bladZapytania(this, e);
    }
    // Runs after a failure too, so the grid shows what the database now holds. The pointer w is
    // invalid from here on.
    Odswiez();
}

// Works on the lines already loaded for the current order, without a new query; an order with no
// lines is not exported.
void TFWybZam::Eksportuj()
{
    const TWierszZamowienia *w = biezacy();
    if (!w || m_pozycje.empty())
        return;
    QList<TPozycjaEksportu> dane;
    for (const TWierszPozycjiZamowienia &p : m_pozycje) {
        TPozycjaEksportu e;
        e.NazwaPozTow = p.Nazwa;
        e.KodDost = p.KodDost;
        e.ilosc = p.Ilosc;
        e.EAN = p.EAN;
        e.CenaPoz = p.Cena;
        e.VAT = p.Vat;
        e.SWW = p.SWW;
        e.NazwaJed = p.JedZak;
        e.IndTow = p.Indeks;
        e.CentralaID = p.CentralaID;
        dane << e;
    }
    TElekDostEksport eksport(m_global, m_env.Zegar->now());
    QStringList linie;
    QString folder;
    // A false result only brings up the warning about missing barcodes; the export goes on with
    // the lines it produced.
    if (!eksport.ElektronicznaDostawa_Export(dane, linie, folder))
        prompt().message(this, Prompt::Warning, QStringLiteral("Ostrzeżenie"),
                         QStringLiteral("Niektóre produkty nie posiadają przydzielonego kodu kreskowego, a tym samym nie "
                                        "będą mogły być obsługiwane poprzez Dostawę Elektroniczną."),
                         Prompt::Ok);
    // Without global settings the station is empty and the file name is prepared from the number
    // and date alone.
    const QString stacja = m_global ? m_global->ReadString(QStringLiteral("DoCentrali"), QStringLiteral("StacjaID"), QString())
                                    : QString();
    const QString nazwa = eksport.Zamowienia_PrzygotujNazwePliku(w->NrDok, w->DataWyst.toString(QStringLiteral("yyyy-MM-dd")),
                                                                 stacja);
    // The callback must be set, since calling an empty std::function throws. No path means the
    // user gave up, and nothing is written.
    const std::optional<QString> plik = WybierzPlik(folder, nazwa);
    if (!plik)
        return;
    QString blad;
    if (!TElekDostEksport::ZapiszPlikEksportu(*plik, linie, &blad))
        prompt().message(this, Prompt::Critical, QStringLiteral("Błąd"), blad, Prompt::Ok);
}

// Doesn't reload the list itself after the callback returns.
void TFWybZam::Nowe()
{
    if (!NoweZamowienie)
        return;
    try {
        NoweZamowienie();
    } catch (const std::exception &e) {
        bladZapytania(this, e);
    }
}

void TFWybZam::Drukuj()
{
    const qint32 id = ZamowienieID();
    // An ID of 0 or an unset callback ends the action silently.
    if (!id || !DrukujZamowienie)
        return;
    const int kod = DrukujZamowienie(id);
    if (kod != 0)
        prompt().message(this, Prompt::Warning, QStringLiteral("Błąd wydruku"),
                         QStringLiteral("Wystąpił błąd wydruku %1.").arg(kod), Prompt::Ok);
}

void TFWybZam::closeEvent(QCloseEvent *event)
{
    // A disabled window can still be asked to close by the window system. Ignoring the event keeps
    // it alive, as closing would also delete it.
    if (!isEnabled()) {
        event->ignore();
        return;
    }
    QWidget::closeEvent(event);
}

} // namespace vask::purchases
