/*
 * Declares the widgets for listing cost documents, editing one with its lines and payments, and
 * entering a single line or payment. TDokKoszt shows the rows it keeps in m_lista beside a
 * TRejestrDokKoszt, while TDokKosztEd owns a TdmDokKoszt and holds its own lists of lines and
 * payments with a sum. The two small dialogs are given a record through Ustaw and hand one back
 * through Zaplata or Pozycja. Dialog steps that std::function members stand for can be swapped
 * without subclassing.
 */
#pragma once

// The windows of the cost documents: the register "Rejestr dokumentów
// kosztowych", the document "Koszt", a line "Pozycja" and a payment "Zapłata".

#include "warehouse/costs/rejestrdokkoszt.h"

#include <QDialog>
#include <QWidget>

#include <functional>
#include <memory>

// Only pointers to these Qt classes appear below, so forward declarations suffice; code that uses
// the widgets must include their headers itself.
class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class QTabWidget;

namespace vask::warehouse {

// Picks the supplier; 0 when none was chosen.
using TWyborDostawcy = std::function<qint32(QWidget *parent)>;
// TWyborDostawcy passes only the parent, so using this function as such a callback means binding
// the connection first, for example in a lambda.
qint32 WybierzDostawceKosztu(QWidget *parent, const QSqlDatabase &db);
// "Nazwa\n\rKodPoczt Miejscowosc UlicaNumer   NIP".
QString OpisDostawcyKosztu(const QSqlDatabase &db, qint32 kontrahentID);

class TEdKosztZaplata : public QDialog
{
    Q_OBJECT
public:
    explicit TEdKosztZaplata(QWidget *parent = nullptr);
    // Takes the record by const reference, so the caller's copy stays as it was; the edited values
    // come back only through Zaplata().
    void Ustaw(const TDokKosztZaplata &z);
    TDokKosztZaplata Zaplata() const;
    // Overrides the slot behind OK: the dialog closes as accepted only when QDialog::accept is
    // reached, so input can be refused by returning earlier.
    void accept() override;

    QLineEdit *edOpis = nullptr, *edKwota = nullptr;
    QDateEdit *edData = nullptr;
};

class TEdPozDokKoszt : public QDialog
{
    Q_OBJECT
public:
    TEdPozDokKoszt(const QSqlDatabase &db, QWidget *parent = nullptr);
    void Ustaw(const TPozDokKoszt &p);
    TPozDokKoszt Pozycja() const;
    void accept() override;

    QLineEdit *edNazwa = nullptr, *edIlosc = nullptr, *edCena = nullptr, *edBrutto = nullptr, *edNetto = nullptr;
    QComboBox *cbVat = nullptr, *cbJm = nullptr;

private:
    TWartosciPozycji wartosci() const;
    void pokaz(const TWartosciPozycji &w, QLineEdit *pominiete);
    Currency stawka() const;

    struct TStawka
    {
        qint32 ID = 0;
        qint32 SYMBOL = 0;
        Currency WAR{};
    };
    // Returns a copy, so the caller's rate does not depend on m_stawki staying unchanged; a
    // default TStawka has zero in its three fields.
    TStawka biezacaStawka() const;
    QList<TStawka> m_stawki;
};

class TDokKosztEd : public QDialog
{
    Q_OBJECT
public:
    TDokKosztEd(const QSqlDatabase &db, std::optional<db::ConnectionParams> params, const Clock *zegar,
                QWidget *parent = nullptr);
    ~TDokKosztEd() override;
    // False when no supplier was chosen: then nothing is written.
    bool Nowy(const TWyborDostawcy &wybor);
    void Edycja(qint32 aNaglDokKosztID);
    TdmDokKoszt &DM() { return *m_dm; }
    void Zatwierdz();
    // QDialog sends both Escape and the window's close button here, so this override covers every
    // such way of leaving.
    void reject() override;
    void Podsumowanie();
    // The buttons of the two pages.
    void DodajPozycje();
    void EdytujBiezacaPozycje();
    void UsunPozycje();
    void DodajZaplate();
    void EdytujBiezacaZaplate();
    void UsunZaplate();

    // The line and payment dialogs, replaceable by tests: true after OK.
    std::function<bool(TPozDokKoszt &)> EdytujPozycje;
    // The record is passed by reference, so a replacement edits it in place. Calling an empty
    // std::function throws std::bad_function_call, so one must be assigned before use.
    std::function<bool(TDokKosztZaplata &)> EdytujZaplate;

    QLabel *lbDostawca = nullptr, *lbBrutto = nullptr, *lbVat = nullptr, *lbNetto = nullptr, *lbZaplacono = nullptr,
           *lbDoZaplaty = nullptr;
    QLineEdit *edNr = nullptr, *edNrKosztu = nullptr;
    QComboBox *cbTyp = nullptr, *cbForma = nullptr;
    QDateEdit *edData = nullptr, *edTermin = nullptr;
    QTabWidget *strony = nullptr;
    QTableWidget *gridPozycje = nullptr, *gridZaplaty = nullptr;

private:
    void pokazNaglowek();

    // QSqlDatabase is a shared handle: this copy refers to the caller's connection and opens no
    // second one.
    QSqlDatabase m_main;
    // A reference cannot be null or reseated, although the constructor takes a pointer; the clock
    // must outlive the dialog.
    const Clock &m_zegar;
    std::unique_ptr<TdmDokKoszt> m_dm;
    QList<TPozDokKoszt> m_pozycje;
    QList<TDokKosztZaplata> m_zaplaty;
    TDokKosztSuma m_suma;
};

class TDokKoszt : public QWidget
{
    Q_OBJECT
public:
    // Raises EDokKoszt when the objects of the cost documents are missing.
    TDokKoszt(const QSqlDatabase &db, std::optional<db::ConnectionParams> params = std::nullopt,
              const Clock *zegar = nullptr, QWidget *parent = nullptr);
    TRejestrDokKoszt &Rejestr() { return m_rejestr; }
    void Odswiez();
    void AcNowy();
    void AcEdycja();
    void AcZaplata();
    void AcUsunPrzywroc();

    TWyborDostawcy WyborDostawcy;
    std::function<bool(TDokKosztZaplata &)> EdytujZaplate;
    std::function<bool(TDokKosztEd &)> PokazDokument; // exec() unless replaced

    QComboBox *cbFiltr = nullptr;
    QCheckBox *chDlaKontrahenta = nullptr;
    QLineEdit *edKontrahent = nullptr;
    QPushButton *btnKontrahent = nullptr, *btnNowy = nullptr, *btnEdycja = nullptr, *btnZaplata = nullptr,
                *btnUsun = nullptr, *btnZamknij = nullptr;
    QTableWidget *grid = nullptr, *gridPozycje = nullptr, *gridZaplaty = nullptr;

private:
    const TWierszDokKoszt *biezacy() const;
    void pokazSzczegoly();

    QSqlDatabase m_db;
    std::optional<db::ConnectionParams> m_params;
    const Clock *m_zegar;
    TRejestrDokKoszt m_rejestr;
    QList<TWierszDokKoszt> m_lista;
};

} // namespace vask::warehouse
