#pragma once

// A dBase table read whole, its texts as the bytes stored (the tables of the
// accounting packages keep their own code page), trailing blanks trimmed.

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

namespace vask::exports {

class TTabelaDbf
{
public:
    // The table at 'sciezka', deleted records left out; none, the reason in
    // 'blad', when it cannot be opened or is no dBase table.
    static std::optional<TTabelaDbf> Czytaj(const QString &sciezka, QString *blad = nullptr);

    int IleWierszy() const { return int(m_wiersze.size()); }
    // The column's index by its name (any case), -1 when the table lacks it.
    int Kolumna(const char *nazwa) const;
    // The value of a row and column; empty for a column of -1.
    QByteArray Wartosc(int wiersz, int kolumna) const;

private:
    QList<QByteArray> m_kolumny;
    QList<QList<QByteArray>> m_wiersze;
};

} // namespace vask::exports
