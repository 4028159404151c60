#pragma once

// "Remanent": the choice of the current or archival stock listing and its
// print on the printer, on the screen or into a spreadsheet (TModRemanent).

#include "warehouse/stockmoves/stanymagazynowe.h"

#include <QWidget>

#include <functional>
#include <memory>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace vask {
class TdmFastReportSet_Dokument;
}

namespace vask::warehouse {

// Where the module prints and what it asks; tests put their own in place.
struct TModRemanentSrodowisko
{
    // The preview "Podgląd wydruku" of a print file (ShowTxtPrnPreview by default).
    std::function<void(const QString &plik)> PokazPodglad;
    // The report set's statement of the collected query (DrukujZestawienie by default).
    std::function<bool(TdmFastReportSet_Dokument &)> Zestawienie;
    // The stored 88 digits of Ustawienia\Remanent (the workstation's file by default).
    std::function<std::optional<QString>()> CzytajUstawienia;
    std::function<void(const QString &)> ZapiszUstawienia;
    // MagazynPaliwaKontrahenta of Sprzedaz; the station's kind hides the stores for kind 2.
    bool MagazynPaliwaKontrahenta = false;
    bool UkryjMagazyny = false;
    std::function<QString()> DaneAjenta;
};

class TModRemanent
{
public:
    explicit TModRemanent(TModRemanentSrodowisko srodowisko = {});
    // A screen file never sent to the printer is deleted.
    ~TModRemanent();

    // The printer and the screen; false when the question was cancelled
    // (then the options are not stored).
    bool Drukuj(const TRemanentOpcje &o, QObject *okno);
    bool Ekran(const TRemanentOpcje &o, QObject *okno);
    void Excel(const TRemanentOpcje &o);

    const QString &PlikWydruku() const { return m_plik; }
    bool PlikEkranowy() const { return m_ekran; }
    bool Wydrukowany() const { return m_wydrukowany; }
    TModRemanentSrodowisko &Srodowisko() { return m_srodowisko; }

private:
    TModRemanentSrodowisko m_srodowisko;
    QString m_plik;
    bool m_ekran = false;
    bool m_wydrukowany = false;
};

class TfRemanent : public QWidget
{
    Q_OBJECT
public:
    TfRemanent(const QSqlDatabase &db, std::unique_ptr<TModRemanent> modul, QWidget *parent = nullptr);
    ~TfRemanent() override;

    TUstawieniaRemanentu Ustawienia() const;
    void Ustaw(const TUstawieniaRemanentu &u);
    TRemanentOpcje Opcje() const;
    void AcDrukuj();
    void AcEkran();
    void AcExcel();
    TModRemanent &Modul() { return *m_modul; }

    QRadioButton *rbAktualny = nullptr, *rbArchiwalny = nullptr;
    QComboBox *cbArchiwum = nullptr;
    QLabel *lbArchiwum = nullptr;
    QCheckBox *chMniejsza = nullptr, *chZerowe = nullptr, *chObce = nullptr;
    QLineEdit *edLimit = nullptr;
    QRadioButton *rbZakres[5] = {};
    QLabel *lbGrupa = nullptr;
    QComboBox *cbGrupa = nullptr;
    QGroupBox *gbTypy = nullptr, *gbMagazyny = nullptr;
    QCheckBox *chPaliwo = nullptr, *chArtykuly = nullptr, *chPPN = nullptr, *chUslugi = nullptr;
    QRadioButton *rbWszystkieMag = nullptr, *rbJedenMag = nullptr;
    QComboBox *cbMagazyn = nullptr;
    QLabel *lbMagazyn = nullptr;
    QRadioButton *rbSzczegolowe = nullptr, *rbZbiorcze = nullptr;
    QCheckBox *chCenaZak = nullptr, *chCenaSprz = nullptr;
    QPushButton *btnDrukuj = nullptr, *btnEkran = nullptr, *btnExcel = nullptr, *btnZamknij = nullptr;

private:
    void widocznosc();
    void wypelnijGrupy();
    void zapiszUstawienia();
    int pozycja(const QButtonGroup *g) const;

    QSqlDatabase m_db;
    std::unique_ptr<TModRemanent> m_modul;
    QButtonGroup *m_stan = nullptr, *m_zakres = nullptr, *m_magazyny = nullptr, *m_dane = nullptr;
    QList<TPozycjaRemanentu> m_archiwa, m_grupy, m_dzialy;
    qint32 m_grupaID = 0, m_dzialID = 0;
};

} // namespace vask::warehouse
