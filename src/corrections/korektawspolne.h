#pragma once

// What the correction engine keeps from one write to the next: a collective
// invoice's correction writes one delivery-note correction after another on
// the same session, each with the same statements.

#include "corrections/korektarozch.h"
#include "db/records/odapoztow.h"
#include "db/sql/statementcache.h"
#include "goods/prices/dmprzeceny.h"
#include "sales/dmdokrozch.h"

#include <QHash>
#include <QString>

#include <memory>

namespace vask::corrections {

struct TdmKorektaRozchEngine::TWspolne
{
    db::StatementCache Zapytania;
    // The stored correction, opened again for each write of the owner's tables.
    std::unique_ptr<sales::TdmDokRozch> DokKor;
    int DokKorWlasciciel = -1;
    // The markdown of corrected prices, started again for every position.
    std::unique_ptr<goods::TdmPrzeceny> Przecena;
    // Goods and units read while a write is under way (for the engines it
    // starts), forgotten when it ends: they do not change within it.
    bool WZapisie = false;
    QHash<qint32, db::TRecPozTow> Towary;
    QHash<qint32, QString> Miary;
};

} // namespace vask::corrections
