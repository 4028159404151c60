#pragma once

#include "contractors/card/kontrahceny.h"
#include "contractors/card/kontrahkarta.h"
#include "contractors/card/kontrahkody.h"
#include "contractors/card/kontrahmagazyn.h"
#include "core/ui/vxlform.h"

#include <QSqlDatabase>

#include <functional>
#include <memory>
#include <optional>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTabWidget;
class QTableWidget;

namespace vask {
class TRegAccess;
class TVxlCorrectEdit;
} // namespace vask

namespace vask::discounts::limits {
class TfrmLimityEdFrame;
} // namespace vask::discounts::limits

namespace vask::contractors {

class TComboTermPlat;
class TFKodKresk;
class TeKontrahent;

// "Kontrahent": the contractor card, a view over TKontrahKarta and its tabs.
// The caller hands it the record object, shows it modally and on OK saves
// the record; the prices, cards and fuel-store tabs write at once.
//
// The limits frame (frameLimity, in limityHost) works on karta().LimityEd(),
// which the card opens when the tab is first shown (signal limityOtwarte)
// and saves on "&Zatwierdź".
class TFKontrah : public TfVxlForm
{
    Q_OBJECT

public:
    TFKontrah(QWidget *parent, const QSqlDatabase &session, TRegAccess &global,
              std::unique_ptr<IKontrahRejestr> rejestr = {});
    ~TFKontrah() override;

    void SetData2View(TeKontrahent *eKontrah, bool CanEdit, bool IsNew);
    void SetData2View(db::TRecKontrahent *rec, bool CanEdit, bool IsNew);
    void SetControl(QObject *ctrl) { Ctrl = ctrl; }

    // The cards tab's operations, also called by the browser.
    void NowyKodKresk(const QString &kod, const QString &nrRej);
    void EdytujKodKresk(const QString &kod, const QString &nrRej);
    qint32 GetKontrahID(const QString &kod) const;
    // A barcode read by the reader; true when its dispatch stops here.
    bool KodKreskowyOdczytany(const QString &kod);

    TKontrahKarta &karta() { return *m_karta; }
    TKontrahCeny &ceny() { return *m_ceny; }
    TKontrahKody &kody() { return *m_kody; }
    TKontrahMagazyn &magazyn() { return *m_magazyn; }

    // Pickers and dialogs; the defaults show the program's windows, tests
    // replace them. Each answers the chosen ID, or nothing for Cancel.
    std::function<std::optional<qint32>()> wybierzPlatnika;
    std::function<std::optional<qint32>()> wybierzBank;
    std::function<std::optional<qint32>()> wybierzGrupe;
    std::function<std::optional<qint64>(const QString &autoKier)> wybierzLimityPre;
    // The holder dialog of a card ("&Odbiorca").
    std::function<void(const TKartaKontrah &card)> edytujOdbiorce;

    void bZatwierdzClick();
    // Copies the controls into the card's values (before an action reads them).
    void zbierz();

    QTabWidget *pcKontrah;
    QWidget *tsDane, *tsInfo, *tsRabaty, *tsLimity, *tsCeny, *tsKody, *tsMagazyn;
    QWidget *paDane, *paInfo;
    // Data tab.
    QLineEdit *eNazwa, *eNazwaSkr, *eLogo, *eRegon, *eMiejscowosc, *eUlica, *ePoczta;
    TVxlCorrectEdit *eNIP, *eKodPoczt, *eKonto;
    QCheckBox *cbJST;
    TComboTermPlat *cbTerminPl;
    QComboBox *cbFormaPl;
    QLineEdit *eBank;
    QPushButton *bBank, *bBankUsun;
    QSpinBox *seOkresFakt;
    QButtonGroup *rgTypDokWy;
    QCheckBox *cbKontoFaktoring, *cbPowiazany, *cbNiePromocje, *cbDrukujPotw, *cbZListy, *cbMagazynPaliwa;
    QComboBox *cbPanstwo, *cbFirma;
    QLabel *lZweryfikowany;
    QPushButton *bSprNIP;
    QLineEdit *ePlatnik;
    QPushButton *bPlatnik, *bPlatnikUsun;
    // Info tab.
    QCheckBox *cbOdbiorca, *cbDostawca, *cbPlatnik;
    QGroupBox *gbTypOdbiorcy, *gbTypDostawcy;
    QButtonGroup *rgTypOdbiorcy, *rgTypDostawcy, *rgTypKontrah, *rgStan;
    QLineEdit *eGrupa;
    QPushButton *bGrupa, *bGrupaUsun;
    QLineEdit *eTel1, *eTel2, *eTel3, *eEmail;
    QPlainTextEdit *eInfo;
    QCheckBox *cbNieWeryfikujGUS, *cbDokNaEmail, *cbCenaZaokr;
    QLabel *lOstTrans, *lOstModyf, *lModyfikowal;
    // Limits tab.
    QWidget *limityHost;
    discounts::limits::TfrmLimityEdFrame *frameLimity = nullptr;
    QGroupBox *gbDomyslneLimity;
    QLineEdit *eLimitySamochodow, *eLimityKierowcow;
    QPushButton *bLimitySamochodow, *bLimityKierowcow;
    // Prices tab.
    QComboBox *cbUporzadkuj;
    QTableWidget *grCeny;
    QPushButton *bCenyNowy, *bCenyEdytuj, *bCenyUsun;
    // Cards tab.
    QGroupBox *gbKody;
    QTableWidget *grKody;
    QPushButton *bKodNowy, *bKodEdytuj, *bKodUsun, *bOdbiorca;
    // Fuel-store tab.
    QTableWidget *grStany, *grDokumenty;
    QCheckBox *cbWszystkie;
    QPushButton *bMagNowy, *bMagEdytuj, *bMagUsun, *bMagDrukuj;
    QPushButton *bZatwierdz, *bAnuluj, *bZamknij;

    QObject *Ctrl = nullptr;

signals:
    void limityOtwarte();

private:
    void pokaz();
    void dostepnosc();
    void pokazCeny();
    void pokazKody();
    void pokazMagazyn();
    void pokazDokumenty();
    void zakladkaZmieniona(int index);
    void bezpiecznie(const std::function<void()> &f);
    void domyslnyLimit(const QString &autoKier);

    QSqlDatabase m_session;
    TRegAccess &m_global;
    std::unique_ptr<TKontrahKarta> m_karta;
    std::unique_ptr<TKontrahCeny> m_ceny;
    std::unique_ptr<TKontrahKody> m_kody;
    std::unique_ptr<TKontrahMagazyn> m_magazyn;
    TeKontrahent *eKontrah = nullptr;
    TFKodKresk *m_dlgKod = nullptr; // while the card dialog is open
    bool m_wczytuje = false;
};

} // namespace vask::contractors
