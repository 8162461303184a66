/*
 * Turns text into hexadecimal and back by XOR with a stream made from key and position. Both
 * directions share applyStream(), because applying the same XOR twice restores the bytes.
 */
#include "platform/TextCipher.h"

#include <QByteArray>
#include <QStringDecoder>
#include <cctype>

namespace {
QByteArray applyStream(QByteArray data, const QString &key)
{
    const QByteArray k = key.toUtf8();
    // With an empty key a fixed stream still hides the text from a casual reader.
    const int n = k.isEmpty() ? 1 : int(k.size());
    for (int i = 0; i < data.size(); ++i) {
        const quint8 kb = k.isEmpty() ? quint8(0x5A) : quint8(k.at(i % n));
        // The sum is cut to eight bits. Key "A" (65) at position 0 gives 72, so "a" (97) becomes
        // 41, written "29".
        data[i] = char(quint8(data.at(i)) ^ quint8(kb + 31 * i + 7));
    }
    return data;
}
} // namespace

QString TextCipher::encipher(const QString &text, const QString &key)
{
    return QString::fromLatin1(applyStream(text.toUtf8(), key).toHex().toUpper());
}

QString TextCipher::decipher(const QString &cipherText, const QString &key, bool *ok)
{
    const QByteArray hex = cipherText.trimmed().toLatin1();
    bool good = hex.size() % 2 == 0;
    // Checked here because fromHex() skips invalid characters instead of failing.
    for (char c : hex) {
        if (!std::isxdigit(static_cast<unsigned char>(c)))
            good = false;
    }
    QString plain;
    if (good) {
        QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        plain = decoder(applyStream(QByteArray::fromHex(hex), key));
        good = !decoder.hasError();
    }
    if (ok)
        *ok = good;
    return good ? plain : QString();
}
