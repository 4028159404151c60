#pragma once

// The raw materials with their stock as the correction and MM- windows
// list them, and the search that moves to the first row holding a text.

#include "core/ui/numericeditlogic.h"
#include "warehouse/rawmaterials/korstansur.h"
#include "warehouse/rawmaterials/ui/siatka.h"

namespace vask::warehouse {

// Name, index, stock and, with 'zJednostka', the unit; 'byl' selected again
// when still listed, else the first row.
inline void PokazSurowceStanu(QTableWidget *g, const QList<TSurowiecStanu> &lista, qint32 byl, bool zJednostka)
{
    g->setRowCount(int(lista.size()));
    int biezacy = lista.isEmpty() ? -1 : 0;
    for (int w = 0; w < lista.size(); ++w) {
        KomorkaSurowcow(g, w, 0, lista[w].Nazwa);
        KomorkaSurowcow(g, w, 1, lista[w].IndTow);
        KomorkaSurowcow(g, w, 2, numtext::formatCurrency(lista[w].Ilosc, QStringLiteral(",0.0000")), true);
        if (zJednostka)
            KomorkaSurowcow(g, w, 3, lista[w].JMNazwa);
        if (lista[w].PozTowID == byl)
            biezacy = w;
    }
    g->resizeColumnsToContents();
    if (biezacy >= 0)
        g->selectRow(biezacy);
}

inline void SzukajSurowca(QTableWidget *g, const QList<TSurowiecStanu> &lista, bool poIndeksie, const QString &t)
{
    for (int w = 0; w < lista.size(); ++w)
        if ((poIndeksie ? lista[w].IndTow : lista[w].Nazwa).contains(t.trimmed(), Qt::CaseInsensitive)) {
            g->selectRow(w);
            return;
        }
}

} // namespace vask::warehouse
