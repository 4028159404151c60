#pragma once

// The award issue records of a period: the first generation's list with its
// issue dialog and cancellation, and the review of the second generation,
// which shows the discount coupons made for them instead (a record's coupon
// is the one whose code is the record's receiver, ODBIORCADOK = KOD, as the
// tills have it).

#include "core/ui/vxleditform.h"
#include "core/util/currency.h"

#include <QDateTime>
#include <QList>
#include <QSqlDatabase>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class QDateTimeEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTableWidget;

namespace vask {
class Clock;
class TTemplatePrinter;
namespace devices {
class TBarCodeNotifier;
}
} // namespace vask

namespace vask::loyalty {

class TFPKtWybNrKarte;
class TFVxlWybListaNag;

// The issue dialog of the first generation.
class TFPktWydEdit : public TFVxlEditForm
{
    Q_OBJECT

public:
    TFPktWydEdit(const QSqlDatabase &session, QWidget *parent = nullptr);

    qint32 KontrahID = 0;
    qint32 PunktyNaKarcie = 0;
    qint32 NagrodaID = 0;
    qint32 PunktyNagrody = 0;
    QString NazwaNagrody;
    QString NrKarty() const;
    qint32 Ilosc() const;
    qint32 Calkowita() const { return Ilosc() * PunktyNagrody; }

    // The customer picker (recipients, with the user's filter): the chosen ID, 0 for Cancel.
    std::function<qint32(QWidget *parent)> WybierzKontrahenta;
    // How the award choice is shown (empty: exec).
    std::function<int(TFVxlWybListaNag &)> PokazWybor;
    // How the card choice is shown (empty: exec).
    std::function<int(TFPKtWybNrKarte &)> PokazWyborKarty;

    void UstawKontrahenta(qint32 id);
    // "Wybór Karty" over the customer's cards with points.
    void WybierzKarte();
    // A scanned card: its customer, the card and its points.
    void KodZCzytnika(const QString &kod);
    void WybierzNagrode();
    void bOKClick();

    QLineEdit *eKontrah = nullptr;
    QPushButton *bKontrah = nullptr;
    QLineEdit *eKarta = nullptr;
    QPushButton *bKarta = nullptr;
    QLineEdit *ePunkty = nullptr;
    QLineEdit *eNagroda = nullptr;
    QPushButton *bNagroda = nullptr;
    QSpinBox *eIlosc = nullptr;
    QLineEdit *eCalkowita = nullptr;
    QLineEdit *ePozostalo = nullptr;
    QLineEdit *eOdbiorca = nullptr;

private:
    void ustawKarte(const QString &nr);
    void przelicz();

    QSqlDatabase m_session;
    QString m_karta;
};

class TFPktWydNagr : public QWidget
{
    Q_OBJECT

public:
    ~TFPktWydNagr() override;
    // 'drukarka' the template printer (null: the program's); 'zegar' the
    // period's start (null: the system's clock); the issue and the
    // cancellation are offered by the user's rights.
    TFPktWydNagr(const QSqlDatabase &session, QWidget *parent = nullptr, TTemplatePrinter *drukarka = nullptr,
                 const Clock *zegar = nullptr, bool mozeWydac = true, bool mozeAnulowac = true);

    struct TWiersz
    {
        qint32 ID = 0;
        qint32 Stan = 0;
        QString NrDok;
        QDateTime DataWyd;
        QString Kontrahent;
        QString NrKarty;
        QString Odbiorca;
        QString NazwaNagrody;
        qint32 Punkty = 0;
        qint32 Ilosc = 0;
        std::optional<Currency> KwotaBonu;
        std::optional<Currency> DoWykorzystania;
    };
    const QList<TWiersz> &Wiersze() const { return m_wiersze; }
    void SetOkres(const QDateTime &od, const QDateTime &doDaty);
    // Reloads the records of the period, keeping the record 'id' current.
    virtual void OdswiezListe(qint32 id = 0);
    void WydanieNagrody(const QString &karta = {});
    void AnulujDokument();
    void Drukuj(bool naEkran);
    // A card read while the window is active opens the issue dialog with it.
    devices::TBarCodeNotifier &Skaner() const { return *m_skaner; }

    // How the issue dialog is shown (empty: exec).
    std::function<int(TFPktWydEdit &)> PokazWydanie;

    QDateTimeEdit *eOd = nullptr;
    QDateTimeEdit *eDo = nullptr;
    QTableWidget *grid = nullptr;
    QTableWidget *gridPoz = nullptr;
    QLabel *lBony = nullptr;
    QPushButton *bWydanie = nullptr;
    QPushButton *bAnuluj = nullptr;
    QPushButton *bDrukuj = nullptr;
    QPushButton *bDrukujEkran = nullptr;
    QPushButton *bZamknij = nullptr;

protected:
    QDateTime koniecOkresu() const;
    void pokazWiersze(const QStringList &kolumny, const std::function<QStringList(const TWiersz &)> &tekst);
    void idzDo(qint32 id);
    void pozycje();

    QSqlDatabase m_session;
    TTemplatePrinter *m_drukarka;
    const Clock *m_zegar;
    QList<TWiersz> m_wiersze;
    std::unique_ptr<devices::TBarCodeNotifier> m_skaner;
};

// The review of the second generation: the records with their coupons and
// the line of coupon totals; no issue and no cancellation.
class TFPktPrzegWydNagr : public TFPktWydNagr
{
    Q_OBJECT

public:
    TFPktPrzegWydNagr(const QSqlDatabase &session, QWidget *parent = nullptr, TTemplatePrinter *drukarka = nullptr,
                      const Clock *zegar = nullptr);
    void OdswiezListe(qint32 id = 0) override;
};

} // namespace vask::loyalty
