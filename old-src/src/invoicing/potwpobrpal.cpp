/*
 * Registers two text printouts and turns their token numbers into text. For a job, the source
 * copies the caller's record in SetParams, Open loads the database rows into the shared module,
 * and GetField asks WartoscPotwPobrPal for the text, which combines the record with the module's
 * fields. Both printouts read the same module, so a second Open replaces the data of the first.
 */
#include "invoicing/potwpobrpal.h"

#include "contractors/sellerblocks.h"
#include "core/util/textfilelines.h"
#include "db/session/mainodac.h"
#include "db/sql/dberror.h"
#include "db/sql/sqlquery.h"
#include "print/printpaths.h"
#include "print/printsource.h"
#include "print/printtemp.h"
#include "print/templatetokens.h"

#include <QFileInfo>
#include <QLoggingCategory>
#include <QSqlRecord>

#include <memory>
#include <mutex>

namespace vask::invoicing {

namespace {

Q_LOGGING_CATEGORY(lcPotwPobrPal, "vask.invoicing.potwpobrpal")

std::unique_ptr<TdmPTPotwPobrPal> &shared()
{
    static std::unique_ptr<TdmPTPotwPobrPal> module;
    return module;
}

quint16 g_id = 0;
quint16 g_idF = 0;

QString liczba(const Currency &c)
{
    return c.toDecimalString(2);
}

class TPotwPobrPalSource : public TPrintSource
{
public:
    using TPrintSource::TPrintSource;

    bool SetParams(void *record) override
    {
        if (!record)
            return false;
        // The untyped pointer must point to a TPotwPobrPalRec. The record is copied, so the source
        // does not depend on the caller's object afterwards.
        m_rec = *static_cast<const TPotwPobrPalRec *>(record);
        return true;
    }
    void Open() override
    {
        PTPotwPobrPal().Otworz(m_rec);
        // Set only after Otworz returns. When a look-up raises, Close leaves the module alone and
        // the next Otworz clears whatever was loaded.
        m_open = true;
    }
    void Close() override
    {
        if (m_open)
            PTPotwPobrPal().Zamknij();
        m_open = false;
    }
    void GetField(TFieldToken &token) override
    {
        QString value;
        try {
            value = WartoscPotwPobrPal(token.Number(), m_rec, PTPotwPobrPal());
        } catch (const std::exception &e) {
            // One figure that cannot be worked out must not stop the driver's
            // confirmation: the token prints empty.
            qCWarning(lcPotwPobrPal) << "token" << token.Number() << "left empty:" << e.what();
        }
        token.SetString(value);
    }

private:
    TPotwPobrPalRec m_rec;
    bool m_open = false;
};

TPrintTempFunc szablon(const QString &name)
{
    // The name is captured by value because the function is called after szablon has returned.
    return [name](quint16 id, const TPrintTempContext &c, TPrintSource *&s, TTextFileLines *&image,
                  TTemplateTokens *&tokens) -> quint16 {
        s = new TPotwPobrPalSource(id, c.Printer);
        image = new TTextFileLines(PTFileOrBuiltIn(name + QStringLiteral(".IMA"), QStringLiteral(":/vask/templates/")));
        // The tokens are built over the source, so the source has to be created first.
        tokens = new TTemplateTokens(s, PTFileOrBuiltIn(name + QStringLiteral(".TOK"), QStringLiteral(":/vask/templates/")));
        return 0;
    };
}

} // namespace

TdmPTPotwPobrPal::TdmPTPotwPobrPal(QSqlDatabase db)
    : m_db(db.isValid() ? db : (db::dmMainODAC ? db::dmMainODAC->GetSession() : QSqlDatabase()))
{
}

void TdmPTPotwPobrPal::Otworz(const TPotwPobrPalRec &rec)
{
    // A look-up without a row assigns nothing, so the fields must be emptied first or the previous
    // printout's driver or vehicle would appear on this one.
    Zamknij();
    db::SqlQuery a(m_db, QStringLiteral("select nrrej, nrinw from auto where id = :id"));
    a.bind(QStringLiteral(":id"), rec.AutoID);
    a.run();
    if (a.next()) {
        NrRej = a.text(QStringLiteral("nrrej"));
        NrInw = a.text(QStringLiteral("nrinw"));
    }
    db::SqlQuery k(m_db, QStringLiteral("select nazwisko, imie, nrewid from bokierowca where id = :id"));
    k.bind(QStringLiteral(":id"), rec.KierowcaID);
    k.run();
    if (k.next()) {
        Nazwisko = k.text(QStringLiteral("nazwisko"));
        Imie = k.text(QStringLiteral("imie"));
        NrEwid = k.text(QStringLiteral("nrewid"));
    }
    db::SqlQuery t(m_db, QStringLiteral("select nazwa, cenasprzedazy from poztow where id = :id"));
    t.bind(QStringLiteral(":id"), rec.TowarID);
    t.run();
    if (t.next()) {
        TowarNazwa = t.text(QStringLiteral("nazwa"));
        // The column holds hundredths: 523 becomes 5.23.
        CenaSprzedazy = Currency::fromHundredths(t.integer(QStringLiteral("cenasprzedazy")));
    }
    db::SqlQuery d(m_db, QStringLiteral("select * from nagldokrozch where id = :id"));
    d.bind(QStringLiteral(":id"), rec.DokID);
    d.run();
    if (d.next()) {
        const QSqlRecord r = d.record();
        // Names are lowered here because the map's keys are case-sensitive; token 71 looks up
        // "nrdok".
        for (int i = 0; i < r.count(); ++i)
            Dokument.insert(r.fieldName(i).toLower(), d.value(i));
    }
}

void TdmPTPotwPobrPal::Zamknij()
{
    NrRej.clear();
    NrInw.clear();
    Nazwisko.clear();
    Imie.clear();
    NrEwid.clear();
    TowarNazwa.clear();
    CenaSprzedazy = Currency();
    Dokument.clear();
}

TdmPTPotwPobrPal &PTPotwPobrPal()
{
    // The session is chosen in the constructor and kept, so the main session has to exist before
    // the first call.
    if (!shared())
        shared() = std::make_unique<TdmPTPotwPobrPal>();
    return *shared();
}

void SetPTPotwPobrPal(std::unique_ptr<TdmPTPotwPobrPal> module)
{
    // Destroys the previous module, so references to it must not be used any more. After a null
    // pointer the next PTPotwPobrPal() makes a new module.
    shared() = std::move(module);
}

QString WartoscPotwPobrPal(int token, const TPotwPobrPalRec &rec, const TdmPTPotwPobrPal &dm)
{
    const QString krotka = QStringLiteral("yyyy-MM-dd");
    const QString godzina = QStringLiteral("hh:mm");
    switch (token) {
    case 10: return rec.Data1.toString(krotka);
    case 11: return rec.Data1.toString(godzina);
    case 20: return rec.Data2.toString(krotka);
    case 21: return rec.Data2.toString(godzina);
    case 30: return dm.Nazwisko + QLatin1Char(' ') + dm.Imie;
    case 31: return rec.Tekst1;
    case 35: return dm.NrEwid;
    case 40: return dm.NrRej;
    case 41: return rec.Tekst2;
    case 45: return dm.NrInw;
    case 50: return dm.TowarNazwa;
    case 60: return liczba(rec.Ilosc);
    case 70: return QString::number(rec.Liczba);
    case 71: return dm.Dokument.value(QStringLiteral("nrdok")).toString();
    case 80: return liczba(dm.CenaSprzedazy);
    // Price times quantity: 5.23 for 40.00 prints 209.20.
    case 85: return liczba(dm.CenaSprzedazy.multipliedBy(rec.Ilosc));
    // Customer 0 prints an empty text here, while token 120 passes the ID on as it is.
    case 90: return rec.KontrahID == 0 ? QString() : contractors::OpisDostawcy(rec.KontrahID);
    case 100: return rec.Tekst3;
    case 110: return rec.Tekst4;
    case 120: return contractors::DaneAjenta(rec.KontrahID);
    default: return QString();
    }
}

quint16 BOPtwPbrID()
{
    return g_id;
}

quint16 BOPtwPbrFID()
{
    return g_idF;
}

void RegisterPotwPobrPal()
{
    static std::once_flag once;
    // A repeated call keeps the first identifiers; running the body again would register both
    // templates once more under new ones.
    std::call_once(once, [] {
        g_id = NewPrintTempID();
        RegisterPrintTemp(g_id, szablon(QStringLiteral("BOPtwPbr")));
        g_idF = NewPrintTempID();
        RegisterPrintTemp(g_idF, szablon(QStringLiteral("BOPtwPbrF")));
    });
}

} // namespace vask::invoicing
