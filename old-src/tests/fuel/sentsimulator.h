#pragma once

// The SENT service as the tests run it: a login that checks its account and
// gives a token, the drivers and a driver's numbers for a station, each
// list call requiring the token. On the shared loopback HTTP test server.

#include "support/httptestserver.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>
#include <QMutex>

namespace vask::test {

class SentSimulator
{
public:
    SentSimulator()
        : server([this](const HttpTestServer::Request &r) { return odpowiedz(r); })
    {
    }
    // The service root, as the URL setting holds it.
    QString url() const { return server.base() + QStringLiteral("/Service1.svc"); }

    void ustaw(const std::function<void(SentSimulator &)> &f)
    {
        QMutexLocker l(&m_lock);
        f(*this);
    }

    QString login = QStringLiteral("stacja7");
    QString haslo = QStringLiteral("tajne!Haslo");
    QByteArray token = "tok-5d1e2f";
    int statusLoginu = 200;
    QByteArray kierowcy = "[{\"ID\":\"K1\",\"Nazwisko\":\"Jan Kowalski\",\"NrDowodu\":\"ABC123\"},"
                          "{\"ID\":\"K/2\",\"Nazwisko\":\"Anna Nowak\",\"NrDowodu\":\"XYZ987\"},"
                          "{\"ID\":\"K3\",\"Nazwisko\":\"\",\"NrDowodu\":\"\"}]";
    // By the path after ListaNumerowSENT/, as it came (still encoded).
    QMap<QString, QByteArray> listy;

    HttpTestServer server;

private:
    HttpTestServer::Reply odpowiedz(const HttpTestServer::Request &r)
    {
        QMutexLocker l(&m_lock);
        const QString root = QStringLiteral("/Service1.svc/");
        if (!r.path.startsWith(root))
            return HttpTestServer::Reply::json(404, "{}");
        const QString zasob = r.path.mid(root.size());
        if (r.method == QLatin1String("POST") && zasob == QLatin1String("Login")) {
            if (statusLoginu != 200)
                return HttpTestServer::Reply::json(statusLoginu, "{\"Message\":\"odmowa\"}");
            const QJsonObject o = QJsonDocument::fromJson(r.body).object();
            if (o.value(QStringLiteral("Login")).toString() != login
                || o.value(QStringLiteral("Password")).toString() != haslo)
                return HttpTestServer::Reply::json(401, "{\"Message\":\"zle haslo\"}");
            return HttpTestServer::Reply::json(
                200, "{\"Authenticated\":true,\"Timestamp\":\"2024-01-31T10:00:00Z\",\"Token\":\"" + token
                         + "\",\"Username\":\"" + login.toUtf8() + "\"}");
        }
        if (r.header("Authorization") != "Bearer " + token)
            return HttpTestServer::Reply::json(401, "{}");
        if (r.method == QLatin1String("GET") && zasob == QLatin1String("ListaKierowcow"))
            return HttpTestServer::Reply::json(200, kierowcy);
        const QString lista = QStringLiteral("ListaNumerowSENT/");
        if (r.method == QLatin1String("GET") && zasob.startsWith(lista))
            return HttpTestServer::Reply::json(200, listy.value(zasob.mid(lista.size()), "[]"));
        return HttpTestServer::Reply::json(404, "{}");
    }
    QMutex m_lock;
};

} // namespace vask::test
