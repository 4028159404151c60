/*
 * Builds the criterion part shared by the RW statements' dialogs and keeps its state. The number
 * of a kind, 0 to 5, is at once the radio button's id and the index into the arrays of picked ids
 * and names, so the orders of the captions, keys and labels must agree. A click on a kind goes to
 * SetKrytControls, which shows that kind's remembered pick; "..." goes through acWybierzExecute
 * and Wybierz to SetWybranyControls, which stores a new one. WypelnijKryterium then hands the
 * current kind and its pick to the report.
 */
#include "reports/stock/ui/fkryteriumrw.h"

#include "core/settings/multilangman.h"
#include "core/settings/regaccess.h"
#include "db/session/apptools.h"
#include "db/sql/sqlquery.h"
#include "reports/common/ui/wyborfloty.h"

#include <QAction>
#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace vask::reports {


TFKryteriumRW::TFKryteriumRW(QSqlDatabase db, TRegAccess *uzytkownik, const QString &sekcja,
                             const QString &przedrostek, const char *tytul, QWidget *parent)
    : TfMain(parent), m_db(std::move(db)), m_uzytkownik(uzytkownik), m_sekcja(sekcja), m_przedrostek(przedrostek)
{
    setWindowTitle(Tekst(QStringLiteral("Cap"), tytul));
    setAttribute(Qt::WA_DeleteOnClose);
    gbKryterium = new QGroupBox(Tekst(QStringLiteral("GrBoxKryterium"), "&Kryterium"), this);
    rgKryterium = new QButtonGroup(gbKryterium);
    auto *grid = new QGridLayout(gbKryterium);
    const QString przyciski[6] = {Tekst(QStringLiteral("RadioBtnWszystkie"), "Wszystkie"),
                                  Tekst(QStringLiteral("RadioBtnWybranyKontrahent"), "Wybrany kontrahent"),
                                  Tekst(QStringLiteral("RadioBtnWybranyDzial"), "Wybrany dział"),
                                  Tekst(QStringLiteral("RadioBtnWybranyPojazd"), "Wybrany pojazd"),
                                  Tekst(QStringLiteral("RadioBtnWybranyKierowca"), "Wybrany kierowca"),
                                  Tekst(QStringLiteral("RadioBtnWybranaMarka"), "Wybrana marka")};
    // Fills the grid column by column, three to a column: kind 4 goes to row 1, column 1. The
    // clicked signal comes from the user's action and not from setChecked, so code that checks a
    // button must bring m_kryterium up to date itself.
    for (int i = 0; i < 6; ++i) {
        auto *b = new QRadioButton(przyciski[i], gbKryterium);
        rgKryterium->addButton(b, i);
        grid->addWidget(b, i % 3, i / 3);
        connect(b, &QRadioButton::clicked, this, [this] { SetKrytControls(); });
    }
    rgKryterium->button(0)->setChecked(true);
    lWybrany = new QLabel(gbKryterium);
    eWybrany = new QLineEdit(gbKryterium);
    eWybrany->setReadOnly(true);
    acWybierz = new QAction(QStringLiteral("..."), this);
    connect(acWybierz, &QAction::triggered, this, [this] { acWybierzExecute(); });
    bWybierz = new QPushButton(acWybierz->text(), gbKryterium);
    bWybierz->setFixedWidth(30);
    // The button only triggers the action, so both ways in end in acWybierzExecute.
    connect(bWybierz, &QPushButton::clicked, acWybierz, &QAction::trigger);
    auto *wybor = new QHBoxLayout;
    wybor->addWidget(lWybrany);
    wybor->addWidget(eWybrany, 1);
    wybor->addWidget(bWybierz);
    grid->addLayout(wybor, 3, 0, 1, 2);
    gbUporzadkowanie = new QGroupBox(Tekst(QStringLiteral("GrBoxUporzadkowanie"), "&Uporządkowanie"), this);
    // The layout installs itself on the group box, which then owns it; it is left empty here.
    new QGridLayout(gbUporzadkowanie);
    // The base's layout is taken to be a vertical box; with another kind the two groups would not
    // be placed. Inserting at 1 and then at 2 keeps the criterion directly above the order.
    if (auto *l = qobject_cast<QVBoxLayout *>(layout())) {
        l->insertWidget(1, gbKryterium);
        l->insertWidget(2, gbUporzadkowanie);
    }

    // The picker also receives the id stored for the kind, 0 if none was picked yet. The lambda
    // holds this and reads m_id at the moment of the call, so it sees the latest pick.
    Wybierz = [this](int kryterium, qint32 &id) {
        return WybierzObiektFloty(this, m_db, kryterium, m_id[size_t(kryterium)], id);
    };
}

// The key is looked up with the dialog's prefix in front: prefix "sRapRWSz" and key "Cap" give
// "sRapRWSzCap". Without a language manager the default text is returned; it is read as UTF-8
// because it holds Polish letters.
QString TFKryteriumRW::Tekst(const QString &klucz, const char *domyslny) const
{
    const QString d = QString::fromUtf8(domyslny);
    TMultiLangManager *m = MultiLangGlobal();
    return m ? m->GetConstTxt(m_sekcja, m_przedrostek + klucz, d) : d;
}

QString TFKryteriumRW::nazwa(int kryterium, qint32 id) const
{
    return NazwaObiektuFloty(m_db, kryterium, id);
}

void TFKryteriumRW::SetKrytControls()
{
    // checkedId gives -1 when no button is checked; that counts as kind 0, so the arrays below are
    // not indexed with a negative number.
    m_kryterium = qMax(0, rgKryterium->checkedId());
    static const char *const klucze[6] = {nullptr,           "LabWybranyKontrahent", "LabWybranyDzial",
                                          "LabWybranyPojazd", "LabWybranyKierowca",   "LabWybranaMarka"};
    static const char *const etykiety[6] = {nullptr, "Wybrany kontrahent", "Wybrany dział", "Wybrany pojazd",
                                            "Wybrany kierowca", "Wybrana marka"};
    // Kind 0 means everything and has no pick. Its entries in both tables are null, so the texts
    // may be read only under this flag.
    const bool wybor = m_kryterium > 0;
    lWybrany->setVisible(wybor);
    eWybrany->setVisible(wybor);
    bWybierz->setVisible(wybor);
    acWybierz->setEnabled(wybor);
    if (wybor) {
        lWybrany->setText(Tekst(QString::fromLatin1(klucze[m_kryterium]), etykiety[m_kryterium]));
        eWybrany->setText(m_nazwa[size_t(m_kryterium)]);
    }
    // The height follows the row with the pick: the box shrinks when the row is hidden and grows
    // back when it is shown.
    gbKryterium->setFixedHeight(wybor ? 151 : 90);
}

void TFKryteriumRW::SetWybranyControls(qint32 id)
{
    // Kind 0 is refused, so its slot stays at 0 and an empty name.
    if (m_kryterium < 1 || m_kryterium > 5)
        return;
    m_id[size_t(m_kryterium)] = id;
    // The name is looked up once, here, and kept, so going back to a kind shows it without another
    // lookup.
    m_nazwa[size_t(m_kryterium)] = nazwa(m_kryterium, id);
    eWybrany->setText(m_nazwa[size_t(m_kryterium)]);
}

void TFKryteriumRW::acWybierzExecute()
{
    // A cancelled picker leaves the former pick as it was, since the id goes to a local first. An
    // empty Wybierz is tested before the call because calling an empty std::function throws.
    qint32 id = 0;
    if (m_kryterium > 0 && Wybierz && Wybierz(m_kryterium, id))
        SetWybranyControls(id);
}

// A kind outside 1 to 5 is ignored and the present choice stays. Checking the button from code
// emits no clicked, so m_kryterium is set by hand, and before SetWybranyControls, which stores the
// id under the current kind. Showing or hiding the row remains the work of SetKrytControls.
void TFKryteriumRW::UstawKryterium(int kryterium, qint32 id)
{
    if (kryterium < 1 || kryterium > 5)
        return;
    rgKryterium->button(kryterium)->setChecked(true);
    m_kryterium = kryterium;
    SetWybranyControls(id);
}

void TFKryteriumRW::WypelnijKryterium(int &kryterium, qint32 &id, QString &nazwa) const
{
    kryterium = m_kryterium;
    id = m_kryterium > 0 ? m_id[size_t(m_kryterium)] : 0;
    nazwa = m_kryterium > 0 ? m_nazwa[size_t(m_kryterium)] : QString();
}

} // namespace vask::reports
