#pragma once

// The daily report's windows: the report kind, the new report's options, the
// single-report window, and the window object that shows them with the
// module's message boxes.

#include "dailyreport/raportd5.h"

#include <QDialog>
#include <QPointer>
#include <QWidget>

#include <functional>

class QCheckBox;
class QComboBox;
class QTableWidget;
class QPushButton;
class QRadioButton;
class QTextEdit;

namespace vask {
class Clock;
}

namespace vask::dailyreport {

class TFTypRap : public QDialog
{
    Q_OBJECT
public:
    // 'poGodz': D5\PoGodzDobowy as the configuration holds it.
    // 'bar' the bar stock's check (none: skipped).
    TFTypRap(QWidget *parent, const QString &poGodz, const Clock *clock = nullptr,
             const std::function<void(QWidget *)> &bar = {});
    // 0 temporary, 2 daily, -1 cancelled.
    int GetTyp() const { return m_typ; }

    QRadioButton *rbTymczasowy = nullptr;
    QRadioButton *rbDobowy = nullptr;

private:
    void dobowyWybrany();

    QString m_poGodz;
    const Clock *m_clock;
    int m_typ = 0;
};

class TFNowyD5 : public QDialog
{
    Q_OBJECT
public:
    // 'bar' the bar stock's check (none: skipped).
    TFNowyD5(QWidget *parent, const TNowyD5Dane &dane, bool agencyjna, bool dobowy,
             const std::function<void(QWidget *)> &bar = {});
    void Pobierz(TNowyD5Dane &dane) const;

    QCheckBox *cbZeruj = nullptr;
    QCheckBox *cbSap = nullptr;
    QCheckBox *cbKopia = nullptr;
};

// The report generated; its destruction hands the chosen end action to the
// controller.
class TFOneRapD5 : public QWidget
{
    Q_OBJECT
public:
    TFOneRapD5(QWidget *parent, TcRaportD5 *ctrl, const QString &tekst, int typRap, int tryb, bool hideButtons);
    ~TFOneRapD5() override;
    int EndAction() const { return m_akcja; }
    // The report shown; a window of the browser prints it by its id.
    void SetRapID(qint32 rapID) { m_rapID = rapID; }

    QTextEdit *Edit = nullptr;
    QPushButton *bAnuluj = nullptr, *bZatwierdz = nullptr, *bZatwierdzDrukuj = nullptr, *bDrukuj = nullptr,
                *bDoPliku = nullptr, *bDoPlikuPDF = nullptr;

protected:
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    void zakoncz(int akcja, const QString &pytanie);
    void zapisz(bool pdf);

    TcRaportD5 *m_ctrl;
    int m_tryb;
    int m_akcja = 3;
    qint32 m_rapID = 0;
};

// "Zbiorczy raport D5": the first and the last daily report of a summary.
class TFZbD5 : public QDialog
{
    Q_OBJECT
public:
    TFZbD5(QWidget *parent, const QSqlDatabase &db, const Clock *clock = nullptr);
    qint32 Pierwszy() const;
    qint32 Ostatni() const;

    QComboBox *cbOd = nullptr;
    QComboBox *cbDo = nullptr;
    QPushButton *bZatwierdz = nullptr;
};

// "Przegląd raportów D5": the approved daily reports, newest first.
class TFViewD5 : public QWidget
{
    Q_OBJECT
public:
    TFViewD5(QWidget *parent, TcRaportD5 *ctrl, const QSqlDatabase &db);
    QTableWidget *Grid = nullptr;
    QPushButton *bDrukujEkran = nullptr, *bDrukuj = nullptr, *bFiskD5 = nullptr, *bZamknij = nullptr;

protected:
    // Its report windows go first: they use the controller the browser keeps.
    void closeEvent(QCloseEvent *e) override;

private:
    // The selected report's id, 0 when none is.
    qint32 wybrany() const;

    TcRaportD5 *m_ctrl;
};

// The window object on widgets. 'pokaz' shows the single-report window (the
// module binds it); null: shown as a window of its own.
class TOknaRapD5Qt : public TOknaRapD5
{
public:
    explicit TOknaRapD5Qt(QWidget *parent = nullptr) : m_parent(parent) {}
    void SetKontroler(TcRaportD5 *ctrl) { m_ctrl = ctrl; }
    void SetPokaz(std::function<void(QWidget *)> pokaz) { m_pokaz = std::move(pokaz); }
    void SetRodzajStacji(int rodzaj) { m_rodzajStacji = rodzaj; }

    void Informacja(const QString &text) override;
    void Blad(const QString &text) override;
    void BladBezTytulu(const QString &text) override;
    void Uwaga(const QString &text) override;
    void Powiadomienie(const QString &text) override;
    bool Pytanie(const QString &text) override;
    bool Stop(const QString &text) override;
    void Postep(const QString &text) override;
    void UkryjPostep() override;
    int TypRaportu() override;
    bool NowyRaport(TNowyD5Dane &dane) override;
    void PokazRaport(qint32 rapID, int typRap, int tryb) override;
    bool RaportZbiorczy() override;
    void Przeglad() override;

private:
    QPointer<QWidget> m_parent;
    TcRaportD5 *m_ctrl = nullptr;
    std::function<void(QWidget *)> m_pokaz;
    QPointer<TFViewD5> m_przeglad;
    int m_rodzajStacji = 0;
};

// The bar stock's check of the report's dialogs, when the bar and
// raw-material stock (Surowce of 'sekcja') is in use: goods sold and not yet
// taken off stock warn "Nie wykonano rozchodu barowych transakcji sprzedaży
// !!!"; else, with Sprzedaz\ZdejmijZMagazynuTowarZlozony, the bar stock
// levels are saved. The report goes on either way.
std::function<void(QWidget *)> KontrolaBaruRapD5(const QSqlDatabase &db, const QString &sekcja);

// The view's text of a report while its printout is not part of the program.
QString TekstRaportuBezWydruku(const QSqlDatabase &db, qint32 rapID);
// The report printed through its template; the text above when it cannot be.
QString TekstRaportu(const QSqlDatabase &db, qint32 rapID, int typRap);

} // namespace vask::dailyreport
