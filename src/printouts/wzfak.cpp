/*
 * Feeds two templates, a printout and a CSV, with the WZ notes of one invoice and the positions of
 * those notes. The session has to be set first; then SetParams finds the invoice, Open loads
 * notes, positions and invoice texts, and Close drops the data. In between, GetField reads the
 * current record and NextBlockRecord moves on: block 1 walks the notes, block 2 the positions of
 * the current note. The indexes m_wz and m_poz tie the two together. Totals grow during the walk,
 * so they are complete only at its end.
 */
#include "printouts/wzfak.h"

#include "contractors/sellerblocks.h"
#include "core/ui/numericeditlogic.h"
#include "core/util/clock.h"
#include "core/util/textfilelines.h"
#include "print/printpaths.h"
#include "print/printtemp.h"
#include "print/templatetokens.h"
#include "print/vorbenk.h"
#include "printouts/dmwzfv.h"
#include "sales/dokrozchdruk.h"

namespace vask::printouts {

namespace {

// The template factory builds a source from an id and a printer alone, so the database handle
// reaches it through this shared variable.
QSqlDatabase &sesjaWydruku()
{
    static QSqlDatabase db;
    return db;
}

// Returns the pointer itself by reference so that SetWZFakClock can replace it. Null stands for
// the system clock.
const Clock *&zegarWydruku()
{
    static const Clock *clock = nullptr;
    return clock;
}

// Masks read once: a list of notes prints several amounts a line.
QString kwotaWZ(const Currency &c)
{
    static const numtext::CurrencyMask maska(QStringLiteral(",0.00"));
    return maska.text(c);
}

QString iloscWZ(const Currency &c)
{
    static const numtext::CurrencyMask maska(QStringLiteral(",0.000"));
    return maska.text(c);
}

QString dataWZ(const QDateTime &d)
{
    return d.isValid() ? d.toString(QStringLiteral("dd.MM.yyyy")) : QString();
}

// One builder serves both ids; only the base name of the .IMA and .TOK files differs. The source
// has to exist before the tokens, whose constructor takes it.
quint16 WZFakTemp(quint16 id, const TPrintTempContext &c, TPrintSource *&s, TTextFileLines *&image,
                  TTemplateTokens *&tokens)
{
    s = new TPrintSourceWZFak(id, c.Printer);
    const QString nazwa = id == WydrukWZCSV ? QStringLiteral("WZCSV") : QStringLiteral("WZFAK");
    image = new TTextFileLines(PTFileOrBuiltIn(nazwa + QStringLiteral(".IMA"), QStringLiteral(":/vask/templates/")));
    tokens = new TTemplateTokens(s, PTFileOrBuiltIn(nazwa + QStringLiteral(".TOK"), QStringLiteral(":/vask/templates/")));
    return 0;
}

} // namespace

TPrintSourceWZFak::TPrintSourceWZFak(quint16 templateID, TTemplatePrinter *printer)
    : TPrintSource(templateID, printer)
{
}

TPrintSourceWZFak::~TPrintSourceWZFak() = default;

// The record must be a sales::TDokRozchShortRec, since the void pointer carries no type. Its ID
// and owner are kept in members so that Open can build the data module again after Close.
bool TPrintSourceWZFak::SetParams(void *record)
{
    if (!record)
        return false;
    const auto *p = static_cast<const sales::TDokRozchShortRec *>(record);
    m_dokID = p->ID;
    m_wlasciciel = p->Wlasciciel;
    // A list of no invoice would print as an empty one: refused instead.
    m_dm = std::make_unique<TdmListaWZ>(sesjaWydruku(), m_wlasciciel);
    return m_dm->OtworzNaglFV(m_dokID);
}

void TPrintSourceWZFak::Open()
{
    if (!m_dm)
        m_dm = std::make_unique<TdmListaWZ>(sesjaWydruku(), m_wlasciciel);
    // SetParams has normally read the header already; it is empty when the module was rebuilt just
    // above.
    if (m_dm->NaglFV.isEmpty())
        m_dm->OtworzNaglFV(m_dokID);
    m_licznik = 1;
    // A repeated Open must not carry on from the sums of the previous run. This has to precede
    // zacznijWZ, which already adds the first note.
    m_brutto = m_vat = m_ilosc = Currency();
    m_dm->PobierzListeWZ(m_dokID);
    // Every note's positions at once: one statement however many notes.
    QList<qint32> ids;
    for (const TWierszWZ &n : std::as_const(m_dm->NaglWZ))
        ids << n.NaglID;
    m_pozycje = m_dm->squGetPozWZ(ids);
    tekstyFaktury();
    m_wz = 0;
    if (!m_dm->NaglWZ.isEmpty())
        zacznijWZ();
}

void TPrintSourceWZFak::Close()
{
    m_pozycje.clear();
    m_faktura.clear();
    m_dm.reset();
}

// Gross and VAT enter the totals on arrival at a note, so each note counts once: Open calls this
// for the first, NextBlockRecord for the later ones. m_wz must already index an existing note.
void TPrintSourceWZFak::zacznijWZ()
{
    const TWierszWZ &n = m_dm->NaglWZ.at(m_wz);
    m_brutto += n.WartBrutto;
    m_vat += n.WartVAT;
    m_poz = 0;
    m_znacznik = 1;
}

// Null means there is no current position: the data is closed, the invoice has no notes, or the
// note has no positions.
const TPozWZ *TPrintSourceWZFak::pozycja() const
{
    if (!m_dm || m_wz >= m_dm->NaglWZ.size())
        return nullptr;
    const auto it = m_pozycje.constFind(m_dm->NaglWZ.at(m_wz).NaglID);
    if (it == m_pozycje.constEnd() || m_poz >= it->size())
        return nullptr;
    return &it->at(m_poz);
}

// True means the block has ended, false that another record is now current. With three notes,
// block 1 answers false, false, true.
bool TPrintSourceWZFak::NextBlockRecord(const TBlockToken &token)
{
    if (!m_dm)
        return true;
    if (IsBlock(token, 1)) {
        ++m_licznik;
        if (m_wz + 1 >= m_dm->NaglWZ.size())
            return true;
        ++m_wz;
        zacznijWZ();
        return false;
    }
    if (IsBlock(token, 2)) {
        const TPozWZ *p = pozycja();
        if (!p)
            return true;
        // Quantity is added on leaving a position, before the end test, so the last one counts
        // too. Positions of 2 and 3 give 2 after the first call and 5 after the second, which
        // returns true.
        m_ilosc += p->Ilosc;
        // The found iterator needs no end test here: pozycja() returned a position, so the key
        // exists.
        if (m_poz + 1 >= m_pozycje.constFind(m_dm->NaglWZ.at(m_wz).NaglID)->size())
            return true;
        ++m_poz;
        return false;
    }
    return true;
}

void TPrintSourceWZFak::GetField(TFieldToken &token)
{
    token.SetString(WartoscPola(token.Number()));
}

// Quoting is applied to the finished text, so both templates share the same field logic and differ
// only in this last step.
QString TPrintSourceWZFak::WartoscPola(int n) const
{
    const QString tekst = tekstPola(n);
    return TemplateID() == WydrukWZCSV ? PoleCSV(tekst) : tekst;
}

void TPrintSourceWZFak::tekstyFaktury()
{
    // The invoice's fields do not change during the fill: made once.
    const QVariantMap &fv = m_dm->NaglFV;
    // A column missing from the header map gives an empty text, not an error.
    auto pole = [&fv](const char *name) { return fv.value(QString::fromLatin1(name)).toString(); };
    const QString nrFV = pole("nrdok");
    const QString dataFV = dataWZ(fv.value(QStringLiteral("data")).toDateTime());
    m_faktura.clear();
    m_faktura[10] = m_wlasciciel != 0 ? contractors::DaneCPN()
                                      : contractors::DaneAjenta(fv.value(QStringLiteral("kontrahid")).toInt());
    m_faktura[13] = contractors::MiastoWystawienia();
    m_faktura[20] = pole("kontrahnazwa") + QStringLiteral("@ul. ") + pole("ulicanumer") + QStringLiteral(", ")
                    + pole("kodpoczt") + QLatin1Char(' ') + pole("miejscowosc") + QStringLiteral("@NIP ")
                    + pole("nip") + QStringLiteral(" , Nr rejestracyjny ") + pole("numerrej");
    m_faktura[28] = m_faktura[31] = nrFV;
    m_faktura[29] = m_faktura[32] = dataFV;
    m_faktura[30] = QStringLiteral("Faktury nr ") + nrFV + QStringLiteral(" z dnia ") + dataFV;
    m_faktura[33] = nrFV + QStringLiteral(" z dnia ") + dataFV;
    // The notes' period; the invoice's date when it has none.
    const auto okres = m_dm->squGetDotyczyOdDo(m_dokID);
    QString s = dataFV;
    if (okres) {
        // A period within one day prints as a single date, a longer one as 01.03.2024-31.03.2024.
        // Only the dates are compared, not the times.
        s = dataWZ(okres->first);
        if (okres->first.date() != okres->second.date())
            s += QLatin1Char('-') + dataWZ(okres->second);
    }
    m_faktura[50] = s;
}

QString TPrintSourceWZFak::tekstPola(int n) const
{
    if (!m_dm)
        return QString();
    // Invoice texts are looked up first, so a number stored in m_faktura takes precedence over the
    // cases below.
    const auto f = m_faktura.constFind(n);
    if (f != m_faktura.constEnd())
        return *f;
    // These fields need no current note, so they stand before the bounds check and still print for
    // an invoice without notes.
    switch (n) {
    case 1: return QString::number(m_licznik);
    case 2: return QString::number(m_znacznik);
    case 14: return dataWZ((zegarWydruku() ? *zegarWydruku() : systemClock()).now());
    case 330: return kwotaWZ(m_brutto);
    case 335: return kwotaWZ(m_brutto - m_vat);
    case 340: return kwotaWZ(m_vat);
    case 350: return iloscWZ(m_ilosc);
    default: break;
    }

    if (m_wz >= m_dm->NaglWZ.size())
        return QString();
    const TWierszWZ &wz = m_dm->NaglWZ.at(m_wz);
    switch (n) {
    case 5: return wz.TypDok == 3 ? QStringLiteral("WZ") : wz.TypDok == 29 ? QStringLiteral("WZK") : QString();
    case 100: return wz.NrDok;
    case 105: return wz.DotyczyDokNr;
    // The comma appears only with a recipient: "Kowal" and "AB 123" give "Kowal, AB 123", a blank
    // recipient gives "AB 123".
    case 110: {
        QString s = wz.OdbiorcaDok.trimmed();
        if (!s.isEmpty())
            s += QStringLiteral(", ");
        return s + wz.NumerRej;
    }
    case 114: return wz.NumerRej;
    case 115: return QString::number(wz.Licznik);
    case 116: return wz.PojazdMarka;
    case 117: return wz.PojazdNrInw;
    case 120: return dataWZ(wz.Data);
    case 130: return kwotaWZ(wz.WartBrutto);
    // The gross amount passes through whole hundredths before VAT is taken off, so finer digits of
    // it do not reach the net amount.
    case 135: return kwotaWZ(Currency::fromHundredths(wz.WartBrutto.toHundredths()) - wz.WartVAT);
    case 140: return kwotaWZ(wz.WartVAT);
    default: break;
    }

    const TPozWZ *p = pozycja();
    if (!p)
        return QString();
    switch (n) {
    case 200: return p->PozTowNazwa;
    case 210: return iloscWZ(p->Ilosc);
    case 220: return kwotaWZ(p->CenaJed);
    case 230: return kwotaWZ(p->WartBrutto);
    case 235: return kwotaWZ(p->WartBrutto - p->WartVAT);
    case 240: return kwotaWZ(p->WartVAT);
    case 250: return kwotaWZ(p->VatWartProc);
    default: return QString();
    }
}

// Quotes a field only if it holds a separator, a quote or a line break, or has a space at either
// end. Inner quotes are doubled: a;"b" becomes "a;""b""".
QString PoleCSV(const QString &text)
{
    const bool cytat = text.contains(QLatin1Char(';')) || text.contains(QLatin1Char('"'))
                       || text.contains(QLatin1Char('\n')) || text.contains(QLatin1Char('\r'))
                       || text.startsWith(QLatin1Char(' ')) || text.endsWith(QLatin1Char(' '));
    if (!cytat)
        return text;
    QString s = text;
    s.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + s + QLatin1Char('"');
}

void DodajWzorceWZFak(TTemplateFactory &factory)
{
    factory.AddBuiltIn(WydrukWZFak, WZFakTemp);
    factory.AddBuiltIn(WydrukWZCSV, WZFakTemp);
}

// Call this before SetParams. The copied handle shares the connection and keeps a reference to it
// until another handle is assigned.
void SetWZFakSession(const QSqlDatabase &db)
{
    sesjaWydruku() = db;
}

// The clock is not owned and must outlive its use by the printouts; null brings back the system
// clock.
void SetWZFakClock(const Clock *clock)
{
    zegarWydruku() = clock;
}

} // namespace vask::printouts
