#pragma once

// The positions of a stored service invoice held for editing: service rows
// changed, added, removed (marked) and restored, with the summary per VAT
// symbol and the totals. Only rows of services (TypPozTow 8) may be touched;
// the others are shown and counted as they are.

#include "core/util/clock.h"
#include "core/util/currency.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>

namespace vask {
class TRegAccess;
}

namespace vask::sales {

inline constexpr int TypPozTowUsluga = 8;

// What ZapiszFakture did: saved, refused before anything was written, or
// failed and rolled back (the reason in Blad() either way).
enum class TWynikZapisuFaktury { Zapisano, Odmowa, Blad };

struct TPozFakturyUslugowej
{
    bool Aktywny = true;        // false: to be deleted on save
    qint32 Lp = 0;              // 0 for a row to be deleted
    qint32 PozDokRozchID = 0;   // 0 or less for a new row
    qint32 PozTowID = 0;
    QString PozTowNazwa;
    Currency CenaJed;           // gross after discount
    Currency Ilosc;
    qint32 VATID = 0;
    qint32 VATSymbol = 0;
    Currency VATProcent;
    Currency Brutto;
    Currency VAT;
    Currency Netto;
    Currency CenaJedPrzedRabatem;
    Currency Rabat;             // percent or amount per unit
    qint32 RabatTyp = 0;        // 1 percent, 0 amount per unit
    qint32 DecNum = 0;
    qint32 TypPozTow = 0;
};

struct TStawkaVATFaktury
{
    qint32 VATSymbol = 0;
    Currency VATProcent;
    Currency Brutto;
    Currency VAT;
    Currency Netto;
};

// A service as the position editor hands it back.
struct TDanePozUslugi
{
    qint32 PozTowID = 0;
    qint32 VATSymbol = 0;
    Currency Ilosc;
    Currency CenaJedPrzedRabatem;
    Currency Rabat;
    qint32 RabatTyp = 0;
    Currency CenaPoRabacie;
    QString PozTowNazwa;
    qint32 DecNum = 0;
};

// The symbol as a letter: 1 "A" ... 32 "F", 64 "ZW", 128 "NP".
QString VATSymbolTekst(qint32 symbol);
// The price after discount: percent (RabatTyp 1) of the price before rounded
// to grosze, or an amount per unit, taken off.
Currency CenaPoRabacie(Currency przed, Currency rabat, qint32 rabatTyp);
// The price before a percent discount that gives back the stored price after
// it: the stored one when it does, else one solved from the price after.
Currency CenaPrzedRabatemProc(Currency po, Currency procent, Currency zapisana);
// The position editor's checks in order; empty when the data may be stored.
QString SprawdzPozUslugi(const TDanePozUslugi &d);

class TEdycjaFakturyUslugowej
{
public:
    // 'reg' holds the KSeF switches (the program's global settings when
    // null).
    explicit TEdycjaFakturyUslugowej(QSqlDatabase session, TRegAccess *reg = nullptr,
                                     const Clock &clock = systemClock())
        : m_db(std::move(session)), m_reg(reg), m_clock(&clock) {}

    // Loads the document's positions; false with the reason in Blad().
    bool Wczytaj(qint32 aID);
    qint32 ID() const { return m_id; }

    // A new service row, or the current row overwritten; false when the VAT
    // symbol is unknown.
    bool ZapiszNowaPozycje(const TDanePozUslugi &d);
    bool ZapiszEdycjePozycji(const TDanePozUslugi &d);
    // A stored row is marked or restored, a new one removed at once.
    void UsunPrzywrocPoz();
    void ObliczStawkiVAT();
    bool IsUsluga() const;

    // Writes the rows back into the document in one transaction: service
    // positions with their sale lines (new inserted, marked deleted, changed
    // edited), the header totals from every active row and the amounts of
    // the payment rows, the difference going to the cash row, else to the
    // first. Refused for a document handed to KSeF while KSeF is active and
    // for one without payment rows; any failure rolls everything back.
    TWynikZapisuFaktury ZapiszFakture();

    const QList<TPozFakturyUslugowej> &vtPozycje() const { return m_poz; }
    const QList<TStawkaVATFaktury> &vtStawkiVAT() const { return m_stawki; }
    int Biezacy() const { return m_biezacy; }
    void SetBiezacy(int row) { m_biezacy = row; }
    Currency RazemBrutto() const { return m_brutto; }
    Currency RazemVAT() const { return m_vat; }
    Currency RazemNetto() const { return m_netto; }
    // "Razem brutto : … zł   Razem VAT : … zł   Razem netto : … zł".
    QString LiniaSum() const;
    const QString &Blad() const { return m_blad; }

private:
    bool wypelnij(TPozFakturyUslugowej &p, const TDanePozUslugi &d);
    void numeruj();

    QSqlDatabase m_db;
    TRegAccess *m_reg = nullptr;
    const Clock *m_clock = nullptr;
    qint32 m_id = 0;
    QList<TPozFakturyUslugowej> m_poz;
    QList<TStawkaVATFaktury> m_stawki;
    int m_biezacy = -1;
    Currency m_brutto, m_vat, m_netto;
    QString m_blad;
};

} // namespace vask::sales
