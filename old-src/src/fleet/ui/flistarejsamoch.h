/*
 * Declares three list windows and the edit dialog that the dictionary runs for one number. Each
 * list owns its logic object by value and shows it through a grid, and Odswiez brings the grid
 * back in line after a change. The lists and the dialog keep their controls public, so other code
 * can reach them directly.
 */
#pragma once

// The registration-number list, the dictionary of non-unique numbers with
// its edit dialog, and the sale-card list.

#include "fleet/listarej.h"

#include <QDialog>
#include <QWidget>

#include <memory>

class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableWidget;

namespace vask::devices {
class TBarCodeNotifier;
}

namespace vask::fleet {

class TNrRejEdit;

class TFNrRejSlownikEdit : public QDialog
{
    Q_OBJECT
public:
    explicit TFNrRejSlownikEdit(QWidget *parent = nullptr);
    // Returns the field's text as it stands; read it after exec() has returned Accepted.
    QString NrRej() const;
    void SetNrRej(const QString &nr);
    TNrRejEdit *eNrRej = nullptr;
};

class TFNrRejSlownik : public QDialog
{
    Q_OBJECT
public:
    TFNrRejSlownik(QSqlDatabase db, QWidget *parent = nullptr);
    void Odswiez(int biezacy = 0);
    TdmNrRejSlownik &Dane() { return m_dm; }

    QRadioButton *rbAktywne = nullptr, *rbUsuniete = nullptr;
    QLineEdit *eSzukaj = nullptr;
    QTableWidget *grid = nullptr;
    QPushButton *bDodaj = nullptr, *bEdytuj = nullptr, *bUsun = nullptr, *bPrzywroc = nullptr, *bZamknij = nullptr;

private:
    TdmNrRejSlownik m_dm;
};

class TFListaRejSamoch : public QWidget
{
    Q_OBJECT
public:
    TFListaRejSamoch(QSqlDatabase db, const TUstawieniaFloty &u, QWidget *parent = nullptr);
    void Odswiez(int biezacy = 0);
    TdmListaRejSamoch &Dane() { return m_dm; }

    QRadioButton *rbAktywni = nullptr, *rbUsunieci = nullptr;
    QComboBox *cbSortuj = nullptr;
    QLineEdit *eSzukaj = nullptr;
    QTableWidget *grid = nullptr;
    QPushButton *bUsun = nullptr, *bPrzywroc = nullptr, *bNieunikalne = nullptr, *bZamknij = nullptr;

private:
    // Kept besides m_dm because the button for non-unique numbers builds a new TFNrRejSlownik on
    // each click.
    QSqlDatabase m_db;
    TdmListaRejSamoch m_dm;
};

class TBOKartyNaSprzedaz : public QWidget
{
    Q_OBJECT
public:
    TBOKartyNaSprzedaz(QSqlDatabase db, std::function<QString()> czytaj, std::function<void(const QString &)> zapisz,
                       QWidget *parent = nullptr);
    // Declared here and defined in the .cpp because TBarCodeNotifier is incomplete at this point.
    ~TBOKartyNaSprzedaz() override;
    void Odswiez(int biezacy);
    TdmKartyNaSprzedaz &Dane() { return m_dm; }

    QTableWidget *grid = nullptr;
    QPushButton *bNowa = nullptr, *bEdycja = nullptr, *bUsun = nullptr, *bZamknij = nullptr;

private:
    TdmKartyNaSprzedaz m_dm;
    // Declared after m_dm and therefore destroyed before it: the scan callback uses m_dm and must
    // not outlive it.
    std::unique_ptr<devices::TBarCodeNotifier> m_skaner;
};

} // namespace vask::fleet
