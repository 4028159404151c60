#pragma once

// The SAP exports on request: one day's transactions, one report's stock,
// and the watch over ready.eve until the fuel company's transfer took the
// files (asked for, and when the program is closed while a transfer runs).

#include "exports/sap/sapplik.h"

#include <QDialog>

#include <functional>

class QDateEdit;
class QLabel;
class QProgressBar;
class QPushButton;
class QTimer;

namespace vask::exports::sap {

// The progress window of a request while it runs.
class TInfoSAP
{
public:
    explicit TInfoSAP(const QString &aTresc) { OpenInfo(aTresc); }
    ~TInfoSAP() { CloseInfo(); }
    TInfoSAP(const TInfoSAP &) = delete;
    TInfoSAP &operator=(const TInfoSAP &) = delete;
    static void OpenInfo(const QString &aTresc);
    static void CloseInfo();
};

// A request of one day: the date (yesterday at first) and the two buttons;
// shown without blocking, freed when closed.
class TdlgSAPReq : public QDialog
{
    Q_OBJECT
public:
    QDateEdit *dtExportData = nullptr;
    QPushButton *bEksportuj = nullptr;
    QPushButton *bZamknij = nullptr;

protected:
    TdlgSAPReq(const TSAPSrodowisko &env, QWidget *parent, const QString &caption);
    TSAPSrodowisko m_env;
};

// "Eksport transakcji na żądanie": the chosen day, forced, whole.
class TdlgSAPTrReq : public TdlgSAPReq
{
    Q_OBJECT
public:
    TdlgSAPTrReq(const TSAPSrodowisko &env, QWidget *parent);
    void caEksportExecute();
};

// "Eksport stanów magazynowych na żądanie": the stock of the latest report
// that ended on the chosen day.
class TdlgSAPMagReq : public TdlgSAPReq
{
    Q_OBJECT
public:
    TdlgSAPMagReq(const TSAPSrodowisko &env, QWidget *parent);
    void caExportExecute();
};

// "Sprawdzanie wykonania eksportu do SAP". Its results: Yes from
// "&Anuluj Sprawdzanie", Cancel from "&Zamknij program" or the close box.
class TFcheckEksport : public QDialog
{
    Q_OBJECT
public:
    enum Wynik { wynikTak = 1, wynikAnuluj = 2 };
    // 'istnieje' answers whether ready.eve is there (ReadyEVEExist when empty).
    TFcheckEksport(TConfigFile *config, QWidget *parent, std::function<bool()> istnieje = {});

    bool ReadyEVEExist() const;
    void Trybcheck();
    void TrybWarrning();
    void SetInfo1(const QString &s);
    void SetInfo2(const QString &s);
    // One tick of TimerWait (2000 ms; a test calls it itself).
    void TimerWaitTimer();
    void reject() override;

    QLabel *LabelInfo1 = nullptr;
    QLabel *LabelInfo2 = nullptr;
    QProgressBar *AnimView = nullptr;
    QPushButton *BBCzekaj = nullptr;
    QPushButton *BBZamknijOkno = nullptr;
    QPushButton *BBZamknijProg = nullptr;
    QTimer *TimerWait = nullptr;

private:
    TConfigFile *m_config;
    std::function<bool()> m_istnieje;
};

// The check shown modally in check mode.
void PokazSprawdzanieEksportuSAP(TConfigFile *config, QWidget *parent);

// Whether the program may end now: at once when no ready.eve waits, else
// after the warning, closed by "&Zamknij program", or by "&Zatwierdz" once
// the file went. 'pokaz' runs the form modally (exec when empty).
bool CzyMoznaZamknacEksportSAP(TConfigFile *config, QWidget *parent,
                               const std::function<int(TFcheckEksport &)> &pokaz = {},
                               std::function<bool()> istnieje = {});

} // namespace vask::exports::sap
