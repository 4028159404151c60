#pragma once

// "Korekta danych odbiorcy": the list of invoices, WZ not yet invoiced and RW
// whose buyer data may be corrected, an MDI child shown maximised that frees
// itself when closed. "Zmień dane  &odbiorcy" opens the editor after the
// KSeF and modification-date refusals and the question; "Po&każ" shows the
// document read-only; "D&rukuj" prints it without the sales-document browser.

#include "core/util/clock.h"
#include "invoicing/nagldoklogic.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QWidget>

#include <functional>

class QButtonGroup;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableWidget;

namespace vask {
class ActionOpeners;
struct ActionCall;
class TdmOperLog;
}

namespace vask::invoicing {

class TFEdNagl;

// The texts of section "dlgNaglDokRozch", with their built-in defaults.
struct TTekstyNaglDok
{
    QString sFNaglDokRozchCaption = QStringLiteral("Korekta danych odbiorcy");
    QString rgPorzadek = QStringLiteral("Up&orządkowanie");
    QString srgPorzadekNumer = QStringLiteral("Nr dokumentu");
    QString srgPorzadekNazwa = QStringLiteral("Nazwa kontrahenta");
    QString sdbgDokRozchNumer = QStringLiteral("Numer");
    QString sdbgDokRozchDataWyst = QStringLiteral("Data wyst.");
    QString sdbgDokRozchStanDok = QStringLiteral("Stan");
    QString sdbgDokRozchKontrahent = QStringLiteral("Kontrahent");
    QString srgTypDokFakturyVat = QStringLiteral("Faktury VAT");
    QString srgTypDokWZ = QStringLiteral("Wydania Zewnetrzne  ");
    QString srgTypDokRW = QStringLiteral("Rozchód Wewnętrzny");
    QString sbtnZmienDaneOdb = QStringLiteral("Zmień dane  &odbiorcy");
    QString lbSzukaj = QStringLiteral("Szukaj");
    QString slblTytul = QStringLiteral("Korekta danych odbiorcy");
    QString rgTypDok = QStringLiteral("&Typ dokumentu");
    QString sMsgUwaga = QStringLiteral("Uwaga");
    QString sMsgEdycjaRach = QStringLiteral("Osoba modyfikujaca dane odbiorcy\r\nPonosi odpowiedzialność za "
                                            "konsekwencje operacji !!!\r\n\r\nCzy chcesz wykonać zmiany ?");

    void Wczytaj();
};

class TFNaglDok : public QWidget
{
    Q_OBJECT

public:
    explicit TFNaglDok(QWidget *parent = nullptr, const QSqlDatabase &session = QSqlDatabase());

    // Rebuilds the list for the choices; the row of 'dokID' is selected when listed.
    void Odswiez(qint32 dokID = 0);
    const QList<TNaglDokWiersz> &Wiersze() const { return m_wiersze; }
    // The selected row, null without one.
    const TNaglDokWiersz *Biezacy() const;
    const TTekstyNaglDok &Teksty() const { return m_teksty; }

    // Runs the editor modally (tests answer it); its result.
    std::function<int(TFEdNagl &)> WykonajEdytor;
    // Prints one document (DrukujDokRozch by default).
    std::function<void(const TNaglDokWiersz &)> Drukuj;
    // The editor's collaborators (the program's when null).
    TRegAccess *Rejestr = nullptr;
    TdmOperLog *Log = nullptr;
    const Clock *Zegar = nullptr;

    QLabel *lblTytul = nullptr;
    QButtonGroup *rgTypDok = nullptr;
    QButtonGroup *rgPorzadek = nullptr;
    QLineEdit *eSzukaj = nullptr;
    QTableWidget *dbgDokRozch = nullptr;
    QPushButton *btnZmienDaneOdb = nullptr;
    QPushButton *btnPokaz = nullptr;
    QPushButton *btnDrukuj = nullptr;
    QPushButton *btnZamknij = nullptr;

public slots:
    void btnZmienDaneOdbClick();
    void btnPokazClick();
    void btnDrukujClick();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void szukaj(const QString &tekst);

    QSqlDatabase m_db;
    TNaglDokLogic m_logic;
    TTekstyNaglDok m_teksty;
    QList<TNaglDokWiersz> m_wiersze;
    bool m_pokazane = false;
};

// The action's opener: one window, an MDI child shown maximised.
void OtworzKorekteDanychOdbiorcy(ActionCall &call);
// Registers it for the main window's "Korekta danych odbiorcy".
void RegisterKorektaDanychOdbiorcyOpeners(ActionOpeners &openers);

} // namespace vask::invoicing
