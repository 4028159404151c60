#pragma once

// "Materiałowe zestawienie rozchodów": the options dialog of the
// sales-margin statement (an MDI child that frees itself and its module
// object when closed), and the statement's UI object.

#include "statements/modmatsprz.h"
#include "statements/ui/uizestawienia.h"

#include <QSqlDatabase>
#include <QWidget>

#include <functional>
#include <optional>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTimeEdit;

namespace vask::statements {

// What the dialog reads of the program; tests put their own in place.
struct TSrodowiskoMatSprz
{
    QSqlDatabase db;
    quint32 Prawo42 = 0;       // the logged-in user's rights word 42
    quint8 RodzajStacji = 2;   // 3: goods kind 1 is "Płyn eksp."
    bool Surowce = false;      // Siec\StacjaKonf
    bool Opakowania = false;
    // Ustawienia\MatSprz (the workstation's settings by default); none when
    // there is no settings object or no value.
    std::function<std::optional<QString>()> CzytajUstawienia;
    std::function<void(const QString &)> ZapiszUstawienia;
    // The customer picker: true with the picked id on OK.
    std::function<bool(QWidget *parent, qint32 *id)> WybierzKontrahenta;
    // The goods multi-select on the dialog's list; true on OK (the list then
    // holds the new choice), false leaves it as it was.
    std::function<bool(QWidget *parent, QList<qint32> *ids, QList<QString> *nazwy)> WybierzTowary;
    // The spreadsheet's listing (DrukujZestawienie by default).
    TModMatSprz::TListing Listing;
};
// The program's: the main session, the logged-in user, the station's settings.
TSrodowiskoMatSprz SrodowiskoProgramuMatSprz();
// The goods multi-select (TfWyborPT) on a session, as the dialog calls it.
std::function<bool(QWidget *, QList<qint32> *, QList<QString> *)> WyborTowarowMatSprz(const QSqlDatabase &db);

class TFMatSprz : public QWidget
{
    Q_OBJECT

public:
    TFMatSprz(TSrodowiskoMatSprz srodowisko, QWidget *parent = nullptr);
    ~TFMatSprz() override;

    // The module object that opened the dialog; freed when the dialog is.
    void SetControl(TModMatSprz *aCtrl) { Ctrl = aCtrl; }
    TModMatSprz *Ctrl = nullptr;
    qint32 KontrahentID = 0;

    // The choices shown now, and shown from a record.
    TWyboryMatSprz Wybory() const;
    void UstawWybory(const TWyboryMatSprz &w);

    void AcNaEkran();
    void AcDrukuj();
    void AcZapiszExcel();
    void AcAutodata();
    void AcWybPozTow();
    void AcKontrahent();

    QDateEdit *deDataOd = nullptr;
    QTimeEdit *teCzasOd = nullptr;
    QDateEdit *deDataDo = nullptr;
    QTimeEdit *teCzasDo = nullptr;
    QGroupBox *rgPozTow = nullptr;
    QRadioButton *rbPozTow[11] = {};
    QLabel *lWybrany = nullptr;
    QComboBox *lcbWybrany = nullptr;
    QGroupBox *gbTypPozTow = nullptr;
    QCheckBox *cbPaliwo = nullptr, *cbArtykul = nullptr, *cbPPN = nullptr, *cbUsluga = nullptr,
              *cbSurowce = nullptr, *cbZlozone = nullptr, *cbOpakowania = nullptr;
    QGroupBox *rgPaliwa = nullptr;
    QCheckBox *cbPaliwa = nullptr;
    QPushButton *bWybPozTow = nullptr;
    QGroupBox *gbDok = nullptr;
    QCheckBox *cbFVPoj = nullptr, *cbFVZb = nullptr, *cbFVZbWZGotowka = nullptr, *cbWZ = nullptr,
              *cbWZGotowka = nullptr, *cbRW = nullptr, *cbParagony = nullptr, *cbRN = nullptr, *cbRNPZ = nullptr,
              *cbWiniety = nullptr, *cbMM = nullptr, *cbKSMinus = nullptr, *cbMMSMinus = nullptr;
    QGroupBox *gbKorekty = nullptr;
    QCheckBox *cbKorekty = nullptr;
    QGroupBox *rgFVPar = nullptr;
    QRadioButton *rbFVPar[2] = {};
    QGroupBox *gbWartosci = nullptr;
    QCheckBox *cbSprz = nullptr, *cbZakup = nullptr, *cbMarza = nullptr;
    QGroupBox *rgUporzadkowanie = nullptr;
    QRadioButton *rbUporzadkowanie[3] = {};
    QComboBox *dbcKasjer = nullptr;
    QGroupBox *gbZbiorczo = nullptr;
    QCheckBox *cbZbiorczo = nullptr;
    QGroupBox *rgKontrahent = nullptr;
    QRadioButton *rbKontrahent[2] = {};
    QPushButton *bKontrahent = nullptr;
    QLineEdit *edKontrah = nullptr;
    QPushButton *bAutoData = nullptr;
    QPushButton *bNaEkran = nullptr;
    QPushButton *bDrukuj = nullptr;
    QPushButton *bZapiszExcel = nullptr;
    QPushButton *bZamknij = nullptr;

    const QList<qint32> &WybraneTowary() const { return m_wybraneTowary; }
    void UstawWybraneTowary(const QList<qint32> &ids, const QList<QString> &nazwy);

private:
    enum class TWyjscie { Ekran, Drukarka, Arkusz };
    void wyjscie(TWyjscie rodzaj);
    bool sprawdz();
    void kryterium();
    void klient();
    void wczytajUstawienia();
    void zapiszUstawienia();
    void pokazListe();
    int indeks(const QGroupBox *grupa) const;

    TSrodowiskoMatSprz m_srodowisko;
    TPrawaMatSprz m_prawa;
    QList<TPozycjaListyMatSprz> m_dzialy, m_grupy, m_grupyWW, m_towary;
    qint32 m_dzialID = 0, m_grupaID = 0, m_grupaWWID = 0, m_pozTowID = 0;
    QList<qint32> m_wybraneTowary;
    QList<QString> m_nazwyTowarow;
    QButtonGroup *m_pozTow = nullptr;
    QButtonGroup *m_fvPar = nullptr;
    QButtonGroup *m_porzadek = nullptr;
    QButtonGroup *m_kontrahent = nullptr;
    bool m_pokazujeListe = false;
};

// The statement's UI object: the dialog, the boxes with the caption
// "KOMUNIKAT", the preview window and the please-wait window.
class TUIMatSprz : public TUIZestawienOkna
{
public:
    TUIMatSprz(TModZestawienia &modul, std::function<TSrodowiskoMatSprz()> srodowisko);
    void OtworzDialog() override;

    TFMatSprz *Dialog() const { return m_dialog; }

private:
    std::function<TSrodowiskoMatSprz()> m_srodowisko;
    TFMatSprz *m_dialog = nullptr;
};

} // namespace vask::statements
