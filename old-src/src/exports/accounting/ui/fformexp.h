#pragma once

// "Pirum Eksport - ver.1.3": the period, the folder and the FTP settings of
// the wholesale export, its run and the upload of waiting archives; thin over
// TFormExpLogika. One instance at a time; the export's progress shows in its
// two status panels.

#include "exports/accounting/formexplogika.h"

#include <QDialog>

class QCheckBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTimeEdit;

namespace vask::exports::accounting {

class TFormExp : public QDialog
{
    Q_OBJECT
public:
    explicit TFormExp(const TPirSrodowisko &env, QWidget *parent = nullptr);
    ~TFormExp() override;

    static TFormExp *Instancja();

    void SprawdzajCzyExpWykonany() { m_logika.SprawdzEx = true; }
    void SetDateCzas(const QDateTime &od, const QDateTime &do_);
    void BlokujEdycje();
    void StatusBar0(const QString &t);
    void StatusBar1(const QString &t);
    bool SprawdzNiewyslane();

    TFormExpLogika &Logika() { return m_logika; }
    QPushButton *bExpDok = nullptr;
    QPushButton *bAutodata = nullptr;
    QPushButton *bbUploadFile = nullptr;
    QPushButton *bZamknij = nullptr;
    QPushButton *bbXp = nullptr;
    QCheckBox *cbUseFTP = nullptr;
    QCheckBox *cbIndy = nullptr;
    QCheckBox *cbDOD5 = nullptr;
    QGroupBox *gbOd = nullptr, *gbDo = nullptr, *gbFTP = nullptr;
    QLineEdit *Dir = nullptr, *edFTPAddress = nullptr, *edFTPDir = nullptr, *edFTPUser = nullptr, *edFTPPassword = nullptr;
    QLabel *panel0 = nullptr, *panel1 = nullptr;

    void bExpDokClick();
    void bbUploadFileClick();
    void bbXpClick();

protected:
    void done(int r) override;

private:
    void doStanu();
    void zeStanu();
    void zastosujFTP();

    TFormExpLogika m_logika;
    QDateEdit *deDataOd = nullptr, *deDataDo = nullptr;
    QTimeEdit *teCzasOd = nullptr, *teCzasDo = nullptr;
};

} // namespace vask::exports::accounting
