#pragma once

// The VAT registers of a period: the sales invoices (7, REJSPRZ) and their
// corrections (63, REJKSPRZ). Block 1 prints once per document with its
// values split into the rate groups 1, 2, 4, 8, 16, 32 and 64 and the
// running totals; block 2 once per period of constant rate. The whole walk
// is made in Open, so a failure stops the printout before anything prints.
// The templates are built in; a station's own copies in the template folder
// win.

#include "core/util/currency.h"
#include "db/records/dataczas.h"
#include "print/printsource.h"
#include "sales/efakturasprzedazy.h"

#include <QDateTime>
#include <QSqlDatabase>
#include <QString>

#include <array>
#include <optional>
#include <vector>

namespace vask {
class Clock;
class TTemplateFactory;
class TTemplatePrinter;
} // namespace vask

namespace vask::printouts {

inline constexpr quint16 WydrukRejSprz = 7;
inline constexpr quint16 WydrukRejKSprz = 63;

// The options record of both registers.
struct TPSRejSprz
{
    db::TData DataOd;
    db::TCzas CzasOd;
    db::TData DataDo;
    db::TCzas CzasDo;
    bool WystawcaAjent = true; // NAGLDOKROZCH; false the dispenser owner's NAGLDOKROZCHCPN
    qint16 TypDok = 1;         // 1 or 2 invoices, 10 or 11 corrections
};

// The seven rate groups in their order; index 6 is the exempt group 64,
// which has a gross value only.
inline constexpr std::array<quint16, 7> GrupyVAT{1, 2, 4, 8, 16, 32, 64};

// One line of the rate summary.
struct TOkresStawki
{
    quint16 Grupa = 0;
    qint32 Stawka = 0; // hundredths of a percent
    db::TData Od;
    db::TData Do;
    bool BrakSymbolu = false; // the VAT table has no rate of the group
};

// The rate tracking and the summary the registers share.
class TRejestrStawek
{
public:
    void Zeruj(db::TData poczatek, db::TData koniec);
    // A bucket of group index g (0..5) of a document dated 'data'.
    void Stawka(int g, qint32 stawka, db::TData data);
    // The summary, groups in order; a group without changes takes its
    // symbol's rate from the VAT table (0, BrakSymbolu, when it is missing). False when
    // the VAT table cannot be read.
    bool Podsumowanie(const QSqlDatabase &db, std::vector<TOkresStawki> &linie) const;

private:
    struct TZmiana
    {
        quint16 Grupa;
        qint32 Stawka;
        db::TData Od;
    };
    std::array<qint32, 6> m_ostatnia{};
    std::vector<TZmiana> m_zmiany;
    db::TData m_poczatek, m_koniec;
};

// The base of the registers: the period, the document cursor, the summary
// cursor and the fields they share.
class TPrintSourceRejestr : public TPrintSource
{
public:
    using TPrintSource::TPrintSource;

    // The values of one document, hundredths; Netto and VAT of groups 1 to
    // 32 (a purchase's value column in Netto), Brutto64 of the exempt group.
    struct TWartosci
    {
        std::array<Currency, 6> Netto{}, VAT{};
        Currency Brutto64;
    };

    bool NextBlockRecord(const TBlockToken &token) override;
    void GetField(TFieldToken &token) override;
    // The summary reports code 5 for a group it prints with rate 0 for want
    // of its VAT symbol; the printout goes on.
    bool SkipBlock(const TBlockToken &token) override;

    // What field n prints now.
    virtual QString TekstPola(int n) const = 0;
    bool Nastepny(int blok);

protected:
    void ustawOkres(db::TData od, db::TCzas czasOd, db::TData do_, db::TCzas czasDo);
    // A document's buckets into its values, into the totals unless 'doSum'
    // is false, and into the rate changes at 'data'. 'brutto': the bucket's
    // value holds its VAT, which the value column leaves out.
    void dodajGrupy(const QList<sales::TSumaStawkiVAT> &stawki, bool brutto, bool doSum, db::TData data, TWartosci &dok,
                    TWartosci &sumy);
    // Fields 1 to 5, 13, 99, 510 to 540, the groups and totals of 110 to 440
    // of 'dok' and 'sumy' (none: blanks) and the summary's 600 to 630;
    // nothing for the others.
    std::optional<QString> wspolnePole(int n, const TWartosci *dok, const TWartosci *sumy) const;
    static QString dataTekst(db::TData d);
    static QString czasTekst(db::TCzas t);
    // The summary after the documents; false (and code 4 set) when the VAT
    // table cannot be read.
    bool zamknijStawki(const QSqlDatabase &db);
    QString tekstStawki(int n) const;
    QDateTime poczatek() const;
    QDateTime koniec() const;

    db::TData m_dataOd, m_dataDo;
    db::TCzas m_czasOd, m_czasDo;
    TRejestrStawek m_stawki;
    std::vector<TOkresStawki> m_linie;
    size_t m_dok = 0;
    size_t m_liczbaDok = 0;
    size_t m_linia = 0;
};

class TPrintSourceRejSprz : public TPrintSourceRejestr
{
public:
    using TPrintSourceRejestr::TPrintSourceRejestr;

    bool SetParams(void *record) override;
    void Open() override;
    void Close() override;
    QString TekstPola(int n) const override;

    struct TDokument
    {
        qint32 ID = 0;
        QString NrDok;
        db::TData Data, DataSprzedazy;
        QString DataTekst, DataSprzedazyTekst; // as printed
        QString Nazwa, Adres, NIP;
        Currency RazemWartosc, RazemVAT;
        TWartosci Dok, Sumy; // Sumy: the running totals with this document
    };
    const std::vector<TDokument> &Dokumenty() const { return m_dokumenty; }

private:
    TPSRejSprz m_p;
    std::vector<TDokument> m_dokumenty;
};

class TPrintSourceRejKSprz : public TPrintSourceRejestr
{
public:
    using TPrintSourceRejestr::TPrintSourceRejestr;

    bool SetParams(void *record) override;
    void Open() override;
    void Close() override;
    QString TekstPola(int n) const override;

    // Increases and decreases per group against the version before.
    struct TZmiany
    {
        std::array<Currency, 6> ZwNetto{}, ZwVAT{}, ZmNetto{}, ZmVAT{};
        Currency Zw64, Zm64;
    };
    struct TKorekta
    {
        QString NrDok, PoprzedniNrDok;
        QDateTime Data, PoprzedniaData;
        QString Nazwa, Adres, NIP;
        TZmiany Dok, Sumy;
    };
    const std::vector<TKorekta> &Korekty() const { return m_korekty; }

private:
    TPSRejSprz m_p;
    std::vector<TKorekta> m_korekty;
};

// Adds 7 and 63 to the factory's built-in table.
void DodajWzorceRejSprz(TTemplateFactory &factory);

// Prints a register through the template printer (WinPrint, title
// "RejSprz"); its result, 0 when done.
int DrukujRejSprz(TTemplatePrinter &printer, const TPSRejSprz &p, const QString &drukarka);

// The session and the clock (today's date) of the register printouts; the
// main session and the system's clock when not set. Tests and the benchmark.
void UstawSrodowiskoRejestrow(const QSqlDatabase &db, const Clock *clock);
QSqlDatabase SesjaRejestrow();
QDateTime DzisRejestrow();

} // namespace vask::printouts
