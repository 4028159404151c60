#pragma once

// The shelf-label text printout 93 ("ETYKIETY.IMA" with "ETYKIETY.TOK"):
// two labels a line, each the goods name, the price with " zł" and the
// index, from any set of goods rows a caller hands over. The layouts are
// built in; a station's own copies in the template folder win.

#include "print/printsource.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace vask {
class TVxlQuery;
}

namespace vask::reports {

inline constexpr quint16 WydrukEtykiet = 93;

// The rows the labels are printed from: they must have the fields
// PozTowName, Cena and IndTow (names without regard to case). It may be
// open or closed when handed over.
class TZbiorEtykiet
{
public:
    virtual ~TZbiorEtykiet() = default;
    virtual bool Otwarty() const = 0;
    virtual bool Otworz() = 0;
    virtual void Zamknij() = 0;
    // To the first row; Koniec when there is none.
    virtual void Pierwszy() = 0;
    // To the next row; Koniec past the last.
    virtual void Nastepny() = 0;
    virtual bool Koniec() const = 0;
    // The current row's field as text; empty at the end.
    virtual QString Tekst(const QString &pole) const = 0;
};

// Over a browse query (not owned): opening and closing it are the query's.
class TZbiorEtykietZapytania : public TZbiorEtykiet
{
public:
    explicit TZbiorEtykietZapytania(TVxlQuery &query) : m_q(query) {}
    bool Otwarty() const override;
    bool Otworz() override;
    void Zamknij() override;
    void Pierwszy() override;
    void Nastepny() override;
    bool Koniec() const override { return m_koniec; }
    QString Tekst(const QString &pole) const override;

private:
    TVxlQuery &m_q;
    bool m_koniec = true;
};

// Rows held in memory, one value a field in the order of 'pola'.
class TZbiorEtykietWPamieci : public TZbiorEtykiet
{
public:
    TZbiorEtykietWPamieci(QStringList pola, QList<QVariantList> wiersze, bool otwarty = false)
        : m_pola(std::move(pola)), m_wiersze(std::move(wiersze)), m_otwarty(otwarty)
    {
    }
    bool Otwarty() const override { return m_otwarty; }
    bool Otworz() override { m_otwarty = true; m_wiersz = 0; return true; }
    void Zamknij() override { m_otwarty = false; }
    void Pierwszy() override { m_wiersz = 0; }
    void Nastepny() override { if (m_wiersz < m_wiersze.size()) ++m_wiersz; }
    bool Koniec() const override { return !m_otwarty || m_wiersz >= m_wiersze.size(); }
    QString Tekst(const QString &pole) const override;
    qsizetype Wiersz() const { return m_wiersz; }

private:
    QStringList m_pola;
    QList<QVariantList> m_wiersze;
    bool m_otwarty;
    qsizetype m_wiersz = 0;
};

class TEtykietySource : public TPrintSource
{
public:
    using TPrintSource::TPrintSource;

    // The record is the TZbiorEtykiet; none gives false.
    bool SetParams(void *record) override;
    void Open() override;
    void Close() override;
    void GetField(TFieldToken &token) override;
    bool NextBlockRecord(const TBlockToken &token) override;

    bool Nastepny(int blok);
    QString TekstPola(int nr);

private:
    TZbiorEtykiet *m_zbior = nullptr;
    bool m_bylOtwarty = false;
};

// Registers 93 (once).
void RegisterEtykiety();

} // namespace vask::reports
