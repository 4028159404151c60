/*
 * Provides the small windows used while counts are merged and edited: progress, the choice for
 * goods already counted, a read-only summary and the editor of one row. TDlgCzekaj drives the
 * shared waiting window and expects setMax before UpdateRec. The dialogs hand their outcome back
 * through the dialog result and getters, and write nothing to the database themselves. TEditTowaru
 * also locks or unlocks its price fields as the counted quantity changes.
 */
#include "warehouse/stocktaking/ui/dialogiremanentu.h"

#include "core/ui/fwaitingwindow.h"
#include "core/ui/numericedit.h"
#include "warehouse/stocktaking/dmremanent.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace vask::warehouse {

// ---- TDlgCzekaj

TDlgCzekaj::~TDlgCzekaj()
{
    // Takes the waiting window down even when the caller leaves early, by a return or an
    // exception.
    Zamknij();
}

// With a positive count the window shows progress on a fixed scale of 100, whatever the number of
// steps. Zero or less shows a plain waiting window, and UpdateRec then does nothing.
void TDlgCzekaj::setMax(int kroki)
{
    m_kroki = kroki;
    m_procent = 0;
    m_pokazane = true;
    if (kroki > 0)
        ShowWaitingProgress(QStringLiteral("Proszę czekać..."), false, 100);
    else
        ShowWaitingWin(QStringLiteral("Proszę czekać..."));
}

// Stores the texts placed around the "step/total" counter; they appear with the next UpdateRec.
void TDlgCzekaj::setTekst(const QString &przed, const QString &po)
{
    m_przed = przed;
    m_po = po;
}

// 'krok' is the absolute position, not an increment.
void TDlgCzekaj::UpdateRec(int krok)
{
    if (!m_pokazane || m_kroki <= 0)
        return;
    // Percent rounded to the nearest whole in integers: of 3 steps, step 1 gives 203 / 6 = 33 and
    // step 2 gives 403 / 6 = 67. The 64-bit product keeps large counts from overflowing.
    const int procent = int((qint64(krok) * 200 + m_kroki) / (2 * m_kroki));
    // The window takes an increase, so the last percent is subtracted: 33, then 34, then 33. The
    // increases add up to 100 without rounding drift.
    StepWaitingProgress(m_przed + QString::number(krok) + QLatin1Char('/') + QString::number(m_kroki) + m_po,
                        procent - m_procent);
    m_procent = procent;
    // Lets the window repaint during a long loop. Other waiting events are delivered too, so code
    // of the caller's window may run in the middle of its loop.
    QCoreApplication::processEvents();
}

void TDlgCzekaj::Zamknij()
{
    // The flag pairs each hiding with a showing, so a second call, or the destructor after an
    // explicit one, does nothing.
    if (m_pokazane)
        HideWaitingWin();
    m_pokazane = false;
}

// ---- TDlgZastapPomin

TDlgZastapPomin::TDlgZastapPomin(QWidget *parent) : QDialog(parent), m_pytanie(new QLabel(this))
{
    setWindowTitle(QStringLiteral("Produkt jest już policzony!"));
    m_pytanie->setWordWrap(true);
    m_pytanie->setMinimumWidth(420);
    auto *przyciski = new QHBoxLayout;
    przyciski->addStretch();
    // The tag of the pressed button becomes the result of exec(). Closing the window by Esc yields
    // QDialog::Rejected instead, which the caller has to allow for.
    const std::pair<const char *, int> tagi[] = {{"Zastąp", Zastap}, {"Dodaj", Dodaj}, {"Pomiń", Pomin}};
    for (const auto &[napis, tag] : tagi) {
        auto *b = new QPushButton(QString::fromUtf8(napis), this);
        // The tag is copied into the lambda, since the loop variable is gone by the time of the
        // click.
        connect(b, &QPushButton::clicked, this, [this, t = tag] { done(t); });
        przyciski->addWidget(b);
    }
    przyciski->addStretch();
    auto *uklad = new QVBoxLayout(this);
    uklad->addWidget(m_pytanie);
    uklad->addLayout(przyciski);
}

void TDlgZastapPomin::setPytanie(const QString &tekst)
{
    m_pytanie->setText(tekst);
}

// ---- TDlgNieznanyEAN

TDlgNieznanyEAN::TDlgNieznanyEAN(QWidget *parent) : QDialog(parent), m_tekst(new QPlainTextEdit(this))
{
    setWindowTitle(QStringLiteral("Podsumowanie"));
    m_tekst->setReadOnly(true);
    m_tekst->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_tekst->setMinimumSize(460, 300);
    auto *ok = new QPushButton(QStringLiteral("OK"), this);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    auto *uklad = new QVBoxLayout(this);
    uklad->addWidget(m_tekst);
    auto *dol = new QHBoxLayout;
    dol->addStretch();
    dol->addWidget(ok);
    dol->addStretch();
    uklad->addLayout(dol);
}

void TDlgNieznanyEAN::setTekst(const QString &tekst)
{
    m_tekst->setPlainText(tekst);
}

QString TDlgNieznanyEAN::tekst() const
{
    return m_tekst->toPlainText();
}

// ---- TEditTowaru

namespace {

TNumericEdit *liczba(QWidget *parent, int decimals, Currency wartosc)
{
    auto *e = new TNumericEdit(parent);
    e->setDecimals(decimals);
    e->setAsCurrency(wartosc);
    return e;
}

} // namespace

// The opening prices and the book quantity are kept beside the edit fields: zmianaIlosci compares
// with the quantity and restores the prices.
TEditTowaru::TEditTowaru(int decNum, Currency cenaZak, Currency cenaJed, bool uzgodniony, Currency policzono,
                         Currency ewidencyjny, const QString &nazwa, QWidget *parent)
    : TfVxlForm(parent), m_cenaZak(cenaZak), m_cenaJed(cenaJed), m_ewid(ewidencyjny),
      m_policzono(liczba(this, decNum, policzono)), m_cenaJedEdit(liczba(this, 2, cenaJed)),
      m_cenaZakEdit(liczba(this, 2, cenaZak)), m_uzgodniony(new QComboBox(this))
{
    setWindowTitle(QStringLiteral("Edycja pozycji remanentu"));
    auto *nazwaEdit = new QLineEdit(nazwa, this);
    nazwaEdit->setReadOnly(true);
    nazwaEdit->setMinimumWidth(320);
    auto *ewid = liczba(this, decNum, ewidencyjny);
    ewid->setReadOnly(true);
    // The order matters: Uzgodniony() reads index 1 as yes.
    m_uzgodniony->addItems({QStringLiteral("Nie"), QStringLiteral("Tak")});
    m_uzgodniony->setCurrentIndex(uzgodniony ? 1 : 0);
    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Nazwa"), nazwaEdit);
    form->addRow(QStringLiteral("Stan ewidencyjny"), ewid);
    form->addRow(QStringLiteral("Stan policzony"), m_policzono);
    form->addRow(QStringLiteral("Uzgodniony"), m_uzgodniony);
    form->addRow(QStringLiteral("Cena jedn. (zł)"), m_cenaJedEdit);
    form->addRow(QStringLiteral("Cena zakupu (zł)"), m_cenaZakEdit);
    auto *przyciski = new QDialogButtonBox(this);
    przyciski->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    przyciski->addButton(QStringLiteral("Anuluj"), QDialogButtonBox::RejectRole);
    connect(przyciski, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(przyciski, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto *uklad = new QVBoxLayout(this);
    uklad->addLayout(form);
    uklad->addWidget(przyciski);
    // The first decision passes true as the last argument, later ones from zmianaIlosci pass
    // false.
    const bool edytowalne = CenyEdytowalne(policzono, ewidencyjny, true);
    m_cenaJedEdit->setReadOnly(!edytowalne);
    m_cenaZakEdit->setReadOnly(!edytowalne);
    // Connected after the fields have their values, so filling them does not set off zmianaIlosci.
    connect(m_policzono, &QLineEdit::textChanged, this, [this] { zmianaIlosci(); });
    m_policzono->setFocus();
}

void TEditTowaru::zmianaIlosci()
{
    // A half-typed number changes nothing; prices and locks wait for a valid quantity.
    if (!m_policzono->IsValid())
        return;
    const bool edytowalne = CenyEdytowalne(m_policzono->AsCurrency(), m_ewid, false);
    // Locking also discards typed prices: 3.50 altered to 4.00 returns to 3.50, so OK cannot
    // deliver a price that the final quantity does not allow. Unlocking later does not bring the
    // 4.00 back.
    if (!edytowalne) {
        m_cenaJedEdit->setAsCurrency(m_cenaJed);
        m_cenaZakEdit->setAsCurrency(m_cenaZak);
    }
    m_cenaJedEdit->setReadOnly(!edytowalne);
    m_cenaZakEdit->setReadOnly(!edytowalne);
}

Currency TEditTowaru::Policzono() const
{
    return m_policzono->AsCurrency();
}

Currency TEditTowaru::CenaJed() const
{
    return m_cenaJedEdit->AsCurrency();
}

Currency TEditTowaru::CenaZak() const
{
    return m_cenaZakEdit->AsCurrency();
}

bool TEditTowaru::Uzgodniony() const
{
    return m_uzgodniony->currentIndex() == 1;
}

} // namespace vask::warehouse
