#pragma once

// The cash window's widgets over their logic: the window object, the
// document dialog, the position dialog, the currency choice, the currency
// row dialog and the cash documents browser.

#include "cash/ckpkw.h"
#include "cash/fkpkwlogika.h"
#include "cash/fwybkpkwlogika.h"

#include <QDialog>
#include <QWidget>

#include <memory>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableWidget;
class QGroupBox;

namespace vask {
class TNumericEdit;
}

namespace vask::cash {

// Gives the environment the cash desk's shared contractor picker (kind and
// filters 0) when one is installed and the environment has none of its own.
void PodlaczWyborKontrahenta(TKPKWSrodowisko &e);

class TwKPKWOkna : public TwKPKW
{
public:
    void Informacja(const QString &text) override;
    bool Pytanie(const QString &text) override;
    void PokazCzekaj(const QString &text) override;
    void UkryjCzekaj() override;
    bool EdytujDokument(TcKPKW &ctx, TeKPKW &doc, bool edycja) override;
    void PokazListe(TcKPKW &ctx) override;
    bool EdytujKwote(QString &nazwa, Currency &kwota) override;
    bool WybierzRodzajWaluty(qint32 TypDok, bool &PLN) override;
    bool EdytujWalute(TcKPKW &ctx, TPozWalutyKPKW &w, qint32 TypDok, bool edycja, bool nowa) override;
};

// "Pozycja dokumentu".
class TfKPKWPoz : public QDialog
{
public:
    explicit TfKPKWPoz(QWidget *parent = nullptr, int dlugoscNazwy = 120);
    void Ustaw(const QString &nazwa, Currency kwota);
    QString Nazwa() const;
    Currency Kwota() const;
    void accept() override;

private:
    QLineEdit *m_nazwa;
    TNumericEdit *m_kwota;
};

// "Rodzaj waluty": PLN or a foreign one.
class TFWybTypWal : public QDialog
{
public:
    explicit TFWybTypWal(QWidget *parent = nullptr);
    void SetCaption(const QString &text) { setWindowTitle(text); }
    bool CzyWybranoPLN() const;

private:
    QRadioButton *m_pln;
};

// A currency row: currency, rate kind, rate, quantity, description.
class TFEdKWKPWal : public QDialog
{
public:
    TFEdKWKPWal(const QSqlDatabase &db, quint8 prawa, QWidget *parent = nullptr);
    void SetTypDok(qint32 TypDok);
    void Ustaw(const TPozWalutyKPKW &w, bool nowa, qint32 ostatniTypKursu, bool edycja);
    // The row as chosen (TypKursu 1, 2 or 3).
    void Pobierz(TPozWalutyKPKW &w) const;
    void accept() override;

private:
    struct Waluta
    {
        qint32 ID;
        QString Skrot;
        Currency KursPrzych, KursRozch;
    };
    void wybranoWalute();
    void wybranoKurs();
    qint32 typKursu() const;

    std::vector<Waluta> m_waluty;
    qint32 m_typDok = 8;
    quint8 m_prawa;
    QComboBox *m_waluta;
    QRadioButton *m_aktualny, *m_uzytkownika, *m_zakupu;
    QLabel *m_labKurs;
    TNumericEdit *m_kurs, *m_ilosc;
    QLineEdit *m_opis;
};

// "Dokument kasowy".
class TfKPKW : public QDialog
{
public:
    TfKPKW(TcKPKW &ctx, TeKPKW &doc, bool edycja, QWidget *parent = nullptr);
    TfKPKWLogika &Logika() { return m_l; }
    void Odswiez();
    void accept() override;
    // The actions, also the keys'.
    void Nowa();
    void Edytuj();
    void Usun();
    void Zatwierdz();

private:
    void pokaz();
    void pobierz();
    void trybKontrahenta();

    TfKPKWLogika m_l;
    QLineEdit *m_numer, *m_data;
    QLineEdit *m_nazwa, *m_kod, *m_miejscowosc, *m_ulica, *m_nip, *m_regon, *m_odbiorca;
    QPushButton *m_wybierz, *m_karta, *m_ok, *m_anuluj, *m_zamknij, *m_nowa, *m_edytuj, *m_usun;
    QButtonGroup *m_rodzaj;
    QRadioButton *m_rodzaje[5];
    QCheckBox *m_platnoscKarta;
    QLabel *m_zaplacono, *m_autoryzacja, *m_razem;
    QGroupBox *m_panel;
    QTableWidget *m_pozycje;
};

// "Dokumenty kasowe".
class TfWybKPKW : public QWidget
{
public:
    explicit TfWybKPKW(TcKPKW &ctx, QWidget *parent = nullptr);
    void Laduj();
    void Odswiez();
    void NowyKP();
    void NowyKW();
    void NowyF5();
    void Pokaz();
    void Drukuj();
    qint32 WybranyID() const;
    QTableWidget *Lista() const;
    // The issuer's choice "Wystawca": 0 the agent (fixed), 1 the owner.
    qint32 Wlasciciel() const;

private:
    TFiltrKPKW filtr() const;
    void pozycje();
    void dlaKasy(qint32 typ);

    TcKPKW &m_ctx;
    TPrawaListyKPKW m_prawa;
    std::vector<TWierszKPKW> m_wiersze;
    QRadioButton *m_kp, *m_kw, *m_ajent;
    QGroupBox *m_wystawca;
    QGroupBox *m_grupaKW, *m_grupaKasy;
    QCheckBox *m_inkaso, *m_inne, *m_terminal;
    QComboBox *m_szukajPo, *m_kasa;
    QLineEdit *m_szukaj;
    QTableWidget *m_lista, *m_listaTerminala, *m_pozycje;
    QPushButton *m_nowyKP, *m_nowyKW;
};

} // namespace vask::cash
