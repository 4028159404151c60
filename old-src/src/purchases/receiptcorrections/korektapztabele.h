#pragma once

// The receipt corrections' own tables: the header NAGLKORPRZYCH (key
// NAGLKORPRZYCHID) and its lines POZKORPRZYCH, one per corrected receipt line.

#include "db/records/recordfamily.h"

#include <QDateTime>

namespace vask::purchases {

struct TRecNaglKorPrzych
{
    qint32 NaglKorPrzychID = 0;
    qint32 NaglDokPrzychID = 0;
    qint32 NaglDokRozchID = 0; // the return document (RN)
    QString Numer;
    qint32 UzytkownikID = 0;
    QString Uwagi;
    QDateTime Data;
    QDateTime DataWystDokZak;
    QDateTime DataWplywuDokZak;
    QString NrDokZak;
    qint32 FormaPlID = 0;
    qint32 TerminPl = 0;       // days from the supplier document's issue
};

// The line's values from before the correction, and after it in IloscPoK.
struct TRecPozKorPrzych
{
    qint32 ID = 0;
    qint32 NaglKorPrzychID = 0;
    qint32 PozDokPrzychID = 0;
    qint32 PozDokRozchID = 0;
    qint32 PozTowID = 0;
    Currency IloscPrzedK;
    Currency IloscPoK;
    Currency CenaZakupu;       // złoty
    Currency ZakupNetto;
};

const db::TableDesc<TRecNaglKorPrzych> &NaglKorPrzychDesc();
const db::TableDesc<TRecPozKorPrzych> &PozKorPrzychDesc();

} // namespace vask::purchases
