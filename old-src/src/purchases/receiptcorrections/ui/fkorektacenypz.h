#pragma once

// The price correction's windows: the list of receipts "Korekty dokumentów
// PZ" (MDI child, owning the controller), the correction editor "Korekta
// dokumentu przychodu PZ" and the line dialog "Edycja pozycji korekty"
// (modal). They show the logic of korektacenydialogi.h and write nothing.

#include "purchases/receiptcorrections/korektacenydialogi.h"
#include "purchases/receiptcorrections/korektacenypz.h"
#include "purchases/receiptcorrections/korektapzdialogi.h"

#include <QDialog>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>

class QComboBox;
class QDateTimeEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace vask {
class TNumericEdit;
}

namespace vask::purchases {

class TfKorektaPZPoz : public QDialog
{
    Q_OBJECT
public:
    explicit TfKorektaPZPoz(QWidget *parent = nullptr);
    void SetData(const db::TRecPozDokPrzych &poz, const QString &nazwa, bool paliwo, int miejscaIlosci = 0);
    void GetData(db::TRecPozDokPrzych &poz) const { m_logika.GetData(poz); }
    void bOKClick();

    QLabel *stNazwa = nullptr;
    TNumericEdit *edCena = nullptr, *edIlosc = nullptr, *edWartosc = nullptr;

private:
    TKorektaPZPozLogika m_logika;
};

class TfKorektaPZ : public QDialog
{
    Q_OBJECT
public:
    TfKorektaPZ(TKorektaCenyPZ &kontroler, QWidget *parent = nullptr);
    // Editing lines, adding and deleting them; the price correction: true, false.
    void SetData(bool edycja, bool dodawanie);

    void EdytujPozycje();
    void PokazOryginal();
    void Zatwierdz();
    // Closing without OK asks after changes; No keeps the editor open.
    void reject() override;
    // The grid drawn again from the controller's lines.
    void Odswiez();
    bool eventFilter(QObject *obj, QEvent *event) override;

    QLabel *lbNumer = nullptr, *lbData = nullptr;
    QDateTimeEdit *dtWyst = nullptr, *dtWplyw = nullptr, *dtPlatnosc = nullptr;
    QComboBox *cbForma = nullptr;
    QLineEdit *edNrDokZak = nullptr;
    QTableWidget *grid = nullptr;
    QPushButton *btnEdytuj = nullptr, *btnDodaj = nullptr, *btnUsun = nullptr, *btnPokaz = nullptr,
                *btnZatwierdz = nullptr, *btnAnuluj = nullptr;

private:
    TKorektaCenyPZ &m_k;
    TKorektaPZEdytorLogika m_logika;
    QList<TPozycjaPrzedKorekta> m_przed;
    bool m_edycja = false;
};

// The controller's view over the windows above and the message boxes.
class TWidokKorektyCenyPZ : public IKorektaCenyPZWidok
{
public:
    TWidokKorektyCenyPZ(const QSqlDatabase &db, QWidget *okno = nullptr) : m_db(db), m_okno(okno) {}
    void SetOkno(QWidget *okno) { m_okno = okno; }

    bool EdytujPozycje(db::TRecPozDokPrzych &poz) override;
    void Informacja(const QString &tekst) override;
    bool Pytanie(const QString &tekst) override;
    bool EdytujKorekte(TKorektaCenyPZ &kontroler) override;
    void PokazDokument(const db::TRecNaglDokPrzych &naglowek, const QList<db::TRecPozDokPrzych> &pozycje) override;

    // Runs a modal window; exec() unless a test scripts it.
    std::function<int(QDialog &)> Modalnie = [](QDialog &d) { return d.exec(); };

private:
    QSqlDatabase m_db;
    QPointer<QWidget> m_okno;
};

class TfKorPZ : public QWidget
{
    Q_OBJECT
public:
    TfKorPZ(const QSqlDatabase &db, TKorektaCenyPZSrodowisko srodowisko, QWidget *parent = nullptr);
    ~TfKorPZ() override;

    TKorektaCenyPZ &Kontroler() { return *m_kontroler; }
    TWidokKorektyCenyPZ &Widok() { return m_widok; }
    void Odswiez();
    // The current row's receipt, 0 without one.
    qint32 DokPrzychID() const;
    void Korekta();
    void Pokaz();
    void Anuluj();

    QLineEdit *edSzukaj = nullptr;
    QTableWidget *grid = nullptr;
    QPushButton *btnKorekta = nullptr, *btnPokaz = nullptr, *btnZamknij = nullptr;

protected:
    bool eventFilter(QObject *obj, QEvent *event) override;

private:
    void szukaj(const QString &tekst);
    // The controller's operation with its failure shown.
    void wykonaj(const std::function<void()> &operacja);

    TWidokKorektyCenyPZ m_widok;
    std::unique_ptr<TKorektaCenyPZ> m_kontroler;
    QList<TPZDoWyboru> m_lista;
};

} // namespace vask::purchases
