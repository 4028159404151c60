#pragma once

// The correction note (template 43) and the header printout of an invoice
// correction (204): the note's data beside those of the document it
// corrects, without positions. The caller hands sales::TDokRozchShortRec.
// 43 is a row of the template factory; 204 is registered at start by
// PTDRozch_SzablonKorektyNagl. The templates are built in; a station's own
// copies in the template folder win.
//
// SetParams fails (-3) unless both the note and the corrected document are
// read.

#include "db/records/odadokrozch.h"
#include "print/printsource.h"
#include "sales/dokrozchdruk.h"

#include <QSqlDatabase>
#include <QString>
#include <QStringList>

namespace vask {
class TTemplateFactory;
struct TPrintTempContext;
class TTextFileLines;
class TTemplateTokens;
} // namespace vask

namespace vask::printouts {

// The header record of sales document 'id' of the owner's table set; false
// when there is none.
bool PTDRozch_NaglowekDokRozch(const QSqlDatabase &db, qint16 wlasciciel, qint32 id, db::TRecNaglDokRozch &r);

// The row of 43 in the template factory.
void DodajWzorceNotaKor(TTemplateFactory &factory);
// The print-template function of 204.
quint16 PTDRozch_SzablonKorektyNagl(quint16 id, const TPrintTempContext &context, TPrintSource *&source,
                                    TTextFileLines *&image, TTemplateTokens *&tokens);

class TPrintSourceNotaKor : public TPrintSource
{
public:
    TPrintSourceNotaKor(quint16 templateID, TTemplatePrinter *printer);

    bool SetParams(void *record) override;
    void Open() override;
    void Close() override;
    void GetField(TFieldToken &token) override;
    bool SkipBlock(const TBlockToken &token) override;
    bool NextBlockRecord(const TBlockToken &token) override;

private:
    // The remarks of one document.
    struct TUwagi
    {
        QString Uwagi, Uwagi1, Uwagi2, NrDowodu, NrWiniety;
        bool FlagaUwagi = false;
        bool FlagaWiniety = false;
    };

    bool wczytaj(qint32 id, db::TRecNaglDokRozch &r) const;
    QString wartosc(int n);
    QString sprzedawca(qint32 kontrahID) const;
    QString nabywca(const db::TRecNaglDokRozch &r) const;
    QString dataSprzedazy(const db::TRecNaglDokRozch &r) const;
    QString platnikNoty() const;
    QString tytul(const db::TRecNaglDokRozch &r) const;
    static QString uwagi(TUwagi &u);

    sales::TDokRozchShortRec m_params;
    QSqlDatabase m_db;
    db::TRecNaglDokRozch m_nota, m_korygowany;
    TUwagi m_uwagiNoty, m_uwagiKorygowanego;
    QStringList m_rodo;
    int m_rodoIndeks = 0;
};

} // namespace vask::printouts
