#pragma once

// The second generation's cards in the office: the review "Przegląd kart",
// the card editor and the window that tops up, moves or reduces points.

#include "devices/cards/bcodereasubject.h"
#include "loyalty/kartypkt2.h"

#include <QDialog>
#include <QWidget>

#include <functional>
#include <memory>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTableWidget;

namespace vask {
class Clock;
}

namespace vask::loyalty {

// "Edycja karty do zbierania punktów".
class TVxlPktEditKarta : public QDialog
{
    Q_OBJECT

public:
    // 'dm' answers whether a new card's number is taken.
    TVxlPktEditKarta(QSqlDatabase db, TVxlPkt2dm *dm, const Clock *clock = nullptr, QWidget *parent = nullptr);
    // Loads the account-state row 'id' (0: a new card); raises for an id
    // that is no account state.
    void Open(qint32 id);
    qint32 ID() const { return m_karta.ID; }
    // A code from the reader while the number may be edited.
    void KodZeSkanera(const QString &kod);
    // "Zatwierdź": a new card's number, scanned or typed, must be free.
    void Zatwierdz();

    QLineEdit *edKod = nullptr;
    QLineEdit *edEmb = nullptr;
    QCheckBox *chkBlokada = nullptr;
    QCheckBox *chkRabat = nullptr;
    QLabel *lblPunkty = nullptr;
    QPushButton *btnZatwierdz = nullptr;
    QPushButton *btnAnuluj = nullptr;

private:
    bool zajeta();
    QSqlDatabase m_db;
    TVxlPkt2dm *m_dm;
    const Clock *m_clock;
    TKartaEdycja m_karta;
};

// "Przegląd kart".
class TFVxlPkt2Przeglad : public QWidget
{
    Q_OBJECT

public:
    // 'silnik' makes an engine for the recount and the editor's check.
    TFVxlPkt2Przeglad(QSqlDatabase db, bool centAdmin, std::function<std::unique_ptr<TVxlPkt2dm>()> silnik,
                      const Clock *clock = nullptr, QWidget *parent = nullptr);

    TFiltrPrzegladu Filtr() const;
    void Odswiez();
    void BlokOdblok();
    void SumujPunkty();
    void EdytujKarte(bool nowa);
    // A code from the reader: into the open editor, else into the search.
    void KodZeSkanera(const QString &kod);
    const TKartaPrzegladu *Biezaca() const;
    void UstawBiezaca(qint32 id);

    // The card editor, run modally unless a test answers it.
    std::function<int(TVxlPktEditKarta &)> UruchomEdytor;

    QComboBox *cbWyswietl = nullptr;
    QDateEdit *edOd = nullptr;
    QDateEdit *edDo = nullptr;
    QComboBox *cbLista = nullptr;
    QRadioButton *rbKarty[3] = {};
    QRadioButton *rbRabaty[3] = {};
    QLineEdit *edSzukaj = nullptr;
    QTableWidget *grid = nullptr;
    QTableWidget *gridHistoria = nullptr;
    QPushButton *btnBlok = nullptr;
    QPushButton *btnSumuj = nullptr;
    QPushButton *btnDodaj = nullptr;
    QPushButton *btnEdytuj = nullptr;
    QPushButton *btnZamknij = nullptr;

private:
    void pokazHistorie();
    void szukaj(const QString &tekst);
    QSqlDatabase m_db;
    std::function<std::unique_ptr<TVxlPkt2dm>()> m_silnik;
    const Clock *m_clock;
    QList<TKartaPrzegladu> m_karty;
    bool m_wczytuje = false;
    TVxlPktEditKarta *m_edytor = nullptr;
    devices::TBarCodeNotifier m_czytnik{this};
};

// "Doładowanie / przeniesienie punktów".
class TDodaniePrzeniesieniePunktow : public QWidget
{
    Q_OBJECT

public:
    explicit TDodaniePrzeniesieniePunktow(std::unique_ptr<TVxlPkt2dm> dm, QWidget *parent = nullptr);
    ~TDodaniePrzeniesieniePunktow() override;

    void SetRigths(bool doladowanie, bool przeniesienie, bool zmniejszenie);
    TOperacjaPunktow Operacja() const;
    // 'przezKlienta': the number came from the customer choice, which offers
    // no new card for the card itself.
    void OdczytajKarte(bool przezKlienta = false);
    void OdczytajCel();
    void WybierzKlienta(bool cel);
    // The customer choice: the chosen row's card, empty when cancelled.
    std::function<QString(QWidget *okno)> WyborKlienta;
    void Wykonaj();
    // A code from the reader: to the field that has the focus.
    void KodZeSkanera(const QString &kod);
    const TKartaPunktow &Karta() const { return m_karta; }

    QComboBox *cbOperacja = nullptr;
    QLineEdit *edKarta = nullptr;
    QPushButton *btnOdczytaj = nullptr;
    QPushButton *btnKlient = nullptr;
    QLabel *lblKlient = nullptr;
    QLabel *lblPunkty = nullptr;
    QWidget *strDoladowanie = nullptr;
    QWidget *strPrzeniesienie = nullptr;
    QWidget *strZmniejszenie = nullptr;
    QSpinBox *edDodaj = nullptr;
    QLineEdit *edCel = nullptr;
    QPushButton *btnOdczytajCel = nullptr;
    QPushButton *btnKlientCel = nullptr;
    QLabel *lblCel = nullptr;
    QSpinBox *edOdejmij = nullptr;
    QPushButton *btnWykonaj = nullptr;
    QPushButton *btnAnuluj = nullptr;

private:
    void pokazStrone();
    void wyczysc();
    bool prawo(TOperacjaPunktow op) const;
    std::unique_ptr<TVxlPkt2dm> m_dm;
    TKartaPunktow m_karta;
    TKartaPunktow m_cel;
    bool m_prawa[3] = {false, false, false};
    devices::TBarCodeNotifier m_czytnik{this};
};

// "Wybór kontrahenta - Lista kontrahentów z przypisanał kartą na punkty.".
class TFWybKontrahPkt2 : public QDialog
{
    Q_OBJECT

public:
    explicit TFWybKontrahPkt2(QSqlDatabase db, QWidget *parent = nullptr);

    // 0 when the list is empty; setting it positions the list.
    qint32 KontrahID() const;
    void SetKontrahID(qint32 id);
    // The chosen row's card, empty when none.
    QString KonKresk() const;
    // "Uporządkuj wg": 0 name, 1 short name, 2 tax id, 3 logo, 4 card number.
    void Uporzadkuj(int wg);
    void Szukaj(const QString &tekst);

    QComboBox *cbPorzadek = nullptr;
    QLineEdit *edSzukaj = nullptr;
    QTableWidget *grid = nullptr;
    QPushButton *btnWybierz = nullptr;
    QPushButton *btnAnuluj = nullptr;

private:
    QString pole(const TKlientKarty &k, int wg) const;
    void wypelnij();
    QList<TKlientKarty> m_klienci;
    int m_wg = 4;
};

} // namespace vask::loyalty
