#include "reports/cash/ui/frapakcyza.h"

#include "core/settings/regaccess.h"
#include "core/ui/actionopeners.h"
#include "core/ui/prompt.h"
#include "core/util/clock.h"
#include "core/util/strconv.h"
#include "db/session/apptools.h"
#include "db/sql/sqlquery.h"
#include "print/report/vxlreport.h"
#include "reports/common/ui/polaokresu.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimeEdit>
#include <QVBoxLayout>

#include <exception>
#include <stdexcept>

namespace vask::reports {

namespace {

const char *const kSekcja = "Dokumenty";
const char *const kMiejsce = "AkcyzaMiejsceOdbioru";

} // namespace

TFRapAkcyza::TFRapAkcyza(QSqlDatabase db, TRegAccess *globalne, const Clock &zegar, QWidget *parent)
    : TfVxlForm(parent), m_db(std::move(db)), m_reg(globalne)
{
    setWindowTitle(S("Raport wyrobów akcyzowych zwolnionych z akcyzy"));
    auto *uklad = new QVBoxLayout(this);
    auto *siatka = new QGridLayout;
    uklad->addLayout(siatka);
    m_odD = PoleDatyOkresu(this);
    m_doD = PoleDatyOkresu(this);
    m_odT = PoleCzasuOkresu(this);
    m_doT = PoleCzasuOkresu(this);
    const QDate dzis = zegar.now().date();
    const QDate pierwszy(dzis.year(), dzis.month(), 1);
    m_odD->setDate(pierwszy);
    m_odT->setTime(QTime(0, 0));
    m_doD->setDate(pierwszy.addMonths(1).addDays(-1));
    m_doT->setTime(QTime(23, 59, 59, 999));
    m_paliwo = new QComboBox(this);
    m_paliwo->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    m_miejsce = new QLineEdit(this);
    m_miejsce->setMinimumWidth(260);
    siatka->addWidget(new QLabel(S("Od"), this), 0, 0);
    siatka->addWidget(m_odD, 0, 1);
    siatka->addWidget(m_odT, 0, 2);
    siatka->addWidget(new QLabel(S("Do"), this), 1, 0);
    siatka->addWidget(m_doD, 1, 1);
    siatka->addWidget(m_doT, 1, 2);
    siatka->addWidget(new QLabel(S("Paliwo"), this), 2, 0);
    siatka->addWidget(m_paliwo, 2, 1, 1, 2);
    siatka->addWidget(new QLabel(S("Miejsce odbioru"), this), 3, 0);
    siatka->addWidget(m_miejsce, 3, 1, 1, 2);
    auto *przyciski = new QHBoxLayout;
    auto *drukuj = new QPushButton(S("&Drukuj"), this);
    auto *zamknij = new QPushButton(S("&Zamknij"), this);
    przyciski->addStretch();
    przyciski->addWidget(drukuj);
    przyciski->addWidget(zamknij);
    uklad->addLayout(przyciski);
    connect(drukuj, &QPushButton::clicked, this, &TFRapAkcyza::Drukuj);
    connect(zamknij, &QPushButton::clicked, this, &QWidget::close);
    if (m_reg)
        m_miejsce->setText(m_reg->ReadString(S(kSekcja), S(kMiejsce), QString()));
    try {
        db::SqlQuery q(m_db, S("select id, nazwa, indtow from poztow where typpoztow = 1 and aktywny = 1 order by nazwa, id"));
        q.run();
        while (q.next())
            m_paliwo->addItem(q.text(S("nazwa")), QVariantList{q.integer(S("id")), q.text(S("indtow"))});
    } catch (const std::exception &e) {
        prompt().message(this, Prompt::Critical, S("Błąd"), QString::fromUtf8(e.what()), Prompt::Ok);
    }
}

TParametryRapAkcyza TFRapAkcyza::Parametry() const
{
    TParametryRapAkcyza p;
    p.DataOd = QDateTime(m_odD->date(), m_odT->time());
    p.DataDo = QDateTime(m_doD->date(), m_doT->time());
    const QVariantList paliwo = m_paliwo->currentData().toList();
    p.PozTowID = paliwo.value(0).toInt();
    p.KodPaliwa = paliwo.value(1).toString();
    p.NazwaPaliwa = m_paliwo->currentText();
    p.MiejsceOdbioru = m_miejsce->text();
    return p;
}

void TFRapAkcyza::Drukuj()
{
    try {
        if (m_reg)
            m_reg->WriteString(S(kSekcja), S(kMiejsce), m_miejsce->text());
        TVxlReport raport;
        PrzygotujRapAkcyza(m_db, raport, Parametry());
        if (!(podglad ? podglad(raport) : raport.ShowPreview()))
            throw std::runtime_error(raport.LastError().toStdString());
    } catch (const std::exception &e) {
        prompt().message(this, Prompt::Critical, S("Błąd"), QString::fromUtf8(e.what()), Prompt::Ok);
    }
}

void RegisterRapAkcyzaOpeners(ActionOpeners &openers)
{
    openers.Register(S("acRapAkcyzaPrzychRozch"), [](ActionCall &call) {
        OpenWindowOnce(call, [](QWidget *parent) {
            return new TFRapAkcyza(db::TAppDBTools::session({}), GlobalRegAccess(), systemClock(), parent);
        });
    });
}

} // namespace vask::reports
