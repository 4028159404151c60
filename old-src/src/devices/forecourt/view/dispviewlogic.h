#pragma once

// What the forecourt window's tiles and tank gauges draw from: the tiles'
// layout on the panel, the boxes' texts, colours and sounds of one tile,
// the gauge's level, colour and text, and the tanks' rows with their
// settings. No widgets here.

#include "core/util/clock.h"
#include "core/util/wintimers.h"
#include "devices/forecourt/dmdisporder.h"
#include "devices/forecourt/forecourt.h"

#include <QSize>
#include <QSqlDatabase>
#include <QString>

#include <array>
#include <functional>
#include <optional>
#include <vector>

namespace vask {
class TRegAccess;
}

namespace vask::forecourt {

// Halves go to the even neighbour.
qint64 RoundHalfEven(double v);
// num / den to the nearest whole number, halves to even, exactly (den > 0).
qint64 RoundHalfEvenDiv(qint64 num, qint64 den);

enum TDispViewType { dvtNormal, dvtBig, dvtSmall, dvtSmallOlejowe, dvtNormalOlejowe };

// The oil-station normal tile has no layout of its own: it is the normal one.
TDispViewType DispViewLayout(TDispViewType t);
QSize DispViewClientSize(TDispViewType t);
// The workstation's "Size": 0 small, 2 big, 3 small oil, else normal.
TDispViewType DispViewTypeFromSize(int size);

struct TDispSlot
{
    int Left = 0;
    int Top = 0;
};

struct TDispGrid
{
    int Columns = 0;
    int Rows = 0;
    int TopMargin = 0;
    int PanelHeight = 0; // the dispenser panel's height for these rows
    std::vector<TDispSlot> Slots; // row-major, one per dispenser
};

// The grid for 'count' tiles of 'tile' on a panel 'ownerWidth' wide (its
// full width; two pixels are the frame's). Rows past the eighth continue
// downward at the same pitch.
TDispGrid UkladKafelkow(int ownerWidth, QSize tile, int count);
// The slot of each dispenser: dispenser i goes to result[i], by its number
// in ascending order.
std::vector<int> SlotyWgNumerow(const std::vector<qint32> &numery);

struct TRgb
{
    int R = 0, G = 0, B = 0;
    friend bool operator==(const TRgb &, const TRgb &) = default;
};

// The texts by key of the tiles, with their defaults.
struct TDispTileTexts
{
    QString Stan_Blok = QStringLiteral("Blok");
    QString Stan_Prg = QStringLiteral("Prg");
    QString Stan_Max = QStringLiteral("Max");
    QString Stan_Zielony = QStringLiteral("Z");
    QString Stan_Czerwony = QStringLiteral("C");
    QString Stan_Lanie = QStringLiteral("L");
    QString LabKwota = QStringLiteral("zł");
    QString LabLitry = QStringLiteral("l");
    TRemoteDispOrderTexts Remote{QStringLiteral("Żądanie\nodblok."), QStringLiteral("OK"),
                                 QStringLiteral("UWAGA\nZapłata\nw kasie."), QStringLiteral("Żądanie\nodrzucone \n!!!")};
    bool Euro = false; // amounts carry "€"

    // From the texts by key and the global euro settings (null: defaults).
    static TDispTileTexts Load(TRegAccess *global);
};

// One tile's boxes as they are shown. Each setter changes a box only when the
// value differs from the one shown, and only then plays its sound.
class TDispTile
{
public:
    using Sygnal = std::function<void(int)>;
    TDispTile(TDispTileTexts texts, Sygnal sygnal, const Clock &clock = systemClock());

    QString Nr, Litry, Zloty, Blok, Prg, Stan, Paliwo;
    TRgb StanKolor{255, 0, 0};
    bool OnLine = false;
    bool UseCase = false;
    bool InfoVisible = false;
    QString InfoText;

    bool SoundIsON = false;
    bool ServRemoteOrder = false;
    TRemoteDispOrderStatus DOStatus = rdosNone;
    std::array<QString, 16> NazwyPaliwa;

    void SetNR(qint32 v);
    void SetLitry(qint32 v);
    void SetZloty(qint32 v);
    void SetStan(qint32 v);
    void SetBlok(qint32 v);
    void SetPrg(qint32 v);
    void SetPaliwo(qint32 waz);
    void SetOnLine(bool v);
    void SetPaliwoName(int waz, const QString &nazwa);

    void SetInfo(const QString &text, int hideSecs);
    void HideInfo();
    bool InfoIsVisible() const { return !InfoText.isEmpty(); }
    int InfoHideSecs() const { return m_hideSecs; }

    // The object's values; 'status' is the remote order's when served.
    void RefreshView(const TAppDisp &d, bool pokazTankowaneLitry,
                     std::optional<TRemoteDispOrderStatus> status = std::nullopt);

private:
    void play(int n);

    TDispTileTexts m_t;
    Sygnal m_sygnal;
    const Clock *m_clock;
    EventTimer m_infoTimer;
    int m_hideSecs = 0;
    qint32 m_nr = -1, m_litry = -1, m_zloty = -1, m_blok = -1, m_prg = -1, m_waz = -1, m_stan = -1;
    int m_online = -1;
};

// A tank gauge's values. The limits raise std::invalid_argument when they
// would cross.
class TZbiornikGauge
{
public:
    qint32 MaxStan() const { return m_max; }
    qint32 MinStan() const { return m_min; }
    qint32 Stan() const { return m_stan; }
    void SetMaxStan(qint32 v);
    void SetMinStan(qint32 v);
    void SetStan(qint32 v); // kept within 0..MaxStan
    QString AlarmMsg() const { return m_alarm; }
    void SetAlarmMsg(const QString &v) { m_alarm = v.trimmed(); }

    QString Opis = QStringLiteral("Zbiornik");
    bool RysowanieON = false;
    bool RysProcenty = false;
    qint32 ID = 0; // MAGAZYNID

    // None when there is no level to draw (MaxStan 0).
    std::optional<int> Procent() const;
    // The level row for the capsule's bottom B.
    std::optional<int> PoziomY(int b) const;
    static TRgb KolorPoziomu(int procent);
    // The text in the capsule and whether it is the alarm's (red, bigger).
    QString Tekst() const;
    bool Alarm() const { return m_stan <= m_min; }

private:
    qint32 m_max = 100;
    qint32 m_min = 0;
    qint32 m_stan = 0;
    QString m_alarm;
};

// The gauges' settings.
struct TWidokiZbiornikow
{
    bool IloscProcent = false;
    QString OpisStanMin = QStringLiteral("St. Min.");
    bool StanZbzSond = false;
    bool SondyPodlaczone = false;
    bool WzgTemp = false; // "PrzeliczIlosciPalWzg" = "TEMP"
    static TWidokiZbiornikow Read(TRegAccess &global);
};
// Writes the gauges' defaults when "WidokiON" does not exist; failures ignored.
void UstawDomyslneWidokiZbiornikow(TRegAccess &global);
bool WidokiZbiornikowON(TRegAccess &global);

// One active tank; quantities in litres.
struct TZbiornikWiersz
{
    qint32 MagazynID = 0;
    QString Zbiornik;
    Currency StanMax, StanMin;
    QString Paliwa;
    Currency IloscPaliwa;
    std::optional<qint64> Volume, TcVolume;
};
// The active tanks by warehouse name; raises db::DbError when the read fails.
std::vector<TZbiornikWiersz> CzytajZbiorniki(const QSqlDatabase &db);
// The level a gauge shows, in whole litres.
qint32 StanDoPokazania(const TZbiornikWiersz &w, const TWidokiZbiornikow &p);
// A value's plain text (the hints): "12345,5".
QString TekstWartosci(Currency v);

} // namespace vask::forecourt
