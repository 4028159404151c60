#pragma once

// The award issue at the office: a card is read, an award it can pay for is
// chosen (goods in stock, a service, fuel of a waiting fuelling, a discount
// coupon), and the issue is booked through TVxlPkt2Dok; a coupon is printed
// on the fiscal printer, goods and fuel on the internal issue's printout.

#include "core/util/currency.h"
#include "loyalty/fvxlpkt2nagrody.h"
#include "loyalty/vxlpkt2dok.h"

#include <QDialog>
#include <QWidget>

#include <functional>
#include <memory>

class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTableWidget;

namespace vask {
class TTemplatePrinter;
namespace devices {
class TBarCodeNotifier;
class TFiskRestManager;
} // namespace devices
} // namespace vask

namespace vask::loyalty {

inline constexpr quint16 kWydrukKuponuRabatowego = 212;
inline constexpr quint16 kWydrukRW = 6;

// The award choice: the awards the card can pay for, with their stock.
class TFAPkt2WyborNagr : public TFAPkt2ListaNagrod
{
    Q_OBJECT

public:
    TFAPkt2WyborNagr(QWidget *parent = nullptr, TFabrykaPkt2 fabryka = {});

    bool NagrodyTylkoUSLUGI = false;
    qint32 WybranaNagrodaPoztowID = 0;
    QString WybranaNagrodaNazwa;
    qint32 WybranaNagrodaWartoscPKT = 0;
    qint32 TypPozTow = 0;
    TTypWielkoscNagr TypWielkosciNagr = wnSzt;
    qint32 WielkoscNagr = 0;
    qint32 Ilosc = 1;
    QString WielkoscNagrOpis;

    // Loads the awards of at most that many points; false when none is listed.
    bool WyborNagrodyZListy(qint32 IloscPktNaKarcie);
    // "Wybierz": an award with goods that has stock, or is a service or a
    // fuel, and a price above 0 points; otherwise nothing happens.
    void Wybierz();

protected:
    QList<TNagrodaWiersz> wczytaj() override;
    void wypelnij() override;

private:
    qint32 m_pkt = 0;
};

// The waiting fuellings of award fuels.
class TFWyborTank : public QDialog
{
    Q_OBJECT

public:
    TFWyborTank(const QSqlDatabase &session, QWidget *parent = nullptr);

    qint32 PaliwoID = 0;
    Currency MaxKwotaTank;
    qint32 MinIloscPkt = 0;

    qint32 TankowanieID = 0;
    qint32 IDDisp = 0;
    qint32 IDWaz = 0;
    Currency Ilosc;     // litres
    qint32 IloscPKT = 0;
    Currency KwotaTank; // the fuel's unit price

    struct TWiersz
    {
        qint32 TankID = 0;
        Currency IloscLitrow;
        qint32 PaliwoID = 0;
        QString Nazwa;
        Currency CenaSprzedazy;
        qint32 IDDYSTR = 0;
        qint32 WAZID = 0;
        Currency Kwota;
        qint32 KosztPkt = 0;
    };
    const QList<TWiersz> &Wiersze() const { return m_wiersze; }
    // Reloads the list keeping the current fuelling.
    void RefreshTankowania();
    // "Zatwierdz": accepts unless the fuelling was settled or changed
    // elsewhere meanwhile (then says so and stays), or costs no points.
    void Zatwierdz();

    QTableWidget *grid = nullptr;
    QPushButton *bZatwierdz = nullptr;
    QPushButton *bAnuluj = nullptr;

private:
    void wczytaj();

    QSqlDatabase m_session;
    QList<TWiersz> m_wiersze;
};

// What the issue window takes from outside; empty members give the program's.
struct TPkt2WydEditSrodowisko
{
    TVxlPkt2DokSrodowisko Dok;
    TFabrykaPkt2 Pkt2; // the award choice's engine
    std::function<int(TFAPkt2WyborNagr &)> PokazWybor;
    std::function<int(TFWyborTank &)> PokazTank;
    // Templates 212 and 6 (null: the program's template printer) and the
    // document printer (empty: the report printer).
    TTemplatePrinter *Drukarka = nullptr;
    QString NazwaDrukarki;
    // The fiscal printer's facade (empty: one on the module's session).
    std::function<std::unique_ptr<devices::TFiskRestManager>()> Fiskalna;
    // The workstation settings (null: the module's engine's).
    TRegAccess *Stanowisko = nullptr;
};

class TFPkt2WydEdit : public QWidget
{
    Q_OBJECT

public:
    TFPkt2WydEdit(QWidget *parent = nullptr, TPkt2WydEditSrodowisko srodowisko = {});
    ~TFPkt2WydEdit() override;

    TVxlPkt2Dok &Dok() const { return *m_dok; }
    // Cards and award barcodes from the reader while the window is active.
    devices::TBarCodeNotifier &Skaner() const { return *m_skaner; }
    // The head office check of a station it administers; false (the user
    // told why) when the window is not to be shown.
    bool Otworz();
    // A card or an award's barcode from the reader.
    void KodZCzytnika(const QString &kod);
    void OdczytajKarte(const QString &kod);
    void WybierzNagrode();
    void ZatwierdzWydanie();
    // The coupon of that amount for the card number shown: stored, then
    // printed when the workstation prints coupons on the fiscal printer.
    void GenerujDrukujKuponRabatowy(Currency kwota);

    QString NumerKartyDoZapisuDok;
    qint32 PunktyNaKarcie = 0;
    qint32 NagrodaID = 0;
    qint32 TypPozTowNagrody = 0;
    TTypWielkoscNagr TypWielkosciNagr = wnSzt;
    qint32 WielkoscNagrody = 1;
    Currency FaktycznaIloscNagrody;
    qint32 TankID = 0, IDDisp = 0, IDWaz = 0;
    qint32 PunktyZaNagrode = 0;

    QLineEdit *eNrKarty = nullptr;
    QPushButton *bOdczytaj = nullptr;
    QLabel *lInfo = nullptr;
    QLineEdit *eZgromadzone = nullptr;
    QLineEdit *eNagroda = nullptr;
    QPushButton *bWybierz = nullptr;
    QLabel *lIlosc = nullptr;
    QSpinBox *eIlosc = nullptr;
    QLineEdit *ePunktyZaNagrode = nullptr;
    QLineEdit *eCalkowita = nullptr;
    QLineEdit *ePozostalo = nullptr;
    QLineEdit *eOdbiorca = nullptr;
    QPushButton *bZatwierdz = nullptr;
    QPushButton *bZamknij = nullptr;

    qint32 Calkowita() const;
    qint32 Pozostalo() const { return PunktyNaKarcie - Calkowita(); }

private:
    void przelicz();
    void zapomnijNagrode();
    void drukujRW(qint32 dokID);
    bool bezDokumentow() const;

    TPkt2WydEditSrodowisko m_srodowisko;
    std::unique_ptr<TVxlPkt2Dok> m_dok;
    std::unique_ptr<devices::TBarCodeNotifier> m_skaner;
    QString m_kod; // the coupon's code, made before the issue
};

} // namespace vask::loyalty
