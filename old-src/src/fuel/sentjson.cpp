/*
 * Turns the service's reply bodies into typed results and the login data into a request body. Each
 * parser has three outcomes: nothing for an empty or null body, an exception for malformed JSON or
 * the wrong outer type, and otherwise a filled result. Inside a well-formed reply, missing fields
 * do not fail but become empty texts.
 */
#include "fuel/sentserwis.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <stdexcept>

// The reply parsers alone (Qt Core only), so that the fuzz target compiles
// them in.

namespace vask::fuel {

namespace {

// Accepts a number where text is expected; 15 significant digits keep 1234567 as "1234567", where
// the default six would give "1.23457e+06". Other types and missing fields give an empty text.
QString tekst(const QJsonObject &o, const char *nazwa)
{
    const QJsonValue v = o.value(QLatin1String(nazwa));
    return v.isString() ? v.toString() : v.isDouble() ? QString::number(v.toDouble(), 'g', 15) : QString();
}

// The body as one JSON object; nothing for an empty or null body.
std::optional<QJsonObject> obiekt(const QByteArray &body)
{
    const QByteArray t = body.trimmed();
    if (t.isEmpty() || t == "null")
        return std::nullopt;
    QJsonParseError err{};
    const QJsonDocument d = QJsonDocument::fromJson(t, &err);
    if (err.error != QJsonParseError::NoError)
        throw std::runtime_error(("Błąd konwersji JSON: " + err.errorString()).toStdString());
    if (!d.isObject())
        throw std::runtime_error("Odpowiedź nie jest obiektem JSON");
    return d.object();
}

// A bare array reply as {"lista": ...}.
std::optional<QJsonArray> lista(const QByteArray &body)
{
    const QByteArray t = body.trimmed();
    if (t.isEmpty() || t == "null")
        return std::nullopt;
    // Wrapping lets the list share the object parser and its errors: [] becomes {"lista":[]} and
    // yields an empty list, which differs from no reply.
    const std::optional<QJsonObject> o = obiekt("{\"lista\":" + t + "}");
    if (!o)
        return std::nullopt;
    const QJsonValue v = o->value(QStringLiteral("lista"));
    if (v.isNull())
        return std::nullopt;
    if (!v.isArray())
        throw std::runtime_error("Odpowiedź nie jest listą");
    return v.toArray();
}

} // namespace

QByteArray TSENTLogin::toJson() const
{
    QJsonObject o;
    o.insert(QStringLiteral("Login"), Login);
    o.insert(QStringLiteral("Password"), Password);
    return QJsonDocument(o).toJson(QJsonDocument::Compact);
}

std::optional<TSENTLoginResponse> ParseSENTLogin(const QByteArray &body)
{
    const std::optional<QJsonObject> o = obiekt(body);
    if (!o)
        return std::nullopt;
    TSENTLoginResponse r;
    // Only a JSON true counts as logged in; a missing field or the text "true" gives false.
    r.Authenticated = o->value(QStringLiteral("Authenticated")).toBool(false);
    r.Timestamp = tekst(*o, "Timestamp");
    r.Token = tekst(*o, "Token");
    r.Username = tekst(*o, "Username");
    return r;
}

std::optional<TSENTKierowcy> ParseSENTKierowcy(const QByteArray &body)
{
    const std::optional<QJsonArray> a = lista(body);
    if (!a)
        return std::nullopt;
    TSENTKierowcy k;
    for (const QJsonValue &v : *a) {
        const QJsonObject o = v.toObject();
        // Values are placed by position, so their order must match the element type's fields. An
        // entry that is not an object still adds a row of empty texts.
        k.lista.push_back({tekst(o, "ID"), tekst(o, "Nazwisko"), tekst(o, "NrDowodu")});
    }
    return k;
}

std::optional<TSENTLista> ParseSENTLista(const QByteArray &body)
{
    const std::optional<QJsonArray> a = lista(body);
    if (!a)
        return std::nullopt;
    TSENTLista l;
    for (const QJsonValue &v : *a) {
        const QJsonObject o = v.toObject();
        l.lista.push_back({tekst(o, "SENT"), tekst(o, "Data"), tekst(o, "Towary")});
    }
    return l;
}

} // namespace vask::fuel
