/*
 * Declares the modal editor for one goods item: SetData loads a record with its flags, the user
 * works in the public widgets, and GetData takes the record back from the logic object. The dialog
 * is the only owner of that logic, so the forwarding methods and Karta() work only while the
 * window lives. The Zapisz methods take the item id as an argument and do not rely on one held by
 * the window, so the caller decides when the extra data is written and for which item.
 */
#pragma once

// The goods item card window: eight pages over TKartaPozTow. The window
// mirrors the logic's fields and view state and forwards the user's actions;
// every rule lives in the logic.

#include "goods/card/kartapoztow.h"

#include <QDialog>

#include <functional>
#include <memory>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTabWidget;
class QTableWidget;

namespace vask::goods {

class TfEdPozTow : public QDialog
{
    Q_OBJECT

public:
    // 'modul': the goods module object (SetControl); the card's settings are
    // read from the global settings unless given.
    TfEdPozTow(QSqlDatabase session, TModulPozTow &modul, QWidget *parent = nullptr);
    TfEdPozTow(QSqlDatabase session, TModulPozTow &modul, const TUstawieniaKarty &ustawienia,
               QWidget *parent = nullptr);
    ~TfEdPozTow() override;

    // The reference points into the object m_karta owns; do not keep it after the dialog is
    // destroyed.
    TKartaPozTow &Karta() { return *m_karta; }

    // Call it before exec(). The two flags are neighbouring bools, so swapping them would compile
    // without a warning.
    void SetData(const db::TRecPozTow &aRecPozTow, bool aNowy, bool aCanEdit);
    // Reads the logic, not the widgets: an edit that has not reached m_karta is missing from the
    // record.
    void GetData(db::TRecPozTow &aRecPozTow) { m_karta->GetData(aRecPozTow); }
    // The text comes from the caller and not from mUwagi, so the caller may clean it first; the
    // module's adapter passes Uwagi() trimmed.
    bool ZapiszUwagi(qint32 ID, const QString &Uwagi) { return m_karta->ZapiszUwagi(ID, Uwagi); }
    void ZapiszGTU(qint32 aPozTowID) { m_karta->ZapiszGTU(aPozTowID); }
    // Item id first, packaging id second. Both are qint32, so the compiler will not notice them
    // exchanged.
    void ZapiszOpakowanieId(qint32 PozTowId, qint32 OpakowanieId) { m_karta->ZapiszOpakowanieId(PozTowId, OpakowanieId); }
    void ZapiszJednorazoweId(qint32 PozTowId, qint32 JednorazoweId)
    {
        m_karta->ZapiszJednorazoweId(PozTowId, JednorazoweId);
    }
    // The logic holds the chosen packaging; the adapter reads it here and hands it back to
    // ZapiszOpakowanieId with the item's id.
    qint32 OpakowanieZwrotneID() const { return m_karta->OpakowanieZwrotneID(); }
    qint32 JednorazoweId() const { return m_karta->JednorazoweId(); }
    QString Uwagi() const;
    void RefreshBarCode() { m_karta->RefreshBarCode(); }
    void SetJedSprzID(qint32 id) { m_karta->ZmianaJedSprz(id); }

    // The choosers of the editing reactions; the real dialogs unless
    // replaced (tests). Each answers false when cancelled.
    std::function<bool(qint32 *dzialId)> WybierzDzial;
    // Calling an empty std::function throws std::bad_function_call, so replace a chooser with
    // another function rather than with nullptr.
    std::function<bool(qint32 *dzialId, qint32 *grupaId)> WybierzGrupe;
    std::function<bool(int flotaTyp, qint32 *id, QString *opis)> WybierzUTA;
    std::function<bool(qint32 *cechaId, QString *nazwa)> WybierzCeche;

    // The widget pointers below start as null, so they can be used only after the window has been
    // built.
    QTabWidget *pcStrony = nullptr;
    // Page 1.
    QLabel *lNaglowek = nullptr;
    QLineEdit *eNazwa = nullptr;
    QLineEdit *eNazwaSkr = nullptr;
    QLineEdit *eIndeks = nullptr;
    QLineEdit *eSWW = nullptr;
    QComboBox *cbJedSprz = nullptr;
    QComboBox *cbZaleznosc = nullptr;
    QLabel *lJedZak = nullptr;
    QComboBox *cbVAT = nullptr;
    QTableWidget *grKodKresk = nullptr;
    QLineEdit *eKodWiodacy = nullptr;
    QPushButton *bDodajKod = nullptr;
    QPushButton *bEdytujKod = nullptr;
    QPushButton *bUsunKod = nullptr;
    QPushButton *bUstawKodWiodacy = nullptr;
    QPushButton *bUsunKodWiodacy = nullptr;
    QPushButton *bListaAso = nullptr;
    QLineEdit *eKodEksportu = nullptr;
    QLabel *lDzial = nullptr;
    QPushButton *bDzial = nullptr;
    QLabel *lGrupa = nullptr;
    QPushButton *bGrupa = nullptr;
    QLabel *lUTA = nullptr;
    QPushButton *bUTA = nullptr;
    QLabel *lDKV = nullptr;
    QPushButton *bDKV = nullptr;
    QLineEdit *eMnoznik = nullptr;
    QLineEdit *ePylon = nullptr;
    QPlainTextEdit *mUwagi = nullptr;
    QLineEdit *eKomunikat = nullptr;
    QLineEdit *eSpot = nullptr;
    QLabel *lOpakowanie = nullptr;
    QPushButton *bOpakowanie = nullptr;
    QPushButton *bOpakowanieUsun = nullptr;
    QLineEdit *eMaksRabat = nullptr;
    QCheckBox *cbSplitPayment = nullptr;
    QLabel *lJednorazowe = nullptr;
    QPushButton *bJednorazowe = nullptr;
    QPushButton *bJednorazoweUsun = nullptr;
    QCheckBox *cbOdwrotne = nullptr;
    QRadioButton *rbBrak = nullptr;
    QRadioButton *rbPrasa = nullptr;
    QRadioButton *rbTowarNP = nullptr;
    QSpinBox *eDni = nullptr;
    QComboBox *cbPrzelTyp = nullptr;
    QLineEdit *ePrzelIlosc = nullptr;
    QLabel *lID = nullptr;
    QLabel *lCID = nullptr;
    // Page 2.
    QLineEdit *eStanMin = nullptr;
    QLineEdit *eStanMax = nullptr;
    QLineEdit *eStanAkt = nullptr;
    QLineEdit *eZamowiono = nullptr;
    QLineEdit *eMarza = nullptr;
    QLineEdit *eCenaBazowa = nullptr;
    QCheckBox *cbOtwartaCena = nullptr;
    QTableWidget *grPozMag = nullptr;
    // Pages 3 and 4.
    QDateEdit *dePrzychOd = nullptr;
    QDateEdit *dePrzychDo = nullptr;
    QTableWidget *grPrzych = nullptr;
    QPushButton *bDrukujPrzych = nullptr;
    QDateEdit *deRozchOd = nullptr;
    QDateEdit *deRozchDo = nullptr;
    QComboBox *cbRozchTyp = nullptr;
    QComboBox *cbRozchSort = nullptr;
    QTableWidget *grRozch = nullptr;
    QPushButton *bDrukujRozch = nullptr;
    // Page 7.
    QLabel *lCecha1 = nullptr;
    QPushButton *bCecha1 = nullptr;
    QPushButton *bCecha1Usun = nullptr;
    QLabel *lCecha2 = nullptr;
    QPushButton *bCecha2 = nullptr;
    QPushButton *bCecha2Usun = nullptr;
    QCheckBox *cbNaWage = nullptr;
    QCheckBox *cbDoKuchni = nullptr;
    QLabel *lPrecyzja = nullptr;
    QSpinBox *ePrecyzja = nullptr;
    QLineEdit *eBon = nullptr;
    QPushButton *bBon = nullptr;
    QPushButton *bBonUsun = nullptr;
    QCheckBox *cbPelnoletnosc = nullptr;
    QCheckBox *cbUlubione = nullptr;
    QCheckBox *cbWymuszony = nullptr;
    QCheckBox *cbGrafika = nullptr;
    QCheckBox *cbKonwertowany = nullptr;
    QCheckBox *cbDoladowanie = nullptr;
    QCheckBox *cbLiczniki = nullptr;
    QCheckBox *cbBlokadaCeny = nullptr;
    QCheckBox *cbJednorazowe = nullptr;
    QCheckBox *cbPremiowany = nullptr;
    // Page 8.
    QList<QCheckBox *> cbGTU;
    // Buttons.
    QPushButton *bZatwierdz = nullptr;
    QPushButton *bZamknij = nullptr;

    // The page indexes.
    enum Strona { Info, Stany, Przychody, Rozchody, Komplety, Zlozony, Inne, GTU };
    // The enumerators count from 0 while the page comments count from 1: Stany is 1 for page 2 and
    // GTU is 7 for page 8. A new value in the middle shifts those after it.
    QWidget *StronaWidget(Strona s) const;

public slots:
    void bZatwierdzClick();
    void bZamknijClick();

protected:
    void showEvent(QShowEvent *event) override;
    // QDialog's own handler turns Enter into a click on the default button and Escape into
    // reject(); this override sees the keys first.
    void keyPressEvent(QKeyEvent *event) override;
    // QDialog comes here for Escape and for the title bar's close button too, so this one override
    // covers those ways out.
    void reject() override;

private:
    void zbuduj();
    void polacz();
    void pokaz();
    void wypelnijListy();
    void pokazHistorie();
    int biezacyKod() const;

    // The forwarding methods dereference this pointer without a test, so it must be set for the
    // whole life of the dialog.
    std::unique_ptr<TKartaPozTow> m_karta;
    QSqlDatabase m_session;
    QList<QWidget *> m_strony;
    bool m_wypelnianie = false;
    bool m_pokazano = false;
};

} // namespace vask::goods
