/*
 * Lists the currencies in a table over the data module's query and turns the buttons into changes
 * of that list. The query's current row and the table's current index follow one another, so
 * Biezaca() answers for the row the user sees. A new filter or sort reopens the query through
 * otworz(), while a change goes to TdmWaluty and then through poZmianie(), which reloads the list
 * on the same currency and may write the rate files. Columns are recognised by field name and not
 * by position, because their order depends on the sort.
 */
#include "tills/currencies/ui/fbrwaluty.h"

#include "tills/currencies/ui/feditwaluty.h"
#include "core/log/debugut.h"
#include "core/settings/regaccess.h"
#include "core/ui/numericeditlogic.h"
#include "core/ui/prompt.h"

#include <QBrush>
#include <QColor>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QVBoxLayout>

namespace vask::cash {

namespace {

// Captions, formats and colours of the list's columns over the query.
class TModelWalut : public QIdentityProxyModel
{
public:
    // The texts are copied, so the model does not rely on the caller's object staying alive.
    TModelWalut(const TWalutyTeksty &t, QObject *parent) : QIdentityProxyModel(parent), m_t(t) {}

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (orientation == Qt::Horizontal && role == Qt::DisplayRole) {
            // The section is translated to its field name first, as the same section holds another
            // field under another sort. A field without a caption here, such as walutaid, falls
            // through to the source's own header.
            const QString n = nazwa(section);
            using namespace kolumna;
            if (n == Nazwa)
                return m_t.KolNazwa;
            if (n == Skrot)
                return m_t.KolKod;
            if (n == KursRozch)
                return m_t.KolKursSprzedazy;
            if (n == KursPrzych)
                return m_t.KolKursZakupu;
            if (n == DoZmiany)
                return m_t.KolDoZmiany;
            if (n == IloscWaluty)
                return m_t.KolIloscWaluty;
            if (n == WartSprz)
                return m_t.KolWartSprzedaz;
            if (n == WartZak)
                return m_t.KolWartZakup;
        }
        return QIdentityProxyModel::headerData(section, orientation, role);
    }

    QVariant data(const QModelIndex &index, int role) const override
    {
        using namespace kolumna;
        const QString n = nazwa(index.column());
        // Everything but the name and the code is treated as a number, and so is aligned right.
        const bool liczba = n != Nazwa && n != Skrot;
        switch (role) {
        case Qt::DisplayRole: {
            const QVariant v = QIdentityProxyModel::data(index, role);
            // The key is a number too but is shown as it comes, without decimals.
            if (!liczba || n == WalutaID)
                return v;
            // A value that cannot be read as a decimal, such as an empty one, is shown unformatted
            // instead of as 0.
            const auto c = Currency::fromDecimalString(v.toString());
            if (!c)
                return v;
            // The stock has two decimals; rates and values have four.
            return numtext::formatCurrency(*c, n == IloscWaluty ? QStringLiteral(",0.00") : QStringLiteral(",0.0000"));
        }
        case Qt::TextAlignmentRole:
            if (liczba)
                return QVariant(Qt::AlignRight | Qt::AlignVCenter);
            break;
        case Qt::BackgroundRole:
            if (n == KursRozch || n == KursPrzych)
                return QBrush(QColor(240, 202, 166));
            if (n == IloscWaluty)
                return QBrush(QColor(240, 251, 255));
            if (n == WartSprz || n == WartZak)
                return QBrush(QColor(192, 220, 192));
            if (n == DoZmiany)
                return QBrush(Qt::white);
            break;
        // The whole row turns red while a rate is waiting. The rate is read from the query and not
        // from a shown column, so it works with that column hidden; the identity mapping lets the
        // row number be used directly on the source.
        case Qt::ForegroundRole: {
            const auto *q = zrodlo();
            const int k = q->fieldIndex(DoZmiany);
            // A query without the field, for instance one not yet opened, leaves the default
            // colour.
            if (k < 0)
                break;
            const auto c = Currency::fromDecimalString(q->data(q->index(index.row(), k)).toString());
            if (c && *c > Currency())
                return QBrush(Qt::red);
            break;
        }
        default:
            break;
        }
        return QIdentityProxyModel::data(index, role);
    }

private:
    // The cast is unchecked: the source set on this model must be a TVxlQuery, as the window's
    // constructor does.
    const TVxlQuery *zrodlo() const { return static_cast<const TVxlQuery *>(sourceModel()); }
    // Answers an empty name for a column outside the record, so headerData() and data() can be
    // called before the query has fields.
    QString nazwa(int column) const
    {
        const TVxlQuery *q = zrodlo();
        return q && column >= 0 && column < q->record().count() ? q->record().fieldName(column) : QString();
    }

    TWalutyTeksty m_t;
};

} // namespace

TfBrWaluty::TfBrWaluty(const QSqlDatabase &session, QWidget *parent, TRegAccess *reg, TdmOperLog *log)
    : QWidget(parent), m_db(session), m_reg(reg ? reg : GlobalRegAccess()),
      m_dm(std::make_unique<TdmWaluty>(session, log))
{
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QStringLiteral("dBrWaluty"));
    const TWalutyTeksty &t = m_dm->Teksty;
    setWindowTitle(t.Caption);
    // The presence of the key decides, not its value. It has to be known before the button's
    // visibility is set below and before the list is first opened.
    m_dm->SetDoCentrali(m_reg && m_reg->KeyExists(QStringLiteral("DoCentrali")));

    auto *pokaz = new QGroupBox(t.Pokaz, this);
    auto *lp = new QHBoxLayout(pokaz);
    rbAktywne = new QRadioButton(t.Aktywne, pokaz);
    rbUsuniete = new QRadioButton(t.Usuniete, pokaz);
    // Checked before the toggled signal is connected, so that building the window does not open
    // the list early.
    rbAktywne->setChecked(true);
    lp->addWidget(rbAktywne);
    lp->addWidget(rbUsuniete);

    auto *gora = new QHBoxLayout;
    gora->addWidget(pokaz);
    auto *lSort = new QLabel(t.PorzadekSort, this);
    cbSortOrder = new QComboBox(this);
    // The sort travels as item data, so otworz() reads the enum and the items may be reordered
    // freely. The first item becomes current as it is added, again before the signal is connected.
    cbSortOrder->addItem(t.SortNazwa, int(TSortWalut::Nazwa));
    cbSortOrder->addItem(t.SortKod, int(TSortWalut::Kod));
    cbSortOrder->addItem(t.SortIloscWaluty, int(TSortWalut::IloscWaluty));
    lSort->setBuddy(cbSortOrder);
    gora->addWidget(lSort);
    gora->addWidget(cbSortOrder);
    auto *lSzukaj = new QLabel(t.Szukaj, this);
    eSzukaj = new QLineEdit(this);
    lSzukaj->setBuddy(eSzukaj);
    gora->addWidget(lSzukaj);
    gora->addWidget(eSzukaj, 1);

    dbgWaluty = new QTableView(this);
    dbgWaluty->setObjectName(QStringLiteral("dbgWaluty"));
    dbgWaluty->setSelectionBehavior(QAbstractItemView::SelectRows);
    dbgWaluty->setSelectionMode(QAbstractItemView::SingleSelection);
    dbgWaluty->setEditTriggers(QAbstractItemView::NoEditTriggers);
    dbgWaluty->verticalHeader()->hide();
    m_model = new TModelWalut(t, this);
    // The model shows the query without owning it; the query stays with the data module.
    m_model->setSourceModel(m_dm->qWaluty());
    dbgWaluty->setModel(m_model);

    auto *dol = new QHBoxLayout;
    auto przycisk = [this, dol](const QString &text) {
        auto *b = new QPushButton(text, this);
        dol->addWidget(b);
        return b;
    };
    bNowy = przycisk(QStringLiteral("&Nowy"));
    bEdytuj = przycisk(QStringLiteral("&Edytuj"));
    bUsun = przycisk(QStringLiteral("&Usuń"));
    bPrzywroc = przycisk(QStringLiteral("&Przywróć"));
    bZmienKurs = przycisk(QStringLiteral("Zmień &kurs"));
    dol->addStretch();
    bZamknij = przycisk(QStringLiteral("&Zamknij"));
    bZmienKurs->setVisible(m_dm->DoCentrali());
    // Starts hidden because the active currencies are listed first; the radio buttons then swap it
    // with bUsun.
    bPrzywroc->setVisible(false);

    auto *uklad = new QVBoxLayout(this);
    uklad->addLayout(gora);
    uklad->addWidget(dbgWaluty, 1);
    uklad->addLayout(dol);
    resize(900, 420);

    // The buttons call this function without testing it for empty, so it needs a default before
    // they are connected.
    PokazEdycje = [](TfEditWaluty &okno) { return okno.exec() == QDialog::Accepted; };
    connect(bNowy, &QPushButton::clicked, this, &TfBrWaluty::acNowyExecute);
    connect(bEdytuj, &QPushButton::clicked, this, &TfBrWaluty::acEdytujExecute);
    connect(bUsun, &QPushButton::clicked, this, &TfBrWaluty::acUsunExecute);
    connect(bPrzywroc, &QPushButton::clicked, this, &TfBrWaluty::acPrzywrocExecute);
    connect(bZmienKurs, &QPushButton::clicked, this, &TfBrWaluty::acZmienKursExecute);
    connect(bZamknij, &QPushButton::clicked, this, &QWidget::close);
    connect(dbgWaluty, &QTableView::doubleClicked, this, &TfBrWaluty::acEdytujExecute);
    // The two radio buttons exclude one another, so this one toggles on a switch in either
    // direction. Connecting rbUsuniete as well would open the list twice.
    connect(rbAktywne, &QRadioButton::toggled, this, [this] {
        bUsun->setVisible(rbAktywne->isChecked());
        bPrzywroc->setVisible(!rbAktywne->isChecked());
        otworz();
    });
    connect(cbSortOrder, &QComboBox::currentIndexChanged, this, &TfBrWaluty::otworz);
    connect(eSzukaj, &QLineEdit::textChanged, this, [this](const QString &text) { m_dm->Szukaj(text); });
    TVxlQuery *lista = m_dm->qWaluty();
    // Query and table are kept on the same row in both directions. Both handlers compare before
    // they set, which ends the exchange after one round.
    connect(lista, &TVxlQuery::currentRowChanged, this, [this](int row) {
        if (row >= 0 && row < m_model->rowCount() && dbgWaluty->currentIndex().row() != row)
            dbgWaluty->setCurrentIndex(m_model->index(row, 0));
    });
    // The selection model comes with setModel(), so this connection has to be made after it and
    // again if the model were ever replaced.
    connect(dbgWaluty->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [lista](const QModelIndex &current) {
                if (current.isValid() && current.row() != lista->currentRow())
                    lista->setCurrentRow(current.row());
            });
    // The first opening comes last, when the handlers that select its current row are in place.
    otworz();
}

TfBrWaluty::~TfBrWaluty() = default;

// Also the slot of the sort box. After a failed query the message is shown and the columns are
// still set up from whatever record the query has.
void TfBrWaluty::otworz()
{
    const auto sort = TSortWalut(cbSortOrder->currentData().toInt());
    if (!m_dm->OtworzListe(rbAktywne->isChecked(), sort))
        blad(m_dm->qWaluty()->lastDbError().message);
    ustawKolumny();
}

void TfBrWaluty::ustawKolumny()
{
    const TVxlQuery *q = m_dm->qWaluty();
    for (int c = 0; c < q->record().count(); ++c) {
        const QString n = q->record().fieldName(c);
        // Set to true or false for all columns, not just the hidden ones: after a change of sort
        // an index hidden before may stand for a visible field.
        dbgWaluty->setColumnHidden(c, n == kolumna::WalutaID || (n == kolumna::DoZmiany && !m_dm->DoCentrali()));
    }
    dbgWaluty->resizeColumnsToContents();
    // A query without a current row (below 0) selects row 0; an empty list selects nothing.
    if (m_model->rowCount() > 0)
        dbgWaluty->setCurrentIndex(m_model->index(q->currentRow() < 0 ? 0 : q->currentRow(), 0));
}

// The common end of a change. The delete, restore and rate actions come here after a refusal too,
// so that the list shows what the database holds.
void TfBrWaluty::poZmianie(qint32 walutaID)
{
    if (!m_dm->Odswiez(walutaID))
        blad(m_dm->qWaluty()->lastDbError().message);
    ustawKolumny();
    // The files need the setting switched on and an export function installed; an empty function
    // must not be called.
    if (m_reg && m_reg->ReadBool(QStringLiteral("Sprzedaz"), QStringLiteral("CenyPaliwDoPliku"), false)
        && EksportKursuWalut()) {
        // The files are a copy for the price displays: a failure leaves the change as it is.
        try {
            if (!EksportKursuWalut()(m_db))
                AppendLogLine(QStringLiteral("Waluty: nie zapisano plików kursów walut"), QStringLiteral("vask_err.log"));
        } catch (const std::exception &e) {
            AppendLogLine(QStringLiteral("Waluty: ") + QString::fromUtf8(e.what()), QStringLiteral("vask_err.log"));
        }
    }
}

void TfBrWaluty::blad(const QString &text)
{
    prompt().message(this, Prompt::Critical, QStringLiteral("Błąd"), text, Prompt::Ok);
}

// The default answer is No, and any answer but Yes counts as a refusal.
bool TfBrWaluty::pytanie(const QString &text)
{
    return prompt().messageWithDefault(this, Prompt::Question, QStringLiteral("Pytanie"), text,
                                       Prompt::Yes | Prompt::No, Prompt::No)
        == Prompt::Yes;
}

// True means the user has been told and the caller must stop. The actions that dereference
// Biezaca() without a test rely on it having run first.
bool TfBrWaluty::listaPusta()
{
    if (m_dm->Biezaca())
        return false;
    prompt().message(this, Prompt::Critical, QString(), m_dm->Teksty.ListaPusta, Prompt::Ok);
    return true;
}

void TfBrWaluty::acNowyExecute()
{
    TfEditWaluty okno(this, m_dm->Teksty);
    okno.SetFormType(ftNew);
    okno.SetAktywny(true);
    if (!PokazEdycje(okno))
        return;
    TWaluta w = okno.Waluta();
    // Dodaj() takes the record by reference, and the reload below looks for the key found in it
    // afterwards.
    const TWynikZmiany wynik = m_dm->Dodaj(w);
    if (!wynik.ok) {
        blad(wynik.komunikat);
        return;
    }
    poZmianie(w.WalutaID);
}

void TfBrWaluty::acEdytujExecute()
{
    if (listaPusta())
        return;
    // A copy taken before the modal window opens, so Zmien() compares with the values the user
    // started from.
    const TWaluta stara = *m_dm->Biezaca();
    TfEditWaluty okno(this, m_dm->Teksty);
    okno.SetFormType(ftEdit);
    okno.UstawWalute(stara);
    if (!PokazEdycje(okno))
        return;
    // Passing the old record carries over its key and waiting rate, which the window does not
    // edit.
    const TWynikZmiany wynik = m_dm->Zmien(stara, okno.Waluta(stara));
    if (!wynik.ok) {
        blad(wynik.komunikat);
        return;
    }
    poZmianie(stara.WalutaID);
}

void TfBrWaluty::acUsunExecute()
{
    if (listaPusta() || !pytanie(m_dm->Teksty.ChceszUsunac))
        return;
    // The key is kept because the row leaves the active list on success; the reload then falls
    // back to the first row.
    const qint32 id = m_dm->Biezaca()->WalutaID;
    const TWynikZmiany wynik = m_dm->UstawAktywny(id, false);
    if (!wynik.ok)
        blad(wynik.komunikat);
    poZmianie(id);
}

void TfBrWaluty::acPrzywrocExecute()
{
    if (listaPusta() || !pytanie(m_dm->Teksty.ChceszPrzywrocic))
        return;
    const qint32 id = m_dm->Biezaca()->WalutaID;
    const TWynikZmiany wynik = m_dm->UstawAktywny(id, true);
    if (!wynik.ok)
        blad(wynik.komunikat);
    poZmianie(id);
}

void TfBrWaluty::acZmienKursExecute()
{
    const auto w = m_dm->Biezaca();
    // An empty list or a waiting rate of 0 or less ends here without a message, before the
    // question is asked.
    if (!w || w->WalutaDoZmiany <= Currency() || !pytanie(m_dm->Teksty.ChceszZmienicKurs))
        return;
    const TWynikZmiany wynik = m_dm->ZastosujKursCentrali(w->WalutaID);
    // A refusal with an empty text is passed over in silence.
    if (!wynik.ok && !wynik.komunikat.isEmpty())
        blad(wynik.komunikat);
    poZmianie(w->WalutaID);
}

} // namespace vask::cash
