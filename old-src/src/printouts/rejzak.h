#pragma once

// The register of purchase invoices of a period (8, REJZAK): block 1 once per
// document of NAGLDOKZAKUPU in the order of its purchase moment, with its
// values per rate group and the running totals, block 2 the rates of the
// period as in the sales register. The documents are read through their
// storage objects, TeDokumentZakupu with its TePozDokumentuZakupu.

#include "db/records/odadokzak.h"
#include "db/records/recordtables.h"
#include "db/storage/storageobj.h"
#include "printouts/rejsprz.h"
#include "sales/efakturasprzedazy.h"

#include <QList>
#include <QSqlDatabase>

#include <vector>

namespace vask::printouts {

inline constexpr quint16 WydrukRejZak = 8;

// The options record of the purchase register.
struct TPSRejZak
{
    db::TData DataOd;
    db::TCzas CzasOd;
    db::TData DataDo;
    db::TCzas CzasDo;
};

class TePozDokumentuZakupu : public db::TRecStorage<db::TRecPozlDokZak, db::TPozStorageObj>
{
public:
    explicit TePozDokumentuZakupu(db::TStorageAccess &pool) : TRecStorage(pool, db::TableIds::PozDokZak.id) {}
    void SetParentIDInRec(qint32 parentId) override { Rec->NaglDokZakID = parentId; }
};

class TeDokumentZakupu : public db::TRecStorage<db::TRecNaglDokZak, db::TComplexStorageObj>
{
public:
    explicit TeDokumentZakupu(db::TStorageAccess &pool) : TRecStorage(pool, db::TableIds::NaglDokZak.id) {}

    // The positions of the header by their NaglDokZakID, in key order.
    void LoadPoz() override;
    // In ID order (key 0); by item (key 1) the first with the item.
    std::vector<TePozDokumentuZakupu *> Pozycje() const;
    TePozDokumentuZakupu *PozycjaTowaru(qint32 PozTowID) const;

    // The buckets again from the positions: each position's value (its item's
    // kind decides the scale) into the bucket of its symbol, the bucket's VAT
    // on that net value; the header's RazemVAT in memory becomes their sum,
    // which is answered. Nothing is written.
    qint64 ObliczZestawienieVAT(const QSqlDatabase &db);
    // Brutto holds the bucket's net value here: the positions are net.
    const QList<sales::TSumaStawkiVAT> &StawkiVAT() const { return m_stawki; }

private:
    QList<sales::TSumaStawkiVAT> m_stawki;
};

class TPrintSourceRejZak : public TPrintSourceRejestr
{
public:
    using TPrintSourceRejestr::TPrintSourceRejestr;

    bool SetParams(void *record) override;
    void Open() override;
    void Close() override;
    QString TekstPola(int n) const override;

    struct TDokument
    {
        QString NrDok;
        QDateTime DataWystawienia, DataZakupu;
        QString Nazwa, Adres, NIP;
        Currency RazemWartosc, RazemVAT;
        TPrintSourceRejSprz::TWartosci Dok, Sumy;
    };
    const std::vector<TDokument> &Dokumenty() const { return m_dokumenty; }

private:
    std::vector<TDokument> m_dokumenty;
};

// Adds 8 to the factory's built-in table.
void DodajWzorzecRejZak(TTemplateFactory &factory);

} // namespace vask::printouts
