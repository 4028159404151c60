#pragma once

// The points rules (VXLPKT) by goods, goods kind and goods group, their
// editor and the priority configuration; the second generation's window
// derives from the first's with three ways of counting and the local editing
// rule.

#include "core/ui/vxleditform.h"
#include "db/records/odavxlpkt.h"
#include "loyalty/vxlpktdm.h"

#include <QDialog>
#include <QList>
#include <QSqlDatabase>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableWidget;

namespace vask {
class Clock;
class TNumericEdit;
class TRegAccess;
} // namespace vask

namespace vask::loyalty {

// The picker of what a rule applies to: true with the record chosen.
using TWyborRecID = std::function<bool(QWidget *parent, qint32 TableID, qint32 &id, QString &nazwa)>;

class TFVxlPktEd : public TFVxlEditForm
{
    Q_OBJECT

public:
    // 'sposoby' 2 (first generation) or 3 ways of counting.
    TFVxlPktEd(qint32 TableID, int sposoby, const QDate &dzis, QWidget *parent = nullptr);

    void Pokaz(const db::TRecVxlPkt &r, const QString &nazwa);
    // The rule as edited; true when RECID and the number are above 0.
    bool Wynik(db::TRecVxlPkt &r, QString &nazwa) const;
    TWyborRecID Wybierz;

    QLabel *lCo = nullptr;
    QLineEdit *eCo = nullptr;
    QPushButton *bCo = nullptr;
    QComboBox *cbTyp = nullptr;
    QList<QRadioButton *> rbSposob;
    QLabel *lWartosc = nullptr;
    vask::TNumericEdit *eWartosc = nullptr;
    QLabel *lJedn = nullptr;
    QRadioButton *rbNieNadawac = nullptr;
    QRadioButton *rbBezterminowo = nullptr;
    QRadioButton *rbOkres = nullptr;
    QDateEdit *eOd = nullptr;
    QDateEdit *eDo = nullptr;

private:
    void sposob();
    qint32 m_tableID;
    qint32 m_recID = 0;
};

class TFVxlPunktacja : public QWidget
{
    Q_OBJECT

public:
    TFVxlPunktacja(const QSqlDatabase &session, QWidget *parent = nullptr, const Clock *zegar = nullptr);
    ~TFVxlPunktacja() override;

    // The three lists by TABLEID: 2, 102, 3.
    static constexpr qint32 kTabele[3] = {2, 102, 3};
    struct TLista
    {
        QTableWidget *grid = nullptr;
        QPushButton *bNowy = nullptr;
        QPushButton *bEdytuj = nullptr;
        QPushButton *bUsun = nullptr;
        QList<TRegulaWidok> wiersze;
    };
    TLista Listy[3];
    QPushButton *bKonfiguracja = nullptr;

    // Sets the data modules up on the first showing (or at once, for tests).
    void Przygotuj();
    void SetCanEdit(bool on);
    bool CanEdit() const { return FCanEdit; }
    void Odswiez(int lista, qint32 vxlpktid = 0);
    void Nowy(int lista);
    void Edytuj(int lista);
    void Usun(int lista);
    virtual void Konfiguracja();

    // How an editor is shown (empty: exec).
    std::function<int(TFVxlPktEd &)> PokazEdytor;
    TWyborRecID Wybierz;

protected:
    // The edit of one rule; true when confirmed.
    virtual bool EdytujRegule(qint32 TableID, db::TRecVxlPkt &r, QString &nazwa);
    // Its data modules on the session: one TdmVxlPkt per list.
    virtual void UstawModuly();
    void showEvent(QShowEvent *event) override;

    QSqlDatabase m_session;
    const Clock *m_zegar;
    std::unique_ptr<TdmVxlPkt> m_dm[3];
    bool FCanEdit = true;
    int m_sposoby = 2; // the ways of counting the editor offers

private:
    std::optional<qint32> istniejaca(qint32 TableID, qint32 RecID, qint32 poza) const;
    bool m_przygotowane = false;
};

// The priority configuration of the first generation's rules.
class TFPktKonf : public QDialog
{
    Q_OBJECT

public:
    TFPktKonf(TRegAccess &reg, QWidget *parent = nullptr);
    void Zatwierdz();

    QComboBox *cbPrior[3] = {};
    QCheckBox *cbSum2 = nullptr;
    QCheckBox *cbSum3 = nullptr;
    QPushButton *bZatwierdz = nullptr;

private:
    void napis();
    TRegAccess &m_reg;
};

// The second generation's rules: three ways, editing by the local rule,
// "Konfiguracja" the station's configuration window.
class TFVxlPkt2Punkty : public TFVxlPunktacja
{
    Q_OBJECT

public:
    TFVxlPkt2Punkty(const QSqlDatabase &session, QWidget *parent = nullptr, const Clock *zegar = nullptr);
    void Konfiguracja() override;
    // How the configuration is shown (empty: exec of TFVxlPkt2Konfigurator).
    std::function<void(QWidget *)> PokazKonfiguracje;
};

} // namespace vask::loyalty
