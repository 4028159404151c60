/*
 * Turns settings and stock state into plain answers for the daily report's windows: a time of day,
 * a set of button flags and a yes or no. The three functions share no state and do not call one
 * another. Unreadable configuration text and a failed stock save are logged and do not stop the
 * caller.
 */
#include "dailyreport/oknard5logika.h"

#include "seams/warehouse/dmbarmagazyn.h"

#include "core/log/stacktrace.h"

#include <QRegularExpression>
#include <QStringList>

namespace vask::dailyreport {

std::optional<QTime> GodzinaDobowego(const QString &value)
{
    const QString v = value.trimmed();
    if (v.isEmpty())
        return std::nullopt;
    // Each single non-digit splits, so "21:30" gives 21 and 30, while "21: 30" gives an empty
    // middle part, which does not convert and rejects the whole value.
    const QStringList czesci = v.split(QRegularExpression(QStringLiteral("[^0-9]")));
    int hms[3] = {0, 0, 0};
    bool dobra = czesci.size() <= 3;
    for (int i = 0; dobra && i < czesci.size(); ++i) {
        bool ok = false;
        hms[i] = czesci[i].toInt(&ok);
        dobra = ok;
    }
    const QTime t(hms[0], hms[1], hms[2]);
    if (!dobra || !t.isValid()) {
        TStackTrace::LogException(nullptr, QStringLiteral("TFTypRap"),
                                  QStringLiteral("D5\\PoGodzDobowy pominięte: ") + value, nullptr);
        return std::nullopt;
    }
    return t;
}

TPrzyciskiRapD5 PrzyciskiRaportu(bool hideButtons, int tryb, int typRap)
{
    TPrzyciskiRapD5 p;
    const bool ukryj = hideButtons && tryb != 2;
    if (ukryj) {
        p.plikiAktywne = false;
        p.drukujAktywny = false;
        p.zatwierdzDrukujAktywny = true;
        p.zatwierdzAktywny = true;
    } else {
        p.zatwierdzWidoczny = false;
        p.zatwierdzDrukujWidoczny = false;
    }
    if ((tryb == 1 && typRap == 0) || tryb == 2) {
        p.drukujWidoczny = true;
        // Mode 2 never counts as hiding, so this branch is reached only by mode 1 with kind 0.
        if (ukryj) {
            p.drukujAktywny = true;
            p.plikiAktywne = true;
            p.zatwierdzDrukujAktywny = false;
            p.zatwierdzWidoczny = false;
        } else {
            p.zatwierdzDrukujAktywny = false;
        }
    } else if (tryb == 4 && typRap == 2) {
        p.drukujAktywny = true;
        p.plikiAktywne = true;
        p.zatwierdzDrukujAktywny = false;
        p.zatwierdzAktywny = false;
        p.zatwierdzWidoczny = false;
    } else {
        p.zatwierdzDrukujWidoczny = true;
        p.zatwierdzWidoczny = true;
        p.drukujWidoczny = false;
    }
    return p;
}

bool BarCzekaNaRozchod(warehouse::TdmBarMagazyn &bar, const QDateTime &teraz, bool zapiszStany)
{
    // A waiting issue returns first, so stock levels are not saved while sold goods are still to
    // be issued.
    if (bar.RozchodNeeded(teraz))
        return true;
    if (zapiszStany && !bar.ZapiszBarStany())
        TStackTrace::LogException(nullptr, QStringLiteral("TcRaportD5"), QStringLiteral("ZapiszBarStany"), nullptr);
    return false;
}

} // namespace vask::dailyreport
