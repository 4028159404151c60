#pragma once

// Delivery notes taken over from Studio System's database, through the views
// of its custom database that the network's installation provides: one for
// the station's, the shop's and the hotel's price groups each. Positions
// whose quantity rounds to nothing are shown but neither checked, totalled
// nor carried. There are no gross purchase prices.

#include "purchases/edelivery/impwfmag.h"

namespace vask::purchases {

class TImpDokzSS : public TImpDokZewn
{
public:
    TImpDokzSS(QSqlDatabase local, TRegAccess *centrala, TRegAccess *stacja,
               std::unique_ptr<db::OutsideSql> zewn = {}, TDialektZewn dialekt = TDialektZewn::MsSql);

    // Writes the section's initial values (no login, no password) when the
    // head office's store has no server for it, then connects.
    bool ConnectToSS();
    // At most 50 notes "WZ"/"WZB" of this station, newest first:
    // ID_DOK_MAGAZYNOWEGO, NRIDCRM, ID_KONTRAHENTA, REGION, KONTRAHENT_NAZWA,
    // NUMER, DATA, WARTOSC_BRUTTO, WARTOSC_NETTO, GRUPA_CENOWA.
    db::TMemDataSet SzukajDokumentu(const QString &aNumer);
    // The positions of the note from the view of its price group.
    bool PobierzPozycje(const QString &ID_DOK_MAGAZYNOWEGO, const QString &grupaCenowa);
    int IloscPoz() { return Pozycje().RecordCount(); }
    bool ImportujDokumenty() { return false; }
    bool Przenoszona(int wiersz) const override;

    // The network's further shop price group, a value of its installation.
    QString DodatkowaGrupaSklepu;
    // Which of the three position views a price group reads: "stacja",
    // "sklep" or "hotel".
    QString WidokGrupy(const QString &grupaCenowa) const;

private:
    QString tabela(const QString &baza, const QString &nazwa) const;
};

} // namespace vask::purchases
