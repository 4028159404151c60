#pragma once

// The registry of text templates: a unit that prints registers its template
// numbers with their template functions once, from a static registrar:
//
//   static quint16 RWTemp(quint16 id, const TPrintTempContext &c, TPrintSource *&s,
//                         TTextFileLines *&image, TTemplateTokens *&tokens)
//   {
//       s = new TRWSource(id, c.Printer);
//       LoadTemplateFiles(QStringLiteral("RW.IMA"), QStringLiteral("RW.TOK"), s, image, tokens);
//       return 0;
//   }
//   static const TPrintTempRegistrar rw(165, RWTemp);
//
// A unit with nothing but its registrar is left out of a static library's
// link unless something refers to it: link such a library whole.

#include <QString>
#include <QtGlobal>

#include <functional>

namespace vask {

class TTemplatePrinter;
class TPrintSource;
class TPrintDataSource;
class TTextFileLines;
class TTemplateTokens;

struct TPrintTempContext
{
    TTemplatePrinter *Printer = nullptr;
    void *Record = nullptr;             // the caller's parameter record
    TPrintDataSource *Data = nullptr;   // the data object given to WinPrint
};

// Hands back the source, the image and the tokens and answers 0; the engine
// owns whatever was handed back, also when the function raises.
using TPrintTempFunc = std::function<quint16(quint16 id, const TPrintTempContext &context, TPrintSource *&source,
                                             TTextFileLines *&image, TTemplateTokens *&tokens)>;

// The first function of an id wins; later ones are ignored.
void RegisterPrintTemp(quint16 id, TPrintTempFunc function);
// The lowest id above the built-in range (1..216) that nobody registered;
// 0 when none is left.
quint16 NewPrintTempID();
bool IsPrintTempRegistered(quint16 id);
// The registered function's answer; 1 with all three null for an unknown id.
quint16 CallPrintTempFunc(quint16 id, const TPrintTempContext &context, TPrintSource *&source,
                          TTextFileLines *&image, TTemplateTokens *&tokens);

struct TPrintTempRegistrar
{
    TPrintTempRegistrar(quint16 id, TPrintTempFunc function) { RegisterPrintTemp(id, std::move(function)); }
};

// The image PTPath + imageName and the tokens PTPath + tokenName bound to
// 'source', the names found without regard to case. File errors raise with
// " - " and the file name.
void LoadTemplateFiles(const QString &imageName, const QString &tokenName, TPrintSource *source,
                       TTextFileLines *&image, TTemplateTokens *&tokens);

} // namespace vask
