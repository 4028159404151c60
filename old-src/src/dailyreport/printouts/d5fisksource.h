#pragma once

// The fiscal part of a daily report (D5Fisk.IMA with D5Fisk.TOK): the period's
// sales registered on the fiscal printer, those invoiced without a receipt,
// and both together, each by fuel, service and article group, by VAT rate and
// by document kind.

#include "core/util/currency.h"
#include "dailyreport/printouts/rapd5source.h"
#include "print/printsource.h"

#include <QHash>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <memory>

namespace vask::dailyreport {

inline constexpr quint16 WydrukD5Fisk = 176;

// Makes sure template 176 is registered (its registrar runs at start).
void RegisterWydrukD5Fisk();

// A document kind's name in the lists by kind; empty for any other kind.
QString NazwaRodzajuDokFisk(qint64 typDok);

// The part's statements by name, with the macros PTJedenTyp and PTArt.
class TdmFiskD5 : public TdmZapytaniaD5
{
public:
    explicit TdmFiskD5(QSqlDatabase db);

    static const QHash<QString, QString> &Zapytania();
};

class TPrintSourceFiskD5 : public TPrintSource
{
public:
    using TPrintSource::TPrintSource;

    bool SetParams(void *record) override;
    void Open() override;
    void Close() override;
    void GetField(TFieldToken &token) override;
    bool SkipBlock(const TBlockToken &token) override;
    bool NextBlockRecord(const TBlockToken &token) override;

private:
    struct TSekcja;
    struct TSumy
    {
        Currency Brutto, Ilosc, Vat;
    };
    static const TSekcja *sekcja(const TBlockToken &token, bool *wiersze);
    TListaD5 &lista(const TSekcja &s);
    const TListaD5 &lista(int czesc, int rodzaj) const;
    void dodajWiersz(const TListaD5 &l);
    QString pole(int n) const;

    TParamWydrukuD5 m_p;
    std::unique_ptr<TdmFiskD5> m_dm;
    TListaD5 m_nagl;
    TListaD5 m_listy[3][5];
    TSumy m_sekcja, m_czesc;
    Currency m_gotowka, m_karta;
};

} // namespace vask::dailyreport
