#pragma once

// The electronic delivery dialog's file tab without its window: the delivery
// read from a file or from the collector, the unit-dependency switch that
// reads the last file again, the position edit and the acceptance that hands
// the rows to the receipt editor.

#include "core/ui/prompt.h"
#include "core/util/currency.h"
#include "purchases/edelivery/dmelekdost.h"

#include <QSqlDatabase>
#include <QString>

namespace vask {
class TRegAccess;
}

namespace vask::purchases {

class IFormaDostawy;

// Where the accepted positions came from.
enum TTypElektronicznejDostawy { tedZPliku = 0, tedWFMag = 1, tedSoftwareStudio = 2 };

class TElekDostLogika
{
public:
    // 'global' the global settings (the program's when null).
    TElekDostLogika(const QSqlDatabase &db, TRegAccess *global = nullptr, PromptParent parent = {});

    TTdmElekDost &Dostawa() { return m_dostawa; }
    const TTdmElekDost &Dostawa() const { return m_dostawa; }
    int RodzajDostawy() const { return m_rodzaj; }

    // The file dialog's folder ("." when the setting has no value).
    QString Folder() const;

    bool Przelicznik() const { return m_przelicznik; }
    // The checkbox: reads the last chosen file again, when there is one.
    void UstawPrzelicznik(bool on);

    // A chosen file: remembered, its folder stored. False when nothing was
    // read (the reason has been shown).
    bool WczytajZPliku(const QString &path);
    // The collector's received file: the quantity and price columns go.
    bool WczytajZKolektora(const QString &plik);
    // Whether the grid shows quantity, purchase price and value, and so
    // whether the position editor lets the prices be changed.
    bool CenyWidoczne() const { return m_cenyWidoczne; }

    // The position editor's four values into row 'row'.
    void ZapiszPozycje(int row, Currency ilosc, Currency cenaZak, Currency wartosc, Currency cenaSprz);

    // "Zatwierdź" of the file tab: false while the dialog has to stay open.
    bool Zatwierdz(IFormaDostawy &forma);

private:
    bool wczytaj(const QString &path);

    TRegAccess *m_global;
    PromptParent m_parent;
    TTdmElekDost m_dostawa;
    QString m_ostatniPlik;
    bool m_przelicznik = false;
    bool m_cenyWidoczne = true;
    int m_rodzaj = tedZPliku;
};

} // namespace vask::purchases
