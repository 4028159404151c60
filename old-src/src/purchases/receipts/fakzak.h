#pragma once

// The supplier's purchase invoice recorded for a goods receipt (PZ) or for a
// correction of one (PZK): a header (FAKZAKNAGL), one VAT summary row per
// rate (FAKZAKVAT, worked out by the database in numeric) and the link to the
// document (FAKZAKPZ). One invoice per supplier, number and year of issue: a
// unique index keeps two users from both creating it; a blank number is
// stored as one blank and is never a duplicate.

#include "core/util/currency.h"

#include <QSqlDatabase>
#include <QString>
#include <QVariant>

#include <optional>

namespace vask::purchases {

class TdmFakZak
{
public:
    static constexpr qint32 kDuplikat = -5;

    explicit TdmFakZak(const QSqlDatabase &session);

    // The new FAKZAKNAGLID, or kDuplikat; missing data only adds warnings to
    // msg. Database errors roll back and are raised (db::DbException).
    qint32 CreateFakturaZakupuKorektyOddzielnie(qint32 PZID, QString &msg);
    // The same for a correction (NAGLKORPRZYCH): the change of each VAT sum.
    qint32 CreateFakturaZakupuKorektaKorektyOddzielnie(qint32 KorID, QString &msg);
    // Stores the gross amount typed for a receipt: into the first VAT row of
    // its invoice, or a new invoice of one row.
    void InsertWartSprzBrutto(qint32 aDokID, const QString &aWartSprzBrutto);

    // "1 234,56" and "1234.56" alike; 0 for anything that is no amount. No
    // program-wide format is touched.
    static Currency KwotaZTekstu(const QString &tekst);

private:
    struct TDaneFaktury
    {
        QString NrDok;
        qint32 KontrahentID = 0;
        QVariant DataWyst, DataWplywu, DataPlatnosci, FormaPlID;
        QVariant DataZapasowa; // the document's own date
    };
    // Where an invoice's data come from: the statement (columns nr,
    // kontrahid, wyst, wplyw, formaplid, terminpl, data), the five warnings
    // (supplier, number, issue date, payment form, receipt date), the
    // duplicate's text, the VAT rows' statement and the link type.
    struct TZrodlo
    {
        QString Sql;
        QString Braki[5];
        QString Duplikat;
        QString VatSql;
        qint32 TypPZ = 1;
        QString Rodzaj;
    };
    qint32 utworzZ(const TZrodlo &z, qint32 dokID, QString &msg);
    bool jestDuplikat(const TDaneFaktury &f);
    qint32 utworz(TDaneFaktury f, const QString &vatSql, qint32 dokID, qint32 typPZ, const QString &duplikat,
                  QString &msg);

    QSqlDatabase m_db;
};

} // namespace vask::purchases
