// A reader maker's library for the binding's test: the display takes its
// text, a key read gives the position plus '0' (ESC on a reader whose
// name starts with "E"), the memory read gives a marked record.

#include <cstring>

extern "C" {

static char g_text[64];
static unsigned g_line = 99;

long SCardWriteDisplay(unsigned long card, unsigned timeout, unsigned p1, unsigned line, const char *text,
                       unsigned length)
{
    static_cast<void>(card);
    static_cast<void>(timeout);
    static_cast<void>(p1);
    g_line = line;
    if (length >= sizeof g_text)
        length = sizeof g_text - 1;
    memcpy(g_text, text, length);
    g_text[length] = 0;
    return 0;
}

long SCardWriteDisplayNoCard(unsigned long context, const char *reader, unsigned p1, unsigned p2, const char *text,
                             unsigned length)
{
    static_cast<void>(context);
    static_cast<void>(reader);
    static_cast<void>(p1);
    static_cast<void>(p2);
    return SCardWriteDisplay(0, 0, 0, 7, text, length);
}

long SCardGetKey(unsigned long card, unsigned timeout, unsigned p1, unsigned position, unsigned p2,
                 unsigned char *key)
{
    static_cast<void>(card);
    static_cast<void>(timeout);
    static_cast<void>(p1);
    static_cast<void>(p2);
    *key = static_cast<unsigned char>('0' + position);
    return 0;
}

long SCardGetKeyWithoutCard(unsigned long context, const char *reader, unsigned timeout, unsigned p1,
                            unsigned position, unsigned p2, unsigned char *key)
{
    static_cast<void>(context);
    static_cast<void>(timeout);
    static_cast<void>(p1);
    static_cast<void>(p2);
    *key = reader && reader[0] == 'E' ? 27 : static_cast<unsigned char>('0' + position);
    return 0;
}

long SCard2WBPReadData(unsigned long card, unsigned length, unsigned char *data, unsigned offset)
{
    static const char record[] = "veloxb&c1234567890123456";
    static_cast<void>(card);
    if (offset + length > sizeof record - 1)
        return 1;
    memcpy(data, record + offset, length);
    return 0;
}

long SCard2WBPWriteData(unsigned long card, unsigned length, const unsigned char *data, unsigned offset)
{
    static_cast<void>(card);
    static_cast<void>(length);
    static_cast<void>(data);
    static_cast<void>(offset);
    return 0;
}

long SCard2WBPPresentPIN(unsigned long card, const unsigned char *pin, unsigned length)
{
    static_cast<void>(card);
    static_cast<void>(pin);
    static_cast<void>(length);
    return 0;
}

long SCard2WBPChangePIN(unsigned long card, const unsigned char *oldPin, const unsigned char *newPin, unsigned length)
{
    static_cast<void>(card);
    static_cast<void>(oldPin);
    static_cast<void>(newPin);
    static_cast<void>(length);
    return 0;
}

} // extern "C"
