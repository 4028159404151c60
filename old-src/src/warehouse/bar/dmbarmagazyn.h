#pragma once

// Bar and shop sales taken off stock: plain goods from their lots oldest
// first, composite goods through their recipes from raw-material lots, a
// raw material sold by itself from its own lots, and returns put back as new
// lots. What the stock could not cover is gathered in the shortage list.

#include "core/util/currency.h"
#include "seams/warehouse/dmbarmagazyn.h"

#include <QDateTime>
#include <QList>
#include <QSqlDatabase>
#include <QString>

#include <functional>
#include <limits>
#include <memory>

namespace vask::db {
class SqlQuery;
}

namespace vask::warehouse {

// One row of the shortage list.
struct TBrakPozTow
{
    qint32 PozTowID = 0;
    qint32 JMSID = 0;
    QString Indeks;
    Currency PozTowIlosc;
    QString PozTowNazwa;
    QString JMNazwa;
};

// One line to be taken off (or, with a quantity not above 0, put back).
struct TPozycjaBar
{
    qint32 PTRID = 0;  // the sale line (POZTRSPRZ)
    qint32 PDRID = 0;  // the document line (POZDOKROZCH)
    QDateTime Data;
    qint32 PozTowID = 0;
    qint32 TypPozTow = 0;
    Currency Ilosc;
    qint32 JedSprzedID = 0;
    qint32 VATWartProc = 0; // hundredths of a percent
    qint32 VATSymbol = 0;
    qint32 VATID = 0;
    qint32 CS = 0;          // sale price, hundredths
    QString INDTOW;
    bool Korekta = false; // a line of a correcting document
};

// What the bulk issue shows while it runs and asks at its end; the forms
// fill it. Without one nothing is shown and shortages are refused, as if the
// shortage window were closed.
class IWidokRozchoduBar
{
public:
    virtual ~IWidokRozchoduBar() = default;
    // Shows the progress box with 'opis'.
    virtual void PokazPostep(const QString &opis) = 0;
    // 'procent' 0 to 100; lets the windows process their messages.
    virtual void UstawPostep(int procent) = 0;
    // Frees the box; nothing when none is shown.
    virtual void ZamknijPostep() = 0;
    // The shortage window over 'braki' (names filled, ordered by name),
    // modal; true when the user chose "Ignoruj braki".
    virtual bool PokazBraki(const QList<TBrakPozTow> &braki) = 0;
};

// Writes the shortage list to 'plik' anew, one line per row in its order:
// name | quantity (",0.0000") | unit. False when the file cannot be written.
bool ZapiszBrakiDoPliku(const QList<TBrakPozTow> &braki, const QString &plik);

class TdmBarMagazynImpl : public TdmBarMagazyn
{
public:
    // 'log' gets the module's log lines (none when empty); 'uzytkownikID'
    // gives the logged-in user for the receipts of returns.
    explicit TdmBarMagazynImpl(std::function<void(const QString &)> log = {},
                               std::function<qint32()> uzytkownikID = {});

    void SetSession(const QSqlDatabase &session) override { m_db = session; }
    qint32 ZdejmijZMagazynuNrTr(qint32 NrTrans) override;
    qint32 ZdejmijZMagazynuNDRID(qint32 NaglDokRozchID) override;
    qint32 ZdejmijZMagazynuZwrotParID(qint32 NaglDokRozchID) override;
    QList<qint32> vtBrakiPozTow() const override;
    bool RozchodNeeded(const QDateTime &aData) override;
    bool ZapiszBarStany() override;
    // Everything pending up to aData (WybierzDoRozchodu) in one transaction of
    // its own behind the progress box. Shortages: the warning, then the
    // shortage window decides between commit and rollback; the snapshot is
    // recorded after a commit. A failure rolls everything back, is written to
    // the operations log and shown; it is not passed on.
    void ZdejmijZMagazynuApp(const QDateTime &aData) override;
    // The view of the bulk issue (null: none).
    void SetWidok(std::shared_ptr<IWidokRozchoduBar> widok) { m_widok = std::move(widok); }
    // True when the raw-material lots hold every component of aIlosc of the
    // composite (also when its recipe has no raw material).
    bool CzyNaMagazynie(qint32 aPozTowId, Currency aIlosc);
    // True when aIlosc more can be sold besides the composites on the open
    // sale (SPRZ_POZYCJE); aIloscMag gets what can still be sold.
    bool CzyWystarczyZebySprzedac(qint32 aPozTowId, Currency &aIloscMag, Currency aIlosc);
    // The lines pending up to aData, in date order, as the bulk issue takes them.
    QList<TPozycjaBar> WybierzDoDaty(const QDateTime &aData);
    // The same lines kept in a table of the open transaction, not brought
    // over; how many there are.
    qsizetype WybierzDoRozchodu(const QDateTime &aData);
    // Takes WybierzDoRozchodu's lines off as RozchodujPozycje takes
    // WybierzDoDaty's, each whole run between returns in one call that reads
    // its lines where they are kept; only the returns (and, with a log, what
    // its lines say) come over.
    void RozchodujWybrane(const std::function<void(qsizetype)> &postep = {});

    const QList<TBrakPozTow> &Braki() const { return m_braki; }
    // What went wrong in the last failed call.
    const QString &Blad() const { return m_blad; }

    // Adds to the shortage list; a unit of 0 is the goods card's own.
    void DodajBrakPozTow(qint32 PozTowID, qint32 JMSID, const QString &Indeks, Currency Ilosc);
    void FillBrakiPozTow();
    // Takes one line off or puts it back, by its quantity and goods kind.
    void Rozchoduj(const TPozycjaBar &p);
    // Takes the lines off in their order, as Rozchoduj one after another
    // would: runs of up to 'pakiet' lines above 0 go to the database
    // together, each return by itself. By default a run goes whole: cut into
    // pieces, each piece locked and updated again the lots the one before
    // touched, which cost more than the whole issue. 'postep' hears how many
    // lines are done after each step.
    void RozchodujPozycje(const QList<TPozycjaBar> &pozycje, const std::function<void(qsizetype)> &postep = {},
                          qsizetype pakiet = std::numeric_limits<qsizetype>::max());

private:
    enum class Wybor { Dokument, Transakcja, Zwrot };
    qint32 wykonaj(Wybor wybor, qint32 id);
    QList<TPozycjaBar> wybierz(Wybor wybor, qint32 id);

    void ZdejmijTowarZMagazynu(const TPozycjaBar &p);
    void ZdejmijSurowceZMagazynu(const TPozycjaBar &p, bool zlozony);
    void PrzyjmijZwrotTowaru(const TPozycjaBar &p);
    void PrzyjmijZwrotSurowcow(const TPozycjaBar &p);
    Currency zdejmijSurowiec(qint32 pozMagID, qint32 surowiecID, Currency need);
    void log(const QString &text) const;
    bool PokazBraki();
    void rozchodujPakiet(const QList<TPozycjaBar> &pakiet);
    void logujPozycje(const TPozycjaBar &p, qint64 nr, qint64 razem) const;
    void odczytajWynikPakietu(db::SqlQuery &q, const std::function<const TPozycjaBar &(qint64)> &pozycja);

    QSqlDatabase m_db;
    std::function<void(const QString &)> m_log;
    std::function<qint32()> m_uzytkownikID;
    QList<TBrakPozTow> m_braki;
    QString m_blad;
    std::shared_ptr<IWidokRozchoduBar> m_widok;
};

} // namespace vask::warehouse
