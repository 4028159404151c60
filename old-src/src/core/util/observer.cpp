/*
 * Keeps a subject and its observers linked from both sides: an entry in the subject's list and the
 * observer's Subject pointer. Attach and Detach change both sides, and the Done of either class
 * takes its links down through Detach. Notify walks a snapshot and checks each entry against the
 * live list before calling it.
 */
#include "core/util/observer.h"

#include <vector>

namespace vask {

namespace {

// The list only refers to its observers.
class TObserverList : public TPtrCollection
{
public:
    TObserverList() : TPtrCollection(5, 5) {}
    void DisposeItem(void *) override {}
};

void *itemOf(TAbstractObserver *o)
{
    // Stored and looked up by its TOldObject address, since IndexOfItem compares bare pointers;
    // observerOf must reverse these very casts.
    return static_cast<TOldObject *>(o);
}

TAbstractObserver *observerOf(void *item)
{
    return static_cast<TAbstractObserver *>(static_cast<TOldObject *>(item));
}

} // namespace

TAbstractSubject::TAbstractSubject()
    : Observers(new TObserverList)
{
}

TAbstractSubject::~TAbstractSubject()
{
    if (Observers)
        Done();
}

void TAbstractSubject::Done()
{
    if (Observers) {
        while (Observers->Count() > 0)
            Detach(observerOf(Observers->ItemAt(0)));
        Observers->Free();
        Observers = nullptr;
    }
    TOldObject::Done();
}

void TAbstractSubject::Attach(TAbstractObserver *observer)
{
    if (!observer || !Observers)
        return;
    Observers->Add(itemOf(observer));
    observer->Subject = this;
}

void TAbstractSubject::Detach(TAbstractObserver *observer)
{
    if (!observer || !Observers)
        return;
    const int index = Observers->IndexOfItem(itemOf(observer));
    if (index < 0)
        return;
    observer->Subject = nullptr;
    Observers->RemoveAt(index);
}

void TAbstractSubject::Notify()
{
    if (!Observers)
        return;
    // An Update may detach observers; walking a copy keeps the walk inside
    // the list.
    std::vector<void *> items(Observers->Items(), Observers->Items() + Observers->Count());
    for (void *item : items) {
        // An Update may run this subject's Done, which nulls Observers, so both tests are repeated
        // before each call.
        if (!Observers || Observers->IndexOfItem(item) < 0)
            continue;
        observerOf(item)->Update();
    }
}

TAbstractObserver::TAbstractObserver(TAbstractSubject *aSubject)
{
    if (aSubject)
        aSubject->Attach(this);
}

TAbstractObserver::~TAbstractObserver()
{
    if (Subject)
        Done();
}

void TAbstractObserver::Done()
{
    // Detach clears Subject, so the loop holds on to the subject in a local.
    TAbstractSubject *subject = Subject;
    if (subject && subject->Observers) {
        // Attached twice, it is listed twice: no entry may outlive it.
        while (subject->Observers->IndexOfItem(itemOf(this)) >= 0)
            subject->Detach(this);
    }
    Subject = nullptr;
    TOldObject::Done();
}

} // namespace vask
