#pragma once

// The dialogs of a reading: the reading dialog with its tank and meter
// grids, the tank-row dialog, the manual probe entry and the progress note,
// and the window holder that runs them for the reading module.

#include "devices/forecourt/readings/odczytydialog.h"

#include <QDialog>
#include <QPointer>

#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;

namespace vask {
class TCAGrid;
class TNumericEdit;
} // namespace vask

namespace vask::forecourt {

// A borderless note with one text; Esc cancels what it waits for.
class TFInfoOdczyty : public QDialog
{
    Q_OBJECT

public:
    explicit TFInfoOdczyty(QWidget *parent = nullptr);
    void SetInfo(const QString &text);
    bool CancelOperation() const { return m_cancel; }

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    QLabel *m_text = nullptr;
    bool m_cancel = false;
};

// "Edycja stanu zbiornika".
class TFEdycjaZbiornika : public QDialog
{
    Q_OBJECT

public:
    explicit TFEdycjaZbiornika(const QSqlDatabase &db, QWidget *parent = nullptr);
    ~TFEdycjaZbiornika() override;
    void SetData(TPozOdczytuZbiornik *row);

    TNumericEdit *Wysokosc() const { return m_wysokosc; }
    TNumericEdit *Litry() const { return m_litry; }
    QPushButton *Zatwierdz() const { return m_ok; }

private:
    void pokaz();

    QSqlDatabase m_db;
    std::unique_ptr<TEdycjaZbiornikaLogika> m_logika;
    QLineEdit *m_nazwa = nullptr;
    TNumericEdit *m_wysokosc = nullptr;
    TNumericEdit *m_litry = nullptr;
    QPushButton *m_ok = nullptr;
    bool m_sync = false;
};

// "Aktualizacja odczytów z sond pomiarowych".
class TDodajOdczytSondy : public QDialog
{
    Q_OBJECT

public:
    TDodajOdczytSondy(const QSqlDatabase &db, const Clock &clock, QWidget *parent = nullptr);
    // False when the tank is not found: the form is then not shown.
    bool SetZbiornikID(qint32 zbiornikID);
    void Zapisz();
    const TRecznyOdczytSondy &Wynik() const { return m_wynik; }

    TNumericEdit *StanPaliwa() const { return m_paliwo; }
    TNumericEdit *StanPaliwa15() const { return m_paliwo15; }
    TNumericEdit *Wysokosc() const { return m_wysokosc; }
    TNumericEdit *StanWody() const { return m_woda; }
    TNumericEdit *Temperatura() const { return m_temp; }

private:
    QSqlDatabase m_db;
    const Clock &m_clock;
    qint32 m_zb = 0;
    TRecznyOdczytSondy m_wynik;
    QLabel *m_opis = nullptr;
    TNumericEdit *m_paliwo = nullptr;
    TNumericEdit *m_paliwo15 = nullptr;
    TNumericEdit *m_wysokosc = nullptr;
    TNumericEdit *m_woda = nullptr;
    TNumericEdit *m_temp = nullptr;
};

// "Odczyty stanów zbiorników i liczników dystrybutorów".
class TFOdczyty : public QDialog
{
    Q_OBJECT

public:
    explicit TFOdczyty(TModOdczyty &ctrl, QWidget *parent = nullptr);
    ~TFOdczyty() override;

    void OdswiezZbiorniki();
    void OdswiezLiczniki();
    // The half-second timer's work, for tests to run at once.
    void PoPokazaniu();
    void StanZbiornika();
    void StanLicznika();
    void Zapisz();

    TOdczytyDialogLogika &Logika() { return m_logika; }
    TCAGrid *SiatkaZbiornikow() const { return m_zbiorniki; }
    TCAGrid *SiatkaLicznikow() const { return m_liczniki; }
    QPushButton *PobierzZbiorniki() const { return m_pobierzZb; }
    QPushButton *PobierzLiczniki() const { return m_pobierzLicz; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    class Kolekcja;
    void pokazRoznice();

    TModOdczyty &m_ctrl;
    TOdczytyDialogLogika m_logika;
    std::unique_ptr<Kolekcja> m_kolZb, m_kolLicz;
    TCAGrid *m_zbiorniki = nullptr;
    TCAGrid *m_liczniki = nullptr;
    QPushButton *m_pobierzZb = nullptr;
    QPushButton *m_pobierzLicz = nullptr;
    bool m_timerStarted = false;
};

// The window holder with these dialogs.
class TOknoOdczytowQt : public TOknoOdczytow
{
public:
    explicit TOknoOdczytowQt(TModOdczyty &modul, QWidget *parent = nullptr);
    ~TOknoOdczytowQt() override;

    bool Pokaz() override;
    bool EdytujLicznik(db::TRecOdczytyLiczniki &row) override;
    void OdswiezZbiorniki() override;
    void OdswiezLiczniki() override;
    void PokazInfo(const QString &text) override;
    void UkryjInfo() override;
    bool Przerwano() override;

    TFOdczyty *Dialog() const { return m_dialog.data(); }
    TFInfoOdczyty *Info() const { return m_info.data(); }

    // Runs a dialog modally: exec unless a test scripts it.
    static std::function<int(QDialog &)> &PokazDialog();

protected:
    bool EdytujWierszZbiornika(TPozOdczytuZbiornik &row) override;
    std::optional<TRecznyOdczytSondy> RecznyOdczytSondy(qint32 zbiornikID, const QString &opis) override;

private:
    QWidget *parentWidget() const;

    QWidget *m_parent;
    QPointer<TFOdczyty> m_dialog;
    QPointer<TFInfoOdczyty> m_info;
    bool m_cancelled = false;
};

// The meter dialog of the sales readings, installed by its module; without
// one a meter row is not edited.
using EdytorLicznikaOdczytu = std::function<bool(QWidget *parent, db::TRecOdczytyLiczniki &row)>;
void SetEdytorLicznikaOdczytu(EdytorLicznikaOdczytu editor);

// The holder above for every reading module.
void InstallOknoOdczytow();

} // namespace vask::forecourt
