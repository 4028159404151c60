#pragma once

// Card holders: the person who received a contractor's regular-customer card
// (a contractor barcode, KODKRESKOWY row of table kind 1, perhaps tied to one
// car of the contractor), the sales paid with such a card, and the printed
// confirmation of card issue that the holder signs.

#include "core/ui/vxlquery.h"
#include "core/util/clock.h"

#include <QDate>
#include <QDateTime>
#include <QSqlDatabase>
#include <QString>

#include <stdexcept>

namespace vask {
class TRegAccess;
class TVxlReport;
namespace report {
struct PreparedReport;
}
} // namespace vask

namespace vask::contractors {

// A refused save; what() is the message for the user (UTF-8).
class EOdbiorca : public std::runtime_error
{
public:
    explicit EOdbiorca(const QString &message) : std::runtime_error(message.toStdString()), m_message(message) {}
    const QString &message() const { return m_message; }

private:
    QString m_message;
};

// A contractor's name split at its first blank into a first name and a
// surname; a name without a blank is the surname whole.
void PodzielNazwe(const QString &nazwa, QString &imie, QString &nazwisko);

// The holder list: the columns' captions are the list's own.
class TOdbiorcyLista : public TVxlQuery
{
    Q_OBJECT

public:
    using TVxlQuery::TVxlQuery;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
};

class TOdbiorca
{
public:
    // 'reg' the global settings; Rabaty\KartyOdbiorcyMiejsce is read here once.
    // 'clock' stamps the holders' rows; null: the system's.
    TOdbiorca(const QSqlDatabase &session, TRegAccess &reg, const Clock *clock = nullptr);
    ~TOdbiorca();
    TOdbiorca(const TOdbiorca &) = delete;
    TOdbiorca &operator=(const TOdbiorca &) = delete;

    // Saves one holder in one transaction: aID 0 a new one, else that holder.
    // The card row is taken or made (and moves to aKontrahentID), the car
    // assigned. Raises EOdbiorca for a card number another holder or another
    // kind of record has, or a holder gone; db::DbException on a database
    // error. Nothing is written on failure.
    void ZapiszOdbiorca(qint32 aID, const QString &aImie, const QString &aNazwisko, const QString &aKodPoczt,
                        const QString &aMiasto, const QString &aUlica, const QString &aPoczta, const QString &aEmail,
                        const QString &aTelefon, const QDate &aDataUrodzenia, const QString &aPlec,
                        const QString &aKodKreskowy, qint32 aKontrahentID, const QString &aNrRej);
    // Deletes the holder row only (card and car stay); nothing for an unknown ID.
    void UsunOdbiorca(qint32 aID);
    // One sale booked to a card, committed at once after the caller saved
    // the transaction header; the ID the database gave.
    qint32 ZapiszTrans(qint32 aNaglTrID, qint32 aKodKreskID, const QString &aKodKresk, qint32 aKontrahentID);
    // The contractor card (table kind 1) of the first 40 characters of
    // 'kodKresk' that has a holder: its row ID, 0 when none.
    qint32 KartaZOdbiorca(const QString &kodKresk) const;
    // Re-sorts the list by "Nazwisko" or "KodKresk", staying on the same
    // holder; false for any other field.
    bool SetChangeOrderBy(const QString &aFieldName);

    // The card-issue confirmation of the list's current holder, printed
    // (OnPrint) or previewed; the holder's DATA is stamped after the report
    // is prepared, so the printout shows the stamp before this one. False
    // when there is no current holder or the layout fails (LastError).
    bool DrukujPotwierdzenie(bool OnPrint);
    // The same steps up to the stamp, the prepared pages in 'out'.
    bool PrzygotujPotwierdzenie(report::PreparedReport &out);
    // The operator's and the cashier's report variables.
    void ustawDaneFirmyWSzablonie(TVxlReport &report);

    // The holder list (columns as shown, see the form); open while the
    // object lives.
    TVxlQuery *qOdbiorcy() const { return m_lista; }
    bool OtworzListe();
    // Moves the list to the holder 'id'; false when it is not there.
    bool PrzejdzDo(qint32 id);
    qint32 BiezaceID() const;

    QString LastError() const { return m_lastError; }
    // The place of issue written into MIEJSCE.
    QString Miejsce;

    // The list's columns by caption, in order, and the hidden ones.
    static const QList<QPair<QString, QString>> &KolumnyListy();
    static const QStringList &KolumnyUkryte();
    // The account text broken into lines between runs of digits (blanks
    // going with the digits) and runs of other characters.
    static QString PodzielKonto(const QString &konto);

private:
    qint32 PrzypiszAuto(const QString &aNrRej, qint32 aKontrahentID, qint32 aKodKreskID);
    QDateTime now() const;

    QSqlDatabase m_session;
    TRegAccess &m_reg;
    const Clock &m_clock;
    TOdbiorcyLista *m_lista;
    QString m_lastError;
};

} // namespace vask::contractors
