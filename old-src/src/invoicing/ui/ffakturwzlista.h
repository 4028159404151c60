#pragma once

// "Faktury zbiorcze na podstawie WZ": the list of collective invoices in
// preparation, one window at most, owning the collective-invoice module for
// its lifetime. With it the customer dialog of the automatic run
// ("Kontrahenci kredytowani") and the approval options ("Wydruk faktur
// zbiorczych"). The windows only show and ask; the module does the work.

#include "core/util/clock.h"
#include "invoicing/dmfakturwz.h"

#include <QDateTime>
#include <QDialog>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace vask {
class ActionOpeners;
struct ActionCall;
}

namespace vask::invoicing {

// The texts of sections dlgFakturWZLista, dlgFakturWZKontrah and dlgFakturWZDruk.
struct TTekstyFakturWZ
{
    QString sdlgFakturWZListaCaption = QStringLiteral("Faktury zbiorcze na podstawie WZ");
    QString slaGrid = QStringLiteral("Fa&ktury zestawione");
    QString sbFakturujWZ = QStringLiteral("&Fakturuj WZ");
    QString sbNowaFaktura = QStringLiteral("&Nowa faktura");
    QString sbEdycjaFaktury = QStringLiteral("&Edycja faktury");
    QString sbPodgladFaktury = QStringLiteral("P&odgląd faktury");
    QString sbUsunFakture = QStringLiteral("&Usuń fakturę");
    QString sbZestWZdoFaktury = QStringLiteral("Z&est. WZ do faktury");
    QString sbZatwierdzIWystaw = QStringLiteral("Zatwierdź i &wystaw");
    QString sNieZaznaczFaktur = QStringLiteral("Nie zaznaczyłeś żadnych faktur !");
    QString sFakturyZbiorcze = QStringLiteral("Faktury zbiorcze");
    QString sCzyChceszUsunacFaktury = QStringLiteral("Czy chcesz usunąć zaznaczone faktury?");
    QString sFakturowanieWZ = QStringLiteral("Fakturowanie WZ");
    QString sWybKontrahBrColData = QStringLiteral("Data");
    QString sWybKontrahBrColNazwa = QStringLiteral("Nazwa");
    QString sWybKontrahBrColWar = QStringLiteral("Wartość");

    QString sdlgFakturWZKontrahCaption = QStringLiteral("Kontrahenci kredytowani");
    QString kslaGrid = QStringLiteral("Kontrahenci kredytowani");
    QString slbData = QStringLiteral("Zestaw dokumenty WZ wystawione do dnia");
    QString sacFakWszystkich = QStringLiteral("Fakturuj wszystkich");
    QString sacFakWybranych = QStringLiteral("Fakturuj wybranych");
    QString scbNieUwzgledniajGrup = QStringLiteral("Nie uwzględniaj grup");
    QString kNazwa = QStringLiteral("Nazwa");
    QString sWybKontrahBrColLogo = QStringLiteral("Logo");
    QString sWybKontrahBrColNIP = QStringLiteral("NIP");
    QString sWybKontrahBrColOstatnie = QStringLiteral("Ostatnie");
    QString sWybKontrahBrColMiejscowosc = QStringLiteral("Miejscowość");
    QString sWybKontrahBrColKod = QStringLiteral("Kod");
    QString sWybKontrahBrColAdres = QStringLiteral("Ulica");

    QString sdlgFakturWZDrukhCaption = QStringLiteral("Wydruk faktur zbiorczych");
    QString slInfo = QStringLiteral("Czy chcesz zatwierdzić i wydrukować zaznaczoną fakturę?");
    QString slInfoMulti = QStringLiteral("Czy chcesz zatwierdzić i wydrukować zaznaczone faktury?");
    QString sLOdb = QStringLiteral("Odbiorca dokumentu:");
    QString scbZestWZ = QStringLiteral("Drukuj zestawienie WZ do faktury");
    QString slDataWyst = QStringLiteral("Data wystawienia:");

    QString sInformacja = QStringLiteral("Informacja");
    QString sNiedozwoloneWZ = QStringLiteral("Faktura zawiera niedozwolone dokumenty WZ dla ograniczenia czasowego");
    QString sDataPozniejsza = QStringLiteral("Wskazana faktura zawiera dokumenty z datą późniejszą aniżeli data "
                                             "wystawienia faktury ! Wystawienie faktury niemożliwe !");

    void WczytajListe();
    void WczytajKontrah();
    void WczytajDruk();
};

// A row of quKontrahList.
struct TKontrahListWiersz
{
    qint32 ID = 0;
    QString NazwaSkr, NIP, Miejscowosc, KodPoczt, UlicaNumer, Logo;
    QDateTime DataFaktAjent;
};

// The customers with free delivery notes worth above 0, each once, by short
// name; 'szukaj' (bound) keeps those whose short name starts with it.
QList<TKontrahListWiersz> CzytajKontrahList(const TdmFakturWZ &modul, const QString &szukaj = QString());

class TfFakturWZDruk : public QDialog
{
    Q_OBJECT

public:
    TfFakturWZDruk(QWidget *parent, const TdmFakturWZ &modul, const Clock *zegar = nullptr);

    // More than one invoice: no recipient, the plural question.
    void UstawWiele(bool wiele);
    QDateTime DataWyst() const;
    QString OdbiorcaDokumentu() const;
    bool DrukujZestWZ() const;

    TTekstyFakturWZ Teksty;
    QLabel *lInfo = nullptr;
    QLabel *LOdb = nullptr;
    QLineEdit *edOdbiorca = nullptr;
    QLabel *lDataWyst = nullptr;
    QDateEdit *deDataWyst = nullptr;
    QCheckBox *cbZestWZ = nullptr;
    QPushButton *bOK = nullptr;
    QPushButton *bAnuluj = nullptr;

private:
    QDateTime m_dzis;
};

class TfFakturWzKontrah : public QDialog
{
    Q_OBJECT

public:
    TfFakturWzKontrah(QWidget *parent, TdmFakturWZ &modul, TRegAccess *global = nullptr, const Clock *zegar = nullptr);

    void Odswiez();
    const QList<TKontrahListWiersz> &Wiersze() const { return m_wiersze; }

    TTekstyFakturWZ Teksty;
    QLineEdit *eSzukaj = nullptr;
    QTableWidget *dbgKontrah = nullptr;
    QLabel *lbData = nullptr;
    QDateEdit *deData = nullptr;
    QCheckBox *cbNieUwzgledniajGrup = nullptr;
    QPushButton *bFakWszystkich = nullptr;
    QPushButton *bFakWybranych = nullptr;
    QPushButton *bZamknij = nullptr;

public slots:
    void acFakWszystkichExecute();
    void acFakWybranychExecute();

private:
    // How many invoices' kinds were made; 0 said to the user.
    int fakturuj(const QList<qint32> &kontrahenci);

    TdmFakturWZ &m_modul;
    QList<TKontrahListWiersz> m_wiersze;
};

class TfFakturWZLista : public QWidget
{
    Q_OBJECT

public:
    // The one window: created on the first call, the same one later.
    static TfFakturWZLista *Init(QWidget *parent, TFakturWZSrodowisko env = {});
    static TfFakturWZLista *Instancja();
    ~TfFakturWZLista() override;

    TdmFakturWZ &Modul() { return *m_modul; }
    void Odswiez(qint32 fakturaID = 0);
    // IDs of the selected invoices in the order they were selected.
    QList<qint32> Zaznaczone() const;
    qint32 Biezaca() const;

    // The modal dialogs (exec by default); tests answer them.
    std::function<int(TfFakturWzKontrah &)> WykonajKontrah;
    std::function<int(TfFakturWZDruk &)> WykonajDruk;
    TRegAccess *Rejestr = nullptr; // the global settings; the program's when null

    TTekstyFakturWZ Teksty;
    QLabel *laGrid = nullptr;
    QLabel *laPodpowiedz = nullptr;
    QComboBox *cbSortowanie = nullptr;
    QTableWidget *dbgFaktury = nullptr;
    QPushButton *bFakturujWZ = nullptr;
    QPushButton *bNowaFaktura = nullptr;
    QPushButton *bEdycjaFaktury = nullptr;
    QPushButton *bPodgladFaktury = nullptr;
    QPushButton *bUsunFakture = nullptr;
    QPushButton *bZestWZdoFaktury = nullptr; // hidden: F9 only
    QPushButton *bZatwierdzIWystaw = nullptr;
    QPushButton *bOdwroc = nullptr;
    QPushButton *bZamknij = nullptr;
    bool NieFiltruj = false;

public slots:
    void acZestawExecute();
    void acNowaFaktExecute();
    void acEdycjaExecute();
    void acPokazExecute();
    void acUsunExecute();
    void acDrukWZExecute();
    void acWystawExecute();
    void acOdwrocZaznaczenieExecute();

private:
    class Widok;
    TfFakturWZLista(QWidget *parent, TFakturWZSrodowisko env);
    QList<qint32> zaznaczoneDoAkcji();
    QString kolumnaSortowania() const;

    TFakturWZSrodowisko m_env;
    std::unique_ptr<TFakturWZWidok> m_widok;
    std::unique_ptr<TFakturWZDruk> m_druk;
    std::unique_ptr<TdmFakturWZ> m_modul;
    QList<qint32> m_kolejnosc; // selection order
};

// The editor window of the program's view (modal; true when closed with OK).
void UstawEdytorFakturWZ(std::function<bool(QWidget *parent, TdmFakturWZ &, bool podglad)> edytor);

// The module of the open list window, null without one (the editor and the dialogs use it).
TdmFakturWZ *dmFakturWZ();

void OtworzFakturowanieWZ(ActionCall &call);
void RegisterFakturowanieWZOpeners(ActionOpeners &openers);

} // namespace vask::invoicing
