#pragma once

// The receipt printed on an office printer by its transaction number
// (template 90, registered at start by PTDRozch_SzablonParagonu; the caller
// hands goods::TParamWydrukuDok: ID the transaction number, Param1 the
// table-set flag, Param2 the duplicate flag), and the confirmation of a
// receipt's cancellation or return from the sales document that records it
// (47, a row of the template factory; sales::TDokRozchShortRec). The
// templates are built in; a station's own copies in the template folder win.
//
// An unknown transaction or document makes SetParams false (-3).

#include "db/records/odadokrozch.h"
#include "print/printsource.h"
#include "sales/dokrozchdruk.h"

#include <QDateTime>
#include <QList>
#include <QSqlDatabase>
#include <QString>

#include <memory>

namespace vask {
class TTemplateFactory;
struct TPrintTempContext;
class TTextFileLines;
class TTemplateTokens;
} // namespace vask

namespace vask::printouts {

class TdmPTDR;

// The row of 47 in the template factory.
void DodajWzorceAnulPar(TTemplateFactory &factory);
// The print-template function of 90.
quint16 PTDRozch_SzablonParagonu(quint16 id, const TPrintTempContext &context, TPrintSource *&source,
                                 TTextFileLines *&image, TTemplateTokens *&tokens);

class TPrintSourceParag : public TPrintSource
{
public:
    TPrintSourceParag(quint16 templateID, TTemplatePrinter *printer);

    bool SetParams(void *record) override;
    void Close() override;
    void GetField(TFieldToken &token) override;
    bool SkipBlock(const TBlockToken &token) override;
    bool NextBlockRecord(const TBlockToken &token) override;

    struct TPozycja
    {
        qint32 Lp = 0;
        QString PozTowNazwa, SWW, IndTow, NazwaSkr;
        qint32 VatSymbol = 0;
        qint32 VatWartProc = 0;
        qint32 TypRab = 0;
        qint64 RabatWart = 0;
        Currency Ilosc;
        qint64 CenaJed = 0;
        qint64 Kwota = 0;
        qint64 WartVAT = 0;
    };

private:
    struct TNaglowek
    {
        QDateTime Data;
        qint32 NaglTrID = 0;
        QString TypTransakcji, NrRej, Odbiorca;
        QString Nazwa, NIP, Miejscowosc, KodPoczt, UlicaNumer, Poczta, Regon;
        qint32 KontrahID = 0;
        qint32 UzytkownikID = 0;
    };

    QString wartosc(int n) const;
    QString klient() const;

    qint32 m_nrTr = 0;
    qint16 m_wlasciciel = 0;
    bool m_duplikat = false;
    QSqlDatabase m_db;
    TNaglowek m_nagl;
    QString m_formyPl, m_formyPlKwoty;
    QList<TPozycja> m_pozycje, m_stawki;
    qsizetype m_pozycja = 0, m_stawka = 0;
    qint64 m_brutto = 0, m_vat = 0;
};

class TPrintSourceAnulPar : public TPrintSource
{
public:
    TPrintSourceAnulPar(quint16 templateID, TTemplatePrinter *printer);
    ~TPrintSourceAnulPar() override;

    bool SetParams(void *record) override;
    void Open() override;
    void Close() override;
    void GetField(TFieldToken &token) override;
    bool NextBlockRecord(const TBlockToken &token) override;

private:
    QString wartosc(int n) const;
    void dodajPozycje();

    sales::TDokRozchShortRec m_params;
    QSqlDatabase m_db;
    std::unique_ptr<TdmPTDR> m_ptdr;
    db::TRecNaglDokRozch m_nagl;
    int m_licznik = 1;
    qint64 m_netto = 0, m_brutto = 0, m_vat = 0;
};

} // namespace vask::printouts
