#pragma once

#include <QByteArray>
#include <QString>

// The text of the published "cookie.txt": the API base, enciphered with two random
// 13-byte salts and the shared 16-character key, in base64. Decoding is what the
// programs do at start; encoding is what publishing a new base takes.
class DiscoveryCodec
{
public:
    static constexpr int kSaltLength = 13;

    // The API base held by `fileText`; empty when the text is too short or not ours.
    static QString decode(const QByteArray &fileText, const QByteArray &key);

    // The file text for `base`. `saltX` and `saltY` must be 13 ASCII bytes each.
    static QByteArray encode(const QString &base, const QByteArray &key, const QByteArray &saltX,
                             const QByteArray &saltY);

    // 13 random letters and digits.
    static QByteArray randomSalt();

    // Base64 that stops at the first "=" or at any byte outside the alphabet (a line
    // break included); a final group of 2 or 3 characters still yields 1 or 2 bytes.
    static QByteArray decodeBase64Prefix(const QByteArray &text);

private:
    static QByteArray xorBytes(const QByteArray &data, const QByteArray &mask, bool repeatMask);
    static QByteArray payloadMask(const QByteArray &x, const QByteArray &y, const QByteArray &key);
};
