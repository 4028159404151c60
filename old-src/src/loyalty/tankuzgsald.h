#pragma once

// The data source of template 128, the self-service terminal's card-batch
// reconciliation and cash-collection printout: given a batch it composes the
// report's lines itself, given ready lines it prints them under the
// caller's headings. The caller's TPSTankUzgSalda is copied, never changed.

#include "devices/forecourt/terminal/tankraporty.h"
#include "print/printsource.h"

#include <QStringList>

namespace vask {
class TTextFileLines;
class TTemplateTokens;
struct TPrintTempContext;
} // namespace vask

namespace vask::loyalty {

class TPSTankUzgSaldaSource : public TPrintSource
{
public:
    using TPrintSource::TPrintSource;

    bool SetParams(void *record) override;
    void Close() override;
    void GetField(TFieldToken &token) override;
    bool SkipBlock(const TBlockToken &token) override;
    bool NextBlockRecord(const TBlockToken &token) override;

    const forecourt::TPSTankUzgSalda &Dane() const { return m_dane; }

private:
    bool wszystkieLinie() const { return m_linia >= m_dane.Wydruk.size(); }

    forecourt::TPSTankUzgSalda m_dane;
    int m_linia = 0;
};

// The copy of the caller's record, with the card batch's heading and lines
// composed when the record carries its positions (whose query it opens).
bool PrzygotujWydrukUzgSald(const forecourt::TPSTankUzgSalda &wejscie, forecourt::TPSTankUzgSalda &wynik);

quint16 UtworzWydrukUzgSald(quint16 id, const TPrintTempContext &context, TPrintSource *&source,
                            TTextFileLines *&image, TTemplateTokens *&tokens);
// Registers template 128 (once; later calls change nothing).
void RejestrujWydrukUzgSald();

} // namespace vask::loyalty
