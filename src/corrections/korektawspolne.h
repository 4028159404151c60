#pragma once

// What the correction engine keeps from one write to the next: a collective
// invoice's correction writes one delivery-note correction after another on
// the same session, each with the same statements.

#include "core/log/displog.h"
#include "core/log/loglines.h"
#include "corrections/korektarozch.h"
#include "db/records/odapoztow.h"
#include "db/sql/statementcache.h"
#include "goods/prices/dmprzeceny.h"
#include "sales/dmdokrozch.h"

#include <QHash>
#include <QList>
#include <QSqlDatabase>
#include <QStringList>
#include <QString>

#include <memory>

namespace vask::db {
class Pipeline;
}

namespace vask::corrections {

// The writer's statements, kept on the connection from one engine to the
// next: a correction prepares them on the connection's first write only.
db::StatementCache &ZapytaniaKorekt(const QSqlDatabase &db);

struct TdmKorektaRozchEngine::TWspolne
{
    // The stored correction, opened again for each write of the owner's tables.
    std::unique_ptr<sales::TdmDokRozch> DokKor;
    int DokKorWlasciciel = -1;
    // The markdown of corrected prices, started again for every position.
    std::unique_ptr<goods::TdmPrzeceny> Przecena;
    // Goods and units read while a write is under way (for the engines it
    // starts), forgotten when it ends: they do not change within it.
    bool WZapisie = false;
    QHash<qint32, db::TRecPozTow> Towary;
    QHash<qint32, QString> Miary;
};

// For the length of a write (the outermost one on the thread): the lines of
// "KorDokRozch.log" and the entries of the other logs kept and written when
// it ends, also when it fails, each file in one write, each line with the
// time it was put.
class TLogZapisuKorekty
{
public:
    TLogZapisuKorekty();
    ~TLogZapisuKorekty();
    TLogZapisuKorekty(const TLogZapisuKorekty &) = delete;
    TLogZapisuKorekty &operator=(const TLogZapisuKorekty &) = delete;

private:
    TLogDeferral m_odroczenie;
    TLogLines m_wiersze;
    bool m_wlasne;
};

// Keys drawn from each sequence 'sekwencje[i]', ile[i] of them, in the order
// its inserts would draw them one by one; one round trip for all.
QList<QList<qint64>> KluczeZSekwencji(const QSqlDatabase &db, const QStringList &sekwencje, const QList<qint32> &ile);
// Runs the pipeline; the first statement that failed (or the pipeline itself)
// raises db::DbException.
void UruchomWszystkie(db::Pipeline &p);

} // namespace vask::corrections
