/*
 * Checks Ed25519 signatures of downloads against public keys compiled in through ORV_PINNED_KEYS,
 * a comma-separated list of base64 keys that is parsed once into raw keys and their 8-byte ids.
 * verify trims and base64-decodes a signature and splits off the key id. It then finds the pinned
 * key with that id and has OpenSSL check the remaining 64 bytes over message(), which binds the
 * kind name to the file's SHA-256 in hex. readSignatureOf and writeSignatureOf keep an accepted
 * signature in a ".sig" file beside the download, and pinnedFingerprints and keysDescription
 * report the pinned keys' ids.
 */
#include "ReleaseSignature.h"

#include "BaseLogCategories.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QtDebug>

#include <openssl/evp.h>

#include <memory>

#ifndef ORV_PINNED_KEYS
#error "ORV_PINNED_KEYS must name the pinned public keys (core/CMakeLists.txt)"
#endif

namespace {

// A decoded signature is exactly kKeyIdSize + kSignatureSize = 72 bytes, which base64 writes as 96
// characters.
constexpr int kPublicKeySize = 32;
constexpr int kKeyIdSize = 8;
constexpr int kSignatureSize = 64;
// A signature file is one base64 line of 96 characters; anything much larger is not one.
constexpr qint64 kSignatureFileLimit = 512;

// A pinned key with its id computed up front, so verify only compares ids.
struct PinnedKey {
    QByteArray raw;
    QByteArray id;
};

// The id a signature names its key by. pinnedFingerprints shows the same 8 bytes as 16 hex digits.
QByteArray keyId(const QByteArray &raw)
{
    return QCryptographicHash::hash(raw, QCryptographicHash::Sha256).left(kKeyIdSize);
}

const QList<PinnedKey> &pinnedKeys()
{
    // Built once, on first use, as a function-local static. An entry that does not decode to 32
    // bytes is logged and skipped, and the other keys stay usable.
    static const QList<PinnedKey> keys = [] {
        QList<PinnedKey> list;
        for (const QByteArray &text : QByteArray(ORV_PINNED_KEYS).split(',')) {
            const QByteArray raw = QByteArray::fromBase64(text.trimmed());
            if (raw.size() != kPublicKeySize) {
                qCCritical(lcBase) << "a pinned update key is not a 32-byte Ed25519 key:" << text;
                continue;
            }
            list.append({raw, keyId(raw)});
        }
        // The warning is written once, when the list is first built.
        if (ORV_DEVELOPMENT_KEYS) {
            qCWarning(lcBase).noquote()
                << "development build: updates are accepted only when signed by the test keys"
                << QStringList(ReleaseSignature::pinnedFingerprints()).join(QStringLiteral(", "));
        }
        return list;
    }();
    return keys;
}

// Deleters that let unique_ptr free the OpenSSL objects on every return path below.
struct PkeyFree {
    void operator()(EVP_PKEY *key) const { EVP_PKEY_free(key); }
};
struct MdCtxFree {
    void operator()(EVP_MD_CTX *ctx) const { EVP_MD_CTX_free(ctx); }
};

// False on any OpenSSL failure (key creation, context allocation, init) as well as on a wrong
// signature. The digest is null and the message is passed whole to the one-shot EVP_DigestVerify,
// as Ed25519 requires.
bool ed25519Verifies(const QByteArray &publicKey, const QByteArray &signature, const QByteArray &message)
{
    std::unique_ptr<EVP_PKEY, PkeyFree> key(EVP_PKEY_new_raw_public_key(
        EVP_PKEY_ED25519, nullptr, reinterpret_cast<const unsigned char *>(publicKey.constData()),
        size_t(publicKey.size())));
    std::unique_ptr<EVP_MD_CTX, MdCtxFree> ctx(EVP_MD_CTX_new());
    if (!key || !ctx || EVP_DigestVerifyInit(ctx.get(), nullptr, nullptr, nullptr, key.get()) != 1)
        return false;
    return EVP_DigestVerify(ctx.get(), reinterpret_cast<const unsigned char *>(signature.constData()),
                            size_t(signature.size()),
                            reinterpret_cast<const unsigned char *>(message.constData()),
                            size_t(message.size())) == 1;
}

} // namespace

// The name is part of the signed message, so renaming a kind makes every existing signature for it
// fail. Empty for a value outside the enum.
QString ReleaseSignature::kindName(Kind kind)
{
    switch (kind) {
    case Package:
        return QStringLiteral("package");
    case Client:
        return QStringLiteral("client");
    case ProtocolEngine:
        return QStringLiteral("protocol-engine");
    }
    return QString();
}

// For Client, the message is the fixed first line, then "client\n", then the 64 lowercase hex
// digits of the hash and "\n".
QByteArray ReleaseSignature::message(Kind kind, const QByteArray &sha256)
{
    return QByteArrayLiteral("OrvVPN release signature v1\n") + kindName(kind).toLatin1() + '\n'
        + sha256.toHex() + '\n';
}

QString ReleaseSignature::reason(Outcome outcome)
{
    switch (outcome) {
    case Verified:
        return QStringLiteral("verified");
    case Unsigned:
        return QStringLiteral("unsigned");
    case DoesNotVerify:
        return QStringLiteral("signature does not verify");
    case KeyNotTrusted:
        return QStringLiteral("key not trusted");
    }
    return QString();
}

ReleaseSignature::Outcome ReleaseSignature::verify(Kind kind, const QByteArray &sha256, const QByteArray &signature)
{
    // A signature that is empty or only white space counts as Unsigned, not as a failed check.
    const QByteArray text = signature.trimmed();
    if (text.isEmpty())
        return Unsigned;
    // Any invalid base64 character aborts decoding. A wrong decoded length, or a hash that is not
    // 32 bytes, gives DoesNotVerify without trying any key.
    const auto decoded = QByteArray::fromBase64Encoding(text, QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded || decoded.decoded.size() != kKeyIdSize + kSignatureSize || sha256.size() != 32)
        return DoesNotVerify;
    const QByteArray id = decoded.decoded.left(kKeyIdSize);
    // The first pinned key with a matching id decides the outcome. When no id matches, the result
    // is KeyNotTrusted, whether or not the signature bytes would verify.
    for (const PinnedKey &key : pinnedKeys()) {
        if (key.id != id)
            continue;
        return ed25519Verifies(key.raw, decoded.decoded.mid(kKeyIdSize), message(kind, sha256)) ? Verified
                                                                                               : DoesNotVerify;
    }
    return KeyNotTrusted;
}

QString ReleaseSignature::signaturePath(const QString &file)
{
    return file + QStringLiteral(".sig");
}

// Refuses symbolic links, non-regular files and anything over 512 bytes. It still reads at most
// the limit, in case the file grew after the check. Every failure gives an empty result, which
// verify reports as Unsigned.
QByteArray ReleaseSignature::readSignatureOf(const QString &file)
{
    const QString path = signaturePath(file);
    const QFileInfo info(path);
    if (info.isSymLink() || !info.isFile() || info.size() > kSignatureFileLimit)
        return QByteArray();
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return QByteArray();
    return f.read(kSignatureFileLimit).trimmed();
}

bool ReleaseSignature::writeSignatureOf(const QString &file, const QByteArray &signature, QString *error)
{
    // QSaveFile writes a temporary file and commit replaces the target in one step. If any earlier
    // step fails, commit is never reached and the old signature stays. The write must return the
    // trimmed length plus the newline.
    QSaveFile f(signaturePath(file));
    const bool written = f.open(QIODevice::WriteOnly)
        && f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther)
        && f.write(signature.trimmed() + '\n') == signature.trimmed().size() + 1 && f.commit();
    // The reason is stored only when the caller passed a pointer.
    if (!written && error)
        *error = QStringLiteral("cannot write ") + f.fileName() + QStringLiteral(": ") + f.errorString();
    return written;
}

QStringList ReleaseSignature::pinnedFingerprints()
{
    QStringList prints;
    // Parses the macro itself instead of calling pinnedKeys(), because pinnedKeys' initialiser
    // calls this function for its warning.
    for (const QByteArray &text : QByteArray(ORV_PINNED_KEYS).split(',')) {
        const QByteArray raw = QByteArray::fromBase64(text.trimmed());
        if (raw.size() == kPublicKeySize)
            prints << QString::fromLatin1(keyId(raw).toHex());
    }
    return prints;
}

bool ReleaseSignature::isDevelopmentBuild()
{
    return ORV_DEVELOPMENT_KEYS;
}

QString ReleaseSignature::keysDescription()
{
    // The line is "update keys " (with the test-key wording in development builds), followed by
    // the fingerprints joined by ", ".
    return (isDevelopmentBuild() ? QStringLiteral("development build, test update keys ")
                                 : QStringLiteral("update keys "))
        + pinnedFingerprints().join(QStringLiteral(", "));
}
