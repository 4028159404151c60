#pragma once

// The automatic delivery's assistant ("Asystent dostawy paliwa"): shows the
// shared run state, posts the start, end and cancel requests for the
// automation host, shows the delivery report and confirms a finished run as a
// PZ or an MM+. One at a time; the engine module outlives it (the PZ started
// from it uses the module after the window has closed).

#include "fuel/dostpalautoreg.h"

#include <QPointer>
#include <QWidget>

#include <functional>

class QLabel;
class QPushButton;
class QTableWidget;
class QTimer;

namespace vask {
class Clock;
}

namespace vask::fuel {

class TdmDostPalAutomat;

struct TAsystentDostawySrodowisko
{
    const Clock *Zegar = nullptr; // the system's when null; the waits serve events on it
    QString Komputer;             // this computer (WlascicielDostawy)
    // The engine module, made on first need; it stays when the window closes.
    std::function<TdmDostPalAutomat *()> Silnik;
    // The confirmations: the automatic PZ and the MM+ receipt.
    std::function<void(TdmDostPalAutomat &)> UruchomPZ;
    std::function<void(TdmDostPalAutomat &)> UruchomMM;
    // A preview of a printed file.
    std::function<void(const QString &plik)> Podglad;
};

class TFDostPalAutomat : public QWidget
{
    Q_OBJECT
public:
    TFDostPalAutomat(TAsystentDostawySrodowisko env, QWidget *parent = nullptr);
    ~TFDostPalAutomat() override;

    // The registered assistant, null when none is open.
    static TFDostPalAutomat *Zarejestrowany();

    void MonitorujDostawe();
    // One tick of TiMonitor: the first after 100 ms, then every 4 s.
    void TiMonitorTimer();
    int InterwalMonitora() const;
    bool MonitorAktywny() const;

    void acRozpocznijExecute();
    void acZakonczExecute();
    void acAnulujExecute();
    void acDostawaExecute(); // the "Dostawa" button: start or end
    void ZatwierdzDostawe(int rodzaj); // 0 PZ, 1 MM+
    void acWyswietlExecute();
    void acDrukujExecute();
    void OdswiezDostawyZSond();

    bool RozpocznijEnabled() const { return m_rozpocznij; }
    bool ZakonczEnabled() const { return m_zakoncz; }
    bool DostawaKonczy() const { return m_dostawaKonczy; }
    QString TekstCzekania() const;
    TdmDostPalAutomat *Silnik() const { return m_dmDost; }

    QLabel *lStan = nullptr;
    QLabel *lOperacja = nullptr;
    QLabel *lRozpoczecie = nullptr;
    QLabel *lKoniec = nullptr;
    QLabel *lPlanowane = nullptr;
    QLabel *lPodsumowanie = nullptr;
    QWidget *pnSondy = nullptr;
    QTableWidget *gridSondy = nullptr;
    QTableWidget *gridRap = nullptr;
    QPushButton *bbDostawa = nullptr;
    QPushButton *bbAnuluj = nullptr;
    QPushButton *bbZapiszMM = nullptr;
    QPushButton *bbZapiszPZ = nullptr;
    QPushButton *bbWyswietl = nullptr;
    QPushButton *bbDrukuj = nullptr;

protected:
    void showEvent(QShowEvent *event) override;

private:
    const Clock &zegar() const;
    QString komputer() const;
    bool pytanie(const QString &text);
    void blad(const QString &text);
    void czekaj(const QString &text);
    void koniecCzekania();
    void czekajMs(int ms);
    void wypelnijRaport();
    void wypelnijSondy();
    void zamknij();

    TAsystentDostawySrodowisko m_env;
    TdmDostPalAutomatReg *m_dmKonf = nullptr;
    TdmDostPalAutomat *m_dmDost = nullptr;
    TDostPalAuto_Status m_oldStatus = TDostPalAuto_Status::dpasNone;
    QTimer *m_tiMonitor = nullptr;
    QPointer<QLabel> m_czekaj;
    bool m_rozpocznij = false;
    bool m_zakoncz = false;
    bool m_dostawaKonczy = false;
    bool m_zarejestrowany = false;
    bool m_wAkcji = false; // the button stays off while an action waits
};

// Shows the assistant, made when none is registered ('nowy' tells which).
TFDostPalAutomat *PokazAsystentaDostawy(TAsystentDostawySrodowisko env, QWidget *parent, bool *nowy = nullptr);

} // namespace vask::fuel
