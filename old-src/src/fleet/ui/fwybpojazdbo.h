/*
 * An abstract dialog holds the controls, the flow and the ids of the rows shown, and two
 * descendants supply the data by passing its virtual calls on to their own data object. The
 * descendants differ in their texts, orders and columns, and publish the common id under a name of
 * their own. The first reading is started by the descendant, not by the base.
 */
#pragma once

// The vehicle and driver pickers; the caller reads PojazdID or KierowcaID
// after OK (0 when the list was empty).

#include "fleet/wybory.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableWidget;

namespace vask::fleet {

// The part both pickers share: order, "P&okaż", the customer and department
// boxes, the search and the grid.
class TWybBOForm : public QDialog
{
    Q_OBJECT
public:
    qint32 BiezaceID() const;
    void UstawID(qint32 id);

    QComboBox *cbPorzadek = nullptr;
    QRadioButton *rbAktywne = nullptr, *rbUsuniete = nullptr;
    QCheckBox *cbKontrahent = nullptr, *cbDzial = nullptr;
    QLineEdit *eKontrahent = nullptr, *eDzial = nullptr, *eSzukaj = nullptr;
    QPushButton *bKontrahent = nullptr, *bDzial = nullptr, *bWybierz = nullptr, *bAnuluj = nullptr;
    QLabel *lSzukaj = nullptr, *lLista = nullptr;
    QTableWidget *grid = nullptr;

protected:
    TWybBOForm(QSqlDatabase db, const QString &tytul, const QStringList &porzadki, const QString &lista,
               const QString &kontrahenta, const QString &dzialu, QWidget *parent);
    // The descendant's list read with the box states given, its titles and rows.
    virtual void czytaj(int porzadek, bool aktywne, bool kontrahent, qint32 kontrahId, bool dzial, qint32 dzialId) = 0;
    // One title for each text of TWyborWiersz::Kolumny, in the same order.
    virtual QStringList naglowki() const = 0;
    virtual QString etykieta() const = 0;
    virtual QList<TWyborWiersz> widoczne(const QString &szukaj) const = 0;
    // The row to select, negative for none. It is asked only while filtr() is false, when the grid
    // shows all the rows and an index into the list is also a grid row.
    virtual int szukaj(const QString &szukaj) const = 0;
    virtual bool filtr() const = 0;
    void odswiez();
    // Redraws from the rows already read; odswiez reads them first.
    void pokazWiersze();

    QSqlDatabase m_db;

private:
    // The ids of the rows shown, by grid row; rebuilt at each fill.
    QList<qint32> m_ids;
    // 0 until one is chosen, and kept while the box is unticked.
    qint32 m_kontrahId = 0, m_dzialId = 0;
};

class TFWybPojazdBO : public TWybBOForm
{
    Q_OBJECT
public:
    TFWybPojazdBO(QSqlDatabase db, const TUstawieniaFloty &u, QWidget *parent = nullptr);
    qint32 PojazdID() const { return BiezaceID(); }
    void SetPojazdID(qint32 id) { UstawID(id); }

protected:
    void czytaj(int porzadek, bool aktywne, bool kontrahent, qint32 kontrahId, bool dzial, qint32 dzialId) override;
    QStringList naglowki() const override { return m_dm.Naglowki(); }
    QString etykieta() const override { return m_dm.EtykietaSzukania(); }
    QList<TWyborWiersz> widoczne(const QString &s) const override { return m_dm.Widoczne(s); }
    int szukaj(const QString &s) const override { return m_dm.Szukaj(s); }
    bool filtr() const override { return m_u.Filtr; }

private:
    // A copy taken at construction, so a later change of the caller's settings doesn't switch
    // filtr() in an open window.
    TUstawieniaFloty m_u;
    TdmWybPojazdBO m_dm;
};

class TFWybKierowcaBO : public TWybBOForm
{
    Q_OBJECT
public:
    TFWybKierowcaBO(QSqlDatabase db, const TUstawieniaFloty &u, QWidget *parent = nullptr);
    qint32 KierowcaID() const { return BiezaceID(); }
    void SetKierowcaID(qint32 id) { UstawID(id); }

protected:
    void czytaj(int porzadek, bool aktywne, bool kontrahent, qint32 kontrahId, bool dzial, qint32 dzialId) override;
    QStringList naglowki() const override { return m_dm.Naglowki(); }
    QString etykieta() const override { return m_dm.EtykietaSzukania(); }
    QList<TWyborWiersz> widoczne(const QString &s) const override { return m_dm.Widoczne(s); }
    int szukaj(const QString &s) const override { return m_dm.Szukaj(s); }
    bool filtr() const override { return m_u.Filtr; }

private:
    TUstawieniaFloty m_u;
    TdmWybKierowcaBO m_dm;
};

} // namespace vask::fleet
