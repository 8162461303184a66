#pragma once

#include <QString>

// Reversible enciphering of short stored secrets (the database password in
// "Setting.Inf", user passwords, workstation names) under a key that is a
// setting of the installation.
//
// This is obfuscation, not cryptography: it keeps a password from being
// read over a shoulder or grepped from a file, nothing more. The scheme:
// the UTF-8 bytes of the text are XORed with a stream derived from the key's
// UTF-8 bytes and the byte position, and the result is written as upper-case
// hexadecimal. So the same text and key always give the same result, and the
// result never holds a comma, a quote, an apostrophe or a line break.
class TextCipher
{
public:
    static QString encipher(const QString &text, const QString &key);
    // Returns the plain text; `ok` is false when `cipherText` is not a text
    // this cipher made (not hexadecimal, or not UTF-8 after deciphering).
    static QString decipher(const QString &cipherText, const QString &key, bool *ok = nullptr);
};
