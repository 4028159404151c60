/*
 * Wraps one SQL statement as a cursor that can be reopened: parameters are collected first, Open
 * binds and runs them, and the column readers answer from the current row. m_q exists only while a
 * result is open, and m_eof tells whether the cursor has left the rows. The readers test both
 * through Eof, so they may be called on a closed query.
 */
#include "reports/common/zapytanieraportu.h"

namespace vask::reports {

TZapytanieRaportu::TZapytanieRaportu(QSqlDatabase db, QString nazwa, QString sql)
    : m_db(std::move(db)), m_nazwa(std::move(nazwa)), m_sql(std::move(sql))
{
}

void TZapytanieRaportu::SetParam(const QString &nazwa, const QVariant &wartosc)
{
    Close();
    const QString p = QLatin1Char(':') + nazwa;
    for (auto &para : m_params)
        if (para.first == p) {
            para.second = wartosc;
            return;
        }
    m_params.append({p, wartosc});
}

void TZapytanieRaportu::Open()
{
    Close();
    auto q = std::make_unique<db::SqlQuery>(m_db, m_sql);
    // Parameters that the text does not mention are skipped, so a caller can set the same group of
    // values on different queries.
    for (const auto &para : m_params)
        if (m_sql.contains(para.first))
            q->bind(para.first, para.second);
    q->run();
    // Taken over only after run succeeds; if it throws, the query stays closed with m_eof true.
    m_q = std::move(q);
    m_eof = !m_q->raw().first();
}

void TZapytanieRaportu::Close()
{
    m_q.reset();
    m_eof = true;
}

void TZapytanieRaportu::First()
{
    if (m_q)
        m_eof = !m_q->raw().first();
}

void TZapytanieRaportu::Next()
{
    if (m_q && !m_eof)
        m_eof = !m_q->next();
}

bool TZapytanieRaportu::Locate(const QString &kolumna, qint64 wartosc)
{
    if (!m_q)
        return false;
    QSqlQuery &r = m_q->raw();
    // -1 records a cursor that was already past the end, where there is no row to seek back to.
    const int bylo = m_eof ? -1 : r.at();
    for (bool jest = r.first(); jest; jest = r.next())
        if (m_q->integer(kolumna) == wartosc) {
            m_eof = false;
            return true;
        }
    if (bylo >= 0)
        r.seek(bylo);
    else
        m_eof = true;
    return false;
}

bool TZapytanieRaportu::IsNull(const QString &kolumna) const { return Eof() || m_q->isNull(kolumna); }

qint64 TZapytanieRaportu::Integer(const QString &kolumna) const { return Eof() ? 0 : m_q->integer(kolumna); }

Currency TZapytanieRaportu::Kwota(const QString &kolumna) const { return Eof() ? Currency() : m_q->currency(kolumna); }

QString TZapytanieRaportu::Tekst(const QString &kolumna) const { return Eof() ? QString() : m_q->text(kolumna); }

QDateTime TZapytanieRaportu::DataCzas(const QString &kolumna) const
{
    return Eof() ? QDateTime() : m_q->dateTime(kolumna);
}

} // namespace vask::reports
