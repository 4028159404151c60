#pragma once

// The base of the RW statements' dialogs: the period and the group
// "Kryterium" with its six kinds, the kind's label, its picked name and
// "..." opening the kind's picker; each kind keeps its own pick.

#include "print/ui/fmain.h"

#include <QSqlDatabase>

#include <array>
#include <functional>

class QButtonGroup;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace vask {
class TRegAccess;
}

namespace vask::reports {

class TFKryteriumRW : public TfMain
{
    Q_OBJECT

public:
    QGroupBox *gbKryterium = nullptr;
    QButtonGroup *rgKryterium = nullptr;
    QLabel *lWybrany = nullptr;
    QLineEdit *eWybrany = nullptr;
    QAction *acWybierz = nullptr;
    QPushButton *bWybierz = nullptr;
    // The report's orders, below the criterion.
    QGroupBox *gbUporzadkowanie = nullptr;

    // The picker of a kind, modal: true on OK with the ID it returns. The
    // default opens the kind's own picker; tests answer it.
    std::function<bool(int kryterium, qint32 &id)> Wybierz;

    int KryteriumID() const { return m_kryterium; }
    qint32 WybraneID(int kryterium) const { return m_id[size_t(kryterium)]; }
    QString WybranaNazwa(int kryterium) const { return m_nazwa[size_t(kryterium)]; }

    // Shows the checked kind's label, name and "...", or hides them.
    void SetKrytControls();
    // Stores 'id' as the current kind's pick and looks its name up.
    void SetWybranyControls(qint32 id);
    void acWybierzExecute();

protected:
    // 'sekcja' and 'przedrostek': where the texts by key are and how their
    // keys begin ("dRapRWSz", "sRapRWSz"); 'tytul' the default caption.
    TFKryteriumRW(QSqlDatabase db, TRegAccess *uzytkownik, const QString &sekcja, const QString &przedrostek,
                  const char *tytul, QWidget *parent);

    QString Tekst(const QString &klucz, const char *domyslny) const;
    // Checks a saved kind and shows its pick.
    void UstawKryterium(int kryterium, qint32 id);
    // The checked kind with its pick (kind 0: 0 and empty).
    void WypelnijKryterium(int &kryterium, qint32 &id, QString &nazwa) const;

    QSqlDatabase m_db;
    TRegAccess *m_uzytkownik;

private:
    QString nazwa(int kryterium, qint32 id) const;

    QString m_sekcja, m_przedrostek;
    int m_kryterium = 0;
    std::array<qint32, 6> m_id{};
    std::array<QString, 6> m_nazwa;
};

} // namespace vask::reports
