#pragma once

// The fleet operator codes (list and editor) and the workstation's fleet
// configuration.

#include "core/ui/vxlform.h"
#include "fleet/flotaoperator.h"

#include <QDialog>
#include <QWidget>

#include <functional>
#include <optional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace vask::fleet {

class TFFlotaOperatorEdit : public QDialog
{
    Q_OBJECT
public:
    TFFlotaOperatorEdit(QSqlDatabase db, const QStringList &kody, QWidget *parent = nullptr);

    // Writing either also remembers it as the value the dialog opened with.
    QString FlotaCode() const;
    void SetFlotaCode(const QString &kod);
    qint32 KontrahentId() const { return m_kontrahentId; }
    void SetKontrahentId(qint32 id);
    // "&Zatwierdź": closes as cancelled when nothing changed, stays open on
    // a missing code or customer (the message under "Błąd").
    void Zatwierdz();

    // The customer picker of "..." (tests answer it); none when cancelled.
    std::function<std::optional<qint32>(QWidget *)> WybierzKontrahenta;

    QComboBox *cbKod = nullptr;
    QLineEdit *eKontrahent = nullptr;
    QPushButton *bKontrahent = nullptr, *bCzysc = nullptr, *bZatwierdz = nullptr, *bAnuluj = nullptr;

private:
    QSqlDatabase m_db;
    qint32 m_kontrahentId = 0;
    TEdycjaOperatora m_edycja;
};

class TFFlotaOperatorAdmin : public QWidget
{
    Q_OBJECT
public:
    TFFlotaOperatorAdmin(QSqlDatabase db, TRegAccess *global, const Clock *clock = nullptr, QWidget *parent = nullptr);

    void Odswiez(int biezacy = 0);
    TdmFlotaOperator &Dane() { return m_dm; }
    // The editor as the actions open it; 'pokaz' answers it in place of the
    // user (tests), exec when empty.
    std::function<int(TFFlotaOperatorEdit &)> PokazEdytor;

    void Nowy();
    void Edytuj();
    void UsunPrzywroc();

    QLabel *lLista = nullptr;
    QTableWidget *grid = nullptr;
    QPushButton *bNowy = nullptr, *bEdytuj = nullptr, *bUsun = nullptr, *bZamknij = nullptr;

private:
    const TOperatorFloty *biezacy() const;
    void przycisk();
    void blad(const QString &tekst);
    int pokaz(TFFlotaOperatorEdit &e);

    QSqlDatabase m_db;
    TRegAccess *m_global;
    TdmFlotaOperator m_dm;
};

class TfrmVxlFlotaKonf : public TfVxlForm
{
    Q_OBJECT
public:
    // 'stacja' the workstation's settings (not owned; null: nothing is read
    // or written).
    explicit TfrmVxlFlotaKonf(TRegAccess *stacja, QWidget *parent = nullptr);

    QCheckBox *cbBezCzytnika = nullptr, *cbBezKodu = nullptr;
    QPushButton *bZatwierdz = nullptr, *bAnuluj = nullptr;

private:
    TRegAccess *m_stacja;
};

} // namespace vask::fleet
