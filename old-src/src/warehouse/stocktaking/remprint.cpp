/*
 * Loads the rows, header and issued batches of one stocktaking and serves them to the
 * text-template engine as numbered fields. TRejRemanent gathers the data in its constructor;
 * TRemanentPrintSource takes its parameters in SetParams, builds that data in Open, and walks it
 * by row and batch in NextBlockRecord. GetField formats the value for the current position and,
 * for some numbers, moves counters and sums, so totals depend on which detail fields were asked
 * for earlier and how often. RemTemp pairs a source with its text image and tokens. The functions
 * at the end settle the name and folder of the CSV file.
 */
#include "warehouse/stocktaking/remprint.h"

#include "contractors/sellerblocks.h"
#include "core/settings/regaccess.h"
#include "core/ui/numericeditlogic.h"
#include "core/util/textfilelines.h"
#include "core/util/uzytkownikdesc.h"
#include "db/sql/sqlquery.h"
#include "print/printpaths.h"
#include "print/printsource.h"
#include "print/printtemp.h"
#include "print/templatetokens.h"
#include "platform/installpaths.h"

#include <QDir>
#include <QFileInfo>

#include <mutex>

namespace vask::warehouse {

namespace {

QString Tx(const char *text)
{
    return QString::fromUtf8(text);
}

const QString kBlank = QStringLiteral(" ");

QString ilosc(Currency c)
{
    return numtext::formatCurrency(c, QStringLiteral(",0.000"));
}

QString kwota(Currency c)
{
    return numtext::formatCurrency(c, QStringLiteral(",0.00"));
}

// An invalid date gives an empty text, so an undated row or header prints nothing here.
QString data(const QDate &d)
{
    return d.toString(QStringLiteral("dd.MM.yyyy"));
}

} // namespace

// Reads the whole printout at once: header, sheet rows split into the lists, then the batches of
// the issue document. When the stocktaking is not found, Naglowek keeps its default values and the
// work goes on.
TRejRemanent::TRejRemanent(const TPTSRem &p)
{
    TWidokBezOkien widok;
    TdmRemanent dm(p.Sesja, widok);
    if (const std::optional<TNaglRem> n = dm.Naglowek(p.NaglRemID))
        Naglowek = *n;
    TWidokArkusza w;
    // The casts need a number inside the range of the sheet's choices, so it is cut first: filter
    // 9 becomes 7, and -1 becomes 0.
    w.Filtr = TFiltrRem(qBound(0, p.NrFiltra, 7));
    w.Pole = TPoleSzukania(qBound(0, p.RodzajWyszukiwania, 3));
    // The register finds an index by its number, not by a pattern: a text
    // that is no number looks for index 0.
    const bool poNumerze = w.Pole == TPoleSzukania::Indeks && !p.Wyszukiwany.isEmpty();
    // For a search by number the text is withheld from Arkusz, which then returns the rows of the
    // filter alone; the loop below does the selecting.
    if (!poNumerze)
        w.Szukaj = p.Wyszukiwany;
    QList<TWierszRem> wiersze = dm.Arkusz(p.NaglRemID, w);
    if (poNumerze) {
        bool ok = false;
        // Both sides are compared as numbers, so " 007 " finds the row with index "7". A row whose
        // own index is not a number is never found, not even by the fallback to 0.
        const qint64 szukany = p.Wyszukiwany.trimmed().toLongLong(&ok);
        QList<TWierszRem> znalezione;
        for (const TWierszRem &r : std::as_const(wiersze)) {
            bool liczba = false;
            const qint64 indeks = r.Indeks.trimmed().toLongLong(&liczba);
            if (liczba && indeks == (ok ? szukany : 0))
                znalezione << r;
        }
        wiersze = znalezione;
    }
    // Without PR the rows all go to Glowna. With PR, Glowna takes differences above zero and Druga
    // those below; a row with difference 0, or with none because it was not counted, lands in
    // neither.
    for (const TWierszRem &r : std::as_const(wiersze)) {
        if (!p.PR)
            Glowna << r;
        else if (r.Roznica && *r.Roznica > Currency())
            Glowna << r;
    }
    if (p.PR)
        for (const TWierszRem &r : std::as_const(wiersze))
            if (r.Roznica && *r.Roznica < Currency())
                Druga << r;
    // Without an issue document Partie stays empty, and the fields that print shortages by batch
    // come out empty.
    if (Naglowek.NaglDokRozchID == 0)
        return;
    // The purchase price is worked out per batch in hundredths: zakupnetto 50 over iloscpoksprz 20
    // gives 250, or 2.50. When iloscpoksprz is zero or null, the line's value is spread over
    // iloscsprz; nullif turns a zero divisor into null, which falls back to cenajed and then to 0.
    // The left join keeps batches that have no receipt line. The order by poztowid matters: the
    // batch cursor expects the batches of one product side by side.
    db::SqlQuery q(p.Sesja, Tx("select p.poztowid, t.ilosc, coalesce(p.cenajed, 0) as cenasprz,"
                              " coalesce(round(case when coalesce(d.iloscpoksprz, 0) = 0"
                              "   then d.cenajed * d.ilosc / nullif(d.iloscsprz, 0)"
                              "   else d.zakupnetto / d.iloscpoksprz * 100 end, 4), d.cenajed, 0) as cenazak"
                              " from pozdokrozch p join poztrpozmag t on t.poztrid = p.poztransakcid"
                              " join pozmag m on m.id = t.pozmagid left join pozdokprzych d on d.id = m.pozdokprzychid"
                              " where p.nagldokrozchid = :DOK order by p.poztowid, t.id"));
    q.bind(Tx(":DOK"), Naglowek.NaglDokRozchID);
    q.run();
    while (q.next())
        Partie << TPartiaRem{qint32(q.integer(Tx("poztowid"))), q.currency(Tx("ilosc")), q.currency(Tx("cenasprz")),
                             q.currency(Tx("cenazak"))};
}

namespace {

// Keeps one cursor per list and a batch cursor shared by both. The cursor state decides what a
// field prints, so positions must change only through NextBlockRecord and Open.
class TRemanentPrintSource : public TPrintSource
{
public:
    using TPrintSource::TPrintSource;

    // 'record' must point to a TPTSRem. It is copied, so the caller's object may go away
    // afterwards; null is refused and leaves the former parameters in place.
    bool SetParams(void *record) override
    {
        if (!record)
            return false;
        m_p = *static_cast<const TPTSRem *>(record);
        return true;
    }

    // Resets counters, sums and cursors before loading, so the same source can be opened again
    // without carrying over totals.
    void Open() override
    {
        m_licznik1 = m_licznik2 = 0;
        m_S = m_Z = m_S2 = m_Z2 = Currency();
        m_niedoborS = m_niedoborZ = m_nadwyzkaS = m_nadwyzkaZ = Currency();
        m_rej = std::make_unique<TRejRemanent>(m_p);
        m_a = m_b = 0;
        m_pierwsza = true;
        // The batch cursor starts on the list that prints batches: Druga in two-column mode,
        // Glowna otherwise.
        const TWierszRem *pierwszy = m_p.PR ? B() : A();
        pozycjonuj(pierwszy ? pierwszy->PozTowID : 0);
    }
    void Close() override { m_rej.reset(); }

    bool SkipBlock(const TBlockToken &token) override
    {
        if (!m_rej)
            return true;
        if (IsBlock(token, 1))
            return m_rej->Glowna.isEmpty();
        if (IsBlock(token, 2))
            return m_rej->Druga.isEmpty();
        return false;
    }

    // Moves to the next printed line; false means there is one, true that the block has ended.
    // Batches go before rows: a shortage with three batches answers false twice on the same row,
    // and the third call advances the row index.
    bool NextBlockRecord(const TBlockToken &token) override
    {
        if (!m_rej)
            return true;
        if (IsBlock(token, 1)) {
            if (trybPartii() && ujemny(A()) && nastepnaPartia())
                return false;
            ++m_a;
            m_pierwsza = true;
            if (trybPartii())
                pozycjonuj(A() ? A()->PozTowID : 0);
            return m_a >= m_rej->Glowna.size();
        }
        if (IsBlock(token, 2)) {
            // No test of the sign is needed here, since Druga holds nothing but shortages.
            if (m_p.Zamkniety && nastepnaPartia())
                return false;
            ++m_b;
            m_pierwsza = true;
            if (m_p.Zamkniety)
                pozycjonuj(B() ? B()->PozTowID : 0);
            return m_b >= m_rej->Druga.size();
        }
        return true;
    }

    void GetField(TFieldToken &token) override
    {
        // Ask pole once per request: a second call would advance the line counters or add the same
        // amount to the sums again.
        QString v = pole(token.Number());
        // A CSV field that holds the separator or a quote goes quoted.
        if (TemplateID() == kSzablonRemSpisCSV && (v.contains(QLatin1Char(';')) || v.contains(QLatin1Char('"'))))
            v = QLatin1Char('"') + v.replace(QLatin1Char('"'), Tx("\"\"")) + QLatin1Char('"');
        token.SetString(v);
    }

private:
    // Null past the end of the list or without loaded data; the fields test for it instead of for
    // an index.
    const TWierszRem *A() const { return m_rej && m_a < m_rej->Glowna.size() ? &m_rej->Glowna[m_a] : nullptr; }
    const TWierszRem *B() const { return m_rej && m_b < m_rej->Druga.size() ? &m_rej->Druga[m_b] : nullptr; }
    // Null also when the cursor has run on to a batch of other goods, which is how the end of a
    // row's batches is noticed.
    const TPartiaRem *L() const
    {
        if (!m_rej || m_l < 0 || m_l >= m_rej->Partie.size() || m_rej->Partie[m_l].PozTowID != m_towar)
            return nullptr;
        return &m_rej->Partie[m_l];
    }
    bool trybPartii() const { return m_p.Zamkniety && !m_p.PR; }
    static bool ujemny(const TWierszRem *w) { return w && w->Roznica && *w->Roznica < Currency(); }
    // Batch lines of a negative main row: its batches; of the second list
    // with a closed stocktaking: every row's.
    bool partieA() const { return trybPartii() && ujemny(A()); }

    // Puts the batch cursor on the first batch of 'towar', or on -1 when it has none. It has to
    // follow each change of row in batch printing, otherwise L() would still be checked against
    // the previous goods.
    void pozycjonuj(qint32 towar)
    {
        m_towar = towar;
        m_l = -1;
        if (!m_rej)
            return;
        for (int i = 0; i < m_rej->Partie.size(); ++i)
            if (m_rej->Partie[i].PozTowID == towar) {
                m_l = i;
                return;
            }
    }
    // The next batch of the same goods: a continuation line.
    bool nastepnaPartia()
    {
        if (!L())
            return false;
        // After the last batch the cursor stays one past it, so L() gives null until pozycjonuj
        // sets it anew.
        ++m_l;
        if (!L())
            return false;
        m_pierwsza = false;
        return true;
    }

    // Empty on a continuation line.
    QString pierwsza(const QString &v) const { return m_pierwsza ? v : QString(); }
    // Blanks a main-list text on continuation lines in batch mode alone. In two-column mode
    // m_pierwsza follows the batches of the second list and must not blank the first.
    QString wPartii(const QString &v) const { return trybPartii() && !m_pierwsza ? QString() : v; }

    // A difference times a price, with the line's sums: counted rows only.
    void sumy(const TWierszRem &w)
    {
        if (!w.Roznica)
            return;
        // Shortage sums keep their minus sign: a difference of -2 at 3.50 adds -7.00 to
        // m_niedoborS. A difference of zero takes the surplus branch and adds nothing.
        const Currency r = *w.Roznica;
        if (r < Currency()) {
            m_niedoborS = m_niedoborS + r.multipliedBy(w.CenaJed);
            m_niedoborZ = m_niedoborZ + r.multipliedBy(w.CenaZak);
        } else {
            m_nadwyzkaS = m_nadwyzkaS + r.multipliedBy(w.CenaJed);
            m_nadwyzkaZ = m_nadwyzkaZ + r.multipliedBy(w.CenaZak);
        }
    }

    QString pole(int n)
    {
        const TWierszRem *a = A();
        const TWierszRem *b = B();
        const TPartiaRem *l = L();
        const Currency sto = Currency::fromInt(100);
        // Batch prices are in hundredths, 250 for 2.50, and must pass through here before use; the
        // prices of a sheet row are used as they are.
        auto cena = [&](Currency setne) { return setne.dividedBy(sto); };
        switch (n) {
        // Numbers the printed lines, continuation lines included, while field 2 numbers the rows
        // and stays empty on continuations.
        case 1: return QString::number(++m_licznik1);
        case 2: return m_pierwsza ? QString::number(++m_licznik2) : QString();
        case 3: return QString::number(m_p.NaglRemID);
        case 5: return a ? a->Indeks : QString();
        case 6: return b ? pierwsza(b->Indeks) : QString();
        case 11: return m_p.DaneAjenta ? m_p.DaneAjenta() : contractors::DaneAjenta(0);
        case 13:
            return (m_p.MiastoWystawienia ? m_p.MiastoWystawienia() : contractors::MiastoWystawienia()) + Tx(": ")
                   + data(m_p.Dzisiaj ? m_p.Dzisiaj() : QDate::currentDate());
        case 20: return data(m_rej ? m_rej->Naglowek.Data.date() : QDate());
        // With Zamkniety off, shortages are priced from the sheet row and not from issued batches,
        // hence the note about an estimate.
        case 50:
            return m_p.Zamkniety ? QString()
                                 : Tx("WARTOSC ROZCHODU JEST SZACOWANA NA PODSTAWIE OSTATNICH CEN SPRZEDAZY!");
        // Closes a running sum: prints it, keeps it in m_S2 and starts m_S from zero. If 30.00 is
        // closed here and 12.00 follows, field 92 prints 12.00 and field 96 prints 42.00. One
        // closed sum is remembered, so closing again replaces it. Fields 93 to 95 do the same with
        // m_Z.
        case 91: {
            const QString v = kwota(m_S);
            m_S2 = m_S;
            m_S = Currency();
            return v;
        }
        case 92: return kwota(m_S);
        case 93: {
            const QString v = kwota(m_Z);
            m_Z2 = m_Z;
            m_Z = Currency();
            return v;
        }
        case 94: return kwota(m_Z);
        case 95: return kwota(m_Z2 + m_Z);
        case 96: return kwota(m_S2 + m_S);
        case 99: {
            if (m_p.Uzytkownik)
                return m_p.Uzytkownik();
            const TRecUzytkownikDesc u = UzytkownikDesc();
            return (u.Imie + QLatin1Char(' ') + u.Nazwisko).trimmed();
        }
        case 110: return a ? wPartii(a->Nazwa) : QString();
        case 111: return b ? pierwsza(b->Nazwa) : QString();
        case 120: return a ? wPartii(a->EAN) : QString();
        case 121: return b ? pierwsza(b->EAN) : QString();
        case 130:
            if (!m_p.DrukIloscEWID)
                return QString();
            return a ? wPartii(ilosc(a->StanEwid)) : kBlank;
        case 131:
            if (!m_p.DrukIloscEWID)
                return QString();
            return b ? pierwsza(ilosc(b->StanEwid)) : kBlank;
        case 140:
            if (!a)
                return QString();
            // The counted quantity belongs to the goods and not to a batch, so it stands on the
            // first line alone; repeated, it would read as counted once per batch.
            if (trybPartii())
                return m_pierwsza && a->StanPoliczony ? ilosc(*a->StanPoliczony) : QString();
            return a->StanPoliczony ? ilosc(*a->StanPoliczony) : kBlank;
        case 141:
            if (!b)
                return QString();
            return pierwsza(b->StanPoliczony ? ilosc(*b->StanPoliczony) : kBlank);
        case 150: return a ? data(a->DataOdczytu) : QString();
        case 151: return b ? pierwsza(data(b->DataOdczytu)) : QString();
        // The one field that feeds the sums of 204 to 207. A template has to ask for it exactly
        // once per line, and before those totals; without it they print as zero.
        case 160: {
            if (!a)
                return QString();
            if (partieA()) {
                // A batch line adds its own part, so that a row of three
                // batch lines is counted once.
                if (!l)
                    return QString();
                // Two batches of 2 and 1 at 350 and 400 hundredths print -2.000 and -1.000 and
                // bring m_niedoborS to -11.00.
                m_niedoborS = m_niedoborS - cena(l->CenaSprz).multipliedBy(l->Ilosc);
                m_niedoborZ = m_niedoborZ - cena(l->CenaZak).multipliedBy(l->Ilosc);
                return ilosc(Currency() - l->Ilosc);
            }
            sumy(*a);
            return a->Roznica ? ilosc(*a->Roznica) : kBlank;
        }
        case 161:
            if (m_p.Zamkniety)
                return l ? ilosc(Currency() - l->Ilosc) : QString();
            return b && b->Roznica ? ilosc(*b->Roznica) : QString();
        // Batches of one product may have been bought at different prices, so a shortage line
        // shows its batch's own price; other rows show the price of the sheet.
        case 165:
            if (partieA())
                return l ? kwota(cena(l->CenaZak)) : QString();
            return a ? kwota(a->CenaZak) : QString();
        case 166:
            if (m_p.Zamkniety)
                return l ? kwota(cena(l->CenaZak)) : QString();
            return b ? kwota(b->CenaZak) : QString();
        case 170:
            if (partieA())
                return l ? kwota(cena(l->CenaSprz)) : QString();
            return a ? kwota(a->CenaJed) : QString();
        case 171:
            if (m_p.Zamkniety)
                return l ? kwota(cena(l->CenaSprz)) : QString();
            return b ? kwota(b->CenaJed) : QString();
        case 180: return a ? a->Miara : QString();
        // The value of the difference at the selling price, added to m_S as it is printed.
        // Surpluses raise the sum and shortages lower it: 3 pieces over at 2.00 and a batch of 1
        // missing at 5.00 leave 1.00. An uncounted row prints a blank and adds nothing. Field 192
        // does the same with the purchase price and m_Z.
        case 190: {
            if (!a)
                return QString();
            if (partieA()) {
                if (!l)
                    return QString();
                const Currency v = cena(l->CenaSprz).multipliedBy(l->Ilosc);
                m_S = m_S - v;
                return kwota(Currency() - v);
            }
            if (!a->Roznica)
                return kBlank;
            const Currency v = a->Roznica->multipliedBy(a->CenaJed);
            m_S = m_S + v;
            return kwota(v);
        }
        // Shares m_S with field 190, as 193 shares m_Z with 192. For the two lists to have
        // separate sums, fields 91 and 93 must be asked for between them.
        case 191: {
            if (m_p.Zamkniety) {
                if (!l)
                    return QString();
                const Currency v = cena(l->CenaSprz).multipliedBy(l->Ilosc);
                m_S = m_S - v;
                return kwota(Currency() - v);
            }
            if (!b || !b->Roznica)
                return b ? kBlank : QString();
            const Currency v = b->Roznica->multipliedBy(b->CenaJed);
            m_S = m_S - v;
            return kwota(Currency() - v);
        }
        case 192: {
            if (!a)
                return QString();
            // A batch line shows its batch's value, negated as the shortage
            // it is, so that the column adds up to the sum.
            if (partieA()) {
                if (!l)
                    return QString();
                const Currency v = cena(l->CenaZak).multipliedBy(l->Ilosc);
                m_Z = m_Z - v;
                return kwota(Currency() - v);
            }
            if (!a->Roznica)
                return kBlank;
            const Currency v = a->Roznica->multipliedBy(a->CenaZak);
            m_Z = m_Z + v;
            return kwota(v);
        }
        case 193: {
            if (m_p.Zamkniety) {
                if (!l)
                    return QString();
                const Currency v = cena(l->CenaZak).multipliedBy(l->Ilosc);
                m_Z = m_Z - v;
                return kwota(Currency() - v);
            }
            if (!b || !b->Roznica)
                return b ? kBlank : QString();
            const Currency v = b->Roznica->multipliedBy(b->CenaZak);
            m_Z = m_Z - v;
            return kwota(Currency() - v);
        }
        // Fields 200 to 203 value the whole book or counted stock, not the difference, and take no
        // part in the sums.
        case 200: return a ? kwota(a->StanEwid.multipliedBy(a->CenaJed)) : QString();
        case 201: return a ? (a->StanPoliczony ? kwota(a->StanPoliczony->multipliedBy(a->CenaJed)) : kBlank) : QString();
        case 202: return a ? kwota(a->StanEwid.multipliedBy(a->CenaZak)) : QString();
        case 203: return a ? (a->StanPoliczony ? kwota(a->StanPoliczony->multipliedBy(a->CenaZak)) : kBlank) : QString();
        case 204: return kwota(m_niedoborS);
        case 205: return kwota(m_niedoborZ);
        case 206: return kwota(m_nadwyzkaS);
        case 207: return kwota(m_nadwyzkaZ);
        default: return kBlank;
        }
    }

    TPTSRem m_p;
    // Exists between Open and Close; the block methods and the row and batch accessors cope with
    // its absence.
    std::unique_ptr<TRejRemanent> m_rej;
    // Row indexes into Glowna and Druga, and the batch index into Partie, where -1 stands for no
    // batch.
    int m_a = 0, m_b = 0, m_l = -1;
    qint32 m_towar = 0;
    // True on the first line of a row, false once nastepnaPartia has moved to a further batch.
    bool m_pierwsza = true;
    int m_licznik1 = 0, m_licznik2 = 0;
    Currency m_S, m_Z, m_S2, m_Z2;
    Currency m_niedoborS, m_niedoborZ, m_nadwyzkaS, m_nadwyzkaZ;
};

// Creates the three objects for one printout and hands them over as plain pointers. An unknown id
// returns 1 before anything is created, leaving the references untouched; success returns 0.
quint16 RemTemp(quint16 id, const TPrintTempContext &c, TPrintSource *&s, TTextFileLines *&image,
                TTemplateTokens *&tokens)
{
    QString nazwa;
    switch (id) {
    case kSzablonRemSpis: nazwa = Tx("RemSpis"); break;
    case kSzablonRemArkSpis: nazwa = Tx("RemArkSpis"); break;
    case kSzablonRemPrzychRozch: nazwa = Tx("RemPrzychRozch"); break;
    case kSzablonRemSpisCSV: nazwa = Tx("RemSpisCSV"); break;
    default: return 1;
    }
    const QString prefiks = Tx(":/vask/templates/");
    s = new TRemanentPrintSource(id, c.Printer);
    image = new TTextFileLines(PTFileOrBuiltIn(nazwa + Tx(".IMA"), prefiks));
    // The tokens are built on the source, so 's' must be created before them. Image and tokens are
    // looked up separately under one base name, such as RemSpis.IMA and RemSpis.TOK.
    tokens = new TTemplateTokens(s, PTFileOrBuiltIn(nazwa + Tx(".TOK"), prefiks));
    return 0;
}

} // namespace

void RegisterRemanentPrint()
{
    // Repeated or simultaneous calls register the templates a single time; later ones return
    // without effect.
    static std::once_flag once;
    std::call_once(once, [] {
        for (quint16 id : {kSzablonRemSpis, kSzablonRemArkSpis, kSzablonRemPrzychRozch, kSzablonRemSpisCSV})
            RegisterPrintTemp(id, RemTemp);
    });
}

// Gives no extension: stocktaking 12 yields "RemNr12".
QString NazwaPlikuCSV(qint32 NaglRemID)
{
    return Tx("RemNr") + QString::number(NaglRemID);
}

QString FolderCSV(TRegAccess &globalne)
{
    const QString domyslny = Tx("C:\\Vask\\tmp");
    if (!globalne.ValueExists(Tx("Dokumenty"), Tx("CSVSciezka")))
        globalne.WriteString(Tx("Dokumenty"), Tx("CSVSciezka"), domyslny);
    // The setting keeps its stored form and is mapped on each read, so the mapped path is never
    // written back from here.
    return platform::mapWindowsPath(globalne.ReadString(Tx("Dokumenty"), Tx("CSVSciezka"), domyslny));
}

void ZapamietajFolderCSV(TRegAccess &globalne, const QString &plik)
{
    QString folder = QDir::toNativeSeparators(QFileInfo(plik).absolutePath());
    if (!folder.endsWith(QDir::separator()))
        folder += QDir::separator();
    globalne.WriteString(Tx("Dokumenty"), Tx("CSVSciezka"), folder);
}

} // namespace vask::warehouse
