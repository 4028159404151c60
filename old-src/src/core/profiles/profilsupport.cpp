#include "core/profiles/profilsupport.h"

#include "core/log/debugut.h"
#include "core/profiles/profilsupportatreg.h"
#include "core/profiles/secretcipher.h"
#include "platform/installpaths.h"
#include "platform/machinesettings.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSaveFile>

#include <iterator>
#include <optional>

namespace vask {

namespace {

const QString kExt = QStringLiteral(".VaskProfil");
const QString kCrLf = QStringLiteral("\r\n");

QString defaultPasswordSetting(const QString &name, const QString &shipped)
{
    const platform::MachineSettings settings;
    const QString key = QString::fromLatin1(kDefaultPasswordsKey);
    if (!settings.valueExists(key, name))
        return shipped;
    return DeSzyfr(settings.readString(key, name));
}

} // namespace

QString AdminDefaultPassword()
{
    return defaultPasswordSetting(QStringLiteral("Admin"), QStringLiteral("pustelnikow"));
}

QString CentralaDefaultPassword()
{
    return defaultPasswordSetting(QStringLiteral("Centrala"), QStringLiteral("wrzosowin"));
}

QString LegacyDefaultPassword()
{
    return defaultPasswordSetting(QStringLiteral("Legacy"), QStringLiteral("trocwik"));
}

QString KeepProfileNameChars(const QString &name)
{
    static const QString polish = QStringLiteral("ĄĆĘŁŃÓŻąćęłńóż");
    QString out;
    for (QChar c : name) {
        const ushort u = c.unicode();
        const bool ascii = (u >= '0' && u <= '9') || (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z');
        if (ascii || polish.contains(c))
            out += c;
    }
    return out.left(255);
}

TProfileList::TProfileList() : TProfileList(Options{}) {}

TProfileList::TProfileList(const Options &options) : m_options(options)
{
    UstawDomyslnyKatalogProfili();
    LogProfile(QStringLiteral("Start"));
    LogProfile(QStringLiteral("Aplikacja :") + DomyslnyKatalogAplikacji);
    LogProfile(QStringLiteral("Profile   :") + DomyslnyKatalogProfili);
    ReadAllProfiles();
    if (ProfList.isEmpty()) {
        MakeConversion();
        ReadAllProfiles();
        if (!ProfList.isEmpty()) {
            LogProfile(QStringLiteral("Brak profili - Wykonano konwersje z rejestrów windows"));
            appendError(QStringLiteral("Wykonano konwersje profili do plików") + kCrLf + DomyslnyKatalogProfili);
        }
    }
    if (ProfList.isEmpty()) {
        LogProfile(QStringLiteral("Brak profili - Tworze domyślne"));
        const QString admin = AdminDefaultPassword();
        // The first that cannot be written (no usable key) says why; the others would repeat it.
        WriteProfileNET2(QStringLiteral("Default"),
                         {QStringLiteral("SERV"), QStringLiteral("vask"), admin, QStringLiteral("xe"), {},
                          QStringLiteral("1521"), false})
            && WriteProfileNET2(QStringLiteral("Install"),
                                {QStringLiteral("SERV"), QStringLiteral("system"), admin, QStringLiteral("xe"), {},
                                 QStringLiteral("1521"), false})
            && WriteProfileNET2(QStringLiteral("Centrala"),
                                {QStringLiteral("SERV"), QStringLiteral("centrala"), CentralaDefaultPassword(),
                                 QStringLiteral("xe"), {}, QStringLiteral("1521"), false});
        ReadAllProfiles();
    }
}

void TProfileList::UstawDomyslnyKatalogProfili()
{
    Aplikacja = m_options.appName;
    if (Aplikacja.isEmpty())
        Aplikacja = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
    DomyslnyKatalogAplikacji = m_options.appDir;
    if (DomyslnyKatalogAplikacji.isEmpty())
        DomyslnyKatalogAplikacji = platform::installRoot() + QStringLiteral("/ap/");
    if (!DomyslnyKatalogAplikacji.endsWith(QLatin1Char('/')))
        DomyslnyKatalogAplikacji += QLatin1Char('/');
    const QString folder = DomyslnyKatalogAplikacji + QStringLiteral("Profile");
    if (!QFileInfo(folder).isDir() && !QDir().mkpath(folder)) {
        appendError(QStringLiteral("Błąd zakładania katalogu: ") + folder);
        LogProfile(QStringLiteral("Zakładanie katalogu Profile ") + QStringLiteral("nie można utworzyć ") + folder);
    }
    DomyslnyKatalogProfili = folder + QLatin1Char('/');
}

QString TProfileList::Szyfr(const QString &str) const { return vask::Szyfr(str); }
QString TProfileList::DeSzyfr(const QString &szyfrStr) const { return vask::DeSzyfr(szyfrStr); }
QString TProfileList::DeSzyfrDate(const QString &szyfrStr) const { return vask::DeSzyfrDate(szyfrStr); }

void TProfileList::LogProfile(const QString &text) const
{
    WriteLogMode(QStringLiteral("vaskProfil_.log"), Aplikacja + QStringLiteral("  :  ") + text, 0, 3);
}

bool TProfileList::SameProfileName(const QString &a, const QString &b)
{
    return QString::compare(a, b, Qt::CaseInsensitive) == 0;
}

QString TProfileList::ProfileNameOrDefault(const QString &name)
{
    const QString n = name.trimmed();
    return n.isEmpty() ? QStringLiteral("Default") : n;
}

QString TProfileList::ProfileFileName(const QString &name)
{
    LastFileName = (DomyslnyKatalogProfili + KeepProfileNameChars(name) + kExt).left(255);
    // Profile names do not depend on case, so neither does finding their file.
    if (!QFileInfo::exists(LastFileName)) {
        const QString wanted = QFileInfo(LastFileName).fileName();
        const auto names = QDir(DomyslnyKatalogProfili).entryList(QDir::Files);
        for (const QString &n : names)
            if (QString::compare(n, wanted, Qt::CaseInsensitive) == 0) {
                LastFileName = DomyslnyKatalogProfili + n;
                break;
            }
    }
    return LastFileName;
}

void TProfileList::ReadAllProfiles()
{
    ProfList.clear();
    const QDir dir(DomyslnyKatalogProfili);
    if (!dir.exists()) {
        appendError(QStringLiteral("Odczyt profili ") + QStringLiteral("brak katalogu ") + DomyslnyKatalogProfili);
        LogProfile(QStringLiteral("Bład odczytu profili: ") + QStringLiteral("brak katalogu ") + DomyslnyKatalogProfili);
    } else {
        const auto files = dir.entryInfoList(QDir::Files | QDir::NoDotAndDotDot, QDir::NoSort);
        for (const QFileInfo &fi : files) {
            const QString n = fi.fileName();
            if (!n.endsWith(kExt, Qt::CaseInsensitive) || n.size() == kExt.size())
                continue;
            const int at = int(n.indexOf(kExt, 0, Qt::CaseInsensitive));
            ProfList << QString(n).remove(at, kExt.size());
        }
    }
    LogProfile(QStringLiteral("Start: ") + QString::number(ProfList.size()));
    std::stable_sort(ProfList.begin(), ProfList.end(), [](const QString &a, const QString &b) {
        return QString::compare(a, b, Qt::CaseInsensitive) < 0;
    });
}

QString TProfileList::placeholderPassword()
{
    return QStringLiteral("brak");
}

namespace {

// What each line of a profile file holds, as the person repairing it counts them (from 1).
QString lineContent(int index)
{
    static const char *const what[] = {
        "nazwa profilu", "użytkownik bazy (jawnie)", "nazwa bazy (jawnie)", "nazwa stanowiska (zaszyfrowana)",
        "użytkownik bazy (zaszyfrowany)", "hasło (zaszyfrowane)", "nazwa bazy (zaszyfrowana)",
        "serwer (zaszyfrowany)", "port (zaszyfrowany)", "połączenie bezpośrednie (zaszyfrowane)",
    };
    return index >= 0 && index < int(std::size(what)) ? QString::fromUtf8(what[index]) : QString();
}

constexpr int kProfileLinesRead = 10;
constexpr int kProfileLinesWritten = 12;

// The first line that is no text: bytes that are not UTF-8 or control characters.
int firstBinaryLine(const QByteArray &data)
{
    const QList<QByteArray> lines = data.split('\n');
    for (int i = 0; i < lines.size(); ++i) {
        QByteArray l = lines[i];
        if (l.endsWith('\r'))
            l.chop(1);
        const QString text = QString::fromUtf8(l);
        if (text.contains(QChar::ReplacementCharacter))
            return i;
        for (QChar c : text)
            if (c.category() == QChar::Other_Control && c != QLatin1Char('\t'))
                return i;
    }
    return -1;
}

// A profile file's lines deciphered into 'rec'; empty when it reads, else why
// not: the file, the line and what the line should hold.
QString parseProfileFile(const QString &path, const QByteArray &data, const QString &name, TRecVaskProfile &rec)
{
    const QString file = QStringLiteral("Plik profilu %1").arg(path);
    if (data.isEmpty())
        return file + QStringLiteral(" jest pusty (0 bajtów); wiersz 1 powinien zawierać nazwę profilu \"%1\", "
                                     "a cały plik %2 wierszy.")
            .arg(name, QString::number(kProfileLinesWritten));
    if (const int bad = firstBinaryLine(data); bad >= 0)
        return file + QStringLiteral(" nie jest tekstem profilu: wiersz %1 zawiera bajty, których nie ma w tekście "
                                     "(plik uszkodzony albo nadpisany); wiersz %1 powinien zawierać: %2.")
            .arg(QString::number(bad + 1), bad < kProfileLinesRead ? lineContent(bad) : QStringLiteral("pojedynczą spację"));
    QString content = QString::fromUtf8(data);
    content.replace(kCrLf, QStringLiteral("\n"));
    QStringList lines = content.split(QLatin1Char('\n'));
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    if (lines.size() < kProfileLinesRead)
        return file + QStringLiteral(" jest urwany: ma %1 z %2 wierszy; brak wiersza %3, który powinien zawierać: %4.")
            .arg(QString::number(lines.size()), QString::number(kProfileLinesWritten), QString::number(lines.size() + 1),
                 lineContent(int(lines.size())));

    QString *const fields[] = {&rec.StationName, &rec.DBUserName, &rec.DBPassword, &rec.DBname,
                               &rec.DBSerwer,    &rec.DBPort};
    QString flag;
    QList<int> damaged;
    CipherStatus keyStatus = CipherStatus::Ok;
    int sealed = 0, wrongKey = 0;
    for (int i = 3; i < kProfileLinesRead; ++i) {
        CipherStatus st;
        const QString value = vask::DeSzyfr(lines[i], &st);
        if (looksEnciphered(lines[i])) {
            ++sealed;
            if (st == CipherStatus::WrongKey)
                ++wrongKey;
        }
        if (st == CipherStatus::KeyMissing || st == CipherStatus::KeyUnreadable)
            keyStatus = st;
        else if (st != CipherStatus::Ok)
            damaged << i;
        if (i < 9)
            *fields[i - 3] = value;
        else
            flag = value;
    }
    rec.DBNetON = flag.startsWith(QLatin1Char('1'));
    // Not one sealed value opens: it is the key that does not fit, not the file.
    if (keyStatus == CipherStatus::Ok && sealed > 0 && wrongKey == sealed)
        keyStatus = CipherStatus::WrongKey;
    if (keyStatus != CipherStatus::Ok)
        return secretKeyProblemText(keyStatus, path);
    if (lines[0].compare(name, Qt::CaseInsensitive) != 0)
        return file + QStringLiteral(": wiersz 1 zawiera nazwę profilu \"%1\", oczekiwano \"%2\".")
            .arg(lines[0].left(80), name);
    if (!damaged.isEmpty())
        return file + QStringLiteral(" jest uszkodzony: wiersz %1 powinien zawierać: %2, a nie daje się odszyfrować.")
            .arg(QString::number(damaged.first() + 1), lineContent(damaged.first()));
    for (int i : {4, 5})
        if (fields[i - 3]->isEmpty())
            return file + QStringLiteral(": wiersz %1 powinien zawierać: %2, a jest pusty.").arg(QString::number(i + 1), lineContent(i));
    return {};
}

} // namespace

bool TProfileList::ReadProfileNET2(const QString &aProfile, TRecVaskProfile &rec)
{
    rec = {QString(), QStringLiteral("vask"), placeholderPassword(), QStringLiteral("xe"), QString(),
           QStringLiteral("1521"), false};
    const QString path = ProfileFileName(aProfile);
    QFile f(path);
    if (!f.exists()) {
        LogProfile(QStringLiteral("Profil : ") + aProfile + QStringLiteral(" - Błąd odczytu lub brak pliku: ") + path);
        return false;
    }
    if (!f.open(QIODevice::ReadOnly)) {
        const QString msg = QStringLiteral("Nie można otworzyć pliku profilu %1: %2").arg(path, f.errorString());
        appendError(msg);
        LogProfile(QStringLiteral("Błąd odczytu profilu: ") + aProfile + kCrLf + msg);
        return false;
    }
    const QString problem = parseProfileFile(path, f.readAll(), aProfile, rec);
    if (!problem.isEmpty()) {
        appendError(problem);
        LogProfile(QStringLiteral("Błąd odczytu profilu: ") + aProfile + kCrLf + problem);
        return false;
    }
    LogProfile(QStringLiteral("Profil : ") + aProfile + QStringLiteral(" - ") + rec.DBUserName + QLatin1Char(' ')
               + rec.DBSerwer + QLatin1Char(' ') + rec.DBname + QStringLiteral("   ") + path);
    return true;
}

bool TProfileList::ReadProfileNET(const QString &aProfile, QString &StationName, QString &User, QString &Pass,
                                  QString &DBname, QString &Serwer, QString &port, bool &NetON)
{
    TRecVaskProfile rec;
    if (ReadProfileNET2(aProfile, rec)) {
        StationName = rec.StationName;
        User = rec.DBUserName;
        Pass = rec.DBPassword;
        DBname = rec.DBname;
        Serwer = rec.DBSerwer;
        port = rec.DBPort;
        NetON = rec.DBNetON;
        return true;
    }
    // No credentials of any kind stand in for a profile that does not read:
    // the caller sees empty values and the reason.
    StationName.clear();
    User.clear();
    Pass.clear();
    DBname.clear();
    Serwer.clear();
    port.clear();
    NetON = false;
    if (!QFile::exists(LastFileName)) {
        // A mistyped name: say which names there are.
        const QString known = ProfList.isEmpty() ? QStringLiteral("brak") : ProfList.join(QStringLiteral(", "));
        appendError(QStringLiteral("Nie ma profilu \"%1\" (brak pliku %2). Istniejące profile: %3.")
                        .arg(aProfile, LastFileName, known));
    }
    return false;
}

bool TProfileList::WriteProfileNET2(const QString &aProfile, const TRecVaskProfile &rec)
{
    const QString name = KeepProfileNameChars(aProfile);
    if (name.isEmpty()) {
        // Nothing of the name is left for a file name.
        const QString msg = QStringLiteral("Błędna nazwa profilu: ") + aProfile;
        appendError(msg);
        LogProfile(QStringLiteral("Błąd zapisu profilu: ") + aProfile + kCrLf + msg);
        return false;
    }
    const QString path = ProfileFileName(aProfile);
    const QString flag = (rec.DBNetON ? QStringLiteral("1") : QStringLiteral("0"))
        + QString::number(QRandomGenerator::global()->bounded(100, 10099));
    const struct { const char *field; QString value; } fields[] = {
        {"StationName", rec.StationName}, {"DBUserName", rec.DBUserName}, {"DBPassword", rec.DBPassword},
        {"DBname", rec.DBname},           {"DBSerwer", rec.DBSerwer},     {"DBPort", rec.DBPort},
        {"DBNetON", flag},
    };
    QStringList lines{name, rec.DBUserName, rec.DBname};
    for (const auto &fl : fields) {
        QString expected = fl.value;
        while (!expected.isEmpty() && expected.back().isSpace())
            expected.chop(1);
        // A value that would not read back is refused: writing it would lose it.
        CipherStatus st;
        const QString c = vask::Szyfr(fl.value, &st);
        if (c.isEmpty() || vask::DeSzyfr(c) != expected) {
            const QString msg = isKeyProblem(st)
                ? secretKeyProblemText(st)
                : QStringLiteral("Nie można zaszyfrować pola %1 (za długie)").arg(QLatin1String(fl.field));
            appendError(msg);
            LogProfile(QStringLiteral("Błąd zapisu profilu: ") + aProfile + kCrLf + msg);
            return false;
        }
        lines << c;
    }
    lines << QStringLiteral(" ") << QStringLiteral(" ");
    QSaveFile f(path);
    QByteArray data;
    for (const QString &l : lines)
        data += l.toUtf8() + "\r\n";
    if (!f.open(QIODevice::WriteOnly) || f.write(data) != data.size() || !f.commit()) {
        const QString msg = f.errorString();
        appendError(msg);
        LogProfile(QStringLiteral("Błąd zapisu profilu: ") + aProfile + kCrLf + msg);
        return false;
    }
    LogProfile(QStringLiteral("Profil : ") + aProfile + QStringLiteral(" - Zapisano  ") + rec.DBUserName
               + QLatin1Char(' ') + rec.DBname + QLatin1Char(' ') + path);
    return true;
}

bool TProfileList::WriteProfileNET(const QString &aProfile, const QString &StationName, const QString &User,
                                   const QString &Pass, const QString &DBname, const QString &Serwer,
                                   const QString &port, bool NetON)
{
    const TRecVaskProfile rec{StationName.left(255), User.left(255),   Pass.left(255), DBname.left(255),
                              Serwer.left(255),      port.left(255), NetON};
    const bool ok = WriteProfileNET2(aProfile, rec);
    ReadAllProfiles();
    return ok;
}

bool TProfileList::ChangeStationName(const QString &aProfile, const QString &NewStationName)
{
    const QString name = ProfileNameOrDefault(aProfile);
    TRecVaskProfile rec;
    if (!ReadProfileNET2(name, rec))
        return false;
    rec.StationName = NewStationName;
    return WriteProfileNET2(name, rec);
}

bool TProfileList::CopyProfile(const QString &FromProfile, const QString &ToProfile)
{
    const QString from = FromProfile.trimmed();
    const QString to = ToProfile.trimmed();
    bool result = false;
    if (to != QLatin1String("Default") && to != QLatin1String("DefaultBakup") && !from.isEmpty() && !to.isEmpty()
        && !ProfileExist(to)) {
        QString st, us, pa, db, se, po;
        bool net = false;
        if (ReadProfileNET(from, st, us, pa, db, se, po, net))
            result = WriteProfileNET(to, st, us, pa, db, se, po, net);
    }
    LogProfile(QStringLiteral("Wykonano kopie profilu do : ") + from + QLatin1Char(' ') + to);
    return result;
}

QString TProfileList::GetProfileName(int index) const
{
    return index >= 0 && index < ProfList.size() ? ProfList.at(index) : QString();
}

void TProfileList::MakeConversion()
{
    TProfileList_AtReg reg(m_options.machineSettings);
    for (int i = 0; i < reg.PCount(); ++i) {
        const QString name = reg.GetProfileName(i);
        TRecVaskProfile rec;
        if (reg.ReadProfileNET2(name, rec)) {
            WriteProfileNET2(name, rec);
            LogProfile(QStringLiteral("Pobrano profile ") + name + QStringLiteral(" z rejestrów windows"));
        }
    }
}

bool TProfileList::GetpropertyNET(const QString &aProfile)
{
    TRecVaskProfile rec;
    return ReadProfileNET2(ProfileNameOrDefault(aProfile), rec) && rec.DBNetON;
}

QString TProfileList::GetWorkstationName(const QString &aProfile)
{
    TRecVaskProfile rec;
    return ReadProfileNET2(ProfileNameOrDefault(aProfile), rec) ? rec.StationName : QString();
}

QString TProfileList::GetFormatedAdres(const QString &DBAliasName, const QString &DBServer, const QString &DBPort,
                                       bool Direct)
{
    return Direct ? DBServer + QLatin1Char(':') + DBPort + QLatin1Char('/') + DBAliasName : DBAliasName;
}

QString TProfileList::GetFormatedAdres2(const QString &DBAliasName, const QString &DBServer,
                                        const QString &DBPort, bool Direct)
{
    return Direct ? DBServer + QLatin1Char(':') + DBPort : DBAliasName;
}

QString TProfileList::GetConnectionStr(const QString &aProfile, TConnectStringInStandardStyle style)
{
    FErrorMsg.clear();
    TRecVaskProfile rec;
    ReadProfileNET2(ProfileNameOrDefault(aProfile), rec);
    const QString head = rec.DBUserName + QLatin1Char('/') + rec.DBPassword + QLatin1Char('@');
    switch (style) {
    case TConnectStringInStandardStyle::issYes:
        return head + rec.DBname;
    case TConnectStringInStandardStyle::issNo:
        return head + GetFormatedAdres(rec.DBname, rec.DBSerwer, rec.DBPort, rec.DBNetON);
    case TConnectStringInStandardStyle::issNoWithoutDatabaseName:
        return head + GetFormatedAdres2(rec.DBname, rec.DBSerwer, rec.DBPort, rec.DBNetON);
    }
    return {};
}

QString TProfileList::GetConnectionStrAs(const QString &FromProfile, const QString &ToUser, const QString &Pass,
                                         bool OnlyInStandardStyle)
{
    TRecVaskProfile rec;
    ReadProfileNET2(ProfileNameOrDefault(FromProfile), rec);
    const QString head = ToUser.trimmed() + QLatin1Char('/') + Pass.trimmed() + QLatin1Char('@');
    return OnlyInStandardStyle ? head + rec.DBname
                               : head + GetFormatedAdres(rec.DBname, rec.DBSerwer, rec.DBPort, rec.DBNetON);
}

QString TProfileList::GetConnectionStrUserPass(const QString &aProfile)
{
    const QString name = ProfileNameOrDefault(aProfile);
    TRecVaskProfile rec;
    if (ReadProfileNET2(name, rec))
        return rec.DBUserName + QLatin1Char('/') + rec.DBPassword;
    // No administrator account stands in for a profile that does not read.
    appendError(QStringLiteral("Nie można odczytać profilu: ") + name + QLatin1Char(' ') + LastFileName);
    return {};
}

QString TProfileList::GeLangCode()
{
    const QString path = DomyslnyKatalogProfili + QStringLiteral("Jezyk") + kExt + QStringLiteral("Kod");
    QFile f(path);
    if (f.exists()) {
        if (f.open(QIODevice::ReadOnly))
            return QString::fromUtf8(f.readAll()).trimmed();
        return QStringLiteral("PL");
    }
    if (f.open(QIODevice::WriteOnly))
        f.write("PL\r\n");
    return QStringLiteral("PL");
}

bool TProfileList::ProfileExist(const QString &aProfile)
{
    const QString name = ProfileNameOrDefault(aProfile);
    for (const QString &p : std::as_const(ProfList))
        if (SameProfileName(p, name))
            return true;
    LogProfile(QStringLiteral("Nie znaleziono profilu : ") + name);
    return false;
}

void TProfileList::DelProfil(const QString &aProfile)
{
    const QString name = ProfileNameOrDefault(aProfile);
    const QString path = ProfileFileName(name);
    if (QFile::exists(path))
        QFile::remove(path);
    LogProfile(QStringLiteral("Skasowano profil: ") + name);
    ReadAllProfiles();
}

bool TProfileList::UstawJakoDomyslny(const QString &aProfile)
{
    const QString name = aProfile.trimmed();
    if (SameProfileName(name, QStringLiteral("Default")))
        return false;
    auto copy = [this](const QString &from, const QString &to) {
        TRecVaskProfile r;
        if (!ReadProfileNET2(from, r))
            return std::optional<bool>();
        return std::optional<bool>(
            WriteProfileNET(to, r.StationName, r.DBUserName, r.DBPassword, r.DBname, r.DBSerwer, r.DBPort, r.DBNetON));
    };
    if (name != QLatin1String("DefaultBakup")) {
        copy(QStringLiteral("DefaultBakup"), QStringLiteral("DefaultBakupBak"));
        copy(QStringLiteral("Default"), QStringLiteral("DefaultBakup"));
    }
    return copy(name, QStringLiteral("Default")).value_or(false);
}

QString TProfileList::GetCheckProfileParam(const QString &domyslnyProfil)
{
    QString result = domyslnyProfil.isEmpty() ? QStringLiteral("Default") : domyslnyProfil;
    const QStringList args = m_options.useProcessArguments ? QCoreApplication::arguments().mid(1) : m_options.arguments;
    for (const QString &a : args) {
        const QString up = a.toUpper();
        if (up.startsWith(QLatin1String("-PROFIL="))) {
            result = a.mid(8);
            LogProfile(QStringLiteral(" -PROFIL= ") + result);
            break;
        }
        if (up.startsWith(QLatin1String("-P="))) {
            result = a.mid(3);
            LogProfile(QStringLiteral(" -P= ") + result);
            break;
        }
        if (up.startsWith(QLatin1String("-PROFILE="))) {
            result = a.mid(9);
            LogProfile(QStringLiteral("-PROFILE=") + result);
            break;
        }
    }
    return result;
}

bool TProfileList::GetRunWithProfile() const
{
    const QStringList args = m_options.useProcessArguments ? QCoreApplication::arguments().mid(1) : m_options.arguments;
    for (const QString &a : args) {
        const QString up = a.toUpper();
        if (up.contains(QLatin1String("-P=")) || up.contains(QLatin1String("-PROFILE=")))
            return true;
    }
    return false;
}

// --- The process-wide list and the readers ---------------------------------

TProfileValues ReadProfileValues(TProfileList &list, const QString &name)
{
    TProfileValues v;
    v.ProfileName = name;
    v.ok = list.ReadProfileNET(name, v.StationName, v.User, v.Pass, v.DBname, v.Serwer, v.port, v.NetON);
    return v;
}

namespace {
std::unique_ptr<TProfileList> &globalList()
{
    static std::unique_ptr<TProfileList> list;
    return list;
}

TProfileValues readOrCreate(const QString &name)
{
    EnsureProfileList();
    TProfileList &pl = *ProfileListGlobal();
    if (!pl.ProfileExist(name))
        pl.WriteProfileNET(name, QStringLiteral("SERV"), QStringLiteral("centrala"), CentralaDefaultPassword(),
                           QStringLiteral("xe"), QStringLiteral("127.0.0.1"), QStringLiteral("1521"), false);
    return ReadProfileValues(pl, name);
}
} // namespace

TProfileList *ProfileListGlobal()
{
    return globalList().get();
}

void SetProfileListGlobal(std::unique_ptr<TProfileList> list)
{
    globalList() = std::move(list);
}

bool EnsureProfileList()
{
    if (!globalList())
        globalList() = std::make_unique<TProfileList>();
    return globalList() != nullptr;
}

TProfileValues ReadDefaultProfile()
{
    EnsureProfileList();
    TProfileList &pl = *ProfileListGlobal();
    return ReadProfileValues(pl, pl.GetCheckProfileParam(QStringLiteral("Default")));
}

TProfileValues ReadCentralaProfile()
{
    EnsureProfileList();
    return readOrCreate(ProfileListGlobal()->GetCheckProfileParam(QStringLiteral("Centrala")));
}

TProfileValues ReadHurtPalProfile()
{
    return readOrCreate(QStringLiteral("HurtPal"));
}

TProfileValues ReadNamedProfile(const QString &profileName)
{
    return readOrCreate(profileName);
}

namespace {
QString firstLine(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(f.readLine()).trimmed();
}
} // namespace

QString GetBiosSerialNumber()
{
    QString s = firstLine(QStringLiteral("/sys/class/dmi/id/product_serial"));
    if (s.isEmpty())
        s = firstLine(QStringLiteral("/sys/class/dmi/id/board_serial"));
    return s;
}

QString GetDiskSerialNumber()
{
    const QDir block(QStringLiteral("/sys/block"));
    const auto devs = block.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    QString any;
    for (const QString &d : devs) {
        const QString serial = firstLine(block.filePath(d) + QStringLiteral("/device/serial"));
        if (serial.isEmpty())
            continue;
        // A fixed disk first, as the inventory asks; a removable one only when no other.
        if (firstLine(block.filePath(d) + QStringLiteral("/removable")) == QLatin1String("0"))
            return serial;
        if (any.isEmpty())
            any = serial;
    }
    return any;
}

} // namespace vask
