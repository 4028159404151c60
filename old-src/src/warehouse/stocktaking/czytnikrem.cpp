/*
 * Carries a stocktaking to and from the handheld reader: it writes upload.txt from the goods list
 * and merges counted lines into pozrem. Both ways of reading, download.txt and a chosen file, load
 * the barcode map with wczytajKody and then pass each line to scal, which updates or inserts one
 * row and collects unknown codes and goods of another group for the report. The chosen file is
 * merged inside a transaction with a savepoint per line and is logged, while download.txt is
 * merged line by line and then removed. TdmKomunikacja shares the file writer but picks goods by
 * assortment kind, without a stocktaking.
 */
#include "warehouse/stocktaking/czytnikrem.h"

#include "core/settings/regaccess.h"
#include "db/sql/sqlquery.h"
#include "db/sql/transaction.h"
#include "purchases/edelivery/czyt8300.h"

#include <QFile>
#include <QSaveFile>

#include <algorithm>

namespace vask::warehouse {

namespace {

QString Cz(const char *text)
{
    return QString::fromUtf8(text);
}

const QString kSekcja = QStringLiteral("Czytnik");

// The list comes by value, so sorting it leaves the caller's list in reading order.
QString posortowane(const QString &naglowek, QStringList lista)
{
    std::sort(lista.begin(), lista.end());
    return naglowek + QLatin1Char('\n') + lista.join(QLatin1Char('\n'));
}

// The answers of ZastapDodajPomin. The code tests for Dodaj and Zastap, so any other result leaves
// the row untouched.
enum TWybor { Dodaj = 1, Zastap = 2, Pomin = 3 };

} // namespace

// Settings outside 0..255 are pulled to the nearer end: -1 becomes 0 and 300 becomes 255. Column
// positions are summed from these widths, so a negative one must not get through.
TSzerokosciCzytnika SzerokosciCzytnika(const ReaderSettings &s)
{
    TSzerokosciCzytnika w;
    w.Nazwa = qBound(0, s.nameWidth, 255);
    w.EAN = qBound(0, s.eanWidth, 255);
    w.Cena = qBound(0, s.priceWidth, 255);
    w.Ilosc = qBound(0, s.quantityWidth, 255);
    return w;
}

// Fills in only values that do not exist yet, so a station's own settings survive repeated calls.
// The price width is the one written as an integer; the others are written as text.
void ZapiszDomyslneCzytnika(TRegAccess &stanowisko)
{
    const std::pair<const char *, const char *> teksty[] = {{"exe_do_wysylania_danych", "DLookup.exe"},
                                                            {"exe_do_pobierania_danych", "Data_Read.exe"},
                                                            {"Port", "1"},
                                                            {"DlugoscNazwy", "16"},
                                                            {"DlugoscEAN", "13"},
                                                            {"DlugoscIlosci", "5"},
                                                            {"Sciezka", "C:\\"}};
    for (const auto &[klucz, wartosc] : teksty)
        if (!stanowisko.ValueExists(kSekcja, Cz(klucz)))
            stanowisko.WriteString(kSekcja, Cz(klucz), Cz(wartosc));
    if (!stanowisko.ValueExists(kSekcja, Cz("DlugoscCeny")))
        stanowisko.WriteInteger(kSekcja, Cz("DlugoscCeny"), 5);
}

// The widths are taken from m_env because env has already been moved from. Members are initialised
// in the order of their declaration, so m_env must stay declared before m_w.
TCzytnikRemanentu::TCzytnikRemanentu(const QSqlDatabase &session, TWidokRemanentu &widok, TdmRemanent &dm,
                                     TImportSrodowisko env)
    : m_db(session), m_widok(widok), m_dm(dm), m_env(std::move(env)), m_w(SzerokosciCzytnika(m_env.Czytnik))
{
    if (m_env.FolderWymiany.isEmpty())
        m_env.FolderWymiany = purchases::TCzyt8300::FolderWymiany();
}

QString TCzytnikRemanentu::PlikWysylany() const
{
    // Folder and name are joined without a separator, so FolderWymiany must end with one.
    return m_env.FolderWymiany + Cz("upload.txt");
}

QString TCzytnikRemanentu::PlikOdbierany() const
{
    return m_env.FolderWymiany + Cz("download.txt");
}

// Shared gate for sending and receiving; it stops at the first failed check and shows only that
// message. An ID below 1 is treated as no stocktaking without asking the database, and only status
// 0 counts as open. The closed message comes from the caller, since it differs by direction.
bool TCzytnikRemanentu::wspolneSprawdzenie(qint32 NaglRemID, const QString &zamkniety)
{
    const std::optional<TNaglRem> n = NaglRemID < 1 ? std::nullopt : m_dm.Naglowek(NaglRemID);
    if (!n) {
        m_widok.Informacja(Cz("Najpierw należy stworzyć remanent!"));
        return false;
    }
    if (n->Status != 0) {
        m_widok.Informacja(zamkniety);
        return false;
    }
    if (m_env.Czytnik.folder.trimmed().isEmpty()) {
        m_widok.Informacja(Cz("Najpierw podaj ścieżkę!"));
        return false;
    }
    return true;
}

bool TCzytnikRemanentu::MoznaWyslac(qint32 NaglRemID)
{
    return wspolneSprawdzenie(NaglRemID, Cz("Nie można wysyłać danych dot. zamkniętego remanentu!"));
}

bool TCzytnikRemanentu::MoznaOdebrac(qint32 NaglRemID)
{
    return wspolneSprawdzenie(NaglRemID, Cz("Nie można pobieraæ danych do zamkniętego remanentu!"));
}

// Writes one line for each entry of lista and returns false with a text in blad, if given, when
// the folder or the file fails. The widths must be those later used to read the reader's lines.
bool ZapiszPlikDoCzytnika(const QSqlDatabase &db, const QList<TTowarKod> &lista, const TSzerokosciCzytnika &w,
                          const QString &folder, QString *blad)
{
    // Stock by article ID, so an article that comes up again in the list, as with several
    // barcodes, is summed in the database once.
    QHash<qint32, std::optional<Currency>> stany;
    QStringList linie;
    for (const TTowarKod &t : lista) {
        if (!stany.contains(t.ID)) {
            db::SqlQuery q(db, Cz("select count(*) as partie, coalesce(sum(ilosc), 0) as stan from pozmag"
                                  " where poztowid = :ID"));
            q.bind(Cz(":ID"), t.ID);
            q.run();
            q.next();
            // The batch count is asked for beside the sum because coalesce makes both cases 0: no
            // batches gives an empty quantity field, batches that add up to nothing give "0".
            stany.insert(t.ID, q.integer(Cz("partie")) > 0 ? std::optional<Currency>(q.currency(Cz("stan")))
                                                            : std::nullopt);
        }
        linie << LiniaDoCzytnika(w, t.Nazwa, t.EAN, IloscDoCzytnika(t.CenaSprzedazy), IloscDoCzytnika(stany[t.ID]));
    }
    // Only the default exchange folder is prepared here. Any other folder must already exist,
    // since QSaveFile creates no directories.
    if (folder == purchases::TCzyt8300::FolderWymiany() && !purchases::TCzyt8300::PrzygotujFolder(blad))
        return false;
    const QString plik = folder + Cz("upload.txt");
    // QSaveFile writes to a temporary file and puts it in place on commit, so a failed write
    // leaves an earlier upload.txt as it was. Without the commit no file would appear.
    QSaveFile f(plik);
    if (!f.open(QIODevice::WriteOnly) || f.write(PlikDoCzytnika(linie)) < 0 || !f.commit()) {
        if (blad)
            *blad = Cz("Nie udało się zapisać pliku ") + plik + Cz(": ") + f.errorString();
        return false;
    }
    return true;
}

bool TCzytnikRemanentu::PrzygotujPlikDoCzytnika(qint32 NaglRemID)
{
    const std::optional<TNaglRem> n = m_dm.Naglowek(NaglRemID);
    QString blad;
    // With no header the group is 0, the value that scal takes as no restriction to a group.
    if (!ZapiszPlikDoCzytnika(m_db, m_dm.TowaryIKody(n ? n->Grupa : 0), m_w, m_env.FolderWymiany, &blad)) {
        m_widok.Blad(blad);
        return false;
    }
    return true;
}

// The defaults are written here, before any method reads the reader settings, so a new station
// starts with usable widths.
TdmKomunikacja::TdmKomunikacja(const QSqlDatabase &session, TRegAccess &stanowisko, QString folderWymiany)
    : m_db(session), m_stanowisko(stanowisko),
      m_folder(folderWymiany.isEmpty() ? purchases::TCzyt8300::FolderWymiany() : std::move(folderWymiany))
{
    ZapiszDomyslneCzytnika(m_stanowisko);
}

bool TdmKomunikacja::PrzygotujPlikDoCzytnika(const QList<qint32> &rodzaje, QString *blad)
{
    // The settings are read again at each call, so changed widths apply to the next file without
    // making the object anew.
    return ZapiszPlikDoCzytnika(m_db, FiltrujRodzajeAsortymentu(m_db, rodzaje),
                                SzerokosciCzytnika(ReadReaderSettings(m_stanowisko)), m_folder, blad);
}

bool TdmKomunikacja::eksportDanych(const QString &folder, const QList<qint32> &rodzaje, PromptParent okno)
{
    QString blad;
    // The file must be written before the reader is started; on failure the transfer is not begun,
    // so an old file is not sent in its place.
    if (!PrzygotujPlikDoCzytnika(rodzaje, &blad)) {
        prompt().message(okno, Prompt::Critical, Cz("Błąd"), blad, Prompt::Ok);
        return false;
    }
    purchases::TCzyt8300 kolektor(ReadReaderSettings(m_stanowisko), okno);
    return kolektor.zapisDoCzytnika(folder);
}

// Prepares one run and must come before the first scal: it fills the map and empties the lists of
// unknown codes and removed goods left by the previous run. Keys are upper case, goods without a
// barcode are left out, and where two share a code the first in the list wins. Group 0 is asked
// for, so that scal can tell goods of another group from codes nobody knows.
void TCzytnikRemanentu::wczytajKody()
{
    m_kody.clear();
    for (const TTowarKod &t : m_dm.TowaryIKody(0))
        if (!t.EAN.isEmpty() && !m_kody.contains(t.EAN.toUpper()))
            m_kody.insert(t.EAN.toUpper(), t);
    m_nieznane.clear();
    m_usuniete.clear();
}

// Merges one read line into the stocktaking. True means the line is settled, which includes a row
// with an unknown code that the user chose to leave. False comes for goods of another group, for a
// known article whose row was left alone, and for a new row with an unknown code, which is stored
// all the same. Database errors are left to the caller, which decides whether the run goes on.
bool TCzytnikRemanentu::scal(qint32 NaglRemID, const TLiniaCzytnika &l, bool zPliku)
{
    const std::optional<TNaglRem> n = m_dm.Naglowek(NaglRemID);
    const qint32 grupa = n ? n->Grupa : 0;
    // A quantity that cannot be read counts as zero and the line is still merged; the file import
    // names such lines in its summary.
    const Currency przeczytano = LiczbaCzytnika(l.Ilosc).value_or(Currency());
    std::optional<Currency> cena;
    // An empty cena means that an existing price is not touched. A price text that is present but
    // unreadable becomes zero, which does overwrite it.
    if (m_env.CenyZKolektora && !l.Cena.isEmpty())
        cena = LiczbaCzytnika(l.Cena).value_or(Currency());
    const QDate dzis = m_dm.Teraz().date();
    auto ustawCene = [&](qint32 pozRemID) {
        if (!cena)
            return;
        db::SqlQuery u(m_db, Cz("update pozrem set cenajed = :CENA where pozremid = :ID"));
        u.bind(Cz(":CENA"), *cena);
        u.bind(Cz(":ID"), pozRemID);
        u.run();
    };
    const auto it = m_kody.constFind(l.EAN.toUpper());
    if (it != m_kody.constEnd()) {
        const TTowarKod &t = it.value();
        // A header group of 0 admits every article; otherwise goods of another group are only
        // noted for the report and no row is written.
        if (grupa != 0 && t.GrupaID != grupa) {
            m_usuniete << t.Nazwa;
            return false;
        }
        // The reader counts packs, the row holds units: 3 read with a pack of 12 gives 36. A pack
        // size of 0 or less counts as 1, so it cannot wipe out the count.
        const Currency policzono = przeczytano.multipliedBy(Currency::fromInt(std::max(1, t.OpakowanieIlosc)));
        const Currency stan = m_dm.StanEwidencyjny(t.ID);
        const int uzgodnione = stan == przeczytano ? 1 : 0;
        db::SqlQuery jest(m_db, Cz("select pozremid, iloscakt from pozrem where naglremid = :NAGL and poztowid = :TOW"));
        jest.bind(Cz(":NAGL"), NaglRemID);
        jest.bind(Cz(":TOW"), t.ID);
        jest.run();
        if (jest.next()) {
            const qint32 linia = qint32(jest.integer(Cz("pozremid")));
            // A row whose count is still null has nothing to lose, so it is filled without asking.
            const int wybor = jest.isNull(Cz("iloscakt"))
                                  ? Zastap
                                  : m_widok.ZastapDodajPomin(t.Nazwa + Cz(" już występuje w remanencie!\nCzy chcesz ")
                                                             + Cz("starą wartość zastąpić, dodać do nowej, czy też ją "
                                                                  "zostawić?"));
            if (wybor != Dodaj && wybor != Zastap)
                return false;
            // Adding from download.txt keeps the old reading date; replacing, or any merge from a
            // chosen file, sets today's. The :DATA parameter is bound under the same condition
            // that puts it in the statement, and the two must stay together.
            const bool zData = wybor == Zastap || zPliku;
            db::SqlQuery u(m_db, Cz("update pozrem set iloscakt = ")
                                     + (wybor == Dodaj ? Cz("coalesce(iloscakt, 0) + :ILOSC") : Cz(":ILOSC"))
                                     + Cz(", iloscewid = :EWID, uzgodnione = :UZG")
                                     + (zData ? Cz(", dataodczytu = :DATA") : QString()) + Cz(" where pozremid = :ID"));
            u.bind(Cz(":ILOSC"), policzono);
            u.bind(Cz(":EWID"), stan);
            u.bind(Cz(":UZG"), uzgodnione);
            if (zData)
                u.bind(Cz(":DATA"), dzis);
            u.bind(Cz(":ID"), linia);
            u.run();
            ustawCene(linia);
            return true;
        }
        Currency cenaJed;
        // For a chosen file a new row takes its price from the pozdokprzych row with the lowest
        // id: cenajed 10, ilosc 5 and iloscsprz 20 give 10 * 5 / 20 = 2.50. The case yields 0 for
        // a missing or zero divisor or price. For download.txt the price stays zero unless the
        // reader supplied one.
        if (zPliku) {
            db::SqlQuery c(m_db, Cz("select case when coalesce(cenajed, 0) = 0 or coalesce(iloscsprz, 0) = 0 then 0"
                                    " else round(cenajed * ilosc / iloscsprz, 2) end as cena"
                                    " from pozdokprzych where poztowid = :TOW order by id limit 1"));
            c.bind(Cz(":TOW"), t.ID);
            c.run();
            if (c.next())
                cenaJed = c.currency(Cz("cena"));
        }
        // A price from the reader goes before the one worked out from pozdokprzych.
        if (cena)
            cenaJed = *cena;
        db::SqlQuery w(m_db, Cz("insert into pozrem (pozremid, naglremid, poztowid, iloscewid, uzgodnione, ean, iloscakt,"
                                " dataodczytu, cenajed) values (0, :NAGL, :TOW, :EWID, :UZG, :EAN, :ILOSC, :DATA, :CENA)"));
        w.bind(Cz(":NAGL"), NaglRemID);
        w.bind(Cz(":TOW"), t.ID);
        w.bind(Cz(":EWID"), stan);
        w.bind(Cz(":UZG"), uzgodnione);
        w.bind(Cz(":EAN"), t.KodKresk.isEmpty() ? t.EAN : t.KodKresk);
        w.bind(Cz(":ILOSC"), policzono);
        w.bind(Cz(":DATA"), dzis);
        w.bind(Cz(":CENA"), cenaJed);
        w.run();
        return true;
    }
    // A code without an article is looked up among the rows already in this stocktaking, so
    // reading it again meets the row made the first time instead of adding another. Upper case on
    // both sides matches the way the map is searched.
    db::SqlQuery jest(m_db, Cz("select pozremid, iloscakt, dataodczytu from pozrem where naglremid = :NAGL"
                               " and upper(ean) = upper(:EAN) order by pozremid limit 1"));
    jest.bind(Cz(":NAGL"), NaglRemID);
    jest.bind(Cz(":EAN"), l.EAN);
    jest.run();
    if (jest.next()) {
        const qint32 linia = qint32(jest.integer(Cz("pozremid")));
        const int wybor = m_widok.ZastapDodajPomin(
            Cz("Towar o kodzie ") + l.EAN + Cz(" już występuje w remanencie!\nCzy chcesz ")
            + (zPliku ? Cz("starą ilość zastąpić, dodać do nowej, czy też ją zostawić?")
                      : Cz("starą wartość zastąpić, dodać do nowej, czy też ją zostawić?")));
        // Unlike the branch for known goods, leaving the row returns true here, so the import does
        // not list the line as faulty.
        if (wybor != Dodaj && wybor != Zastap)
            return true;
        // A count of another day is not added to: the code was read again.
        if (wybor == Dodaj && jest.value(Cz("dataodczytu")).toDate() != dzis)
            return true;
        db::SqlQuery u(m_db, Cz("update pozrem set iloscakt = ")
                                 + (wybor == Dodaj ? Cz("coalesce(iloscakt, 0) + :ILOSC") : Cz(":ILOSC"))
                                 + Cz(" where pozremid = :ID"));
        // The quantity goes in as read, since without an article there is no pack size to multiply
        // by. The reading date is not changed.
        u.bind(Cz(":ILOSC"), przeczytano);
        u.bind(Cz(":ID"), linia);
        u.run();
        ustawCene(linia);
        return true;
    }
    // The row is kept with article 0 and no book quantity, so the count is not lost and the code
    // can be found again by its ean.
    db::SqlQuery w(m_db, Cz("insert into pozrem (pozremid, naglremid, poztowid, iloscewid, uzgodnione, iloscakt,"
                            " dataodczytu, ean, cenajed) values (0, :NAGL, 0, 0, 0, :ILOSC, :DATA, :EAN, :CENA)"));
    w.bind(Cz(":NAGL"), NaglRemID);
    w.bind(Cz(":ILOSC"), przeczytano);
    w.bind(Cz(":DATA"), dzis);
    w.bind(Cz(":EAN"), l.EAN);
    w.bind(Cz(":CENA"), cena.value_or(Currency()));
    w.run();
    // False also puts the line among the faulty ones of a file import, so an unknown code shows up
    // there in two lists.
    m_nieznane << l.EAN;
    return false;
}

// Merges download.txt into the stocktaking; when the file is absent or cannot be opened it returns
// without a message. Lines go in with zPliku false, so a point in the price is dropped rather than
// read as a decimal comma.
void TCzytnikRemanentu::WczytajDaneZCzytnika(qint32 NaglRemID)
{
    QFile f(PlikOdbierany());
    if (!f.exists() || !f.open(QIODevice::ReadOnly))
        return;
    const QStringList linie = LinieZPliku(f.readAll());
    f.close();
    wczytajKody();
    for (const QString &tekst : linie) {
        const TLiniaCzytnika l = CzytajLinie(tekst, m_w, false);
        // Without a barcode there is nothing to match the line by, so blank lines and lines with
        // only a name are passed over without a report.
        if (l.Pola < 2 || l.EAN.isEmpty())
            continue;
        try {
            scal(NaglRemID, l, false);
        } catch (const std::exception &e) {
            m_widok.Blad(Cz("Nie udało się dodać produktów") + QLatin1Char('\n') + QString::fromUtf8(e.what()));
            break;
        }
    }
    f.remove();
    if (m_env.Podsumowanie && !m_nieznane.isEmpty())
        m_env.Podsumowanie(posortowane(Cz("Lista nieznanych kodów kreskowych:"), m_nieznane));
    if (m_env.Podsumowanie && !m_usuniete.isEmpty())
        m_env.Podsumowanie(posortowane(Cz("Produkty usunięte:"), m_usuniete));
    m_widok.Informacja(Cz("Dodawanie zakończone"));
}

// Imports a chosen file into an open stocktaking, testing the status itself before the file is
// opened. Errors in a line stop the loop but keep the earlier lines; errors of the transaction
// itself end in the outer catch, which reports them and leaves without a summary.
void TCzytnikRemanentu::OdbierzDaneZPliku(qint32 NaglRemID, const QString &plik)
{
    const std::optional<TNaglRem> n = m_dm.Naglowek(NaglRemID);
    if (!n || n->Status != 0) {
        m_widok.Informacja(Cz("Wybierz otwarty remanent!"));
        return;
    }
    QFile f(plik);
    if (!f.open(QIODevice::ReadOnly)) {
        m_widok.Blad(Cz("Nie udało się otworzyć pliku ") + plik + Cz(": ") + f.errorString());
        return;
    }
    const QStringList linie = LinieZPliku(f.readAll());
    f.close();
    wczytajKody();
    QStringList bledneIlosci, bledne;
    const QString wszystkie = QString::number(linie.size());
    try {
        db::Transaction tx = db::Transaction::begin(m_db);
        for (int i = 0; i < linie.size(); ++i) {
            const TLiniaCzytnika l = CzytajLinie(linie[i], m_w, true);
            // Built before the checks, so each list shows the same text, numbered from 1 as in the
            // file: index 0 is "#1".
            const QString wpis = QLatin1Char('#') + QString::number(i + 1) + Cz(": ") + l.Nazwa + Cz(", ") + l.EAN
                                 + Cz(", ") + l.Ilosc + Cz(", ") + l.Cena;
            if (l.Pola < 2 || l.EAN.isEmpty()) {
                bledne << wpis;
                continue;
            }
            // The line is noted but not skipped; scal goes on and stores it with a quantity of
            // zero.
            if (!LiczbaCzytnika(l.Ilosc))
                bledneIlosci << wpis;
            QString blad;
            {
                // A failing line is taken back to here; the lines before stay.
                db::Savepoint sp = db::Savepoint::begin(m_db);
                try {
                    if (!scal(NaglRemID, l, true))
                        bledne << wpis;
                    sp.release();
                } catch (const std::exception &e) {
                    blad = QString::fromUtf8(e.what());
                }
            }
            // isNull, not isEmpty: an exception with an empty message still sets a non-null text
            // and so still counts as a failure. The savepoint's block has ended by now, so the log
            // entry below does not fall under it.
            if (!blad.isNull()) {
                m_widok.Blad(Cz("Nie udało się dodać produktów") + QLatin1Char('\n') + blad);
                // The index i equals the number of lines handled before the failing one: a failure
                // on the third line logs 2.
                m_dm.Dziennik(NaglRemID, Cz("Operacja: Import z pliku przerwany"),
                              Cz("Przetworzono: ") + QString::number(i) + Cz(" / ") + wszystkie
                                  + Cz(" elementów z pliku ") + plik);
                break;
            }
        }
        tx.commitOrThrow();
    } catch (const std::exception &e) {
        m_widok.Blad(Cz("Nie udało się dodać produktów") + QLatin1Char('\n') + QString::fromUtf8(e.what()));
        return;
    }
    QStringList tekst = {Cz("Podsumowanie importu remanentu"), Cz("==============================")};
    // Adds a heading and its entries after an empty line, or nothing at all for an empty list.
    auto blok = [&tekst](const QString &naglowek, const QStringList &lista) {
        if (lista.isEmpty())
            return;
        tekst << QString() << naglowek << lista;
    };
    blok(Cz("Produkty z błędnymi ilościami, które zostały wyzerowane:"), bledneIlosci);
    // Copies are sorted, so the members keep the reading order. The faulty lines are not sorted,
    // because their numbers follow the file.
    QStringList nieznane = m_nieznane, usuniete = m_usuniete;
    std::sort(nieznane.begin(), nieznane.end());
    std::sort(usuniete.begin(), usuniete.end());
    blok(Cz("Lista nieznanych kodów kreskowych:"), nieznane);
    blok(Cz("Produkty usunięte:"), usuniete);
    blok(Cz("Produkty błędne:"), bledne);
    tekst << QString() << Cz("Przetworzono: ") + wszystkie + Cz(" / ") + wszystkie + Cz(" elementów")
          << Cz("Dodawanie zakończone");
    m_dm.Dziennik(NaglRemID, Cz("Operacja: Import z pliku"),
                  Cz("Przetworzono: ") + wszystkie + Cz(" / ") + wszystkie + Cz(" elementów z pliku ") + plik);
    if (m_env.Podsumowanie)
        m_env.Podsumowanie(tekst.join(QLatin1Char('\n')));
}

} // namespace vask::warehouse
