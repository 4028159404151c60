/*
 * Declares windows that hold their data objects by value, so the data lives as long as the window
 * showing it. The widgets are plain pointers owned by their Qt parents and are not deleted by
 * these classes. TfAuto opens TfAutoEdycja through edytuj, and that editor opens TfAutoGrupyFakt
 * to choose a group.
 */
#pragma once

// The vehicle list "Pojazdy", the vehicle editor and the invoicing-group
// chooser with its edit dialog.

#include "discounts/limits/limityed.h"
#include "fleet/pojazdy.h"
#include "fleet/ui/flotalista.h"

#include <QDialog>
#include <QWidget>

#include <memory>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QTableWidget;

namespace vask::devices {
class TBarCodeNotifier;
}
namespace vask::discounts::limits {
class TfrmLimityEdFrame;
}

namespace vask::fleet {

class TfrmIdentyfikatory;
class TNrRejEdit;
class TPinEdit;

class TfAutoGrFaktEdit : public QDialog
{
    Q_OBJECT
public:
    explicit TfAutoGrFaktEdit(QWidget *parent = nullptr);
    QLineEdit *eNazwa = nullptr;
    QLineEdit *eOpis = nullptr;
};

// A caller sets the present group, runs exec and reads GrupaFaktAutoID and Nazwa after an
// acceptance. Without a current row these give 0 and an empty name.
class TfAutoGrupyFakt : public QDialog
{
    Q_OBJECT
public:
    TfAutoGrupyFakt(QSqlDatabase db, QWidget *parent = nullptr);
    qint32 GrupaFaktAutoID() const;
    void SetGrupaFaktAutoID(qint32 id);
    QString Nazwa() const;
    void Odswiez(int biezacy = 0);
    void accept() override;

    QTableWidget *grid = nullptr;
    QPushButton *bDodaj = nullptr, *bEdycja = nullptr, *bUsun = nullptr, *bWybierz = nullptr, *bAnuluj = nullptr;

private:
    void edytuj(bool nowa);
    TdmAutoGrupyFakt m_dm;
};

class TfAutoEdycja : public QDialog
{
    Q_OBJECT
public:
    TfAutoEdycja(QSqlDatabase db, const TUstawieniaFloty &u, QWidget *parent = nullptr);
    // Defined in the .cpp, where TBarCodeNotifier is a complete type; the unique_ptr in m_skaner
    // could not delete it from here.
    ~TfAutoEdycja() override;

    // Opens the vehicle; a busy row raises DbException before anything shows.
    void Otworz(TdmAutoEdycja::Tryb tryb, qint32 autoId, qint32 kontrahId = 0, qint32 dzialId = 0);
    TdmAutoEdycja &Dane() { return m_dm; }

    void accept() override;
    void reject() override;

    QLineEdit *eKontrahent = nullptr, *eDzial = nullptr, *eMarka = nullptr, *eNrInw = nullptr, *eMPK = nullptr,
              *eKodKoszt = nullptr, *eRodzKoszt = nullptr, *eNorma = nullptr, *eGrupa = nullptr, *eKodKreskowy = nullptr;
    TNrRejEdit *eNrRej = nullptr;
    TPinEdit *ePIN = nullptr;
    QLabel *lPIN = nullptr;
    QCheckBox *cbJednaKarta = nullptr;
    QPushButton *bKontrahent = nullptr, *bDzial = nullptr, *bMarka = nullptr, *bGrupa = nullptr, *bGrupaUsun = nullptr;
    QPushButton *bZatwierdz = nullptr, *bAnuluj = nullptr;
    QTabWidget *pcStrony = nullptr;
    QWidget *gbDane = nullptr;
    TfrmIdentyfikatory *frIdentyfikatory = nullptr;
    discounts::limits::TfrmLimityEdFrame *frLimity = nullptr;

private:
    void pokaz();
    void zbierz();
    void fokus(TdmAutoEdycja::Pole p);

    QSqlDatabase m_db;
    TUstawieniaFloty m_u;
    // Must stay declared before m_dm, which keeps a reference to it: members are built in this
    // order and destroyed in reverse.
    discounts::limits::TfrmLimityEd m_limity;
    TdmAutoEdycja m_dm;
    std::unique_ptr<devices::TBarCodeNotifier> m_skaner;
    // Set by accept once the save has succeeded, so that reject does not ask about unsaved data.
    bool m_zapisany = false;
};

class TfAuto : public TFlotaLista
{
    Q_OBJECT
public:
    TfAuto(QSqlDatabase db, const TUstawieniaFloty &u, QWidget *parent = nullptr);
    ~TfAuto() override;
    TdmAuto &Dane() { return m_dm; }
    void Odswiez(int biezacy = 0) override;
    // Runs an editor over the current row (new, edit or view).
    void Edytuj(TdmAutoEdycja::Tryb tryb) { edytuj(Tryb(tryb)); }

protected:
    void ustawFiltr(bool wg2, std::optional<qint32> kontrah, std::optional<qint32> dzial, bool aktywne) override;
    void edytuj(Tryb tryb) override;
    // Row numbers here and in the searches below refer to m_dm.Wiersze() as read by the last
    // Odswiez.
    bool usunPrzywroc(int wiersz) override { return m_dm.UsunPrzywroc(wiersz); }
    int szukaj(const QString &tekst) const override { return m_dm.Szukaj(tekst); }
    int szukajKodu(const QString &kod) override { return m_dm.SzukajKodu(kod); }
    int zeskanowany(const QString &kod) override { return m_dm.Zeskanowany(kod); }

private:
    TUstawieniaFloty m_u;
    TdmAuto m_dm;
};

} // namespace vask::fleet
