#pragma once

// The fleet events browser and its filter dialog.

#include "fleet/boevents.h"

#include <QDialog>
#include <QTimer>
#include <QWidget>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLineEdit;
class QPushButton;
class QTableWidget;
class QTimeEdit;

namespace vask {
class TRegAccess;
class TTemplatePrinter;
} // namespace vask

namespace vask::fleet {

class TfBOEventsFiltr : public QDialog
{
    Q_OBJECT
public:
    TfBOEventsFiltr(QSqlDatabase db, TUstawieniaFloty u, QWidget *parent = nullptr);

    // The filter's fields shown in the dialog; Filtr() reads them back.
    void Ustaw(const TFiltrZdarzen &f);
    TFiltrZdarzen Filtr() const;
    // "&Autodata": the shared report period, asked for.
    void Autodata();

    QDateEdit *dOd = nullptr, *dDo = nullptr;
    QTimeEdit *tOd = nullptr, *tDo = nullptr;
    QCheckBox *cbData = nullptr, *cbCechy = nullptr;
    QComboBox *cbZdarzenia = nullptr;
    QLineEdit *eKontrahent = nullptr, *eDzial = nullptr, *eKierowca = nullptr, *ePojazd = nullptr;
    QPushButton *bKontrahent = nullptr, *bDzial = nullptr, *bKierowca = nullptr, *bPojazd = nullptr;
    QPushButton *xKontrahent = nullptr, *xDzial = nullptr, *xKierowca = nullptr, *xPojazd = nullptr;
    QPushButton *bAutodata = nullptr, *bZatwierdz = nullptr, *bAnuluj = nullptr;

private:
    void okres(const QDate &od, const QTime &czasOd, const QDate &do_, const QTime &czasDo);
    QSqlDatabase m_db;
    TUstawieniaFloty m_u;
    qint32 m_kontrahentId = 0, m_dzialId = 0, m_kierowcaId = 0, m_pojazdId = 0;
};

class TFBOEvents : public QWidget
{
    Q_OBJECT
public:
    // 'user' the user's settings accessor (null: the filter is neither read
    // nor stored); 'printer' the template printer of "&Drukuj".
    TFBOEvents(QSqlDatabase db, TUstawieniaFloty u, TRegAccess *user, TTemplatePrinter *printer,
               QWidget *parent = nullptr);

    TdmBOEvents &Dane() { return m_dm; }
    void Odswiez();
    // "Ustaw &filtr": the dialog is made on first use and kept; 'zatwierdz'
    // answers it in place of the user (tests), null shows it.
    void UstawFiltr(const std::function<bool(TfBOEventsFiltr &)> &zatwierdz = {});
    TfBOEventsFiltr *Dialog() const { return m_filtr; }

    QTableWidget *grid = nullptr;
    QCheckBox *cbOdswiezaj = nullptr;
    QPushButton *bPierwszy = nullptr, *bPoprzedni = nullptr, *bNastepny = nullptr, *bOstatni = nullptr,
                *bOdswiez = nullptr;
    QPushButton *bFiltr = nullptr, *bDrukuj = nullptr, *bZamknij = nullptr;
    QTimer timer;

private:
    class Zegar : public IZegarOdswiezania
    {
    public:
        explicit Zegar(QTimer &t) : m_t(t) {}
        void Start(int ms) override { m_t.start(ms); }
        void Stop() override { m_t.stop(); }
        bool Aktywny() const override { return m_t.isActive(); }

    private:
        QTimer &m_t;
    };

    void pokaz();
    void naTimer();
    void idz(int wiersz);

    QSqlDatabase m_db;
    TUstawieniaFloty m_u;
    TRegAccess *m_user;
    TTemplatePrinter *m_printer;
    Zegar m_zegar{timer};
    TdmBOEvents m_dm;
    TfBOEventsFiltr *m_filtr = nullptr;
};

} // namespace vask::fleet
