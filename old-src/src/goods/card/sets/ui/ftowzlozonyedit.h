#pragma once

#include "core/util/currency.h"

#include <QDialog>
#include "goods/pickers/ui/fwybpoztow.h"

#include <QPointer>
#include <QSqlDatabase>

#include <functional>

class QLineEdit;
class QPushButton;

namespace vask {
class TNumericEdit;
}

namespace vask::goods {


// "Definicja towaru złożonego": one raw material of a recipe and its
// quantity per composite item. In new mode the raw material is chosen (the
// chooser opens as the dialog shows); otherwise only the quantity changes.
class TfTowZlozonyEdit : public QDialog
{
    Q_OBJECT

public:
    explicit TfTowZlozonyEdit(QSqlDatabase session, QWidget *parent = nullptr);
    ~TfTowZlozonyEdit() override;

    qint32 PozTowID() const { return m_pozTowId; }
    void SetPozTowID(qint32 id) { m_pozTowId = id; }
    QString PozTowNazwa() const;
    void SetPozTowNazwa(const QString &nazwa);
    Currency Ilosc() const;
    void SetIlosc(Currency ilosc);
    bool Nowy() const { return m_nowy; }
    // Enables or disables the choose and clear buttons.
    void SetNowy(bool on);

    // A scanned code goes to the chooser while it is open and its choose
    // button is enabled.
    Q_INVOKABLE void SetBarCode(const QString &aBarCode);

    // The "..." action: the chooser of raw materials on the current one; OK
    // takes its item and name.
    void Wybierz();
    // The dialog that is open now (null when none), for the scanner.
    static TfTowZlozonyEdit *Biezacy();

    // Runs the chooser; the default is its exec(). Tests replace it.
    std::function<bool(TfWybPozTow &)> UruchomWybor;
    // The chooser while it is open.
    TfWybPozTow *Wybor() const { return m_wybor; }

    QLineEdit *eNazwa = nullptr;
    QPushButton *bWybierz = nullptr;
    QPushButton *bWyczysc = nullptr;
    TNumericEdit *eIlosc = nullptr;
    QPushButton *bOK = nullptr;
    QPushButton *bAnuluj = nullptr;

protected:
    void showEvent(QShowEvent *event) override;

private:
    QSqlDatabase m_session;
    qint32 m_pozTowId = 0;
    bool m_nowy = false;
    bool m_pierwszyRaz = true;
    QPointer<TfWybPozTow> m_wybor;
};

} // namespace vask::goods
