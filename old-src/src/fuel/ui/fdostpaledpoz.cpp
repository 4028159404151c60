/*
 * Provides two modal-style edit forms for a fuel delivery: one for a single delivery line, one for
 * the net purchase value of a fuel. The line form is filled by Ustaw, which must come before
 * Wynik, and it converts between stored hundredths and displayed amounts on the way in and out.
 * Its accept keeps the form open while a forbidden zero price remains. The value form ties price
 * and net value together through TWartoscNettoLogic, so typing in one recalculates the other for a
 * fixed quantity.
 */
#include "fuel/ui/fdostpaledpoz.h"

#include "core/ui/numericedit.h"
#include "core/ui/prompt.h"
#include "db/sql/sqlquery.h"
#include "fuel/wartoscnetto.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace vask::fuel {

namespace {

// Factor from a displayed amount back to stored hundredths: 12.34 becomes 1234.
const Currency kStoEd = Currency::fromInt(100);

// Looks up a name by id. A failed query and a missing row both give an empty string, so the label
// stays blank and the form still opens.
QString nazwaEd(const QSqlDatabase &db, const QString &sql, qint32 id)
{
    db::SqlQuery q(db, sql);
    q.bind(QStringLiteral(":id"), id);
    if (!q.exec() || !q.next())
        return {};
    return q.value(0).toString().trimmed();
}

// Makes a right-aligned number field; the parent owns it, so the caller only keeps the pointer.
TNumericEdit *poleLiczby(QWidget *parent, int miejsca)
{
    auto *e = new TNumericEdit(parent);
    e->setDecimals(miejsca);
    e->setAlignment(Qt::AlignRight);
    e->setMinimumWidth(130);
    return e;
}

} // namespace

// The two flags say whether a zero purchase price and a zero sale price are allowed; accept
// enforces them.
TfDostPalEdPoz::TfDostPalEdPoz(QWidget *parent, const QSqlDatabase &db, bool zerowaCenaZak, bool zerowaCenaSprz)
    : QDialog(parent), m_db(db), m_zerowaCenaZak(zerowaCenaZak), m_zerowaCenaSprz(zerowaCenaSprz)
{
    setWindowTitle(QStringLiteral("Edycja pozycji dostawy"));
    edIlosc = poleLiczby(this, 2);
    edCenaZak = poleLiczby(this, 3);
    edCenaSprz = poleLiczby(this, 2);
    // The sale price is shown for information only. Wynik does not read this field, and accept
    // tests the stored value.
    edCenaSprz->setReadOnly(true);
    edIloscEw = poleLiczby(this, 2);
    // Four decimals: what a Currency holds.
    edWaga = poleLiczby(this, 4);
    edGestosc = poleLiczby(this, 4);
    edAtest = new QLineEdit(this);
    edAtest->setMaxLength(16);
    // No quotes, separators or control characters in a certificate number.
    edAtest->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[^'\";\\\\|\\x00-\\x1f]*")), edAtest));
    m_zbiornik = new QLabel(this);
    m_jednostka = new QLabel(this);
    m_jednostkaEw = new QLabel(this);

    auto *g = new QGridLayout;
    int r = 0;
    // Adds one form row and moves the shared row counter on, so the order of the calls is the
    // order on screen. The buddy link makes the & shortcut in a label jump to its field. Without a
    // unit label the third column stays empty.
    auto wiersz = [&](const QString &etykieta, QWidget *w, QWidget *jedn) {
        auto *l = new QLabel(etykieta, this);
        l->setBuddy(w);
        g->addWidget(l, r, 0);
        g->addWidget(w, r, 1);
        if (jedn)
            g->addWidget(jedn, r, 2);
        ++r;
    };
    wiersz(QStringLiteral("Zbiornik"), m_zbiornik, nullptr);
    wiersz(QStringLiteral("&Ilość"), edIlosc, m_jednostka);
    wiersz(QStringLiteral("&Cena zakupu netto\nw jedn zakupu"), edCenaZak, new QLabel(QStringLiteral("zł"), this));
    wiersz(QStringLiteral("Cena sprzedaży brutto\nw jedn sprzedaży"), edCenaSprz,
           new QLabel(QStringLiteral("zł"), this));
    wiersz(QStringLiteral("Ilość 15 C"), edIloscEw, m_jednostkaEw);
    wiersz(QStringLiteral("Masa 15 C"), edWaga, new QLabel(QStringLiteral("t"), this));
    wiersz(QStringLiteral("Gęstość 15C"), edGestosc, new QLabel(QStringLiteral("kg/dm3"), this));
    wiersz(QStringLiteral("Atest"), edAtest, nullptr);

    btnZatwierdz = new QPushButton(QStringLiteral("&Zatwierdź"), this);
    btnZatwierdz->setDefault(true);
    btnAnuluj = new QPushButton(QStringLiteral("&Anuluj"), this);
    // Goes to the class's own accept, so the price checks run before the dialog closes.
    connect(btnZatwierdz, &QPushButton::clicked, this, &TfDostPalEdPoz::accept);
    connect(btnAnuluj, &QPushButton::clicked, this, &QDialog::reject);
    auto *przyciski = new QHBoxLayout;
    przyciski->addStretch();
    przyciski->addWidget(btnZatwierdz);
    przyciski->addWidget(btnAnuluj);
    auto *v = new QVBoxLayout(this);
    v->addLayout(g);
    v->addLayout(przyciski);
}

// Loads a line into the form. The whole record is kept in m_dane, so values that have no field
// here come back unchanged from Wynik.
void TfDostPalEdPoz::Ustaw(const TDanePozycjiDialogu &d, bool iloscEdytowalna)
{
    m_dane = d;
    m_zbiornik->setText(nazwaEd(m_db, QStringLiteral("select nazwa from magazyny where id = :id"), d.MagazynID));
    // One unit name, that of the purchase unit, serves both the quantity and the quantity at 15
    // degrees.
    const QString jedn = nazwaEd(m_db, QStringLiteral("select nazwa from miary where id = :id"), d.JedZakupuID);
    m_jednostka->setText(jedn);
    m_jednostkaEw->setText(jedn);
    // Quantity and purchase price arrive as Currency values that count hundredths, so 123456 is
    // shown as 1234.56. The sale price is a plain count of hundredths and needs the other
    // conversion. The values under Dane are already in display units.
    edIlosc->setAsCurrency(d.Ilosc.hundredthsToValue());
    edCenaZak->setAsCurrency(d.Cena.hundredthsToValue());
    edCenaSprz->setAsCurrency(Currency::fromHundredths(d.CenaSprzedazy));
    edIloscEw->setAsCurrency(d.Dane.IloscEwid);
    edWaga->setAsCurrency(d.Dane.Waga);
    edGestosc->setAsCurrency(d.Dane.Gestosc);
    edAtest->setText(d.Dane.Atest);
    // A line marked ZSondy keeps its quantity locked even when the caller allows editing.
    edIlosc->setEnabled(iloscEdytowalna && !d.ZSondy);
    // A disabled field cannot take the focus, so the cursor then starts in the purchase price.
    if (d.ZSondy || !iloscEdytowalna)
        edCenaZak->setFocus();
    else
        edIlosc->setFocus();
}

// Starts from the record given to Ustaw and overwrites just the editable values, so the sale price
// and the ids pass through untouched. Quantity and price go back to hundredths: 1234.56 becomes
// 123456, and a price of 4.567 becomes 456.7, which keeps its third decimal.
TDanePozycjiDialogu TfDostPalEdPoz::Wynik() const
{
    TDanePozycjiDialogu d = m_dane;
    d.Ilosc = edIlosc->AsCurrency().multipliedBy(kStoEd);
    d.Cena = edCenaZak->AsCurrency().multipliedBy(kStoEd);
    d.Dane.IloscEwid = edIloscEw->AsCurrency();
    d.Dane.Waga = edWaga->AsCurrency();
    d.Dane.Gestosc = edGestosc->AsCurrency();
    d.Dane.Atest = edAtest->text();
    return d;
}

// Returning without calling the base accept keeps the dialog open with the typed values.
// Cancelling goes through reject and skips these checks.
void TfDostPalEdPoz::accept()
{
    if (!m_zerowaCenaZak && edCenaZak->AsCurrency() == Currency()) {
        prompt().message(this, Prompt::Warning, QStringLiteral("Ostrzeżenie"),
                         QStringLiteral("Cena zakupu nie może być zerowa !!!"), Prompt::Ok);
        edCenaZak->setFocus();
        return;
    }
    // Tests the loaded record, because the user cannot change this price here. For the same reason
    // no field gets the focus after the message.
    if (!m_zerowaCenaSprz && m_dane.CenaSprzedazy == 0) {
        prompt().message(this, Prompt::Warning, QStringLiteral("Ostrzeżenie"),
                         QStringLiteral("Cena sprzedaży nie może być zerowa !!!"), Prompt::Ok);
        return;
    }
    QDialog::accept();
}

// Edits price and net value for a given quantity. The quantity is fixed for the life of the
// dialog: its field is read-only, and the calculations use m_litry.
TFEdWartoscNetto::TFEdWartoscNetto(QWidget *parent, const QString &paliwo, Currency cena, Currency netto,
                                   Currency litry)
    : QDialog(parent), m_litry(litry)
{
    setWindowTitle(QStringLiteral("Edycja wartości zakupu"));
    edCenaZak = poleLiczby(this, 3);
    edWartoscNetto = poleLiczby(this, 4);
    neIlosc = poleLiczby(this, 2);
    neIlosc->setReadOnly(true);
    auto *g = new QGridLayout;
    g->addWidget(new QLabel(QStringLiteral("Paliwo :"), this), 0, 0);
    g->addWidget(new QLabel(paliwo, this), 0, 1, 1, 2);
    auto *lc = new QLabel(QStringLiteral("&Cena zakupu netto\nw jednostce zakupu"), this);
    lc->setBuddy(edCenaZak);
    g->addWidget(lc, 1, 0);
    g->addWidget(edCenaZak, 1, 1);
    g->addWidget(new QLabel(QStringLiteral("zł"), this), 1, 2);
    g->addWidget(new QLabel(QStringLiteral("Wartość netto"), this), 2, 0);
    g->addWidget(edWartoscNetto, 2, 1);
    g->addWidget(new QLabel(QStringLiteral("zł"), this), 2, 2);
    g->addWidget(new QLabel(QStringLiteral("Ilość w jednostce \nzakupu"), this), 3, 0);
    g->addWidget(neIlosc, 3, 1);
    btnZatwierdz = new QPushButton(QStringLiteral("&Zatwierdź"), this);
    btnZatwierdz->setDefault(true);
    auto *anuluj = new QPushButton(QStringLiteral("&Anuluj"), this);
    connect(btnZatwierdz, &QPushButton::clicked, this, &QDialog::accept);
    connect(anuluj, &QPushButton::clicked, this, &QDialog::reject);
    auto *przyciski = new QHBoxLayout;
    przyciski->addStretch();
    przyciski->addWidget(btnZatwierdz);
    przyciski->addWidget(anuluj);
    auto *v = new QVBoxLayout(this);
    v->addLayout(g);
    v->addLayout(przyciski);

    // The starting values are written under the guard and before the signals are connected, so
    // price and net value appear exactly as passed in, with no recalculation until the user types.
    m_ustawiam = true;
    edCenaZak->setAsCurrency(cena);
    edWartoscNetto->setAsCurrency(netto);
    neIlosc->setAsCurrency(litry);
    m_ustawiam = false;
    // Typing leads: the field being typed in is the active one, the other follows.
    connect(edWartoscNetto, &QLineEdit::textEdited, this, [this] { nettoZmienione(); });
    connect(edCenaZak, &QLineEdit::textEdited, this, [this] { cenaZmieniona(); });
    edWartoscNetto->setFocus();
}

// Recalculates the price from the typed net value. The logic object is built anew from the current
// fields on each edit, so nothing carries over between keystrokes.
void TFEdWartoscNetto::nettoZmienione()
{
    if (m_ustawiam)
        return;
    TWartoscNettoLogic l(edCenaZak->AsCurrency(), edWartoscNetto->AsCurrency(), m_litry);
    l.UstawNetto(edWartoscNetto->AsCurrency());
    // The guard covers the write to the other field, so that write cannot set off a calculation
    // back into the field being typed in.
    m_ustawiam = true;
    edCenaZak->setAsCurrency(l.Cena());
    m_ustawiam = false;
}

// The mirror of nettoZmienione: the typed price leads, and just the net value is rewritten.
void TFEdWartoscNetto::cenaZmieniona()
{
    if (m_ustawiam)
        return;
    TWartoscNettoLogic l(edCenaZak->AsCurrency(), edWartoscNetto->AsCurrency(), m_litry);
    l.UstawCene(edCenaZak->AsCurrency());
    m_ustawiam = true;
    edWartoscNetto->setAsCurrency(l.Netto());
    m_ustawiam = false;
}

// Returns the field's current content in display units, not in hundredths as TfDostPalEdPoz::Wynik
// does for its price.
Currency TFEdWartoscNetto::Cena() const
{
    return edCenaZak->AsCurrency();
}

Currency TFEdWartoscNetto::Netto() const
{
    return edWartoscNetto->AsCurrency();
}

} // namespace vask::fuel
