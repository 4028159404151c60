#pragma once

// The printout of a correction of a sales document (the invoice and the
// simplified invoice correction, the WZ correction, the invoice
// cancellation: template 42; the windscreen sticker's correction: 138):
// each changed position before, after and the difference, the VAT summary
// and the totals in the same three forms. The caller hands
// sales::TPTDRozchParams. The templates are built in; a station's own copies
// in the template folder win (docs/print-templates.md lists the fields and
// blocks).
//
// SetParams fails (-3) unless the correction, the corrected document and
// the previous version are all read; a correction that changes no position,
// or whose before position cannot be read, prints nothing and answers 1.

#include "core/util/currency.h"
#include "print/printsource.h"
#include "sales/dokrozchdruk.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

namespace vask {
class TTemplateFactory;
} // namespace vask

namespace vask::sales {
class TeFakturaSprzedazy;
struct TSumaStawkiVAT;
} // namespace vask::sales

namespace vask::printouts {

// The rows of 42 and 138 in the template factory.
void DodajWzorceFVKor(TTemplateFactory &factory);

class TPrintSourceFVKor : public TPrintSource
{
public:
    TPrintSourceFVKor(quint16 templateID, TTemplatePrinter *printer);
    ~TPrintSourceFVKor() override;

    bool SetParams(void *record) override;
    void Open() override;
    void Close() override;
    void GetField(TFieldToken &token) override;
    bool SkipBlock(const TBlockToken &token) override;
    bool NextBlockRecord(const TBlockToken &token) override;

    // One position row of the correction or of the previous version.
    struct TPozycja
    {
        qint32 ID = 0;
        qint32 DodID = 0;           // the previous version's position; 0: added by the correction
        qint32 PozTowID = 0;
        QString PozTowNazwa;
        Currency Ilosc;
        qint32 VatWartProc = 0;
        qint32 VatSymbol = 0;
        qint64 CenaJed = 0;
        qint64 CenaJednPrzedRabatem = 0;
        qint32 RabatProc = 0;       // 1: a percentage
        qint64 RabatWartosc = 0;
        qint32 JedSprzedID = 0;
        qint64 Kwota = 0;
        QString SWW;
    };

private:
    struct TDokument
    {
        std::unique_ptr<sales::TeFakturaSprzedazy> Faktura;
        QList<sales::TSumaStawkiVAT> Stawki;
        QList<TPozycja> Pozycje;
    };
    // A changed or added position with its before position.
    struct TZmiana
    {
        TPozycja Po;
        std::optional<TPozycja> Przed;
    };

    bool wczytaj(TDokument &d, qint32 id);
    QList<TPozycja> pozycje(qint32 dokID) const;
    qint64 naglowek(const TDokument &d, const char *column) const;
    QString tekst(const TDokument &d, const char *column) const;
    QDateTime data(const TDokument &d, const char *column) const;
    qint64 vatRazem(const TDokument &d) const;
    const sales::TSumaStawkiVAT *stawka(const TDokument &d) const;

    QString wartosc(TFieldToken &token);
    QString poleNaglowka(int n);
    QString polePozycji(int n) const;
    QString poleStawki(int n) const;
    QString poleSumy(int n) const;
    QString nabywca() const;
    QString dotyczy() const;
    QString ilosc(const TPozycja *p, Currency wartosc, qint32 pozTowID) const;
    bool ustawienie(const char *nazwa, bool domyslna) const;

    sales::TPTDRozchParams m_params;
    QSqlDatabase m_db;
    TDokument m_korekta, m_korygowany, m_poprzedni;
    QString m_uwagiDod;       // of the correction's extra header record
    QString m_uwagi;          // the correction's remarks
    QString m_uwagi1, m_uwagi2, m_nrDowodu, m_nrWiniety;
    bool m_flagaUwagi = false;
    bool m_flagaWiniety = false;
    QString m_formyPl, m_formyPlKwoty;

    // One run.
    QList<TZmiana> m_zmiany;
    qsizetype m_zmiana = 0;
    int m_licznik = 1;
    quint64 m_symbole = 0;
    quint64 m_symbol = 0;
    bool m_vatZPozycji = false;
    QStringList m_rodo;
    int m_rodoIndeks = 0;
};

} // namespace vask::printouts
