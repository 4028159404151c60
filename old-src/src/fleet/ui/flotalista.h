#pragma once

// The list window the vehicles and the drivers share: the order, customer,
// department and active groups, the search, the grid, the buttons and the
// scanner. A descendant gives its texts and its list's logic.

#include "core/ui/prompt.h"
#include "db/sql/dberror.h"

#include <QDialog>
#include <QSqlDatabase>
#include <QTableWidget>
#include <QWidget>

#include <memory>
#include <optional>

class QLineEdit;
class QPushButton;
class QRadioButton;

namespace vask::devices {
class TBarCodeNotifier;
}

namespace vask::fleet {

class TFlotaLista : public QWidget
{
    Q_OBJECT
public:
    ~TFlotaLista() override;
    // The editor's three modes, as the logic numbers them.
    enum Tryb { Nowy, Edycja, Pokaz };
    virtual void Odswiez(int biezacy = 0) = 0;

    QRadioButton *rbWg1 = nullptr, *rbWg2 = nullptr, *rbKontrWszyscy = nullptr, *rbKontrWybrany = nullptr,
                 *rbDzialyWszystkie = nullptr, *rbDzialyWybrany = nullptr, *rbAktywne = nullptr, *rbUsuniete = nullptr;
    QLineEdit *eKontrahent = nullptr, *eDzial = nullptr, *eSzukaj = nullptr;
    QPushButton *bKontrahent = nullptr, *bDzial = nullptr;
    QTableWidget *grid = nullptr;
    QPushButton *bDodaj = nullptr, *bEdycja = nullptr, *bPokaz = nullptr, *bUsun = nullptr, *bSzukajKodu = nullptr,
                *bZamknij = nullptr;

protected:
    struct Teksty
    {
        QString wg1, wg2;     // the two choices of "Szukaj według:"
        QString grupa;        // the active/removed group's title
        QString lista;        // the grid's label
    };
    TFlotaLista(QSqlDatabase db, const Teksty &t, bool kredytowani, QWidget *parent);
    // Applies the groups and reads the list; the descendant's constructor calls it last.
    void Filtruj();

    // The groups' state: the second order, the customer and department
    // chosen ("Wybrany:", 0 before any choice), active or removed.
    virtual void ustawFiltr(bool wg2, std::optional<qint32> kontrah, std::optional<qint32> dzial, bool aktywne) = 0;
    virtual void edytuj(Tryb tryb) = 0;
    virtual bool usunPrzywroc(int wiersz) = 0;
    virtual int szukaj(const QString &tekst) const = 0;
    virtual int szukajKodu(const QString &kod) = 0;
    virtual int zeskanowany(const QString &kod) = 0;

    // Runs the editor 'Okno' (made of the session, 'u' and this list) over
    // the current row or a new one: its caption by mode, a new row's key
    // taken first and the list's customer and department preset; a busy row
    // shows the database's error and no editor. 'dm' is the list's logic.
    // The list is read again after a new row, or after a save ('zawsze':
    // after any run).
    template <class Okno, class Dm, class Ustawienia>
    void uruchom(Tryb tryb, Dm &dm, const Ustawienia &u, const QStringList &tytuly, bool zawsze)
    {
        const int w = grid->rowCount() == 0 ? -1 : grid->currentRow();
        if (tryb != Nowy && w < 0)
            return;
        Okno e(m_db, u, this);
        e.setWindowTitle(tytuly.value(int(tryb)));
        qint32 id = 0;
        try {
            id = tryb == Nowy ? dm.NoweID() : dm.Wiersze()[w].ID;
            e.Otworz(decltype(e.Dane().tryb())(tryb), id, tryb == Nowy && dm.Kontrahent ? *dm.Kontrahent : 0,
                     tryb == Nowy && dm.Dzial ? *dm.Dzial : 0);
        } catch (const db::DbException &ex) {
            prompt().message(this, Prompt::Critical, QStringLiteral("Błąd"), QString::fromStdString(ex.what()), Prompt::Ok);
            return;
        }
        const bool zapisany = e.exec() == QDialog::Accepted;
        if (zawsze || tryb == Nowy || zapisany) {
            dm.Odczytaj();
            const int nowy = dm.Wiersz(id);
            Odswiez(nowy >= 0 ? nowy : w);
        }
    }

    QSqlDatabase m_db;

private:
    qint32 m_kontrahId = 0, m_dzialId = 0;
    std::unique_ptr<devices::TBarCodeNotifier> m_skaner;
};

} // namespace vask::fleet
