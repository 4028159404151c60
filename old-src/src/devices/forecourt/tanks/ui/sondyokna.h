#pragma once

// The probe windows: the tanks' probe states ("Stany Zbiorników"), the
// deliveries the probes detected ("Dostawy") and the probe driver's
// configuration, with the routines other modules open them through.

#include "devices/forecourt/tanks/sondykonfig.h"
#include "devices/forecourt/tanks/sondystany.h"

#include <QDialog>

#include <functional>

class QCheckBox;
class QComboBox;
class QDateTimeEdit;
class QLabel;
class QPushButton;
class QRadioButton;
class QTableWidget;

namespace vask {
class ActionOpeners;
class TNumericEdit;
} // namespace vask

namespace vask::forecourt {

// Where the windows find the station; tests put their own in place.
struct TSondyOknaEnv
{
    const Clock *clock = nullptr;                    // the system's when null
    std::function<bool(int kod)> zlec;               // ZlecOdczytSond with its waiting window
    std::function<TRegAccess *()> global;            // GlobalRegAccess by default
    std::function<std::unique_ptr<TRegAccess>()> stanowisko; // \WORKSTATIONS\DSERV
    std::function<int(QDialog &)> pokaz;             // exec by default
};
TSondyOknaEnv &SondyOknaEnv();

class TFsonStanyZb : public QDialog
{
    Q_OBJECT

public:
    TFsonStanyZb(QSqlDatabase db, QWidget *parent = nullptr);
    void Odswiez();
    // The reading order of the timer and "&Odśwież", then the refresh.
    void Zamow();
    // Choice mode: "&Wybierz" shown, the quantity column not in use hidden.
    void TrybWyboru();
    // The current row's tank and quantity in hundredths (whole litres).
    bool GetData(qint32 &ZbID, qint32 &IloscPal) const;

    QTableWidget *Siatka() const { return m_grid; }
    QPushButton *Wybierz() const { return m_wybierz; }

private:
    QSqlDatabase m_db;
    std::vector<TStanSondy> m_rows;
    bool m_wgWysokosci = true;
    QTableWidget *m_grid = nullptr;
    QPushButton *m_wybierz = nullptr;
};

class TFsonDostawy : public QDialog
{
    Q_OBJECT

public:
    TFsonDostawy(QSqlDatabase db, QWidget *parent = nullptr);
    void Otworz();
    void Odswiez(); // "&Odśwież": always a new order
    bool GetDatavolume(qint32 &aZbID, qint32 &aIloscDostawy) const;
    bool GetDataTCVolume(qint32 &aZbID, qint32 &aTCIloscDostawy) const;

    QTableWidget *Siatka() const { return m_grid; }
    QDateTimeEdit *Od() const { return m_od; }
    QDateTimeEdit *Do() const { return m_do; }
    QPushButton *Wybierz() const { return m_wybierz; }
    QLabel *Naglowek() const { return m_caption; }

private:
    void szczegoly();
    const TDostawaSondy *biezaca() const;

    QSqlDatabase m_db;
    std::vector<TDostawaSondy> m_rows;
    bool m_wgWysokosci = true;
    QTableWidget *m_grid = nullptr;
    QDateTimeEdit *m_od = nullptr;
    QDateTimeEdit *m_do = nullptr;
    QLabel *m_caption = nullptr;
    QLabel *m_details = nullptr;
    QPushButton *m_wybierz = nullptr;
};

class TFSondyKonfig : public QDialog
{
    Q_OBJECT

public:
    explicit TFSondyKonfig(QWidget *parent = nullptr);
    ~TFSondyKonfig() override;
    void ReadKonfig();
    void ReadRSKonfig(const QString &ComRS);
    void SaveAllKonfig();
    // "Z&apisz": asks first.
    void Zapisz();

    QCheckBox *SondyPodlaczone() const { return m_sondy; }
    QCheckBox *Plugged() const { return m_plugged; }
    QComboBox *Typ() const { return m_typ; }
    QComboBox *Port() const { return m_port; }
    QComboBox *Port2() const { return m_port2; }
    QRadioButton *WgTemperatury() const { return m_temp; }

private:
    TSondyKonfigDane dane() const;

    std::unique_ptr<TSondyKonfigLogika> m_logika;
    QCheckBox *m_sondy = nullptr, *m_plugged = nullptr, *m_reczne = nullptr;
    QComboBox *m_typ = nullptr, *m_port = nullptr, *m_port2 = nullptr, *m_parity = nullptr;
    QRadioButton *m_wys = nullptr, *m_temp = nullptr;
    TNumericEdit *m_speed = nullptr, *m_dataBit = nullptr, *m_stopBit = nullptr;
    QWidget *m_porty = nullptr;
};

// The routines; quantities in hundredths of a litre, whole litres.
bool WybierzDostaweZSond(qint32 &aZbID, qint32 &aIloscDostawy, qint32 &aTCIloscDostawy);
void PokazDostawySond();
void PokazStanyZbiornikow();
// The tank-state choice on 'db' (not valid: the main session).
bool WybierzStanZbiornika(qint32 &ZbID, qint32 &IloscPal, const QSqlDatabase &db = {});
void PokazKonfiguracjeSond();

// acKonfSond: the configuration window.
void RegisterSondyOpeners(ActionOpeners &openers);

} // namespace vask::forecourt
