#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// Proof that a downloaded program comes from the publisher: an Ed25519 signature by one of
// the keys compiled into this build, over a message that names the kind of file and its
// SHA-256, so a signature for one kind cannot pass for another.
//
// The message is the text "OrvVPN release signature v1\n" + kind + "\n" + the file's SHA-256
// as lowercase hex + "\n". A signature travels as base64 of the signing key's 8-byte id (the
// first bytes of the SHA-256 of its 32-byte public key) followed by the 64 signature bytes;
// tools/sign_release.sh makes one. Beside a kept download it is stored as "<file>.sig".
//
// Builds made without pinned keys are development builds: they trust only the test keys
// generated into their build folder, and say so in the log.
class ReleaseSignature
{
public:
    enum Kind { Package, Client, ProtocolEngine };

    enum Outcome {
        Verified,
        Unsigned,       // no signature at all
        DoesNotVerify,  // malformed, or not a signature of this file and kind by the key it names
        KeyNotTrusted   // made by a key this build does not pin
    };

    static QString kindName(Kind kind);
    static QByteArray message(Kind kind, const QByteArray &sha256);
    // The reason texts a refusal reports: "unsigned", "signature does not verify", "key not trusted".
    static QString reason(Outcome outcome);

    // `signature` as it travels (base64, surrounding white space ignored).
    static Outcome verify(Kind kind, const QByteArray &sha256, const QByteArray &signature);

    // Where the accepted signature of `file` is kept.
    static QString signaturePath(const QString &file);
    // Reads the signature kept beside a file: at most a few hundred bytes, never through a
    // symbolic link. Empty when there is none.
    static QByteArray readSignatureOf(const QString &file);
    // Stores `signature` beside `file` (mode 0644, replacing an earlier one in one step).
    static bool writeSignatureOf(const QString &file, const QByteArray &signature, QString *error);

    // Short fingerprints of the pinned keys (16 hex digits each), in the order they were given.
    static QStringList pinnedFingerprints();
    static bool isDevelopmentBuild();
    // One line for the version output: the fingerprints, and whether they are test keys.
    static QString keysDescription();
};
