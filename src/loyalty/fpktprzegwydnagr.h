#pragma once

// The review of award issues of a period with the discount coupons made for
// them: a record's coupon is the one whose code is the record's receiver
// (ODBIORCADOK = KOD), as the tills have it.

#include "core/util/currency.h"

#include <QDateTime>
#include <QList>
#include <QSqlDatabase>
#include <QWidget>

class QDateTimeEdit;
class QLabel;
class QPushButton;
class QTableWidget;

namespace vask {
class Clock;
class TTemplatePrinter;
} // namespace vask

namespace vask::loyalty {

class TFPktPrzegWydNagr : public QWidget
{
    Q_OBJECT

public:
    // 'drukarka' the template printer (null: the program's); 'zegar' the
    // period's start (null: the system's clock).
    TFPktPrzegWydNagr(const QSqlDatabase &session, QWidget *parent = nullptr, TTemplatePrinter *drukarka = nullptr,
                      const Clock *zegar = nullptr);

    struct TWiersz
    {
        qint32 ID = 0;
        QString Status;
        std::optional<Currency> KwotaBonu;
        std::optional<Currency> DoWykorzystania;
        QString NrKarty;
        QString NrDok;
        QDateTime DataWyd;
        QString Bon;
        QString NazwaNagrody;
        qint32 Punkty = 0;
        qint32 Ilosc = 0;
    };
    const QList<TWiersz> &Wiersze() const { return m_wiersze; }
    void SetOkres(const QDateTime &od, const QDateTime &doDaty);
    // Reloads the records of the period and the line of coupon totals.
    void OdswiezListe();
    void Drukuj(bool naEkran);

    QDateTimeEdit *eOd = nullptr;
    QDateTimeEdit *eDo = nullptr;
    QTableWidget *grid = nullptr;
    QTableWidget *gridPoz = nullptr;
    QLabel *lBony = nullptr;
    QPushButton *bDrukuj = nullptr;
    QPushButton *bDrukujEkran = nullptr;
    QPushButton *bZamknij = nullptr;

private:
    void pozycje();

    QSqlDatabase m_session;
    TTemplatePrinter *m_drukarka;
    QList<TWiersz> m_wiersze;
};

} // namespace vask::loyalty
