/*
 * Answers a report's request for a field by number: Pole compares it with the numbers of the
 * layout and returns the matching text, or no value for a number it does not know. The constructor
 * fills in the sources left empty, so Pole calls them without a check. Operator, place, user and
 * the moment of printing are kept from first use for the object's life, while the period and row
 * count can be set again.
 */
#include "reports/common/polawspolne.h"

#include "contractors/sellerblocks.h"
#include "core/util/datetext.h"
#include "core/util/uzytkownikdesc.h"

namespace vask::reports {

PolaWspolne::PolaWspolne(UkladPolWspolnych uklad, ZrodlaPolWspolnych zrodla)
    : m_uklad(std::move(uklad)), m_zrodla(std::move(zrodla))
{
    if (!m_zrodla.Operator)
        m_zrodla.Operator = [] { return contractors::DaneAjenta(0); };
    if (!m_zrodla.Miasto)
        m_zrodla.Miasto = [] { return contractors::MiastoWystawienia(); };
    if (!m_zrodla.Uzytkownik)
        m_zrodla.Uzytkownik = [] {
            const TRecUzytkownikDesc u = UzytkownikDesc();
            return (u.Imie + QLatin1Char(' ') + u.Nazwisko).trimmed();
        };
    // The clock is not owned and must outlive this object.
    if (!m_zrodla.Zegar)
        m_zrodla.Zegar = &systemClock();
}

void PolaWspolne::UstawOkres(const QDateTime &od, const QDateTime &do_)
{
    m_od = od;
    m_do = do_;
}

QString PolaWspolne::MiejsceIData(const QString &miasto, const QDate &dzis, FormaMiejscaIDaty forma)
{
    switch (forma) {
    case FormaMiejscaIDaty::PrzecinekDMY: return miasto + QStringLiteral(", ") + dzis.toString(QStringLiteral("dd.MM.yyyy"));
    case FormaMiejscaIDaty::DwukropekDMY: return miasto + QStringLiteral(": ") + dzis.toString(QStringLiteral("dd.MM.yyyy"));
    case FormaMiejscaIDaty::DwukropekRMD: return miasto + QStringLiteral(": ") + dzis.toString(QStringLiteral("yyyy.MM.dd"));
    case FormaMiejscaIDaty::DwukropekDMYCyfry: return miasto + QStringLiteral(": ") + dzis.toString(QStringLiteral("ddMMyyyy"));
    case FormaMiejscaIDaty::SpacjaRMDCyfry: return miasto + QLatin1Char(' ') + dzis.toString(QStringLiteral("yyyyMMdd"));
    }
    return miasto;
}

// The test is on the optional, not its text, so an empty answer is kept as well and the source is
// not asked again.
const QString &PolaWspolne::zapamietane(std::optional<QString> &pole, const std::function<QString()> &zrodlo)
{
    // Read once per print: a block prints these on every page.
    if (!pole)
        pole = zrodlo();
    return *pole;
}

std::optional<QString> PolaWspolne::Pole(int numer)
{
    // 0 marks a field left out of the layout; without this check a request for 0 would match such
    // a field, with the default Lp even advancing the row count.
    if (numer <= 0)
        return std::nullopt;
    // One moment serves the whole print, so pages made across midnight carry the same date.
    if (!m_wydruk)
        m_wydruk = m_zrodla.Zegar->now();
    if (numer == m_uklad.Operator)
        return zapamietane(m_operator, m_zrodla.Operator);
    if (numer == m_uklad.MiejsceIData)
        return MiejsceIData(zapamietane(m_miasto, m_zrodla.Miasto), m_wydruk->date(), m_uklad.Forma);
    if (numer == m_uklad.Uzytkownik)
        return zapamietane(m_uzytkownik, m_zrodla.Uzytkownik);
    // Every request counts: from 0 the first gives "1" and the next "2", so a row should ask once.
    if (numer == m_uklad.Lp)
        return QString::number(++m_lp);
    for (const PoleOkresu &p : m_uklad.Okres) {
        if (p.Numer != numer)
            continue;
        const QDateTime &v = p.Moment == MomentOkresu::Poczatek ? m_od
                             : p.Moment == MomentOkresu::Koniec ? m_do
                                                                 : *m_wydruk;
        // An unset period gives an empty text, not a missing value: the number still counts as a
        // common field.
        return v.isValid() ? FormatDateTimeMask(v, p.Format) : QString();
    }
    return std::nullopt;
}

} // namespace vask::reports
