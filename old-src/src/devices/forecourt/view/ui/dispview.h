#pragma once

// The forecourt window "Stan dystrybutorów": one tile per dispenser of the
// dispenser list in dispenser-number order, the tank gauges above them, and
// the refresh object that updates one tile per tick and the gauges every
// 12 seconds.

#include "core/util/clock.h"
#include "core/util/wintimers.h"
#include "devices/forecourt/view/dispviewlogic.h"

#include <QFrame>
#include <QImage>
#include <QPointer>
#include <QSqlDatabase>
#include <QTimer>
#include <QWidget>

#include <map>
#include <memory>
#include <vector>

class QLabel;
class QScrollArea;

namespace vask {
class ActionOpeners;
class TRegAccess;
struct ActionCall;
} // namespace vask

namespace vask::forecourt {

class TWinDispViewList;
class TdmPanelZb;
class TRefDispView;

// One tank gauge: a capsule filled to the level.
class TPanelZbiornik : public QWidget
{
    Q_OBJECT
public:
    explicit TPanelZbiornik(QWidget *owner);
    TZbiornikGauge G;
    // Repaints after a change of G.
    void Odswiez() { update(); }
    // The gauge as it paints.
    QImage Obraz() const;

protected:
    void paintEvent(QPaintEvent *) override;
};

// Fills the 4-connected region of 'start' that is not 'border' with 'fill'.
void FloodFill(QImage &image, QPoint start, QRgb border, QRgb fill);

// The tank gauges on the frame's tank panel.
class TdmPanelZb
{
public:
    TdmPanelZb(QSqlDatabase db, TRegAccess *global, const Clock &clock = systemClock());
    ~TdmPanelZb();

    bool WyswietlZbiorniki(QWidget *aOwner);
    void RefreshZbiorniki();
    void ReadParams();
    bool Odswiezac() const { return m_odswiezac; }
    void SetOdswiezac(bool v);
    QWidget *PanelOwner() const { return m_owner; }
    std::vector<TPanelZbiornik *> Gauges() const;

private:
    QSqlDatabase m_db;
    TRegAccess *m_global;
    const Clock *m_clock;
    QPointer<QWidget> m_owner;
    TWidokiZbiornikow m_par;
    bool m_odswiezac = false;
    bool m_refCreated = false;
};

// One dispenser's tile.
class TPanelDispenserView : public QFrame
{
    Q_OBJECT
public:
    TPanelDispenserView(QWidget *owner, TAppDisp *disp, int left, int top, TDispViewType type,
                        TWinDispViewList *list);
    TAppDisp *AppDisp = nullptr;
    TDispViewType DVType = dvtNormal;
    TDispTile Tile;

    void RefreshView();
    void ShowText();
    void HideText();
    // Puts the model's boxes on the labels.
    void Pokaz();

    QLabel *textLitry, *textZloty, *textBlok, *textPrg, *textNR, *textStan, *textpaliwo;
    QLabel *textOnLine = nullptr, *textUseCase = nullptr;
    QFrame *textInfo;
    QLabel *LabelInfo;

private:
    TWinDispViewList *m_list;
};

// What the tiles need from outside; all but the forecourt may stay null.
struct TDispViewEnv
{
    QSqlDatabase db;
    TRegAccess *global = nullptr;
    TRegAccess *workstation = nullptr;
    TForecourt *forecourt = nullptr;   // null: the program's
    TdmDispOrder *orders = nullptr;    // null: the program's
    const Clock *clock = &systemClock();
    TDispTile::Sygnal sygnal;          // empty: the sound signals
};

class TWinDispViewList
{
public:
    explicit TWinDispViewList(TDispViewEnv env);
    ~TWinDispViewList();

    bool InitList(TForecourt *aAppDispList, TDispViewType DispType, QWidget *aOwner);
    void RefreshDisp(int &DispListCollIndex);
    void RefreshAllDisp();
    void RefreshViewsOFF();
    void RefreshViewsON();
    int GetDispCount() const { return int(scoList.size()); }
    void DoneList();

    bool PokazTankowaneLitry = true;
    bool SoundIsON = true;
    int aWidth = 0, aHeight = 0;
    QPointer<QWidget> Owner;
    // By DispID; a tile freed with its panel drops out.
    std::vector<QPointer<TPanelDispenserView>> scoList;
    const TDispTileTexts &Texts() const { return m_texts; }
    const TDispViewEnv &Env() const { return m_env; }

private:
    void refresh(TPanelDispenserView *v);

    TDispViewEnv m_env;
    TDispTileTexts m_texts;
};

// The refresh timer shared by the tiles and the gauges.
class TRefDispView : public QObject
{
    Q_OBJECT
public:
    explicit TRefDispView(QObject *owner, const Clock &clock = systemClock());
    ~TRefDispView() override;
    void SetTimeOutRefreshList();
    // The timer's event.
    void RefreshAllDisp();

    QTimer *Timer;
    bool TimerIsRun = false;
    int CurrNO = 0;
    EventTimer evZbiorniki;

private:
    const Clock *m_clock;
};

// The unit's shared objects: the frame sets and clears them.
TRefDispView *&RefDispView();
TWinDispViewList *&WinDispViewList();
TdmPanelZb *&DmPanelZb();

// The frame of "Stan dystrybutorów".
class TfrmDispView : public QWidget
{
    Q_OBJECT
public:
    TfrmDispView(TDispViewEnv env, QWidget *parent = nullptr);
    ~TfrmDispView() override;
    QWidget *PanelZbiorniki;
    QWidget *PanelDystrybutory;
    // Builds the gauges and tiles (once; the first show does it).
    void Buduj();
    // The frame's own size: its scroll area alone would ask for a sliver.
    QSize sizeHint() const override { return {700, 360}; }

protected:
    void showEvent(QShowEvent *e) override;

private:
    TDispViewEnv m_env;
    QScrollArea *m_scroll;
    bool m_built = false;
};

// The opener of the window: one at a time, as an MDI child.
void OpenFrmDispView(ActionCall &call);

} // namespace vask::forecourt
