#pragma once

// The fleet client on the head-office database: commands go into the
// head office's command table and are polled until its processing writes the
// result; the account, card and document operations read and write the head
// office's fleet tables directly. One per program run (see
// flotaklientfabryka.h); tests make their own.

#include "core/util/clock.h"
#include "core/util/currency.h"
#include "core/util/types_.h"
#include "db/session/dbmultisession.h"
#include "devices/cards/flotapin.h"
#include "devices/cards/vxlflotaklient.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace vask::net {
class IHttpClient;
}

namespace vask::devices {

class TFlotaBlikRest;

// Command kinds of the command table.
namespace FlotaRozkaz {
inline constexpr int Preautoryzacja = 1;
inline constexpr int Zatwierdzenie = 2;
inline constexpr int Anulowanie = 4;
inline constexpr int AutoryzacjaIZatwierdzenie = 8;
} // namespace FlotaRozkaz

enum class TAutoryzacjaOpcje { asoPreautoryzacja, asoAutoryzacjaIZatwierdzenie };

// The authorisation in hand.
struct TCurrentAuth
{
    qint32 rFlota_RecRozkaz_ID = 0; // the last command written; 0 none
    qint32 rNrWykOperacji = 0;      // 1 start, 2 confirmation, 4 cancellation, 16 document recorded
    qint32 rRezultatOperacji = 0;
    qint32 rFLOTA_OPERACJE_ID = 0;
    QString NrAutoryz;
    Currency KwotaAuto;
    QString NrKarty;
    QString NrDokWZ;
};

// One open pre-authorisation of this workstation.
struct TAktywnaTransakcja
{
    QString NrKarty;
    Currency KwotaAutoryz;
    QDateTime DataOp;
    QString NrAutoryz;
    qint32 ID = 0;
};

// The result's and the operation state's texts (also for the head office's
// fleet browser).
QString OpisRezultatuFloty(int kod);
QString OpisOperacjiFloty(int stan);
// The card-number length the numbers are padded to: 16 until the head office
// says otherwise.
int DlugoscNrKartyFlotowej();
void UstawDlugoscNrKartyFlotowej(int dlugosc);
QString UzupelnijNrKarty(const QString &NrKarty);

// What the client reaches outside itself; empty members are the program's.
struct TFlotaKlientSrodowisko
{
    MultiSessionEnvironment sesje;
    // The local session from this profile instead of the main session (tests).
    std::optional<QString> profilLokalny;
    // The PIN scrambler's key; none: the installation's (TFlotaPinKlucz::Instalacji).
    std::optional<TFlotaPinKlucz> kluczPIN;
    // The logged-in user's ID for the history rows.
    std::function<qint32()> uzytkownikID;
    // The mobile service's HTTP client; null: the program's.
    net::IHttpClient *http = nullptr;
};

class TdmVxlFlotaKlientDM : public TdmVxlFlotaKlient, public TDBMultiSession
{
public:
    explicit TdmVxlFlotaKlientDM(TFlotaKlientSrodowisko env = {});
    ~TdmVxlFlotaKlientDM() override;

    // What the cash desk calls.
    bool PolaczZCentrala(QString &blad) override;
    bool SprawdzSrodkiKarty(const QString &NumerKarty, bool &FlotaON) override;
    bool SprawdzKarteDokKas(const QString &NumerKarty, TKartaFlotyDokKas &karta) override;
    bool Autoryzacja_Start(const QString &NumerKarty, const QString &Pin, Currency Kwota, qint32 &AutID) override;
    std::optional<int> Autoryzacja_Wynik(qint32 AutID) override;
    void Autoryzacja_ZapiszInfoODokKPKW(const QString &NumerKarty, qint32 KontrahIDC, const QString &Osoba,
                                        qint32 UzytkownikID, Currency Kwota, const QString &NrDok,
                                        qint32 TypDok) override;

    // The command protocol.
    bool NowaAutoryzacja();
    bool PolaczIOtworzRozkazy();
    bool Autoryzacja_Start(const QString &NrKarty, const QString &PIN, Currency Kwota,
                           TAutoryzacjaOpcje AutoryzacjaOpcje);
    bool Autoryzacja_Zatwierdz(qint32 aFLOTA_OPERACJE_ID, const QString &NrKarty, Currency Kwota);
    bool Autoryzacja_Anuluj(qint32 aFLOTA_OPERACJE_ID, const QString &NrKarty);
    int SprCzekajNaOdpowiedz();
    void PrzerwijRozkaz();
    void KoniecRozkazu();
    bool CheckAndConnectToCent();
    // Open pre-authorisations of this workstation; none when the head office
    // is not connected or the view failed.
    std::optional<QList<TAktywnaTransakcja>> queryAktTrans();
    bool CzyNaKarteJestAktywnaTR(QString &NrKarty, qint32 &FLOTA_OPERACJE_ID);

    const TCurrentAuth &CurrentAuth() const { return m_auth; }
    int RezultatOperacji() const { return m_auth.rRezultatOperacji; }
    void SetRezultatOperacji(int r) { m_auth.rRezultatOperacji = r; }
    qint32 FlotaOperacjeID() const { return m_auth.rFLOTA_OPERACJE_ID; }
    QString NrLastAuroryzacji() const { return m_auth.NrAutoryz; }
    qint32 StacjaID() const { return m_stacjaID; }
    qint32 StanowiskoID() const { return m_stanowiskoID; }

    // Account queries, PIN change and document records.
    bool DostepneSrodki(const QString &NrKarty, Currency &DostepnyKredyt, Currency &SrodkiZablokowane, bool &Flota_ON,
                        bool &CenyWidoczne);
    bool GetDaneMobilneKonto(const QString &KodKarty, qint32 &KontrahentID, qint32 &KodKreskowyID, qint32 &AutoID,
                             qint32 &KierowcaID, QString &Auto, QString &Kierowca);
    bool GetFlageDokKas(const QString &KodKarty, qint32 &cKodKreskID, qint32 &cRecID, qint32 &TableID,
                        QString &Odbiorca, qint32 &DokKas);
    bool GetFlageDokKas(const QString &KodKarty, qint32 &cRecID, qint32 &TableID, QString &Odbiorca, qint32 &DokKas);
    bool SzukajKodWCentr(const QString &szukanyKod, QString &Kod, QString &KOD_EMB);
    bool OdczytajKontrahZLocalDB(QString &NrKarty, qint32 &KontrahID, QString &PIN);
    bool ZmienPINKartyWCentali(const QString &NrKarty, const QString &StartPIN, const QString &NowyPIN,
                               QString &OpisBledow);
    QString GetNrAutoryzacjiRecznej();
    // Credit change and its history row in one transaction; errors raise.
    bool FlotaKonto(qint32 KontrahID, Currency KwotaOperacji, const QString &Opis, TFLotaKontoOp Operacja,
                    TFlotaKPStacja KPStacja, Currency StanPo, qint32 StacjaID, const QString &KodPlat);
    bool Autoryzacja_ZapiszInfoODokRozch(const QString &NrKarty, qint32 Typdok, const QString &NrDok,
                                         const QString &NrRej, qint32 KasjerID, const QString &Kasjer,
                                         const QString &OsobaOdbierajaca, qint32 TypAutoryzacji);
    bool Autoryzacja_ZapiszInfoODokKPKW(const QString &NrKarty, qint32 CKontrahentID, qint32 Typdok,
                                        const QString &NrDok, Currency KwotaOperacji, qint32 KasjerID,
                                        const QString &Kasjer);
    void ZapiszOperacjeDoOperLoga();
    void ZapiszInfoDoOperLoga(const QString &aInfo);
    bool CzyIstniejeStacjaID(qint32 StacjaID);
    TFlotaVelox_NaStacjachStanLicznikaNaCzytniku NaStacjachStanLicznikaNaCzytniku();

    // Overdue invoices.
    void CentralaFakturaNiezaplaconaInicjuj(qint32 &aDniZwloki, bool &aInfoSprzedaz, bool &aFlotaWeryfikacja,
                                            bool &aDlaWybranych);
    Currency CentralaFakturaNiezaplaconaWartosc(qint32 KontrahentID);

    // The mobile payment service.
    TFlotaBlikRest &TokenMobilny();
    bool WebServiceTokenMobilnyON();

    // The fleet log line: "<label> - <detail>" (the label alone without one).
    void LogFlota(const QString &label, const QString &detail = QString());

    // The PIN scrambler of this client; false when it has no key (logged).
    const TFlotaPin &Pin() const { return m_pin; }

protected:
    const Clock &zegar() const;

private:
    bool otworzOstatniaAutoryzacje(QString &NrKarty, qint32 opID, qint32 &id, QString &nrAutoryz);
    bool znajdzOstatniaAutoryzacje(const QString &NrKarty, qint32 opID, qint32 &id, QString &nrAutoryz);
    // A confirmation or cancellation of the operation 'opID' of the card.
    bool rozkazOperacji(int rodzaj, qint32 opID, const QString &NrKarty, Currency Kwota);
    qint32 dopiszRozkaz(const QString &NrKarty, const QString &pin, Currency Kwota, int operacja, qint32 opID);
    bool polaczPonownie();
    // The command row's REZULTAT and FLOTA_OPERACJE_ID; none when it is gone;
    // raises on a database error.
    std::optional<std::pair<int, qint32>> czytajRozkaz(qint32 id);
    void przejmijWynik(int rezultat, qint32 opID);
    struct Identyfikator
    {
        qint32 KodKreskowyID = 0;
        qint32 TableID = 0;
        qint32 RecID = 0;
    };
    std::optional<Identyfikator> znajdzIdentyfikator(const QString &NrKarty);
    void zapiszDoFlotaHist(qint32 KontrahID, Currency Kwota, const QString &Opis, TFLotaKontoOp Operacja,
                           TFlotaKPStacja KPStacja, Currency StanPo, qint32 FlotaOperacjeID, qint32 StacjaID,
                           const QString &KodPlat);
    void wyczyscAuth();

    TFlotaKlientSrodowisko m_env;
    TFlotaPin m_pin;
    TCurrentAuth m_auth;
    qint32 m_stacjaID = 0;
    qint32 m_stanowiskoID = 0;
    bool m_rozkazyOtwarte = false;
    int m_rodzajRozkazu = 0; // the kind of the last command written
    QString m_pinZapamietany; // the stored PIN of the last card read locally
    std::unique_ptr<TFlotaBlikRest> m_blik;
    bool m_blikON = false;
};

} // namespace vask::devices
