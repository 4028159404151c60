/*
 * Edits the data of one card holder and tells the caller whether anything changed. The Set methods
 * fill the boxes and record the starting values in m_poczatkowe; at OK biezace reads all the boxes
 * again and the two sets are compared. Changes made inside the dialog, by typing, scanning,
 * picking a contractor or copying its data, write to the widgets directly and so count as edits.
 * Picking a contractor also narrows the car list. The database is only read here.
 */
#include "contractors/ui/fodbiorca.h"

#include "contractors/odbiorca.h"
#include "contractors/ui/fwybkontrah.h"
#include "core/ui/dblookupcombovelox.h"
#include "core/ui/prompt.h"
#include "core/ui/vxlquery.h"
#include "db/records/odakontrah.h"
#include "db/sql/sqlquery.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace vask::contractors {

// One set of the dialog's values, used for the starting state and the current one. The defaulted
// comparison covers every member, so a new field must also be filled in biezace and in its Set
// method, or OK will judge it wrongly.
struct TFOdbiorca::Wartosci
{
    QString Imie, Nazwisko, KodPoczt, Miasto, Ulica, Poczta, Email, Telefon, Plec, KodKreskowy, AutoNrRej;
    QDate DataUrodzenia;
    qint32 KontrahentID = 0;
    bool operator==(const Wartosci &) const = default;
};

// The starting values begin empty. Plec() gives only "K" or "M", so the sets can be equal only
// after SetPlec has been called; without it OK accepts even if nothing was typed.
TFOdbiorca::TFOdbiorca(QWidget *parent, const QSqlDatabase &session)
    : TfVxlForm(parent), m_session(session), m_kontrahenci(new TVxlQuery(this)), m_auta(new TVxlQuery(this)),
      m_poczatkowe(std::make_unique<Wartosci>())
{
    setWindowTitle(QStringLiteral("Odbiorca"));
    auto *form = new QFormLayout;
    auto line = [&](const QString &caption) {
        auto *e = new QLineEdit(this);
        form->addRow(caption, e);
        return e;
    };
    eImie = line(QStringLiteral("Imię"));
    eNazwisko = line(QStringLiteral("Nazwisko"));
    eKodPoczt = line(QStringLiteral("Kod pocztowy"));
    // The mask supplies the dash and takes digits only; blanks are left out of text(), so a code
    // broken off after 12 reads as "12-".
    eKodPoczt->setInputMask(QStringLiteral("99-999;_"));
    eMiasto = line(QStringLiteral("Miasto"));
    eUlica = line(QStringLiteral("Ulica i nr domu"));
    ePoczta = line(QStringLiteral("Poczta"));
    eEmail = line(QStringLiteral("e-mail"));

    cbKontrahent = new TDBLookupComboVelox(this);
    bWybKontrah = new QPushButton(QStringLiteral("..."), this);
    auto *kontrahRow = new QHBoxLayout;
    kontrahRow->addWidget(cbKontrahent, 1);
    kontrahRow->addWidget(bWybKontrah);
    form->addRow(QStringLiteral("Kontrahent"), kontrahRow);
    eTelefon = line(QStringLiteral("Nr telefonu"));
    cbAuto = new QComboBox(this);
    cbAuto->setEditable(true);
    cbAuto->setInsertPolicy(QComboBox::NoInsert);
    form->addRow(QStringLiteral("Auto"), cbAuto);
    deDataUrodzenia = new QDateEdit(this);
    deDataUrodzenia->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    deDataUrodzenia->setCalendarPopup(true);
    // The lowest date stands for no birth date.
    deDataUrodzenia->setMinimumDate(QDate(1900, 1, 1));
    deDataUrodzenia->setSpecialValueText(QStringLiteral(" "));
    deDataUrodzenia->setDate(deDataUrodzenia->minimumDate());
    form->addRow(QStringLiteral("Data urodzenia"), deDataUrodzenia);
    rbKobieta = new QRadioButton(QStringLiteral("Kobieta"), this);
    rbMezczyzna = new QRadioButton(QStringLiteral("Mężczyzna"), this);
    auto *plecGroup = new QButtonGroup(this);
    plecGroup->addButton(rbKobieta);
    plecGroup->addButton(rbMezczyzna);
    rbKobieta->setChecked(true);
    auto *plecRow = new QHBoxLayout;
    plecRow->addWidget(rbKobieta);
    plecRow->addWidget(rbMezczyzna);
    form->addRow(QStringLiteral("Płeć"), plecRow);
    eKodKresk = line(QStringLiteral("Kod kreskowy"));

    bPrzepisz = new QPushButton(QStringLiteral("&Przepisz dane kontrahenta"), this);
    bPrzepisz->setDefault(true);
    bZatwierdz = new QPushButton(QStringLiteral("&Zatwierdź"), this);
    bAnuluj = new QPushButton(QStringLiteral("&Anuluj"), this);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(bPrzepisz);
    buttons->addStretch();
    buttons->addWidget(bZatwierdz);
    buttons->addWidget(bAnuluj);
    auto *main = new QVBoxLayout(this);
    main->addLayout(form);
    main->addLayout(buttons);

    m_kontrahenci->setSession(session);
    m_kontrahenci->setSQL(QStringLiteral("select ID, Nazwa from Kontrahent"));
    m_kontrahenci->setOrderBy(QStringLiteral("Nazwa"), QStringLiteral("ID"));
    m_kontrahenci->Open();
    cbKontrahent->setLookup(m_kontrahenci, QStringLiteral("ID"), QStringLiteral("Nazwa"));
    // The first fill is called directly because the signal that refills the list is connected only
    // at the end of the constructor.
    filtrujAuta();

    // Held in a replaceable function, so the picker can be swapped without touching
    // bWybKontrahClick. It opens on the current contractor, and 0 stands for a cancelled choice.
    WybierzKontrahenta = [this](QWidget *p) -> qint32 {
        TFWybKontrah picker(p, m_session);
        picker.SetRodzKontr(0, 0, false);
        picker.SetKontrahID(KontrahentID());
        return picker.exec() == QDialog::Accepted ? picker.KontrahID() : 0;
    };
    connect(bPrzepisz, &QPushButton::clicked, this, &TFOdbiorca::bPrzepiszClick);
    connect(bZatwierdz, &QPushButton::clicked, this, &TFOdbiorca::bZatwierdzClick);
    connect(bAnuluj, &QPushButton::clicked, this, &QDialog::reject);
    connect(bWybKontrah, &QPushButton::clicked, this, &TFOdbiorca::bWybKontrahClick);
    connect(cbKontrahent, &QComboBox::currentIndexChanged, this, [this] { filtrujAuta(); });
}

// Defined here, where Wartosci is complete, as the unique pointer must be able to delete it.
TFOdbiorca::~TFOdbiorca() = default;

// Lists the cars of the chosen contractor, or of all contractors when none is chosen. The typed
// number is put back afterwards, since clear() wipes it and the first added item would take its
// place. It therefore survives a change of contractor even when it is not in the new list.
void TFOdbiorca::filtrujAuta()
{
    const QString nrRej = cbAuto->currentText();
    cbAuto->clear();
    const qint32 kontrahId = KontrahentID();
    db::SqlQuery q(m_session, kontrahId != 0
                                  ? QStringLiteral("select NrRej from Auto where KontrahID = :ID order by NrRej")
                                  : QStringLiteral("select NrRej from Auto order by NrRej"));
    // Only the first of the two statements has the :ID placeholder.
    if (kontrahId != 0)
        q.bind(QStringLiteral(":ID"), kontrahId);
    if (q.exec())
        while (q.next())
            cbAuto->addItem(q.text(0));
    cbAuto->setEditText(nrRej);
}

QString TFOdbiorca::Imie() const { return eImie->text(); }
// Like the other Set methods, this stores what the getter returns, not the argument. A box may
// alter what it is given: SetKodPoczt("12345") shows and stores "12-345", so the reformatting does
// not look like the user's edit.
void TFOdbiorca::SetImie(const QString &v) { eImie->setText(v); m_poczatkowe->Imie = Imie(); }
QString TFOdbiorca::Nazwisko() const { return eNazwisko->text(); }
void TFOdbiorca::SetNazwisko(const QString &v) { eNazwisko->setText(v); m_poczatkowe->Nazwisko = Nazwisko(); }
QString TFOdbiorca::KodPoczt() const
{
    // The untouched mask reads as empty.
    return eKodPoczt->text() == QLatin1String("-") ? QString() : eKodPoczt->text();
}
void TFOdbiorca::SetKodPoczt(const QString &v) { eKodPoczt->setText(v); m_poczatkowe->KodPoczt = KodPoczt(); }
QString TFOdbiorca::Miasto() const { return eMiasto->text(); }
void TFOdbiorca::SetMiasto(const QString &v) { eMiasto->setText(v); m_poczatkowe->Miasto = Miasto(); }
QString TFOdbiorca::Ulica() const { return eUlica->text(); }
void TFOdbiorca::SetUlica(const QString &v) { eUlica->setText(v); m_poczatkowe->Ulica = Ulica(); }
QString TFOdbiorca::Poczta() const { return ePoczta->text(); }
void TFOdbiorca::SetPoczta(const QString &v) { ePoczta->setText(v); m_poczatkowe->Poczta = Poczta(); }
QString TFOdbiorca::Email() const { return eEmail->text(); }
void TFOdbiorca::SetEmail(const QString &v) { eEmail->setText(v); m_poczatkowe->Email = Email(); }
QString TFOdbiorca::Telefon() const { return eTelefon->text(); }
void TFOdbiorca::SetTelefon(const QString &v) { eTelefon->setText(v); m_poczatkowe->Telefon = Telefon(); }
// Gives an invalid date for the minimum, so 1900-01-01 itself cannot be told from a missing birth
// date.
QDate TFOdbiorca::DataUrodzenia() const
{
    const QDate d = deDataUrodzenia->date();
    return d == deDataUrodzenia->minimumDate() ? QDate() : d;
}
void TFOdbiorca::SetDataUrodzenia(const QDate &v)
{
    // An invalid date is mapped to the minimum, which DataUrodzenia turns back into an invalid
    // one.
    deDataUrodzenia->setDate(v.isValid() ? v : deDataUrodzenia->minimumDate());
    m_poczatkowe->DataUrodzenia = DataUrodzenia();
}
QString TFOdbiorca::Plec() const { return rbMezczyzna->isChecked() ? QStringLiteral("M") : QStringLiteral("K"); }
// Any value other than "K", an empty one included, selects the man, and "M" is then recorded as
// the starting value.
void TFOdbiorca::SetPlec(const QString &v)
{
    (v == QLatin1String("K") ? rbKobieta : rbMezczyzna)->setChecked(true);
    m_poczatkowe->Plec = Plec();
}
QString TFOdbiorca::KodKreskowy() const { return eKodKresk->text(); }
void TFOdbiorca::SetKodKreskowy(const QString &v) { eKodKresk->setText(v); m_poczatkowe->KodKreskowy = KodKreskowy(); }
// A key that does not convert to a number gives 0, which the rest of the dialog takes as no
// contractor.
qint32 TFOdbiorca::KontrahentID() const { return cbKontrahent->KeyValue().toInt(); }
void TFOdbiorca::SetKontrahentID(qint32 v)
{
    cbKontrahent->setKeyValue(v);
    m_poczatkowe->KontrahentID = KontrahentID();
}
QString TFOdbiorca::AutoNrRej() const { return cbAuto->currentText(); }
void TFOdbiorca::SetAutoNrRej(const QString &v) { cbAuto->setEditText(v); m_poczatkowe->AutoNrRej = AutoNrRej(); }

void TFOdbiorca::SetKontrahentTylkoDoOdczytu(bool on)
{
    cbKontrahent->setEnabled(!on);
    cbAuto->setEnabled(!on);
    bWybKontrah->setEnabled(!on);
}

// KodKreskowyOdczytany tests these states, so a locked box also ignores scanned codes.
void TFOdbiorca::SetKodKreskowyTylkoDoOdczytu(bool on)
{
    eKodKresk->setReadOnly(on);
    eKodKresk->setEnabled(!on);
}

// Reads through the same getters the Set methods use, so both sides of the comparison have the
// same form.
TFOdbiorca::Wartosci TFOdbiorca::biezace() const
{
    Wartosci w;
    w.Imie = Imie();
    w.Nazwisko = Nazwisko();
    w.KodPoczt = KodPoczt();
    w.Miasto = Miasto();
    w.Ulica = Ulica();
    w.Poczta = Poczta();
    w.Email = Email();
    w.Telefon = Telefon();
    w.DataUrodzenia = DataUrodzenia();
    w.Plec = Plec();
    w.KontrahentID = KontrahentID();
    w.KodKreskowy = KodKreskowy();
    w.AutoNrRej = AutoNrRej();
    return w;
}

// The scan counts as handled even when the box is locked and the code is dropped. Unlike in
// TFKodKresk, the case is kept.
bool TFOdbiorca::KodKreskowyOdczytany(const QString &kod)
{
    if (eKodKresk->isEnabled() && !eKodKresk->isReadOnly()) {
        eKodKresk->setText(kod);
        eKodKresk->setFocus();
    }
    return true;
}

// Overwrites the name and address with the contractor's; phone and e-mail stay. With no
// contractor, a failed query or no matching row the boxes are left alone.
void TFOdbiorca::bPrzepiszClick()
{
    const qint32 id = KontrahentID();
    if (id == 0)
        return;
    const auto &opis = db::TKontrahentDAccess::Desc();
    // The column list and readRow come from the same description, so what is selected matches what
    // is read.
    db::SqlQuery q(m_session, QStringLiteral("select ") + opis.selectList() + QStringLiteral(" from Kontrahent where ID = :ID"));
    q.bind(QStringLiteral(":ID"), id);
    if (!q.exec() || !q.next())
        return;
    db::TRecKontrahent k;
    opis.readRow(q, k);
    QString imie, nazwisko;
    PodzielNazwe(k.Nazwa, imie, nazwisko);
    eImie->setText(imie);
    eNazwisko->setText(nazwisko);
    eKodPoczt->setText(k.KodPoczt);
    eMiasto->setText(k.Miejscowosc);
    ePoczta->setText(k.Poczta);
    eUlica->setText(k.UlicaNumer);
}

void TFOdbiorca::bWybKontrahClick()
{
    if (!WybierzKontrahenta)
        return;
    const qint32 id = WybierzKontrahenta(this);
    // SetKontrahentID would also move the starting value, and OK would then miss the new choice.
    if (id != 0)
        cbKontrahent->setKeyValue(id);
}

// Both checks run before the dialog decides to stay, so a blank barcode and no contractor give two
// messages in a row. A barcode of spaces counts as blank.
void TFOdbiorca::bZatwierdzClick()
{
    bool zostan = false;
    if (KodKreskowy().trimmed().isEmpty()) {
        prompt().message(this, Prompt::Critical, QStringLiteral("Informacja"),
                         QStringLiteral("Wpisz kod kreskowy dla karty"), Prompt::Ok);
        zostan = true;
    }
    if (KontrahentID() == 0) {
        prompt().message(this, Prompt::Critical, QStringLiteral("Informacja"),
                         QStringLiteral("Przypisz kartę do kontrahenta"), Prompt::Ok);
        zostan = true;
    }
    if (zostan)
        return;
    // Unchanged values close the dialog as a cancel, so Accepted means there is something to save.
    // If SetImie gave "Jan" and the user retypes "Jan", that is no change.
    if (biezace() == *m_poczatkowe)
        reject();
    else
        accept();
}

} // namespace vask::contractors
