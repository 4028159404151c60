/*
 * Runs the two markup dialogs through one shared base. The base builds the entry field and
 * controls the order of question, markup, question and prices, while the derived classes supply
 * the wording and the calls to TNarzut. The caller has to fill in the ID and name of the group or
 * item before the user confirms, because they are read only then.
 */
#include "goods/prices/ui/fnarzut.h"

#include "core/settings/multilangman.h"
#include "core/ui/numericedit.h"
#include "core/ui/prompt.h"
#include "goods/prices/narzut.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <exception>

namespace vask::goods {

namespace {

// The Polish default is used when there is no language manager; otherwise it is passed along with
// the key.
QString txtGrupy(const char *key, const QString &def)
{
    if (TMultiLangManager *m = MultiLangGlobal())
        return m->GetConstTxt(QStringLiteral("scfGrupaNarzut"), QString::fromLatin1(key), def);
    return def;
}

} // namespace

TFNarzutBase::TFNarzutBase(QSqlDatabase session, QWidget *parent) : TFVxlEditForm(parent), m_db(std::move(session))
{
    resize(380, 160);
    auto *layout = new QVBoxLayout(paEdit);
    lNarzut = new QLabel(paEdit);
    eNarzut = new TNumericEdit(paEdit);
    eNarzut->setObjectName(QStringLiteral("eNarzut"));
    eNarzut->setDecimals(4);
    eNarzut->clear();
    lNarzut->setBuddy(eNarzut);
    layout->addWidget(lNarzut);
    layout->addWidget(eNarzut);
    layout->addStretch(1);
    // OK must no longer close the dialog directly, or it would close even after a No or an error.
    // From here on Zatwierdz decides when to accept.
    disconnect(bOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(bOK, &QPushButton::clicked, this, &TFNarzutBase::Zatwierdz);
}

Currency TFNarzutBase::Narzut() const
{
    return eNarzut->AsCurrency();
}

void TFNarzutBase::Zatwierdz()
{
    if (prompt().message(this, Prompt::Question, QStringLiteral("Pytanie"), PytanieNarzut(),
                         Prompt::Yes | Prompt::No)
        != Prompt::Yes)
        return;
    // Both database steps and the second question share one handler, so a failure in either step
    // ends in the same message and the dialog stays open.
    try {
        // The markup is written before the second question is asked, since the recomputation takes
        // it from the database and not from the field. No transaction is opened here around the
        // two steps.
        ZmienNarzut(Narzut());
        if (prompt().message(this, Prompt::Question, QStringLiteral("Pytanie"), PytanieCena(),
                             Prompt::Yes | Prompt::No)
            == Prompt::Yes)
            ZmienCeny();
    } catch (const std::exception &e) {
        prompt().message(this, Prompt::Critical, QStringLiteral("Błąd"), QString::fromUtf8(e.what()),
                         Prompt::Ok);
        return;
    }
    accept();
}

TFNarzutGrupy::TFNarzutGrupy(QSqlDatabase session, QWidget *parent) : TFNarzutBase(std::move(session), parent)
{
    setWindowTitle(txtGrupy("cNarzutGrupy", QStringLiteral("Narzut grupy")));
    lNarzut->setText(txtGrupy("lNarzutGrupy", QStringLiteral("Narzut pozycji towarowych w grupie towarowej")));
}

QString TFNarzutGrupy::PytanieNarzut() const
{
    return txtGrupy("msgGrupaNarzutCzyZmienicNarzut", QStringLiteral("Czy zmienić narzut w grupie")) + QLatin1Char(' ')
        + Grupa + QStringLiteral(" ?");
}

QString TFNarzutGrupy::PytanieCena() const
{
    // The sentence is put together from two translated pieces with the group's name between them,
    // so the pieces have to fit that order in every language.
    return txtGrupy("msgGrupaNarzutCzyZmienicCene", QStringLiteral("Czy zmienić cenę pozycji towarowych w grupie"))
        + QLatin1Char(' ') + Grupa + QLatin1Char(' ')
        + txtGrupy("msgGrupaNarzutWgNowegoNarzutu", QStringLiteral("wg. nowego narzutu")) + QStringLiteral(" ?");
}

void TFNarzutGrupy::ZmienNarzut(Currency narzut)
{
    // A temporary object is enough, because the markup passes to the later price step through the
    // database and not through TNarzut.
    TNarzut(m_db).ZmienGrupaPTNarzut(GrupaID, narzut);
}

void TFNarzutGrupy::ZmienCeny()
{
    TNarzut(m_db).ZmienGrupaPTCenaSprzWgNarzutu(GrupaID);
}

TFPozTowNarzut::TFPozTowNarzut(QSqlDatabase session, QWidget *parent) : TFNarzutBase(std::move(session), parent)
{
    setWindowTitle(QStringLiteral("Narzut pozycji towarowej"));
    lNarzut->setText(QStringLiteral("Narzut pozycji towarowej"));
}

QString TFPozTowNarzut::PytanieNarzut() const
{
    // The item dialog has its wording fixed in the code, unlike the group dialog, which looks its
    // texts up.
    return QStringLiteral("Czy zmienić narzut w pozycji towarowej ") + PozTowNazwa + QStringLiteral(" ?");
}

QString TFPozTowNarzut::PytanieCena() const
{
    return QStringLiteral("Czy zmienić cenę pozycji towarowej ") + PozTowNazwa + QStringLiteral(" wg. nowego narzutu ?");
}

void TFPozTowNarzut::ZmienNarzut(Currency narzut)
{
    TNarzut(m_db).ZmienPTNarzut(PozTowID, narzut);
}

void TFPozTowNarzut::ZmienCeny()
{
    // Only the item's ID is needed; the markup just stored is picked up by the query.
    TNarzut(m_db).ZmienPTCenaSprzWgNarzutu(PozTowID);
}

} // namespace vask::goods
