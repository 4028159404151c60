#pragma once

// The windows of the dispenser and hose configuration: the list
// "Konfiguracja Dystryburorów" with its hose grid, the dispenser dialog, the
// tank choice, the totalizer dialog and the parameters' help; the module
// object that the action "Dystrybutory" starts.

#include "core/ui/controlobj.h"
#include "devices/forecourt/konfig/konfigdystr.h"

#include <QDialog>
#include <QPointer>
#include <QSqlDatabase>
#include <QWidget>

#include <array>
#include <functional>
#include <memory>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTableWidget;

namespace vask {
class ActionOpeners;
class TRegAccess;
} // namespace vask

namespace vask::forecourt {

class TModOdczyty;

// "Ustawienia Parametrów Sterownika Dystrybutorów".
class TFEditdisp : public QDialog
{
    Q_OBJECT
public:
    TFEditdisp(const db::TRecDispDesc &rec, QWidget *parent = nullptr);
    // The record with the dialog's values.
    db::TRecDispDesc Wynik() const;
    // The edit log's summary of the values.
    QString Podsumowanie() const;

    QSpinBox *edNr, *edWeze, *edKanal, *edRS, *edImp, *edCzytnik;
    QLineEdit *edSerial, *edParametry;
    QComboBox *cbWykorzystanie;
    QButtonGroup *grTyp;
    std::array<QSpinBox *, 16> edPaliwa{};
    QPushButton *btnParametry;

private:
    db::TRecDispDesc m_rec;
};

// "Parametry": the help lines of the parameter string.
class TFDispMemoHelp : public QDialog
{
    Q_OBJECT
public:
    explicit TFDispMemoHelp(QWidget *parent = nullptr);
};

// "Zbiorniki": the active tanks; the chosen one's ID.
class TFWybZB : public QDialog
{
    Q_OBJECT
public:
    TFWybZB(const std::vector<TZbiornikDoWyboru> &zbiorniki, qint32 biezacy, QWidget *parent = nullptr);
    qint32 Wybrany() const;
    QTableWidget *grid;

private:
    std::vector<TZbiornikDoWyboru> m_zb;
};

// The totalizer of one hose.
class TfEdycjaLicz : public QDialog
{
    Q_OBJECT
public:
    TfEdycjaLicz(qint32 nrDystr, const QString &zbiornik, qint32 waz, qint32 pojemnosc, qint32 stan,
                 QWidget *parent = nullptr);
    std::optional<Currency> Pojemnosc() const;
    std::optional<Currency> Stan() const;
    QLineEdit *edPojemnosc, *edStan;
};

class TKonfigDystrObj;

// "Konfiguracja Dystryburorów".
class TFDispWaz : public QWidget
{
    Q_OBJECT
public:
    // 'prawa': the user's rights word of section 35.
    TFDispWaz(TKonfigDystr &k, quint32 prawa, bool opcjaBlokady, QWidget *parent = nullptr);
    void Odswiez(qint32 naDystrybutorze = 0, qint32 naWezu = 0);
    qint32 BiezacyDystrybutor() const;
    qint32 BiezacyWaz() const;

    // How the dialogs are shown (exec by default); tests replace it.
    std::function<int(QDialog &)> Pokaz = [](QDialog &d) { return d.exec(); };
    // The first meter reading; the readings module by default.
    std::function<void()> PierwszyOdczyt;

    QTableWidget *gridDystr, *gridWeze;
    QPushButton *btnNowy, *btnNowyNastepny, *btnEdycja, *btnUsun, *btnLicznik, *btnPodlacz, *btnOdczyt, *btnBlokada,
        *btnZamknij;
    QCheckBox *cbTotal;
    TKonfigDystrObj *Control = nullptr;

public slots:
    void acNowyDystr();
    void acNowyNastepny();
    void acEditDisp();
    void acUsundystr();
    void acEditLiczSum();
    void acPodlaczZB();
    void acOdczytLicznikow();
    void acZablokuj();
    void acExit();

protected:
    void closeEvent(QCloseEvent *e) override;

private:
    void odswiezWeze(qint32 naWezu = 0);
    bool edytor(db::TRecDispDesc &rec);

    TKonfigDystr &m_k;
    quint32 m_prawa;
    std::vector<db::TRecDispDesc> m_disp;
    std::vector<TWazWiersz> m_weze;
};

class TKonfigDystrObj : public TControlObj
{
public:
    TKonfigDystrObj(QSqlDatabase db, TRegAccess *global, std::unique_ptr<TRegAccess> dserv,
                    QWidget *windowParent = nullptr);
    ~TKonfigDystrObj() override;
    void Uruchom() override;
    TControlObj *Zamknij() override;
    TFDispWaz *Okno() const { return m_window.data(); }
    TKonfigDystr &Dane() { return *m_k; }

private:
    QSqlDatabase m_db;
    TRegAccess *m_global;
    std::unique_ptr<TRegAccess> m_dserv;
    std::unique_ptr<TKonfigDystr> m_k;
    QWidget *m_windowParent;
    QPointer<TFDispWaz> m_window;
    // The same window as a plain object: the module is freed while the
    // window is being destroyed, when it is no longer a TFDispWaz.
    QPointer<QObject> m_windowObject;
};

// The opener of acDystrybutory.
// The dispenser configuration on the given session (the main one when none).
void RegisterKonfigDystrOpeners(ActionOpeners &openers, const QSqlDatabase &session = {});

} // namespace vask::forecourt
