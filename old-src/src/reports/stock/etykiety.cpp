/*
 * Prints goods labels in pairs from a dataset the caller hands over, reached through TZbiorEtykiet
 * whether it is a query or rows in memory. Fields 10 to 30 read the current row, field 40 steps to
 * the next row for the right label, and NextBlockRecord steps again for the next line. Five rows
 * thus give three lines, the last with an empty right half.
 */
#include "reports/stock/etykiety.h"

#include "core/ui/vxlquery.h"
#include "core/util/textfilelines.h"
#include "print/printpaths.h"
#include "print/printtemp.h"
#include "print/templatetokens.h"

#include <mutex>

namespace vask::reports {

namespace {

quint16 EtykietyTemp(quint16 id, const TPrintTempContext &c, TPrintSource *&s, TTextFileLines *&image,
                     TTemplateTokens *&tokens)
{
    s = new TEtykietySource(id, c.Printer);
    image = new TTextFileLines(PTFileOrBuiltIn(QStringLiteral("ETYKIETY.IMA"), QStringLiteral(":/vask/templates/")));
    tokens = new TTemplateTokens(s, PTFileOrBuiltIn(QStringLiteral("ETYKIETY.TOK"), QStringLiteral(":/vask/templates/")));
    return 0;
}

int kolumna(const QStringList &pola, const QString &pole)
{
    for (int i = 0; i < pola.size(); ++i)
        if (pola[i].compare(pole, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

} // namespace

bool TZbiorEtykietZapytania::Otwarty() const
{
    return m_q.Active();
}

// Pierwszy runs even after a failed opening, since it also sets m_koniec.
bool TZbiorEtykietZapytania::Otworz()
{
    const bool ok = m_q.Open();
    Pierwszy();
    return ok;
}

void TZbiorEtykietZapytania::Zamknij()
{
    m_q.Close();
    m_koniec = true;
}

void TZbiorEtykietZapytania::Pierwszy()
{
    if (m_q.Active())
        m_q.First();
    m_koniec = !m_q.Active() || m_q.rowCount() == 0 || m_q.currentRow() < 0;
}

// A failed move is what marks the end; further calls then do nothing.
void TZbiorEtykietZapytania::Nastepny()
{
    if (!m_koniec && !m_q.MoveBy(1))
        m_koniec = true;
}

QString TZbiorEtykietZapytania::Tekst(const QString &pole) const
{
    if (m_koniec)
        return QString();
    const QSqlRecord r = m_q.record();
    QStringList pola;
    for (int i = 0; i < r.count(); ++i)
        pola << r.fieldName(i);
    const int k = kolumna(pola, pole);
    // The field's position in the record serves as the model column, so the two orders must agree.
    return k < 0 ? QString() : m_q.data(m_q.index(m_q.currentRow(), k), Qt::EditRole).toString();
}

QString TZbiorEtykietWPamieci::Tekst(const QString &pole) const
{
    if (Koniec())
        return QString();
    const int k = kolumna(m_pola, pole);
    // A row shorter than the field list gives empty text here, as value() returns an empty
    // variant.
    return k < 0 ? QString() : m_wiersze[m_wiersz].value(k).toString();
}

// The pointer must have been a TZbiorEtykiet pointer when it became void, as the cast back adjusts
// nothing. The set is not owned and has to live until Close.
bool TEtykietySource::SetParams(void *record)
{
    m_zbior = static_cast<TZbiorEtykiet *>(record);
    return m_zbior != nullptr;
}

void TEtykietySource::Open()
{
    if (!m_zbior)
        return;
    m_bylOtwarty = m_zbior->Otwarty();
    if (!m_bylOtwarty)
        m_zbior->Otworz();
    // A set that came open may stand on any row.
    m_zbior->Pierwszy();
}

void TEtykietySource::Close()
{
    if (!m_zbior)
        return;
    // The caller's dataset is left as it came: closed, or open on its first row.
    if (m_bylOtwarty)
        m_zbior->Pierwszy();
    else
        m_zbior->Zamknij();
}

bool TEtykietySource::Nastepny(int blok)
{
    if (blok != 1 || !m_zbior)
        return true;
    m_zbior->Nastepny();
    return m_zbior->Koniec();
}

bool TEtykietySource::NextBlockRecord(const TBlockToken &token)
{
    return Nastepny(IsBlock(token, 1) ? 1 : 0);
}

QString TEtykietySource::TekstPola(int nr)
{
    if (!m_zbior)
        return QString();
    // Field 40 must be read once a line and before 50 and 60; a second read would skip an item.
    if (nr == 40)
        m_zbior->Nastepny(); // the right label is the next goods item
    // Without this test an empty right label would still print the currency.
    if (m_zbior->Koniec())
        return QString();
    switch (nr) {
    case 10:
    case 40: return m_zbior->Tekst(QStringLiteral("PozTowName"));
    case 20:
    case 50: return m_zbior->Tekst(QStringLiteral("Cena")) + QStringLiteral(" zł");
    case 30:
    case 60: return m_zbior->Tekst(QStringLiteral("IndTow"));
    default: return QString();
    }
}

void TEtykietySource::GetField(TFieldToken &token)
{
    token.SetString(TekstPola(token.Number()));
}

void RegisterEtykiety()
{
    static std::once_flag once;
    std::call_once(once, [] { RegisterPrintTemp(WydrukEtykiet, EtykietyTemp); });
}

} // namespace vask::reports
