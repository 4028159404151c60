#pragma once

#include "discounts/limits/tdmlimity.h"
#include "discounts/limits/limityed.h"

#include <functional>

namespace vask::discounts::limits {

// The editor of one predefined set ("Edycja limitu predefiniowanego") without
// its window, over the set being edited in the shared limits module.
class TfLimityPreEdit
{
public:
    enum Strona { Jednorazowe, Odnawialne };

    explicit TfLimityPreEdit(TdmLimity &dm) : m_dm(dm) {}

    void SetReadOnly(bool readOnly) { m_readOnly = readOnly; }
    bool ReadOnly() const { return m_readOnly; }
    // The cancel button: "Zamknij" when only showing.
    QString CancelCaption() const { return m_readOnly ? QStringLiteral("Zamknij") : QStringLiteral("Anuluj"); }
    void SetStrona(Strona s) { m_strona = s; m_current = visible().isEmpty() ? -1 : 0; }
    Strona strona() const { return m_strona; }
    QList<LimityDefP> visible() const;
    void SetCurrent(int index) { m_current = index; }
    int Current() const { return m_current; }
    QString Nazwa() const { return m_dm.EditedDefN().nazwa; }
    // The set being edited, 0 for a new one.
    qint64 ZestawID() const { return m_dm.EditedDefN().id.value_or(0); }
    void SetNazwa(const QString &nazwa) { m_dm.EditedDefN().nazwa = nazwa.left(30); }

    std::function<bool(TfLimityEdJedn &)> editJedn;
    std::function<bool(TfLimityEdOdn &)> editOdn;

    void Dodaj();
    void Edycja();
    void Usun();
    bool Odswiez(qint64 limityDefnId);
    // "Zatwierdź": true when the window may close with OK.
    bool Zatwierdz();

private:
    bool edytuj(LimityDefP &row, Strona strona);
    int rowIndex(int visibleIndex) const;

    TdmLimity &m_dm;
    bool m_readOnly = false;
    Strona m_strona = Jednorazowe;
    int m_current = -1;
};

// The list of predefined sets ("Limity predefiniowane") without its window.
class TfLimityPreWybor
{
public:
    explicit TfLimityPreWybor(TdmLimity &dm);

    TdmLimity &Dm() const { return m_dm; }
    qint64 Limity_DefN_ID() const;
    void SetLimity_DefN_ID(qint64 id);
    QString Limity_Nazwa() const;

    // Shows the set editor; true when the user confirmed it.
    std::function<bool(TfLimityPreEdit &)> pokazEdytor;

    // "Wybierz": true when the window closes with OK.
    bool Wybierz() const;
    void Usun();
    void Nowy() { edytuj(true); }
    void Edycja() { edytuj(false); }
    void Pokaz();

private:
    void edytuj(bool nowy);
    TdmLimity &m_dm;
};

} // namespace vask::discounts::limits
