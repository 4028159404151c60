#pragma once

// "Lista archiwalnych dostaw": the automatic delivery's past runs with their
// meter and tank readings and a reprint of their report through the list's
// own engine module.

#include <QDateTime>
#include <QSqlDatabase>
#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

class QPushButton;
class QSplitter;
class QTableWidget;

namespace vask::fuel {

class TdmDostPalAutomat;

struct TDostawaArchiwalna
{
    qint32 AutoDostPalID = 0;
    QDateTime DataRozpoczecia, DataZakonczenia;
    qint32 Status = 0;
    QString Stanowisko;
    qint32 LicznikiOD = 0, ZbiornikiOD = 0, LicznikiDO = 0, ZbiornikiDO = 0;
};

// The list's status texts.
QString OpisStatusuArchiwum(qint32 status);

class TBrDostawaPaliwaAutomat : public QWidget
{
    Q_OBJECT
public:
    // 'dm' the list's own engine module (its run state gives the settings).
    TBrDostawaPaliwaAutomat(QSqlDatabase db, std::unique_ptr<TdmDostPalAutomat> dm, QWidget *parent = nullptr);
    ~TBrDostawaPaliwaAutomat() override;

    void Otworz();
    const std::vector<TDostawaArchiwalna> &Dostawy() const { return m_dostawy; }
    void UstawBiezacy(int row);
    const TDostawaArchiwalna *Biezacy() const;
    // The reprint as a preview; false when the run lacks its end readings.
    bool acDrukujExecute();
    TdmDostPalAutomat &Modul() { return *m_dm; }

    std::function<void(const QString &plik)> Podglad;

    QTableWidget *gridDostawy = nullptr;
    QTableWidget *gridLiczniki = nullptr;
    QTableWidget *gridZbiorniki = nullptr;
    QSplitter *splitter = nullptr;
    QPushButton *bbDrukuj = nullptr;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void odczyty();

    QSqlDatabase m_db;
    std::unique_ptr<TdmDostPalAutomat> m_dm;
    std::vector<TDostawaArchiwalna> m_dostawy;
    bool m_zmiana = false;
    bool m_licznikiWidoczne = true;
};

} // namespace vask::fuel
