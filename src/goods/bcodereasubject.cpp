/*
 * Passes each barcode from a reader to the observers of one shared subject until a notifier
 * cancels. Making a notifier also makes the subject if needed, so neither has to be set up first.
 */
#include "goods/bcodereasubject.h"

#include "core/util/ptrcollection.h"

#include <vector>

namespace vask::goods {

namespace {

TBCodeReaSubject *g_subject = nullptr;

} // namespace

TBCodeReaSubject *TBCodeReaSubject::Create()
{
    if (!g_subject)
        g_subject = new TBCodeReaSubject();
    return g_subject;
}

TBCodeReaSubject *TBCodeReaSubject::Instance()
{
    return g_subject;
}

void TBCodeReaSubject::Destroy()
{
    if (!g_subject)
        return;
    TBCodeReaSubject *s = g_subject;
    // Cleared before the free, so code that runs during it gets null from Instance instead of a
    // dying subject.
    g_subject = nullptr;
    s->Free();
}

void TBCodeReaSubject::KodOdczytany(QObject *sender, const QString &kod)
{
    // Stored before the dispatch because plain observers get no arguments in Update and fetch both
    // values from the subject.
    m_kod = kod;
    m_nadawca = sender;
    if (!Observers)
        return;
    // A listener may detach observers (close its window): walk a copy and
    // skip those gone meanwhile.
    std::vector<void *> items(Observers->Items(), Observers->Items() + Observers->Count());
    for (void *item : items) {
        if (!Observers || Observers->IndexOfItem(item) < 0)
            continue;
        auto *observer = static_cast<TAbstractObserver *>(static_cast<TOldObject *>(item));
        if (auto *notifier = dynamic_cast<TBarCodeNotifier *>(observer)) {
            if (notifier->Przekaz(sender, kod))
                break;
        } else {
            observer->Update();
        }
    }
}

TBarCodeNotifier::TBarCodeNotifier(QObject *owner) : TAbstractObserver(TBCodeReaSubject::Create()), m_owner(owner) {}

void TBarCodeNotifier::Update()
{
    if (auto *s = dynamic_cast<TBCodeReaSubject *>(Subject))
        Przekaz(s->Nadawca(), s->Kod());
}

bool TBarCodeNotifier::Przekaz(QObject *sender, const QString &kod)
{
    // A notifier without a handler or with an inactive owner returns false, so the code goes on to
    // the next observer.
    if (!OnReadBarCode || (CzyAktywny && !CzyAktywny()))
        return false;
    bool anuluj = false;
    OnReadBarCode(sender, kod, anuluj);
    return anuluj;
}

} // namespace vask::goods
