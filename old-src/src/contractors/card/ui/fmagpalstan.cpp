/*
 * Builds two entry dialogs: one for a stock row, one for the description of a removal. Both
 * constructors create their controls in code and share one helper for the button row. A caller
 * fills the fields through the setters, shows the dialog and reads the getters once it is
 * accepted. The product list is read once, in the constructor, and nothing here writes to the
 * database.
 */
#include "contractors/card/ui/fmagpalstan.h"

#include "core/ui/numericedit.h"
#include "db/sql/sqlquery.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace vask::contractors {

namespace {

// The layout has no parent yet; the caller's addLayout takes ownership of it. The buttons come
// back unconnected, because one dialog checks its selection on confirm and the other accepts at
// once.
QHBoxLayout *przyciski(QWidget *parent, QPushButton *&ok, QPushButton *&cancel)
{
    auto *l = new QHBoxLayout;
    ok = new QPushButton(QStringLiteral("&Zatwierdź"), parent);
    cancel = new QPushButton(QStringLiteral("&Anuluj"), parent);
    l->addStretch();
    l->addWidget(ok);
    l->addWidget(cancel);
    return l;
}

} // namespace

TFMagPalStan::TFMagPalStan(QWidget *parent, const QSqlDatabase &session) : TfVxlForm(parent)
{
    setWindowTitle(QStringLiteral("Magazyn paliwa"));
    auto *lay = new QVBoxLayout(this);
    auto *form = new QFormLayout;
    cbPozTow = new QComboBox(this);
    eStan = new TNumericEdit(this);
    eStan->setDecimals(4);
    eOpis = new QLineEdit(this);
    form->addRow(QStringLiteral("&Pozycja towarowa"), cbPozTow);
    form->addRow(QStringLiteral("&Stan"), eStan);
    form->addRow(QStringLiteral("&Opis"), eOpis);
    lay->addLayout(form);
    lay->addLayout(przyciski(this, bZatwierdz, bAnuluj));
    db::SqlQuery q(session, QStringLiteral("select ID, Nazwa from PozTow where TypPozTow = 1 and Aktywny = 1 order by Nazwa"));
    q.run();
    while (q.next())
        cbPozTow->addItem(q.text(QStringLiteral("nazwa")), QVariant(qint32(q.integer(QStringLiteral("id")))));
    // Adding to an empty combo box selects its first item, so the selection is cleared here to
    // keep PozTowID at 0 until something is picked.
    cbPozTow->setCurrentIndex(-1);
    connect(bZatwierdz, &QPushButton::clicked, this, &TFMagPalStan::bZatwierdzClick);
    connect(bAnuluj, &QPushButton::clicked, this, &QDialog::reject);
}

void TFMagPalStan::bZatwierdzClick()
{
    if (PozTowID() == 0)
        reject();
    else
        accept();
}

// findData gives -1 for an ID outside the loaded list, which clears the selection: if product 12
// is inactive, SetPozTowID(12) leaves PozTowID at 0 and confirming rejects.
void TFMagPalStan::SetPozTowID(qint32 id) { cbPozTow->setCurrentIndex(cbPozTow->findData(QVariant(id))); }
qint32 TFMagPalStan::PozTowID() const { return cbPozTow->currentIndex() < 0 ? 0 : cbPozTow->currentData().toInt(); }
void TFMagPalStan::SetStan(Currency stan) { eStan->setAsCurrency(stan); }
Currency TFMagPalStan::Stan() const { return eStan->AsCurrency(); }
void TFMagPalStan::SetOpis(const QString &opis) { eOpis->setText(opis); }
QString TFMagPalStan::Opis() const { return eOpis->text(); }

TFMagPalStanUsun::TFMagPalStanUsun(QWidget *parent) : TfVxlForm(parent)
{
    setWindowTitle(QStringLiteral("Opis"));
    auto *lay = new QVBoxLayout(this);
    auto *form = new QFormLayout;
    eOpis = new QLineEdit(this);
    form->addRow(QStringLiteral("&Opis"), eOpis);
    lay->addLayout(form);
    lay->addLayout(przyciski(this, bZatwierdz, bAnuluj));
    connect(bZatwierdz, &QPushButton::clicked, this, &QDialog::accept);
    connect(bAnuluj, &QPushButton::clicked, this, &QDialog::reject);
}

void TFMagPalStanUsun::SetOpis(const QString &opis) { eOpis->setText(opis); }
QString TFMagPalStanUsun::Opis() const { return eOpis->text(); }

} // namespace vask::contractors
