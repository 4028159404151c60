#include "tills/eprzesmk.h"

#include "tills/ekasa.h"

#include "core/settings/sharedvalues.h"
#include "core/ui/numericeditlogic.h"
#include "core/util/clock.h"
#include "core/util/textfilelines.h"
#include "db/session/mainodac.h"
#include "db/sql/sqlquery.h"
#include "db/sql/transaction.h"
#include "db/storage/doknrgen.h"
#include "print/printers.h"
#include "print/printpaths.h"
#include "print/printsource.h"
#include "print/printtemp.h"
#include "print/templatetokens.h"
#include "print/vorbenk.h"

#include <mutex>
#include <stdexcept>

namespace vask::cash {

namespace {

// What printout 200 is given.
struct TPrzesMKParams
{
    qint32 ID = 0;
    QSqlDatabase Sesja;
    const Clock *Zegar = nullptr;
};

QString nazwaKasy(const QSqlDatabase &db, qint32 id)
{
    db::SqlQuery q(db, QStringLiteral("select nazwa from kasa where id = :id"));
    q.bind(QStringLiteral(":id"), id);
    q.run();
    return q.next() ? q.text(0) : QString();
}


QString tytul(const QDateTime &data)
{
    const TTekstyWydrukow &t = TekstyWydrukow();
    if (t.TytulDokumentu)
        return t.TytulDokumentu(DokTypPrzesMK, data);
    const DokTypTexts *d = FindDokTyp(DokTypPrzesMK);
    return d && d->tytul ? QString::fromUtf8(d->tytul) : QString();
}

class TPrzesMKSource : public TPrintSource
{
public:
    using TPrintSource::TPrintSource;

    bool SetParams(void *record) override
    {
        if (!record)
            return false;
        m_p = *static_cast<const TPrzesMKParams *>(record);
        return true;
    }

    void Open() override
    {
        m_rec = std::make_unique<TePrzesMK>(m_p.Sesja, walutaObcaFactory(), m_p.Zegar);
        m_rec->GetByID(m_p.ID);
        const QSqlDatabase db = m_rec->GetSession();
        m_kasaZ = nazwaKasy(db, m_rec->KasaIDOd);
        m_kasaDo = nazwaKasy(db, m_rec->KasaIDDo);
        m_uzytkownik = NazwaUzytkownikaWydruku(db, m_rec->UzytkownikID);
    }

    void Close() override { m_rec.reset(); }

    void GetField(TFieldToken &token) override
    {
        const TTekstyWydrukow &t = TekstyWydrukow();
        const TePrzesMK &r = *m_rec;
        const QString data = QStringLiteral("yyyy.MM.dd");
        switch (token.Number()) {
        case 10: token.SetString(t.DaneAjenta ? t.DaneAjenta() : QString()); break;
        case 13: token.SetString(t.MiastoWystawienia ? t.MiastoWystawienia() : QString()); break;
        case 14: token.SetString((m_p.Zegar ? *m_p.Zegar : systemClock()).now().toString(data)); break;
        case 20: token.SetString(r.Data.toString(data)); break;
        case 30: token.SetString(m_kasaZ); break;
        case 40: token.SetString(m_kasaDo); break;
        case 50:
            token.SetString(tytul(r.Data) + QStringLiteral(" NR ") + r.NrDok);
            break;
        case 60: token.SetString(numtext::formatCurrency(r.Kwota, QStringLiteral(",0.00")) + QStringLiteral(" zł")); break;
        case 70: token.SetString(t.KwotaSlowniePLN ? t.KwotaSlowniePLN(r.Kwota) : QString()); break;
        case 80: token.SetString(m_uzytkownik); break;
        default: token.SetString(QStringLiteral(" "));
        }
    }

private:
    TPrzesMKParams m_p;
    std::unique_ptr<TePrzesMK> m_rec;
    QString m_kasaZ, m_kasaDo, m_uzytkownik;
};

quint16 PrzesMKTemp(quint16 id, const TPrintTempContext &c, TPrintSource *&s, TTextFileLines *&image,
                    TTemplateTokens *&tokens)
{
    s = new TPrzesMKSource(id, c.Printer);
    image = new TTextFileLines(PTFileOrBuiltIn(QStringLiteral("PrzesMK.IMA"), QStringLiteral(":/vask/templates/")));
    tokens = new TTemplateTokens(s, PTFileOrBuiltIn(QStringLiteral("PrzesMK.TOK"), QStringLiteral(":/vask/templates/")));
    return 0;
}

} // namespace

QString NazwaUzytkownikaWydruku(const QSqlDatabase &db, qint32 userID)
{
    const TTekstyWydrukow &t = TekstyWydrukow();
    if (t.NazwaUzytkownika)
        return t.NazwaUzytkownika(userID);
    db::SqlQuery q(db, QStringLiteral("select trim(coalesce(imie, '') || ' ' || coalesce(nazwisko, '')) "
                                      "from uzytkownik where id = :id"));
    q.bind(QStringLiteral(":id"), userID);
    q.run();
    return q.next() ? q.text(0) : QString();
}

TTekstyWydrukow &TekstyWydrukow()
{
    static TTekstyWydrukow teksty;
    return teksty;
}

TePrzesMK::TePrzesMK(const QSqlDatabase &session, const TWalutaObcaFactory &waluta, const Clock *clock)
    : m_db(SesjaLubGlowna(session)), m_clock(clock)
{
    // Without a factory of the caller's, the currency rows are the database's.
    m_waluta = waluta ? waluta() : walutaObcaFactory()();
    m_waluta->SetOraSession(m_db);
    m_waluta->Nowy();
}

TePrzesMK::~TePrzesMK() = default;

void TePrzesMK::SetSession(const QSqlDatabase &session)
{
    m_db = SesjaLubGlowna(session);
    m_waluta->SetOraSession(m_db);
}

bool TePrzesMK::GetByID(qint32 aID)
{
    db::SqlQuery q(m_db, QStringLiteral("select id, data, nrdok, uzytkownikid, kasaidod, kasaiddo, kwota "
                                        "from przesmk where id = :id"));
    q.bind(QStringLiteral(":id"), aID);
    q.run();
    if (!q.next())
        return false;
    ID = qint32(q.integer(0));
    Data = q.dateTime(1);
    NrDok = q.text(2);
    UzytkownikID = qint32(q.integer(3));
    KasaIDOd = qint32(q.integer(4));
    KasaIDDo = qint32(q.integer(5));
    Kwota = q.currency(6);
    return true;
}

qint32 TePrzesMK::Insert()
{
    // Inside the caller's transaction this is a savepoint of it.
    db::Transaction tx = db::Transaction::begin(m_db);
    auto gen = db::TDokNrGen::CreateSession(m_db, m_clock);
    QString nr;
    if (!gen->GetNewDokNr(DokTypPrzesMK, 0, (m_clock ? *m_clock : systemClock()).now(), nr))
        throw std::runtime_error("Nie można nadać numeru przesunięcia międzykasowego");
    db::SqlQuery q(m_db, QStringLiteral("insert into przesmk (id, data, nrdok, uzytkownikid, kasaidod, kasaiddo, kwota) "
                                        "values (0, :data, :nr, :user, :od, :do, :kwota) returning id"));
    q.bind(QStringLiteral(":data"), Data)
        .bind(QStringLiteral(":nr"), nr)
        .bind(QStringLiteral(":user"), UzytkownikID)
        .bind(QStringLiteral(":od"), KasaIDOd)
        .bind(QStringLiteral(":do"), KasaIDDo)
        .bind(QStringLiteral(":kwota"), Kwota);
    q.run();
    if (!q.next())
        throw std::runtime_error("Nie zapisano przesunięcia międzykasowego");
    const qint32 id = qint32(q.integer(0));

    if (!m_waluta->vtPozWaluty().isEmpty()) {
        // The currency rows point at the transfer.
        m_waluta->SetDokID(id);
        m_waluta->SetData(Data);
        m_waluta->SetTypDokID(TypDokPrzesMK);
        m_waluta->SetKasaID(KasaIDOd);
        m_waluta->ZapiszRozchod();
        m_waluta->SetKasaID(KasaIDDo);
        m_waluta->ZapiszPrzychod();
    }
    tx.commitOrThrow();
    NrDok = nr;
    ID = id;
    return id;
}

void TePrzesMK::Update()
{
    db::Transaction tx = db::Transaction::begin(m_db);
    db::SqlQuery q(m_db, QStringLiteral("update przesmk set id = :id, data = :data, nrdok = :nr, uzytkownikid = :user, "
                                        "kasaidod = :od, kasaiddo = :do, kwota = :kwota where id = :id"));
    q.bind(QStringLiteral(":id"), ID)
        .bind(QStringLiteral(":data"), Data)
        .bind(QStringLiteral(":nr"), NrDok)
        .bind(QStringLiteral(":user"), UzytkownikID)
        .bind(QStringLiteral(":od"), KasaIDOd)
        .bind(QStringLiteral(":do"), KasaIDDo)
        .bind(QStringLiteral(":kwota"), Kwota);
    q.run();
    tx.commitOrThrow();
}

bool TePrzesMK::Drukuj(const QString &aDrukarka)
{
    TTemplatePrinter *printer = TemplatePrinter();
    if (!printer)
        return false;
    RegisterWydrukPrzesMK();
    QString drukarka = aDrukarka;
    if (drukarka.isEmpty() && PrinterSetup())
        drukarka = PrinterSetup()->ReportPrinterName();
    TPrzesMKParams p{ID, m_db, m_clock};
    return printer->WinPrint(WydrukPrzesMK, &p, 1, drukarka, QString()) == 0;
}

int TePrzesMK::DrukujDoPliku(QString &plik, const QString &aDrukarka)
{
    TTemplatePrinter *printer = TemplatePrinter();
    if (!printer)
        return -2;
    RegisterWydrukPrzesMK();
    TPrzesMKParams p{ID, m_db, m_clock};
    return printer->PrintToFile(WydrukPrzesMK, &p, plik, aDrukarka);
}

void RegisterWydrukPrzesMK()
{
    static std::once_flag once;
    std::call_once(once, [] { RegisterPrintTemp(WydrukPrzesMK, PrzesMKTemp); });
}

} // namespace vask::cash
