#pragma once

// The correction-reason dialog as the correction viewers reach it: edit the
// reason text of a correction in progress, or show the stored reason of a
// saved correction. The program's dialog is installed with
// SetKorRozchPrzyczynaFabryka; without one, Edytuj leaves the text and
// answers false and Pokaz shows nothing.

#include <QString>

#include <functional>
#include <memory>

class QWidget;

namespace vask::invoicing {

class TfKorRozchPrzyczyna
{
public:
    virtual ~TfKorRozchPrzyczyna() = default;

    static std::unique_ptr<TfKorRozchPrzyczyna> Create();

    // Edits 'Przyczyna'; true when taken over ("&Zatwierdź").
    virtual bool Edytuj(QWidget *parent, QString &Przyczyna) = 0;
    // Shows the stored reason of key DodID, read-only.
    virtual void Pokaz(QWidget *parent, qint32 DodID) = 0;
};

using TKorRozchPrzyczynaFabryka = std::function<std::unique_ptr<TfKorRozchPrzyczyna>()>;

// Installs the dialog's maker (an empty one removes it); the previous one is
// given back.
TKorRozchPrzyczynaFabryka SetKorRozchPrzyczynaFabryka(TKorRozchPrzyczynaFabryka fabryka);

} // namespace vask::invoicing
