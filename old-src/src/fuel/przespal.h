#pragma once

// Fuel transfers to and from other stations and warehouses: the corrections'
// positions and save with the transfer's types, marks and quantities. Kinds:
// 0 issue to another station (RN), 1 receipt from one (PN), 2 MM- (RN),
// 3 MM+ (PN, with the totalizer readings).

#include "fuel/korstpal.h"

#include <memory>

namespace vask::sales {
class TPZLiczniki;
}

namespace vask::fuel {

enum TRodzajPrzesuniecia : quint8 { przWydanie = 0, przPrzyjecie = 1, przMMMinus = 2, przMMPlus = 3 };

// The transfer's quantity dialog as the module sees it.
class IPrzesPalWidok : public IKorStPalWidok
{
public:
    // "Edycja stanu magazynowego": 'jest' the stock of the tank's batches;
    // true when confirmed, 'ilosc' the moved hundredths of a litre.
    virtual bool EdytujIlosc(const TPozKorStPal &poz, Currency jest, Currency &ilosc) = 0;
};

class TModPrzesPal : public TModKorStPal
{
public:
    // The totalizer module is made on first need ('liczniki' empty: none can
    // be taken).
    using TLicznikiFactory = std::function<std::unique_ptr<sales::TPZLiczniki>()>;

    TModPrzesPal(quint8 rodzaj, TKorStPalSrodowisko srodowisko = {}, TLicznikiFactory liczniki = {});
    ~TModPrzesPal() override;

    quint8 Rodzaj() const { return m_rodzaj; }
    bool WymaganeLiczniki() const { return m_rodzaj == przMMPlus; }
    static QString Tytul(quint8 rodzaj);

    // False (after the message) when the module must not start: kinds 0 to
    // 2 while fuellings wait.
    bool Start();

    void SetWidokPrzesuniecia(IPrzesPalWidok *w)
    {
        m_widokP = w;
        SetWidok(w);
    }

    void NowaPozycja();
    void EdytujPozycjePrzesuniecia(int index);
    // The moved quantity of a position, hundredths of a litre.
    static Currency Przesuwana(const TPozKorStPal &p) { return p.MaByc > p.Jest ? p.MaByc - p.Jest : p.Jest - p.MaByc; }
    // Purchase total (złoty, four decimals) and sale total (hundredths).
    void Sumy(Currency &zakup, qint64 &sprzedaz) const;
    void UstawNaglowek(const QString &nrRef, const QString &znakRozch, const QString &znakPrzych, qint32 oddzialID);

    // The confirmation of the window; 'nrStacji' the target station (kind 0
    // stations), 'stacjaWymagana' whether it is asked for.
    bool ZatwierdzPrzesuniecie(const QString &nrStacji, bool stacjaWymagana, bool magazynWymagany,
                               bool saMagazyny);

    // A position without dialogs but the price dialog (the automatic MM+).
    bool DodajPozycjeIlosc(qint32 zbiornikID, Currency ilosc, bool pytajOCeny);

protected:
    // After a confirmed save of the window.
    virtual void PoZatwierdzeniu() {}
    bool PobierzLicznikiPrzedZapisem() override;
    void PoZapisiePN(qint32 pnID) override;
    QString UwagiDokumentu() const override;

private:
    void ustawCel(TPozKorStPalItem &item, Currency ilosc) const;
    Currency jestWPartiach(qint32 zbiornikID);

    quint8 m_rodzaj;
    IPrzesPalWidok *m_widokP = nullptr;
    TLicznikiFactory m_licznikiFactory;
    std::unique_ptr<sales::TPZLiczniki> m_liczniki;
    QString m_nrStacji;
};

// An active branch or warehouse of ODDZIALMAGAZYN as the transfers' lookup
// shows it: short name, symbol and code separated by blanks.
struct TOddzialMagazynu
{
    qint32 ID = 0;
    QString Nazwa;
};
// In the order of short name, symbol, code and ID.
QList<TOddzialMagazynu> OddzialyMagazynowe(const QSqlDatabase &db);

// Made and started; null when it refused to start.
std::unique_ptr<TModPrzesPal> UtworzModulPrzesuniecPaliwa(quint8 rodzaj, TKorStPalSrodowisko srodowisko = {},
                                                          TModPrzesPal::TLicznikiFactory liczniki = {});

// The automatic fuel delivery's report, as the MM+ of a detected delivery
// reads it.
class IRaportDostawyAutomatycznej
{
public:
    struct Zbiornik
    {
        qint32 ZbiornikID = 0;
        Currency Zmierzona; // litres as measured
        Currency W15st;     // litres at 15 °C
    };
    virtual ~IRaportDostawyAutomatycznej() = default;
    virtual bool Otworz() = 0;
    virtual QList<Zbiornik> Zbiorniki() = 0;
    virtual bool IloscNa15st() = 0; // IloscDostawaNaPZw15st
    virtual void Zamknij() = 0;
    virtual bool Wydrukowany() = 0;
    virtual void Drukuj() = 0;
    virtual void Resetuj() = 0;
};

class TModPrzesPalAutomat : public TModPrzesPal
{
public:
    TModPrzesPalAutomat(IRaportDostawyAutomatycznej *raport, TKorStPalSrodowisko srodowisko = {},
                        TLicznikiFactory liczniki = {});
    // Start, then a position per tank of the report.
    bool StartAutomat();
    TWynikZapisu ZapiszAutomat();

protected:
    // The report printed once and the run reset.
    void PoZatwierdzeniu() override;

private:
    IRaportDostawyAutomatycznej *m_raport;
};

} // namespace vask::fuel
