#pragma once

// A dBase III table written through shapelib: C, N and D fields, no memo,
// version byte 0x03, language driver 0xC8 (code page 1250). Numbers go in as
// text made from the exact value, never through a double; texts are cut to
// their width first, so that a refusal of shapelib is a real failure. The
// file is held under an exclusive flock while open; one of that name is
// replaced.

#include "core/util/currency.h"

#include <QDate>
#include <QString>

#include <memory>
#include <optional>
#include <variant>
#include <vector>

namespace vask::exports {

struct TPoleDbf
{
    const char *nazwa;
    char typ; // 'C', 'N' or 'D'
    int szerokosc;
    int dziesietne = 0;
};

// A value of a field: a text (C), an amount or a whole number (N; a text
// leaves it blank), a date (D; an invalid date leaves the field blank).
using TWartoscDbf = std::variant<QString, Currency, qint64, QDate>;

class TZapisDbf
{
public:
    // Raises std::runtime_error when the table cannot be made or locked.
    TZapisDbf(const QString &sciezka, std::vector<TPoleDbf> pola);
    ~TZapisDbf();
    TZapisDbf(const TZapisDbf &) = delete;
    TZapisDbf &operator=(const TZapisDbf &) = delete;

    // Appends one row, the values in the fields' order; raises
    // std::runtime_error when a value does not fit or shapelib refuses it.
    void Dodaj(const std::vector<TWartoscDbf> &wartosci);
    // Writes the header and releases the file.
    void Zamknij();
    QString Sciezka() const { return m_sciezka; }

    // A number written into an N field: right-aligned, 'dziesietne' decimals
    // (halves away from zero); none when it does not fit.
    static std::optional<QByteArray> TekstLiczby(Currency wartosc, int szerokosc, int dziesietne);

private:
    struct Uchwyt;
    std::unique_ptr<Uchwyt> m_h;
    QString m_sciezka;
    std::vector<TPoleDbf> m_pola;
    int m_wiersz = 0;
};

} // namespace vask::exports
