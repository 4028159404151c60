#include "admin/stationsettings.h"

#include "core/profiles/secretcipher.h"
#include "core/settings/regaccess.h"
#include "platform/installpaths.h"

#include <QRegularExpression>

namespace vask {

namespace {

const QString kMail = QStringLiteral("Komunikaty");
const QString kReader = QStringLiteral("Czytnik");

} // namespace

bool IsMailAddress(const QString &address)
{
    static const QRegularExpression form(QStringLiteral(
        "^[A-Za-z0-9!#$%&'*+/=?^_`{|}~.-]+@[A-Za-z0-9](?:[A-Za-z0-9-]*[A-Za-z0-9])?"
        "(?:\\.[A-Za-z0-9](?:[A-Za-z0-9-]*[A-Za-z0-9])?)+$"));
    if (address.size() > 254 || !form.match(address).hasMatch())
        return false;
    const QString local = address.left(address.indexOf(QLatin1Char('@')));
    return !local.startsWith(QLatin1Char('.')) && !local.endsWith(QLatin1Char('.'))
        && !local.contains(QStringLiteral(".."));
}

QStringList SplitMailAddresses(const QString &list)
{
    static const QRegularExpression separators(QStringLiteral("[;,]"));
    QStringList out;
    for (const QString &part : list.split(separators)) {
        const QString a = part.trimmed();
        if (!a.isEmpty())
            out << a;
    }
    return out;
}

MailSettings ReadMailSettings(TRegAccess &global)
{
    MailSettings s;
    s.sender = global.ReadString(kMail, QStringLiteral("mail_Nadawcy"), QString());
    s.recipients = global.ReadString(kMail, QStringLiteral("mail_Odbiorcy"), QString());
    return s;
}

QString ReadMailPassword(TRegAccess &global)
{
    const QString stored = global.ReadString(kMail, QStringLiteral("haslo_Nadawcy"), QString());
    if (stored.isEmpty())
        return QString();
    CipherStatus status = CipherStatus::Ok;
    const QString plain = DeSzyfr(stored, &status);
    if (!plain.isEmpty() || looksEnciphered(stored) || isKeyProblem(status))
        return plain;
    // A value of the older form, the password in Base64: read once, stored
    // enciphered from now on.
    const auto decoded = QByteArray::fromBase64Encoding(stored.trimmed().toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded || (*decoded).isEmpty())
        return QString();
    const QString password = QString::fromUtf8(*decoded).trimmed();
    const QString sealed = Szyfr(password);
    if (!sealed.isEmpty())
        global.WriteString(kMail, QStringLiteral("haslo_Nadawcy"), sealed);
    return password;
}

bool WriteMailSettings(TRegAccess &global, const MailSettings &settings, const QString &newPassword,
                       QString *error)
{
    auto fail = [error](const QString &text) {
        if (error)
            *error = text;
        return false;
    };
    const QString sender = settings.sender.trimmed();
    if (!sender.isEmpty() && !IsMailAddress(sender))
        return fail(QStringLiteral("Niepoprawny adres nadawcy: %1").arg(sender));
    const QStringList recipients = SplitMailAddresses(settings.recipients);
    for (const QString &a : recipients)
        if (!IsMailAddress(a))
            return fail(QStringLiteral("Niepoprawny adres odbiorcy: %1").arg(a));
    QString cipher;
    if (!newPassword.isEmpty()) {
        CipherStatus status;
        cipher = Szyfr(newPassword, &status);
        if (cipher.isEmpty())
            return fail(isKeyProblem(status) ? secretKeyProblemText(status)
                                             : QStringLiteral("Hasło jest za długie"));
    }
    if (!global.WriteString(kMail, QStringLiteral("mail_Nadawcy"), sender)
        || !global.WriteString(kMail, QStringLiteral("mail_Odbiorcy"), recipients.join(QLatin1Char(';')))
        || (!cipher.isEmpty() && !global.WriteString(kMail, QStringLiteral("haslo_Nadawcy"), cipher)))
        return fail(QStringLiteral("Nie udało się zapisać ustawień"));
    return true;
}

bool IsBareFileName(const QString &name)
{
    return platform::isSafeRelativeName(name) && !name.contains(QLatin1Char('/'))
        && !name.contains(QLatin1Char('\\')) && name != QLatin1String(".");
}

ReaderSettings ReadReaderSettings(TRegAccess &workstation)
{
    ReaderSettings d;
    ReaderSettings s;
    s.sendProgram = workstation.ReadString(kReader, QStringLiteral("exe_do_wysylania_danych"), d.sendProgram);
    s.receiveProgram = workstation.ReadString(kReader, QStringLiteral("exe_do_pobierania_danych"), d.receiveProgram);
    s.port = workstation.ReadString(kReader, QStringLiteral("Port"), d.port);
    s.nameWidth = workstation.ReadInteger(kReader, QStringLiteral("DlugoscNazwy"), d.nameWidth);
    s.eanWidth = workstation.ReadInteger(kReader, QStringLiteral("DlugoscEAN"), d.eanWidth);
    s.quantityWidth = workstation.ReadInteger(kReader, QStringLiteral("DlugoscIlosci"), d.quantityWidth);
    s.priceWidth = workstation.ReadInteger(kReader, QStringLiteral("DlugoscCeny"), d.priceWidth);
    s.folder = workstation.ReadString(kReader, QStringLiteral("Sciezka"), d.folder);
    return s;
}

bool WriteReaderSettings(TRegAccess &workstation, const ReaderSettings &settings, QString *error)
{
    auto fail = [error](const QString &text) {
        if (error)
            *error = text;
        return false;
    };
    const QString send = settings.sendProgram.trimmed();
    const QString receive = settings.receiveProgram.trimmed();
    for (const QString &program : {send, receive})
        if (!IsBareFileName(program))
            return fail(QStringLiteral("Podaj samą nazwę pliku programu, bez folderu: %1").arg(program));
    static const QRegularExpression number(QStringLiteral("^[0-9]{1,3}$"));
    const QString port = settings.port.trimmed();
    if (!number.match(port).hasMatch())
        return fail(QStringLiteral("Numer portu musi być liczbą"));
    const struct
    {
        const char *ident;
        int value;
    } widths[] = {{"DlugoscNazwy", settings.nameWidth},
                  {"DlugoscEAN", settings.eanWidth},
                  {"DlugoscIlosci", settings.quantityWidth},
                  {"DlugoscCeny", settings.priceWidth}};
    for (const auto &w : widths)
        if (w.value < 1 || w.value > 255)
            return fail(QStringLiteral("Długość pola musi mieścić się w zakresie 1..255"));
    const QString folder = settings.folder.trimmed();
    if (folder.isEmpty())
        return fail(QStringLiteral("Podaj ścieżkę do programów komunikacyjnych"));
    bool ok = workstation.WriteString(kReader, QStringLiteral("exe_do_wysylania_danych"), send)
        && workstation.WriteString(kReader, QStringLiteral("exe_do_pobierania_danych"), receive)
        && workstation.WriteString(kReader, QStringLiteral("Port"), port);
    for (const auto &w : widths)
        ok = ok && workstation.WriteInteger(kReader, QString::fromLatin1(w.ident), w.value);
    ok = ok && workstation.WriteString(kReader, QStringLiteral("Sciezka"), folder);
    return ok || fail(QStringLiteral("Nie udało się zapisać ustawień"));
}

} // namespace vask
