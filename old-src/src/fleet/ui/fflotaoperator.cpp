#include "fleet/ui/fflotaoperator.h"

#include "contractors/ui/fwybkontrah.h"
#include "core/ui/prompt.h"
#include "db/sql/dberror.h"
#include "db/sql/sqlquery.h"
#include "fleet/flota.h"
#include "fleet/ui/flotawidgets.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTableWidget>
#include <QVBoxLayout>

namespace vask::fleet {

namespace {

// The external-fleet recipients only; the customer's ID when a recipient
// was chosen.
std::optional<qint32> wybierzOperatora(QWidget *parent, const QSqlDatabase &db, qint32 biezacy)
{
    contractors::TFWybKontrah w(parent, db);
    w.SetRodzKontr(2, 8, false);
    if (biezacy)
        w.SetKontrahID(biezacy);
    if (w.exec() != QDialog::Accepted)
        return std::nullopt;
    return w.KontrahID();
}

} // namespace

TFFlotaOperatorEdit::TFFlotaOperatorEdit(QSqlDatabase db, const QStringList &kody, QWidget *parent)
    : QDialog(parent), m_db(std::move(db))
{
    setWindowTitle(QStringLiteral("Operator floty"));
    auto *main = new QVBoxLayout(this);
    auto *form = new QGridLayout;
    form->addWidget(new QLabel(QStringLiteral("Kod operatora floty"), this), 0, 0);
    cbKod = new QComboBox(this);
    cbKod->addItems(kody);
    cbKod->setCurrentIndex(-1);
    form->addWidget(cbKod, 0, 1);
    form->addWidget(new QLabel(QStringLiteral("Kontrahent"), this), 1, 0);
    auto *pole = poleZPrzyciskiem(eKontrahent, bKontrahent, this);
    bCzysc = new QPushButton(QStringLiteral("X"), this);
    bCzysc->setFixedWidth(32);
    bCzysc->setToolTip(QStringLiteral("Wyczyść"));
    pole->addWidget(bCzysc);
    form->addLayout(pole, 1, 1);
    main->addLayout(form);
    auto *przyciski = new QHBoxLayout;
    przyciski->addStretch();
    bZatwierdz = new QPushButton(QStringLiteral("&Zatwierdź"), this);
    bAnuluj = new QPushButton(QStringLiteral("&Anuluj"), this);
    przyciski->addWidget(bZatwierdz);
    przyciski->addWidget(bAnuluj);
    main->addLayout(przyciski);
    resize(460, sizeHint().height());

    WybierzKontrahenta = [this](QWidget *p) { return wybierzOperatora(p, m_db, m_kontrahentId); };
    connect(bKontrahent, &QPushButton::clicked, this, [this] {
        const auto id = WybierzKontrahenta(this);
        if (!id || *id == 0)
            return;
        db::SqlQuery q(m_db, QStringLiteral("select rodzaj, nazwaskr from kontrahent where id = :id"));
        q.bind(QStringLiteral(":id"), *id).run();
        if (q.next() && (q.integer(QStringLiteral("rodzaj")) & 2) != 0) {
            m_kontrahentId = *id;
            eKontrahent->setText(q.text(QStringLiteral("nazwaskr")));
        }
    });
    connect(bCzysc, &QPushButton::clicked, this, [this] {
        m_kontrahentId = 0;
        eKontrahent->clear();
    });
    connect(bZatwierdz, &QPushButton::clicked, this, &TFFlotaOperatorEdit::Zatwierdz);
    connect(bAnuluj, &QPushButton::clicked, this, &QDialog::reject);
}

QString TFFlotaOperatorEdit::FlotaCode() const
{
    return cbKod->currentText().trimmed();
}

void TFFlotaOperatorEdit::SetFlotaCode(const QString &kod)
{
    cbKod->setCurrentIndex(cbKod->findText(kod.toUpper()));
    m_edycja.KodPoczatkowy = FlotaCode();
}

void TFFlotaOperatorEdit::SetKontrahentId(qint32 id)
{
    m_kontrahentId = id;
    m_edycja.KontrahentPoczatkowy = id;
    db::SqlQuery q(m_db, QStringLiteral("select nip, nazwa from kontrahent where id = :id"));
    q.bind(QStringLiteral(":id"), id).run();
    eKontrahent->setText(q.next() ? q.text(QStringLiteral("nip")) + QStringLiteral(" | ") + q.text(QStringLiteral("nazwa")) : QString());
}

void TFFlotaOperatorEdit::Zatwierdz()
{
    QString blad;
    switch (m_edycja.Zatwierdz(FlotaCode(), cbKod->currentIndex() >= 0, m_kontrahentId, blad)) {
    case TEdycjaOperatora::Anulowano: reject(); return;
    case TEdycjaOperatora::Blad:
        prompt().message(this, Prompt::Critical, QStringLiteral("Błąd"), blad, Prompt::Ok);
        return;
    case TEdycjaOperatora::OK: accept(); return;
    }
}

// ---- the list

TFFlotaOperatorAdmin::TFFlotaOperatorAdmin(QSqlDatabase db, TRegAccess *global, const Clock *clock, QWidget *parent)
    : QWidget(parent), m_db(db), m_global(global), m_dm(db, clock)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Kody operatorów flotowych"));
    KodyOperatorowFloty(m_global);
    auto *main = new QHBoxLayout(this);
    auto *lewa = new QVBoxLayout;
    lLista = new QLabel(QStringLiteral("Operatorzy floty"), this);
    grid = UtworzSiatke(this);
    lewa->addWidget(lLista);
    lewa->addWidget(grid);
    main->addLayout(lewa, 1);
    auto *prawa = new QVBoxLayout;
    bNowy = new QPushButton(QStringLiteral("&Nowy"), this);
    bEdytuj = new QPushButton(QStringLiteral("&Edytuj"), this);
    bUsun = new QPushButton(QStringLiteral("&Usuń"), this);
    bZamknij = new QPushButton(QStringLiteral("&Zamknij"), this);
    for (QPushButton *b : {bNowy, bEdytuj, bUsun})
        prawa->addWidget(b);
    prawa->addStretch();
    prawa->addWidget(bZamknij);
    main->addLayout(prawa);
    resize(560, 360);

    connect(bNowy, &QPushButton::clicked, this, &TFFlotaOperatorAdmin::Nowy);
    connect(bEdytuj, &QPushButton::clicked, this, &TFFlotaOperatorAdmin::Edytuj);
    connect(bUsun, &QPushButton::clicked, this, &TFFlotaOperatorAdmin::UsunPrzywroc);
    connect(bZamknij, &QPushButton::clicked, this, &QWidget::close);
    connect(grid, &QTableWidget::currentCellChanged, this, [this] { przycisk(); });
    Odswiez();
}

void TFFlotaOperatorAdmin::blad(const QString &tekst)
{
    prompt().message(this, Prompt::Critical, QStringLiteral("Błąd"), tekst, Prompt::Ok);
}

void TFFlotaOperatorAdmin::Odswiez(int wiersz)
{
    try {
        m_dm.Odczytaj();
    } catch (const db::DbException &e) {
        blad(QString::fromUtf8(e.what()));
    }
    QList<QStringList> w;
    for (const TOperatorFloty &o : m_dm.Wiersze())
        w << QStringList{TekstAktywnosciOperatora(o.Aktywny), o.OperatorKey, o.Kontrahent};
    {
        const QSignalBlocker b(grid);
        WypelnijSiatke(grid, {QStringLiteral("Aktywny"), QStringLiteral("Operator"), QStringLiteral("Kontrahent")}, w, wiersz);
    }
    przycisk();
}

const TOperatorFloty *TFFlotaOperatorAdmin::biezacy() const
{
    const int r = BiezacyWiersz(grid);
    return r >= 0 && r < m_dm.Wiersze().size() ? &m_dm.Wiersze()[r] : nullptr;
}

void TFFlotaOperatorAdmin::przycisk()
{
    const TOperatorFloty *o = biezacy();
    bUsun->setText(o && o->Aktywny == 0 ? QStringLiteral("&Przywróć") : QStringLiteral("&Usuń"));
    bEdytuj->setEnabled(o != nullptr);
    bUsun->setEnabled(o != nullptr);
}

int TFFlotaOperatorAdmin::pokaz(TFFlotaOperatorEdit &e)
{
    return PokazEdytor ? PokazEdytor(e) : e.exec();
}

void TFFlotaOperatorAdmin::Nowy()
{
    TFFlotaOperatorEdit e(m_db, m_dm.KodyEdytora(KodyOperatorowFloty(m_global)), this);
    if (pokaz(e) != QDialog::Accepted)
        return;
    const QString b = m_dm.SprawdzOperatora(0, e.KontrahentId(), e.FlotaCode());
    if (!b.isEmpty())
        return blad(b);
    const int wiersz = BiezacyWiersz(grid);
    if (const QString z = m_dm.ZapiszOperatora(0, e.KontrahentId(), 1, e.FlotaCode()); !z.isEmpty())
        blad(KomunikatBleduZapisu(z));
    Odswiez(wiersz);
}

void TFFlotaOperatorAdmin::Edytuj()
{
    const TOperatorFloty *o = biezacy();
    if (!o)
        return;
    const TOperatorFloty wiersz = *o;
    TFFlotaOperatorEdit e(m_db, m_dm.KodyEdytora(KodyOperatorowFloty(m_global)), this);
    e.SetKontrahentId(wiersz.KontrahentID);
    e.SetFlotaCode(wiersz.OperatorKey);
    if (pokaz(e) != QDialog::Accepted)
        return;
    const QString b = m_dm.SprawdzOperatora(wiersz.ID, e.KontrahentId(), e.FlotaCode());
    if (!b.isEmpty())
        return blad(b);
    const int r = BiezacyWiersz(grid);
    if (const QString z = m_dm.ZapiszOperatora(wiersz.ID, e.KontrahentId(), wiersz.Aktywny, e.FlotaCode()); !z.isEmpty())
        blad(KomunikatBleduZapisu(z));
    Odswiez(r);
}

void TFFlotaOperatorAdmin::UsunPrzywroc()
{
    const TOperatorFloty *o = biezacy();
    if (!o)
        return;
    const int r = BiezacyWiersz(grid);
    const QString b = o->Aktywny == 0 ? m_dm.Przywroc(o->ID) : m_dm.Usun(o->ID);
    if (!b.isEmpty())
        blad(b);
    Odswiez(r);
}

// ---- the configuration

TfrmVxlFlotaKonf::TfrmVxlFlotaKonf(TRegAccess *stacja, QWidget *parent) : TfVxlForm(parent), m_stacja(stacja)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Konfiguracja Floty VELOX"));
    auto *main = new QVBoxLayout(this);
    auto *g = new QGroupBox(QStringLiteral(" Zmienne dla floty VELOX "), this);
    auto *gl = new QVBoxLayout(g);
    cbBezCzytnika = new QCheckBox(QStringLiteral("Autoryzacja floty bez czytnika kart flotowych"), g);
    cbBezKodu = new QCheckBox(QStringLiteral("Autoryzacja ręczna bez sprawdzania kodu autoryzaji"), g);
    gl->addWidget(cbBezCzytnika);
    gl->addWidget(cbBezKodu);
    main->addWidget(g);
    auto *przyciski = new QHBoxLayout;
    przyciski->addStretch();
    bZatwierdz = new QPushButton(QStringLiteral("Zatwierdź"), this);
    bAnuluj = new QPushButton(QStringLiteral("Anuluj"), this);
    przyciski->addWidget(bZatwierdz);
    przyciski->addWidget(bAnuluj);
    main->addLayout(przyciski);
    if (m_stacja) {
        const TKonfiguracjaFloty k = CzytajKonfiguracjeFloty(*m_stacja);
        cbBezCzytnika->setChecked(k.AutoryzBEZczytnika);
        cbBezKodu->setChecked(k.KeyAutoryzRecznaBEZSprKoduAuroryz);
    }
    connect(bZatwierdz, &QPushButton::clicked, this, [this] {
        if (m_stacja)
            ZapiszKonfiguracjeFloty(*m_stacja, {cbBezCzytnika->isChecked(), cbBezKodu->isChecked()});
        accept();
    });
    connect(bAnuluj, &QPushButton::clicked, this, &QDialog::reject);
}

} // namespace vask::fleet
