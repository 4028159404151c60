#pragma once

// "Sprzedaż i zakup wg artykułów": the goods that left the station in a
// period, one line an article and unit price, at sale prices (gross, from
// the issue lines) or at purchase prices (net, from the stock lots each
// sale took and their receipt lines), by one of ten criteria. Template 91.

#include "core/util/currency.h"
#include "db/sql/sqlquery.h"
#include "print/printsource.h"

#include <QDateTime>
#include <QList>
#include <QPair>
#include <QSqlDatabase>
#include <QString>
#include <QVariant>

#include <bitset>
#include <memory>
#include <optional>

namespace vask::statements {

inline constexpr quint16 WydrukSprzZak = 91;

struct TPSSprzZak
{
    QDateTime ODData;
    QDateTime DoData;
    std::bitset<256> DokSet;    // 1 invoices, 3 WZ, 4 RW, 12 receipts, 18 extraordinary issues
    qint32 RodzFakt = 1;        // invoice kinds: 1 single, 2 collective
    quint16 PozTowTypSet = 0;   // goods kinds of criterion 8
    quint16 Kryterium = 0;      // 0..9
    qint32 KryteriumData = 0;   // the department, group or goods of criteria 5, 6, 7 and 9
    bool Zakup = false;         // purchase prices (net), else sale prices (gross)
    bool Ajent = true;          // the agent's seller block, else the station's own
    bool Pierwotne = false;     // a receipt invoiced later counts by the receipt, else by the invoice
    qint32 KontrahentID = 0;    // 0 every customer; with one, no receipt counts
};

// What the dialog keeps of its choices, as plain values.
struct TWyborySprzZak
{
    quint32 Dokumenty = 16;   // 1 single invoices, 2 collective, 4 WZ, 8 RW, 16 receipts, 32 extraordinary issues
    quint32 FVPar = 0;        // 0 receipts of which invoices, 1 invoices of receipts
    quint32 Kontrahent = 0;   // 0 every customer, 1 the chosen one
    quint32 KontrahentID = 0;
    quint32 PozTow = 0;       // the criterion
    quint32 Typy = 15;        // 1 fuel, 2 articles, 4 PPN, 8 services
    quint32 PozTowID = 0, DzialID = 0, GrupaID = 0, GrupaWlID = 0; // the four lists' current rows
    quint32 Zakup = 0;        // 0 purchase prices, 1 sale prices

    bool operator==(const TWyborySprzZak &) const = default;
};
// The stored text: 54 upper-case hex digits.
QString ZakodujSprzZak(const TWyborySprzZak &w);
// An empty text leaves the defaults; otherwise a field that is missing or
// not hexadecimal reads 0.
TWyborySprzZak OdczytajSprzZak(const QString &tekst);
// The warning that refuses a printout; empty when it may run.
QString SprawdzWyborySprzZak(const TWyborySprzZak &w);
// The options record of the choices and the period.
TPSSprzZak ZbierzOpcjeSprzZak(const TWyborySprzZak &w, const QDateTime &od, const QDateTime &do_);

// The statement's text and what it binds.
struct TZapytanieSprzZak
{
    QString sql;
    QList<QPair<QString, QVariant>> parametry;
    QList<QPair<QString, QList<qint32>>> listy;
};
// Raises std::invalid_argument ("Musisz wybrać przynajmniej jeden typ
// dokumentów !") when no document kind is chosen. Receipts alone with a
// customer give a statement without rows.
TZapytanieSprzZak UtworzZapytanieSprzZak(const TPSSprzZak &o, bool kolumnyEAN);

// The look-ups of the headings.
class TdmRapSprzZak
{
public:
    explicit TdmRapSprzZak(QSqlDatabase db) : m_db(std::move(db)) {}
    const QSqlDatabase &Sesja() const { return m_db; }
    std::unique_ptr<db::SqlQuery> OtworzMat(const TPSSprzZak &o, bool kolumnyEAN) const;
    QString NazwaDzialu(qint32 id) const;
    // The agent's group, or with 'wlasciciela' the owner's.
    QString NazwaGrupy(qint32 id, bool wlasciciela) const;
    QString NazwaTowaru(qint32 id) const;
    QString MarkaPojazdu(const QString &nrRej) const;
    QString OpisKontrahenta(qint32 id) const;

private:
    QString jedenTekst(const QString &sql, const QString &kolumna, const QString &nazwa, const QVariant &wartosc) const;
    QSqlDatabase m_db;
};

// Registers template 91 with the print engine, once.
void RegisterSprzZakPrint();
// The session of the printouts when the program's main one is not there
// (tests); an empty one forgets it.
void UstawSesjeSprzZak(const QSqlDatabase &db);

class TPrnSourceSprzZak : public TPrintSource
{
public:
    using TPrintSource::TPrintSource;
    ~TPrnSourceSprzZak() override;

    bool SetParams(void *record) override;
    void Open() override;
    void Close() override;
    void GetField(TFieldToken &token) override;
    bool SkipBlock(const TBlockToken &token) override;
    bool NextBlockRecord(const TBlockToken &token) override;

    // EAN columns; the station's kind decides when never set.
    void UstawKolumnyEAN(bool ean) { m_ean = ean; }
    QString TekstPola(int nr) const;

private:
    bool grupowane() const;
    bool wGrupie() const;
    void otworzGrupe();
    QString kryterium() const;
    QString dokumenty() const;

    TPSSprzZak m_o;
    std::optional<bool> m_ean;
    std::unique_ptr<TdmRapSprzZak> m_dm;
    std::unique_ptr<db::SqlQuery> m_q;
    bool m_jest = false;
    int m_lp = 0;
    qint32 m_typPozTow = 0;
    qint32 m_grupaID = 0;
    QString m_grupaNazwa;
    QString m_nrRej;
    Currency m_grupaWartosc, m_grupaVAT, m_razemWartosc, m_razemVAT;
};

} // namespace vask::statements
