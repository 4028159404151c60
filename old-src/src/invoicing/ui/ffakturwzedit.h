#pragma once

// "Edycja faktury zbiorczej": the modal editor of one collective invoice in
// preparation, a view over TdmFakturWZ, which opens the invoice and starts
// the transaction before it is shown. Delivery notes are moved onto the
// invoice ("<-") and off it ("->"), "&Cofnij" goes back to the last
// savepoint; OK checks the form, the positions and the split payment, writes
// the payment rows, the foreign prices and totals and the two notes, and
// commits. Any other close rolls the module's session back. In preview
// nothing can be changed.

#include "core/ui/vxleditform.h"
#include "invoicing/dmfakturwz.h"
#include "invoicing/ui/fakturwzokna.h"

#include <QDateTime>
#include <QString>

#include <functional>

class QAction;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace vask {
class Clock;
namespace contractors {
class TComboTermPlat;
}
} // namespace vask

namespace vask::invoicing {

// Texts of section "dlgFakturWZEdit", the Polish defaults until
// WczytajTekstyFakturWzEdit runs.
struct TTekstyFakturWzEdit
{
    QString Caption = QStringLiteral("Edycja faktury zbiorczej");
    QString lbNazwa = QStringLiteral("Nazwa kontraheta");
    QString lbNip = QStringLiteral("NIP");
    QString lbKod = QStringLiteral("Kod poczt.");
    QString lbMiasto = QStringLiteral("Miejscowość");
    QString lbAdres = QStringLiteral("Ulica i numer");
    QString lbWartosc = QStringLiteral("Razem wart.");
    QString lbTermin = QStringLiteral("Termin pł.");
    QString lbFormaPlatnosci = QStringLiteral("Forma pł.");
    QString lbWZPrzypisane = QStringLiteral("&WZ przypisane do faktury");
    QString lbWzNiePrzyp = QStringLiteral("WZ &nie zestawione");
    QString bUndo = QStringLiteral("&Cofnij");
    QString acEdycjaPozycji = QStringLiteral("Edycja pozycji");
    QString PozFakColLP = QStringLiteral("LP");
    QString PozFakColNazwa = QStringLiteral("Nazwa");
    QString PozFakColIlosc = QStringLiteral("Ilość");
    QString PozFakColCena = QStringLiteral("Cena");
    QString PozFakColRabat = QStringLiteral("Rabat");
    QString PozFakColWartosc = QStringLiteral("Wartość");
    QString PozFakColEAN = QStringLiteral("EAN");
    QString DokWZColNumer = QStringLiteral("Numer");
    QString DokWZColData = QStringLiteral("Data");
    QString DokWZColWartosc = QStringLiteral("Wartość");
    QString DokWZColNrRej = QStringLiteral("Nr rej.");
    QString DokWZColOdbiorcaDok = QStringLiteral("Odb. dok.");
    QString DokWZColKartaKier = QStringLiteral("Karta kier.");
    QString DokWZColKartaPojazdu = QStringLiteral("Karta pojazdu");
    QString PozWZColLP = QStringLiteral("LP");
    QString PozWZColNazwa = QStringLiteral("Nazwa");
    QString PozWZColIlosc = QStringLiteral("Ilość");
    QString PozWZColCena = QStringLiteral("Cena");
    QString PozWZColWartosc = QStringLiteral("Wartość");
    QString PozWZColEAN = QStringLiteral("EAN");
    QString msgNieWybrFormyPlatn = QStringLiteral("Nie wybrano formy płatności !!!");
    QString msgBrakPozycji = QStringLiteral("Brak pozycji !!!");
};

const TTekstyFakturWzEdit &TekstyFakturWzEdit();
void WczytajTekstyFakturWzEdit();

class TfFakturWzEdit : public TFVxlEditForm
{
    Q_OBJECT

public:
    // 'zegar': none, the system's.
    explicit TfFakturWzEdit(TdmFakturWZ &modul, QWidget *parent = nullptr, const Clock *zegar = nullptr);

    void SetWZGotowka(bool value);
    void SetPreviewOnly(bool value) override;

    // The currency arguments of the module's operations.
    bool dlgFVWalutaOn() const;
    QDateTime dlgFVWalutaDzien() const;
    Currency dlgFVWalutaKurs() const;
    qint32 dlgFVWalutaID() const;
    TWalutaFV Waluta() const;
    bool WalutaWlaczona() const { return m_walutaWlaczona; }

    // The invoice-position dialog, opened by "Edycja pozycji"; empty: nothing opens.
    static std::function<void(QWidget *parent, TdmFakturWZ &, const TWalutaFV &)> &EdytorPozycji();

    void accept() override;
    void done(int r) override;

    // The moves and the choices, as the buttons and lookups call them.
    void DodajWZ();
    void UsunWZ();
    void Cofnij();
    void EdycjaPozycji();
    void WybranoFormePl();
    void WybranoWalute();
    void OpuszczonoKurs();

    QLabel *lbNazwa = nullptr, *lbNip = nullptr, *lbKod = nullptr, *lbMiasto = nullptr, *lbAdres = nullptr,
           *lbWartosc = nullptr, *lbTermin = nullptr, *lbFormaPlatnosci = nullptr, *lbInfo1 = nullptr,
           *lbInfo2 = nullptr;
    QLineEdit *eNazwa = nullptr, *eNip = nullptr, *eKod = nullptr, *eMiasto = nullptr, *eAdres = nullptr,
              *eWartosc = nullptr;
    contractors::TComboTermPlat *cmbTermPlat = nullptr;
    QComboBox *cmbFormaPl = nullptr;
    QLineEdit *edInfo1 = nullptr;
    QLineEdit *edInfo2 = nullptr;
    QCheckBox *cbSplitPayment = nullptr;
    QTableWidget *grPozFak = nullptr;
    QPushButton *bEdycjaPozycji = nullptr;
    QAction *acEdycjaPozycji = nullptr;
    QGroupBox *paFakWZ = nullptr;
    QGroupBox *paWZ = nullptr;
    QTableWidget *grFakWZ = nullptr, *grFakWZPoz = nullptr, *grWZ = nullptr, *grWZPoz = nullptr;
    QWidget *paPrzyciski = nullptr;
    QPushButton *bDodaj = nullptr;  // "<-"
    QPushButton *bUsun = nullptr;   // "->"
    QPushButton *bUndo = nullptr;
    QWidget *paWaluta = nullptr;
    QCheckBox *cbWaluta = nullptr;
    QComboBox *cmbWaluta = nullptr;
    QLineEdit *edKurs = nullptr;
    QDateEdit *deDzien = nullptr;

private:
    QDateTime teraz() const;
    void pokazNaglowek();
    void pokazListy();
    void pokazPozycjeWZ(QTableWidget *notes, QTableWidget *positions, bool przypisane);
    void wlaczWalute(bool on);
    qint32 wybranaForma() const;
    qint32 typFormy(qint32 forma) const;
    bool splitPayment(qint32 forma);
    void zapisz();
    void sortuj(QTableWidget *grid, int column);
    bool wykonaj(const std::function<void()> &f);

    TdmFakturWZ &m;
    const Clock *m_zegar;
    bool m_walutaWlaczona = false;
    bool m_wzGotowka = false;
    bool m_wzPoNumerRej = false;
    bool m_fakWZPoNumerRej = false;
    QList<TWalutaWiersz> m_waluty;
};

// Shows the editor modally over the module's open invoice; true after OK
// outside preview.
bool PokazEdytorFakturyWZ(QWidget *parent, TdmFakturWZ &modul, bool podglad);

// The module's windows with the editor.
class TFakturWZOknaEdycji : public TFakturWZOkna
{
public:
    TFakturWZOknaEdycji(QWidget *parent, const QSqlDatabase &session) : TFakturWZOkna(parent, session), m_parent(parent)
    {
    }
    bool PokazEdytor(TdmFakturWZ &modul, bool podglad) override;

private:
    QWidget *m_parent;
};

} // namespace vask::invoicing
