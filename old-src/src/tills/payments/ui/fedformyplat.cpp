/*
 * Shows the window that changes a document's payment form and wraps it in the TFEdFormyPlat
 * interface handed out by a factory. The decisions sit in the logic object m_logika: Pokaz fills
 * the widgets from it, Wybor reads them into a TWyborFormy, and zapisz closes the window only when
 * Zatwierdz reports no error. PutData, PutDataRecznie and SetFPlDataSet each feed the logic,
 * redraw the window and then send the window's choice back to the logic. Payments and refunds on a
 * terminal go through TerminalZmianyFormy, unless the host brings a function of its own.
 */
#include "tills/payments/ui/fedformyplat.h"

#include "tills/walutadok/ui/fdokwaledit.h"
#include "core/settings/stationvalues.h"
#include "core/ui/numericedit.h"
#include "core/ui/numericeditlogic.h"
#include "core/ui/prompt.h"
#include "db/sql/sqlquery.h"
#include "devices/fiscal/payterm/paytermchoice.h"
#include "devices/fiscal/payterm/paytermvask.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace vask::cash {
namespace {

// Compared with the form's Typ only after zmianaFormy has taken bit 128 out of it.
constexpr qint32 tfpGotowka = 1, tfpKredyt = 2;

QString zl(Currency c)
{
    return numtext::formatCurrency(c, QStringLiteral(",0.00")) + QStringLiteral(" zł");
}

// An id that is not in the list gives index -1: the box then shows no choice, and Wybor reads its
// id as 0.
void wybierz(QComboBox *box, qint32 id)
{
    box->setCurrentIndex(box->findData(id));
}

} // namespace

TfEdFormyPlat::TfEdFormyPlat(QWidget *parent, const QSqlDatabase &session, TEdFormyPlatHost host)
    : QDialog(parent), m_db(session), m_logika(session, std::move(host))
{
    setWindowTitle(m_logika.Caption());
    setMinimumWidth(440);
    auto *main = new QVBoxLayout(this);

    gbBiezaca = new QGroupBox(QStringLiteral("Bieżąca forma płatności"), this);
    auto *bl = new QVBoxLayout(gbBiezaca);
    grdBiezaca = new QTableWidget(0, 3, gbBiezaca);
    grdBiezaca->setHorizontalHeaderLabels({QStringLiteral("Forma płatności"), QStringLiteral("Kwota"),
                                           QStringLiteral("Termin")});
    grdBiezaca->verticalHeader()->hide();
    grdBiezaca->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdBiezaca->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdBiezaca->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    grdBiezaca->horizontalHeader()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
    grdBiezaca->horizontalHeader()->setSectionResizeMode(2, QHeaderView::ResizeToContents);
    grdBiezaca->setMinimumHeight(90);
    bl->addWidget(grdBiezaca);
    main->addWidget(gbBiezaca);

    auto *gbNowa = new QGroupBox(QStringLiteral("Nowa forma płatności"), this);
    auto *form = new QFormLayout(gbNowa);
    form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    cmbFormaPl = new QComboBox(gbNowa);
    auto *lForma = new QLabel(QStringLiteral("&Forma płatności"), gbNowa);
    lForma->setBuddy(cmbFormaPl);
    form->addRow(lForma, cmbFormaPl);
    cmbTermPlat = new QComboBox(gbNowa);
    // Editable, so a term outside the dictionary can be typed. For this reason Wybor reads the
    // text and not the data of the chosen item.
    cmbTermPlat->setEditable(true);
    lTermPlat = new QLabel(QStringLiteral("&Termin płatności"), gbNowa);
    lTermPlat->setBuddy(cmbTermPlat);
    form->addRow(lTermPlat, cmbTermPlat);
    cmbNaKarte = new QComboBox(gbNowa);
    lNaKarte = new QLabel(QStringLiteral("Druga forma płatności - &karta"), gbNowa);
    lNaKarte->setBuddy(cmbNaKarte);
    form->addRow(lNaKarte, cmbNaKarte);
    neNaKarte = new TNumericEdit(gbNowa);
    neNaKarte->setDecimals(2);
    lKwotaNaKarte = new QLabel(QStringLiteral("K&wota na kartę"), gbNowa);
    lKwotaNaKarte->setBuddy(neNaKarte);
    form->addRow(lKwotaNaKarte, neNaKarte);
    bWaluty = new QPushButton(QStringLiteral("Waluty"), gbNowa);
    cbNaTerminal = new QCheckBox(QStringLiteral("Wyślij na terminal"), gbNowa);
    // Set before the toggled signal is connected further down, so this first state is not passed
    // to the logic; later switches are.
    cbNaTerminal->setChecked(true);
    // Without the right the box stays checked, but the user cannot change it.
    cbNaTerminal->setEnabled(m_logika.PrawoTerminala());
    auto *rzad = new QHBoxLayout;
    rzad->addWidget(bWaluty);
    rzad->addStretch();
    rzad->addWidget(cbNaTerminal);
    form->addRow(rzad);
    eOdbiorca = new QLineEdit(gbNowa);
    lOdbiorca = new QLabel(QStringLiteral("Odbiorca:"), gbNowa);
    form->addRow(lOdbiorca, eOdbiorca);
    main->addWidget(gbNowa);
    // The label column keeps its width while rows come and go with the form.
    int szerokosc = 0;
    for (QLabel *l : {lForma, lTermPlat, lNaKarte, lKwotaNaKarte, lOdbiorca})
        szerokosc = std::max(szerokosc, l->sizeHint().width());
    for (QLabel *l : {lForma, lTermPlat, lNaKarte, lKwotaNaKarte, lOdbiorca})
        l->setMinimumWidth(szerokosc);

    pnlPodsumowanie = new QWidget(this);
    auto *pl = new QVBoxLayout(pnlPodsumowanie);
    pl->setContentsMargins(0, 0, 0, 0);
    lGotowka = new QLabel(pnlPodsumowanie);
    lWaluta = new QLabel(pnlPodsumowanie);
    lPLN = new QLabel(pnlPodsumowanie);
    pl->addWidget(lGotowka);
    pl->addWidget(lWaluta);
    pl->addWidget(lPLN);
    main->addWidget(pnlPodsumowanie);

    auto *buttons = new QDialogButtonBox(this);
    bZapisz = buttons->addButton(QStringLiteral("&Zapisz"), QDialogButtonBox::AcceptRole);
    bAnuluj = buttons->addButton(QStringLiteral("&Anuluj"), QDialogButtonBox::RejectRole);
    bZapisz->setDefault(true);
    main->addWidget(buttons);

    connect(bZapisz, &QPushButton::clicked, this, &TfEdFormyPlat::zapisz);
    connect(bAnuluj, &QPushButton::clicked, this, &QDialog::reject);
    connect(cmbFormaPl, &QComboBox::currentIndexChanged, this, &TfEdFormyPlat::zmianaFormy);
    connect(neNaKarte, &QLineEdit::textChanged, this, &TfEdFormyPlat::odswiezPodsumowanie);
    connect(bWaluty, &QPushButton::clicked, this, &TfEdFormyPlat::waluty);
    connect(cbNaTerminal, &QCheckBox::toggled, this, [this](bool on) { m_logika.UstawWyslijNaTerminal(on); });

    // The default currency window, held in a function member that waluty() tests before calling.
    // The window gets the address of the logic's own list, and the result of exec() is not looked
    // at.
    OknoWalut = [this](QList<TPozWaluty> &w, Currency kwota) {
        TFDokWalEdit okno(this, m_db);
        okno.SetWaluty(&w);
        okno.SetKwota(kwota);
        okno.exec();
    };
    // Comes last, since Pokaz writes to widgets made above and reads them back through Wybor.
    Pokaz();
}

TfEdFormyPlat::~TfEdFormyPlat() = default;

// Refills the list of terms from TERMPLAT. Without a valid session, or when the query fails, the
// list stays empty and no message is shown; a term can still be typed.
void TfEdFormyPlat::wypelnijTerminy()
{
    cmbTermPlat->clear();
    if (!m_db.isValid())
        return;
    db::SqlQuery q(m_db, QStringLiteral("select termin from termplat where termin > 0 order by termin"));
    if (!q.exec())
        return;
    // The data is stored as qint32, the same type UstawTerminPlatnosci looks for with findData.
    while (q.next())
        cmbTermPlat->addItem(QString::number(q.integer(0)), qint32(q.integer(0)));
}

// Rebuilds the window from the logic. It clears each list before filling it, so it can be called
// again whenever the logic gets new data.
void TfEdFormyPlat::Pokaz()
{
    setWindowTitle(m_logika.Caption());
    gbBiezaca->setVisible(m_logika.PokazBiezace());
    grdBiezaca->setRowCount(0);
    for (const TBiezacaFormaPl &b : m_logika.Biezace()) {
        const int r = grdBiezaca->rowCount();
        grdBiezaca->insertRow(r);
        grdBiezaca->setItem(r, 0, new QTableWidgetItem(b.Nazwa.left(20)));
        auto *k = new QTableWidgetItem(zl(b.Kwota));
        k->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        grdBiezaca->setItem(r, 1, k);
        grdBiezaca->setItem(r, 2, new QTableWidgetItem(QStringLiteral("%1 dni").arg(b.TerminPl)));
    }
    lOdbiorca->setVisible(m_logika.IsKsef);
    eOdbiorca->setVisible(m_logika.IsKsef);

    // Clearing and refilling the box would fire currentIndexChanged and run zmianaFormy over
    // half-filled lists. The signals stay blocked to the end of the method, so zmianaFormy is
    // called by hand as the last step.
    const QSignalBlocker blok(cmbFormaPl);
    cmbFormaPl->clear();
    for (const TFormaPlatnosci &f : m_logika.Oferowane())
        cmbFormaPl->addItem(f.Nazwa, f.ID);
    cmbNaKarte->clear();
    for (const TFormaPlatnosci &f : m_logika.FormyKartowe())
        cmbNaKarte->addItem(f.Nazwa, f.ID);
    wypelnijTerminy();
    // Taken before any setter runs: UstawTerminPlatnosci already sends Wybor() to the logic while
    // the two form boxes still stand on their first entries.
    const TWyborFormy p = m_logika.Poczatkowy();
    UstawTerminPlatnosci(p.TerminPl);
    wybierz(cmbFormaPl, p.FormaPlID);
    wybierz(cmbNaKarte, p.NaKarteID);
    neNaKarte->setAsCurrency(p.NaKarte);
    zmianaFormy();
}

// Only remembers the permission. The button also depends on the chosen form being cash, so
// zmianaFormy works its state out again.
void TfEdFormyPlat::SetEdycjaWalutyObcej(bool on)
{
    m_walutyDozwolone = on;
    zmianaFormy();
}

TWyborFormy TfEdFormyPlat::Wybor() const
{
    TWyborFormy w;
    w.FormaPlID = cmbFormaPl->currentData().toInt();
    // toInt gives 0 for text that is not a number, so an empty field, "abc" and "-5" all end as
    // TerminPl 0 with TerminWybrany false, while " 14 " gives 14 and true.
    const int dni = cmbTermPlat->currentText().trimmed().toInt();
    w.TerminPl = dni > 0 ? dni : 0;
    w.TerminWybrany = dni > 0;
    w.NaKarteID = cmbNaKarte->currentData().toInt();
    w.NaKarte = neNaKarte->AsCurrency();
    return w;
}

// Shows the rows that belong to the kind of the chosen form: the term for credit; the card part,
// the summary and, where allowed, the currency button for cash.
void TfEdFormyPlat::zmianaFormy()
{
    const std::optional<TFormaPlatnosci> f = m_logika.Forma(cmbFormaPl->currentData().toInt());
    // Bit 128 is taken out before the kind is compared: Typ 129 counts as 1 (cash) and 130 as 2
    // (credit). With no form found the kind is 0 and both sets of rows are hidden.
    const qint32 typ = f ? (f->Typ & ~128) : 0;
    lTermPlat->setVisible(typ == tfpKredyt);
    cmbTermPlat->setVisible(typ == tfpKredyt);
    const bool gotowka = typ == tfpGotowka;
    // Hiding does not empty the fields: Wybor still reads the card form and amount when another
    // kind is chosen.
    for (QWidget *w : {static_cast<QWidget *>(lNaKarte), static_cast<QWidget *>(cmbNaKarte),
                       static_cast<QWidget *>(lKwotaNaKarte), static_cast<QWidget *>(neNaKarte), pnlPodsumowanie})
        w->setVisible(gotowka);
    bWaluty->setVisible(gotowka && m_walutyDozwolone);
    bWaluty->setEnabled(gotowka && m_walutyDozwolone);
    odswiezPodsumowanie();
}

void TfEdFormyPlat::odswiezPodsumowanie()
{
    // value() gives an empty string for a line that is not there, so a shorter list leaves the
    // remaining labels blank.
    const QStringList lines = m_logika.Podsumowanie(Wybor());
    lGotowka->setText(lines.value(0));
    lWaluta->setText(lines.value(1));
    lPLN->setText(lines.value(2));
}

void TfEdFormyPlat::waluty()
{
    if (OknoWalut)
        OknoWalut(m_logika.Waluty(), m_logika.KwotaDoWalut(Wybor()));
    // Called however the currency window was closed, and before the summary is drawn, so that the
    // new lines are worked out after the logic has been told of the change.
    m_logika.WalutyZmienione();
    odswiezPodsumowanie();
}

void TfEdFormyPlat::zapisz()
{
    // An error text keeps the window open with the entries as they were, so the user can correct
    // them and save again.
    if (const std::optional<QString> blad = m_logika.Zatwierdz(Wybor())) {
        prompt().message(this, Prompt::Critical, QStringLiteral("Błąd"), *blad, Prompt::Ok);
        return;
    }
    accept();
}

// A change of index runs zmianaFormy through the signal, so the visible rows follow the form; then
// the whole choice goes to the logic. An id that is not offered leaves the box without a choice.
void TfEdFormyPlat::UstawFormePlatnosci(qint32 id)
{
    wybierz(cmbFormaPl, id);
    m_logika.UstawWybor(Wybor());
}

void TfEdFormyPlat::UstawTerminPlatnosci(qint32 dni)
{
    // Zero or less means no term. The typed text has to be emptied along with the index, because
    // Wybor reads the text.
    if (dni <= 0) {
        cmbTermPlat->setCurrentIndex(-1);
        cmbTermPlat->setEditText(QString());
    } else {
        // A term missing from the dictionary, say 45, is added at the end of the list so that it
        // can be selected; it stays there until wypelnijTerminy clears the list.
        if (cmbTermPlat->findData(dni) < 0)
            cmbTermPlat->addItem(QString::number(dni), dni);
        wybierz(cmbTermPlat, dni);
    }
    m_logika.UstawWybor(Wybor());
}

void TfEdFormyPlat::UstawFormeNaKarte(qint32 id)
{
    wybierz(cmbNaKarte, id);
    m_logika.UstawWybor(Wybor());
}

void TfEdFormyPlat::UstawKwoteNaKarte(Currency k)
{
    // The sign is dropped, so -50.00 is shown as 50.00.
    neNaKarte->setAsCurrency(k < Currency() ? -k : k);
    m_logika.UstawWybor(Wybor());
}

// Picks the terminal for this workstation and payment form and sends the amount to it. The sign
// chooses the operation: 20.00 is a payment, -20.00 a refund of 20.00.
bool TerminalZmianyFormy(const QSqlDatabase &session, qint32 DokID, qint32 TypDok, qint32 FormaPlID, Currency Kwota,
                         TTerminalWynik &wynik)
{
    devices::TPayTermVask vask;
    devices::TPayTerminalSettings wybrany;
    const qint32 stanowisko = WorkstationNumber();
    // Both a successful choice and a positive WorkerID are required; otherwise the answer is false
    // before any amount is sent.
    if (!devices::WybierzTerminalPlatniczy(*vask.PayTermManager, false, FormaPlID, session, stanowisko, {}, &wybrany) ||
        wybrany.WorkerID <= 0)
        return false;
    const QString worker = QString::number(wybrany.WorkerID);
    const bool ok = Kwota > Currency()
                        ? vask.PayAmount(DokID, TypDok, Kwota, QStringLiteral("0"), true, worker, stanowisko)
                        : vask.RefundAmount(DokID, TypDok, -Kwota, true, worker, stanowisko);
    // The result is filled only on success. After a failure wynik stays as the caller passed it,
    // so MaDane has to be looked at before Dane.
    if (ok) {
        wynik.Dane = vask.PayTermTransactionData;
        wynik.MaDane = true;
        wynik.WorkerID = wybrany.WorkerID;
    }
    return ok;
}

namespace {

// The program's interface over the window.
class TEdFormyPlatOkno : public TFEdFormyPlat
{
public:
    TEdFormyPlatOkno(QWidget *parent, const QSqlDatabase &session, TEdFormyPlatHost host)
        : m_okno(new TfEdFormyPlat(parent, session, std::move(host)))
    {
        // Closing must not delete the window: the wrapper still reads the logic and the choice
        // after Exec.
        m_okno->setAttribute(Qt::WA_DeleteOnClose, false);
    }
    // The wrapper owns the window, but a parent widget deletes its children too, so the wrapper
    // has to be destroyed before the parent.
    ~TEdFormyPlatOkno() override { delete m_okno; }

    void SetEdycjaWalutyObcej(bool on) override { m_okno->SetEdycjaWalutyObcej(on); }
    void PutData(qint32 aDokID, qint32 aTypDok, qint32 aDotyczyTypDok, qint64 aStanDok, qint32 aKontrahID,
                 qint32 aSplitPayment, Currency aKwota, Currency aKwotaVAT, int aMinus, int aTrybPracy) override
    {
        m_okno->Logika().PutData(aDokID, aTypDok, aDotyczyTypDok, aStanDok, aKontrahID, aSplitPayment, aKwota,
                                 aKwotaVAT, aMinus, static_cast<TTrybPracy>(aTrybPracy));
        m_okno->Pokaz();
        // During Pokaz the logic was sent a choice with only the term in place; this sends the
        // complete one, so the order of these three calls matters.
        m_okno->Logika().UstawWybor(m_okno->Wybor());
    }
    // Anything but an accepted window, such as Anuluj or the close button, gives 0.
    int Exec() override { return m_okno->exec() == QDialog::Accepted ? EdFormyPlatOK : 0; }
    void ZapiszZmianeFormyPlatnosci(bool FvZPar) override { m_okno->Logika().ZapiszZmianeFormyPlatnosci(FvZPar); }
    bool FTerminalInCorrect() const override { return m_okno->Logika().TerminalInCorrect; }
    void GetData(qint32 &FormPlatID, qint32 &TerminPlat, qint32 &NaKarteID, Currency &NaKarte) const override
    {
        m_okno->Logika().GetData(FormPlatID, TerminPlat, NaKarteID, NaKarte);
    }
    void UstawFormePlatnosci(qint32 v) override { m_okno->UstawFormePlatnosci(v); }
    void UstawTerminPlatnosci(qint32 v) override { m_okno->UstawTerminPlatnosci(v); }
    void UstawFormeNaKarte(qint32 v) override { m_okno->UstawFormeNaKarte(v); }
    void UstawKwoteNaKarte(Currency v) override { m_okno->UstawKwoteNaKarte(v); }
    void PutDataRecznie(qint32 aDokID, qint32 aTypDok, qint32 aDotyczyTypDok, qint64 aStanDok, qint32 aKontrahID,
                        qint32 aSplitPayment, Currency aKwota, Currency aKwotaVAT, int aMinus, int aTrybPracy,
                        qint32 aFormaPlIDOld, qint32 aTerminPlOld, Currency aKwotaFormaPlOld, qint32 aNaKarteIDOld,
                        Currency aNaKarteOld, const QList<TBiezacaFormaPl> &biezace) override
    {
        // The previous form, term and amounts come from the caller here; the order of the steps is
        // the same as in PutData.
        m_okno->Logika().PutDataRecznie(aDokID, aTypDok, aDotyczyTypDok, aStanDok, aKontrahID, aSplitPayment, aKwota,
                                        aKwotaVAT, aMinus, static_cast<TTrybPracy>(aTrybPracy), aFormaPlIDOld,
                                        aTerminPlOld, aKwotaFormaPlOld, aNaKarteIDOld, aNaKarteOld, biezace);
        m_okno->Pokaz();
        m_okno->Logika().UstawWybor(m_okno->Wybor());
    }
    void SetFPlDataSet(QList<TFPlWiersz> *rows) override
    {
        // The rows go in before Pokaz, which refills the form lists from the logic.
        m_okno->Logika().SetFPlDataSet(rows);
        m_okno->Pokaz();
        m_okno->Logika().UstawWybor(m_okno->Wybor());
    }
    bool NaTerminal() override { return m_okno->Logika().NaTerminal(); }
    bool NaTerminal(Currency aKwota, devices::TPaymentConfirmationPrintout &PayTermTrData, qint32 &WorkerID,
                    qint32 ShowOnlyPaymentMethods) override
    {
        return m_okno->Logika().NaTerminal(aKwota, PayTermTrData, WorkerID, ShowOnlyPaymentMethods);
    }
    bool WyslijNaTerminal() const override { return m_okno->Logika().WyslijNaTerminal(); }
    Currency ObliczNewKwotaNaKarte() const override { return m_okno->Logika().ObliczNewKwotaNaKarte(); }

private:
    TfEdFormyPlat *m_okno;
};

} // namespace

// Registers the factory that makes the window. The host is kept in the factory and serves each
// window made later.
void InstallEdFormyPlat(TEdFormyPlatHost host)
{
    SetEdFormyPlatFabryka([host](QObject *parent, const QSqlDatabase &session) -> std::unique_ptr<TFEdFormyPlat> {
        // Each window gets its own copy: the terminal function set below is bound to this window's
        // session and must not stay in the shared host for the next one.
        TEdFormyPlatHost h = host;
        if (!h.terminal)
            h.terminal = [session](qint32 DokID, qint32 TypDok, qint32 FormaPlID, Currency Kwota, TTerminalWynik &w) {
                return TerminalZmianyFormy(session, DokID, TypDok, FormaPlID, Kwota, w);
            };
        // A parent that is not a widget becomes null in the cast, and the window is then made
        // without a parent.
        return std::make_unique<TEdFormyPlatOkno>(qobject_cast<QWidget *>(parent), session, std::move(h));
    });
}

} // namespace vask::cash
