#include "loyalty/fvxlpktpunktacja.h"

#include "core/settings/regaccess.h"
#include "core/settings/sessionprovider.h"
#include "core/ui/numericedit.h"
#include "core/ui/prompt.h"
#include "core/util/clock.h"
#include "db/sql/sqlquery.h"
#include "goods/pickers/ui/fwybpoztow.h"
#include "loyalty/fvxlpkt2konfig.h"
#include "loyalty/fvxlpkt2nagrody.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace vask::loyalty {

namespace {

const QString kKonfPkt = QStringLiteral("Sprzedaz\\KonfVxlPunkty");
const qint32 kTypy[4] = {1, 2, 4, 8};

// A rule's date of 0 (the old zero date) is no date.
bool ustawiona(const QDateTime &d)
{
    return d.isValid() && d.date() > QDate(1900, 1, 1);
}

// The first generation's groups, or the goods picker of fuels, articles,
// PPN and services that admits goods without stock.
bool wybierzDomyslnie(QWidget *parent, const QSqlDatabase &session, qint32 tableID, qint32 &id, QString &nazwa)
{
    if (tableID == 2) {
        goods::TfWybPozTow w(session, parent);
        for (auto f : {&goods::TfWybPozTow::SetPaliwaVisible, &goods::TfWybPozTow::SetArtykulyVisible,
                       &goods::TfWybPozTow::SetPPNVisible, &goods::TfWybPozTow::SetUslugiVisible,
                       &goods::TfWybPozTow::SetAllowPozTowStanGlobZero})
            (w.*f)(true);
        if (w.exec() != QDialog::Accepted)
            return false;
        id = w.GetPozTowID();
        nazwa = w.GetPozTowNazwa();
        return id > 0;
    }
    QDialog d(parent);
    d.setWindowTitle(QStringLiteral("Wybór grupy"));
    auto *v = new QVBoxLayout(&d);
    QTableWidget *g = SiatkaListy(&d, {QStringLiteral("Grupa")});
    v->addWidget(g);
    auto *ok = new QPushButton(QStringLiteral("Wybierz"), &d);
    v->addWidget(ok);
    QObject::connect(ok, &QPushButton::clicked, &d, &QDialog::accept);
    db::SqlQuery q(session, QStringLiteral("select id, nazwa from grupypoztow where aktywny = 1 order by nazwa"));
    QList<qint32> ids;
    if (q.exec())
        while (q.next()) {
            ids << qint32(q.integer(QStringLiteral("id")));
            g->setRowCount(int(ids.size()));
            g->setItem(int(ids.size()) - 1, 0, KomorkaListy(q.text(QStringLiteral("nazwa"))));
        }
    if (d.exec() != QDialog::Accepted || g->currentRow() < 0)
        return false;
    id = ids[g->currentRow()];
    nazwa = g->item(g->currentRow(), 0)->text();
    return true;
}

} // namespace

// --- The rule editor ----------------------------------------------------------

TFVxlPktEd::TFVxlPktEd(qint32 TableID, int sposoby, const QDate &dzis, QWidget *parent)
    : TFVxlEditForm(parent), m_tableID(TableID)
{
    setWindowTitle(QStringLiteral("Edycja punktów"));
    auto *v = new QVBoxLayout(paEdit);
    lCo = new QLabel(TableID == 2   ? QStringLiteral("Artykuł lub paliwo.")
                     : TableID == 3 ? QStringLiteral("Grupa.")
                                    : QStringLiteral("Typ pozycji towarowej."),
                     paEdit);
    v->addWidget(lCo);
    auto *co = new QHBoxLayout;
    eCo = new QLineEdit(paEdit);
    eCo->setReadOnly(true);
    eCo->setMinimumWidth(360);
    bCo = new QPushButton(QStringLiteral("..."), paEdit);
    cbTyp = new QComboBox(paEdit);
    cbTyp->addItems({QStringLiteral("Paliwa"), QStringLiteral("Akrykuły"), QStringLiteral("PPN"), QStringLiteral("Usługi")});
    co->addWidget(eCo, 1);
    co->addWidget(bCo);
    co->addWidget(cbTyp, 1);
    v->addLayout(co);
    const bool typ = TableID == 102;
    eCo->setVisible(!typ);
    bCo->setVisible(!typ);
    cbTyp->setVisible(typ);

    auto *gs = new QGroupBox(QStringLiteral("Sposób naliczania punktów"), paEdit);
    auto *vs = new QVBoxLayout(gs);
    const QStringList opisy =
        sposoby == 3
            ? QStringList{QStringLiteral("Za każdą jednostkę sprzedaży  (np.  5 pkt za 1 szt, 1 litr.. itd )"),
                          QStringLiteral("1 punkt za każdą wielokrotność kwoty ( np. 1 pkt za każde 3 zł )  "),
                          QStringLiteral("1 punkt za każdą wielokrotność ilości towaru ( np. 1 pkt za  5 szt. "
                                         "5.litr. itp )")}
            : QStringList{QStringLiteral("Za każdą jednostkę sprzedaży  ( 1 szt, 1 litr.. itd )"),
                          QStringLiteral("1 punkt za każdą wielokrotność kwoty")};
    auto *grupa = new QButtonGroup(this);
    for (const QString &o : opisy) {
        auto *rb = new QRadioButton(o, gs);
        grupa->addButton(rb);
        vs->addWidget(rb);
        rbSposob << rb;
        connect(rb, &QRadioButton::toggled, this, [this] { sposob(); });
    }
    auto *wart = new QHBoxLayout;
    lWartosc = new QLabel(gs);
    eWartosc = new TNumericEdit(gs);
    eWartosc->setMinValue(0);
    eWartosc->setMaxValue(9999999);
    lJedn = new QLabel(gs);
    wart->addWidget(lWartosc);
    wart->addWidget(eWartosc);
    wart->addWidget(lJedn);
    wart->addStretch(1);
    vs->addLayout(wart);
    v->addWidget(gs);

    auto *gn = new QGroupBox(QStringLiteral("Naliczanie punktów"), paEdit);
    auto *vn = new QGridLayout(gn);
    rbNieNadawac = new QRadioButton(QStringLiteral("Nie nadawać"), gn);
    rbBezterminowo = new QRadioButton(QStringLiteral("Bezterminowo"), gn);
    rbOkres = new QRadioButton(QStringLiteral("W wybranym okresie"), gn);
    eOd = new QDateEdit(dzis, gn);
    eDo = new QDateEdit(dzis.addDays(90), gn);
    for (QDateEdit *e : {eOd, eDo}) {
        e->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
        e->setCalendarPopup(true);
    }
    vn->addWidget(rbNieNadawac, 0, 0);
    vn->addWidget(rbBezterminowo, 1, 0);
    vn->addWidget(rbOkres, 2, 0);
    vn->addWidget(eOd, 2, 1);
    vn->addWidget(eDo, 2, 2);
    v->addWidget(gn);
    connect(rbOkres, &QRadioButton::toggled, this, [this](bool on) {
        eOd->setEnabled(on);
        eDo->setEnabled(on);
    });
    connect(bCo, &QPushButton::clicked, this, [this] {
        qint32 id = 0;
        QString nazwa;
        if (Wybierz && Wybierz(this, m_tableID, id, nazwa)) {
            m_recID = id;
            eCo->setText(nazwa);
        }
    });
    rbSposob.first()->setChecked(true);
    rbBezterminowo->setChecked(true);
    eOd->setEnabled(false);
    eDo->setEnabled(false);
}

void TFVxlPktEd::sposob()
{
    int s = 0;
    for (int i = 0; i < rbSposob.size(); ++i)
        if (rbSposob[i]->isChecked())
            s = i;
    const char *const wartosci[] = {"Punktacja", "Kwota", "Ilość"};
    const char *const jednostki[] = {"[ pkt ]", "zł", "szt, litr, itp."};
    lWartosc->setText(QString::fromUtf8(wartosci[s]));
    lJedn->setText(QString::fromUtf8(jednostki[s]));
    eWartosc->setDecimals(s == 1 ? 2 : 0);
}

void TFVxlPktEd::Pokaz(const db::TRecVxlPkt &r, const QString &nazwa)
{
    m_recID = r.RECID;
    eCo->setText(nazwa);
    if (m_tableID == 102)
        for (int i = 0; i < 4; ++i)
            if (kTypy[i] == r.RECID)
                cbTyp->setCurrentIndex(i);
    rbSposob.value(qBound(0, r.TYPPKT, int(rbSposob.size()) - 1))->setChecked(true);
    sposob();
    // A number of 0 is shown as 1.
    const Currency p = r.PUNKTY == Currency() ? Currency::fromInt(1) : r.PUNKTY;
    eWartosc->setAsCurrency(p);
    if (!r.VXLPKTAKT)
        rbNieNadawac->setChecked(true);
    else if (ustawiona(r.DATAOD) || ustawiona(r.DATADO)) {
        rbOkres->setChecked(true);
        if (ustawiona(r.DATAOD))
            eOd->setDate(r.DATAOD.date());
        if (ustawiona(r.DATADO))
            eDo->setDate(r.DATADO.date());
    } else
        rbBezterminowo->setChecked(true);
}

bool TFVxlPktEd::Wynik(db::TRecVxlPkt &r, QString &nazwa) const
{
    r.RECID = m_tableID == 102 ? kTypy[qMax(0, cbTyp->currentIndex())] : m_recID;
    nazwa = m_tableID == 102 ? cbTyp->currentText() : eCo->text();
    for (int i = 0; i < rbSposob.size(); ++i)
        if (rbSposob[i]->isChecked())
            r.TYPPKT = i;
    r.PUNKTY = eWartosc->AsCurrency();
    r.VXLPKTAKT = rbNieNadawac->isChecked() ? 0 : 1;
    r.DATAOD = rbOkres->isChecked() ? QDateTime(eOd->date(), QTime(0, 0)) : QDateTime();
    r.DATADO = rbOkres->isChecked() ? QDateTime(eDo->date(), QTime(23, 59, 59)) : QDateTime();
    return r.RECID > 0 && r.PUNKTY > Currency();
}

// --- The rules window ---------------------------------------------------------

TFVxlPunktacja::TFVxlPunktacja(const QSqlDatabase &session, QWidget *parent, const Clock *zegar)
    : QWidget(parent), m_session(session), m_zegar(zegar)
{
    setWindowTitle(QStringLiteral("Lista przyznawanych punktów"));
    auto *h = new QHBoxLayout(this);
    const char *const tytuly[3] = {"Punktacja dla paliw, artykułów i usług", "Punktacja dla typów pozycji towarowych",
                                   "Punktacja dla grup towarowych "};
    auto *prawy = new QVBoxLayout;
    for (int i = 0; i < 3; ++i) {
        auto *g = new QGroupBox(QString::fromUtf8(tytuly[i]), this);
        auto *v = new QVBoxLayout(g);
        TLista &l = Listy[i];
        l.grid = SiatkaListy(g, {QStringLiteral("Nazwa"), QStringLiteral("Akt."), QStringLiteral("Punkty"),
                                 QStringLiteral("Naliczanie")});
        v->addWidget(l.grid, 1);
        l.bNowy = new QPushButton(QStringLiteral("Nowy"), g);
        l.bEdytuj = new QPushButton(QStringLiteral("Edytuj"), g);
        l.bUsun = new QPushButton(QStringLiteral("Usuń"), g);
        auto *b = new QHBoxLayout;
        for (QPushButton *p : {l.bNowy, l.bEdytuj, l.bUsun})
            b->addWidget(p);
        b->addStretch(1);
        v->addLayout(b);
        connect(l.bNowy, &QPushButton::clicked, this, [this, i] { Nowy(i); });
        connect(l.bEdytuj, &QPushButton::clicked, this, [this, i] { Edytuj(i); });
        connect(l.bUsun, &QPushButton::clicked, this, [this, i] { Usun(i); });
        if (i == 0)
            h->addWidget(g, 1);
        else
            prawy->addWidget(g, i == 1 ? 1 : 2); // the kinds a third of the panel
    }
    bKonfiguracja = new QPushButton(QStringLiteral("Konfiguracja"), this);
    prawy->addWidget(bKonfiguracja, 0, Qt::AlignRight);
    h->addLayout(prawy, 1);
    connect(bKonfiguracja, &QPushButton::clicked, this, &TFVxlPunktacja::Konfiguracja);
    resize(1000, 560);
}

TFVxlPunktacja::~TFVxlPunktacja() = default;

void TFVxlPunktacja::UstawModuly()
{
    for (auto &dm : m_dm)
        dm = std::make_unique<TdmVxlPkt>(m_session, nullptr, m_zegar);
}

void TFVxlPunktacja::Przygotuj()
{
    if (m_przygotowane)
        return;
    m_przygotowane = true;
    UstawModuly();
    for (int i = 0; i < 3; ++i)
        Odswiez(i);
    SetCanEdit(FCanEdit);
}

void TFVxlPunktacja::showEvent(QShowEvent *event)
{
    Przygotuj();
    QWidget::showEvent(event);
}

void TFVxlPunktacja::SetCanEdit(bool on)
{
    FCanEdit = on;
    for (TLista &l : Listy)
        for (QPushButton *b : {l.bNowy, l.bEdytuj, l.bUsun})
            b->setEnabled(on);
}

void TFVxlPunktacja::Odswiez(int lista, qint32 vxlpktid)
{
    TLista &l = Listy[lista];
    if (vxlpktid == 0 && l.grid->currentRow() >= 0 && l.grid->currentRow() < l.wiersze.size())
        vxlpktid = l.wiersze[l.grid->currentRow()].Regula.VXLPKTID;
    l.wiersze = m_dm[lista]->RegulyWidok(kTabele[lista]);
    l.grid->setRowCount(int(l.wiersze.size()));
    int wiersz = l.wiersze.isEmpty() ? -1 : 0;
    for (int i = 0; i < l.wiersze.size(); ++i) {
        const TRegulaWidok &w = l.wiersze[i];
        l.grid->setItem(i, 0, KomorkaListy(w.Nazwa));
        l.grid->setItem(i, 1, KomorkaListy(w.Aktywna));
        l.grid->setItem(i, 2, KomorkaListy(w.Punkty));
        l.grid->setItem(i, 3, KomorkaListy(w.Naliczanie));
        if (w.Regula.VXLPKTID == vxlpktid)
            wiersz = i;
    }
    l.grid->resizeColumnsToContents();
    if (wiersz >= 0)
        l.grid->selectRow(wiersz);
}

bool TFVxlPunktacja::EdytujRegule(qint32 TableID, db::TRecVxlPkt &r, QString &nazwa)
{
    TFVxlPktEd e(TableID, m_sposoby, (m_zegar ? *m_zegar : systemClock()).now().date(), this);
    e.Wybierz = Wybierz ? Wybierz : [this](QWidget *p, qint32 t, qint32 &id, QString &n) {
        return wybierzDomyslnie(p, m_session, t, id, n);
    };
    e.Pokaz(r, nazwa);
    if ((PokazEdytor ? PokazEdytor(e) : e.exec()) != QDialog::Accepted)
        return false;
    return e.Wynik(r, nazwa);
}

std::optional<qint32> TFVxlPunktacja::istniejaca(qint32 TableID, qint32 RecID, qint32 poza) const
{
    db::SqlQuery q(m_session, QStringLiteral("select vxlpktid from vxlpkt where tableid = :t and recid = :r"
                                             " and vxlpktid <> :poza order by vxlpktid limit 1"));
    q.bind(QStringLiteral(":t"), TableID).bind(QStringLiteral(":r"), RecID).bind(QStringLiteral(":poza"), poza).run();
    if (q.next())
        return qint32(q.integer(QStringLiteral("vxlpktid")));
    return std::nullopt;
}

void TFVxlPunktacja::Nowy(int lista)
{
    if (!FCanEdit)
        return;
    const qint32 tableID = kTabele[lista];
    db::TRecVxlPkt r;
    r.TABLEID = tableID;
    r.VXLPKTAKT = 1;
    QString nazwa = QStringLiteral("-");
    if (!EdytujRegule(tableID, r, nazwa))
        return;
    if (const auto jest = istniejaca(tableID, r.RECID, 0)) {
        prompt().message(this, Prompt::Warning, QStringLiteral("Uwaga"), QStringLiteral("Punktacja już istnieje !"),
                         Prompt::Ok);
        Odswiez(lista, *jest);
        return;
    }
    r.DATAH = (m_zegar ? *m_zegar : systemClock()).now();
    r.VXLPKTID = 0;
    db::SqlQuery q(m_session, db::VxlPktDesc().insertStatement(QStringLiteral("vxlpkt")));
    db::VxlPktDesc().bindRow(q, r);
    q.run();
    if (q.next())
        db::VxlPktDesc().readRow(q, r);
    Odswiez(lista, r.VXLPKTID);
}

void TFVxlPunktacja::Edytuj(int lista)
{
    TLista &l = Listy[lista];
    const int i = l.grid->currentRow();
    if (!FCanEdit || i < 0 || i >= l.wiersze.size())
        return;
    db::TRecVxlPkt r = l.wiersze[i].Regula;
    QString nazwa = l.wiersze[i].Nazwa;
    const qint32 recPrzed = r.RECID;
    if (!EdytujRegule(r.TABLEID, r, nazwa))
        return;
    if (r.RECID != recPrzed)
        if (const auto jest = istniejaca(r.TABLEID, r.RECID, r.VXLPKTID)) {
            prompt().message(this, Prompt::Warning, QStringLiteral("Uwaga"),
                             QStringLiteral("Punktacja już istnieje !"), Prompt::Ok);
            Odswiez(lista, *jest);
            return;
        }
    db::SqlQuery q(m_session, QStringLiteral("update vxlpkt set vxlpktakt = :a, recid = :r, typpkt = :typ, punkty = :p,"
                                             " dataod = :od, datado = :do, datah = :h where vxlpktid = :id"));
    q.bind(QStringLiteral(":a"), r.VXLPKTAKT)
        .bind(QStringLiteral(":r"), r.RECID)
        .bind(QStringLiteral(":typ"), r.TYPPKT)
        .bind(QStringLiteral(":p"), r.PUNKTY)
        .bind(QStringLiteral(":od"), r.DATAOD)
        .bind(QStringLiteral(":do"), r.DATADO)
        .bind(QStringLiteral(":h"), (m_zegar ? *m_zegar : systemClock()).now())
        .bind(QStringLiteral(":id"), r.VXLPKTID)
        .run();
    Odswiez(lista, r.VXLPKTID);
}

void TFVxlPunktacja::Usun(int lista)
{
    TLista &l = Listy[lista];
    const int i = l.grid->currentRow();
    if (!FCanEdit || i < 0 || i >= l.wiersze.size() || l.wiersze[i].Regula.RECID <= 0)
        return;
    if (prompt().message(this, Prompt::Question, QStringLiteral("Pytanie"),
                         QStringLiteral("Usunać punktacje dla : ") + l.wiersze[i].Nazwa + QStringLiteral(" ?"),
                         Prompt::Yes | Prompt::No)
        != Prompt::Yes)
        return;
    const qint32 nastepna = i + 1 < l.wiersze.size() ? l.wiersze[i + 1].Regula.VXLPKTID : 0;
    db::SqlQuery q(m_session, QStringLiteral("delete from vxlpkt where vxlpktid = :id"));
    q.bind(QStringLiteral(":id"), l.wiersze[i].Regula.VXLPKTID).run();
    Odswiez(lista, nastepna);
}

void TFVxlPunktacja::Konfiguracja()
{
    TRegAccess reg(std::make_shared<FixedSession>(m_session));
    reg.SetDefaultPath(QStringLiteral("\\GLOBAL"), false);
    TFPktKonf k(reg, this);
    k.exec();
}

// --- The priority configuration ---------------------------------------------

TFPktKonf::TFPktKonf(TRegAccess &reg, QWidget *parent) : QDialog(parent), m_reg(reg)
{
    setWindowTitle(QStringLiteral("Konfigurator nadawania punktów"));
    auto *g = new QGridLayout(this);
    const qint32 domyslne[3] = {2, 3, 102};
    for (int i = 0; i < 3; ++i) {
        cbPrior[i] = new QComboBox(this);
        cbPrior[i]->addItem(QStringLiteral("Wyłączone"), 0);
        cbPrior[i]->addItem(QStringLiteral("Paliwa, artykuły, usługi"), 2);
        cbPrior[i]->addItem(QStringLiteral("Grupy"), 3);
        cbPrior[i]->addItem(QStringLiteral("Typ pozycji towarowej"), 102);
        const qint32 v = m_reg.ReadInteger(kKonfPkt, QStringLiteral("VxlPktPrior%1").arg(i + 1), domyslne[i]);
        cbPrior[i]->setCurrentIndex(qMax(0, cbPrior[i]->findData(v)));
        g->addWidget(new QLabel(QStringLiteral("%1.").arg(i + 1), this), i, 0);
        g->addWidget(cbPrior[i], i, 1);
    }
    cbSum2 = new QCheckBox(QStringLiteral("Sumuj punkty (1,2)"), this);
    cbSum3 = new QCheckBox(this);
    cbSum2->setChecked(m_reg.ReadBool(kKonfPkt, QStringLiteral("VxlPktPrior2sum"), true));
    cbSum3->setChecked(m_reg.ReadBool(kKonfPkt, QStringLiteral("VxlPktPrior3Sum"), false));
    bZatwierdz = new QPushButton(QStringLiteral("&Zatwierdź"), this);
    auto *bAnuluj = new QPushButton(QStringLiteral("Anuluj"), this);
    g->addWidget(cbSum2, 3, 0, 1, 2);
    g->addWidget(cbSum3, 4, 0, 1, 2);
    auto *dol = new QHBoxLayout;
    dol->addStretch(1);
    dol->addWidget(bZatwierdz);
    dol->addWidget(bAnuluj);
    g->addLayout(dol, 5, 0, 1, 2);
    connect(cbSum2, &QCheckBox::toggled, this, &TFPktKonf::napis);
    connect(bZatwierdz, &QPushButton::clicked, this, &TFPktKonf::Zatwierdz);
    connect(bAnuluj, &QPushButton::clicked, this, &QDialog::reject);
    napis();
}

void TFPktKonf::napis()
{
    cbSum3->setText(cbSum2->isChecked() ? QStringLiteral("Sumuj punkty (1,2,3)") : QStringLiteral("Sumuj punkty (1,3)"));
}

void TFPktKonf::Zatwierdz()
{
    for (int i = 0; i < 3; ++i)
        m_reg.WriteInteger(kKonfPkt, QStringLiteral("VxlPktPrior%1").arg(i + 1), cbPrior[i]->currentData().toInt());
    m_reg.WriteBool(kKonfPkt, QStringLiteral("VxlPktPrior2sum"), cbSum2->isChecked());
    m_reg.WriteBool(kKonfPkt, QStringLiteral("VxlPktPrior3Sum"), cbSum3->isChecked());
    accept();
}

// --- The second generation --------------------------------------------------

TFVxlPkt2Punkty::TFVxlPkt2Punkty(const QSqlDatabase &session, QWidget *parent, const Clock *zegar)
    : TFVxlPunktacja(session, parent, zegar)
{
    FCanEdit = MoznaEdytowacPunkty2();
    m_sposoby = 3;
}

void TFVxlPkt2Punkty::Konfiguracja()
{
    if (PokazKonfiguracje) {
        PokazKonfiguracje(this);
        return;
    }
    TRegAccess reg(std::make_shared<FixedSession>(m_session));
    reg.SetDefaultPath(QStringLiteral("\\GLOBAL"), false);
    TFVxlPkt2Konfigurator k(this, m_session, reg);
    k.exec();
}

} // namespace vask::loyalty
