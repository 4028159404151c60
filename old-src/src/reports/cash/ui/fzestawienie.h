#pragma once

// The one-period summaries of the loyalty and fleet cards on one small base
// dialog: KKI voucher issues (72), fleet-card sales (74 "F"/"FK"), points
// given (75) and goods issued as awards (74 "U"/"UK"). Each fills its
// template into the dialog's own print file, shown or printed on the report
// printer; the file is deleted with the dialog once written.

#include "reports/cash/kkipunkty.h"
#include "printouts/zesttrans.h"

#include <QSqlDatabase>
#include <QString>
#include <QWidget>

#include <functional>

class QAction;
class QButtonGroup;
class QDateEdit;
class QGroupBox;
class QPushButton;

namespace vask {
class ActionOpeners;
class Clock;
} // namespace vask

namespace vask::reports {

class TfZestawienie : public QWidget
{
    Q_OBJECT

public:
    // A null session is the program's main session, a null clock the system's.
    explicit TfZestawienie(const QSqlDatabase &db = QSqlDatabase(), const Clock *clock = nullptr, QWidget *parent = nullptr);
    ~TfZestawienie() override;

    void UstawOkres(bool Show);
    // The template into FileName: 0 or the engine's code (told in a box);
    // 65535, silently, without a template printer.
    int Wypelnij(quint16 Template, void *Params);
    void DrukujNaEkran(quint16 Template, void *Params, const QString &Title);
    void DrukujNaDrukarke(quint16 Template, void *Params, const QString &Title);

    QString FileName;
    bool JestPlik = false;

    QDateEdit *deDataOd = nullptr;
    QDateEdit *deDataDo = nullptr;
    QAction *acAutodata = nullptr;
    QAction *acNaDrukarke = nullptr;
    QAction *acNaEkran = nullptr;
    QPushButton *bAutodata = nullptr;
    QPushButton *bNaDrukarke = nullptr;
    QPushButton *bNaEkran = nullptr;
    QPushButton *bZamknij = nullptr;

protected:
    // The member's template, title and record; its outputs call these.
    virtual void NaEkran() = 0;
    virtual void NaDrukarke() = 0;
    QDateTime Od() const;
    QDateTime Do() const;
    // Where a member adds its own controls, above the buttons.
    void DodajKontrolke(QWidget *w);

    QSqlDatabase m_db;
    const Clock *m_clock = nullptr;
};

class TfZestKKI : public TfZestawienie
{
    Q_OBJECT
public:
    explicit TfZestKKI(const QSqlDatabase &db = QSqlDatabase(), const Clock *clock = nullptr, QWidget *parent = nullptr);

protected:
    void NaEkran() override;
    void NaDrukarke() override;
};

// A summary of printout 74: the transactions of one kind netted with the
// kind of their corrections.
class TfZestTrans : public TfZestawienie
{
    Q_OBJECT
public:
    void UstawParametry(printouts::TPTSZestTrans &p) const;

protected:
    TfZestTrans(const QString &typ, const QString &typKor, const QString &tytul, const QSqlDatabase &db,
                const Clock *clock, QWidget *parent);
    void NaEkran() override;
    void NaDrukarke() override;

private:
    QString m_typ, m_typKor, m_tytul;
};

// "F" netted with "FK".
class TfZestFlotaSprz : public TfZestTrans
{
    Q_OBJECT
public:
    explicit TfZestFlotaSprz(const QSqlDatabase &db = QSqlDatabase(), const Clock *clock = nullptr, QWidget *parent = nullptr);
};

// "U" netted with "UK".
class TfZestNagrUKKI : public TfZestTrans
{
    Q_OBJECT
public:
    explicit TfZestNagrUKKI(const QSqlDatabase &db = QSqlDatabase(), const Clock *clock = nullptr, QWidget *parent = nullptr);
};

class TfZestKKIPunkty : public TfZestawienie
{
    Q_OBJECT
public:
    explicit TfZestKKIPunkty(const QSqlDatabase &db = QSqlDatabase(), const Clock *clock = nullptr, QWidget *parent = nullptr);
    void UstawParametry(TPTSKKIPunkty &p) const;

    QGroupBox *rgTyp = nullptr;
    QButtonGroup *grTyp = nullptr;

protected:
    void NaEkran() override;
    void NaDrukarke() override;
};

// The openers of acPSKWydaniaNaTalony, acFlotaSprzedazNaKarty,
// acPSKPrzydzPunkty and acPSKZestTowNaNagrKKI.
void RegisterZestawieniaOpeners(ActionOpeners &openers);

} // namespace vask::reports
