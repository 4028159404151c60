#pragma once

// The self-service terminal's report windows: the card terminal's batch
// reports and the cash collections (template 128), the cancelled receipts
// (template 135). The terminals are the workstations with a terminal
// configuration; each window remembers the chosen one when it closes.

#include "core/util/clock.h"
#include "devices/forecourt/terminal/tankrap.h"
#include "devices/forecourt/terminal/tankraporty.h"
#include "print/ui/fmain.h"

#include <QList>
#include <QObject>
#include <QSqlDatabase>

#include <functional>
#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;
class QTableWidget;
class QTimer;

namespace vask {
class ActionOpeners;
class TdmWsList;
} // namespace vask

namespace vask::forecourt {

// A window timer on the given clock: it fires once its interval has passed
// on the clock, as Sprawdz finds (a real timer calls it every 50 ms; a test
// moves the clock and calls it).
class TZegarOkna : public QObject
{
    Q_OBJECT
public:
    TZegarOkna(const Clock &clock, qint64 intervalMs, QObject *parent);
    void Start();
    void Stop();
    bool Aktywny() const { return m_aktywny; }
    qint64 Interwal() const { return m_interwal; }
    // Runs the handler when the interval has passed; the handler decides
    // whether the timer runs on (Start) or stops.
    void Sprawdz();

    std::function<void()> OnTimer;

private:
    const Clock &m_clock;
    qint64 m_interwal;
    qint64 m_start = 0;
    bool m_aktywny = false;
    QTimer *m_poll = nullptr;
};

// "Raporty terminala kart płatniczych".
class TFRapTankUzgSald : public TfMain
{
    Q_OBJECT
public:
    TFRapTankUzgSald(const QSqlDatabase &session, std::unique_ptr<TdmWsList> wsList, const Clock &clock,
                     QWidget *parent = nullptr);
    ~TFRapTankUzgSald() override;

    void WczytajRaportyTerminala();
    bool GetPrnSource(void *&aPrnSource, quint16 &aPrnTemplateID) override;
    void ReleaseReportData(void *aPrnSource) override;

    QTableWidget *grid = nullptr;
    const QList<TTankQzxBatch> &Raporty() const { return m_raporty; }
    bool ListaOtwarta() const { return m_otwarta; }

private:
    QSqlDatabase m_session;
    std::unique_ptr<TdmWsList> m_wsList;
    QList<TTankQzxBatch> m_raporty;
    bool m_otwarta = false;
};

// "Raporty pobrania gotówki".
class TFRapMonetnika : public TfMain
{
    Q_OBJECT
public:
    TFRapMonetnika(const QSqlDatabase &session, std::unique_ptr<TdmWsList> wsList, const Clock &clock,
                   QWidget *parent = nullptr);
    ~TFRapMonetnika() override;

    void WczytajRaportyPobrania();
    void PokazAktualnyStanKasetek();
    bool GetPrnSource(void *&aPrnSource, quint16 &aPrnTemplateID) override;
    void ReleaseReportData(void *aPrnSource) override;

    qint32 StanowiskoID() const;
    const QList<TPobranieGotowki> &Pobrania() const { return m_pobrania; }

    QComboBox *dbcStanowisko = nullptr;
    QLabel *laStanKasetek = nullptr;
    QCheckBox *cbOdswiezaj = nullptr;
    QTableWidget *grid = nullptr;
    TZegarOkna *tZmiana = nullptr;    // 600 ms after a change
    TZegarOkna *tOdswiez = nullptr;   // every 2 minutes

protected:
    void showEvent(QShowEvent *event) override;

private:
    void zmiana();
    void odswiezStan();
    // A database error in a timer or on showing becomes a message.
    void wczytajZKomunikatem();

    QSqlDatabase m_session;
    std::unique_ptr<TdmWsList> m_wsList;
    const Clock &m_clock;
    TTankRapMonetnik m_rap;
    QList<TPobranieGotowki> m_pobrania;
    bool m_otwarta = false;
};

// "Raporty anulowanych paragonów".
class TFRapAnulowanychParag : public TfMain
{
    Q_OBJECT
public:
    TFRapAnulowanychParag(const QSqlDatabase &session, std::unique_ptr<TdmWsList> wsList, const Clock &clock,
                          QWidget *parent = nullptr);
    ~TFRapAnulowanychParag() override;

    bool GetPrnSource(void *&aPrnSource, quint16 &aPrnTemplateID) override;
    void ReleaseReportData(void *aPrnSource) override;

    QComboBox *dbcStanowisko = nullptr;
    TTankRap &Rap() { return *m_rap; }

private:
    QSqlDatabase m_session;
    std::unique_ptr<TdmWsList> m_wsList;
    std::unique_ptr<TTankRap> m_rap;
};

// Fills a terminal lookup (key and text WsName) from the list and moves it
// to the list's current row; a choice moves the list.
void WypelnijStanowiska(QComboBox *combo, TdmWsList &list);

// The openers of the terminal's windows, on the main session.
void RegisterTerminalOpeners(ActionOpeners &openers, QSqlDatabase session);

} // namespace vask::forecourt
