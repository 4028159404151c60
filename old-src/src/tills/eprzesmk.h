#pragma once

// A transfer of cash between two tills (a PRZESMK row, złoty with two
// decimals) with its foreign currency: paid out of the source till's
// currency stock and taken into the target till's. Printed as printout 200
// ("PrzesMK", built in, a template file of the station replaces it).

#include "tills/dmwalutaobca.h"
#include "core/util/currency.h"

#include <QDateTime>
#include <QSqlDatabase>
#include <QString>

#include <functional>
#include <memory>

namespace vask {
class Clock;
} // namespace vask

namespace vask::cash {

inline constexpr quint16 DokTypPrzesMK = 60;      // numbering kind and printed title
inline constexpr qint32 TypDokPrzesMK = 109;      // TypDokID of a transfer's currency rows
inline constexpr quint16 WydrukPrzesMK = 200;

// The texts of the printouts that the sales documents own (seller block,
// place of issue, document titles, amounts in words, user names); set by the
// module that has them. An empty one gives what is said at its line.
struct TTekstyWydrukow
{
    std::function<QString()> DaneAjenta;                         // ""; lines joined with "@"
    std::function<QString()> MiastoWystawienia;                  // ""
    std::function<QString(quint16 kind, const QDateTime &date)> TytulDokumentu; // the kind's title of the shared values
    std::function<QString(Currency value)> KwotaSlowniePLN;      // ""
    std::function<QString(qint32 userID)> NazwaUzytkownika;      // first name and surname from UZYTKOWNIK
};
TTekstyWydrukow &TekstyWydrukow();
// A user's "Imie Nazwisko" for a printout: through TekstyWydrukow() when
// it is filled, else from UZYTKOWNIK; empty for an unknown user.
QString NazwaUzytkownikaWydruku(const QSqlDatabase &db, qint32 userID);

class TePrzesMK
{
public:
    // A null session is the program's main session; without a factory the
    // transfer's currency rows are the database record's.
    explicit TePrzesMK(const QSqlDatabase &session = QSqlDatabase(), const TWalutaObcaFactory &waluta = {},
                       const Clock *clock = nullptr);
    ~TePrzesMK();
    TePrzesMK(const TePrzesMK &) = delete;
    TePrzesMK &operator=(const TePrzesMK &) = delete;

    qint32 ID = 0;
    QDateTime Data;
    QString NrDok;
    qint32 UzytkownikID = 0;
    qint32 KasaIDOd = 0;
    qint32 KasaIDDo = 0;
    Currency Kwota;

    // The transfer's currency positions (owned).
    TdmWalutaObca &Waluta() { return *m_waluta; }

    // The row of that id into the properties; false (properties kept) without one.
    bool GetByID(qint32 aID);
    // Numbers and stores a new transfer with its currency; inside the
    // caller's transaction nothing is committed. Errors raise after the
    // rollback of what it started.
    qint32 Insert();
    // Writes every property into the row of ID.
    void Update();
    // Printout 200 on the named printer (the report printer when empty).
    bool Drukuj(const QString &aDrukarka);
    // Printout 200 into 'plik' (a new temporary file when empty, given back)
    // in the named printer's page format; the engine's code, -2 without a
    // template printer.
    int DrukujDoPliku(QString &plik, const QString &aDrukarka);

    QSqlDatabase GetSession() const { return m_db; }
    void SetSession(const QSqlDatabase &session);

private:
    QSqlDatabase m_db;
    const Clock *m_clock = nullptr;
    std::unique_ptr<TdmWalutaObca> m_waluta;
};

// Registers printout 200 with the print engine (once).
void RegisterWydrukPrzesMK();

} // namespace vask::cash
