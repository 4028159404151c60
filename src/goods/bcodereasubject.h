#pragma once

// The barcode readers of the program, as one subject: each reader (the
// keyboard-wedge or serial reader of the fleet devices) hands the codes it
// reads to KodOdczytany, and every attached observer hears of them in the
// order it was attached. A notifier reports the code to its owner window
// while that window is active; setting the cancel flag in its OnReadBarCode
// keeps the code from the observers after it.
//
//   TBarCodeNotifier notifier(this);      // attached to the program's subject
//   notifier.CzyAktywny = [this] { return isActiveWindow(); };
//   notifier.OnReadBarCode = [this](QObject *, const QString &code, bool &cancel) {
//       if (Szukaj(code)) cancel = true;
//   };

#include "core/util/observer.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>

namespace vask::goods {

class TBCodeReaSubject : public TAbstractSubject
{
public:
    // The program's one subject, made on the first call.
    static TBCodeReaSubject *Create();
    // Null before Create and after Destroy.
    static TBCodeReaSubject *Instance();
    // Detaches every observer and frees the subject (the program's end, tests).
    static void Destroy();

    // A code read by 'sender': the observers in turn, until a notifier
    // cancels the dispatch.
    void KodOdczytany(QObject *sender, const QString &kod);

    // The code being passed on, and its reader (for observers' Update).
    const QString &Kod() const { return m_kod; }
    QObject *Nadawca() const { return m_nadawca; }

private:
    TBCodeReaSubject() = default;
    QString m_kod;
    QPointer<QObject> m_nadawca;
};

class TBarCodeNotifier : public TAbstractObserver
{
public:
    // Attached to the program's subject (made when missing). 'owner' is the
    // window it reports to; it is not owned.
    explicit TBarCodeNotifier(QObject *owner = nullptr);

    // Reports the subject's current code when the owner is active.
    void Update() override;
    // The same for a given code; true when the listener cancelled the
    // dispatch.
    bool Przekaz(QObject *sender, const QString &kod);

    QObject *Owner() const { return m_owner; }

    // Whether the owner window is active now; without it the notifier
    // always reports.
    std::function<bool()> CzyAktywny;
    std::function<void(QObject *sender, const QString &kod, bool &anulujPrzekazanie)> OnReadBarCode;

private:
    QPointer<QObject> m_owner;
};

} // namespace vask::goods
