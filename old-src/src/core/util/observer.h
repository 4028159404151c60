#pragma once

// The observer pair of the old-style objects: a subject keeps a list of
// observers and tells each to Update; an observer attaches itself to one
// subject. Neither disposes the other: a subject's Done only detaches its
// observers, and an observer's Done detaches itself.

#include "core/util/oldobject.h"
#include "core/util/ptrcollection.h"

namespace vask {

class TAbstractObserver;

class TAbstractSubject : public TOldObject
{
public:
    TAbstractSubject();
    ~TAbstractSubject() override;

    // Detaches every observer, then frees the list.
    void Done() override;

    // Adds the observer at the end (twice when attached twice) and makes this
    // its subject; nil is ignored.
    void Attach(TAbstractObserver *observer);
    // Clears the observer's subject and removes one entry of it; nothing when
    // it is not attached.
    void Detach(TAbstractObserver *observer);
    // Update of every observer attached when the call began, in list order;
    // one detached meanwhile by another observer's Update is skipped.
    void Notify();

    int ObserverCount() const { return Observers ? Observers->Count() : 0; }

    TPtrCollection *Observers = nullptr; // of TAbstractObserver, not owned
};

class TAbstractObserver : public TOldObject
{
public:
    // Attaches itself to the subject, when one is given.
    explicit TAbstractObserver(TAbstractSubject *aSubject = nullptr);
    ~TAbstractObserver() override;

    // Detaches itself (every entry of it) from its subject.
    void Done() override;
    virtual void Update() = 0;

    TAbstractSubject *Subject = nullptr;
};

} // namespace vask
