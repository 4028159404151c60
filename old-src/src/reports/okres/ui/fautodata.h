#pragma once

// "AutoData": the report-period chooser's dialog, by daily (D5) reports or
// by dates, and the chooser that fills the two period seams with it.

#include "core/util/clock.h"
#include "reports/okres/autodata.h"
#include "seams/reports/okresraportu.h"

#include <QDialog>
#include <QSqlDatabase>

#include <functional>

class QButtonGroup;
class QCheckBox;
class QDateEdit;
class QGroupBox;
class QPushButton;
class QTimeEdit;

namespace vask {
class TDBLookupComboVelox;
class TRegAccess;
class TVxlQuery;
} // namespace vask

namespace vask::reports {

class TfAutoData : public QDialog
{
    Q_OBJECT

public:
    TfAutoData(const QSqlDatabase &db, const Clock &clock, QWidget *parent = nullptr);

    void UstawSugOkres(bool aWgRaportu, int aOkres, qint32 FromRap, qint32 ToRap, const QDateTime &OkresOd,
                       const QDateTime &OkresDo);
    qint32 FromReportID() const;
    qint32 ToReportID() const;
    int TypOkresu() const;
    void SetTypOkresu(int typ);
    QDateTime GetFromDate() const;
    QDateTime GetToDate() const;
    bool WgRaportow() const;

    // OK refused (message, dialog stays) for a reversed period of the mode shown.
    void accept() override;

    QCheckBox *cbTyp = nullptr;
    QWidget *paRaporty = nullptr;
    QWidget *paDaty = nullptr;
    QButtonGroup *rgOkres = nullptr;
    QButtonGroup *rgOkresDaty = nullptr;
    TVxlQuery *qOdRap = nullptr;
    TVxlQuery *qDoRap = nullptr;
    TDBLookupComboVelox *lcOdRap = nullptr;
    TDBLookupComboVelox *lcDoRap = nullptr;
    QDateEdit *edDateOd = nullptr;
    QDateEdit *edDateDo = nullptr;
    QTimeEdit *edTimeOd = nullptr;
    QTimeEdit *edTimeDo = nullptr;
    QPushButton *btnOK = nullptr;
    QPushButton *btnAnuluj = nullptr;

private:
    void cbTypClick();
    void FillReportSuggestion(int item);
    void rgOkresDatyClick(int item);
    void pokazOpisDo(bool opisDo);

    QSqlDatabase m_db;
    const Clock &m_clock;
};

// WybierzOkresRaportu and WybierzOkresDatyCzasy on the main session: the
// dialog when asked, else the stored suggestion.
class TWyborOkresuAutodata : public IWyborOkresu
{
public:
    using Pokaz = std::function<int(TfAutoData &)>;
    using Ustawienia = std::function<TRegAccess *()>;

    // Null 'clock': the system's; empty 'ustawienia': the logged-in user's
    // scope; empty 'pokaz': the dialog's own exec().
    explicit TWyborOkresuAutodata(QSqlDatabase db, const Clock *clock = nullptr, Ustawienia ustawienia = {},
                                  Pokaz pokaz = {});

    bool WybierzOkresRaportu(QDateTime &start, QDateTime &end, bool ShowDialog);
    bool WybierzOkresDatyCzasy(QDate &dataOd, QTime &czasOd, QDate &dataDo, QTime &czasDo, bool ask) override;

private:
    QSqlDatabase m_db;
    const Clock *m_clock;
    Ustawienia m_ustawienia;
    Pokaz m_pokaz;
};

} // namespace vask::reports
