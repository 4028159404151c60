/*
 * Builds the dialogs of the raw-material issue and receipt reports and turns their check boxes
 * into print records. Small helpers make the document boxes, the query over corr_dict and the
 * combo of correction categories for both. Each constructor places its options between the base's
 * period and its buttons and shows the combo according to kategorieWlaczone. On printing,
 * GetPrnSource refills the record from the controls and picks the template to match.
 */
#include "reports/stock/ui/fmatsur.h"

#include "core/settings/regaccess.h"
#include "core/ui/dbcheckedcombobox.h"
#include "core/ui/vxlquery.h"
#include "db/session/apptools.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace vask::reports {

namespace {

// A value given by the caller wins, even false; the setting is read only when there is none.
// Without global settings the answer is false.
bool kategorieWlaczone(std::optional<bool> dane)
{
    if (dane)
        return *dane;
    TRegAccess *g = GlobalRegAccess();
    return g && g->ReadBool(QStringLiteral("Dokumenty"), QStringLiteral("KorektaSlownik"), false);
}

// Makes the box with its starting state and appends it, so the order of the calls is the order on
// the screen.
QCheckBox *pole(QWidget *rodzic, QLayout *uklad, const QString &tekst, bool zaznaczone)
{
    auto *c = new QCheckBox(tekst, rodzic);
    c->setChecked(zaznaczone);
    uklad->addWidget(c);
    return c;
}

// The category combo over its list, under its label, above the buttons.
TDBCheckedComboBox *kombo(TfMain *okno, TVxlQuery *lista, QLabel *etykieta)
{
    auto *c = new TDBCheckedComboBox(okno);
    c->setEmptyText(QStringLiteral("WSZYSTKIE KATEGORIE"));
    c->setToolTip(QStringLiteral("Kategorie korekt jeśli nie wybrano to wszystkie"));
    c->setDataFieldName(QStringLiteral("id"));
    c->setDisplayFieldName(QStringLiteral("name"));
    c->setDataSource(lista);
    c->setMinimumContentsLength(30);
    etykieta->setBuddy(c);
    auto *wiersz = new QHBoxLayout;
    wiersz->addWidget(etykieta);
    wiersz->addWidget(c, 1);
    // Counted from the end, so the row goes above the last two items however many options were
    // added: with 7 items it is inserted at 5, and the former items 5 and 6 stay below it.
    if (auto *l = qobject_cast<QVBoxLayout *>(okno->layout()))
        l->insertLayout(l->count() - 2, wiersz);
    return c;
}

// Prepares the query without opening it here; the parent passed in owns it, so it lasts as long as
// the dialog.
TVxlQuery *slownik(QObject *rodzic, const QSqlDatabase &db, const QString &sql)
{
    auto *q = new TVxlQuery(rodzic);
    q->setSession(db::TAppDBTools::session(db));
    q->setSQL(sql);
    return q;
}

} // namespace

TfMatRozchSur::TfMatRozchSur(QWidget *parent, QSqlDatabase db, std::optional<bool> kategorie)
    : TfMain(parent), m_kategorie(kategorieWlaczone(kategorie))
{
    setObjectName(QStringLiteral("dlgMatRozchSur"));
    setWindowTitle(QStringLiteral("Materiałowe zestawienie rozchodu surowców"));
    setAttribute(Qt::WA_DeleteOnClose);
    // Called by both dialogs' constructors, so it has to bear repeated calls.
    RegisterMatSur();
    auto *opcje = new QHBoxLayout;
    cbCenaZak = new QCheckBox(QStringLiteral("Zestawienie z cenami zakupu"), this);
    cbZbiorczo = new QCheckBox(QStringLiteral("Zbiorczo"), this);
    opcje->addWidget(cbCenaZak);
    opcje->addWidget(cbZbiorczo);
    auto *dok = new QGroupBox(QStringLiteral("Dokumenty"), this);
    auto *dokUklad = new QVBoxLayout(dok);
    cbProdukcja = pole(dok, dokUklad, QStringLiteral("Produkcja towarów złożonych"), true);
    cbKSMinus = pole(dok, dokUklad, QStringLiteral("Korekty stanu (KS-)"), true);
    cbMMSMinus = pole(dok, dokUklad, QStringLiteral("Przesunięcia międzymagazynowe minus (MM minus)"), true);
    // The document group goes in after the options, at 2, so that the options at 1 stay right
    // above it.
    if (auto *l = qobject_cast<QVBoxLayout *>(layout())) {
        l->insertLayout(1, opcje);
        l->insertWidget(2, dok);
    }
    m_slownik = slownik(this, db, QStringLiteral("select id, name from corr_dict where active = 1 order by name"));
    lKorekty = new QLabel(QStringLiteral("Kategoria korekty dla KS-"), this);
    lcbCorrDict = kombo(this, m_slownik, lKorekty);
    // With the categories off the combo is still created, but it is hidden and its list is not
    // refreshed.
    if (m_kategorie)
        lcbCorrDict->RefreshData();
    lKorekty->setVisible(m_kategorie);
    lcbCorrDict->setVisible(m_kategorie);
}

bool TfMatRozchSur::GetPrnSource(void *&aPrnSource, quint16 &aPrnTemplateID)
{
    // Reset first, so that nothing is left from an earlier print; every field is then read anew
    // from the controls.
    m_p = {};
    m_p.DataOd = DataOd();
    m_p.DataDo = DataDo();
    m_p.CenaZak = cbCenaZak->isChecked();
    m_p.Produkcja = cbProdukcja->isChecked();
    m_p.KSMinus = cbKSMinus->isChecked();
    m_p.MMSMinus = cbMMSMinus->isChecked();
    // With the categories off the filter is an empty string and the hidden combo is not asked.
    m_p.KorektyID = m_kategorie ? lcbCorrDict->GetCheckedDataItemsStr() : QString();
    aPrnSource = &m_p;
    // The summary comes first: with both boxes ticked the template is kMatRozchSurZb, while
    // CenaZak in the record remains true. Purchase prices choose the template only when the
    // summary is off.
    aPrnTemplateID = cbZbiorczo->isChecked() ? kMatRozchSurZb : m_p.CenaZak ? kMatRozchSurCZ : kMatRozchSur;
    return true;
}

TfMatPZSur::TfMatPZSur(QWidget *parent, QSqlDatabase db, std::optional<bool> kategorie) : TfMain(parent)
{
    setObjectName(QStringLiteral("dlgMatSur"));
    setWindowTitle(QStringLiteral("Materiałowe zestawienie dostaw surowców"));
    setAttribute(Qt::WA_DeleteOnClose);
    RegisterMatSur();
    cbCenaZak = new QCheckBox(QStringLiteral("Zestawienie z &cenami zakupu"), this);
    auto *dok = new QGroupBox(QStringLiteral("Dokumenty"), this);
    auto *dokUklad = new QVBoxLayout(dok);
    cbPZS = pole(dok, dokUklad, QStringLiteral("Przyjęcia surowców (PZS)"), true);
    cbKSPlus = pole(dok, dokUklad, QStringLiteral("Korekta stanu surowców na plus (KS+)"), true);
    cbKRS = pole(dok, dokUklad, QStringLiteral("Korekta sprzedaży powodująca przyjęcie surowców (KRS)"), true);
    cbMMSPlus = pole(dok, dokUklad, QStringLiteral("Przesunięcie międzymagazynowe surowców MMS+"), true);
    // The check box goes to 1 and the documents to 2, the same places as in the issue dialog.
    if (auto *l = qobject_cast<QVBoxLayout *>(layout())) {
        l->insertWidget(1, cbCenaZak);
        l->insertWidget(2, dok);
    }
    // The pseudo-entry "WSZYSTKIE" (0) stands for no category filter.
    m_slownik = slownik(this, db, QStringLiteral("select id, name from corr_dict union all select 0, 'WSZYSTKIE'"));
    lKorekty = new QLabel(QStringLiteral("Kategoria korekty dla KS+ i KRS"), this);
    lcbCorrDict = kombo(this, m_slownik, lKorekty);
    // Here the list is refreshed whatever the setting says; the setting decides only whether the
    // label and the combo are visible.
    lcbCorrDict->RefreshData();
    const bool widoczne = kategorieWlaczone(kategorie);
    lKorekty->setVisible(widoczne);
    lcbCorrDict->setVisible(widoczne);
}

// Works as in the issue dialog, with two templates instead of three: the purchase price box alone
// chooses between them. The checked categories are read without looking at the setting.
bool TfMatPZSur::GetPrnSource(void *&aPrnSource, quint16 &aPrnTemplateID)
{
    m_p = {};
    m_p.DataOd = DataOd();
    m_p.DataDo = DataDo();
    m_p.CenaZak = cbCenaZak->isChecked();
    m_p.PZS = cbPZS->isChecked();
    m_p.KSPlus = cbKSPlus->isChecked();
    m_p.KRS = cbKRS->isChecked();
    m_p.MMSPlus = cbMMSPlus->isChecked();
    m_p.KorektyID = lcbCorrDict->GetCheckedDataItemsStr();
    aPrnSource = &m_p;
    // Reads the flag just stored in the record, so the template and the record cannot disagree.
    aPrnTemplateID = m_p.CenaZak ? kMatPZSurCenaZak : kMatPZSur;
    return true;
}

} // namespace vask::reports
