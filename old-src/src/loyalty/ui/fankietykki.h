#pragma once

// "Kody Ankiet dla PSK": the survey codes of the loyalty cards, added by hand
// or by scanning, and deleted; started through its controller module.

#include "core/ui/controlobj.h"
#include "devices/cards/bcodereasubject.h"
#include "loyalty/ankietykki.h"

#include <QDialog>
#include <QPointer>
#include <QWidget>

#include <memory>

class QPushButton;
class QTableWidget;

namespace vask {
class TVxlCorrectEdit;
}

namespace vask::loyalty {

class TfAnkietyKKI;

// "Kod Ankiety": one EAN code, confirmed only when its check digit holds.
class TfAnkietyKKIEd : public QDialog
{
    Q_OBJECT

public:
    explicit TfAnkietyKKIEd(const QString &kod, QWidget *parent = nullptr);
    QString Kod() const;
    // "Zatwierdź": closes when the code passes, else warns and stays.
    void Zatwierdz();

    TVxlCorrectEdit *edKod = nullptr;
    QPushButton *btnZatwierdz = nullptr;
    QPushButton *btnAnuluj = nullptr;
};

// The window's ear on the keyboard barcode reader.
class TAnkietyBCRObs : public devices::TBCodeReaObserver
{
public:
    TAnkietyBCRObs(devices::TBCodeReaSubject *subject, TfAnkietyKKI *okno)
        : devices::TBCodeReaObserver(subject), m_okno(okno)
    {
    }
    void BarCodeRead(const QString &Code) override;

private:
    TfAnkietyKKI *m_okno;
};

class TfAnkietyKKI : public QWidget
{
    Q_OBJECT

public:
    // 'czytnik' the reader's subject (none: the program's, when it has one).
    explicit TfAnkietyKKI(QSqlDatabase session, devices::TBCodeReaSubject *czytnik = nullptr, QWidget *parent = nullptr);
    ~TfAnkietyKKI() override;

    void Odswiez();
    // A code from the reader.
    void KodZeSkanera(const QString &kod);
    void Nowy(const QString &kod = {});
    void Usun();

    // The code dialog, while open: tests answer it through this hook, the
    // window runs it modally otherwise.
    std::function<int(TfAnkietyKKIEd &)> UruchomDialog;

    QTableWidget *grid = nullptr;
    QPushButton *btnNowy = nullptr;
    QPushButton *btnUsun = nullptr;
    QPushButton *btnZamknij = nullptr;

private:
    TAnkietyKKI m_dane;
    QList<TKodAnkiety> m_kody;
    devices::TBCodeReaSubject *m_czytnik;
    std::unique_ptr<TAnkietyBCRObs> m_obserwator;
    bool m_dialogOtwarty = false;
};

enum TExclusiveMode { emNone, emLocal, emGlobal };

// The controller of the survey-code window: it opens the window, and the
// window's end ends it.
class TdmAnkietyKKI : public TControlObj
{
public:
    TdmAnkietyKKI(QSqlDatabase session, int argument);
    void Uruchom() override;

    static constexpr quint16 UseCaseID = 94;
    static constexpr TExclusiveMode ExclusiveMode = emLocal;

private:
    QSqlDatabase m_db;
};

} // namespace vask::loyalty
