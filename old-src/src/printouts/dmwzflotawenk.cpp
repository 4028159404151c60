/*
 * Loads one fleet delivery note and answers the numbered fields and the repeating block of its
 * print templates. The factory function builds the data source with its image and token files;
 * SetParams then loads the document, Open reads the time setting, and Close drops the data. The
 * m_dane flag links these steps: fields are worked out only while it is true, which also
 * guarantees that the data module exists. Block 1 walks the positions through m_pozycja, while
 * m_licznik supplies the printed line number.
 */
#include "printouts/dmwzflotawenk.h"

#include "contractors/sellerblocks.h"
#include "core/settings/regaccess.h"
#include "core/ui/numericeditlogic.h"
#include "db/sql/sqlquery.h"
#include "core/util/textfilelines.h"
#include "print/printpaths.h"
#include "print/templatetokens.h"
#include "print/vorbenk.h"
#include "printouts/ptdrozchlookups.h"

#include <QLoggingCategory>

namespace vask::printouts {

namespace {

Q_LOGGING_CATEGORY(lcWzFlotaWenk, "vask.printouts.wzflotawenk")

using db::SqlQuery;

// Without a settings store the given default is the answer, so printing does not depend on one
// being present.
bool flagaUstawien(const char *sekcja, const char *nazwa, bool domyslna)
{
    TRegAccess *reg = GlobalRegAccess();
    return reg ? reg->ReadBool(QString::fromLatin1(sekcja), QString::fromLatin1(nazwa), domyslna) : domyslna;
}

} // namespace

// Three reads must all succeed: the header, the positions and the customer. Old data is cleared
// first, so a second call does not add to the first one's positions. After a false result the
// members may be partly filled and must not be used.
bool TdmWendrakWzFlota::GetDane(qint32 aDokID)
{
    m_nagl = {};
    m_poz.clear();
    // The user and the remarks are left joined, so a note without either still gives its header;
    // the typdok condition rejects documents of another kind.
    SqlQuery n(m_db, QStringLiteral(
        "select n.kontrahid, n.kontrahnazwa, n.ulicanumer, n.kodpoczt, n.miejscowosc, n.nip, n.numerrej, "
        "n.licznikkm, n.nrdok, n.datasprzedazy, n.data, n.odbiorcadok, n.nrkartakierowca, n.nrkartaauto, "
        "u.imie, u.nazwisko, d.uwagi1, d.uwagi2 from nagldokrozch n "
        "left join uzytkownik u on u.id = n.uzytkownikid left join dodnagrozch d on d.id = n.id "
        "where n.id = :id and n.typdok = 3"));
    n.bind(QStringLiteral(":id"), aDokID);
    n.run();
    int wiersze = 0;
    while (n.next()) {
        if (++wiersze > 1)
            return false;
        m_nagl.KontrahID = qint32(n.integer(QStringLiteral("kontrahid")));
        m_nagl.KontrahNazwa = n.text(QStringLiteral("kontrahnazwa"));
        m_nagl.UlicaNumer = n.text(QStringLiteral("ulicanumer"));
        m_nagl.KodPoczt = n.text(QStringLiteral("kodpoczt"));
        m_nagl.Miejscowosc = n.text(QStringLiteral("miejscowosc"));
        m_nagl.NIP = n.text(QStringLiteral("nip"));
        m_nagl.NumerRej = n.text(QStringLiteral("numerrej"));
        m_nagl.LicznikKM = qint32(n.integer(QStringLiteral("licznikkm")));
        m_nagl.NrDok = n.text(QStringLiteral("nrdok"));
        m_nagl.DataSprzedazy = n.dateTime(QStringLiteral("datasprzedazy"));
        m_nagl.Data = n.dateTime(QStringLiteral("data"));
        m_nagl.OdbiorcaDok = n.text(QStringLiteral("odbiorcadok"));
        m_nagl.NrKartaKierowca = n.text(QStringLiteral("nrkartakierowca"));
        m_nagl.NrKartaAuto = n.text(QStringLiteral("nrkartaauto"));
        m_nagl.Imie = n.text(QStringLiteral("imie"));
        m_nagl.Nazwisko = n.text(QStringLiteral("nazwisko"));
        m_nagl.Uwagi1 = n.text(QStringLiteral("uwagi1"));
        m_nagl.Uwagi2 = n.text(QStringLiteral("uwagi2"));
    }
    if (wiersze != 1)
        return false;

    // The inner join to poztrsprz drops positions without a till line, while a missing product or
    // unit only leaves its columns empty. Ordering by id keeps the printed sequence stable.
    SqlQuery p(m_db, QStringLiteral(
        "select p.ilosc, p.poztownazwa, p.poztransakcid, t.typpoztow, t.indtow, m.nazwaskr as jednsprz, s.halanr "
        "from pozdokrozch p join poztrsprz s on s.id = p.poztransakcid "
        "left join poztow t on t.id = p.poztowid left join miary m on m.id = t.jednsprzedid "
        "where p.nagldokrozchid = :id order by p.id"));
    p.bind(QStringLiteral(":id"), aDokID);
    p.run();
    while (p.next()) {
        TPozycja z;
        z.Ilosc = p.currency(QStringLiteral("ilosc"));
        z.PozTowNazwa = p.text(QStringLiteral("poztownazwa"));
        z.PozTransakcID = qint32(p.integer(QStringLiteral("poztransakcid")));
        z.TypPozTow = qint32(p.integer(QStringLiteral("typpoztow")));
        z.IndTow = p.text(QStringLiteral("indtow"));
        z.JednSprz = p.text(QStringLiteral("jednsprz"));
        z.HalaNr = p.text(QStringLiteral("halanr"));
        m_poz << z;
    }
    if (m_poz.isEmpty())
        return false;

    // Only the customer's existence is checked here. The name and address printed come from the
    // document's own header, as they were written on it.
    SqlQuery k(m_db, QStringLiteral("select id from kontrahent where id = :id"));
    k.bind(QStringLiteral(":id"), m_nagl.KontrahID);
    k.run();
    return k.next();
}

bool TdmWendrakWzFlota::ClsDane()
{
    m_nagl = {};
    m_poz.clear();
    return true;
}

QString TdmWendrakWzFlota::GetDystrWazNr(qint32 PozTrSprzIdFromTankArch)
{
    // One till line may have several archived rows; the one with the lowest id is taken. Dispenser
    // 3 and hose 2 give " (D3W2)", with the leading blank included so that the text can be joined
    // straight to a product name.
    SqlQuery q(m_db, QStringLiteral("select nrdystr, wazid from tankarch where poztrsprzid = :id order by id limit 1"));
    q.bind(QStringLiteral(":id"), PozTrSprzIdFromTankArch);
    q.run();
    if (!q.next())
        return {};
    return QStringLiteral(" (D") + QString::number(q.integer(QStringLiteral("nrdystr"))) + QStringLiteral("W")
           + QString::number(q.integer(QStringLiteral("wazid"))) + QLatin1Char(')');
}

// ---- the source

TPrintSourceWzFlotaWenk::TPrintSourceWzFlotaWenk(quint16 templateID, TTemplatePrinter *printer)
    : TPrintSourcePTDRozch(templateID, printer)
{
}

TPrintSourceWzFlotaWenk::~TPrintSourceWzFlotaWenk() = default;

// The record is cast without a check, so the caller must pass a TPTDRozchParams. Each call makes a
// new data module and restarts the position and the line number. A database error is logged and
// turned into false, the same answer as for a document that does not qualify.
bool TPrintSourceWzFlotaWenk::SetParams(void *record)
{
    if (!record)
        return false;
    const auto &p = *static_cast<const sales::TPTDRozchParams *>(record);
    m_dm.emplace(SesjaPTDRozch());
    m_licznik = 1;
    m_pozycja = 0;
    try {
        m_dane = m_dm->GetDane(p.DokID);
    } catch (const db::DbException &e) {
        qCWarning(lcWzFlotaWenk) << "document" << p.DokID << "not read:" << e.what();
        m_dane = false;
    }
    return m_dane;
}

// The setting is read once per opening, so that all dates of one print follow the same rule in
// data() and czas().
void TPrintSourceWzFlotaWenk::Open()
{
    m_godzina = flagaUstawien("Dokumenty", "GodzinaNaDokumentach", false);
}

void TPrintSourceWzFlotaWenk::Close()
{
    // The module may be absent when SetParams was not called or got a null record.
    if (m_dm)
        m_dm->ClsDane();
    m_dm.reset();
    m_dane = false;
}

// The m_dane test must come before pole(), which uses m_dm without checking it. Without data each
// field prints as one blank.
void TPrintSourceWzFlotaWenk::GetField(TFieldToken &token)
{
    token.SetString(m_dane ? pole(token.Number()) : QStringLiteral(" "));
}

// No block is skipped; the call serves to bring block 1 back to the first position.
bool TPrintSourceWzFlotaWenk::SkipBlock(const TBlockToken &token)
{
    if (token.Number() == 1)
        m_pozycja = 0;
    return false;
}

// True means that the block has no further record. With two positions the first call moves to
// index 1 and answers false, the second reaches 2 and answers true. Blocks other than 1 end after
// a single pass.
bool TPrintSourceWzFlotaWenk::NextBlockRecord(const TBlockToken &token)
{
    if (token.Number() != 1 || !m_dm)
        return true;
    ++m_pozycja;
    ++m_licznik;
    return m_pozycja >= m_dm->Pozycje().size();
}

QString TPrintSourceWzFlotaWenk::data(const QDateTime &d) const
{
    QString s = d.toString(QStringLiteral("dd.MM.yyyy"));
    if (m_godzina)
        s += QLatin1Char(' ') + d.toString(QStringLiteral("HH:mm"));
    return s;
}

// The time fields stay empty, not blank-filled, when the setting is off.
QString TPrintSourceWzFlotaWenk::czas(const QDateTime &d) const
{
    return m_godzina ? d.toString(QStringLiteral("HH:mm:ss")) : QString();
}

// Maps a template's field number to its text. It must be called with a loaded document, as
// GetField ensures.
QString TPrintSourceWzFlotaWenk::pole(int n)
{
    const TdmWendrakWzFlota::TNaglowek &h = m_dm->Naglowek();
    const auto &poz = m_dm->Pozycje();
    // Past the last position there is no current row, so the position fields below test z and give
    // an empty text.
    const TdmWendrakWzFlota::TPozycja *z = m_pozycja < poz.size() ? &poz[m_pozycja] : nullptr;
    switch (n) {
    case 10: return contractors::DaneFloty(h.KontrahID);
    case 13: return contractors::MiastoWystawienia() + QStringLiteral(": ") + CzasPTDRozch().toString(QStringLiteral("ddMMyyyy"));
    case 20: {
        QString s = h.KontrahNazwa + QLatin1Char('@') + h.UlicaNumer + QStringLiteral(", ") + h.KodPoczt + QLatin1Char(' ')
                    + h.Miejscowosc + QLatin1Char('@') + QStringLiteral("NIP ") + h.NIP + QStringLiteral(", ")
                    + QStringLiteral("Nr rej. ") + h.NumerRej;
        // A reading of zero or less counts as not given.
        s += h.LicznikKM < 1 ? QStringLiteral("@Licznik niepodany")
                             : QStringLiteral("@Licznik : ") + QString::number(h.LicznikKM);
        return s;
    }
    case 30: return QStringLiteral("POTW. WYDANIA FLOTOWEGO NR ") + h.NrDok;
    case 50: return data(h.DataSprzedazy);
    case 60: return data(h.Data);
    case 85: return QString::number(m_licznik);
    case 90: {
        if (!z)
            return {};
        // The setting is read at the first product name and kept for the life of this source,
        // since the field is asked for again on each position. Close and SetParams do not clear
        // it.
        if (!m_nrDystrNaWz) {
            TRegAccess *reg = GlobalRegAccess();
            m_nrDystrNaWz = reg ? reg->ReadBool(QStringLiteral("Sprzedaz"), QStringLiteral("NrDystrNaWz"), false) : false;
            // A missing entry is written with its default, so that it appears in the settings and
            // can be switched on there.
            if (reg && !reg->ValueExists(QStringLiteral("Sprzedaz"), QStringLiteral("NrDystrNaWz")))
                reg->WriteBool(QStringLiteral("Sprzedaz"), QStringLiteral("NrDystrNaWz"), false);
        }
        if (!*m_nrDystrNaWz)
            return z->PozTowNazwa;
        // A failed dispenser lookup costs only the suffix: the product name is still printed and
        // the error is logged.
        try {
            return z->PozTowNazwa + m_dm->GetDystrWazNr(z->PozTransakcID);
        } catch (const db::DbException &e) {
            qCWarning(lcWzFlotaWenk) << "dispenser of till line" << z->PozTransakcID << "not read:" << e.what();
            return z->PozTowNazwa;
        }
    }
    case 95:
        if (!z)
            return {};
        // An index of A12 in hall 3 prints as "A12 (3)"; without a hall number the index stands
        // alone.
        return z->HalaNr.isEmpty() ? z->IndTow : z->IndTow + QStringLiteral(" (") + z->HalaNr + QLatin1Char(')');
    case 100:
        if (!z)
            return {};
        // Fuel quantities are held in hundredths, so 4250 means 42.5 litres and is shown with two
        // decimals. Other products are held in whole units and printed without decimals.
        if (z->TypPozTow == 1)
            return numtext::formatCurrency(z->Ilosc.hundredthsToValue(2), QStringLiteral("0.00"));
        return numtext::formatCurrency(z->Ilosc, QStringLiteral("0"));
    case 160: return z ? z->JednSprz : QString();
    case 400: return h.Imie + QLatin1Char(' ') + h.Nazwisko;
    case 410: return h.OdbiorcaDok;
    case 901:
        // A card number never prints whole.
        if (!h.NrKartaKierowca.isEmpty())
            return KoncowkaKarty(h.NrKartaKierowca);
        // The vehicle's card is used only when the document has no driver's card.
        return h.NrKartaAuto.isEmpty() ? QString() : KoncowkaKarty(h.NrKartaAuto);
    case 910: return h.Uwagi1 + QLatin1Char(' ') + h.Uwagi2;
    case 1100: return czas(h.Data);
    case 1101: return czas(h.DataSprzedazy);
    // An unknown field number gives the same single blank as a source without data.
    default: return QStringLiteral(" ");
    }
}

// ---- the templates

TPlikiWzorca PlikiWzorcaWzFlotaWenk(quint16 id)
{
    if (id == 158)
        return {QStringLiteral("WzFlotaWenk.ima"), QStringLiteral("WzFlotaWenk.tok")};
    if (id == 215) {
        // The paper width picks the file variant: a width of 57 gives a name ending in 57, and 0
        // gives the name without a number.
        const int w = SzerokoscPapieruNaFiskalnej();
        const QString name = QStringLiteral("WzFlotaWenkNaFiskalnej") + (w != 0 ? QString::number(w) : QString());
        return {name + QStringLiteral(".ima"), name + QStringLiteral(".tok")};
    }
    return {};
}

namespace {

// Creates the three objects and hands them to the caller through the reference parameters; nothing
// here frees them. The source must be made before the tokens, which receive it in their
// constructor.
quint16 SzablonWzFlotaWenk(quint16 id, const TPrintTempContext &c, TPrintSource *&s, TTextFileLines *&image,
                           TTemplateTokens *&tokens)
{
    const TPlikiWzorca pliki = PlikiWzorcaWzFlotaWenk(id);
    s = new TPrintSourceWzFlotaWenk(id, c.Printer);
    image = new TTextFileLines(PTFileOrBuiltIn(pliki.Obraz, QStringLiteral(":/vask/templates/")));
    tokens = new TTemplateTokens(s, PTFileOrBuiltIn(pliki.Tokeny, QStringLiteral(":/vask/templates/")));
    return 0;
}

} // namespace

void DodajWzorceWzFlotaWenk(TTemplateFactory &factory)
{
    // Both ids share one builder, which receives the id and chooses the files by it.
    for (quint16 id : {quint16(158), quint16(215)})
        factory.AddBuiltIn(id, SzablonWzFlotaWenk);
}

} // namespace vask::printouts
