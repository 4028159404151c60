/*
 * Lists the award issues of a period with their coupons, shows the award of the current row below,
 * and prints that row's document. A change of either date edit, or a call of SetOkres, runs
 * OdswiezListe, which refills m_wiersze from the database and then the grid from m_wiersze. Grid
 * row i stands for m_wiersze[i]; pozycje and Drukuj both find their record by the grid's current
 * row, so list and grid must keep the same order. The coupon totals are gathered in the same pass
 * that reads the query.
 */
#include "loyalty/fpktprzegwydnagr.h"

#include "core/ui/prompt.h"
#include "core/util/clock.h"
#include "db/sql/sqlquery.h"
#include "loyalty/fvxlpkt2nagrody.h"
#include "loyalty/vxlpkt2dok.h"
#include "print/ui/txtprnpreview.h"
#include "print/vorbenk.h"

#include <QDateTimeEdit>
#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace vask::loyalty {

TFPktPrzegWydNagr::TFPktPrzegWydNagr(const QSqlDatabase &session, QWidget *parent, TTemplatePrinter *drukarka,
                                     const Clock *zegar)
    : QWidget(parent), m_session(session), m_drukarka(drukarka)
{
    setWindowTitle(QStringLiteral("Przegląd wydań nagród"));
    auto *v = new QVBoxLayout(this);
    auto *gora = new QHBoxLayout;
    eOd = new QDateTimeEdit(this);
    eDo = new QDateTimeEdit(this);
    for (QDateTimeEdit *e : {eOd, eDo}) {
        e->setDisplayFormat(QStringLiteral("yyyy-MM-dd HH:mm"));
        e->setCalendarPopup(true);
    }
    gora->addWidget(new QLabel(QStringLiteral("Od"), this));
    gora->addWidget(eOd);
    gora->addWidget(new QLabel(QStringLiteral("Do"), this));
    gora->addWidget(eDo);
    gora->addStretch(1);
    v->addLayout(gora);
    // The order of these headings is repeated by the column indexes in OdswiezListe, and that of
    // gridPoz by those in pozycje; a column moved here must be moved there too.
    grid = SiatkaListy(this, {QStringLiteral("Status"), QStringLiteral("Kwota bonu"), QStringLiteral("Nr karty"),
                              QStringLiteral("Nr"), QStringLiteral("Data wydania"), QStringLiteral("Bon")});
    v->addWidget(grid, 3);
    gridPoz = SiatkaListy(this, {QStringLiteral("Nagroda"), QStringLiteral("Punkty"), QStringLiteral("Ilość"),
                                 QStringLiteral("RazemPKt")});
    v->addWidget(gridPoz, 1);
    lBony = new QLabel(this);
    v->addWidget(lBony);
    auto *dol = new QHBoxLayout;
    bDrukuj = new QPushButton(QStringLiteral("Drukuj"), this);
    bDrukujEkran = new QPushButton(QStringLiteral("Drukuj na ekran"), this);
    bZamknij = new QPushButton(QStringLiteral("Zamknij"), this);
    dol->addWidget(bDrukuj);
    dol->addWidget(bDrukujEkran);
    dol->addStretch(1);
    dol->addWidget(bZamknij);
    v->addLayout(dol);
    resize(820, 520);

    // The first period starts 31 days back at midnight: opened on 31 May, it runs from 30 April
    // 00:00 to the end of 31 May.
    const QDate dzis = (zegar ? *zegar : systemClock()).now().date();
    SetOkres(QDateTime(dzis.addDays(-31), QTime(0, 0)), QDateTime(dzis, QTime(23, 59, 59, 999)));
    connect(eOd, &QDateTimeEdit::dateTimeChanged, this, &TFPktPrzegWydNagr::OdswiezListe);
    connect(eDo, &QDateTimeEdit::dateTimeChanged, this, &TFPktPrzegWydNagr::OdswiezListe);
    connect(grid, &QTableWidget::currentCellChanged, this, &TFPktPrzegWydNagr::pozycje);
    connect(bDrukuj, &QPushButton::clicked, this, [this] { Drukuj(false); });
    connect(bDrukujEkran, &QPushButton::clicked, this, [this] { Drukuj(true); });
    connect(bZamknij, &QPushButton::clicked, this, &QWidget::close);
    OdswiezListe();
}

void TFPktPrzegWydNagr::SetOkres(const QDateTime &od, const QDateTime &doDaty)
{
    // With the edits' signals blocked, the new period is loaded once, by the call below. Otherwise
    // the first edit would already start a query for a period half old and half new.
    const QSignalBlocker b1(eOd), b2(eDo);
    eOd->setDateTime(od);
    eDo->setDateTime(doDaty);
    OdswiezListe();
}

void TFPktPrzegWydNagr::OdswiezListe()
{
    // Emptied before the query, so that after a failed one the range checks in pozycje and Drukuj
    // turn away any row the grid still shows.
    m_wiersze.clear();
    // The edits show minutes; the period runs to the end of the last one.
    const QDateTime doDaty = eDo->dateTime().addSecs(59).addMSecs(999);
    // The left join keeps an issue that has no coupon. The id as second sort key gives issues of
    // the same moment a fixed order, newest first.
    db::SqlQuery q(m_session, QStringLiteral(
        "select w.vxlpktwydanieid, w.nrdok, w.datawyd, w.nrkarty, w.odbiorcadok, w.nazwanagrody, w.punkty, w.ilosc,"
        " k.kwota, k.dowykorzystania from vxlpktwydanie w"
        " left join kuponyrabatowe k on k.kod = w.odbiorcadok left join kontrahent c on c.id = w.kontrahid"
        " where w.datawyd between :od and :do order by w.datawyd desc, w.vxlpktwydanieid desc"));
    // With 14:30:00 in eDo the query runs to 14:30:59.999, so an issue made at 14:30:40 is still
    // found.
    q.bind(QStringLiteral(":od"), eOd->dateTime()).bind(QStringLiteral(":do"), doDaty);
    if (!q.exec()) {
        prompt().message(this, Prompt::Critical, QStringLiteral("Błąd"), q.error().message, Prompt::Ok);
        return;
    }
    Currency wydane, doWykorzystania;
    while (q.next()) {
        TWiersz w;
        w.ID = qint32(q.integer(QStringLiteral("vxlpktwydanieid")));
        w.NrDok = q.text(QStringLiteral("nrdok"));
        w.DataWyd = q.value(QStringLiteral("datawyd")).toDateTime();
        w.NrKarty = q.text(QStringLiteral("nrkarty"));
        w.Bon = q.text(QStringLiteral("odbiorcadok"));
        w.NazwaNagrody = q.text(QStringLiteral("nazwanagrody"));
        w.Punkty = qint32(q.integer(QStringLiteral("punkty")));
        w.Ilosc = qint32(q.integer(QStringLiteral("ilosc")));
        // A null amount means that no coupon was joined: the status stays empty and the totals are
        // untouched. A coupon of 50 with 20 left is "Aktywny" and adds 50 and 20, so the line
        // below the lists counts 30 as used.
        if (!q.isNull(QStringLiteral("kwota"))) {
            w.KwotaBonu = q.currency(QStringLiteral("kwota"));
            w.DoWykorzystania = q.currency(QStringLiteral("dowykorzystania"));
            w.Status = *w.DoWykorzystania > Currency() ? QStringLiteral("Aktywny") : QStringLiteral("Użyty");
            wydane += *w.KwotaBonu;
            doWykorzystania += *w.DoWykorzystania;
        }
        m_wiersze << w;
    }
    // A change of the row count can move the current cell and so call pozycje at once; m_wiersze
    // is already complete by then.
    grid->setRowCount(int(m_wiersze.size()));
    for (int i = 0; i < m_wiersze.size(); ++i) {
        const TWiersz &w = m_wiersze[i];
        grid->setItem(i, 0, KomorkaListy(w.Status));
        grid->setItem(i, 1, KomorkaListy(w.KwotaBonu ? KwotaPL(*w.KwotaBonu) : QString(), true));
        grid->setItem(i, 2, KomorkaListy(w.NrKarty));
        grid->setItem(i, 3, KomorkaListy(w.NrDok));
        grid->setItem(i, 4, KomorkaListy(w.DataWyd.toString(QStringLiteral("yyyy-MM-dd HH:mm"))));
        grid->setItem(i, 5, KomorkaListy(w.Bon));
    }
    grid->resizeColumnsToContents();
    if (!m_wiersze.isEmpty())
        grid->selectRow(0);
    // Called directly as well, because selecting row 0 gives no signal when row 0 was current
    // before, although another record may now stand there.
    pozycje();
    lBony->setText(QStringLiteral("Bony wydane: ") + KwotaPL(wydane) + QStringLiteral("   Użyte: ")
                   + KwotaPL(wydane - doWykorzystania));
}

void TFPktPrzegWydNagr::pozycje()
{
    const int r = grid->currentRow();
    // Without a current row, as in an empty period, the lower list is cleared rather than left
    // with the award of an earlier row.
    if (r < 0 || r >= m_wiersze.size()) {
        gridPoz->setRowCount(0);
        return;
    }
    const TWiersz &w = m_wiersze[r];
    gridPoz->setRowCount(1);
    gridPoz->setItem(0, 0, KomorkaListy(w.NazwaNagrody));
    gridPoz->setItem(0, 1, KomorkaListy(QString::number(w.Punkty), true));
    gridPoz->setItem(0, 2, KomorkaListy(QString::number(w.Ilosc), true));
    // Widened before multiplying: 100000 points times 30000 pieces is 3000000000, more than a
    // qint32 holds.
    gridPoz->setItem(0, 3, KomorkaListy(QString::number(qint64(w.Punkty) * w.Ilosc), true));
    gridPoz->resizeColumnsToContents();
}

void TFPktPrzegWydNagr::Drukuj(bool naEkran)
{
    const int r = grid->currentRow();
    TTemplatePrinter *p = m_drukarka ? m_drukarka : TemplatePrinter();
    // With no current record, or neither a printer given nor one of the program's, nothing is
    // printed and nothing is said.
    if (r < 0 || r >= m_wiersze.size() || !p)
        return;
    TWydrukWydaniaNagrody rec{m_wiersze[r].ID, m_session, nullptr};
    if (!naEkran) {
        p->WinPrint(kWydrukWydaniaNagrody, &rec, 1, QString(), QStringLiteral("Dok. wydania nagrody"));
        return;
    }
    QString plik;
    // PrintToFile gives the file's name back in plik, and only a result of 0 leads to the preview.
    // The file is removed after either result.
    if (p->PrintToFile(kWydrukWydaniaNagrody, &rec, plik, QString()) == 0)
        ShowTxtPrnPreview(QStringLiteral("Dok. wydania nagrody."), plik);
    QFile::remove(plik);
}

} // namespace vask::loyalty
