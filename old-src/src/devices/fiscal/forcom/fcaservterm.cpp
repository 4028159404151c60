/*
 * Asks the terminal server to authorise a card payment and reports back how the sale ended.
 * ATerm_REQEST and ATerm_REPLY write tab-separated lines, which the base class sends; OnLoadData
 * reads the answer's lines, checks them and fills TransANS. The number stored in TransREQ ties an
 * answer to its request, and AuthID from TransANS goes into the final reply, so the calls run
 * request, answer, reply, with NewTransaction clearing both records. The program's single client
 * and its transport are created from the settings by InitAServTerm and released by DoneAServTerm.
 */
#include "devices/fiscal/forcom/fcaservterm.h"

#include "core/settings/regaccess.h"
#include "core/settings/stationvars.h"
#include "core/util/uzytkownikdesc.h"
#include "core/util/clock.h"
#include "core/util/codepages.h"

#include <QRegularExpression>

#include <stdexcept>

namespace vask::devices {

namespace {

const QString kSection = QStringLiteral("FORCOM\\AServTerm");

// Kept inside a function so that it exists at the first use, even when a printer is registered
// early in the start-up.
TAServConfirmationPrinter &confirmationPrinter()
{
    static TAServConfirmationPrinter printer;
    return printer;
}

std::unique_ptr<TFCAServTerm> &programTerm()
{
    static std::unique_ptr<TFCAServTerm> term;
    return term;
}

// Owned apart from the client, which gets a bare pointer to it; the transport therefore has to
// outlive the client.
std::unique_ptr<TdmEDorvaneTerminalTransport> &programTransport()
{
    static std::unique_ptr<TdmEDorvaneTerminalTransport> transport;
    return transport;
}

// Cut after decoding, so the width counts characters. Callers trim afterwards, which means that
// leading spaces use up part of the width.
QString field(const QList<QByteArray> &f, int index, const char *def, int width)
{
    return decodeCodePage(TFCEDorvaneTerm::GetStrFromField(f, index, def), CodePage::Windows1250).left(width);
}

// A whole number of the peer; anything else refuses the answer.
qint32 wholeNumber(const QList<QByteArray> &f, int index)
{
    const QByteArray s = TFCEDorvaneTerm::GetStrFromField(f, index, "0").trimmed();
    // Nine digits at most, so the largest value, 999999999, fits in 32 bits and toInt can't
    // overflow. An empty text, "+5" and "1e3" are refused.
    static const QRegularExpression re(QStringLiteral("^-?[0-9]{1,9}$"));
    if (!re.match(QString::fromLatin1(s)).hasMatch())
        throw std::runtime_error("niepoprawna liczba");
    return s.toInt();
}

Currency amount(const QList<QByteArray> &f, int index)
{
    const QString s = QString::fromLatin1(TFCEDorvaneTerm::GetStrFromField(f, index, "0.0").trimmed());
    // "12.5" and "-3.1234" pass; "12,50" and "1.23456" are refused.
    static const QRegularExpression re(QStringLiteral("^-?[0-9]{1,12}(\\.[0-9]{1,4})?$"));
    if (!re.match(s).hasMatch())
        throw std::runtime_error("niepoprawna kwota");
    // The result is dereferenced without a test, so the pattern above has to stay within what the
    // conversion accepts.
    return *Currency::fromDecimalString(s);
}

} // namespace

// Replaces the earlier printer. An empty function takes it away, and printing then fails with a
// log line.
void SetAServConfirmationPrinter(TAServConfirmationPrinter printer)
{
    confirmationPrinter() = std::move(printer);
}

TFCAServTerm::TFCAServTerm(const Clock &clock, TdmSQueueAccess *queue) : TFCEDorvaneTerm(clock, queue) {}

QString TFCAServTerm::KwotaTekst(const Currency &kwota)
{
    return kwota.toDecimalString(2);
}

// Also forgets AuthID, so the final reply has to be sent before this. DrukInfo and Stanowisko
// stay.
void TFCAServTerm::NewTransaction()
{
    TFCEDorvaneTerm::NewTransaction();
    TransREQ = TAServTransREQ();
    TransANS = TAServTransANS();
}

bool TFCAServTerm::ATerm_REQEST(qint32 aNRTransForCom, qint32 aNrTrans, const Currency &aKwota,
                               const QDateTime &aDataParagonu, const QDateTime &aDataRozpoczeciaZmiany)
{
    // Stored before sending, because OnLoadData compares the answer's number with this one.
    TransREQ.AServTransForCom = aNRTransForCom;
    TransREQ.NrTrans = aNrTrans;
    TransREQ.Kwota = aKwota;
    TransREQ.DataParagonu = aDataParagonu;
    TransREQ.DataRozpoczeciaZmiany = aDataRozpoczeciaZmiany;
    if (StanowiskoProvider)
        Stanowisko = StanowiskoProvider();
    // One text for both lines, so IA and DH carry the same amount.
    const QString kwota = KwotaTekst(aKwota);
    // Exactly four characters: "7" becomes "0007" and "12345" becomes "1234".
    const QString kasjer = Stanowisko.NrKasjera.left(4).rightJustified(4, QLatin1Char('0'));
    SendMsgType = '6';
    // Lines of the previous message would otherwise go out with this one.
    ClearLinesSend();
    WriteLine(QStringLiteral("FH\t6\n"));
    WriteLine(QStringLiteral("IA\t%1\t%2\n").arg(aNRTransForCom).arg(kwota));
    // The order is till, cashier, transaction number, receipt date and time, 1, amount, 0 and the
    // date the shift began. A time of 14:07:09 is written as "140709".
    WriteLine(QStringLiteral("DH\t") + Stanowisko.NrKasy.left(3) + QLatin1Char('\t') + kasjer + QLatin1Char('\t')
              + QString::number(aNrTrans) + QLatin1Char('\t') + aDataParagonu.toString(QStringLiteral("yyyyMMdd"))
              + QLatin1Char('\t') + aDataParagonu.toString(QStringLiteral("HHmmss")) + QStringLiteral("\t1\t") + kwota
              + QStringLiteral("\t0\t") + aDataRozpoczeciaZmiany.toString(QStringLiteral("yyyyMMdd")) + QLatin1Char('\n'));
    return SendLines(180, 1);
}

// Takes AuthID from the last accepted answer, so it belongs after OnLoadData has stored one.
bool TFCAServTerm::ATerm_REPLY(TAServStatusKoncowy StatusKoncowy)
{
    // Indexed by the enum's value, so the order must follow TAServStatusKoncowy; InnyBlad, value
    // 4, is sent as "999".
    static const char *const codes[] = {"0", "1", "2", "3", "999"};
    const int reason = int(StatusKoncowy);
    SendMsgType = '7';
    ClearLinesSend();
    WriteLine(QStringLiteral("FH\t7\n"));
    // The flag is 1 for Sprzedano alone, followed by the reason: Sprzedano gives "1" and "0",
    // ParagonAnulowany gives "0" and "2". A value outside the table is sent as 999.
    WriteLine(QStringLiteral("JA\t") + TransANS.AuthID + QLatin1Char('\t')
              + (StatusKoncowy == TAServStatusKoncowy::Sprzedano ? QStringLiteral("1") : QStringLiteral("0"))
              + QLatin1Char('\t') + QLatin1String(codes[reason >= 0 && reason <= 4 ? reason : 4]) + QLatin1Char('\n'));
    return SendLines(40, 2);
}

// True means that the answer was taken and its status set; false leaves TransANS and the status
// untouched.
bool TFCAServTerm::OnLoadData()
{
    const int type = GetMsgType(TRodzajTrans::Read);
    // Accepted by its type alone: no fields are read and TransANS keeps its content.
    if (type == 107) {
        AcceptStatus(kAServStatus107);
        return true;
    }
    if (type != 106)
        return false;
    // The three lines must come in this order, since the fields below are read by position.
    if (GetFieldName(ReadLineFromReceive(1)) != "IA" || GetFieldName(ReadLineFromReceive(2)) != "RA"
        || GetFieldName(ReadLineFromReceive(3)) != "DA")
        return false;
    QList<QByteArray> ia, ra, da;
    GetAllFields(ReadLineFromReceive(1), ia);
    GetAllFields(ReadLineFromReceive(2), ra);
    GetAllFields(ReadLineFromReceive(3), da);
    // Filled apart from TransANS, so that a bad number halfway through leaves no half-read answer
    // behind.
    TAServTransANS ans;
    try {
        ans.MsgType = 106;
        ans.AServTransForCom = wholeNumber(ia, 1);
        ans.Kwota = amount(ia, 2);
        ans.AuthID = field(ra, 1, "0", 11).trimmed();
        // Only an exact "1" counts as authorised; every other text means no.
        ans.AuthPozytywna = GetStrFromField(ra, 2, "0") == "1";
        ans.Komunikat = field(ra, 3, "", 80).trimmed();
        ans.NazwaKarty = field(da, 1, "", 20).trimmed();
        ans.NrKarty = field(da, 2, "0", 19).trimmed();
        ans.MiesWaznosci = field(da, 3, "0", 2).trimmed();
        ans.RokWaznosci = field(da, 4, "0", 2).trimmed();
        ans.TerminalID = field(da, 5, "0", 8).trimmed();
        ans.MerchantID = field(da, 6, "0", 15).trimmed();
        ans.PINBylWymagany = GetStrFromField(da, 7, "0") == "1";
        ans.KodAutoryzacji = field(da, 8, "0", 12).trimmed();
    } catch (const std::exception &e) {
        SaveLog(QStringLiteral(" Blad odpowiedzi : ") + QString::fromUtf8(e.what()));
        return false;
    }
    // An answer to another payment, such as a late one, is refused.
    if (ans.AServTransForCom != TransREQ.AServTransForCom)
        return false;
    // Stored before the status is set, so that code reacting to the status finds the data in
    // place.
    TransANS = ans;
    AcceptStatus(kAServStatus106);
    return true;
}

// The printer reads the data from this client. A missing printer and an exception both end as a
// log line and false, so the caller has one failure to handle.
bool TFCAServTerm::DrukujPotwierdzenieNaDruk(bool STORNO)
{
    const TAServConfirmationPrinter &printer = confirmationPrinter();
    if (!printer) {
        SaveLog(QStringLiteral(" !!!  Błąd wydruku potwierdzenia  : brak drukarki"));
        return false;
    }
    try {
        return printer(*this, STORNO);
    } catch (const std::exception &e) {
        SaveLog(QStringLiteral(" !!!  Błąd wydruku potwierdzenia  : ") + QString::fromUtf8(e.what()));
        return false;
    }
}

TFCAServTerm *AServTerm()
{
    return programTerm().get();
}

bool InitAServTerm()
{
    // A second call keeps the existing client and does not read the settings again.
    if (programTerm())
        return true;
    try {
        TRegAccess *reg = GlobalRegAccess();
        if (!reg)
            return false;
        // Plugged stands for the whole section: once it exists, no other default is written and
        // the reads below fall back on their own. It is first written as false, so no client is
        // made until it is turned on.
        if (!reg->ValueExists(kSection, QStringLiteral("Plugged"))) {
            reg->WriteBool(kSection, QStringLiteral("Plugged"), false);
            reg->WriteString(kSection, QStringLiteral("IP"), QStringLiteral("127.0.0.1"));
            reg->WriteInteger(kSection, QStringLiteral("Port"), 1010);
            reg->WriteInteger(kSection, QStringLiteral("AutoConnectAfterSECS"), 3);
            reg->WriteString(kSection, QStringLiteral("NazwaDrukarkiPotwierdzen"), QString());
            reg->WriteInteger(kSection, QStringLiteral("IloscKopii"), 1);
        }
        if (!reg->ReadBool(kSection, QStringLiteral("Plugged"), false))
            return false;
        auto term = std::make_unique<TFCAServTerm>(systemClock());
        auto transport = std::make_unique<TdmEDorvaneTerminalTransport>(systemClock());
        transport->TCPIPInfo.IP = reg->ReadString(kSection, QStringLiteral("IP"), QStringLiteral("127.0.0.1"));
        const int port = reg->ReadInteger(kSection, QStringLiteral("Port"), 1010);
        // Checked before narrowing: 70000 would wrap to 4464 in 16 bits, but gives 1010 here.
        transport->TCPIPInfo.Port = quint16(port > 0 && port < 65536 ? port : 1010);
        // At most 600 seconds, so the transport's product in milliseconds stays far within int.
        transport->TCPIPInfo.AutoConnectAfterSECS =
            qBound(0, reg->ReadInteger(kSection, QStringLiteral("AutoConnectAfterSECS"), 3), 600);
        // Only the mode is set; the transport opens the connection at the first send.
        transport->SetWorkMode(TEDorvaneWorkMode::TCP);
        term->SetTermTrans(transport.get());
        // Called at each request, so a change of cashier takes effect without a new client.
        term->StanowiskoProvider = [] {
            return TAServStanowisko{StationVars().NumerDrukFisk.left(3), UzytkownikDesc().NrKasjera};
        };
        term->DrukInfo.NazwaDrukarki = reg->ReadString(kSection, QStringLiteral("NazwaDrukarkiPotwierdzen"), QString());
        term->DrukInfo.IloscKopii = reg->ReadInteger(kSection, QStringLiteral("IloscKopii"), 1);
        // Moving the owner does not move the object, so the pointer the client was given stays
        // valid. Both are stored last: an exception before this leaves no client, and a later call
        // can try again.
        programTransport() = std::move(transport);
        programTerm() = std::move(term);
        return true;
    } catch (const std::exception &) {
        return false;
    }
}

void DoneAServTerm()
{
    // The client goes first because it was given a pointer to the transport.
    programTerm().reset();
    programTransport().reset();
}

} // namespace vask::devices
