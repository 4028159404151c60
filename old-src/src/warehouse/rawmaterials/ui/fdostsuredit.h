#pragma once

// "Pozycja dostawy surowców": one line of a raw-material receipt in a
// purchase unit chosen among those of the raw material's sale unit.

#include "core/util/currency.h"
#include "warehouse/rawmaterials/dostawasurowcow.h"

#include <QDialog>
#include <QSqlDatabase>

class QComboBox;
class QLabel;
class QPushButton;

namespace vask {
class TNumericEdit;
}

namespace vask::warehouse {

class TfDostSurEdit : public QDialog
{
    Q_OBJECT

public:
    explicit TfDostSurEdit(QSqlDatabase db, QWidget *parent = nullptr);

    QString Nazwa() const;
    void SetNazwa(const QString &nazwa);
    qint32 JMSID() const { return m_jmsID; }
    // Loads the unit list of that sale unit.
    void SetJMSID(qint32 jmsID);
    // The chosen purchase unit, 0 when none; setting one not listed chooses none.
    qint32 JMZID() const;
    void SetJMZID(qint32 jmzID);
    QString JMZNazwa() const;
    qint32 Wsp() const;
    Currency Ilosc() const;
    void SetIlosc(Currency v);
    Currency CenaZakNetto() const;
    void SetCenaZakNetto(Currency v);
    Currency WartZakNetto() const;
    void SetWartZakNetto(Currency v);
    void SetIloscReadOnly(bool on);
    void SetJMReadOnly(bool on);

    // "&Zatwierdź": the checks, each message with the focus on its field.
    void Zatwierdz();

    QLabel *lNazwa;
    QComboBox *cbJM;
    TNumericEdit *eIlosc, *eCena, *eWartosc;
    QPushButton *bZatwierdz, *bAnuluj;

private:
    TWartosciPozSur wartosci() const;
    void zmieniono(TPolePozSur pole);
    void ustaw(TNumericEdit *e, Currency v);

    QSqlDatabase m_db;
    qint32 m_jmsID = 0;
    QList<TJednostkaZakupu> m_jednostki;
    bool m_przeliczam = false;
};

} // namespace vask::warehouse
