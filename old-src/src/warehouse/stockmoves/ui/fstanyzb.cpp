/*
 * Shows the fuel tanks in an upper table and the batches of the selected tank in a lower one.
 * OtworzZbiorniki reads the tanks into m_zbiorniki, whose index equals the table row, and
 * everything that acts on a selection relies on that match. Moving the selection reloads the
 * batches and decides whether a manual probe reading may be entered. An accepted reading loads the
 * tanks again.
 */
#include "warehouse/stockmoves/ui/fstanyzb.h"

#include "core/settings/multilangman.h"
#include "core/ui/tablegrid.h"
#include "devices/forecourt/readings/ui/odczytyokna.h"
#include "devices/forecourt/tanks/ui/sondyokna.h"
#include "sales/obliczenia.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPainter>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QVBoxLayout>

#include <cmath>

namespace vask::warehouse {

namespace {

QString txtZb(const char *klucz, const QString &domyslny)
{
    if (TMultiLangManager *m = MultiLangGlobal())
        return m->GetConstTxt(QStringLiteral("wStnZbior"), QString::fromLatin1(klucz), domyslny);
    return domyslny;
}

QString ilosc(Currency c)
{
    return sales::FormatFloatSep(QStringLiteral(",0.00"), QLatin1Char(','), c);
}

// The level: from 1 % a blue frame 2 px inside the cell and a yellow bar
// 4 px inside it, as wide as the level's share of the room; below, the text.
class PoziomDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter *p, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        // The level travels in Qt::UserRole, put there by OtworzZbiorniki. Below 1 the default
        // painting shows the cell's text, which is filled only in that case.
        const int poziom = index.data(Qt::UserRole).toInt();
        if (poziom < 1) {
            QStyledItemDelegate::paint(p, option, index);
            return;
        }
        // The base class is not called on this path, so the alarm background has to be painted by
        // hand; it stays visible in the 2 px margin around the frame.
        const QVariant tlo = index.data(Qt::BackgroundRole);
        if (tlo.isValid())
            p->fillRect(option.rect, tlo.value<QBrush>());
        const QRect r = option.rect;
        p->fillRect(r.adjusted(2, 2, -2, -2), QColor(Qt::blue));
        // The room is the cell width less 4 px on each side. In a cell 160 px wide it is 152 px,
        // so level 50 gives a bar of 76 px. Levels above 100 are capped, otherwise the bar would
        // run out of the cell.
        const int szer = int(std::lround(double(qMin(poziom, 100)) * (r.width() - 8) / 100.0));
        p->fillRect(QRect(r.left() + 4, r.top() + 4, szer, r.height() - 8), QColor(Qt::yellow));
    }
};

} // namespace

// Windows keeps red in the lowest byte and blue in the third, the reverse of the usual RGB
// notation. For example 7829503 is 0x7777FF and gives red 255, green 119, blue 119.
QColor KolorZWindows(quint32 bgr)
{
    return QColor(int(bgr & 0xFF), int((bgr >> 8) & 0xFF), int((bgr >> 16) & 0xFF));
}

QColor TFormStanyZb::KolorAlarmu()
{
    static const QColor kolor = KolorZWindows(7829503);
    return kolor;
}

TFormStanyZb::TFormStanyZb(std::unique_ptr<TModStanyZbiornikow> modul, QWidget *parent)
    : QWidget(parent), m_modul(std::move(modul))
{
    setWindowTitle(txtZb("Caption", QStringLiteral("Stany zbiorników")));
    gZbiorniki = SiatkaWierszy(nullptr, {txtZb("colZbiornik", QStringLiteral("Nazwa Zbiornika")),
                                         txtZb("colArtykul", QStringLiteral("Nazwa artykułu")),
                                         txtZb("colIlosc", QStringLiteral("Ilość")),
                                         txtZb("colSonda", QStringLiteral("Sonda")),
                                         txtZb("colIlWgSond", QStringLiteral("Il.wg sond.")),
                                         txtZb("colStanMax", QStringLiteral("Stan Max.")),
                                         txtZb("colStanMin", QStringLiteral("Stan Min.")),
                                         txtZb("colPoziom", QStringLiteral("Poziom")),
                                         txtZb("colStanAlarm", QStringLiteral("Stan alarmowania"))});
    // The widths follow the order of the headers above, as do the cells in OtworzZbiorniki; a new
    // column has to be added in all three places and in the loop bounds.
    const int szerokosci[] = {170, 170, 90, 35, 90, 80, 80, 160, 90};
    for (int i = 0; i < 9; ++i)
        gZbiorniki->setColumnWidth(i, szerokosci[i]);
    // The column is hidden but still filled, so the column numbers stay the same.
    gZbiorniki->setColumnHidden(kStanAlarm, true);
    // A view does not take ownership of its delegate, so the table is passed as the parent and
    // deletes it.
    gZbiorniki->setItemDelegateForColumn(kPoziom, new PoziomDelegate(gZbiorniki));
    gPartie = SiatkaWierszy(nullptr, {txtZb("colPartiaZbiornik", QStringLiteral("Nazwa Zbiornika")),
                                      txtZb("colPartiaIlosc", QStringLiteral("Ilość")),
                                      txtZb("colCenaSprzed", QStringLiteral("Cena Sprzed.")),
                                      txtZb("colCenaZak", QStringLiteral("Cena Zak.")),
                                      txtZb("colDataPowst", QStringLiteral("Data Powst.")),
                                      txtZb("colIloscDost", QStringLiteral("Ilość dost."))});
    const int szerPartii[] = {170, 100, 100, 100, 140, 100};
    for (int i = 0; i < 6; ++i)
        gPartie->setColumnWidth(i, szerPartii[i]);

    gbSondy = new QGroupBox(txtZb("gbSondy", QStringLiteral("Sondy")));
    btnStany = new QPushButton(txtZb("btnStany", QStringLiteral("Stany zbiornikó&w")));
    btnDostawy = new QPushButton(txtZb("btnDostawy", QStringLiteral("&Dostawy")));
    btnAktualizuj = new QPushButton(txtZb("btnAktualizuj", QStringLiteral("Aktualizuj odczyt")));
    auto *sl = new QHBoxLayout(gbSondy);
    sl->addWidget(btnStany);
    sl->addWidget(btnDostawy);
    sl->addWidget(btnAktualizuj);
    btnZamknij = new QPushButton(txtZb("btnZamknij", QStringLiteral("&Zamknij")));
    auto *dol = new QHBoxLayout;
    dol->addWidget(gbSondy);
    dol->addStretch();
    dol->addWidget(btnZamknij, 0, Qt::AlignBottom);
    auto *l = new QVBoxLayout(this);
    l->addWidget(gZbiorniki, 3);
    l->addWidget(gPartie, 2);
    l->addLayout(dol);
    resize(930, 510);

    // Without probes: neither their group nor their columns; the level widens.
    const bool sondy = m_modul->Sondy();
    gbSondy->setVisible(sondy);
    gZbiorniki->setColumnHidden(kSonda, !sondy);
    gZbiorniki->setColumnHidden(kIlWgSond, !sondy);
    if (!sondy)
        gZbiorniki->setColumnWidth(kPoziom, 170);
    btnAktualizuj->setVisible(m_modul->RecznaAktualizacja());

    // The dialog is run through this function so that it can be replaced; by default it is an
    // ordinary modal exec.
    PokazDialog = [](QDialog &d) { return d.exec(); };
    // Also fires when only the column changes, so the batches are then read again for the same
    // tank.
    connect(gZbiorniki, &QTableWidget::currentCellChanged, this, [this] {
        pokazPartie();
        ustawAktualizuj();
    });
    connect(gZbiorniki, &QTableWidget::cellClicked, this, &TFormStanyZb::ustawAktualizuj);
    connect(btnStany, &QPushButton::clicked, this, [] { forecourt::PokazStanyZbiornikow(); });
    connect(btnDostawy, &QPushButton::clicked, this, [] { forecourt::PokazDostawySond(); });
    connect(btnAktualizuj, &QPushButton::clicked, this, &TFormStanyZb::AktualizujOdczyt);
    connect(btnZamknij, &QPushButton::clicked, this, &QWidget::close);
    // Comes last because it fills both tables and sets the state of btnAktualizuj, all of which
    // must exist by now.
    OtworzZbiorniki();
}

TFormStanyZb::~TFormStanyZb() = default;

void TFormStanyZb::OtworzZbiorniki()
{
    // Taken before the reload so the selection can be put back. It is a row number and not a tank
    // ID, so it marks the same tank only if the order has not changed.
    const int byl = gZbiorniki->currentRow();
    m_zbiorniki = CzytajStanyZbiornikow(m_modul->Baza());
    const bool sondy = m_modul->Sondy(), wgWys = m_modul->PrzeliczIlosciWzgWys();
    // One moment is taken for all rows, so every probe reading is judged against the same time.
    const QDateTime teraz = m_modul->Teraz();
    // Filling and selecting would otherwise emit currentCellChanged and read the batches in
    // passing; the two calls at the end do that work once.
    const QSignalBlocker blokada(gZbiorniki);
    gZbiorniki->setRowCount(int(m_zbiorniki.size()));
    for (int r = 0; r < m_zbiorniki.size(); ++r) {
        const TStanZbiornika &z = m_zbiorniki.at(r);
        const int poziom = WizStanAkt(z);
        QTableWidgetItem *it[9] = {
            KomorkaSiatki(z.ZBIORNIK), KomorkaSiatki(z.PALIWA), KomorkaSiatki(ilosc(z.ILOSCPALIWA), true), KomorkaSiatki(TekstSonda(z)),
            KomorkaSiatki(TekstIlWgSond(z, wgWys, teraz), true), KomorkaSiatki(z.STANMAX ? ilosc(*z.STANMAX) : QString(), true),
            KomorkaSiatki(ilosc(z.STANMIN), true), KomorkaSiatki(poziom < 1 ? QString::number(poziom) : QString(), true),
            KomorkaSiatki(ilosc(z.STANALARM), true)};
        // The number is kept apart from the text because the text is empty from level 1 up, where
        // the delegate draws a bar instead.
        it[kPoziom]->setData(Qt::UserRole, poziom);
        it[kIlosc]->setBackground(QColor(0xE8, 0xF0, 0xFF));
        // Has to follow the tint of the quantity cell, since the alarm colour is meant to cover
        // the whole row, that cell included.
        if (AlarmZbiornika(z, sondy, wgWys))
            for (QTableWidgetItem *k : it)
                k->setBackground(KolorAlarmu());
        // The table takes ownership of each item and deletes the one it replaces.
        for (int c = 0; c < 9; ++c)
            gZbiorniki->setItem(r, c, it[c]);
    }
    // If row 5 was selected and only 4 tanks come back, the selection falls to row 0. With no
    // tanks nothing is selected.
    if (!m_zbiorniki.isEmpty())
        gZbiorniki->setCurrentCell(byl >= 0 && byl < m_zbiorniki.size() ? byl : 0, 0);
    pokazPartie();
    ustawAktualizuj();
}

void TFormStanyZb::pokazPartie()
{
    const int r = gZbiorniki->currentRow();
    // Without a valid row the list is empty and the lower table is cleared, so batches of an
    // earlier tank do not stay on view.
    m_partie = r >= 0 && r < m_zbiorniki.size() ? CzytajPartieZbiornika(m_modul->Baza(), m_zbiorniki.at(r).MAGAZYNID)
                                                : QList<TPartiaZbiornika>{};
    gPartie->setRowCount(int(m_partie.size()));
    for (int i = 0; i < m_partie.size(); ++i) {
        const TPartiaZbiornika &p = m_partie.at(i);
        gPartie->setItem(i, 0, KomorkaSiatki(p.NAZWA));
        gPartie->setItem(i, 1, KomorkaSiatki(ilosc(p.ILOSC), true));
        gPartie->setItem(i, 2, KomorkaSiatki(ilosc(p.CENASPRZEDAZY), true));
        gPartie->setItem(i, 3, KomorkaSiatki(TekstCenyZakupu(p), true));
        gPartie->setItem(i, 4, KomorkaSiatki(p.DATAPOWSTANIA.toString(QStringLiteral("yyyy.MM.dd HH:mm"))));
        gPartie->setItem(i, 5, KomorkaSiatki(ilosc(p.IloscPoczatkowa), true));
    }
}

void TFormStanyZb::ustawAktualizuj()
{
    const int r = gZbiorniki->currentRow();
    // A reading can be entered by hand only for a tank whose probe is switched off.
    btnAktualizuj->setEnabled(r >= 0 && r < m_zbiorniki.size() && m_zbiorniki.at(r).SondaWylaczona);
}

void TFormStanyZb::AktualizujOdczyt()
{
    const int r = gZbiorniki->currentRow();
    // Repeats the condition of ustawAktualizuj, so the method does not depend on the button's
    // state when it is called directly.
    if (r < 0 || r >= m_zbiorniki.size() || !m_zbiorniki.at(r).SondaWylaczona)
        return;
    forecourt::TDodajOdczytSondy d(m_modul->Baza(), m_modul->Zegar(), this);
    // If the dialog does not accept the tank, it is never shown.
    if (!d.SetZbiornikID(m_zbiorniki.at(r).ID))
        return;
    // Reloads only after acceptance; a cancelled dialog leaves the tables and the selection as
    // they were.
    if (PokazDialog(d) == QDialog::Accepted)
        OtworzZbiorniki();
}

} // namespace vask::warehouse
