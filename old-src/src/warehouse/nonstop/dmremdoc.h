#pragma once

// The documents that close a non-stop stocktaking: a shortage issue (RN,
// "MN"/"I") and a surplus receipt (PN, "MP"/"I") of the differences between
// counted and expected quantities, linked to the stocktaking's header.

#include "core/log/stacktrace.h"
#include "core/util/currency.h"

#include <QDateTime>
#include <QSqlDatabase>
#include <QString>

#include <functional>
#include <memory>

namespace vask {
class Clock;
}

namespace vask::sales {
class TdmDokRozch;
}

namespace vask::purchases {
class TdmDokPrzych;
}

namespace vask::warehouse {

class TRem;

class ERemDoc : public Exception
{
public:
    explicit ERemDoc(const QString &text) : Exception(text), m_text(text) {}
    const QString &text() const { return m_text; }

private:
    QString m_text;
};

struct TRemDocSrodowisko
{
    // The issue engine and the receipt writer on the session; both are
    // required (the receipt writer has no default below the corrections).
    std::function<std::unique_ptr<sales::TdmDokRozch>(const QSqlDatabase &)> NowyDokRozch;
    std::function<std::unique_ptr<purchases::TdmDokPrzych>(const QSqlDatabase &)> NowyDokPrzych;
    std::function<qint32()> UzytkownikID; // the logged-in user (0 when empty)
    std::function<qint32()> KasaID;       // the till held now (empty: the cash desk's)
    const Clock *Zegar = nullptr;         // the system's when null
    // "Przetworzone towary: " and the count, every 100 items and at the end,
    // each time after the pending window messages were handled.
    std::function<void(const QString &)> UstawTytul;
};

// One difference as the pass reads it.
struct TRoznicaRem
{
    qint32 PozTowID = 0, VATID = 0, JednSprzedID = 0, TypPozTow = 0;
    Currency CenaSprzedazy;  // złoty, the newest batch still in stock (else the item's)
    Currency Roznica;        // counted - expected
    QString KodKreskowy;
    Currency SredniaCenaZak; // this stocktaking's positive counts, weighted by quantity
    Currency IloscNaMagazynie;
};

class TRemDoc
{
public:
    TRemDoc(const QSqlDatabase &session, TRemDocSrodowisko env);
    ~TRemDoc();

    // The differences of the stocktaking, one per counted item by ID.
    QList<TRoznicaRem> oqRoznice(qint32 NaglID);

    // Makes, saves and links both documents in one transaction (a savepoint
    // of the caller's); a document without lines is not made and its link
    // is 0. ERemDoc "Błąd zapisu dokumentów inwentaryzacyjnych." and the
    // cause on failure, with everything of the pass rolled back.
    void GenerujDokumentyRoznic(qint32 NaglID);

    // The approval: the stocktaking closed (so the documents' own moves are
    // not tracked by it) and its documents, all or nothing. After an ERemDoc
    // the stocktaking is still open.
    void ZatwierdzRemanent(TRem &rem, qint32 NaglID);

    qint32 RozchDokID() const { return m_rozchDokID; }
    qint32 PrzychDokID() const { return m_przychDokID; }

private:
    QDateTime teraz() const;
    void tytul(int ile);

    QSqlDatabase m_db;
    TRemDocSrodowisko m_env;
    std::unique_ptr<sales::TdmDokRozch> m_rozch;
    std::unique_ptr<purchases::TdmDokPrzych> m_przych;
    qint32 m_rozchDokID = 0;
    qint32 m_przychDokID = 0;
};

} // namespace vask::warehouse
