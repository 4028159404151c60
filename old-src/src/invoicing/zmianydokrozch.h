#pragma once

// The changes the sales-document browser makes to issued documents: the
// contractor, the payer, the vehicle, a service invoice's positions, the bar
// consumption flag, split payment, the "never invoice" flag of a WZ and the
// removal of the newest collective invoice. Each works on the browser's
// current header row, asks and refuses through the prompt and answers
// whether the list should be rebuilt (the window then returns to the same
// document). Refusals change nothing; database errors are shown.
//
// Documents KSeF holds (KSeF active and state 2 to 6) are refused before any
// question and once more right before the write, on the state read again.

#include "core/ui/prompt.h"
#include "core/util/clock.h"

#include <QDateTime>
#include <QSqlDatabase>
#include <QString>

#include <functional>
#include <optional>

class QSqlRecord;

namespace vask {
class TRegAccess;
class TdmOperLog;
}

namespace vask::invoicing {

// The header row as the browser's list holds it.
struct TDokRozchWiersz
{
    qint32 ID = 0;
    qint32 TypDok = 0;
    QString NrDok;
    QDateTime Data;
    qint64 StanDokumentu = 0;
    qint32 KontrahID = 0;
    QString KontrahNazwa;
    qint32 PlatnikID = 0;
    QString PlatnikNazwa;
    QString NumerRej;
    QString OdbiorcaDok;
    qint32 DotyczyTypDok = 0;
    qint32 DotyczyDokID = 0;
    qint32 SplitPayment = 0;
    int Ksef = 0;

    // From a record of the browser's header query (lower-case names).
    static TDokRozchWiersz ZRekordu(const QSqlRecord &r);
};

class TZmianyDokRozch
{
public:
    // On 'session' (the main session when not valid), the global settings
    // 'reg' (the program's when null), the operations log 'log' (the
    // program's when null) and 'clock' (the system's when null).
    explicit TZmianyDokRozch(const QSqlDatabase &session = QSqlDatabase(), TRegAccess *reg = nullptr,
                             TdmOperLog *log = nullptr, const Clock *clock = nullptr);

    // The parent of the message boxes.
    PromptParent Rodzic;

    // The contractor picker of kind 'rodzKontr' ("Usuń" offered with
    // 'usun'): the chosen ID, 0 after "Usuń", none when cancelled.
    std::function<std::optional<qint32>(int rodzKontr, bool usun)> WybierzKontrahenta;
    // A one-line input box: the text typed, none when cancelled.
    std::function<std::optional<QString>(const QString &caption, const QString &label, const QString &text)> PodajTekst;
    // The service-invoice editor of document 'id'.
    std::function<void(qint32 id)> EdytujFaktureUslugowa;
    // Deletes collective invoice 'id'; the default goes through the
    // collective-invoice module on this session's connection.
    std::function<void(qint32 id)> UsunFaktureWZ;

    // The actions; true when the list should be rebuilt.
    bool ZmianaKontrahenta(const TDokRozchWiersz &d);
    bool ZmianaPlatnika(const TDokRozchWiersz &d);
    bool EdycjaPojazdu(const TDokRozchWiersz &d);
    bool EdycjaFVUslugowej(const TDokRozchWiersz &d);
    bool Konsumpcja(const TDokRozchWiersz &d);
    bool PodzielonaPlatnosc(const TDokRozchWiersz &d);
    bool UstawZestawiony(const TDokRozchWiersz &d);
    // Ignores the current row: works on the newest collective invoice.
    bool UsunOstFVWZ();

    // KSeF active (now) and the state one of 2 to 6.
    bool WyslanyDoKSEF(int stan) const;

private:
    enum class Zmiana { Kontrahent, Platnik };
    bool zmianaKontrahPlatnik(const TDokRozchWiersz &d, Zmiana z);
    // The KSeF state of the document as stored now.
    int stanKsef(qint32 id) const;
    bool odmowaKsef(int stan, const QString &tekst);
    bool prawo(quint32 bit);
    bool pytanie(const QString &tekst);
    void ostrzezenie(const QString &tekst, const QString &caption = QString());
    void informacja(const QString &tekst);
    void blad(const QString &tekst, const QString &caption = QString());
    void bladBazy(const std::exception &e);
    bool moznaModyfikowac(const QDateTime &data) const;
    void loguj(const QString &gdzie, const QString &stara, const QString &nowa, const QString &opis);
    TRegAccess *reg() const;
    TdmOperLog *log() const;

    QSqlDatabase m_db;
    TRegAccess *m_reg;
    TdmOperLog *m_log;
    const Clock *m_clock;
};

} // namespace vask::invoicing
