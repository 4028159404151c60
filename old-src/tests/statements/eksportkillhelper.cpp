// A whole exchange run in a process of its own, for the test that kills it:
// the dated goods import with every step, then the sales export with the
// station's clock given. Arguments: the profile folder, the count of window
// message turns after which to stop (0: never), the station's "now".
// At the stop it prints "STOP <n>" and waits for the test to kill it; a run
// that ends prints "DONE <turns>".
#include "core/profiles/profilsupport.h"
#include "headoffice/imppoztowkroki.h"
#include "statements/cmatsprz.h"

#include <QCoreApplication>
#include <QEvent>

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>

namespace {

// Counts the turns in which the running module lets window messages
// through: the event is posted again each time it is delivered.
class LicznikTur : public QObject
{
public:
    explicit LicznikTur(long stop) : m_stop(stop) { QCoreApplication::postEvent(this, new QEvent(QEvent::User)); }
    bool event(QEvent *e) override
    {
        if (e->type() != QEvent::User)
            return QObject::event(e);
        ++tury;
        if (tury == m_stop) {
            std::printf("STOP %ld\n", tury);
            std::fflush(stdout);
            std::string linia;
            std::getline(std::cin, linia); // the test kills the process here
            std::_Exit(3);
        }
        QCoreApplication::postEvent(this, new QEvent(QEvent::User));
        return true;
    }
    long tury = 0;

private:
    long m_stop;
};

class EksportNaCzas : public vask::statements::TdmCMatSprz
{
public:
    QDateTime teraz;

protected:
    QDateTime Teraz() override { return teraz; }
};

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s <profiles> <stop> <now>\n", argv[0]);
        return 2;
    }
    vask::TProfileList::Options options;
    options.appDir = QString::fromLocal8Bit(argv[1]) + QLatin1Char('/');
    options.useProcessArguments = false;
    vask::SetProfileListGlobal(std::make_unique<vask::TProfileList>(options));
    LicznikTur licznik(std::atol(argv[2]));
    try {
        {
            vask::headoffice::TImpPozTowFromCentrala dm({}, vask::headoffice::PelneKrokiImportu());
            if (!dm.GetConnectedToDB()) {
                std::fprintf(stderr, "no connection: %s\n", qPrintable(dm.ConnectErrorMsg()));
                return 1;
            }
            if (!dm.Imp_ALLandSaveImpDate() || !dm.ImportOK())
                std::fprintf(stderr, "import: %s\n", qPrintable(dm.ImpErrorMsg()));
        }
        EksportNaCzas e;
        e.teraz = QDateTime::fromString(QString::fromLocal8Bit(argv[3]), Qt::ISODate);
        e.ExpDefault();
    } catch (const std::exception &ex) {
        std::fprintf(stderr, "failed: %s\n", ex.what());
        return 1;
    }
    std::printf("DONE %ld\n", licznik.tury);
    std::fflush(stdout);
    vask::SetProfileListGlobal(nullptr);
    return 0;
}
