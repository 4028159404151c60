#pragma once

// Keeps the local device service running: the program that drives the fiscal
// printers and payment terminals runs beside this one, and both facades make
// sure it does before they talk to it.
//
// The folder and the start flag are read once at start-up (GetDeviceApiPath,
// GetDeviceApiUruchom) and kept process-wide; until then RunDeviceApi starts
// nothing. The folder keeps the text the family stores (".\DeviceApi\"); a
// relative or "c:\vask\..." folder lies under the installation root.
//
// The program is started only when its canonical path (links resolved) stays
// inside the installation root, it is an executable file owned by this user
// or by root, and neither the file nor its folder may be written by anyone
// else. It is started on its own, with no arguments and no shell. A refusal
// is logged in FiskRest.log and nothing starts.
//
// All calls come from the main thread. The waits are on the host's clock,
// whose waitMs keeps the windows alive.

#include <QString>

#include <functional>

namespace vask {
class Clock;
class TRegAccess;
} // namespace vask

namespace vask::devices {

// The file name of the service's program, as the process list shows it.
inline constexpr const char *kDeviceApiExe = "DeviceApi.exe";

// What starting the service needs of the machine; tests replace it. An empty
// member means the machine's own.
struct DeviceApiHost
{
    // Running processes with that file name or full path, in any case
    // (CountProcessesByName over /proc).
    std::function<int(const QString &name)> countProcesses;
    // Starts the program detached in 'folder' with no arguments; its process
    // id, 0 when it did not start.
    std::function<qint64(const QString &program, const QString &folder)> startProgram;
    const Clock *clock = nullptr;
};

// Replaces the host (an empty one gives the machine's back).
void SetDeviceApiHost(DeviceApiHost host);
// The kept folder and start flag as before the first reading, and the machine's host.
void ResetDeviceApiTools();

// Reads DeviceApiPath through 'local' (the workstation's accessor when null),
// adds the trailing delimiter when it is missing and keeps the value; answers
// the kept value. Before the first reading it is ".\DeviceApi\".
QString GetDeviceApiPath(TRegAccess *local = nullptr);
// Reads DeviceApiUruchom in the same way; false before the first reading.
bool GetDeviceApiUruchom(TRegAccess *local = nullptr);

// Where the kept folder's program lies on this machine (not checked).
QString DeviceApiProgramPath();
// Why the program at 'path' may not be started; empty when it may.
QString DeviceApiStartRefusal(const QString &path);

// True when at least one running process is the service's program.
bool IsDeviceApiRunning();
// Starts the kept folder's program when it passes the checks above; true
// when a process id came back.
bool StartDeviceApi();
// Why the service cannot be had without waiting: the start flag is on, it
// does not run and its program is absent. Empty when it runs, may be started
// or is not to be started.
QString DeviceApiUnavailable();
// True at once when the start flag is off or the service runs; false at once,
// without a wait, when its program is absent (logged once a process);
// otherwise logs "RUN DEVICEAPI", starts it, waits 5,000 ms and answers
// whether it runs now. The callers go on either way.
bool RunDeviceApi();

} // namespace vask::devices
