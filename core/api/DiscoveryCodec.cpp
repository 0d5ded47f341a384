/*
 * Encode base64s the text and XORs it with a repeated 32-character hex MD5 mask of the salts and
 * key. It then appends Y masked by X and X masked by the key's first 13 bytes, and base64s the
 * whole. Decode splits off the last 26 bytes, recovers X from the key and Y from X, and rebuilds
 * the mask.
 */
#include "DiscoveryCodec.h"

#include <QCryptographicHash>
#include <QRandomGenerator>

namespace {

// Value of a base64 character, -1 outside the standard alphabet.
int base64Value(char c)
{
    if (c >= 'A' && c <= 'Z')
        return c - 'A';
    if (c >= 'a' && c <= 'z')
        return c - 'a' + 26;
    if (c >= '0' && c <= '9')
        return c - '0' + 52;
    if (c == '+')
        return 62;
    if (c == '/')
        return 63;
    return -1;
}

} // namespace

QByteArray DiscoveryCodec::decodeBase64Prefix(const QByteArray &text)
{
    QByteArray out;
    out.reserve(text.size() * 3 / 4);
    quint32 bits = 0;
    int count = 0;
    // Each character adds 6 bits; every fourth completes 24 bits, written out as 3 bytes.
    for (char c : text) {
        const int v = base64Value(c);
        if (v < 0)
            break;
        bits = (bits << 6) | quint32(v);
        if (++count == 4) {
            out += char(bits >> 16);
            out += char(bits >> 8);
            out += char(bits);
            bits = 0;
            count = 0;
        }
    }
    // E.g. "TWE" leaves bits 79236: >>10 gives 77 ('M') and >>2 keeps the low byte 97 ('a'). A
    // single leftover character yields nothing.
    if (count == 2) {
        out += char(bits >> 4);
    } else if (count == 3) {
        out += char(bits >> 10);
        out += char(bits >> 2);
    }
    return out;
}

QByteArray DiscoveryCodec::xorBytes(const QByteArray &data, const QByteArray &mask, bool repeatMask)
{
    QByteArray out(data);
    if (mask.isEmpty())
        return out;
    for (int i = 0; i < out.size(); ++i) {
        // Without repetition only the first mask.size() bytes change and the rest are copied; an
        // empty mask leaves the data unchanged.
        if (!repeatMask && i >= mask.size())
            break;
        out[i] = char(out[i] ^ mask[i % mask.size()]);
    }
    return out;
}

// D: hex MD5 of Y, X and the whole key. The salts pass through UTF-8 text first, as the
// published files were made from ASCII salts; this keeps the same bytes for them.
QByteArray DiscoveryCodec::payloadMask(const QByteArray &x, const QByteArray &y, const QByteArray &key)
{
    const QByteArray joined = QString::fromUtf8(y + x + key).toUtf8();
    return QCryptographicHash::hash(joined, QCryptographicHash::Md5).toHex();
}

QString DiscoveryCodec::decode(const QByteArray &fileText, const QByteArray &key)
{
    const QByteArray t = decodeBase64Prefix(fileText);
    // Less than 26 bytes cannot hold both salts. E.g. 40 bytes give payload bytes 0–13, masked Y
    // bytes 14–26 and masked X bytes 27–39.
    if (t.size() < 2 * kSaltLength)
        return QString();
    const int n = t.size();
    const QByteArray p = t.left(n - 2 * kSaltLength);
    const QByteArray b = t.mid(n - 2 * kSaltLength, kSaltLength);
    const QByteArray a = t.right(kSaltLength);

    const QByteArray x = xorBytes(a, key.left(kSaltLength), false);
    const QByteArray y = xorBytes(b, x, false);
    const QByteArray q = xorBytes(p, payloadMask(x, y, key), true);
    // The unmasked payload is base64 too, decoded with the same prefix rule.
    return QString::fromUtf8(decodeBase64Prefix(q));
}

QByteArray DiscoveryCodec::encode(const QString &base, const QByteArray &key, const QByteArray &saltX,
                                  const QByteArray &saltY)
{
    const QByteArray x = saltX.left(kSaltLength);
    const QByteArray y = saltY.left(kSaltLength);
    const QByteArray p = xorBytes(base.toUtf8().toBase64(), payloadMask(x, y, key), true);
    const QByteArray b = xorBytes(y, x, false);
    const QByteArray a = xorBytes(x, key.left(kSaltLength), false);
    return (p + b + a).toBase64();
}

QByteArray DiscoveryCodec::randomSalt()
{
    static const char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    QByteArray salt(kSaltLength, '\0');
    for (char &c : salt)
        c = alphabet[QRandomGenerator::global()->bounded(int(sizeof(alphabet) - 1))];
    return salt;
}
