#pragma once

// The intelligent deliveries' run: the stock analysis and, when asked, its
// report mailed to the recipients with the order proposal attached as an
// order export file. The mail goes through the program's mail sender, always
// over TLS (implicit on 465, STARTTLS otherwise, the certificate and host
// checked), as the sender and password the mail settings store; nothing is
// sent while the sender, password, server or recipients are missing. Every
// reason a mail did not go is written to mailZamowienia.log, never the
// password. The attachment is written privately and deleted in every case.

#include "purchases/orders/analizastanow.h"

#include <QByteArray>

namespace vask::purchases {

struct TMailZamowieniaSrodowisko
{
    QSqlDatabase Sesja;
    TRegAccess *Globalne = nullptr;
    TRegAccess *Stanowisko = nullptr; // the workstation's scope; null: none
    const Clock *Zegar = nullptr;     // the system's when null
};

class TdmMailZamowienia
{
public:
    explicit TdmMailZamowienia(TMailZamowieniaSrodowisko env);

    // The analysis (only articles with stock when asked); with sendMail the
    // report mailed. False when a mail was asked for and did not go.
    bool DoIt(bool sendMail, bool towaryTylkoZeStanem);
    const TWynikAnalizy &Wynik() const { return m_wynik; }

    // "Inteligentne Dostawy z dnia YYYY-MM-DD, HH:MM dla lokalizacji <town>".
    QString Tytul() const;
    // The HTML page of the report: the title, the operator, the enabled
    // groups with content and the summary.
    QString TrescHtml() const;

    static void MessagesendInitializeISO(QChar &VHeaderEncoding, QString &VCharSet);

private:
    bool wyslij();
    QString folderTymczasowy() const;
    TMailZamowieniaSrodowisko m_env;
    QDateTime m_teraz;
    TWynikAnalizy m_wynik;
};

} // namespace vask::purchases
