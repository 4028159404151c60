#pragma once

// The fuel company's list of its capital group's customers (file
// grupakap.ZRT, table LISTAZRT), imported after a login when a new list is
// due, and asked by NIP and postal code.
//
// File: lines of ';'-separated fields (blanks around a field removed, at most
// 80 characters, an empty field ends the line): a header (type, identifier,
// date YYYYMMDD), data lines of type 1 (NIP, postal code), and a trailer of
// type 9 whose second field counts every line of the file.

#include "core/util/clock.h"

#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include <functional>

namespace vask {
class TConfigFile;
}

namespace vask::contractors {

struct TListaZRTSrodowisko
{
    TConfigFile *config = nullptr; // section SAP; null: GlobalConfig()
    QString folderProgramu;        // empty: the installation root
    const Clock *clock = nullptr;  // null: the system's
    // The non-modal information window while the list loads; empty: none.
    std::function<void(const QString &)> pokazInfo;
    std::function<void()> ukryjInfo;
    std::function<void(const QString &)> log; // empty: "ListaZRT.log" in the log folder
};

class TdmListaZRT
{
public:
    explicit TdmListaZRT(QSqlDatabase db, TListaZRTSrodowisko srodowisko = {});

    static QString NazwaPliku() { return QStringLiteral("grupakap.ZRT"); }
    static QString TekstInfo() { return QStringLiteral("Prosze czekać. Wczytywanie Listy Grupy Kapitałowej ZRT ...."); }

    // True when nothing was due or the new list was loaded and its identifier
    // stored; false when no file was found, a file failed the trailer check,
    // its header date is no date, the load failed (the old list then stays)
    // or the identifier could not be stored.
    bool ImportListaZRT();
    // True when LISTAZRT has a row with exactly this NIP and postal code.
    // Database errors raise db::DbException.
    bool CheckKontrahIsGrupaZRT(const QString &aKodPoczt, const QString &aNIP);

    // The fields of one line.
    static QStringList PodzielLinie(const QString &line);
    static bool SprawdzStopke(const QStringList &lines);
    // Why the last import answered false.
    QString Blad() const { return m_blad; }

private:
    QString czytajSAP(const QString &ident, bool upCase);
    QString folder(const QString &setting) const;
    bool zaladuj(const QStringList &lines);
    bool blad(const QString &why);

    QSqlDatabase m_db;
    TListaZRTSrodowisko m_srodowisko;
    QString m_blad;
};

} // namespace vask::contractors
