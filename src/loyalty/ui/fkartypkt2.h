#pragma once

// The second generation's cards in the office: the review "Przegląd kart",
// the card editor and the window that tops up, moves or reduces points.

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
    void OdczytajKarte();
    void OdczytajCel();
    void Wykonaj();
    const TKartaPunktow &Karta() const { return m_karta; }

    QComboBox *cbOperacja = nullptr;
    QLineEdit *edKarta = nullptr;
    QPushButton *btnOdczytaj = nullptr;
    QLabel *lblKlient = nullptr;
    QLabel *lblPunkty = nullptr;
    QWidget *strDoladowanie = nullptr;
    QWidget *strPrzeniesienie = nullptr;
    QWidget *strZmniejszenie = nullptr;
    QSpinBox *edDodaj = nullptr;
    QLineEdit *edCel = nullptr;
    QPushButton *btnOdczytajCel = nullptr;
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
};

} // namespace vask::loyalty
