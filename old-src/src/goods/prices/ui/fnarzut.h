#pragma once

// The markup dialogs of the goods browser: "Narzut grupy" for every item of a
// goods group and "Narzut pozycji towarowej" for one item. "Zatwierdź" asks
// whether to set the markup, sets it, then asks whether to recompute the
// batch prices by the new markup; the dialog then closes with OK. No to the
// first question changes nothing and leaves the dialog open; No to the second
// keeps the markup. A database error is shown under "Błąd".

#include "core/ui/vxleditform.h"
#include "core/util/currency.h"

#include <QSqlDatabase>
#include <QString>

class QLabel;

namespace vask {
class TNumericEdit;
}

namespace vask::goods {

class TFNarzutBase : public TFVxlEditForm
{
    Q_OBJECT

public:
    TFNarzutBase(QSqlDatabase session, QWidget *parent);

    TNumericEdit *eNarzut = nullptr; // percent, four decimals; empty when shown
    QLabel *lNarzut = nullptr;

    // The entered percentage.
    Currency Narzut() const;

protected:
    // The questions' texts and the module's two steps.
    virtual QString PytanieNarzut() const = 0;
    virtual QString PytanieCena() const = 0;
    virtual void ZmienNarzut(Currency narzut) = 0;
    virtual void ZmienCeny() = 0;

    QSqlDatabase m_db;

private:
    void Zatwierdz();
};

class TFNarzutGrupy : public TFNarzutBase
{
    Q_OBJECT

public:
    explicit TFNarzutGrupy(QSqlDatabase session, QWidget *parent = nullptr);

    qint32 GrupaID = 0;
    QString Grupa;

protected:
    QString PytanieNarzut() const override;
    QString PytanieCena() const override;
    void ZmienNarzut(Currency narzut) override;
    void ZmienCeny() override;
};

class TFPozTowNarzut : public TFNarzutBase
{
    Q_OBJECT

public:
    explicit TFPozTowNarzut(QSqlDatabase session, QWidget *parent = nullptr);

    qint32 PozTowID = 0;
    QString PozTowNazwa;

protected:
    QString PytanieNarzut() const override;
    QString PytanieCena() const override;
    void ZmienNarzut(Currency narzut) override;
    void ZmienCeny() override;
};

} // namespace vask::goods
