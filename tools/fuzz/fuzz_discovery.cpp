// libFuzzer target for the discovery file decoder ("cookie.txt").
// Every input is decoded as a downloaded file. An input of at least 26 bytes also gives two
// salts (its first 26 bytes, turned into ASCII) and a base (the rest): the file published for
// that base must decode to it again.

#include "AppConfig.h"
#include "DiscoveryCodec.h"
#include "FuzzSupport.h"
#include "VoHttpManager.h"

namespace {

QByteArray asciiSalt(const uint8_t *data)
{
    static const char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    QByteArray salt(DiscoveryCodec::kSaltLength, '\0');
    for (int i = 0; i < salt.size(); ++i)
        salt[i] = alphabet[data[i] % (sizeof(alphabet) - 1)];
    return salt;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    fuzz::startApplication(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    VoHttpManager::decodeDomainText(fuzz::bytes(data, size));

    constexpr size_t saltBytes = 2 * DiscoveryCodec::kSaltLength;
    if (size < saltBytes)
        return 0;
    const QByteArray key = AppConfig::instance().value(AppConfig::SignKey).toUtf8();
    // A base is text: it ends at a NUL byte, as the decoder's text does.
    QString base = fuzz::text(data + saltBytes, size - saltBytes);
    const int nul = base.indexOf(QChar(0));
    if (nul >= 0)
        base.truncate(nul);
    const QByteArray file = DiscoveryCodec::encode(base, key, asciiSalt(data),
                                                   asciiSalt(data + DiscoveryCodec::kSaltLength));
    if (DiscoveryCodec::decode(file, key) != base)
        fuzz::fail("a published base does not decode to itself");
    // A file is fetched as bytes and may arrive with a line break at its end.
    if (DiscoveryCodec::decode(file + "\r\n", key) != base)
        fuzz::fail("a line break after the file changes the base");
    return 0;
}
