#pragma once

// The assortment-list report (template 76, "RapListaAso.IMA" with
// "RapListaAso.TOK"): the station's goods catalogue against the list the
// fuel company delivers, in five kinds: on both, on the list only, in the
// catalogue only, without a barcode or index, with several barcodes. The
// templates are built in; a station's own copies in the template folder win.

#include "goods/raplistyaso.h"
#include "print/printsource.h"
#include "reports/common/polawspolne.h"

#include <QSqlDatabase>
#include <QString>

#include <memory>

namespace vask::db {
class SqlQuery;
}

namespace vask::reports {

using goods::TParamRapListyAso;

class TDMRapListy
{
public:
    explicit TDMRapListy(QSqlDatabase db);
    ~TDMRapListy();

    // The statement of a kind and order; with the index filter it takes
    // :Indeks, the prefix followed by any characters.
    static QString SQL(int typ, int sort, bool dlaIndeks);
    // The trimmed, upper-cased prefix with LIKE's wildcards escaped, and '%'.
    static QString WzorIndeksu(const QString &indeks);
    // Opens the kind's query at its first row.
    void RunRaport(int typ, int sort, int multiEAN, int dlaIndeks, const QString &indeks);
    db::SqlQuery *sqRap() const { return m_q.get(); }
    bool Jest() const { return m_jest; }
    void Dalej();
    // The stock of goods id as field 60 prints it: a fuel's batches in
    // hundredths of a litre as litres ",0.00", an article's StanAktGlob as an
    // integer ("0" without any batch).
    QString sqGetIlosc(qint32 id) const;

private:
    QSqlDatabase m_db;
    std::unique_ptr<db::SqlQuery> m_q;
    bool m_jest = false;
};

struct TRapListyEnv
{
    QSqlDatabase db;
    ZrodlaPolWspolnych pola;
};
TRapListyEnv &RapListyEnv();

class TRapListySource : public TPrintSource
{
public:
    TRapListySource(quint16 templateID, TTemplatePrinter *printer);
    ~TRapListySource() override;

    bool SetParams(void *record) override;
    void Open() override;
    void Close() override;
    void GetField(TFieldToken &token) override;
    bool SkipBlock(const TBlockToken &token) override;
    bool NextBlockRecord(const TBlockToken &token) override;

    bool Pomin(int blok) const;
    bool Nastepny(int blok);
    QString TekstPola(int nr);

private:
    // True on every row of kinds 0 to 3; in kind 4 on the goods' main
    // barcode row only.
    bool wiodacy() const;

    const TParamRapListyAso *m_r = nullptr; // the dialog's, alive for the print
    std::unique_ptr<TDMRapListy> m_dm;
    std::unique_ptr<PolaWspolne> m_pola;
};

void RegisterRapListy();

} // namespace vask::reports
