#pragma once

// "EDYCJA DANYCH ODBIORCY NA DOKUMENCIE": the buyer data of one issued
// document, the stored values above ("Oryginalne dane kontrahenta") and the
// edits below, over TEdNaglLogic. Modal result 1 after a save, 2 on
// "&Anuluj" (and when KSeF holds the document). A failed save is shown and
// the editor stays open with the user's edits.

#include "core/ui/vxlform.h"
#include "invoicing/ednagllogic.h"

#include <QSqlDatabase>
#include <QString>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace vask::invoicing {

// The texts of section "dlgEDNag", with their built-in defaults.
struct TTekstyEdNagl
{
    QString sdlgEDNagCaption = QStringLiteral("EDYCJA DANYCH ODBIORCY NA DOKUMENCIE");
    QString sdlgEDNagCaptionROnly = QStringLiteral("Dane Odbiorcy");
    QString slNazwa = QStringLiteral("Nazwa");
    QString slNIP = QStringLiteral("NIP");
    QString slRegon = QStringLiteral("REGON");
    QString slUlicaNr = QStringLiteral("Ulica, nr");
    QString slMiejscowosc = QStringLiteral("Miejscowość");
    QString slKodPoczt = QStringLiteral("Kod pocztowy");
    QString slNazwaEd = QStringLiteral("Nazwa");
    QString slNipEd = QStringLiteral("NIP");
    QString slRegonEd = QStringLiteral("REGON");
    QString slKodEd = QStringLiteral("Kod pocztowy");
    QString slMiejscowoscED = QStringLiteral("Miejscowość");
    QString slUlicaNrEd = QStringLiteral("Ulica, nr");
    QString spnlEdDanych = QStringLiteral("Edycja danych");
    QString spnlOryginalneDane = QStringLiteral("Oryginalne dane kontrahenta");
    QString slOdbiorcaDok = QStringLiteral("Odbiorca dok.");
    QString slOdbiorcaDokEd = QStringLiteral("Odbiorca dok.");
    QString sPanelNaglowek;
    QString slNrRej = QStringLiteral("Nr rej.");
    QString slNrRejEd = QStringLiteral("Nr rej.");
    QString sLabelDSprzed = QStringLiteral("Data sprzedaży");
    QString slPoczta = QStringLiteral("Poczta");
    QString slPocztaEd = QStringLiteral("Poczta");
    QString slMPK = QStringLiteral("MPK");
    QString slMpkEd = QStringLiteral("MPK");
    QString sMsgUwaga = QStringLiteral("Uwaga!");
    QString sMsgEdycjaRach = QStringLiteral("Osoba modyfikujaca dane odbiorcy na dokumencie\r\n\r\nPonosi "
                                            "odpowiedzialność za konsekwencje operacji !!!\r\n\r\nCzy zatwierdzić zmiany ?");
    QString sMsgNiepoprawnyNIP =
        QStringLiteral("Wpisany NIP nie jest poprawny zgodnie z polskim wzorem! Czy mimo to chcesz zapisać dane?");
    QString sMsgDataZOkresu = QStringLiteral("Data może być z okresu ");
    QString sMsgBlednyKodPoczt = QStringLiteral("Błędny Kod Pocztowy !");
    QString sKontrahBrakUprawnienia = QStringLiteral("Brak uprawnień do modyfikacji tego typu kontrahenta");
    QString scbZmienNazweKontrah = QStringLiteral("Zmień dane w kartotece kontrahentów");

    // From the program's texts file when it is open.
    void Wczytaj();
};

class TFEdNagl : public TfVxlForm
{
    Q_OBJECT

public:
    explicit TFEdNagl(QWidget *parent = nullptr, const QSqlDatabase &session = QSqlDatabase(),
                      TRegAccess *reg = nullptr, TdmOperLog *log = nullptr, const Clock *clock = nullptr);

    // Loads the document and prepares the editor; false when there is none.
    bool SetDokRozchID(qint32 ID);
    // Turns the loaded editor into a viewer.
    void ReadOnly();

    TEdNaglLogic &Logic() { return m_logic; }
    const TTekstyEdNagl &Teksty() const { return m_teksty; }
    // The changes as the edits hold them.
    TEdNaglZmiany Zmiany() const;

    QLabel *pnlNaglowek = nullptr;
    QGroupBox *pnlOryginalneDane = nullptr;
    QLabel *lNazwa = nullptr;
    QLabel *lNIP = nullptr;
    QLabel *lRegon = nullptr;
    QLabel *lKodPoczt = nullptr;
    QLabel *lMiejscowosc = nullptr;
    QLabel *lUlicaNr = nullptr;
    QLabel *lPoczta = nullptr;
    QLabel *lOdbiorcaDok = nullptr;
    QLabel *lNrRej = nullptr;
    QLabel *lMPK = nullptr;
    QGroupBox *pnlEdDanych = nullptr;
    QLineEdit *eNazwa = nullptr;
    QLineEdit *eNIP = nullptr;
    QLineEdit *eRegon = nullptr;
    QLineEdit *eKodPoczt = nullptr;
    QLineEdit *eMiejscowosc = nullptr;
    QLineEdit *eUlicaNr = nullptr;
    QLineEdit *ePoczta = nullptr;
    QLineEdit *eOdbiorcaDok = nullptr;
    QComboBox *cbKierowca = nullptr;
    QLineEdit *eNrRej = nullptr;
    QLineEdit *eMPK = nullptr;
    QLineEdit *eInfo1 = nullptr;
    QLineEdit *eInfo2 = nullptr;
    QLabel *lDataSprzedazy = nullptr;
    QDateEdit *dtpDataSprzedazy = nullptr;
    QCheckBox *cbNotaKorygujaca = nullptr;
    QCheckBox *cbZmienNazweKontrah = nullptr;
    QPushButton *bZatwierdz = nullptr;
    QPushButton *bAnuluj = nullptr;

public slots:
    void bZatwierdzClick();

private:
    void pokazBlad(const QString &tekst);

    TEdNaglLogic m_logic;
    TTekstyEdNagl m_teksty;
};

} // namespace vask::invoicing
