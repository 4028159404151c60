/*
 * Shows the export dialog and hands the work to m_logika, whose Stan holds the edited values.
 * Before an export, upload or close, the widgets are copied into Stan, so m_logika works on what
 * is on screen; progress comes back through a status callback into two panels. After an export or
 * upload the dialog checks again for unsent archives and shows or hides the upload button
 * accordingly.
 */
#include "exports/accounting/ui/fformexp.h"

#include "print/ui/fmain.h"

#include <QApplication>
#include <QCheckBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimeEdit>
#include <QVBoxLayout>

namespace vask::exports::accounting {

namespace {

// The dialog created last, not owned; null once that one is destroyed, even if an older dialog
// still exists.
TFormExp *gInstancja = nullptr;

} // namespace

TFormExp *TFormExp::Instancja()
{
    return gInstancja;
}

TFormExp::TFormExp(const TPirSrodowisko &env, QWidget *parent)
    : QDialog(parent), m_logika([this, env] {
          // The environment is copied and its status callback replaced with one feeding this
          // dialog: 0 goes to panel0, any other number to panel1. Both panels are built later, in
          // the constructor body, so the callback must not run before then.
          TPirSrodowisko e = env;
          e.status = [this](int panel, const QString &t) { panel == 0 ? StatusBar0(t) : StatusBar1(t); };
          return e;
      }())
{
    gInstancja = this;
    setWindowTitle(QStringLiteral("Pirum Eksport - ver.1.3"));
    auto *uklad = new QVBoxLayout(this);
    auto okres = [this](const QString &tytul, QDateEdit *&data, QTimeEdit *&czas) {
        auto *g = new QGroupBox(tytul, this);
        auto *l = new QGridLayout(g);
        data = new QDateEdit(g);
        data->setCalendarPopup(true);
        data->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
        czas = new QTimeEdit(g);
        czas->setDisplayFormat(QStringLiteral("HH:mm:ss"));
        l->addWidget(new QLabel(QStringLiteral("Data"), g), 0, 0);
        l->addWidget(data, 1, 0);
        l->addWidget(new QLabel(QStringLiteral("Czas"), g), 0, 1);
        l->addWidget(czas, 1, 1);
        return g;
    };
    auto *okresy = new QHBoxLayout;
    gbOd = okres(QStringLiteral("&Od "), deDataOd, teCzasOd);
    gbDo = okres(QStringLiteral("&Do"), deDataDo, teCzasDo);
    okresy->addWidget(gbOd);
    okresy->addWidget(gbDo);
    uklad->addLayout(okresy);
    auto *lDir = new QLabel(QStringLiteral("Nazwa &katalogu"), this);
    Dir = new QLineEdit(this);
    lDir->setBuddy(Dir);
    uklad->addWidget(lDir);
    uklad->addWidget(Dir);

    gbFTP = new QGroupBox(this);
    auto *f = new QGridLayout(gbFTP);
    cbUseFTP = new QCheckBox(QStringLiteral("Wyślij pliki używając &FTP"), gbFTP);
    f->addWidget(cbUseFTP, 0, 0, 1, 2);
    // Pairs each label with the address of the member that will hold its field. Row 0 has the
    // check box, so the host lands in row 1 and the password in row 4.
    const std::pair<const char *, QLineEdit **> pola[] = {{"Adres hosta", &edFTPAddress}, {"Folder hosta", &edFTPDir},
                                                          {"Nazwa użytkownika", &edFTPUser}, {"Hasło użytkownika", &edFTPPassword}};
    int w = 1;
    for (const auto &[etykieta, pole] : pola) {
        f->addWidget(new QLabel(QString::fromUtf8(etykieta), gbFTP), w, 0);
        *pole = new QLineEdit(gbFTP);
        f->addWidget(*pole, w++, 1);
    }
    edFTPPassword->setEchoMode(QLineEdit::Password);
    uklad->addWidget(gbFTP);

    auto *zaaw = new QHBoxLayout;
    bbXp = new QPushButton(QStringLiteral("Zaawansowane >>"), this);
    cbIndy = new QCheckBox(QStringLiteral("Użyj Indy"), this);
    cbDOD5 = new QCheckBox(QStringLiteral("Wyk. eksport po D5"), this);
    cbIndy->hide();
    cbDOD5->hide();
    zaaw->addWidget(bbXp);
    zaaw->addWidget(cbIndy);
    zaaw->addWidget(cbDOD5);
    zaaw->addStretch();
    uklad->addLayout(zaaw);

    auto *przyciski = new QHBoxLayout;
    bExpDok = new QPushButton(QStringLiteral("&Eksport dokumentów"), this);
    bAutodata = new QPushButton(QStringLiteral("&Autodata"), this);
    bbUploadFile = new QPushButton(QStringLiteral("Wyślij pliki "), this);
    bZamknij = new QPushButton(QStringLiteral("&Zamknij"), this);
    for (QPushButton *b : {bExpDok, bAutodata, bbUploadFile, bZamknij})
        przyciski->addWidget(b);
    uklad->addLayout(przyciski);

    auto *pasek = new QHBoxLayout;
    panel0 = new QLabel(this);
    panel1 = new QLabel(this);
    for (QLabel *p : {panel0, panel1}) {
        QFont fnt = p->font();
        fnt.setPointSize(10);
        fnt.setBold(true);
        p->setFont(fnt);
        p->setAlignment(Qt::AlignCenter);
        p->setFrameShape(QFrame::Panel);
        p->setFrameShadow(QFrame::Sunken);
    }
    panel0->setMinimumWidth(80);
    panel1->setMinimumWidth(250);
    pasek->addWidget(panel0);
    pasek->addWidget(panel1, 1);
    uklad->addLayout(pasek);

    connect(bExpDok, &QPushButton::clicked, this, &TFormExp::bExpDokClick);
    connect(bbUploadFile, &QPushButton::clicked, this, &TFormExp::bbUploadFileClick);
    connect(bbXp, &QPushButton::clicked, this, &TFormExp::bbXpClick);
    connect(bZamknij, &QPushButton::clicked, this, &QDialog::close);
    connect(cbUseFTP, &QCheckBox::toggled, this, [this] { zastosujFTP(); });
    // clicked, unlike toggled, stays silent on setChecked, so filling the box from Stan does not
    // write the options back.
    connect(cbIndy, &QCheckBox::clicked, this, [this](bool on) {
        m_logika.Stan.UseIndy = on;
        m_logika.ZapiszOpcje();
    });
    connect(cbDOD5, &QCheckBox::clicked, this, [this](bool on) {
        m_logika.Stan.PoD5 = on;
        m_logika.ZapiszOpcje();
    });
    connect(bAutodata, &QPushButton::clicked, this, [this] {
        // Makes the picker start from the period on screen; the fields change only if it returns
        // true.
        zeStanu();
        QDateTime od = m_logika.Stan.Od, do_ = m_logika.Stan.Do;
        if (WybierzOkresRaportu(od, do_, true))
            SetDateCzas(od, do_);
    });

    m_logika.Wczytaj();
    doStanu();
    zastosujFTP();
}

TFormExp::~TFormExp()
{
    // An older dialog must not clear the pointer to a newer one.
    if (gInstancja == this)
        gInstancja = nullptr;
}

void TFormExp::doStanu()
{
    const TFormExpStan &s = m_logika.Stan;
    SetDateCzas(s.Od, s.Do);
    Dir->setText(s.Dir);
    cbUseFTP->setChecked(s.UseFTP);
    edFTPAddress->setText(s.Host);
    edFTPDir->setText(s.HostDir);
    edFTPUser->setText(s.User);
    edFTPPassword->setText(s.Password);
    cbIndy->setChecked(s.UseIndy);
    cbDOD5->setChecked(s.PoD5);
}

// The Indy and D5 boxes are not read here, because their click handlers write Stan directly.
void TFormExp::zeStanu()
{
    TFormExpStan &s = m_logika.Stan;
    s.Od = QDateTime(deDataOd->date(), teCzasOd->time());
    s.Do = QDateTime(deDataDo->date(), teCzasDo->time());
    s.Dir = Dir->text();
    s.UseFTP = cbUseFTP->isChecked();
    s.Host = edFTPAddress->text();
    s.HostDir = edFTPDir->text();
    s.User = edFTPUser->text();
    s.Password = edFTPPassword->text();
}

// isEnabled is also false while the surrounding group is disabled, so the fields stay locked after
// BlokujEdycje. With FTP off the upload button is hidden without looking for archives.
void TFormExp::zastosujFTP()
{
    const bool on = cbUseFTP->isChecked();
    for (QLineEdit *e : {edFTPAddress, edFTPDir, edFTPUser, edFTPPassword})
        e->setEnabled(on && cbUseFTP->isEnabled());
    if (on)
        SprawdzNiewyslane();
    else
        bbUploadFile->setVisible(false);
}

// Qt ignores an invalid date or time, so such a value leaves its field as it was.
void TFormExp::SetDateCzas(const QDateTime &od, const QDateTime &do_)
{
    deDataOd->setDate(od.date());
    teCzasOd->setTime(od.time());
    deDataDo->setDate(do_.date());
    teCzasDo->setTime(do_.time());
}

void TFormExp::BlokujEdycje()
{
    for (QWidget *w : std::initializer_list<QWidget *>{gbOd, gbDo, Dir, gbFTP, cbUseFTP})
        w->setEnabled(false);
    for (QWidget *w : std::initializer_list<QWidget *>{bbUploadFile, bAutodata, bbXp})
        w->hide();
}

void TFormExp::StatusBar0(const QString &t)
{
    panel0->setText(t);
    // The export runs inside the click handler, so without this the panel would not repaint until
    // it ended. User input stays queued, so a click cannot start a second export midway.
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void TFormExp::StatusBar1(const QString &t)
{
    panel1->setText(t);
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

bool TFormExp::SprawdzNiewyslane()
{
    zeStanu();
    const bool sa = m_logika.SprawdzNiewyslane();
    bbUploadFile->setVisible(sa);
    return sa;
}

void TFormExp::bExpDokClick()
{
    zeStanu();
    m_logika.Eksportuj();
    SprawdzNiewyslane();
}

void TFormExp::bbUploadFileClick()
{
    zeStanu();
    m_logika.WyslijPliki();
    SprawdzNiewyslane();
}

void TFormExp::bbXpClick()
{
    // isHidden reports the explicit hide, whatever the parent's state: the first click finds true,
    // shows both boxes and turns the arrows to "<<".
    const bool pokaz = cbIndy->isHidden();
    cbIndy->setVisible(pokaz);
    cbDOD5->setVisible(pokaz);
    bbXp->setText(pokaz ? QStringLiteral("Zaawansowane <<") : QStringLiteral("Zaawansowane >>"));
}

// The close button, the window frame and Esc all arrive here through reject. When MoznaZamknac
// returns false, the dialog stays open and exec keeps running.
void TFormExp::done(int r)
{
    zeStanu();
    if (m_logika.MoznaZamknac())
        QDialog::done(r);
}

} // namespace vask::exports::accounting
