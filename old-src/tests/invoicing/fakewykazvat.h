#pragma once

// A register of VAT payers answering from a table: the status of each NIP,
// or a failed answer for NIPs it does not know.

#include "contractors/gusklient.h"

#include <QHash>

#include <memory>

namespace vask::test {

class FakeWykazVAT : public contractors::IWykazVAT
{
public:
    explicit FakeWykazVAT(QHash<QString, int> statusy) : m_statusy(std::move(statusy)) {}
    contractors::TOdpowiedzWykazu SzukajNIP(const QString &nip, const QDate &, const std::atomic<bool> *) override
    {
        contractors::TOdpowiedzWykazu o;
        if (!m_statusy.contains(nip))
            o.Blad = 1;
        else
            o.StatusVAT = m_statusy.value(nip);
        return o;
    }

private:
    QHash<QString, int> m_statusy;
};

// The environment of the VAT-status check on 'global' with the table behind it;
// 'statusy' is read at each question, so a test may change it.
inline contractors::TGusSrodowisko FakeGus(TRegAccess *global, const QHash<QString, int> *statusy)
{
    contractors::TGusSrodowisko e;
    e.global = global;
    e.log = [](const QString &) {};
    e.wykaz = [statusy](const contractors::TGusUstawienia &, contractors::TGusLog) {
        return std::make_unique<FakeWykazVAT>(*statusy);
    };
    return e;
}

} // namespace vask::test
