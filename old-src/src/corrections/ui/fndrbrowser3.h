#pragma once

// "Korekta dokumentów rozchodu": the issued documents of one kind with the
// corrections made to each, and every correction of an issued document
// started from here, over the browser's logic (corrections/ndrbrowserlogika.h).
// The rights of the user's word 27 are read again when an action runs.

#include "corrections/ndrbrowserlogika.h"

#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace vask {
class TRegAccess;
}

namespace vask::corrections {

class TdmKorektaRozchEngine;

// What the window is opened with: the settings of section Dokumenty, whether
// KSeF is active and the documents access limit.
struct TOpcjeNDRBrowser3
{
    bool BlokadaKorektyWyslanychWZ = false;
    bool KorektySlowniki = false;    // KorektaSlownik
    bool KorektaKontrahenta = true;
    bool EdLicznikKM = false;
    bool UsunOstatni = false;
    bool KsefAktywny = false;
    std::optional<QDate> DostepOd;

    // The program's: 'global' settings (none: the defaults), the station's
    // access limit and KSeF state.
    static TOpcjeNDRBrowser3 Programu(TRegAccess *global);
};

// The rights of word 27 the window uses.
inline constexpr quint32 kPrawoKorektDokRozch = 0x8;
inline constexpr quint32 kPrawoKorektyKontrahenta = 0x400;
inline constexpr quint32 kPrawoAnulowania = 0x800;
inline constexpr quint32 kPrawoKorektyPojazdu = 0x20000;

class TFNDRBrowser3 : public QWidget
{
    Q_OBJECT

public:
    TFNDRBrowser3(const QSqlDatabase &session, TOpcjeNDRBrowser3 opcje, QWidget *parent = nullptr);
    ~TFNDRBrowser3() override;

    // Both lists again; the current document kept when still listed.
    void Odswiez();

    void KorektaWartosci();
    void KorektaDoZera();
    void AnulujDokument();
    void KorektaKontrahenta();
    void KorektaPojazdu();
    void KorektaPrzyczyny();
    void KorektaMPP();
    void KorektaFormyPl();
    // The reason of the current correction.
    void Przyczyna();
    void UstawKontrahenta();
    void EdycjaLicznikaKM();
    void UsunOstatni();
    void DrukujDokument();
    void DrukujKorekte();

    // The current rows (0: none).
    qint32 DokumentID() const;
    qint32 KorektaID() const;

    // What tests replace; empty: the program's.
    // The engine of an action in the owner mode given.
    std::function<std::unique_ptr<TdmKorektaRozchEngine>(int wlasciciel)> Silnik;
    // CheckTime4Documents of now.
    std::function<bool()> CzasOK;
    // The odometer's input box: the text, none on Cancel.
    std::function<std::optional<QString>(const QString &caption, const QString &label)> PodajTekst;
    // The customer of the filter: its ID, none on Cancel.
    std::function<std::optional<qint32>()> WybierzKontrahenta;

    QComboBox *cbTypDok = nullptr, *cbPorzadek = nullptr, *lcbKategoria = nullptr;
    QLineEdit *eSzukaj = nullptr;
    QCheckBox *cbFiltrData = nullptr, *cbFiltrKontrah = nullptr;
    QDateEdit *deOd = nullptr, *deDo = nullptr;
    QTableWidget *grDok = nullptr, *grKor = nullptr;
    QGroupBox *pnKategoria = nullptr;
    QPushButton *bKorekta = nullptr, *bKorektaDoZera = nullptr, *bAnulDok = nullptr, *bKontrahKor = nullptr,
                *bPojazdKor = nullptr, *bPrzyczynaKor = nullptr, *bSpKorekta = nullptr, *bFpKorekta = nullptr,
                *bPrzyczyna = nullptr, *bUstawKontrah = nullptr, *bLicznikKM = nullptr, *bUsunOstatni = nullptr,
                *bDrukDok = nullptr, *bDrukKor = nullptr, *bZamknij = nullptr;
    qint32 KontrahID = 0;

private:
    struct TWiersz
    {
        TDokumentListy d;
        qint32 KontrahID = 0;
        QString KontrahNazwa;
        Currency KwotaVAT;
        int Ksef = 0;
    };
    struct TKorekta
    {
        qint32 ID = 0;
        int TypDok = 0;
        qint32 StanDokumentu = 0;
    };

    void zbudujPrzyciski(QWidget *panel);
    void zmienionoRodzaj();
    void wczytajDokumenty(qint32 zostan);
    void wczytajKorekty();
    void szukaj(const QString &tekst);
    const TWiersz *biezacy() const;
    const TKorekta *biezacaKorekta() const;
    TSrodowiskoBrowsera srodowisko() const;
    TAkcjaKorekty akcja();
    std::unique_ptr<TdmKorektaRozchEngine> silnik(int wlasciciel) const;
    // Word 27 has the bits now; otherwise the refusal is shown.
    bool maPrawo(quint32 bity);
    // The tail of a written correction: lists again on the document, the
    // newest correction current.
    void poKorekcie(qint32 DokID);
    // A header correction: rights, checks, the engine's call, the tail and
    // the printout.
    void korektaNaglowka(std::initializer_list<TSprawdzenie> kolejno,
                         const std::function<bool(TdmKorektaRozchEngine &, const TWiersz &)> &wywolaj);
    // A transactional correction; the lists again when it was not committed.
    void poTransakcji(const std::function<bool()> &f);
    void drukujWzorzec(quint16 wzorzec, qint32 ID, const QString &tytul);
    // Runs an action; a failure is shown.
    void bezpiecznie(const std::function<void()> &f);

    QSqlDatabase m_db;
    TOpcjeNDRBrowser3 m_opcje;
    QList<TWiersz> m_dok;
    QList<TKorekta> m_kor;
    struct TKategoria
    {
        qint32 Id;
        QString Nazwa, Kod;
    };
    QList<TKategoria> m_kategorie;
    bool m_wczytywanie = false;
};

} // namespace vask::corrections
