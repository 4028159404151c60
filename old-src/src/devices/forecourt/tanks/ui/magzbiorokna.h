#pragma once

// The windows of the warehouses and tanks: the list, the warehouse or tank
// editor, the litre table and its row editor, and the module object that
// opens them from the main form.

#include "core/ui/controlobj.h"
#include "devices/forecourt/tanks/magzbioroperacje.h"

#include <QDialog>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QTableWidget;

namespace vask {
class ActionOpeners;
struct StartupHooks;
class TRegAccess;
}

namespace vask::forecourt {

// Litres or millimetres with two decimals as text ("1 234,50" style input,
// "," or "." taken) and back in hundredths, a half rounded up; -1 when the
// text is no number.
qint64 SetneZTekstu(const QString &text);
QString TekstZSetnych(qint64 setne);

// The warehouse or tank editor.
class TFMagZb : public QDialog
{
    Q_OBJECT

public:
    TFMagZb(const std::vector<std::pair<qint32, QString>> &paliwa, bool sondyView, bool blokujView,
            QWidget *parent = nullptr);

    void SetData(const TMagZbEdycja &e);
    // The values entered over 'e' (a warehouse that is no tank as type 4).
    void GetData(TMagZbEdycja &e) const;

    QLineEdit *eNR = nullptr;
    QLineEdit *eSymbol = nullptr;
    QLineEdit *eNazwa = nullptr;
    QGroupBox *gbTyp = nullptr;
    QRadioButton *rbPolka = nullptr;
    QRadioButton *rbZaplecze = nullptr;
    QWidget *pnZbiornik = nullptr;
    QComboBox *cbPaliwo = nullptr;
    QLineEdit *eStanMin = nullptr;
    QLineEdit *ePojemnosc = nullptr;
    QTabWidget *pcStrony = nullptr;
    QLineEdit *eStanAlarm = nullptr;
    QLineEdit *eGestosc = nullptr;
    QCheckBox *cbSonda = nullptr;
    QCheckBox *cbBlokuj = nullptr;
    QPushButton *btnOK = nullptr;
    QPushButton *btnAnuluj = nullptr;

private:
    bool m_sondyView;
    bool m_zbiornik = false;
};

// One litre-table row: height in millimetres, volume in litres.
class TFEdTabLitr : public QDialog
{
    Q_OBJECT

public:
    explicit TFEdTabLitr(QWidget *parent = nullptr);
    void SetData(qint32 wysokosc, qint32 objetosc);
    // False when a field holds no number.
    bool GetData(qint32 &wysokosc, qint32 &objetosc) const;

    QLineEdit *eWysokosc = nullptr;
    QLineEdit *eObjetosc = nullptr;
};

// "Edycja Tablicy Litrażowania": the rows of one tank by height, their
// editors, the CSV and txt imports and the export. The file dialogs are
// replaceable for tests.
class TFTabLitr : public QDialog
{
    Q_OBJECT

public:
    TFTabLitr(TMagZbiorOperacje &ops, QSqlDatabase db, QWidget *parent = nullptr);
    void SetData(qint32 zbId);
    void Odswiez(qint32 idNaKtorym = 0);
    qint32 CurrentID() const;

    std::function<QString(const QString &filter)> WybierzPlik;
    std::function<QString()> WybierzPlikZapisu;

    QTableWidget *grid = nullptr;
    QLineEdit *edSep = nullptr;

public slots:
    void acNowy();
    void acEdycja();
    void acUsun();
    void acImportCsv();
    void acImportTxt();
    void acEksport();

private:
    TMagZbiorOperacje &m_ops;
    QSqlDatabase m_db;
    qint32 m_zbId = 0;
};

class TModMagZbior;

// "Konfiguracja Magzynów i Zbiorników": the warehouses and tanks.
class TFMagZbior : public QWidget
{
    Q_OBJECT

public:
    TFMagZbior(TdmMagZb &dm, TMagZbiorOperacje &ops, bool sondyView, QWidget *parent = nullptr);
    void Odswiez(qint32 idNaKtorym = 0);
    // The current row, nullopt without one.
    std::optional<TMagazynWiersz> Biezacy() const;

    TModMagZbior *Control = nullptr;
    bool SondyView = false;

    // The dialogs as the window opens them; tests replace them.
    std::function<QString()> WybierzPlikGestosci;

    QTableWidget *grid = nullptr;
    QPushButton *btnNowyMagazyn = nullptr;

public slots:
    void acNowyMagazyn();
    void acNowyZbiornik();
    void acEdycja();
    void acUsun();
    void acTablicaLitrazowania();
    void acImportGestosci();

private:
    TdmMagZb &m_dm;
    TMagZbiorOperacje &m_ops;
    std::vector<TMagazynWiersz> m_wiersze;
};

// The module object of "Magazyny i zbiorniki": its data module, operations
// and the list window; the editors open over the list.
class TModMagZbior : public TControlObj
{
public:
    explicit TModMagZbior(QSqlDatabase db, QWidget *windowParent = nullptr);
    ~TModMagZbior() override;

    void Uruchom() override;
    TControlObj *Zamknij() override;

    TdmMagZb &Dm() { return *m_dm; }
    TMagZbiorOperacje &Ops() { return *m_ops; }
    TFMagZbior *Okno() const { return m_window.data(); }

    // How the editor and the litre table are shown (exec by default).
    std::function<int(QDialog &)> Pokaz;

private:
    std::unique_ptr<TdmMagZb> m_dm;
    std::unique_ptr<TMagZbiorOperacje> m_ops;
    QWidget *m_windowParent;
    QPointer<TFMagZbior> m_window;
    // The same window as a plain object: the module is freed while the
    // window is being destroyed, when it is no longer a TFMagZbior.
    QPointer<QObject> m_windowObject;
};

// The opener of acMagZbior.
void RegisterMagZbiorOpeners(ActionOpeners &openers, const QSqlDatabase &db);

} // namespace vask::forecourt
