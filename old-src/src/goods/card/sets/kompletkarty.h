#pragma once

// The set page of the goods item card without its widgets: the components of
// a set (kind 16) edited in the workstation's working copy, the set price
// and the number of whole sets in stock. Database errors raise
// db::DbException.

#include "core/util/currency.h"
#include "db/records/odapoztow.h"
#include "goods/card/sets/komplety.h"

#include <QList>
#include <QObject>
#include <QSqlDatabase>
#include <QString>

namespace vask::goods {

// What the component dialog is opened with.
struct TDaneSkladnika
{
    qint32 PozTowID = 0;
    QString Nazwa;
    Currency CenaJednostkowa;
    Currency CenaKompletuBezTegoProduktu;
    Currency Ilosc;
    bool WymusCene = true;
    qint32 DecNum = 0;
};

class TKompletKarty : public QObject
{
    Q_OBJECT

public:
    // 'terminalId': the workstation number (Siec\TerminalID), which owns the
    // working copy.
    TKompletKarty(QSqlDatabase session, qint32 terminalId, QObject *parent = nullptr);

    // Filling the card: for a set, the working copy is made from the set's
    // rows and the list opened on it; the total is the price of the set's own
    // rows; the stock is the number of whole sets. Other kinds: inactive.
    // Shown again for the same set before Zakoncz, the copy is kept.
    void Pokaz(const db::TRecPozTow &rec, bool tylkoOdczyt);
    bool Aktywna() const { return m_aktywna; }
    // The three actions: for an item that may be edited or is new.
    bool AkcjeWlaczone() const { return m_aktywna && !m_tylkoOdczyt; }

    const QList<goods::TKomponentKompletu> &Lista() const { return m_komplety.quKomplety(); }
    Currency Suma() const { return m_suma; }
    // The number of whole sets; 0 and disabled when none can be computed.
    Currency Stan() const { return m_stanWlaczony ? m_stan : Currency(); }
    bool StanWlaczony() const { return m_stanWlaczony; }

    // The dialog's values for a chosen new component and for a listed row.
    TDaneSkladnika DaneNowego(qint32 pozTowId, const QString &nazwa);
    TDaneSkladnika DaneWiersza(int row) const;
    void Dodaj(qint32 komponentId, Currency ilosc, Currency cena, bool wymusCene);
    void Zmien(int row, Currency ilosc, Currency cena, bool wymusCene);
    void Usun(int row);

    // The total as the sale price: x 100, a half to the even whole number.
    qint32 CenaSprzedazy() const;
    void UzupelnijRekord(db::TRecPozTow &rec) const;
    // The copy becomes the set's rows, inside the caller's transaction.
    void Zapisz(QSqlDatabase session, qint32 pozTowId);
    // Drops the copy.
    void Zakoncz();

signals:
    void Zmieniono();

private:
    void odswiez();

    QSqlDatabase m_db;
    qint32 m_terminal;
    goods::TdataModuleKomplety m_komplety;
    bool m_aktywna = false;
    bool m_tylkoOdczyt = true;
    qint32 m_id = 0;
    Currency m_suma;
    Currency m_stan;
    bool m_stanWlaczony = false;
};

} // namespace vask::goods
