#pragma once

// "Materiałowe zestawienie PZ": the goods that came in during a period (PZ,
// PN of issue corrections, stocktaking PN, MM+, the quantity corrections of
// PZ and the production of composite goods) valued at purchase and at the
// receipt line's planned sale price, with the margin, grouped by goods kind.
// Templates 49 (the manager's layout), 50 (the accountant's) and 190 (the
// manager's quantities without purchase prices).

#include "core/util/currency.h"
#include "db/sql/sqlquery.h"
#include "print/printsource.h"

#include <QDateTime>
#include <QList>
#include <QSqlDatabase>
#include <QString>

#include <memory>

namespace vask::statements {

inline constexpr quint16 WydrukMatPZKierownik = 49;
inline constexpr quint16 WydrukMatPZKsiegowa = 50;
inline constexpr quint16 WydrukMatPZIlosc = 190;

// The statement's options, as the dialog fills them.
struct TPSWMatPZ
{
    QDateTime DataOD;
    QDateTime DataDO;
    qint32 TypPozTow = 0;       // goods-kind bits: 1 fuel, 2 article, 4 PPN, 32 packaging, 128 composite
    qint32 KontrahID = 0;       // 0 every supplier
    qint32 TypWydruku = 1;      // 1 the manager's layout, 2 the accountant's
    bool KorektaCeny = false;   // purchase values after the PZ price corrections
    bool KorektaIlosci = false; // the PZ quantity corrections added
    bool PZ = false;
    bool PNKor = false;         // PN of issue corrections
    bool PNInw = false;         // stocktaking PN
    bool MM = false;            // MM+ transfers in
    bool TowaryZlozone = false; // the production of composite goods
    bool DlaKierownikaTylkoIlosci = false;
    QString KorektyID;          // comma-separated category ids; empty for all
};

// The ids of KorektyID; raises std::invalid_argument naming the first part
// that is not a whole number.
QList<qint32> IdKategoriiMatPZ(const QString &lista);

// The statement's text and what it binds.
struct TZapytanieMatPZ
{
    QString sql;
    bool dostawca = false;          // :KontrahID is in the text
    QList<qint32> kategorie;        // :Kategorie, when not empty
};
// The statement of the layout and branches the options choose; raises
// std::invalid_argument for no branch or a bad category list.
TZapytanieMatPZ UtworzZapytanieMatPZ(const TPSWMatPZ &o);
// The quantity variant: always the manager's columns, values before
// corrections, no categories and no unit cost.
TZapytanieMatPZ UtworzZapytanieMatPZIlosc(const TPSWMatPZ &o);

// The statement's look-ups over one session.
class TdmWMatPZ
{
public:
    explicit TdmWMatPZ(QSqlDatabase db) : m_db(std::move(db)) {}
    virtual ~TdmWMatPZ() = default;

    // The statement bound and run.
    std::unique_ptr<db::SqlQuery> OtworzMatPZ(const TPSWMatPZ &o) const;
    // The supplier's name; empty for an id without a row.
    QString NazwaKontrahenta(qint32 id) const;
    // The names of the chosen categories, in the order of their names.
    QStringList NazwyKategorii(const QList<qint32> &ids) const;

protected:
    virtual TZapytanieMatPZ zapytanie(const TPSWMatPZ &o) const { return UtworzZapytanieMatPZ(o); }

private:
    QSqlDatabase m_db;
};

class TdmWMatPZilosciowy : public TdmWMatPZ
{
public:
    using TdmWMatPZ::TdmWMatPZ;

protected:
    TZapytanieMatPZ zapytanie(const TPSWMatPZ &o) const override { return UtworzZapytanieMatPZIlosc(o); }
};

// Registers templates 49, 50 and 190 with the print engine, once.
void RegisterMatPZPrint();
// The session of the printouts when the program's main one is not there
// (tests); an empty one forgets it.
void UstawSesjeMatPZ(const QSqlDatabase &db);

// The data source: the rows walked in goods-kind groups (block 1 a group,
// block 2 its lines) with six group and grand sums.
class TPrnSourceWMatPZ : public TPrintSource
{
public:
    using TPrintSource::TPrintSource;
    ~TPrnSourceWMatPZ() override;

    bool SetParams(void *record) override;
    void Open() override;
    void Close() override;
    void GetField(TFieldToken &token) override;
    bool NextBlockRecord(const TBlockToken &token) override;

    // The text of a field token; the line counter goes up when 1 is read.
    QString TekstPola(int nr);
    const TPSWMatPZ &Opcje() const { return m_o; }

protected:
    virtual bool ilosciowy() const { return false; }
    virtual std::unique_ptr<TdmWMatPZ> utworzDM(const QSqlDatabase &db) const;

    TPSWMatPZ m_o;

private:
    // purchase net, purchase VAT, sale gross, sale VAT, gross margin, net margin
    struct TSumy
    {
        Currency ZakNetto, ZakVAT, SprzBrutto, SprzVAT, MarzaBrutto, MarzaNetto;
        TSumy &operator+=(const TSumy &o);
    };
    TSumy wiersz() const;
    qint32 typWiersza() const;
    void otworzGrupe();
    QString rodzajeTowarow() const;
    QString rodzajeDokumentow() const;
    QString polaWiersza(int nr) const;
    static QString polaSum(const TSumy &s, int k);

    std::unique_ptr<TdmWMatPZ> m_dm;
    std::unique_ptr<db::SqlQuery> m_q;
    bool m_jest = false;
    int m_lp = 1;
    qint32 m_typGrupy = 0;
    TSumy m_grupa, m_razem;
};

// Template 190: the options without the price corrections and categories.
class TPrnSourceWMatPZIlosc : public TPrnSourceWMatPZ
{
public:
    using TPrnSourceWMatPZ::TPrnSourceWMatPZ;
    bool SetParams(void *record) override;

protected:
    bool ilosciowy() const override { return true; }
    std::unique_ptr<TdmWMatPZ> utworzDM(const QSqlDatabase &db) const override;
};

} // namespace vask::statements
