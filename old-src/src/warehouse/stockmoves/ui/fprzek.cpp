/*
 * Lets the user move a quantity of one article, the source, to another, the target. The window
 * keeps little itself: choices and quantities go to m_control, and the labels are filled back from
 * the control's positions. The control in turn calls this object for messages, questions and
 * refreshing, so it is attached in the constructor and closed in the destructor. The flag
 * m_ustawia marks changes the code makes to the quantity field, so that they are not taken for
 * typing.
 */
#include "warehouse/stockmoves/ui/fprzek.h"

#include "core/ui/fwaitingwindow.h"
#include "core/ui/numericeditlogic.h"
#include "core/ui/prompt.h"
#include "db/sql/sqlquery.h"
#include "warehouse/stockmoves/ui/fkorstmag.h"
#include "warehouse/stockmoves/ui/komorki.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>

namespace vask::warehouse {

using numtext::formatCurrency;

TFPrzek::TFPrzek(std::unique_ptr<TModPrzeklasyfikowanie> control, QWidget *parent)
    : QWidget(parent), m_control(std::move(control))
{
    setWindowTitle(QStringLiteral("Przeklasyfikowanie asortymentu"));
    // The control keeps calling back into this window, which therefore has to outlive its use; the
    // destructor calls Zamknij for that reason.
    m_control->SetUI(this);
    auto *l = new QVBoxLayout(this);
    // Builds one article box, used for both source and target. The label pointers are taken by
    // reference, so the call fills in the members that pokazZrodlo and pokazCel write to later.
    const auto strona = [&](const QString &tytul, QLabel *&nazwa, QLabel *&stan, auto slot) {
        auto *g = new QGroupBox(this);
        auto *f = new QGridLayout(g);
        auto *b = new QPushButton(QStringLiteral("..."), g);
        b->setMaximumWidth(32);
        connect(b, &QPushButton::clicked, this, slot);
        auto *t = new QLabel(tytul, g);
        t->setBuddy(b);
        nazwa = new QLabel(g);
        nazwa->setFrameShape(QFrame::StyledPanel);
        nazwa->setMinimumWidth(320);
        stan = new QLabel(g);
        stan->setFrameShape(QFrame::StyledPanel);
        stan->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        stan->setMinimumWidth(100);
        f->addWidget(t, 0, 0, 1, 3);
        f->addWidget(nazwa, 1, 0);
        f->addWidget(b, 1, 1);
        f->addWidget(new QLabel(QStringLiteral("Stan magazynowy"), g), 0, 2);
        f->addWidget(stan, 1, 2);
        l->addWidget(g);
    };
    strona(QStringLiteral("A&sortyment źródłowy"), lZrodlo, lZrodloStan, [this] { WybierzZrodlo(); });
    auto *f = new QFormLayout;
    cbKod = new QComboBox(this);
    auto *lk = new QLabel(QStringLiteral("&Kod kreskowy dla asortymentu docelowego"), this);
    lk->setBuddy(cbKod);
    f->addRow(lk, cbKod);
    edIlosc = new QSpinBox(this);
    // With a range of 0 to 0 nothing can be entered until pokazZrodlo sets the limit from the
    // chosen source.
    edIlosc->setRange(0, 0);
    edIlosc->setEnabled(false);
    auto *li = new QLabel(QStringLiteral("&Ilość asortymentu źródłowego do przeklasyfikowania "), this);
    li->setBuddy(edIlosc);
    f->addRow(li, edIlosc);
    l->addLayout(f);
    strona(QStringLiteral("Asortyment &docelowy"), lCel, lCelStan, [this] { WybierzCel(); });
    l->addWidget(new QLabel(QStringLiteral("Kody Kreskowe"), this));
    gKody = new QTableWidget(0, 1, this);
    gKody->setHorizontalHeaderLabels({QStringLiteral("Kod kreskowy")});
    gKody->horizontalHeader()->setStretchLastSection(true);
    gKody->verticalHeader()->hide();
    gKody->setMaximumHeight(120);
    l->addWidget(gKody);
    auto *fn = new QFormLayout;
    edNrDecyzji = new QLineEdit(this);
    auto *ln = new QLabel(QStringLiteral("&Nr decyzji protokołu"), this);
    ln->setBuddy(edNrDecyzji);
    fn->addRow(ln, edNrDecyzji);
    l->addLayout(fn);
    auto *akcje = new QHBoxLayout;
    akcje->addStretch();
    auto *bOk = new QPushButton(QStringLiteral("&Zatwierdz"), this);
    auto *bAnuluj = new QPushButton(QStringLiteral("&Anuluj"), this);
    connect(bOk, &QPushButton::clicked, this, [this] { Zatwierdz(); });
    connect(bAnuluj, &QPushButton::clicked, this, &QWidget::close);
    akcje->addWidget(bOk);
    akcje->addWidget(bAnuluj);
    l->addLayout(akcje);
    // The activated signal comes only from the user's choice, so refilling the combo in
    // WybierzZrodlo does not overwrite KodKreskID.
    connect(cbKod, &QComboBox::activated, this, [this](int i) { m_control->KodKreskID = cbKod->itemData(i).toInt(); });
    // UstawIlosc may answer with a different quantity than the one typed, and the field then shows
    // that answer. If 7 comes back as 5, setValue(5) emits valueChanged again, and the flag ends
    // that second call at once.
    connect(edIlosc, &QSpinBox::valueChanged, this, [this](int v) {
        if (m_ustawia)
            return;
        m_ustawia = true;
        edIlosc->setValue(m_control->UstawIlosc(Currency::fromInt(v)));
        m_ustawia = false;
    });
    resize(620, 480);
}

// Runs before the members are destroyed, so the control can still reach a working window while it
// closes.
TFPrzek::~TFPrzek()
{
    m_control->Zamknij();
}

// Returns the chosen article's id, or 0 when the dialog is cancelled. 'Wybor', when set, replaces
// the dialog altogether.
qint32 TFPrzek::wybierz(int strona, qint32 zapamietany)
{
    if (Wybor)
        return Wybor(strona, zapamietany);
    // One chooser serves both sides and is made on first use. It is a child of this window and
    // also owned by m_wybor; members go before Qt deletes the children, so it is deleted once.
    if (!m_wybor)
        m_wybor = std::make_unique<TfKorStMagWybPozTow>(m_control->Sesja(), this);
    // The stock filter is set only when the side changes, so opening the same side again leaves
    // the chooser as it was.
    if (m_stronaWyboru != strona) {
        // Only articles in stock for the source, all for the target.
        m_wybor->SetAllowPozTowStanGlobZero(strona == TModPrzeklasyfikowanie::Cel);
        m_stronaWyboru = strona;
    }
    if (zapamietany)
        m_wybor->SetPozTowID(zapamietany);
    return m_wybor->exec() == QDialog::Accepted ? m_wybor->PozTowID() : 0;
}

void TFPrzek::WybierzZrodlo()
{
    const qint32 t = wybierz(TModPrzeklasyfikowanie::Zrodlo, m_control->ZrodloID());
    // Read before WybierzArtykul, which can replace the source; afterwards the old id could no
    // longer be compared.
    const qint32 poprzedni = m_control->ZrodloID();
    if (!m_control->WybierzArtykul(m_control->Ilosc(), TModPrzeklasyfikowanie::Zrodlo, t))
        return;
    // The barcode list is rebuilt only for a different article, so choosing the same one again
    // keeps the selected code.
    if (poprzedni != t) {
        bool tylkoGlowny = false;
        cbKod->clear();
        for (const TKodPrzek &k : m_control->KodyZrodla(tylkoGlowny))
            cbKod->addItem(k.Kod, k.ID);
        // A code missing from the list gives -1, which leaves the combo with no selection.
        const int i = cbKod->findData(m_control->KodKreskID);
        cbKod->setCurrentIndex(i);
        edIlosc->setEnabled(!tylkoGlowny);
    } else {
        edIlosc->setEnabled(true);
    }
    pokazZrodlo();
}

// Sets the target and lists its barcodes. When the control rejects the choice, labels, codes and
// quantity stay as they were.
void TFPrzek::WybierzCel()
{
    const qint32 t = wybierz(TModPrzeklasyfikowanie::Cel, m_control->CelID());
    if (!m_control->WybierzArtykul(m_control->Ilosc(), TModPrzeklasyfikowanie::Cel, t))
        return;
    pokazCel();
    // Cleared before the query, so a failed one leaves an empty list and not the previous target's
    // codes.
    gKody->setRowCount(0);
    db::SqlQuery q(m_control->Sesja(), QStringLiteral("select kodkresk from kodkreskowy where tableid = 2 and "
                                                      "recid = :id order by id"));
    q.bind(QStringLiteral(":id"), t);
    if (q.exec())
        while (q.next()) {
            gKody->insertRow(gKody->rowCount());
            gKody->setItem(gKody->rowCount() - 1, 0, komorkaTylkoDoOdczytu(q.text(QStringLiteral("kodkresk"))));
        }
    edIlosc->setEnabled(true);
    m_ustawia = true;
    edIlosc->setValue(0); // the positions keep the previous quantity until a new one is typed
    m_ustawia = false;
}

// Shows the source's name and stock and sets the quantity limit; without a source position it
// changes nothing.
void TFPrzek::pokazZrodlo()
{
    const int i = m_control->Pozycje().IndexLp(TModPrzeklasyfikowanie::Zrodlo);
    if (i < 0)
        return;
    const TRecKorPoz &r = m_control->Pozycje().At(i).Rec;
    lZrodlo->setText(r.Nazwa);
    lZrodloStan->setText(formatCurrency(r.Jest, QStringLiteral(",0.0000")));
    // Narrowing the range can cut the shown value and emit valueChanged; the flag keeps that from
    // reaching UstawIlosc.
    m_ustawia = true;
    // The field takes whole units, so the fraction of the maximum is dropped: 12.75 gives a limit
    // of 12.
    edIlosc->setRange(0, int(m_control->MaksIlosc().raw() / Currency::kScale));
    m_ustawia = false;
}

void TFPrzek::pokazCel()
{
    const int i = m_control->Pozycje().IndexLp(TModPrzeklasyfikowanie::Cel);
    if (i < 0)
        return;
    const TRecKorPoz &r = m_control->Pozycje().At(i).Rec;
    lCel->setText(r.Nazwa);
    lCelStan->setText(formatCurrency(r.Jest, QStringLiteral(",0.0000")));
}

// The window closes only when the control reports success; otherwise it stays open with the
// entered data.
void TFPrzek::Zatwierdz()
{
    if (m_control->ZatwierdzPrzek(edNrDecyzji->text()))
        close();
}

void TFPrzek::Informacja(const QString &text, const QString &caption)
{
    prompt().message(this, caption == QLatin1String("Błąd") ? Prompt::Critical : Prompt::Information, caption, text,
                     Prompt::Ok);
}

bool TFPrzek::Pytanie(const QString &text, const QString &caption)
{
    return prompt().message(this, Prompt::Question, caption, text, Prompt::Yes | Prompt::No) == Prompt::Yes;
}

// The waiting window stays up until a call with false, so each showing needs its hiding, on
// failure paths too.
void TFPrzek::PokazCzekaj(bool widoczne)
{
    if (widoczne)
        ShowWaitingWin(QString());
    else
        HideWaitingWin();
}

// Redraws names, stocks and the quantity limit from the control's positions. The barcode lists are
// not reloaded here; that happens when an article is chosen.
void TFPrzek::Odswiez()
{
    pokazZrodlo();
    pokazCel();
}

} // namespace vask::warehouse
