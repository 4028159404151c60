#pragma once

// The statement of sales documents by one payment form: template 143
// "ZZDKSFPL". It walks the sections of the statement by VAT rate, but every
// amount is a payment-form line of the FPL view: per section the first and
// last number with the gross and VAT paid with the form (block 1), the
// documents on demand (102, lines 3), the totals at the end. Rates, fuels,
// discounts and costs are not kept: their tokens print zero.

#include "core/util/currency.h"
#include "print/printsource.h"
#include "statements/zzds.h"

#include <QDateTime>
#include <QSqlDatabase>
#include <QString>

#include <array>
#include <memory>

namespace vask::statements {

inline constexpr quint16 WydrukZZDKSFPL = 143;

class TdmZZDokSprzFPL
{
public:
    explicit TdmZZDokSprzFPL(const QSqlDatabase &db);
    ~TdmZZDokSprzFPL();

    // The section's summary or detail query, prepared and opened; a
    // database error raises DbException.
    db::SqlQuery &Otworz(TCelZZDS cel, const TSekcjaZZDS &s, const TPSZZDS &o);
    const TZapytanieZMakrami &Zapytanie(TCelZZDS cel, TRodzinaZZDS r) const;

    TdmZZDokSprz::TKontrah Kontrah(qint32 id) const { return m_wyszukiwanie.Kontrah(id); }
    QString Uzytkownik(qint32 id) const { return m_wyszukiwanie.Uzytkownik(id); }

private:
    QSqlDatabase m_db;
    TdmZZDokSprz m_wyszukiwanie;
    // [summary, detail][family]
    std::array<std::array<std::unique_ptr<TZapytanieZMakrami>, 4>, 2> m_teksty;
    std::array<std::unique_ptr<db::SqlQuery>, 2> m_otwarte;
};

class TPrnSourceZZDSFPL : public TPrintSource
{
public:
    TPrnSourceZZDSFPL(quint16 templateID, TTemplatePrinter *printer);
    ~TPrnSourceZZDSFPL() override;

    bool SetParams(void *record) override;
    void Open() override;
    void Close() override;
    void GetField(TFieldToken &token) override;
    bool SkipBlock(const TBlockToken &token) override;
    bool NextBlockRecord(const TBlockToken &token) override;

    bool PomijajBlok(int nr);
    bool NastepnyRekord(int nr);
    QString TekstPola(int nr);

    const TSekcjaZZDS *Sekcja() const { return m_sekcja; }

private:
    void nastepnaSekcja();
    bool czytajDokument();
    void czyscDokument();

    TPSZZDS m_o;
    std::unique_ptr<TdmZZDokSprzFPL> m_dm;
    const TSekcjaZZDS *m_sekcja = nullptr;
    std::size_t m_indeksSekcji = 0;
    db::SqlQuery *m_det = nullptr;
    bool m_detJest = false;

    int m_lp = 0;
    QString m_nrDokOd, m_nrDokDo;
    TDokumentZZDS m_dok;
    Currency m_brutto, m_vat;
    Currency m_bruttoRazem, m_vatRazem;
};

// Registers 143 with the template registry (with 66 and 141).
void ZarejestrujWydrukZZDSFPL();

} // namespace vask::statements
