/*
 * Provides two stock report dialogs that need no period: one for goods near their expiry date, one
 * for goods not sold for a number of days. Both hide the base's period row, put their own controls
 * in its place and pass a pointer to a member through GetPrnSource, so the record lives as long as
 * the dialog. In the second one the radio button IDs drive the flow: they decide which chooser
 * opens, which remembered name is shown and which ID goes to the report. The small helpers build
 * the controls that the two dialogs share.
 */
#include "reports/stock/ui/frapexpdate.h"

#include "core/ui/actionopeners.h"
#include "core/ui/numericedit.h"
#include "db/session/apptools.h"
#include "db/sql/sqlquery.h"
#include "discounts/groups/ui/fgrupy.h"
#include "goods/dictionaries/ui/fdzialy.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace vask::reports {

namespace {

// Neither report has a period: the base's pickers, their labels and
// "Autodata" are hidden.
void ukryjOkres(TfMain &d)
{
    // This relies on the period row being the first item of a vertical layout. If the layout is
    // built differently, the function returns and hides nothing.
    auto *l = qobject_cast<QVBoxLayout *>(d.layout());
    if (!l || !l->itemAt(0) || !l->itemAt(0)->layout())
        return;
    QLayout *okres = l->itemAt(0)->layout();
    for (int i = 0; i < okres->count(); ++i)
        if (QWidget *w = okres->itemAt(i)->widget())
            w->hide();
}

void wstaw(TfMain &d, int pozycja, QWidget *w)
{
    // When the layout is not a vertical box, the widget is not inserted, though it still belongs
    // to the parent it was created with.
    if (auto *l = qobject_cast<QVBoxLayout *>(d.layout()))
        l->insertWidget(pozycja, w);
}

// Button IDs follow the order of the texts from 0, and callers compare against these numbers. The
// list must not be empty, since button 0 is checked at the end without a test.
QButtonGroup *radio(QGroupBox *box, std::initializer_list<const char *> teksty)
{
    auto *g = new QButtonGroup(box);
    auto *v = new QVBoxLayout(box);
    int nr = 0;
    for (const char *t : teksty) {
        auto *b = new QRadioButton(QString::fromUtf8(t), box);
        g->addButton(b, nr++);
        v->addWidget(b);
    }
    g->button(0)->setChecked(true);
    return g;
}

QSpinBox *dni(QWidget *parent, int od, int wartosc)
{
    auto *s = new QSpinBox(parent);
    // The range has to be set before the value, because a spin box clamps to its current limits.
    // With Qt's default maximum of 99, the 366 days of the second dialog would become 99.
    s->setRange(od, 4000);
    s->setValue(wartosc);
    return s;
}

} // namespace

TdRapExpDate::TdRapExpDate(QWidget *parent) : TfMain(parent)
{
    setObjectName(QStringLiteral("dlgRapExpDate"));
    setWindowTitle(QStringLiteral("Raport wg dat ważności"));
    setAttribute(Qt::WA_DeleteOnClose);
    RegisterRapExpDate();
    ukryjOkres(*this);
    auto *wiersz = new QWidget(this);
    auto *h = new QHBoxLayout(wiersz);
    h->setContentsMargins(0, 0, 0, 0);
    seIloscDni = dni(wiersz, 0, 0);
    h->addWidget(new QLabel(QStringLiteral("Uwzględnij towary, którym termin ważności upływa za mniej niż"), wiersz));
    h->addWidget(seIloscDni);
    h->addWidget(new QLabel(QStringLiteral("dni"), wiersz));
    h->addStretch(1);
    wstaw(*this, 1, wiersz);
}

bool TdRapExpDate::GetPrnSource(void *&aPrnSource, quint16 &aPrnTemplateID)
{
    // The value is copied to a member because the caller gets its address; a local variable would
    // be gone after the return.
    m_dni = seIloscDni->value();
    aPrnSource = &m_dni;
    aPrnTemplateID = kRapExpDate;
    return true;
}

TdRapNotSaled::TdRapNotSaled(QSqlDatabase db, QWidget *parent) : TfMain(parent), m_db(std::move(db))
{
    setObjectName(QStringLiteral("dlgRapNotSaled"));
    setWindowTitle(QStringLiteral("Raport towarów nie sprzedawanych"));
    setAttribute(Qt::WA_DeleteOnClose);
    RegisterRapExpDate();
    ukryjOkres(*this);

    auto *gora = new QWidget(this);
    auto *g = new QGridLayout(gora);
    g->setContentsMargins(0, 0, 0, 0);
    seIloscDni = dni(gora, 1, 366);
    g->addWidget(new QLabel(QStringLiteral("Uwzględnij (dni)"), gora), 0, 0);
    g->addWidget(seIloscDni, 0, 1, Qt::AlignLeft);
    cbNiezerowe = new QCheckBox(QStringLiteral("Tylko artykuły, które znajdują się na magazynie"), gora);
    g->addWidget(cbNiezerowe, 1, 0, 1, 2);

    auto *gbKryterium = new QGroupBox(QStringLiteral("Działy i &grupy"), gora);
    // The IDs are 0 to 3 in this order. The code below tests for 2, a chosen group, and 3, a
    // chosen department, so a new entry belongs at the end unless those tests change too.
    rgKryterium = radio(gbKryterium, {"Wszystkie", "Wszystkie wg grup", "Wybrana grupa", "Wybrany dział"});
    auto *wybor = new QHBoxLayout;
    edWybrany = new QLineEdit(gbKryterium);
    edWybrany->setEnabled(false);
    edWybrany->setMinimumWidth(220);
    btnWybierz = new QPushButton(QStringLiteral("..."), gbKryterium);
    btnWybierz->setMaximumWidth(36);
    wybor->addWidget(edWybrany, 1);
    wybor->addWidget(btnWybierz);
    // The cast holds because radio() has just given this box a QVBoxLayout.
    static_cast<QVBoxLayout *>(gbKryterium->layout())->addLayout(wybor);

    auto *gbSortowanie = new QGroupBox(QStringLiteral("Uporządkuj wg"), gora);
    rgSortowanie = radio(gbSortowanie, {"nazwy", "wartości magazynu", "ilości na magazynie", "daty ostatniej sprzedaży"});
    g->addWidget(gbKryterium, 2, 0);
    g->addWidget(gbSortowanie, 2, 1);

    auto *rotacja = new QHBoxLayout;
    cbWiekszy = new QComboBox(gora);
    // Index 1 is read as Wiekszy = true in GetPrnSource, so the order of the two texts matters.
    cbWiekszy->addItems({QStringLiteral("mniejszy od"), QStringLiteral("większy od")});
    neWspRotacji = new TNumericEdit(gora);
    neWspRotacji->setDecimals(4);
    neWspRotacji->setAsCurrency(Currency::fromInt(1));
    rotacja->addWidget(new QLabel(QStringLiteral("Współczynnik rotacji"), gora));
    rotacja->addWidget(cbWiekszy);
    rotacja->addWidget(neWspRotacji);
    rotacja->addStretch(1);
    g->addLayout(rotacja, 3, 0, 1, 2);
    cbStanPoczNiezerowy = new QCheckBox(QStringLiteral("Tylko towary ze stanem początkowym niezerowym"), gora);
    g->addWidget(cbStanPoczNiezerowy, 4, 0, 1, 2);
    wstaw(*this, 1, gora);

    // The choosers are held as replaceable functions, and Wybierz calls whatever is set. A result
    // other than 1 counts as no choice; the department that SelectGrupa also fills in is dropped.
    WybierzGrupe = [this]() -> std::optional<qint32> {
        qint32 dzial = 0, grupa = 0;
        if (discounts::TfGrupy::SelectGrupa(m_db, false, dzial, grupa, this) != 1)
            return std::nullopt;
        return grupa;
    };
    WybierzDzial = [this]() -> std::optional<qint32> {
        const qint32 id = goods::WybierzDzial(m_db, false, this);
        // An ID of zero or below becomes an empty result, which Wybierz takes as leaving the
        // earlier choice alone.
        return id > 0 ? std::optional<qint32>(id) : std::nullopt;
    };
    connect(rgKryterium, &QButtonGroup::idClicked, this, [this] { ukladKontrolek(); });
    connect(btnWybierz, &QPushButton::clicked, this, &TdRapNotSaled::Wybierz);
    // idClicked reports user clicks, not setChecked calls, so the first layout must be applied by
    // hand. Code that changes the radio button itself would need the same call.
    ukladKontrolek();
}

// Returns an empty name when no row matches. The statement must use the :id parameter and return a
// column called nazwa.
QString TdRapNotSaled::nazwa(const char *sql, qint32 id) const
{
    db::SqlQuery q(m_db, QString::fromLatin1(sql));
    q.bind(QStringLiteral(":id"), id).run();
    return q.next() ? q.text(QStringLiteral("nazwa")) : QString();
}

void TdRapNotSaled::ukladKontrolek()
{
    const int k = rgKryterium->checkedId();
    edWybrany->setVisible(k == 2 || k == 3);
    btnWybierz->setVisible(k == 2 || k == 3);
    // Group and department names are remembered separately, so going from a group to a department
    // and back shows the earlier group again without a new query.
    edWybrany->setText(k == 2 ? m_grupaNazwa : k == 3 ? m_dzialNazwa : QString());
}

void TdRapNotSaled::Wybierz()
{
    const int k = rgKryterium->checkedId();
    if (k == 2 && WybierzGrupe) {
        const std::optional<qint32> id = WybierzGrupe();
        // The name is looked up just when the ID changes; a cancelled or repeated choice keeps the
        // ID and name as they are.
        if (id && *id != m_grupaID) {
            m_grupaID = *id;
            m_grupaNazwa = nazwa("select nazwa from grupypoztow where id = :id", m_grupaID);
        }
    } else if (k == 3 && WybierzDzial) {
        const std::optional<qint32> id = WybierzDzial();
        // The test for a positive ID also covers a replaced WybierzDzial that returns zero or
        // less.
        if (id && *id > 0 && *id != m_dzialID) {
            m_dzialID = *id;
            m_dzialNazwa = nazwa("select nazwa from dzialypoztow where id = :id", m_dzialID);
        }
    }
    ukladKontrolek();
}

bool TdRapNotSaled::GetPrnSource(void *&aPrnSource, quint16 &aPrnTemplateID)
{
    m_p = {};
    m_p.IloscDni = seIloscDni->value();
    m_p.Niezerowe = cbNiezerowe->isChecked();
    m_p.Sortowanie = rgSortowanie->checkedId();
    m_p.Kryterium = rgKryterium->checkedId();
    // For criteria 0 and 1 the selected ID and name stay at their cleared values, even if a group
    // or department was picked earlier.
    if (m_p.Kryterium == 2) {
        m_p.WybranyID = m_grupaID;
        m_p.WybranyNazwa = m_grupaNazwa;
    } else if (m_p.Kryterium == 3) {
        m_p.WybranyID = m_dzialID;
        m_p.WybranyNazwa = m_dzialNazwa;
    }
    m_p.WspRotacji = neWspRotacji->AsCurrency();
    m_p.Wiekszy = cbWiekszy->currentIndex() == 1;
    m_p.StanPoczNiezerowy = cbStanPoczNiezerowy->isChecked();
    aPrnSource = &m_p;
    aPrnTemplateID = kRapNotSaled;
    return true;
}

void RegisterRapExpDateOpeners(ActionOpeners &openers)
{
    openers.Register(QStringLiteral("acRapExpDate"), [](ActionCall &call) {
        if (call.host.bringToFront(call.action))
            return;
        call.host.showWindow(new TdRapExpDate(call.host.mainWindow()), call.action, true);
    });
    openers.Register(QStringLiteral("acRapNotSaled"), [](ActionCall &call) {
        if (call.host.bringToFront(call.action))
            return;
        // This dialog takes a database session for its choosers and name lookups; the expiry
        // dialog runs no query itself and gets none.
        call.host.showWindow(new TdRapNotSaled(db::TAppDBTools::session({}), call.host.mainWindow()), call.action, true);
    });
}

} // namespace vask::reports
