#pragma once

#include "goods/dictionaries/dzialy.h"

#include <QDialog>

#include <functional>

class QLineEdit;
class QPushButton;
class QStandardItemModel;
class QTableView;

namespace vask::db {
class TOraDBManager;
}

namespace vask::goods {

// "Edycja działu": the department's name, at most 30 characters.
class TfEdDzial : public QDialog
{
    Q_OBJECT

public:
    explicit TfEdDzial(QWidget *parent = nullptr);

    static bool Edytuj(QWidget *parent, QString *nazwa);

    QLineEdit *eNazwa = nullptr;
    QPushButton *bZatwierdz = nullptr;
    QPushButton *bAnuluj = nullptr;
};

// "Wybór działu": every department by name; new, rename and delete when
// editing is allowed.
class TfDzialy : public QDialog
{
    Q_OBJECT

public:
    TfDzialy(QSqlDatabase session, QWidget *parent = nullptr);

    void SetCanEdit(bool on);
    // The current department, 0 for an empty list.
    qint32 DzialID() const;
    bool UstawDzial(qint32 id);

    std::function<bool(QString *nazwa)> PytajONazwe;

    QLineEdit *eSzukaj = nullptr;
    QTableView *grDzialy = nullptr;
    // The record navigator: first, previous, next, last, refresh.
    QList<QPushButton *> nawigator;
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
    void PokazWynik(TWynikZapisu wynik);

    TDzialy m_dzialy;
    QList<TDzialWiersz> m_rows;
};

// The department chooser: the chosen department's ID, or 0 when cancelled
// or the list is empty.
qint32 WybierzDzial(QSqlDatabase session, bool CanEdit, QWidget *parent = nullptr);

// "Grupy wg właściciela": the groups by owner, new and rename, no delete.
class TfGrupyWW : public QDialog
{
    Q_OBJECT

public:
    TfGrupyWW(db::TOraDBManager &manager, QSqlDatabase session, QWidget *parent = nullptr);

    // The modal result; aGrupa gets the chosen group on OK with a non-empty
    // list and 0 otherwise (also on cancel).
    static int SelectGrupyWW(db::TOraDBManager &manager, QSqlDatabase session, bool CanEdit, qint32 &aGrupa,
                             QWidget *parent = nullptr);
    void Przygotuj(bool CanEdit, qint32 aGrupa);
    void Wynik(int result, qint32 &aGrupa) const;

    qint32 GrupaID() const;

    std::function<bool(QString *nazwa)> PytajONazwe;

    QLineEdit *eSzukaj = nullptr;
    QTableView *grGrupy = nullptr;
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

    TGrupyWW m_grupy;
    QList<TDzialWiersz> m_rows;
};

} // namespace vask::goods
