/*
 * Declares Qt windows whose widgets are public while the data object stays private. A caller
 * creates a picker, may preset a row by id, runs it and reads the id back; 0 stands for no row.
 * The pickers own their data object, but the identifiers frame works on one lent by its caller.
 */
#pragma once

// The department and brand choosers, the department edit dialog, the
// identifiers frame of the vehicle and driver editors, and the code-entry
// dialog of the lists' "Szukaj kodu".

#include "fleet/dzialymarki.h"
#include "fleet/identyfikatory.h"

#include <QDialog>
#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableWidget;

namespace vask::fleet {

// The caller fills both fields before exec and reads them after it; accept is overridden so that
// OK can be refused.
class TfEdBODzial : public QDialog
{
    Q_OBJECT
public:
    explicit TfEdBODzial(QWidget *parent = nullptr);
    QLineEdit *eNazwa = nullptr;
    QLineEdit *eNumer = nullptr;
    void accept() override;
};

class TFWybBODzial : public QDialog
{
    Q_OBJECT
public:
    TFWybBODzial(QSqlDatabase db, QWidget *parent = nullptr);
    qint32 DzialID() const;
    void SetDzialID(qint32 id);
    void SetCanEdit(bool on);
    // Changes made through this reference show in the grid only after Odswiez.
    TdmBODzial &Dane() { return m_dm; }
    // Called without a row, it selects the first one.
    void Odswiez(int biezacy = 0);

    QRadioButton *rbNazwy = nullptr, *rbNumeru = nullptr, *rbAktywne = nullptr, *rbUsuniete = nullptr;
    QLabel *lSearch = nullptr;
    QLineEdit *eSearch = nullptr;
    QTableWidget *dbgDzialy = nullptr;
    QPushButton *bDodaj = nullptr, *bEdycja = nullptr, *bUsun = nullptr, *bWybierz = nullptr, *bAnuluj = nullptr;

private:
    TdmBODzial m_dm;
};

class TfWybBOMarka : public QDialog
{
    Q_OBJECT
public:
    TfWybBOMarka(QSqlDatabase db, QWidget *parent = nullptr);
    qint32 MarkaID() const;
    void SetMarkaID(qint32 id);
    void SetCanEdit(bool on);
    void Odswiez(int biezacy = 0);

    QRadioButton *rbAktywne = nullptr, *rbUsuniete = nullptr;
    QLineEdit *eSearch = nullptr;
    QTableWidget *dbgMarki = nullptr;
    QPushButton *bDodaj = nullptr, *bEdycja = nullptr, *bUsun = nullptr, *bWybierz = nullptr, *bAnuluj = nullptr;

private:
    TdmBOMarka m_dm;
};

class TfrmIdentyfikatory : public QWidget
{
    Q_OBJECT
public:
    TfrmIdentyfikatory(TdmIdentyfikatory &dm, QWidget *parent = nullptr);
    void Pokaz();
    void SetReadOnly(bool on);
    QTableWidget *grid = nullptr;
    QPushButton *bDodaj = nullptr, *bEdycja = nullptr, *bUsun = nullptr, *bOdswiez = nullptr;

private:
    // A reference, not a copy: the object must outlive the frame, which also sets its okno,
    // zapytaj and ReadOnly.
    TdmIdentyfikatory &m_dm;
};

// "Szukanie wg kodu": the caller reads eKod after OK.
class TfKod : public QDialog
{
    Q_OBJECT
public:
    explicit TfKod(QWidget *parent = nullptr);
    QLineEdit *eKod = nullptr;
};

} // namespace vask::fleet
