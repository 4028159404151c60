#pragma once

// "Zbiorcze zestawienie PZ PZK PN MM+": the purchase register's options
// dialog on the text-report base. The user picks the document kind and its
// options, one supplier or all, and the correction categories; the options
// are kept per user as a 14-character value "ZZPZ" under "Ustawienia".

#include "print/ui/fmain.h"
#include "statements/rejpz.h"

#include <QSqlDatabase>

#include <functional>

class QCheckBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace vask {
class ActionOpeners;
class TDBCheckedComboBox;
class TVxlQuery;
} // namespace vask

namespace vask::statements {

// The choices the stored value keeps. Rodzaj is its first digit: 1 PZ,
// 0 PZ corrections, 2 PN of issue corrections, 3 stocktaking PN, 4 MM+,
// 5 composite goods.
struct TWyboryZZPZ
{
    int Rodzaj = 1;
    bool KorIlosc = false;
    bool KorCena = false;
    int KorektyPZ = 0;
    int OkresCzasu = 0;
    bool Wszyscy = true;
    quint32 DostawcaID = 0;
};
QString ZakodujZZPZ(const TWyboryZZPZ &w);
// False, w unchanged, for a value that is not 14 hex digits.
bool OdczytajZZPZ(const QString &v, TWyboryZZPZ &w);

class TfWZZPZ : public TfMain
{
    Q_OBJECT

public:
    explicit TfWZZPZ(QSqlDatabase db, QWidget *parent = nullptr);
    ~TfWZZPZ() override;

    // The supplier chooser: the chosen id, 0 when cancelled. TFWybKontrah by
    // default; tests answer it.
    std::function<qint32(QWidget *parent, qint32 current)> WybierzDostawce;

    void UstawDostawce(qint32 id);
    TWyboryZZPZ Wybory() const;
    qint32 DostawcaID() const { return FDostawcaID; }
    const TPWSZZPZ &Opcje() const { return PrnSource; }
    bool KorektySlowniki = false;

    QGroupBox *gbDokumenty = nullptr;
    QRadioButton *rbPZ = nullptr, *rbPZK = nullptr, *rbPNKDR = nullptr, *rbPNKM = nullptr, *rbMM = nullptr,
                 *rbTowaryZlozone = nullptr;
    QCheckBox *cbKorIlosc = nullptr, *cbKorCena = nullptr;
    QGroupBox *rbKorektyPZ = nullptr;
    QRadioButton *rbKorektyPZItems[3] = {};
    QGroupBox *rgOkresCzasu = nullptr;
    QRadioButton *rgOkresCzasuItems[2] = {};
    QGroupBox *gbDostawcy = nullptr;
    QRadioButton *rbWszyscyDostawcy = nullptr, *rbWybranyDostawca = nullptr;
    QLineEdit *eKontrah = nullptr;
    QPushButton *bKontrah = nullptr;
    QAction *acKontrah = nullptr;
    QGroupBox *gbCorrDict = nullptr;
    TDBCheckedComboBox *lcbCorrDict = nullptr;

    bool GetPrnSource(void *&aPrnSource, quint16 &aPrnTemplateID) override;

protected:
    virtual void OdczytajUstawienia();
    virtual void ZapiszUstawienia();
    virtual bool SprawdzParametry();

private:
    void widokRodzaju();
    void widokDostawcy();
    void wybierzDostawce();
    quint8 dok() const;

    QSqlDatabase m_db;
    TVxlQuery *oqCorrDict = nullptr;
    TPWSZZPZ PrnSource;
    qint32 FDostawcaID = 0;
};

// The opener of "acZbPZ": the dialog as an MDI child, once.
void ZarejestrujRejPZ(ActionOpeners &openers, const QSqlDatabase &db);

} // namespace vask::statements
