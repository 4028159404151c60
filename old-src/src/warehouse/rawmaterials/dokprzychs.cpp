/*
 * Writes a raw-material receipt as a header, its lines and one stock batch per line. Lines are
 * first collected in memory; Zapisz then draws the number, inserts the header and passes each line
 * to WstawPozDokPrzychS with the header's key. The delivery save in TDostSur uses that same
 * function for its own lines. Everything runs on the session given, so the caller needs an open
 * transaction there for the rows to stand or fall together.
 */
#include "warehouse/rawmaterials/dokprzychs.h"

#include "core/util/rounding.h"
#include "db/session/mainodac.h"
#include "db/sql/sqlquery.h"
#include "db/storage/doknrgen.h"

#include <memory>
#include <stdexcept>

namespace vask::warehouse {

// The clock is kept by reference, so one passed in must outlive the object.
TDokPrzychS::TDokPrzychS(QSqlDatabase session, const Clock *zegar)
    : m_db(std::move(session)), m_zegar(zegar ? *zegar : systemClock())
{
    if (!m_db.isValid() && db::dmMainODAC)
        m_db = db::dmMainODAC->GetSession();
}

// Zapisz fills in a null Data itself, so without the reset here the next document would carry the
// date of the previous one.
void TDokPrzychS::Nowy()
{
    ID = 0;
    KontrahentID = 0;
    Data = QDateTime();
    NrDok.clear();
    StanDok = 0;
    m_pozycje.clear();
}

// Adds a line in memory only; its keys stay 0 until Zapisz. Amounts are held in ten-thousandths,
// hence the 128-bit product for the VAT: 0.33 at 23 % is 3300 x 230000 = 759000000, divided by
// 10000000000 gives 0.0759.
void TDokPrzychS::DodajPozDokPrzych(qint32 aPozTowID, qint32 aJMSID, qint32 aJMZID, qint32 aVATID, qint32 aVATSymbol,
                                    qint32 aPDRID, qint32 aPDPSID, Currency aVATProcent, Currency aIlosc,
                                    Currency aCZJMZ, Currency aWartZak, Currency aIloscSprz)
{
    TPozDokPrzychS p;
    p.PozTowID = aPozTowID;
    p.Ilosc = aIlosc;
    p.CenaZak = aCZJMZ;
    p.WartZak = aWartZak;
    p.JMZak = aJMZID;
    // value x rate / 100 from the exact product, rounded once.
    p.VATZak = RoundDecRatio(4, __int128(aWartZak.raw()) * aVATProcent.raw(), __int128(10000) * 10000 * 100);
    p.VATSymbol = aVATSymbol;
    p.VATProcent = aVATProcent;
    p.IloscSprz = aIloscSprz;
    p.JMSID = aJMSID;
    p.PDPSID = aPDPSID;
    p.PDRID = aPDRID;
    p.VATID = aVATID;
    m_pozycje.append(p);
}

// NaglDokPrzychSID must already be the key of a written header. The line goes in first, because
// the batch refers to the key returned for it.
void WstawPozDokPrzychS(const QSqlDatabase &db, TPozDokPrzychS &p, const QDateTime &data, Currency cenaPartii)
{
    db::SqlQuery poz(db, QStringLiteral(
        "insert into pozdokprzychs (pozdokprzychsid, nagldokprzychsid, poztowid, ilosc, cenazak, wartzak, jmzak,"
        " vatzak, vatid, vatsymbol, vatprocent, iloscsprz, jmsid, pdpsid, pdrid) values (0, :nagl, :poztow,"
        " :ilosc, :cenazak, :wartzak, :jmzak, :vatzak, :vatid, :vatsymbol, :vatprocent, :iloscsprz, :jms,"
        " :pdps, :pdr) returning pozdokprzychsid"));
    poz.bind(QStringLiteral(":nagl"), p.NaglDokPrzychSID)
        .bind(QStringLiteral(":poztow"), p.PozTowID)
        .bind(QStringLiteral(":ilosc"), p.Ilosc)
        .bind(QStringLiteral(":cenazak"), p.CenaZak)
        .bind(QStringLiteral(":wartzak"), p.WartZak)
        .bind(QStringLiteral(":jmzak"), p.JMZak)
        .bind(QStringLiteral(":vatzak"), p.VATZak)
        .bind(QStringLiteral(":vatid"), p.VATID)
        .bind(QStringLiteral(":vatsymbol"), p.VATSymbol)
        .bind(QStringLiteral(":vatprocent"), p.VATProcent)
        .bind(QStringLiteral(":iloscsprz"), p.IloscSprz)
        .bind(QStringLiteral(":jms"), p.JMSID)
        .bind(QStringLiteral(":pdps"), p.PDPSID)
        .bind(QStringLiteral(":pdr"), p.PDRID);
    poz.run();
    poz.next();
    // The key is inserted as 0 and the one the database returns is taken over.
    p.PozDokPrzychSID = qint32(poz.integer(QStringLiteral("pozdokprzychsid")));
    db::SqlQuery partia(db, QStringLiteral(
        "insert into pozmags (pozmagsid, data, poztowid, ilosc, cenazak, pozdokprzychsid)"
        " values (0, :data, :poztow, :ilosc, :cenazak, :pozdok)"));
    // Stock is kept in the issue unit, so the batch takes IloscSprz and not Ilosc: 2 packs of 10
    // pieces make a line of 2 and a batch of 20.
    partia.bind(QStringLiteral(":data"), data)
        .bind(QStringLiteral(":poztow"), p.PozTowID)
        .bind(QStringLiteral(":ilosc"), p.IloscSprz)
        .bind(QStringLiteral(":cenazak"), cenaPartii)
        .bind(QStringLiteral(":pozdok"), p.PozDokPrzychSID);
    partia.run();
}

// The lines stay in memory after the save, so Nowy has to come before the next document is filled.
void TDokPrzychS::Zapisz()
{
    // No counter exists for such a kind: refuse before the header is written.
    if (TypDok <= 0)
        throw std::invalid_argument(
            QStringLiteral("Nieprawidłowy rodzaj dokumentu przychodu surowców: %1").arg(TypDok).toStdString());
    // Fixed once, so that the number, the header and the batches share one moment.
    if (Data.isNull())
        Data = m_zegar.now();

    const std::unique_ptr<db::TDokNrGen> gen = db::TDokNrGen::CreateSession(m_db, &m_zegar);
    QString nr;
    // Any result but 1 counts as no number, and the save ends before the header is written.
    if (gen->GetDokNrOK(quint16(TypDok), 0, nr, Data) != 1)
        throw std::runtime_error(
            QStringLiteral("Nie pobrano numeru dokumentu przychodu surowców rodzaju %1").arg(TypDok).toStdString());
    NrDok = nr;

    db::SqlQuery n(m_db, QStringLiteral(
        "insert into nagldokprzychs (nagldokprzychsid, datawyst, nrdok, typdok, stan, kontrahentid)"
        " values (0, :datawyst, :nrdok, :typdok, :stan, :kontrahent) returning nagldokprzychsid"));
    n.bind(QStringLiteral(":datawyst"), Data)
        .bind(QStringLiteral(":nrdok"), NrDok)
        .bind(QStringLiteral(":typdok"), TypDok)
        .bind(QStringLiteral(":stan"), StanDok)
        .bind(QStringLiteral(":kontrahent"), KontrahentID);
    n.run();
    n.next();
    ID = qint32(n.integer(QStringLiteral("nagldokprzychsid")));

    // Remarks of blanks alone make no row; others are stored as typed, with their outer blanks.
    if (!DodInfo_Uwagi.trimmed().isEmpty()) {
        db::SqlQuery u(m_db, QStringLiteral("insert into dodnagldokprzychs (id, uwagi) values (:id, :uwagi)"));
        u.bind(QStringLiteral(":id"), ID).bind(QStringLiteral(":uwagi"), DodInfo_Uwagi);
        u.run();
    }
    // The name and code of the reason are written next to its key, so the document's row holds the
    // texts as they were at the save.
    if (KorektaID > 0) {
        db::SqlQuery k(m_db, QStringLiteral(
            "insert into doc_surowce_in_corr_dict (id, doc_id, doc_type, doc_dict_id, dict_name, dict_code)"
            " values (0, :doc, :typ, :dict, :nazwa, :kod)"));
        k.bind(QStringLiteral(":doc"), ID)
            .bind(QStringLiteral(":typ"), TypDok)
            .bind(QStringLiteral(":dict"), KorektaID)
            .bind(QStringLiteral(":nazwa"), KorektaNazwa)
            .bind(QStringLiteral(":kod"), KorektaKod);
        k.run();
    }

    // Taken by reference, so the keys of header and line are left in m_pozycje and can be read
    // through vtPozDokPrzych.
    for (TPozDokPrzychS &p : m_pozycje) {
        p.NaglDokPrzychSID = ID;
        // The batch keeps the price per purchase unit as it stands, unlike a delivery's.
        WstawPozDokPrzychS(m_db, p, Data, p.CenaZak);
    }
}

} // namespace vask::warehouse
