/*
 * Gives delivery tests a view and a head office that need no window and no connection. A test
 * fills the queues and flags first, then runs the delivery code, which calls back through the two
 * interfaces; the answers come from those queues and flags. What the code showed, proposed or
 * looked up is kept in public members for the test to check afterwards.
 */
#pragma once

// The fuel delivery's view and head office as the tests script them.

#include "fuel/dostawapaliwa.h"
#include "support/testvalues.h"

#include <QMap>
#include <QStringList>

#include <deque>
#include <functional>

namespace vask::fuel {

using test::C;

// Answers the dialogs from a script and records every box.
class FakeWidok : public IWidokDostawyPaliwa
{
public:
    struct Wpis
    {
        bool ok = true;
        const char *ilosc = nullptr; // litres; null keeps the preset
        const char *cena = nullptr;  // zł
        TDanePaliwa dane;
    };
    void Informacja(const QString &text, const QString &caption) override { komunikaty << caption + ": " + text; }
    void Ostrzezenie(const QString &text, const QString &caption) override { komunikaty << caption + ": " + text; }
    bool Pytanie(const QString &text, const QString &caption) override
    {
        komunikaty << caption + "? " + text;
        // Runs before the answer is taken, so the hook can still queue the reply or change data
        // while the question is open.
        if (naPytanie)
            naPytanie(text);
        return odpowiedzi.empty() ? true : [&] { bool a = odpowiedzi.front(); odpowiedzi.pop_front(); return a; }();
    }
    bool DialogPozycji(TDanePozycjiDialogu &d) override
    {
        ostatniDialog = d;
        // With no entry left the dialog counts as cancelled and d stays as it was.
        if (wpisy.empty())
            return false;
        const Wpis w = wpisy.front();
        wpisy.pop_front();
        if (!w.ok) {
            d.Ilosc = C("-1");
            return false;
        }
        // Amounts go in as hundredths: "1000" litres becomes 100000 and a price of "5.5" becomes
        // 550.
        if (w.ilosc)
            d.Ilosc = C(w.ilosc).multipliedBy(C("100"));
        if (w.cena)
            d.Cena = C(w.cena).multipliedBy(C("100"));
        d.Dane = w.dane;
        return true;
    }
    bool DialogWartosciNetto(const QString &, Currency &cena, Currency &netto, Currency) override
    {
        cena = nowaCena;
        netto = noweNetto;
        return true;
    }
    bool WybierzDostawce(qint32 &id) override
    {
        ++pytanODostawce;
        id = dostawca;
        // An id of zero or less plays a cancelled choice.
        return dostawca > 0;
    }
    int TypWydruku() override { return typWydruku; }

    std::deque<Wpis> wpisy;
    std::deque<bool> odpowiedzi;
    std::function<void(const QString &)> naPytanie;
    QStringList komunikaty;
    TDanePozycjiDialogu ostatniDialog;
    qint32 dostawca = 7;
    int pytanODostawce = 0;
    int typWydruku = 0;
    Currency nowaCena, noweNetto;
};

class FakeCentrala : public ICentralaDokumentow
{
public:
    Wynik SprawdzNrWZ(const QString &nr) override
    {
        sprawdzone << nr;
        if (!polaczenie)
            return BrakPolaczenia;
        if (!ilosc.contains(nr))
            return Brak;
        // A known number with zero litres is still free; any other quantity makes it used.
        return ilosc.value(nr) == Currency() ? Wolny : Wykorzystany;
    }
    Wynik ZapiszIlosc(const QString &nr, Currency litry) override
    {
        if (!polaczenie || zapisBlad)
            return Blad;
        ilosc[nr] = litry;
        return Wolny;
    }
    bool polaczenie = true;
    bool zapisBlad = false;
    QMap<QString, Currency> ilosc;
    QStringList sprawdzone;
};

} // namespace vask::fuel
