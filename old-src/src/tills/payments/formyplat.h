#pragma once

// The dictionaries of payment forms (FORMPLAT) and payment terms (TERMPLAT)
// as their windows keep them. Failures answer false with the reason in Blad().

#include "db/records/odaformplat.h"

#include <QAbstractTableModel>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

namespace vask::db {
class SqlQuery;
class TOraDBManager;
}

namespace vask::cash {

// FORMPLAT.TYP.
namespace TypFormyPlat {
inline constexpr int Gotowka = 1;
inline constexpr int Kredyt = 2;
inline constexpr int Karta = 4;
inline constexpr int Czek = 8;
inline constexpr int Kradziez = 16; // listed, never offered by the editor
inline constexpr int Flota = 32;
inline constexpr int Bon = 64;
} // namespace TypFormyPlat

// FORMPLAT.TYPPAR flags.
namespace TypParFormyPlat {
inline constexpr int Paragony = 1;
inline constexpr int Faktury = 2;
inline constexpr int ObcaWaluta = 128;
inline constexpr int TylkoTerminal = 256; // the unattended self-service terminal only
} // namespace TypParFormyPlat

// A text by key of these windows' sections, 'def' without the texts.
QString TekstFormyPlat(const char *section, const char *key, const QString &def);

// The texts of the payment-forms list, from the texts by key (section
// "dlgformPl"; the defaults without them). Read once, when the list is made.
struct TFormyPlatTeksty
{
    QString Caption = QStringLiteral("Formy Płatności ");
    QString GridCaption = QStringLiteral("&Formy płatności ");
    QString Aktywny = QStringLiteral("Akt");
    QString Nazwa = QStringLiteral("Nazwa");
    QString TypPlatn = QStringLiteral("Typ płatności");
    QString DlaDok = QStringLiteral("Dla dok");
    QString Operator = QStringLiteral("Operator");
    QString Paragony = QStringLiteral("Tylko paragony");
    QString Faktury = QStringLiteral("Faktury  FV");
    QString Wszystko = QStringLiteral("Wszystkie dok.");
    QString Gotowka = QStringLiteral("Gotówka");
    QString Kredyt = QStringLiteral("Kredyt");
    QString Karta = QStringLiteral("Karta");
    QString Czek = QStringLiteral("Czek");
    QString Kradziez = QStringLiteral("Kradzież");
    QString Flota = QStringLiteral("Flota");
    QString Bon = QStringLiteral("Bon");
    QString TerminyPlatn = QStringLiteral("Terminy płatności");

    // With the texts by key where the program has them.
    static TFormyPlatTeksty Wczytaj();

    // The list's kind text; empty for a kind it does not know.
    QString Typ(int typ) const;
    // Bits 1 and 2 of TYPPAR: receipts only, invoices, all, or ".".
    QString Dokumenty(int typPar) const;
};

// One row of the payment-forms list.
struct TFormaPlatWiersz
{
    qint32 ID = 0;
    bool Aktywny = false;
    QString Nazwa;
    int Typ = 0;
    int TypPar = 0;
    QString Operator;
    bool Fiskalizowac = false;
    QString KodPlat;
};

// The payment forms through the record-access layer (table 64) and the list
// by a query of its own.
class TFormyPlat
{
public:
    TFormyPlat(db::TOraDBManager &dbManager, QSqlDatabase session);
    ~TFormyPlat();
    TFormyPlat(const TFormyPlat &) = delete;
    TFormyPlat &operator=(const TFormyPlat &) = delete;

    // Takes the shared accessor of table 64 for the module's life; Zwolnij
    // gives it back (also the destructor). The other calls take it as well
    // when it is not held.
    bool Otworz();
    void Zwolnij();
    bool Otwarty() const { return m_access != nullptr; }

    // Form 1 is the cash form: when there is no row 1 a cash form "Gotowka"
    // (active, TYP 1, TYPPAR 3) is inserted under the next key, once: a cash
    // form of that name there already is the one; a row 1 of
    // another kind becomes that cash form, its other columns kept. A row 1
    // of kind 1 is left as it is.
    bool ZapewnijFormeGotowkowa();

    // KeyNotFound from the record layer answers false with an empty Blad().
    bool Czytaj(qint32 id, db::TRecFormPlat *forma);
    // Inserts with the given ID (0: the next key); the stored ID is written back.
    bool Dodaj(db::TRecFormPlat *forma);
    bool Zapisz(const db::TRecFormPlat &forma);

    // Every form ordered by name.
    bool CzytajListe(QList<TFormaPlatWiersz> *rows);

    // What the editor lets through: a name and at least one flag.
    static bool FormaKompletna(const db::TRecFormPlat &forma);

    const QString &Blad() const { return m_blad; }

private:
    bool fail(const QString &text);
    db::TFormPlatDAccess *access();

    db::TOraDBManager &m_dbManager;
    QSqlDatabase m_session;
    db::TFormPlatDAccess *m_access = nullptr;
    QString m_blad;
};

// The payment terms in days. A term is the key of its row.
class TTerminyPlat
{
public:
    explicit TTerminyPlat(QSqlDatabase session);

    // Ascending.
    bool CzytajListe(QList<int> *terminy);
    // Inserts the term unless it is there; *dodany tells which.
    bool Dodaj(int termin, bool *dodany = nullptr);
    // The row of 'stary' becomes 'nowy', locked first (FOR UPDATE NOWAIT);
    // no test whether 'nowy' exists: the key refuses it. A row that is gone
    // answers false.
    bool Zmien(int stary, int nowy);
    // Locked first as Zmien; a row that is gone answers false.
    bool Usun(int termin);

    const QString &Blad() const { return m_blad; }

private:
    bool fail(const QString &text);
    bool zablokuj(db::SqlQuery &q, int termin);

    QSqlDatabase m_session;
    QString m_blad;
};

// The payment-forms list as its grid shows it: "Akt" ("*" for an active
// form), "Nazwa", "Typ płatności", "Dla dok", "Operator".
class TFormyPlatModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    explicit TFormyPlatModel(TFormyPlatTeksty teksty, QObject *parent = nullptr);

    void setRows(QList<TFormaPlatWiersz> rows);
    const QList<TFormaPlatWiersz> &rows() const { return m_rows; }
    // The row of the ID, -1 without one.
    int rowOf(qint32 id) const;

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    TFormyPlatTeksty m_teksty;
    QList<TFormaPlatWiersz> m_rows;
};

} // namespace vask::cash
