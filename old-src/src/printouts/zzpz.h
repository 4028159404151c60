#pragma once

// The purchase register (53, ZZPZ): the goods receipts of a period, one line
// per receipt with its purchase value, sale value, sale VAT and margin, and
// the grand totals. The receipts of the period and their lots are read at
// once; the rate buckets are the current receipt's only.

#include "db/records/dataczas.h"
#include "core/util/currency.h"
#include "print/printsource.h"

#include <QString>

#include <map>
#include <vector>

namespace vask {
class TTemplateFactory;
}

namespace vask::db {
class TOraDBManager;
class TNaglDokPrzychDAccess;
class TPozDokPrzychDAccess;
class TMiaryDAccess;
class TMiaryZalDAccess;
class TPozMagDAccess;
class TPozTowDAccess;
class TKontrahentDAccess;
} // namespace vask::db

namespace vask::printouts {

inline constexpr quint16 WydrukZZPZ = 53;

struct TPSZZPZ
{
    db::TData DataOd;
    db::TCzas CzasOd;
    db::TData DataDo;
    db::TCzas CzasDo;
    qint32 KontrahID = 0; // 0 every contractor
};

class TPrintSourceZZPZ : public TPrintSource
{
public:
    using TPrintSource::TPrintSource;
    ~TPrintSourceZZPZ() override;

    bool SetParams(void *record) override;
    void Open() override;
    void Close() override;
    void GetField(TFieldToken &token) override;
    bool NextBlockRecord(const TBlockToken &token) override;

    QString TekstPola(int n) const;
    // Block 1: the next receipt; true when the period holds no more.
    bool Nastepny();

    // One rate of a receipt: the value in grosze and its VAT.
    struct TKoszyk
    {
        qint16 VatSymbol = 0;
        qint16 VatProcent = 0; // hundredths of a percent
        qint64 Wartosc = 0;
        qint64 Vat = 0;
    };

private:
    bool wezDostepy();
    void zwolnijDostepy();
    bool szukaj(bool pierwszy);
    void wczytaj();
    void sumuj();
    void SumujDokument();

    TPSZZPZ m_p;
    db::TOraDBManager *m_manager = nullptr;
    db::TNaglDokPrzychDAccess *m_nagl = nullptr;
    db::TPozDokPrzychDAccess *m_poz = nullptr;
    db::TMiaryDAccess *m_miary = nullptr;
    db::TMiaryZalDAccess *m_miaryZal = nullptr;
    db::TPozMagDAccess *m_pozMag = nullptr;
    db::TPozTowDAccess *m_pozTow = nullptr;
    db::TKontrahentDAccess *m_kontrah = nullptr;

    qint32 m_lp = 1;
    std::vector<TKoszyk> m_zakup, m_sprzedaz;
    // The current receipt.
    qint32 m_dokID = 0, m_kontrahID = 0, m_stan = 0;
    QString m_nrDok, m_nazwa;
    db::TData m_data;
    qint64 m_zakNetto = 0, m_zakVat = 0, m_sprzBrutto = 0, m_sprzVat = 0;
    // The period, without the receipts marked with state bit 8.
    qint64 m_razemZakNetto = 0, m_razemZakVat = 0, m_razemSprzBrutto = 0, m_razemSprzVat = 0, m_razemMarza = 0;
    // The lots of one rate of a receipt: their purchase and sale values in
    // grosze.
    struct TStawka
    {
        qint16 VatSymbol = 0, VatProcent = 0;
        qint64 Zakup = 0, Sprzedaz = 0;
    };
    struct TNaglowek
    {
        qint32 ID = 0;
        QString NrDok;
        db::TData Data;
        qint32 KontrahID = 0, Stan = 0;
    };
    std::vector<TNaglowek> m_naglowki; // by date
    size_t m_i = 0;
    std::map<qint32, std::vector<TStawka>> m_stawki; // by receipt, by symbol
    std::map<qint32, QString> m_nazwy;               // contractors' names
};

// The margin percent in hundredths: margin / purchase net x 10000 rounded
// half up; without a purchase value 100 for a positive sale, else 0.
qint64 MarzaProcentZZPZ(qint64 marza, qint64 zakupNetto, qint64 sprzedazBrutto);

void DodajWzorzecZZPZ(TTemplateFactory &factory);

} // namespace vask::printouts
