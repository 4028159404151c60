/*
 * Edits one service position in memory: it reads the vat and poztow tables but writes to neither,
 * and the caller collects the result with Dane() after an accepted run. Quantity, price and
 * discount live only as text in their fields and are parsed by liczba whenever they are needed.
 * Changes to them, typed or set by code, reach przelicz, which derives the discounted price and
 * the gross value. Wypelnij fills the fields and keeps a snapshot, and zatwierdz compares with it
 * to tell a real edit from an unchanged one.
 */
#include "sales/ui/fedycjapozfakturyuslugowej.h"

#include "core/ui/numericeditlogic.h"
#include "core/ui/prompt.h"
#include "core/util/strconv.h"
#include "db/sql/sqlquery.h"
#include "goods/pickers/ui/fwybpoztow.h"
#include "sales/obliczenia.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QTimer>
#include <QVBoxLayout>

namespace vask::sales {

namespace {

// Builds the mask from the number of decimals: 3 gives "0.000", while 0 gives "0" without a
// separator. The comma matches the separator that liczba expects when it reads the text back.
QString tekst(Currency v, int decimals)
{
    return FormatFloatSep(decimals > 0 ? S("0.") + QString(decimals, QLatin1Char('0')) : S("0"),
                          QLatin1Char(','), v);
}

} // namespace

TfEdycjaPozFakturyUslugowej::TfEdycjaPozFakturyUslugowej(QSqlDatabase session, QWidget *parent)
    : QDialog(parent), m_db(std::move(session))
{
    setWindowTitle(S("Edycja pozycji"));
    edUsluga = new QLineEdit(this);
    // The name cannot be typed; it changes through SetPozTowID together with the id, so the two
    // stay in step.
    edUsluga->setReadOnly(true);
    bWybierz = new QPushButton(S("..."), this);
    bWyczysc = new QPushButton(S("X"), this);
    cbStawkaVAT = new QComboBox(this);
    edIlosc = new QLineEdit(this);
    edCenaPrzed = new QLineEdit(this);
    edRabat = new QLineEdit(this);
    cbRabatTyp = new QComboBox(this);
    // The item data, not the index, is the discount kind: index 0 carries 1 and index 1 carries 0.
    cbRabatTyp->addItem(S("%"), 1);
    cbRabatTyp->addItem(S("zł/jm"), 0);
    // Selects by index, so this is "zł/jm" with the data 0.
    cbRabatTyp->setCurrentIndex(1);
    lCenaPo = new QLabel(this);
    lBrutto = new QLabel(this);
    bZatwierdz = new QPushButton(S("&Zatwierdź"), this);
    bZatwierdz->setDefault(true);
    bAnuluj = new QPushButton(S("&Anuluj"), this);

    db::SqlQuery q(m_db, S("select symbol, wartosc from vat where aktywna = 1 order by symbol, id"));
    // If the query fails the list stays empty, and VATSymbol() then answers 0.
    if (q.exec())
        while (q.next()) {
            const qint32 symbol = qint32(q.integer(S("symbol")));
            const qint64 w = q.integer(S("wartosc"));
            // The rate is kept in hundredths of a percent and whole rates lose their decimals:
            // 2300 is shown as "23 %", 550 as "5,50 %".
            const QString procent = Currency::fromHundredths(w).toDecimalString(w % 100 == 0 ? 0 : 2)
                                        .replace(QLatin1Char('.'), QLatin1Char(','));
            cbStawkaVAT->addItem(VATSymbolTekst(symbol) + S(" ") + procent + S(" %"), symbol);
        }
    // Has to follow the filling of the list, because it looks the symbol up among the items.
    SetVATSymbol(1);

    auto *usluga = new QHBoxLayout;
    usluga->addWidget(edUsluga, 1);
    usluga->addWidget(bWybierz);
    usluga->addWidget(bWyczysc);
    auto *rabat = new QHBoxLayout;
    rabat->addWidget(edRabat, 1);
    rabat->addWidget(cbRabatTyp);
    auto *form = new QFormLayout;
    form->addRow(S("Usługa"), usluga);
    form->addRow(S("Stawka VAT"), cbStawkaVAT);
    form->addRow(S("Ilość"), edIlosc);
    form->addRow(S("Cena brutto przed rabatem"), edCenaPrzed);
    form->addRow(S("Rabat"), rabat);
    form->addRow(S("Cena brutto po rabacie"), lCenaPo);
    form->addRow(S("Wartość brutto po rabacie"), lBrutto);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(bZatwierdz);
    buttons->addWidget(bAnuluj);
    auto *main = new QVBoxLayout(this);
    main->addLayout(form);
    main->addLayout(buttons);

    // Runs the picker on the editor's own session with the other kinds switched off and services
    // on. The 0 of a cancelled pick makes wybierz leave the position as it is.
    WybierzUsluge = [this](qint32 biezaca) {
        goods::TfWybPozTow dlg(m_db, this);
        dlg.SetPaliwaVisible(false);
        dlg.SetPPNVisible(false);
        dlg.SetArtykulyVisible(false);
        dlg.SetProceduryVisible(false);
        dlg.SetZlozoneVisible(false);
        dlg.SetSurowceVisible(false);
        dlg.SetOpakowaniaVisible(false);
        dlg.SetUslugiVisible(true);
        dlg.SetAllowPozTowStanGlobZero(true);
        dlg.SetPozTowID(biezaca);
        return dlg.exec() == QDialog::Accepted ? dlg.GetPozTowID() : 0;
    };

    connect(bWybierz, &QPushButton::clicked, this, &TfEdycjaPozFakturyUslugowej::wybierz);
    // Clears the id and the name only; quantity, price, discount and rate keep their values.
    connect(bWyczysc, &QPushButton::clicked, this, [this] { SetPozTowID(0); });
    // textChanged also fires for setText, unlike textEdited, so the setters bring the derived
    // values up to date without calling przelicz themselves.
    for (QLineEdit *e : {edIlosc, edCenaPrzed, edRabat})
        connect(e, &QLineEdit::textChanged, this, &TfEdycjaPozFakturyUslugowej::przelicz);
    connect(cbRabatTyp, &QComboBox::currentIndexChanged, this, &TfEdycjaPozFakturyUslugowej::przelicz);
    connect(bZatwierdz, &QPushButton::clicked, this, &TfEdycjaPozFakturyUslugowej::zatwierdz);
    connect(bAnuluj, &QPushButton::clicked, this, &QDialog::reject);
    // Connecting raises no signal, so the two result labels would stay blank without this first
    // run.
    przelicz();
}

void TfEdycjaPozFakturyUslugowej::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Waits for the event loop, so the focus is set after the dialog has finished its own handling
    // of the show event. With edIlosc as context the call is dropped if the field is gone by then.
    QTimer::singleShot(0, edIlosc, [this] { edIlosc->setFocus(); });
}

// Reads a blank field as 0. Plain and non-breaking spaces are taken out first, so "1 234,50" is
// read as 1234.50.
Currency TfEdycjaPozFakturyUslugowej::liczba(const QLineEdit *e) const
{
    try {
        return e->text().trimmed().isEmpty()
                   ? Currency()
                   : StrToCurrSep(e->text().remove(QChar(0xA0)).remove(QLatin1Char(' ')), QLatin1Char(','));
    } catch (const EConvertError &) {
        // A figure still being typed counts as 0, which the checks refuse
        // with their message when it is confirmed.
        return Currency();
    }
}

// An id of 0 or less clears the name without a query. When no row is found the id is kept and the
// name stays empty.
void TfEdycjaPozFakturyUslugowej::SetPozTowID(qint32 id)
{
    m_pozTowID = id;
    m_nazwa.clear();
    if (id > 0) {
        db::SqlQuery q(m_db, S("select nazwa from poztow where id = :id"));
        q.bind(S(":id"), id);
        if (q.exec() && q.next())
            m_nazwa = q.text(0);
    }
    edUsluga->setText(m_nazwa);
}

// findData answers -1 for a symbol that is not among the active rates. The box then has no choice
// and VATSymbol() gives 0.
void TfEdycjaPozFakturyUslugowej::SetVATSymbol(qint32 symbol)
{
    cbStawkaVAT->setCurrentIndex(cbStawkaVAT->findData(symbol));
}

qint32 TfEdycjaPozFakturyUslugowej::VATSymbol() const
{
    return cbStawkaVAT->currentIndex() < 0 ? 0 : cbStawkaVAT->currentData().toInt();
}

void TfEdycjaPozFakturyUslugowej::SetIlosc(Currency v)
{
    // The field is the only store of the quantity, so decimals beyond m_decNum are not kept.
    edIlosc->setText(tekst(v, m_decNum));
}

void TfEdycjaPozFakturyUslugowej::SetCenaJedPrzedRabatem(Currency v)
{
    edCenaPrzed->setText(tekst(v, 2));
}

void TfEdycjaPozFakturyUslugowej::SetRabat(Currency v)
{
    edRabat->setText(tekst(v, 2));
}

void TfEdycjaPozFakturyUslugowej::SetRabatTyp(qint32 typ)
{
    // Kinds other than 1 are treated as 0, so the lookup finds one of the two items.
    cbRabatTyp->setCurrentIndex(cbRabatTyp->findData(typ == 1 ? 1 : 0));
}

// The quantity is read before the precision changes and written again in the new format. The count
// is held between 0 and 4: 7 becomes 4 and -1 becomes 0.
void TfEdycjaPozFakturyUslugowej::SetDecNumIlosc(qint32 n)
{
    const Currency ilosc = liczba(edIlosc);
    m_decNum = qBound(0, n, 4);
    SetIlosc(ilosc);
}

void TfEdycjaPozFakturyUslugowej::Wypelnij(const TDanePozUslugi &d)
{
    SetPozTowID(d.PozTowID);
    SetVATSymbol(d.VATSymbol);
    // Must come before SetIlosc, which formats with m_decNum. The other way round, 1.25 could be
    // written with the previous precision of 0 and lose its fraction.
    SetDecNumIlosc(d.DecNum);
    SetIlosc(d.Ilosc);
    SetCenaJedPrzedRabatem(d.CenaJedPrzedRabatem);
    SetRabat(d.Rabat);
    SetRabatTyp(d.RabatTyp);
    // Taken from the fields and not from d, so a value that changed merely by being shown, such as
    // a shortened quantity or a rate missing from the list, does not count as an edit.
    m_wypelnione = Dane();
}

TDanePozUslugi TfEdycjaPozFakturyUslugowej::Dane() const
{
    TDanePozUslugi d;
    d.PozTowID = m_pozTowID;
    d.VATSymbol = VATSymbol();
    d.Ilosc = liczba(edIlosc);
    d.CenaJedPrzedRabatem = liczba(edCenaPrzed);
    d.Rabat = liczba(edRabat);
    d.RabatTyp = cbRabatTyp->currentData().toInt();
    // This price and the name are stored results of przelicz and SetPozTowID; the figures around
    // them are parsed from the fields at each call.
    d.CenaPoRabacie = m_cenaPo;
    d.PozTowNazwa = m_nazwa;
    d.DecNum = m_decNum;
    return d;
}

void TfEdycjaPozFakturyUslugowej::przelicz()
{
    // Turns away a nested call, so a signal raised during the calculation cannot start a second
    // pass.
    if (m_liczy)
        return;
    m_liczy = true;
    m_cenaPo = sales::CenaPoRabacie(liczba(edCenaPrzed), liczba(edRabat), cbRabatTyp->currentData().toInt());
    // The gross value starts from the discounted unit price and is kept to 2 decimals: 12.34 times
    // 1.5 gives 18.51.
    m_brutto = m_cenaPo.multipliedBy(liczba(edIlosc), 2);
    lCenaPo->setText(FormatFloatSep(S(",0.00"), QLatin1Char(','), m_cenaPo));
    lBrutto->setText(FormatFloatSep(S(",0.00"), QLatin1Char(','), m_brutto));
    m_liczy = false;
}

void TfEdycjaPozFakturyUslugowej::wybierz()
{
    // An unset picker counts as a cancelled one.
    const qint32 id = WybierzUsluge ? WybierzUsluge(m_pozTowID) : 0;
    if (id <= 0)
        return;
    db::SqlQuery q(m_db, S("select nazwa, decnum, cenasprzedazy from poztow where id = :id"));
    q.bind(S(":id"), id);
    // The row is read before anything is set, so an item that cannot be read leaves the position
    // unchanged.
    if (!q.exec() || !q.next())
        return;
    SetPozTowID(id);
    // Rewrites the quantity already entered with the precision of the chosen item.
    SetDecNumIlosc(qint32(q.integer(S("decnum"))));
    // Replaces the price in the field, with the stored value taken as hundredths: 1250 becomes
    // 12,50. The discount and the VAT rate are left as they were.
    SetCenaJedPrzedRabatem(Currency::fromHundredths(q.integer(S("cenasprzedazy"))));
}

void TfEdycjaPozFakturyUslugowej::zatwierdz()
{
    przelicz();
    const TDanePozUslugi d = Dane();
    const QString blad = SprawdzPozUslugi(d);
    if (!blad.isEmpty()) {
        prompt().message(this, Prompt::Information, S("Informacja"), blad, Prompt::Ok);
        // The check returns only a text, so the field to correct is worked out from the values:
        // item, quantity, price, and otherwise the discount.
        if (d.PozTowID == 0)
            bWybierz->setFocus();
        else if (d.Ilosc <= Currency())
            edIlosc->setFocus();
        else if (d.CenaJedPrzedRabatem <= Currency())
            edCenaPrzed->setFocus();
        else
            edRabat->setFocus();
        return;
    }
    // The discounted price, the name and the precision are not compared; a difference in these
    // alone still closes as cancelled. Through reject() the caller skips storing and redrawing.
    const TDanePozUslugi &w = m_wypelnione;
    if (d.PozTowID == w.PozTowID && d.VATSymbol == w.VATSymbol && d.Ilosc == w.Ilosc
        && d.CenaJedPrzedRabatem == w.CenaJedPrzedRabatem && d.Rabat == w.Rabat && d.RabatTyp == w.RabatTyp) {
        reject();
        return;
    }
    accept();
}

} // namespace vask::sales
