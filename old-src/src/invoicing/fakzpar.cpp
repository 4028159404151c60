/*
 * Makes one invoice out of chosen fiscal receipts, from listing them to saving and printing.
 * Przygotuj has to run first: it reads the limits and starts an empty invoice in memory. Adding
 * and removing receipts then keeps three things in step: the receipt lines, the list of receipt
 * numbers and the invoice itself. WystawFV picks the contractor and calls Wystaw, which fills in
 * the header, lets the view edit it, checks the tax numbers, saves in one transaction and prints
 * after the commit. A receipt line counts as invoiced once its dokwtornyid holds the invoice's id.
 */
#include "invoicing/fakzpar.h"

#include "db/session/checktime4documents.h"
#include "contractors/kontrahentvalidation.h"
#include "contractors/kontrahvat.h"
#include "core/settings/configfile.h"
#include "core/settings/multilangman.h"
#include "core/settings/regaccess.h"
#include "core/settings/sessionprovider.h"
#include "core/settings/stationvalues.h"
#include "core/ui/numericeditlogic.h"
#include "core/util/strconv.h"
#include "core/util/uzytkownikdesc.h"
#include "db/session/mainodac.h"
#include "db/sql/dberror.h"
#include "db/sql/sqlquery.h"
#include "db/sql/transaction.h"
#include "db/storage/doknrgen.h"
#include "invoicing/dmrefdok.h"
#include "print/vorbenk.h"
#include "print/printers.h"
#include "sales/dmksef.h"
#include "sales/dokrozchdruk.h"
#include "sales/ksefswitches.h"
#include "sales/parfak.h"
#include "sales/zapnagltr.h"

#include <QSet>

#include <stdexcept>

namespace vask::invoicing {

namespace {

struct TTekst
{
    const char *key;
    const char *def;
};

const TTekst kFakZNPA[] = {
    {"sFakZParTxtCzyWystawic", "Czy na pewno chcesz wystawić wybrany dokument?"},
    {"sFakZParTxtBrakDanych", "Brak wystarczających danych aby wystawić dokument!"},
    {"sFakZParTxtBrakPozycji", "Dokument nie ma żadnych pozycji!"},
    {"sFakZParTxtDataNieprawidlowa",
     "ODMOWA WYSTAWIENIA DOKUMENTU !  SPRAWDŹ CZY DATA I CZAS W SYSTEMIE SĄ PRAWIDŁOWE !"},
    {"sFakZParTxtFakturaZJednegoParagonu", "Fakturę można wystawić tylko z jednego paragonu !!!"},
    {"sFakZParTxtParagonyZJednaFormaPlatnosci", "Wybrane paragony muszą zawierać takie same formy płatności !"},
    {"sFakZParTxtDataPrzekroczona",
     "Wybrany paragon nie może zostać przeniesiony na fakturę, ponieważ data jego wystawienia nie mieści się "
     "w dopuszczalnym limicie!"},
};

const TTekst kDlgFakZPar[] = {
    {"sFakZParCap", "Wystawienie faktury na podst. paragonów"},
    {"sFakZParLabKontrah", "Pokaż paragony dla kontrahenta"},
    {"sFakZParLabParagony", "&Paragony"},
    {"sFakZParLabPozycjeParagonow", "Pozycje paragonu"},
    {"sFakZParLabPozycjeWybParagonow", "P&ozycje wybranych paragonów"},
    {"sFakZParLabPozycjeDokWy", "Pozy&cje dokumentu wyjściowego"},
    {"sFakZParGroupBoxPokazParagony", "Pokaż paragony wystawione"},
    {"sFakZParBtnDodaj", "&Dodaj"},
    {"sFakZParBtnSzukajPar", "Szukaj paragonu"},
    {"sFakZParBtnWystawFV", "Wystaw &FV"},
    {"sFakZParBrColParNrTrans", "Numre trans."},
    {"sFakZParBrColParDataWyst", "Data wystawienia"},
    {"sFakZParBrColParWartosc", "Wartość"},
    {"sFakZParBrColParNrRej", "Nr rej pojazdu"},
    {"sFakZParBrColPozParLP", "LP"},
    {"sFakZParBrColPozParNazwa", "Nazwa artykułu"},
    {"sFakZParBrColPozParIlosc", "Ilość"},
    {"sFakZParBrColPozParWartosc", "Wartość"},
    {"sFakZParBrColWybPozParNrTrans", "Numer transakcji"},
    {"sFakZParBrColWybPozParData", "Data"},
    {"sFakZParBrColWybPozParNazwa", "Nazwa artykułu"},
    {"sFakZParBrColWybPozParIlosc", "Ilość"},
    {"sFakZParBrColWybPozParCena", "Cena jedn."},
    {"sFakZParBrColWybPozParNrRej", "Nr rej pojazdu"},
    {"sFakZParBrColPozFVNazwa", "Nazwa artykułu"},
    {"sFakZParBrColPozFVIlosc", "Ilość"},
    {"sFakZParBrColPozFVCena", "Cena jedn."},
    {"sFakZParBrColPozFVWartosc", "Wartość"},
};

// The size of the table is deduced from the argument, so both tables share this lookup. The
// built-in text serves as the default for the language manager and as the result when there is
// none; an unknown key gives an empty string.
template <std::size_t N>
QString tekst(const char *section, const TTekst (&tabela)[N], const char *key)
{
    for (const TTekst &t : tabela) {
        if (qstrcmp(t.key, key) != 0)
            continue;
        if (TMultiLangManager *m = MultiLangGlobal())
            return m->GetConstTxt(S(section), QString::fromLatin1(key), S(t.def));
        return S(t.def);
    }
    return QString();
}

const QString kDokumenty = QStringLiteral("Dokumenty");
const QString kSprzedaz = QStringLiteral("Sprzedaz");

// A receipt line covered by another document meanwhile.
class EParagonObjety : public std::runtime_error
{
public:
    // The text is kept as a QString beside what(), so that Wystaw can show it without converting
    // it back.
    explicit EParagonObjety(const QString &m) : std::runtime_error(m.toStdString()), tekst(m) {}
    QString tekst;
};

std::function<void(TFakturaZParagonow &)> &otworzOkno()
{
    // One hook for the whole program, created at its first use, so it can be set before any
    // invoice object exists.
    static std::function<void(TFakturaZParagonow &)> f;
    return f;
}

// Columns of the header the in-memory invoice does not own.
bool pominKolumne(const QString &c)
{
    return c == QLatin1String("id");
}

} // namespace

QString TekstFakZNPA(const char *key) { return tekst("cFakZNPA", kFakZNPA, key); }
QString TekstDlgFakZPar(const char *key) { return tekst("dlgFakZPar", kDlgFakZPar, key); }

// Lets numbers written in different ways be compared: "PL 123-456-78-90" and "1234567890" give the
// same digits. A text without digits gives an empty string.
QString CyfryNIP(const QString &nip)
{
    QString w;
    for (QChar c : nip)
        if (c.isDigit())
            w += c;
    return w;
}

QPair<QString, QString> PodzielNrRej(const QStringList &nrRej)
{
    QPair<QString, QString> w;
    const int n = int(nrRej.size());
    for (int i = 0; i < n; ++i) {
        // With an odd count the first half gets the extra one: for three numbers (3 - 1) / 2 is 1,
        // so places 0 and 1 go first and 2 second. Four are split two and two. Each number is
        // followed by a blank, the last one too.
        if (i <= (n - 1) / 2)
            w.first += nrRej.at(i) + QLatin1Char(' ');
        else
            w.second += nrRej.at(i) + QLatin1Char(' ');
    }
    return w;
}

namespace {

// The inner query folds the lines of a receipt into one row, with its earliest time and its value
// turned from hundredths into whole units. Lines already invoiced are filtered out before the sum,
// so a partly covered receipt is listed with the value of the rest. %1 is the number shown and %2
// the column searched; a contractor of 0 or an empty search switches that condition off.
const char kParagonySelect[] =
    "select %1 as numer, r.data, r.wart, h.nrrej, h.nip, h.nrparzewn, r.numer as numersys, "
    "       coalesce(h.kontrahid, 0) as kontrahid, coalesce(h.autoid, 0) as autoid "
    "  from (select t.numer, min(t.data) as data, "
    "               coalesce(sum(d.kwota), 0) / 100.0 as wart, max(d.nagltrid) as nagltrid "
    "          from poztrsprz t left join pozdokrozch d on d.poztransakcid = t.id "
    "         where t.typdok = 12 and coalesce(t.dokwtornyid, 0) = 0 "
    "           and t.data >= :od and t.data < :do "
    "         group by t.numer) r "
    "  left join nagltr h on h.nagltrid = r.nagltrid "
    " where (:kontrah = 0 or h.kontrahid = :kontrah) "
    "   and (coalesce(:szukaj, '') = '' or %2 like :wzorzec) ";

// The column name selects one of these fixed fragments and never enters the statement itself. Any
// other name sorts by date, newest first.
QString fragmentSortu(const QString &kolumna)
{
    if (kolumna == QLatin1String("NUMER"))
        return QStringLiteral("ORDER BY LPAD(NUMER,10) desc");
    if (kolumna == QLatin1String("WART"))
        return QStringLiteral("ORDER BY Wart");
    if (kolumna == QLatin1String("NRREJ"))
        return QStringLiteral("ORDER BY NrRej");
    if (kolumna == QLatin1String("NIP"))
        return QStringLiteral("ORDER BY NIP");
    return QStringLiteral("ORDER BY Data desc");
}

} // namespace

QList<TParagonFakZPar> CzytajParagony(const QSqlDatabase &db, const TFiltrParagonow &f)
{
    // The number shown and the number searched are chosen independently, so a list of fiscal
    // numbers can still be searched by the system number.
    const QString numer = f.NrParagonuFiskalnego ? QStringLiteral("coalesce(h.nrparagonu, '')")
                                                 : QStringLiteral("cast(r.numer as varchar)");
    const QString pole = f.SzukajZewnetrzny ? QStringLiteral("coalesce(h.nrparzewn, '')")
                                            : QStringLiteral("cast(r.numer as varchar)");
    db::SqlQuery q(db, QString::fromLatin1(kParagonySelect).arg(numer, pole) + fragmentSortu(f.Sortuj));
    q.bind(QStringLiteral(":od"), QDateTime(f.Od, QTime(0, 0)));
    // The end is the midnight after the last day and is compared with "less than", so the whole of
    // that day counts: up to 31 March means before 1 April, 00:00.
    q.bind(QStringLiteral(":do"), QDateTime(f.Do.addDays(1), QTime(0, 0)));
    q.bind(QStringLiteral(":kontrah"), f.KontrahID);
    q.bind(QStringLiteral(":szukaj"), f.Szukaj);
    QString wzorzec = f.Szukaj;
    // The backslash must be doubled first, otherwise those added for % and _ would be doubled as
    // well. A search for 5_1 becomes 5\_1 and, with the closing %, finds numbers that start with
    // exactly 5_1.
    wzorzec.replace(QLatin1Char('\\'), QLatin1String("\\\\")).replace(QLatin1Char('%'), QLatin1String("\\%"))
        .replace(QLatin1Char('_'), QLatin1String("\\_"));
    q.bind(QStringLiteral(":wzorzec"), QVariant(wzorzec + QLatin1Char('%')));
    q.run();
    QList<TParagonFakZPar> w;
    while (q.next()) {
        TParagonFakZPar p;
        p.NUMER = q.text(QStringLiteral("numer"));
        p.DATA = q.dateTime(QStringLiteral("data"));
        p.WART = q.currency(QStringLiteral("wart"));
        p.NRREJ = q.text(QStringLiteral("nrrej"));
        p.NIP = q.text(QStringLiteral("nip"));
        p.NRPARZEWN = q.text(QStringLiteral("nrparzewn"));
        // The system number, whatever NUMER shows. This is the one by which DodajParagon and
        // UsunParagon find a receipt.
        p.NUMERSYS = qint32(q.integer(QStringLiteral("numersys")));
        p.KONTRAHID = qint32(q.integer(QStringLiteral("kontrahid")));
        p.AUTOID = qint32(q.integer(QStringLiteral("autoid")));
        w << p;
    }
    return w;
}

QList<qint32> KontrahenciZParagonami(const QSqlDatabase &db, const QDate &od, const QDate &do_)
{
    // Uses the same conditions on receipts and dates as the receipt list, so a contractor returned
    // here has at least one receipt to show for the same period.
    db::SqlQuery q(db, QStringLiteral(
        "select distinct h.kontrahid from poztrsprz t join pozdokrozch d on d.poztransakcid = t.id "
        "  join nagltr h on h.nagltrid = d.nagltrid "
        " where t.typdok = 12 and coalesce(t.dokwtornyid, 0) = 0 and t.data >= :od and t.data < :do "
        "   and coalesce(h.kontrahid, 0) <> 0 order by 1"));
    q.bind(QStringLiteral(":od"), QDateTime(od, QTime(0, 0)));
    q.bind(QStringLiteral(":do"), QDateTime(do_.addDays(1), QTime(0, 0)));
    q.run();
    QList<qint32> w;
    while (q.next())
        w << qint32(q.integer(0));
    return w;
}

// Replaces the hook for the whole program. With an empty function Uruchom just prepares the
// invoice.
void TFakturaZParagonow::SetOtworzOkno(std::function<void(TFakturaZParagonow &)> otworz)
{
    otworzOkno() = std::move(otworz);
}

TFakturaZParagonow::TFakturaZParagonow(TFakZParSrodowisko srodowisko) : m_env(std::move(srodowisko))
{
    m_db = m_env.session.isValid() ? m_env.session
                                   : (db::dmMainODAC ? db::dmMainODAC->GetSession() : QSqlDatabase());
    m_global = m_env.global ? m_env.global : GlobalRegAccess();
    // With neither given nor program-wide settings, the object makes its own on the session and
    // points them at the global branch. From here on m_global is not null, and the methods below
    // use it without a test.
    if (!m_global) {
        m_ownGlobal = std::make_unique<TRegAccess>(std::make_shared<FixedSession>(m_db));
        m_ownGlobal->SetDefaultPath(QStringLiteral("\\GLOBAL"), false);
        m_global = m_ownGlobal.get();
    }
    m_clock = m_env.clock ? m_env.clock : &systemClock();
    // The VAT status check gets the same settings and clock as the invoice, unless the caller has
    // supplied others.
    if (!m_env.gus.global)
        m_env.gus.global = m_global;
    if (!m_env.gus.clock)
        m_env.gus.clock = m_clock;
}

TFakturaZParagonow::~TFakturaZParagonow() = default;

void TFakturaZParagonow::Przygotuj()
{
    TRegAccess &g = *m_global;
    if (!g.ValueExists(kDokumenty, QStringLiteral("DodajParagonKwotaMin")))
        g.WriteInteger(kDokumenty, QStringLiteral("DodajParagonKwotaMin"), 0);
    m_kwotaMin = g.ReadInteger(kDokumenty, QStringLiteral("DodajParagonKwotaMin"), 0);

    // The period is read before its default is written: the first run has no limit.
    const int poziom = g.SLevel;
    // The service level is raised for these two settings and put back below, because the settings
    // object is shared. Further settings of that level belong between the two lines.
    g.SetSerwisLevel();
    qint32 okres = 0;
    if (g.ValueExists(kSprzedaz, QStringLiteral("OkresParagonNaFakture")))
        okres = g.ReadInteger(kSprzedaz, QStringLiteral("OkresParagonNaFakture"), 0);
    else
        g.WriteInteger(kSprzedaz, QStringLiteral("OkresParagonNaFakture"), 7);
    if (g.ValueExists(kSprzedaz, QStringLiteral("JedenParagonNaFV")))
        m_jedenParagon = g.ReadBool(kSprzedaz, QStringLiteral("JedenParagonNaFV"), false);
    else
        g.WriteBool(kSprzedaz, QStringLiteral("JedenParagonNaFV"), false);
    g.SLevel = poziom;
    // The limit is the first day still allowed: with 7 days on the 15th, receipts from the 8th on
    // are accepted. An invalid date stands for no limit.
    m_najwczesniejsza = okres > 0 ? m_clock->now().date().addDays(-okres) : QDate();

    QString blad;
    if (!m_faktura.Nowy(m_db, &blad))
        throw std::runtime_error(blad.toStdString());
    m_faktura.Naglowek().setValue(QStringLiteral("typdok"), 1);
    m_linie.clear();
    m_paragony.clear();
    m_nipPierwszego.clear();
    // 0 means that no payment form is fixed yet, so the first receipt added decides it.
    m_formaPl = 0;
}

void TFakturaZParagonow::Uruchom()
{
    // The window works on the prepared state, so this has to precede the hook.
    Przygotuj();
    if (otworzOkno())
        otworzOkno()(*this);
}

void TFakturaZParagonow::Done()
{
    m_linie.clear();
    m_widok = nullptr;
    TControlObj::Done();
}

QList<TLiniaParagonuFV> TFakturaZParagonow::czytajLinie(qint32 numer) const
{
    // The price comes from the document position and falls back to that of the transaction. A
    // fiscal number is converted when it consists of one to nine digits, which always fit a 32-bit
    // integer; anything else gives 0. Lines already invoiced are read too, and zapisz is where
    // they are turned away.
    db::SqlQuery q(m_db, QStringLiteral(
        "select t.id, t.numer, t.data, t.poztowid, w.nazwa, coalesce(w.typpoztow, 0) as typpoztow, t.ilosc, "
        "       coalesce(d.cenajed, t.cenajedn, 0) as cena, coalesce(t.formapl, 0) as formapl, "
        "       coalesce(d.nagltrid, 0) as nagltrid, coalesce(h.kontrahid, 0) as kontrahid, h.nrrej, h.nip, "
        "       case when h.nrparagonu ~ '^[0-9]{1,9}$' then cast(h.nrparagonu as integer) else 0 end nrparagonu "
        "  from poztrsprz t left join poztow w on w.id = t.poztowid "
        "  left join pozdokrozch d on d.poztransakcid = t.id "
        "  left join nagltr h on h.nagltrid = d.nagltrid "
        " where t.numer = :nr and t.typdok = 12 order by t.id"));
    q.bind(QStringLiteral(":nr"), numer);
    q.run();
    QList<TLiniaParagonuFV> w;
    while (q.next()) {
        TLiniaParagonuFV l;
        l.ID = qint32(q.integer(QStringLiteral("id")));
        l.Numer = qint32(q.integer(QStringLiteral("numer")));
        l.Data = q.dateTime(QStringLiteral("data"));
        l.PozTowID = qint32(q.integer(QStringLiteral("poztowid")));
        l.Nazwa = q.text(QStringLiteral("nazwa"));
        l.TypPozTow = qint32(q.integer(QStringLiteral("typpoztow")));
        l.Ilosc = q.currency(QStringLiteral("ilosc"));
        l.CenaJedn = q.integer(QStringLiteral("cena"));
        l.FormaPl = qint32(q.integer(QStringLiteral("formapl")));
        l.NaglTrID = qint32(q.integer(QStringLiteral("nagltrid")));
        l.KontrahID = qint32(q.integer(QStringLiteral("kontrahid")));
        l.NrRej = q.text(QStringLiteral("nrrej"));
        l.NIP = q.text(QStringLiteral("nip"));
        l.NrParagonu = qint32(q.integer(QStringLiteral("nrparagonu")));
        w << l;
    }
    return w;
}

int TFakturaZParagonow::czyVATCzynny(const QString &nip)
{
    contractors::TKontrahVAT k(m_db, m_env.gus);
    return k.CzyKontrahVATCzynny(nip);
}

bool TFakturaZParagonow::regulaKwoty(Currency kwota)
{
    // The amount has to exceed the limit: with 100 a receipt of exactly 100,00 is refused and one
    // of 100,01 passes. Without a view the refusal is silent.
    const Currency min = Currency::fromInt(m_kwotaMin);
    if (kwota > min)
        return true;
    if (m_widok)
        m_widok->Informacja(QStringLiteral("Dla czynnego podatnika VAT można wystawić fakturę tylko z paragonu "
                                           "powyżej %1 zł!")
                                .arg(numtext::formatCurrency(min, QStringLiteral(",0.00"))));
    return false;
}

bool TFakturaZParagonow::regulaNIP(qint32 numer, Currency kwota)
{
    contractors::TKontrahVAT k(m_db, m_env.gus);
    const QString nip = CyfryNIP(k.GetNIPForNrTr(numer));
    // The first receipt sets the tax number for the rest. One without a number gives an empty
    // string and so goes together just with others that have none.
    if (!m_paragony.isEmpty() && CyfryNIP(m_nipPierwszego) != nip) {
        if (m_widok)
            m_widok->Informacja(QStringLiteral("Wybrane paragony muszą mieć taki sam NIP!"));
        return false;
    }
    const int odp = k.CzyKontrahVATCzynny(nip);
    // 1 is an active VAT payer, and a negative answer means the status could not be found out. In
    // that case a number with a valid checksum is treated as active, so the amount rule applies to
    // it as well.
    if (odp == 1 || (odp < 0 && contractors::SprawdzSumeKontrolnaNIP(nip)))
        return regulaKwoty(kwota);
    return true;
}

// All refusals come before the first change, so a receipt that is turned down leaves the lines,
// the list and the invoice as they were.
bool TFakturaZParagonow::DodajParagon(qint32 numer, Currency kwota)
{
    auto info = [this](const char *key) {
        if (m_widok)
            m_widok->Informacja(TekstFakZNPA(key));
    };
    if (m_jedenParagon && !m_paragony.isEmpty()) {
        info("sFakZParTxtFakturaZJednegoParagonu");
        return false;
    }
    const QList<TLiniaParagonuFV> linie = czytajLinie(numer);
    // An unknown number is refused without a message.
    if (linie.isEmpty())
        return false;
    const bool rozneFormy = m_global->ReadBool(kDokumenty, QStringLiteral("FakturaZParagonuRozneFormyPlatnosci"), false);
    // The first line stands for the whole receipt, here and for the date below.
    if (!rozneFormy && m_formaPl != 0 && linie.first().FormaPl != m_formaPl) {
        info("sFakZParTxtParagonyZJednaFormaPlatnosci");
        return false;
    }
    if (!regulaNIP(numer, kwota))
        return false;
    if (m_najwczesniejsza.isValid() && linie.first().Data.date() < m_najwczesniejsza) {
        info("sFakZParTxtDataPrzekroczona");
        return false;
    }
    // A receipt that is already chosen is recognised by the ids of its lines and refused without a
    // message, so no line can enter the invoice twice.
    for (const TLiniaParagonuFV &l : linie)
        for (const TLiniaParagonuFV &m : std::as_const(m_linie))
            if (m.ID == l.ID)
                return false;
    // Has to be read before the number joins m_paragony below.
    const bool pierwszy = m_paragony.isEmpty();
    m_linie.append(linie);
    // Sorted by receipt and line, so the result does not depend on the order of choosing. WystawFV
    // takes the contractor and the registration numbers in this order.
    std::sort(m_linie.begin(), m_linie.end(), [](const TLiniaParagonuFV &a, const TLiniaParagonuFV &b) {
        return a.Numer != b.Numer ? a.Numer < b.Numer : a.ID < b.ID;
    });
    m_formaPl = linie.first().FormaPl;
    sales::DodajParagonDoFaktury(m_faktura, numer);
    m_paragony << numer;
    // Kept as it was read; regulaNIP strips it to digits when comparing.
    if (pierwszy)
        m_nipPierwszego = contractors::TKontrahVAT(m_db, m_env.gus).GetNIPForNrTr(numer);
    if (m_widok)
        m_widok->Odswiez();
    return true;
}

void TFakturaZParagonow::UsunParagon(qint32 numer)
{
    m_linie.erase(std::remove_if(m_linie.begin(), m_linie.end(),
                                 [numer](const TLiniaParagonuFV &l) { return l.Numer == numer; }),
                  m_linie.end());
    sales::UsunParagonZFaktury(m_faktura, numer);
    m_paragony.removeAll(numer);
    // As long as a receipt is left the number stays valid, even if the first one was removed,
    // because the others passed the test for the same digits.
    if (m_paragony.isEmpty())
        m_nipPierwszego.clear();
    m_formaPl = 0;
    if (m_widok)
        m_widok->Odswiez();
}

bool TFakturaZParagonow::WystawFV(qint32 kontrahWybrany)
{
    QStringList nrRej;
    // A contractor chosen by the user wins. With 0 the first line that has one decides, in order
    // of receipt number.
    qint32 kontrah = kontrahWybrany;
    for (const TLiniaParagonuFV &l : std::as_const(m_linie)) {
        const QString r = l.NrRej.trimmed();
        // Each registration number is taken once, trimmed, in the order of first appearance.
        if (!r.isEmpty() && !nrRej.contains(r))
            nrRej << r;
        if (kontrah == 0 && l.KontrahID != 0)
            kontrah = l.KontrahID;
    }
    const qint32 id = Wystaw(1, kontrah, nrRej);
    if (id != 0 && m_widok) {
        // The window closes: its number is the one trace the user is left.
        db::SqlQuery q(m_db, QStringLiteral("select nrdok from nagldokrozch where id = :id"));
        q.bind(QStringLiteral(":id"), id);
        // The invoice is already saved here, so a number that cannot be read costs no more than
        // the message.
        if (q.exec() && q.next())
            m_widok->Informacja(
                QStringLiteral("Wystawiono fakturę nr %1.").arg(q.text(QStringLiteral("nrdok")).trimmed()));
        m_widok->Zamknij();
    }
    return id != 0;
}

void TFakturaZParagonow::wypelnijNaglowek(int typ, qint32 kontrahID, const QStringList &nrRej)
{
    sales::TDokRekord &h = m_faktura.Naglowek();
    // 0 is a valid user for the caller to pass; a negative value means the one logged in.
    const qint32 uzytk = m_env.uzytkownikID >= 0 ? m_env.uzytkownikID : UzytkownikDesc().ID;
    QDateTime sprzedaz;
    // The sale date is that of the latest line: receipts of 3 and 5 May give 5 May.
    for (const TLiniaParagonuFV &l : std::as_const(m_linie))
        if (!sprzedaz.isValid() || l.Data > sprzedaz)
            sprzedaz = l.Data;
    const QDateTime teraz = m_clock->now();
    h.setValue(QStringLiteral("typdok"), typ);
    h.setValue(QStringLiteral("uzytkownikid"), uzytk);
    h.setValue(QStringLiteral("dotyczytypdok"), 12);
    // No single document is named, since the invoice may cover several receipts. The link is kept
    // on the receipt lines instead.
    h.setValue(QStringLiteral("dotyczydokid"), 0);
    h.setValue(QStringLiteral("datasprzedazy"), sprzedaz);
    h.setValue(QStringLiteral("standokumentu"), 16);
    h.setValue(QStringLiteral("data"), teraz);
    h.setValue(QStringLiteral("ksef"), sales::StanKSEFNowegoDokumentu(m_global, *m_clock));
    h.setValue(QStringLiteral("kontrahid"), kontrahID);

    // Fills either the buyer's or the payer's columns from one contractor record and returns the
    // id of that record's payer. When the record is not found, the texts become empty, the country
    // PL, the flags 0 and the result 0.
    auto wypelnij = [&](qint32 id, bool platnik) {
        db::SqlQuery k(m_db, QStringLiteral("select * from kontrahent where id = :id"));
        k.bind(QStringLiteral(":id"), id);
        k.run();
        const bool jest = k.next();
        auto t = [&](const char *c) { return jest ? k.text(QLatin1String(c)) : QString(); };
        const qint64 opcje = jest ? k.integer(QStringLiteral("opcje")) : 0;
        const QString p = platnik ? QStringLiteral("platnik") : QString();
        // Name and country have a prefix of their own for the buyer, while the address columns
        // have none, hence the separate choice of names.
        h.setValue(platnik ? QStringLiteral("platniknazwa") : QStringLiteral("kontrahnazwa"), t("nazwa"));
        h.setValue(p + QStringLiteral("miejscowosc"), t("miejscowosc"));
        h.setValue(p + QStringLiteral("ulicanumer"), t("ulicanumer"));
        h.setValue(p + QStringLiteral("kodpoczt"), t("kodpoczt"));
        h.setValue(p + QStringLiteral("nip"), t("nip"));
        h.setValue(p + QStringLiteral("poczta"), t("poczta"));
        if (!platnik)
            h.setValue(QStringLiteral("regon"), t("regon"));
        else
            h.setValue(QStringLiteral("platnikregon"), t("regon"));
        const QString kraj = jest && !t("kodkraju").isEmpty() ? t("kodkraju") : QStringLiteral("PL");
        h.setValue(platnik ? QStringLiteral("platnikkodkraju") : QStringLiteral("kontrahkodkraju"), kraj);
        // One bit of opcje each, turned into 0 or 1.
        h.setValue(platnik ? QStringLiteral("platniktp") : QStringLiteral("kontrahtp"), (opcje & 2048) ? 1 : 0);
        h.setValue(platnik ? QStringLiteral("platnikjst") : QStringLiteral("kontrahjst"), (opcje & 2097152) ? 1 : 0);
        return jest ? qint32(k.integer(QStringLiteral("platnikid"))) : 0;
    };
    // Without a contractor these columns are left alone for the user to fill in. The payer is
    // followed one step: a payer of the payer is not looked up.
    if (kontrahID > 0) {
        const qint32 platnik = wypelnij(kontrahID, false);
        h.setValue(QStringLiteral("platnikid"), platnik);
        if (platnik > 0)
            wypelnij(platnik, true);
    }
    // The header column has room for one number, cut to 18 characters. The full list goes into the
    // two information lines.
    h.setValue(QStringLiteral("numerrej"), nrRej.isEmpty() ? QString() : nrRej.first().left(18));
    const auto linie = PodzielNrRej(nrRej);
    m_faktura.Info1 = linie.first;
    m_faktura.Info2 = linie.second;
    sales::PrzeliczSumyFaktury(m_faktura);
}

// Returns the id of the saved invoice, or 0 when a check or the user stops it, in which case
// nothing has been stored. Errors other than a receipt covered meanwhile pass on as exceptions.
qint32 TFakturaZParagonow::Wystaw(int typ, qint32 kontrahID, const QStringList &nrRej)
{
    auto info = [this](const QString &t) {
        if (m_widok)
            m_widok->Informacja(t);
    };
    if (m_faktura.Pozycje().isEmpty()) {
        info(TekstFakZNPA("sFakZParTxtBrakPozycji"));
        return 0;
    }
    const QDateTime teraz = m_clock->now();
    // A check given by the caller replaces the standard one entirely.
    const bool czasOK = m_env.sprawdzCzas ? m_env.sprawdzCzas(teraz) : CheckTime4Documents(teraz, m_db, m_global);
    if (!czasOK) {
        info(TekstFakZNPA("sFakZParTxtDataNieprawidlowa"));
        return 0;
    }
    wypelnijNaglowek(typ, kontrahID, nrRej);
    // A reference into the invoice, so what the view changes during editing is what the checks
    // below see.
    sales::TDokRekord &h = m_faktura.Naglowek();

    TOpcjeEdycjiFakZPar opcje;
    const bool zBazy = m_global->ReadBool(kDokumenty, QStringLiteral("FakZParKontZBazy"), false);
    const bool bezEdycji = m_global->ReadBool(kDokumenty, QStringLiteral("FakZParKontBezEdycji"), false);
    opcje.UkryjWyborKontrah = zBazy || bezEdycji;
    // The contractor is locked just when there is one. With editing switched off and no contractor
    // found, the user can still type the data in.
    opcje.BlokujKontrahenta = bezEdycji && kontrahID != 0;
    for (;;) {
        // Without a view nothing can be issued. This also guarantees a view for the question
        // further down, which is asked without a test.
        if (!m_widok || !m_widok->EdytujFakture(m_faktura, opcje))
            return 0;
        const bool nazwa = !h.text(QStringLiteral("kontrahnazwa")).trimmed().isEmpty();
        const bool miasto = !h.text(QStringLiteral("miejscowosc")).trimmed().isEmpty();
        // Asks again until the name is filled in, and for kind 1 the town too, or until the user
        // gives up.
        if (nazwa && (typ != 1 || miasto))
            break;
        info(TekstFakZNPA("sFakZParTxtBrakDanych"));
    }

    contractors::TKontrahVAT kv(m_db, m_env.gus);
    const qint32 platnik = qint32(h.integer(QStringLiteral("platnikid")));
    // When there is a payer, its number is the one checked. Otherwise it is the header's, as it
    // stands after editing.
    const QString nip = CyfryNIP(platnik > 0 ? kv.GetNIP(platnik) : h.text(QStringLiteral("nip")));
    const int odp = kv.CzyKontrahVATCzynny(nip);
    bool aktywny = odp == 1;
    // As when adding a receipt, an unknown status falls back on the checksum, but here the user is
    // told.
    if (odp < 0) {
        info(QStringLiteral("Nie można zweryfikować statusu VAT kontrahenta !"));
        aktywny = contractors::SprawdzSumeKontrolnaNIP(nip);
    }
    QStringList odmowy;
    QString nipParagonu;
    QList<qint32> sprawdzone;
    for (const TLiniaParagonuFV &l : std::as_const(m_linie)) {
        // m_linie has one entry per article, while the check concerns the receipt: two receipts of
        // three lines each are checked twice, not six times.
        if (sprawdzone.contains(l.Numer))
            continue;
        sprawdzone << l.Numer;
        QString msg;
        // Refusals are collected instead of stopping at the first, so the user sees the reasons
        // for all receipts in one window.
        if (!kv.CzyParagonZafakturowac(aktywny, nip, l.NrParagonu, msg, nipParagonu))
            odmowy << msg;
        // Without a payer the header takes over the number that the check gives back, cut to 20
        // characters. The value left after the last receipt also goes to zapisz for the
        // transaction header.
        if (platnik <= 0)
            h.setValue(QStringLiteral("nip"), nipParagonu.left(20));
    }
    if (!odmowy.isEmpty()) {
        odmowy.prepend(odp == 1 ? QStringLiteral("Od 1 stycznia 2020r dla czynnych podatników VAT nie można wystawić "
                                                 "faktury bez NIPu lub z nieprawidłowym NIPem na paragonie.")
                                : QStringLiteral("Od 1 stycznia 2020r dla nieczynnych podatników VAT można wystawić "
                                                 "fakturę z paragonu bez NIPu lub NIP na paragonie musi być zgodny "
                                                 "z NIPem kontrahenta."));
        if (m_widok)
            m_widok->InfoMemo(odmowy);
        return 0;
    }
    if (!m_widok->Pytanie(TekstFakZNPA("sFakZParTxtCzyWystawic")))
        return 0;
    m_formaPl = 0;

    qint32 id = 0;
    try {
        id = zapisz(typ, nipParagonu);
    } catch (const EParagonObjety &e) {
        // The transaction has been rolled back by now, and the chosen receipts stay in place.
        info(e.tekst);
        return 0;
    }
    if (!m_faktura.BladUwag().isEmpty())
        info(QStringLiteral("Nie zapisano informacji dodatkowych faktury: ") + m_faktura.BladUwag());
    // Runs after the commit, so a failed print leaves the invoice valid.
    drukujFakture(id, int(h.integer(QStringLiteral("ksef"))));
    return id;
}

// Number, transaction header, invoice, positions, payments and the marking of the receipt lines
// share one transaction. Any exception undoes them together and is passed on.
qint32 TFakturaZParagonow::zapisz(int typ, const QString &nipParagonu)
{
    sales::TDokRekord &h = m_faktura.Naglowek();
    db::Transaction tx = db::Transaction::begin(m_db);
    try {
        auto gen = db::TDokNrGen::CreateSession(m_db, m_clock);
        QString nrDok;
        qint32 licznik = 0;
        gen->GetDokNr(quint16(typ), 0, nrDok, licznik, h.value(QStringLiteral("data")).toDateTime());
        if (gen->ReleaseOK(nrDok, licznik) != 1)
            throw std::runtime_error("Nie nadano numeru dokumentu.");
        h.setValue(QStringLiteral("nrdok"), nrDok);

        sales::TZapNaglTRUstawienia ust;
        // A negative number means that of this workstation; 0 is taken as given.
        ust.TerminalNr = m_env.terminalNr >= 0 ? m_env.terminalNr : WorkstationNumber();
        sales::TdmZapNaglTR naglTr(m_db, ust, m_global);
        // Filled in by ZapiszNaglTr and then written into each position, so this has to come
        // before the positions.
        qint32 naglTrID = 0;
        if (!naglTr.ZapiszNaglTr(0, false, QString(), QString(), QString(), qint32(h.integer(QStringLiteral("kontrahid"))),
                                 qint32(h.integer(QStringLiteral("platnikid"))), nipParagonu, QString(), naglTrID,
                                 qint32(h.integer(QStringLiteral("idauto"))), h.text(QStringLiteral("numerrej")),
                                 h.text(QStringLiteral("odbiorcadok")), QString(), Currency(), Currency()))
            throw std::runtime_error("Nie zapisano nagłówka transakcji.");
        if (Konsumpcja)
            naglTr.ZapiszDokZBarNaKonsumpcje(naglTrID);

        // The header: every column the document holds, the key from its sequence.
        QStringList kol, par;
        // Null columns are left out, so the table's own defaults apply to them. Names go into the
        // text and values are bound: typdok and data give "(id, typdok,data) values (0,
        // :typdok,:data)".
        for (const QString &c : h.columns()) {
            if (pominKolumne(c) || h.value(c).isNull())
                continue;
            kol << c;
            par << QLatin1Char(':') + c;
        }
        db::SqlQuery ins(m_db, QStringLiteral("insert into nagldokrozch (id, %1) values (0, %2) returning id")
                                   .arg(kol.join(QLatin1Char(',')), par.join(QLatin1Char(','))));
        for (const QString &c : std::as_const(kol))
            ins.bind(QLatin1Char(':') + c, h.value(c));
        ins.run();
        if (!ins.next())
            throw std::runtime_error("Nie zapisano nagłówka faktury.");
        const qint32 id = qint32(ins.integer(0));
        // Set for the steps that follow. The handler at the end takes it back if one of them
        // fails.
        h.setValue(QStringLiteral("id"), id);

        int lp = 0;
        for (sales::TePozFakturySprzedazy &p : m_faktura.Pozycje()) {
            // A copy, so the invoice in memory keeps its own row values if the saving fails.
            sales::TDokRekord w = p.Wiersz;
            // A position without a source row is written from its own fields. The others start
            // from that row and have some of its columns replaced. Both share one running number
            // lp, which starts at 1.
            if (w.isEmpty()) {
                db::SqlQuery d(m_db, QStringLiteral(
                    "insert into pozdokrozch (id, lp, nagldokrozchid, poztowid, poztownazwa, jedsprzedid, ilosc, "
                    "cenajed, cenajednprzedrabatem, kwota, vatwartproc, vatsymbol, nagltrid, poztransakcid, "
                    "uzytkownikid) values (0, :lp, :fv, :tow, :nazwa, :miara, :ilosc, :cena, :cenapr, :kwota, "
                    ":vat, :sym, :tr, 0, :uz) returning id"));
                d.bind(QStringLiteral(":lp"), ++lp).bind(QStringLiteral(":fv"), id);
                d.bind(QStringLiteral(":tow"), p.PozTowID).bind(QStringLiteral(":nazwa"), p.Nazwa);
                d.bind(QStringLiteral(":miara"), p.MiaraID).bind(QStringLiteral(":ilosc"), p.Ilosc);
                d.bind(QStringLiteral(":cena"), p.CenaJedn).bind(QStringLiteral(":cenapr"), p.CenaPrzedRabatem);
                d.bind(QStringLiteral(":kwota"), p.Wartosc).bind(QStringLiteral(":vat"), p.VATWartProc);
                d.bind(QStringLiteral(":sym"), p.VATSymbol).bind(QStringLiteral(":tr"), naglTrID);
                d.bind(QStringLiteral(":uz"), h.integer(QStringLiteral("uzytkownikid")));
                d.run();
                continue;
            }
            w.setValue(QStringLiteral("lp"), ++lp);
            w.setValue(QStringLiteral("nagldokrozchid"), id);
            w.setValue(QStringLiteral("nagltrid"), naglTrID);
            // The receipt line must not be linked here: the queries above join positions by this
            // column, and a second match would return the same receipt line twice.
            w.setValue(QStringLiteral("poztransakcid"), 0);
            // Passed as decimal text with four places, so 2.5 is bound as "2.5000" without going
            // through a floating-point number.
            w.setValue(QStringLiteral("ilosc"), QVariant::fromValue(p.Ilosc.toDecimalString(4)));
            w.setValue(QStringLiteral("kwota"), p.Wartosc);
            w.setValue(QStringLiteral("uzytkownikid"), h.integer(QStringLiteral("uzytkownikid")));
            QStringList pk, pp;
            for (const QString &c : w.columns()) {
                if (c == QLatin1String("id") || w.value(c).isNull())
                    continue;
                pk << c;
                pp << QLatin1Char(':') + c;
            }
            db::SqlQuery d(m_db, QStringLiteral("insert into pozdokrozch (id, %1) values (0, %2)")
                                     .arg(pk.join(QLatin1Char(',')), pp.join(QLatin1Char(','))));
            for (const QString &c : std::as_const(pk))
                d.bind(QLatin1Char(':') + c, w.value(c));
            d.run();
        }
        // The header keeps its totals in hundredths: 12345 stands for 123.45.
        m_faktura.FormyPl().ZapiszFormPl(id, 18, Currency::fromHundredths(h.integer(QStringLiteral("razemwartosc"))),
                                         Currency::fromHundredths(h.integer(QStringLiteral("razemvat"))));
        // The invoice is saved without its information lines when they fail;
        // Wystaw tells the user afterwards.
        m_faktura.ZapiszUwagi();

        // Both are needed: the header marked when it was filled in, and KSeF still active at the
        // moment of saving.
        if (h.integer(QStringLiteral("ksef")) == 1 && sales::CzyKSEFAktywny(m_global, *m_clock))
            sales::TDataModuleKsef(m_db).GenerateAndSaveKsefUUID(id);

        if (m_global->ReadBool(QStringLiteral("FORCOM"), QStringLiteral("Plugged"), false)) {
            qint32 nrID = 0;
            QString nrObcy;
            gen->GetDokNrForCom(34, quint16(ust.TerminalNr), nrID, nrObcy);
            gen->ReleaseOKForCom(nrObcy, nrID);
            if (!naglTr.ZapiszNrObcy(18, id, nrObcy))
                throw std::runtime_error("Nie zapisano numeru serwera terminali.");
        }

        // Only lines still uncovered are taken; another workstation may have
        // invoiced one of them since it was chosen.
        QList<qint32> ids;
        for (const TLiniaParagonuFV &l : std::as_const(m_linie))
            ids << l.ID;
        db::SqlQuery u(m_db, QStringLiteral("update poztrsprz set dokwtornyid = :fv "
                                            "where id = any(cast(:ids as integer[])) and coalesce(dokwtornyid, 0) = 0"));
        u.bind(QStringLiteral(":fv"), id).bindArray(QStringLiteral(":ids"), ids);
        u.run();
        // Fewer rows than lines means that some were taken: with five lines chosen and four
        // updated, one already belongs to another invoice, and the whole saving is given up.
        if (u.numRowsAffected() < m_linie.size()) {
            // Looks for the first receipt to name in the message. The lines updated just now carry
            // this invoice's id and are left out by the comparison.
            db::SqlQuery c(m_db, QStringLiteral("select numer from poztrsprz where id = any(cast(:ids as integer[])) "
                                                "and dokwtornyid <> :fv order by numer limit 1"));
            c.bind(QStringLiteral(":fv"), id).bindArray(QStringLiteral(":ids"), ids);
            c.run();
            const QString nr = c.next() ? c.text(0) : QString();
            throw EParagonObjety(QStringLiteral("Paragon nr %1 jest już objęty fakturą.").arg(nr));
        }
        // Comes after the update, when the receipt lines already carry the invoice's id.
        TdmRefDok(m_db).TiePar2FV(id);
        tx.commitOrThrow();
        return id;
    } catch (...) {
        tx.rollback();
        // Makes the invoice in memory an unsaved one again, so that another attempt gets a number
        // of its own.
        h.setValue(QStringLiteral("id"), 0);
        h.setValue(QStringLiteral("nrdok"), QVariant());
        throw;
    }
}

void TFakturaZParagonow::drukujFakture(qint32 id, int ksef)
{
    auto info = [this](const QString &t) {
        if (m_widok)
            m_widok->Informacja(t);
    };
    // A KSeF invoice is printed solely through the function supplied by the caller. The station's
    // width and copies do not apply to it, and the receipt summary is not offered.
    if (ksef != 0) {
        QString blad;
        if (!m_env.drukujKSEF) {
            info(QStringLiteral("Błąd wydruku: ") + QStringLiteral("brak wydruku KSeF"));
            return;
        }
        if (!m_env.drukujKSEF(id, blad))
            info(QStringLiteral("Błąd wydruku: ") + blad);
        return;
    }
    TConfigFile *cfg = m_env.stacja ? m_env.stacja : WorkstationConfig();
    QString szer, kopie;
    if (cfg)
        cfg->ReadStr(kSprzedaz, QStringLiteral("SzerokoscWydruku"), true, szer);
    int ile = 1;
    // A missing setting, a text that is not a number, zero and a negative value all leave one
    // copy.
    if (cfg && cfg->ReadStr(kSprzedaz, QStringLiteral("IloscKopiiWydruku"), true, kopie) && kopie.toInt() > 0)
        ile = kopie.toInt();
    // 0 means success. The caller's own function comes first; without one the template engine
    // prints, and its absence counts as error 1.
    auto drukuj = [&](quint16 wzorzec, int copies, const QString &tytul) {
        if (m_env.drukuj)
            return m_env.drukuj(wzorzec, id, copies, tytul);
        TTemplatePrinter *tp = TemplatePrinter();
        if (!tp)
            return 1;
        TVaskPrinters *p = VaskPrinters();
        const QString drukarka = p ? p->SalePrinterName() : QString();
        // The summary reads its data through the session and clock handed over here, while the
        // invoice template gets just the id. Each record is a local variable that lives until
        // WinPrint returns.
        if (wzorzec == sales::WydrukParFak) {
            sales::TParametryParFak rec;
            rec.ID = id;
            rec.db = m_db;
            rec.clock = m_clock;
            return tp->WinPrint(wzorzec, &rec, copies, drukarka, tytul);
        }
        sales::TPTDRozchParams rec;
        rec.DokID = id;
        return tp->WinPrint(wzorzec, &rec, copies, drukarka, tytul);
    };
    // The program's engine says why its print failed; a hook of its own does not.
    const TTemplatePrinter *silnik = m_env.drukuj ? nullptr : TemplatePrinter();
    // The width "1" selects template 4. Any other value, and a missing one, selects 36.
    int kod = drukuj(szer == QLatin1String("1") ? 4 : 36, ile, QStringLiteral("FV"));
    if (kod != 0)
        info(WithPrintReason(QStringLiteral("Błąd wydruku dokumentu numer ") + QString::number(kod), silnik));
    // Offered even when the invoice itself failed to print, as the two prints do not depend on
    // each other. Without a view it is skipped.
    if (m_widok && m_widok->Pytanie(QStringLiteral("Czy drukować zestawienie paragonów?"))) {
        kod = drukuj(sales::WydrukParFak, 1, QStringLiteral("PARFV"));
        if (kod != 0)
            info(WithPrintReason(QStringLiteral("Błąd wydruku dokumentu numer ") + QString::number(kod), silnik));
    }
}

} // namespace vask::invoicing
