/*
 * Edits one currency amount and shows its PLN value while the operator types. The currencies and
 * their two rates are read once in the constructor; afterwards the dialog works from that list
 * without the database. The kind in m_rodzaj decides whether Kurs takes a rate from the chosen
 * currency or the typed one. Changes of currency or kind go through pokazKurs, which refills the
 * rate field, and then przelicz, which reads that field, so this order matters.
 */
#include "tills/walutadok/ui/fdokwaloneedit.h"

#include "tills/ekasa.h"
#include "tills/walutadok/dokwalsumy.h"
#include "core/ui/numericedit.h"
#include "core/ui/numericeditlogic.h"
#include "db/sql/sqlquery.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>

namespace vask::cash {

TFDokWalOneEdit::TFDokWalOneEdit(QWidget *parent, const QSqlDatabase &session) : TFVxlEditForm(parent)
{
    setObjectName(QStringLiteral("FDokWalOneEdit"));
    setWindowTitle(QStringLiteral("Waluta obca"));

    // Null codes and rates are read as empty and 0, and walutaid settles the order of equal codes.
    db::SqlQuery q(SesjaLubGlowna(session),
                   QStringLiteral("select walutaid, coalesce(skrot, ''), coalesce(kursprzych, 0), coalesce(kursrozch, 0) "
                                  "from waluta where aktywny = 1 order by skrot, walutaid"));
    q.run();
    while (q.next())
        m_waluty.append({qint32(q.integer(0)), q.text(1), q.currency(2), q.currency(3)});

    auto *form = new QFormLayout(paEdit);
    neIlosc = new TNumericEdit(paEdit);
    neIlosc->setObjectName(QStringLiteral("neIlosc"));
    neIlosc->setDecimals(2);
    lcbWal = new QComboBox(paEdit);
    lcbWal->setObjectName(QStringLiteral("lcbWal"));
    // Items are added in the order of m_waluty, so the combo index is also the list index; wybrana
    // depends on it, and sorting the combo would pair codes with wrong rates.
    for (const TWal &w : m_waluty)
        lcbWal->addItem(w.Skrot, w.WalutaID);
    rgKurs = new QComboBox(paEdit);
    rgKurs->setObjectName(QStringLiteral("rgKurs"));
    // The order must match TRodzajKursu, because the index is passed on as the rate kind.
    rgKurs->addItems({QStringLiteral("Aktualny zakupu"), QStringLiteral("Aktualny sprzedaży"),
                      QStringLiteral("Określony przez użytkownika")});
    neKurs = new TNumericEdit(paEdit);
    neKurs->setObjectName(QStringLiteral("neKurs"));
    neKurs->setDecimals(4);
    lWartosc = new QLabel(paEdit);
    lWartosc->setObjectName(QStringLiteral("lWartosc"));
    auto wiersz = [this, form](const QString &etykieta, QWidget *pole) {
        auto *l = new QLabel(etykieta, paEdit);
        l->setBuddy(pole);
        form->addRow(l, pole);
    };
    wiersz(QStringLiteral("&Ilość:"), neIlosc);
    wiersz(QStringLiteral("&Waluta:"), lcbWal);
    wiersz(QStringLiteral("K&urs:"), rgKurs);
    form->addRow(QString(), neKurs);
    form->addRow(QString(), lWartosc);
    bOK->setText(QStringLiteral("&Zatwierdź"));
    bCancel->setText(QStringLiteral("&Anuluj"));

    connect(lcbWal, &QComboBox::currentIndexChanged, this, [this] {
        pokazKurs();
        przelicz();
    });
    connect(rgKurs, &QComboBox::currentIndexChanged, this, [this](int i) { SetKursRozch(i); });
    connect(neIlosc, &QLineEdit::textChanged, this, [this] { przelicz(); });
    // textEdited reports typing but not text set by code, so a currency's rate shown by pokazKurs
    // does not overwrite the remembered user rate.
    connect(neKurs, &QLineEdit::textEdited, this, [this] {
        if (m_rodzaj == KursUzytkownika)
            m_kursUzytkownika = neKurs->AsCurrency();
        przelicz();
    });
    if (!m_waluty.isEmpty())
        lcbWal->setCurrentIndex(0);
    // The first item became current before the signals were connected, so the rate and the value
    // have to be filled in here.
    pokazKurs();
    przelicz();
    resize(340, 200);
}

const TFDokWalOneEdit::TWal *TFDokWalOneEdit::wybrana() const
{
    // The index is -1 when no active currency exists. The returned pointer stays valid because
    // m_waluty is not changed after construction.
    const int i = lcbWal->currentIndex();
    return i >= 0 && i < m_waluty.size() ? &m_waluty[i] : nullptr;
}

qint32 TFDokWalOneEdit::WalutaID() const
{
    const TWal *w = wybrana();
    return w ? w->WalutaID : 0;
}

void TFDokWalOneEdit::SetWalutaID(qint32 value)
{
    const int i = lcbWal->findData(value);
    // An id that is not listed leaves the current selection as it is.
    if (i >= 0)
        lcbWal->setCurrentIndex(i);
}

Currency TFDokWalOneEdit::Ilosc() const
{
    return neIlosc->AsCurrency();
}

void TFDokWalOneEdit::SetIlosc(Currency value)
{
    neIlosc->setAsCurrency(value);
    przelicz();
}

Currency TFDokWalOneEdit::Kurs() const
{
    const TWal *w = wybrana();
    if (!w)
        return {};
    switch (m_rodzaj) {
    case KursSprzedazy: return w->KursRozch;
    case KursUzytkownika: return neKurs->AsCurrency();
    default: return w->KursPrzych;
    }
}

void TFDokWalOneEdit::SetKurs(Currency value)
{
    // Stored even while another kind is chosen; it shows and counts once the kind is
    // KursUzytkownika.
    m_kursUzytkownika = value;
    pokazKurs();
    przelicz();
}

int TFDokWalOneEdit::KursRozch() const
{
    return m_rodzaj;
}

void TFDokWalOneEdit::SetKursRozch(int value)
{
    // Set before the combo, whose signal calls this method again with the same value; by then the
    // index matches, so the nesting ends after one step.
    m_rodzaj = value;
    if (rgKurs->currentIndex() != value && value >= 0 && value <= KursUzytkownika)
        rgKurs->setCurrentIndex(value);
    pokazKurs();
    przelicz();
}

QString TFDokWalOneEdit::Skrot() const
{
    const TWal *w = wybrana();
    return w ? w->Skrot : QString();
}

QString TFDokWalOneEdit::Wartosc() const
{
    return lWartosc->text();
}

void TFDokWalOneEdit::pokazKurs()
{
    // Only the user's rate is typed; the others are the currency's.
    const TWal *w = wybrana();
    // The user's rate lives apart from the field, so switching to a current rate and back restores
    // what was typed.
    Currency kurs = m_kursUzytkownika;
    if (m_rodzaj != KursUzytkownika)
        kurs = w ? (m_rodzaj == KursSprzedazy ? w->KursRozch : w->KursPrzych) : Currency();
    neKurs->setAsCurrency(kurs);
    neKurs->setReadOnly(m_rodzaj != KursUzytkownika);
}

void TFDokWalOneEdit::przelicz()
{
    // An amount of 25,00 at a rate of 4,3000 shows " = 107,50 zł"; without a currency the value is
    // 0.
    const Currency v = wybrana() ? WartoscWaluty(Kurs(), Ilosc()) : Currency();
    lWartosc->setText(QStringLiteral(" = ") + numtext::formatCurrency(v, QStringLiteral(",0.00")) + QStringLiteral(" zł"));
}

} // namespace vask::cash
