#pragma once

// The purchase register: one line per incoming document of a period (PZ
// receipts valued before or after their corrections, PZ corrections by what
// they changed, PN of issue corrections, stocktaking PN, MM+ transfers in,
// composite-goods production) with purchase and sale values, their VAT and
// the margin, and the grand totals. Templates 104, 105 and 199.

#include "core/util/currency.h"
#include "db/sql/sqlquery.h"
#include "print/printsource.h"

#include <QDateTime>
#include <QSqlDatabase>
#include <QString>

#include <memory>

namespace vask::statements {

inline constexpr quint16 WydrukRejPZ = 104;
inline constexpr quint16 WydrukRejPZK = 105;
inline constexpr quint16 WydrukRejPZTowZlozone = 199;

// The register's options.
struct TPWSZZPZ
{
    QDateTime DataOd;
    QDateTime DataDo;
    qint32 KontrahID = 0;       // 0 every supplier
    quint8 Dok = 1;             // 1 PZ, 2 PZ corrections, 3 PN of issue corrections,
                                // 4 stocktaking PN, 5 MM+, 6 composite goods
    bool OkresPZK = false;      // corrections by their own date, else the PZ's
    bool CenaPZPoKor = false;
    bool CenaIloscPZPoKor = false;
    bool KorektyCeny = false;
    bool KorektyIlosci = false;
    QString KorektyId;          // comma-separated category ids; empty for all
};

// The category ids of KorektyId; anything that is not a whole number is
// left out.
QList<qint32> IdKategoriiRejPZ(const QString &lista);

// The register's queries over one session. The optional parts are fixed
// texts switched on by the options; every value is bound.
class TdmRejPZ
{
public:
    explicit TdmRejPZ(QSqlDatabase db) : m_db(std::move(db)) {}

    const QSqlDatabase &Sesja() const { return m_db; }

    // The documents of the chosen kind, run.
    std::unique_ptr<db::SqlQuery> OtworzDokumenty(const TPWSZZPZ &o) const;
    // Tests read the text of the kind's query.
    static QString TekstDokumentow(const TPWSZZPZ &o);

    // One row per correction line and stock lot of a correction.
    std::unique_ptr<db::SqlQuery> OtworzPozycjeKorekty(qint32 naglKorPrzychID) const;
    // The line value recorded by the next correction of the same receipt
    // line in the same PZ; none for the last one.
    std::optional<Currency> CenaPoKor(qint32 naglDokPrzychID, qint32 pozDokPrzychID, const QDateTime &data,
                                      qint32 naglKorPrzychID) const;
    // The sale-unit quantity the quantity corrections of the PZ took from the
    // line's lots in one warehouse: those before this correction, or up to
    // and including it; none when there is no such correction.
    std::optional<Currency> IloscKorSum(qint32 naglDokPrzychID, qint32 pozDokPrzychID, qint32 magazynID,
                                        const QDateTime &data, qint32 naglKorPrzychID, bool wlacznie) const;
    // The names of the chosen categories, in the order of their names.
    QStringList NazwyKategorii(const QString &lista) const;

private:
    QSqlDatabase m_db;
};

// The current record of the register.
struct TRekordRejPZ
{
    QString NrDok;
    QDateTime Data;
    QString Znacznik;
    QString Dostawca;
    QString NrFVZak;
    QString DoNrDok;
    QDateTime DoData;
    Currency ZakupNetto, ZakupVAT, SprzedazVAT, SprzedazBrutto;
};

// The changes of one PZ correction (the current row of the corrections'
// query): purchase value, purchase VAT, sale gross and sale VAT.
struct TZmianyKorektyPZ
{
    Currency ZakupNetto, ZakupVAT, SprzedazBrutto, SprzedazVAT;
};
TZmianyKorektyPZ ObliczWartosciKorektyPZ(const TdmRejPZ &dm, qint32 naglKorPrzychID, qint32 naglDokPrzychID,
                                         const QDateTime &data);

// Registers the three templates with the print engine, once.
void RegisterRejPZPrint();
// The session the printouts use when the program's main one is not there
// (tests); an empty one forgets it.
void UstawSesjeRejPZ(const QSqlDatabase &db);

class TPrnSourceRejPZ : public TPrintSource
{
public:
    using TPrintSource::TPrintSource;
    ~TPrnSourceRejPZ() override;

    bool SetParams(void *record) override;
    void Open() override;
    void Close() override;
    void GetField(TFieldToken &token) override;
    bool NextBlockRecord(const TBlockToken &token) override;

    QString TekstPola(int nr) const;
    const TRekordRejPZ &Rekord() const { return m_r; }

private:
    void WypelnijRekordRejPZ();
    QString naglowek() const;

    TPWSZZPZ m_o;
    std::unique_ptr<TdmRejPZ> m_dm;
    std::unique_ptr<db::SqlQuery> m_q;
    bool m_jest = false;
    int m_lp = 1;
    TRekordRejPZ m_r;
    Currency m_sumZakupNetto, m_sumZakupVAT, m_sumSprzedazVAT, m_sumSprzedazBrutto;
};

} // namespace vask::statements
