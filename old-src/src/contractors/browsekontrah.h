#pragma once

// The contractor file without its windows: the list with its filters, orders
// and search, the controller's operations on one contractor (through the
// replaceable contractor card) and the import of debtors.

#include "core/util/clock.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <functional>

namespace vask::contractors {

// Captions and messages of the contractor file, texts by key of section
// "dlgBrowseKontrah", with the Polish defaults until WczytajTekstyBrowseKontrah runs.
struct TTekstyBrowseKontrah
{
    QString LabKontrahenci = QStringLiteral("&Kontrahenci");
    QString RadioGrSort = QStringLiteral("&Wyszukiwanie");
    QString RadioGrSortNazwa = QStringLiteral("Nazwa");
    QString RadioGrSortNazwaSkr = QStringLiteral("Nazwa skrócona");
    QString RadioGrSortKodKresk = QStringLiteral("Kod kreskowy");
    QString RadioGrSortNIP = QStringLiteral("NIP");
    QString RadioGrSortMiejscowosc = QStringLiteral("Miejscowość");
    QString RadioGrSortLogo = QStringLiteral("Logo");
    QString RadioGrWyswietl = QStringLiteral("Wyświetl");
    QString RadioGrWyswietlAktywnych = QStringLiteral("Aktywnych");
    QString RadioGrWyswietlUsunietych = QStringLiteral("Usuniętych");
    QString RadioGrFiltr = QStringLiteral("Filtr");
    QString RadioGrFiltrOdbiorcow = QStringLiteral("&odbiorców");
    QString RadioGrFiltrDostawcow = QStringLiteral("&dostawców");
    QString RadioGrFiltrPlatnikow = QStringLiteral("pł&atników");
    QString RadioGrTypOdb = QStringLiteral("Typ &odbiorcy");
    QString RadioGrTypOdbWszyscy = QStringLiteral("Wszyscy");
    QString RadioGrTypOdbIndywidualni = QStringLiteral("Indywidualni");
    QString RadioGrTypOdbKredytowani = QStringLiteral("Kredytowani");
    QString RadioGrTypOdbTerminowi = QStringLiteral("Terminowi");
    QString ImportujNaleznosci = QStringLiteral("Importuj zaległe");
    QString BrColNazwa = QStringLiteral("Nazwa kontrahenta");
    QString BrColNazwaSkr = QStringLiteral("Nazwa skrócona");
    QString BrColNIP = QStringLiteral("NIP");
    QString BrColRegon = QStringLiteral("Regon");
    QString BrColKodKresk = QStringLiteral("Kod kreskowy");
    QString BrColMiejscowosc = QStringLiteral("Miejscowość");
    QString BrColLogo = QStringLiteral("Logo");
    QString BrakUprawnienia = QStringLiteral("Brak uprawnienia do wykonania tej czynności !");
};
const TTekstyBrowseKontrah &TekstyBrowseKontrah();
// Reads the section anew; without a texts manager the defaults hold.
void WczytajTekstyBrowseKontrah();

// The list's choices; the defaults are the browser's start.
struct TFiltrKontrah
{
    enum Sort { Nazwa, NazwaSkr, KodKresk, NIP, Miejscowosc, Logo };
    Sort Sortowanie = Nazwa;
    bool Usuniete = false; // the deleted view (Aktywny 0)
    bool Odbiorcy = true, Dostawcy = true, Platnicy = true;
    int TypOdb = 0;        // 0 all, 1 individual, 2 credit, 3 term, 4 "Flota"
    int Firma = 0;         // 0 "Wszyscy", else the kind's item (1 to 4)
    qint32 GrupaID = -1;   // -1 no group chosen
};

struct TKontrahWiersz
{
    qint32 ID = 0;
    qint64 CentralaID = 0;
    QString Nazwa, NazwaSkr, NIP, Regon, Miejscowosc, Logo, repNIP, KodKresk, NrRej;
    int TypOdbiorcy = 0;
    int Firma = 0;
};

class TBrowseKontrahLista
{
public:
    explicit TBrowseKontrahLista(QSqlDatabase db) : m_db(std::move(db)) {}

    // The statement for the choices and its bound values (for tests and the grid).
    static QString Sql(const TFiltrKontrah &f, QVariantMap *binds);
    // Reads the list; false, with the error shown, when it fails.
    bool Odswiez(const TFiltrKontrah &f);
    const QList<TKontrahWiersz> &Wiersze() const { return m_widok; }
    int Biezacy() const { return m_biezacy; }
    void SetBiezacy(int i) { m_biezacy = i; }
    qint32 KontrahID() const;
    bool Znajdz(qint32 id);
    // The search on the sort column: a filter, except in barcode order where
    // it only moves to the first match; in NIP order only digits count.
    void Szukaj(const QString &text);
    static QString KluczSzukania(const QString &text, TFiltrKontrah::Sort sort);
    // Moves to the owner of a card barcode; false when none is in the list.
    bool LocateKontrah(const QString &KontrahKodKresk);

private:
    QSqlDatabase m_db;
    TFiltrKontrah m_filtr;
    QList<TKontrahWiersz> m_wszystkie, m_widok;
    int m_biezacy = -1;
};

// The controller of the file: its mode and the five operations.
class TKontrahCtrl
{
public:
    enum Tryb { Przegladanie = 1, Nowy = 2, Edycja = 4, Pokaz = 8, Usuwanie = 16, Przywracanie = 32 };

    // 'terminal' is this workstation's number: a new contractor's card
    // barcodes wait under minus it until the contractor has its key.
    TKontrahCtrl(QSqlDatabase db, qint32 terminal, const Clock &clock = systemClock());

    Tryb Mode() const { return m_tryb; }
    qint32 EdytowanyID() const { return m_edytowany; }
    qint32 ScratchRecID() const { return -m_terminal; }
    // Station values the new record starts with.
    qint32 PlatnoscGotowka = 0;
    bool UstawDoEksportu = false;
    std::function<QString()> NadajLogo;

    // The ID of the saved contractor, or 0.
    qint32 NowyKontrah(const QString &szukaj, TFiltrKontrah::Sort sort);
    // Each answers whether anything was written.
    bool EdycjaKontrah(qint32 id);
    void PokazKontrah(qint32 id);
    bool UsunKontrah(qint32 id);
    bool PrzywrocKontrah(qint32 id);
    // A code of the barcode reader while the browser is active: in browsing,
    // moves 'lista' to the owner; while a contractor is being made or edited
    // it is added to that contractor's card barcodes.
    void KodKreskowy(const QString &kod, TBrowseKontrahLista *lista, bool duzeLitery = false);

    // The rights of the file (word 18): new and edit, delete and restore, and
    // those of a credit or term recipient.
    static bool MozeEdytowac(int typOdbiorcy);
    static bool MozeUsuwac(int typOdbiorcy);

private:
    bool ustawAktywny(qint32 id, int aktywny, const QString &pytanie);
    void stempel(qint32 id);
    int typOdbiorcy(qint32 id);

    QSqlDatabase m_db;
    qint32 m_terminal;
    const Clock &m_clock;
    Tryb m_tryb = Przegladanie;
    qint32 m_edytowany = 0;
};

// The import of debtors: every contractor gets Stan 1, and those whose NIP
// is a line of the file (hyphens and blanks ignored) Stan 8, in one
// transaction. A line is a NIP only when what remains is digits.
class TdmImpGot
{
public:
    explicit TdmImpGot(QSqlDatabase db) : m_db(std::move(db)) {}
    // False, with the error shown, when the file cannot be read or a write fails.
    bool Importuj(const QString &fileName);
    int Oznaczonych() const { return m_oznaczonych; }

private:
    QSqlDatabase m_db;
    int m_oznaczonych = 0;
};

} // namespace vask::contractors
