#pragma once

// "Rozchód wg artykułów": the issues of the chosen articles in a period, to
// the printer, the screen or a CSV file (templates 186 and 187).

#include "print/ui/fmain.h"
#include "reports/cash/rozchwgart.h"

#include <QSqlDatabase>

#include <functional>

class QButtonGroup;
class QCheckBox;
class QPushButton;

namespace vask {
class ActionOpeners;
}

namespace vask::reports {

class TRozchWgArtykulow : public TfMain
{
    Q_OBJECT

public:
    explicit TRozchWgArtykulow(QSqlDatabase db, QWidget *parent = nullptr);

    QPushButton *btnWyborArt = nullptr;
    QCheckBox *cbRapSzczegolowy = nullptr;
    QButtonGroup *rgGrupowanieDat = nullptr;
    QCheckBox *cbDok[RozchArtDokumentow] = {};
    QButtonGroup *rgUwzglednij = nullptr;

    // The chosen articles, empty at the start.
    goods::TWybraneTowary &vtTowary() { return m_towary; }
    // "Wybór artykułów" (the program's multi-select unless a test gives
    // another): true on OK with the table changed in place.
    std::function<bool(goods::TWybraneTowary &)> WybierzArtykuly;
    // The CSV file's save dialog: the chosen path, empty when cancelled.
    std::function<QString(const QString &folder, const QString &nazwa)> ZapiszJako;

    void Drukuj();
    void NaEkran();
    void DoCSV();
    const TPTSRozchArt &PrnSource() const { return m_p; }
    bool GetPrnSource(void *&aPrnSource, quint16 &aPrnTemplateID) override;

private:
    bool sprawdz(const char *brakArtykulow);
    void wypelnij();

    QSqlDatabase m_db;
    goods::TWybraneTowary m_towary;
    TPTSRozchArt m_p;
    quint16 m_wzorzec = kRozchWgArt;
};

// acRozchWgArt: the dialog, modal.
void RegisterRozchWgArtOpeners(ActionOpeners &openers);

} // namespace vask::reports
