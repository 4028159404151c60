#pragma once

// The correction windows: "Korekta dokumentu rozchodu" (the corrected
// document's header and its positions before and after), "Edycja pozycji
// korekty" (one position) and "Odbiorca korekty" (who receives the
// correction). They edit rows in memory and answer OK or Cancel; the engine
// writes. Messages go through the prompt.

#include "corrections/korektarozch.h"
#include "corrections/korrozchokna.h"

#include <QDialog>

#include <functional>

class QAction;
class QButtonGroup;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableWidget;

namespace vask {
struct ModuleRegistration;
}

namespace vask::corrections {

// The module: at the start the correction engine with these windows; then
// the packaging return with the purchase writer and the cash documents.
ModuleRegistration CorrectionsModule();

// A text of the windows by section and key, the Polish default without the
// texts file.
QString TekstKorekty(const QString &sekcja, const QString &klucz, const QString &domyslny);

class TfKorRozchEdPoz : public QDialog
{
    Q_OBJECT

public:
    TfKorRozchEdPoz(TKorRozchEdPozMode mode, TKorRozchTypes editTypes, const TPozKorekty &wiersz,
                    QSqlDatabase session, QWidget *parent = nullptr);

    TKorRozchEdPozLogika &Logika() { return m_logika; }
    // The row to store after OK (the view mode gives the row unchanged).
    TPozKorekty Wynik() const { return m_logika.Zatwierdzony(); }

    void Zatwierdz();
    void Wybierz();
    // The goods picker (TfWybPozTow by default): true with the item and its barcode.
    std::function<bool(qint32 &pozTowId, QString &ean)> WybierzTowar;

    QLabel *lNazwa = nullptr;
    QLineEdit *edEAN = nullptr, *edJednostka = nullptr;
    QPushButton *bWybierz = nullptr;
    QLineEdit *edIlosc = nullptr, *edCenaPrzedRabatem = nullptr, *edVAT = nullptr, *edRabat = nullptr;
    QGroupBox *gbRabat = nullptr;
    QRadioButton *rbProc = nullptr, *rbZlJM = nullptr;
    QLineEdit *edCena = nullptr, *edWartosc = nullptr;
    QPushButton *bZatwierdz = nullptr, *bAnuluj = nullptr;

private:
    void zaladuj();
    void przelicz();

    TKorRozchEdPozLogika m_logika;
    QSqlDatabase m_db;
    bool m_laduje = false;
};

class TfKorektaRozch : public QDialog
{
    Q_OBJECT

public:
    TfKorektaRozch(QSqlDatabase session, QWidget *parent = nullptr);

    // The engine's rows (a copy is edited; PozKorekty gives it back after OK).
    void SetPozKorekty(const QList<TPozKorekty> &pozycje);
    const QList<TPozKorekty> &PozKorekty() const { return m_pozycje; }
    void SetNaglDokRozch(const db::TRecNaglDokRozch &naglowek);
    void SetTypKorekty(TKorRozchTypes typy) { FKorRozchType = typy; }

    void Edycja();     // F4, double click
    void Nowa();       // F5
    void Usun();       // F8
    void Zatwierdz();

    // How the editor is shown (exec by default); tests answer it.
    std::function<int(TfKorRozchEdPoz &)> PokazEdytor;

    QGroupBox *gbNaglowek = nullptr;
    QLineEdit *edNrDok = nullptr, *edData = nullptr, *edKontrahNazwa = nullptr, *edKodPoczt = nullptr,
              *edMiasto = nullptr, *edUlicaNumer = nullptr;
    QTableWidget *dbgPozycje = nullptr;
    QAction *acEdit = nullptr, *acNew = nullptr, *acUsun = nullptr;
    QPushButton *bEdycja = nullptr, *bZatwierdz = nullptr, *bAnuluj = nullptr;

private:
    void pokaz(int biezacy);
    void edytuj(TKorRozchEdPozMode mode, int wiersz);

    QSqlDatabase m_db;
    QList<TPozKorekty> m_pozycje;
    TKorRozchTypes FKorRozchType;
};

class TfKorRozchOdbDok : public QDialog
{
    Q_OBJECT

public:
    explicit TfKorRozchOdbDok(QWidget *parent = nullptr);

    QString Odbiorca() const;
    void Zatwierdz();

    QLineEdit *edOdbDok = nullptr;
    QPushButton *bZatwierdz = nullptr, *bAnuluj = nullptr;
};

// The program's view of the interactive correction: the windows above,
// modal, and the waiting window.
class TWidokKorektyRozchOkna : public IWidokKorektyRozch
{
public:
    explicit TWidokKorektyRozchOkna(QSqlDatabase session) : m_db(std::move(session)) {}
    bool KorektaPozycji(QList<TPozKorekty> &pozycje, const db::TRecNaglDokRozch &naglowek,
                        TKorRozchTypes typy) override;
    bool OdbiorcaKorekty(QString &odbiorca) override;
    void PokazCzekaj() override;
    void UkryjCzekaj() override;

private:
    QSqlDatabase m_db;
};

} // namespace vask::corrections
