/*
 * Edits the quantity and unit price of one set component, leaving the calculations and checks to
 * m_logic. UstawWartosci must be called before the dialog is run; it loads m_logic first and then
 * the fields. User input goes into m_logic through the signal handlers, and pokaz writes the
 * results back into the widgets. m_pokazuje separates the two directions, so that a field written
 * by pokaz is not taken for typing. The getters read m_logic, not the widgets.
 */
#include "goods/card/sets/ui/fedpozkomp.h"

#include "core/settings/multilangman.h"
#include "core/ui/numericedit.h"
#include "goods/card/dmedpoztow.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace vask::goods {

namespace {

QString pozKompEdTxt(const char *key, const QString &def)
{
    if (TMultiLangManager *m = MultiLangGlobal())
        return m->GetConstTxt(QStringLiteral("dlgPozKompEd"), QString::fromLatin1(key), def);
    return def;
}

TNumericEdit *tylkoOdczyt(QWidget *parent)
{
    auto *e = new TNumericEdit(parent);
    e->setReadOnly(true);
    e->setDecimals(2);
    return e;
}

} // namespace

// The price lookup given to m_logic holds its own copy of the session and builds a TdmEdPozTow for
// each call, so it uses nothing of the dialog itself.
TfEdPozKomp::TfEdPozKomp(QSqlDatabase session, QWidget *parent)
    : QDialog(parent), m_logic([session](qint32 id) { return TdmEdPozTow(session).GetCenaSprzedazy(id); })
{
    setWindowTitle(pozKompEdTxt("sstCaption", QStringLiteral("Edycja pozycji w komplecie")));
    laNazwa = new QLabel(this);
    QFont bold = laNazwa->font();
    bold.setBold(true);
    laNazwa->setFont(bold);
    eIlosc = new TNumericEdit(this);
    eCenaJedn = new TNumericEdit(this);
    eCenaJedn->setDecimals(2);
    bGora = new QToolButton(this);
    bGora->setArrowType(Qt::UpArrow);
    bDol = new QToolButton(this);
    bDol->setArrowType(Qt::DownArrow);
    eCenaWSumie = tylkoOdczyt(this);
    eCenaKompletu = tylkoOdczyt(this);
    cbWymusCene = new QCheckBox(pozKompEdTxt("sWymusCeneTowaruWkomplecie", QStringLiteral("Wymuś cenę towaru w komplecie")), this);
    cbWymusCene->hide();
    bZatwierdz = new QPushButton(QStringLiteral("&Zatwierdź"), this);
    bZatwierdz->setDefault(true);
    bAnuluj = new QPushButton(QStringLiteral("&Anuluj"), this);

    auto *strzalki = new QVBoxLayout;
    strzalki->setSpacing(0);
    strzalki->addWidget(bGora);
    strzalki->addWidget(bDol);
    auto *cena = new QHBoxLayout;
    cena->addWidget(eCenaJedn, 1);
    cena->addLayout(strzalki);
    auto *form = new QFormLayout;
    form->addRow(pozKompEdTxt("sIlosc", QStringLiteral("Ilość:")), eIlosc);
    form->addRow(pozKompEdTxt("sCenaJedn", QStringLiteral("Cena jedn.:")), cena);
    form->addRow(pozKompEdTxt("sCenaWSumie", QStringLiteral("Cena w sumie:")), eCenaWSumie);
    form->addRow(pozKompEdTxt("sCenaKompletu", QStringLiteral("Cena kompletu:")), eCenaKompletu);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(bZatwierdz);
    buttons->addWidget(bAnuluj);
    auto *main = new QVBoxLayout(this);
    main->addWidget(laNazwa);
    main->addLayout(form);
    main->addWidget(cbWymusCene);
    main->addLayout(buttons);

    // The edit writes its text itself, so typing shows as textChanged; the
    // dialog's own writes are held off by m_pokazuje.
    connect(eIlosc, &QLineEdit::textChanged, this, [this] {
        // Text that is not a valid number, such as a half-typed one, is skipped; m_logic keeps the
        // last valid quantity.
        if (m_pokazuje || !eIlosc->IsValid())
            return;
        m_logic.UstawIlosc(eIlosc->AsCurrency());
        pokaz(false);
    });
    connect(eCenaJedn, &QLineEdit::textChanged, this, [this] {
        if (m_pokazuje || !eCenaJedn->IsValid())
            return;
        m_logic.UstawCene(eCenaJedn->AsCurrency());
        // The price field is not rewritten here, because that would reformat the text under the
        // user's cursor.
        pokaz(false);
    });
    connect(bGora, &QToolButton::clicked, this, [this] {
        m_logic.Gora();
        // The arrows change the price inside m_logic, so the price field has to be written as
        // well.
        pokaz(true);
    });
    connect(bDol, &QToolButton::clicked, this, [this] {
        m_logic.Dol();
        pokaz(true);
    });
    connect(cbWymusCene, &QCheckBox::toggled, this, [this](bool on) {
        m_logic.UstawWymusCene(on);
        pokaz(true);
    });
    connect(bZatwierdz, &QPushButton::clicked, this, &TfEdPozKomp::zatwierdz);
    connect(bAnuluj, &QPushButton::clicked, this, &QDialog::reject);
}

void TfEdPozKomp::UstawWartosci(qint32 PozTowID, const QString &Nazwa, Currency CenaJednostkowa,
                                Currency CenaKompletuBezTegoProduktu, Currency Ilosc, bool WymusCene, qint32 DecNum)
{
    m_logic.UstawWartosci(PozTowID, Nazwa, CenaJednostkowa, CenaKompletuBezTegoProduktu, Ilosc, WymusCene, DecNum);
    laNazwa->setText(Nazwa);
    m_pokazuje = true;
    // A negative DecNum counts as 0 decimals. The flag is up because setting the value changes the
    // text, which would otherwise reach m_logic as typing.
    eIlosc->setDecimals(DecNum > 0 ? DecNum : 0);
    eIlosc->setAsCurrency(Ilosc);
    m_pokazuje = false;
    {
        // Without the blocker, a changed check state would call UstawWymusCene, and turning the
        // flag off there can replace the price just passed in with the current sale price.
        const QSignalBlocker block(cbWymusCene);
        cbWymusCene->setChecked(WymusCene);
    }
    pokaz(true);
}

// Copies the state of m_logic into the widgets; 'cena' says whether the unit price field is
// rewritten too. The flag is simply cleared at the end, so this must not be called from a stretch
// that still needs it raised.
void TfEdPozKomp::pokaz(bool cena)
{
    m_pokazuje = true;
    if (cena)
        eCenaJedn->setAsCurrency(m_logic.CenaJednostkowa());
    eCenaWSumie->setAsCurrency(m_logic.CenaWSumie());
    eCenaKompletu->setAsCurrency(m_logic.CenaKompletu());
    const bool wlaczone = m_logic.CenaWlaczona();
    eCenaJedn->setEnabled(wlaczone);
    bGora->setEnabled(wlaczone);
    bDol->setEnabled(wlaczone);
    eCenaWSumie->setEnabled(wlaczone);
    eCenaKompletu->setEnabled(wlaczone);
    QPalette pal = eCenaJedn->palette();
    // Normal colours come from the dialog's own palette, so a red mark disappears on the next call
    // after the value becomes acceptable.
    const QPalette zwykla = palette();
    pal.setColor(QPalette::Base, m_logic.TloCenyCzerwone() ? QColor(Qt::red) : zwykla.color(QPalette::Base));
    // Red text is used only while the background is not red, as red on red could not be read.
    pal.setColor(QPalette::Text,
                 m_logic.CenaCzerwona() && !m_logic.TloCenyCzerwone() ? QColor(Qt::red) : zwykla.color(QPalette::Text));
    eCenaJedn->setPalette(pal);
    QPalette ilosc = eIlosc->palette();
    ilosc.setColor(QPalette::Base, m_logic.IloscBledna() ? QColor(Qt::red) : zwykla.color(QPalette::Base));
    eIlosc->setPalette(ilosc);
    m_pokazuje = false;
}

void TfEdPozKomp::zatwierdz()
{
    const bool ok = m_logic.Zatwierdz();
    // Runs for a refused value too, so the red marks are visible before the focus moves. If both
    // values are wrong, the quantity gets the focus first.
    pokaz(false);
    if (ok) {
        accept();
        return;
    }
    if (m_logic.IloscBledna())
        eIlosc->setFocus();
    else
        eCenaJedn->setFocus();
}

} // namespace vask::goods
