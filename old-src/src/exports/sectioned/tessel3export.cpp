/*
 * Runs the sectioned export: a fixed table of factories makes the section modules one after
 * another, each appends its lines to a shared list, and the list is indented and saved at the end.
 * The caller sets the period, folder and file name before RunDokEksport. When purchase prices come
 * from the head office, the run opens a link first, and the factories hand it to the section
 * variants that take one.
 */
#include "exports/sectioned/tessel3export.h"

#include "core/settings/regaccess.h"
#include "exports/common/pliktekstowy.h"
#include "exports/sectioned/sagefv.h"
#include "exports/sectioned/sagekontrahdet.h"
#include "exports/sectioned/sagemg.h"
#include "exports/sectioned/sagepar.h"
#include "exports/sectioned/sagerem.h"
#include "exports/sectioned/sageslowniki.h"
#include "exports/sectioned/sagetow.h"
#include "fuel/tesselsqlsupport.h"
#include "platform/installpaths.h"

#include <QDir>
#include <QFileInfo>

#include <stdexcept>

namespace vask::exports::sectioned {

namespace {

// For sections that do not depend on the period; the driver argument is ignored.
template <class S>
TeTessel3Export::TFabryka prosta()
{
    return [](const TSageSrodowisko &env, const TeTessel3Export &) { return std::make_unique<S>(env); };
}

template <class S>
TeTessel3Export::TFabryka zOkresem()
{
    return [](const TSageSrodowisko &env, const TeTessel3Export &e) {
        auto s = std::make_unique<S>(env);
        s->DataOd = e.DataOd;
        s->DataDo = e.DataDo;
        return s;
    };
}

// Every document section: goods collected by group, each fuel on its own;
// a head-office variant priced through the run's link.
template <class S>
TeTessel3Export::TFabryka dokument()
{
    // The period is copied when the section is made, so DataOd and DataDo of the driver must be
    // set before the run.
    return [](const TSageSrodowisko &env, const TeTessel3Export &e) {
        auto s = std::make_unique<S>(env);
        s->DataOd = e.DataOd;
        s->DataDo = e.DataDo;
        s->ZbiorczoPozTow = grupy;
        s->PaliwoZbiorczo = false;
        // Decided at compile time: only a section type with a Centrala member gets the link, so
        // one template serves both columns of the table. The pointer is borrowed and ends with the
        // run.
        if constexpr (requires { s->Centrala; })
            s->Centrala = e.Centrala();
        return s;
    };
}

// The dictionary must group goods as dokument() does, other goods by group and fuel one by one;
// otherwise positions would name goods it does not list.
std::unique_ptr<TSageSection> towary(const TSageSrodowisko &env, const TeTessel3Export &e)
{
    auto s = std::make_unique<TSageTow>(env);
    s->DataOd = e.DataOd;
    s->DataDo = e.DataDo;
    s->ZbiorczoPaliwo = poztow;
    s->ZbiorczoPozTow = grupy;
    return s;
}

} // namespace

const std::vector<TeTessel3Export::TSekcja> &TeTessel3Export::Sekcje()
{
    // Built on first use and shared by later runs. The row order is the order of the sections in
    // the file, and an empty third entry means that the plain module is used with either price
    // source.
    static const std::vector<TSekcja> sekcje = {
        {"TSageInfo", prosta<TSageInfo>(), {}},
        {"TSageKontrahent", zOkresem<TSageKontrahent>(), {}},
        {"TSageDzial", prosta<TSageDzial>(), {}},
        {"TSageFormyPl", prosta<TSageFormyPl>(), {}},
        {"TSageTypDok", zOkresem<TSageTypDok>(), {}},
        {"TSageRejSp", prosta<TSageRejSp>(), {}},
        {"TSageRejMg", prosta<TSageRejMg>(), {}},
        {"TSageStawkiVAT", zOkresem<TSageStawkiVAT>(), {}},
        {"TSageTow", towary, {}},
        {"TSageParZb", dokument<TSageParZb>(), dokument<TSageParZbRem>()},
        {"TSageParKorZb", dokument<TSageParKorZb>(), dokument<TSageParKorZbRem>()},
        {"TSageFV", dokument<TSageFV>(), dokument<TSageFVRem>()},
        {"TSageFVK", dokument<TSageFVK>(), dokument<TSageFVKRem>()},
        {"TSagePZ", dokument<TSagePZ>(), dokument<TSagePZRem>()},
        {"TSagePZKor", dokument<TSagePZKor>(), dokument<TSagePZKorRem>()},
        {"TSageRW", dokument<TSageRW>(), dokument<TSageRWRem>()},
        {"TSageRWKor", dokument<TSageRWKor>(), dokument<TSageRWKorRem>()},
        {"TSageRN", dokument<TSageRN>(), dokument<TSageRNRem>()},
        {"TSagePN", dokument<TSagePN>(), dokument<TSagePNRem>()},
    };
    return sekcje;
}

TeTessel3Export::TeTessel3Export(const TSageSrodowisko &env) : m_env(env)
{
}

TeTessel3Export::~TeTessel3Export() = default;

void TeTessel3Export::SetDir(const QString &dir)
{
    // "Eksport" becomes "Eksport\", while a folder that already ends in either slash is kept as it
    // is.
    m_dir = dir;
    if (!dir.trimmed().isEmpty() && !dir.endsWith(QLatin1Char('\\')) && !dir.endsWith(QLatin1Char('/')))
        m_dir += QLatin1Char('\\');
}

QString TeTessel3Export::Sciezka() const
{
    if (!platform::isSafeRelativeName(FileName) || FileName.contains(QLatin1Char('/'))
        || FileName.contains(QLatin1Char('\\')) || FileName.contains(QStringLiteral("..")))
        throw std::runtime_error(QStringLiteral("Niedozwolona nazwa pliku eksportu: %1").arg(FileName).toStdString());
    QString folder = m_dir.trimmed().isEmpty() ? QString() : platform::mapWindowsPath(m_dir);
    // QDir counts an empty path as relative, so this one test also covers the blank folder.
    if (QDir::isRelativePath(folder))
        folder = QDir(platform::installRoot()).filePath(folder);
    return QDir(folder).filePath(FileName);
}

void TeTessel3Export::RunDokEksport()
{
    CenaZakupuZdalnie = m_env.reg->ReadBool(kRedu3, QStringLiteral("CenaZakupuZdalnie"), false);
    // Worked out before any link or query, so a refused name ends the run at once.
    const QString sciezka = Sciezka();
    // Drops the link on every way out, thrown errors included, so Centrala() is null again after
    // the run.
    struct Zwolnij
    {
        std::unique_ptr<fuel::TdmTesselSQLSupport> &c;
        ~Zwolnij() { c.reset(); }
    } zwolnij{m_centrala};
    if (CenaZakupuZdalnie) {
        m_centrala = std::make_unique<fuel::TdmTesselSQLSupport>(m_env.reg, LogCentrali);
        if (!m_centrala->Polaczony())
            throw std::runtime_error("Brak połączenia z bazą danych w centrali");
    }
    QStringList slExport;
    for (const TSekcja &s : Sekcje()) {
        const TFabryka &f = CenaZakupuZdalnie && s.centrala ? s.centrala : s.zwykla;
        const std::unique_ptr<TSageSection> modul = f(m_env, *this);
        // The module writes through this pointer, so it must be set before Zapisz.
        modul->slList = &slExport;
        modul->Zapisz();
    }
    const QStringList linie = Wciecia(slExport);
    // Reached only when no section has thrown; until here the disk is untouched and an older file
    // stays.
    QDir().mkpath(QFileInfo(sciezka).absolutePath());
    QString blad;
    if (!ZapiszLinie(sciezka, linie, &blad))
        throw std::runtime_error(
            QStringLiteral("Nie można zapisać pliku eksportu %1: %2").arg(sciezka, blad).toStdString());
}

} // namespace vask::exports::sectioned
