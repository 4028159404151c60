/*
 * Replaces the installed statement engine for as long as the object lives, so that code under test
 * prints into lists instead of to a printer. Each fill, print or file call is noted with its
 * arguments and then answered from a public field that the test sets beforehand. A successful fill
 * also writes a one-line output, so later steps have a file to work on.
 */
#pragma once

// A print layer for the statement modules' tests: records every call that
// reaches it and answers the results a test sets.

#include "statements/modzestawienia.h"

#include "print/printsource.h"
#include "print/templateoutput.h"

#include <QStringList>

#include <functional>
#include <vector>

namespace vask::statements::test {

class ZapisSilnika : public TSilnikZestawien
{
public:
    // The engine installed before is kept and put back on destruction, so nested recorders must be
    // destroyed in reverse order.
    ZapisSilnika() { m_byl = UstawSilnikZestawien(this); }
    ~ZapisSilnika() override { UstawSilnikZestawien(m_byl); }

    int Wypelnij(quint16 id, TTemplateOutput *output, void *opcje) override
    {
        // The cast is unchecked: the output must really be a TFileTemplateOutput. Recording comes
        // first, so failed fills are listed too.
        wypelnienia.push_back({id, opcje, static_cast<TFileTemplateOutput *>(output)->FileName()});
        if (przyWypelnieniu)
            przyWypelnieniu(id, opcje);
        // With any other result the output is never started.
        if (wynikWypelnienia == 0) {
            output->Start();
            output->WriteLine(QStringLiteral("Wydruk %1").arg(wypelnienia.size()));
            output->Finish(true);
        }
        return wynikWypelnienia;
    }
    int WinPrint(quint16 id, void *opcje, int kopie, const QString &drukarka, const QString &tytul,
                 TPrintDataSource *dane) override
    {
        winPrint.push_back({id, opcje, kopie, drukarka, tytul, dane ? int(dane->Kind()) : -1});
        // The source is owned here once passed, so its kind is read before this and only the
        // number is kept.
        delete dane;
        return wynikWinPrint;
    }
    bool DrukujPlik(const QString &drukarka, const QString &plik, bool usun, int kopie,
                    const QString &tytul) override
    {
        wydrukiPlikow << QStringList{drukarka, plik, usun ? QStringLiteral("usun") : QStringLiteral("zostaw"),
                                     QString::number(kopie), tytul};
        return jestFabryka;
    }
    QString DrukarkaRaportow() override { return QStringLiteral("RAPORTY"); }
    bool JestDrukarkaSzablonow() override { return jestDrukarka; }

    struct Wypelnienie
    {
        quint16 id;
        // The caller's pointer, not a copy: read through it only while those options exist.
        void *opcje;
        QString plik;
    };
    struct WinPrintWywolanie
    {
        quint16 id;
        void *opcje;
        int kopie;
        QString drukarka, tytul;
        // The source's Kind(), or -1 when none was passed.
        int rodzajZrodla;
    };
    std::vector<Wypelnienie> wypelnienia;
    std::vector<WinPrintWywolanie> winPrint;
    QList<QStringList> wydrukiPlikow;
    int wynikWypelnienia = 0;
    int wynikWinPrint = 0;
    bool jestFabryka = true;
    bool jestDrukarka = true;
    // Called in each fill before its output is written (a listing's query
    // collected, say).
    std::function<void(quint16 id, void *opcje)> przyWypelnieniu;

private:
    TSilnikZestawien *m_byl = nullptr;
};

} // namespace vask::statements::test
