#pragma once

#include <QSqlDatabase>
#include <QWidget>

#include <functional>
#include <memory>

class QComboBox;
class QPushButton;
class QTableView;

namespace vask {
class ActionOpeners;
class TRegAccess;
class TSearchEdit;
} // namespace vask

namespace vask::contractors {

class TFOdbiorca;
class TOdbiorca;

// The list of card holders ("Karta odbiorcy"), an MDI child freed when closed.
class TFOdbiorcy : public QWidget
{
    Q_OBJECT

public:
    TFOdbiorcy(QWidget *parent, const QSqlDatabase &session, TRegAccess &reg);
    ~TFOdbiorcy() override;

    TOdbiorca &Odbiorca() const { return *m_odbiorca; }

    // A barcode read in the window: a contractor card finds its holder; the
    // barcode is never passed on (always true).
    bool KodKreskowyOdczytany(const QString &kod);

    // Runs the holder dialog; the default shows it modally.
    std::function<int(TFOdbiorca &)> PokazDialog;

    TSearchEdit *eSzukaj;
    QComboBox *cbSortowanie;
    QTableView *dbgOdbiorcy;
    QPushButton *bNowy, *bEdytuj, *bUsun, *bPotwierdzenie, *bZamknij;

public slots:
    void acNowyExecute();
    void acEdytujExecute();
    void acUsunExecute();
    void acPotwierdzenieExecute();
    void acZamknijExecute();

private:
    void sortuj();
    void pokazBlad(const QString &text);
    bool zapisz(TFOdbiorca &dialog, qint32 id);
    void ustawPrzyciski();

    QSqlDatabase m_session;
    std::unique_ptr<TOdbiorca> m_odbiorca;
};

// Registers the opener of "Karty odbiorców" in the main window's table.
void RegisterKartyOdbiorcowOpeners(ActionOpeners &openers);

} // namespace vask::contractors
