#pragma once

// "Raport D1": the month is chosen (TFNewD1), the D1 printout (template 79)
// is filled into a temporary print file and shown (TFViewOneD1); approving
// prints it once as "RapD1" and then writes the D1 file of the month. The
// controller TeD1 runs the flow from the forms' close and deletes itself
// when the flow ends; the temporary file goes with a flow not approved.

#include "exports/sap/sapplik.h"

#include <QObject>
#include <QString>
#include <QWidget>

#include <functional>

class QComboBox;
class QPushButton;
class QTextEdit;

namespace vask {
class ActionOpeners;
class Clock;
class TRegAccess;
} // namespace vask

namespace vask::exports::sap {

class TFNewD1;
class TFViewOneD1;

class TeD1 : public QObject
{
    Q_OBJECT

public:
    // 'pokaz' shows a form as an MDI child; 'parent' owns the controller
    // until the flow ends.
    TeD1(const TSAPSrodowisko &env, std::function<void(QWidget *)> pokaz, QWidget *parent);
    ~TeD1() override;

    void CreateMonthRaport();
    void OnCloseDialogMonthYear(bool aDalej, int aMonth, int aYear);
    void OnCloseDialogViewD1(int aEndCommand);
    // 0 with the print file made; 1 a month without daily reports (a
    // warning shown); any other code after its error box.
    int MakePrintout();
    void ShowViewD1();
    void PrintD1();
    void ExportD1();

    quint16 Month = 0;
    quint16 Year = 0;
    QString TmpFileName;

    // The user's settings for the view's save folder (UserRegAccess() unless set).
    TRegAccess *Uzytkownik = nullptr;
    // The save dialog of the view's file buttons (QFileDialog unless set):
    // folder, filter entry (2 PDF, 3 text), default suffix; the chosen file
    // or empty.
    std::function<QString(QWidget *, const QString &, int, const QString &)> WybierzPlik;

private:
    void koniec(bool usunPlik);

    TSAPSrodowisko m_env;
    std::function<void(QWidget *)> m_pokaz;
    QWidget *m_rodzic;
    bool m_koniec = false;
};

class TFNewD1 : public QWidget
{
    Q_OBJECT

public:
    TFNewD1(TeD1 *eD1, const Clock &zegar, QWidget *parent = nullptr);

    QComboBox *cbMonth, *cbYear;
    QPushButton *bDalej, *bAnuluj;
    bool Dalej = false;

protected:
    void closeEvent(QCloseEvent *event) override;
    // Esc leaves as "&Anuluj" does.
    void keyPressEvent(QKeyEvent *event) override;

private:
    TeD1 *m_eD1;
    bool m_zamkniety = false;
};

class TFViewOneD1 : public QWidget
{
    Q_OBJECT

public:
    TFViewOneD1(TeD1 *eD1, QWidget *parent = nullptr);

    void SetData(const QString &aFileName);
    void DoPlikuTXT();
    void DoPlikuPDF();

    QTextEdit *Edit;
    QPushButton *bOK, *bCancel, *bDoPliku, *bDoPlikuPDF;
    int EndCommand = 0;
    QString FileName;

protected:
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    QString wybierz(int filtr, const QString &rozszerzenie);

    TeD1 *m_eD1;
    bool m_zamkniety = false;
};

// acRapD1: a new flow on the main window.
void RegisterRapD1Opener(ActionOpeners &openers, const TSAPSrodowisko &env);

} // namespace vask::exports::sap
