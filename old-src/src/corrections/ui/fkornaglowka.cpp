/*
 * Runs the dialogs that correct a document's header: its recipient and buyer, the vehicle number,
 * the split payment flag and the reason text. A method of TWidokKorektNaglowkaOkna or
 * TKorRozchPrzyczynaDialog builds a dialog on the stack, loads it through SetDokID or SetDok,
 * shows it through pokazOkno and copies the entries out if it was accepted. The dialogs read the
 * database but do not write to it. In the contractor dialog the sides before and after are held in
 * panels, and comparing those panels decides whether there is anything to correct.
 */
#include "corrections/ui/fkornaglowka.h"

#include "contractors/kontrahentvalidation.h"
#include "contractors/ui/fwybkontrah.h"
#include "core/ui/prompt.h"
#include "db/sql/sqlquery.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QValidator>
#include <QVBoxLayout>

namespace vask::corrections {

namespace {

void informacja(QWidget *okno, const QString &text)
{
    prompt().message(okno, Prompt::Information, QStringLiteral("Informacja"), text, Prompt::Ok);
}

// Every typed character upper-cased and only those of a registration number kept.
class TNrRejValidator : public QValidator
{
public:
    using QValidator::QValidator;
    State validate(QString &input, int &pos) const override
    {
        // The text before the cursor is taken before input is overwritten, and its filtered length
        // is the new cursor position. With the cursor after 4 characters, one of them dropped, it
        // moves to 3. This relies on FiltrujNrRej treating the start of a text as it does within
        // the whole.
        const QString przed = input.left(pos);
        input = FiltrujNrRej(input);
        pos = int(FiltrujNrRej(przed).size());
        // Input is repaired rather than refused, so typing and pasting are never blocked.
        return Acceptable;
    }
};

QLineEdit *nrRejEdit(QWidget *parent, int maks)
{
    auto *e = new QLineEdit(parent);
    e->setMaxLength(maks);
    // The validator is a child of the edit and is deleted with it.
    e->setValidator(new TNrRejValidator(e));
    return e;
}

QLineEdit *tylkoDoOdczytu(QWidget *parent, const QString &tekst)
{
    auto *e = new QLineEdit(tekst, parent);
    e->setReadOnly(true);
    return e;
}

// "&Zatwierdź" and "&Anuluj" at the right; Anuluj cancels.
QHBoxLayout *przyciski(QDialog *d, QPushButton *&zatwierdz, QPushButton *&anuluj)
{
    // The caller has to add the returned layout and connect Zatwierdź itself, since the windows
    // check different things before they accept.
    auto *l = new QHBoxLayout;
    l->addStretch();
    zatwierdz = new QPushButton(QStringLiteral("&Zatwierdź"), d);
    // Makes Enter confirm, through the same slot as a click.
    zatwierdz->setDefault(true);
    anuluj = new QPushButton(QStringLiteral("&Anuluj"), d);
    QObject::connect(anuluj, &QPushButton::clicked, d, &QDialog::reject);
    l->addWidget(zatwierdz);
    l->addWidget(anuluj);
    return l;
}

QString tekst(const db::SqlQuery &q, const char *kolumna)
{
    // Trimming here keeps padding spaces out of the panels, where they would make two equal texts
    // look like a change.
    return q.text(QString::fromLatin1(kolumna)).trimmed();
}

int indeksKraju(const QString &kod)
{
    // A blank code is taken as PL, for an empty panel as well as for a card without a country.
    return contractors::TKodKraju::GetIndex(kod.trimmed().isEmpty() ? QStringLiteral("PL") : kod.trimmed());
}

int indeksTypu(qint64 firma)
{
    // The stored values 1..4 become combo indexes 0..3, and anything else falls back to the first
    // entry. A stored 3 gives index 2, and Dane turns it back into 3.
    return firma >= 1 && firma <= 4 ? int(firma - 1) : 0;
}

// The person receiving the correction: at most 50 characters.
QLineEdit *osobaEdit(QWidget *parent)
{
    auto *e = new QLineEdit(parent);
    e->setMaxLength(50);
    return e;
}

} // namespace

// ---- the panel of one side ------------------------------------------------

TPanelKontrahenta::TPanelKontrahenta(QWidget *parent, const QString &tytul, bool edytowalny)
{
    Panel = new QGroupBox(parent);
    auto *g = new QGridLayout(Panel);
    // A panel taller than its fields (beside one with buttons) keeps them at the top.
    g->setAlignment(Qt::AlignTop);
    // Each pair takes two grid columns: kol 0 uses columns 0 and 1, kol 1 uses 2 and 3. That is
    // why the title and the name below span 4.
    auto pole = [&](int wiersz, int kol, const QString &etykieta, QWidget *w) {
        g->addWidget(new QLabel(etykieta, Panel), wiersz, kol * 2);
        g->addWidget(w, wiersz, kol * 2 + 1);
    };
    // The texts cannot be typed over, before or after the correction; they change by choosing
    // another contractor. Only the country and the type can be open to editing.
    auto edit = [&] {
        auto *e = new QLineEdit(Panel);
        e->setReadOnly(true);
        e->setMaximumWidth(180);
        return e;
    };
    edNazwa = edit();
    // Lifts the 180 pixel limit set by edit(), so the name can use the whole width.
    edNazwa->setMaximumWidth(QWIDGETSIZE_MAX);
    g->addWidget(new QLabel(tytul, Panel), 0, 0, 1, 4);
    g->addWidget(edNazwa, 1, 0, 1, 4);
    pole(2, 0, QStringLiteral("Kod pocztowy"), edKodPoczt = edit());
    pole(2, 1, QStringLiteral("Miejscowość"), edMiasto = edit());
    pole(3, 0, QStringLiteral("Poczta"), edPoczta = edit());
    pole(3, 1, QStringLiteral("Ulica i nr "), edUlicaNr = edit());
    pole(4, 0, QStringLiteral("NIP"), edNIP = edit());
    pole(4, 1, QStringLiteral("Regon"), edRegon = edit());
    cbKraj = new QComboBox(Panel);
    // Long country names would widen the panel: the list shows them whole.
    cbKraj->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    cbKraj->setMinimumContentsLength(14);
    // The order of this list matters: Pokaz and Dane use the combo's index directly as the index
    // of TKodKraju, so the entries must not be sorted or filtered here.
    const QString kody = contractors::TKodKraju::GetKody(true, QLatin1Char('-'));
    // Splitting an empty string would give one empty entry, not none.
    if (!kody.isEmpty())
        cbKraj->addItems(kody.split(QStringLiteral("\r\n")));
    pole(5, 0, QStringLiteral("Kod kraju"), cbKraj);
    cbTyp = new QComboBox(Panel);
    // The order is tied to the stored Firma value, which is the index plus 1. Moving an entry
    // would change the meaning of saved data.
    cbTyp->addItems({QStringLiteral("Firma krajowa"), QStringLiteral("Odbiorca indywidualny"), QStringLiteral("Firma EU"),
                     QStringLiteral("Firma spoza EU")});
    pole(5, 1, QStringLiteral("Typ działalności"), cbTyp);
    // Called with false for the sides before the correction, which then show the old state without
    // letting it be altered.
    cbKraj->setEnabled(edytowalny);
    cbTyp->setEnabled(edytowalny);
}

void TPanelKontrahenta::DodajPrzyciski(std::initializer_list<QPushButton *> przyciski)
{
    // One a row, so that a long caption does not widen the panel.
    auto *g = static_cast<QGridLayout *>(Panel->layout());
    // rowCount is read anew for each button and grows with each one added: the fields fill rows 0
    // to 5, so the first button goes to row 6 and the second to row 7.
    for (QPushButton *b : przyciski)
        g->addWidget(b, g->rowCount(), 0, 1, 4, Qt::AlignLeft);
}

void TPanelKontrahenta::Pokaz(const TStronaKorekty &s)
{
    // No field shows the ID, so it is kept aside for Strona to return with the rest.
    m_id = s.ID;
    edNazwa->setText(s.Nazwa);
    edKodPoczt->setText(s.KodPoczt);
    edMiasto->setText(s.Miasto);
    edPoczta->setText(s.Poczta);
    edUlicaNr->setText(s.UlicaNr);
    edNIP->setText(s.NIP);
    edRegon->setText(s.Regon);
    cbKraj->setCurrentIndex(s.Kraj);
    cbTyp->setCurrentIndex(s.Typ);
}

TStronaKorekty TPanelKontrahenta::Strona() const
{
    // The values are given by position, and most are strings. Swapping two would still compile but
    // put texts into the wrong fields, so the order has to follow TStronaKorekty.
    return {m_id,           edNazwa->text(),  edKodPoczt->text(), edMiasto->text(),
            edPoczta->text(), edUlicaNr->text(), edNIP->text(),     edRegon->text(),
            cbKraj->currentIndex(), cbTyp->currentIndex()};
}

// ---- "Korekta danych nabywcy i odbiorcy" ----------------------------------

TFKorKontrahent::TFKorKontrahent(QWidget *parent, QSqlDatabase session) : TfVxlForm(parent), m_db(std::move(session))
{
    setWindowTitle(QStringLiteral("Korekta danych nabywcy i odbiorcy"));
    auto *lay = new QVBoxLayout(this);
    auto *panele = new QGridLayout;
    // Left is before, right is after. The last argument opens the country and type combos on the
    // right side only.
    paKontrahentPrzed = new TPanelKontrahenta(this, QStringLiteral("Odbiorca (przed korektą)"), false);
    paKontrahentPo = new TPanelKontrahenta(this, QStringLiteral("Odbiorca (po korekcie)"), true);
    paPlatnikPrzed = new TPanelKontrahenta(this, QStringLiteral("Nabywca inny niż odbiorca (przed korektą)"), false);
    paPlatnikPo = new TPanelKontrahenta(this, QStringLiteral("Nabywca inny niż odbiorca (po korekcie)"), true);
    panele->addWidget(paKontrahentPrzed->Panel, 0, 0);
    panele->addWidget(paKontrahentPo->Panel, 0, 1);
    panele->addWidget(paPlatnikPrzed->Panel, 1, 0);
    panele->addWidget(paPlatnikPo->Panel, 1, 1);
    lay->addLayout(panele);

    auto *dol = new QGridLayout;
    edPrzyczyna = new QLineEdit(this);
    edOsobaOdb = osobaEdit(this);
    edNrRej = nrRejEdit(this, 20);
    dol->addWidget(new QLabel(QStringLiteral("Przyczyna"), this), 0, 0);
    dol->addWidget(edPrzyczyna, 0, 1, 1, 3);
    dol->addWidget(new QLabel(QStringLiteral("Osoba odbierająca"), this), 1, 0);
    dol->addWidget(edOsobaOdb, 1, 1);
    dol->addWidget(new QLabel(QStringLiteral("Nr rejestracyjny"), this), 1, 2);
    dol->addWidget(edNrRej, 1, 3);
    lay->addLayout(dol);

    lay->addLayout(przyciski(this, bZatwierdz, bAnuluj));

    // The choices go with the panels they change.
    bWybierzOdbiorce = new QPushButton(QStringLiteral("Wybierz odbiorcę"), paKontrahentPo->Panel);
    bWybierzNabywce = new QPushButton(QStringLiteral("Wybierz nabywcę innego niż odbiorca"), paPlatnikPo->Panel);
    bUsunNabywce = new QPushButton(QStringLiteral("Usuń nabywcę innego niż odbiorca. Odbiorca będzie nabywcą"),
                                   paPlatnikPo->Panel);
    // The buttons change the sides after the correction, so only the two right-hand panels get
    // them.
    paKontrahentPo->DodajPrzyciski({bWybierzOdbiorce});
    paPlatnikPo->DodajPrzyciski({bWybierzNabywce, bUsunNabywce});

    connect(bWybierzOdbiorce, &QPushButton::clicked, this, &TFKorKontrahent::WybierzOdbiorce);
    connect(bWybierzNabywce, &QPushButton::clicked, this, &TFKorKontrahent::WybierzNabywce);
    connect(bUsunNabywce, &QPushButton::clicked, this, &TFKorKontrahent::UsunNabywce);
    connect(bZatwierdz, &QPushButton::clicked, this, &TFKorKontrahent::Zatwierdz);

    // An empty optional means the picker was cancelled, which callers must be able to tell from an
    // ID. The function is a member so that another choice can be put in its place.
    WybierzKontrahenta = [this](int rodzaj, qint32 biezacy) -> std::optional<qint32> {
        contractors::TFWybKontrah picker(this, m_db);
        picker.SetRodzKontr(rodzaj, 0, false);
        picker.SetKontrahID(biezacy);
        if (picker.exec() != QDialog::Accepted)
            return std::nullopt;
        return picker.KontrahID();
    };
    // The panels start from the blank card, which selects PL and the first type. Both sides are
    // then equal, and Zatwierdz refuses until SetDokID or a choice makes them differ.
    paKontrahentPrzed->Pokaz(karta(0));
    paKontrahentPo->Pokaz(karta(0));
    paPlatnikPrzed->Pokaz(karta(0));
    paPlatnikPo->Pokaz(karta(0));
    // Sized in the font it is shown with.
    FormShow();
}

TFKorKontrahent::~TFKorKontrahent()
{
    // The panel objects made in the constructor are deleted by hand. The group boxes inside them
    // were given this window as their Qt parent.
    delete paKontrahentPrzed;
    delete paKontrahentPo;
    delete paPlatnikPrzed;
    delete paPlatnikPo;
}

TStronaKorekty TFKorKontrahent::karta(qint32 id) const
{
    TStronaKorekty s;
    // The ID and the default country are set before any return. ID 0 gives a blank card without a
    // query, and an ID with no row gives the same blank texts but keeps the ID.
    s.ID = id;
    s.Kraj = indeksKraju(QString());
    if (id == 0)
        return s;
    db::SqlQuery q(m_db, QStringLiteral("select * from Kontrahent where ID = :ID"));
    q.bind(QStringLiteral(":ID"), id);
    q.run();
    if (!q.next())
        return s;
    s.Nazwa = tekst(q, "Nazwa");
    s.KodPoczt = tekst(q, "KodPoczt");
    s.Miasto = tekst(q, "Miejscowosc");
    s.UlicaNr = tekst(q, "UlicaNumer");
    s.NIP = tekst(q, "NIP");
    s.Regon = tekst(q, "Regon");
    s.Poczta = tekst(q, "Poczta");
    // Goes through the same mapping as the document's data in SetDokID, so the types of both sides
    // can be compared by index.
    s.Typ = indeksTypu(q.integer(QStringLiteral("Firma")));
    s.Kraj = indeksKraju(tekst(q, "KodKraju"));
    return s;
}

void TFKorKontrahent::SetDokID(qint32 id)
{
    FDokID = id;
    // The document does not supply Firma and KodKraju here; they come from the contractor's card.
    // The left join still returns the document if no card matches.
    db::SqlQuery q(m_db, QStringLiteral("select NDR.*, K.Firma, K.KodKraju from NaglDokRozch NDR "
                                        "left join Kontrahent K on K.ID = NDR.KontrahID where NDR.ID = :ID"));
    q.bind(QStringLiteral(":ID"), id);
    q.run();
    // For an unknown document only FDokID changes, and the panels keep what they showed.
    if (!q.next())
        return;
    // The recipient before: the document's own copy of the data.
    FKontrahentPrzedID = qint32(q.integer(QStringLiteral("KontrahID")));
    TStronaKorekty przed;
    przed.ID = FKontrahentPrzedID;
    przed.Nazwa = tekst(q, "KontrahNazwa");
    przed.KodPoczt = tekst(q, "KodPoczt");
    przed.Miasto = tekst(q, "Miejscowosc");
    przed.UlicaNr = tekst(q, "UlicaNumer");
    przed.NIP = tekst(q, "NIP");
    przed.Regon = tekst(q, "Regon");
    przed.Poczta = tekst(q, "Poczta");
    przed.Typ = indeksTypu(q.integer(QStringLiteral("Firma")));
    przed.Kraj = indeksKraju(tekst(q, "KodKraju"));
    paKontrahentPrzed->Pokaz(przed);
    // The side after is read from the card as it is now. If the card was renamed since the
    // document was issued, the sides already differ here, and the correction can be confirmed
    // without choosing another contractor.
    SetKontrahentPoID(FKontrahentPrzedID);
    // For the buyer both sides come from the same card, so they start out equal. A PlatnikID of 0
    // shows two blank panels, meaning no separate buyer.
    const qint32 platnik = qint32(q.integer(QStringLiteral("PlatnikID")));
    SetPlatnikPrzedID(platnik);
    SetPlatnikPoID(platnik);
    SetOdbiorca(tekst(q, "OdbiorcaDok"));
    SetNrRej(tekst(q, "NumerRej"));
}

void TFKorKontrahent::SetKontrahentPrzedID(qint32 id)
{
    // Only the ID is stored. Unlike the other three setters this one does not load a card, because
    // the panel must keep the document's own data.
    FKontrahentPrzedID = id;
}

void TFKorKontrahent::SetKontrahentPoID(qint32 id)
{
    FKontrahentPoID = id;
    // Reloading the card also resets a country or type picked by hand in this panel.
    paKontrahentPo->Pokaz(karta(id));
}

void TFKorKontrahent::SetPlatnikPrzedID(qint32 id)
{
    FPlatnikPrzedID = id;
    paPlatnikPrzed->Pokaz(karta(id));
}

void TFKorKontrahent::SetPlatnikPoID(qint32 id)
{
    FPlatnikPoID = id;
    // ID 0 is valid here and blanks the panel; UsunNabywce relies on it.
    paPlatnikPo->Pokaz(karta(id));
}

void TFKorKontrahent::SetOdbiorca(const QString &v)
{
    FOdbiorca = v;
    // From here on the edit holds the current text, and Dane reads the edit. The member keeps the
    // value that was set.
    edOsobaOdb->setText(v);
}

void TFKorKontrahent::SetNrRej(const QString &v)
{
    FNrRej = v;
    edNrRej->setText(v);
}

bool TFKorKontrahent::KontrahentNieZmieniony() const
{
    // Both sides are read back from the panels, so a country or type chosen in the combos takes
    // part in the comparison along with the texts.
    return paKontrahentPrzed->Strona() == paKontrahentPo->Strona();
}

bool TFKorKontrahent::PlatnikNieZmieniony() const
{
    return paPlatnikPrzed->Strona() == paPlatnikPo->Strona();
}

void TFKorKontrahent::WybierzOdbiorce()
{
    // The condition tests whether an ID came back, not its value. After a cancel the panel and its
    // combos stay as they are.
    if (const std::optional<qint32> id = WybierzKontrahenta(6, FKontrahentPoID))
        SetKontrahentPoID(*id);
}

void TFKorKontrahent::WybierzNabywce()
{
    if (const std::optional<qint32> id = WybierzKontrahenta(4, FPlatnikPoID))
        SetPlatnikPoID(*id);
}

void TFKorKontrahent::UsunNabywce()
{
    // The blank card stands for "no separate buyer", and Dane then reports Platnik with ID 0.
    SetPlatnikPoID(0);
}

void TFKorKontrahent::Zatwierdz()
{
    // One changed side is enough. A new reason, receiving person or registration number alone does
    // not count as a correction here, and none of these fields is checked for being empty.
    if (KontrahentNieZmieniony() && PlatnikNieZmieniony()) {
        informacja(this, QStringLiteral("Nie zmieniono danych, korekta nie możliwa !!!"));
        return;
    }
    accept();
}

TKorektaKontrahentaDane TFKorKontrahent::Dane() const
{
    // The texts come from the panel but the ID from the window's member, which the setters keep in
    // step with the card shown.
    auto strona = [](const TPanelKontrahenta &p, qint32 id) {
        TDaneKontrahentaKor d;
        d.ID = id;
        d.Nazwa = p.edNazwa->text();
        d.NIP = p.edNIP->text();
        d.Regon = p.edRegon->text();
        d.KodPoczt = p.edKodPoczt->text();
        d.Miasto = p.edMiasto->text();
        d.UlicaNr = p.edUlicaNr->text();
        d.Poczta = p.edPoczta->text();
        d.KodKraju = contractors::TKodKraju::GetKod(p.cbKraj->currentIndex());
        // Reverses indeksTypu: index 0 is stored as 1 and index 3 as 4.
        d.Firma = p.cbTyp->currentIndex() + 1;
        return d;
    };
    // Only the sides after the correction are handed on, since the caller needs the new state and
    // not the old one.
    TKorektaKontrahentaDane d;
    d.Kontrahent = strona(*paKontrahentPo, FKontrahentPoID);
    d.Platnik = strona(*paPlatnikPo, FPlatnikPoID);
    d.Przyczyna = edPrzyczyna->text();
    d.OdbiorcaDok = edOsobaOdb->text();
    d.NrRej = edNrRej->text();
    return d;
}

// ---- "Korekta pojazdu" ----------------------------------------------------

TFKorPojazd::TFKorPojazd(QWidget *parent, QSqlDatabase session) : TfVxlForm(parent), m_db(std::move(session))
{
    setWindowTitle(QStringLiteral("Korekta pojazdu"));
    auto *lay = new QVBoxLayout(this);
    auto *f = new QFormLayout;
    edNrRej = nrRejEdit(this, 10);
    // The reason is fixed text, yet it is part of the result: KorektaPojazdu reads it back from
    // this field.
    edPrzyczyna = tylkoDoOdczytu(this, QStringLiteral("Zmiana numeru rejestracyjnego"));
    edOsobaOdb = osobaEdit(this);
    f->addRow(QStringLiteral("Numer rejestrtacyjny:"), edNrRej);
    f->addRow(QStringLiteral("Przyczyna korekty:"), edPrzyczyna);
    f->addRow(QStringLiteral("Osoba odbierająca:"), edOsobaOdb);
    lay->addLayout(f);
    lay->addLayout(przyciski(this, bZatwierdz, bAnuluj));
    edPrzyczyna->setMinimumWidth(260);
    connect(bZatwierdz, &QPushButton::clicked, this, &TFKorPojazd::Zatwierdz);
    FormShow();
}

void TFKorPojazd::SetDokID(qint32 id)
{
    FDokID = id;
    db::SqlQuery q(m_db, QStringLiteral("select NumerRej from NaglDokRozch where ID = :ID"));
    q.bind(QStringLiteral(":ID"), id);
    q.run();
    // The old number is kept for the comparison and not put into the edit, so the new one is typed
    // from blank. For an unknown document it is empty.
    FNrRejPrzed = q.next() ? q.text(QStringLiteral("NumerRej")) : QString();
}

bool TFKorPojazd::BrakNRRej() const
{
    return edNrRej->text().trimmed().isEmpty();
}

bool TFKorPojazd::BrakODbiorcy() const
{
    return edOsobaOdb->text().trimmed().isEmpty();
}

bool TFKorPojazd::PojazdNieZmieniony() const
{
    // TenSamNrRej decides what counts as the same number, so the comparison should not be replaced
    // by a plain ==.
    return TenSamNrRej(edNrRej->text(), FNrRejPrzed);
}

void TFKorPojazd::Zatwierdz()
{
    // The first failed check gives the only message. The blank number is tested before the
    // comparison, so that it gets its own message even when the document had no number either.
    // Each failure leaves the window open.
    if (BrakNRRej())
        informacja(this, QStringLiteral("Nie podano Nr rej , korekta nie możliwa !!!"));
    else if (PojazdNieZmieniony())
        informacja(this, QStringLiteral("Nie zmieniono danych numeru rejestracyjnego , korekta nie możliwa !!!"));
    else if (BrakODbiorcy())
        informacja(this, QStringLiteral("Nie podano danych odbiorcy , korekta nie możliwa !!!"));
    else
        accept();
}

// ---- the split payment ----------------------------------------------------

TFKorSP::TFKorSP(QWidget *parent, QSqlDatabase session) : TfVxlForm(parent), m_db(std::move(session))
{
    setWindowTitle(QStringLiteral("Korekta mechanizmu podzielonej płatności"));
    auto *lay = new QVBoxLayout(this);
    auto *f = new QFormLayout;
    cbSplitPayment = new QCheckBox(this);
    // The box shows the proposed state and cannot be clicked. The user either confirms the switch
    // or cancels.
    cbSplitPayment->setEnabled(false);
    edPrzyczyna = tylkoDoOdczytu(this, QStringLiteral("Zmiana statusu Split payment"));
    edPrzyczyna->setMinimumWidth(260);
    edOsobaOdb = osobaEdit(this);
    f->addRow(QStringLiteral("Split payment"), cbSplitPayment);
    f->addRow(QStringLiteral("Przyczyna korekty:"), edPrzyczyna);
    f->addRow(QStringLiteral("Osoba odbierająca:"), edOsobaOdb);
    lay->addLayout(f);
    lay->addLayout(przyciski(this, bZatwierdz, bAnuluj));
    connect(bZatwierdz, &QPushButton::clicked, this, &TFKorSP::Zatwierdz);
    FormShow();
}

void TFKorSP::SetDokID(qint32 id)
{
    FDokID = id;
    db::SqlQuery q(m_db, QStringLiteral("select SplitPayment from NaglDokRozch where ID = :ID"));
    q.bind(QStringLiteral(":ID"), id);
    q.run();
    // A stored 1 leads to a cleared box and any other value to a ticked one. An unknown document
    // counts as 0 and so proposes ticking it.
    FSpliPayment = q.next() ? qint32(q.integer(QStringLiteral("SplitPayment"))) : 0;
    // The correction always proposes the opposite of the stored flag.
    cbSplitPayment->setChecked(FSpliPayment != 1);
}

bool TFKorSP::BrakODbiorcy() const
{
    return edOsobaOdb->text().trimmed().isEmpty();
}

void TFKorSP::Zatwierdz()
{
    // No test for an unchanged flag is needed, because the box is set from the stored value and
    // cannot be edited. That leaves the receiving person as the one thing to check.
    if (BrakODbiorcy())
        informacja(this, QStringLiteral("Nie podano danych odbiorcy , korekta nie możliwa !!!"));
    else
        accept();
}

// ---- "Przyczyna korekty" --------------------------------------------------

TfKorRozchPrzyczynaOkno::TfKorRozchPrzyczynaOkno(QWidget *parent, QSqlDatabase session)
    : QDialog(parent), m_db(std::move(session))
{
    setWindowTitle(QStringLiteral("Przyczyna korekty"));
    auto *lay = new QVBoxLayout(this);
    mePrzyczyna = new QPlainTextEdit(this);
    mePrzyczyna->setMinimumSize(380, 140);
    lay->addWidget(mePrzyczyna);
    auto *f = new QFormLayout;
    edOdbiorca = new QLineEdit(this);
    edOdbiorca->setMaxLength(30);
    // Stays closed until SetDokID is called for a correction; opening the window through SetDok
    // leaves it so.
    edOdbiorca->setEnabled(false);
    f->addRow(QStringLiteral("Odbiorca dokumentu:"), edOdbiorca);
    lay->addLayout(f);
    auto *l = new QHBoxLayout;
    l->addStretch();
    bZamknij = new QPushButton(QStringLiteral("&Zamknij"), this);
    bAnuluj = new QPushButton(QStringLiteral("&Anuluj"), this);
    bZatwierdz = new QPushButton(QStringLiteral("&Zatwierdź"), this);
    l->addWidget(bZamknij);
    l->addWidget(bAnuluj);
    l->addWidget(bZatwierdz);
    lay->addLayout(l);
    // Closing a viewed text counts as a rejection, so a view never looks like a confirmed edit.
    connect(bZamknij, &QPushButton::clicked, this, &QDialog::reject);
    connect(bAnuluj, &QPushButton::clicked, this, &QDialog::reject);
    // Connected straight to accept: an empty reason or recipient passes, and the caller has to
    // deal with it.
    connect(bZatwierdz, &QPushButton::clicked, this, &QDialog::accept);
    // All three buttons exist from the start, so a mode is needed at once. Editing applies until
    // SetDok or SetDokID picks another.
    tryb(true);
}

void TfKorRozchPrzyczynaOkno::tryb(bool CanEdit)
{
    // Viewing leaves Zamknij alone, editing the other two. The default moves along with them so
    // that Enter acts on a button that can be seen.
    bZamknij->setVisible(!CanEdit);
    bAnuluj->setVisible(CanEdit);
    bZatwierdz->setVisible(CanEdit);
    mePrzyczyna->setEnabled(CanEdit);
    (CanEdit ? bZatwierdz : bZamknij)->setDefault(true);
}

void TfKorRozchPrzyczynaOkno::SetDok(const QString &Uwagi, bool CanEdit)
{
    // The text comes from the caller and no query is made, so this also serves a reason that is
    // not stored yet.
    tryb(CanEdit);
    mePrzyczyna->setPlainText(Uwagi);
}

void TfKorRozchPrzyczynaOkno::SetDokID(qint32 DodRecID, bool CanEdit, bool Korekta)
{
    // The flag decides how DodRecID is used. For a correction the reason is new, the recipient can
    // be typed and the ID is not looked up, so KorektaPrzyczyny may pass a document ID. Otherwise
    // the ID selects a row of DodNagRozch.
    FKorekta = Korekta;
    tryb(CanEdit);
    edOdbiorca->setEnabled(Korekta);
    // Cleared before the query, so a missing record shows an empty text and not the one from an
    // earlier call.
    mePrzyczyna->clear();
    if (Korekta)
        return;
    db::SqlQuery q(m_db, QStringLiteral("SELECT ID, UWAGI FROM DodNagRozch WHERE ID = :pID"));
    q.bind(QStringLiteral(":pID"), DodRecID);
    q.run();
    if (q.next())
        mePrzyczyna->setPlainText(q.text(QStringLiteral("UWAGI")));
}

QString TfKorRozchPrzyczynaOkno::Przyczyna() const
{
    return mePrzyczyna->toPlainText();
}

QString TfKorRozchPrzyczynaOkno::Odbiorca() const
{
    return edOdbiorca->text();
}

// ---- the program's dialogs ------------------------------------------------

namespace {

int pokazOkno(const TPokazOkno &pokaz, QDialog &d)
{
    // An empty function means the normal modal exec. The dialogs below all go through here, so one
    // function passed to the constructor can answer them all.
    return pokaz ? pokaz(d) : d.exec();
}

} // namespace

TWidokKorektNaglowkaOkna::TWidokKorektNaglowkaOkna(QSqlDatabase session, TPokazOkno pokaz)
    : m_db(std::move(session)), m_pokaz(std::move(pokaz))
{
}

bool TWidokKorektNaglowkaOkna::KorektaKontrahenta(qint32 DokID, TKorektaKontrahentaDane &dane)
{
    // The dialog lives on the stack, so its fields can still be read after it closes. The output
    // is written only on acceptance, and on false the caller's variables are unchanged; the three
    // methods below follow the same rule.
    TFKorKontrahent f(nullptr, m_db);
    f.SetDokID(DokID);
    if (pokazOkno(m_pokaz, f) != QDialog::Accepted)
        return false;
    dane = f.Dane();
    return true;
}

bool TWidokKorektNaglowkaOkna::KorektaPojazdu(qint32 DokID, QString &NrRej, QString &Przyczyna, QString &OsobaOdb)
{
    TFKorPojazd f(nullptr, m_db);
    f.SetDokID(DokID);
    if (pokazOkno(m_pokaz, f) != QDialog::Accepted)
        return false;
    NrRej = f.edNrRej->text();
    Przyczyna = f.edPrzyczyna->text();
    OsobaOdb = f.edOsobaOdb->text();
    return true;
}

bool TWidokKorektNaglowkaOkna::KorektaPrzyczyny(qint32 DokID, QString &Przyczyna, QString &Odbiorca)
{
    TfKorRozchPrzyczynaOkno f(nullptr, m_db);
    // The last argument marks a correction: the text starts empty, the recipient field is open and
    // DokID is not used for a query.
    f.SetDokID(DokID, true, true);
    if (pokazOkno(m_pokaz, f) != QDialog::Accepted)
        return false;
    Przyczyna = f.Przyczyna();
    Odbiorca = f.Odbiorca();
    return true;
}

bool TWidokKorektNaglowkaOkna::KorektaSplitPayment(qint32 DokID, bool &SplitPayment, QString &Przyczyna,
                                                   QString &OsobaOdb)
{
    TFKorSP f(nullptr, m_db);
    f.SetDokID(DokID);
    if (pokazOkno(m_pokaz, f) != QDialog::Accepted)
        return false;
    // This is the new state to store, already the opposite of what the document holds, so the
    // caller must not invert it again.
    SplitPayment = f.cbSplitPayment->isChecked();
    Przyczyna = f.edPrzyczyna->text();
    OsobaOdb = f.edOsobaOdb->text();
    return true;
}

TKorRozchPrzyczynaDialog::TKorRozchPrzyczynaDialog(QSqlDatabase session, TPokazOkno pokaz)
    : m_db(std::move(session)), m_pokaz(std::move(pokaz))
{
}

bool TKorRozchPrzyczynaDialog::Edytuj(QWidget *parent, QString &Przyczyna)
{
    TfKorRozchPrzyczynaOkno f(parent, m_db);
    // Przyczyna works both ways: its text fills the window and is replaced only if the user
    // confirms.
    f.SetDok(Przyczyna, true);
    if (pokazOkno(m_pokaz, f) != QDialog::Accepted)
        return false;
    Przyczyna = f.Przyczyna();
    return true;
}

void TKorRozchPrzyczynaDialog::Pokaz(QWidget *parent, qint32 DodID)
{
    TfKorRozchPrzyczynaOkno f(parent, m_db);
    // Opens a stored text for viewing by its DodNagRozch ID. The result of showing it is ignored
    // because this mode offers nothing to confirm.
    f.SetDokID(DodID, false, false);
    pokazOkno(m_pokaz, f);
}

} // namespace vask::corrections
