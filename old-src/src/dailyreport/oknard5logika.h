#pragma once

// What the daily report's windows decide, kept apart from the widgets.

#include <QDateTime>
#include <QString>
#include <QTime>

#include <optional>

namespace vask::warehouse {
class TdmBarMagazyn;
}

namespace vask::dailyreport {

// D5\PoGodzDobowy of the configuration: hours, minutes and seconds split at
// every character that is not a digit, a missing part 0 ("22", "21.30").
// Empty, or a value that is no time of day: none (a malformed one is logged),
// and no hour holds daily reports back.
std::optional<QTime> GodzinaDobowego(const QString &value);

// The bar stock before a report: true when goods sold up to 'teraz' still
// wait for their stock issue (the caller warns; the report goes on); else,
// with 'zapiszStany' (Sprzedaz\ZdejmijZMagazynuTowarZlozony), the bar stock
// levels are saved.
bool BarCzekaNaRozchod(warehouse::TdmBarMagazyn &bar, const QDateTime &teraz, bool zapiszStany);

// The buttons of the single-report window.
struct TPrzyciskiRapD5
{
    bool zatwierdzWidoczny = true, zatwierdzAktywny = true;
    bool zatwierdzDrukujWidoczny = true, zatwierdzDrukujAktywny = true;
    bool drukujWidoczny = true, drukujAktywny = true;
    bool plikiWidoczne = true, plikiAktywne = true;
};

// By D5\HideButtons, the controller's mode (1 new, 2 browse, 4 summary) and
// the report's kind.
TPrzyciskiRapD5 PrzyciskiRaportu(bool hideButtons, int tryb, int typRap);

} // namespace vask::dailyreport
