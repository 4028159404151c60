#pragma once

// The fuel discounts of the self-service terminal: a fixed amount in złoty
// per fuel (GLOBAL ROZORERARORU\CenyPaliw "PTID_<id>_CenaRabatIlosciowy",
// stored with a minus sign, and "PTID_<id>_Nazwa") and the weekdays they
// apply on, in the settings of every terminal workstation. What the dialog
// "Edycja rabatów dla RozoRerarorua" does, without its widgets.

#include "core/util/currency.h"

#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <vector>

namespace vask {
class TRegAccess;
}

namespace vask::discounts {

struct TRabatRozoWiersz
{
    qint32 ID = 0;
    QString Nazwa;
    Currency Rabat; // two decimals
    bool Zmiana = false;
};

class TRabatyRozoReraroru
{
public:
    // 'global': the GLOBAL settings; 'stanowiska' lists the terminal
    // workstations in order.
    TRabatyRozoReraroru(QSqlDatabase session, TRegAccess &global, std::function<QStringList()> stanowiska);

    // The active fuels with their discounts and names, the first row current,
    // and the weekdays of the terminal configuration in use.
    void Otworz();

    std::vector<TRabatRozoWiersz> Wiersze;
    std::array<bool, 7> Dni{true, true, true, true, true, true, true}; // Monday first

    int Biezacy() const { return m_biezacy; }
    // A new current row (-1: none): the edit shows its discount.
    void UstawBiezacy(int wiersz);
    // The discount edit: the up-down steps move it by 0.01.
    Currency Edycja;
    void KrokGora();
    void KrokDol();
    // "F2 - Zmień rabat": the edit's value into the current row. False (and
    // nothing changed) without a current row or outside -10 to 10.
    bool ZmienRabat();
    bool Zmieniono() const { return m_zmieniono; }

    // Every row's discount and name into GLOBAL, then for each terminal
    // workstation the reload mark and the weekday flags; the terminal
    // configuration in use is the one before the save again afterwards.
    void Zapisz();

private:
    QSqlDatabase m_db;
    TRegAccess &m_global;
    std::function<QStringList()> m_stanowiska;
    int m_biezacy = -1;
    bool m_zmieniono = false;
};

// The texts of the dialog.
QString TekstZapisac();
QString TekstZamknacBezZapisu();
QString CaptionRabatyRozo();

} // namespace vask::discounts
