/*
 * Runs the stock analysis and turns its result into a MIME message for the SMTP sender. DoIt fixes
 * the time and fills m_wynik first; the title, the page, the attachment's name and the Date header
 * are all drawn from these two, so they belong after a DoIt. wyslij then checks the settings,
 * writes the export file and reads it back, assembles the message and logs how the sending ended.
 * A false result from it becomes the result of DoIt.
 */
#include "purchases/orders/mailzamowienia.h"

#include "admin/stationsettings.h"
#include "core/log/debugut.h"
#include "core/settings/regaccess.h"
#include "core/util/codepages.h"
#include "invoicing/elekdost.h"
#include "net/smtpsender.h"
#include "platform/installpaths.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>

namespace vask::purchases {

namespace {

const QString kSekcjaDostaw = QStringLiteral("Komunikaty\\InteligentneDostawy");
const QString kKomunikaty = QStringLiteral("Komunikaty");
const QString kLogMaila = QStringLiteral("mailZamowienia.log");

void logMaila(const QString &tekst)
{
    AppendLogLine(tekst, kLogMaila);
}

// Builds an encoded word for a mail header: the text as Windows-1250 bytes in base64. "Vask
// Raport" becomes =?Windows-1250?B?VmFzayBSYXBvcnQ=?=. Base64 holds no line breaks, so the text
// cannot end the header line early.
QByteArray slowoB(const QString &tekst)
{
    return "=?Windows-1250?B?" + encodeCodePage(tekst, CodePage::Windows1250).toBase64() + "?=";
}

// An 8bit part keeps its lines under SMTP's limit: a long one is broken
// after a tag (or at a blank), which HTML does not mind.
QByteArray zawin(const QByteArray &tresc)
{
    // SMTP allows 998 characters before the line end; 900 leaves a margin. The text arrives in a
    // single-byte code page, so even a cut at a fixed place cannot split a character.
    constexpr qsizetype kMaks = 900;
    QByteArray out;
    qsizetype poczatek = 0;
    while (tresc.size() - poczatek > kMaks) {
        const QByteArray kawalek = tresc.mid(poczatek, kMaks);
        qsizetype ciecie = kawalek.lastIndexOf('>');
        if (ciecie <= 0)
            ciecie = kawalek.lastIndexOf(' ');
        // The tag's end or the blank stays on the line it closes. With the last '>' at index 849
        // the line takes 850 bytes, and of 2000 bytes 1150 remain for the next pass. With neither
        // found the cut falls at 900, so each pass moves forward.
        const qsizetype dlugosc = ciecie > 0 ? ciecie + 1 : kMaks;
        out += tresc.mid(poczatek, dlugosc) + "\r\n";
        poczatek += dlugosc;
    }
    return out + tresc.mid(poczatek);
}

// Guards the sender's address, which goes into the From header unencoded, where a line break would
// start a new header.
bool maKoniecWiersza(const QString &s)
{
    return s.contains(QLatin1Char('\r')) || s.contains(QLatin1Char('\n'));
}

// The charset named here has to agree with the encoding and the part header used in wyslij.
// TrescHtml closes the body opened here.
const char kGlowaStrony[] =
    "<!DOCTYPE html PUBLIC \"-//W3C//DTD HTML 4.01 Transitional//EN\"><html><head><meta http-equiv=\"content-type\" "
    "content=\"text/html; charset=Windows-1250\"><title>Zamówienie</title><style type=\"text/css\">body {font-family: "
    "Tahoma, Verdana, Geneva, Kalimati, sans-serif;color: #000000;background-color: #FFFFFF;font-size: 12pt;}          "
    "      tr.tblodd {font-size: 12pt;background: rgb(200,200,200);}                tr.tbleven {font-size: 12pt;"
    "background: rgb(240,240,240);}                tr.tblheader {text-align: center;font-weight: bold;font-size: 12pt;"
    "height: 22px;color: white !important;background: rgb(85,85,85);}</style></head><body>";

// The attachment goes whatever becomes of the mail.
struct TUsunPlik
{
    // Empty means that no attachment was made, and then nothing is removed.
    QString plik;
    ~TUsunPlik()
    {
        if (!plik.isEmpty())
            QFile::remove(plik);
    }
};

} // namespace

TdmMailZamowienia::TdmMailZamowienia(TMailZamowieniaSrodowisko env) : m_env(std::move(env)) {}

void TdmMailZamowienia::MessagesendInitializeISO(QChar &VHeaderEncoding, QString &VCharSet)
{
    net::MessagesendInitializeISO(VHeaderEncoding, VCharSet);
}

bool TdmMailZamowienia::DoIt(bool sendMail, bool towaryTylkoZeStanem)
{
    // The clock is read once, so a run that passes midnight still has one date in its title, file
    // name and header.
    m_teraz = (m_env.Zegar ? *m_env.Zegar : systemClock()).now();
    TRegAccess &g = *m_env.Globalne;
    const TUstawieniaAnalizy u = CzytajUstawieniaAnalizy(g);
    // The proposal is an electronic delivery file for the supplier.
    if (!g.ReadBool(QStringLiteral("Dokumenty"), QStringLiteral("DostawaElektroniczna"), false))
        g.WriteBool(QStringLiteral("Dokumenty"), QStringLiteral("DostawaElektroniczna"), true);
    TAnalizaStanow analiza(m_env.Sesja, u, m_env.Zegar);
    // The analysis is done and kept in m_wynik without a mail too, for callers that read Wynik.
    m_wynik = analiza.Analizuj(towaryTylkoZeStanem);
    if (!sendMail)
        return true;
    return wyslij();
}

QString TdmMailZamowienia::Tytul() const
{
    const QString miasto = m_env.Globalne->ReadString(kKomunikaty, QStringLiteral("Miasto"), QString());
    return QStringLiteral("Inteligentne Dostawy z dnia ") + m_teraz.toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(", ")
           + m_teraz.toString(QStringLiteral("HH:mm")) + QStringLiteral(" dla lokalizacji ") + miasto;
}

QString TdmMailZamowienia::TrescHtml() const
{
    TRegAccess &g = *m_env.Globalne;
    const QString nazwa = g.ReadString(QStringLiteral("Ajent"), QStringLiteral("Nazwa"), QStringLiteral("Niepoprawna nazwa kontrahenta"));
    const QString adres = g.ReadString(QStringLiteral("Ajent"), QStringLiteral("Adres"), QStringLiteral("Niepoprawny adres kontrahenta"));
    QString h = QString::fromUtf8(kGlowaStrony);
    // The title and the operator's data are escaped here; the groups' tables below go in as they
    // are, because the analysis has already escaped their names.
    h += QStringLiteral("<i><b><font size=\"5\">") + Tytul().toHtmlEscaped() + QStringLiteral("</font><br /></b><font color=\"red\" size=\"5\">");
    if (!nazwa.isEmpty())
        h += nazwa.toHtmlEscaped() + QStringLiteral("<br />");
    if (!adres.isEmpty())
        h += adres.toHtmlEscaped();
    h += QStringLiteral("</font></i><br /><br />");
    // The order of the switches must follow GrupaAnalizy, since the same index picks the HTML and
    // the count. By default the articles to order are the one group shown.
    const char *const wlaczniki[4] = {"FuncZamawiane", "FuncBrakKoniecznosci", "FuncZalegajace", "FuncNiepotrzebna"};
    const bool domyslne[4] = {true, false, false, false};
    // A group's HTML comes with its table still open, so the closing tags are added here, and an
    // empty group must be skipped or they would close nothing.
    for (int i = 0; i < 4; ++i)
        if (g.ReadBool(kSekcjaDostaw, QString::fromLatin1(wlaczniki[i]), domyslne[i]) && !m_wynik.Html[i].isEmpty())
            h += m_wynik.Html[i] + QStringLiteral("</tbody></table><br />");
    // The summary counts groups that are switched off as well: 3, 10, 2 and 5 articles give 20
    // even when just the first table is shown.
    const int razem = m_wynik.Liczba[0] + m_wynik.Liczba[1] + m_wynik.Liczba[2] + m_wynik.Liczba[3];
    h += QStringLiteral("<font size=\"5\"><i><b>Podsumowanie...</b></i></font><br />");
    h += QStringLiteral("Łączna ilość analizowanych artykułów: %1<br />").arg(razem);
    h += QStringLiteral("Artykuły wymagające uzupełnienia: %1<br />").arg(m_wynik.Liczba[0]);
    h += QStringLiteral("Artykuły niewymagające uzupełnienia: %1<br />").arg(m_wynik.Liczba[1]);
    h += QStringLiteral("Artykuły zalegające na magazynie: %1<br />").arg(m_wynik.Liczba[2]);
    h += QStringLiteral("Artykuły niepotrzebne: %1<br />").arg(m_wynik.Liczba[3]);
    h += QStringLiteral("</body></html>");
    return h;
}

// The folder is looked up in the global scope, then in the workstation's when there is one, and
// last falls back to a fixed path. The result is mapped to the platform's own path.
QString TdmMailZamowienia::folderTymczasowy() const
{
    QString f = m_env.Globalne->ReadString(QStringLiteral("Siec"), QStringLiteral("TmpPath"), QString());
    if (f.isEmpty() && m_env.Stanowisko)
        f = m_env.Stanowisko->ReadString(QStringLiteral("Siec"), QStringLiteral("TmpPath"), QString());
    if (f.isEmpty())
        f = QStringLiteral("C:\\Vask\\tmp");
    return platform::mapWindowsPath(f);
}

bool TdmMailZamowienia::wyslij()
{
    TRegAccess &g = *m_env.Globalne;
    const QString nadawca = ReadMailSettings(g).sender.trimmed();
    const QString haslo = ReadMailPassword(g).trimmed();
    const QString serwer = g.ReadString(kKomunikaty, QStringLiteral("host_Nadawcy"), QString()).trimmed();
    // The deliveries' own recipients come first; the general mail recipients step in when that
    // list is empty.
    QString odbiorcy = g.ReadString(kSekcjaDostaw, QStringLiteral("mail_Odbiorcy"), QString()).toUpper().trimmed();
    if (odbiorcy.isEmpty())
        odbiorcy = ReadMailSettings(g).recipients.trimmed();
    // The missing settings are collected before giving up, so one log line names them all. The log
    // gets the setting's name, not its value.
    QStringList brak;
    if (nadawca.isEmpty())
        brak << QStringLiteral("mail_Nadawcy");
    if (haslo.isEmpty())
        brak << QStringLiteral("haslo_Nadawcy");
    if (serwer.isEmpty())
        brak << QStringLiteral("host_Nadawcy");
    if (odbiorcy.isEmpty())
        brak << QStringLiteral("mail_Odbiorcy");
    if (!brak.isEmpty()) {
        logMaila(QStringLiteral("Nie wysłano raportu: brak ustawień ") + brak.join(QStringLiteral(", ")));
        return false;
    }
    const QStringList adresy = SplitMailAddresses(odbiorcy);
    // A recipients text that is not empty can still yield no address, so the split list is checked
    // as well.
    if (maKoniecWiersza(nadawca) || adresy.isEmpty()) {
        logMaila(QStringLiteral("Nie wysłano raportu: niepoprawny adres nadawcy lub odbiorcy"));
        return false;
    }

    // The proposal in the export layout, written only for the owner.
    TUsunPlik zalacznik;
    QByteArray csv;
    const QString nazwaPliku = QStringLiteral("Zamowienie_") + m_teraz.toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(".csv");
    // With nothing to order there is no file and no attachment, but the report still goes out.
    if (!m_wynik.LinieEksportu.isEmpty()) {
        TElekDostEksport eksport(&g, m_teraz);
        QStringList linie;
        QString folderEksportu;
        eksport.ElektronicznaDostawa_Export(m_wynik.LinieEksportu, linie, folderEksportu);
        const QString folder = folderTymczasowy();
        QDir().mkpath(folder);
        // The guard gets the path before the write, so a file left half-written by a failed save
        // is removed too.
        zalacznik.plik = QDir(folder).filePath(nazwaPliku);
        QString blad;
        if (!TElekDostEksport::ZapiszPlikEksportu(zalacznik.plik, linie, &blad)) {
            logMaila(QStringLiteral("Nie wysłano raportu: zapis załącznika - ") + blad);
            return false;
        }
        QFile::setPermissions(zalacznik.plik, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        // The attachment is taken back from the disk, so it carries exactly the bytes the export
        // writer produced, its encoding and line ends included.
        QFile f(zalacznik.plik);
        if (!f.open(QIODevice::ReadOnly)) {
            logMaila(QStringLiteral("Nie wysłano raportu: odczyt załącznika - ") + f.errorString());
            return false;
        }
        csv = f.readAll();
    }

    const QString temat = (QStringLiteral("Vask Raport | ") + Tytul()).trimmed();
    // The boundary must not occur inside a part. The random number makes that improbable in the
    // HTML, and base64 has no underscore, so the attachment cannot contain it.
    const QByteArray granica = "=_vask_" + QByteArray::number(QRandomGenerator::global()->generate64(), 16);
    QByteArray m;
    m += "Date: " + m_teraz.toString(Qt::RFC2822Date).toLatin1() + "\r\n";
    m += "From: " + slowoB(QStringLiteral("Vask Raport")) + " <" + nadawca.toUtf8() + ">\r\n";
    m += "To: " + adresy.join(QStringLiteral(", ")).toUtf8() + "\r\n";
    m += "Subject: " + slowoB(temat) + "\r\n";
    m += "MIME-Version: 1.0\r\n";
    m += "Content-Type: multipart/mixed; boundary=\"" + granica + "\"\r\n\r\n";
    m += "--" + granica + "\r\n";
    m += "Content-Type: text/html; charset=\"Windows-1250\"\r\nContent-Transfer-Encoding: 8bit\r\n\r\n";
    m += zawin(encodeCodePage(TrescHtml(), CodePage::Windows1250)) + "\r\n";
    if (!zalacznik.plik.isEmpty()) {
        m += "--" + granica + "\r\n";
        m += "Content-Type: text/csv; name=\"" + nazwaPliku.toLatin1() + "\"\r\n";
        m += "Content-Transfer-Encoding: base64\r\n";
        m += "Content-Disposition: attachment; filename=\"" + nazwaPliku.toLatin1() + "\"\r\n\r\n";
        const QByteArray dane = csv.toBase64();
        // MIME limits base64 lines to 76 characters: 200 characters go out as lines of 76, 76 and
        // 48.
        for (qsizetype i = 0; i < dane.size(); i += 76)
            m += dane.mid(i, 76) + "\r\n";
    }
    // The two trailing dashes mark the end of the last part; without them the message counts as
    // cut off.
    m += "--" + granica + "--\r\n";

    net::TSmtpWysylka w;
    w.Host = serwer;
    w.Port = g.ReadInteger(kKomunikaty, QStringLiteral("port_Nadawcy"), 587);
    w.Tls = true;
    w.Uzytkownik = nadawca;
    w.Haslo = haslo;
    w.Nadawca = nadawca;
    // The same list serves the envelope and the To header, so the header shows everyone the mail
    // goes to.
    w.Odbiorcy = adresy;
    w.Wiadomosc = m;
    try {
        // A failure can come back as a text or as ESmtpError; both end in the log and in false.
        const QString blad = net::WyslijSmtp(w);
        if (!blad.isEmpty()) {
            logMaila(QStringLiteral("Nie wysłano raportu: ") + blad);
            return false;
        }
    } catch (const net::ESmtpError &e) {
        logMaila(QStringLiteral("Nie wysłano raportu: ") + QString::fromUtf8(e.what()));
        return false;
    }
    logMaila(QStringLiteral("Wysłano raport do: ") + adresy.join(QStringLiteral(", ")));
    return true;
}

} // namespace vask::purchases
