#pragma once

// The daily report's printouts as the controller asks for them: one layout
// filled into a file or printed, for a report and, of a summary, the numbers
// of its first and last report. The printouts' record belongs to the
// printouts, so the program's form of this sits with the windows; tests
// give their own.

#include <QString>
#include <QtGlobal>

namespace vask::dailyreport {

inline constexpr quint16 kWydrukD5 = 9;
inline constexpr quint16 kWydrukD5Tymczasowy = 45;
inline constexpr quint16 kWydrukD5NaFisk = 133;
inline constexpr quint16 kWydrukBilRozch = 166;
inline constexpr quint16 kWydrukFiskD5 = 176;

struct TRekordWydrukuD5
{
    qint32 rapID = 0;
    QString pierwszy;   // of a summary only
    QString ostatni;
};

class TDrukRapD5
{
public:
    virtual ~TDrukRapD5() = default;
    // The layout is part of the program (built in or registered).
    virtual bool Dostepny(quint16 szablon) const = 0;
    // Filled into 'plik' in the page format of 'drukarka' (empty: the report
    // printer): 0, else the engine's code with its reason in 'blad'.
    virtual int DoPliku(quint16 szablon, const TRekordWydrukuD5 &r, const QString &plik, const QString &drukarka,
                        QString &blad) = 0;
    // One copy on 'drukarka' (empty: the report printer): the engine's code.
    virtual int Drukuj(quint16 szablon, const TRekordWydrukuD5 &r, const QString &drukarka, const QString &tytul) = 0;
};

// What the user reads where a layout is not part of the program.
QString TekstBrakuWydruku(quint16 szablon);

} // namespace vask::dailyreport
