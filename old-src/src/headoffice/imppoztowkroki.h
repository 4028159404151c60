#pragma once

// The steps of the goods import that hang on the goods: barcodes, sets and
// recipes, one-way packaging, weight codes, GTU codes and seasons. One
// object serves one module's runs; PelneKrokiImportu hands its steps to the
// module.

#include "db/sql/statementcache.h"
#include "headoffice/imppoztowzcentrali.h"

#include <QSet>

namespace vask::headoffice {

class TKrokiTowarow
{
public:
    // The pre-pass of the goods step: codes deactivated at the head office
    // leave every local goods. One local transaction; a failure raises.
    void UsunNieaktywneKodyKreskowe(TImpPozTowFromCentrala &m);
    // The codes of the goods just stored, inside its transaction.
    void Imp_KodyKreskowePozycji(TImpPozTowFromCentrala &m, const TKodyTowaru &towar);
    // Prepares the holder of a code that the receiver takes over.
    void ZabierzKodKreskowy(TImpPozTowFromCentrala &m, qint64 holderId, qint64 receiverId, const QString &code,
                            const QString &receiverName);
    // The station's code without a head-office key gets it; a refusal goes
    // to the error text only.
    void NadajCentralaIDKodu(TImpPozTowFromCentrala &m, const QString &code, qint32 table, qint64 headOfficeKey,
                             qint64 goodsId);

    void Imp_KompletyZlozoneZwrotne(TImpPozTowFromCentrala &m);
    void Imp_OpakowaniaJednorazowe(TImpPozTowFromCentrala &m);

    void Imp_KodyWagowe(TImpPozTowFromCentrala &m);
    // grupa 0: every goods, else the goods of that head-office group.
    void Imp_GTU(TImpPozTowFromCentrala &m, qint32 grupa);
    // Imports what it can; the products without a local copy are named in
    // the failure it raises at the end.
    void ImpSEASONALITY(TImpPozTowFromCentrala &m);
    bool CzyProduktIstnieje(TImpPozTowFromCentrala &m, qint64 key);

private:
    db::SqlQuery &sql(TImpPozTowFromCentrala &m, const QString &text);

    db::StatementCache m_cache;  // the station's statements
    db::StatementCache m_cacheC; // the head office's
    // Head-office keys of the goods created by the current goods step: their
    // GTU markers come whatever their change date.
    QList<qint64> m_noweTowary;
};

// Every step, on one TKrokiTowarow.
TKrokiImportu PelneKrokiImportu();

} // namespace vask::headoffice
