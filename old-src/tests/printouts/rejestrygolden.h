/*
 * Builds a golden file's path from a printout's name and compares a text with that file, or
 * rewrites the file when the environment asks for it.
 */
#pragma once

// The registers' printouts against golden/<name>.txt (UTF-8);
// VASK_UPDATE_GOLDEN=1 writes them anew.

#include <QFile>
#include <QString>

#include <gtest/gtest.h>

namespace vask::printouts::test_rejestry {

inline QString sciezkaWzorca(const char *nazwa)
{
    return QStringLiteral(VASK_PRINTOUTS_GOLDEN "/") + QString::fromLatin1(nazwa) + QStringLiteral(".txt");
}

inline void porownajRejestr(const QString &tekst, const char *nazwa)
{
    QFile f(sciezkaWzorca(nazwa));
    // Any value counts, even an empty one: the file is overwritten and nothing is compared.
    if (qEnvironmentVariableIsSet("VASK_UPDATE_GOLDEN")) {
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << f.fileName().toStdString();
        f.write(tekst.toUtf8());
        return;
    }
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << f.fileName().toStdString();
    EXPECT_EQ(tekst.toStdString(), QString::fromUtf8(f.readAll()).toStdString()) << f.fileName().toStdString();
}

} // namespace vask::printouts::test_rejestry
