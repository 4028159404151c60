#pragma once

// Prints and previews of stored purchase documents through the text
// templates: a receipt with 33, 34 or 35 as the printout-type dialog
// chooses (185 for a PN, document kind 19, without asking), its preview with
// 34 (185 for a PN), a correction with 84. Every operation does nothing when
// the program has no template printer; errors are shown as information
// boxes and nothing else happens.

#include "core/ui/prompt.h"
#include "printouts/pzkor.h"

#include <QSqlDatabase>
#include <QString>
#include <QtGlobal>

namespace vask {
class TTemplatePrinter;
}

namespace vask::purchases {

using printouts::TParamWydrukuKorPZ;
using printouts::WydrukKorektyPZ;
inline constexpr quint16 WydrukPodgladuPZ = 34;

// What the printouts ask and show.
class IWidokWydrukuPrzych
{
public:
    virtual ~IWidokWydrukuPrzych() = default;
    // The printout-type dialog: 0, 1 or 2; -1 when it was not confirmed.
    virtual int WybierzTypWydruku() = 0;
    // The text-printout preview of 'plik'; returns once it is closed (the
    // file is deleted after it).
    virtual void PokazPodglad(const QString &tytul, const QString &plik) = 0;
    // A box titled "Komunikat" over Okno().
    virtual void Informacja(const QString &tekst);
    virtual PromptParent Okno() const { return {}; }
};

struct TSrodowiskoWydrukuPrzych
{
    TTemplatePrinter *Drukarka = nullptr; // null: nothing is printed
    QString NazwaDrukarki;                // the report printer
    QString FolderTymczasowy;             // where previews are filled
    QSqlDatabase Sesja;                   // read by the PN printout
};

// The program's template printer, report printer, temporary folder and
// main session.
TSrodowiskoWydrukuPrzych ProgramoweSrodowiskoWydrukuPrzych();

class TWydrukDokPrzych
{
public:
    explicit TWydrukDokPrzych(IWidokWydrukuPrzych &widok,
                              TSrodowiskoWydrukuPrzych srodowisko = ProgramoweSrodowiskoWydrukuPrzych());

    // Each answers the print engine's result: 0 when printed or when there
    // was nothing to do (no printer, the type dialog cancelled); the error
    // was shown already. 'ponowny' marks a reprint (false for the print
    // that follows the save).
    int DrukujDokument(qint32 id, int typDok, bool ponowny = true);
    int PodgladDokumentu(qint32 id, int typDok);
    int DrukujKorekte(qint32 id);
    int PodgladKorekty(qint32 id);

    // The template a receipt prints with for a printout type; 0 for a type
    // that prints nothing (-1, the dialog cancelled).
    static quint16 SzablonDokumentu(int typDok, int typWydruku);

private:
    // False after telling the user that the correction printout is missing.
    bool jestWzorzecKorekty();
    int podglad(quint16 szablon, void *rekord, const QString &tytul);

    IWidokWydrukuPrzych &m_widok;
    TSrodowiskoWydrukuPrzych m_env;
};

} // namespace vask::purchases
