#pragma once

// "Waluta obca": one currency amount with its rate, the current buying or
// selling rate of the currency or one typed in.

#include "core/ui/vxleditform.h"
#include "core/util/currency.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>

class QComboBox;
class QLabel;

namespace vask {
class TNumericEdit;
}

namespace vask::cash {

class TFDokWalOneEdit : public TFVxlEditForm
{
    Q_OBJECT

public:
    enum TRodzajKursu { KursZakupu = 0, KursSprzedazy = 1, KursUzytkownika = 2 };

    // Lists the active currencies of that session (the main one when null)
    // and selects the first.
    explicit TFDokWalOneEdit(QWidget *parent = nullptr, const QSqlDatabase &session = QSqlDatabase());

    // The chosen currency's id, 0 when none is listed; setting selects it.
    qint32 WalutaID() const;
    void SetWalutaID(qint32 value);
    Currency Ilosc() const;
    void SetIlosc(Currency value);
    // The rate of the chosen kind (0 when no currency is listed); setting
    // stores the rate typed in.
    Currency Kurs() const;
    void SetKurs(Currency value);
    // The rate kind 0, 1 or 2.
    int KursRozch() const;
    void SetKursRozch(int value);
    // The chosen currency's code, empty when none.
    QString Skrot() const;

    // " = 107,50 zł"
    QString Wartosc() const;

    TNumericEdit *neIlosc = nullptr;
    QComboBox *lcbWal = nullptr;
    TNumericEdit *neKurs = nullptr;
    QComboBox *rgKurs = nullptr;
    QLabel *lWartosc = nullptr;

private:
    struct TWal
    {
        qint32 WalutaID = 0;
        QString Skrot;
        Currency KursPrzych;
        Currency KursRozch;
    };
    const TWal *wybrana() const;
    void pokazKurs();
    void przelicz();

    QList<TWal> m_waluty;
    Currency m_kursUzytkownika;
    int m_rodzaj = KursZakupu;
};

} // namespace vask::cash
