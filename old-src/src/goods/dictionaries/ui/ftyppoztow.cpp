/*
 * Asks the user for one small piece of goods data at a time: the kind of an item, its base net
 * price, or a barcode with its quantity. The kind and barcode dialogs just gather input, which is
 * read back once the dialog has closed. The price form works on the database itself through the
 * session it was given: it loads the price when it gets an item ID and writes the new one after a
 * question. The ID therefore has to be set before the user can confirm a price.
 */
#include "goods/dictionaries/ui/ftyppoztow.h"

#include "core/ui/listawyboru.h"
#include "core/ui/numericedit.h"
#include "core/ui/prompt.h"
#include "core/ui/vxlcorrectedit.h"
#include "goods/dictionaries/cenabazowa.h"
#include "goods/poztowslownik.h"

#include <QButtonGroup>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace vask::goods {

namespace {

// A kind outside the listed ones gives an empty text; its radio button is still created, just
// without a caption.
QString tekstTypu(int typ)
{
    const char *s = "dlgTypPozTow";
    switch (typ) {
    case TypPozTow::Paliwo:
        return TekstJezyka(s, "sTPTRadioGrPaliwo", QStringLiteral("Paliwo"));
    case TypPozTow::Artykul:
        return TekstJezyka(s, "sTPTRadioGrArtykul", QStringLiteral("Artykuł"));
    case TypPozTow::PPN:
        return TekstJezyka(s, "sTPTRadioGrPPN", QStringLiteral("PPN"));
    case TypPozTow::Usluga:
        return TekstJezyka(s, "sTPTRadioGrUsluga", QStringLiteral("Usługa"));
    case TypPozTow::Komplet:
        return TekstJezyka(s, "sTPTRadioGrKomplet", QStringLiteral("Komplet"));
    case TypPozTow::Opakowanie:
        return TekstJezyka(s, "sTPTRadioGrOpakowanie", QStringLiteral("Opakowanie zwrotne"));
    case TypPozTow::Surowiec:
        return TekstJezyka(s, "sTPTRadioGrSurowiec", QStringLiteral("Surowiec"));
    case TypPozTow::TowarZlozony:
        return TekstJezyka(s, "sTPTRadioGrZlozony", QStringLiteral("Towar złożony"));
    default:
        return {};
    }
}

} // namespace

TfTypPozTow::TfTypPozTow(const QList<int> &typy, QWidget *parent) : QDialog(parent), m_typy(typy)
{
    setWindowTitle(TekstJezyka("dlgTypPozTow", "sTPTCapWybierz", QStringLiteral("Wybierz")));
    rgTyp = new QGroupBox(TekstJezyka("dlgTypPozTow", "sTPTRadioGrTyp", QStringLiteral("Typ pozycji towarowej")), this);
    grupa = new QButtonGroup(this);
    auto *radios = new QVBoxLayout(rgTyp);
    for (int i = 0; i < m_typy.size(); ++i) {
        auto *rb = new QRadioButton(tekstTypu(m_typy.at(i)), rgTyp);
        // The button's ID is its place in m_typy, so the checked ID can serve as an index into
        // that list. With typy {1, 4} the second button has ID 1, and Typ() then returns 4.
        grupa->addButton(rb, i);
        radios->addWidget(rb);
    }
    bZatwierdz = new QPushButton(QStringLiteral("&Zatwierdź"), this);
    bZatwierdz->setDefault(true);
    bAnuluj = new QPushButton(QStringLiteral("&Anuluj"), this);
    auto *main = new QVBoxLayout(this);
    main->addWidget(rgTyp);
    main->addLayout(RzadPrzyciskow({bZatwierdz, bAnuluj}));
    connect(bZatwierdz, &QPushButton::clicked, this, &QDialog::accept);
    connect(bAnuluj, &QPushButton::clicked, this, &QDialog::reject);
    // Has to follow the loop, since it looks the button up in the group. The first kind stays
    // chosen until the caller sets another position.
    SetPozycja(0);
}

// Gives -1 when no button is checked, as with an empty m_typy.
int TfTypPozTow::Pozycja() const
{
    return grupa->checkedId();
}

// An index that has no button is ignored and the earlier choice stays.
void TfTypPozTow::SetPozycja(int index)
{
    if (QAbstractButton *b = grupa->button(index))
        b->setChecked(true);
}

// Returns 0 when nothing is checked, which lies outside the kinds and so can be told apart from a
// real choice.
int TfTypPozTow::Typ() const
{
    const int i = Pozycja();
    return i >= 0 && i < m_typy.size() ? m_typy.at(i) : 0;
}

TFCenaBazowa::TFCenaBazowa(QSqlDatabase session, QWidget *parent) : TFVxlEditForm(parent), m_session(std::move(session))
{
    const QString tytul = TekstJezyka("scfCenaBazowa", "Cena bazowa netto", QStringLiteral("Cena bazowa netto"));
    setWindowTitle(tytul);
    eCena = new TNumericEdit(paEdit);
    eCena->setDecimals(3);
    auto *form = new QFormLayout(paEdit);
    form->addRow(TekstJezyka("scfCenaBazowa", "Cena bazowa netto", QStringLiteral("Cena bazowa netto")), eCena);
    // Drops the connections made so far from bOK to this form, then ties the button to bOKClick.
    // In the other order the new connection would be dropped as well.
    bOK->disconnect(this);
    connect(bOK, &QPushButton::clicked, this, &TFCenaBazowa::bOKClick);
}

void TFCenaBazowa::SetPozTowID(qint32 id)
{
    m_pozTowId = id;
    // Emptied before the early returns, so neither an ID of 0 or less nor a failed read leaves the
    // previous item's price on view.
    eCena->clear();
    if (id <= 0)
        return;
    TCenaBazowaPozTow cena(m_session);
    Currency c;
    QString nazwa;
    if (!cena.Czytaj(id, &c, &nazwa)) {
        KomunikatBledu(this, cena.Blad());
        return;
    }
    // A name set earlier through SetPozTowNazwa wins over the one read with the price.
    if (m_nazwa.isEmpty())
        m_nazwa = nazwa;
    eCena->setAsCurrency(c);
}

void TFCenaBazowa::bOKClick()
{
    // The item's name is put behind the translated text: with m_nazwa "Cukier" the question ends
    // in "w pozycji towarowej Cukier ?".
    const QString pytanie = TekstJezyka("scfCenaBazowa", "Czy zmienić cenę bazową w pozycji towarowej",
                                QStringLiteral("Czy zmienić cenę bazową w pozycji towarowej"))
                            + QLatin1Char(' ') + m_nazwa + QStringLiteral(" ?");
    if (prompt().message(this, Prompt::Question, QStringLiteral("Pytanie"), pytanie,
                         Prompt::Yes | Prompt::No)
        == Prompt::Yes) {
        TCenaBazowaPozTow cena(m_session);
        if (!cena.Zapisz(m_pozTowId, eCena->AsCurrency()))
            KomunikatBledu(this, cena.Blad());
    }
    accept();
}

TfPozTowKodKresk::TfPozTowKodKresk(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Edycja kodu kreskowego"));
    eKod = new TVxlCorrectEdit(this);
    eKod->SetEditType(etEAN);
    // A wrong code does not hold the user in the box; PodajKodKreskowy reads GetIsValid()
    // afterwards and leaves the decision to its caller.
    eKod->SetDontRefuse(true);
    eKod->SetDontAsk(true);
    eIlosc = new TNumericEdit(this);
    eIlosc->setDecimals(0);
    bZatwierdz = new QPushButton(QStringLiteral("&Zatwierdź"), this);
    bZatwierdz->setDefault(true);
    bAnuluj = new QPushButton(QStringLiteral("&Anuluj"), this);
    auto *form = new QFormLayout;
    form->addRow(TekstJezyka("dlgPozTowKodKresk", "sEdEANLabKodKreskowy", QStringLiteral("&Kod kreskowy")), eKod);
    form->addRow(TekstJezyka("dlgPozTowKodKresk", "sEdIlosc", QStringLiteral("&Ilość")), eIlosc);
    auto *main = new QVBoxLayout(this);
    main->addLayout(form);
    main->addLayout(RzadPrzyciskow({bZatwierdz, bAnuluj}));
    connect(bZatwierdz, &QPushButton::clicked, this, &QDialog::accept);
    connect(bAnuluj, &QPushButton::clicked, this, &QDialog::reject);
}

bool PodajKodKreskowy(QString &kod, qint32 &ilosc, bool &valid, QWidget *parent,
                      const std::function<int(TfPozTowKodKresk &)> &run)
{
    // Set before the dialog runs, so Cancel returns true here and false can only come from a
    // confirmed code.
    valid = true;
    TfPozTowKodKresk dlg(parent);
    dlg.eKod->setText(kod);
    // A quantity of 0 is shown as 1. The focus then goes to the code box if there is no code yet,
    // otherwise to the quantity; the cast gives both branches of the conditional a common pointer
    // type.
    dlg.eIlosc->setAsInteger(IloscKoduKreskowego(ilosc));
    (kod.isEmpty() ? static_cast<QWidget *>(dlg.eKod) : dlg.eIlosc)->setFocus();
    const int result = run ? run(dlg) : dlg.exec();
    const bool ok = result == QDialog::Accepted;
    if (ok) {
        ilosc = qint32(dlg.eIlosc->AsInteger());
        kod = dlg.eKod->text();
        valid = dlg.eKod->GetIsValid();
    }
    // Needed a second time: the user may have confirmed 0, and after Cancel the caller's own value
    // has not been corrected yet.
    ilosc = IloscKoduKreskowego(ilosc);
    return ok;
}

} // namespace vask::goods
