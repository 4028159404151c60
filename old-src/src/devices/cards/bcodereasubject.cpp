/*
 * Offers each scanned code to the registered TBarCodeNotifier objects and, through a bridge, to
 * the older observers. Notifiers enter and leave the dispatcher's list in their constructor and
 * destructor, and the list holds plain pointers. TBarCodeReaderDrv4Comp owns one such notifier:
 * its sink calls SetCode on the linked TBCodeReaSubject, which stores the code and notifies, and
 * each TBCodeReaObserver then fetches it with GetCode. The dispatcher and the subject are shared
 * through globals changed without a lock.
 */
#include "devices/cards/bcodereasubject.h"

#include "core/log/debugut.h"

#include <algorithm>

namespace vask::devices {

namespace {

TBarCodeDispatcher *g_dispatcher = nullptr;
TBCodeReaSubject *g_subject = nullptr;

void logHandlerError(const TBarCodeNotifier *n, const QString &message)
{
    QString line;
    // The owner pointer empties itself when the window dies; HasOwner still tells that there was
    // one, so such a line starts with " = " after an empty name.
    if (!n)
        line = QStringLiteral("Items=nil  ") + message;
    else if (n->HasOwner())
        line = (n->Owner() ? n->Owner()->objectName() : QString()) + QStringLiteral(" = ") + message;
    else
        line = message;
    WriteLogDays(QStringLiteral("BarCode_.log"), line, 21);
}

} // namespace

TBarCodeDispatcher *TBarCodeDispatcher::Instance()
{
    return g_dispatcher;
}

TBarCodeNotifier *TBarCodeDispatcher::GetItems(int Index) const
{
    return Index >= 0 && Index < Count() ? m_items[std::size_t(Index)] : nullptr;
}

void TBarCodeDispatcher::DispatchBarCode(const QString &aBarCode, int BarCodeReaderNumber)
{
    // A handler may close windows, their notifiers with them: walk a copy and
    // skip those gone meanwhile.
    const std::vector<TBarCodeNotifier *> items = m_items;
    for (auto it = items.rbegin(); it != items.rend(); ++it) {
        TBarCodeNotifier *n = *it;
        // The pointer is only compared here, not followed, since a notifier gone meanwhile may
        // already be deleted.
        if (std::find(m_items.begin(), m_items.end(), n) == m_items.end())
            continue;
        if (n->BarCodeReaderNumber != BarCodeReaderNumber && BarCodeReaderNumber != 0 && n->BarCodeReaderNumber != 0)
            continue;
        try {
            if (n->Przekaz(nullptr, aBarCode))
                break;
        } catch (const std::exception &e) {
            logHandlerError(n, QString::fromUtf8(e.what()));
        } catch (...) {
            logHandlerError(n, QStringLiteral("nieznany wyjątek"));
        }
    }
}

void TBarCodeDispatcher::DispatchBarCodeText(const QString &aBarCode, int BarCodeReaderNumber)
{
    if (g_dispatcher)
        g_dispatcher->DispatchBarCode(aBarCode, BarCodeReaderNumber);
}

TBarCodeNotifier::TBarCodeNotifier(QObject *owner, int barCodeReaderNumber)
    : BarCodeReaderNumber(barCodeReaderNumber), m_owner(owner), m_hadOwner(owner != nullptr)
{
    if (!g_dispatcher)
        g_dispatcher = new TBarCodeDispatcher;
    g_dispatcher->m_items.push_back(this);
}

TBarCodeNotifier::~TBarCodeNotifier()
{
    if (g_dispatcher)
        std::erase(g_dispatcher->m_items, this);
}

bool TBarCodeNotifier::Przekaz(QObject *sender, const QString &kod)
{
    if (!OnReadBarCode || (CzyAktywny && !CzyAktywny()))
        return false;
    bool anuluj = false;
    OnReadBarCode(sender ? sender : m_owner.data(), kod, anuluj);
    return anuluj;
}

void TBridgeReaderDrv_BarCodeNotifier::Event(QObject *, const QString &aBarCode, bool &)
{
    // The older modules' troubles stay theirs: the windows still get the code.
    try {
        if (BarCodeDrv && BarCodeDrv->Subject)
            BarCodeDrv->Subject->SetCode(aBarCode);
    } catch (const std::exception &e) {
        WriteLogDays(QStringLiteral("BarCode_.log"), QStringLiteral("Bridge = ") + QString::fromUtf8(e.what()), 21);
    }
}

TBarCodeReaderDrv4Comp::TBarCodeReaderDrv4Comp()
    : Sink(new TBridgeReaderDrv_BarCodeNotifier(this)), Notifier(new TBarCodeNotifier(nullptr, 0))
{
    // The handler keeps a plain copy of the Sink pointer, so both Done and the destructor delete
    // the notifier before the sink.
    Notifier->OnReadBarCode = [sink = Sink](QObject *s, const QString &code, bool &cancel) {
        sink->Event(s, code, cancel);
    };
}

TBarCodeReaderDrv4Comp::~TBarCodeReaderDrv4Comp()
{
    delete Notifier;
    delete Sink;
}

void TBarCodeReaderDrv4Comp::Done()
{
    delete Notifier;
    // Nulled because the destructor deletes both again, and deleting null does nothing.
    Notifier = nullptr;
    delete Sink;
    Sink = nullptr;
    TBarCodeReaderDrv::Done();
}

TBCodeReaSubject::TBCodeReaSubject(TBarCodeReaderDrv *Driver) : m_driver(Driver)
{
    if (m_driver)
        m_driver->Subject = this;
}

TBCodeReaSubject::~TBCodeReaSubject()
{
    if (g_subject == this)
        g_subject = nullptr;
}

void TBCodeReaSubject::Done()
{
    if (m_driver) {
        TBarCodeReaderDrv *d = m_driver;
        // Both links are cut before the driver is freed, so its disposal cannot reach back here
        // and a second Done finds no driver.
        m_driver = nullptr;
        d->Subject = nullptr;
        d->Free();
    }
    TAbstractSubject::Done();
}

void TBCodeReaSubject::SetCode(const QString &Code)
{
    m_code = Code;
    m_hasCode = true;
    Notify();
}

bool TBCodeReaSubject::GetCode(QString &Code) const
{
    if (!m_hasCode)
        return false;
    Code = m_code;
    return true;
}

void TBCodeReaSubject::ClearCode()
{
    // An observer that clears the code during Notify keeps it from those after it, whose Update
    // then finds none held.
    m_hasCode = false;
}

TBCodeReaSubject *TBCodeReaSubject::Create()
{
    // The new driver's notifier joins the dispatcher here; as the newest come first, windows made
    // later hear a code before the bridge and can cancel it.
    if (!g_subject)
        g_subject = new TBCodeReaSubject(new TBarCodeReaderDrv4Comp);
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
    // Cleared first, so Instance gives null while the subject is being disposed of.
    g_subject = nullptr;
    s->Free();
}

void TBCodeReaObserver::Update()
{
    auto *s = dynamic_cast<TBCodeReaSubject *>(Subject);
    QString code;
    if (s && s->GetCode(code))
        BarCodeRead(code);
}

} // namespace vask::devices
