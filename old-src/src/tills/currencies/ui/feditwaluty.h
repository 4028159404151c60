#pragma once

// One currency edited: name, code, both rates and whether it is active. On
// "Zatwierdź" the name and code must not be blank and neither rate 0;
// otherwise the window says so and stays open.

#include "tills/currencies/dmwaluty.h"
#include "core/ui/vxleditform.h"

class QCheckBox;
class QLineEdit;

namespace vask {
class TNumericEdit;
}

namespace vask::cash {

class TfEditWaluty : public TFVxlEditForm
{
    Q_OBJECT

public:
    explicit TfEditWaluty(QWidget *parent = nullptr, const TWalutyTeksty &teksty = WalutyTeksty());

    // Trimmed as read.
    QString Nazwa() const;
    void SetNazwa(const QString &value);
    QString Skrot() const;
    void SetSkrot(const QString &value);
    Currency KursPrzych() const;
    void SetKursPrzych(Currency value);
    Currency KursRozch() const;
    void SetKursRozch(Currency value);
    bool Aktywny() const;
    void SetAktywny(bool value);

    // The currency as edited, on top of 'w' (its key and waiting rate stay).
    TWaluta Waluta(TWaluta w = {}) const;
    void UstawWalute(const TWaluta &w);

    // The check of "Zatwierdź": true accepts the window.
    bool Sprawdz();

    QCheckBox *cbAktywny = nullptr;
    QLineEdit *eNazwa = nullptr;
    QLineEdit *eSkrot = nullptr;
    TNumericEdit *eKursSprzed = nullptr;
    TNumericEdit *eKursZak = nullptr;

private:
    TWalutyTeksty m_teksty;
};

} // namespace vask::cash
