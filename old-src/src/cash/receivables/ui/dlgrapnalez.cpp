/*
 * Shows the dialog that collects the day, the level of detail and the customer for the receivables
 * report, then prints it or opens it in a preview. The widgets hold the choices until Parametry
 * gathers them into one record, which both print actions pass to the template printer. The
 * customer picker is not built in: it is a callable installed through SetWybierzKontrahentaCash
 * and shared by the whole program.
 */
#include "cash/receivables/ui/dlgrapnalez.h"

#include "tills/ekasa.h"
#include "cash/receivables/ui/wybkontrahcash.h"
#include "core/ui/fwaitingwindow.h"
#include "core/ui/prompt.h"
#include "db/sql/sqlquery.h"
#include "print/ui/txtprnpreview.h"
#include "print/vorbenk.h"

#include <QDateTimeEdit>
#include <QFile>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace vask::cash {

namespace {

// A static inside the function is built on first use, so the picker can be installed even during
// the start-up of other static objects.
TWybierzKontrahentaCash &wybierz()
{
    static TWybierzKontrahentaCash p;
    return p;
}

} // namespace

void SetWybierzKontrahentaCash(TWybierzKontrahentaCash picker)
{
    wybierz() = std::move(picker);
}

// Without an installed picker the answer is nullopt, the same as no choice, so callers need no
// separate check.
std::optional<qint32> WybierzKontrahentaCash(QWidget *parent, const QSqlDatabase &db, int rodzKontr)
{
    return wybierz() ? wybierz()(parent, db, rodzKontr) : std::nullopt;
}

bool JestWybierzKontrahentaCash()
{
    return static_cast<bool>(wybierz());
}

TFRapNalez::TFRapNalez(const QSqlDatabase &db, QWidget *parent) : TfVxlForm(parent), m_db(SesjaLubGlowna(db))
{
    setObjectName(QStringLiteral("FRapNalez"));
    setWindowTitle(QStringLiteral("Raport należności na dzień"));
    RegisterWydrukiNalez();

    deData = new QDateTimeEdit(this);
    deData->setObjectName(QStringLiteral("deData"));
    deData->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    deData->setCalendarPopup(true);
    deData->setDateTime(KoniecDniaNalez(QDateTime::currentDateTime()));

    auto *gbAgregacja = new QGroupBox(QStringLiteral("Stopień agregacji"), this);
    // Radio buttons exclude one another within the same parent, so the two group boxes keep the
    // level of detail and the choice of customer independent.
    rbZbiorczo = new QRadioButton(QStringLiteral("należności zbiorczo"), gbAgregacja);
    rbZDokumentami = new QRadioButton(QStringLiteral("z dokumentami"), gbAgregacja);
    rbZZaplatami = new QRadioButton(QStringLiteral("z zapłatami"), gbAgregacja);
    rbZbiorczo->setChecked(true);
    auto *al = new QVBoxLayout(gbAgregacja);
    for (QRadioButton *b : {rbZbiorczo, rbZDokumentami, rbZZaplatami})
        al->addWidget(b);

    auto *gbKontrah = new QGroupBox(QStringLiteral("Uwzględnij"), this);
    rbWszyscy = new QRadioButton(QStringLiteral("wszystkich kontrahentów"), gbKontrah);
    rbWybrany = new QRadioButton(QStringLiteral("wybranego kontrahenta"), gbKontrah);
    rbWszyscy->setChecked(true);
    edKontrahent = new QLineEdit(gbKontrah);
    edKontrahent->setReadOnly(true);
    edKontrahent->setMinimumWidth(220);
    btnKontrahent = new QPushButton(QStringLiteral("..."), gbKontrah);
    btnKontrahent->setFixedWidth(30);
    auto *kl = new QVBoxLayout(gbKontrah);
    kl->addWidget(rbWszyscy);
    kl->addWidget(rbWybrany);
    auto *kw = new QHBoxLayout;
    kw->addWidget(edKontrahent);
    kw->addWidget(btnKontrahent);
    kl->addLayout(kw);
    const auto widoczny = [this] {
        edKontrahent->setVisible(rbWybrany->isChecked());
        btnKontrahent->setVisible(rbWybrany->isChecked());
    };
    connect(rbWybrany, &QRadioButton::toggled, this, widoczny);
    // Called once by hand, because toggled fires only on a change and rbWybrany starts unchecked;
    // without this the field and its button would show at first.
    widoczny();
    connect(btnKontrahent, &QPushButton::clicked, this, [this] {
        // No choice leaves the earlier customer in place.
        if (const std::optional<qint32> id = WybierzKontrahentaCash(this, m_db, 0))
            SetKontrahentID(*id);
    });

    btnDrukuj = new QPushButton(QStringLiteral("&Drukuj"), this);
    btnNaEkran = new QPushButton(QStringLiteral("Drukuj na &ekran"), this);
    btnZamknij = new QPushButton(QStringLiteral("&Zamknij"), this);
    connect(btnDrukuj, &QPushButton::clicked, this, &TFRapNalez::DrukujExecute);
    connect(btnNaEkran, &QPushButton::clicked, this, &TFRapNalez::DrukujNaEkranExecute);
    connect(btnZamknij, &QPushButton::clicked, this, &QDialog::reject);

    auto *dl = new QHBoxLayout;
    dl->addWidget(new QLabel(QStringLiteral("Należności na dzień"), this));
    dl->addWidget(deData);
    dl->addStretch();
    auto *bl = new QHBoxLayout;
    bl->addWidget(btnDrukuj);
    bl->addWidget(btnNaEkran);
    bl->addStretch();
    bl->addWidget(btnZamknij);
    auto *l = new QVBoxLayout(this);
    l->addLayout(dl);
    l->addWidget(gbAgregacja);
    l->addWidget(gbKontrah);
    l->addLayout(bl);
}

TFRapNalez::~TFRapNalez()
{
    // The preview's file is kept until the dialog is destroyed.
    if (!TmpPrnFile.isEmpty() && QFile::exists(TmpPrnFile))
        QFile::remove(TmpPrnFile);
}

void TFRapNalez::SetKontrahentID(qint32 id)
{
    // The radio buttons are not touched: the id counts in Parametry only while rbWszyscy is
    // unchecked.
    FKontrahentID = id;
    pokazKontrahenta();
}

void TFRapNalez::pokazKontrahenta()
{
    db::SqlQuery q(m_db, QStringLiteral("select nazwaskr from kontrahent where id = :id"));
    q.bind(QStringLiteral(":id"), FKontrahentID);
    q.run();
    // An id with no matching row clears the field, so the name of an earlier customer does not
    // linger.
    edKontrahent->setText(q.next() ? q.text(0) : QString());
}

TPTSNalez TFRapNalez::Parametry() const
{
    TPTSNalez p;
    // Zero stands for all customers. If 17 was picked and the user returns to all, 0 is passed,
    // but FKontrahentID stays 17 and applies again once rbWybrany is checked.
    p.KontrahID = rbWszyscy->isChecked() ? 0 : FKontrahentID;
    // The middle level has no flag of its own: with rbZDokumentami checked, Zbiorczo and
    // ZZaplatami are both false.
    p.Zbiorczo = rbZbiorczo->isChecked();
    p.ZZaplatami = rbZZaplatami->isChecked();
    // Taken to the day's end again, since the date may have been edited after the constructor set
    // it.
    p.Data = KoniecDniaNalez(deData->dateTime());
    // Left open by the dialog: the short name.
    p.Sortowanie = SortNazwaSkr;
    p.Sesja = m_db;
    return p;
}

namespace {

void bladWydruku(QWidget *parent, int wynik)
{
    // Zero is success and shows nothing; a result of 5 gives "Błąd wydruku : 5".
    if (wynik != 0)
        prompt().message(parent, Prompt::Critical, QStringLiteral("Błąd"),
                         QStringLiteral("Błąd wydruku : ") + QString::number(wynik), Prompt::Ok);
}

QString drukarkaRaportow()
{
    IPrinterSetup *setup = PrinterSetup();
    // With no printer setup the name is empty, and printing still goes ahead with it.
    return setup ? setup->ReportPrinterName() : QString();
}

} // namespace

void TFRapNalez::DrukujExecute()
{
    TPTSNalez p = Parametry();
    ShowWaitingWin(QString());
    const int wynik = TemplatePrinter()->DoWinPrint(WydrukNalez, &p, 1, drukarkaRaportow(), windowTitle());
    // The waiting window goes before any error message, so that it is not left up while the
    // message waits for an answer.
    HideWaitingWin();
    bladWydruku(this, wynik);
}

void TFRapNalez::DrukujNaEkranExecute()
{
    TPTSNalez p = Parametry();
    ShowWaitingWin(QString());
    // TmpPrnFile is a member rather than a local because the preview below and the destructor use
    // the same name.
    const int wynik = TemplatePrinter()->PrintToFile(WydrukNalez, &p, TmpPrnFile, drukarkaRaportow());
    HideWaitingWin();
    bladWydruku(this, wynik);
    ShowTxtPrnPreview(windowTitle(), TmpPrnFile);
}

} // namespace vask::cash
