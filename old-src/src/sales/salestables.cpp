#include "sales/salestables.h"

namespace vask::sales {

namespace {

const TSalesTables kStation{0,
                            QStringLiteral("nagldokrozch"),
                            QStringLiteral("pozdokrozch"),
                            QStringLiteral("poztrsprz"),
                            QStringLiteral("poztrpozmag"),
                            QStringLiteral("nagltr"),
                            18,
                            104};

const TSalesTables kOwner{1,
                          QStringLiteral("nagldokrozchcpn"),
                          QStringLiteral("pozdokrozchcpn"),
                          QStringLiteral("poztrsprzcpn"),
                          QStringLiteral("poztrpozmagcpn"),
                          QStringLiteral("nagltrcpn"),
                          44,
                          105};

} // namespace

const TSalesTables &SalesTables(int owner)
{
    return owner == 0 ? kStation : kOwner;
}

const QStringList &SalesTableNames()
{
    static const QStringList names = [] {
        QStringList l;
        for (const TSalesTables *s : {&kStation, &kOwner})
            l << s->NaglDokRozch << s->PozDokRozch << s->PozTrSprz << s->PozTrPozMag << s->NaglTr;
        return l;
    }();
    return names;
}

QString WhitelistedSalesTable(const QString &name)
{
    const QString lower = name.trimmed().toLower();
    return SalesTableNames().contains(lower) ? lower : QString();
}

} // namespace vask::sales
