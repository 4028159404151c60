/*
 * Copies a dBase file into memory through shapelib, so the file is closed again by the time the
 * caller reads a value. Czytaj gathers the column names in upper case and the rows; Kolumna turns
 * a name into an index for Wartosc, which accepts its -1, so a missing column reads as empty.
 */
#include "exports/common/tabeladbf.h"

#include <QFile>

#include <shapefil.h>

namespace vask::exports {

std::optional<TTabelaDbf> TTabelaDbf::Czytaj(const QString &sciezka, QString *blad)
{
    auto nie = [&](const QString &dlaczego) -> std::optional<TTabelaDbf> {
        if (blad)
            *blad = dlaczego;
        return std::nullopt;
    };
    if (!QFile::exists(sciezka))
        return nie(QStringLiteral("Brak pliku ") + sciezka);
    const QByteArray nazwa = QFile::encodeName(sciezka);
    DBFHandle h = DBFOpen(nazwa.constData(), "rb");
    if (!h)
        return nie(QStringLiteral("To nie jest plik dBase: ") + sciezka);
    // Closes the table on every way out from here, the return for a damaged record included.
    struct Zamknij
    {
        DBFHandle h;
        ~Zamknij() { DBFClose(h); }
    } zamknij{h};
    TTabelaDbf t;
    const int pola = DBFGetFieldCount(h);
    QList<int> szerokosci;
    for (int i = 0; i < pola; ++i) {
        char n[XBASE_FLDNAME_LEN_READ + 1] = {};
        int szer = 0, dzies = 0;
        DBFGetFieldInfo(h, i, n, &szer, &dzies);
        t.m_kolumny << QByteArray(n).toUpper();
        szerokosci << szer;
    }
    const int ile = DBFGetRecordCount(h);
    for (int r = 0; r < ile; ++r) {
        if (DBFIsRecordDeleted(h, r))
            continue;
        // The raw record: shapelib's string reader trims leading blanks too.
        const char *rekord = DBFReadTuple(h, r);
        if (!rekord)
            return nie(QStringLiteral("Plik jest uszkodzony: ") + sciezka);
        QList<QByteArray> wiersz;
        for (int i = 0; i < pola; ++i) {
            // The bytes are copied because shapelib reuses its record buffer for the next one. The
            // width bounds the copy, as a field has no terminator.
            QByteArray w(rekord + h->panFieldOffset[i], szerokosci[i]);
            while (!w.isEmpty() && (w.endsWith(' ') || w.endsWith('\0')))
                w.chop(1);
            wiersz << w;
        }
        t.m_wiersze << wiersz;
    }
    return t;
}

int TTabelaDbf::Kolumna(const char *nazwa) const
{
    return int(m_kolumny.indexOf(QByteArray(nazwa).toUpper()));
}

QByteArray TTabelaDbf::Wartosc(int wiersz, int kolumna) const
{
    if (kolumna < 0 || wiersz < 0 || wiersz >= m_wiersze.size())
        return {};
    // value() gives an empty array for a column past the end.
    return m_wiersze[wiersz].value(kolumna);
}

} // namespace vask::exports
