#pragma once

// The statement of sales documents' print source: templates 66 "ZZDKSWIN"
// and 141 "ZZDKSWINKOSZT" (with the purchase cost). It walks the included
// sections forward: section block 1 with its fuel list 101 (rows 2) and its
// documents 102 (lines 3), then the overall fuel summary 108 (rows 9).

#include "core/util/currency.h"
#include "print/printsource.h"
#include "statements/zzds.h"

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QSqlDatabase>
#include <QString>

#include <array>
#include <memory>
#include <vector>

namespace vask {
class Clock;
}
namespace vask::sales {
class TdmWartZak;
}
namespace vask::printouts {
class TSrodowiskoListy;
}

namespace vask::statements {

inline constexpr quint16 WydrukZZDKSWIN = 66;
inline constexpr quint16 WydrukZZDKSWINKOSZT = 141;

// Net and VAT of the buckets 1, 2, 4, 8, 16, 32, then the amounts of 64 and 128.
using TKoszykZZDS = std::array<Currency, 14>;

struct TWierszPalZZDS
{
    qint32 PozTowID = 0;
    QString PozTowNazwa;   // at most 20 characters
    Currency Brutto, VAT, Rabat, Ilosc;
};

class TPrnSourceZZDS : public TPrintSource
{
public:
    TPrnSourceZZDS(quint16 templateID, TTemplatePrinter *printer);
    ~TPrnSourceZZDS() override;

    bool SetParams(void *record) override;
    void Open() override;
    void Close() override;
    void GetField(TFieldToken &token) override;
    bool SkipBlock(const TBlockToken &token) override;
    bool NextBlockRecord(const TBlockToken &token) override;

    // The block answers and the field texts by number.
    bool PomijajBlok(int nr);
    bool NastepnyRekord(int nr);
    QString TekstPola(int nr);

    // The section under the walk; null before the first and after the last.
    const TSekcjaZZDS *Sekcja() const { return m_sekcja; }
    const std::vector<TWierszPalZZDS> &Paliwa() const { return m_vtPal; }

private:
    struct TWierszPaliwa
    {
        QString Nazwa;
        Currency Ilosc, Brutto, VATWart, Rabat;
    };

    void nastepnaSekcja();
    void podsumowanieSekcji();
    void rabatySekcji();
    bool czytajDokument();
    Currency kosztDokumentu(qint32 id, qint32 numer, qint32 dotyczy, qint32 stan);
    Currency kosztWgSekcji(qint32 id, qint32 numer, qint32 dotyczy, qint32 stan);
    Currency wartoscNrTr(qint32 numer);
    void wartosciSekcji();
    void dodajDoKoszyka(TKoszykZZDS *k, qint32 symbol, Currency brutto, Currency vat);
    void czyscDokument();
    bool czytajPaliwo(bool pierwszy);
    void dodajDoVtPal(qint32 id, const QString &nazwa, const TWierszPaliwa &w);
    bool nastepnyVtPal(bool pierwszy);
    bool szczegoly() const;

    TPSZZDS m_o;
    TTekstyZZDS m_teksty;
    std::unique_ptr<TdmZZDokSprz> m_dm;
    std::unique_ptr<sales::TdmWartZak> m_wartZak;
    const TSekcjaZZDS *m_sekcja = nullptr;
    std::size_t m_indeksSekcji = 0;

    db::SqlQuery *m_det = nullptr;
    bool m_detJest = false;
    db::SqlQuery *m_pal = nullptr;
    bool m_palJest = false;
    TWierszPaliwa m_palWiersz;
    std::size_t m_vtIndeks = 0;
    bool m_vtJest = false;

    int m_lp = 0;
    QString m_nrDokOd, m_nrDokDo;
    // The current document.
    TDokumentZZDS m_dok;
    QString m_kategoria;

    TKoszykZZDS m_koszyk{};
    TKoszykZZDS m_koszykRazem{};
    std::array<Currency, 4> m_rabat{};       // kinds 1, 2, 4, 8
    std::array<Currency, 4> m_rabatRazem{};
    Currency m_palRabat, m_palBrutto, m_palVAT;
    Currency m_kosztDok, m_kosztSekcji, m_kosztRazem;
    std::vector<TWierszPalZZDS> m_vtPal;     // by name
    // The section's purchase values by transaction number, read at once,
    // and its document costs by id, kept for the documents' second reading.
    QHash<qint32, Currency> m_wartosciNrTr;
    QHash<qint32, Currency> m_kosztyDok;
};

// Registers 66, 141 and the statement by payment form 143 with the
// template registry, once.
void ZarejestrujWydrukiZZDS();

// The session and the clock (today's date) of the statement; the main
// session and the system's clock when not set. Tests.
void UstawSrodowiskoZZDS(const QSqlDatabase &session, const Clock *clock);
const printouts::TSrodowiskoListy &SrodowiskoZZDS();

} // namespace vask::statements
