/*
 * Puts the fiscal menu's questions to the user, one method for each form. A method builds its form
 * on the stack, presets it, shows it through Pokaz and copies the answers out only when it was
 * accepted. Both hooks are plain members, so a caller can replace them before asking.
 */
#include "devices/fiscal/ui/fiskutildialogs.h"

#include "core/settings/multilangman.h"
#include "core/ui/prompt.h"
#include "devices/fiscal/ui/ffiskczas.h"
#include "devices/fiscal/ui/ffiskrapdob.h"
#include "devices/fiscal/ui/ffiskrapokres.h"
#include "devices/fiscal/zaprapdobowy.h"

namespace vask::devices {

TFiskUtilDialogs::TFiskUtilDialogs(QWidget *parent) : m_parent(parent)
{
    sFUtxtDoVATRatesChange =
        QStringLiteral("Czy chcesz przesłać do drukarki fiskalnej stawki podatku VAT zdefiniowane w systemie?");
    // Without a language manager the built-in question stays.
    if (TMultiLangManager *m = MultiLangGlobal())
        m->GetTxt(QStringLiteral("scifFiskUtil"), QStringLiteral("sFUtxtDoVATRatesChange"), sFUtxtDoVATRatesChange);
    Pokaz = [](QDialog &d) { return d.exec(); };
    DrukarkaDodatkowa = [] { return DrukarkaDodatkowaPodlaczona(); };
}

bool TFiskUtilDialogs::RaportDobowy(const QString &tekst)
{
    TfFiskRapDob f(m_parent);
    if (!tekst.isEmpty())
        f.SetTekst(tekst);
    // Calling an empty std::function throws, so an unset hook is tested first and counts as no
    // second printer. Pokaz has no such test and must stay set.
    f.SetWlascicielWidoczny(DrukarkaDodatkowa && DrukarkaDodatkowa());
    return Pokaz(f) == QDialog::Accepted;
}

bool TFiskUtilDialogs::RaportOkresowy(const QDate &dzis, QDate &od, QDate &do_, int &typ)
{
    TfFiskRapOkres f(m_parent);
    // With the 31st of March as today, the range starts on the 1st.
    f.SetZakres(dzis.addDays(-30), dzis);
    f.SetDuzaCzcionka(DuzeCzcionki);
    f.SetWlascicielWidoczny(DrukarkaDodatkowa && DrukarkaDodatkowa());
    if (Pokaz(f) != QDialog::Accepted)
        return false;
    od = f.OdDnia();
    do_ = f.DoDnia();
    typ = f.TypRaportu();
    return true;
}

bool TFiskUtilDialogs::ZmianaCzasu(const QTime &czasDrukarki, QTime &czas)
{
    TfFiskCzas f(m_parent);
    f.SetCzasDrukarki(czasDrukarki);
    f.SetDuzaCzcionka(DuzeCzcionki);
    if (Pokaz(f) != QDialog::Accepted)
        return false;
    czas = f.Czas();
    return true;
}

void TFiskUtilDialogs::Informacja(const QString &tekst)
{
    prompt().message(m_parent, Prompt::Information, QStringLiteral("Informacja"), tekst, Prompt::Ok);
}

} // namespace vask::devices
