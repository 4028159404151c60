#pragma once

// The card-payment client of the terminal server: the payment request "6"
// and its answer 106 with the authorisation and the card, the final reply
// "7" (kept in the send queue when undelivered), and the printed
// confirmation through the printer seam filled by the printouts.

#include "core/util/currency.h"
#include "devices/fiscal/forcom/fcedorvaneterm.h"

#include <QDateTime>
#include <QString>

#include <functional>
#include <memory>

namespace vask::devices {

inline constexpr int kAServStatus106 = 4096;
inline constexpr int kAServStatus107 = 8192;

struct TAServTransREQ
{
    qint32 AServTransForCom = 0;
    qint32 NrTrans = 0;
    Currency Kwota;
    QDateTime DataParagonu;
    QDateTime DataRozpoczeciaZmiany;
};

struct TAServTransANS
{
    qint32 MsgType = 0;
    qint32 AServTransForCom = 0;
    Currency Kwota;
    QString AuthID;         // 11
    bool AuthPozytywna = false;
    QString Komunikat;      // 80
    QString NazwaKarty;     // 20
    QString NrKarty;        // 19
    QString MiesWaznosci;   // 2
    QString RokWaznosci;    // 2
    QString TerminalID;     // 8
    QString MerchantID;     // 15
    bool PINBylWymagany = false;
    QString KodAutoryzacji; // 12
};

struct TAServDrukInfo
{
    QString NazwaDrukarki;  // empty: the fiscal printer
    qint32 IloscKopii = 1;
};

// Who stands at the till: the till number (the fiscal printer's number's
// first 3 characters) and the cashier's NrKasjera.
struct TAServStanowisko
{
    QString NrKasy;
    QString NrKasjera;
};

enum class TAServStatusKoncowy { Sprzedano = 0, PodpisNiezgodny = 1, ParagonAnulowany = 2, Rezygnacja = 3, InnyBlad = 4 };

class TFCAServTerm;

// Prints the confirmation of the client's answer (storno or not); true when
// printed. Filled by the printouts at start-up.
using TAServConfirmationPrinter = std::function<bool(TFCAServTerm &term, bool storno)>;
void SetAServConfirmationPrinter(TAServConfirmationPrinter printer);

class TFCAServTerm : public TFCEDorvaneTerm
{
public:
    explicit TFCAServTerm(const Clock &clock, TdmSQueueAccess *queue = nullptr);

    int GetQueueKind() const override { return 2; }
    QString GetFileNameLog() const override { return QStringLiteral("Terminal_AServ.log"); }
    bool OnLoadData() override;
    void NewTransaction() override;

    bool ATerm_REQEST(qint32 aNRTransForCom, qint32 aNrTrans, const Currency &aKwota, const QDateTime &aDataParagonu,
                      const QDateTime &aDataRozpoczeciaZmiany);
    bool ATerm_REPLY(TAServStatusKoncowy StatusKoncowy);
    bool DrukujPotwierdzenieNaDruk(bool STORNO = false);
    bool DrukujStornoPotwierdzenieNaDruk() { return DrukujPotwierdzenieNaDruk(true); }

    // The amount with two decimals and a point.
    static QString KwotaTekst(const Currency &kwota);

    TAServTransREQ TransREQ;
    TAServTransANS TransANS;
    TAServDrukInfo DrukInfo;
    TAServStanowisko Stanowisko;
    // Read at each request when set; otherwise Stanowisko stands.
    std::function<TAServStanowisko()> StanowiskoProvider;
};

// The program's one client, made by InitAServTerm; none until then.
TFCAServTerm *AServTerm();
// Creates the client and its transport when FORCOM\AServTerm\Plugged is on
// (the defaults written first); true when it exists afterwards.
bool InitAServTerm();
void DoneAServTerm();

} // namespace vask::devices
