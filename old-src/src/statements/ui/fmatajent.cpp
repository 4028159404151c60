/*
 * Lets the user pick a month and a year and sends the monthly statement to the screen or the
 * printer. The dialog owns a TeMatAjent that does the work and keeps its own copy of the period.
 * Each output button therefore first copies the combo boxes into it with okres() and then starts
 * the output. The preview is supplied as a callback, set in the constructor.
 */
#include "statements/ui/fmatajent.h"

#include "core/ui/actionopeners.h"
#include "core/ui/moduleregistration.h"
#include "print/ui/txtprnpreview.h"
#include "statements/modzestawienia.h"

#include <QComboBox>
#include <QDate>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace vask::statements {

TfMatAjent::TfMatAjent(QSqlDatabase db, QWidget *parent)
    : QWidget(parent), entMatAjent(std::make_unique<TeMatAjent>(std::move(db)))
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Zestawienie materiałowe"));
    cbMonth = new QComboBox(this);
    cbMonth->addItems({QStringLiteral("Styczeń"), QStringLiteral("Luty"), QStringLiteral("Marzec"),
                       QStringLiteral("Kwiecień"), QStringLiteral("Maj"), QStringLiteral("Czerwiec"),
                       QStringLiteral("Lipiec"), QStringLiteral("Sierpień"), QStringLiteral("Wrzesień"),
                       QStringLiteral("Październik"), QStringLiteral("Listopad"), QStringLiteral("Grudzień")});
    cbYear = new QComboBox(this);
    // Today's date is read once, so that the month and the year chosen below belong together even
    // when the dialog opens around midnight at New Year.
    const QDate dzis = QDate::currentDate();
    // Offers this year and the five before it, newest first: in 2024 the list runs from 2024 to
    // 2019, and index 0 is the current year.
    for (int i = 0; i < 6; ++i)
        cbYear->addItem(QString::number(dzis.year() - i));
    cbMonth->setCurrentIndex(dzis.month() - 1);
    cbYear->setCurrentIndex(0);
    auto *lMiesiac = new QLabel(QStringLiteral("&Miesiąc"), this);
    lMiesiac->setBuddy(cbMonth);
    auto *lRok = new QLabel(QStringLiteral("&Rok"), this);
    lRok->setBuddy(cbYear);
    bNaEkran = new QPushButton(QStringLiteral("Drukuj na &ekran"), this);
    bDrukuj = new QPushButton(QStringLiteral("D&rukuj"), this);
    bZamknij = new QPushButton(QStringLiteral("&Zamknij"), this);

    auto *pola = new QGridLayout;
    pola->addWidget(lMiesiac, 0, 0);
    pola->addWidget(cbMonth, 1, 0);
    pola->addWidget(lRok, 0, 1);
    pola->addWidget(cbYear, 1, 1);
    auto *przyciski = new QHBoxLayout;
    for (QPushButton *b : {bNaEkran, bDrukuj, bZamknij})
        przyciski->addWidget(b);
    auto *glowny = new QVBoxLayout(this);
    glowny->addLayout(pola);
    glowny->addLayout(przyciski);
    glowny->setSizeConstraint(QLayout::SetFixedSize);

    // A plain pointer back to the dialog. It stays valid because the statement is a member and is
    // destroyed before the widget under it.
    entMatAjent->Okno = this;
    // The callback gets the file first and the title second, while the preview wants them the
    // other way round. The printer is asked for at each preview, not once when the dialog opens.
    entMatAjent->Podglad = [](const QString &plik, const QString &tytul) {
        ShowTxtPrnPreview(tytul, plik, {}, SilnikZestawien().DrukarkaRaportow());
    };
    entMatAjent->CreateMonthRaport();
    connect(bNaEkran, &QPushButton::clicked, this, [this] {
        // Without this step the statement would use the period of an earlier run, as changing a
        // combo box does not reach it by itself.
        okres();
        entMatAjent->OnDrukujNaEkran();
    });
    connect(bDrukuj, &QPushButton::clicked, this, [this] {
        okres();
        entMatAjent->OnDrukuj();
    });
    connect(bZamknij, &QPushButton::clicked, this, &QWidget::close);
}

TfMatAjent::~TfMatAjent() = default;

void TfMatAjent::okres()
{
    // The month list counts from 0 and the statement from 1: "Marzec" has index 2 and gives 3. The
    // year is taken from the item's text, so the items must remain plain numbers.
    entMatAjent->SetOkresCzasu(quint16(cbMonth->currentIndex() + 1), quint16(cbYear->currentText().toUInt()));
}

void ZarejestrujMatAjent(ActionOpeners &openers, const QSqlDatabase &db)
{
    openers.Register(QStringLiteral("acMatMonth"), [db](ActionCall &call) {
        OpenWindowOnce(call, [db](QWidget *parent) -> QObject * { return new TfMatAjent(db, parent); });
    });
}

ModuleRegistration MatAjentUIModule()
{
    ModuleRegistration m;
    m.install = [](ModuleSession &s) { ZarejestrujMatAjent(s.openers, s.db); };
    return m;
}

} // namespace vask::statements
