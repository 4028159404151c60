#pragma once

// The dialogs of the fiscal menu, as the fiscal module asks them. Each shows
// its form modally and answers whether the user confirmed it. Pokaz shows a
// form (exec by default; a test fills the form and answers for the user).

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>

#include <functional>

class QDialog;
class QWidget;

namespace vask::devices {

class TFiskUtilDialogs
{
public:
    // Loads the texts of the section "scifFiskUtil".
    explicit TFiskUtilDialogs(QWidget *parent = nullptr);

    // The question of the VAT rates' sending.
    QString sFUtxtDoVATRatesChange;
    // Larger date and time fonts (the fiscal module sets it).
    bool DuzeCzcionki = false;
    std::function<int(QDialog &)> Pokaz;
    // Whether the fiscal service has the second printer plugged.
    std::function<bool()> DrukarkaDodatkowa;

    // "Raport dobowy", with another text when one is given.
    bool RaportDobowy(const QString &tekst = {});
    // "Raport okresowy" from today - 30 days to today; the chosen days and
    // kind (1 "zbiorczy", 0 "szczegółowy").
    bool RaportOkresowy(const QDate &dzis, QDate &od, QDate &do_, int &typ);
    // "Zmiana czasu" preset to the printer's time; the chosen time of day.
    bool ZmianaCzasu(const QTime &czasDrukarki, QTime &czas);
    // The information box.
    void Informacja(const QString &tekst);

private:
    QWidget *m_parent;
};

} // namespace vask::devices
