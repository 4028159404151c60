/*
 * Writes the customer section of a document and the list of warehouse registers. A customer with a
 * positive ID is taken from an optional cache or read from the database; otherwise the same keys
 * are written mostly empty. The register codes are gathered from the settings on construction and
 * written later, one block per code.
 */
#include "exports/sectioned/sagekontrahdet.h"

#include "db/sql/sqlquery.h"

namespace vask::exports::sectioned {

void TSageKontrahDet::Zapisz()
{
    Dodaj(SectionName + QLatin1Char('{'));
    if (ID > 0) {
        db::TRecKontrahent k{};
        if (Pamiec && Pamiec->contains(ID)) {
            k = Pamiec->value(ID);
        } else {
            db::SqlQuery oqK(m_env.db, QStringLiteral("select ") + db::TKontrahentDAccess::Desc().selectList()
                                           + QStringLiteral(" from kontrahent where id = :id"));
            oqK.bind(QStringLiteral(":id"), ID);
            oqK.run();
            if (oqK.next())
                db::TKontrahentDAccess::Desc().readRow(oqK, k);
            // A customer that was not found is stored too, as an empty record, so the same ID is
            // not queried again.
            if (Pamiec)
                Pamiec->insert(ID, k);
        }
        // ID 25 gives code 35, and with AutoID 3 a KhID of 300035. The arithmetic is 64-bit, so
        // the product cannot overflow 32 bits.
        const qint64 kod = qint64(ID) + 10;
        Linia("Khkod =", KodRW.isEmpty() ? QString::number(kod) : KodRW);
        Linia("KhID =", QString::number(qint64(AutoID) * 100000 + kod));
        Dodaj("KhTyp =1");
        Linia("KhNazwa =", k.Nazwa.text().trimmed());
        Dodaj("KhAdres =");
        Linia("KhUlica =", k.UlicaNumer.text().trimmed());
        Dodaj({"KhDomu =", "KhLokal ="});
        Linia("KhMiasto =", k.Miejscowosc.text().trimmed());
        Linia("KhPoczta =", k.KodPoczt.text().trimmed());
        Linia("KhNIP =", k.NIP.text().trimmed());
    } else {
        if (Incydentalny)
            Dodaj({"Khkod =", "KhID =0", "KhTyp =1"});
        else
            Dodaj({KodRW.isEmpty() ? "Khkod =" : "Khkod =0", "KhID =0", "KhTyp ="});
        Dodaj({"KhNazwa =", "KhAdres =", "KhUlica =", "KhDomu =", "KhLokal =", "KhMiasto =", "KhPoczta =",
               "KhNIP ="});
    }
    Dodaj({"KhRodzaj =", "KhCharakter =2", "kraj{", "symbol =PL", "}", "}"});
}

// Case is ignored, so "MG1" and "mg1" make one entry in the spelling that came first.
void DodajRejestr(QStringList &lista, const QString &kod)
{
    if (!kod.isEmpty() && !lista.contains(kod, Qt::CaseInsensitive))
        lista << kod;
}

TSageRejMg::TSageRejMg(const TSageSrodowisko &env) : TSageSection(env)
{
    for (const char *nazwa :
         {"RejDokRW", "RejDokRWKor", "RejDokWZ", "RejDokWZKor", "RejDokPZ", "RejDokPZKor", "RejDokPN", "RejDokRN"})
        DodajRejestr(slRej, UstawienieKod(*env.reg, kDokumenty, QString::fromLatin1(nazwa)));
}

void TSageRejMg::Zapisz()
{
    for (const QString &kod : slRej) {
        Dodaj("RejestrMg{");
        Linia("skrot =", kod);
        Dodaj("}");
    }
}

} // namespace vask::exports::sectioned
