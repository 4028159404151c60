#pragma once

// "Okresowe zestawienie sprzedaży i zakupów": the stock balance's dialog
// (template 96) between two daily reports, by all goods, groups, one
// department, group, goods types or one item; to the screen or the report
// printer. The choice is kept per user under Ustawienia\BilMag.

#include "core/ui/vxlform.h"
#include "reports/stock/bilansmag.h"

#include <QSqlDatabase>

#include <functional>

class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace vask {
class ActionOpeners;
class Clock;
class TDBLookupComboVelox;
class TRegAccess;
class TVxlQuery;
} // namespace vask

namespace vask::reports {

class TFBilansMag : public TfVxlForm
{
    Q_OBJECT

public:
    // 'uzytkownik' the user's settings (null: nothing saved or read back);
    // 'surowce' whether composite goods may be chosen.
    TFBilansMag(QSqlDatabase db, TRegAccess *uzytkownik, const Clock &zegar, bool surowce, QWidget *parent = nullptr);
    ~TFBilansMag() override;

    qint32 DzialID() const { return m_dzialID; }
    void SetDzialID(qint32 id);
    qint32 GrupaID() const { return m_grupaID; }
    void SetGrupaID(qint32 id);
    qint32 PozTowID() const { return m_pozTowID; }
    void SetPozTowID(qint32 id);
    qint32 KryteriumID() const;
    void SetKryteriumID(qint32 kind);

    // Checks the choice (a box and false when it is not whole), saves it
    // and fills the record.
    bool Przygotuj(TPTSBilansMag &p);
    void Wyswietl();
    void Drukuj();
    const QString &PlikEkranu() const { return m_plik; }

    // The "..." choosers (the program's own unless a test gives others):
    // the chosen id, 0 for none.
    std::function<qint32(qint32 biezacy)> WybierzDzialu, WybierzGrupy, WybierzPozycji;

    TDBLookupComboVelox *lcOd, *lcDo;
    QButtonGroup *rgPozTow, *rgPorzadek;
    QGroupBox *gbPorzadek, *gbTypy;
    QCheckBox *cbPaliwo, *cbArtykul, *cbPPN, *cbSurowce, *cbZlozone;
    QLabel *lWybor;
    QLineEdit *eWybor;
    QPushButton *bWybor, *bWyswietl, *bDrukuj, *bZamknij;

private:
    void ukladKontrolek();
    void wybierz();
    void pokazBlad(int wynik);
    TWyborBilMag wybor() const;
    qint32 typy() const;

    QSqlDatabase m_db;
    TRegAccess *m_uzytkownik;
    bool m_surowce;
    TVxlQuery *m_quOd, *m_quDo;
    qint32 m_dzialID = 0, m_grupaID = 0, m_pozTowID = 0;
    QString m_plik;
};

// acBilMag: the dialog as an MDI child.
void RegisterBilansMagOpeners(ActionOpeners &openers);

} // namespace vask::reports
