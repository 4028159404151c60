#pragma once

// The bar's sales document, also used by the raw-material issues (kinds 47
// and 64 with zero prices allowed), and the kitchen printout of a bar order
// (template 226).
//
// Compared with the engine the bar document prices goods from the catalogue,
// breaks sets into their components, refuses zero prices unless told
// otherwise, and saves without drawing stock batches: a caller that must take
// the stock off does it afterwards. Positions are added without the engine's
// quantity, warehouse and stock checks.

#include "core/util/currency.h"
#include "sales/dmdokrozch.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

namespace vask {
class TRegAccess;
}

namespace vask::sales {

class TdmDRBar : public TdmDokRozch
{
public:
    using TdmDokRozch::TdmDokRozch;

    // The engine's new document, not consumed on the premises.
    void Nowy() override;

    // At the catalogue price (CenaSprzedazy): fuel adds nothing and gives 0;
    // a service, and anything on a totalizer shift (kind 7), one position;
    // a set its components (forced price or priced again by their own kind;
    // the set's quantity is not applied); any other kind one position, a
    // price below 0.01 refused with "Zerowa cena sprzedaży" unless
    // CenaZerowaOK. The ID of the last position added, 0 when none.
    qint32 DodajPozSprz(qint32 PozTowID, qint32 AwardPrizeProductGlobalId, qint32 MagazynID, Currency Ilosc,
                        const QString &EAN = {}, const QString &HalaNR = {}, qint32 Premiowany = 0,
                        qint32 PolecajacyID = 0, Currency CenaBazowa = {}, qint32 RabatReczny = 0,
                        qint32 KompletID = 0, Currency CenaDystr = {}, qint32 PozSprzID = 0,
                        Currency Odchylenie = {}, qint32 OdchylenieProc = 0, const QString &Prize = {},
                        const QString &Award = {}) override;
    // At the given price; Award is never kept.
    qint32 DodajPozSprz(qint32 PozTowID, qint32 AwardPrizeProductGlobalId, qint32 MagazynID, Currency Ilosc,
                        Currency Cena, const QString &EAN = {}, const QString &HalaNR = {}, qint32 Premiowany = 0,
                        qint32 PolecajacyID = 0, Currency CenaBazowa = {}, qint32 RabatReczny = 0,
                        qint32 KompletID = 0, Currency CenaDystr = {}, qint32 PozSprzID = 0,
                        Currency Odchylenie = {}, qint32 OdchylenieProc = 0, const QString &Prize = {},
                        const QString &Award = {}) override;

    // Saves in the caller's transaction: the header (none for a receipt) and
    // its companion records, then under the savepoint "DokRozchZapisz" +
    // sale number + header ID the sale lines and positions (no stock batch
    // drawn), the header totals and the payment rows. With
    // Sprzedaz\LockPozMagForUpdate on (not for kind 7) the positive batches
    // of the document's goods are locked first, NOWAIT: a batch or row held
    // by another session (55P03) rolls back to the savepoint and the
    // attempt is made again 500 ms later, at most 50 times. Any other
    // failure, and the 51st conflict, rolls the caller's whole transaction
    // back before it is raised.
    void Zapisz(bool NieNadawajNumeruDok = false) override;

    bool CenaZerowaOK() const { return FCenaZerowaOK; }
    void SetCenaZerowaOK(bool v) { FCenaZerowaOK = v; }
    // Saving marks the sale-transaction header consumed on the premises.
    bool DokNaKonsumpcje() const { return FDokNaKonsumpcje; }
    void SetDokNaKonsumpcje(bool v) { FDokNaKonsumpcje = v; }

private:
    void zapiszPozycjeBar(TSumDokRozch &suma, qint32 naglID);
    // The save's step under a savepoint per attempt, tried again while a row
    // is busy ('proba' counts the retries of the whole save); any other
    // failure rolls the whole transaction back, logged, and goes on.
    void probyZapisu(const QSqlDatabase &db, const QString &punkt, const Clock &zegar, int &proba,
                     const std::function<void()> &krok);

    bool FCenaZerowaOK = false;
    bool FDokNaKonsumpcje = false;
};

// The kitchen printout of a bar order: template 226, "BarZamowienie.IMA" and
// "BarZamowienie.TOK", the station's own copies in the template folder
// winning over the built-in ones.
inline constexpr quint16 WydrukBarZamowienie = 226;

// One line of the order.
struct TBarZamowienieLinia
{
    QString NAZWA;
    QString NazwaSkr;
    qint32 NaWage = 0;      // 1: sold by weight
    Currency ILOSC;
    qint32 WKuchni = 0;     // 0 not for the kitchen, 1 or 2 for it
    QString CECHA1;
    QString CECHA2;
    QString DODOPIS;
};

// The print parameter record, filled by whoever prints the order.
struct TBarZamowienieKontekst
{
    QString Naglowek1;
    QString Naglowek2;
    QString Naglowek3;
    QString Naglowek4;
    bool CaleZamowienie = false;    // the whole order
    bool DrugaFlaga = false;
    QList<TBarZamowienieLinia> Linie;
    // Siec\StacjaKonf\BARDrukCalosciZamowienia; the program's global
    // settings when null.
    TRegAccess *Reg = nullptr;
};

// The feature text of a line: CECHA1, CECHA2 and DODOPIS joined by ", ",
// without a trailing comma; and how many printed lines it takes (0 to 3).
QString CechyLiniiBar(const TBarZamowienieLinia &l, int *liczbaLinii = nullptr);

// The walk over the order's lines. Start: the first line, running number 1,
// no note; Restart goes back to the first line and clears the note while
// the running number goes on.
class TBarZamowienieKursor
{
public:
    explicit TBarZamowienieKursor(const TBarZamowienieKontekst &k) : m_k(k) {}
    void Start();
    void Restart();
    // Steps to the next line to print; false when none is left.
    bool Nastepna();
    const TBarZamowienieLinia *Biezaca() const;
    // A line was passed over or a line with WKuchni 2 was met.
    bool Notatka() const { return m_notatka; }
    // The running number, incremented by each call.
    int NastepnyNumer() { return m_numer++; }

private:
    bool drukCalosci() const;

    const TBarZamowienieKontekst &m_k;
    qsizetype m_i = -1;
    bool m_notatka = false;
    int m_numer = 1;
};

// Registers template 226 with the print engine; the start calls it once.
void RegisterWydrukBarZamowienie();

} // namespace vask::sales
