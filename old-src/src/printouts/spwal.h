#pragma once

// The listing of the sales paid in currency payment forms (65, SpWal): per
// payment form (block 1) the periods of constant rate (block 2) with the
// amount in złoty and converted into the currency. The work table of the
// periods lives in memory for the one printout; nothing is written to disk.

#include "db/records/dataczas.h"
#include "print/printsource.h"

#include <QDateTime>
#include <QString>

#include <vector>

namespace vask {
class TTemplateFactory;
}

namespace vask::printouts {

inline constexpr quint16 WydrukSpWal = 65;

struct TPSSpWal
{
    db::TData DataOd;
    db::TCzas CzasOd;
    db::TData DataDo;
    db::TCzas CzasDo;
    qint32 Tabele = 1;    // non-zero the station operator's tables, 0 the dispenser owner's
    qint32 FormaPlID = 0; // 0 every currency form
    qint32 Paragony = 0;  // non-zero: invoices made from receipts are left out
};

// One rate period of one payment form.
struct TOkresKursu
{
    qint32 ID = 0;
    qint32 FormaPl = 0;
    QDateTime Od, Do;
    QString Nazwa;
    qint32 PrzelWal = 0, PrzelZl = 0;
    qint64 KwotaWal = 0; // hundredths of the currency
    qint64 KwotaZl = 0;  // grosze
};

// A złoty amount in the currency at a rate: ZaokrInt(K x PrzelWal / PrzelZl).
qint64 NaWalute(qint64 grosze, qint32 przelWal, qint32 przelZl);

class TPrintSourceSpWal : public TPrintSource
{
public:
    using TPrintSource::TPrintSource;

    bool SetParams(void *record) override;
    void Open() override;
    void Close() override;
    void GetField(TFieldToken &token) override;
    bool NextBlockRecord(const TBlockToken &token) override;

    QString TekstPola(int n) const;
    bool Nastepny(int blok);
    // The periods in key order: payment form, then start.
    const std::vector<TOkresKursu> &Okresy() const { return m_okresy; }

private:
    TPSSpWal m_p;
    std::vector<TOkresKursu> m_okresy;
    size_t m_i = 0;
    bool m_koniec = true;
    qint32 m_forma = 0;
    qint64 m_sumaWal = 0, m_sumaZl = 0, m_razemZl = 0;
};

void DodajWzorzecSpWal(TTemplateFactory &factory);

} // namespace vask::printouts
