#include "Redaction.h"

#include "SecretMatcher.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QMutex>
#include <QMutexLocker>

#include <algorithm>
#include <memory>

namespace Redaction {

namespace {

bool isSpace(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\r') || c == QLatin1Char('\n');
}

bool isLineEnd(QChar c)
{
    return c == QLatin1Char('\r') || c == QLatin1Char('\n');
}

bool needsEscape(const QString &secret)
{
    return std::any_of(secret.begin(), secret.end(), [](QChar c) {
        return c == QLatin1Char('"') || c == QLatin1Char('\\') || c.unicode() < 0x20;
    });
}

// The secret as it appears between the quotes of a JSON string.
QString jsonEscaped(const QString &secret)
{
    const QByteArray array = QJsonDocument(QJsonArray{secret}).toJson(QJsonDocument::Compact);
    return QString::fromUtf8(array.mid(2, array.size() - 4));
}

bool escapedQuoteAt(const QString &text, int at)
{
    return at + 1 < text.size() && text.at(at) == QLatin1Char('\\') && text.at(at + 1) == QLatin1Char('"');
}

// Key names longer than this are no secret key, so decoding one stays cheap.
constexpr int kMaxEscapedKey = 96;

// The JSON string quoted at `quote` decoded, with its closing quote's index in `close`;
// a null string when it does not close within kMaxEscapedKey characters.
QString decodedStringAt(const QString &text, int quote, int *close)
{
    QString out;
    const int n = qMin(text.size(), quote + 1 + kMaxEscapedKey);
    for (int at = quote + 1; at < n; ++at) {
        const QChar c = text.at(at);
        if (c == QLatin1Char('"')) {
            *close = at;
            return out.isNull() ? QStringLiteral("") : out;
        }
        if (c != QLatin1Char('\\')) {
            out.append(c);
            continue;
        }
        if (++at >= n)
            break;
        const QChar e = text.at(at);
        if (e == QLatin1Char('u')) {
            bool ok = false;
            const ushort code = text.midRef(at + 1, 4).toUShort(&ok, 16);
            if (!ok || at + 4 >= n)
                return QString();
            out.append(QChar(code));
            at += 4;
        } else {
            static const QString from = QStringLiteral("bfnrt");
            static const QString to = QStringLiteral("\b\f\n\r\t");
            const int i = from.indexOf(e);
            out.append(i >= 0 ? to.at(i) : e);
        }
    }
    return QString();
}

// The index of the closing quote of a key of `keys` quoted at `quote`, or -1. With
// `escaped` the key's quotes are written \" (text that was quoted once more, as a
// message stream writes a string).
int quotedKeyAt(const QString &text, int quote, const QStringList &keys, bool escaped)
{
    for (const QString &key : keys) {
        const int close = quote + 1 + key.size();
        const bool closed = escaped ? escapedQuoteAt(text, close)
                                    : close < text.size() && text.at(close) == QLatin1Char('"');
        if (closed && text.midRef(quote + 1, key.size()) == key)
            return escaped ? close + 1 : close;
    }
    // A key name written with escapes ("user\u0050assword") names the same member.
    if (!escaped) {
        int close = -1;
        const QString name = decodedStringAt(text, quote, &close);
        if (close > quote + 1 && text.midRef(quote + 1, close - quote - 1).contains(QLatin1Char('\\'))
            && keys.contains(name))
            return close;
    }
    return -1;
}

// Where a string value that a line break cut at `lineEnd` really ends: at the next quote
// when a separator (or the end) follows it, so the value went on across the break; else
// at the break.
int continuedValueEnd(const QString &text, int lineEnd)
{
    const int n = text.size();
    int at = lineEnd;
    while (at < n && text.at(at) != QLatin1Char('"'))
        at += text.at(at) == QLatin1Char('\\') ? 2 : 1;
    if (at >= n)
        return lineEnd;
    int next = at + 1;
    while (next < n && (text.at(next) == QLatin1Char(' ') || text.at(next) == QLatin1Char('\t')))
        ++next;
    if (next >= n || text.at(next) == QLatin1Char(',') || text.at(next) == QLatin1Char('}')
        || text.at(next) == QLatin1Char(']') || isLineEnd(text.at(next)))
        return at;
    return lineEnd;
}

// The end of a string value quoted once more, starting at `at` behind its opening \":
// its closing \", or the line's end. A backslash of the value itself reads \\ and
// escapes the value's next character, itself written \" or \\ when it is a quote or a
// backslash.
int escapedValueEnd(const QString &text, int at)
{
    const int n = text.size();
    while (at < n && !isLineEnd(text.at(at)) && !escapedQuoteAt(text, at)) {
        if (text.at(at) == QLatin1Char('\\') && at + 1 < n && text.at(at + 1) == QLatin1Char('\\')) {
            at += 2;
            at += escapedQuoteAt(text, at) || text.midRef(at, 2) == QLatin1String("\\\\") ? 2 : 1;
        } else {
            ++at;
        }
    }
    return qMin(at, n);
}

bool isLiteral(const QStringRef &value)
{
    return value == QLatin1String("null") || value == QLatin1String("true") || value == QLatin1String("false");
}

} // namespace

QString mask(const QString &secret)
{
    return secret.isEmpty() ? QString() : maskText();
}

const QStringList &secretKeys()
{
    static const QStringList keys{QStringLiteral("userPassword"), QStringLiteral("session"),
                                  QStringLiteral("_session"),     QStringLiteral("radius_pass"),
                                  QStringLiteral("password"),     QStringLiteral("passwd")};
    return keys;
}

QString scrub(const QString &text, const QStringList &secrets)
{
    QStringList patterns;
    for (const QString &secret : secrets) {
        if (secret.isEmpty())
            continue;
        patterns << secret;
        if (needsEscape(secret))
            patterns << jsonEscaped(secret);
    }
    if (patterns.isEmpty())
        return text;
    patterns.removeDuplicates();
    return SecretMatcher(patterns).replaceAll(text, maskText());
}

QString maskSecretValues(const QString &text, const QStringList &keys)
{
    const int n = text.size();
    QString out;
    int copied = 0;
    int quote = text.indexOf(QLatin1Char('"'));
    while (quote >= 0) {
        const bool escaped = quote > 0 && text.at(quote - 1) == QLatin1Char('\\');
        const int keyClose = quotedKeyAt(text, quote, keys, escaped);
        if (keyClose < 0) {
            quote = text.indexOf(QLatin1Char('"'), quote + 1);
            continue;
        }
        int at = keyClose + 1;
        while (at < n && isSpace(text.at(at)))
            ++at;
        if (at >= n || text.at(at) != QLatin1Char(':')) {
            quote = keyClose;
            continue;
        }
        ++at;
        while (at < n && isSpace(text.at(at)))
            ++at;
        if (at >= n)
            break;

        int begin = at;
        int end = at;
        int resume = at;
        if (escaped && escapedQuoteAt(text, at)) {
            begin = at + 2;
            end = escapedValueEnd(text, begin);
            resume = escapedQuoteAt(text, end) ? end + 2 : end;
        } else if (text.at(at) == QLatin1Char('"')) {
            begin = end = at + 1;
            while (end < n && text.at(end) != QLatin1Char('"') && !isLineEnd(text.at(end)))
                end += text.at(end) == QLatin1Char('\\') ? 2 : 1;
            end = qMin(end, n);
            if (end < n && isLineEnd(text.at(end)))
                end = continuedValueEnd(text, end);
            resume = end < n && text.at(end) == QLatin1Char('"') ? end + 1 : end;
        } else if (text.at(at) != QLatin1Char('{') && text.at(at) != QLatin1Char('[')) {
            while (end < n && !isLineEnd(text.at(end)) && text.at(end) != QLatin1Char(',')
                   && text.at(end) != QLatin1Char('}') && text.at(end) != QLatin1Char(']'))
                ++end;
            resume = end;
            while (end > begin && isSpace(text.at(end - 1)))
                --end;
            if (isLiteral(text.midRef(begin, end - begin)))
                end = begin;
        }
        if (end > begin) {
            out.append(text.midRef(copied, begin - copied));
            out.append(maskText());
            copied = end;
        }
        quote = text.indexOf(QLatin1Char('"'), resume);
    }
    if (copied == 0)
        return text;
    out.append(text.midRef(copied));
    return out;
}

namespace {

struct KnownSecrets {
    QMutex mutex;
    QStringList values;
    std::shared_ptr<const SecretMatcher> matcher;
};

KnownSecrets &knownSecrets()
{
    static KnownSecrets known;
    return known;
}

} // namespace

void rememberSecrets(const QStringList &values)
{
    KnownSecrets &known = knownSecrets();
    QMutexLocker locker(&known.mutex);
    bool added = false;
    for (const QString &value : values) {
        if (value.isEmpty() || known.values.contains(value))
            continue;
        known.values << value;
        // Also as a JSON string shows it, and as a message stream shows that once more.
        if (needsEscape(value))
            known.values << jsonEscaped(value) << jsonEscaped(jsonEscaped(value));
        added = true;
    }
    if (added)
        known.matcher = std::make_shared<const SecretMatcher>(known.values);
}

namespace {

// `text` with %XX sequences decoded (as UTF-8) and "+" read as a space.
QString percentDecoded(const QString &text)
{
    if (!text.contains(QLatin1Char('%')) && !text.contains(QLatin1Char('+')))
        return text;
    QByteArray bytes = text.toUtf8();
    bytes.replace('+', ' ');
    return QString::fromUtf8(QByteArray::fromPercentEncoding(bytes));
}

// `text` with the escapes a JSON string may hold (\" \\ \/ \b \f \n \r \t \uXXXX) undone,
// wherever they stand.
QString jsonUnescaped(const QString &text)
{
    if (!text.contains(QLatin1Char('\\')))
        return text;
    static const QString from = QStringLiteral("bfnrt");
    static const QString to = QStringLiteral("\b\f\n\r\t");
    QString out;
    out.reserve(text.size());
    const int n = text.size();
    for (int at = 0; at < n; ++at) {
        const QChar c = text.at(at);
        if (c != QLatin1Char('\\') || at + 1 >= n) {
            out.append(c);
            continue;
        }
        const QChar e = text.at(at + 1);
        bool ok = false;
        const ushort code = e == QLatin1Char('u') ? text.midRef(at + 2, 4).toUShort(&ok, 16) : 0;
        if (ok && at + 5 < n) {
            out.append(QChar(code));
            at += 5;
        } else if (from.contains(e)) {
            out.append(to.at(from.indexOf(e)));
            ++at;
        } else if (e == QLatin1Char('"') || e == QLatin1Char('\\') || e == QLatin1Char('/')) {
            out.append(e);
            ++at;
        } else {
            out.append(c);
        }
    }
    return out;
}

} // namespace

QString maskForLog(const QString &text)
{
    std::shared_ptr<const SecretMatcher> matcher;
    {
        KnownSecrets &known = knownSecrets();
        QMutexLocker locker(&known.mutex);
        matcher = known.matcher;
    }
    const QString masked = maskSecretValues(text);
    return matcher ? matcher->replaceAll(masked, maskText()) : masked;
}

} // namespace Redaction

namespace Redaction {

QString maskReplyText(const QString &text)
{
    const QString masked = maskForLog(text);
    // Encodings may be stacked (a JSON string holding a URL-encoded form); a few rounds
    // undo what a server plausibly sends.
    QString view = masked;
    for (int round = 0; round < 3; ++round) {
        const QString next = jsonUnescaped(percentDecoded(view));
        if (next == view)
            break;
        view = next;
    }
    if (view == masked)
        return masked;
    const QString maskedView = maskForLog(view);
    return maskedView == view ? masked : maskedView;
}

} // namespace Redaction
