#pragma once

// The ERP bridge service as the exports meet it, on the loopback test
// server: each operation of IVeLoxVeritum answers from a script (a result,
// a SOAP fault, a bare HTTP 500, a closed connection, silence, a raw body,
// each with an optional delay), the last entry repeating; an operation
// without a script answers "0". Every call is recorded as received, its
// parameters read back from the envelope.

#include "support/httptestserver.h"

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

#include <memory>

namespace vask::test {

class VeritumSimulator
{
public:
    struct Wynik
    {
        enum class Rodzaj { Wynik, Fault, Blad500, Zamkniecie, Cisza, Surowy };
        Rodzaj rodzaj = Rodzaj::Wynik;
        QString tekst;   // the result, the faultstring, or the raw body
        int delayMs = 0;

        static Wynik wynik(const QString &t) { return {Rodzaj::Wynik, t, 0}; }
        static Wynik fault(const QString &t) { return {Rodzaj::Fault, t, 0}; }
        static Wynik blad500() { return {Rodzaj::Blad500, {}, 0}; }
        static Wynik zamkniecie() { return {Rodzaj::Zamkniecie, {}, 0}; }
        static Wynik cisza() { return {Rodzaj::Cisza, {}, 0}; }
        static Wynik surowy(const QString &body) { return {Rodzaj::Surowy, body, 0}; }
    };

    struct Wywolanie
    {
        QString path;
        QByteArray soapAction;
        QString operacja;    // the Body's first element, local name
        QString operacjaNs;  // and its namespace
        // Parameters by name, a record's fields as "Record.Field".
        QMap<QString, QString> pola;
        QStringList kolejnosc;           // the same names in the order received
        QMap<QString, QString> typy;     // xsi:type of each, resolved: "urn:ComplexData:TKontrahent"
        QByteArray body;

        QString operator[](const QString &name) const { return pola.value(name); }
    };

    VeritumSimulator();
    ~VeritumSimulator();

    // The value of Kontur1\WebServIP that reaches it: "127.0.0.1:<port>".
    QString webServIP() const;
    void skrypt(const QString &operacja, const QList<Wynik> &wyniki);
    QList<Wywolanie> wywolania() const;
    QList<Wywolanie> wywolania(const QString &operacja) const;
    void wyczysc();

    static Wywolanie odczytaj(const HttpTestServer::Request &r);

private:
    struct Stan;
    std::shared_ptr<Stan> m_stan;
    std::unique_ptr<HttpTestServer> m_server;
};

} // namespace vask::test
