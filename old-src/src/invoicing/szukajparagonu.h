#pragma once

// The search of a receipt of the external till: the modal dialog "Szukaj
// numer paragonu" asks for the receipt's number and day. The document
// corrections install their dialog here; until one is installed the search
// finds nothing.

#include <QDate>
#include <QString>

namespace vask::invoicing {

class ISzukajParagonu
{
public:
    virtual ~ISzukajParagonu() = default;
    // True with the number and day when the user confirms.
    virtual bool SzukajParagonuZuverazau(QString &numer, QDate &dzien) = 0;
    // Loads the dialog's texts (section dlgSzukajParagonuZZuverazau).
    virtual void WczytajTekstySzukajParagonu() {}
};

// The installed search (null: none); the caller keeps ownership.
ISzukajParagonu *SzukajParagonu();
ISzukajParagonu *SetSzukajParagonu(ISzukajParagonu *search);

// Through the installed search; false without one.
bool SzukajParagonuZuverazau(QString &numer, QDate &dzien);
void WczytajTekstySzukajParagonu();

} // namespace vask::invoicing
