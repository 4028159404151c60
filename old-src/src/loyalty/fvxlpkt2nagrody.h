#pragma once

// The award list of the second generation and its editor: which goods can be
// taken for points and at what price (for a discount coupon, the price of
// one złoty). The station edits the list only under the local editing rule;
// an award is never deleted, only made inactive.

#include "core/ui/vxleditform.h"
#include "core/util/currency.h"
#include "loyalty/vxlpkt2.h"

#include <QDateTime>
#include <QDialog>
#include <QList>
#include <QSqlDatabase>
#include <QString>

#include <functional>
#include <memory>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTableWidget;
class QTableWidgetItem;

namespace vask::db {
class SqlQuery;
}

namespace vask::loyalty {

// The station may edit the award list and the points configuration: they are
// not administered at the head office, or the customer variant KOLVAN is on.
bool MoznaEdytowacPunkty2();

// Makes the window's own points engine (empty: UtworzVxlPkt2dm).
using TFabrykaPkt2 = std::function<std::unique_ptr<TVxlPkt2dm>()>;

// One award of the list with its goods.
struct TNagrodaWiersz
{
    qint32 VXLPKT2NAGRODYID = 0;
    qint32 NAGRODAPOZTOWID = 0;
    QString Nazwa;
    qint32 WARTOSCPKT = 0;
    qint32 TYPWIELKOSCNAGR = 0;
    Currency WIELKOSCNAGR;
    QString KODNAGRODY;
    QDateTime DATAH;
    qint32 TypPozTow = 0;
    QString NazwaSkr;
    Currency IloscNaMag; // the choice's stock column
};
// "Kupon rabatowy" (2), "Bon paliwowy" (3), else empty.
QString TypNagrodyTekst(qint32 typ);

class TFAPkt2ListaNagrod;

// The goods chooser of the award editor: true with the goods chosen.
using TWyborTowaru = std::function<bool(QWidget *parent, qint32 &id, QString &nazwa, qint16 &typ)>;

class TFVxlPkt2EditNagr : public TFVxlEditForm
{
    Q_OBJECT

public:
    explicit TFVxlPkt2EditNagr(QWidget *parent = nullptr);

    qint32 PozTowID = 0;
    QString PozTowNazwa;
    qint16 TypPozTow = 0;
    TTypWielkoscNagr TypWielkoscNagr = wnSzt;
    Currency WielkoscNagr = Currency::fromInt(1);
    qint32 WartoscPKT = 0;
    QString KodNagrody;
    bool KodNagrodyVisible = false;
    bool Aktywna = true;
    TFAPkt2ListaNagrod *ListaNagrod = nullptr;
    // Empty: the shared goods chooser "Wybierz asortyment".
    TWyborTowaru WybierzTowar;

    // Shows the values; a new award (PozTowID 0) opens the goods chooser at
    // once and false means the editor is not to be shown (cancelled or the
    // goods is already an award).
    bool Przygotuj();
    // "...": another goods, with the same check.
    bool ZmienTowar();
    void bOKClick();

    QLabel *lNazwa = nullptr;
    QLineEdit *eNazwa = nullptr;
    QPushButton *bTowar = nullptr;
    QSpinBox *eWartosc = nullptr;
    QLabel *lZaZlotowke = nullptr;

private:
    void pokaz();
};

// The list window; also the base of the award choice ("Wybierz" accepts,
// "Zamknij" rejects).
class TFAPkt2ListaNagrod : public QDialog
{
    Q_OBJECT

public:
    TFAPkt2ListaNagrod(QWidget *parent = nullptr, TFabrykaPkt2 fabryka = {});
    ~TFAPkt2ListaNagrod() override;

    TVxlPkt2dm &Pkt2() const { return *m_pkt2; }
    bool Aktywne() const;
    void SetAktywne(bool aktywne);
    // Reloads the grid, keeping the award of 'poztowid' current when listed.
    virtual void Odswiez(qint32 poztowid = 0);
    const QList<TNagrodaWiersz> &Wiersze() const { return m_wiersze; }
    const TNagrodaWiersz *Biezaca() const;
    bool CzyNaLiscie(qint32 poztowid) const;

    void DodajNagrode(TTypWielkoscNagr typ);
    void Edycja();
    void UsunPrzywroc();

    // How an editor is shown (empty: exec); tests answer it themselves.
    std::function<int(TFVxlPkt2EditNagr &)> PokazEdytor;
    TWyborTowaru WybierzTowar;

    QTableWidget *grid = nullptr;
    QLineEdit *eSzukaj = nullptr;
    QLabel *lLista = nullptr;
    QComboBox *cbLista = nullptr;
    QPushButton *bDodaj = nullptr;
    QPushButton *bDodajKupon = nullptr;
    QPushButton *bEdycja = nullptr;
    QPushButton *bUsun = nullptr;
    QPushButton *bWybierz = nullptr;
    QPushButton *bZamknij = nullptr;

protected:
    virtual QList<TNagrodaWiersz> wczytaj();
    virtual void wypelnij();
    void closeEvent(QCloseEvent *event) override;
    void szukaj(const QString &tekst);
    void ustawPrzyciski();

    std::unique_ptr<TVxlPkt2dm> m_pkt2;
    QList<TNagrodaWiersz> m_wiersze;

private:
    int pokazEdytor(TFVxlPkt2EditNagr &e);
    void zapisz(const TFVxlPkt2EditNagr &e, qint32 id, bool aktywna);
};

// An amount with two decimals after a comma ("20,00").
QString KwotaPL(Currency c);
// A grid of whole rows, one chosen at a time, under those headings.
QTableWidget *SiatkaListy(QWidget *parent, const QStringList &kolumny);
// The award of the query's current row (the award and goods columns).
TNagrodaWiersz WierszNagrody(const db::SqlQuery &q);
// A read-only cell of the award grids, right-aligned for numbers.
QTableWidgetItem *KomorkaListy(const QString &tekst, bool prawo = false);

// The shared goods chooser, shown for the award editor.
bool WybierzTowarAsortymentu(QWidget *parent, const QSqlDatabase &session, qint32 &id, QString &nazwa, qint16 &typ);

} // namespace vask::loyalty
