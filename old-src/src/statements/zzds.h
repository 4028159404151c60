#pragma once

// The statement of sales documents: its options, the 27 sections it walks,
// and the data module with its sixteen queries and four look-ups. Each query
// is one fixed text whose optional conditions are named macros, switched per
// section; every value is bound.

#include "core/util/currency.h"

#include <QDateTime>
#include <QList>
#include <QSqlDatabase>
#include <QString>

#include <array>
#include <memory>
#include <optional>
#include <stdexcept>

namespace vask::db {
class SqlQuery;
}

namespace vask::statements {

// The options, filled by the dialog; the 27 pairs in record order.
struct TPSZZDS
{
    QDateTime aOdData{};
    QDateTime aDoData{};
    bool aAjent = false;
    bool aPaliwo = false;
    qint32 aKontrahID = 0;
    qint32 aKontrahGrupaID = 0;
    bool aKontrahGrupaWykluczenie = false;
    qint32 aUzytkownikID = 0;
    bool aFV = false, aFVS = false;
    bool aFVzPar = false, aFVzParS = false;
    bool aFVZb = false, aFVZbS = false;
    bool aFVZbWZGotowka = false, aFVZbWZGotowkaS = false;
    bool aFVKor = false, aFVKorS = false;
    bool aFVzParKor = false, aFVzParKorS = false;
    bool aFVZbKor = false, aFVZbKorS = false;
    bool aFVZbKorWZGotowka = false, aFVZbKorWZGotowkaS = false;
    bool aFVAnul = false, aFVAnulS = false;
    bool aFVParAnul = false, aFVParAnulS = false;
    bool aFVWZAnul = false, aFVWZAnulS = false;
    bool aFVWZGotowkaAnul = false, aFVWZGotowkaAnulS = false;
    bool aWZ = false, aWZS = false;
    bool aWZK = false, aWZKS = false;
    bool aWZGotowka = false, aWZGotowkaS = false;
    bool aWZKGotowka = false, aWZKGotowkaS = false;
    bool aRW = false, aRWS = false;
    bool aRWK = false, aRWKS = false;
    bool aPar = false, aParS = false;
    bool aParFar = false, aParFarS = false;
    bool aParAnul = false, aParAnulS = false;
    bool aParZwrot = false, aParZwrotS = false;
    bool aRN = false, aRNS = false;
    bool aRNPZ = false, aRNPZS = false;
    bool aWN = false, aWNS = false;
    bool aWNK = false, aWNKS = false;
    bool aMM = false, aMMS = false;
    qint32 aFormaPlID = 0;
    QString aKorektyID{};   // category ids joined by ","; empty: all
    bool aKoszt = false;
};

// Which documents a section's queries read.
enum class TRodzinaZZDS { Wydania, Korekty, Paragony, Zwroty };
// Bit 16777216 of the document's state: any, set, clear.
enum class TGotowkaZZDS { Dowolna, Gotowka, NieGotowka };
// The extraordinary-issue kind of sections 23 to 25.
enum class TRodzajRN { Brak, RN, RNPZ, MM };

inline constexpr qint32 kStanGotowka = 16777216;

struct TSekcjaZZDS
{
    int Nr;                       // 1..27, the order of the walk
    bool TPSZZDS::*Wlaczona;
    bool TPSZZDS::*Szczegoly;
    qint16 TypDok;
    qint16 DotyczyTypDok;         // as the section table gives it
    TGotowkaZZDS Gotowka;
    TRodzinaZZDS Rodzina;
    TRodzajRN RN;
    const char *KluczTytulu;
    const char *Tytul;            // UTF-8

    // The value bound to :DotyczyTypDok (sections 23 to 25 read 0).
    qint16 DotyczyTypDokZapytania() const { return RN == TRodzajRN::Brak ? DotyczyTypDok : 0; }
    bool Kategorie() const { return RN == TRodzajRN::RN || RN == TRodzajRN::RNPZ; }
};

const std::array<TSekcjaZZDS, 27> &SekcjeZZDS();

// The keyed texts of section "dmZZDS", read anew at each open.
struct TTekstyZZDS
{
    std::array<QString, 27> Tytuly;
    QString WszyscyKontrahenci;
    QString WszystkieFormyPlatnosci;
    QString NIP;
};
TTekstyZZDS WczytajTekstyZZDS();

// A refused option: the text names what was refused.
class ZZDSBladOpcji : public std::runtime_error
{
public:
    explicit ZZDSBladOpcji(const QString &tekst) : std::runtime_error(tekst.toStdString()), m_tekst(tekst) {}
    const QString &Tekst() const { return m_tekst; }

private:
    QString m_tekst;
};

// The category ids of aKorektyID: decimal numbers joined by ","; anything
// else raises ZZDSBladOpcji naming the value.
QList<qint32> IdKategorii(const QString &aKorektyID);

// A query text with named macros "&Name": each switched on (its text) or
// off (nothing). Switching a macro the text lacks raises std::logic_error.
class TZapytanieZMakrami
{
public:
    struct Makro
    {
        QString Nazwa;
        QString Tekst;
        bool Wlaczone = false;
    };
    TZapytanieZMakrami(QString nazwa, QString tekst, QList<Makro> makra);
    void Ustaw(const QString &makro, bool wlaczone);
    bool Ma(const QString &makro) const;
    void WylaczWszystkie();
    QString Sql() const;
    const QString &Nazwa() const { return m_nazwa; }

private:
    QString m_nazwa;
    QString m_tekst;
    QList<Makro> m_makra;
};

// Fragments shared by the statement's variants: the latest customer
// correction "NK", the payment term "T", the contractor columns (from NK,
// else the payer P, else the header's copy; or from P, else the header),
// the contractor filter through NK, and the cash-state and extraordinary
// issue macros of a family.
QString FragmentNKZZDS();
QString FragmentTZZDS();
QString KolumnyKontrahentaZZDS(const QString &nk, const QString &h);
QString KolumnyPlatnikaZZDS(const QString &h);
QString KontrahZKorektaZZDS();
QList<TZapytanieZMakrami::Makro> MakraSekcjiZZDS(TRodzinaZZDS r);
// Switches the macros both variants share for the section and options:
// contractor, payment form, user, cash state, RN kind, receipt kind; every
// other macro off.
void UstawMakraSekcjiZZDS(TZapytanieZMakrami &z, const TSekcjaZZDS &s, const TPSZZDS &o);
// A document line of a detail query: its number, marks ("A", then "KK" for
// a customer correction that moved the buyer, else "K"), buyer and dates.
struct TDokumentZZDS
{
    QString NrDok, Znaczniki, Nazwa, NIP, Adres;
    QDateTime Data, DataPl, DataSprzedazy;
};
TDokumentZZDS CzytajDokumentZZDS(db::SqlQuery &q);
// The key of a document's lines: its number followed by its transaction's.
QString KluczDokumentuZZDS(db::SqlQuery &q);
// Binds the period, the section and the filters the text names.
void WiazParametryZZDS(db::SqlQuery &q, const QString &sql, const TSekcjaZZDS &s, const TPSZZDS &o);

enum class TCelZZDS { Podsumowanie, Szczegoly, Paliwa, Rabaty };

class TdmZZDokSprz
{
public:
    explicit TdmZZDokSprz(const QSqlDatabase &db);
    ~TdmZZDokSprz();

    // The section's query of that purpose, prepared with the options and
    // opened. A refused category list raises ZZDSBladOpcji; a database error
    // DbException.
    db::SqlQuery &Otworz(TCelZZDS cel, const TSekcjaZZDS &s, const TPSZZDS &o);
    // The text and macros of a query as the last Otworz left them.
    const TZapytanieZMakrami &Zapytanie(TCelZZDS cel, TRodzinaZZDS r) const;

    // Look-ups; an empty text when nothing is found.
    struct TKontrah
    {
        QString Nazwa, NIP;
        bool Jest = false;
    };
    TKontrah Kontrah(qint32 id) const;
    QString Uzytkownik(qint32 id) const;
    QString KontrahGrupa(qint32 id) const;
    QStringList NazwyKategorii(const QString &aKorektyID) const;

    const QSqlDatabase &Baza() const { return m_db; }

private:
    QSqlDatabase m_db;
    // [purpose][family]
    std::array<std::array<std::unique_ptr<TZapytanieZMakrami>, 4>, 4> m_teksty;
    std::array<std::array<std::unique_ptr<db::SqlQuery>, 4>, 4> m_otwarte;
};

} // namespace vask::statements
