/*
 * Declares two windows that each own a logic object and expose it through Dane(). TfKierowca
 * supplies the hooks that TFlotaLista calls for its filters, search, scanner and buttons, several
 * of them as plain forwards to m_dm. TfKierowcaEdycja is constructed first, then loaded through
 * Otworz with a mode and a row id, and only then run as a dialog.
 */
#pragma once

// The driver list "Kierowcy, Mechanicy" and the driver editor.

#include "discounts/limits/limityed.h"
#include "fleet/kierowcy.h"
#include "fleet/ui/flotalista.h"

#include <QDialog>
#include <QWidget>

#include <memory>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableWidget;

namespace vask::devices {
class TBarCodeNotifier;
}
namespace vask::discounts::limits {
class TfrmLimityEdFrame;
}

namespace vask::fleet {

class TfrmIdentyfikatory;
class TPinEdit;

class TfKierowcaEdycja : public QDialog
{
    Q_OBJECT
public:
    TfKierowcaEdycja(QSqlDatabase db, const TUstawieniaFloty &u, QWidget *parent = nullptr);
    // Defined out of line because m_skaner points to a type that is only forward-declared here,
    // and unique_ptr needs the complete type where it is destroyed.
    ~TfKierowcaEdycja() override;
    void Otworz(TdmKierowcaEdycja::Tryb tryb, qint32 id, qint32 kontrahId = 0, qint32 dzialId = 0);
    TdmKierowcaEdycja &Dane() { return m_dm; }
    void accept() override;
    void reject() override;

    QLineEdit *eKontrahent = nullptr, *eDzial = nullptr, *eNrEwid = nullptr, *eImie = nullptr, *eNazwisko = nullptr;
    TPinEdit *ePIN = nullptr;
    QLabel *lPIN = nullptr;
    QCheckBox *cbJednaKarta = nullptr, *cbVIP = nullptr;
    QPushButton *bKontrahent = nullptr, *bDzial = nullptr, *bZatwierdz = nullptr, *bAnuluj = nullptr;
    QWidget *gbDane = nullptr;
    TfrmIdentyfikatory *frIdentyfikatory = nullptr;
    discounts::limits::TfrmLimityEdFrame *frLimity = nullptr;

private:
    void pokaz();
    void zbierz();

    QSqlDatabase m_db;
    TUstawieniaFloty m_u;
    // Destroyed in reverse order of declaration, so m_dm goes before m_limity.
    discounts::limits::TfrmLimityEd m_limity;
    TdmKierowcaEdycja m_dm;
    std::unique_ptr<devices::TBarCodeNotifier> m_skaner;
    bool m_koniec = false;
};

class TfKierowca : public TFlotaLista
{
    Q_OBJECT
public:
    TfKierowca(QSqlDatabase db, const TUstawieniaFloty &u, QWidget *parent = nullptr);
    ~TfKierowca() override;
    TdmKierowca &Dane() { return m_dm; }
    void Odswiez(int biezacy = 0) override;
    // Public way into the protected edytuj. The cast goes by number, so both enums must keep their
    // modes in the same order.
    void Edytuj(TdmKierowcaEdycja::Tryb tryb) { edytuj(Tryb(tryb)); }

protected:
    void ustawFiltr(bool wg2, std::optional<qint32> kontrah, std::optional<qint32> dzial, bool aktywne) override;
    void edytuj(Tryb tryb) override;
    bool usunPrzywroc(int wiersz) override { return m_dm.UsunPrzywroc(wiersz); }
    int szukaj(const QString &tekst) const override { return m_dm.Szukaj(tekst); }
    int szukajKodu(const QString &kod) override { return m_dm.SzukajKodu(kod); }
    int zeskanowany(const QString &kod) override { return m_dm.Zeskanowany(kod); }

private:
    TUstawieniaFloty m_u;
    TdmKierowca m_dm;
};

} // namespace vask::fleet
