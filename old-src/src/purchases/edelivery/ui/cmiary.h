#pragma once

#include "core/ui/controlobj.h"
#include "purchases/edelivery/miary.h"

#include <QPointer>
#include <QSqlDatabase>

#include <functional>

class QDialog;
class QWidget;

namespace vask {
class ActionOpeners;
class TRegAccess;
}

namespace vask::purchases {

class TFMiary;

// The units module: Uruchom opens the window (an MDI child from the main
// menu, a window of its own in front from the delivery dialog) and binds it;
// the window calls the four operations with its selected row's ID. Every
// failure is shown under "Błąd".
class TModMiary : public TControlObj
{
public:
    // 'global' the global settings (the program's when null);
    // 'rodzajStacji' the station kind of Siec\Rodzaj.
    TModMiary(const QSqlDatabase &db, TRegAccess *global, quint8 rodzajStacji, QWidget *windowParent = nullptr,
              bool mdiChild = true);
    ~TModMiary() override;

    void Uruchom() override;
    TControlObj *Zamknij() override;
    void Close();

    // Each true when a record was written.
    bool NowaJednostka(QWidget *parent);
    bool EdycjaJednostki(qint32 id, QWidget *parent);
    bool NowaZaleznosc(QWidget *parent);
    bool EdycjaZaleznosci(qint32 id, QWidget *parent);

    TFMiary *Okno() const;
    // The ID written last (the window returns to it).
    qint32 OstatnioZapisany() const { return m_ostatni; }

    // How a dialog is shown (exec by default); tests answer it.
    std::function<int(QDialog &)> PokazDialog;
    // Read-only whatever the head office's setting.
    bool TylkoOdczyt = false;

private:
    bool zapiszZal(db::TRecMiaryZal zal, const db::TRecMiaryZal *przed, QWidget *parent);

    TMiary m_miary;
    TRegAccess *m_global;
    quint8 m_rodzajStacji;
    QWidget *m_windowParent;
    bool m_mdiChild;
    QPointer<TFMiary> m_window;
    qint32 m_ostatni = 0;
};

// The action "Miary" of the main menu.
void RegisterMiaryOpeners(ActionOpeners &openers);
// The window opened from the electronic delivery dialog: a window of its own,
// brought to the front; the module goes with it. 'tylkoOdczyt': only shown
// (the user lacks the right of the units).
TFMiary *OtworzMiary(const QSqlDatabase &db, TRegAccess *global, quint8 rodzajStacji, QWidget *parent,
                     bool tylkoOdczyt = false);

} // namespace vask::purchases
