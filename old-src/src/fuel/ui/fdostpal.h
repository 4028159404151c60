#pragma once

// "Dostawa paliwa": the window of the fuel delivery module, and the view
// object through which the module shows its boxes and dialogs.

#include "fuel/dostawapaliwa.h"
#include "fuel/sentserwis.h"

#include <QPointer>
#include <QWidget>

class QButtonGroup;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class QTableWidget;

namespace vask::fuel {

class TfDostPal : public QWidget
{
public:
    explicit TfDostPal(QWidget *parent, const QSqlDatabase &db, TRegAccess *globalne);
    ~TfDostPal() override;

    // Binds the module, sets the tank filter and the delivery-kind choice,
    // opens the tank list.
    void SetControl(TModDostawaPaliwa *modul);
    void Odswiez();
    // The header as typed.
    TDaneNaglowka Naglowek() const;
    void UstawSENT(const QString &kod, const QString &towary);
    // The SENT field typed in by hand.
    void RecznyWpisSENT();

    // Actions.
    void DodajPoz();
    void DodajDost();
    void EdytujPoz();
    void UsunPoz();
    void WartosciNetto();
    void Zatwierdz();
    void SentTechniczny();
    void WybierzSENT();

    // The probe deliveries window (filled in by the probe module): a tank
    // ID, a quantity and a quantity at 15 C, false when none was chosen.
    using TWybierzDostaweZSond = std::function<bool(QWidget *parent, qint32 &zbiornikId, Currency &ilosc,
                                                    Currency &ilosc15)>;
    static void SetWybierzDostaweZSond(TWybierzDostaweZSond f);
    // Makes the SENT service client (the program's: the global settings,
    // the program's HTTP client); tests point it at their simulator.
    using TSENTFabryka = std::function<std::unique_ptr<TSENTSerwis>()>;
    static void SetSENTFabryka(TSENTFabryka f);
    const QString &KodSentTechniczny() const { return m_kodTechniczny; }

    QTableWidget *dbgZbior;
    QTableWidget *cagPozMag;
    QTableWidget *cagPozDost;
    QButtonGroup *rgTypDOst;
    QGroupBox *rgTypDokBox;
    QButtonGroup *rgTypDok;
    QStackedWidget *strony;
    QLineEdit *edNrZamSAP, *edNrWzSAP;
    QLineEdit *edNrWzDost, *edKierowca, *edNrZamowienia, *edNrZap;
    QLabel *lbNrZap;
    QComboBox *cbFormaPl;
    QDateEdit *deDataWyst, *deTerminPl, *deDataWplywu;
    QLineEdit *edNrWzHurt, *edNrBazy;
    QPushButton *btnDodaj, *btnEdytuj, *btnUsun, *btnDodajDost, *btnNetto, *btnZatwierdz, *btnAnuluj;
    QPushButton *btnWybierzSent, *btnSentTechniczny;
    QLabel *lbSent;
    QLabel *lbNetto, *lbVat;

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void otworzZbiorniki();
    void pokazStrone();
    bool ustawienie(const QString &nazwa, bool domyslnie) const;

    QSqlDatabase m_db;
    TRegAccess *m_globalne;
    TModDostawaPaliwa *m_modul = nullptr;
    QString m_filtr;
    bool m_zapisany = false;
    bool m_typDostawy = false;
    bool m_nrSent = false, m_kontrolaSent = false;
    QString m_kodTechniczny;
    std::vector<TZbiornikDostawy> m_zbiorniki;
};

// The module's view on the program's windows.
class TWidokDostawyPaliwa : public IWidokDostawyPaliwa
{
public:
    TWidokDostawyPaliwa(QWidget *mainWindow, const QSqlDatabase &db, TRegAccess *globalne)
        : m_main(mainWindow), m_db(db), m_globalne(globalne)
    {
    }
    void Informacja(const QString &text, const QString &caption) override;
    void Ostrzezenie(const QString &text, const QString &caption) override;
    bool Pytanie(const QString &text, const QString &caption) override;
    void Czekaj(const QString &text) override;
    void KoniecCzekania() override;
    bool DialogPozycji(TDanePozycjiDialogu &d) override;
    bool DialogWartosciNetto(const QString &paliwo, Currency &cena, Currency &netto, Currency litry) override;
    bool WybierzDostawce(qint32 &kontrahId) override;
    int TypWydruku() override;
    void PokazOkno(TModDostawaPaliwa &modul) override;
    void Odswiez() override;

    TfDostPal *Okno() const { return m_okno; }

private:
    QWidget *rodzic() const;
    QWidget *m_main;
    QSqlDatabase m_db;
    TRegAccess *m_globalne;
    QPointer<TfDostPal> m_okno;
};

} // namespace vask::fuel
