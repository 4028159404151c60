/*
 * Shows the shortage list as a grid, one row per entry, and turns the user's answer into the
 * dialog result: "Ignoruj braki" accepts, "Zamknij" rejects. The constructor fills the grid once
 * from m_braki, and saving to a file reads m_braki again, not the cells. Column widths are worked
 * out at construction and again at each show, since they depend on the font.
 */
#include "warehouse/bar/ui/dlgpoztowmagbrak.h"

#include "core/ui/numericeditlogic.h"
#include "core/ui/prompt.h"
#include "core/ui/tablegrid.h"
#include "warehouse/bar/ui/teksty.h"

#include <QDir>
#include <QFontMetrics>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace vask::warehouse {

TfPozTowMagBrak::TfPozTowMagBrak(QWidget *parent, QList<TBrakPozTow> braki)
    : TfVxlForm(parent), m_braki(std::move(braki))
{
    setObjectName(QStringLiteral("fPozTowMagBrak"));
    setWindowTitle(TekstOkna("dlgPozTowMagBrak", "Caption", "Lista brakujących towarów"));

    // DoPliku calls whatever function is held here, so the chooser can be replaced; an empty
    // string means no file was chosen. The non-native option is set before the other properties
    // because the Polish labels below belong to Qt's own dialog.
    WybierzPlik = [](QWidget *w) {
        QFileDialog d(w, QStringLiteral("Zapisz braki"));
        d.setOption(QFileDialog::DontUseNativeDialog);
        d.setAcceptMode(QFileDialog::AcceptSave);
        // A name typed without an extension gets this one: BrakiMagazynowe is returned as
        // BrakiMagazynowe.txt.
        d.setDefaultSuffix(QStringLiteral("txt"));
        d.setNameFilters({QStringLiteral("Pliki tekstowe (*.txt)"), QStringLiteral("Wszystkie pliki (*)")});
        d.setLabelText(QFileDialog::Accept, QStringLiteral("&Zapisz"));
        d.setLabelText(QFileDialog::Reject, QStringLiteral("&Anuluj"));
        d.setLabelText(QFileDialog::LookIn, QStringLiteral("Zapisz w:"));
        d.setLabelText(QFileDialog::FileName, QStringLiteral("Nazwa pliku:"));
        d.setLabelText(QFileDialog::FileType, QStringLiteral("Zapisz jako typ:"));
        d.selectFile(QStringLiteral("BrakiMagazynowe"));
        return d.exec() == QDialog::Accepted && !d.selectedFiles().isEmpty() ? d.selectedFiles().first() : QString();
    };

    Siatka = SiatkaWierszy(this, {TekstOkna("dlgPozTowMagBrak", "PozTowNazwa", "Nazwa poz. towarowej"), TekstOkna("dlgPozTowMagBrak", "PozTowIlosc", "Ilość"),
                                  TekstOkna("dlgPozTowMagBrak", "JMNazwa", "Jedn miary rozch."), TekstOkna("dlgPozTowMagBrak", "Indeks", "Indeks")});
    Siatka->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    // The rows must exist before the loop, as QTableWidget does not take an item for a row outside
    // its range.
    Siatka->setRowCount(int(m_braki.size()));
    for (int r = 0; r < m_braki.size(); ++r) {
        const TBrakPozTow &b = m_braki[r];
        Siatka->setItem(r, 0, KomorkaSiatki(b.PozTowNazwa));
        Siatka->setItem(r, 1, KomorkaSiatki(numtext::formatCurrency(b.PozTowIlosc, QStringLiteral(",0.0000")), true));
        Siatka->setItem(r, 2, KomorkaSiatki(b.JMNazwa));
        Siatka->setItem(r, 3, KomorkaSiatki(b.Indeks));
    }
    btnIgnoruj = new QPushButton(TekstOkna("dlgPozTowMagBrak", "btnIgnoruj", "Ignoruj braki"), this);
    btnDoPliku = new QPushButton(TekstOkna("dlgPozTowMagBrak", "btnDoPliku", "&Do pliku"), this);
    btnZamknij = new QPushButton(TekstOkna("dlgPozTowMagBrak", "btnZamknij", "&Zamknij"), this);
    connect(btnIgnoruj, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnDoPliku, &QPushButton::clicked, this, &TfPozTowMagBrak::DoPliku);
    connect(btnZamknij, &QPushButton::clicked, this, &QDialog::reject);
    // Enter presses this button unless another one has the focus, and Escape rejects too, so
    // accepting the shortages takes a deliberate choice.
    btnZamknij->setDefault(true);

    auto *przyciski = new QHBoxLayout;
    przyciski->addWidget(btnIgnoruj);
    przyciski->addStretch(1);
    przyciski->addWidget(btnDoPliku);
    przyciski->addWidget(btnZamknij);
    auto *uklad = new QVBoxLayout(this);
    uklad->addWidget(Siatka, 1);
    uklad->addLayout(przyciski);
    UstawSzerokosci();
}

void TfPozTowMagBrak::showEvent(QShowEvent *event)
{
    TfVxlForm::showEvent(event);
    // The form's font is set as it shows: the widths follow it.
    UstawSzerokosci();
}

void TfPozTowMagBrak::UstawSzerokosci()
{
    const QFontMetrics fm(Siatka->font());
    const int znak = fm.averageCharWidth();
    int razem = 0;
    // Minimum widths in average characters, in column order; a new column needs its own entry, or
    // the loop reads past the end.
    const int znaki[] = {30, 12, 18, 14};
    for (int c = 0; c < Siatka->columnCount(); ++c) {
        const int naglowek = fm.horizontalAdvance(Siatka->horizontalHeaderItem(c)->text()) + 3 * znak;
        // The wider of the minimum and the header text wins. With an average character of 7 pixels
        // the first column gets at least 30 * 7 + 12 = 222.
        Siatka->setColumnWidth(c, std::max(znaki[c] * znak + 12, naglowek));
        razem += Siatka->columnWidth(c);
    }
    // The window only grows here, so a larger size it already has is kept.
    resize(std::max(width(), razem + 60), std::max(height(), 360));
}

void TfPozTowMagBrak::DoPliku()
{
    // An unset chooser and a cancelled one both give an empty path, and nothing is written.
    const QString plik = WybierzPlik ? WybierzPlik(this) : QString();
    if (plik.isEmpty())
        return;
    // The dialog stays open whether or not the write succeeds, so the user still has to answer it.
    if (!ZapiszBrakiDoPliku(m_braki, plik))
        prompt().message(this, Prompt::Critical, QStringLiteral("Błąd"),
                         QStringLiteral("Nie można zapisać pliku ") + QDir::toNativeSeparators(plik), Prompt::Ok);
}

} // namespace vask::warehouse
