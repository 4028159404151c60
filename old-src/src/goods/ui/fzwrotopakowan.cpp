/*
 * Lets the user build a return of packaging in memory and issue its documents. The current row of
 * the packaging table sets the price, Dodaj passes it with the quantity to m_pozycje, and each
 * change there is followed by PokazPozycje, which redraws the lower table and the total. Nothing
 * is written to the database until Wystaw hands the positions to m_zwrot. Table rows are used as
 * direct indexes into m_opakowania and m_pozycje, so a table must be refilled whenever its list
 * changes. The opener at the end makes the window together with the engines it works on.
 */
#include "goods/ui/fzwrotopakowan.h"

#include "core/ui/actionopeners.h"
#include "core/ui/numericeditlogic.h"
#include "core/ui/tablegrid.h"
#include "db/session/mainodac.h"
#include "core/ui/prompt.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>

#include <exception>

namespace vask::goods {

namespace {

QString kwota(Currency c, const QString &mask = QStringLiteral(",0.00"))
{
    return numtext::formatCurrency(c, mask);
}

} // namespace

TFZwrotOpakowanEdit::TFZwrotOpakowanEdit(QWidget *parent) : TFVxlEditForm(parent)
{
    setWindowTitle(QStringLiteral("Zwrot opakowań - edycja"));
    resize(300, 140);
    auto *layout = new QHBoxLayout(paEdit);
    auto *l = new QLabel(QStringLiteral("&Ilosc"), paEdit);
    edIlosc = new QSpinBox(paEdit);
    edIlosc->setRange(0, 999999);
    l->setBuddy(edIlosc);
    layout->addWidget(l);
    layout->addWidget(edIlosc, 1);
    bOK->setText(QStringLiteral("&Zatwierdz"));
    // The click must reach Zatwierdz alone. With accept still connected, an unchanged quantity
    // would also close the dialog as accepted.
    disconnect(bOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(bOK, &QPushButton::clicked, this, &TFZwrotOpakowanEdit::Zatwierdz);
}

qint32 TFZwrotOpakowanEdit::Ilosc() const
{
    return edIlosc->value();
}

void TFZwrotOpakowanEdit::SetIlosc(qint32 value)
{
    // Remembers the starting quantity for the comparison in Zatwierdz, so this has to run before
    // the dialog is shown. Without it the comparison is with 0.
    m_start = value;
    edIlosc->setValue(value);
}

void TFZwrotOpakowanEdit::Zatwierdz()
{
    // Opened with 5 and left at 5, the dialog is rejected and Edytuj changes nothing; set to 7, it
    // is accepted and the position is recalculated.
    if (Ilosc() != m_start)
        accept();
    else
        reject();
}

TFZwrotOpakowan::TFZwrotOpakowan(QSqlDatabase session, purchases::TdmDokPrzych &dokPrzych, cash::TdmKPKW &kpkw,
                                 QWidget *parent)
    : QWidget(parent), m_zwrot(std::move(session), dokPrzych, kpkw)
{
    // Closing deletes the object, so it has to be created with new and no pointer to it may be
    // used after the close.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Zwrot opakowań"));
    resize(760, 560);
    PokazDialog = [](TFZwrotOpakowanEdit &d) { return d.exec(); };

    dbgPozTow = SiatkaWierszy(this, {QStringLiteral("Nazwa"), QStringLiteral("Indeks towarowy"), QStringLiteral("Cena sprzedaży")});
    edIlosc = new QSpinBox(this);
    edIlosc->setRange(0, 999999);
    edIlosc->setValue(1);
    edCena = new QLineEdit(this);
    edCena->setReadOnly(true);
    edWartosc = new QLineEdit(this);
    edWartosc->setReadOnly(true);
    dbgPozycje = SiatkaWierszy(this, {QStringLiteral("Nazwa"), QStringLiteral("Ilość"), QStringLiteral("Cena sprzedaży"),
                               QStringLiteral("Kwota")});
    lDoWydania = new QLabel(this);

    auto *pola = new QGridLayout;
    auto *lIlosc = new QLabel(QStringLiteral("&Ilosc"), this);
    lIlosc->setBuddy(edIlosc);
    pola->addWidget(lIlosc, 0, 0);
    pola->addWidget(edIlosc, 0, 1);
    pola->addWidget(new QLabel(QStringLiteral("Cena"), this), 0, 2);
    pola->addWidget(edCena, 0, 3);
    pola->addWidget(new QLabel(QStringLiteral("Wartość"), this), 0, 4);
    pola->addWidget(edWartosc, 0, 5);

    auto *przyciski = new QHBoxLayout;
    bDodaj = new QPushButton(QStringLiteral("F5  &Dodaj"), this);
    bEdytuj = new QPushButton(QStringLiteral("F4  &Edytuj"), this);
    bUsun = new QPushButton(QStringLiteral("F8  &Usuń"), this);
    bWystaw = new QPushButton(QStringLiteral("F10  &Wystaw dok"), this);
    bZamknij = new QPushButton(QStringLiteral("&Zamknij"), this);
    for (QPushButton *b : {bDodaj, bEdytuj, bUsun, bWystaw, bZamknij})
        przyciski->addWidget(b);
    auto *suma = new QHBoxLayout;
    suma->addStretch(1);
    suma->addWidget(new QLabel(QStringLiteral("Do wydania"), this));
    suma->addWidget(lDoWydania);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(dbgPozTow, 1);
    layout->addLayout(pola);
    layout->addWidget(dbgPozycje, 1);
    layout->addLayout(suma);
    layout->addLayout(przyciski);

    connect(bDodaj, &QPushButton::clicked, this, &TFZwrotOpakowan::Dodaj);
    connect(bEdytuj, &QPushButton::clicked, this, &TFZwrotOpakowan::Edytuj);
    connect(bUsun, &QPushButton::clicked, this, &TFZwrotOpakowan::Usun);
    connect(bWystaw, &QPushButton::clicked, this, &TFZwrotOpakowan::Wystaw);
    connect(bZamknij, &QPushButton::clicked, this, &QWidget::close);
    const std::pair<Qt::Key, void (TFZwrotOpakowan::*)()> klawisze[] = {
        {Qt::Key_F5, &TFZwrotOpakowan::Dodaj},
        {Qt::Key_F4, &TFZwrotOpakowan::Edytuj},
        {Qt::Key_F8, &TFZwrotOpakowan::Usun},
        {Qt::Key_F10, &TFZwrotOpakowan::Wystaw},
    };
    for (const auto &[key, slot] : klawisze) {
        auto *s = new QShortcut(QKeySequence(key), this);
        // The keys work only while the focus is in this window or one of its children, so other
        // windows open beside it can use the same keys.
        s->setContext(Qt::WidgetWithChildrenShortcut);
        connect(s, &QShortcut::activated, this, slot);
    }
    // The signals are connected before the first load, which is why WczytajOpakowania blocks the
    // table while it fills it.
    connect(dbgPozTow, &QTableWidget::currentCellChanged, this, [this] { ZmianaOpakowania(); });
    connect(dbgPozTow, &QTableWidget::cellDoubleClicked, this, [this] { Dodaj(); });
    connect(edIlosc, &QSpinBox::valueChanged, this, [this] { PrzeliczWartosc(); });
    // Only these two widgets are watched, so Enter adds a position from the packaging table or the
    // quantity field but not from the table of positions.
    dbgPozTow->installEventFilter(this);
    edIlosc->installEventFilter(this);

    WczytajOpakowania();
    // Nothing is selected yet; the call is there to show the zero total.
    PokazPozycje(-1);
}

bool TFZwrotOpakowan::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            Dodaj();
            // The key is consumed here, so the table or the spin box doesn't handle the same Enter
            // again.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void TFZwrotOpakowan::Blad(const QString &caption, const QString &text)
{
    // The caption also picks the icon: exactly "Informacja" gives the information one, any other
    // text the critical one. A changed caption therefore changes the kind of message.
    prompt().message(this, caption == QStringLiteral("Informacja") ? Prompt::Information : Prompt::Critical,
                     caption, text, Prompt::Ok);
}

void TFZwrotOpakowan::WczytajOpakowania()
{
    try {
        m_opakowania = m_zwrot.Opakowania();
    } catch (const std::exception &e) {
        // After a failed read the window stays open with an empty table, and Dodaj then does
        // nothing because there is no current packaging.
        m_opakowania.clear();
        Blad(QStringLiteral("Błąd"), QString::fromUtf8(e.what()));
    }
    // Filling the table and setting the current cell would emit currentCellChanged while rows are
    // half filled. With signals blocked, the price and value are refreshed once, by the explicit
    // call at the end, which also zeroes them when the list is empty.
    const QSignalBlocker block(dbgPozTow);
    dbgPozTow->setRowCount(int(m_opakowania.size()));
    for (int r = 0; r < m_opakowania.size(); ++r) {
        dbgPozTow->setItem(r, 0, KomorkaSiatki(m_opakowania[r].Nazwa));
        dbgPozTow->setItem(r, 1, KomorkaSiatki(m_opakowania[r].IndTow));
        dbgPozTow->setItem(r, 2, KomorkaSiatki(kwota(m_opakowania[r].CenaSprzedazy), true));
    }
    if (!m_opakowania.isEmpty())
        dbgPozTow->setCurrentCell(0, 0);
    ZmianaOpakowania();
}

const TOpakowanie *TFZwrotOpakowan::BiezaceOpakowanie() const
{
    const int r = dbgPozTow->currentRow();
    // Gives null when no row is current or the list is empty, so callers must check. The pointer
    // leads into m_opakowania and is valid only until that list is changed.
    return r >= 0 && r < m_opakowania.size() ? &m_opakowania[r] : nullptr;
}

void TFZwrotOpakowan::ZmianaOpakowania()
{
    // A newly chosen packaging starts again from a quantity of 1. The spin box emits nothing when
    // it already holds 1, so the recalculation is called directly, and the blocker keeps it from
    // running twice in the other case.
    const QSignalBlocker block(edIlosc);
    edIlosc->setValue(1);
    PrzeliczWartosc();
}

void TFZwrotOpakowan::PrzeliczWartosc()
{
    const TOpakowanie *o = BiezaceOpakowanie();
    // With no current packaging the price counts as zero, so both fields show a zero amount
    // instead of the previous row's.
    const Currency cena = o ? o->CenaSprzedazy : Currency();
    edCena->setText(kwota(cena));
    edWartosc->setText(kwota(cena.multipliedBy(Currency::fromInt(edIlosc->value()))));
}

// Rebuilds the whole table from m_pozycje and then selects row 'biezacy'. A value outside the
// list, such as -1, leaves the selection as it is.
void TFZwrotOpakowan::PokazPozycje(int biezacy)
{
    const auto &lista = m_pozycje.Pozycje();
    dbgPozycje->setRowCount(int(lista.size()));
    for (int r = 0; r < lista.size(); ++r) {
        dbgPozycje->setItem(r, 0, KomorkaSiatki(lista[r].PozTowNazwa));
        dbgPozycje->setItem(r, 1, KomorkaSiatki(numtext::formatCurrency(Currency::fromInt(lista[r].Ilosc), QStringLiteral(",0")), true));
        dbgPozycje->setItem(r, 2, KomorkaSiatki(kwota(lista[r].CenaSprz), true));
        dbgPozycje->setItem(r, 3, KomorkaSiatki(kwota(lista[r].Wartosc), true));
    }
    if (biezacy >= 0 && biezacy < lista.size())
        dbgPozycje->setCurrentCell(biezacy, 0);
    lDoWydania->setText(kwota(m_pozycje.Razem()) + QStringLiteral(" zł"));
}

void TFZwrotOpakowan::Dodaj()
{
    const TOpakowanie *o = BiezaceOpakowanie();
    if (!o)
        return;
    int wiersz = -1;
    // The quantity field can't go below 0, so the negative case guards against other sources of
    // the number. A quantity of 0 is accepted and makes a position worth nothing.
    switch (m_pozycje.Dodaj(*o, edIlosc->value(), &wiersz)) {
    case TPozycjeZwrotu::Wynik::CenaZero:
        Blad(QStringLiteral("Informacja"), TPozycjeZwrotu::TekstCenaZero());
        return;
    case TPozycjeZwrotu::Wynik::UjemnaIlosc:
        Blad(QStringLiteral("Informacja"), QStringLiteral("Ilość nie może być ujemna !"));
        return;
    case TPozycjeZwrotu::Wynik::Dodano:
        break;
    }
    // The row may be an existing one: adding packaging already on the list enlarges its position,
    // and that position becomes the current one.
    PokazPozycje(wiersz);
}

void TFZwrotOpakowan::Edytuj()
{
    const int r = dbgPozycje->currentRow();
    if (r < 0 || r >= m_pozycje.Pozycje().size())
        return;
    TFZwrotOpakowanEdit dlg(this);
    dlg.SetIlosc(m_pozycje.Pozycje()[r].Ilosc);
    if (PokazDialog(dlg) != QDialog::Accepted)
        return;
    // The result needs no check: the row was tested above and the dialog's spin box can't return a
    // negative number.
    m_pozycje.ZmienIlosc(r, dlg.Ilosc());
    PokazPozycje(r);
}

void TFZwrotOpakowan::Usun()
{
    const int r = dbgPozycje->currentRow();
    if (r < 0 || r >= m_pozycje.Pozycje().size())
        return;
    m_pozycje.Usun(r);
    // Keeps the selection at the same place, or on the new last row. Removing row 2 of 0..2 leaves
    // two rows and selects min(2, 1) = 1; removing the only row gives -1 and selects nothing.
    PokazPozycje(std::min(r, int(m_pozycje.Pozycje().size()) - 1));
}

void TFZwrotOpakowan::Wystaw()
{
    try {
        m_zwrot.WystawDok(m_pozycje.Pozycje());
    } catch (const EZwrotOpakowan &e) {
        // EZwrotOpakowan is itself a std::exception, so it must be caught first; otherwise a
        // refusal would be shown as an error.
        Blad(QStringLiteral("Informacja"), QString::fromUtf8(e.what()));
        return;
    } catch (const std::exception &e) {
        Blad(QStringLiteral("Błąd"), QString::fromUtf8(e.what()));
        return;
    }
    // Reached only after success, as both handlers return. Clearing the positions keeps a second
    // F10 from issuing the same return again.
    m_pozycje.Wyczysc();
    PokazPozycje(-1);
}

namespace {

// The window with the engines it was opened with.
class TFZwrotOpakowanOkno : public TFZwrotOpakowan
{
public:
    // The base class is built before the members, so the engines are dereferenced while the
    // parameters still own them and only then moved. The objects themselves don't move, so the
    // references held by the base stay valid. Both pointers must be non-null.
    TFZwrotOpakowanOkno(std::unique_ptr<purchases::TdmDokPrzych> dokPrzych, std::unique_ptr<cash::TdmKPKW> kpkw,
                        QWidget *parent)
        : TFZwrotOpakowan(db::dmMainODAC ? db::dmMainODAC->GetSession() : QSqlDatabase(), *dokPrzych, *kpkw, parent),
          m_dokPrzych(std::move(dokPrzych)), m_kpkw(std::move(kpkw))
    {
    }

private:
    std::unique_ptr<purchases::TdmDokPrzych> m_dokPrzych;
    std::unique_ptr<cash::TdmKPKW> m_kpkw;
};

} // namespace

void RegisterZwrotOpakowanOpeners(ActionOpeners &openers, TDokPrzychFactory dokPrzych, TKPKWFactory kpkw)
{
    // The factories are captured by copy, because the opener is called long after this function
    // has returned.
    openers.Register(QStringLiteral("acOpakowaniaZwrotne"), [dokPrzych, kpkw](ActionCall &call) {
        OpenWindowOnce(call, [&](QWidget *parent) -> QObject * {
            auto pz = dokPrzych();
            auto kw = kpkw();
            // If either engine can't be made, no window is opened and the unique_ptr frees the one
            // that was.
            if (!pz || !kw)
                return nullptr;
            return new TFZwrotOpakowanOkno(std::move(pz), std::move(kw), parent);
        });
    });
}

} // namespace vask::goods
