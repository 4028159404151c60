#pragma once

// "Ceny i narzuty": the head office's price and margin changes that need
// action now, marked by a click and applied together. Modal; the list is
// read again every 5 seconds of the given clock, keeping the marks.

#include "core/ui/vxlform.h"
#include "core/util/clock.h"
#include "headoffice/cenyzcent.h"

#include <memory>

class QPushButton;
class QTableWidget;
class QTimer;

namespace vask::headoffice {

class TfrmCenyZCent : public TfVxlForm
{
    Q_OBJECT

public:
    static constexpr qint64 OkresOdswiezaniaMs = 5000;

    TfrmCenyZCent(std::unique_ptr<TCenyZCentrali> lista, bool AutomatycznaZmianaCenPaliw, QWidget *parent = nullptr,
                  const Clock *clock = nullptr);
    ~TfrmCenyZCent() override;

    // What the timer does: a refresh once the period has passed on the clock.
    void OnTimer();
    void Odswiez();
    void PrzelaczWiersz(int wiersz);
    void ZaznaczWszystkoKlik();  // "Zaznacz wszystko" / "Odznacz wszystko"
    void AktualizujZaznaczone(); // "Aktualizuj zaznaczone"

    TCenyZCentrali &Lista() { return *m_lista; }
    bool TimerAktywny() const { return m_aktywny; }

    QTableWidget *dbgCeny = nullptr;
    QPushButton *btAktualizuj = nullptr;
    QPushButton *btZamknij = nullptr;
    QPushButton *btZaznacz = nullptr;

protected:
    void showEvent(QShowEvent *event) override;
    // Every way out writes the marks back.
    void done(int r) override;

private:
    void pokaz();
    qint64 ms() const;
    void startTimer();

    std::unique_ptr<TCenyZCentrali> m_lista;
    bool m_autoPaliwa;
    const Clock *m_clock;
    QTimer *m_tick = nullptr;
    bool m_aktywny = false;
    qint64 m_ostatnie = 0;
    bool m_wszystkie = false;
};

} // namespace vask::headoffice
