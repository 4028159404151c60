/*
 * Fills a head-office database with catalogue rows for import tests. Each writing method builds
 * one statement with named values and passes it to run(), which executes it and turns a database
 * error into a test failure. Rows are stamped with teraz unless a date of their own is given, so a
 * test moves teraz forward between calls to make later rows newer. Rates and units go in before
 * the goods that refer to them, and katalog() writes the ones a default CentralaTowar points to.
 * Keys of history versions come from one counter shared by the methods that need them.
 */
#pragma once

// The head office's side of the goods import: rows of its catalogue as the
// head office gives them (the contract of its schema), written into the
// test's head-office database, each with its change date.

#include "core/settings/regaccess.h"
#include "core/settings/sessionprovider.h"
#include "db/sql/sqlquery.h"

#include <QDateTime>
#include <QMap>
#include <QSqlDatabase>
#include <QVariantMap>

#include <memory>

#include <gtest/gtest.h>

namespace vask::test {

// One goods of the head office (PozTowAkt); its VAT rate and units must exist.
struct CentralaTowar
{
    // Tests set the key themselves; towar() also derives the history key from it.
    qint32 PozTowID = 0;
    QString Nazwa = QStringLiteral("Towar");
    qint32 Typ = 2;
    qint32 Aktywny = 1;
    // This and the two unit keys below match the rows of katalog(), so a goods with default values
    // needs no further catalogue.
    qint32 VatID = 1;
    qint32 JMSID = 1;
    qint32 JMZID = 1;
    qint32 PozTowGrupaID = 0;
    qint32 PozTowDzialID = 0;
    QString NazwaSkr{};
    QString KodKresk{};
    QString IndTow{};
    qint32 UTA_PozTowID = 0;
    qint32 DKV_PozTowID = 0;
    qint32 Opcje = 0;
    qint32 DecNum = 0;
    QString Komunikat{};
    QDateTime DataH{};   // none: the simulator's "now"
};

class CentralaSim
{
public:
    // Copies of a QSqlDatabase share one connection, so rows written here go through the
    // connection the test passed in.
    explicit CentralaSim(QSqlDatabase db) : m_db(std::move(db)) {}

    // The change date of the rows written from now on.
    QDateTime teraz = QDateTime(QDate(2026, 5, 4), QTime(10, 0));

    // The rate is decimal text in percent, such as 23, and becomes a numeric in the database. It
    // never passes through a floating-point value, and text that is not a number makes the insert
    // fail.
    void vat(qint32 id, qint32 symbol, const QString &wartosc, qint32 aktywny = 1)
    {
        run(QStringLiteral("insert into vat (vatid, symbol, wartosc, aktywny, data) values (:id, :s, cast(:w as numeric), :a, :d)"),
            {{QStringLiteral(":id"), id}, {QStringLiteral(":s"), symbol}, {QStringLiteral(":w"), wartosc},
             {QStringLiteral(":a"), aktywny}, {QStringLiteral(":d"), teraz}});
    }
    void dzial(qint32 id, const QString &nazwa, qint32 aktywny = 1)
    {
        run(QStringLiteral("insert into poztowdzial (poztowdzialid, nazwa, aktywny, data) values (:id, :n, :a, :d)"),
            {{QStringLiteral(":id"), id}, {QStringLiteral(":n"), nazwa}, {QStringLiteral(":a"), aktywny}, {QStringLiteral(":d"), teraz}});
    }
    // The department is given by its key, the id passed to dzial().
    void grupa(qint32 id, const QString &nazwa, qint32 numer, qint32 dzial, qint32 aktywny = 1)
    {
        run(QStringLiteral("insert into poztowgrupa (id, nazwa, numer, poztowdzialid, aktywny, data)"
                           " values (:id, :n, :nr, :dz, :a, :d)"),
            {{QStringLiteral(":id"), id}, {QStringLiteral(":n"), nazwa}, {QStringLiteral(":nr"), numer},
             {QStringLiteral(":dz"), dzial}, {QStringLiteral(":a"), aktywny}, {QStringLiteral(":d"), teraz}});
    }
    // An explicit date makes this unit older or newer than the rest without moving teraz; an
    // invalid one falls back to teraz.
    void miara(qint32 id, const QString &nazwa, const QString &skrot, const QDateTime &data = {})
    {
        run(QStringLiteral("insert into miary (id, nazwa, nazwaskr, aktywny, data) values (:id, :n, :s, 1, :d)"),
            {{QStringLiteral(":id"), id}, {QStringLiteral(":n"), nazwa}, {QStringLiteral(":s"), skrot},
             {QStringLiteral(":d"), data.isValid() ? data : teraz}});
    }
    // Both units are keys of rows from miara(). The size is decimal text, cast in the statement
    // like the VAT rate.
    void miaraZal(qint32 id, qint32 jmz, qint32 jms, const QString &wielkosc)
    {
        run(QStringLiteral("insert into miaryzal (miaryzalid, jmzid, jmsid, wielkosc, data)"
                           " values (:id, :z, :s, cast(:w as numeric), :d)"),
            {{QStringLiteral(":id"), id}, {QStringLiteral(":z"), jmz}, {QStringLiteral(":s"), jms},
             {QStringLiteral(":w"), wielkosc}, {QStringLiteral(":d"), teraz}});
    }
    // The UTA tables keep their change date in datah, unlike the units and rates above, which use
    // data.
    void utaGrupa(qint32 id, const QString &code, qint32 flotatyp, const QString &opis = QStringLiteral("Paliwa"))
    {
        run(QStringLiteral("insert into uta_grpoztow (uta_grpoztowid, aktywny, description, code, flotatyp, datah)"
                           " values (:id, 1, :o, :c, :f, :d)"),
            {{QStringLiteral(":id"), id}, {QStringLiteral(":o"), opis}, {QStringLiteral(":c"), code},
             {QStringLiteral(":f"), flotatyp}, {QStringLiteral(":d"), teraz}});
    }
    // The fleet type comes before the group, and both are plain integers: swapped arguments
    // compile and write a wrong row. The group is a key from utaGrupa().
    void utaKod(qint32 id, const QString &code, qint32 flotatyp, qint32 grupa, const QString &opis = QStringLiteral("Diesel"))
    {
        run(QStringLiteral("insert into uta_poztow (uta_poztowid, aktywny, description, codenew, uta_grpoztowid, flotatyp, datah)"
                           " values (:id, 1, :o, :c, :g, :f, :d)"),
            {{QStringLiteral(":id"), id}, {QStringLiteral(":o"), opis}, {QStringLiteral(":c"), code},
             {QStringLiteral(":g"), grupa}, {QStringLiteral(":f"), flotatyp}, {QStringLiteral(":d"), teraz}});
    }
    // The history key is the goods key plus 10000, so goods 5 gets 10005. This inserts a new row;
    // zmienTowar() is the way to change an existing one.
    void towar(const CentralaTowar &t)
    {
        run(QStringLiteral("insert into poztowakt (poztowid, poztowhid, nazwa, typ, aktywny, vatid, jednsprzedid, jmzid,"
                           " poztowgrupaid, poztowdzialid, nazwaskr, kodkresk, indtow, uta_poztowid, dkv_poztowid, opcje,"
                           " decnum, komunikat, datah)"
                           " values (:id, :hid, :n, :typ, :a, :vat, :jms, :jmz, :gr, :dz, :ns, :kk, :ind, :uta, :dkv, :op,"
                           " :dec, :kom, :d)"),
            {{QStringLiteral(":id"), t.PozTowID}, {QStringLiteral(":hid"), t.PozTowID + 10000},
             {QStringLiteral(":n"), t.Nazwa}, {QStringLiteral(":typ"), t.Typ}, {QStringLiteral(":a"), t.Aktywny},
             {QStringLiteral(":vat"), t.VatID}, {QStringLiteral(":jms"), t.JMSID}, {QStringLiteral(":jmz"), t.JMZID},
             {QStringLiteral(":gr"), t.PozTowGrupaID}, {QStringLiteral(":dz"), t.PozTowDzialID},
             {QStringLiteral(":ns"), t.NazwaSkr}, {QStringLiteral(":kk"), t.KodKresk}, {QStringLiteral(":ind"), t.IndTow},
             {QStringLiteral(":uta"), t.UTA_PozTowID}, {QStringLiteral(":dkv"), t.DKV_PozTowID}, {QStringLiteral(":op"), t.Opcje},
             {QStringLiteral(":dec"), t.DecNum}, {QStringLiteral(":kom"), t.Komunikat},
             {QStringLiteral(":d"), t.DataH.isValid() ? t.DataH : teraz}});
    }
    // A change of a goods at the head office: the columns given, a new change date.
    void zmienTowar(qint32 id, const QString &przypisania, QVariantMap binds)
    {
        // The map is taken by value, so the caller's copy stays as it was. The names :id and :d
        // are reserved: a value the caller gave under them is replaced. The assignments are put
        // into the statement as SQL text, for example nazwa = :n with :n in the map. An unknown
        // key updates no row and raises no failure.
        binds.insert(QStringLiteral(":id"), id);
        binds.insert(QStringLiteral(":d"), teraz);
        run(QStringLiteral("update poztowakt set %1, datah = :d where poztowid = :id").arg(przypisania), binds);
    }
    // Writes a barcode, table 2 with quantity 1, using one key for both the code and its version.
    // A later version of the same code has to come from kodTabeli(), which numbers versions
    // separately.
    void kod(qint32 id, qint32 poztowid, const QString &kod, qint32 aktywny = 1)
    {
        run(QStringLiteral("insert into kodkreskowyh (kodkreskowyhid, kodkreskowyid, tableid, recid, kod, aktywny, ilosc, datah)"
                           " values (:id, :id2, 2, :r, :k, :a, 1, :d)"),
            {{QStringLiteral(":id"), id}, {QStringLiteral(":id2"), id}, {QStringLiteral(":r"), poztowid},
             {QStringLiteral(":k"), kod}, {QStringLiteral(":a"), aktywny}, {QStringLiteral(":d"), teraz}});
    }
    // A code of any code table (2 barcodes, 110-112 weight codes); a later
    // call for the same key is its next version.
    void kodTabeli(qint32 id, qint32 tabela, qint32 recid, const QString &kod, qint32 aktywny = 1, qint32 ilosc = 1)
    {
        // The code keeps its own id while each call takes a fresh version key, starting at 900001.
        // Earlier versions stay in the table.
        run(QStringLiteral("insert into kodkreskowyh (kodkreskowyhid, kodkreskowyid, tableid, recid, kod, aktywny, ilosc, datah)"
                           " values (:h, :id, :t, :r, :k, :a, :i, :d)"),
            {{QStringLiteral(":h"), ++m_wersjaKodu}, {QStringLiteral(":id"), id}, {QStringLiteral(":t"), tabela},
             {QStringLiteral(":r"), recid}, {QStringLiteral(":k"), kod}, {QStringLiteral(":a"), aktywny},
             {QStringLiteral(":i"), ilosc}, {QStringLiteral(":d"), teraz}});
    }
    // A component row of a set (DefPozTowH); Cena and Ilosc as decimal text.
    void skladnik(qint32 id, qint32 zestaw, qint32 komponent, const QString &ilosc, const QString &cena, qint32 aktywny = 1)
    {
        // Unlike the code versions, a repeated id overwrites the row, change date included, so no
        // older version remains. Calling it again with aktywny 0 switches the component off.
        run(QStringLiteral("insert into defpoztowh (id, poztowid, komponentid, ilosc, cena, wymuscene, aktywny, datah)"
                           " values (:id, :p, :k, cast(:i as numeric), cast(:c as numeric), 0, :a, :d)"
                           " on conflict (id) do update set poztowid = excluded.poztowid, komponentid = excluded.komponentid,"
                           " ilosc = excluded.ilosc, cena = excluded.cena, aktywny = excluded.aktywny, datah = excluded.datah"),
            {{QStringLiteral(":id"), id}, {QStringLiteral(":p"), zestaw}, {QStringLiteral(":k"), komponent},
             {QStringLiteral(":i"), ilosc}, {QStringLiteral(":c"), cena}, {QStringLiteral(":a"), aktywny},
             {QStringLiteral(":d"), teraz}});
    }
    // A version of a goods in the history (PozTowH), with its options.
    void historiaTowaru(qint32 poztowid, qint32 opcje)
    {
        // Takes its key from the counter that kodTabeli() uses, so numbers in either table may
        // have gaps. The name is a fixed filler.
        run(QStringLiteral("insert into poztowh (poztowhid, poztowid, nazwa, opcje, datah) values (:h, :p, 'h', :o, :d)"),
            {{QStringLiteral(":h"), ++m_wersjaKodu}, {QStringLiteral(":p"), poztowid}, {QStringLiteral(":o"), opcje},
             {QStringLiteral(":d"), teraz}});
    }
    // The GTU markers of a goods: marker number -> value; the others 0.
    void gtu(qint32 poztowid, const QMap<int, int> &znaczniki)
    {
        QString kolumny, wartosci;
        QVariantMap binds{{QStringLiteral(":p"), poztowid}, {QStringLiteral(":d"), teraz}};
        // Columns and placeholders grow together so that they stay paired. A marker 3 with value 1
        // yields the column gtu3 and the placeholder :g3, bound to 1.
        for (auto it = znaczniki.cbegin(); it != znaczniki.cend(); ++it) {
            kolumny += QStringLiteral(", gtu%1").arg(it.key());
            wartosci += QStringLiteral(", :g%1").arg(it.key());
            binds.insert(QStringLiteral(":g%1").arg(it.key()), it.value());
        }
        // Markers not in the map are not mentioned, which leaves them to the table's defaults. An
        // empty map still gives a valid insert of the goods key and date.
        run(QStringLiteral("insert into gtu (poztowid, datah%1) values (:p, :d%2)").arg(kolumny, wartosci), binds);
    }
    // A selling season of a product, from month/day to month/day.
    void sezon(qint32 id, qint32 produkt, qint32 aktywny, int mOd, int dOd, int mDo, int dDo)
    {
        // Month comes before day in both pairs: 6, 15, 8, 31 means 15 June to 31 August. The
        // creation and version dates are both teraz.
        run(QStringLiteral("insert into seasonality_product (id, product_id, active, month_from, day_from, month_to, day_to,"
                           " creation_date, version_date) values (:id, :p, :a, :mf, :df, :mt, :dt, :d, :d)"),
            {{QStringLiteral(":id"), id}, {QStringLiteral(":p"), produkt}, {QStringLiteral(":a"), aktywny},
             {QStringLiteral(":mf"), mOd}, {QStringLiteral(":df"), dOd}, {QStringLiteral(":mt"), mDo},
             {QStringLiteral(":dt"), dDo}, {QStringLiteral(":d"), teraz}});
    }
    // Enters the goods as an active reward worth 10 points; the key is passed as 0.
    void nagroda(qint32 poztowid)
    {
        run(QStringLiteral("insert into vxlpkt2nagrody (vxlpkt2nagrodyid, aktywna, nagrodapoztowid, wartoscpkt, datah)"
                           " values (0, 1, :p, 10, :d)"),
            {{QStringLiteral(":p"), poztowid}, {QStringLiteral(":d"), teraz}});
    }

    // The smallest catalogue a goods needs: the 23 % rate (key 1, symbol 1)
    // and the unit "SZT" (key 1).
    void katalog()
    {
        // Key 1 for the rate and the unit is what the defaults of CentralaTowar refer to; changing
        // it here means changing them too.
        vat(1, 1, QStringLiteral("23"));
        miara(1, QStringLiteral("SZT"), QStringLiteral("SZT"));
    }

    // The head office's global settings.
    std::unique_ptr<TRegAccess> ustawienia() const
    {
        // Each call makes a new accessor owned by the caller. It works on the same connection as
        // the rows and starts at the \GLOBAL path.
        auto reg = std::make_unique<TRegAccess>(std::make_shared<FixedSession>(m_db));
        reg->SetDefaultPath(QStringLiteral("\\GLOBAL"), false);
        return reg;
    }

    // Values are bound by name, so the map's alphabetical order does not matter. The assertion
    // marks the test as failed but leaves just this function: the calling method and the test run
    // on unless they check HasFatalFailure(). The assertion also requires the return type to stay
    // void.
    void run(const QString &sql, const QVariantMap &binds)
    {
        db::SqlQuery q(m_db, sql);
        for (auto it = binds.cbegin(); it != binds.cend(); ++it)
            q.bind(it.key(), it.value());
        ASSERT_TRUE(q.exec()) << q.error().message.toStdString() << " in: " << sql.toStdString();
    }

private:
    QSqlDatabase m_db;
    // Raised before use, and started high to keep clear of the small keys tests choose. The
    // counter belongs to this object, so a second simulator on the same database would hand out
    // the same keys again.
    qint32 m_wersjaKodu = 900000; // history keys of the versions written here
};

} // namespace vask::test
