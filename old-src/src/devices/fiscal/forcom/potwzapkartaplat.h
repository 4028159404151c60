#pragma once

// The data of a printed card-payment confirmation, which the card-terminal
// clients fill and the confirmation templates (106, 189, 206) print.

#include "core/util/currency.h"

#include <QDateTime>
#include <QString>
#include <QtGlobal>

namespace vask::devices {

enum class TPTPotwSprzed_InfoTyp {
    ptpsit_none,
    ptpsit_TrAnulowana,
    ptpsit_Odmowa,
    ptpsit_Rezygnacja,
    ptpsit_TrOdrzucona,
    ptpsit_PinOK,
    ptpsit_KartaNiewazna,
    ptpsit_zlyNumerPIN,
};

inline constexpr quint16 WydrukPotwZapKartaPlat = 106;
inline constexpr quint16 WydrukQZXPotwZapKartaPlat = 189;
inline constexpr quint16 WydrukQZXPotwZapKartaPlatF = 206;

struct TPSPotwZapKartaPlat
{
    QString Ajent;                  // empty: the station operator's data
    qint32 NrKolejnyWydruku = 0;
    QDateTime DataAutoryzacji;
    QString KasaNr;                 // 3
    QString KasjerNr;               // 3
    qint32 NrTransWsys = 0;
    Currency Kwota;
    QString kpNazwaKarty;           // 20
    QString kpNrKarty;              // 19
    QString kpMiesWaznosci;         // 2
    QString kpRokWaznosci;          // 2
    QString kpTerminalID;           // 8
    QString kpMerchantID;           // 15
    bool kpPinBylWymagany = false;
    bool AutoryzacjaReczna = false;
    QString kpKodAutoryzacji;       // 12
    QString kpNrTransWTerm_SaleIdNumber; // 15
    TPTPotwSprzed_InfoTyp InfoNapis = TPTPotwSprzed_InfoTyp::ptpsit_none;
    QString HostMsg;
    bool QZX_RachunekDlaKlienta = false;
    QString QZX_EMVcardTransCount_ACT;
    QString QZX_EMVtranCryptogram_TC;
    QString QZX_EMV_AppIdentifier_AID;
    QString QZX_TransReferenceNumber;
    QString QZX_EncryptedPANnumber;
    QString QZX_AuthMsgNo;
    QString QZX_TicketTrNumber;
    QString QZX_AuthCodeSource;
};

} // namespace vask::devices
