#pragma once

// The print source of a report whose block lists a data module's rows: the
// first row read at Open (none: an empty row, so the block prints once), the
// next at each end of the block, each row read taken into the totals; the
// common fields first, then the report's own.

#include "db/session/apptools.h"
#include "print/printsource.h"
#include "print/templatetokens.h"
#include "reports/common/polawspolne.h"
#include "reports/stock/bilmagdok.h"

#include <memory>

namespace vask::reports {

template <class Rekord, class Modul, class Wiersz>
class TZrodloWierszy : public TPrintSource
{
public:
    TZrodloWierszy(quint16 templateID, TTemplatePrinter *printer, int blok, UkladPolWspolnych uklad)
        : TPrintSource(templateID, printer), m_blok(blok), m_uklad(std::move(uklad))
    {
    }

    bool SetParams(void *record) override
    {
        if (record)
            m_p = *static_cast<const Rekord *>(record);
        return true;
    }

    void Open() override
    {
        m_lp = 0;
        Zeruj();
        const QSqlDatabase db = db::TAppDBTools::session(BilMagDokEnv().db);
        m_pola = std::make_unique<PolaWspolne>(m_uklad, BilMagDokEnv().pola);
        m_pola->UstawOkres(m_p.DataOd, m_p.DataDo);
        Przygotuj(db);
        m_dm = std::make_unique<Modul>(db);
        m_dm->Otworz(m_p);
        m_jest = m_dm->Nastepny(m_w);
        if (!m_jest)
            m_w = {};
        Dodaj();
    }

    void Close() override { m_dm.reset(); }

    bool NextBlockRecord(const TBlockToken &token) override
    {
        if (!IsBlock(token, m_blok) || !m_jest)
            return true;
        m_jest = m_dm->Nastepny(m_w);
        if (!m_jest)
            return true;
        Dodaj();
        return false;
    }

    void GetField(TFieldToken &token) override
    {
        const int n = token.Number();
        if (std::optional<QString> v = m_pola->Pole(n))
            return token.SetString(*v);
        token.SetString(Pole(n));
    }

protected:
    // The totals to 0; what is read before the rows; a row into the totals;
    // the report's own fields.
    virtual void Zeruj() = 0;
    virtual void Przygotuj(const QSqlDatabase &) {}
    virtual void Dodaj() = 0;
    virtual QString Pole(int n) = 0;

    Rekord m_p;
    Wiersz m_w;
    bool m_jest = false;
    int m_lp = 0;

private:
    int m_blok;
    UkladPolWspolnych m_uklad;
    std::unique_ptr<PolaWspolne> m_pola;
    std::unique_ptr<Modul> m_dm;
};

} // namespace vask::reports
