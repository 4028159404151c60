#pragma once

// "Raporty kasowe": the browser of the stored cash reports by user and till,
// their print and preview, a new report of this workstation's till or of a
// chosen one, and the state of a till as a temporary report.

#include "reports/cash/rapkasgrid.h"
#include "core/ui/vxlgridform.h"

#include <functional>

class QComboBox;
class QGroupBox;
class QPushButton;

namespace vask {
class ActionOpeners;
class TRegAccess;
} // namespace vask

namespace vask::reports {

class TfRapKasGrid : public TFVxlGridForm
{
    Q_OBJECT

public:
    // A null session is the program's main session, null settings the
    // program's global ones.
    explicit TfRapKasGrid(const QSqlDatabase &db = QSqlDatabase(), TRegAccess *global = nullptr,
                          QWidget *parent = nullptr);

    bool OdswiezListe() override;
    // The current row's report id, 0 without one.
    qint32 BiezacyRaport() const;

    // What the actions use; the program's own by default. The codes are the
    // template engine's (0 done).
    std::function<int(const cash::TRapKasowyParams &p)> DrukujTekst;               // 129 on the report printer
    std::function<int(quint16 id, cash::TRapKasowyParams &p, QString &plik)> DoPliku; // into a temporary file
    std::function<void(qint32 naglRapKasID, bool drukuj)> Strona;                   // the page report
    std::function<bool(cash::TeKasa &kasa, qint32 uzytkownikID)> NowyRaport;        // RunRaport with the question
    // This workstation's till (not owned); eKasaInstance() by default.
    std::function<cash::TeKasa *()> KasaStanowiska;

    QComboBox *cbUzytkownik = nullptr;
    QComboBox *cbKasa = nullptr;
    QComboBox *cbKasaKierownika = nullptr;
    QGroupBox *gbKierownik = nullptr;
    QPushButton *bDrukuj = nullptr;
    QPushButton *bNaEkran = nullptr;
    QPushButton *bNowy = nullptr;
    QPushButton *bTymczasowy = nullptr;
    QPushButton *bNowyKierownika = nullptr;
    QPushButton *bTymczasowyKierownika = nullptr;

    const TUstawieniaRapKas &Ustawienia() const { return m_ust; }

public slots:
    void acDrukujExecute();
    void acNaEkranExecute();
    void acNowyExecute();
    void acTymczasowyExecute();
    void acNowyKierownikaExecute();
    void acTymczasowyKierownikaExecute();

private:
    void wyjscie(bool drukuj);
    void stanKasy(qint32 kasaID, const QString &nazwa, const QString &tytul);
    void blad(int kod);
    QString tekst(const char *klucz, const QString &def) const;

    QSqlDatabase m_db;
    TRegAccess *m_global = nullptr;
    TUstawieniaRapKas m_ust;
    bool m_gotowe = false;
};

// The opener of acKasaRapKasowe.
void RegisterRapKasGridOpeners(ActionOpeners &openers);

} // namespace vask::reports
