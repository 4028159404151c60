#pragma once

#include "cash/receivables/nalez.h"

#include <QWidget>

#include <functional>
#include <memory>

class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QSplitter;
class QStandardItemModel;
class QTableView;

namespace vask {
class TRegAccess;
}

namespace vask::cash {

class TfData;
class TfNalezEdit;
class TfKNalezEdit;
class TFRapNalez;
class TfRapPlat;

// "Regulowanie należności": the contractors with open invoices above, the
// invoices of the current one below; settles an invoice ("&Rozlicz dok") or
// a contractor ("Rozlicz &kontr."), and opens the statement import.
class TfNalez : public QWidget
{
    Q_OBJECT

public:
    struct Opcje
    {
        QSqlDatabase Sesja;
        TRegAccess *Globalne = nullptr; // (Siec\StacjaKonf, Wyciagi), (TUVO, DataExportu)
        TRegAccess *Lokalne = nullptr;  // (Dokumenty, WyciagiBank)
        TNalez::Srodowisko Dane;
        // Kept while the window lives; Dane.Pula when that is not given.
        std::shared_ptr<db::TStorageAccess> Pula;
    };
    TfNalez(const Opcje &opcje, QWidget *parent = nullptr);
    ~TfNalez() override;

    // The dialogs, shown modally; true when confirmed. Tests script them.
    std::function<bool(TfNalezEdit &)> PokazNalezEdit;
    std::function<bool(TfKNalezEdit &)> PokazKNalezEdit;
    // Opens an invoice read-only; none: "Pokaż dane" is not offered.
    std::function<void(qint32 dokID)> PokazDokument;
    // The day (and rate) of the balance and the demand; true on "&Dalej".
    std::function<bool(TfData &)> PokazDate;
    // Fills the balance (wezwanie false, rate 0) or the payment demand of a
    // contractor at the end of 'dzien' and shows it in the preview; by
    // default printouts 140 and 139 (DrukujSaldoWydruk). None: "&Saldo" and
    // "&Wezw. do zap." are not offered.
    std::function<void(qint32 kontrahID, const QDateTime &dzien, Currency stopa, bool wezwanie)> DrukujSaldo;
    // The receivables and payments report dialogs, shown modally.
    std::function<void(TFRapNalez &)> PokazRapNalez;
    std::function<void(TfRapPlat &)> PokazRapPlat;
    // The statement import, shown modally.
    std::function<void(QWidget *parent)> PokazPrzelewy;

    void Odswiez();
    void SortujKontrahentow(TNalezSortKontr sort);
    void SortujDokumenty(TNalezSortDok sort);
    // The receivables list (printout 99) on the report printer: all
    // contractors or the current one, collective or detailed.
    void Drukuj(bool wybrany, bool zbiorczo);
    // Printout 140 (or 139 for the demand) into a temporary file shown in
    // the preview, the file deleted afterwards.
    void DrukujSaldoWydruk(qint32 kontrahID, const QDateTime &dzien, Currency stopa, bool wezwanie);
    // The printout's contractor order: the position of the checked entry of
    // the contractor sort menu, 0 when none is checked.
    qint32 SortWydruku() const;
    const QList<TNalezKontrahent> &Kontrahenci() const { return m_kontrahenci; }
    const QList<TNalezDok> &Dokumenty() const { return m_dokumenty; }
    TNalez &Dane() { return m_dane; }

    QLabel *lbKontrahenci = nullptr;
    QLabel *lbDokumenty = nullptr;
    QLineEdit *edSzukaj = nullptr;
    QLineEdit *edSzukajNr = nullptr;
    QTableView *gridKontrah = nullptr;
    QTableView *gridDok = nullptr;
    QStandardItemModel *modelKontrah = nullptr;
    QStandardItemModel *modelDok = nullptr;
    QSplitter *splitter = nullptr;
    QPushButton *btnUporzadkujKontr = nullptr;
    QPushButton *btnUporzadkujDok = nullptr;
    QPushButton *btnPokaz = nullptr;
    QPushButton *btnRozliczDok = nullptr;
    QPushButton *btnRozliczKontr = nullptr;
    QPushButton *btnPrzelewy = nullptr;
    QPushButton *btnSaldo = nullptr;
    QPushButton *btnWezwanie = nullptr;
    QPushButton *btnZamknij = nullptr;
    QPushButton *btnDrukuj = nullptr;
    QPushButton *btnRapNalez = nullptr;
    QPushButton *btnRapPlat = nullptr;
    QMenu *menuSortKontr = nullptr;
    QMenu *menuSortDok = nullptr;
    QMenu *menuDruk = nullptr;

public slots:
    void acRozliczExecute();
    void acRozliczKExecute();
    void acPokazExecute();
    void acPrzelewyExecute();
    void acSaldoExecute();
    void acWezwanieDoZapExecute();
    void acRapNalezUserExecute();
    void acPlatnosciExecute();

private:
    void pokazKontrahentow(qint32 biezacy);
    void pokazDokumenty();
    void szukaj();
    int biezacyKontrahent() const;
    int biezacyDokument() const;
    void blad(const QString &tekst);
    void ostrzezenieEksportu(const TNalezDok &d);
    void saldo(bool wezwanie);
    void bladWydruku(int wynik);

    Opcje m_opcje;
    TNalez m_dane;
    TNalezSortKontr m_sortKontr = TNalezSortKontr::NazwaSkr;
    TNalezSortDok m_sortDok = TNalezSortDok::Data;
    QList<TNalezKontrahent> m_kontrahenci;
    QList<TNalezDok> m_dokumenty;
    QList<int> m_kolumny; // the contractor columns in the order of the sort
    bool m_wypelnia = false;
};

} // namespace vask::cash
