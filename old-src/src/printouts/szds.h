#pragma once

// The detailed statement of sales documents of a period (51, 58, 59, 60 and,
// by payment form, 144): customer (block 3) > vehicle (block 2) > document
// (block 1) > positions (block 4), the fuel summary (block 5). Every query
// runs in Open, so a statement without documents (3) or, with the positions
// asked for, a document without positions (9) ends before anything prints.

#include "core/util/currency.h"
#include "print/printsource.h"

#include <QDateTime>
#include <QString>

#include <bitset>
#include <vector>

namespace vask {
class TTemplateFactory;
}

namespace vask::printouts {

inline constexpr quint16 WydrukSZDS = 51;
inline constexpr quint16 WydrukSZDSKM = 58;
inline constexpr quint16 WydrukSZDSKMEX = 59;
inline constexpr quint16 WydrukSZDSEX = 60;
inline constexpr quint16 WydrukSZDSFPL = 144;

// The options record of the statement.
struct TPSSZDS
{
    QDateTime DataOd;
    QDateTime DataDo;
    qint32 KontrahID = 0;     // 0 all customers
    std::bitset<256> TypyDok; // 1 invoices, 3 delivery notes, 4 internal issues, 38 debit notes
    qint32 FormaPlID = 0;     // 0 none; a form switches the positions off
    bool SortNrRej = false;   // a vehicle group per registration number
    bool Pozycje = false;
    bool Ajent = true;
};

class TPrintSourceSZDS : public TPrintSource
{
public:
    using TPrintSource::TPrintSource;

    // An empty set of document groups is refused.
    bool SetParams(void *record) override;
    void Open() override;
    void Close() override;
    void GetField(TFieldToken &token) override;
    bool SkipBlock(const TBlockToken &token) override;
    bool NextBlockRecord(const TBlockToken &token) override;

    // Field n as printed now; the counters move on when asked.
    QString TekstPola(int n);
    bool Pomin(int blok);
    bool Nastepny(int blok);

    struct TSumy
    {
        Currency Ilosc, Wartosc, VAT;
        TSumy &operator+=(const TSumy &s);
    };
    struct TPozycja
    {
        qint32 Lp = 0;
        QString Nazwa, JM;
        Currency Ilosc, CenaJed, WartBrutto, WartVAT; // quantities in units, money in złoty
        bool Paliwo = false;
        Currency RabatBrutto;
    };
    struct TDokument
    {
        qint32 ID = 0;
        qint16 TypDok = 0;
        QString NrDok, DotyczyNrDok, KontrahNazwa, OdbiorcaDok, NrKartaAuto, NumerRej, NazwaFPl;
        QDateTime Data;
        qint32 StanDokumentu = 0, KontrahID = 0, LicznikKM = 0;
        TSumy Wartosci;
        std::vector<TPozycja> Pozycje;
    };
    struct TPaliwo
    {
        QString Nazwa;
        Currency Ilosc, WartVAT, WartBrutto, RabatBrutto;
    };
    const std::vector<TDokument> &Dokumenty() const { return m_dok; }
    const std::vector<TPaliwo> &Paliwa() const { return m_paliwa; }

private:
    void czytajPozycje();
    const TDokument *wiersz() const { return m_koniec || m_i >= m_dok.size() ? nullptr : &m_dok[m_i]; }

    TPSSZDS m_p;
    std::vector<TDokument> m_dok;
    std::vector<TPaliwo> m_paliwa;
    size_t m_i = 0, m_poz = 0, m_pal = 0;
    bool m_koniec = true, m_paliwaKoniec = true;
    QString m_nrRej, m_kontrah;
    int m_a = 1, m_b = 1, m_c = 1, m_d = 1;
    TSumy m_sPojazd, m_sKontrah, m_sRazem;
    TPaliwo m_sPaliwa;
};

// Adds 51, 58, 59 and 60 to the factory's built-in table; 144 is in the
// template list of the print engine.
void DodajWzorceSZDS(TTemplateFactory &factory);

} // namespace vask::printouts
