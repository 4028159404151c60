/*
 * Turns sales documents into PDF files and mails them over SMTP. CreatePDFFromQuery reads a
 * document row and hands it to ZapiszPlik, which picks a file prefix and a print template and has
 * makeOnePdf print to a temporary .prn file and convert that to PDF. WyslijPlik reloads the
 * settings with InitUstawienia, lets BuildMessage compose the mail and passes it to
 * net::WyslijSmtp. The settings live in the object's fields, so a direct caller of BuildMessage
 * must run InitUstawienia first. Most failures are raised as exceptions, but an error text
 * returned by the mail transport becomes the result 1.
 */
#include "invoicing/pdfsupport.h"

#include "core/log/debugut.h"
#include "core/profiles/secretcipher.h"
#include "core/settings/regaccess.h"
#include "core/util/codepages.h"
#include "platform/installpaths.h"
#include "print/txtprndocument.h"
#include "print/vorbenk.h"
#include "sales/dokrozchdruk.h"
#include "sales/parfak.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>

#include "net/smtpsender.h"

namespace vask::invoicing {

namespace {

const QString kLog = QStringLiteral("e-Dokument_.log");
constexpr int kLogDays = 21;
const QString kDirSection = QStringLiteral("Sprzedaz\\DokElektroniczne");
const QString kMailSection = QStringLiteral("Sprzedaz\\DokElektroniczne\\Email");

void log(const QString &text)
{
    WriteLogDays(kLog, text, kLogDays);
}

// Gives a folder path with one slash at its end, so callers can append a file name directly. The
// path is mapped first because the loop strips forward slashes only; a mapped "/tmp//" becomes
// "/tmp/".
QString withSlash(QString dir)
{
    dir = platform::mapWindowsPath(dir);
    while (dir.endsWith(QLatin1Char('/')) && dir.size() > 1)
        dir.chop(1);
    return dir + QLatin1Char('/');
}

// A CR or LF inside a header value would end that header and start another line, so the mail
// methods refuse such text instead of cleaning it.
bool hasLineBreak(const QString &s)
{
    return s.contains(QLatin1Char('\r')) || s.contains(QLatin1Char('\n'));
}

// Makes a MIME encoded word, which keeps Polish letters out of the raw header: "Faktura" gives
// "=?Windows-1250?B?RmFrdHVyYQ==?=". The charset label must match the code page used for the
// bytes.
QByteArray bEncoded(const QString &text)
{
    const QByteArray bytes = encodeCodePage(text, CodePage::Windows1250);
    return "=?Windows-1250?B?" + bytes.toBase64() + "?=";
}

// BuildMessage reads this literal as UTF-8 and encodes it to Windows-1250 together with the
// message. The charset in the meta tag must therefore agree with that encoding and with the
// Content-Type of the part. The body element is left open; BuildMessage appends the closing tags.
const char kHtmlHead[] =
    "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01 Transitional//EN\" \"http://www.w3.org/TR/html4/loose.dtd\">\r\n"
    "<html><head>\r\n"
    "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1250\">\r\n"
    "<title>Zamówienie</title>\r\n"
    "<style type=\"text/css\">\r\n"
    "body { font-family: Tahoma, Verdana, Geneva, Kalimati, sans-serif; color: #000000; background-color: #FFFFFF; font-size: 10pt; }\r\n"
    "tr.tblodd { background-color: rgb(200,200,200); }\r\n"
    "tr.tbleven { background-color: rgb(240,240,240); }\r\n"
    "tr.tblheader { text-align: center; font-weight: bold; color: #FFFFFF; background-color: rgb(85,85,85); height: 20px; }\r\n"
    "</style>\r\n"
    "</head>\r\n"
    "<body>\r\n";

} // namespace

// Keys are replaced one after another in the map's sort order, each over the result so far, so an
// unescaped value that contains a later key is itself expanded. Escaped values cannot do this with
// keys in angle brackets, because their brackets are turned into entities. The closing bracket in
// a key keeps Wlasciciel from matching the start of WlascicielAdres.
QString FillPdfPlaceholders(QString text, const QMap<QString, QString> &values, bool escapeHtml)
{
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        const QString value = escapeHtml ? it.value().toHtmlEscaped() : it.value();
        text.replace(it.key(), value, Qt::CaseInsensitive);
    }
    return text;
}

// Every kind listed here has a branch in ZapiszPlik. That switch also handles 5 and 44, which this
// test rejects, so a new kind needs a decision in both places.
bool CzyDokumentDoPDF(int typDok)
{
    static const QList<int> kinds = {1, 3, 4, 10, 13, 18, 29, 30, 59, 65};
    return kinds.contains(typDok);
}

TPDFsupport::TPDFsupport(TRegAccess *global, TRegAccess *workstation) : m_global(global), m_workstation(workstation)
{
}

// The fallback is looked up on each call, not in the constructor. It can still give null, so
// callers test the result.
TRegAccess *TPDFsupport::global() const
{
    return m_global ? m_global : GlobalRegAccess();
}

TRegAccess *TPDFsupport::workstation() const
{
    return m_workstation ? m_workstation : LocalRegAccess();
}

// Works in three steps whose order matters: build the defaults, write those that are missing from
// the store, then read everything back. Stored values thus win over defaults. It may be called
// repeatedly, and WyslijPlik does so before each mail, overwriting whatever a caller put in the
// Send and SMTP fields.
void TPDFsupport::InitUstawienia()
{
    TRegAccess *reg = global();
    if (!reg)
        throw std::runtime_error("TPDFsupport: no settings");
    const QString ajent = QStringLiteral("Ajent");
    Wlasciciel = reg->ReadString(ajent, QStringLiteral("Nazwa"), QStringLiteral("Niepoprawna nazwa kontrahenta")).trimmed();
    WlascicielAdres =
        reg->ReadString(ajent, QStringLiteral("Adres"), QStringLiteral("Niepoprawny adres kontrahenta")).trimmed();
    // The owner's address serves as the default sales point. It is stored only when POS is
    // missing, so a later change of the address does not alter a POS value already saved.
    DefPOS = WlascicielAdres;
    DefSubject = QStringLiteral("Wystawiono e-Dokument <DokumentNumer>...");
    DefMessage = QStringLiteral("<i><font color=\"red\" size=\"5\"><Wlasciciel><br /></font></i>W załączniku znajduje "
                                "się dokument <b><DokumentNumer></b> z dnia <DokumentData> za dokonane zakupy w "
                                "punkcie<br /><b><POS></b><br /><br /><WebPortal>");
    DefFromName = QStringLiteral("Komunikaty Velox IT");
    DefAddress = QString();
    DefWebPortal = QStringLiteral("Jeżeli nie spodziewasz się tego typu wiadomości to prosimy o kontakt w celu "
                                  "wyjaśnienia.<br /><br />Pozdrawiamy,<br />Zespół <Wlasciciel>");

    // Tests whether the value is present, not whether it has content, so a setting that was
    // deliberately emptied is not filled again.
    auto ensure = [reg](const QString &section, const QString &ident, const QString &value) {
        if (!reg->ValueExists(section, ident))
            reg->WriteString(section, ident, value);
    };
    ensure(kDirSection, QStringLiteral("Sciezka"), QStringLiteral("C:\\vask\\de\\"));
    ensure(kMailSection, QStringLiteral("FromName"), DefFromName);
    ensure(kMailSection, QStringLiteral("EmailAddress"), DefAddress);
    ensure(kMailSection, QStringLiteral("WebPortal"), DefWebPortal);
    ensure(kMailSection, QStringLiteral("POS"), DefPOS);
    ensure(kMailSection, QStringLiteral("DefaultSubject"), DefSubject);
    ensure(kMailSection, QStringLiteral("DefaultMessage"), DefMessage);
    ensure(kMailSection, QStringLiteral("SMTPServerAddress"), QString());
    ensure(kMailSection, QStringLiteral("SMTPServerPassword"), QString());
    ensure(kMailSection, QStringLiteral("SMTPServerHost"), QString());
    if (!reg->ValueExists(kMailSection, QStringLiteral("SMTPServerPort")))
        reg->WriteInteger(kMailSection, QStringLiteral("SMTPServerPort"), 587);
    if (!reg->ValueExists(kMailSection, QStringLiteral("SMTPServerUseSSL")))
        reg->WriteBool(kMailSection, QStringLiteral("SMTPServerUseSSL"), false);
    ensure(kMailSection, QStringLiteral("SMTPServerInfo"),
           QStringLiteral("Domyślny port dla połączenia: 587. Połączenie SSL: 465"));
    if (!reg->ValueExists(kMailSection, QStringLiteral("SMTPAllowPlainAuth")))
        reg->WriteBool(kMailSection, QStringLiteral("SMTPAllowPlainAuth"), false);

    DefPDFDir = reg->ReadString(kDirSection, QStringLiteral("Sciezka"), QStringLiteral("C:\\vask\\de\\")).trimmed().toUpper();
    auto read = [reg](const QString &ident, const QString &def) {
        return reg->ReadString(kMailSection, ident, def).trimmed();
    };
    SendFromName = read(QStringLiteral("FromName"), DefFromName);
    SendAddress = read(QStringLiteral("EmailAddress"), DefAddress);
    SendWebPortal = read(QStringLiteral("WebPortal"), DefWebPortal);
    SendPOS = read(QStringLiteral("POS"), DefPOS);
    SendDefSubject = read(QStringLiteral("DefaultSubject"), DefSubject);
    SendDefMessage = read(QStringLiteral("DefaultMessage"), DefMessage);
    SMTPServerAddress = read(QStringLiteral("SMTPServerAddress"), QString());
    SMTPServerHost = read(QStringLiteral("SMTPServerHost"), QString());
    SMTPServerInfo = read(QStringLiteral("SMTPServerInfo"), QString());
    SMTPServerPort = reg->ReadInteger(kMailSection, QStringLiteral("SMTPServerPort"), 587);
    SMTPServerUseSSL = reg->ReadBool(kMailSection, QStringLiteral("SMTPServerUseSSL"), false);
    SMTPAllowPlainAuth = reg->ReadBool(kMailSection, QStringLiteral("SMTPAllowPlainAuth"), false);

    const QString stored = reg->ReadString(kMailSection, QStringLiteral("SMTPServerPassword"), QString());
    // Cleared first because the object may be reused: without this, a password from an earlier
    // load would survive when the stored one is empty or unreadable.
    SMTPServerPassword.clear();
    if (!stored.isEmpty()) {
        // An empty result is taken to mean that the value is not in the enciphered form, which
        // leads to the Base64 attempt below.
        const QString plain = DeSzyfr(stored);
        if (!plain.isEmpty()) {
            SMTPServerPassword = plain.trimmed();
        } else {
            // A value of the older form: Base64 of the password; stored enciphered from now on.
            const auto decoded = QByteArray::fromBase64Encoding(stored.trimmed().toLatin1(),
                                                                QByteArray::AbortOnBase64DecodingErrors);
            // Strict decoding rejects text that is not Base64. In that case the password stays
            // empty and the stored value is left untouched.
            if (decoded) {
                SMTPServerPassword = QString::fromUtf8(*decoded).trimmed();
                ZapiszHasloSMTP(SMTPServerPassword);
            }
        }
    }
}

// An empty password clears the stored one. If enciphering gives nothing for a real password, it
// throws before writing, so the earlier value survives and no plain text is stored. Without
// settings it returns silently. The SMTPServerPassword field is not changed here.
void TPDFsupport::ZapiszHasloSMTP(const QString &password)
{
    TRegAccess *reg = global();
    if (!reg)
        return;
    const QString sealed = password.isEmpty() ? QString() : Szyfr(password);
    if (!password.isEmpty() && sealed.isEmpty())
        throw std::runtime_error("TPDFsupport: the password cannot be enciphered");
    reg->WriteString(kMailSection, QStringLiteral("SMTPServerPassword"), sealed);
}

// Joins the document's date with the current time and a random part. For folder /tmp, prefix FV,
// number "12/03 A" and 5 March 2024, the name could be /tmp/FV_12_03_A_20240305_141503_00A1FF.pdf.
// The prefix comes without its underscore, unlike the ones ZapiszPlik uses. It only builds the
// path: no folder is created and no existing file is looked for.
QString TPDFsupport::BuildPdfFilePath(const QString &DestDir, const QString &FileTypePrefix, const QDateTime &DocDate,
                                      const QString &NrDok)
{
    QString number = NrDok;
    number.replace(QLatin1Char('/'), QLatin1Char('_'))
        .replace(QLatin1Char('\\'), QLatin1Char('_'))
        .replace(QLatin1Char(' '), QLatin1Char('_'));
    // The upper bound is exclusive, so the largest value is 16777215, or FFFFFF, and always fits
    // the six padded hex digits.
    const quint32 random = QRandomGenerator::global()->bounded(16777216u);
    return withSlash(DestDir) + FileTypePrefix + QLatin1Char('_') + number + QLatin1Char('_') +
           DocDate.toString(QStringLiteral("yyyyMMdd")) + QLatin1Char('_') +
           QDateTime::currentDateTime().toString(QStringLiteral("HHmmss")) + QLatin1Char('_') +
           QStringLiteral("%1").arg(random, 6, 16, QLatin1Char('0')).toUpper() + QStringLiteral(".pdf");
}

// Prints one template to a .prn file, converts it and returns the PDF's path, or throws. The parts
// are joined as given, so folder must end with a slash, prefix with an underscore, and number must
// contain no path separators; ZapiszPlik prepares all three.
QString TPDFsupport::makeOnePdf(const QString &folder, const QString &prefix, const QString &number, int templateId,
                                int dokId, int wystawca)
{
    QString pdf, prn;
    // Draws a fresh random name, at most eleven times, until neither the PDF nor its temporary
    // file exists. Both are checked because they share the stem.
    for (int draw = 0; draw < 11; ++draw) {
        auto *rng = QRandomGenerator::global();
        const QString stem = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd_HHmmss")) +
                             QLatin1Char('_') + QString::number(rng->bounded(4095), 16) +
                             QString::number(rng->bounded(4095), 16);
        pdf = folder + prefix + number + QLatin1Char('_') + stem + QStringLiteral(".pdf");
        prn = folder + prefix + number + QLatin1Char('_') + stem + QStringLiteral("_Temp.prn");
        if (!QFileInfo::exists(pdf) && !QFileInfo::exists(prn))
            break;
    }
    TTemplatePrinter *printer = TemplatePrinter();
    if (!printer)
        throw std::runtime_error("TPDFsupport: no template printer");
    // Each template reads the record its printout takes: 188 its receipts'
    // record, the short-record templates the document and its table set, the
    // rest the issue-document parameters.
    sales::TPTDRozchParams dokument;
    dokument.DokID = dokId;
    dokument.Wlasciciel = qint16(wystawca);
    sales::TDokRozchShortRec krotki{dokId, qint16(wystawca)};
    sales::TParametryParFak paragony;
    paragony.ID = dokId;
    // The printer receives an untyped pointer, so nothing checks that the record fits the
    // template; a new template must be matched to its structure here. All three records are locals
    // of this method, so the chosen one stays valid during the print call.
    void *record = &dokument;
    if (templateId == sales::WydrukParFak)
        record = &paragony;
    else if (sales::CzyWzorzecKrotki(quint16(templateId)))
        record = &krotki;
    QString fileName = prn;
    const int result = printer->PrintToFile(quint16(templateId), record, fileName, QString());
    if (result != 0) {
        // A failed print may leave a partial file, so it is removed before the exception.
        QFile::remove(fileName);
        throw std::runtime_error(
            WithPrintReason(QStringLiteral("Błąd wydruku szablonu %1 (%2)").arg(templateId).arg(result), printer)
                .toStdString());
    }
    const bool ok = PDFNoWindow(fileName, pdf);
    // Removed before the result is tested, so the temporary printout goes away whether or not the
    // conversion worked.
    QFile::remove(fileName);
    if (!ok)
        throw std::runtime_error(QStringLiteral("Błąd zapisu PDF: %1").arg(pdf).toStdString());
    return pdf;
}

// Chooses prefix and template from TypDok and returns the paths of the files made. A kind without
// a branch gives an empty list, not an error, though the target folder has been created by then.
QStringList TPDFsupport::ZapiszPlik(int aDokID, const QString &NrDok, const QString &aTypTransakcji,
                                    int /*aStanDokumentu2*/, int aStanDokumentu, int DotyczyTypDok,
                                    bool DodajZalacznik, bool CzasNazwaKatalogu, const QString & /*TempDir*/,
                                    const QString &Destination, const QString &aUzytkownik, int TypDok,
                                    int aWystawca)
{
    QStringList files;
    QString dest = withSlash(Destination);
    QDir().mkpath(dest);
    // Separators in the number would be read as folders: "12/03" becomes "12_03". Spaces are kept
    // here, while BuildPdfFilePath replaces them.
    QString number = NrDok;
    number.replace(QLatin1Char('/'), QLatin1Char('_')).replace(QLatin1Char('\\'), QLatin1Char('_'));
    // Adds a subfolder for the current month, not the document's: in March 2024 it is 2024_03/.
    // The closing slash is needed because file names are appended directly.
    if (CzasNazwaKatalogu) {
        const QDate today = QDate::currentDate();
        dest += QStringLiteral("%1_%2/").arg(today.year()).arg(today.month(), 2, 10, QLatin1Char('0'));
        QDir().mkpath(dest);
    }
    // Only kinds 1, 3 and 4 have separate templates for a user name containing TERMINAL; the
    // others ignore this flag.
    const bool terminal = aUzytkownik.contains(QStringLiteral("TERMINAL"), Qt::CaseInsensitive);
    QString prefix;
    int templateId = 0;
    switch (TypDok) {
    case 1: prefix = QStringLiteral("FV_"); templateId = terminal ? 36 : 4; break;
    case 3: prefix = QStringLiteral("WZ_"); templateId = terminal ? 37 : 5; break;
    case 4: prefix = QStringLiteral("RW_"); templateId = terminal ? 38 : 6; break;
    case 5: prefix = QStringLiteral("PZ_"); templateId = 34; break;
    // 4194304 is bit 22, so this tests one flag and ignores the rest of the state: with it set
    // template 204 is used, otherwise 42.
    case 10: prefix = QStringLiteral("FVK_"); templateId = (aStanDokumentu & 4194304) ? 204 : 42; break;
    case 13: prefix = QStringLiteral("NK_"); templateId = 43; break;
    case 18:
        prefix = aTypTransakcji == QLatin1String("IW") ? QStringLiteral("MM-_") : QStringLiteral("RN_");
        templateId = 6;
        break;
    case 29: prefix = QStringLiteral("WZK_"); templateId = 5; break;
    case 30: prefix = QStringLiteral("RWK_"); templateId = 130; break;
    case 44: prefix = QStringLiteral("PZS_"); templateId = 148; break;
    case 59: prefix = QStringLiteral("FVP_"); templateId = 4; break;
    case 65: prefix = QStringLiteral("FVA_"); templateId = 42; break;
    default: return files;
    }
    files << makeOnePdf(dest, prefix, number, templateId, aDokID, aWystawca);
    // The conditions are checked again here, so asking for the attachment has no effect on other
    // kinds. Kind 1 referring to kind 3 adds template 46; referring to kind 12 adds 188, for which
    // makeOnePdf switches to the receipts' record.
    if (DodajZalacznik && TypDok == 1 && (DotyczyTypDok == 3 || DotyczyTypDok == 12)) {
        templateId = DotyczyTypDok == 3 ? 46 : 188;
        files << makeOnePdf(dest, prefix + QStringLiteral("Zestawienie_"), number, templateId, aDokID, aWystawca);
    }
    return files;
}

// There are two fallbacks: a missing TmpPath gives the built-in Windows folder, while no settings
// at all or a blank value gives the system's temporary folder.
QString TPDFsupport::PdfTempDir() const
{
    TRegAccess *reg = workstation();
    QString dir = reg ? reg->ReadString(QStringLiteral("Siec"), QStringLiteral("TmpPath"), QStringLiteral("c:\\Vask\\tmp"))
                      : QString();
    if (dir.trimmed().isEmpty())
        return withSlash(QDir::tempPath());
    return withSlash(dir.trimmed());
}

// An empty destination means the temporary folder. The output list is replaced, not extended, and
// a row without TypDok yields kind 0 and so an empty list.
void TPDFsupport::CreatePDFFromQuery(const QSqlRecord &ASourceQuery, int ID, const QString &ADestinationDir,
                                     QStringList &ADestinationSavedFiles)
{
    const QString dir = ADestinationDir.isEmpty() ? PdfTempDir() : ADestinationDir;
    auto intField = [&](const char *name) {
        const int i = ASourceQuery.indexOf(QLatin1String(name));
        return i < 0 ? 0 : ASourceQuery.value(i).toInt();
    };
    const int i = ASourceQuery.indexOf(QLatin1String("TypTransakcji"));
    const QString typTransakcji = i < 0 ? QString() : ASourceQuery.value(i).toString();
    const int dotyczy = intField("DotyczyTypDok");
    const int stan = intField("StanDokumentu");
    const int stan2 = intField("StanDokumentu2");
    const int typDok = intField("TypDok");
    const QString nrDok = ASourceQuery.value(QStringLiteral("NrDok")).toString();
    // Bit 0 of StanDokumentu suppresses the attachment: a state of 4 allows it, 5 does not.
    const bool attachment = typDok == 1 && (dotyczy == 3 || dotyczy == 12) && !(stan & 1);
    // The empty user name means that terminal templates are not chosen on this path, and the false
    // before the folders leaves out the monthly subfolder.
    ADestinationSavedFiles = ZapiszPlik(ID, nrDok, typTransakcji, stan2, stan, dotyczy, attachment, false, dir, dir,
                                        QString(), typDok, 0);
}

bool TPDFsupport::CzyDokumentDoPDF(const QSqlRecord &query)
{
    // The namespace is required: inside the class the plain name finds only the member taking a
    // record. A missing field converts to 0, which is not in the list.
    return invoicing::CzyDokumentDoPDF(query.value(QStringLiteral("TypDok")).toInt());
}

void TPDFsupport::MessagesendInitializeISO(QChar &VHeaderEncoding, QString &VCharSet)
{
    net::MessagesendInitializeISO(VHeaderEncoding, VCharSet);
}

// Fills the templates, then writes headers, the HTML part and one part per file. It changes no
// fields, and throws ESmtpError when the subject or sender would break a header line.
QByteArray TPDFsupport::BuildMessage(const QString &NrDok, const QDateTime &DataWyst, const QStringList &recipients,
                                     const QStringList &files, QString *subjectOut) const
{
    QMap<QString, QString> values;
    values.insert(QStringLiteral("<Wlasciciel>"), Wlasciciel);
    values.insert(QStringLiteral("<WlascicielAdres>"), WlascicielAdres);
    values.insert(QStringLiteral("<DokumentData>"), DataWyst.toString(QStringLiteral("yyyy-MM-dd")));
    values.insert(QStringLiteral("<DokumentNumer>"), NrDok);
    // The templates are HTML written by the station; only the values put into them are escaped.
    QString webPortal, pos;
    // These flags stage the filling. The portal text is filled first and cannot contain itself,
    // the sales point may then use the portal text, and the message and subject may use both.
    // Finished texts are inserted without another escape, since their values were escaped already
    // and would otherwise be escaped twice.
    bool havePortal = false, havePos = false;
    auto fill = [&](const QString &text, bool escape) {
        QString t = FillPdfPlaceholders(text, values, escape);
        if (havePos)
            t.replace(QStringLiteral("<POS>"), pos, Qt::CaseInsensitive);
        if (havePortal)
            t.replace(QStringLiteral("<WebPortal>"), webPortal, Qt::CaseInsensitive);
        return t;
    };
    webPortal = fill(SendWebPortal, true);
    havePortal = true;
    pos = fill(SendPOS, true);
    havePos = true;
    const QString message = fill(SendDefMessage, true);
    // A header is not HTML, so the document values go in unescaped. The line break test must
    // follow the filling, because a value such as the document number could bring one in.
    const QString subject = fill(SendDefSubject, false);
    if (hasLineBreak(subject))
        throw ESmtpError("Temat wiadomości zawiera znak końca wiersza");
    if (hasLineBreak(SendFromName) || hasLineBreak(SendAddress))
        throw ESmtpError("Adres nadawcy zawiera znak końca wiersza");
    if (subjectOut)
        *subjectOut = subject;

    // The separator must not occur inside a part. Its 64 random bits make a clash with the HTML
    // unlikely, and the underscores cannot appear in Base64 data.
    const QByteArray boundary = "=_vask_" + QByteArray::number(QRandomGenerator::global()->generate64(), 16);
    QByteArray out;
    out += "Date: " + QDateTime::currentDateTime().toString(Qt::RFC2822Date).toLatin1() + "\r\n";
    out += "From: " + bEncoded(SendFromName) + " <" + SendAddress.toUtf8() + ">\r\n";
    out += "To: " + recipients.join(QStringLiteral(", ")).toUtf8() + "\r\n";
    out += "Subject: " + bEncoded(subject) + "\r\n";
    out += "MIME-Version: 1.0\r\n";
    out += "Content-Type: multipart/mixed; boundary=\"" + boundary + "\"\r\n\r\n";
    out += "--" + boundary + "\r\n";
    out += "Content-Type: text/html; charset=\"Windows-1250\"\r\nContent-Transfer-Encoding: 8bit\r\n\r\n";
    // The closing tags complete the head before encoding. Line ends are then reduced to LF, with
    // CRLF taken first so that it does not count as two breaks, and finally expanded to CRLF.
    QByteArray body = encodeCodePage(QString::fromUtf8(kHtmlHead) + message + QStringLiteral("</body></html>"),
                                     CodePage::Windows1250);
    // Bare line ends would break the 8bit part on the wire.
    body.replace("\r\n", "\n").replace("\r", "\n").replace("\n", "\r\n");
    out += body + "\r\n";
    for (const QString &file : files) {
        QFile f(file);
        // A file that cannot be opened is logged and left out; the mail still goes with the rest.
        if (!f.open(QIODevice::ReadOnly)) {
            log(QStringLiteral("Attachment not exists"));
            continue;
        }
        const QString name = QFileInfo(file).fileName();
        out += "--" + boundary + "\r\n";
        out += "Content-Type: application/pdf; name=\"" + bEncoded(name) + "\"\r\n";
        out += "Content-Transfer-Encoding: base64\r\n";
        out += "Content-Disposition: attachment; filename=\"" + bEncoded(name) + "\"\r\n\r\n";
        const QByteArray data = f.readAll().toBase64();
        // MIME limits Base64 lines to 76 characters. The last piece may be shorter: 200 characters
        // give lines of 76, 76 and 48.
        for (qsizetype i = 0; i < data.size(); i += 76)
            out += data.mid(i, 76) + "\r\n";
        log(QStringLiteral("Attachment added: ") + name);
    }
    // The two hyphens after the boundary mark the end of the whole multipart body.
    out += "--" + boundary + "--\r\n";
    return out;
}

// Checks the input, builds the message and sends it. Missing files do not stop it, so a mail can
// go out with no attachment at all.
int TPDFsupport::WyslijPlik(const QString &NrDok, const QDateTime &DataWyst, const QString & /*KontrahentNazwa*/,
                            const QString & /*KontrahentNIP*/, const QString &KontrahentEmail,
                            const QStringList &ListaPlikow)
{
    log(QStringLiteral("Prepare for sending document: ") + NrDok);
    InitUstawienia();
    log(QStringLiteral("Server e-Mail: %1, Server Host: %2, Server Port: %3, Server SSL: %4")
            .arg(SendAddress, SMTPServerHost)
            .arg(SMTPServerPort)
            .arg(SMTPServerUseSSL ? QStringLiteral("True") : QStringLiteral("False")));
    log(QStringLiteral("User e-Mail: ") + KontrahentEmail);
    QStringList existing;
    for (const QString &file : ListaPlikow) {
        const bool exists = QFileInfo::exists(file);
        log(QStringLiteral("User AttachmentFile: %1 (Exists: %2)")
                .arg(file, exists ? QStringLiteral("True") : QStringLiteral("False")));
        if (exists)
            existing << file;
        else
            log(QStringLiteral("Attachment not exists"));
    }
    // Tested on the whole text before splitting, because trimming would quietly drop a line break
    // at the edge of an address.
    if (hasLineBreak(KontrahentEmail))
        throw ESmtpError("Adres odbiorcy zawiera znak końca wiersza");
    QStringList recipients;
    // Empty entries are dropped: "a, , b" gives two recipients.
    for (const QString &r : KontrahentEmail.split(QLatin1Char(','), Qt::SkipEmptyParts))
        if (!r.trimmed().isEmpty())
            recipients << r.trimmed();
    if (recipients.isEmpty())
        throw ESmtpError("Brak adresu odbiorcy");
    if (SMTPServerHost.isEmpty())
        throw ESmtpError("Brak serwera poczty");

    net::TSmtpWysylka w;
    w.Wiadomosc = BuildMessage(NrDok, DataWyst, recipients, existing);
    w.Host = SMTPServerHost;
    w.Port = SMTPServerPort;
    w.Tls = SMTPServerUseSSL;
    w.PlainAuth = SMTPAllowPlainAuth;
    // The login name comes from SMTPServerAddress and the sender from SendAddress; they are
    // separate settings and may differ.
    w.Uzytkownik = SMTPServerAddress;
    w.Haslo = SMTPServerPassword;
    w.Nadawca = SendAddress;
    w.Odbiorcy = recipients;
    log(QStringLiteral("Message sending"));
    QString error;
    // Failures arrive in two ways. An exception is logged and passed on, which skips the deletion
    // below and keeps the PDFs; a returned text only sets the result to 1.
    try {
        error = net::WyslijSmtp(w);
    } catch (const ESmtpError &e) {
        log(QStringLiteral("Error: ") + QString::fromUtf8(e.what()));
        log(QStringLiteral("Finalization"));
        throw;
    }
    log(QStringLiteral("Server Connected"));
    int result = 0;
    if (error.isEmpty()) {
        log(QStringLiteral("Message sent"));
    } else {
        log(QStringLiteral("Error: ") + error);
        result = 1;
    }
    // Reached for result 0 and for result 1, so a caller that wants to resend the same files after
    // a 1 must switch DeletePDFAfterSend off beforehand. InitUstawienia does not load this flag,
    // so the caller's choice holds.
    if (DeletePDFAfterSend)
        for (const QString &file : ListaPlikow)
            if (QFileInfo::exists(file))
                QFile::remove(file);
    log(QStringLiteral("Finalization"));
    return result;
}

} // namespace vask::invoicing
