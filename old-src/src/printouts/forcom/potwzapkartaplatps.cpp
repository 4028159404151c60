/*
 * Fills the card-payment confirmation templates from one record. The print source keeps a copy of
 * the record, and the printing engine asks it by number for the text of a field or whether to
 * leave out a block. Both answers come from free functions that depend on their arguments alone,
 * which lets them be called without a printer. The three templates differ in their layout files
 * and share the source class.
 */
#include "printouts/forcom/potwzapkartaplatps.h"

#include "tills/eprzesmk.h"
#include "core/ui/numericeditlogic.h"
#include "core/util/textfilelines.h"
#include "print/printpaths.h"
#include "print/printtemp.h"
#include "print/templatetokens.h"

#include <QRegularExpression>

#include <mutex>

namespace vask::printouts {

using devices::TPSPotwZapKartaPlat;
using devices::TPTPotwSprzed_InfoTyp;

namespace {

const QString kBuiltIn = QStringLiteral(":/vask/templates/");

QString whole(qint64 n)
{
    return numtext::formatCurrency(Currency::fromInt(n), QStringLiteral(",0"));
}

// True for a text of digits above zero, with blanks around it and a leading plus allowed. The
// limit of 18 digits keeps the number within qint64, so the conversion cannot overflow.
bool positiveWholeNumber(const QString &s)
{
    static const QRegularExpression re(QStringLiteral("^\\s*\\+?[0-9]{1,18}\\s*$"));
    return re.match(s).hasMatch() && s.trimmed().toLongLong() > 0;
}

} // namespace

QString PotwZapKartaPlatField(const TPSPotwZapKartaPlat &r, int number, const QDate &today, const QString &agent)
{
    switch (number) {
    case 10: return r.Ajent.isEmpty() ? agent : r.Ajent;
    case 13:
        // An authorisation time from 2000 on is printed with its hour, as 2024.03.05 14:07. A
        // missing or earlier one is replaced by today's date in the compact form 20240305.
        return r.DataAutoryzacji.isValid() && r.DataAutoryzacji.date() >= QDate(2000, 1, 1)
                   ? r.DataAutoryzacji.toString(QStringLiteral("yyyy.MM.dd HH:mm"))
                   : today.toString(QStringLiteral("yyyyMMdd"));
    // No number yet gives an empty text rather than a printed 0; block 800 is left out on the same
    // condition.
    case 15: return r.NrKolejnyWydruku > 0 ? whole(r.NrKolejnyWydruku) : QString();
    case 20: return r.KasaNr;
    case 21: return r.KasjerNr;
    case 30: return whole(r.NrTransWsys);
    case 40: return r.kpTerminalID;
    case 41: return r.kpMerchantID;
    case 50: return r.kpNazwaKarty;
    case 60: return r.kpNrKarty;
    // Month 05 and year 27 give 05/27; the cut keeps the field at five characters at most.
    case 61: return (r.kpMiesWaznosci + QLatin1Char('/') + r.kpRokWaznosci).left(5);
    case 70: return QLatin1Char('(') + r.QZX_AuthCodeSource + QStringLiteral(") ") + r.kpKodAutoryzacji;
    case 80: return numtext::formatCurrency(r.Kwota, QStringLiteral(",0.00")) + QStringLiteral(" PLN");
    case 90: return r.HostMsg;
    case 100: return r.QZX_TicketTrNumber;
    case 110: return r.QZX_EncryptedPANnumber;
    case 120: return r.QZX_EMV_AppIdentifier_AID;
    case 130: return r.QZX_AuthMsgNo;
    case 140: return r.QZX_EMVcardTransCount_ACT;
    case 150: return r.QZX_EMVtranCryptogram_TC;
    default: return QString();
    }
}

// True leaves the block out, so each case is the reverse of the condition for printing it. Block 0
// is never printed, and a number not listed is always printed, so fixed parts of a layout need no
// case here.
bool PotwZapKartaPlatSkipBlock(const TPSPotwZapKartaPlat &r, int block)
{
    const TPTPotwSprzed_InfoTyp i = r.InfoNapis;
    switch (block) {
    case 0: return true;
    case 100: return !r.kpPinBylWymagany;
    case 200: return !r.AutoryzacjaReczna;
    // This block and 400, 900, 1000, 2100, 2200 and 2300 each wait for a different value of
    // InfoNapis, so at most one of these notices appears.
    case 300: return i != TPTPotwSprzed_InfoTyp::ptpsit_TrAnulowana;
    case 400: return i != TPTPotwSprzed_InfoTyp::ptpsit_Odmowa;
    case 500: return r.HostMsg.isEmpty();
    case 600: return r.NrTransWsys <= 0;
    case 700: return r.QZX_TicketTrNumber.isEmpty();
    case 800: return r.NrKolejnyWydruku <= 0;
    case 900: return i != TPTPotwSprzed_InfoTyp::ptpsit_Rezygnacja;
    case 1000: return i != TPTPotwSprzed_InfoTyp::ptpsit_TrOdrzucona;
    // The code must be a number above zero: 012345 prints the block, while A12345, 000000 and an
    // empty code leave it out.
    case 1100: return !positiveWholeNumber(r.kpKodAutoryzacji);
    case 2100: return i != TPTPotwSprzed_InfoTyp::ptpsit_none;
    case 2200: return i != TPTPotwSprzed_InfoTyp::ptpsit_KartaNiewazna;
    case 2300: return i != TPTPotwSprzed_InfoTyp::ptpsit_zlyNumerPIN;
    case 2400: return !r.QZX_RachunekDlaKlienta;
    case 2500: return r.QZX_EMVcardTransCount_ACT.isEmpty();
    case 2600: return r.QZX_EMVtranCryptogram_TC.isEmpty();
    default: return false;
    }
}

bool TPotwZapKartaPlatPrintSource::SetParams(void *record)
{
    if (!record)
        return false;
    // The pointer carries no type, so the caller must pass a TPSPotwZapKartaPlat. It is copied,
    // and the caller's record need not outlive this call.
    m_rec = *static_cast<const TPSPotwZapKartaPlat *>(record);
    return true;
}

void TPotwZapKartaPlatPrintSource::GetField(TFieldToken &token)
{
    QString agent;
    // The agent's text is fetched just for field 10, when the record has none of its own and a
    // provider is set; without a provider the field stays empty.
    if (token.Number() == 10 && m_rec.Ajent.isEmpty() && cash::TekstyWydrukow().DaneAjenta)
        agent = cash::TekstyWydrukow().DaneAjenta();
    token.SetString(PotwZapKartaPlatField(m_rec, token.Number(), QDate::currentDate(), agent));
}

bool TPotwZapKartaPlatPrintSource::SkipBlock(const TBlockToken &token)
{
    return PotwZapKartaPlatSkipBlock(m_rec, token.Number());
}

namespace {

TPrintTempFunc templateOf(const QString &name)
{
    // The name is captured by value, because the registered function is called long after
    // templateOf has returned.
    return [name](quint16 id, const TPrintTempContext &c, TPrintSource *&s, TTextFileLines *&image,
                  TTemplateTokens *&tokens) -> quint16 {
        // The source comes first, since the tokens are built on it.
        s = new TPotwZapKartaPlatPrintSource(id, c.Printer);
        image = new TTextFileLines(PTFileOrBuiltIn(name + QStringLiteral(".IMA"), kBuiltIn));
        tokens = new TTemplateTokens(s, PTFileOrBuiltIn(name + QStringLiteral(".TOK"), kBuiltIn));
        return 0;
    };
}

} // namespace

void RegisterPotwZapKartaPlatTemplates()
{
    static std::once_flag once;
    // Both the module's startup and the printing itself call this function; whichever comes first
    // registers, and later calls do nothing, even from another thread.
    std::call_once(once, [] {
        RegisterPrintTemp(devices::WydrukPotwZapKartaPlat, templateOf(QStringLiteral("PotwZapKartaPlat")));
        RegisterPrintTemp(devices::WydrukQZXPotwZapKartaPlat, templateOf(QStringLiteral("QZXPotwZapKartaPlat")));
        RegisterPrintTemp(devices::WydrukQZXPotwZapKartaPlatF, templateOf(QStringLiteral("QZXPotwZapKartaPlatF")));
    });
}

} // namespace vask::printouts
