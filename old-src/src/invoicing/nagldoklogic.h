#pragma once

// The list of documents whose buyer data may be corrected: invoices, WZ not
// yet invoiced and RW, not cancelled, with a number of more than one
// character. The statement is built from fixed fragments; the access limit
// date is bound.

#include <QDateTime>
#include <QList>
#include <QSqlDatabase>
#include <QString>

namespace vask {
class TRegAccess;
}

namespace vask::invoicing {

struct TNaglDokWiersz
{
    qint32 ID = 0;
    qint32 TypDok = 0;
    QString NrDok;
    QDateTime Data;
    qint64 StanDokumentu = 0;
    qint32 DotyczyTypDok = 0;
    QString KontrahNazwa;
    qint32 KontrahID = 0;
    QString TypTransakcji;
    int Ksef = 0;
};

class TNaglDokLogic
{
public:
    // "&Typ dokumentu"
    enum TTyp { tdFakturyVat = 0, tdWZ = 1, tdRW = 2 };
    // "Up&orządkowanie"
    enum TPorzadek { poNumer = 0, poNazwa = 1 };

    explicit TNaglDokLogic(const QSqlDatabase &session = QSqlDatabase());

    // The statement for the choices; with 'ograniczenie' the list starts at
    // the bound :DostepDoDokumentowOdDaty.
    static QString Zapytanie(TTyp typ, TPorzadek porzadek, bool ograniczenie);
    // Reads the list; database failures raise db::DbException.
    QList<TNaglDokWiersz> Czytaj(TTyp typ, TPorzadek porzadek, bool ograniczenie, const QDateTime &odDaty);

    // The state column: kinds 1 and 2 "A"/"U"/"P"/" " then "K" or " " then
    // "N" or " "; kind 3 "Zes" or "A"; kind 4 "A".
    static QString StanTekst(qint32 typDok, qint64 stan);

    // Writes Dokumenty\KorektaDanychOdbiorcy_EdNIP (false) when missing.
    static void ZapiszDomyslneUstawienia(TRegAccess *reg);

private:
    QSqlDatabase m_db;
};

} // namespace vask::invoicing
