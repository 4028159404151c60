#pragma once

// "Zestawienie sprzedaży w cenach zakupu lub sprzedaży": the options dialog
// of sales and purchase by article on the text-report base. The choices are
// kept per user as 54 hex digits "SprzZakCeny" under "Ustawienia".

#include "print/ui/fmain.h"
#include "statements/sprzzak.h"

#include <QSqlDatabase>

#include <functional>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace vask {
class ActionOpeners;
class TDBLookupComboVelox;
class TVxlQuery;
} // namespace vask

namespace vask::statements {

class TfSprzZak : public TfMain
{
    Q_OBJECT

public:
    explicit TfSprzZak(QSqlDatabase db, QWidget *parent = nullptr);
    ~TfSprzZak() override;

    // The customer chooser: the chosen id, 0 when cancelled. TFWybKontrah by
    // default; tests answer it.
    std::function<qint32(QWidget *parent, qint32 current)> WybierzKontrahenta;

    TWyborySprzZak Wybory() const;
    void UstawKontrahenta(qint32 id);
    const TPSSprzZak &Opcje() const { return PrnSource; }
    qint32 KontrahentID = 0;

    QGroupBox *gbDokumenty = nullptr;
    QCheckBox *cbFVPoj = nullptr, *cbFVZb = nullptr, *cbWZ = nullptr, *cbRW = nullptr, *cbParagony = nullptr,
              *cbRN = nullptr;
    QGroupBox *rgFVPar = nullptr, *rgPozTow = nullptr, *rgKontrahent = nullptr, *rgZakup = nullptr;
    QRadioButton *rbFVPar[2] = {}, *rbPozTow[10] = {}, *rbKontrahent[2] = {}, *rbZakup[2] = {};
    QGroupBox *gbTypPozTow = nullptr;
    QCheckBox *cbPaliwo = nullptr, *cbArtykul = nullptr, *cbPPN = nullptr, *cbUsluga = nullptr;
    QLabel *lWybrany = nullptr;
    TDBLookupComboVelox *lcbWybrany = nullptr;
    QAction *acKontrahent = nullptr;
    QPushButton *bKontrahent = nullptr;
    QLineEdit *edKontrah = nullptr;
    TVxlQuery *squDzialy = nullptr, *squGrupyAjenta = nullptr, *squGrupyWl = nullptr, *squPozTow = nullptr;

    bool GetPrnSource(void *&aPrnSource, quint16 &aPrnTemplateID) override;

protected:
    virtual void OdczytajUstawienia();
    virtual void ZapiszUstawienia();

private:
    void widokKryterium();
    void widokKontrahenta();
    void wybierzKontrahenta();
    TVxlQuery *listaKryterium() const;

    QSqlDatabase m_db;
    TPSSprzZak PrnSource;
};

// The opener of "acSprzZak": the dialog in the main window, once.
void ZarejestrujSprzZak(ActionOpeners &openers, const QSqlDatabase &db);

} // namespace vask::statements
