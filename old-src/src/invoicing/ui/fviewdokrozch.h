#pragma once

// "Przegląd dokumentów rozchodu": the office's list of issued sales documents
// with the positions of the current one, the filters by kind, period,
// contractor, amount, award issue, correction dictionary and KSeF state, the
// sums of the selected rows, and the output actions (show, print, preview,
// PDF, e-mail, CSV, delivery export, currency confirmation). The window is an
// MDI child; the browser module is its controller and goes with it.

#include "core/util/types_.h"
#include "invoicing/viewdokrozchdata.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QSqlDatabase>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QAction;
class QCheckBox;
class QComboBox;
class QDateTimeEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QPushButton;
class QRadioButton;
class QSqlQueryModel;
class QTableView;

namespace vask {
class Clock;
class TRegAccess;
}

namespace vask::invoicing {

class TModulPrzegladDR;
class TZmianyDokRozch;
struct TDokRozchWiersz;
class TNaglowkiModel;
class TPozycjeModel;

struct TSelectedElementItem
{
    TSelectedElementItem(int AItem, const QByteArray &ASaveBookmark) : Item(AItem), SaveBookmark(ASaveBookmark) {}
    int Item;
    QByteArray SaveBookmark;   // the row of the header list
};
using TSelectedElementList = std::vector<std::unique_ptr<TSelectedElementItem>>;

class TFViewDokRozch : public QWidget
{
    Q_OBJECT

public:
    // 'session': the documents' session (the main session when not valid).
    explicit TFViewDokRozch(QWidget *parent = nullptr, const QSqlDatabase &session = QSqlDatabase());
    ~TFViewDokRozch() override;

    void SetControl(TModulPrzegladDR *module) { Ctrl = module; }
    TModulPrzegladDR *Ctrl = nullptr;

    bool RozneTypyRW = false;
    bool Surowce = false;
    bool KorektySlowniki = false;
    bool sortujWydNagrody = false;
    int index_rgTypDok_fvproforma = 4095;
    int AkcyzaStat = 0;
    int KontrahID = 0;

    // Rebuilds and reopens the header list; false when the query failed
    // (the error is shown).
    bool OdswiezNaglowki(bool WymusData = false);
    // One item per selected row in selection order; the current row is
    // selected first when none is.
    TSelectedElementList GetSelectedDokID();
    void SelectDeselectAllItems(bool select);
    void OdswiezPanelFiltrow();
    void UstawStatus();
    // The filter as the controls stand.
    TFiltrNaglowkow Filtr() const;
    // The list entries in order.
    const QList<TTypDokWpis> &TypyDokumentow() const { return m_typy; }
    // An item of "Ostatnie transakcje" as a choice would make it.
    void WybierzOstatnieTransakcje(int item);
    // The filter settings of the user (nothing without a user scope).
    void CzytajUstawieniaFiltrow();
    void ZapiszUstawieniaFiltrow();

    // The header row's value by column name (upper case), the current row when -1.
    QVariant Wartosc(const QString &column, int row = -1) const;
    int LiczbaWierszy() const;
    // The texts the grid shows in row 'row', column 'col' (0..6).
    QString TekstKomorki(int row, int col) const;
    QString TekstPozycji(int row, int col) const;
    void UstawBiezacyWiersz(int row);

    // The actions.
    void caPokazExecute();
    void caDrukujExecute();
    void caDrukEkranExecute();
    void acPlikPDFExecute();
    void caWyslijPDFExecute();
    void acPlikCSVExecute();
    void acZapiszJakoDostaweExecute();
    void acDrukujPotwPrzyjWalExecute();
    void caKontrahExecute();
    void acFiltrClearSettingsExecute();
    void acFiltrRestoreDefaultSettingsExecute();
    // "Akcyza": the excise-exemption document of the current delivery note.
    void acAkcyzaExecute();
    // "Zmień formę płatn.": the payment form of the current document.
    void caZmienFormePlExecute();

    // Dialog seams; the defaults open the real dialogs.
    std::function<std::optional<int>()> WybierzKontrahenta;
    std::function<QString(const QString &startDir)> WybierzKatalog;
    // A save dialog: caption, folder, proposed name, filter; empty when cancelled.
    std::function<QString(const QString &caption, const QString &dir, const QString &name, const QString &filter)>
        ZapiszJako;
    // "Opcje wydruku" is WybierzOpcjeWydruku (see fduplikatoryginal.h).
    // The window's clock; none: the system's.
    const Clock *Zegar = nullptr;
    // "Zwolnienie z akcyzy" (label, cancel, print and issue enabled): the
    // choice 0 to 4; the default shows TAkcyzaForm.
    std::function<int(const QString &label, bool anuluj, bool drukuj, bool wystaw)> PokazAkcyzaForm;

    // ---- changes of issued documents (fviewdokrozchzmiany.cpp) ----
    void acKontrahentChangeExecute();
    void acPlatnikChangeExecute();
    void acAutoChangeExecute();
    void acFVUslugaEditExecute();
    void acKonsumpcjaExecute();
    void acSplitPaymentExecute();
    void caUstawZestawionyExecute();
    void acUsunFVWZExecute();
    // Seams of the changes; the defaults open the real dialogs. The
    // contractor picker of a kind ("Usuń" offered with 'usun'): the ID, 0
    // after "Usuń", none when cancelled.
    std::function<std::optional<qint32>(int rodzKontr, bool usun)> WybierzKontrahentaDokumentu;
    std::function<std::optional<QString>(const QString &caption, const QString &label, const QString &text)> PodajTekst;
    std::function<void(qint32 id)> EdytujFaktureUslugowa;
    // Deletes a collective invoice; by default the collective-invoice module.
    std::function<void(qint32 id)> UsunFaktureWZ;
    QAction *acSplitPayment = nullptr;
    QAction *acAutoChange = nullptr;
    QAction *acPlatnikChange = nullptr;
    QAction *acKontrahentChange = nullptr;
    QAction *acFVUslugaEdit = nullptr;
    QAction *acUsunFVWZ = nullptr;
    QAction *caUstawZestawiony = nullptr;
    QAction *acKonsumpcja = nullptr;
    // ---- end of the changes ----

    // Components.
    QListWidget *rgTypDok = nullptr;
    QRadioButton *rbSzukajNrDok = nullptr;
    QRadioButton *rbSzukajKontrah = nullptr;
    QLineEdit *eSzukaj = nullptr;
    QWidget *paFiltry = nullptr;
    QCheckBox *cbData = nullptr;
    QCheckBox *cbKontrahent = nullptr;
    QCheckBox *cbKwota = nullptr;
    QCheckBox *cbWydanieNagrod = nullptr;
    QComboBox *cbOstatnieTransakcje = nullptr;
    QWidget *paDaty = nullptr;
    QDateTimeEdit *dtpOd = nullptr;
    QDateTimeEdit *dtpDo = nullptr;
    QWidget *paKwota = nullptr;
    QLineEdit *eKwotaOd = nullptr;
    QLineEdit *eKwotaDo = nullptr;
    QGroupBox *gbFiltrKorekty = nullptr;
    QCheckBox *cbFiltrKorekty = nullptr;
    QComboBox *lcbCorrDIct = nullptr;
    QGroupBox *gbKsef = nullptr;
    QCheckBox *cbKsefPozaSystemem = nullptr;
    QCheckBox *cbKsefDoWyslania = nullptr;
    QCheckBox *cbKsefOczekujace = nullptr;
    QCheckBox *cbKsefOdrzucone = nullptr;
    QCheckBox *cbKsefZewnetrzny = nullptr;
    QCheckBox *cbKsefZaakceptowane = nullptr;
    QPushButton *btnUstawFiltry = nullptr;
    QTableView *sdbgNaglDOkRozch = nullptr;
    QTableView *dbgPozDokRozch = nullptr;
    QLabel *lStatusLewy = nullptr;
    QLabel *lStatusPrawy = nullptr;
    QMenu *pmNaglowki = nullptr;

    QAction *caPokaz = nullptr;
    QAction *caDrukuj = nullptr;
    QAction *caDrukEkran = nullptr;
    QAction *acPlikPDF = nullptr;
    QAction *caWyslijPDF = nullptr;
    QAction *acPlikCSV = nullptr;
    QAction *acZapiszJakoDostawe = nullptr;
    QAction *acDrukujPotwPrzyjWal = nullptr;
    QAction *acAkcyza = nullptr;
    QAction *caZmienFormePl = nullptr;
    QAction *caKontrah = nullptr;
    QAction *acFiltrConfig = nullptr;
    QAction *acFiltrClearSettings = nullptr;
    QAction *acFiltrRestoreDefaultSettings = nullptr;
    QAction *acZaznaczWszystko = nullptr;
    QAction *acOdznaczWszystko = nullptr;
    QAction *caCancel = nullptr;

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void budujKontrolki();
    void budujAkcje();
    // The actions of the changes, their buttons and visibility.
    void budujAkcjeZmian();
    // Runs one change on the current row; the list is rebuilt on the same
    // document when it answers true.
    void wykonajZmiane(const std::function<bool(TZmianyDokRozch &, const TDokRozchWiersz &)> &akcja,
                       bool bezWiersza = false);
    void ustawWidocznosc();
    void odswiezPozycje();
    void ustawSzukanie();
    void szukaj(const QString &text);
    void filtrZmieniony();
    QSqlDatabase session() const;
    const Clock &zegar() const;
    QDateTime teraz() const;
    void blad(const QString &text);
    void pokazBladKsef(const QString &where, const QString &message);
    // The print of one row (KSeF or template).
    void drukujFVKsef(int row, const TGrupowyWydrukDokumentow &grupa);

    QSqlDatabase m_session;
    QList<TTypDokWpis> m_typy;
    TNaglowkiModel *m_naglowki = nullptr;
    TPozycjeModel *m_pozycje = nullptr;
    QWidget *m_browse = nullptr;
    QWidget *m_panelNaglowkow = nullptr;
    bool m_pokazany = false;
    bool m_odswiezanie = false;
    bool m_ksefAktywny = false;
    bool m_zamkniety = false;
};

} // namespace vask::invoicing
