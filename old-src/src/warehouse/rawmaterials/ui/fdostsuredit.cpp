/*
 * Edits the unit, quantity, price and net value of one line and recomputes dependent amounts while
 * the user types. Each text change goes through one recomputation that writes differing results
 * back; a flag raised during such writes, and during the public setters, keeps it from answering
 * itself. Callers set the sale unit first, then the chosen unit and the amounts, run the dialog
 * and read the getters after acceptance.
 */
#include "warehouse/rawmaterials/ui/fdostsuredit.h"

#include "core/ui/numericedit.h"
#include "core/ui/prompt.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace vask::warehouse {

TfDostSurEdit::TfDostSurEdit(QSqlDatabase db, QWidget *parent) : QDialog(parent), m_db(std::move(db))
{
    setWindowTitle(QStringLiteral("Pozycja dostawy surowców"));
    lNazwa = new QLabel(this);
    QFont f = lNazwa->font();
    f.setBold(true);
    lNazwa->setFont(f);
    cbJM = new QComboBox(this);
    const auto pole = [this]() {
        auto *e = new TNumericEdit(this);
        e->setDecimals(4);
        return e;
    };
    eIlosc = pole();
    eCena = pole();
    eWartosc = pole();
    auto *formularz = new QFormLayout;
    formularz->addRow(QStringLiteral("Jedn. miary"), cbJM);
    formularz->addRow(QStringLiteral("&Ilość"), eIlosc);
    formularz->addRow(QStringLiteral("&Cena"), eCena);
    formularz->addRow(QStringLiteral("&Wartość netto"), eWartosc);
    bZatwierdz = new QPushButton(QStringLiteral("&Zatwierdź"), this);
    bZatwierdz->setDefault(true);
    bAnuluj = new QPushButton(QStringLiteral("&Anuluj"), this);
    auto *przyciski = new QHBoxLayout;
    przyciski->addStretch();
    przyciski->addWidget(bZatwierdz);
    przyciski->addWidget(bAnuluj);
    auto *uklad = new QVBoxLayout(this);
    uklad->addWidget(lNazwa);
    uklad->addLayout(formularz);
    uklad->addLayout(przyciski);
    setMinimumWidth(360);

    // Unlike textEdited, textChanged also fires when code sets the text, which is why m_przeliczam
    // has to guard the handler.
    connect(eIlosc, &QLineEdit::textChanged, this, [this] { zmieniono(TPolePozSur::Ilosc); });
    connect(eCena, &QLineEdit::textChanged, this, [this] { zmieniono(TPolePozSur::Cena); });
    connect(eWartosc, &QLineEdit::textChanged, this, [this] { zmieniono(TPolePozSur::Wartosc); });
    connect(bZatwierdz, &QPushButton::clicked, this, &TfDostSurEdit::Zatwierdz);
    connect(bAnuluj, &QPushButton::clicked, this, &QDialog::reject);
}

QString TfDostSurEdit::Nazwa() const
{
    return lNazwa->text();
}

void TfDostSurEdit::SetNazwa(const QString &nazwa)
{
    lNazwa->setText(nazwa);
}

void TfDostSurEdit::SetJMSID(qint32 jmsID)
{
    m_jmsID = jmsID;
    m_jednostki = JednostkiZakupu(m_db, jmsID);
    cbJM->clear();
    for (const TJednostkaZakupu &j : m_jednostki)
        cbJM->addItem(j.NazwaSkr, j.ID);
    // QComboBox selects the first item added to an empty list. Clearing that keeps a unit from
    // being taken that nobody chose.
    cbJM->setCurrentIndex(-1);
}

qint32 TfDostSurEdit::JMZID() const
{
    // The combo box is filled from m_jednostki in the same order, so its index is valid in both.
    // They may only change together, in SetJMSID().
    const int i = cbJM->currentIndex();
    return i < 0 ? 0 : m_jednostki[i].ID;
}

void TfDostSurEdit::SetJMZID(qint32 jmzID)
{
    cbJM->setCurrentIndex(cbJM->findData(jmzID));
}

QString TfDostSurEdit::JMZNazwa() const
{
    const int i = cbJM->currentIndex();
    return i < 0 ? QString() : m_jednostki[i].NazwaSkr;
}

qint32 TfDostSurEdit::Wsp() const
{
    const int i = cbJM->currentIndex();
    // Without a unit the factor is 1, so a quantity multiplied by it stays the same: 5 remains 5.
    return i < 0 ? 1 : m_jednostki[i].Wsp;
}

Currency TfDostSurEdit::Ilosc() const
{
    return eIlosc->AsCurrency();
}

void TfDostSurEdit::SetIlosc(Currency v)
{
    ustaw(eIlosc, v);
}

Currency TfDostSurEdit::CenaZakNetto() const
{
    return eCena->AsCurrency();
}

void TfDostSurEdit::SetCenaZakNetto(Currency v)
{
    ustaw(eCena, v);
}

Currency TfDostSurEdit::WartZakNetto() const
{
    return eWartosc->AsCurrency();
}

void TfDostSurEdit::SetWartZakNetto(Currency v)
{
    ustaw(eWartosc, v);
}

void TfDostSurEdit::SetIloscReadOnly(bool on)
{
    eIlosc->setReadOnly(on);
}

void TfDostSurEdit::SetJMReadOnly(bool on)
{
    cbJM->setEnabled(!on);
}

TWartosciPozSur TfDostSurEdit::wartosci() const
{
    return {Ilosc(), CenaZakNetto(), WartZakNetto()};
}

void TfDostSurEdit::ustaw(TNumericEdit *e, Currency v)
{
    // The earlier flag value is put back instead of a plain false, so a nested call does not lift
    // the suppression before the outer one has finished.
    const bool byl = m_przeliczam;
    m_przeliczam = true;
    e->setAsCurrency(v);
    m_przeliczam = byl;
}

void TfDostSurEdit::zmieniono(TPolePozSur pole)
{
    // A field set by a recomputation does not recompute the one it came from.
    if (m_przeliczam)
        return;
    const TWartosciPozSur przed = wartosci();
    const TWartosciPozSur po = PoZmianie(przed, pole);
    // Only results that differ are written back, which spares the other fields a needless rewrite
    // while the user types. The quantity is never written here.
    if (po.Wartosc != przed.Wartosc)
        ustaw(eWartosc, po.Wartosc);
    if (po.Cena != przed.Cena)
        ustaw(eCena, po.Cena);
}

void TfDostSurEdit::Zatwierdz()
{
    // The quantity gets the focus if the check refuses without naming a field.
    TPolePozSur pole = TPolePozSur::Ilosc;
    const QString odmowa = SprawdzPozSur(wartosci(), JMZID(), &pole);
    if (odmowa.isEmpty()) {
        accept();
        return;
    }
    prompt().message(this, Prompt::Warning, QStringLiteral("Uwaga"), odmowa, Prompt::Ok);
    switch (pole) {
    case TPolePozSur::Ilosc:
        eIlosc->setFocus();
        break;
    case TPolePozSur::Cena:
        eCena->setFocus();
        break;
    case TPolePozSur::Wartosc:
        eWartosc->setFocus();
        break;
    case TPolePozSur::Jednostka:
        cbJM->setFocus();
        break;
    }
}

} // namespace vask::warehouse
