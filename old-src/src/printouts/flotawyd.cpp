/*
 * Builds the fleet confirmations and the voucher issue for the template factory. One shared
 * builder is registered for each id of WzorceFlotaWyd; the id it is called with decides the pair
 * of layout files and the class of the print source. While a fleet layout is filled, field 36 is
 * read from the database and the other fields go to the issue documents' common code.
 */
#include "printouts/flotawyd.h"

#include "db/sql/sqlquery.h"
#include "db/sql/transaction.h"
#include "print/printtemp.h"
#include "print/reportfiles.h"
#include "print/templatetokens.h"
#include "print/vorbenk.h"

#include <QLoggingCategory>

#include <optional>

namespace vask::printouts {

namespace {
Q_LOGGING_CATEGORY(lcFlotaWyd, "vask.printouts.flotawyd")
}

TPlikiWzorca PlikiWzorcaFlotaWyd(quint16 id)
{
    switch (id) {
    case 77: return {QStringLiteral("FlotaWyd.IMA"), QStringLiteral("FlotaWyd.TOK")};
    case 207: return {QStringLiteral("FlotaWyd6.IMA"), QStringLiteral("FlotaWyd6.TOK")};
    case 208: return {QStringLiteral("FlotaWyd6F.IMA"), QStringLiteral("FlotaWyd6F.TOK")};
    case 216: {
        // The paper width becomes part of the file name: 40 gives FlotaWydNaFiskalnej40.ima, while
        // 0 adds nothing and gives FlotaWydNaFiskalnej.ima.
        const int w = SzerokoscPapieruNaFiskalnej();
        const QString name = QStringLiteral("FlotaWydNaFiskalnej") + (w != 0 ? QString::number(w) : QString());
        return {name + QStringLiteral(".ima"), name + QStringLiteral(".tok")};
    }
    case kWydanieBonuNaFiskalnej:
        return {QStringLiteral("WydanieBonuNaFiskalnej.ima"), QStringLiteral("WydanieBonuNaFiskalnej.tok")};
    // An unknown id gives empty names, and the builder does not check for them, so an id added to
    // WzorceFlotaWyd needs a case here too.
    default: return {};
    }
}

const QList<quint16> &WzorceFlotaWyd()
{
    static const QList<quint16> ids{77, 207, 208, 216, kWydanieBonuNaFiskalnej};
    return ids;
}

namespace {

quint16 SzablonFlotaWyd(quint16 id, const TPrintTempContext &c, TPrintSource *&s, TTextFileLines *&image,
                        TTemplateTokens *&tokens)
{
    const TPlikiWzorca pliki = PlikiWzorcaFlotaWyd(id);
    if (id == kWydanieBonuNaFiskalnej)
        s = new TPrintSourceWydanieBonu(id, c.Printer);
    else
        s = new TPrintSourceFlotaWyd(id, c.Printer);
    // The source has to exist by now, because the tokens below are built on it.
    image = new TTextFileLines(PTFileOrBuiltIn(pliki.Obraz, QStringLiteral(":/vask/templates/")));
    tokens = new TTemplateTokens(s, PTFileOrBuiltIn(pliki.Tokeny, QStringLiteral(":/vask/templates/")));
    return 0;
}

} // namespace

void DodajWzorceFlotaWyd(TTemplateFactory &factory)
{
    for (quint16 id : WzorceFlotaWyd())
        factory.AddBuiltIn(id, SzablonFlotaWyd);
}

QString FlotaWyd_NrKarty(const QSqlDatabase &db, qint32 nrTransakcji)
{
    // Inside a transaction a failed query would abort it: under a savepoint
    // of its own it is only rolled back to it.
    std::optional<db::Savepoint> sp;
    if (db::inTransaction(db))
        sp.emplace(db);
    // Should a transaction have several card rows, the one with the lowest cardtransid is taken,
    // so a reprint shows the same card.
    db::SqlQuery q(db, QStringLiteral("select nrkarty from cardtrans where nrtransakcji = :NrTransakcji"
                                      " order by cardtransid limit 1"));
    q.bind(QStringLiteral(":NrTransakcji"), nrTransakcji);
    // Leaving here skips release(), so the savepoint is undone when 'sp' goes out of scope and the
    // caller's transaction stays usable.
    if (!q.exec()) {
        qCWarning(lcFlotaWyd) << "card of transaction" << nrTransakcji << "not read:" << q.error().message;
        return QString();
    }
    const QString nr = q.next() ? q.text(QStringLiteral("nrkarty")) : QString();
    if (sp)
        sp->release();
    return nr;
}

void TPrintSourceFlotaWyd::GetField(TFieldToken &token)
{
    if (token.Number() == 36) {
        token.SetString(FlotaWyd_NrKarty(Sesja(), NrTransakcji()));
        return;
    }
    PTDRozch_WartoscPola(*this, token);
}

} // namespace vask::printouts
