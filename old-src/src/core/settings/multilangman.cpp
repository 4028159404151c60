/*
 * Supplies interface texts from one file per program and language, falling back to the caller's
 * default when a text is missing or empty. Opening a manager reads the Main section into the
 * shared g_texts, which MainTexts hands out as a copy. Other sections are loaded by SetSection
 * into slSection, where the GetTxt and GetConstTxt variants search through lookup. With
 * FZapiszNoweZmienne on, missing texts are also written to the file, so it fills up as the program
 * is used. Errors raised while reading or writing the file are logged and not passed on.
 */
#include "core/settings/multilangman.h"

#include "core/profiles/profilsupport.h"
#include "core/settings/regaccess.h"
#include "platform/installpaths.h"
#include "core/log/stacktrace.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <mutex>

namespace vask {

namespace {

std::mutex g_textsMutex;
TMainTexts g_texts;

std::mutex g_langMutex;
std::function<QString()> g_langSource;

std::mutex g_globalManagerMutex;
std::unique_ptr<TMultiLangManager> g_globalManager;

// The texts file: sections in square brackets, "key=value" lines, UTF-8 with
// CR LF. Section and key names compare without regard to case. Every write
// rewrites the file at once.
class TextsFile
{
public:
    explicit TextsFile(QString path) : m_path(std::move(path)) {}

    // Entries keep the file's order, and sections that share a name are read as one. Lines without
    // "=" or with nothing before it are skipped.
    QList<QPair<QString, QString>> section(const QString &name) const
    {
        QList<QPair<QString, QString>> out;
        bool inside = false;
        for (const QString &line : lines()) {
            const QString t = line.trimmed();
            if (t.startsWith(QLatin1Char('[')) && t.endsWith(QLatin1Char(']'))) {
                inside = t.mid(1, t.size() - 2).trimmed().compare(name, Qt::CaseInsensitive) == 0;
                continue;
            }
            if (!inside)
                continue;
            const qsizetype eq = t.indexOf(QLatin1Char('='));
            if (eq > 0)
                out.append({t.left(eq).trimmed(), t.mid(eq + 1).trimmed()});
        }
        return out;
    }

    // Replaces the key's line in the first section of that name, or adds the line, or adds the
    // section at the end of the file. Other lines keep their text and order.
    bool write(const QString &sectionName, const QString &key, const QString &value)
    {
        QStringList all = lines();
        qsizetype sectionAt = -1, end = all.size();
        for (qsizetype i = 0; i < all.size(); ++i) {
            const QString t = all[i].trimmed();
            if (!(t.startsWith(QLatin1Char('[')) && t.endsWith(QLatin1Char(']'))))
                continue;
            if (sectionAt >= 0) {
                // The next header ends the search, so a key of the same name in a later section is
                // not touched.
                end = i;
                break;
            }
            if (t.mid(1, t.size() - 2).trimmed().compare(sectionName, Qt::CaseInsensitive) == 0)
                sectionAt = i;
        }
        const QString line = key + QLatin1Char('=') + value;
        if (sectionAt < 0) {
            all.append(QLatin1Char('[') + sectionName + QLatin1Char(']'));
            all.append(line);
        } else {
            bool replaced = false;
            qsizetype lastEntry = sectionAt;
            for (qsizetype i = sectionAt + 1; i < end; ++i) {
                const QString t = all[i].trimmed();
                const qsizetype eq = t.indexOf(QLatin1Char('='));
                if (eq <= 0)
                    continue;
                lastEntry = i;
                if (t.left(eq).trimmed().compare(key, Qt::CaseInsensitive) == 0) {
                    all[i] = line;
                    replaced = true;
                    break;
                }
            }
            if (!replaced)
                all.insert(lastEntry + 1, line);
        }
        QDir().mkpath(QFileInfo(m_path).absolutePath());
        // QSaveFile writes to a temporary file and replaces the target in commit, so a failed
        // write leaves the old texts in place.
        QSaveFile f(m_path);
        if (!f.open(QIODevice::WriteOnly))
            return false;
        f.write((all.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toUtf8());
        return f.commit();
    }

private:
    QStringList lines() const
    {
        QFile f(m_path);
        // A file that cannot be opened reads as empty; write then starts a new one with a single
        // section.
        if (!f.open(QIODevice::ReadOnly))
            return {};
        QString text = QString::fromUtf8(f.readAll());
        text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        QStringList l = text.split(QLatin1Char('\n'));
        // Trailing blank lines are dropped because write adds a line end of its own; otherwise
        // each rewrite would lengthen the file.
        while (!l.isEmpty() && l.last().trimmed().isEmpty())
            l.removeLast();
        return l;
    }

    QString m_path;
};

// The first matching line wins. An empty value returns the same text as a missing key, and just
// 'present' tells them apart.
QString valueOf(const QList<QPair<QString, QString>> &lines, const QString &key, bool *present)
{
    for (const auto &p : lines)
        if (p.first.compare(key, Qt::CaseInsensitive) == 0) {
            *present = true;
            return p.second;
        }
    *present = false;
    return {};
}

// Turns <BR> into a line break and drops the <NEW> marker, so "<NEW>Tak<BR>Nie" shows as two plain
// lines. A value of <NEW> alone becomes empty and counts as missing.
QString fromFileForm(QString s)
{
    s.replace(QStringLiteral("<BR>"), QStringLiteral("\r\n"), Qt::CaseInsensitive);
    s.remove(QStringLiteral("<NEW>"), Qt::CaseInsensitive);
    return s;
}

// An entry has to fit on one line, so line breaks become <BR> and single CR or LF characters are
// removed: "a\nb" gives "ab".
QString toFileForm(QString s)
{
    s.replace(QStringLiteral("\r\n\r\n"), QStringLiteral("<BR><BR>"));
    // Must come before the single pairs: in "\n\r\n\r" the replacement of "\r\n" would take the
    // middle pair and leave one <BR> instead of two.
    s.replace(QStringLiteral("\n\r\n\r"), QStringLiteral("<BR><BR>"));
    s.replace(QStringLiteral("\r\n"), QStringLiteral("<BR>"));
    s.replace(QStringLiteral("\n\r"), QStringLiteral("<BR>"));
    s.remove(QLatin1Char('\r'));
    s.remove(QLatin1Char('\n'));
    return s;
}

QString profileLangCode()
{
    std::function<QString()> source;
    {
        std::lock_guard lock(g_langMutex);
        // Copied under the lock and called outside it, so a source that takes long or calls
        // SetLangCodeSource cannot block on g_langMutex.
        source = g_langSource;
    }
    try {
        const QString code = source ? source() : TProfileList().GeLangCode();
        return code.isEmpty() ? QStringLiteral("PL") : code;
    } catch (...) {
        return QStringLiteral("PL");
    }
}

} // namespace

// Ties each key in the file to its member, so open can read and write all of them in one loop. A
// text not listed here keeps its built-in value whatever the file holds.
QList<QPair<QString, QString TMainTexts::*>> TMainTexts::fileKeys() const
{
    return {
        {QStringLiteral("sZamknij"), &TMainTexts::sZamknij},
        {QStringLiteral("sPokaz"), &TMainTexts::sPokaz},
        {QStringLiteral("sDrukuj"), &TMainTexts::sDrukuj},
        {QStringLiteral("sWybierz"), &TMainTexts::sWybierz},
        {QStringLiteral("sDrukujNaEkran"), &TMainTexts::sDrukujNaEkran},
        {QStringLiteral("sAnuluj"), &TMainTexts::sAnuluj},
        {QStringLiteral("sZatwierdz"), &TMainTexts::sZatwierdz},
        {QStringLiteral("sBlad"), &TMainTexts::sBlad},
        {QStringLiteral("sOstrzezenie"), &TMainTexts::sOstrzezenie},
        {QStringLiteral("sInformacja"), &TMainTexts::sInformacja},
        {QStringLiteral("sKomunikat"), &TMainTexts::sKomunikat},
        {QStringLiteral("sPytanie"), &TMainTexts::sPytanie},
        {QStringLiteral("sProszeCzekac"), &TMainTexts::sProszeCzekac},
        {QStringLiteral("sSzukaj"), &TMainTexts::sSzukaj},
        {QStringLiteral("sOd"), &TMainTexts::sOd},
        {QStringLiteral("sDo"), &TMainTexts::sDo},
        {QStringLiteral("sZlJM"), &TMainTexts::sZlJM},
        {QStringLiteral("sProc"), &TMainTexts::sProc},
        {QStringLiteral("sNowy"), &TMainTexts::sNowy},
        {QStringLiteral("sNowa"), &TMainTexts::sNowa},
        {QStringLiteral("sEdytuj"), &TMainTexts::sEdytuj},
        {QStringLiteral("sUsun"), &TMainTexts::sUsun},
        {QStringLiteral("sPrzywroc"), &TMainTexts::sPrzywroc},
        {QStringLiteral("sOdswiez"), &TMainTexts::sOdswiez},
        {QStringLiteral("sDoPliku"), &TMainTexts::sDoPliku},
        {QStringLiteral("sData"), &TMainTexts::sData},
        {QStringLiteral("sCzas"), &TMainTexts::sCzas},
        {QStringLiteral("sAutodata"), &TMainTexts::sAutodata},
        {QStringLiteral("sPLN"), &TMainTexts::sPLN},
    };
}

TMainTexts MainTexts()
{
    std::lock_guard lock(g_textsMutex);
    // Returns a copy made under the lock, so a manager opened meanwhile cannot change the texts
    // the caller holds.
    return g_texts;
}

void TMultiLangManager::SetLangCodeSource(std::function<QString()> source)
{
    std::lock_guard lock(g_langMutex);
    g_langSource = std::move(source);
}

TMultiLangManager::TMultiLangManager()
{
    QString name = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
    // Only the last extension is cut, "kasa.v2.exe" becoming "kasa.v2"; a dot in first place is
    // kept, as cutting there would leave no name.
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    if (dot > 0)
        name.truncate(dot);
    if (name.isEmpty())
        name = QStringLiteral("vask");
    open(platform::installRoot() + QStringLiteral("/ap/") + name, profileLangCode());
}

TMultiLangManager::TMultiLangManager(const QString &aAppName, const QString &aLangCode)
{
    open(aAppName, aLangCode);
}

TMultiLangManager::~TMultiLangManager() = default;

void TMultiLangManager::open(const QString &appName, const QString &langCode)
{
    FLangCode = langCode;
    // The language code serves as the extension: "kasa" with "PL" opens "kasa.PL".
    FFileName = appName + QLatin1Char('.') + langCode;
    // Noted before anything is written, since writeMissing may create the file; lookup relies on
    // the state at opening.
    IniFileExists = QFileInfo::exists(FFileName);
    TRegAccess *global = GlobalRegAccess();
    FZapiszNoweZmienne = global ? global->ReadBool(QStringLiteral("Siec\\StacjaKonf"),
                                                    QStringLiteral("ZapiszNoweZmienneLang"), false)
                                : false;
    try {
        const auto mainLines = TextsFile(FFileName).section(QStringLiteral("Main"));
        // Starts from the built-in texts and is filled aside, then published in one step, so
        // readers never see a half-loaded set. If an error is raised on the way, g_texts stays as
        // it was.
        TMainTexts texts;
        for (const auto &k : texts.fileKeys()) {
            bool present = false;
            const QString v = fromFileForm(valueOf(mainLines, k.first, &present));
            if (!v.isEmpty())
                texts.*(k.second) = v;
            else if (FZapiszNoweZmienne)
                writeMissing(QStringLiteral("Main"), k.first, texts.*(k.second));
        }
        std::lock_guard lock(g_textsMutex);
        g_texts = texts;
    } catch (...) {
        TStackTrace::LogException(nullptr, QStringLiteral("TMultiLangManager"), QStringLiteral("open"), nullptr);
    }
    slSection.clear();
}

void TMultiLangManager::SetSection(const QString &name)
{
    // An empty name keeps the current section, and repeating the current name does not read the
    // file again.
    if (name.isEmpty() || name == FSection)
        return;
    FSection = name;
    try {
        slSection = TextsFile(FFileName).section(name);
    } catch (...) {
        TStackTrace::LogException(nullptr, QStringLiteral("TMultiLangManager"), QStringLiteral("Sekcja ") + name, nullptr);
        // FSection already holds the new name, so after a failed read lookups in it give defaults
        // until another section is chosen.
        slSection.clear();
    }
}

// Searches the loaded section only. A text written here as missing is not added to slSection, so
// the caller's default remains the answer until the section is read again.
QString TMultiLangManager::lookup(const QString &aComponent, const QString &aDefault, bool *found)
{
    *found = false;
    try {
        bool present = false;
        const QString v = fromFileForm(valueOf(slSection, aComponent, &present));
        if (!v.isEmpty()) {
            *found = true;
            return v;
        }
        // <NEW> marks texts added to a file that was there at opening, so a translator can find
        // them; a file created in this run gets the plain defaults.
        if (FZapiszNoweZmienne)
            writeMissing(FSection, aComponent,
                         IniFileExists ? QStringLiteral("<NEW>") + aDefault : aDefault);
    } catch (...) {
        TStackTrace::LogException(nullptr, QStringLiteral("TMultiLangManager"), QStringLiteral("lookup ") + aComponent, nullptr);
    }
    return aDefault;
}

void TMultiLangManager::writeMissing(const QString &section, const QString &key, const QString &text)
{
    try {
        // The result is not needed: the caller goes on with its default whether or not the line
        // was stored.
        TextsFile(FFileName).write(section, key, toFileForm(text));
    } catch (...) {
        TStackTrace::LogException(nullptr, QStringLiteral("TMultiLangManager"), QStringLiteral("writeMissing ") + key, nullptr);
    }
}

// aDefault works both ways: it is the fallback, and it receives the text when one is found.
// GetConstTxt leaves it unchanged.
QString TMultiLangManager::GetTxt(const QString &aComponent, QString &aDefault)
{
    bool found = false;
    const QString t = lookup(aComponent, aDefault, &found);
    if (found)
        aDefault = t;
    return t;
}

QString TMultiLangManager::GetTxt(const QString &aSection, const QString &aComponent, QString &aDefault)
{
    // The section stays selected afterwards, so later calls without a section name search it too.
    SetSection(aSection);
    return GetTxt(aComponent, aDefault);
}

QString TMultiLangManager::GetConstTxt(const QString &aComponent, const QString &aDefault)
{
    bool found = false;
    return lookup(aComponent, aDefault, &found);
}

QString TMultiLangManager::GetConstTxt(const QString &aSection, const QString &aComponent, const QString &aDefault)
{
    SetSection(aSection);
    return GetConstTxt(aComponent, aDefault);
}

void TMultiLangManager::SetTxt(const QString &aSection, const QString &aComponent, const QString &aValue)
{
    try {
        // The value is stored as given, unlike in writeMissing, so line breaks must already be
        // written as <BR>. The loaded section is not refreshed.
        TextsFile(FFileName).write(aSection, aComponent, aValue);
    } catch (...) {
        TStackTrace::LogException(nullptr, QStringLiteral("TMultiLangManager"), QStringLiteral("SetTxt ") + aComponent, nullptr);
    }
}

TMultiLangManager *MultiLangGlobal()
{
    std::lock_guard lock(g_globalManagerMutex);
    // Null until SetMultiLangGlobal has been called. The manager stays owned here, and replacing
    // it destroys the old one, so the pointer should not be kept across that call.
    return g_globalManager.get();
}

void SetMultiLangGlobal(std::unique_ptr<TMultiLangManager> manager)
{
    std::lock_guard lock(g_globalManagerMutex);
    g_globalManager = std::move(manager);
}

} // namespace vask
