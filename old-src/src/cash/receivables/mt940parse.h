#pragma once

// Bank statements in MT940: the reading of the file and one parser per bank
// layout. The parsers store nothing; each credited transfer goes to the owner,
// and only once the whole file has been read and every statement in it found
// whole (closing balance present and equal to the opening balance plus its
// lines): a refused file hands over nothing, so nothing of it is stored and
// it is not taken for imported.
//
// The text is kept as UTF-8 bytes: the file is decoded once, by its
// byte-order mark, as UTF-8 when it is valid UTF-8, otherwise in the code
// page of its bank layout. Tags, digits and subfield openings are ASCII, so
// the parsers search the bytes as they are.

#include "core/util/currency.h"

#include <QByteArray>
#include <QDate>
#include <QString>

#include <memory>
#include <stdexcept>

namespace vask::cash {

// A malformed, cut or already imported statement; what() is the Polish
// message shown to the user, naming the line or the statement at fault.
class ExMT940 : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
    QString Message() const { return QString::fromUtf8(what()); }
};

// The statement data module as the parser sees it.
class TMT940Owner
{
public:
    virtual ~TMT940Owner() = default;
    // One credited transfer, in file order. aKwota is always positive;
    // aIDWyciaguRachunekKontrahenta is the statement identifier cut to 180
    // characters. A failure raised here ends the reading.
    virtual void AddPrzelew(Currency aKwota, const QString &aRachunekKontrahenta,
                            const QString &aIDWyciaguRachunekKontrahenta, const QString &aOpis,
                            const QString &aNazwaKontrah, const QString &aNazwaSkrKontrah,
                            const QDate &aDataKsiegowania) = 0;
    // Whether the statement with this (180-character) identifier is stored.
    virtual bool Imported(const QString &aID) = 0;
};

// The identifier as KOD keeps it.
inline constexpr int MT940KodLength = 180;

// The bytes of a statement file as the parsers of 'fileType' read them, in
// UTF-8: a UTF-16 byte-order mark decodes UTF-16; valid UTF-8 (with or
// without its mark, the last character possibly cut off) stays UTF-8;
// anything else is read in the layout's code page: 852 for ING (type 4)
// without a mark, Windows-1250 otherwise. Every line end (CR LF, LF or a
// lone CR) becomes CR LF.
QByteArray MT940TextFromBytes(const QByteArray &bytes, int fileType);
// The same from a file; a file that cannot be read raises EInOutError.
QByteArray ReadMT940File(const QString &fileName, int fileType);

class TMT940ParseAbstract
{
public:
    virtual ~TMT940ParseAbstract() = default;

    // Reads the whole text (as MT940TextFromBytes gives it): the header
    // checks, Imported once, then every statement with its balances; only
    // then AddPrzelew for every credit, in file order. True when the text
    // was read to its end; refusals are raised as ExMT940 before anything
    // is handed over.
    virtual bool ParseFile(const QByteArray &sl, TMT940Owner *aOwner) = 0;
    virtual void AddPrzelew(Currency aKwota, const QString &aRachunekKontrahenta,
                            const QString &aIDWyciaguRachunekKontrahenta, const QString &aOpis,
                            const QString &aNazwaKontrah, const QString &aNazwaSkrKontrah,
                            const QDate &aDataKsiegowania);
    virtual bool Imported(const QString &aID);

    TMT940Owner *Owner() const { return m_owner; }

    // The whole identifier (CR LF removed), before the cut to 180.
    static QString StatementId(const QByteArray &text);

protected:
    // What a layout differs in.
    struct Layout
    {
        int creditMark;     // 1-based position of the C/D mark in the :61: value
        int yy, mm, dd;     // 1-based positions of the date's two-digit numbers
        int valueMonth;     // position of the value date's month, 0: none taken
        char separator;     // opens a subfield of :86:
        const char *title;  // subfield numbers, two digits each
        const char *name;
        const char *shortName;
        int textLimit;      // characters kept of the title and names, 0: all
        const char *bank;   // the layout as the bank choice names it
    };
    // The reading shared by the layouts.
    bool parse(const QByteArray &sl, TMT940Owner *aOwner, const Layout &layout);

private:
    TMT940Owner *m_owner = nullptr;
};

// File type 1 and any type not listed below.
class TMT940ParserBSpoldzielczy : public TMT940ParseAbstract
{
public:
    bool ParseFile(const QByteArray &sl, TMT940Owner *aOwner) override;
};

// File type 2.
class TMT940ParserBZWBK : public TMT940ParseAbstract
{
public:
    bool ParseFile(const QByteArray &sl, TMT940Owner *aOwner) override;
};

// File type 4.
class TMT940ParserING : public TMT940ParseAbstract
{
public:
    bool ParseFile(const QByteArray &sl, TMT940Owner *aOwner) override;
};

// The parser of a file type (2, 4, anything else the type 1 one).
std::unique_ptr<TMT940ParseAbstract> CreateMT940Parser(int fileType);

} // namespace vask::cash
