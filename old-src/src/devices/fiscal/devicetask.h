#pragma once

// What every client of the device service shares: the status of a task, the
// envelope of a command and the report of a task, described for the
// service's JSON (devices/fiscal/devicejson.h). Each client names the two
// envelopes in its own words (a record's log line starts with its class
// name): 'Names' gives command() and task().

#include "devices/fiscal/devicejson.h"

#include <QString>

#include <optional>

namespace vask::devices {

enum class TDeviceTaskStatus : qint32 {
    Unknown = 0,
    NoWorkerFound = 1,
    ToRelease = 2,
    Canceled = 3,
    WrongDataForWorkerCommand = 4,
    CouldNotDeserializeData = 5,
    IdleWaitForAssignToWorker = 6,
    ReachedMaxTasksRunningByWorker = 7,
    AssignedToWorker = 8,
    InProgressExecutingByWorker = 9,
    FinishSuccessful = 10,
    Error = 11,
    ProblemWithWorker = 12,
    WaitingForAdditionalData = 13,
};

// Whether polling a task in this status ends: 0 to 4, 7 and 10 to 12 only.
bool isFinalTaskStatus(TDeviceTaskStatus aStatus);

// The envelope of every command; Data is {} for a command without data.
template <class T, class Names>
struct TDeviceReqCommand
{
    qint32 Command = 0;
    T Data{};
    QString Url; // always sent empty
};

// A task as the service reports it; the result is present from creation.
template <class T, class Names>
struct TDeviceResp
{
    QString TaskId;
    TDeviceTaskStatus TaskStatus = TDeviceTaskStatus::Unknown;
    std::optional<T> ResultDataObject{std::in_place};
};

template <class T, class Names>
const json::Description<TDeviceReqCommand<T, Names>> &jsonDescription(const TDeviceReqCommand<T, Names> *)
{
    using R = TDeviceReqCommand<T, Names>;
    static const json::Description<R> d(Names::command(), {
        VASK_JSON_FIELD(R, Command),
        VASK_JSON_FIELD(R, Data),
        VASK_JSON_FIELD(R, Url),
    });
    return d;
}

template <class T, class Names>
const json::Description<TDeviceResp<T, Names>> &jsonDescription(const TDeviceResp<T, Names> *)
{
    using R = TDeviceResp<T, Names>;
    static const json::Description<R> d(Names::task(), {
        VASK_JSON_FIELD(R, TaskId),
        VASK_JSON_FIELD(R, TaskStatus),
        VASK_JSON_FIELD(R, ResultDataObject),
    });
    return d;
}

} // namespace vask::devices
