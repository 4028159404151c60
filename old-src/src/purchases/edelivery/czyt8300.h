#pragma once

// The portable collector: two outside loader programs carry a text file between
// this machine and the device. TCzyt8300 starts the right loader with its
// arguments, waits for it with the event loop running (the windows keep
// repainting) and leaves the file in the exchange folder. It neither writes
// the file sent nor reads the file received: the callers do.
//
// The exchange folder is "C:\Vask\tmp\" of the family's programs mapped onto
// this machine (platform::mapWindowsPath), kept private to the user (0700).
// The loaders come from section Czytnik of the workstation: a loader must be a
// bare file name inside the folder the caller gives; it is started without a
// shell, with an argument list, so no setting changes what runs beyond the
// loader's name.

#include "admin/stationsettings.h"
#include "core/ui/prompt.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace vask {
class TRegAccess;
}

namespace vask::purchases {

class TCzyt8300
{
public:
    // The loaders and the port of the workstation's section Czytnik
    // ('workstation' null: the program's workstation settings).
    explicit TCzyt8300(TRegAccess *workstation = nullptr, PromptParent parent = {});
    explicit TCzyt8300(const ReaderSettings &settings, PromptParent parent = {});

    // Sends upload.txt of the exchange folder through the sending loader in
    // folder 'plik' and deletes the file afterwards, sent or not. True when
    // the loader ran and ended with code 0; otherwise the reason has been
    // shown and logged.
    bool zapisDoCzytnika(const QString &plik);
    // Receives the device's data into download.txt of the exchange folder
    // through the receiving loader in folder 'plik'. A download.txt left from
    // an earlier run is removed first, so after a failure no old file is
    // there to be read. True when the loader ended with code 0 and the file
    // is there; otherwise the reason has been shown and logged.
    bool odczytZCzytnika(const QString &plik);

    // The exchange folder (with a trailing slash) and its two files.
    static QString FolderWymiany();
    static QString PlikWysylany();  // upload.txt
    static QString PlikOdbierany(); // download.txt
    // Creates the exchange folder when missing and makes it private; false
    // with the reason when it cannot be (or is not a real folder).
    static bool PrzygotujFolder(QString *error = nullptr);

    enum class Kierunek { Wysylanie, Odbieranie };
    struct Uruchomienie
    {
        QString program; // full path of the loader
        QStringList arguments;
    };
    // What runs for a transfer: the loader's path in 'folder' and its
    // arguments by its name (any case):
    //   sending:   DLOOKUP.EXE "<file>,<port>"; UPLOAD.EXE "-p<port>" "<file>"
    //   receiving: DATA_READ.EXE "<file>,2,<port>,1,1,1,1,0,1,0,2,2";
    //              DOWNLOAD.EXE "-p<port>" "<file>"
    //   any other loader no arguments.
    // nullopt with the reason when the name is not a bare file name or the
    // port not a number.
    static std::optional<Uruchomienie> Polecenie(Kierunek kierunek, const ReaderSettings &settings,
                                                 const QString &folder, QString *error = nullptr);

private:
    bool uruchom(Kierunek kierunek, const QString &folder);
    void zglos(const QString &text) const;

    ReaderSettings m_settings;
    PromptParent m_parent;
};

} // namespace vask::purchases
