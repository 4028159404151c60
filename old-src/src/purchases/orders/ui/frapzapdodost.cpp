/*
 * Lets the user set up the realised-demand report and sends it to a printer or to a preview. The
 * constructor builds the fields, fills the lists from the database, takes a period and restores
 * the stored grouping and realisation choice. Drukuj stores that choice again, has Rekord turn the
 * fields into a record and passes its address to the template printer. The record is built anew on
 * each run, so between prints the widgets hold the report's settings. The settings and printer
 * pointers are kept but not freed here, so they must outlive the window.
 */
#include "purchases/orders/ui/frapzapdodost.h"

#include "core/settings/regaccess.h"
#include "core/util/clock.h"
#include "core/ui/prompt.h"
#include "print/printtemp.h"
#include "print/ui/txtprnpreview.h"
#include "print/vorbenk.h"
#include "seams/reports/okresraportu.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTimeEdit>
#include <QVBoxLayout>

namespace vask::purchases {

namespace {

const QString kTytulRaportu = QStringLiteral("Raport zrealizowanych zapotrzebowań");
// Shared by the read in the constructor and the write in Drukuj; the two must name the same
// section or the choice is not restored.
const QString kSekcjaRg = QStringLiteral("ZapNaDost");

} // namespace

TFRapZapDoDost::TFRapZapDoDost(const QSqlDatabase &db, TRegAccess *uzytkownika, TTemplatePrinter *drukarka,
                               const Clock *zegar, QWidget *parent)
    : QWidget(parent), m_uzytkownika(uzytkownika), m_drukarka(drukarka)
{
    setWindowTitle(kTytulRaportu);
    // Closing the window deletes it, so it must be created with new, and a pointer kept to it is
    // invalid afterwards.
    setAttribute(Qt::WA_DeleteOnClose);
    auto *l = new QVBoxLayout(this);
    auto *okresy = new QFormLayout;
    // Takes the member pointers by reference, so one call creates a date and time pair and stores
    // it in the class's own fields.
    auto para = [this, okresy](const QString &etykieta, QDateEdit *&d, QTimeEdit *&t) {
        d = new QDateEdit(this);
        d->setCalendarPopup(true);
        d->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
        t = new QTimeEdit(this);
        // Milliseconds are part of the format, so a bound's fraction of a second can be seen and
        // edited.
        t->setDisplayFormat(QStringLiteral("HH:mm:ss.zzz"));
        auto *h = new QHBoxLayout;
        h->addWidget(d);
        h->addWidget(t);
        auto *e = new QLabel(etykieta, this);
        e->setBuddy(d);
        okresy->addRow(e, h);
    };
    para(QStringLiteral("&Od"), dOd, tOd);
    para(QStringLiteral("&Do"), dDo, tDo);
    bAutodata = new QPushButton(QStringLiteral("Autoda&ta"), this);
    okresy->addRow(QString(), bAutodata);
    l->addLayout(okresy);

    auto *f = new QFormLayout;
    cbGrupowanie = new QComboBox(this);
    cbGrupowanie->addItems({QStringLiteral("Alfabetycznie wg nazwy"), QStringLiteral("Wybrany dział"),
                            QStringLiteral("Wybrana grupa"), QStringLiteral("Wybrany Indeks")});
    auto *eg = new QLabel(QStringLiteral("&Pozycje towarowe"), this);
    eg->setBuddy(cbGrupowanie);
    f->addRow(eg, cbGrupowanie);
    lWybor = new QLabel(this);
    cbDzial = new QComboBox(this);
    cbGrupa = new QComboBox(this);
    cbIndeks = new QComboBox(this);
    auto *wybory = new QHBoxLayout;
    for (QComboBox *c : {cbDzial, cbGrupa, cbIndeks})
        wybory->addWidget(c);
    f->addRow(lWybor, wybory);
    cbStan = new QComboBox(this);
    cbStan->addItems({QStringLiteral("Wszystkie"), QStringLiteral("W całości"), QStringLiteral("Cześciowo")});
    auto *es = new QLabel(QStringLiteral("Zrealizo&wane zapotrzebowania"), this);
    es->setBuddy(cbStan);
    f->addRow(es, cbStan);
    cbTyp = new QComboBox(this);
    // The number is the item's data, which Rekord reads instead of the index: "PPN`y" stands at
    // index 2 but gives 4.
    cbTyp->addItem(QStringLiteral("Wszystkie"), 0);
    cbTyp->addItem(QStringLiteral("Artykuły"), 2);
    cbTyp->addItem(QStringLiteral("PPN`y"), 4);
    f->addRow(QStringLiteral("Wybrane typy asortymentu"), cbTyp);
    l->addLayout(f);

    auto *p = new QHBoxLayout;
    bDrukuj = new QPushButton(QStringLiteral("Dr&ukuj"), this);
    bEkran = new QPushButton(QStringLiteral("Drukuj na &ekran"), this);
    bZamknij = new QPushButton(QStringLiteral("&Zamknij"), this);
    p->addWidget(bDrukuj);
    p->addWidget(bEkran);
    p->addStretch();
    p->addWidget(bZamknij);
    l->addLayout(p);

    // The lists load in turn, so an error leaves the ones not yet reached empty, shows the message
    // and still lets the window open.
    try {
        for (const auto &[id, nazwa] : DzialyTowarow(db))
            cbDzial->addItem(nazwa, id);
        for (const auto &[id, nazwa] : GrupyTowarow(db))
            cbGrupa->addItem(nazwa, id);
        cbIndeks->addItems(PrefiksyIndeksow(db));
    } catch (const std::exception &e) {
        prompt().message(this, Prompt::Critical, QStringLiteral("Błąd"), QString::fromUtf8(e.what()), Prompt::Ok);
    }
    Podglad = [](const QString &tytul, const QString &plik) { ShowTxtPrnPreview(tytul, plik); };
    connect(cbGrupowanie, &QComboBox::currentIndexChanged, this, &TFRapZapDoDost::pokazWybor);
    connect(bAutodata, &QPushButton::clicked, this, &TFRapZapDoDost::Autodata);
    connect(bDrukuj, &QPushButton::clicked, this, [this] { Drukuj(false); });
    connect(bEkran, &QPushButton::clicked, this, [this] { Drukuj(true); });
    connect(bZamknij, &QPushButton::clicked, this, &QWidget::close);

    cbGrupowanie->setCurrentIndex(0);
    // The period is asked for while the window is being built; when none is chosen, the bounds of
    // the clock's current day are used.
    if (!okres(true)) {
        const auto [od, koniec] = OkresDnia((zegar ? *zegar : systemClock()).now().date());
        dOd->setDate(od.date());
        tOd->setTime(od.time());
        dDo->setDate(koniec.date());
        tDo->setTime(koniec.time());
    }
    const QString rg = m_uzytkownika ? m_uzytkownika->ReadString(kSekcjaRg, QStringLiteral("Rg"), QStringLiteral("0000"))
                                     : QStringLiteral("0000");
    const auto [grupowanie, stan] = CzytajRg(rg);
    // The stored text may hold an index the lists don't have, so both values are forced into
    // range: a grouping of 7 becomes 3, the last of the four entries.
    cbGrupowanie->setCurrentIndex(std::clamp(grupowanie, 0, 3));
    cbStan->setCurrentIndex(std::clamp(stan, 0, 2));
    // Called directly because setCurrentIndex sends no signal when the index stays the same, as
    // with a stored grouping of 0; all three choice lists would then stay visible.
    pokazWybor();
    // Sized last, once the unneeded lists are hidden. The width is at least 520, while the 0
    // leaves the height to the layout's hint.
    setFixedSize(sizeHint().expandedTo(QSize(520, 0)));
}

// Shows the one list that belongs to the grouping; at index 0 all three are hidden and the label
// is empty.
void TFRapZapDoDost::pokazWybor()
{
    const int g = cbGrupowanie->currentIndex();
    cbDzial->setVisible(g == 1);
    cbGrupa->setVisible(g == 2);
    cbIndeks->setVisible(g == 3);
    lWybor->setText(g == 1   ? QStringLiteral("Wybierz dział :")
                    : g == 2 ? QStringLiteral("Wybierz grupe :")
                    : g == 3 ? QStringLiteral("Wybierz Indeks :")
                             : QString());
}

bool TFRapZapDoDost::okres(bool pytaj)
{
    // The answer goes into locals first, so a refused choice leaves the fields as they were.
    QDate d1, d2;
    QTime t1, t2;
    if (!reports::WybierzOkresDatyCzasy(d1, t1, d2, t2, pytaj))
        return false;
    dOd->setDate(d1);
    tOd->setTime(t1);
    dDo->setDate(d2);
    tDo->setTime(t2);
    return true;
}

void TFRapZapDoDost::Autodata()
{
    okres(true);
}

TRecRapZapDost TFRapZapDoDost::Rekord() const
{
    TRecRapZapDost r;
    r.DataOd = QDateTime(dOd->date(), tOd->time());
    r.DataDo = QDateTime(dDo->date(), tDo->time());
    r.Grupowanie = cbGrupowanie->currentIndex();
    r.StanRealizacji = cbStan->currentIndex();
    // The ID and name are filled only from the list that matches the grouping. An empty list has
    // index -1, and the record then keeps its own initial values.
    if (r.Grupowanie == 1 && cbDzial->currentIndex() >= 0) {
        r.DzialGrupaID = cbDzial->currentData().toInt();
        r.Nazwa = cbDzial->currentText();
    } else if (r.Grupowanie == 2 && cbGrupa->currentIndex() >= 0) {
        r.DzialGrupaID = cbGrupa->currentData().toInt();
        r.Nazwa = cbGrupa->currentText();
    } else if (r.Grupowanie == 3) {
        r.Nazwa = cbIndeks->currentText();
    }
    r.TypPozTow = cbTyp->currentData().toInt();
    return r;
}

int TFRapZapDoDost::Drukuj(bool naEkran)
{
    // Stored before printing, so the choice is remembered even when the print fails; without a
    // settings scope nothing is written.
    if (m_uzytkownika)
        m_uzytkownika->WriteString(kSekcjaRg, QStringLiteral("Rg"),
                                   TekstRg(cbGrupowanie->currentIndex(), cbStan->currentIndex()));
    TRecRapZapDost r = Rekord();
    TTemplatePrinter *drukarka = m_drukarka ? m_drukarka : TemplatePrinter();
    // The report's print source comes with the stock reports; until it is in
    // the program the user reads what is missing, not the engine's bare code.
    const TTemplateFactory *f = drukarka ? drukarka->Factory() : nullptr;
    // Either source of the template is enough: the printer's own factory, which may be null, or
    // the program's registration. With neither, the user gets a plain message and the caller gets
    // -1.
    if (drukarka && !(f && f->Knows(kWydrukZapotrzebowan)) && !IsPrintTempRegistered(kWydrukZapotrzebowan)) {
        prompt().message(this, Prompt::Information, QStringLiteral("Informacja"),
                         QStringLiteral("Raport zrealizowanych zapotrzebowań nie jest dostępny w tej wersji programu."),
                         Prompt::Ok);
        return -1;
    }
    // Stays -2 when there is no printer at all, so that case skips both print calls and ends in
    // the error message below.
    int kod = -2;
    QString plik;
    if (drukarka) {
        if (naEkran) {
            kod = drukarka->PrintToFile(kWydrukZapotrzebowan, &r, plik, QString());
        } else {
            // Without a printer setup the name passed on is empty.
            const QString nazwa = PrinterSetup() ? PrinterSetup()->ReportPrinterName() : QString();
            kod = drukarka->DoWinPrint(kWydrukZapotrzebowan, &r, 1, nazwa, kTytulRaportu);
        }
    }
    if (kod != 0) {
        prompt().message(this, Prompt::Warning, QStringLiteral("Błąd wydruku"),
                         QStringLiteral("Wystąpił błąd wydruku %1.").arg(kod), Prompt::Ok);
        return kod;
    }
    // Reached only with code 0, so the preview opens just for a file that PrintToFile has reported
    // as filled.
    if (naEkran && Podglad)
        Podglad(kTytulRaportu, plik);
    return 0;
}

} // namespace vask::purchases
