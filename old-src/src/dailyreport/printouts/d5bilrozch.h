#pragma once

// The balance of outgoings of a daily report (BilRozch.IMA with
// BilRozch.TOK): per fuel and per group of goods the stock at the start and
// at the end against the period's receipts, corrections and outgoings; the
// positions of some document kinds, the sales by article, by VAT rate and
// on the fiscal printer, the number ranges and the documents kind by kind.

#include "core/util/currency.h"
#include "dailyreport/printouts/rapd5source.h"
#include "print/printsource.h"
#include "print/printtemp.h"

#include <QHash>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <array>
#include <memory>

namespace vask::dailyreport {

inline constexpr quint16 WydrukBilRozch = 166;

// Makes sure template 166 is registered (its registrar runs at start).
void RegisterWydrukBilRozch();
// The engine's creation routine of template 166.
quint16 CreateBilRozchSource(quint16 id, const TPrintTempContext &c, TPrintSource *&s, TTextFileLines *&lines,
                             TTemplateTokens *&tokens);

// A document kind's title in the number lists; empty for a pair not listed.
QString KindTitle(qint64 typDok, qint64 subTypDok);

class TdmBilansRozch : public TdmZapytaniaD5
{
public:
    explicit TdmBilansRozch(QSqlDatabase db);

    static const QHash<QString, QString> &Zapytania();
};

class TPrintSourceBilRozch : public TPrintSource
{
public:
    using TPrintSource::TPrintSource;

    // The block sums, in this order; the running totals use the same places.
    enum Suma { Begin, End, Dost, DostKor, Wydania, Sprzedaz, WZ, WZG, Flota, RW, SprzKor, Przeceny, Rabat, Ilosc,
                VAT, Brutto, LiczbaSum };

    bool SetParams(void *record) override;
    void Open() override;
    void Close() override;
    void GetField(TFieldToken &token) override;
    bool SkipBlock(const TBlockToken &token) override;
    bool NextBlockRecord(const TBlockToken &token) override;

private:
    using TSumy = std::array<Currency, LiczbaSum>;
    enum class Rodzaj { Paliwa, Uslugi, Artykuly, Zestawy, Wszystkie };

    QVariantMap parametry(Rodzaj r) const;
    QStringList makra(Rodzaj r) const;
    void resetBlockSums() { m_sumy = {}; }
    void resetTotals() { m_razem = {}; }

    // Fuel and group sections.
    bool BeginRows(Rodzaj r, bool zapasy);
    bool krokWierszy(bool zapasy);
    void ustawMiary();
    void AddRow();
    bool przechodzi(bool zapasy) const;
    void zamknijWiersze();
    void AddToTotals();
    Currency miara(int i) const;
    Currency rabatWiersza() const;

    // Lists.
    bool otworz(TListaD5 &l, const char *zapytanie, const QVariantMap &p, const QStringList &m);
    bool BeginPositions(int rodzina, int miejsce, bool gotowka, bool zamknijPusty = true);
    void ClosePositionsBlock(int rodzina, int miejsce);
    bool BeginArticleSales(int miejsce);
    bool BeginFiscalSales(int miejsce);
    bool BeginRateList(int blok);
    void BeginDocumentList();
    bool polaczone(int rodzina, bool gotowka);
    void dodajPozycje(const TListaD5 &l);
    void dodajSprzedaz(const TListaD5 &l);
    bool krokListy(int blok);

    QString pole(int n) const;
    QString poleWiersza(int k, bool paliwo) const;
    QString polePozycji(int n) const;

    TParamWydrukuD5 m_p;
    std::unique_ptr<TdmBilansRozch> m_dm;
    TListaD5 m_nagl;
    qint64 m_prevID = 0, m_endID = 0;
    QVariant m_dataOd, m_dataDo;
    TSumy m_sumy{}, m_razem{};

    TListaD5 m_pal, m_grupy;
    std::array<TListaD5, 12> m_miary;
    bool m_miaryPal = true;
    TListaD5 m_mat, m_fiskMat, m_fiskMatGr, m_fiskStawki, m_dokNr, m_dokNrDet, m_dok, m_fiskDod;
    std::array<TListaD5, 5> m_poz;
    std::array<TListaD5, 6> m_stawki;
};

} // namespace vask::dailyreport
