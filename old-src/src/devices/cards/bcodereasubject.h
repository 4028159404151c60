#pragma once

// How a scanned code reaches the program. Every reader (keyboard wedge,
// serial scanner, the contactless card reader, the emulator) hands a complete
// code to the program's TBarCodeDispatcher, which offers it to the living
// TBarCodeNotifier objects, newest first, until one sets the cancel flag.
// A notifier of reader number 0 hears every reader; a code sent with number 0
// reaches every notifier.
//
//   TBarCodeNotifier notifier(this);         // joins the dispatcher
//   notifier.CzyAktywny = [this] { return isActiveWindow(); };
//   notifier.OnReadBarCode = [this](QObject *, const QString &code, bool &cancel) {
//       if (Szukaj(code)) cancel = true;
//   };
//
// The older modules hear codes through a bridge: a driver holding a notifier
// of reader 0, made at the start (so older than every window's notifier),
// hands each code to the program's TBCodeReaSubject, whose TBCodeReaObserver
// objects get it in BarCodeRead. Dispatch runs on the main thread.

#include "core/util/observer.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <vector>

namespace vask::devices {

class TBarCodeNotifier;

class TBarCodeDispatcher
{
public:
    // The program's one dispatcher, made by the first notifier; null before.
    static TBarCodeDispatcher *Instance();

    // The notifiers from newest to oldest that take part (numbers equal, or
    // either 0) until one cancels. A handler's exception goes to
    // "BarCode_.log" (21 day files) and the next notifier gets the code.
    void DispatchBarCode(const QString &aBarCode, int BarCodeReaderNumber);
    // DispatchBarCode when the dispatcher exists.
    static void DispatchBarCodeText(const QString &aBarCode, int BarCodeReaderNumber);

    int Count() const { return int(m_items.size()); }
    // The notifier at a position, oldest first; null outside the list.
    TBarCodeNotifier *GetItems(int Index) const;

private:
    friend class TBarCodeNotifier;
    std::vector<TBarCodeNotifier *> m_items;
};

class TBarCodeNotifier
{
public:
    using TBarCodeReadEvent = std::function<void(QObject *Sender, const QString &aBarCode, bool &aCancelDispatch)>;

    // Joins the dispatcher (made when missing). 'owner' is the window it
    // reports to, not owned; its object name names it in the dispatch log.
    explicit TBarCodeNotifier(QObject *owner = nullptr, int BarCodeReaderNumber = 0);
    virtual ~TBarCodeNotifier();
    TBarCodeNotifier(const TBarCodeNotifier &) = delete;
    TBarCodeNotifier &operator=(const TBarCodeNotifier &) = delete;

    // The handler with the cancel flag false; true when it cancelled. Nothing
    // while the owner is not active (CzyAktywny) or without a handler.
    bool Przekaz(QObject *sender, const QString &kod);

    QObject *Owner() const { return m_owner; }
    bool HasOwner() const { return m_hadOwner; }

    int BarCodeReaderNumber = 0;
    // Whether the owner window is active now; without it the notifier always
    // reports.
    std::function<bool()> CzyAktywny;
    TBarCodeReadEvent OnReadBarCode;

private:
    QPointer<QObject> m_owner;
    bool m_hadOwner = false;
};

class TBCodeReaSubject;

// The older modules' driver base: the link to its subject.
class TBarCodeReaderDrv : public TOldObject
{
public:
    TBCodeReaSubject *Subject = nullptr;
};

class TBarCodeReaderDrv4Comp;

// The driver's event sink: every code of reader-0 notifiers, the cancel flag
// left alone, on to the driver's subject.
class TBridgeReaderDrv_BarCodeNotifier
{
public:
    explicit TBridgeReaderDrv_BarCodeNotifier(TBarCodeReaderDrv4Comp *driver) : BarCodeDrv(driver) {}
    void Event(QObject *Sender, const QString &aBarCode, bool &aCancelDispatch);
    TBarCodeReaderDrv4Comp *BarCodeDrv;
};

class TBarCodeReaderDrv4Comp : public TBarCodeReaderDrv
{
public:
    // Makes the sink and the notifier (reader 0, no owner).
    TBarCodeReaderDrv4Comp();
    ~TBarCodeReaderDrv4Comp() override;
    void Done() override;
    virtual void Unused() {}

    TBridgeReaderDrv_BarCodeNotifier *Sink = nullptr;
    TBarCodeNotifier *Notifier = nullptr;
};

class TBCodeReaSubject : public TAbstractSubject
{
public:
    // Takes the driver (disposed of by Done) and links it back.
    explicit TBCodeReaSubject(TBarCodeReaderDrv *Driver);
    ~TBCodeReaSubject() override;
    // Disposes of the driver and detaches the observers.
    void Done() override;

    // Holds the code and notifies every observer in the order of attaching.
    void SetCode(const QString &Code);
    // True and the code while one is held.
    bool GetCode(QString &Code) const;
    // The code is used.
    void ClearCode();

    // The program's subject with its bridge driver, made on the first call.
    static TBCodeReaSubject *Create();
    // Null before Create and after Destroy.
    static TBCodeReaSubject *Instance();
    // Frees the program's subject, its driver and its notifier.
    static void Destroy();

private:
    TBarCodeReaderDrv *m_driver = nullptr;
    QString m_code;
    bool m_hasCode = false;
};

// The observer of an older module: Update fetches the subject's code and,
// when one is held, calls BarCodeRead with it.
class TBCodeReaObserver : public TAbstractObserver
{
public:
    using TAbstractObserver::TAbstractObserver;
    void Update() override;
    virtual void BarCodeRead(const QString &Code) = 0;
};

} // namespace vask::devices
