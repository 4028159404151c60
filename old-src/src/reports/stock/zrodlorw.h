#pragma once

// The print source of the RW statements: the data module's lines in block
// 1, the article lines in block 2 (each counted from 1 at the block's
// start), a value total that grows as block 2 moves on, and the common
// fields before the report's own.

#include "core/util/currency.h"
#include "db/session/apptools.h"
#include "print/printsource.h"
#include "print/templatetokens.h"
#include "reports/common/polawspolne.h"
#include "reports/stock/bilmagdok.h"

#include <memory>

namespace vask::reports {

template <class Rekord, class Modul>
class TZrodloRW : public TPrintSource
{
public:
    using TPrintSource::TPrintSource;

    bool SetParams(void *record) override
    {
        if (record)
            m_p = *static_cast<const Rekord *>(record);
        return true;
    }

    void Open() override
    {
        m_pola = std::make_unique<PolaWspolne>(UkladPolWspolnych{}, BilMagDokEnv().pola);
        m_dm = std::make_unique<Modul>(db::TAppDBTools::session(BilMagDokEnv().db));
        m_dm->Otworz(m_p);
        Dalej(1);
        Dalej(2);
        m_suma = WartoscBloku2();
    }

    void Close() override { m_dm.reset(); }

    bool SkipBlock(const TBlockToken &) override
    {
        m_lp = 1;
        PoczatekBloku();
        return false;
    }

    bool NextBlockRecord(const TBlockToken &token) override
    {
        if (!m_dm)
            return true;
        ++m_lp;
        if (IsBlock(token, 1))
            return !Dalej(1);
        if (IsBlock(token, 2)) {
            if (!Dalej(2))
                return true;
            m_suma += WartoscBloku2();
            return false;
        }
        return true;
    }

    void GetField(TFieldToken &token) override
    {
        const int n = token.Number();
        if (std::optional<QString> v = m_pola->Pole(n))
            return token.SetString(*v);
        token.SetString(Pole(n));
    }

protected:
    // The next line of block 1 or 2 (none: an empty one, false).
    virtual bool Dalej(int blok) = 0;
    virtual Currency WartoscBloku2() const = 0;
    virtual QString Pole(int n) const = 0;
    virtual void PoczatekBloku() {}

    Rekord m_p;
    std::unique_ptr<Modul> m_dm;
    int m_lp = 0;
    Currency m_suma;

private:
    std::unique_ptr<PolaWspolne> m_pola;
};

} // namespace vask::reports
