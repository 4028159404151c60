/*
 * Makes Polish the default locale, then loads and installs Qt's own Polish texts. The locale comes
 * first, so it holds even when the catalogue is missing and the answer is false.
 */
#include "core/ui/qtpolish.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QLoggingCategory>
#include <QTranslator>

namespace vask {

namespace {
Q_LOGGING_CATEGORY(lcQtPolish, "vask.core.ui.translations")
}

bool installQtPolish(QCoreApplication &app, const QString &folder)
{
    QLocale::setDefault(QLocale(QLocale::Polish, QLocale::Poland));
    const QString from = folder.isEmpty() ? QLibraryInfo::path(QLibraryInfo::TranslationsPath) : folder;
    // Owned by the application, since installTranslator() takes no ownership and the translator
    // must live as long as its texts are used.
    auto *translator = new QTranslator(&app);
    // qtbase holds the widgets' texts; the meta catalogue "qt" would add modules the program has not.
    if (!translator->load(QLocale(QLocale::Polish, QLocale::Poland), QStringLiteral("qtbase"), QStringLiteral("_"),
                          from)) {
        qCWarning(lcQtPolish).noquote() << "Qt's Polish catalogue qtbase_pl.qm is missing in" << from
                                        << "(package qt6-translations-l10n): Qt's own texts stay English";
        delete translator;
        return false;
    }
    QCoreApplication::installTranslator(translator);
    return true;
}

} // namespace vask
