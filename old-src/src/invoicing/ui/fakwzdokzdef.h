#pragma once

// The older approval of predefined collective invoices: the module object
// started by "Zatwierdzanie faktur zbiorczych", its view object and the
// windows "Dokumenty wstępnie  zdefiniowane" (TfFakWzDokZdef), the delivery
// notes of an invoice (TfFakWzWz) and the please-wait box (TfFakWzInfo).

#include "core/ui/controlobj.h"
#include "invoicing/fakturyzdef.h"

#include <QDialog>
#include <QPointer>
#include <QSqlDatabase>
#include <QWidget>

#include <functional>
#include <memory>

class QAction;
class QGroupBox;
class QLabel;
class QRadioButton;
class QTableWidget;

namespace vask {
class ActionOpeners;
}

namespace vask::sales {
class TeFakturaSprzedazy;
}

namespace vask::invoicing {

class ModulFakturZdefiniowanych;

class TfFakWzInfo : public QDialog
{
    Q_OBJECT
public:
    explicit TfFakWzInfo(const QString &text, QWidget *parent = nullptr);
    QLabel *lInfo = nullptr;
};

// "Dokumenty WZ zestawione na wybraną fakturę": the notes above, the
// positions of the current one below.
class TfFakWzWz : public QDialog
{
    Q_OBJECT
public:
    TfFakWzWz(const TFakWzDane &dane, QWidget *parent = nullptr);
    // The grid texts of the kind and state columns.
    static QString TypDokText(qint32 typDok);
    static QString StanText(qint64 stan);

    QTableWidget *dbgNagl = nullptr;
    QTableWidget *dbgPoz = nullptr;

private:
    void pokazPozycje();
    TFakWzDane m_dane;
};

class TfFakWzDokZdef : public QWidget
{
    Q_OBJECT
public:
    TfFakWzDokZdef(ModulFakturZdefiniowanych *ControlObj, bool wyborWystawcy, QWidget *parent = nullptr);

    // Reloads the list of the chosen issuer.
    void Odswiez();
    // The ID of the selected document, 0 when the list is empty.
    qint32 BiezacyID() const;
    int Wystawca() const;

    ModulFakturZdefiniowanych *ControlObj = nullptr;
    QGroupBox *rgWystawca = nullptr;
    QRadioButton *rbAjent = nullptr;
    QRadioButton *rbZelto = nullptr;
    QTableWidget *dbgDok = nullptr;
    QAction *acClose = nullptr, *acShowDoc = nullptr, *acShowWZ = nullptr, *acPrintDoc = nullptr,
            *acPrintWZ = nullptr, *acDocOk = nullptr, *acCancelDoc = nullptr;

private:
    void wykonaj(void (ModulFakturZdefiniowanych::*operacja)(qint32, int));
    QList<TFakturaZdefWiersz> m_lista;
};

// The view object: the windows and boxes of the module.
class TUIFakturZdef
{
public:
    explicit TUIFakturZdef(ModulFakturZdefiniowanych *modul);
    ~TUIFakturZdef();

    TfFakWzDokZdef *OknoDokumentow(QWidget *parent);
    TfFakWzDokZdef *Okno() const { return m_okno; }
    void PokazInfo(const QString &text);
    void UkryjInfo();
    void PokazWZ(const TFakWzDane &dane);
    void Informacja(const QString &text);
    bool Pytanie(const QString &text);
    // The document dialog in mode 1 without customer changes; true on OK.
    bool DialogDokumentu(sales::TeFakturaSprzedazy &dok);

    // Tests replace the modal windows.
    static std::function<void(TfFakWzWz &)> &ExecWZ();
    static std::function<int(QDialog &)> &ExecDokument();

private:
    ModulFakturZdefiniowanych *m_modul;
    QPointer<TfFakWzDokZdef> m_okno;
    std::unique_ptr<TfFakWzInfo> m_info;
};

class ModulFakturZdefiniowanych : public TControlObj
{
public:
    explicit ModulFakturZdefiniowanych(QSqlDatabase session = {}, QWidget *windowParent = nullptr);
    ~ModulFakturZdefiniowanych() override;

    void Uruchom() override;
    TControlObj *Zamknij() override;

    // 'wystawca' 0 the station, 1 the fuel company.
    void Pokaz(qint32 id, int wystawca);
    void Zatwierdz(qint32 id, int wystawca);
    void Anuluj(qint32 id, int wystawca);
    void DrukujDokument(qint32 id, int wystawca);
    void DrukujZestawienie(qint32 id, int wystawca);
    void PokazWZ(qint32 id, int wystawca);

    TFakturyZdef &Dane() { return m_dane; }
    TUIFakturZdef *UI() const { return m_ui.get(); }

private:
    void drukuj(quint16 wzorzec, qint32 id, int wystawca);

    QSqlDatabase m_db;
    QWidget *m_windowParent;
    TFakturyZdef m_dane;
    std::unique_ptr<TUIFakturZdef> m_ui;
};

// Adds "Zatwierdzanie faktur zbiorczych" (ZatwierdzFakturyZbiorcze) to the
// documents menu with the module as its opener.
void RegisterFakturyZdefOpeners(ActionOpeners &openers);

} // namespace vask::invoicing
