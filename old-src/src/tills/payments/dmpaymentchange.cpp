#include "tills/payments/dmpaymentchange.h"

#include "core/settings/regaccess.h"
#include "core/ui/prompt.h"
#include "core/util/rounding.h"
#include "db/session/apptools.h"
#include "db/sql/dberror.h"
#include "db/sql/sqlquery.h"
#include "db/sql/transaction.h"
#include "db/storage/doknrgen.h"
#include "devices/fiscal/fiskrestmanager.h"

#include <QLoggingCategory>

namespace vask::cash {
namespace {

Q_LOGGING_CATEGORY(lcPaymentChange, "vask.cash.paymentchange")

constexpr qint32 kTableDokRozch = 18;
constexpr qint32 kTableNaglTr = 104;

bool paragonowy(qint32 DocType)
{
    return DocType == TdmPaymentChange::tdParagon || DocType == TdmPaymentChange::tdParagonAnulowany;
}

// Whole grosze of a złoty amount, half up.
qint64 grosze(Currency c)
{
    return RoundHalfUpRatio(__int128(c.raw()) * 100, Currency::kScale);
}

Currency times(Currency c, int sign)
{
    return sign < 0 ? -c : c;
}

qint32 firstInt(const QSqlDatabase &db, const QString &sql, qint32 id)
{
    db::SqlQuery q(db, sql);
    q.bind(QStringLiteral(":id"), id);
    q.run();
    return q.next() ? qint32(q.integer(0)) : 0;
}

TZmianaFormyPlERP &erpSlot()
{
    static TZmianaFormyPlERP f;
    return f;
}

} // namespace

TZmianaFormyPlERP SetZmianaFormyPlERP(TZmianaFormyPlERP notice)
{
    TZmianaFormyPlERP old = std::move(erpSlot());
    erpSlot() = std::move(notice);
    return old;
}

QString BrakZmianyFormyPlERPTekst()
{
    return QStringLiteral("Wymiana danych z systemem ERP nie jest dostępna: zmiana formy płatności nie została "
                          "przekazana.");
}

TdmPaymentChange::TdmPaymentChange(QSqlDatabase session, TPaymentChangeHost host)
    : m_db(db::TAppDBTools::session(session)), m_host(std::move(host))
{
}

TdmPaymentChange::~TdmPaymentChange() = default;

QString TdmPaymentChange::BlokadaTekst()
{
    return QStringLiteral("Dokument jest właśnie zmieniany na innym stanowisku. Forma płatności nie została "
                          "zmieniona, spróbuj ponownie za chwilę.");
}

QString TdmPaymentChange::LiteraTransakcji(qint32 DocType, qint32 DotyczyDocType, qint32 FormType)
{
    const bool korekta = DocType == tdKorekta || DocType == tdZwrotParagonu || DocType == tdKorektaWZ;
    QString litera;
    if (FormType == tfpGotowka || FormType == tfpCzek)
        litera = korekta ? QStringLiteral("GK") : QStringLiteral("G");
    else if (FormType == tfpKarta)
        litera = korekta ? QStringLiteral("KK") : QStringLiteral("K");
    else if (FormType == tfpKredyt)
        litera = QStringLiteral("T");
    // A document made from a delivery note keeps the letter of the note.
    if (DotyczyDocType == tdWZ && DocType == tdFaktura)
        litera = QStringLiteral("L");
    else if (DotyczyDocType == tdWZ && DocType == tdKorekta)
        litera = QStringLiteral("LK");
    return litera;
}

Currency TdmPaymentChange::VatKarty(Currency Kwota, Currency KwotaVAT, Currency NaKarte)
{
    if (NaKarte == Currency() || Kwota == Currency())
        return Currency();
    const qint64 hundredths = RoundHalfUpRatio(__int128(NaKarte.raw()) * KwotaVAT.raw() * 100,
                                               __int128(Kwota.raw()) * Currency::kScale);
    return Currency::fromHundredths(hundredths);
}

devices::TFiskRestManager &TdmPaymentChange::fisk()
{
    if (!m_fisk)
        m_fisk = m_host.fisk ? m_host.fisk() : std::make_unique<devices::TFiskRestManager>(m_db);
    return *m_fisk;
}

bool TdmPaymentChange::webServOn()
{
    if (m_host.WebServOn)
        return *m_host.WebServOn;
    TRegAccess *reg = GlobalRegAccess();
    return reg && reg->ReadBool(QStringLiteral("Kontur1"), QStringLiteral("WebServOn"), false);
}

bool TdmPaymentChange::raportyKasowe()
{
    if (m_host.RaportyKasowe)
        return *m_host.RaportyKasowe;
    TRegAccess *reg = GlobalRegAccess();
    return reg && reg->ReadBool(QStringLiteral("Sprzedaz"), QStringLiteral("RaportyKasowe"), false);
}

std::optional<TdmPaymentChange::Forma> TdmPaymentChange::forma(qint32 id)
{
    db::SqlQuery q(m_db, QStringLiteral("select typ from formplat where id = :id"));
    q.bind(QStringLiteral(":id"), id);
    q.run();
    if (!q.next())
        return std::nullopt;
    return Forma{qint32(q.integer(0))};
}

bool TdmPaymentChange::IsCorrected(qint32 DocID, qint32 DocType)
{
    if (DocType == tdParagon)
        return firstInt(m_db, QStringLiteral("select 1 from nagldokrozch where typdok = 17 and dotyczydokid = :id limit 1"),
                        DocID) != 0;
    if (DocType == tdFaktura)
        return (firstInt(m_db, QStringLiteral("select coalesce(standokumentu, 0) from nagldokrozch where id = :id"),
                         DocID) & sdSkorygowana) != 0;
    return false;
}

bool TdmPaymentChange::IsNrParagonuFilled(qint32 NaglTrID)
{
    db::SqlQuery q(m_db, QStringLiteral("select nrparagonu from nagltr where nagltrid = :id"));
    q.bind(QStringLiteral(":id"), NaglTrID);
    q.run();
    return q.next() && !q.text(0).trimmed().isEmpty();
}

QString TdmPaymentChange::GenerujNrParagonu()
{
    if (m_host.nrParagonu)
        return m_host.nrParagonu();
    std::unique_ptr<db::TDokNrGen> gen = db::TDokNrGen::CreateSession(m_db);
    QString nr;
    qint32 id = 0;
    gen->GetDokNr(14, 0, nr, id);
    gen->ReleaseOK(nr, id);
    return nr;
}

qint32 TdmPaymentChange::GetNaglTrID(qint32 NrTr)
{
    return firstInt(m_db,
                    QStringLiteral("select p.nagltrid from poztrsprz s join pozdokrozch p on p.poztransakcid = s.id "
                                   "where s.numer = :id and p.nagltrid is not null order by s.id, p.id limit 1"),
                    NrTr);
}

qint32 TdmPaymentChange::GetNaglTrID4NaglDokRozchID(qint32 NaglDokRozchID)
{
    return firstInt(m_db,
                    QStringLiteral("select nagltrid from pozdokrozch where nagldokrozchid = :id "
                                   "and nagltrid is not null order by id limit 1"),
                    NaglDokRozchID);
}

qint32 TdmPaymentChange::GetNrTr(qint32 NaglTrID)
{
    return firstInt(m_db,
                    QStringLiteral("select s.numer from pozdokrozch p join poztrsprz s on s.id = p.poztransakcid "
                                   "where p.nagltrid = :id order by p.id limit 1"),
                    NaglTrID);
}

bool TdmPaymentChange::ZmienFlageDokNaDoFiskalizacji(qint32 aTypDok, qint32 aDokID)
{
    int naglTrID = 0;
    if (fisk().IsFiscalized(aTypDok, aDokID, naglTrID) && naglTrID > 0) {
        db::SqlQuery q(m_db, QStringLiteral("update nagltr set fisk = 0 where nagltrid = :id"));
        q.bind(QStringLiteral(":id"), naglTrID);
        q.run();
    }
    return false;
}

bool TdmPaymentChange::IsParFv(qint32 ParNrTr)
{
    return firstInt(m_db,
                    QStringLiteral("select 1 from refdok where id_typ = 18 and id_typdotyczy = 103 "
                                   "and id_recdotyczy = :id limit 1"),
                    ParNrTr) != 0;
}

bool TdmPaymentChange::IsFVToPar(qint32 FVID)
{
    return firstInt(m_db, QStringLiteral("select count(*) from refdok where id_rec = :id"), FVID) != 1;
}

bool TdmPaymentChange::zablokuj(const QString &sql, qint32 id)
{
    db::SqlQuery q(m_db, sql);
    q.bind(QStringLiteral(":id"), id);
    if (q.exec())
        return true;
    if (q.error().sqlState == QLatin1String("55P03")) {
        m_lastError = BlokadaTekst();
        prompt().message(PromptParent(), Prompt::Warning, QStringLiteral("Ostrzeżenie"), m_lastError, Prompt::Ok);
        return false;
    }
    throw db::DbException(q.error());
}

void TdmPaymentChange::ChangeD5(qint32 DocID, qint32 DocType, qint32, qint64, qint32 PaymentID, qint32 PaymentTime,
                                qint32, Currency Kwota, Currency, Currency NaKarte, int Minus)
{
    const bool par = paragonowy(DocType);
    db::SqlQuery old(m_db, QStringLiteral("select coalesce(sum(f.kwota), 0) from fpldok f join formplat fp "
                                          "on fp.id = f.formaplid where f.dokid = :id and f.tabledok = :tab "
                                          "and fp.typ = 1 and coalesce(f.terminpl, 0) = 0"));
    old.bind(QStringLiteral(":id"), DocID);
    old.bind(QStringLiteral(":tab"), par ? kTableNaglTr : kTableDokRozch);
    old.run();
    const Currency stara = old.next() ? old.currency(0) : Currency();

    const std::optional<Forma> f = forma(PaymentID);
    const int sign = par ? 1 : Minus;
    const Currency nowa = (f && f->typ == tfpGotowka && PaymentTime == 0) ? times(Kwota - NaKarte, sign) : Currency();
    const Currency zmiana = nowa - stara;
    if (zmiana == Currency())
        return;

    // The document's date and till: a receipt's from its first line.
    db::SqlQuery dok(m_db);
    if (par)
        dok.prepare(QStringLiteral("select s.data, s.kasaid from pozdokrozch p join poztrsprz s on s.id = p.poztransakcid "
                                   "where p.nagltrid = :id order by p.id limit 1"));
    else if (DocType == tdZwrotParagonu)
        dok.prepare(QStringLiteral("select datasprzedazy, kasaid from nagldokrozch where id = :id"));
    else
        dok.prepare(QStringLiteral("select data, kasaid from nagldokrozch where id = :id"));
    dok.bind(QStringLiteral(":id"), DocID);
    dok.run();
    if (!dok.next() || dok.isNull(0))
        return;
    const QDateTime data = dok.dateTime(0);
    const qint32 kasaID = qint32(dok.integer(1));

    db::SqlQuery d5(m_db, QStringLiteral("update naglrapd5 set gotowkapoprz = coalesce(gotowkapoprz, 0) + :zm "
                                         "where dataod >= :data"));
    d5.bind(QStringLiteral(":zm"), grosze(zmiana));
    d5.bind(QStringLiteral(":data"), data);
    d5.run();
    if (raportyKasowe()) {
        db::SqlQuery kasa(m_db, QStringLiteral("update kasad5 k set kwota = coalesce(k.kwota, 0) + :zm "
                                               "from naglrapd5 n where n.id = k.naglid and n.dataod >= :data "
                                               "and k.kasaid = :kasa"));
        kasa.bind(QStringLiteral(":zm"), zmiana);
        kasa.bind(QStringLiteral(":data"), data);
        kasa.bind(QStringLiteral(":kasa"), kasaID);
        kasa.run();
    }
}

void TdmPaymentChange::zapiszFPl(qint32 DokID, qint32 TableDok, qint32 PaymentID, qint32 PaymentTime,
                                 qint32 NaKarteID, Currency kwota, Currency vat, Currency naKarte, Currency vatKarty)
{
    db::SqlQuery del(m_db, QStringLiteral("delete from fpldok where dokid = :id and tabledok = :tab"));
    del.bind(QStringLiteral(":id"), DokID);
    del.bind(QStringLiteral(":tab"), TableDok);
    del.run();
    auto ins = [&](qint32 formaID, qint32 termin, Currency k, Currency v) {
        db::SqlQuery q(m_db, QStringLiteral("insert into fpldok (id, dokid, tabledok, formaplid, terminpl, kwota, kwotavat) "
                                            "values (0, :dok, :tab, :forma, :termin, :kwota, :vat)"));
        q.bind(QStringLiteral(":dok"), DokID);
        q.bind(QStringLiteral(":tab"), TableDok);
        q.bind(QStringLiteral(":forma"), formaID);
        q.bind(QStringLiteral(":termin"), termin);
        q.bind(QStringLiteral(":kwota"), k);
        q.bind(QStringLiteral(":vat"), v);
        q.run();
    };
    ins(PaymentID, PaymentTime, kwota, vat);
    if (naKarte != Currency() && NaKarteID > 0)
        ins(NaKarteID, 0, naKarte, vatKarty);
}

void TdmPaymentChange::powiadomERP(qint32 DocID, qint32 DocType, qint32 PaymentTime, qint32 NaKarteID,
                                   qint32 PaymentID)
{
    if (!webServOn())
        return;
    const TZmianaFormyPlERP &erp = m_host.erp ? m_host.erp : erpSlot();
    if (!erp)
        throw std::runtime_error(BrakZmianyFormyPlERPTekst().toStdString());
    erp(DocID, DocType, PaymentTime, NaKarteID, PaymentID);
}

bool TdmPaymentChange::ChangePayment(qint32 DocID, qint32 DocType, qint32 DotyczyDocType, qint64 DocState,
                                     qint32 PaymentID, qint32 PaymentTime, qint32 NaKarteID, Currency Kwota,
                                     Currency KwotaVAT, Currency NaKarte, int Minus)
{
    m_lastError.clear();
    try {
        const Currency vatKarty = VatKarty(Kwota, KwotaVAT, NaKarte);
        const std::optional<Forma> f = forma(PaymentID);
        if (!f)
            return false;
        const QString litera = LiteraTransakcji(DocType, DotyczyDocType, f->typ);
        if (f->typ == tfpGotowka || f->typ == tfpCzek)
            PaymentTime = 0;

        const bool sprzedaz = DocType == tdFaktura || DocType == tdKorekta || DocType == tdZwrotParagonu ||
                              (DocType == tdWZ && (DocState & sdWZGotowka) != 0);
        if (sprzedaz) {
            if (IsCorrected(DocID, DocType))
                return false;
            db::Transaction tx = db::Transaction::begin(m_db);
            // Two workstations replacing the same rows would leave both sets.
            if (!zablokuj(QStringLiteral("select id from nagldokrozch where id = :id for update nowait"), DocID))
                return false;
            db::SqlQuery h(m_db, QStringLiteral("select coalesce(nrtransakcji, 0), coalesce(standokumentu, 0) "
                                                "from nagldokrozch where id = :id"));
            h.bind(QStringLiteral(":id"), DocID);
            h.run();
            if (!h.next())
                return false;
            const qint32 nrTransakcji = qint32(h.integer(0));
            qint64 stan = h.integer(1);
            const qint32 naglTrID = GetNaglTrID4NaglDokRozchID(DocID);

            ChangeD5(DocID, DocType, DotyczyDocType, DocState, PaymentID, PaymentTime, NaKarteID, Kwota, KwotaVAT,
                     NaKarte, Minus);

            db::SqlQuery u(m_db);
            if (f->typ == tfpGotowka || f->typ == tfpCzek || f->typ == tfpKarta || f->typ == tfpKredyt) {
                qint64 reszta = 0;
                if (f->typ == tfpKredyt) {
                    reszta = grosze(times(Kwota - NaKarte, Minus));
                    stan = (stan | sdKredyt) & ~sdZaplacony;
                } else {
                    stan = (stan | sdZaplacony) & ~sdCzesciowo;
                }
                u.prepare(QStringLiteral("update nagldokrozch set standokumentu = :stan, typtransakcji = :lit, "
                                         "resztadozaplaty = :reszta where id = :id"));
                u.bind(QStringLiteral(":stan"), stan);
                u.bind(QStringLiteral(":reszta"), reszta);
            } else {
                u.prepare(QStringLiteral("update nagldokrozch set typtransakcji = :lit where id = :id"));
            }
            u.bind(QStringLiteral(":lit"), litera);
            u.bind(QStringLiteral(":id"), DocID);
            u.run();

            if (DocType != tdKorekta && DocType != tdZwrotParagonu) {
                db::SqlQuery p(m_db, QStringLiteral("update poztrsprz set typtransakcji = :lit "
                                                    "where numer = :nr and typdok = :typ"));
                p.bind(QStringLiteral(":lit"), litera);
                p.bind(QStringLiteral(":nr"), nrTransakcji);
                p.bind(QStringLiteral(":typ"), DocType);
                p.run();
            }

            if (DocType == tdFaktura && naglTrID > 0 &&
                fisk().NeedToBeFiscalizedPaymentForm(DocType, DotyczyDocType, f->typ) && !IsNrParagonuFilled(naglTrID)) {
                const QString nr = nrTransakcji != 0 ? QString::number(nrTransakcji) : GenerujNrParagonu();
                db::SqlQuery n(m_db, QStringLiteral("update nagltr set nrparagonu = :nr where nagltrid = :id"));
                n.bind(QStringLiteral(":nr"), nr);
                n.bind(QStringLiteral(":id"), naglTrID);
                n.run();
            }

            zapiszFPl(DocID, kTableDokRozch, PaymentID, PaymentTime, NaKarteID, times(Kwota - NaKarte, Minus),
                      times(KwotaVAT - vatKarty, Minus), times(NaKarte, Minus), times(vatKarty, Minus));
            powiadomERP(DocID, DocType, PaymentTime, NaKarteID, PaymentID);
            tx.commitOrThrow();
            return true;
        }

        if (DocType == tdParagon) {
            const qint32 nrTr = GetNrTr(DocID);
            if (IsCorrected(DocID, DocType))
                return false;
            db::Transaction tx = db::Transaction::begin(m_db);
            if (!zablokuj(QStringLiteral("select nagltrid from nagltr where nagltrid = :id for update nowait"), DocID))
                return false;
            ChangeD5(DocID, DocType, DotyczyDocType, DocState, PaymentID, PaymentTime, NaKarteID, Kwota, KwotaVAT,
                     NaKarte, Minus);
            db::SqlQuery p(m_db, QStringLiteral("update poztrsprz set typtransakcji = :lit where numer = :nr and typdok = 12"));
            p.bind(QStringLiteral(":lit"), litera);
            p.bind(QStringLiteral(":nr"), nrTr);
            p.run();
            zapiszFPl(DocID, kTableNaglTr, PaymentID, PaymentTime, NaKarteID, Kwota - NaKarte, KwotaVAT - vatKarty,
                      NaKarte, vatKarty);
            if (fisk().NeedToBeFiscalizedDoc(tdParagon, DotyczyDocType, DocID) && !IsNrParagonuFilled(DocID)) {
                db::SqlQuery n(m_db, QStringLiteral("update nagltr set nrparagonu = :nr where nagltrid = :id"));
                n.bind(QStringLiteral(":nr"), QString::number(nrTr));
                n.bind(QStringLiteral(":id"), DocID);
                n.run();
            }
            powiadomERP(DocID, DocType, PaymentTime, NaKarteID, PaymentID);
            tx.commitOrThrow();
            return true;
        }
        return false;
    } catch (const std::exception &e) {
        // The guard has rolled everything back; the dialog reports nothing more.
        m_lastError = QString::fromUtf8(e.what());
        qCWarning(lcPaymentChange) << "ChangePayment" << DocID << DocType << m_lastError;
        return false;
    }
}

} // namespace vask::cash
