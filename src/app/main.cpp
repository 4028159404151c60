#include <QCoreApplication>
#include <QTextStream>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Vask Office"));
    QCoreApplication::setApplicationVersion(QStringLiteral(VASK_VERSION));
    QTextStream(stdout) << "Vask Office " << VASK_VERSION << Qt::endl;
    return 0;
}
