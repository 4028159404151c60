/*
 * Builds card and voucher messages as tab-separated lines, sends them through the base client and
 * reads the answers into ResultTrans and ResultBon. Each message is put together by a fixed order
 * of calls: the header method, which discards earlier content, then the item methods, then the
 * matching RUN method. Card messages go straight into the send lines, while voucher messages
 * gather in BonBuffer until RUN fills in the voucher number. Answers arrive in OnLoadData, which
 * may also correct the stored voucher counter or queue the message again. InitPivoraTerm creates
 * the shared client and its transport from the settings, and DonePivoraTerm removes them.
 */
#include "devices/fiscal/forcom/fcpivoraterm.h"

#include "core/settings/regaccess.h"
#include "core/settings/stationvars.h"
#include "core/util/clock.h"
#include "core/util/codepages.h"
#include "core/util/uzytkownikdesc.h"
#include "devices/fiscal/forcom/dmimpfcpromo.h"
#include "devices/fiscal/forcom/promoxml.h"

#include <QRegularExpression>

#include <optional>

namespace vask::devices {

namespace {

const QString kPivoraSection = QStringLiteral("FORCOM\\Pivora");
const QString kTransferSection = QStringLiteral("FORCOM\\Transfer");
const QString kNumerBonu = QStringLiteral("keyAktualnyNumerBonu");
const QString kNumerLicznika = QStringLiteral("keyAktualnyNumerLicznikaBonu");

// Owns the shared client. An empty pointer means it is not set up, which is what InitPivoraTerm
// and PivoraTerm test.
std::unique_ptr<TFCPivoraTerm> &pivoraTerm()
{
    static std::unique_ptr<TFCPivoraTerm> term;
    return term;
}

std::unique_ptr<TdmEDorvaneTerminalTransport> &pivoraTransport()
{
    static std::unique_ptr<TdmEDorvaneTerminalTransport> transport;
    return transport;
}

// A passed-through text as one field: no tab or line break of its own.
QString fieldText(const QString &s)
{
    // Each such character becomes one blank, so the length stays the same. A tab let through would
    // shift all later fields of the line, and a line feed would start a new line.
    QString t = s;
    for (QChar &c : t)
        if (c == QLatin1Char('\t') || c == QLatin1Char('\n') || c == QLatin1Char('\r'))
            c = QLatin1Char(' ');
    return t;
}

// The default covers a field that is not there. One that is present but blank fails the pattern
// and gives no value, so callers can refuse the answer.
std::optional<qint32> wholeField(const QList<QByteArray> &f, int index, const char *def)
{
    const QByteArray s = TFCEDorvaneTerm::GetStrFromField(f, index, def).trimmed();
    // Nine digits at most keep the number within 32 bits: 999999999 fits, while some ten-digit
    // numbers would not.
    static const QRegularExpression re(QStringLiteral("^-?[0-9]{1,9}$"));
    if (!re.match(QString::fromLatin1(s)).hasMatch())
        return std::nullopt;
    return s.toInt();
}

std::optional<Currency> amountField(const QList<QByteArray> &f, int index)
{
    const QString s = QString::fromLatin1(TFCEDorvaneTerm::GetStrFromField(f, index, "0.0").trimmed());
    // Requires a point and at most four decimals: "-12.5" passes, "12,50" and "1.23456" give no
    // value. A missing field counts as 0.0.
    static const QRegularExpression re(QStringLiteral("^-?[0-9]{1,12}(\\.[0-9]{1,4})?$"));
    if (!re.match(s).hasMatch())
        return std::nullopt;
    return Currency::fromDecimalString(s);
}

} // namespace

TFCPivoraTerm::TFCPivoraTerm(const Clock &clock, TdmSQueueAccess *queue) : TFCEDorvaneTerm(clock, queue)
{
    // With this off, the base passes answers on whatever their CRC, and logCrcMismatch only
    // records a difference. The CRC field must still be readable hex, or ProcessReceived throws.
    CzyObliczacCRCOdebranychPaczek = false;
}

QString TFCPivoraTerm::Amount(const Currency &value, int decimals)
{
    if (decimals <= 4)
        return value.toDecimalString(qMax(0, decimals));
    // Decimals beyond the fourth are filled with zeros: 1.5 with 8 decimals is "1.5000" plus
    // "0000".
    return value.toDecimalString(4) + QString(decimals - 4, QLatin1Char('0'));
}

TRegAccess *TFCPivoraTerm::settings() const
{
    // A settings object assigned to this client takes precedence over the local one. The result
    // can be null, so callers test it before use.
    return Ustawienia ? Ustawienia : LocalRegAccess();
}

void TFCPivoraTerm::NewTransaction()
{
    TFCEDorvaneTerm::NewTransaction();
    // Results of the previous transaction are reset, so they cannot be taken for an answer to the
    // new one.
    ResultTrans = TPivoraResultTrans();
    ResultBon = TPivoraResultBon();
}

QString TFCPivoraTerm::dhLine(qint32 aNrTrans, const Currency &aKwota, const QDateTime &aDataParagonu,
                              const QDateTime &aDataRozpoczeciaZmiany)
{
    // Asked again for every DH line, so a change of cashier or till between two messages is picked
    // up.
    if (StanowiskoProvider)
        Stanowisko = StanowiskoProvider();
    const QString kwota = Amount(aKwota, 2);
    // Cut to four characters first, then zero-filled on the left: "12" becomes "0012" and "12345"
    // becomes "1234".
    const QString kasjer = Stanowisko.NrKasjera.left(4).rightJustified(4, QLatin1Char('0'));
    return QStringLiteral("DH\t") + fieldText(Stanowisko.NrKasy.left(3)) + QLatin1Char('\t') + fieldText(kasjer)
           + QLatin1Char('\t') + QString::number(aNrTrans) + QLatin1Char('\t')
           + aDataParagonu.toString(QStringLiteral("yyyyMMdd")) + QLatin1Char('\t')
           + aDataParagonu.toString(QStringLiteral("HHmmss")) + QStringLiteral("\t1\t") + kwota + QStringLiteral("\t0\t")
           + aDataRozpoczeciaZmiany.toString(QStringLiteral("yyyyMMdd")) + QLatin1Char('\n');
}

// Shared by the card and voucher messages, so a change to the field order affects both. The free
// texts go through fieldText because a stray tab would move the amounts behind them.
QString TFCPivoraTerm::phLine(const QString &PremiaRef, qint32 RodzajPremii, const QString &NrPremii,
                              const QString &TypPremii, const Currency &WartPremii, const QString &LiczbaPremii,
                              const Currency &Pomoc, const QString &PremiaBonPrezentRef) const
{
    return QStringLiteral("PH\t") + fieldText(PremiaRef) + QLatin1Char('\t') + QString::number(RodzajPremii).left(1)
           + QLatin1Char('\t') + fieldText(NrPremii) + QLatin1Char('\t') + fieldText(TypPremii) + QLatin1Char('\t')
           + Amount(WartPremii, 2) + QLatin1Char('\t') + fieldText(LiczbaPremii) + QLatin1Char('\t') + Amount(Pomoc, 3)
           + QLatin1Char('\t') + fieldText(PremiaBonPrezentRef) + QLatin1Char('\n');
}

bool TFCPivoraTerm::Pivora_KINF_Header(qint32 aNrTrans, const Currency &aKwota, const QDateTime &aDataParagonu,
                                       const QDateTime &aDataRozpoczeciaZmiany, const QString &aNumerKarty)
{
    // Drops whatever an unfinished message left behind, so this must be the first call. No CA line
    // is written here, as SendLines adds it.
    ClearLinesSend();
    SendMsgType = '5';
    WriteLine(QStringLiteral("FH\t5\n"));
    WriteLine(dhLine(aNrTrans, aKwota, aDataParagonu, aDataRozpoczeciaZmiany));
    WriteLine(QStringLiteral("KH\t") + fieldText(aNumerKarty) + QLatin1Char('\n'));
    return true;
}

bool TFCPivoraTerm::Pivora_KINF_PozTow(const Currency &PremiaBrutto, const QString &VATCode, const QString &TowarRef)
{
    // The amount goes out with eight decimals, of which the last four are always zeros.
    WriteLine(QStringLiteral("JH\t") + Amount(PremiaBrutto, 8) + QLatin1Char('\t') + fieldText(VATCode)
              + QLatin1Char('\t') + fieldText(TowarRef) + QLatin1Char('\n'));
    return true;
}

bool TFCPivoraTerm::Pivora_KINF_Premia(const QString &PremiaRef, qint32 RodzajPremii, const QString &NrPremii,
                                       const QString &TypPremii, const Currency &WartPremii,
                                       const QString &LiczbaPremii, const Currency &Pomoc,
                                       const QString &PremiaBonPrezentRef)
{
    WriteLine(phLine(PremiaRef, RodzajPremii, NrPremii, TypPremii, WartPremii, LiczbaPremii, Pomoc, PremiaBonPrezentRef));
    return true;
}

bool TFCPivoraTerm::Pivora_KINF_RUN()
{
    SendMsgType = '5';
    // One attempt with a 15-second wait. Type 5 is one that the base stores in the send queue when
    // no answer or no connection is reported.
    return SendLines(15, 1);
}

bool TFCPivoraTerm::PivoraBon_INF_Header(qint32 aNrTrans, const Currency &aKwota, const QDateTime &aDataParagonu,
                                         const QDateTime &aDataRozpoczeciaZmiany)
{
    BonBuffer.clear();
    ClearLinesSend();
    SendMsgType = '2';
    // Collected as text instead of send lines because the voucher number is not known yet;
    // PivoraBon_INF_RUN reads it at the moment of sending.
    BonBuffer = QStringLiteral("FH\t2\n") + dhLine(aNrTrans, aKwota, aDataParagonu, aDataRozpoczeciaZmiany);
    return true;
}

bool TFCPivoraTerm::PivoraBon_INF_Bon(const Currency &BH_WartoscBonu, const QDate &BH_DataWaznoscoOD,
                                      const QDate &BH_DataWaznoscoDO)
{
    // The placeholder must stay directly after the BH tab and be followed by a tab, since
    // PivoraBon_INF_RUN finds the line by exactly that beginning.
    BonBuffer += QStringLiteral("BH\t") + kVoucherPlaceholder + QLatin1Char('\t') + Amount(BH_WartoscBonu, 2)
                 + QLatin1Char('\t') + BH_DataWaznoscoOD.toString(QStringLiteral("yyyyMMdd")) + QLatin1Char('\t')
                 + BH_DataWaznoscoDO.toString(QStringLiteral("yyyyMMdd")) + QLatin1Char('\n');
    return true;
}

bool TFCPivoraTerm::PivoraBon_INF_PozTow(const QString &PH_PremiaRef, qint32 PH_RodzajPremii, const QString &PH_NrPremii,
                                         const QString &PH_TypPremii, const Currency &PH_WartPremii,
                                         const QString &PH_LiczbaPremii, const Currency &PH_Pomoc,
                                         const QString &PH_PremiaBonPrezentRef, const QString &TH_TowarRef,
                                         const Currency &TH_IloscTowaru, const Currency &TH_WartoscTowaru)
{
    // Each call adds a PH line and the TH line that belongs to it, so the pairs stay together in
    // the order of the calls.
    BonBuffer += phLine(PH_PremiaRef, PH_RodzajPremii, PH_NrPremii, PH_TypPremii, PH_WartPremii, PH_LiczbaPremii,
                        PH_Pomoc, PH_PremiaBonPrezentRef);
    BonBuffer += QStringLiteral("TH\t") + fieldText(TH_TowarRef) + QLatin1Char('\t') + Amount(TH_IloscTowaru, 3)
                 + QLatin1Char('\t') + Amount(TH_WartoscTowaru, 2) + QLatin1Char('\n');
    return true;
}

bool TFCPivoraTerm::PivoraBon_INF_RUN()
{
    // BonBuffer itself is not changed by this method, so a second call builds the message anew
    // with the number stored by then.
    ClearLinesSend();
    TRegAccess *reg = settings();
    const QString numer = fieldText(reg ? reg->ReadString(kPivoraSection, kNumerBonu, QString()) : QString());
    // Only the placeholder of a BH line is replaced, so a '%' anywhere else
    // (a product reference) stays as it is.
    const QString prefix = QStringLiteral("BH\t") + kVoucherPlaceholder + QLatin1Char('\t');
    // The buffer ends in a line feed, so the split yields an empty last piece and the join
    // restores that line feed. Without it the CA line would run on from the last TH or BH line.
    QStringList lines = BonBuffer.split(QLatin1Char('\n'));
    for (QString &l : lines)
        if (l.startsWith(prefix))
            l = QStringLiteral("BH\t") + numer + l.mid(prefix.size() - 1);
    // The whole message becomes a single entry of the send lines. The CRC is not affected, as it
    // runs over the bytes of the entries in sequence.
    WriteLine(lines.join(QLatin1Char('\n')));
    SendMsgType = '2';
    return SendLines(15, 1);
}

bool TFCPivoraTerm::PivoraBon_Anuluj_INF(const QString &NRBonu)
{
    ClearLinesSend();
    // Type 3 is not one the base stores, so an undelivered cancellation is not sent again later
    // and the caller has to act on the failure.
    SendMsgType = '3';
    WriteLine(QStringLiteral("FH\t3\n"));
    WriteLine(QStringLiteral("EH\t") + fieldText(NRBonu.left(19)) + QLatin1Char('\n'));
    return SendLines(15, 1);
}

void TFCPivoraTerm::logCrcMismatch()
{
    if (CzyObliczacCRCOdebranychPaczek)
        return; // checked before the answer came here
    QList<QByteArray> ca;
    GetAllFields(ReadLineFromReceive(int(LinesRec().size()) - 1), ca);
    bool ok = false;
    const uint crc = GetStrFromField(ca, 1, QByteArray()).trimmed().toUInt(&ok, 16);
    // A mismatch or an unreadable field is written to the log and nothing more; the answer is
    // still processed.
    if (!ok || int(crc) != GetCRC(TRodzajTrans::Read))
        SaveLog(QStringLiteral(" CRC niezgodne - odpowiedź przyjęta bez sprawdzania "));
}

// Chooses by the type in the first line: 103 only confirms, 102 carries the voucher counter, 105
// the account data. False, for another type or a malformed number, leaves the answer unaccepted,
// and Busy stays set.
bool TFCPivoraTerm::OnLoadData()
{
    logCrcMismatch();
    const int type = GetMsgType(TRodzajTrans::Read);
    QList<QByteArray> second, third;
    // A line that did not arrive gives an empty field list, so the defaults below apply instead of
    // an error.
    GetAllFields(ReadLineFromReceive(1), second);
    GetAllFields(ReadLineFromReceive(2), third);
    if (type == 103) {
        AcceptStatus(kPivoraStatusAnswer);
        return true;
    }
    if (type == 102) {
        ResultBon.OK = false;
        // Checked before anything is written, so a malformed counter cannot reach the settings.
        const std::optional<qint32> licznik = wholeField(second, 2, "0");
        if (!licznik)
            return false;
        ResultBon.ZmianaLicznika = GetStrFromField(second, 1, "0").trimmed() == "1";
        ResultBon.PoprawnyLicznik = *licznik;
        if (ResultBon.ZmianaLicznika) {
            // A counter of 1000 or more starts again at 0: 999 is stored as 999, 1000 as 0.
            // PoprawnyLicznik keeps the number as received.
            if (TRegAccess *reg = settings())
                reg->WriteInteger(kPivoraSection, kNumerLicznika, *licznik >= 1000 ? 0 : *licznik);
            else
                SaveLog(QStringLiteral(" Brak ustawień stanowiska - licznik bonów nie zapisany "));
        }
        AcceptStatus(kPivoraStatusAnswer);
        return true;
    }
    if (type == 105) {
        const std::optional<Currency> stan = amountField(third, 1);
        const std::optional<Currency> premia = amountField(third, 2);
        // Both amounts are tested before ResultTrans is touched, so a refused answer does not
        // leave it half filled.
        if (!stan || !premia)
            return false;
        ResultTrans.NrKartyKlienta =
            decodeCodePage(GetStrFromField(second, 1, "0"), CodePage::Windows1250).trimmed().left(20);
        ResultTrans.StanKonta = *stan;
        ResultTrans.PrzyznanaPremia = *premia;
        // Anything other than "0" counts as registered, a blank field included; a missing field
        // takes the default "0" and counts as not registered.
        ResultTrans.StatusWyslaniaOK = GetStrFromField(third, 3, "0").trimmed() != "0";
        AcceptStatus(kPivoraStatusAnswer);
        if (!ResultTrans.StatusWyslaniaOK) {
            // Not registered: the message just sent waits in the queue.
            const int s = Status();
            // ZapiszDaneDoSendQueue compares the whole status, so NotRegistered has to stand alone
            // for the call, and the answer's status is put back afterwards. WaitMask does not
            // contain 128, so a wait on that mask is not ended by the temporary value.
            SetStatus(ForComStatus::NotRegistered);
            ZapiszDaneDoSendQueue();
            SetStatus(s);
        }
        return true;
    }
    return false;
}

TFCPivoraTerm *PivoraTerm()
{
    // Null before a successful InitPivoraTerm and after DonePivoraTerm. The caller does not own
    // the object and should not keep the pointer beyond DonePivoraTerm.
    return pivoraTerm().get();
}

// Can be called repeatedly: an existing client is kept and its settings are not read again. False
// means no settings, a client that is switched off or an exception.
bool InitPivoraTerm()
{
    if (pivoraTerm())
        return true;
    try {
        TRegAccess *reg = GlobalRegAccess();
        if (!reg)
            return false;
        // The presence of Plugged stands for the whole group. On the first run the defaults are
        // written with Plugged false, so the client stays off until that setting is changed.
        if (!reg->ValueExists(kPivoraSection, QStringLiteral("Plugged"))) {
            reg->WriteBool(kPivoraSection, QStringLiteral("Plugged"), false);
            reg->WriteString(kPivoraSection, QStringLiteral("IP"), QStringLiteral("127.0.0.1"));
            reg->WriteInteger(kPivoraSection, QStringLiteral("Port"), 1010);
            reg->WriteInteger(kPivoraSection, QStringLiteral("AutoConnectAfterSECS"), 3);
        }
        if (!reg->ReadBool(kPivoraSection, QStringLiteral("Plugged"), false))
            return false;
        auto term = std::make_unique<TFCPivoraTerm>(systemClock());
        auto transport = std::make_unique<TdmEDorvaneTerminalTransport>(systemClock());
        transport->TCPIPInfo.IP = reg->ReadString(kPivoraSection, QStringLiteral("IP"), QStringLiteral("127.0.0.1"));
        const int port = reg->ReadInteger(kPivoraSection, QStringLiteral("Port"), 1010);
        // The range is checked before the narrowing, which would otherwise wrap: 70000 would turn
        // into port 4464, but here becomes 1010.
        transport->TCPIPInfo.Port = quint16(port > 0 && port < 65536 ? port : 1010);
        transport->TCPIPInfo.AutoConnectAfterSECS =
            qBound(0, reg->ReadInteger(kPivoraSection, QStringLiteral("AutoConnectAfterSECS"), 5), 600);
        transport->SetWorkMode(TEDorvaneWorkMode::TCP);
        term->SetTermTrans(transport.get());
        // Stored as a function and not as values, so the till and cashier are looked up when a
        // message is built.
        term->StanowiskoProvider = [] {
            return TAServStanowisko{StationVars().NumerDrukFisk.left(3), UzytkownikDesc().NrKasjera};
        };
        // Both objects are handed over only after they are fully set up, so PivoraTerm does not
        // return a client without its transport.
        pivoraTransport() = std::move(transport);
        pivoraTerm() = std::move(term);
        return true;
    } catch (const std::exception &) {
        return false;
    }
}

void DonePivoraTerm()
{
    // The client goes first because its destructor still clears the callbacks in the transport;
    // the other order would have it write to a destroyed object.
    pivoraTerm().reset();
    pivoraTransport().reset();
}

// Adds the transfer settings that are missing and keeps those already there, so it can run at
// every start. Returns false without settings or after an exception, in which case some values may
// already have been written.
bool InitForComTransferKonfig()
{
    try {
        TRegAccess *reg = GlobalRegAccess();
        if (!reg)
            return false;
        const auto boolean = [reg](const char *name, bool value) {
            if (!reg->ValueExists(kTransferSection, QLatin1String(name)))
                reg->WriteBool(kTransferSection, QLatin1String(name), value);
        };
        const auto text = [reg](const char *name, const QString &value) {
            if (!reg->ValueExists(kTransferSection, QLatin1String(name)))
                reg->WriteString(kTransferSection, QLatin1String(name), value);
        };
        const auto number = [reg](const char *name, qint32 value) {
            if (!reg->ValueExists(kTransferSection, QLatin1String(name)))
                reg->WriteInteger(kTransferSection, QLatin1String(name), value);
        };
        boolean("GenerateOutputEmpty", false);
        boolean("OutputTransferOn", false);
        boolean("InputTransferOn", false);
        text("SourceGUID", QString());
        text("DestinationGUID", QString());
        number("OutputTransferNumber", 0);
        text("OutputDateTime", QStringLiteral("2005.04.01 00:00:00"));
        text("OutputInterval", QStringLiteral("1440"));
        number("InputTransferNumber", 0);
        text("OutputDir", QString());
        text("OutputArchDir", QString());
        text("InputDir", QString());
        text("InputArchDir", QString());
        boolean("ExpImpWWatku", false);
        boolean("ImpMegaPromo", false);
        // Read after the defaults are in place, so a new station gets false and skips this part.
        // The tables are prepared before the extended vocabulary is switched on; if that
        // preparation throws, the vocabulary stays as it was.
        if (reg->ReadBool(kTransferSection, QStringLiteral("ImpMegaPromo"), false)) {
            PrepareMegaPromoTables();
            SetExtendedPromoVocabulary(true);
        }
        return true;
    } catch (const std::exception &) {
        return false;
    }
}

} // namespace vask::devices
