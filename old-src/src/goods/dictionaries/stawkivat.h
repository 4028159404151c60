#pragma once

#include "db/records/odavat.h"

#include <QAbstractTableModel>
#include <QList>
#include <QSqlDatabase>
#include <QString>

#include <optional>

namespace vask::db {
class TOraDBManager;
}

namespace vask::goods {

// Rate symbols (VAT.SYMBOL): one bit per rate letter.
namespace SymbolVAT {
inline constexpr int A = 1;
inline constexpr int B = 2;
inline constexpr int C = 4;
inline constexpr int D = 8;
inline constexpr int EE = 16;  // kept, never listed
inline constexpr int F = 32;
inline constexpr int ZW = 64;  // exempt, "E(ZW)"
inline constexpr int NP = 128; // not subject to VAT
inline constexpr int G = 256;
} // namespace SymbolVAT

// The order of the rate list: the symbol, except that E(ZW) follows D and
// G follows F.
int KluczSortowaniaVAT(int symbol);
// "A", "B", ..., "E(ZW)", "EE", "NP", "G"; empty for any other symbol.
QString LiteraVAT(int symbol);
// A rate in hundredths of a per cent as the lists show it: "23,00", "-0,05".
QString TekstWartosciStawki(qint64 wartosc);

// A rate as typed in the rate box: up to two decimals with a comma or point,
// 0 to 100 %. The rate in hundredths of a per cent ("8" 800, "5,5" 550), or
// nullopt for a text that is no such number (also 100,01 and negatives).
std::optional<qint16> WartoscStawki(const QString &text);
inline constexpr qint16 MaksWartoscStawki = 10000; // 100.00 %

// One row of the rate list.
struct TStawkaVATWiersz
{
    qint32 ID = 0;
    bool Aktywna = false;
    int Symbol = 0;
    qint32 Wartosc = 0; // hundredths of a per cent
    QString Kod;
    qint32 CentralaID = 0;
};

// The rates of the VAT table: the standard rows the module makes, the rate
// list of the window and the reading and writing of one rate through the
// record-access layer. Failures answer false with the reason in Blad().
class TStawkiVAT
{
public:
    TStawkiVAT(db::TOraDBManager &dbManager, QSqlDatabase session);

    // For each of the symbols 1, 2, 4, 8, 16, 32, 64, in this order, inserts
    // the missing rate at 0 %, active only for 1 and 64. An existing rate is
    // left as it is.
    bool UzupelnijStawkiVAT();
    // Inserts the NP rate (active, 0 %, no code) when no row has symbol 128.
    bool DodajNP();
    // The rates without EE, in list order.
    bool CzytajListe(QList<TStawkaVATWiersz> *rows);

    bool CzytajStawke(qint32 id, db::TRecVAT *rate);
    bool ZapiszStawke(const db::TRecVAT &rate);

    const QString &Blad() const { return m_blad; }

private:
    bool fail(const QString &text);

    db::TOraDBManager &m_dbManager;
    QSqlDatabase m_session;
    QString m_blad;
};

// The rate list as the window's grid shows it: "Aktywna" ("*" for an
// active rate), "Symbol" (the letter), "Wartość" (two decimals), "Kod".
class TStawkiVATModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    explicit TStawkiVATModel(QObject *parent = nullptr);

    void setRows(QList<TStawkaVATWiersz> rows);
    const QList<TStawkaVATWiersz> &rows() const { return m_rows; }
    void setTitles(const QStringList &titles);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    QList<TStawkaVATWiersz> m_rows;
    QStringList m_titles;
};

} // namespace vask::goods
