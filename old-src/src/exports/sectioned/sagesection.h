#pragma once

// The sectioned accounting file: a tree of named sections holding key/value
// lines, written by one section module per dictionary or document kind into
// one shared line list. Modules write their lines without indentation; the
// driver indents and saves the list once at the end.
//
// Line forms: "name{" opens a section, "key =value" is a key line, "}" closes
// the innermost section. Values are never quoted or escaped, so a value must
// not carry a line break: every value written through Wartosc/Linia loses its
// control characters.

#include "core/util/currency.h"

#include <QDateTime>
#include <QHash>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include <initializer_list>
#include <vector>

namespace vask {
class TRegAccess;
}

namespace vask::exports::sectioned {

// How goods lines are written: one per goods item, or collected per group.
enum TZbiorczoPozTow { poztow = 0, grupy = 1 };

// What a section module works with: the station's database and the global
// settings (sections "Redu3", "Redu3\Dokumenty", "Redu3\Oddzial",
// "Redu3\Nadawca").
struct TSageSrodowisko
{
    QSqlDatabase db;
    TRegAccess *reg = nullptr;
};

inline const QString kRedu3 = QStringLiteral("Redu3");
inline const QString kDokumenty = QStringLiteral("Redu3\\Dokumenty");
inline const QString kOddzial = QStringLiteral("Redu3\\Oddzial");
inline const QString kNadawca = QStringLiteral("Redu3\\Nadawca");

// One setting as text: empty default, not upper-cased.
QString Ustawienie(TRegAccess &reg, const QString &sekcja, const QString &nazwa);
// The same, trimmed and with every blank removed (codes: types, series,
// characters, registers).
QString UstawienieKod(TRegAccess &reg, const QString &sekcja, const QString &nazwa);

// The value as a line may hold it: U+0000-U+001F and U+007F dropped.
QString Wartosc(const QString &tekst);
// Every blank removed.
QString BezSpacji(const QString &tekst);

// A number with 'miejsca' decimals (2, 4 or 6), "." always, "-" for
// negatives: -12.5 with 6 gives "-12.500000".
QString Liczba(Currency wartosc, int miejsca);
// "YYYY.MM.DD", "YYYY-MM-DD" and "YYYY".
QString DataKropki(const QDateTime &data);
QString DataMyslniki(const QDateTime &data);
QString Rok(const QDateTime &data);

// The leading decimal digits of a document number without leading zeros;
// "0" when none are left: 00123/A/7 gives 123, A12 and 000/A give 0.
QString NumerWSerii(const QString &numer);

// The name a document line is aggregated under. A line is collective when
// fuel lines are collected and it is fuel (kind 1), or goods lines are
// collected and it is not fuel: then trimmed group + " ZW " + trimmed unit
// for the exempt symbol 64, else group + " " + whole percent + " " + unit.
// Otherwise the trimmed goods name.
QString NazwaPozycji(TZbiorczoPozTow paliwa, TZbiorczoPozTow towary, int typPozTow, const QString &nazwaTowaru,
                     const QString &grupa, const QString &jednostka, int vatSymbol, int vatProcent);

// The VAT inside a gross amount at a whole percentage, rounded to grosze by
// the biased half-up rule, and the net that remains. Exact: 123.00 at 23 %
// gives 23.00 and 100.00.
struct TPodzialVAT
{
    Currency vat;
    Currency netto;
};
TPodzialVAT PodzialVAT(Currency brutto, int procent);

// The indentation pass over the whole list: every line trimmed, then two
// blanks per open level. A line opens a level when it ends with "{" and holds
// no "=", closes one when it is "}" alone; a brace inside a value (a goods
// name such as "Olej {5W30}") changes nothing.
QStringList Wciecia(const QStringList &linie);

// Base of every section module. The caller sets slList (and the module's own
// fields), calls Zapisz once and frees the module.
class TSageSection
{
public:
    explicit TSageSection(const TSageSrodowisko &env);
    virtual ~TSageSection();
    TSageSection(const TSageSection &) = delete;
    TSageSection &operator=(const TSageSection &) = delete;

    // Appends the module's sections to slList. Database and settings errors
    // pass out to the driver, which ends the run.
    virtual void Zapisz() = 0;

    QStringList *slList = nullptr; // the run's shared list, not owned
    QString SectionName;           // the opening line's name, where a module reads it

protected:
    // A literal line, as given.
    void Dodaj(const QString &linia);
    void Dodaj(const char *linia);
    // "key =" followed by the value, cleaned.
    void Linia(const char *klucz, const QString &wartosc);
    // Several literal lines.
    void Dodaj(std::initializer_list<const char *> linie);

    TSageSrodowisko m_env;
};

// An in-memory table of the rows a document section aggregates: rows kept in
// order of first appearance (Lp from 1), found by their keys, texts matched
// without regard to case, edited in place. Whole texts are kept.
template <class Row>
class TTabelaZbiorcza
{
public:
    // The row of these keys, appended (default-made) when new.
    Row &Wiersz(const QStringList &klucze, bool *nowy = nullptr)
    {
        QString k;
        for (const QString &c : klucze) {
            k += c.toCaseFolded();
            k += QChar(0x1F);
        }
        const auto it = m_indeks.constFind(k);
        if (nowy)
            *nowy = it == m_indeks.cend();
        if (it != m_indeks.cend())
            return m_wiersze[size_t(*it)];
        m_indeks.insert(k, qsizetype(m_wiersze.size()));
        m_wiersze.emplace_back();
        return m_wiersze.back();
    }
    // The line number of a row: its place of first appearance, from 1.
    int Lp(const Row &wiersz) const { return int(&wiersz - m_wiersze.data()) + 1; }
    const std::vector<Row> &Wiersze() const { return m_wiersze; }
    // The rows to change values in; their keys stay as they were found by.
    // A reference into the table is good only until the next row is added.
    std::vector<Row> &WierszeDoEdycji() { return m_wiersze; }
    bool Pusta() const { return m_wiersze.empty(); }
    void Wyczysc()
    {
        m_wiersze.clear();
        m_indeks.clear();
    }

private:
    std::vector<Row> m_wiersze;
    QHash<QString, qsizetype> m_indeks;
};

} // namespace vask::exports::sectioned
