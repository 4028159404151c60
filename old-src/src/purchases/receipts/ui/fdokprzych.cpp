/*
 * Lays out a receipt's prepared texts in a modal, read-only dialog. Pokaz gathers the data through
 * DaneDokPrzych and runs the dialog; the constructor only copies that data into widgets and reads
 * no database itself. The kdp column constants tie the headings, the cells and their alignment
 * together.
 */
#include "purchases/receipts/ui/fdokprzych.h"

#include "core/settings/stationvars.h"
#include "db/session/mainodac.h"
#include "sales/edostawa.h"

#include <QDateEdit>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTimeEdit>
#include <QVBoxLayout>

namespace vask::purchases {

namespace {

// Read-only rather than disabled, so the text can still be selected and copied. The parent passed
// as rodzic owns the field.
QLineEdit *pole(const QString &tekst, QWidget *rodzic, bool liczba = false)
{
    auto *e = new QLineEdit(tekst, rodzic);
    e->setReadOnly(true);
    if (liczba)
        e->setAlignment(Qt::AlignRight);
    // A new text leaves the cursor at its end, which would scroll a long one out of view; position
    // 0 shows its beginning.
    e->setCursorPosition(0);
    return e;
}

} // namespace

TfDokPrzych::TfDokPrzych(const TDaneDokPrzych &dane, QWidget *parent) : QDialog(parent)
{
    setWindowTitle(dane.Tytul);

    auto *naglowek = new QFormLayout;
    naglowek->addRow(TekstDokPrzych("sDokPrzychLabDostawca", QStringLiteral("Dostawca")), pole(dane.Dostawca, this));
    naglowek->addRow(TekstDokPrzych("sDokPrzychLabNrDok", QStringLiteral("Numer dokumentu")), pole(dane.NrDok, this));
    auto *data = new QDateEdit(dane.DataZakupu.date(), this);
    auto *czas = new QTimeEdit(dane.DataZakupu.time(), this);
    data->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    czas->setDisplayFormat(QStringLiteral("HH:mm:ss"));
    // The casts give both list elements one common type; without them the braced list could not be
    // deduced.
    for (QAbstractSpinBox *s : {static_cast<QAbstractSpinBox *>(data), static_cast<QAbstractSpinBox *>(czas)}) {
        s->setReadOnly(true);
        s->setButtonSymbols(QAbstractSpinBox::NoButtons);
    }
    auto *dataCzas = new QHBoxLayout;
    dataCzas->addWidget(data);
    dataCzas->addWidget(czas);
    dataCzas->addStretch();
    naglowek->addRow(TekstDokPrzych("sDokPrzychLabDataZakupu", QStringLiteral("Data zakupu")), dataCzas);
    auto *dotyczy = pole(dane.Dotyczy, this);
    // The limit also cuts a text that is already in the field, so only its first 30 characters are
    // shown.
    dotyczy->setMaxLength(30);
    naglowek->addRow(TekstDokPrzych("sDokPrzychLabDotyczy", QStringLiteral("Dotyczy")), dotyczy);

    auto *razem = new QFormLayout;
    razem->addRow(TekstDokPrzych("sDokPrzychLabRazemNetto", QStringLiteral("Razem netto")), pole(dane.RazemNetto, this, true));
    razem->addRow(TekstDokPrzych("sDokPrzychLabRazemVAT", QStringLiteral("Razem VAT")), pole(dane.RazemVAT, this, true));
    razem->addRow(TekstDokPrzych("sDokPrzychLabRazemRabat", QStringLiteral("Razem Rabat")), pole(dane.RazemRabat, this, true));

    auto *gora = new QHBoxLayout;
    gora->addLayout(naglowek, 3);
    gora->addLayout(razem, 2);

    auto *grupa = new QGroupBox(TekstDokPrzych("sDokPrzychLabPozycjeDok", QStringLiteral("&Pozycje dokumentu")), this);
    // kdpLiczba sets the table's width, the number of headings and the range of indexes read from
    // Kolumny, so each position must supply that many texts.
    m_pozycje = new QTableWidget(int(dane.Pozycje.size()), kdpLiczba, grupa);
    QStringList tytuly;
    for (int k = 0; k < kdpLiczba; ++k)
        tytuly << NaglowekKolumnyDokPrzych(k);
    m_pozycje->setHorizontalHeaderLabels(tytuly);
    m_pozycje->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    m_pozycje->verticalHeader()->hide();
    m_pozycje->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_pozycje->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_pozycje->setSelectionMode(QAbstractItemView::SingleSelection);
    for (int w = 0; w < int(dane.Pozycje.size()); ++w) {
        for (int k = 0; k < kdpLiczba; ++k) {
            auto *item = new QTableWidgetItem(dane.Pozycje[size_t(w)].Kolumny[k]);
            // The name is set left and the unit centred; every other column is set right.
            const Qt::Alignment poziomo =
                k == kdpNazwa ? Qt::AlignLeft : k == kdpJednMiary ? Qt::AlignHCenter : Qt::AlignRight;
            item->setTextAlignment(poziomo | Qt::AlignVCenter);
            // The table takes ownership of the item.
            m_pozycje->setItem(w, k, item);
        }
    }
    m_pozycje->resizeColumnsToContents();
    // Comes after the fit to contents: the other columns keep their fitted widths and the name
    // takes up the space that is left.
    m_pozycje->horizontalHeader()->setSectionResizeMode(kdpNazwa, QHeaderView::Stretch);
    auto *grupaLayout = new QVBoxLayout(grupa);
    grupaLayout->addWidget(m_pozycje);

    auto *przyciski = new QDialogButtonBox(this);
    // The reject role makes the button emit rejected, so it ends the dialog with the same result
    // as Escape.
    przyciski->addButton(QStringLiteral("Zamknij"), QDialogButtonBox::RejectRole)->setDefault(true);
    connect(przyciski, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(gora);
    layout->addWidget(grupa, 1);
    layout->addWidget(przyciski);
    resize(900, 480);
}

void TfDokPrzych::Pokaz(const sales::TeDostawa &dok, QWidget *parent)
{
    // Without the main data module a default, invalid session is handed on instead of a null
    // pointer being followed.
    const QSqlDatabase sesja = db::dmMainODAC ? db::dmMainODAC->GetSession() : QSqlDatabase();
    // The data object is a temporary that ends with this statement, so the constructor must copy
    // what it shows and keep no reference to it.
    TfDokPrzych okno(DaneDokPrzych(dok, sesja, StationVars().Rodzaj), parent);
    okno.exec();
}

} // namespace vask::purchases
