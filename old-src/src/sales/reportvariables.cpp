#include "sales/reportvariables.h"

#include "core/settings/regaccess.h"
#include "platform/installpaths.h"
#include "print/printpaths.h"
#include "print/report/reportlayout.h"
#include "print/report/vxlreport.h"
#include "sales/ksefswitches.h"

#include <QFileInfo>
#include <QMutex>
#include <QMutexLocker>

#include <optional>

namespace vask::sales {

namespace {

const QString kCategory = QStringLiteral("Global");

struct NameLists
{
    QStringList names;
    QStringList prefixes;
};

QMutex &listsLock()
{
    static QMutex lock;
    return lock;
}

// Live from the first declaration until the release.
std::optional<NameLists> &nameLists()
{
    static std::optional<NameLists> lists;
    return lists;
}

QString quoted(const QString &value)
{
    return QLatin1Char('\'') + value + QLatin1Char('\'');
}

QString valueOf(const QString &name, const QString &prefix, TRegAccess *reg)
{
    if (prefix == QLatin1String("Ajent"))
        return reg ? reg->ReadString(QStringLiteral("Ajent"), name.mid(prefix.size()), QString(), true) : QString();
    if (prefix == QLatin1String("Kasjer")) {
        const TProgramValues &pv = ProgramValues();
        if (name == QLatin1String("KasjerImie"))
            return pv.UzytkownikImie;
        if (name == QLatin1String("KasjerNazwisko"))
            return pv.UzytkownikNazwisko;
        return QString::number(pv.UzytkownikID);
    }
    return reg ? reg->ReadString(QStringLiteral("Dokumenty"), QStringLiteral("Miasto"), QStringLiteral(" "))
               : QStringLiteral(" ");
}

} // namespace

QStringList StandardoweZmienneRaportu()
{
    return {QStringLiteral("AjentNazwa"), QStringLiteral("AjentNIP"), QStringLiteral("AjentAdres"),
            QStringLiteral("AjentBankKonto"), QStringLiteral("AjentTelefon"), QStringLiteral("KasjerImie"),
            QStringLiteral("KasjerNazwisko"), QStringLiteral("KasjerIdentyfikator"), QStringLiteral("POSMiasto")};
}

void InicjujZmienneRaportu(TVxlReport &report, TRegAccess *reg)
{
    if (report.HasDeclaredVariables())
        return;
    NameLists lists;
    {
        QMutexLocker lock(&listsLock());
        if (!nameLists())
            nameLists() = NameLists{StandardoweZmienneRaportu(),
                                    {QStringLiteral("Ajent"), QStringLiteral("Kasjer"), QStringLiteral("POS")}};
        lists = *nameLists();
    }
    report.AddCategory(kCategory);
    for (const QString &name : lists.names)
        report.SetDeclaredVariable(kCategory, name, quoted(QString()));
    for (const QString &name : lists.names)
        for (const QString &prefix : lists.prefixes)
            if (name.startsWith(prefix))
                UstawZmiennaRaportu(report, name, valueOf(name, prefix, reg));
}

void InicjujZmienneRaportu(TVxlReport &report)
{
    InicjujZmienneRaportu(report, GlobalRegAccess());
}

void ZwolnijZmienneRaportu(TVxlReport &report)
{
    if (report.HasDeclaredVariables())
        report.ClearDeclaredVariables();
    QMutexLocker lock(&listsLock());
    nameLists().reset();
}

void DodajZmiennaRaportu(TVxlReport &report, const QString &name, const QString &value)
{
    if (!IstniejeZmiennaRaportu(report, name))
        report.SetDeclaredVariable(kCategory, name, quoted(QString()));
    UstawZmiennaRaportu(report, name, value);
}

void UstawZmiennaRaportu(TVxlReport &report, const QString &name, const QString &value)
{
    if (const TVxlReport::DeclaredVariable *v = report.FindDeclaredVariable(name))
        report.SetDeclaredVariable(v->category, name, quoted(value));
}

bool IstniejeZmiennaRaportu(const TVxlReport &report, const QString &name)
{
    return report.FindDeclaredVariable(name) != nullptr;
}

void UstawSciezkeWzorcow(TRegAccess *reg)
{
    if (!reg)
        return;
    QString path = reg->ReadString(QStringLiteral("Siec"), QStringLiteral("PTPath"), QString());
    UstawSciezkeWzorcow(path);
}

void UstawSciezkeWzorcow()
{
    UstawSciezkeWzorcow(GlobalRegAccess());
}

void UstawSciezkeWzorcow(const QString &value)
{
    // The print engine and the report layouts read the one folder.
    const QString folder = platform::mapWindowsPath(FolderWzorcowZUstawienia(value));
    SetPTPath(folder);
    report::setReportLayoutFolder(PTPath());
}

void WczytajRaport(const QString &fileName, TVxlReport &report)
{
    if (QFileInfo::exists(fileName))
        report.SetLayout(report::loadLayoutFile(fileName));
}

} // namespace vask::sales
