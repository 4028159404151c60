#pragma once

// What the report printout tests share: a template filled into a file and
// read back, the comparison with a golden file (VASK_UPDATE_GOLDEN rewrites
// it) and the text of a PDF by pdftotext -layout.

#include "core/util/codepages.h"
#include "print/printpaths.h"
#include "print/vorbenk.h"

#include <QFile>
#include <QProcess>
#include <QString>

#include <gtest/gtest.h>

namespace vask::test {

// Template 'id' filled for 'rekord' into 'plik', as text with "\n" lines.
inline QString WypelnijRaport(quint16 id, void *rekord, QString plik)
{
    QFile::remove(plik);
    EXPECT_EQ(TemplatePrinter()->PrintToFile(id, rekord, plik, QString()), 0) << TemplatePrinter()->LastError().toStdString();
    QFile f(plik);
    QString t = f.open(QIODevice::ReadOnly) ? decodeCodePage(f.readAll(), CodePage::Windows1250) : QString();
    return t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

inline void PorownajZWzorcem(const QString &tekst, const char *nazwa)
{
    const QString sciezka = QStringLiteral(VASK_REPORTS_GOLDEN "/") + QString::fromLatin1(nazwa) + QStringLiteral(".txt");
    QFile f(sciezka);
    if (qEnvironmentVariableIsSet("VASK_UPDATE_GOLDEN")) {
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(tekst.toUtf8());
        return;
    }
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << sciezka.toStdString();
    EXPECT_EQ(tekst.toStdString(), QString::fromUtf8(f.readAll()).toStdString());
}

inline QString TekstPdf(const QString &file)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), file, QStringLiteral("-")});
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

} // namespace vask::test
