/*
 * Shows the cashier's takings dialog and links it to the module object that prints.
 * TUIUtargKas::OtworzDialog creates the window and gives it its Control; the window's buttons then
 * collect the period and cashier into a parameter record and hand it to that module. The
 * TUIZestawieniaRaportu methods serve the module in the other direction, with the text preview and
 * the waiting window.
 */
#include "reports/cash/ui/frapkas.h"

#include "tills/ekasa.h"
#include "core/ui/actionopeners.h"
#include "core/ui/fwaitingwindow.h"
#include "core/ui/prompt.h"
#include "db/records/dataczas.h"
#include "db/sql/dberror.h"
#include "db/sql/sqlquery.h"
#include "print/ui/txtprnpreview.h"
#include "seams/reports/okresraportu.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTimeEdit>
#include <QVBoxLayout>

#include <exception>

namespace vask::reports {

namespace {

// Creates one date and time pair inside the given box and returns both through the reference
// parameters. The box owns the widgets, and its layout is made here, so it must not have one yet.
void okresUtargu(QGroupBox *g, QDateEdit *&data, QTimeEdit *&czas)
{
    data = new QDateEdit(g);
    data->setCalendarPopup(true);
    data->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    czas = new QTimeEdit(g);
    czas->setDisplayFormat(QStringLiteral("HH:mm:ss"));
    auto *l = new QHBoxLayout(g);
    auto *ld = new QLabel(QStringLiteral("Data"), g);
    ld->setBuddy(data);
    auto *lc = new QLabel(QStringLiteral("Czas"), g);
    lc->setBuddy(czas);
    l->addWidget(ld);
    l->addWidget(data);
    l->addWidget(lc);
    l->addWidget(czas);
}

} // namespace

TFRapkas::TFRapkas(const QSqlDatabase &db, QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("FRapkas"));
    setAttribute(Qt::WA_DeleteOnClose);
    gbOd = new QGroupBox(QStringLiteral("&Od "), this);
    okresUtargu(gbOd, deOd, teOd);
    gbDo = new QGroupBox(QStringLiteral("Do"), this);
    okresUtargu(gbDo, deDo, teDo);
    dbcKasjer = new QComboBox(this);
    dbcKasjer->setMinimumContentsLength(28);
    // This entry must stay first: PobierzParametry treats index 0 as everyone.
    dbcKasjer->addItem(QStringLiteral("Wszyscy użytkownicy"), 0);
    // The coalesce calls keep a user with no first name or surname readable, since in SQL joining
    // a null with || makes the whole text null.
    db::SqlQuery q(cash::SesjaLubGlowna(db),
                   QStringLiteral("select id, coalesce(nazwisko, '') || ' ' || coalesce(imie, '') as nazwiskoimie "
                                  "from uzytkownik where aktywny = 1 order by nazwisko, imie, id"));
    if (q.exec()) {
        while (q.next())
            dbcKasjer->addItem(q.text(QStringLiteral("nazwiskoimie")), qint32(q.integer(QStringLiteral("id"))));
    } else {
        // A failed query is reported but does not stop the dialog; it then offers only the entry
        // for all users.
        prompt().message(this, Prompt::Critical, QStringLiteral("Błąd"), q.error().message, Prompt::Ok);
    }
    auto *lKasjer = new QLabel(QStringLiteral("&Nazwisko Uzytkownika :"), this);
    lKasjer->setBuddy(dbcKasjer);
    bZamknij = new QPushButton(QStringLiteral("&Zamknij"), this);
    bDrukuj = new QPushButton(QStringLiteral("&Drukuj"), this);
    bNaEkran = new QPushButton(QStringLiteral("Drukuj na &ekran"), this);
    bAutodata = new QPushButton(QStringLiteral("A&utodata"), this);

    auto *okresy = new QHBoxLayout;
    okresy->addWidget(gbOd);
    okresy->addWidget(gbDo);
    auto *kasjer = new QHBoxLayout;
    kasjer->addWidget(lKasjer);
    kasjer->addWidget(dbcKasjer, 1);
    auto *przyciski = new QHBoxLayout;
    przyciski->addWidget(bAutodata);
    przyciski->addStretch();
    for (QPushButton *b : {bNaEkran, bDrukuj, bZamknij})
        przyciski->addWidget(b);
    auto *glowny = new QVBoxLayout(this);
    glowny->addLayout(okresy);
    glowny->addLayout(kasjer);
    glowny->addLayout(przyciski);

    connect(bZamknij, &QPushButton::clicked, this, &QWidget::close);
    connect(bDrukuj, &QPushButton::clicked, this, &TFRapkas::DrukujClick);
    connect(bNaEkran, &QPushButton::clicked, this, &TFRapkas::NaEkranClick);
    connect(bAutodata, &QPushButton::clicked, this, [this] { UstawOkres(true); });
    // Fills the pickers at the start without showing the period chooser; the button above calls
    // the same method with it.
    UstawOkres(false);
}

void TFRapkas::SetUtargKas()
{
    setWindowTitle(QStringLiteral("Utarg Kasjera"));
}

void TFRapkas::UstawOkres(bool zOknem)
{
    QDate od, doo;
    QTime czasOd, czasDo;
    // When no period is given, for example after a cancel, the four pickers keep their values.
    if (!WybierzOkresDatyCzasy(od, czasOd, doo, czasDo, zOknem))
        return;
    deOd->setDate(od);
    teOd->setTime(czasOd);
    deDo->setDate(doo);
    teDo->setTime(czasDo);
}

bool TFRapkas::PobierzParametry(printouts::TPSUtargKas &p) const
{
    // Date and time go into separate fields. A start of 2024-03-01 06:00:00 gives DataOd from that
    // day at midnight and CzasOd from the full moment.
    p.DataOd = db::DateTimeToData(QDateTime(deOd->date(), QTime(0, 0)));
    p.CzasOd = db::DateTimeToCzas(QDateTime(deOd->date(), teOd->time()));
    p.DataDo = db::DateTimeToData(QDateTime(deDo->date(), QTime(0, 0)));
    p.CzasDo = db::DateTimeToCzas(QDateTime(deDo->date(), teDo->time()));
    // Index 0 and the -1 of an empty selection both give 0, meaning all cashiers.
    p.KasjerID = dbcKasjer->currentIndex() > 0 ? dbcKasjer->currentData().toInt() : 0;
    p.NaglowekAjenta = 1;
    return true;
}

void TFRapkas::DrukujClick()
{
    printouts::TPSUtargKas p;
    // Without a Control there is no module to print with and the click does nothing; OtworzDialog
    // sets it before the window is shown.
    if (!Control || !PobierzParametry(p))
        return;
    // Errors end here as a message, because an exception must not leave a slot and pass through
    // Qt's event loop. DbException carries its text in error(), hence its own handler.
    try {
        Control->Drukuj(p);
    } catch (const db::DbException &e) {
        prompt().message(this, Prompt::Critical, QStringLiteral("Błąd"), e.error().message, Prompt::Ok);
    } catch (const std::exception &e) {
        prompt().message(this, Prompt::Critical, QStringLiteral("Błąd"), QString::fromUtf8(e.what()), Prompt::Ok);
    }
}

void TFRapkas::NaEkranClick()
{
    printouts::TPSUtargKas p;
    if (!Control || !PobierzParametry(p))
        return;
    // The same handling as in DrukujClick, for output to the screen.
    try {
        Control->DrukujNaEkran(p);
    } catch (const db::DbException &e) {
        prompt().message(this, Prompt::Critical, QStringLiteral("Błąd"), e.error().message, Prompt::Ok);
    } catch (const std::exception &e) {
        prompt().message(this, Prompt::Critical, QStringLiteral("Błąd"), QString::fromUtf8(e.what()), Prompt::Ok);
    }
}

TUIUtargKas::TUIUtargKas(statements::TModZestawienia &modul, const QSqlDatabase &db) : TUIZestawieniaRaportu(modul), m_db(db) {}

void TUIUtargKas::OtworzDialog()
{
    // The launcher puts the window into the main window's MDI area.
    auto *d = new TFRapkas(m_db);
    d->SetUtargKas();
    // The cast is unchecked and relies on the module being a TModUtargKas, which is the type
    // UtworzModUtargKas creates together with this UI object.
    d->Control = static_cast<TModUtargKas *>(&Modul());
    // This is a plain pointer to a window that deletes itself on closing, so it must not be used
    // after that.
    m_dialog = d;
    UstawOkno(d);
    Modul().BindWindow(d, true);
}

void TUIZestawieniaRaportu::Podglad(const QString &plik)
{
    // The title comes from the module's own description, so this method serves other reports built
    // on the same base too.
    ShowTxtPrnPreview(Modul().Opis().TytulPodgladu, plik, {}, statements::SilnikZestawien().DrukarkaRaportow());
}

void TUIZestawieniaRaportu::PokazCzekaj()
{
    ShowWaitingWin(QString());
}

void TUIZestawieniaRaportu::UkryjCzekaj()
{
    HideWaitingWin();
}

TModUtargKas *UtworzModUtargKas(const QSqlDatabase &db)
{
    // The lambda holds its own copy of db, so it does not depend on the caller's reference still
    // being valid when the UI object is made.
    return new TModUtargKas([db](statements::TModZestawienia &m) { return std::make_unique<TUIUtargKas>(m, db); });
}

void RegisterUtargKasOpeners(ActionOpeners &openers, const QSqlDatabase &db)
{
    // Every call creates a new module object and hands over a raw pointer; the integer argument is
    // not used.
    openers.RegisterModule(QStringLiteral("acUtargKasjera"), [db](int) -> TControlObj * { return UtworzModUtargKas(db); });
}

} // namespace vask::reports
