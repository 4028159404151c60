#pragma once

// Bank statements in MT940: the reading of the file and one parser per bank
// layout. The parsers store nothing; each credited transfer goes to the owner.
//
// The text is kept as Windows-1250 bytes (what the banks send): a file with a
// byte-order mark is decoded and encoded to 1250 once, so every layout works
// on the same bytes and the ING layout can change its 852 letters before
// anything is decoded (decoded as 1250 first, its ł and ś would be lost).

#include "core/util/currency.h"

#include <QByteArray>
#include <QDate>
#include <QString>

#include <memory>
#include <stdexcept>

namespace vask::cash {

// A malformed or already imported statement; what() is the Polish message
// shown to the user. Dates and amounts that are no numbers raise
// vask::EConvertError instead.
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

// The bytes of a statement file as the parsers read them: a UTF-8 or UTF-16
// byte-order mark decides the decoding (characters 1250 lacks become '?'),
// anything else is taken as Windows-1250; every line end (CR LF, LF or a
// lone CR) becomes CR LF.
QByteArray MT940TextFromBytes(const QByteArray &bytes);
// The same from a file; a file that cannot be read raises EInOutError.
QByteArray ReadMT940File(const QString &fileName);

class TMT940ParseAbstract
{
public:
    virtual ~TMT940ParseAbstract() = default;

    // Reads the whole text (CR LF line ends, as MT940TextFromBytes gives it):
    // the header checks, Imported once, then AddPrzelew for every credit.
    // True when the text was read to its end; failures are raised.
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
        bool convert852;    // the 852 letters of the texts to 1250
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
