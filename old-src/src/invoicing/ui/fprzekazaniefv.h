#pragma once

// "Przekazanie faktury": the window of the hand-over of prepared collective
// invoices, its dialog "Wystawienie dokumentu" and the module object that
// the main menu starts.

#include "core/ui/controlobj.h"
#include "invoicing/przekazaniefv.h"

#include <QDialog>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>

class QAction;
class QCheckBox;
class QGroupBox;
class QLineEdit;
class QRadioButton;
class QTableWidget;

namespace vask {
class ActionOpeners;
}

namespace vask::invoicing {

class TModulPrzekazaniaFVObj;

class TfWystawienieDokumentu : public QDialog
{
    Q_OBJECT
public:
    TfWystawienieDokumentu(const QString &odbiorca, const QDate &data, QWidget *parent = nullptr);
    QLineEdit *edOdbiorca = nullptr;
    QLineEdit *edData = nullptr;
    QCheckBox *cbDrukujWZ = nullptr;
};

class TfPrzekazanieFV : public QWidget
{
    Q_OBJECT
public:
    TfPrzekazanieFV(TModulPrzekazaniaFVObj *modul, bool wyborWystawcy, QWidget *parent = nullptr);
    void Odswiez();
    qint32 BiezacyID() const;
    int Wystawca() const;

    QGroupBox *rgWystawca = nullptr;
    QRadioButton *rbZelto = nullptr;
    QLineEdit *edSzukaj = nullptr;
    QTableWidget *dbgDok = nullptr;
    QAction *acPokaz = nullptr, *acPokazWZ = nullptr, *acPrzekaz = nullptr, *acZamknij = nullptr;

private:
    TModulPrzekazaniaFVObj *m_modul;
    QList<TFakturaZdefWiersz> m_lista;
};

// The dialogs through the prompt; the hand-over dialog modal.
class TUIPrzekazanieFV : public IPrzekazanieUI
{
public:
    bool WystawienieDokumentu(QString &odbiorca, bool &drukujWZ, const QDate &data) override;
    bool Pytanie(const QString &text) override;
    void Informacja(const QString &text) override;
    void Ostrzezenie(const QString &text) override;
    QPointer<QWidget> Okno;
    // Tests answer the dialog.
    static std::function<int(TfWystawienieDokumentu &)> &ExecDialog();
};

class TModulPrzekazaniaFVObj : public TControlObj
{
public:
    explicit TModulPrzekazaniaFVObj(QSqlDatabase session = {}, QWidget *windowParent = nullptr);
    ~TModulPrzekazaniaFVObj() override;
    void Uruchom() override;
    TControlObj *Zamknij() override;

    void Pokaz(qint32 id, int wystawca);
    void PokazWZ(qint32 id, int wystawca);
    void Przekaz(qint32 id, int wystawca);

    TModulPrzekazaniaFV &Logika() { return m_logika; }
    TfPrzekazanieFV *Okno() const { return m_okno; }

private:
    QSqlDatabase m_db;
    QWidget *m_windowParent;
    TUIPrzekazanieFV m_ui;
    TModulPrzekazaniaFV m_logika;
    QPointer<TfPrzekazanieFV> m_okno;
};

// Adds "Przekazanie faktury" to the documents menu with the module as its
// opener.
void RegisterPrzekazanieFVOpeners(ActionOpeners &openers);

} // namespace vask::invoicing
