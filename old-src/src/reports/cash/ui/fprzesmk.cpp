#include "reports/cash/ui/fprzesmk.h"

#include "tills/ekasa.h"
#include "tills/eprzesmk.h"
#include "core/ui/actionopeners.h"
#include "core/ui/numericedit.h"
#include "core/ui/numericeditlogic.h"
#include "core/ui/prompt.h"
#include "core/util/clock.h"
#include "core/util/uzytkownikdesc.h"
#include "db/sql/dberror.h"
#include "reports/cash/ui/drukarkaraportow.h"
#include "print/ui/txtprnpreview.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <stdexcept>

namespace vask::reports {

namespace {

void wypelnij(QComboBox *cb, const QList<TPozycjaWyboruMK> &lista)
{
    for (const TPozycjaWyboruMK &p : lista)
        cb->addItem(p.Nazwa, p.ID);
}

// A choice list read for a window; a failure is told and leaves it empty.
template <class Czytaj>
QList<TPozycjaWyboruMK> wybory(QWidget *okno, Czytaj &&czytaj)
{
    try {
        return czytaj();
    } catch (const db::DbException &e) {
        prompt().message(okno, Prompt::Critical, QStringLiteral("Błąd"), e.error().message, Prompt::Ok);
    }
    return {};
}

qint32 wybrane(const QComboBox *cb)
{
    return cb->currentIndex() < 0 ? 0 : cb->currentData().toInt();
}

QLabel *etykieta(const QString &tekst, QWidget *dla, QWidget *parent)
{
    auto *l = new QLabel(tekst, parent);
    l->setBuddy(dla);
    return l;
}

} // namespace

TfPrzesMK::TfPrzesMK(const QSqlDatabase &db, qint32 kasaID, QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("fPrzesMK"));
    setWindowTitle(QStringLiteral("Przesunięcie kasowe"));
    const QSqlDatabase sesja = cash::SesjaLubGlowna(db);
    cbKasaOd = new QComboBox(this);
    cbKasaDo = new QComboBox(this);
    const QList<TPozycjaWyboruMK> kasy = wybory(this, [&sesja] { return KasyPrzesMK(sesja, false); });
    for (QComboBox *cb : {cbKasaOd, cbKasaDo}) {
        wypelnij(cb, kasy);
        cb->setMinimumContentsLength(24);
        cb->setCurrentIndex(cb->findData(kasaID));
    }
    eKwota = new TNumericEdit(this);
    eKwota->setDecimals(2);
    eKwota->setMinValue(-99999999.0);
    eKwota->setMaxValue(99999999.0);
    bZatwierdz = new QPushButton(QStringLiteral("&Zatwierdź"), this);
    bAnuluj = new QPushButton(QStringLiteral("&Anuluj"), this);
    bZatwierdz->setDefault(true);

    auto *pola = new QGridLayout;
    pola->addWidget(etykieta(QStringLiteral("&Z kasy"), cbKasaOd, this), 0, 0);
    pola->addWidget(cbKasaOd, 0, 1);
    pola->addWidget(etykieta(QStringLiteral("&Do kasy"), cbKasaDo, this), 1, 0);
    pola->addWidget(cbKasaDo, 1, 1);
    pola->addWidget(etykieta(QStringLiteral("&Kwota przesuwana"), eKwota, this), 2, 0);
    pola->addWidget(eKwota, 2, 1);
    auto *przyciski = new QHBoxLayout;
    przyciski->addStretch();
    przyciski->addWidget(bZatwierdz);
    przyciski->addWidget(bAnuluj);
    auto *uklad = new QVBoxLayout(this);
    uklad->addLayout(pola);
    uklad->addLayout(przyciski);

    Zapisz = [sesja](qint32 od, qint32 doo, Currency kwota) {
        return ZapiszPrzesMK(sesja, systemClock(), UzytkownikDesc().ID, od, doo, kwota);
    };
    connect(bZatwierdz, &QPushButton::clicked, this, &TfPrzesMK::ZatwierdzClick);
    connect(bAnuluj, &QPushButton::clicked, this, &QDialog::reject);
}

void TfPrzesMK::ZatwierdzClick()
{
    const qint32 od = wybrane(cbKasaOd);
    const qint32 doo = wybrane(cbKasaDo);
    const Currency kwota = eKwota->text().trimmed().isEmpty() || !eKwota->IsValid() ? Currency() : eKwota->AsCurrency();
    const QString blad = BladPrzesMK(od, doo, kwota);
    if (!blad.isEmpty()) {
        prompt().message(this, Prompt::Critical, QStringLiteral("Błąd"), blad, Prompt::Ok);
        return;
    }
    try {
        m_id = Zapisz(od, doo, kwota);
    } catch (const db::DbException &e) {
        prompt().message(this, Prompt::Critical, QStringLiteral("Błąd"), e.error().message, Prompt::Ok);
        return;
    } catch (const std::exception &e) {
        prompt().message(this, Prompt::Critical, QStringLiteral("Błąd"), QString::fromUtf8(e.what()), Prompt::Ok);
        return;
    }
    accept();
}

TfPrzesMKOverview::TfPrzesMKOverview(const QSqlDatabase &db, const Clock *clock, QWidget *parent)
    : QWidget(parent), m_db(cash::SesjaLubGlowna(db))
{
    setObjectName(QStringLiteral("fPrzesMKOverview"));
    setWindowTitle(QStringLiteral("Przesunięcia międzykasowe"));
    const TFiltrPrzesMK f = DomyslnyFiltrPrzesMK((clock ? *clock : systemClock()).now().date());

    auto *data = new QGroupBox(QStringLiteral("Data"), this);
    deOd = new QDateEdit(f.Od, data);
    deDo = new QDateEdit(f.Do, data);
    for (QDateEdit *e : {deOd, deDo}) {
        e->setCalendarPopup(true);
        e->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    }
    auto *ukladDaty = new QHBoxLayout(data);
    ukladDaty->addWidget(etykieta(QStringLiteral("&Od"), deOd, data));
    ukladDaty->addWidget(deOd);
    ukladDaty->addWidget(etykieta(QStringLiteral("Do"), deDo, data));
    ukladDaty->addWidget(deDo);

    cbKasaOd = new QComboBox(this);
    cbKasaDo = new QComboBox(this);
    cbUzytkownik = new QComboBox(this);
    const QList<TPozycjaWyboruMK> kasy = wybory(this, [this] { return KasyPrzesMK(m_db, true); });
    wypelnij(cbKasaOd, kasy);
    wypelnij(cbKasaDo, kasy);
    wypelnij(cbUzytkownik, wybory(this, [this] { return UzytkownicyPrzesMK(m_db); }));
    for (QComboBox *cb : {cbKasaOd, cbKasaDo, cbUzytkownik})
        cb->setMinimumContentsLength(18);
    auto *filtry = new QGridLayout;
    filtry->addWidget(data, 0, 0, 2, 1);
    filtry->addWidget(etykieta(QStringLiteral("Z &kasy"), cbKasaOd, this), 0, 1);
    filtry->addWidget(cbKasaOd, 0, 2);
    filtry->addWidget(etykieta(QStringLiteral("Do kasy"), cbKasaDo, this), 1, 1);
    filtry->addWidget(cbKasaDo, 1, 2);
    filtry->addWidget(etykieta(QStringLiteral("&Użytkownik"), cbUzytkownik, this), 0, 3);
    filtry->addWidget(cbUzytkownik, 0, 4);
    filtry->setColumnStretch(5, 1);

    dbgLista = new QTableWidget(0, 6, this);
    dbgLista->setObjectName(QStringLiteral("dbgPrzesMK"));
    dbgLista->setHorizontalHeaderLabels({QStringLiteral("Data wyst."), QStringLiteral("Nr dokumentu"),
                                         QStringLiteral("Z kasy"), QStringLiteral("Do kasy"),
                                         QStringLiteral("Wystawił"), QStringLiteral("Kwota")});
    dbgLista->setSelectionBehavior(QAbstractItemView::SelectRows);
    dbgLista->setSelectionMode(QAbstractItemView::SingleSelection);
    dbgLista->setEditTriggers(QAbstractItemView::NoEditTriggers);
    dbgLista->verticalHeader()->hide();
    dbgLista->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    dbgLista->horizontalHeader()->setSectionResizeMode(4, QHeaderView::Stretch);
    dbgLista->horizontalHeader()->setMinimumSectionSize(90);

    eSzukaj = new QLineEdit(this);
    bPokaz = new QPushButton(QStringLiteral("&Pokaż"), this);
    bDrukuj = new QPushButton(QStringLiteral("&Drukuj"), this);
    bNowy = new QPushButton(QStringLiteral("&Nowy"), this);
    bZamknij = new QPushButton(QStringLiteral("&Zamknij"), this);
    auto *dol = new QHBoxLayout;
    dol->addWidget(etykieta(QStringLiteral("&Szukaj po nr dokumentu"), eSzukaj, this));
    dol->addWidget(eSzukaj);
    dol->addStretch();
    for (QPushButton *b : {bPokaz, bDrukuj, bNowy, bZamknij}) {
        b->setAutoDefault(false);
        dol->addWidget(b);
    }
    auto *uklad = new QVBoxLayout(this);
    uklad->addLayout(filtry);
    uklad->addWidget(dbgLista, 1);
    uklad->addLayout(dol);
    resize(820, 460);

    DrukujDoPliku = [this](qint32 id, QString &plik) {
        cash::TePrzesMK p(m_db);
        if (!p.GetByID(id))
            return -1;
        return p.DrukujDoPliku(plik, DrukarkaRaportow());
    };
    Drukuj = [this](qint32 id) {
        cash::TePrzesMK p(m_db);
        return p.GetByID(id) && p.Drukuj(DrukarkaRaportow());
    };
    PokazDialog = [](TfPrzesMK &d) { return d.exec() == QDialog::Accepted; };

    connect(deOd, &QDateEdit::dateChanged, this, &TfPrzesMKOverview::Odswiez);
    connect(deDo, &QDateEdit::dateChanged, this, &TfPrzesMKOverview::Odswiez);
    for (QComboBox *cb : {cbKasaOd, cbKasaDo, cbUzytkownik})
        connect(cb, &QComboBox::currentIndexChanged, this, &TfPrzesMKOverview::Odswiez);
    connect(eSzukaj, &QLineEdit::textEdited, this, &TfPrzesMKOverview::szukaj);
    connect(bPokaz, &QPushButton::clicked, this, &TfPrzesMKOverview::PokazClick);
    connect(bDrukuj, &QPushButton::clicked, this, &TfPrzesMKOverview::DrukujClick);
    connect(bNowy, &QPushButton::clicked, this, &TfPrzesMKOverview::NowyClick);
    connect(bZamknij, &QPushButton::clicked, this, &QWidget::close);
    m_gotowe = true;
    Odswiez();
}

qint32 TfPrzesMKOverview::BiezaceID() const
{
    const int r = dbgLista->currentRow();
    return r >= 0 && r < m_lista.size() ? m_lista[r].ID : 0;
}

void TfPrzesMKOverview::Odswiez()
{
    if (!m_gotowe)
        return;
    const qint32 biezace = BiezaceID();
    TFiltrPrzesMK f;
    f.Od = deOd->date();
    f.Do = deDo->date();
    f.KasaIDOd = wybrane(cbKasaOd);
    f.KasaIDDo = wybrane(cbKasaDo);
    f.UzytkownikID = wybrane(cbUzytkownik);
    try {
        m_lista = ListaPrzesMK(m_db, f);
    } catch (const db::DbException &e) {
        m_lista.clear();
        prompt().message(this, Prompt::Critical, QStringLiteral("Błąd"), e.error().message, Prompt::Ok);
    }
    dbgLista->setRowCount(int(m_lista.size()));
    for (int r = 0; r < m_lista.size(); ++r) {
        const TWierszPrzesMK &w = m_lista[r];
        const QStringList komorki{w.Data.toString(QStringLiteral("yyyy.MM.dd HH:mm")), w.NrDok, w.KasaZ, w.KasaDo,
                                  w.Wystawil, numtext::formatCurrency(w.Kwota, QStringLiteral(",0.00"))};
        for (int c = 0; c < komorki.size(); ++c) {
            auto *item = new QTableWidgetItem(komorki[c]);
            if (c == 5)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            dbgLista->setItem(r, c, item);
        }
    }
    const int wiersz = biezace > 0 ? WierszWgIDPrzesMK(m_lista, biezace) : -1;
    dbgLista->setCurrentCell(wiersz >= 0 ? wiersz : (m_lista.isEmpty() ? -1 : 0), 0);
}

void TfPrzesMKOverview::szukaj(const QString &tekst)
{
    const int r = WierszWgNumeruPrzesMK(m_lista, tekst);
    if (r >= 0)
        dbgLista->setCurrentCell(r, 0);
}

void TfPrzesMKOverview::PokazClick()
{
    const qint32 id = BiezaceID();
    if (id <= 0)
        return;
    QString plik;
    if (DrukujDoPliku(id, plik) != 0) {
        prompt().message(this, Prompt::Critical, QStringLiteral("Błąd"), QStringLiteral("Błąd wydruku!"), Prompt::Ok);
        return;
    }
    ShowTxtPrnPreview(QStringLiteral("Przesunięcie międzymagazynowe"), plik, {}, DrukarkaRaportow());
}

void TfPrzesMKOverview::DrukujClick()
{
    const qint32 id = BiezaceID();
    if (id > 0 && !Drukuj(id))
        prompt().message(this, Prompt::Critical, QStringLiteral("Błąd"), QStringLiteral("Błąd wydruku!"), Prompt::Ok);
}

void TfPrzesMKOverview::NowyClick()
{
    TfPrzesMK d(m_db, cash::eKasaGetID(), this);
    if (PokazDialog(d))
        Odswiez();
}

void RegisterPrzesMKOpeners(ActionOpeners &openers)
{
    openers.Register(QStringLiteral("acPrzesMK"), [](ActionCall &call) {
        OpenWindowOnce(call, [](QWidget *parent) { return new TfPrzesMKOverview(QSqlDatabase(), nullptr, parent); });
    });
}

} // namespace vask::reports
