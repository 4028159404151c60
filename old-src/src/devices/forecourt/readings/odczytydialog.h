#pragma once

// What the reading dialog and the tank-row dialog decide, kept apart from
// their widgets: the cell texts, the fetch buttons and their flags, the
// meter-difference warning, the save warnings and the coupling of a tank's
// height and litres through its litre table.

#include "core/util/currency.h"
#include "devices/forecourt/readings/mododczyty.h"

#include <QStringList>

#include <map>

namespace vask::forecourt {

// The texts of section dlgOdczyty.
struct TOdczytyDialogTeksty
{
    QString Cap = QStringLiteral("Odczyty stanów zbiorników i liczników dystrybutorów");
    QString LabZbiorniki = QStringLiteral("Z&biorniki");
    QString LabLiczniki = QStringLiteral("&Liczniki");
    QString BtnStanZbiornika = QStringLiteral("Stan zbi&ornika");
    QString BtnStanLicznika = QStringLiteral("Stan li&cznika");
    QString BtnPobierzPomiaryZbiornikow = QStringLiteral("Pobierz pomiary zbiornikó&w");
    QString BtnPobierzStanyLicznikow = QStringLiteral("Pobierz &stany liczników");
    QString BtnZapisz = QStringLiteral("&Zapisz");
    QStringList KolumnyZbiornikow = {QStringLiteral("Nazwa zbiornika"), QStringLiteral("Stan ewidencyjny"),
                                     QStringLiteral("Różnica"), QStringLiteral("Stan faktyczny [l]"),
                                     QStringLiteral("Stan faktyczny [mm]")};
    QStringList KolumnyLicznikow = {QStringLiteral("Dys"), QStringLiteral("Wąż"), QStringLiteral("Paliwo"),
                                    QStringLiteral("Stan ewidencyjny"), QStringLiteral("StanFaktyczny")};
    QString NieOdczytanoLicznikow = QStringLiteral("Nie odczytano liczników sumujących !!!");
    QString NieOdczytanoZbiornikow = QStringLiteral("Nie odczytano stanów zbiorników !!!");
    QString RoznicePrzyLicznikach =
        QStringLiteral("Występują różnice miedzy stanami faktycznymi i ewidencyjnymi liczników.");

    void Wczytaj();
};

class TOdczytyDialogLogika
{
public:
    explicit TOdczytyDialogLogika(TModOdczyty &modul);

    const TOdczytyDialogTeksty &Teksty() const { return m_teksty; }
    bool PokazPobierzZbiorniki() const { return m_sondy; }
    bool PokazPobierzLiczniki() const { return m_total; }
    bool KlikOdczLicznikow = false;
    bool KlikOdczZbiornikow = false;
    bool SygnalizujRoznice() const { return m_roznice; }

    // Cells with their alignment markers (TCAGrid).
    QString KomorkaZbiornika(const TPozOdczytuZbiornik &row, int column) const;
    QString KomorkaLicznika(const db::TRecOdczytyLiczniki &row, int column);
    // True once: the first flagged difference; the dialog shows the box.
    bool PokazOstrzezenieRoznic();

    // The forced reading half a second after the dialog is shown; true when
    // it ran (both counted as read).
    bool PoPokazaniu();
    void PobierzZbiorniki();
    void PobierzLiczniki();
    // The warnings "&Zapisz" shows before it closes the dialog confirmed.
    QStringList OstrzezeniaZapisu() const;

    TModOdczyty &Modul() { return m_modul; }

private:
    TModOdczyty &m_modul;
    TOdczytyDialogTeksty m_teksty;
    std::map<qint32, QString> m_paliwa;
    bool m_sondy = false;
    bool m_total = false;
    bool m_roznice = false;
    bool m_czyInformowac = true;
    bool m_roznicaWidziana = false;
};

// The tank-row dialog: the height (whole hundredths of a millimetre) and the
// litres (two decimals) follow each other through the tank's litre table.
class TEdycjaZbiornikaLogika
{
public:
    TEdycjaZbiornikaLogika(const QSqlDatabase &db, TPozOdczytuZbiornik &row);

    QString Nazwa() const { return QString(m_row.Rec.ZbiornikNazwa); }
    qint64 Wysokosc() const { return m_wysokosc; }
    Currency Litry() const { return m_litry; }
    // A change of the height sets the litres; of the litres, the height.
    void ZmienWysokosc(Currency wysokosc);
    void ZmienLitry(Currency litry);
    // Writes the row as the fields stand: StanSlupaCieczy the height rounded,
    // StanFaktyczny the litres in hundredths.
    void Zatwierdz(Currency wysokosc, Currency litry);

private:
    QSqlDatabase m_db;
    TPozOdczytuZbiornik &m_row;
    qint64 m_wysokosc = 0;
    Currency m_litry;
};

} // namespace vask::forecourt
