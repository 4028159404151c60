#pragma once

// The sales-margin statement's printouts: fifteen templates over one token
// file MATSPRZ.TOK, chosen by the values asked for, and their data source,
// which walks the statement's rows in groups with group and grand sums.

#include "core/util/currency.h"
#include "print/printsource.h"
#include "print/printtemp.h"
#include "statements/matsprz.h"

#include <QSqlDatabase>
#include <QString>

#include <memory>
#include <optional>

namespace vask::statements {

// The template of the options: purchase, sale, margin and the summary
// switch (the quantity-only printout 14 has no summary of its own). The one
// choice for the screen, the spreadsheet and the printer.
quint16 SzablonMatSprz(const TPSMatSprz &o);
// The image file of a template id of the statement; empty for another id.
QString PlikSzablonuMatSprz(quint16 id);
// The fifteen ids, in the order of the choice table.
const QList<quint16> &SzablonyMatSprz();

// Registers the fifteen templates with the print engine, once.
void RegisterMatSprzPrint();

// The session of the printouts made by the engine when the program's main
// one is not there (tests); an empty one forgets it.
void UstawSesjeMatSprz(const QSqlDatabase &db);

class TPTMatSprz : public TPrintSource
{
public:
    TPTMatSprz(quint16 templateID, TTemplatePrinter *printer);
    ~TPTMatSprz() override;

    bool SetParams(void *record) override;
    void Open() override;
    void Close() override;
    void GetField(TFieldToken &token) override;
    bool SkipBlock(const TBlockToken &token) override;
    bool NextBlockRecord(const TBlockToken &token) override;

    // The connection of the statement; the main one when never set (the
    // hourly export gives its own).
    void UstawPolaczenie(const QSqlDatabase &db) { m_db = db; }
    // EAN columns; the station's kind decides when never set.
    void UstawKolumnyEAN(bool ean) { m_ean = ean; }
    const TPSMatSprz &Opcje() const { return m_o; }

    // Builds and opens the query without a template (the export reads it).
    // A choice of options that gives no statement raises with its text.
    db::SqlQuery &UtworzZapytanie();

    // The text of a field token (tests).
    QString TekstPola(int nr) const;

private:
    QSqlDatabase polaczenie() const;
    bool kolumnyEAN() const;
    bool wGrupie() const;
    void otworzGrupe();
    void dodajDoGrupy();
    bool dalej();
    QString tytulGrupy() const;
    QString wyborDokumentow() const;
    QString kryteriumTowarow() const;
    // The column "Nazwa" of the one row a look-up finds; empty without one.
    QString jedenTekst(const QString &sql, const QString &nazwa, const QVariant &wartosc) const;

    struct TSumy
    {
        Currency Ilosc, Brutto, VATSprz, ZakupNetto, VATZak, Marza;
        TSumy &operator+=(const TSumy &o);
    };
    static TSumy wartosci(const WierszMatSprz &w, bool zakup);
    // The value fields of a row, a group or the totals by the token's last
    // two digits (30 quantity ... 61 margin percent); empty for another.
    static std::optional<QString> poleWartosci(const TSumy &s, int k);

    TPSMatSprz m_o;
    QSqlDatabase m_db;
    std::optional<bool> m_ean;
    std::unique_ptr<db::SqlQuery> m_q;
    std::optional<TekstMatSprz> m_tekst;
    WierszMatSprz m_w;          // the current row; empty past the end
    bool m_koniec = false;
    int m_lp = 0;
    // The current group's key.
    qint32 m_typPozTow = 0;
    qint32 m_grupaID = 0;
    QString m_grupaNazwa;
    QString m_nrRej;
    qint32 m_kontoID = 0;
    TSumy m_grupa, m_razem;
};

} // namespace vask::statements
