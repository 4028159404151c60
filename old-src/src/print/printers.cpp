#include "print/printers.h"

#include "core/settings/regaccess.h"

#include <atomic>
#include <memory>

namespace vask {

namespace {

std::unique_ptr<TVaskPrinters> g_printers;
std::atomic<int> g_paperWidth{57};

QByteArray fromHex(const QString &text)
{
    QString digits = text;
    digits.remove(QLatin1Char(' '));
    return QByteArray::fromHex(digits.toLatin1());
}

} // namespace

bool IsFiskPrinterName(const QString &name)
{
    return name.startsWith(QLatin1String("FISK"), Qt::CaseInsensitive);
}

TPrinterSettingsIO RegAccessSettingsIO(TRegAccess &reg)
{
    TPrinterSettingsIO io;
    io.read = [&reg](const QString &path, const QString &ident, const QString &def) {
        return reg.ReadString(path, ident, def);
    };
    io.write = [&reg](const QString &path, const QString &ident, const QString &value) {
        reg.WriteString(path, ident, value);
    };
    return io;
}

QString TVaskPrinters::SlotSection(int slot)
{
    if (slot == kReport)
        return QStringLiteral("Drukarki\\RaportPrinter");
    if (slot == kSale)
        return QStringLiteral("Drukarki\\SalePrinter");
    return QStringLiteral("Drukarki\\%1\\SalePrinter").arg(slot - 1);
}

void TVaskPrinters::Load(const TPrinterSettingsIO &io)
{
    for (int slot = 0; slot < kSlots; ++slot) {
        const QString section = SlotSection(slot);
        auto read = [&](const char *ident, const QString &def) {
            return io.read(section, QString::fromLatin1(ident), def).trimmed();
        };
        TPrinterConfig c;
        c.Name = read("WinName", QString());
        c.Kind = read("Rodzaj", QStringLiteral("0")) == QLatin1String("1") ? TPrinterKind::Graphic : TPrinterKind::Text;
        if (IsFiskPrinterName(c.Name))
            c.Kind = TPrinterKind::Fiscal;
        const int page = read("StronaKodowa", QStringLiteral("3")).toInt();
        c.CodePage = quint8(page >= 1 && page <= 5 ? page : 3);
        c.PageLength = std::max(0, read("DlugoscStrony", QStringLiteral("0")).toInt());
        const QString ff = read("WysuwStrony", QStringLiteral("1")).toUpper();
        c.FormFeed = !(ff == QLatin1String("0") || ff == QLatin1String("NIE") || ff == QLatin1String("NO"));
        c.Init = fromHex(read("Init", QString()));
        c.Reset = fromHex(read("Reset", QString()));
        m_slots[size_t(slot)] = c;
    }
}

void TVaskPrinters::Save(const TPrinterSettingsIO &io) const
{
    for (int slot = 0; slot < kSlots; ++slot) {
        const TPrinterConfig &c = m_slots[size_t(slot)];
        const QString section = SlotSection(slot);
        io.write(section, QStringLiteral("WinName"), c.Name);
        io.write(section, QStringLiteral("Rodzaj"), c.Kind == TPrinterKind::Graphic ? QStringLiteral("1") : QStringLiteral("0"));
        io.write(section, QStringLiteral("StronaKodowa"), QString::number(c.CodePage));
        io.write(section, QStringLiteral("DlugoscStrony"), QString::number(c.PageLength));
        io.write(section, QStringLiteral("WysuwStrony"), c.FormFeed ? QStringLiteral("1") : QStringLiteral("0"));
        io.write(section, QStringLiteral("Init"), QString::fromLatin1(c.Init.toHex().toUpper()));
        io.write(section, QStringLiteral("Reset"), QString::fromLatin1(c.Reset.toHex().toUpper()));
    }
}

std::optional<TPrinterConfig> TVaskPrinters::ConfigOf(const QString &name) const
{
    if (name.trimmed().isEmpty())
        return std::nullopt;
    for (const TPrinterConfig &c : m_slots)
        if (c.Name == name)
            return c;
    if (IsFiskPrinterName(name)) {
        TPrinterConfig fisk;
        fisk.Name = name;
        fisk.Kind = TPrinterKind::Fiscal;
        return fisk;
    }
    return std::nullopt;
}

QStringList TVaskPrinters::NumberedNames() const
{
    QStringList names;
    for (int slot = 2; slot < kSlots; ++slot)
        names << m_slots[size_t(slot)].Name;
    return names;
}

std::optional<TPageFormat> TVaskPrinters::PageFormatOf(const QString &printerName) const
{
    const auto c = ConfigOf(printerName);
    if (!c)
        return std::nullopt;
    return TPageFormat{c->PageLength, c->FormFeed};
}

TVaskPrinters *VaskPrinters()
{
    return g_printers.get();
}

void InitPrinters(const TPrinterSettingsIO &io)
{
    // Loaded again in place (after the configuration dialog), so the
    // engine's pointer stays valid.
    if (!g_printers)
        g_printers = std::make_unique<TVaskPrinters>();
    g_printers->Load(io);
    SetPrinterSetup(g_printers.get());
}

} // namespace vask

namespace vask {

int SzerokoscPapieruNaFiskalnej()
{
    return g_paperWidth.load();
}

void SetSzerokoscPapieruNaFiskalnej(int width)
{
    g_paperWidth.store(width);
}

} // namespace vask
