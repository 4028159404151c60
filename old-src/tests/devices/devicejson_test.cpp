#include "devices/fiscal/devicejson.h"

#include <gtest/gtest.h>

#include <QTimeZone>

#include <limits>

namespace vask::devices::test_json {

using json::Error;

enum class Kolor : qint32 { Brak = 0, Zielony = 2 };

struct Pozycja
{
    QString Name;
    Currency Quantity;
};

struct Czesc
{
    qint32 ID = 0;
    QString Text1;
};

// One field of every kind the device records use.
struct Probka
{
    qint32 ID = 0;
    Currency Amount;
    qint32 FleetOperator = 0;
    bool FFiscal = false;
    qint32 MeasureUnit = 0;   // explicit "unit"
    QString Note;
    Kolor Colour = Kolor::Brak;
    QDateTime When;
    std::optional<Czesc> Part{std::in_place};
    QList<Pozycja> Lines;
    QString BlikCode;   // secret
};

const json::Description<Pozycja> &jsonDescription(const Pozycja *)
{
    static const json::Description<Pozycja> d(QStringLiteral("Pozycja"),
                                              {VASK_JSON_FIELD(Pozycja, Name), VASK_JSON_FIELD(Pozycja, Quantity)});
    return d;
}

const json::Description<Czesc> &jsonDescription(const Czesc *)
{
    static const json::Description<Czesc> d(QStringLiteral("Czesc"),
                                            {VASK_JSON_FIELD(Czesc, ID), VASK_JSON_FIELD(Czesc, Text1)});
    return d;
}

const json::Description<Probka> &jsonDescription(const Probka *)
{
    static const json::Description<Probka> d(QStringLiteral("Probka"), {
        VASK_JSON_FIELD(Probka, ID),
        VASK_JSON_FIELD(Probka, Amount),
        VASK_JSON_FIELD(Probka, FleetOperator),
        VASK_JSON_FIELD(Probka, FFiscal),
        VASK_JSON_FIELD(Probka, MeasureUnit, "unit"),
        VASK_JSON_FIELD(Probka, Note),
        VASK_JSON_FIELD(Probka, Colour),
        VASK_JSON_FIELD(Probka, When),
        VASK_JSON_FIELD(Probka, Part),
        VASK_JSON_FIELD(Probka, Lines),
        VASK_JSON_FIELD(Probka, BlikCode).secret(),
    });
    return d;
}

Probka fromBody(const char *body)
{
    Probka p;
    json::fromJson(QByteArray(body), p);
    return p;
}

TEST(DeviceJson, WritesEveryMemberInFieldOrderWithTheNamingRule)
{
    // A fresh record: empty text, empty list and the owned part all written.
    EXPECT_EQ(json::toJson(Probka{}),
              QByteArray(R"({"iD":0,"amount":0,"leetOperator":0,"fiscal":false,"unit":0,"note":"","colour":0,)"
                         R"("when":"","part":{"iD":0,"text1":""},"lines":[],"blikCode":""})"));

    Probka p;
    p.ID = 3;
    p.Amount = Currency::fromRaw(125000);
    p.FleetOperator = 4;
    p.FFiscal = true;
    p.MeasureUnit = 2;
    p.Note = QStringLiteral("Zażółć \"gęślą\"\n\tjaźń\\\x01");
    p.Colour = Kolor::Zielony;
    p.When = QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9, 120), Qt::OffsetFromUTC, 3600);
    p.Part.reset();
    p.Lines = {{QStringLiteral("ON"), Currency::fromRaw(405000)}, {QStringLiteral("PB95"), Currency::fromRaw(1)}};
    p.BlikCode = QStringLiteral("777123");
    EXPECT_EQ(json::toJson(p),
              QByteArray(R"({"iD":3,"amount":12.5,"leetOperator":4,"fiscal":true,"unit":2,)"
                         R"("note":"Zażółć \"gęślą\"\n\tjaźń\\\u0001","colour":2,)"
                         R"("when":"2024-03-05T14:07:09.120+01:00","part":null,)"
                         R"("lines":[{"name":"ON","quantity":40.5},{"name":"PB95","quantity":0.0001}],)"
                         R"("blikCode":"777123"})"));

    // Logged bodies hide the secret fields, and so does the record's log line.
    const QByteArray masked = json::toJson(p, json::Secrets::Masked);
    EXPECT_TRUE(masked.endsWith(R"("blikCode":"***"})")) << masked.constData();
    EXPECT_FALSE(masked.contains("777123"));
    const QString line = json::objectText(p);
    EXPECT_TRUE(line.startsWith(QStringLiteral("Probka, ID: 3, Amount: 12.5, FleetOperator: 4, FFiscal: true, "
                                               "MeasureUnit: 2, Note: Zażółć")))
        << line.toStdString();
    EXPECT_TRUE(line.endsWith(QStringLiteral(", When: 2024-03-05T14:07:09.120+01:00, Part: null, Lines: "
                                             "[{\"name\":\"ON\",\"quantity\":40.5},{\"name\":\"PB95\",\"quantity\":0.0001}], "
                                             "BlikCode: ***")))
        << line.toStdString();
}

TEST(DeviceJson, MemberNamesFollowTheRule)
{
    const struct { const char *field, *member; } rows[] = {
        {"Amount", "amount"}, {"ID", "iD"}, {"FFiscal", "fiscal"}, {"FleetOperator", "leetOperator"},
        {"Fleet", "leet"}, {"fee", "ee"}, {"DCC", "dCC"}, {"X", "x"},
    };
    for (const auto &r : rows) {
        SCOPED_TRACE(r.field);
        EXPECT_EQ(json::memberName(QString::fromLatin1(r.field)), QString::fromLatin1(r.member));
    }
}

TEST(DeviceJson, ReadsMembersWithoutRegardToCaseAndWithOrWithoutTheLeadingF)
{
    const struct { const char *body; qint32 fleetOperator; qint32 id; bool fiscal; } rows[] = {
        {R"({"fleetOperator":7})", 7, 0, false},
        {R"({"leetOperator":7})", 7, 0, false},
        {R"({"LEETOPERATOR":7,"ID":5})", 7, 5, false},
        {R"({"FleetOperator":7,"id":5,"fiscal":true})", 7, 5, true},
        {R"({"iD":5,"FFISCAL":true})", 0, 5, true},
        {R"({"eetOperator":7,"d":5,"ffFiscal":true})", 0, 0, false},   // one F only
    };
    for (const auto &r : rows) {
        SCOPED_TRACE(r.body);
        const Probka p = fromBody(r.body);
        EXPECT_EQ(p.FleetOperator, r.fleetOperator);
        EXPECT_EQ(p.ID, r.id);
        EXPECT_EQ(p.FFiscal, r.fiscal);
    }
}

TEST(DeviceJson, ExplicitMemberTakesOnlyItsExactName)
{
    EXPECT_EQ(fromBody(R"({"unit":3})").MeasureUnit, 3);
    for (const char *body : {R"({"Unit":3})", R"({"measureUnit":3})", R"({"MeasureUnit":3})"}) {
        SCOPED_TRACE(body);
        EXPECT_EQ(fromBody(body).MeasureUnit, 0);
    }
}

TEST(DeviceJson, MissingUnknownAndNullMembers)
{
    Probka p;
    p.Note = QStringLiteral("zostaje");
    p.Amount = Currency::fromInt(9);
    p.Lines = {{QStringLiteral("X"), Currency::fromInt(1)}};
    json::fromJson(R"({"nieznane":{"a":[1,2,{"b":null}]},"note":null,"amount":null,"text1":"x","lines":null})", p);
    EXPECT_EQ(p.Note, QStringLiteral("zostaje"));
    EXPECT_EQ(p.Amount, Currency::fromInt(9));
    ASSERT_TRUE(p.Part.has_value());   // missing: the owned part stays, empty
    EXPECT_EQ(p.Part->Text1, QString());
    EXPECT_TRUE(p.Lines.isEmpty());

    const Probka bez = fromBody(R"({"part":null})");
    EXPECT_FALSE(bez.Part.has_value());

    const Probka z = fromBody(R"({"part":{"ID":4,"TEXT1":"t"},"lines":[{"name":"A","quantity":1.5},null,{"name":"B"}]})");
    ASSERT_TRUE(z.Part.has_value());
    EXPECT_EQ(z.Part->ID, 4);
    EXPECT_EQ(z.Part->Text1, QStringLiteral("t"));
    ASSERT_EQ(z.Lines.size(), 2);
    EXPECT_EQ(z.Lines.at(0).Quantity, Currency::fromRaw(15000));
    EXPECT_EQ(z.Lines.at(1).Name, QStringLiteral("B"));
    EXPECT_EQ(z.Lines.at(1).Quantity, Currency());
}

TEST(DeviceJson, BodiesThatAreNoObjectOrDoNotFitRaise)
{
    const char *bodies[] = {
        "", "   ", "[]", "null", "\"x\"", "12", "{", "{\"a\":}", "<html>Bad Gateway</html>", "{\"a\":1} x",
        "{\"a\":01}", "{\"a\":1.}", "{\"a\":\"\x01\"}", "{'a':1}",
        // known members of the wrong kind
        R"({"amount":"12.5"})", R"({"iD":true})", R"({"fiscal":1})", R"({"note":5})", R"({"part":[]})",
        R"({"lines":{}})", R"({"iD":1.5})", R"({"iD":2147483648})", R"({"colour":"zielony"})",
        R"({"when":"wczoraj"})", R"({"when":"2024-02-30T10:00:00Z"})",
    };
    for (const char *body : bodies) {
        SCOPED_TRACE(body);
        Probka p;
        p.Note = QStringLiteral("n");
        EXPECT_THROW(json::fromJson(QByteArray(body), p), Error);
    }
    for (const char *notObject : {"", "[]", "<html>", "{\"message\":"}) {
        SCOPED_TRACE(notObject);
        EXPECT_FALSE(json::isObject(QByteArray(notObject)));
    }
    EXPECT_TRUE(json::isObject(" {\"message\":\"Brak workera\"} "));
    EXPECT_THROW(json::parse(QByteArray(70, '[') + QByteArray(70, ']')), Error);
}

TEST(DeviceJson, EveryCutOfABodyParsesOrRaises)
{
    // Answers cut off by a broken connection: never read past the end.
    Probka p;
    p.Note = QStringLiteral("zażółć \"x\" \\ \u0001");
    p.Lines = {{QStringLiteral("ON"), Currency::fromRaw(405000)}};
    // Local time: dates are read back as local time, so the body reads back the same in any zone.
    p.When = QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9, 120));
    const QByteArray body = json::toJson(p).chopped(1) + R"(,"x":[true,false,null,-1.5e-3,"\ud83d\ude00"]})";
    for (qsizetype n = 0; n < body.size(); ++n) {
        SCOPED_TRACE(n);
        Probka q;
        try {
            json::fromJson(body.left(n), q);
            ADD_FAILURE() << "a cut body was taken: " << body.left(n).constData();
        } catch (const Error &) {
        }
    }
    Probka q;
    EXPECT_THROW(json::fromJson(body + " {}", q), Error);   // two values
    json::fromJson(body, q);
    EXPECT_EQ(json::toJson(q), json::toJson(p));
}

TEST(DeviceJson, AmountsAreWrittenShortestAndReadFromTheDigits)
{
    const struct { qint64 raw; const char *text; } written[] = {
        {125000, "12.5"}, {0, "0"}, {1000000, "100"}, {-1, "-0.0001"}, {12345678, "1234.5678"},
        {-125000, "-12.5"}, {std::numeric_limits<qint64>::max(), "922337203685477.5807"},
        {std::numeric_limits<qint64>::min(), "-922337203685477.5808"},
    };
    for (const auto &r : written) {
        SCOPED_TRACE(r.text);
        EXPECT_EQ(json::currencyText(Currency::fromRaw(r.raw)), QByteArray(r.text));
        EXPECT_EQ(json::currencyFromNumber(QString::fromLatin1(r.text)).raw(), r.raw);
    }
    // Beyond four decimals half away from zero; exponents exactly.
    const struct { const char *text; qint64 raw; } read[] = {
        {"12.50", 125000}, {"0.00005", 1}, {"-0.00005", -1}, {"0.000049999", 0}, {"12.34565", 123457},
        {"-12.34565", -123457}, {"1e2", 1000000}, {"1.25E-2", 125}, {"125e-5", 13}, {"-0", 0},
        {"0.1", 1000}, {"922337203685477.58069", std::numeric_limits<qint64>::max()},
        {"0e400", 0}, {"1e-400", 0},
    };
    for (const auto &r : read) {
        SCOPED_TRACE(r.text);
        EXPECT_EQ(json::currencyFromNumber(QString::fromLatin1(r.text)).raw(), r.raw);
    }
    for (const char *bad : {"922337203685477.5808", "-922337203685477.5809", "1e15", "abc", "", "1,5", "--1"}) {
        SCOPED_TRACE(bad);
        EXPECT_THROW(json::currencyFromNumber(QString::fromLatin1(bad)), Error);
    }
    // As a double 1.00005 lies below the half and would give 1.0000.
    EXPECT_EQ(fromBody(R"({"amount":1.00005})").Amount.raw(), 10001);
    EXPECT_EQ(fromBody(R"({"amount":922337203685477.5807})").Amount.raw(), std::numeric_limits<qint64>::max());
}

TEST(DeviceJson, IntegersTakeNoFraction)
{
    const struct { const char *text; qint64 value; } rows[] = {{"7", 7}, {"-7", -7}, {"7.000", 7}, {"1e3", 1000}};
    for (const auto &r : rows) {
        SCOPED_TRACE(r.text);
        EXPECT_EQ(json::integerFromNumber(QString::fromLatin1(r.text), -100000, 100000), r.value);
    }
    for (const char *bad : {"7.5", "1e-1", "100001", "-100001"}) {
        SCOPED_TRACE(bad);
        EXPECT_THROW(json::integerFromNumber(QString::fromLatin1(bad), -100000, 100000), Error);
    }
}

TEST(DeviceJson, DatesAreIsoWithMillisecondsAndOffset)
{
    const QDate day(2024, 3, 5);
    const QTime time(14, 7, 9, 120);
    const struct { int offset; const char *text; } rows[] = {
        {3600, "2024-03-05T14:07:09.120+01:00"}, {7200, "2024-03-05T14:07:09.120+02:00"},
        {0, "2024-03-05T14:07:09.120Z"}, {-(5 * 3600 + 30 * 60), "2024-03-05T14:07:09.120-05:30"},
    };
    for (const auto &r : rows) {
        SCOPED_TRACE(r.text);
        const QDateTime d(day, time, Qt::OffsetFromUTC, r.offset);
        EXPECT_EQ(json::isoDateTimeText(d), QString::fromLatin1(r.text));
        const QDateTime back = json::isoDateTimeFromText(QString::fromLatin1(r.text));
        EXPECT_EQ(back, d);
        EXPECT_EQ(back.timeSpec(), Qt::LocalTime);
    }
    EXPECT_EQ(json::isoDateTimeText(QDateTime(day, time, Qt::UTC)), QStringLiteral("2024-03-05T14:07:09.120Z"));
    EXPECT_EQ(json::isoDateTimeText(QDateTime()), QString());

    // A local value carries the local offset of that moment.
    const QDateTime local(day, time, Qt::LocalTime);
    const QString text = json::isoDateTimeText(local);
    EXPECT_TRUE(text.startsWith(QStringLiteral("2024-03-05T14:07:09.120"))) << text.toStdString();
    EXPECT_EQ(json::isoDateTimeFromText(text), local);

    // The service's forms: no fraction, seven digits, no offset (local).
    EXPECT_EQ(json::isoDateTimeFromText(QStringLiteral("2024-03-05T13:07:09Z")),
              QDateTime(day, QTime(13, 7, 9), Qt::UTC));
    EXPECT_EQ(json::isoDateTimeFromText(QStringLiteral("2024-03-05T14:07:09.1204567+01:00")).toMSecsSinceEpoch(),
              QDateTime(day, time, Qt::OffsetFromUTC, 3600).toMSecsSinceEpoch());
    EXPECT_EQ(json::isoDateTimeFromText(QStringLiteral("2024-03-05T14:07:09.120")), local);
    for (const char *bad : {"", "2024-03-05", "2024-13-05T10:00:00Z", "05.03.2024 10:00", "2024-03-05T25:00:00"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(json::isoDateTimeFromText(QString::fromLatin1(bad)).isValid());
    }
    EXPECT_EQ(fromBody(R"({"when":"2024-03-05T13:07:09.120Z"})").When, QDateTime(day, QTime(13, 7, 9, 120), Qt::UTC));
    EXPECT_FALSE(fromBody(R"({"when":""})").When.isValid());
}

TEST(DeviceJson, TextsRoundTripWithEscapes)
{
    const QString texts[] = {
        QString(), QStringLiteral("Zażółć gęślą jaźń"), QStringLiteral("\"\\/\b\f\n\r\t"), QStringLiteral("\x01\x1f"),
        QStringLiteral("€ 😀"),
    };
    for (const QString &t : texts) {
        SCOPED_TRACE(t.toStdString());
        Probka p;
        p.Note = t;
        EXPECT_EQ(fromBody(json::toJson(p).constData()).Note, t);
    }
    EXPECT_EQ(fromBody(R"({"note":"\u017c\u00f3\u0142\u0107 \ud83d\ude00 \/"})").Note, QStringLiteral("żółć 😀 /"));
}

} // namespace vask::devices::test_json
