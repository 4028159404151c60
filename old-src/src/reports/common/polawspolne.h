#pragma once

// The field values that most report printouts print alike: the operator's
// block, the place and date of issue, the user, the row number and the
// period. A report names the numbers it prints them under and their forms;
// its GetField asks here first.

#include "core/util/clock.h"

#include <QDateTime>
#include <QString>

#include <functional>
#include <optional>
#include <vector>

namespace vask::reports {

// The place of issue, a separator and today's date.
enum class FormaMiejscaIDaty {
    PrzecinekDMY,       // "Kutno, 15.03.2024"
    DwukropekDMY,       // "Kutno: 15.03.2024"
    DwukropekRMD,       // "Kutno: 2024.03.15"
    DwukropekDMYCyfry,  // "Kutno: 15032024"
    SpacjaRMDCyfry,     // "Kutno 20240315"
};

// Which moment a period field prints.
enum class MomentOkresu { Poczatek, Koniec, Wydruk };

struct PoleOkresu
{
    int Numer = 0;
    MomentOkresu Moment = MomentOkresu::Poczatek;
    QString Format; // a template mask, "YYYY.MM.DD HH:NN" (core/util/datetext.h)
};

// The numbers of a report's common fields; 0 leaves one out.
struct UkladPolWspolnych
{
    int Operator = 11;
    int MiejsceIData = 13;
    FormaMiejscaIDaty Forma = FormaMiejscaIDaty::DwukropekDMY;
    int Uzytkownik = 99;
    int Lp = 0; // counts each time it is printed
    std::vector<PoleOkresu> Okres;
};

// Where the values come from; an empty one takes the program's own: the
// agent's seller block, the place-of-issue setting, the logged-in user and
// the system clock.
struct ZrodlaPolWspolnych
{
    std::function<QString()> Operator;
    std::function<QString()> Miasto;
    std::function<QString()> Uzytkownik;
    const Clock *Zegar = nullptr;
};

class PolaWspolne
{
public:
    explicit PolaWspolne(UkladPolWspolnych uklad, ZrodlaPolWspolnych zrodla = {});

    void UstawOkres(const QDateTime &od, const QDateTime &do_);
    // The row number starts again at 1.
    void ZerujLp() { m_lp = 0; }
    int Lp() const { return m_lp; }

    // The value of a common field; none for a number that is no common one.
    std::optional<QString> Pole(int numer);

    static QString MiejsceIData(const QString &miasto, const QDate &dzis, FormaMiejscaIDaty forma);

private:
    const QString &zapamietane(std::optional<QString> &pole, const std::function<QString()> &zrodlo);

    UkladPolWspolnych m_uklad;
    ZrodlaPolWspolnych m_zrodla;
    QDateTime m_od, m_do;
    int m_lp = 0;
    std::optional<QString> m_operator, m_miasto, m_uzytkownik;
    std::optional<QDateTime> m_wydruk;
};

} // namespace vask::reports
