/*
 * Holds the dialogs of the cash documents and TwKPKWOkna, the window object through which the
 * TcKPKW context opens them. The document dialog TfKPKW keeps its data in the logic object m_l:
 * pokaz() writes the state m_l.S to the widgets, pobierz() reads the widgets back, and Odswiez()
 * redraws only the positions. Code that changes the state has to call pobierz() first and pokaz()
 * afterwards, or typed text is lost. Position and currency dialogs are filled with Ustaw(), run
 * modally and read only once accepted, so cancelling leaves the data of the caller unchanged.
 */
#include "cash/kpkwui/kpkwokna.h"

#include "seams/cash/dmkpkw.h"
#include "tills/ekasa.h"
#include "cash/receivables/ui/wybkontrahcash.h"
#include "core/settings/stationvars.h"
#include "core/ui/fwaitingwindow.h"
#include "core/ui/numericedit.h"
#include "core/settings/multilangman.h"
#include "core/ui/numericeditlogic.h"
#include "core/ui/prompt.h"
#include "db/sql/sqlquery.h"

#include <QButtonGroup>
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
#include <QRadioButton>
#include <QShortcut>
#include <QTableWidget>
#include <QVBoxLayout>

namespace vask::cash {

namespace {

// A text of the texts file by section and key, the Polish default without one.
QString tx(const char *sekcja, const char *klucz, const char *def)
{
    const QString d = QString::fromUtf8(def);
    TMultiLangManager *m = MultiLangGlobal();
    return m ? m->GetConstTxt(QString::fromLatin1(sekcja), QString::fromLatin1(klucz), d) : d;
}

// The amounts, rates and quantities read from these dialogs all pass through here, so a value is
// converted in the same way when it is checked and when it is stored.
Currency zEdycji(const TNumericEdit *e)
{
    return Currency::fromExtended(static_cast<long double>(e->Value()));
}

// Takes away the edit flag only, so the cell can still be selected. The positions table keeps its
// default edit triggers, and without this a double click would open an editor in the cell besides
// calling Edytuj().
QTableWidgetItem *komorka(const QString &text, bool prawo = false)
{
    auto *i = new QTableWidgetItem(text);
    i->setFlags(i->flags() & ~Qt::ItemIsEditable);
    if (prawo)
        i->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return i;
}

QString kwota(Currency c, const char *maska = ",0.00")
{
    return numtext::formatCurrency(c, QString::fromLatin1(maska));
}

} // namespace

// --- The window object ------------------------------------------------------------

void PodlaczWyborKontrahenta(TKPKWSrodowisko &e)
{
    // A picker that is already set is kept. When there is none to offer, the function stays empty,
    // and TfKPKW tests for that to disable its button and let the contractor be typed in.
    if (e.WybierzKontrahenta || !JestWybierzKontrahentaCash())
        return;
    const QSqlDatabase sesja = e.Sesja;
    // The session is captured by value because the environment may be moved away after this call,
    // as happens when the module starts the context. A cancelled choice becomes 0, which the
    // document dialog ignores.
    e.WybierzKontrahenta = [sesja](QObject *parent) -> qint32 {
        return WybierzKontrahentaCash(qobject_cast<QWidget *>(parent), SesjaLubGlowna(sesja), 0).value_or(0);
    };
}

void TwKPKWOkna::Informacja(const QString &text)
{
    prompt().message({}, Prompt::Information, QStringLiteral("Informacja"), text, Prompt::Ok);
}

// Only Yes gives true; any other way of ending the message counts as a refusal.
bool TwKPKWOkna::Pytanie(const QString &text)
{
    return prompt().message({}, Prompt::Information, QStringLiteral("Informacja"), text, Prompt::Yes | Prompt::No)
           == Prompt::Yes;
}

void TwKPKWOkna::PokazCzekaj(const QString &text)
{
    ShowWaitingWin(text);
}

void TwKPKWOkna::UkryjCzekaj()
{
    HideWaitingWin();
}

// Runs the dialog modally on the document of the caller. True means that Potwierdz() succeeded,
// since TfKPKW accepts itself only after that; with editing off the result is false.
bool TwKPKWOkna::EdytujDokument(TcKPKW &ctx, TeKPKW &doc, bool edycja)
{
    TfKPKW f(ctx, doc, edycja);
    return f.exec() == QDialog::Accepted;
}

// The window has no parent and deletes itself when closed, so nothing here may delete it or keep
// the pointer. BindWindow() ties it to the context, to which the window holds a reference.
void TwKPKWOkna::PokazListe(TcKPKW &ctx)
{
    auto *w = new TfWybKPKW(ctx);
    w->setAttribute(Qt::WA_DeleteOnClose);
    ctx.BindWindow(w, true);
}

// The name and amount are written only after acceptance; on false both keep their old values. The
// longest name allowed depends on the kind of station.
bool TwKPKWOkna::EdytujKwote(QString &nazwa, Currency &kw)
{
    TfKPKWPoz d(nullptr, DlugoscNazwyPozycjiKPKW(StationVars().Rodzaj));
    d.Ustaw(nazwa, kw);
    if (d.exec() != QDialog::Accepted)
        return false;
    nazwa = d.Nazwa();
    kw = d.Kwota();
    return true;
}

// PLN is left unset on cancel, so callers have to look at the result before reading it.
bool TwKPKWOkna::WybierzRodzajWaluty(qint32 TypDok, bool &PLN)
{
    TFWybTypWal d;
    d.SetCaption(TypDok == TypDokKP ? QStringLiteral("KP") : QStringLiteral("KW"));
    if (d.exec() != QDialog::Accepted)
        return false;
    PLN = d.CzyWybranoPLN();
    return true;
}

// SetTypDok() must come before Ustaw(), which uses the document type to choose both the starting
// rate type and the rate of the currency. OstatniTypKursu changes only on acceptance, so a
// cancelled dialog doesn't affect what the next new row starts with.
bool TwKPKWOkna::EdytujWalute(TcKPKW &ctx, TPozWalutyKPKW &w, qint32 TypDok, bool edycja, bool nowa)
{
    TFEdKWKPWal d(ctx.Srodowisko().Sesja, ctx.PrawaKursow);
    d.SetTypDok(TypDok);
    d.Ustaw(w, nowa, OstatniTypKursu, edycja);
    if (d.exec() != QDialog::Accepted)
        return false;
    d.Pobierz(w);
    OstatniTypKursu = w.TypKursu;
    return true;
}

// --- The position dialog -------------------------------------------------------------

TfKPKWPoz::TfKPKWPoz(QWidget *parent, int dlugoscNazwy) : QDialog(parent)
{
    setWindowTitle(tx("dlgKPKWPoz", "sKPKWEdPozCap", "Pozycja dokumentu"));
    m_nazwa = new QLineEdit(this);
    m_nazwa->setMaxLength(dlugoscNazwy);
    m_kwota = new TNumericEdit(this);
    m_kwota->setDecimals(2);
    auto *f = new QFormLayout;
    f->addRow(tx("dlgKPKWPoz", "sKPKWEdPozLabNazwa", "&Nazwa"), m_nazwa);
    f->addRow(tx("dlgKPKWPoz", "sKPKWEdPozLabKwota", "&Kwota"), m_kwota);
    auto *b = new QDialogButtonBox(this);
    b->addButton(QStringLiteral("Zatwierdź"), QDialogButtonBox::AcceptRole);
    b->addButton(QStringLiteral("Anuluj"), QDialogButtonBox::RejectRole);
    connect(b, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(b, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto *v = new QVBoxLayout(this);
    v->addLayout(f);
    v->addWidget(b);
    setMinimumWidth(360);
}

void TfKPKWPoz::Ustaw(const QString &nazwa, Currency kw)
{
    m_nazwa->setText(nazwa);
    // Goes through whole hundredths: an amount of 12.50 is 1250 hundredths and enters the field as
    // 12.5, which it shows with two decimals.
    m_kwota->setValue(double(kw.toHundredths()) / 100.0);
}

QString TfKPKWPoz::Nazwa() const
{
    return m_nazwa->text();
}

Currency TfKPKWPoz::Kwota() const
{
    return zEdycji(m_kwota);
}

// The accept button is connected to the virtual QDialog::accept and so arrives here. A position
// that fails the check keeps the dialog open with what was typed.
void TfKPKWPoz::accept()
{
    if (PozycjaKPKWPoprawna(Nazwa(), Kwota()))
        QDialog::accept();
}

// --- The currency choice ---------------------------------------------------------------

TFWybTypWal::TFWybTypWal(QWidget *parent) : QDialog(parent)
{
    auto *g = new QGroupBox(tx("FWybTypWaluty", "sTypWalutyRadioGrRodzajWaluty", "Rodzaj waluty"), this);
    m_pln = new QRadioButton(QStringLiteral("PLN"), g);
    auto *obca = new QRadioButton(tx("FWybTypWaluty", "sTypWalutyRadioGrItemObca", "obca"), g);
    // PLN is the starting choice; CzyWybranoPLN() reads this button alone, so false means the
    // foreign one.
    m_pln->setChecked(true);
    auto *gv = new QVBoxLayout(g);
    gv->addWidget(m_pln);
    gv->addWidget(obca);
    auto *b = new QDialogButtonBox(this);
    b->addButton(QStringLiteral("Wybierz"), QDialogButtonBox::AcceptRole);
    b->addButton(QStringLiteral("Anuluj"), QDialogButtonBox::RejectRole);
    connect(b, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(b, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto *v = new QVBoxLayout(this);
    v->addWidget(g);
    v->addWidget(b);
}

bool TFWybTypWal::CzyWybranoPLN() const
{
    return m_pln->isChecked();
}

// --- The currency row -------------------------------------------------------------------

TFEdKWKPWal::TFEdKWKPWal(const QSqlDatabase &db, quint8 prawa, QWidget *parent) : QDialog(parent), m_prawa(prawa)
{
    setWindowTitle(QStringLiteral("Pozycja walutowa"));
    m_waluta = new QComboBox(this);
    // m_waluty and the combo are filled in the same loop, which makes a combo index valid for
    // both; never sort or filter one without the other. If the query fails both stay empty, and
    // accept() then refuses to close the dialog.
    db::SqlQuery q(db, QStringLiteral("select walutaid, nazwa, skrot, kursprzych, kursrozch from waluta "
                                      "where aktywny = 1 order by nazwa"));
    if (q.exec())
        while (q.next()) {
            m_waluty.push_back({qint32(q.integer(0)), q.text(2), q.currency(3), q.currency(4)});
            m_waluta->addItem(q.text(1) + QStringLiteral("   ( ") + q.text(2) + QStringLiteral(" )"));
        }
    auto *g = new QGroupBox(QStringLiteral("Po jakim kursie"), this);
    m_aktualny = new QRadioButton(QStringLiteral("Aktualnym"), g);
    m_uzytkownika = new QRadioButton(QStringLiteral("Określonym przez użytkownika"), g);
    m_zakupu = new QRadioButton(QStringLiteral("Po którym waluta zostala zakupiona"), g);
    auto *gv = new QVBoxLayout(g);
    gv->addWidget(m_aktualny);
    gv->addWidget(m_uzytkownika);
    gv->addWidget(m_zakupu);
    // The bits of prawa decide which rate types can be chosen; one user may have several.
    m_aktualny->setEnabled(prawa & PrawoKursu::Aktualny);
    m_uzytkownika->setEnabled(prawa & PrawoKursu::Uzytkownika);
    m_zakupu->setEnabled(prawa & PrawoKursu::Zakupu);
    m_kurs = new TNumericEdit(this);
    m_kurs->setDecimals(4);
    m_ilosc = new TNumericEdit(this);
    m_ilosc->setDecimals(2);
    m_opis = new QLineEdit(this);
    m_opis->setMaxLength(60);
    auto *f = new QFormLayout;
    f->addRow(QStringLiteral("&Waluty: "), m_waluta);
    f->addRow(g);
    m_labKurs = new QLabel(QStringLiteral("&Kurs: "), this);
    m_labKurs->setBuddy(m_kurs);
    f->addRow(m_labKurs, m_kurs);
    f->addRow(QStringLiteral("&Ilość: "), m_ilosc);
    f->addRow(QStringLiteral("&Opis pozycji"), m_opis);
    auto *b = new QDialogButtonBox(this);
    b->addButton(QStringLiteral("&Zapisz"), QDialogButtonBox::AcceptRole);
    b->addButton(QStringLiteral("Anuluj"), QDialogButtonBox::RejectRole);
    connect(b, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(b, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto *v = new QVBoxLayout(this);
    v->addLayout(f);
    v->addWidget(b);
    // Connected only after the combo is filled, because the first addItem() moves the index from
    // -1 to 0 and would set a rate before the document type is known.
    connect(m_waluta, &QComboBox::currentIndexChanged, this, [this] { wybranoWalute(); });
    for (QRadioButton *r : {m_aktualny, m_uzytkownika, m_zakupu})
        connect(r, &QRadioButton::toggled, this, [this](bool on) {
            // A switch toggles two buttons, one off and one on. Reacting only to the one turned on
            // runs wybranoKurs() once, when the new choice is already in place.
            if (on)
                wybranoKurs();
        });
    setMinimumWidth(420);
}

// Adapts the rate types to the document: the rate at which the currency was bought is offered for
// KW only, and the current rate is named as the selling one for KW and the buying one otherwise.
// The button checked here is preliminary, as Ustaw() checks the final one.
void TFEdKWKPWal::SetTypDok(qint32 TypDok)
{
    m_typDok = TypDok;
    if (TypDok == TypDokKW) {
        m_aktualny->setText(tx("fPozKWKPWaluty", "sKWKPPozEdWalutyRadioGrItemAktualnymSprzedazy", "Aktualnym sprzedaży"));
        m_zakupu->setVisible(true);
        if (m_zakupu->isEnabled())
            m_zakupu->setChecked(true);
    } else {
        m_aktualny->setText(tx("fPozKWKPWaluty", "sKWKPPozEdWalutyRadioGrItemAktualnymZakupu", "Aktualnym zakupu"));
        m_zakupu->setVisible(false);
        if (m_aktualny->isEnabled())
            m_aktualny->setChecked(true);
    }
}

void TFEdKWKPWal::Ustaw(const TPozWalutyKPKW &w, bool nowa, qint32 ostatniTypKursu, bool edycja)
{
    // A new row gets its rate type from the rights, the document type and the last accepted
    // choice; an existing row keeps its own.
    const qint32 typ = nowa ? PoczatkowyTypKursu(m_prawa, m_typDok, ostatniTypKursu) : w.TypKursu;
    if (nowa) {
        m_waluta->setCurrentIndex(m_waluty.empty() ? -1 : 0);
        m_ilosc->setValue(0);
        m_opis->clear();
    } else {
        for (size_t i = 0; i < m_waluty.size(); ++i)
            if (m_waluty[i].ID == w.WalID)
                m_waluta->setCurrentIndex(int(i));
        m_ilosc->setValue(double(w.Ilosc.toDecimalString(4).toDouble()));
        m_opis->setText(w.Uwagi);
    }
    if (typ == TypKursu::Zakupu)
        m_zakupu->setChecked(true);
    else if (typ == TypKursu::Uzytkownika)
        m_uzytkownika->setChecked(true);
    else if (typ == TypKursu::Aktualny)
        m_aktualny->setChecked(true);
    // Called explicitly because a button or currency that was already selected emits no signal,
    // and the rate field would keep an old value.
    wybranoWalute();
    // Has to follow wybranoWalute(), which puts the rate of the currency in the field. With 4.3000
    // for the currency and 4.2500 stored by the user, the field gets 4.3 first and then 4.25; in
    // the reverse order the stored rate would be lost.
    if (!nowa && w.TypKursu == TypKursu::Uzytkownika)
        m_kurs->setValue(w.Kurs.toDecimalString(4).toDouble());
    // The rate needs both editing and the user's own rate type; the other fields follow edycja
    // alone.
    for (QWidget *x : std::initializer_list<QWidget *>{m_waluta, m_kurs, m_ilosc, m_opis})
        x->setEnabled(edycja && (x != m_kurs || typKursu() == TypKursu::Uzytkownika));
}

// Falls back to the current rate when neither of the other buttons is checked, so there is a
// result even with no button checked.
qint32 TFEdKWKPWal::typKursu() const
{
    if (m_zakupu->isChecked())
        return TypKursu::Zakupu;
    if (m_uzytkownika->isChecked())
        return TypKursu::Uzytkownika;
    return TypKursu::Aktualny;
}

// Puts the rate of the selected currency in the field whatever the rate type, so with the user's
// own rate a change of currency replaces the typed value. Without a selected currency the field
// stays as it is.
void TFEdKWKPWal::wybranoWalute()
{
    const int i = m_waluta->currentIndex();
    if (i < 0 || i >= int(m_waluty.size()))
        return;
    const Waluta &w = m_waluty[size_t(i)];
    m_kurs->setValue(KursWalutyDlaDok(m_typDok, w.KursPrzych, w.KursRozch).toDecimalString(4).toDouble());
}

// Fits the rate field to the rate type: hidden for the purchase rate, locked for the current one,
// open for the user's own. Returning to the current rate loads it again over anything typed, while
// a switch to the user's own keeps the shown rate as a starting point.
void TFEdKWKPWal::wybranoKurs()
{
    const qint32 t = typKursu();
    m_kurs->setVisible(t != TypKursu::Zakupu);
    m_labKurs->setVisible(t != TypKursu::Zakupu);
    m_kurs->setReadOnly(t == TypKursu::Aktualny);
    m_kurs->setEnabled(t == TypKursu::Uzytkownika);
    m_kurs->setFocusPolicy(t == TypKursu::Uzytkownika ? Qt::StrongFocus : Qt::NoFocus);
    if (t == TypKursu::Aktualny)
        wybranoWalute();
}

void TFEdKWKPWal::Pobierz(TPozWalutyKPKW &w) const
{
    w.TypKursu = typKursu();
    const int i = m_waluta->currentIndex();
    if (i >= 0 && i < int(m_waluty.size())) {
        w.WalID = m_waluty[size_t(i)].ID;
        w.skrot = m_waluty[size_t(i)].Skrot;
    }
    // At the purchase rate no single rate is known here, so zero is stored in place of the
    // leftover value of the hidden field; the positions table shows "wg przych" for such a row.
    w.Kurs = w.TypKursu == TypKursu::Zakupu ? Currency() : zEdycji(m_kurs);
    w.Ilosc = zEdycji(m_ilosc);
    w.Uwagi = m_opis->text();
}

// Stays open without a message while the quantity converts to zero or no currency with a positive
// ID is selected. Pobierz() thus finds a valid index after acceptance.
void TFEdKWKPWal::accept()
{
    const int i = m_waluta->currentIndex();
    if (zEdycji(m_ilosc) == Currency() || i < 0 || i >= int(m_waluty.size()) || m_waluty[size_t(i)].ID <= 0)
        return;
    QDialog::accept();
}

// --- The document dialog -------------------------------------------------------------------

TfKPKW::TfKPKW(TcKPKW &ctx, TeKPKW &doc, bool edycja, QWidget *parent)
    : QDialog(parent), m_l(ctx, doc, edycja)
{
    // Stands only until pokaz() sets the title from the state at the end of the constructor.
    setWindowTitle(QStringLiteral("Dokument kasowy"));
    m_numer = new QLineEdit(this);
    m_data = new QLineEdit(this);
    m_numer->setReadOnly(true);
    m_data->setReadOnly(true);
    auto *gora = new QHBoxLayout;
    gora->addWidget(new QLabel(tx("dlgKPKW", "sKPKWEdLabNumer", "Numer"), this));
    gora->addWidget(m_numer);
    gora->addWidget(new QLabel(tx("dlgKPKW", "sKPKWEdLabData", "Data"), this));
    gora->addWidget(m_data);

    m_nazwa = new QLineEdit(this);
    m_nazwa->setMaxLength(120);
    m_kod = new QLineEdit(this);
    m_kod->setMaxLength(6);
    m_miejscowosc = new QLineEdit(this);
    m_miejscowosc->setMaxLength(40);
    m_ulica = new QLineEdit(this);
    m_ulica->setMaxLength(50);
    m_nip = new QLineEdit(this);
    m_nip->setMaxLength(20);
    m_regon = new QLineEdit(this);
    m_regon->setMaxLength(20);
    m_odbiorca = new QLineEdit(this);
    m_wybierz = new QPushButton(QStringLiteral("..."), this);
    m_wybierz->setFixedWidth(32);
    m_karta = new QPushButton(QStringLiteral("Odczytaj kartę flotową"), this);
    auto *nazwa = new QHBoxLayout;
    nazwa->addWidget(m_nazwa);
    nazwa->addWidget(m_wybierz);
    auto *k = new QFormLayout;
    auto *labNazwa = new QLabel(tx("dlgKPKW", "sKPKWEdLabNazwaKontrahenta", "&Nazwa kontrahenta"), this);
    labNazwa->setBuddy(m_wybierz);
    k->addRow(labNazwa, nazwa);
    k->addRow(tx("dlgKPKW", "sKPKWEdLabKodPocztowy", "&Kod pocztowy"), m_kod);
    k->addRow(tx("dlgKPKW", "sKPKWEdLabMiejscowosc", "&Miejscowość"), m_miejscowosc);
    k->addRow(tx("dlgKPKW", "sKPKWEdLabUlicaINumer", "&Ulica i numer"), m_ulica);
    k->addRow(tx("dlgKPKW", "sKPKWEdLabNIP", "N&IP"), m_nip);
    k->addRow(tx("dlgKPKW", "sKPKWEdLabRegon", "&Regon"), m_regon);
    k->addRow(tx("dlgKPKW", "sKPKWEdLabOdbiorca", "&Odbiorca dokumentu"), m_odbiorca);
    k->addRow(QString(), m_karta);

    auto *rodzaj = new QGroupBox(tx("dlgKPKW", "sKPKWEdRadioGrRodzajTr", "Rodzaj &transakcji"), this);
    auto *rv = new QVBoxLayout(rodzaj);
    m_rodzaj = new QButtonGroup(this);
    const QString nazwy[] = {tx("dlgKPKW", "sKPKWEdRadioGrItemKaucja", "Kaucja"), tx("dlgKPKW", "sKPKWEdRadioGrItemInkaso", "Inkaso"),
                             tx("dlgKPKW", "sKPKWEdRadioGrItemProwizja", "Prowizja"),
                             tx("dlgKPKW", "sKPKWEdRadioGrItemNaleznoscZobowiazanie", "Uregulowanie należności/zobowiązania"),
                             QStringLiteral("Cashback")};
    // The loop index is the button ID, the index in m_rodzaje and the value stored in S.Rodzaj at
    // once. The order of nazwy therefore has to agree with the constants for the kinds,
    // RodzajCashback among them.
    for (int i = 0; i < 5; ++i) {
        m_rodzaje[i] = new QRadioButton(nazwy[i], rodzaj);
        m_rodzaj->addButton(m_rodzaje[i], i);
        rv->addWidget(m_rodzaje[i]);
    }
    m_platnoscKarta = new QCheckBox(QStringLiteral("Płatność kartą"), this);
    m_zaplacono = new QLabel(QStringLiteral("Zapłacono kartą"), this);
    m_autoryzacja = new QLabel(QStringLiteral("Do zatwierdzenia dokumentu jest wymagana autoryzacja Floty."), this);
    rv->addWidget(m_platnoscKarta);
    rv->addWidget(m_zaplacono);
    rv->addStretch();

    auto *srodek = new QHBoxLayout;
    srodek->addLayout(k, 3);
    srodek->addWidget(rodzaj, 2);

    m_panel = new QGroupBox(QStringLiteral("Pozycje dokumentu"), this);
    m_pozycje = new QTableWidget(m_panel);
    m_pozycje->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_pozycje->setSelectionMode(QAbstractItemView::SingleSelection);
    m_pozycje->verticalHeader()->hide();
    m_nowa = new QPushButton(tx("dlgKPKW", "sKPKWBtnNowa", "Nowa (F5)"), m_panel);
    m_edytuj = new QPushButton(tx("dlgKPKW", "sKPKWBtnEdytuj", "Edytuj(F4)"), m_panel);
    m_usun = new QPushButton(tx("dlgKPKW", "sKPKWBtnUsun", "Usuń(F8)"), m_panel);
    m_razem = new QLabel(m_panel);
    auto *akcje = new QHBoxLayout;
    akcje->addWidget(m_nowa);
    akcje->addWidget(m_edytuj);
    akcje->addWidget(m_usun);
    akcje->addStretch();
    akcje->addWidget(new QLabel(tx("dlgKPKW", "sKPKWEdLabRazemWartosc", "Razem wartość"), m_panel));
    akcje->addWidget(m_razem);
    auto *pv = new QVBoxLayout(m_panel);
    pv->addWidget(m_pozycje);
    pv->addLayout(akcje);

    m_ok = new QPushButton(QStringLiteral("Zatwierdź"), this);
    m_anuluj = new QPushButton(QStringLiteral("Anuluj"), this);
    m_zamknij = new QPushButton(QStringLiteral("Zamknij"), this);
    auto *dol = new QHBoxLayout;
    dol->addWidget(m_autoryzacja);
    dol->addStretch();
    dol->addWidget(m_ok);
    dol->addWidget(m_anuluj);
    dol->addWidget(m_zamknij);

    auto *v = new QVBoxLayout(this);
    v->addLayout(gora);
    v->addLayout(srodek);
    v->addWidget(m_panel, 1);
    v->addLayout(dol);

    connect(m_ok, &QPushButton::clicked, this, [this] { Zatwierdz(); });
    connect(m_anuluj, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_zamknij, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_nowa, &QPushButton::clicked, this, [this] { Nowa(); });
    connect(m_edytuj, &QPushButton::clicked, this, [this] { Edytuj(); });
    connect(m_usun, &QPushButton::clicked, this, [this] { Usun(); });
    connect(m_pozycje, &QTableWidget::cellDoubleClicked, this, [this] { Edytuj(); });
    // Needs no test of the button, as Zatwierdz() itself returns when the document isn't being
    // edited.
    connect(new QShortcut(QKeySequence(Qt::Key_F2), this), &QShortcut::activated, this, [this] { Zatwierdz(); });
    // The shortcut works independently of the button, so it has to ask whether the button is shown
    // and enabled; pokaz() hides it when the document is only viewed.
    connect(new QShortcut(QKeySequence(Qt::Key_F5), this), &QShortcut::activated, this, [this] {
        if (m_nowa->isVisible() && m_nowa->isEnabled())
            Nowa();
    });
    connect(new QShortcut(QKeySequence(Qt::Key_F4), this), &QShortcut::activated, this, [this] {
        if (m_edytuj->isVisible())
            Edytuj();
    });
    connect(new QShortcut(QKeySequence(Qt::Key_F8), this), &QShortcut::activated, this, [this] {
        if (m_usun->isVisible())
            Usun();
    });
    // The typed values go to the state first, because pokaz() afterwards overwrites every field
    // from it; without pobierz() the unsaved text would vanish.
    connect(m_karta, &QPushButton::clicked, this, [this] {
        pobierz();
        m_l.OdczytajKarteFloty();
        pokaz();
    });
    connect(m_wybierz, &QPushButton::clicked, this, [this] {
        auto &wybor = m_l.Ctx().Srodowisko().WybierzKontrahenta;
        if (!wybor)
            return;
        // 0 means that nothing was chosen; the state and the fields are then left alone.
        const qint32 id = wybor(this);
        if (id > 0) {
            pobierz();
            m_l.WybranoKontrah(id);
            pokaz();
        }
    });
    // Without the picker a contractor can only be typed in.
    if (!m_l.Ctx().Srodowisko().WybierzKontrahenta && edycja && m_l.S.KontrahID == 0)
        m_l.S.ZBazy = false;
    // The header comes from the state, the positions from the document or the currency rows, hence
    // two calls.
    pokaz();
    Odswiez();
    resize(720, 600);
}

// Lets the contractor come from one source at a time. With S.ZBazy true the picker button can work
// and the six address fields are locked; with false it is the other way round. The recipient stays
// editable in both cases, and S.Edycja off locks everything here.
void TfKPKW::trybKontrahenta()
{
    const bool baza = m_l.S.ZBazy;
    m_wybierz->setEnabled(baza && m_l.S.Edycja && m_l.Ctx().Srodowisko().WybierzKontrahenta != nullptr);
    for (QLineEdit *e : {m_nazwa, m_kod, m_miejscowosc, m_ulica, m_nip, m_regon})
        e->setEnabled(!baza && m_l.S.Edycja);
    m_odbiorca->setEnabled(m_l.S.Edycja);
    m_karta->setVisible(baza);
    m_karta->setEnabled(m_l.S.PrzyciskFloty && m_l.S.Edycja);
}

// Writes the whole state to the widgets, so anything typed since the last pobierz() is
// overwritten. It doesn't redraw the positions; that is left to Odswiez().
void TfKPKW::pokaz()
{
    const TStanDialoguKPKW &s = m_l.S;
    setWindowTitle(s.Tytul);
    m_panel->setTitle(s.TytulPanelu);
    m_numer->setText(s.NrDok);
    m_data->setText(s.Data.isValid() ? s.Data.toString(QStringLiteral("yyyy-MM-dd")) : QString());
    m_nazwa->setText(s.Nazwa);
    m_kod->setText(s.KodPoczt);
    m_miejscowosc->setText(s.Miejscowosc);
    m_ulica->setText(s.UlicaNr);
    m_nip->setText(s.NIP);
    m_regon->setText(s.REGON);
    m_odbiorca->setText(s.Odbiorca);
    m_rodzaje[RodzajCashback]->setVisible(s.CashBack);
    // S.Rodzaj is used as an index and must lie between 0 and 4.
    m_rodzaje[s.Rodzaj]->setChecked(true);
    for (QRadioButton *r : m_rodzaje)
        r->setEnabled(s.Edycja);
    m_platnoscKarta->setVisible(s.KartaWidoczna);
    m_platnoscKarta->setChecked(s.KartaZaznaczona);
    m_platnoscKarta->setEnabled(s.Edycja);
    m_zaplacono->setVisible(s.ZaplaconoKarta);
    m_autoryzacja->setVisible(s.WymaganaAutoryzacja);
    m_ok->setVisible(s.Edycja);
    m_anuluj->setVisible(s.Edycja);
    m_zamknij->setVisible(!s.Edycja);
    m_nowa->setVisible(s.Edycja);
    m_edytuj->setVisible(s.Edycja);
    m_usun->setVisible(s.Edycja);
    trybKontrahenta();
}

// Reads back only what the user can change; the number, date and titles go one way, from the state
// to the widgets.
void TfKPKW::pobierz()
{
    TStanDialoguKPKW &s = m_l.S;
    s.Nazwa = m_nazwa->text();
    s.KodPoczt = m_kod->text();
    s.Miejscowosc = m_miejscowosc->text();
    s.UlicaNr = m_ulica->text();
    s.NIP = m_nip->text();
    s.REGON = m_regon->text();
    s.Odbiorca = m_odbiorca->text();
    // checkedId() is -1 with no button checked, which becomes 0, the first kind (Kaucja).
    s.Rodzaj = qMax(0, m_rodzaj->checkedId());
    s.KartaZaznaczona = m_platnoscKarta->isChecked();
}

// Redraws the positions and the total without touching the header fields, so it can follow any
// change of a position while header text is still unsaved. In the currency mode the rows come from
// Ctx().Waluty, otherwise from the document itself.
void TfKPKW::Odswiez()
{
    TcKPKW &c = m_l.Ctx();
    // Deletes the headers as well as the cells, so both branches set the labels again.
    m_pozycje->clear();
    if (c.Srodowisko().Wielowalutowosc) {
        const auto &ws = c.Waluty.Wiersze();
        m_pozycje->setColumnCount(5);
        m_pozycje->setHorizontalHeaderLabels({tx("dlgKPKW", "sKPKWEdBrColKodWaluty", "Kod waluty"), tx("dlgKPKW", "sKPKWEdBrColKurs", "Kurs"),
                                              tx("dlgKPKW", "sKPKWEdBrColKwotaWal", "Ilość waluty"), tx("dlgKPKW", "sKPKWEdBrColKwotaPLN", "Wartość w PLN"),
                                              QStringLiteral("Opis")});
        m_pozycje->setRowCount(int(ws.size()));
        for (int i = 0; i < int(ws.size()); ++i) {
            const TPozWalutyKPKW &w = ws[size_t(i)];
            // A row at the purchase rate shows "wg przych", a PLN row shows nothing, and the
            // others show the rate with four decimals.
            const QString kurs = w.TypKursu == TypKursu::Zakupu ? QStringLiteral("wg przych")
                                 : w.TypKursu == TypKursu::PLN  ? QString()
                                                                : kwota(w.Kurs, ",0.0000");
            m_pozycje->setItem(i, 0, komorka(w.skrot));
            m_pozycje->setItem(i, 1, komorka(kurs, true));
            m_pozycje->setItem(i, 2, komorka(kwota(w.Ilosc), true));
            m_pozycje->setItem(i, 3, komorka(w.Wartosc(), true));
            m_pozycje->setItem(i, 4, komorka(w.Uwagi));
            // Edytuj() and Usun() read the row ID back from the item in column 0, so this column
            // must have an item in each row.
            m_pozycje->item(i, 0)->setData(Qt::UserRole, w.ID);
        }
    } else {
        const auto poz = m_l.Dok().Pozycje();
        m_pozycje->setColumnCount(2);
        m_pozycje->setHorizontalHeaderLabels({QStringLiteral("Pozycja"), QStringLiteral("Kwota")});
        m_pozycje->setRowCount(int(poz.size()));
        for (int i = 0; i < int(poz.size()); ++i) {
            m_pozycje->setItem(i, 0, komorka(poz[size_t(i)]->Rec->Nazwa));
            // The record holds the amount in hundredths: 1250 there is the amount 12.50.
            m_pozycje->setItem(i, 1, komorka(kwota(Currency::fromHundredths(poz[size_t(i)]->Rec->Kwota)), true));
        }
    }
    m_pozycje->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    m_pozycje->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    m_razem->setText(kwota(m_l.Razem()));
}

void TfKPKW::Nowa()
{
    // The typed header goes to the state and then to the document before the position is made, so
    // the context works with the kind and contractor now on the screen.
    pobierz();
    m_l.PrzepiszDoNaglowka();
    m_l.Ctx().NowaPozycjaKPKW(m_l.Dok());
    Odswiez();
}

// Finds the position by the ID kept in the row in the currency mode, and by row number otherwise.
// The number is right only because Odswiez() lists Pozycje() in order and runs again after every
// change made here.
void TfKPKW::Edytuj()
{
    const int r = m_pozycje->currentRow();
    if (r < 0)
        return;
    TcKPKW &c = m_l.Ctx();
    if (c.Srodowisko().Wielowalutowosc) {
        c.EdytujPozycjeWalutowa(m_l.Dok(), false, m_pozycje->item(r, 0)->data(Qt::UserRole).toInt());
    } else {
        const auto poz = m_l.Dok().Pozycje();
        if (r < int(poz.size()))
            c.EdytujPozycjeKPKW(m_l.Dok(), poz[size_t(r)]);
    }
    Odswiez();
}

// Currency rows are removed from the Waluty of the context by ID, the others from the document
// through the context. Without a selected row nothing happens.
void TfKPKW::Usun()
{
    const int r = m_pozycje->currentRow();
    if (r < 0)
        return;
    TcKPKW &c = m_l.Ctx();
    if (c.Srodowisko().Wielowalutowosc) {
        c.Waluty.Usun(m_pozycje->item(r, 0)->data(Qt::UserRole).toInt());
    } else {
        const auto poz = m_l.Dok().Pozycje();
        if (r < int(poz.size()))
            c.UsunPozycjeKPKW(m_l.Dok(), poz[size_t(r)]);
    }
    Odswiez();
}

// Reads the fields, then lets Potwierdz() decide. The buttons are off while it runs, so a second
// click can't start another confirmation or change the positions meanwhile. If it fails they come
// back on and the dialog stays open with the typed data.
void TfKPKW::Zatwierdz()
{
    if (!m_l.S.Edycja)
        return;
    pobierz();
    for (QPushButton *b : {m_ok, m_nowa, m_edytuj, m_usun})
        b->setEnabled(false);
    const bool ok = m_l.Potwierdz();
    for (QPushButton *b : {m_ok, m_nowa, m_edytuj, m_usun})
        b->setEnabled(true);
    // The class name is needed: a plain accept() would call the override below and start the
    // confirmation again.
    if (ok)
        QDialog::accept();
}

// Sends every call of accept() through the confirmation, so the dialog can't end as accepted
// without it.
void TfKPKW::accept()
{
    Zatwierdz();
}

} // namespace vask::cash
