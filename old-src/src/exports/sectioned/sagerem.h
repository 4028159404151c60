#pragma once

// The head-office variants of the document sections: with
// Redu3\CenaZakupuZdalnie a fuel line (goods kind 1) is priced from the head
// office's exchange table through the run's one link, by the supplier
// document of its delivery; every other line as the plain section prices
// it. Each overrides only its base's line operation. The link's errors end
// the run ("Brak połączenia z centralą !", "Brak DWD o numerze ...",
// "Brak wartości księgowej dla DWD ...").

#include "exports/sectioned/sagefv.h"
#include "exports/sectioned/sagemg.h"
#include "exports/sectioned/sagepar.h"

namespace vask::fuel {
class TdmTesselSQLSupport;
}

namespace vask::exports::sectioned {

// The price of a delivery at the head office (its value / real quantity,
// 0 without a quantity); 'wartosc' the delivery's accounting value.
Currency CenaCentrali(fuel::TdmTesselSQLSupport &centrala, const QString &nrWZ, Currency *wartosc = nullptr);

class TSageParZbRem : public TSageParZb
{
public:
    using TSageParZb::TSageParZb;
    Currency DodajKosztZakupu(int Lp, const QString &Towar, int TypPozTow, int VATSymbol, int VATProc,
                              const QString &JM, qint32 PTRID) override;
    fuel::TdmTesselSQLSupport *Centrala = nullptr;
};

class TSageParKorZbRem : public TSageParKorZb
{
public:
    using TSageParKorZb::TSageParKorZb;
    Currency DodajKosztZakupu(int Lp, const QString &Towar, int TypPozTow, int VATSymbol, int VATProc,
                              const QString &JM, qint32 PTRID, bool przed, bool po, bool dodajPrzed,
                              bool dodajPo) override;
    fuel::TdmTesselSQLSupport *Centrala = nullptr;
};

class TSageFVRem : public TSageFV
{
public:
    using TSageFV::TSageFV;
    Currency DodajKosztZakupu(int Lp, const QString &Towar, int TypPozTow, int VATSymbol, int VATProc,
                              const QString &JM, qint32 PTRID) override;
    fuel::TdmTesselSQLSupport *Centrala = nullptr;
};

class TSageFVKRem : public TSageFVK
{
public:
    using TSageFVK::TSageFVK;
    Currency DodajKosztZakupu(int Lp, const QString &Towar, int TypPozTow, int VATSymbol, int VATProc,
                              const QString &JM, qint32 PTRID) override;
    fuel::TdmTesselSQLSupport *Centrala = nullptr;
};

class TSagePZRem : public TSagePZ
{
public:
    using TSagePZ::TSagePZ;
    TDokladna DodajPozycje(const QString &NrWZ, const QString &Towar, int TypPozTow, int VATSymbol, int VATProc,
                           const QString &JM, TDokladna Ilosc, Currency Cena, TDokladna Wart) override;
    fuel::TdmTesselSQLSupport *Centrala = nullptr;
};

class TSagePNRem : public TSagePN
{
public:
    using TSagePN::TSagePN;
    TDokladna DodajPozycje(const QString &NrWZ, const QString &Towar, int TypPozTow, int VATSymbol, int VATProc,
                           const QString &JM, TDokladna Ilosc, Currency Cena, TDokladna Wart) override;
    fuel::TdmTesselSQLSupport *Centrala = nullptr;
};

// A fuel receipt's correction counts only the change of quantity, at the
// head office's price.
class TSagePZKorRem : public TSagePZKor
{
public:
    using TSagePZKor::TSagePZKor;
    fuel::TdmTesselSQLSupport *Centrala = nullptr;

protected:
    void Przelicz(const QString &nrWZDostawcy, int typPozTow, TLiniaMg &l) override;
};

// The issue variants follow the batch's receipt position through its DodID
// links to the first delivery; a link back to a position already visited
// fails the run ("Zapętlone powiązanie pozycji przyjęcia %1 !").
QString PierwszaDostawa(const QSqlDatabase &db, QString nrWZ, qint32 dodID);

class TSageRWRem : public TSageRW
{
public:
    using TSageRW::TSageRW;
    TDokladna DodajPozycje(const QString &NrWZ, const QString &Towar, int TypPozTow, int VATSymbol, int VATProc,
                           const QString &JM, TDokladna Ilosc, Currency Cena, TDokladna Wart) override;
    fuel::TdmTesselSQLSupport *Centrala = nullptr;
};

class TSageRWKorRem : public TSageRWKor
{
public:
    using TSageRWKor::TSageRWKor;
    TDokladna DodajPozycje(const QString &NrWZ, const QString &Towar, int TypPozTow, int VATSymbol, int VATProc,
                           const QString &JM, TDokladna Ilosc, Currency Cena, TDokladna Wart) override;
    fuel::TdmTesselSQLSupport *Centrala = nullptr;
};

class TSageRNRem : public TSageRN
{
public:
    using TSageRN::TSageRN;
    TDokladna DodajPozycje(const QString &NrWZ, const QString &Towar, int TypPozTow, int VATSymbol, int VATProc,
                           const QString &JM, TDokladna Ilosc, Currency Cena, TDokladna Wart) override;
    fuel::TdmTesselSQLSupport *Centrala = nullptr;
};

} // namespace vask::exports::sectioned
