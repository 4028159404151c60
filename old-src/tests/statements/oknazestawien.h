#pragma once

// What the statement dialogs' tests put in place of the program: the report
// period chooser, the main window that takes the launched windows, and the
// table of openers that a module's install fills.

#include "core/ui/actionopeners.h"
#include "seams/reports/okresraportu.h"

#include <QDate>
#include <QList>
#include <QMap>
#include <QTime>

namespace vask::statements::test {

// The period without a dialog, and the shorter one when the user is asked
// (none when 'wybrano' is false).
class OkresTestowy : public reports::IWyborOkresu
{
public:
    OkresTestowy(QDate od, QTime czasOd, QDate do_, QDate doPytany, QTime czasDo)
        : m_od(od), m_czasOd(czasOd), m_do(do_), m_doPytany(doPytany), m_czasDo(czasDo)
    {
        m_byl = reports::SetWyborOkresu(this);
    }
    ~OkresTestowy() override { reports::SetWyborOkresu(m_byl); }
    OkresTestowy(const OkresTestowy &) = delete;
    OkresTestowy &operator=(const OkresTestowy &) = delete;
    bool WybierzOkresDatyCzasy(QDate &od, QTime &czasOd, QDate &do_, QTime &czasDo, bool pytaj) override
    {
        if (pytaj && !wybrano)
            return false;
        od = m_od;
        czasOd = m_czasOd;
        do_ = pytaj ? m_doPytany : m_do;
        czasDo = m_czasDo;
        return true;
    }
    bool wybrano = true;

private:
    QDate m_od;
    QTime m_czasOd;
    QDate m_do, m_doPytany;
    QTime m_czasDo;
    reports::IWyborOkresu *m_byl = nullptr;
};

class GospodarzTestowy : public ActionHost
{
public:
    QWidget *mainWindow() override { return nullptr; }
    bool bringToFront(const QString &) override { return false; }
    void showWindow(QObject *window, const QString &, bool) override { okna << window; }
    QList<QObject *> okna;
};

class OtwieraczeTestowe : public ActionOpeners
{
public:
    bool Register(const QString &action, ActionOpener opener) override
    {
        otwieracze[action] = std::move(opener);
        return true;
    }
    QMap<QString, ActionOpener> otwieracze;
};

} // namespace vask::statements::test
