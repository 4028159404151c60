#include "purchases/receiptcorrections/ui/fkorektacenypz.h"

#include "purchases/receiptcorrections/korektapz.h"
#include "purchases/receiptcorrections/ui/fkorpz.h"

#include "core/ui/numericedit.h"

#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace vask::purchases {

namespace {

const QString kSekcja = QStringLiteral("dlgKorektaZPoz");

QString tekst(const char *klucz, const QString &domyslny)
{
    return TekstWgKlucza(kSekcja, QString::fromUtf8(klucz), domyslny);
}

} // namespace

TfKorektaPZPoz::TfKorektaPZPoz(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(tekst("sKorPZPozCap", QStringLiteral("Edycja pozycji korekty")));
    auto *l = new QVBoxLayout(this);
    auto *f = new QFormLayout;
    stNazwa = new QLabel(this);
    stNazwa->setMinimumWidth(320);
    edCena = new TNumericEdit(this);
    edIlosc = new TNumericEdit(this);
    edIlosc->setReadOnly(true);
    edWartosc = new TNumericEdit(this);
    edWartosc->setDecimals(4);
    for (TNumericEdit *e : {edCena, edWartosc}) {
        e->setMinValue(0);
        e->setMaxValue(99999999);
    }
    f->addRow(tekst("sKorPZPozNazwa", QStringLiteral("&Nazwa artykułu")), stNazwa);
    f->addRow(tekst("sKorPZPozCena", QStringLiteral("&Cena zakupu netto")), edCena);
    f->addRow(tekst("sKorPZPozIlosc", QStringLiteral("&Ilość")), edIlosc);
    f->addRow(tekst("sKorPZPozWartosc", QStringLiteral("&Wartość")), edWartosc);
    l->addLayout(f);
    connect(PrzyciskiZatwierdzAnuluj(this, l), &QPushButton::clicked, this, &TfKorektaPZPoz::bOKClick);
    // Each edit sets the other; the one set in turn does not answer back.
    connect(edCena, &QLineEdit::textEdited, this, [this] {
        m_logika.SetCena(edCena->AsCurrency());
        edWartosc->setAsCurrency(m_logika.Wartosc());
    });
    connect(edWartosc, &QLineEdit::textEdited, this, [this] {
        m_logika.SetWartosc(edWartosc->AsCurrency());
        edCena->setAsCurrency(m_logika.Cena());
    });
}

void TfKorektaPZPoz::SetData(const db::TRecPozDokPrzych &poz, const QString &nazwa, bool paliwo, int miejscaIlosci)
{
    m_logika.SetData(poz, paliwo);
    stNazwa->setText(nazwa);
    edCena->setDecimals(m_logika.MiejscaCeny());
    edIlosc->setDecimals(paliwo ? 2 : miejscaIlosci);
    edCena->setAsCurrency(m_logika.Cena());
    edIlosc->setAsCurrency(m_logika.Ilosc());
    edWartosc->setAsCurrency(m_logika.Wartosc());
    edWartosc->setReadOnly(!m_logika.WartoscEdytowalna());
}

void TfKorektaPZPoz::bOKClick()
{
    if (m_logika.MoznaZatwierdzic())
        accept();
    else
        edCena->setFocus();
}

} // namespace vask::purchases
