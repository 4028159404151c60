#pragma once

// Product sets (DEFPOZTOW rows of a kind-16 item): the editing store behind
// the set editor, the set's price and how many sets the stock allows. The
// editor works on the workstation's copy of the set (POZTOWID = -workstation,
// each row keyed by the negated key of the row it copies). Database errors
// raise db::DbException.

#include "core/util/currency.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>

namespace vask::goods {

// One component of a set as the component list shows it.
struct TKomponentKompletu
{
    qint32 ID = 0;
    qint32 PozTowID = 0;
    qint32 CID = 0;            // CentralaID
    qint32 KomponentID = 0;
    Currency Ilosc;
    bool WymusCene = false;
    QString Nazwa;             // 60 characters
    qint32 typPozTow = 0;
    QString KodKresk;
    qint32 DecNum = 0;         // 2 for fuel
    qint32 Premiowany = 0;
    Currency CenaSprz;         // the component price
    Currency CenaKartotekowa;  // the same without the forced price
    Currency wSumie;           // CenaSprz x Ilosc
};

class TdataModuleKomplety
{
public:
    // 'terminalId': the workstation number (Siec\TerminalID).
    TdataModuleKomplety(QSqlDatabase session, qint32 terminalId);

    qint32 Stanowisko() const { return m_terminal; }

    // Edytuj, Zatwierdz and Anuluj each run in one transaction (a savepoint
    // inside the caller's).
    void Edytuj(qint32 id);
    qint32 DodajDoKompletu(qint32 PozTowID2, qint32 KomponentID, Currency Ilosc, Currency CenaSprz, bool WymusCene);
    void usunZKompletu(qint32 id);
    // Commits the edit in one transaction: the set's rows give way to the copy.
    void Zatwierdz(qint32 id);
    void Anuluj();
    Currency GetCenaKompletu(qint32 PozTowid);
    Currency GetStanMag(qint32 PozTowid);
    // osZmienWKompletach: one row's quantity, price and flag.
    void ZmienWKompletach(qint32 id, Currency Ilosc, Currency CenaSprz, bool WymusCene);

    // quKomplety: the components of a set (-workstation for the copy).
    QList<TKomponentKompletu> Komplety(qint32 PozTowID);
    // The list kept open by the editor: usunZKompletu closes and reopens it.
    void OtworzKomplety(qint32 PozTowID);
    void ZamknijKomplety();
    bool KompletyOtwarte() const { return m_otwarte; }
    const QList<TKomponentKompletu> &quKomplety() const { return m_lista; }

private:
    void usunKopie();

    QSqlDatabase m_db;
    qint32 m_terminal = 0;
    bool m_otwarte = false;
    qint32 m_otwartyId = 0;
    QList<TKomponentKompletu> m_lista;
};

} // namespace vask::goods
