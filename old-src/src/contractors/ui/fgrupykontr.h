#pragma once

#include "contractors/grupykontrah.h"

#include <QDialog>

#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QStandardItemModel;
class QTableView;

namespace vask::contractors {

// "Grupa kontrahenta": the group's name and number; OK refuses to close
// while either is empty (an error box titled "Informacja").
class TfEditGrKontrah : public QDialog
{
    Q_OBJECT

public:
    explicit TfEditGrKontrah(QWidget *parent = nullptr);

    // Shows the dialog over the values; on OK they get the edits' texts.
    static bool Edytuj(QWidget *parent, QString *nazwa, QString *nr);

    QLineEdit *eNazwa = nullptr;
    QLineEdit *eNr = nullptr;
    QPushButton *bZatwierdz = nullptr;
    QPushButton *bAnuluj = nullptr;

public slots:
    void bZatwierdzClick();
};

// "Grupy kontrahentów": every customer group, sorted by name or number, with
// search, new, edit and delete; "&Wybierz" closes with OK.
class TfGrupyKontr : public QDialog
{
    Q_OBJECT

public:
    TfGrupyKontr(QSqlDatabase session, TRegAccess &global, QWidget *parent = nullptr);

    // GK_ID of the current row, 0 for an empty list; writing moves to it.
    qint32 GrupaKontrahID() const;
    void SetGrupaKontrahID(qint32 id);
    bool CanEdit() const;
    void SetCanEdit(bool on);

    // How the group dialog is asked; tests replace it.
    std::function<bool(QString *nazwa, QString *nr)> PytajODane;

    QLineEdit *eSzukaj = nullptr;
    QRadioButton *rbNazwa = nullptr;
    QRadioButton *rbNr = nullptr;
    QTableView *grGrupy = nullptr;
    QStandardItemModel *model = nullptr;
    QPushButton *bNowy = nullptr;
    QPushButton *bEdycja = nullptr;
    QPushButton *bUsun = nullptr;
    QPushButton *bWybierz = nullptr;
    QPushButton *bAnuluj = nullptr;

public slots:
    void acNowyExecute();
    void acEdycjaExecute();
    void acUsunExecute();

private:
    void OtworzListe(qint32 id);
    void PokazBlad();

    TGrupyKontrah m_grupy;
    QList<TGrupaKontrahWiersz> m_rows;
};

// "Edycja danych banku": the bank's name and branch.
class TdEditBank : public QDialog
{
    Q_OBJECT

public:
    explicit TdEditBank(QWidget *parent = nullptr);

    QLineEdit *eNazwa = nullptr;
    QLineEdit *eOddzial = nullptr;
    QPushButton *bZatwierdz = nullptr;
    QPushButton *bAnuluj = nullptr;

public slots:
    void bZatwierdzClick();
};

// Shows TdEditBank over the two names and returns its modal result; on OK
// the names get the boxes' texts.
int EditBank(QString &nazwa, QString &oddzial, QWidget *parent = nullptr);

// "Wybór banku": the banks by name and branch, new and edit; the caller reads
// ID() after OK.
class TdWybBank : public QDialog
{
    Q_OBJECT

public:
    TdWybBank(QSqlDatabase session, QWidget *parent = nullptr);

    qint32 ID() const;
    bool UstawBank(qint32 id);

    // How the bank dialog is asked (EditBank's result); tests replace it.
    std::function<int(QString &nazwa, QString &oddzial)> PytajODane;

    QTableView *grBanki = nullptr;
    QStandardItemModel *model = nullptr;
    QPushButton *bNowy = nullptr;
    QPushButton *bEdycja = nullptr;
    QPushButton *bWybierz = nullptr;
    QPushButton *bAnuluj = nullptr;

public slots:
    void acNowyExecute();
    void acEdycjaExecute();

private:
    void OtworzListe(qint32 id);

    TBanki m_banki;
    QList<TBankWiersz> m_rows;
};

} // namespace vask::contractors
