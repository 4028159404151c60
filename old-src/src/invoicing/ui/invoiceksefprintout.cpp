/*
 * Prints, shows or saves as PDF an invoice or a correction, choosing the form by its KSeF state.
 * TInvoiceKsefPrintout::run reads the state, tries the hub's PDF for an accepted document and
 * otherwise, or when that fails, uses a TKsefConfirmation, which fills a report from the database
 * and the station's settings. Failures inside a confirmation travel as exceptions, and run turns
 * them into false with a text. Printers and the PDF window are reached through the shared
 * g_screen, which has to be set before anything can be printed.
 */
#include "invoicing/ui/invoiceksefprintout.h"

#include "core/settings/regaccess.h"
#include "db/session/mainodac.h"
#include "db/sql/sqlquery.h"
#include "db/upgrade/dm_000_altertable.h"
#include "invoicing/ksefapi.h"
#include "invoicing/pdfsupport.h"
#include "print/report/vxlreport.h"
#include "sales/dmdokrozch.h"
#include "core/util/documentkey.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUrl>
#include <QUuid>

#include <stdexcept>

namespace vask::invoicing {

namespace {

// One set for the whole program, empty until SetKsefPrintoutScreen fills it. Each function is
// tested before the call, because calling an empty std::function throws.
TKsefPrintoutScreen g_screen;

// Being noreturn, it can end a failed branch in Prepare without a return value or further checks
// after it.
[[noreturn]] void raise(const db::DbError &e)
{
    throw db::DbException(e);
}

// Without the main data module the result is an invalid QSqlDatabase, which callers can tell by
// isValid().
QSqlDatabase mainSession()
{
    return db::dmMainODAC ? db::dmMainODAC->GetSession() : QSqlDatabase();
}

// The default serves both cases: no settings store at all, and a store without the entry.
QString setting(const char *section, const char *ident, const QString &def = {})
{
    TRegAccess *reg = GlobalRegAccess();
    return reg ? reg->ReadString(QString::fromLatin1(section), QString::fromLatin1(ident), def) : def;
}

bool blank(const QString &s)
{
    return s.trimmed().isEmpty();
}

// The trailing run of digits and blanks of an account on a line of its own.
QStringList formatBankKonto(const QString &konto)
{
    // Walks back from the end over digits and spaces. For "Bank X 12 3456" it stops after the X at
    // i = 6, giving the lines "Bank X" and "12 3456". An account of digits alone gives one line,
    // and a blank one gives none.
    int i = konto.size();
    while (i > 0 && (konto[i - 1].isDigit() || konto[i - 1] == QLatin1Char(' ')))
        --i;
    QStringList out;
    const QString head = konto.left(i).trimmed(), tail = konto.mid(i).trimmed();
    if (!head.isEmpty())
        out << head;
    if (!tail.isEmpty())
        out << tail;
    return out;
}

} // namespace

// A form with 14 days on a document of 20.03 gets the deadline 03.04 after its name. With 0 or
// fewer days the name stands alone, as for cash.
QString FormatKsefPaymentMethods(const QList<std::pair<QString, int>> &forms, const QDate &docDate)
{
    QStringList parts;
    for (const auto &[name, days] : forms) {
        QString s = name;
        if (days > 0)
            s += QStringLiteral(" Termin płatności: ") + docDate.addDays(days).toString(QStringLiteral("dd.MM.yyyy"));
        parts << s;
    }
    return parts.join(QStringLiteral(", "));
}

// --- Confirmations -----------------------------------------------------------

TKsefConfirmation::TKsefConfirmation(bool correction, const QSqlDatabase &session)
    : m_correction(correction), m_db(session), m_report(std::make_unique<TVxlReport>())
{
}

TKsefConfirmation::~TKsefConfirmation() = default;

// Resolved at each call and not in the constructor, so an object made without a session follows
// the main one as it is at the time of use.
QSqlDatabase TKsefConfirmation::session() const
{
    return m_db.isValid() ? m_db : mainSession();
}

// Must run before any output: besides the report it sets m_nrDok and m_dataWyst, from which
// ExportToPDF builds the file name. It may be called again for another document on the same
// object. Any failed query, missing document or bad UUID ends it with an exception.
void TKsefConfirmation::Prepare(int id)
{
    const QSqlDatabase db = session();
    db::SqlQuery h(db);
    // The left joins keep the document's row even when the user, the KSeF record, the remarks or
    // the corrected document is missing. Amounts are stored in hundredths, so 12345 comes out as
    // 123.45.
    h.prepare(QStringLiteral(
        "select n.typdok, n.nrdok, n.razemwartosc / 100.0 headerbrutto, n.data datawyst, n.kontrahnazwa, n.nip, "
        "n.kodpoczt, n.miejscowosc, n.ulicanumer, n.odbiorcadok, n.poczta, n.regon, n.numerrej, "
        "trim(coalesce(u.imie, '') || ' ' || coalesce(u.nazwisko, '')) uzytkownikimienazwisko, "
        "coalesce(k.issueruuid, '') ksefhubid, d.uwagi przyczyna, c.nrdok dotyczynrdok from nagldokrozch n left join uzytkownik u on u.id = n.uzytkownikid "
        "left join ksefnagldokrozch k on k.nagldokrozchid = n.id left join dodnagrozch d on d.id = n.id "
        "left join nagldokrozch c on c.id = n.dotyczydokid where n.id = :id"));
    h.bind(QStringLiteral(":id"), id);
    if (!h.exec())
        raise(h.error());
    if (!h.next())
        throw std::runtime_error(QStringLiteral("Brak dokumentu %1").arg(id).toStdString());
    const int typDok = h.value(QStringLiteral("typdok")).toInt();
    m_nrDok = h.text(QStringLiteral("nrdok"));
    m_dataWyst = h.dateTime(QStringLiteral("datawyst"));
    const QString uuid = h.text(QStringLiteral("ksefhubid"));
    // The column holds the UUID without braces, which are added for the parser. Text that does not
    // parse gives a null QUuid, and the work stops before the report is reset, because the link
    // further down is built from this value.
    const QUuid parsed(QLatin1Char('{') + uuid + QLatin1Char('}'));
    if (parsed.isNull())
        throw std::runtime_error(QStringLiteral("'%1' is not a valid GUID value").arg(uuid).toStdString());

    TVxlReport &r = *m_report;
    // Starts from an empty report, so no variable or row of a previously prepared document
    // survives. Assigning through the reference keeps the object in place, and references taken
    // from Report() stay valid.
    r = TVxlReport();
    r.LoadFromFile(m_correction ? QStringLiteral("KorektaPotwierdzenieTransakcji")
                                : QStringLiteral("PotwierdzenieTransakcji"));
    // The header's own fields, for layouts of the template folder; each
    // column is named as its variable.
    const char *names[] = {"TYPDOK", "NRDOK", "HeaderBrutto", "DATAWYST", "KONTRAHNAZWA", "NIP", "KODPOCZT",
                           "MIEJSCOWOSC", "ULICANUMER", "ODBIORCADOK", "POCZTA", "REGON", "NUMERREJ",
                           "UzytkownikImieNazwisko", "KsefHubID", "PRZYCZYNA"};
    // The column is found by lowering the variable's name, so HeaderBrutto reads headerbrutto. A
    // name added here needs a column or alias of that spelling in the select above.
    for (const char *name : names) {
        const QString variable = QString::fromLatin1(name);
        const QString column = variable.toLower();
        // A NULL column is passed as an empty string, so the variable is still set, with a text
        // value.
        r.SetVariable(variable, h.isNull(column) ? QVariant(QString()) : h.value(column));
    }
    const QString corrected = h.text(QStringLiteral("dotyczynrdok"));

    // Positions.
    if (!m_correction) {
        db::SqlQuery p(db);
        // For articles of type 1 the quantity is stored in hundredths, so 250 becomes 2.5; for
        // others it is taken as it is. A position whose article is not found has no type and falls
        // into the second case, and it is still listed thanks to the left join.
        p.prepare(QStringLiteral(
            "select p.lp, p.poztownazwa, p.cenajed / 100.0 cenajed, "
            "case when t.typpoztow = 1 then p.ilosc / 100.0 else p.ilosc end ilosc, p.kwota / 100.0 brutto, "
            "m.nazwaskr jms "
            "from pozdokrozch p left join poztow t on t.id = p.poztowid left join miary m on m.id = p.jedsprzedid "
            "where p.nagldokrozchid = :id order by p.lp"));
        p.bind(QStringLiteral(":id"), id);
        if (!p.exec())
            raise(p.error());
        QList<QVariantList> rows;
        while (p.next())
            rows << QVariantList{p.value(QStringLiteral("lp")),      p.text(QStringLiteral("poztownazwa")),
                                 p.value(QStringLiteral("cenajed")), p.value(QStringLiteral("ilosc")),
                                 p.value(QStringLiteral("brutto")),  p.text(QStringLiteral("jms"))};
        // The names and the values of each row are matched by position, so a new column has to be
        // put at the same place in both lists.
        r.SetRows({QStringLiteral("LP"), QStringLiteral("POZTOWNAZWA"), QStringLiteral("CENAJED"),
                   QStringLiteral("ILOSC"), QStringLiteral("BRUTTO"), QStringLiteral("JMS")},
                  rows);
    } else {
        // A correction's confirmation lists no positions. The table is still set, with one column
        // and no rows.
        r.SetRows({QStringLiteral("LP")}, {});
    }

    // Payments.
    db::SqlQuery f(db);
    // A missing deadline becomes 0 days, for which FormatKsefPaymentMethods writes no date.
    // Ordering by id keeps the sequence in which the payments were recorded.
    f.prepare(QStringLiteral("select fp.nazwa, coalesce(d.terminpl, 0) terminpl from fpldok d left join formplat fp on "
                             "fp.id = d.formaplid where d.tabledok = 18 and d.dokid = :id order by d.id"));
    f.bind(QStringLiteral(":id"), id);
    if (!f.exec())
        raise(f.error());
    QList<std::pair<QString, int>> forms;
    while (f.next())
        forms << std::pair{f.text(QStringLiteral("nazwa")), f.value(QStringLiteral("terminpl")).toInt()};

    // Receipts behind the document, through the document links when the station keeps them.
    QStringList receipts;
    // to_regclass gives NULL for a table that does not exist, so this asks without causing an
    // error, while selecting from refdok directly would fail. If the check itself gives no value,
    // the receipts are left out as well.
    const auto hasLinks = db::SqlQuery::scalar(db, QStringLiteral("select to_regclass('refdok') is not null"));
    if (hasLinks && hasLinks->toBool()) {
        db::SqlQuery q(db);
        // Goes from the document's links through the sale positions to the receipts. Several
        // positions can lead to the same receipt, and distinct lists its number once. Links to
        // receipts without a number are skipped.
        q.prepare(QStringLiteral(
            "select distinct t.nrparagonu from refdok r join poztrsprz s on s.numer = r.id_recdotyczy "
            "join pozdokrozch p on p.poztransakcid = s.id join nagltr t on t.nagltrid = p.nagltrid "
            "where r.id_rec = :id and r.id_typ = 18 and r.id_typdotyczy = 103 and coalesce(t.nrparagonu, '') <> '' "
            "order by t.nrparagonu"));
        q.bind(QStringLiteral(":id"), id);
        if (!q.exec())
            raise(q.error());
        while (q.next())
            receipts << q.text(0);
    }

    // Variables in their order.
    const QString ajent = QStringLiteral("Ajent");
    // Uses today's date, not the date of issue, so the same document printed on another day
    // carries another date here.
    r.SetVariable(QStringLiteral("PlaceAndDate"), setting("Dokumenty", "Miasto") + QLatin1Char(' ') +
                                                      QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy")));
    // Read once because the values are used twice: unchanged in the Ajent variables, and with
    // blank ones dropped in SellerBlock.
    const QString aNazwa = setting("Ajent", "Nazwa"), aAdres = setting("Ajent", "Adres"),
                  aNip = setting("Ajent", "NIP"), aTel = setting("Ajent", "Telefon"),
                  aKonto = setting("Ajent", "BankKonto");
    r.SetVariable(QStringLiteral("AjentNazwa"), aNazwa);
    r.SetVariable(QStringLiteral("AjentAdres"), aAdres);
    r.SetVariable(QStringLiteral("AjentNIP"), aNip);
    r.SetVariable(QStringLiteral("AjentTelefon"), aTel);
    r.SetVariable(QStringLiteral("AjentBankKonto"), aKonto);
    // The deadlines are counted from the date of issue, unlike PlaceAndDate above.
    r.SetVariable(QStringLiteral("PaymentMethods"), FormatKsefPaymentMethods(forms, m_dataWyst.date()));
    r.SetVariable(QStringLiteral("Receipts"), receipts.isEmpty() ? QString()
                                                                 : QStringLiteral("Wystawiono do paragonów:") +
                                                                       receipts.join(QStringLiteral(", ")));
    // The link joins the configured hub address, or the default one, with the compressed form of
    // the parsed UUID. Changing the setting therefore changes the link on later printouts of older
    // documents too.
    const QString url = setting("KSEF", "KSEFUrl", db::DefaultKsefHubUrl());
    r.SetVariable(QStringLiteral("InvoiceLink"), KsefPrintoutUrl(url, TDocumentKeyDecoder::Compress(parsed)));
    if (m_correction)
        r.SetVariable(QStringLiteral("DotyczyDokumentu"), corrected);

    // What the layout's script made of them.
    r.SetVariable(QStringLiteral("TypDokNazwa"), typDok == 10 ? QStringLiteral("KOREKTY ") : QString());
    QStringList seller;
    for (const QString &s : {aNazwa, aAdres})
        if (!blank(s))
            seller << s;
    // The setting may already contain the label: "NIP 123" is kept as it is, while "123" becomes
    // "NIP: 123".
    if (!blank(aNip))
        seller << (aNip.contains(QStringLiteral("NIP"), Qt::CaseInsensitive) ? aNip : QStringLiteral("NIP: ") + aNip);
    if (!blank(aTel))
        seller << aTel;
    // May add two lines, since the account number is split from the text before it.
    if (!blank(aKonto))
        seller << formatBankKonto(aKonto);
    r.SetVariable(QStringLiteral("SellerBlock"), seller.join(QLatin1Char('\n')));
    QStringList buyer;
    const QString name = h.text(QStringLiteral("kontrahnazwa")), nip = h.text(QStringLiteral("nip")),
                  kod = h.text(QStringLiteral("kodpoczt")), town = h.text(QStringLiteral("miejscowosc")),
                  street = h.text(QStringLiteral("ulicanumer")), poczta = h.text(QStringLiteral("poczta")),
                  regon = h.text(QStringLiteral("regon")), rej = h.text(QStringLiteral("numerrej"));
    if (!blank(name))
        buyer << name;
    if (!blank(rej))
        buyer << rej;
    // Without a separate post office the address is the street, then code and town. With one, the
    // last line is town, code and post office, and a street that is blank or just a dot, as in
    // places without street names, is left out.
    if (blank(poczta)) {
        buyer << street << (kod + QLatin1Char(' ') + town);
    } else {
        if (!blank(street) && street.trimmed() != QLatin1String("."))
            buyer << street;
        buyer << QStringList{town, kod, poczta}.join(QLatin1Char(' '));
    }
    // A stored "0" counts as no number, here and for REGON below.
    if (!nip.isEmpty() && nip != QLatin1String("0"))
        buyer << QStringLiteral("NIP ") + nip;
    if (!regon.isEmpty() && regon != QLatin1String("0"))
        buyer << QStringLiteral("REGON ") + regon;
    r.SetVariable(QStringLiteral("BuyerBlock"), buyer.join(QLatin1Char('\n')));
    // A value the template already supplies is kept. The empty text only makes sure that the
    // variable exists.
    if (!r.Variable(QStringLiteral("AppNameAndVersion")).isValid())
        r.SetVariable(QStringLiteral("AppNameAndVersion"), QString());
    r.PrepareReport();
}

void TKsefConfirmation::Print(int id, const QString &Printer)
{
    Prepare(id);
    // Prepare has already built the report but dropped the result, so it is built once more here
    // to get the pages for the printer.
    const report::PreparedReport prepared = m_report->PrepareReport();
    if (!g_screen.DrukujRaport)
        throw std::runtime_error(QStringLiteral("Nie można drukować na drukarce: %1").arg(Printer).toStdString());
    g_screen.DrukujRaport(prepared, m_report->Layout().title, Printer);
}

// A preview that cannot be opened is raised with the report's own error text, which run then hands
// to its caller.
void TKsefConfirmation::Show(int id)
{
    Prepare(id);
    if (!m_report->ShowPreview())
        throw std::runtime_error(m_report->LastError().toStdString());
}

QString TKsefConfirmation::ExportToPDF(int id, const QString &DestDir)
{
    Prepare(id);
    const QString file = TPDFsupport::BuildPdfFilePath(DestDir, m_correction ? QStringLiteral("FVK") : QStringLiteral("FV"),
                                                       m_dataWyst, m_nrDok);
    // The target path may contain folders that do not exist yet. Ones that already exist are no
    // error for mkpath.
    QDir().mkpath(QFileInfo(file).absolutePath());
    if (!m_report->ExportToPDF(file))
        throw std::runtime_error(m_report->LastError().toStdString());
    return file;
}

// --- The choice by state -----------------------------------------------------

TInvoiceKsefPrintout::TInvoiceKsefPrintout(const QSqlDatabase &session) : m_db(session) {}

QSqlDatabase TInvoiceKsefPrintout::Session() const
{
    return m_db.isValid() ? m_db : mainSession();
}

void TInvoiceKsefPrintout::SetSession(const QSqlDatabase &session)
{
    if (session.isValid())
        m_db = session;
}

// Target is the printer's name for Print, the folder for Pdf and unused for Show. A true result
// does not always mean output: for state 0 nothing is produced and the caller prints its ordinary
// form.
bool TInvoiceKsefPrintout::run(int id, bool correction, Form form, const QString &target, QString &error)
{
    try {
        db::SqlQuery q(Session());
        q.prepare(QStringLiteral(
            "select coalesce(n.ksef, 0) ksef, n.typdok, n.dotyczytypdok, n.nrdok, n.data, "
            "coalesce(k.issueruuid, '') issueruuid, case n.typdok when 10 then 'FVK' when 1 then 'FV' else 'DOC' end "
            "prefix "
            "from nagldokrozch n left join ksefnagldokrozch k on k.nagldokrozchid = n.id where n.id = :id"));
        q.bind(QStringLiteral(":id"), id);
        if (!q.exec())
            raise(q.error());
        // An unknown id is treated like state 0, so it returns true with nothing printed.
        const bool found = q.next();
        const int state = found ? q.value(QStringLiteral("ksef")).toInt() : 0;
        if (state == 0)
            return true;
        // States outside 1 to 6 are refused without a message: error keeps whatever the caller had
        // in it.
        if (state < 1 || state > 6)
            return false;
        // Returns true or throws, never false. The outer catch turns the exception into the error
        // text. Which confirmation is used depends on the caller's correction flag, not on the
        // type read from the database.
        auto confirmation = [&]() -> bool {
            std::unique_ptr<TKsefConfirmation> c;
            if (correction)
                c = std::make_unique<TKorektaPotwierdzenieTransakcji>(Session());
            else
                c = std::make_unique<TPotwierdzenieTransakcji>(Session());
            switch (form) {
            case Form::Print: c->Print(id, target); break;
            case Form::Show: c->Show(id); break;
            case Form::Pdf: c->ExportToPDF(id, target); break;
            }
            return true;
        };
        if (state != 5)
            return confirmation();

        const QString nrDok = q.text(QStringLiteral("nrdok")), prefix = q.text(QStringLiteral("prefix")),
                      uuid = q.text(QStringLiteral("issueruuid"));
        const QDateTime dataWyst = q.dateTime(QStringLiteral("data"));
        // Done says that the hub's PDF has settled the matter. While it stays false, for whatever
        // reason, the confirmation is produced at the end instead.
        bool done = false, result = false;
        try {
            // Cleared before the hub is tried, so a text found here later comes from this attempt.
            // When the hub fails and the confirmation then succeeds, run returns true while error
            // still holds the hub's message.
            error.clear();
            TRESTInvoiceKsefPrintout hub;
            hub.FetchVeloxKsefHubUrl();
            QString file;
            // An empty return value means success, and only then is file used.
            const QString failure = hub.DownloadInvoicePrintout(uuid, file, DownloadDir);
            if (!failure.isEmpty()) {
                error = failure;
            } else if (form == Form::Print) {
                if (g_screen.DrukujPlikPDF) {
                    QString ignored;
                    g_screen.DrukujPlikPDF(file, target, ignored);
                    done = result = true;
                }
            } else if (form == Form::Show) {
                // A preview that reports failure leaves done false, so the user gets the
                // confirmation in its place.
                if (g_screen.PokazPDF) {
                    result = g_screen.PokazPDF(file, error);
                    done = result;
                }
            } else if (!QFileInfo::exists(file)) {
                error = QStringLiteral("Plik źródłowy PDF nie istnieje: ") + file;
            } else {
                const QString copy = TPDFsupport::BuildPdfFilePath(target, prefix, dataWyst, nrDok);
                QDir().mkpath(QFileInfo(copy).absolutePath());
                // QFile::copy does not overwrite an existing file, so an earlier export of the
                // same document has to go first.
                QFile::remove(copy);
                if (QFile::copy(file, copy))
                    done = result = true;
                else
                    error = QStringLiteral("Błąd zapisu PDF: ") + QStringLiteral("nie można zapisać ") + copy;
            }
        } catch (const std::exception &e) {
            // The exception stops here and not in the outer catch, so a hub that cannot be reached
            // still leaves the way to the confirmation open.
            error = QStringLiteral("Błąd wydruku faktury. ") + QString::fromUtf8(e.what());
        }
        if (done)
            return result;
        return confirmation();
    } catch (const std::exception &e) {
        error = QString::fromUtf8(e.what());
        return false;
    }
}

// The six public calls differ only in the correction flag, the form and what they pass as the
// target. All the decisions are made in run.
bool TInvoiceKsefPrintout::PrintInvoice(int NDRID, const QString &Printer, QString &ErrorMessage)
{
    return run(NDRID, false, Form::Print, Printer, ErrorMessage);
}
bool TInvoiceKsefPrintout::ShowInvoice(int NDRID, QString &ErrorMessage)
{
    return run(NDRID, false, Form::Show, QString(), ErrorMessage);
}
bool TInvoiceKsefPrintout::PDFInvoice(int NDRID, const QString &DestDir, QString &ErrorMessage)
{
    return run(NDRID, false, Form::Pdf, DestDir, ErrorMessage);
}
bool TInvoiceKsefPrintout::PrintCorrectInvoice(int NDRID, const QString &Printer, QString &ErrorMessage)
{
    return run(NDRID, true, Form::Print, Printer, ErrorMessage);
}
bool TInvoiceKsefPrintout::ShowCorrectInvoice(int NDRID, QString &ErrorMessage)
{
    return run(NDRID, true, Form::Show, QString(), ErrorMessage);
}
bool TInvoiceKsefPrintout::PDFCorrectInvoice(int NDRID, const QString &DestDir, QString &ErrorMessage)
{
    return run(NDRID, true, Form::Pdf, DestDir, ErrorMessage);
}

// --- The screen ---------------------------------------------------------------

TKsefPrintoutScreen SetKsefPrintoutScreen(TKsefPrintoutScreen screen)
{
    // The old functions are moved out before the new ones move in, so a caller can install its own
    // for a while and put the returned ones back.
    TKsefPrintoutScreen old = std::move(g_screen);
    g_screen = std::move(screen);
    return old;
}

bool OpenPdfLink(const QString &url)
{
    const QUrl u(url);
    const QString scheme = u.scheme().toLower();
    // Text without a scheme, such as a bare host name, has an empty one and is refused, as are
    // local file addresses. A true result means that the desktop accepted the address, not that
    // the page was loaded.
    if (scheme != QLatin1String("http") && scheme != QLatin1String("https"))
        return false;
    return QDesktopServices::openUrl(u);
}

void InstallWydrukKsef()
{
    // A new printout object is made for each call, with the session of that call, so nothing
    // carries over between documents. Assigning again simply replaces the function set before.
    sales::TdmDokRozch::WydrukKSEF() = [](const QSqlDatabase &sesja, qint32 id, bool korekta, const QString &drukarka,
                                          QString &blad) {
        TInvoiceKsefPrintout wydruk(sesja);
        return korekta ? wydruk.PrintCorrectInvoice(id, drukarka, blad) : wydruk.PrintInvoice(id, drukarka, blad);
    };
}

} // namespace vask::invoicing
