#pragma once

// The loyalty-card client of the terminal server: the card information "5"
// of a receipt (answer 105: the card's balance and the bonus granted), the
// voucher information "2" (answer 102: the voucher counter) and the voucher
// cancellation "3" (answer 103). Card and voucher information that cannot be
// delivered wait in the send queue (kind 1); a cancellation never does. An
// answer is taken with 32768 added to the status. The client checks no CRC
// of what it receives; a CRC that does not match is only logged.
//
// Amounts go out with a point whatever the locale: the receipt, voucher,
// bonus and goods values with 2 decimals, Pomoc and quantities with 3, the
// bonus base with 8. Tabs and line feeds in passed-through texts become
// blanks, so no field can break the line protocol.

#include "core/util/currency.h"
#include "devices/fiscal/forcom/fcaservterm.h"
#include "devices/fiscal/forcom/fcedorvaneterm.h"

#include <QDateTime>
#include <QString>

#include <functional>

namespace vask {
class TRegAccess;
}

namespace vask::devices {

inline constexpr int kPivoraStatusAnswer = 32768;

struct TPivoraResultTrans
{
    QString NrKartyKlienta; // 20
    Currency StanKonta;
    Currency PrzyznanaPremia;
    bool StatusWyslaniaOK = false;
};

struct TPivoraResultBon
{
    bool OK = false;
    bool ZmianaLicznika = false;
    qint32 PoprawnyLicznik = 0;
};

class TFCPivoraTerm : public TFCEDorvaneTerm
{
public:
    explicit TFCPivoraTerm(const Clock &clock, TdmSQueueAccess *queue = nullptr);

    int GetQueueKind() const override { return 1; }
    QString GetFileNameLog() const override { return QStringLiteral("Terminal_Pivora.log"); }
    void NewTransaction() override;
    bool OnLoadData() override;

    bool Pivora_KINF_Header(qint32 aNrTrans, const Currency &aKwota, const QDateTime &aDataParagonu,
                            const QDateTime &aDataRozpoczeciaZmiany, const QString &aNumerKarty);
    bool Pivora_KINF_PozTow(const Currency &PremiaBrutto, const QString &VATCode, const QString &TowarRef);
    bool Pivora_KINF_Premia(const QString &PremiaRef, qint32 RodzajPremii, const QString &NrPremii,
                            const QString &TypPremii, const Currency &WartPremii, const QString &LiczbaPremii,
                            const Currency &Pomoc, const QString &PremiaBonPrezentRef);
    bool Pivora_KINF_RUN();

    bool PivoraBon_INF_Header(qint32 aNrTrans, const Currency &aKwota, const QDateTime &aDataParagonu,
                              const QDateTime &aDataRozpoczeciaZmiany);
    bool PivoraBon_INF_Bon(const Currency &BH_WartoscBonu, const QDate &BH_DataWaznoscoOD, const QDate &BH_DataWaznoscoDO);
    bool PivoraBon_INF_PozTow(const QString &PH_PremiaRef, qint32 PH_RodzajPremii, const QString &PH_NrPremii,
                              const QString &PH_TypPremii, const Currency &PH_WartPremii, const QString &PH_LiczbaPremii,
                              const Currency &PH_Pomoc, const QString &PH_PremiaBonPrezentRef, const QString &TH_TowarRef,
                              const Currency &TH_IloscTowaru, const Currency &TH_WartoscTowaru);
    bool PivoraBon_INF_RUN();
    bool PivoraBon_Anuluj_INF(const QString &NRBonu);

    // 'value' with 'decimals' places (up to 8) and a point.
    static QString Amount(const Currency &value, int decimals);

    // The voucher message being built; each BH line holds kVoucherPlaceholder
    // where PivoraBon_INF_RUN puts the current voucher number.
    QString BonBuffer;
    static constexpr QLatin1StringView kVoucherPlaceholder{"%s"};
    TPivoraResultTrans ResultTrans;
    TPivoraResultBon ResultBon;
    TAServStanowisko Stanowisko;
    // Read at each header when set; otherwise Stanowisko stands.
    std::function<TAServStanowisko()> StanowiskoProvider;
    // This workstation's settings; LocalRegAccess when not set.
    TRegAccess *Ustawienia = nullptr;

private:
    QString dhLine(qint32 aNrTrans, const Currency &aKwota, const QDateTime &aDataParagonu,
                   const QDateTime &aDataRozpoczeciaZmiany);
    QString phLine(const QString &PremiaRef, qint32 RodzajPremii, const QString &NrPremii, const QString &TypPremii,
                   const Currency &WartPremii, const QString &LiczbaPremii, const Currency &Pomoc,
                   const QString &PremiaBonPrezentRef) const;
    TRegAccess *settings() const;
    void logCrcMismatch();
};

// The program's one client, made by InitPivoraTerm; none until then.
TFCPivoraTerm *PivoraTerm();
// Creates the client and its transport when FORCOM\Pivora\Plugged is on
// (the defaults written first when Plugged is missing); true when it exists
// afterwards.
bool InitPivoraTerm();
void DonePivoraTerm();

// Writes the missing FORCOM\Transfer defaults; with ImpMegaPromo on, checks
// the extended promotion tables and switches the promotion files to the
// extended vocabulary. False when the settings cannot be reached.
bool InitForComTransferKonfig();

} // namespace vask::devices
