#pragma once

// The printout of an internal issue RW (and of any stored issue document in
// its shape: the stock corrections' RN, the WZ with purchase prices):
// template 6 on an office printer (RW.IMA) and 214 on the fiscal printer
// ("RWNaFiskalnej" + paper width), one row per stock batch each position was
// issued from, with its own purchase value. The caller hands
// sales::TPTDRozchParams. The templates are built in; a station's own copies
// in the template folder win (docs/print-templates.md lists the fields).

#include "core/util/currency.h"
#include "print/printsource.h"
#include "printouts/zbiorwierszy.h"
#include "sales/dokrozchdruk.h"

#include <QSqlDatabase>
#include <QSqlRecord>
#include <QString>

#include <optional>
#include <vector>

namespace vask {
class Clock;
class TTemplateFactory;
} // namespace vask

namespace vask::printouts {

inline constexpr quint16 WydrukRW = 6;
inline constexpr quint16 WydrukRWNaFiskalnej = 214;

// The header and the batch rows of one issue document.
class TdmRW
{
public:
    explicit TdmRW(const QSqlDatabase &db) : m_db(db) {}

    // A query's rows; Pole reads a column of the current row by name, a
    // column the query lacks raising std::runtime_error.
    struct TZbior : TZbiorWierszy
    {
        QVariant Pole(const char *nazwa) const { return WartoscKolumny(Kolumny, Wiersz(), nazwa); }
    };

    // squNaglRW: the header with its reason, vehicle, contractor's logo,
    // department, warehouse and correction name.
    TZbior NaglRW(qint32 id) const;
    // oqNaglRWK: a correction's header with the corrected RW (idrw, nrdokrw,
    // datarw; 0 and empty without one).
    TZbior NaglRWK(qint32 id) const;
    // squPozRW: one row per stock batch each position consumed; korilosc the
    // quantity of the line of correction 'korektaID' that corrects the
    // position (null without one), pozilosc the position's own.
    TZbior PozRW(qint32 id, qint32 korektaID = 0) const;
    // oraGetNaglTR: the loyalty card and points of the sale behind a
    // position; false without one.
    bool NaglTR(qint32 pozDokRozchID, QString &karta, Currency &punkty) const;

private:
    TZbior otworz(const QString &sql, qint32 id, std::optional<qint32> korekta = std::nullopt) const;
    QSqlDatabase m_db;
};

class TPrintSourceRW : public TPrintSource
{
public:
    TPrintSourceRW(quint16 templateID, TTemplatePrinter *printer);
    ~TPrintSourceRW() override;

    bool SetParams(void *record) override;
    void Open() override;
    void Close() override;
    void GetField(TFieldToken &token) override;
    bool SkipBlock(const TBlockToken &token) override;
    bool NextBlockRecord(const TBlockToken &token) override;

    const sales::TPTDRozchParams &Params() const { return m_params; }
    // The recipient block (field 20); 'nipZawsze': "NIP " also without one.
    QString Odbiorca(bool nipZawsze = false) const;

protected:
    // The header and the positions; the first position added to the sums.
    virtual void otworzDane(TdmRW &dm);
    virtual void dodajPozycje();
    // The fields both printouts answer alike.
    QString tekstPola(TFieldToken &token);
    const TdmRW::TZbior &naglowek() const { return m_nagl; }
    const TdmRW::TZbior &pozycja() const { return m_poz; }
    bool otwarte() const { return m_dm != nullptr; }
    void ustawDane(TdmRW::TZbior nagl, TdmRW::TZbior poz);

private:

    sales::TPTDRozchParams m_params;
    std::unique_ptr<TdmRW> m_dm;
    TdmRW::TZbior m_nagl, m_poz;
    Currency m_sumaIlosc, m_sumaSprzBrutto, m_sumaZakNetto;
    QString m_karta;
    Currency m_punkty;
    QString m_resztaNazwy;
    bool m_kontynuacjaWydrukowana = false;
};

// The correction of an RW (template 130, "RWKor"): each position of the RW
// before, the correction's own change of it and after; a position the
// correction has no line for is unchanged.
class TPrintSourceRWKor : public TPrintSourceRW
{
public:
    using TPrintSourceRW::TPrintSourceRW;

    void GetField(TFieldToken &token) override;
    bool SkipBlock(const TBlockToken &token) override;

private:
    // The values of the current row: before, correction, after.
    struct TTrojka
    {
        Currency Przed, Korekta, Po;
    };
    struct TWierszKorekty
    {
        TTrojka Ilosc, WartSprz, IloscZak, WartZak;
    };
    void otworzDane(TdmRW &dm) override;
    void dodajPozycje() override;
    TWierszKorekty wiersz() const;

    TTrojka m_sumaSprz, m_sumaZak;
};

inline constexpr quint16 WydrukRWKor = 130;

// The layout and field list of 214 at the paper width of the moment.
QString PlikWzorcaRWNaFiskalnej(const char *rozszerzenie);
// Adds 214 to the factory's built-in table.
void DodajWzorceRW(TTemplateFactory &factory);
// Registers 6 (RW.IMA / RW.TOK; the printers of the RW, the RN and the WZ
// with purchase prices reach it by that id) and 130 (RWKor.IMA / RWKor.TOK)
// with the template list.
void RejestrujWzorzecRW();

// The session and the clock (today's date) of the printout; the main session
// and the system's clock when not set. Tests.
void SetRWSession(const QSqlDatabase &db);
void SetRWClock(const Clock *clock);

} // namespace vask::printouts
