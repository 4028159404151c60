/*
 * Turns calls of IVeLoxVeritum into SOAP requests over HTTP and the answers into values or
 * exceptions. An operation describes its parameters as a tree of Wartosc, koperta writes the tree
 * as an envelope, wywolaj posts it and czytaj takes the result or the fault out of the answer;
 * liczba adds the conversion for operations that return a number. Three exceptions keep the causes
 * apart: a fault reported by the service, a failure of the transport, and an answer or setting
 * that cannot be used. The exports depend on that difference to decide whether to go on. The
 * client object keeps nothing between calls except its address, limits and a reference to the HTTP
 * client.
 */
#include "headoffice/erp/iveloxveritum.h"

#include "core/settings/regaccess.h"
#include "net/httpclient.h"

#include <QRegularExpression>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

namespace vask::headoffice::erp {

namespace {

// Used twice, as the namespace of the operation element and as the first part of the SOAPAction
// header, so the two cannot drift apart.
const QString kIntfNs = QStringLiteral("urn:VeLoxVeritumIntf-IVeLoxVeritum");
// The namespace of the record types, bound to the prefix NS2 in koperta.
const QString kTypesNs = QStringLiteral("urn:ComplexData");
const QString kEnvNs = QStringLiteral("http://schemas.xmlsoap.org/soap/envelope/");
const QString kEncNs = QStringLiteral("http://schemas.xmlsoap.org/soap/encoding/");
const QString kXsdNs = QStringLiteral("http://www.w3.org/2001/XMLSchema");
const QString kXsiNs = QStringLiteral("http://www.w3.org/2001/XMLSchema-instance");

// One parameter or field as it goes on the wire: a typed value, or a record
// of the complex type 'typ' with its fields in order.
struct Wartosc
{
    QString nazwa;
    QString typ; // "xsd:int" ..., or the record's type name
    // Meant for simple values; zapisz does not look at it for a record.
    QString tekst;
    // The order of the list is the order on the wire.
    QList<Wartosc> pola;
    // Told by a flag and not by 'pola' being filled, so a record without fields is still written
    // as a record.
    bool rekord = false;
};

// An empty or null string is sent as an empty element of type xsd:string; it is not left out.
Wartosc txt(const QString &n, const QString &v)
{
    return {n, QStringLiteral("xsd:string"), v, {}, false};
}
Wartosc num(const QString &n, qint32 v)
{
    return {n, QStringLiteral("xsd:int"), QString::number(v), {}, false};
}
Wartosc lg(const QString &n, bool v)
{
    return {n, QStringLiteral("xsd:boolean"), v ? QStringLiteral("true") : QStringLiteral("false"), {}, false};
}
// The exact decimal value, trailing zeros dropped: 12.5, -3.74, 40.
Wartosc dbl(const QString &n, Currency v)
{
    // Four decimals are enough to hold a Currency exactly, so the value is never passed through a
    // binary double.
    QString s = v.toDecimalString(4);
    // The zeros go first and the point after them: 12.5000 becomes 12.5, and 40.0000 becomes 40.
    // and then 40. The loop stops at the point, which is what protects the zero of 40.
    while (s.endsWith(QLatin1Char('0')))
        s.chop(1);
    if (s.endsWith(QLatin1Char('.')))
        s.chop(1);
    // Keeps a minus sign from going out in front of a bare zero.
    if (s == QLatin1String("-0"))
        s = QStringLiteral("0");
    return {n, QStringLiteral("xsd:double"), s, {}, false};
}
Wartosc rek(const QString &n, const QString &typ, QList<Wartosc> pola)
{
    return {n, typ, {}, std::move(pola), true};
}

// This and the overloads below map one record type each to its wire form. The quoted names are the
// element names sent to the service and do not depend on the C++ members: renaming a member must
// leave the string alone.
Wartosc wartosc(const QString &n, const TKontrahent &k)
{
    return rek(n, QStringLiteral("TKontrahent"),
               {num(QStringLiteral("IdKontrahenta"), k.IdKontrahenta), txt(QStringLiteral("NazwaSkrocona"), k.NazwaSkrocona),
                txt(QStringLiteral("NazwaPelna"), k.NazwaPelna), txt(QStringLiteral("NIP"), k.NIP),
                txt(QStringLiteral("KodPocztowy"), k.KodPocztowy), txt(QStringLiteral("Miasto"), k.Miasto),
                txt(QStringLiteral("Ulica"), k.Ulica)});
}

// The dates are strings by the time they get here; formatting them is the caller's work.
// NumerDokumentu goes as a number, not as the printed document number.
Wartosc wartosc(const QString &n, const TNaglowekDokumentuSprzedazy &h)
{
    return rek(n, QStringLiteral("TNaglowekDokumentuSprzedazy"),
               {txt(QStringLiteral("SymbolDokumentuSprzedazy"), h.SymbolDokumentuSprzedazy),
                num(QStringLiteral("NumerDokumentu"), h.NumerDokumentu),
                txt(QStringLiteral("SymbolKontrahenta"), h.SymbolKontrahenta),
                txt(QStringLiteral("SymbolPlatnika"), h.SymbolPlatnika),
                txt(QStringLiteral("DataSprzedazy"), h.DataSprzedazy),
                txt(QStringLiteral("DataWystwienia"), h.DataWystwienia),
                txt(QStringLiteral("SposobPlatnosci"), h.SposobPlatnosci),
                txt(QStringLiteral("SposobPlatnosci2"), h.SposobPlatnosci2),
                num(QStringLiteral("TerminPlatnosci"), h.TerminPlatnosci), num(QStringLiteral("RokVat"), h.RokVat),
                num(QStringLiteral("MiesiacVat"), h.MiesiacVat),
                num(QStringLiteral("RokFakturyKorekty"), h.RokFakturyKorekty),
                num(QStringLiteral("MiesiacFakturyKorekty"), h.MiesiacFakturyKorekty),
                num(QStringLiteral("NumerFakturyKorekty"), h.NumerFakturyKorekty),
                txt(QStringLiteral("RejestrFakturyKorekty"), h.RejestrFakturyKorekty),
                txt(QStringLiteral("OpisFaktury"), h.OpisFaktury)});
}

// IdDokumentu ties the line to its header. Amounts go through dbl() so that they keep their
// decimal value.
Wartosc wartosc(const QString &n, const TPozycjaDokumentuSprzedazy &p)
{
    return rek(n, QStringLiteral("TPozycjaDokumentuSprzedazy"),
               {num(QStringLiteral("IdDokumentu"), p.IdDokumentu), num(QStringLiteral("ProcentVat"), p.ProcentVat),
                lg(QStringLiteral("CzyVatZwolniony"), p.CzyVatZwolniony),
                lg(QStringLiteral("CzyDotyczyVat"), p.CzyDotyczyVat), dbl(QStringLiteral("WartoscNetto"), p.WartoscNetto),
                dbl(QStringLiteral("WartoscVat"), p.WartoscVat), dbl(QStringLiteral("WartoscBrutto"), p.WartoscBrutto),
                dbl(QStringLiteral("WartoscNiepodlegajacaVat"), p.WartoscNiepodlegajacaVat)});
}

// The two dates are separate fields on the wire, though ExpMag fills both with the same day.
Wartosc wartosc(const QString &n, const TNaglowekDokumentuMagazynowego &h)
{
    return rek(n, QStringLiteral("TNaglowekDokumentuMagazynowego"),
               {txt(QStringLiteral("TypDokumentuMagazynowego"), h.TypDokumentuMagazynowego),
                num(QStringLiteral("NumerDokumentu"), h.NumerDokumentu),
                txt(QStringLiteral("SymbolKontrahenta"), h.SymbolKontrahenta),
                txt(QStringLiteral("SymbolPlatnika"), h.SymbolPlatnika),
                txt(QStringLiteral("NumerFakturyDostawcy"), h.NumerFakturyDostawcy),
                txt(QStringLiteral("OperacjaMagazynowa"), h.OperacjaMagazynowa),
                txt(QStringLiteral("DataWystwienia"), h.DataWystwienia),
                txt(QStringLiteral("DataObrotuMagazynowego"), h.DataObrotuMagazynowego)});
}

// The vehicle, driver and department fields both stock records end with.
QList<Wartosc> flota(const QString &inw, const QString &rej, qint32 licznik, const QString &kartaPoj,
                     const QString &kierowca, const QString &kartaKier, const QString &kartaDrog, const QString &dzial)
{
    // Kept in one place so that both records send these eight fields in the same order. All but
    // the odometer are text, and empty ones are sent as well.
    return {txt(QStringLiteral("NumerInwentarzowyPojazdu"), inw), txt(QStringLiteral("NumerRejestracyjnyPojazdu"), rej),
            num(QStringLiteral("StanLicznikaPojazdu"), licznik), txt(QStringLiteral("NumerKartyPojazdu"), kartaPoj),
            txt(QStringLiteral("NumerKierowcy"), kierowca), txt(QStringLiteral("NumerKartyKierowcy"), kartaKier),
            txt(QStringLiteral("NumerKartyDrogowej"), kartaDrog), txt(QStringLiteral("NumerDzialu"), dzial)};
}

Wartosc wartosc(const QString &n, const TPozycjaDokumentuMagazynowego &p)
{
    QList<Wartosc> pola{num(QStringLiteral("IdDokumentu"), p.IdDokumentu),
                        num(QStringLiteral("PozycjaDokumentu"), p.PozycjaDokumentu),
                        txt(QStringLiteral("IndeksTowaru"), p.IndeksTowaru), txt(QStringLiteral("Asortyment"), p.Asortyment),
                        txt(QStringLiteral("JednostkaMiary"), p.JednostkaMiary), dbl(QStringLiteral("Ilosc"), p.Ilosc),
                        num(QStringLiteral("ProcentVat"), p.ProcentVat),
                        lg(QStringLiteral("CzyVatZwolniony"), p.CzyVatZwolniony),
                        lg(QStringLiteral("CzyDotyczyVat"), p.CzyDotyczyVat),
                        dbl(QStringLiteral("CenaSprzedazyBrutto"), p.CenaSprzedazyBrutto),
                        dbl(QStringLiteral("CenaZakupuNetto"), p.CenaZakupuNetto)};
    // Appended after the line's own fields; moving the call would change the order of elements
    // sent.
    pola += flota(p.NumerInwentarzowyPojazdu, p.NumerRejestracyjnyPojazdu, p.StanLicznikaPojazdu, p.NumerKartyPojazdu,
                  p.NumerKierowcy, p.NumerKartyKierowcy, p.NumerKartyDrogowej, p.NumerDzialu);
    return rek(n, QStringLiteral("TPozycjaDokumentuMagazynowego"), std::move(pola));
}

// Carries its document's kind, number and time in the row itself, because a fuelling has no header
// call before it.
Wartosc wartosc(const QString &n, const TTankowanieWlasne &t)
{
    QList<Wartosc> pola{txt(QStringLiteral("TypDokumentuMagazynowego"), t.TypDokumentuMagazynowego),
                        num(QStringLiteral("NumerDokumentu"), t.NumerDokumentu),
                        txt(QStringLiteral("DataGodzinaTankowania"), t.DataGodzinaTankowania),
                        num(QStringLiteral("PozycjaDokumentu"), t.PozycjaDokumentu),
                        txt(QStringLiteral("IndeksTowaru"), t.IndeksTowaru), txt(QStringLiteral("Asortyment"), t.Asortyment),
                        txt(QStringLiteral("JednostkaMiary"), t.JednostkaMiary), dbl(QStringLiteral("Ilosc"), t.Ilosc),
                        dbl(QStringLiteral("CenaZakupuNetto"), t.CenaZakupuNetto)};
    pola += flota(t.NumerInwentarzowyPojazdu, t.NumerRejestracyjnyPojazdu, t.StanLicznikaPojazdu, t.NumerKartyPojazdu,
                  t.NumerKierowcy, t.NumerKartyKierowcy, t.NumerKartyDrogowej, t.NumerDzialu);
    return rek(n, QStringLiteral("TTankowanieWlasne"), std::move(pola));
}

// Writes a value and, for a record, its fields by recursion. Parameter elements get no namespace
// of their own; the type travels in xsi:type.
void zapisz(QXmlStreamWriter &x, const Wartosc &w)
{
    x.writeStartElement(w.nazwa);
    if (w.rekord) {
        // The prefix is plain text inside an attribute value, so the writer neither checks nor
        // adjusts it: it must match the NS2 declared in koperta. The same holds for the "xsd:" in
        // simple types.
        x.writeAttribute(kXsiNs, QStringLiteral("type"), QStringLiteral("NS2:") + w.typ);
        for (const Wartosc &p : w.pola)
            zapisz(x, p);
    } else {
        x.writeAttribute(kXsiNs, QStringLiteral("type"), w.typ);
        // writeCharacters escapes markup, so a name containing & or < does not break the envelope.
        x.writeCharacters(w.tekst);
    }
    x.writeEndElement();
}

// Builds the whole request: Envelope, Body, then one element named after the operation with the
// parameters as its children.
QByteArray koperta(const QString &operacja, const QList<Wartosc> &parametry)
{
    QByteArray out;
    QXmlStreamWriter x(&out);
    x.writeStartDocument();
    // Declared before any element is open, so these five namespaces are written on the Envelope
    // and hold for everything inside it.
    x.writeNamespace(kEnvNs, QStringLiteral("SOAP-ENV"));
    x.writeNamespace(kXsdNs, QStringLiteral("xsd"));
    x.writeNamespace(kXsiNs, QStringLiteral("xsi"));
    x.writeNamespace(kEncNs, QStringLiteral("SOAP-ENC"));
    x.writeNamespace(kTypesNs, QStringLiteral("NS2"));
    x.writeStartElement(kEnvNs, QStringLiteral("Envelope"));
    x.writeStartElement(kEnvNs, QStringLiteral("Body"));
    x.writeAttribute(kEnvNs, QStringLiteral("encodingStyle"), kEncNs);
    // Body is open at this point, so this declaration lands on Body and is ready for the operation
    // element that follows.
    x.writeNamespace(kIntfNs, QStringLiteral("NS1"));
    x.writeStartElement(kIntfNs, operacja);
    for (const Wartosc &p : parametry)
        zapisz(x, p);
    x.writeEndElement();
    x.writeEndElement();
    x.writeEndElement();
    x.writeEndDocument();
    return out;
}

// The answer's result text, or the fault's; raises for an answer that is
// neither.
struct Odpowiedz
{
    // Decides how 'tekst' is to be read; wywolaj turns a true value into an exception.
    bool fault = false;
    QString tekst; // the result, or the faultstring
};

// Walks through the answer once. Elements are recognised by local name, so the prefixes the
// service chooses do not matter, and the result is the first child of the Response element,
// whatever it is called.
Odpowiedz czytaj(const QString &operacja, const QByteArray &body)
{
    QXmlStreamReader x(body);
    const QString odp = operacja + QStringLiteral("Response");
    Odpowiedz o;
    // wFault and wOdp tell where the reader stands; 'jest' remembers that the Response element was
    // seen at all.
    bool wFault = false, wOdp = false, jest = false;
    while (!x.atEnd()) {
        x.readNext();
        if (x.isEndElement()) {
            if (x.name() == QLatin1String("Fault"))
                wFault = false;
            else if (x.name() == odp)
                wOdp = false;
            continue;
        }
        if (!x.isStartElement())
            continue;
        // The envelope's namespace is required here, so an element called Fault in the service's
        // own data is not taken for a failure.
        if (x.name() == QLatin1String("Fault") && x.namespaceUri() == kEnvNs) {
            wFault = true;
            o.fault = true;
        } else if (wFault && x.name() == QLatin1String("faultstring")) {
            // Child elements are included because readElementText would otherwise raise an error
            // on markup inside the text.
            o.tekst = x.readElementText(QXmlStreamReader::IncludeChildElements).trimmed();
        } else if (x.name() == odp && !o.fault) {
            wOdp = true;
            // Recorded apart from the text, so an empty result is a valid answer and not a missing
            // one.
            jest = true;
        } else if (wOdp && !o.fault) {
            o.tekst = x.readElementText(QXmlStreamReader::IncludeChildElements);
            // Closes the search after the first child; later ones are passed over and cannot
            // overwrite the result.
            wOdp = false;
        }
    }
    // Covers an empty or cut-off body as well as one that is not XML, such as an HTML error page
    // that is not well formed.
    if (x.hasError())
        throw EVeLoxVeritumOther(QStringLiteral("Nieprawidłowa odpowiedź usługi Veritum (%1): %2")
                                     .arg(operacja, x.errorString())
                                     .toStdString());
    // Well-formed XML that holds neither a fault nor the expected Response element, for instance
    // the answer to another operation.
    if (!o.fault && !jest)
        throw EVeLoxVeritumOther(
            QStringLiteral("Odpowiedź usługi Veritum bez elementu %1").arg(odp).toStdString());
    return o;
}

// The SOAP side of the interface. Its operations just name themselves and list their parameters in
// wire order; transport, faults and number checks are left to wywolaj and liczba.
class SoapVeLoxVeritum : public IVeLoxVeritum
{
public:
    SoapVeLoxVeritum(QString webServIP, QString adres, net::IHttpClient &http, TVeLoxVeritumLimity limity)
        : m_webServIP(std::move(webServIP)), m_adres(std::move(adres)), m_http(http), m_limity(limity)
    {
    }

    QString Test(const QString &Parametr) override
    {
        return wywolaj(QStringLiteral("Test"), {txt(QStringLiteral("Parametr"), Parametr)});
    }
    QString DodajKontrahenta(const TKontrahent &k) override
    {
        return wywolaj(QStringLiteral("DodajKontrahenta"), {wartosc(QStringLiteral("Kontrahent"), k)});
    }
    // Gives back the number under which the lines are then to be sent as IdDokumentu.
    qint32 UtworzDokumentSprzedazy(qint32 NumerInstalacji, qint32 IdDokumentu,
                                   const TNaglowekDokumentuSprzedazy &h) override
    {
        return liczba(QStringLiteral("UtworzDokumentSprzedazy"),
                      {num(QStringLiteral("NumerInstalacji"), NumerInstalacji), num(QStringLiteral("IdDokumentu"), IdDokumentu),
                       wartosc(QStringLiteral("NaglowekDokumentu"), h)});
    }
    qint32 DodajPozycjeDokumentuSprzedazy(qint32 NumerInstalacji, const TPozycjaDokumentuSprzedazy &p) override
    {
        return liczba(QStringLiteral("DodajPozycjeDokumentuSprzedazy"),
                      {num(QStringLiteral("NumerInstalacji"), NumerInstalacji), wartosc(QStringLiteral("PozycjaDokumentu"), p)});
    }
    // ExpMag passes 0 for a new document or the earlier ERP number for a repeated one, and uses
    // the returned number for the lines and for 'import'.
    qint32 UtworzDokumentMagazynowy(qint32 NumerInstalacji, qint32 IdDokumentu,
                                    const TNaglowekDokumentuMagazynowego &h) override
    {
        return liczba(QStringLiteral("UtworzDokumentMagazynowy"),
                      {num(QStringLiteral("NumerInstalacji"), NumerInstalacji), num(QStringLiteral("IdDokumentu"), IdDokumentu),
                       wartosc(QStringLiteral("NaglowekDokumentu"), h)});
    }
    // Unlike the sales line, this one goes without NumerInstalacji, so p.IdDokumentu alone ties it
    // to its header.
    qint32 DodajPozycjeDokumentuMagazynowego(const TPozycjaDokumentuMagazynowego &p) override
    {
        return liczba(QStringLiteral("DodajPozycjeDokumentuMagazynowego"), {wartosc(QStringLiteral("PozycjaDokumentu"), p)});
    }
    QString UtworzFaktureZParagonu(bool CzyDoWieluParagonow, qint32 NumerInstalacji, qint32 NumerFaktury,
                                   qint32 IdParagonu, const QString &LogoKontrahent, const QString &LogoPlatnik,
                                   const QString &DataWystawienia) override
    {
        return wywolaj(QStringLiteral("UtworzFaktureZParagonu"),
                       {lg(QStringLiteral("CzyDoWieluParagonow"), CzyDoWieluParagonow),
                        num(QStringLiteral("NumerInstalacji"), NumerInstalacji),
                        num(QStringLiteral("NumerFaktury"), NumerFaktury), num(QStringLiteral("IdParagonu"), IdParagonu),
                        txt(QStringLiteral("LogoKontrahent"), LogoKontrahent),
                        txt(QStringLiteral("LogoPlatnik"), LogoPlatnik),
                        txt(QStringLiteral("DataWystawienia"), DataWystawienia)});
    }
    QString AnulujParagon(qint32 IdParagonu) override
    {
        return wywolaj(QStringLiteral("AnulujParagon"), {num(QStringLiteral("IdParagonu"), IdParagonu)});
    }
    QString AktualizujFormePlatnosci(qint32 IdSprzedaz, qint32 NumerSposobuPlatnosci, const QString &SposobPlatnosciStary,
                                     const QString &SposobPlatnosciNowy, qint32 IloscDni) override
    {
        return wywolaj(QStringLiteral("AktualizujFormePlatnosci"),
                       {num(QStringLiteral("IdSprzedaz"), IdSprzedaz),
                        num(QStringLiteral("NumerSposobuPlatnosci"), NumerSposobuPlatnosci),
                        txt(QStringLiteral("SposobPlatnosciStary"), SposobPlatnosciStary),
                        txt(QStringLiteral("SposobPlatnosciNowy"), SposobPlatnosciNowy),
                        num(QStringLiteral("IloscDni"), IloscDni)});
    }
    // Here IdDokumentu is the sender's own document id; ExpTankowania calls this once per stock
    // lot, so the same id can come several times.
    qint32 ZapiszTankowanieWlasne(qint32 NumerInstalacji, qint32 IdDokumentu, const TTankowanieWlasne &t) override
    {
        return liczba(QStringLiteral("ZapiszTankowanieWlasne"),
                      {num(QStringLiteral("NumerInstalacji"), NumerInstalacji), num(QStringLiteral("IdDokumentu"), IdDokumentu),
                       wartosc(QStringLiteral("TankowanieWlasne"), t)});
    }

private:
    // Makes one request and returns the result text, or throws. The order of the checks matters:
    // the body is read first and the HTTP status judged afterwards, because a fault comes with an
    // error status and its text would otherwise be lost.
    QString wywolaj(const QString &operacja, const QList<Wartosc> &parametry)
    {
        net::HttpRequest r;
        r.method = "POST";
        // A full address given at construction wins. Otherwise the address is built from the
        // setting on each call, and a malformed setting throws here, before anything is sent.
        r.url = m_adres.isEmpty() ? AdresVeLoxVeritum(m_webServIP) : m_adres;
        r.body = koperta(operacja, parametry);
        r.addHeader("Content-Type", "text/xml; charset=utf-8");
        // The value is namespace#operation, and the double quotes are part of the header.
        r.addHeader("SOAPAction", QStringLiteral("\"%1#%2\"").arg(kIntfNs, operacja).toUtf8());
        r.connectTimeoutMs = m_limity.connectMs;
        r.readTimeoutMs = 0;
        r.totalTimeoutMs = m_limity.totalMs;
        // Lets a 500 come back as an ordinary response, so that czytaj can read the fault in its
        // body.
        r.raiseOnServerError = false;
        net::HttpResponse a;
        try {
            a = m_http.send(r);
        } catch (const net::HttpError &e) {
            // From here on a connection problem is the Veritum client's own exception type;
            // callers need not know net::HttpError.
            throw EVeLoxVeritumTransport(
                QStringLiteral("Usługa Veritum (%1): %2").arg(operacja, e.text()).toStdString());
        }
        // A fault travels as 500; any other error status without one is the
        // transport's.
        const bool bladHttp = a.status < 200 || a.status >= 300;
        Odpowiedz o;
        try {
            o = czytaj(operacja, a.body);
        } catch (const EVeLoxVeritumOther &) {
            // An unreadable body under an error status, say 502 with a proxy's page, is a
            // transport problem. The same body under 200 means that the service itself answered
            // wrongly, and the exception from czytaj goes on unchanged.
            if (bladHttp)
                throw EVeLoxVeritumTransport(QStringLiteral("Usługa Veritum (%1): HTTP %2 %3")
                                                 .arg(operacja)
                                                 .arg(a.status)
                                                 .arg(a.statusText)
                                                 .toStdString());
            throw;
        }
        // Tested before the status, so a fault is reported as a fault whether it came with 500 or
        // with 200.
        if (o.fault)
            throw EVeLoxVeritumFault(o.tekst.toStdString());
        // What is left is a readable Response under an error status; its result is not to be
        // trusted as a success.
        if (bladHttp)
            throw EVeLoxVeritumTransport(
                QStringLiteral("Usługa Veritum (%1): HTTP %2 %3").arg(operacja).arg(a.status).arg(a.statusText).toStdString());
        return o.tekst;
    }

    // For operations whose result is a 32-bit whole number. Spaces around it are accepted; an
    // empty result, "12a" or a value beyond the range throws, so a caller never takes a failed
    // conversion for the number 0.
    qint32 liczba(const QString &operacja, const QList<Wartosc> &parametry)
    {
        const QString t = wywolaj(operacja, parametry);
        bool ok = false;
        const qint32 v = t.trimmed().toInt(&ok);
        if (!ok)
            throw EVeLoxVeritumOther(
                QStringLiteral("Usługa Veritum (%1): wynik \"%2\" nie jest liczbą całkowitą").arg(operacja, t).toStdString());
        return v;
    }

    // Empty when a full address was given; wywolaj then does not use it.
    QString m_webServIP;
    QString m_adres;
    // Held by reference, so the HTTP client must outlive this object.
    net::IHttpClient &m_http;
    TVeLoxVeritumLimity m_limity;
};

} // namespace

// Builds the service address from a host with an optional port, and throws when the setting has
// another form.
QString AdresVeLoxVeritum(const QString &webServIP, bool wsdl)
{
    // The setting is a bare host: a scheme, a path or a bracketed IPv6 address does not match.
    // Compiled once and kept between calls.
    static const QRegularExpression hostPort(QStringLiteral("^[A-Za-z0-9.-]+(?::([0-9]{1,5}))?$"));
    const QRegularExpressionMatch m = hostPort.match(webServIP);
    // The pattern admits up to five digits, so values such as 0 or 70000 still have to be refused
    // by range. No match counts as "port in order" here, since the condition below tests the match
    // itself.
    const bool portOk = !m.hasMatch() || m.captured(1).isEmpty()
                        || (m.captured(1).toInt() >= 1 && m.captured(1).toInt() <= 65535);
    if (!m.hasMatch() || !portOk)
        throw EVeLoxVeritumOther(
            QStringLiteral("Nieprawidłowy adres usługi Veritum (Kontur1\\WebServIP): \"%1\"").arg(webServIP).toStdString());
    return QStringLiteral("http://%1/WSVeloxVeritum.exe/%2/IVeLoxVeritum")
        .arg(webServIP, wsdl ? QStringLiteral("wsdl") : QStringLiteral("soap"));
}

std::unique_ptr<IVeLoxVeritum> GetIVeLoxVeritum(TRegAccess &reg, const QString &adres, net::IHttpClient *http,
                                                const TVeLoxVeritumLimity &limity)
{
    const QString ip = adres.isEmpty()
                           ? reg.ReadString(QStringLiteral("Kontur1"), QStringLiteral("WebServIP"), QStringLiteral("127.0.0.1"))
                           : QString();
    // A client passed in 'http' stays with the caller, who must keep it alive as long as the
    // returned object.
    return std::make_unique<SoapVeLoxVeritum>(ip, adres, net::httpClientOr(http), limity);
}

} // namespace vask::headoffice::erp
