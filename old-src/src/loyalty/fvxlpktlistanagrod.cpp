/*
 * Lists loyalty awards from the vxlpktnagroda table and lets the user add, edit, retire, restore
 * or pick one. Odswiez loads the rows into m_wiersze and fills the grid in the same order, so grid
 * row i is m_wiersze[i] and the current row tells the buttons which award they act on. Saves run
 * inside zapis, which shows an exception and returns, and the window then reloads from the
 * database. The picking window derives from the list, limits it to the card's points and leaves
 * its choice in public fields, which WybierzNagrodeV1 copies out after acceptance.
 */
#include "loyalty/fvxlpktlistanagrod.h"

#include "core/ui/prompt.h"
#include "db/sql/sqlquery.h"
#include "loyalty/fvxlpkt2nagrody.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>

namespace vask::loyalty {

namespace {

// The sort choices and their fixed order fragments.
const char *const kPorzadek[] = {" order by nazwaNagrody ", " order by Punkty", " order by Punkty desc "};

// A save that fails is shown as the database said it; nothing is retried.
template <class F>
void zapis(QWidget *w, F &&f)
{
    // An exception ends here, so the caller carries on with its reload and the grid again shows
    // what the database holds.
    try {
        f();
    } catch (const std::exception &e) {
        prompt().message(w, Prompt::Critical, QStringLiteral("Błąd"), QString::fromUtf8(e.what()), Prompt::Ok);
    }
}

bool pytanie(QWidget *w, const QString &tekst)
{
    return prompt().message(w, Prompt::Question, QStringLiteral("Pytanie"), tekst, Prompt::Yes | Prompt::No)
           == Prompt::Yes;
}

} // namespace

TFEditNagroda::TFEditNagroda(QWidget *parent) : TFVxlEditForm(parent)
{
    setWindowTitle(QStringLiteral("Edycja danych nagrody"));
    auto *f = new QFormLayout(paEdit);
    eNazwa = new QLineEdit(paEdit);
    eNazwa->setMaxLength(60);
    eNazwa->setMinimumWidth(320);
    ePunkty = new QSpinBox(paEdit);
    ePunkty->setRange(0, 9999999);
    cbAktywna = new QCheckBox(QStringLiteral("Nagroda &aktywna"), paEdit);
    cbAktywna->setChecked(true);
    // Hidden, yet still read on saving: a new award is stored as active through the default tick,
    // and an edited one keeps the state EdycjaNagrody put here.
    cbAktywna->setVisible(false);
    f->addRow(QStringLiteral("Nazwa nagrody"), eNazwa);
    f->addRow(QStringLiteral("Punkty"), ePunkty);
    f->addRow(cbAktywna);
    // Drops the connections from bOK to this dialog before adding its own, so that a click reaches
    // bOKClick alone and cannot close the dialog past its checks.
    disconnect(bOK, nullptr, this, nullptr);
    connect(bOK, &QPushButton::clicked, this, &TFEditNagroda::bOKClick);
}

void TFEditNagroda::bOKClick()
{
    // The spin box admits 0, so the lower limit is enforced here; a refused click leaves the
    // dialog open with its input.
    if (eNazwa->text().trimmed().isEmpty() || ePunkty->value() <= 0)
        return;
    accept();
}

TFVxlListaNag::TFVxlListaNag(const QSqlDatabase &session, QWidget *parent) : QDialog(parent), m_session(session)
{
    setWindowTitle(QStringLiteral("Lista nagród"));
    auto *v = new QVBoxLayout(this);
    auto *gora = new QHBoxLayout;
    gora->addWidget(new QLabel(QStringLiteral("Szukaj:"), this));
    eSzukaj = new QLineEdit(this);
    gora->addWidget(eSzukaj, 1);
    cbSortowanie = new QComboBox(this);
    // The item order must match kPorzadek, because Odswiez uses the index to pick the order
    // clause; szukaj also relies on index 0 being the name order.
    cbSortowanie->addItems(
        {QStringLiteral("Alfabetycznie"), QStringLiteral("Wg punktów rosnąco"), QStringLiteral("Wg punktów malejąco")});
    gora->addWidget(cbSortowanie);
    cbWidok = new QComboBox(this);
    // Index 0 means active awards, both in Odswiez and in UsunPrzywroc, where it decides between
    // retiring and restoring.
    cbWidok->addItems({QStringLiteral("Aktywne"), QStringLiteral("Usuniete")});
    gora->addWidget(cbWidok);
    v->addLayout(gora);
    grid = SiatkaListy(this, {QStringLiteral("Nazwa nagrody"), QStringLiteral("Punkty")});
    v->addWidget(grid, 1);
    auto *dol = new QHBoxLayout;
    bWybierz = new QPushButton(QStringLiteral("Wybierz"), this);
    bNowa = new QPushButton(QStringLiteral("&Nowa nagroda"), this);
    bEdycja = new QPushButton(QStringLiteral("&Edycja nagrody"), this);
    bUsun = new QPushButton(QStringLiteral("&Usuń nagrode"), this);
    bZamknij = new QPushButton(QStringLiteral("Zamknij"), this);
    for (QPushButton *b : {bWybierz, bNowa, bEdycja, bUsun})
        dol->addWidget(b);
    dol->addStretch(1);
    dol->addWidget(bZamknij);
    v->addLayout(dol);
    // Hidden in the plain list; the picking window shows it, and that visibility also decides
    // whether a double click picks an award.
    bWybierz->setVisible(false);
    resize(620, 420);
    // The lambda drops the signal's index, which Odswiez would otherwise take for an award id to
    // select.
    connect(cbSortowanie, &QComboBox::currentIndexChanged, this, [this] { Odswiez(); });
    connect(cbWidok, &QComboBox::currentIndexChanged, this, [this] { Odswiez(); });
    connect(eSzukaj, &QLineEdit::textEdited, this, &TFVxlListaNag::szukaj);
    connect(bNowa, &QPushButton::clicked, this, &TFVxlListaNag::NowaNagroda);
    connect(bEdycja, &QPushButton::clicked, this, &TFVxlListaNag::EdycjaNagrody);
    connect(bUsun, &QPushButton::clicked, this, &TFVxlListaNag::UsunPrzywroc);
    connect(bZamknij, &QPushButton::clicked, this, &QDialog::reject);
    connect(grid, &QTableWidget::cellDoubleClicked, this, [this] {
        if (bWybierz->isVisible())
            bWybierz->click();
    });
    Odswiez();
}

// Reloads the list and selects the award with the given id. With 0 it keeps the current award; if
// the wanted one is no longer listed, the first row is selected. A query that fails leaves the
// list empty.
void TFVxlListaNag::Odswiez(qint32 id)
{
    // The current id has to be read before m_wiersze is cleared, since Biezaca points into that
    // list.
    if (id == 0)
        if (const TWiersz *b = Biezaca())
            id = b->ID;
    const bool aktywne = cbWidok->currentIndex() == 0;
    QString sql = QStringLiteral("select vxlpktnagrodaid, nazwanagrody, punkty, nagrodaakt from vxlpktnagroda where ")
                  + (aktywne ? QStringLiteral(" NAGRODAAKT=1 ") : QStringLiteral(" NAGRODAAKT=0 "));
    // The value is an upper limit despite the field's name: with 100, awards of 80 and 100 points
    // are listed and one of 120 is not. The same condition guards the bind below, so the parameter
    // is bound just when the text contains it.
    if (FMinPunkty != 0)
        sql += QStringLiteral(" AND Punkty<= :minpunkty");
    sql += QLatin1String(kPorzadek[qBound(0, cbSortowanie->currentIndex(), 2)]);
    db::SqlQuery q(m_session, sql);
    if (FMinPunkty != 0)
        q.bind(QStringLiteral(":minpunkty"), FMinPunkty);
    m_wiersze.clear();
    if (q.exec())
        while (q.next())
            m_wiersze << TWiersz{qint32(q.integer(QStringLiteral("vxlpktnagrodaid"))),
                                 q.text(QStringLiteral("nazwanagrody")), qint32(q.integer(QStringLiteral("punkty"))),
                                 q.integer(QStringLiteral("nagrodaakt")) == 1};
    grid->setRowCount(int(m_wiersze.size()));
    int wiersz = m_wiersze.isEmpty() ? -1 : 0;
    for (int i = 0; i < m_wiersze.size(); ++i) {
        grid->setItem(i, 0, KomorkaListy(m_wiersze[i].Nazwa));
        grid->setItem(i, 1, KomorkaListy(QString::number(m_wiersze[i].Punkty), true));
        if (m_wiersze[i].ID == id)
            wiersz = i;
    }
    grid->setColumnWidth(0, 420);
    if (wiersz >= 0)
        grid->selectRow(wiersz);
    bUsun->setText(aktywne ? QStringLiteral("&Usuń nagrode") : QStringLiteral("Przywróć &nagrodą"));
}

// The pointer refers to an element of m_wiersze and is valid until the next Odswiez; null means no
// current row.
const TFVxlListaNag::TWiersz *TFVxlListaNag::Biezaca() const
{
    const int r = grid->currentRow();
    return r >= 0 && r < m_wiersze.size() ? &m_wiersze[r] : nullptr;
}

void TFVxlListaNag::szukaj(const QString &tekst)
{
    // The search follows the sort column.
    const bool poNazwie = cbSortowanie->currentIndex() == 0;
    // Selects the first match in the displayed order and leaves the selection alone when nothing
    // matches. Points are compared as text: typing 5 with awards of 40, 50 and 500 finds 50 in
    // ascending order and 500 in descending order.
    for (int i = 0; i < m_wiersze.size(); ++i) {
        const bool trafiony = poNazwie ? m_wiersze[i].Nazwa.startsWith(tekst, Qt::CaseInsensitive)
                                       : QString::number(m_wiersze[i].Punkty).startsWith(tekst);
        if (trafiony) {
            grid->selectRow(i);
            return;
        }
    }
}

int TFVxlListaNag::pokazEdytor(TFEditNagroda &e)
{
    return PokazEdytor ? PokazEdytor(e) : e.exec();
}

void TFVxlListaNag::NowaNagroda()
{
    TFEditNagroda e(this);
    if (pokazEdytor(e) != QDialog::Accepted)
        return;
    // Stays 0 if the insert throws, so the reload keeps the row that was current.
    qint32 id = 0;
    zapis(this, [&] {
        db::SqlQuery q(m_session, QStringLiteral("insert into vxlpktnagroda (vxlpktnagrodaid, nagrodaakt, nazwanagrody,"
                                                 " punkty) values (0, :a, :n, :p) returning vxlpktnagrodaid"));
        q.bind(QStringLiteral(":a"), e.cbAktywna->isChecked() ? 1 : 0)
            .bind(QStringLiteral(":n"), e.eNazwa->text().trimmed())
            .bind(QStringLiteral(":p"), e.ePunkty->value())
            .run();
        id = q.next() ? qint32(q.integer(QStringLiteral("vxlpktnagrodaid"))) : 0;
    });
    Odswiez(id);
}

void TFVxlListaNag::EdycjaNagrody()
{
    const TWiersz *b = Biezaca();
    if (!b || b->ID <= 0)
        return;
    // A copy, because the old values are still needed for the comparison and the reload after the
    // editor has closed.
    const TWiersz w = *b;
    TFEditNagroda e(this);
    e.eNazwa->setText(w.Nazwa);
    e.ePunkty->setValue(w.Punkty);
    e.cbAktywna->setChecked(w.Aktywna);
    if (pokazEdytor(e) != QDialog::Accepted)
        return;
    const QString nazwa = e.eNazwa->text().trimmed();
    // Nothing is written or reloaded when the trimmed name, the points and the state are
    // unchanged.
    if (nazwa == w.Nazwa && e.ePunkty->value() == w.Punkty && e.cbAktywna->isChecked() == w.Aktywna)
        return;
    zapis(this, [&] {
        db::SqlQuery q(m_session, QStringLiteral("update vxlpktnagroda set nazwanagrody = :n, punkty = :p,"
                                                 " nagrodaakt = :a where vxlpktnagrodaid = :id"));
        q.bind(QStringLiteral(":n"), nazwa)
            .bind(QStringLiteral(":p"), e.ePunkty->value())
            .bind(QStringLiteral(":a"), e.cbAktywna->isChecked() ? 1 : 0)
            .bind(QStringLiteral(":id"), w.ID)
            .run();
    });
    Odswiez(w.ID);
}

void TFVxlListaNag::UsunPrzywroc()
{
    const TWiersz *b = Biezaca();
    if (!b)
        return;
    const bool usun = cbWidok->currentIndex() == 0;
    if (!pytanie(this, usun ? QStringLiteral("Usunać nagrodę ?") : QStringLiteral("Przywrócić nagrodę ?")))
        return;
    const qint32 id = b->ID;
    const int r = grid->currentRow();
    // The switched award leaves this view, so the selection moves to the one below it. With three
    // rows, row 0 gives the id of row 1; the last row has no successor and gives 0, after which
    // Odswiez falls back to the first row.
    const qint32 nastepna = r + 1 < m_wiersze.size() ? m_wiersze[r + 1].ID : 0;
    zapis(this, [&] {
        db::SqlQuery q(m_session,
                       QStringLiteral("update vxlpktnagroda set nagrodaakt = :a where vxlpktnagrodaid = :id"));
        q.bind(QStringLiteral(":a"), usun ? 0 : 1).bind(QStringLiteral(":id"), id).run();
    });
    Odswiez(nastepna);
}

TFVxlWybListaNag::TFVxlWybListaNag(const QSqlDatabase &session, qint32 punktyKarty, QWidget *parent)
    : TFVxlListaNag(session, parent)
{
    setWindowTitle(QStringLiteral("Wybór nagrody"));
    cbWidok->setCurrentIndex(0);
    // The view is locked so that retired awards cannot be brought up for picking.
    cbWidok->setEnabled(false);
    for (QPushButton *b : {bNowa, bEdycja, bUsun})
        b->setVisible(false);
    bWybierz->setVisible(true);
    connect(bWybierz, &QPushButton::clicked, this, &TFVxlWybListaNag::Wybierz);
    // A card without points pays for nothing; 0 would turn the filter off.
    FMinPunkty = punktyKarty > 0 ? punktyKarty : -1;
    // The base constructor has already loaded the list with FMinPunkty at 0, that is without a
    // limit, so it must be loaded again once the limit is set.
    Odswiez();
}

void TFVxlWybListaNag::Wybierz()
{
    const TWiersz *b = Biezaca();
    if (!b)
        return;
    VXLPKTNAGRODAID = b->ID;
    PUNKTY = b->Punkty;
    NAZWANAGRODY = b->Nazwa;
    accept();
}

// The output parameters are written only on acceptance; on every false return the caller's values
// stay as they were.
bool WybierzNagrodeV1(const QSqlDatabase &session, qint32 punkty, QWidget *parent, qint32 &id, qint32 &punktyNagrody,
                      QString &nazwa, const std::function<int(TFVxlWybListaNag &)> &pokaz)
{
    TFVxlWybListaNag w(session, punkty, parent);
    // The window is built first because its constructor loads the list, which shows here whether
    // there is anything to offer.
    if (punkty <= 0 || w.Wiersze().isEmpty()) {
        prompt().message(parent, Prompt::Information, QStringLiteral("Informacja"),
                         QStringLiteral("Zbyt mała ilość punktów."), Prompt::Ok);
        return false;
    }
    if ((pokaz ? pokaz(w) : w.exec()) != QDialog::Accepted)
        return false;
    id = w.VXLPKTNAGRODAID;
    punktyNagrody = w.PUNKTY;
    nazwa = w.NAZWANAGRODY;
    return true;
}

} // namespace vask::loyalty
