/*
 * Builds a dBase table row by row while a lock keeps other users of flock off it. The constructor
 * takes the lock, creates the file and adds the fields; Dodaj converts a whole row before it
 * writes at m_wiersz; Zamknij, or else the destructor, ends the work. Table and lock live together
 * in Uchwyt, so a constructor that throws halfway still releases both.
 */
#include "exports/common/zapisdbf.h"

#include "core/util/codepages.h"

#include <QFile>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <shapefil.h>

#include <cstdio>
#include <cstring>
#include <stdexcept>

namespace vask::exports {

struct TZapisDbf::Uchwyt
{
    DBFHandle dbf = nullptr;
    int blokada = -1;
    ~Uchwyt()
    {
        // The table is closed before the lock goes, because DBFClose still writes the pending
        // record and the header; unlocking first would let others in on an unfinished file.
        if (dbf)
            DBFClose(dbf);
        if (blokada >= 0) {
            flock(blokada, LOCK_UN);
            ::close(blokada);
        }
    }
};

namespace {

// shapelib names the file it makes <base>.dbf; the table keeps the name given.
thread_local const char *tNazwaTabeli = nullptr;

// The open hook handed to shapelib. For a table "STANY.DBF" it is asked for "STANY.dbf" and opens
// the name in tNazwaTabeli instead; names with another ending pass unchanged.
SAFile otworzPodNazwa(const char *nazwa, const char *tryb)
{
    const size_t n = strlen(nazwa);
    const bool tabela = n > 4 && strcmp(nazwa + n - 4, ".dbf") == 0;
    return reinterpret_cast<SAFile>(fopen(tabela && tNazwaTabeli ? tNazwaTabeli : nazwa, tryb));
}

[[noreturn]] void blad(const QString &tekst)
{
    throw std::runtime_error(tekst.toStdString());
}

} // namespace

std::optional<QByteArray> TZapisDbf::TekstLiczby(Currency wartosc, int szerokosc, int dziesietne)
{
    // Sign and point count towards the width: 12.5 in width 8 with 2 decimals is "12.50" after
    // three blanks, while 1000 in width 6 makes the seven characters "1000.00" and gives none.
    QByteArray t = wartosc.toDecimalString(dziesietne).toLatin1();
    if (t.size() > szerokosc)
        return std::nullopt;
    return t.rightJustified(szerokosc, ' ');
}

TZapisDbf::TZapisDbf(const QString &sciezka, std::vector<TPoleDbf> pola)
    : m_h(std::make_unique<Uchwyt>()), m_sciezka(sciezka), m_pola(std::move(pola))
{
    const QByteArray nazwa = QFile::encodeName(sciezka);
    // Locked before it is replaced: a table another program holds stays whole.
    m_h->blokada = ::open(nazwa.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    if (m_h->blokada < 0)
        blad(QStringLiteral("Nie można utworzyć tabeli ") + sciezka);
    // LOCK_NB makes a table in use fail at once instead of waiting. The open above doesn't
    // truncate, so the old content is still there at this point.
    if (flock(m_h->blokada, LOCK_EX | LOCK_NB) != 0)
        blad(QStringLiteral("Tabela jest używana: ") + sciezka);
    SAHooks hooks;
    SASetupDefaultHooks(&hooks);
    hooks.FOpen = otworzPodNazwa;
    // The hook has no argument for the wanted name, so it travels in this pointer. It points into
    // the local 'nazwa' and is cleared right after the call.
    tNazwaTabeli = nazwa.constData();
    m_h->dbf = DBFCreateLL(nazwa.constData(), "LDID/200", &hooks);
    tNazwaTabeli = nullptr;
    if (!m_h->dbf)
        blad(QStringLiteral("Nie można utworzyć tabeli ") + sciezka);
    for (const TPoleDbf &p : m_pola) {
        const DBFFieldType typ = p.typ == 'N' ? FTDouble : p.typ == 'D' ? FTDate : FTString;
        // FTInteger and FTDouble both make an N field; the former is for fields without decimals.
        const int nr = p.typ == 'N' && p.dziesietne == 0 ? DBFAddField(m_h->dbf, p.nazwa, FTInteger, p.szerokosc, 0)
                                                         : DBFAddField(m_h->dbf, p.nazwa, typ, p.szerokosc, p.dziesietne);
        if (nr < 0)
            blad(QStringLiteral("Nie można dodać pola %1 do tabeli %2").arg(QLatin1String(p.nazwa), sciezka));
    }
}

// Defined here because unique_ptr needs the complete Uchwyt to delete it.
TZapisDbf::~TZapisDbf() = default;

void TZapisDbf::Dodaj(const std::vector<TWartoscDbf> &wartosci)
{
    if (!m_h->dbf)
        blad(QStringLiteral("Tabela zamknięta: ") + m_sciezka);
    if (wartosci.size() != m_pola.size())
        blad(QStringLiteral("Zła liczba pól wiersza tabeli ") + m_sciezka);
    // Every value made first: one that does not fit leaves no part of the row.
    std::vector<QByteArray> bajty;
    bajty.reserve(m_pola.size());
    for (size_t i = 0; i < m_pola.size(); ++i) {
        const TPoleDbf &p = m_pola[i];
        if (p.typ == 'C') {
            const QString *t = std::get_if<QString>(&wartosci[i]);
            // Cut after the encoding, so the width counts bytes; with one byte to a character no
            // letter is split.
            bajty.push_back(encodeCodePage(t ? *t : QString(), CodePage::Windows1250).left(p.szerokosc));
        } else if (p.typ == 'N' && std::holds_alternative<QString>(wartosci[i])) {
            // No value: the field stays blank.
            bajty.push_back(QByteArray(""));
        } else if (p.typ == 'N') {
            Currency w;
            if (const qint64 *n = std::get_if<qint64>(&wartosci[i]))
                w = Currency::fromInt(*n);
            else if (const Currency *c = std::get_if<Currency>(&wartosci[i]))
                w = *c;
            const std::optional<QByteArray> t = TekstLiczby(w, p.szerokosc, p.dziesietne);
            if (!t)
                blad(QStringLiteral("Wartość %1 nie mieści się w polu %2 tabeli %3")
                         .arg(w.toDecimalString(p.dziesietne), QLatin1String(p.nazwa), m_sciezka));
            bajty.push_back(*t);
        } else {
            const QDate *d = std::get_if<QDate>(&wartosci[i]);
            bajty.push_back(d && d->isValid() ? d->toString(QStringLiteral("yyyyMMdd")).toLatin1() : QByteArray(""));
        }
    }
    for (size_t i = 0; i < m_pola.size(); ++i) {
        const int pole = int(i);
        // The direct write copies the text prepared above and fills the field with blanks, so an
        // empty value leaves it blank.
        const bool ok = m_pola[i].typ == 'C' ? DBFWriteStringAttribute(m_h->dbf, m_wiersz, pole, bajty[i].constData())
                                             : DBFWriteAttributeDirectly(m_h->dbf, m_wiersz, pole, bajty[i].data());
        if (!ok)
            blad(QStringLiteral("Błąd zapisu pola %1 tabeli %2").arg(QLatin1String(m_pola[i].nazwa), m_sciezka));
    }
    // Moves on only when all fields are written; after a refusal the next Dodaj goes to the same
    // record number.
    ++m_wiersz;
}

void TZapisDbf::Zamknij()
{
    if (m_h->dbf) {
        DBFClose(m_h->dbf);
        // Cleared so that a second Zamknij and the destructor skip the table and a later Dodaj
        // raises.
        m_h->dbf = nullptr;
    }
    if (m_h->blokada >= 0) {
        flock(m_h->blokada, LOCK_UN);
        ::close(m_h->blokada);
        m_h->blokada = -1;
    }
}

} // namespace vask::exports
