#pragma once

// The register of VAT payers and VIES on loopback (plain http), answering
// from a table of cases, each with an optional delay, and recording every
// request. It serves on the shared test server's own thread, so a caller may
// block on it.

#include "support/httptestserver.h"

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QString>

#include <memory>
#include <mutex>

namespace vask::test {

class NipSimulator
{
public:
    struct Odpowiedz
    {
        int status = 200;
        QByteArray body;
        int delayMs = 0; // before the answer is sent; a long one stands for a dead service
    };
    struct Zapytanie
    {
        QString method;
        QString path;  // without the query
        QString query; // after "?"
        QByteArray body;
        // VIES requests: the values of countryCode and vatNumber.
        QString countryCode;
        QString vatNumber;
    };

    NipSimulator();
    ~NipSimulator();
    NipSimulator(const NipSimulator &) = delete;
    NipSimulator &operator=(const NipSimulator &) = delete;

    quint16 port() const;
    // Base address of the register ("http://127.0.0.1:<port>") and VIES's
    // address ("…/vies").
    QString adresWykazu() const;
    QString adresVIES() const;

    // The answer to GET /api/search/nip/<nip>; unknown NIPs get a 400 error body.
    void ustawWykaz(const QString &nip, Odpowiedz o);
    // The answer to checkVat for the country and number; unknown ones get
    // the fault INVALID_INPUT.
    void ustawVIES(const QString &kraj, const QString &numer, Odpowiedz o);

    QList<Zapytanie> zapytania() const;
    int liczbaZapytan() const;

    // Bodies of the register's answers.
    static QByteArray podmiot(const QString &nazwa, const QString &nip, const QString &statusVat,
                              const QString &workingAddress, const QString &residenceAddress = QString());
    static QByteArray brakPodmiotu();
    static QByteArray bladWykazu(const QString &code, const QString &message);
    // Bodies of VIES's answers.
    static QByteArray viesWazny(bool valid);
    static QByteArray viesFault(const QString &faultstring);

    struct Stan;

private:
    std::shared_ptr<Stan> m_stan;
    std::unique_ptr<HttpTestServer> m_server;
};

} // namespace vask::test
