#include "ProgramReplacer.h"

#include "OsLogCategories.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QtDebug>

namespace {

// Enough of a program's start to find its format and machine (the PE header lies at an
// offset the DOS header names, within the first page in practice).
constexpr qint64 kHeadSize = 4096;
constexpr qint64 kChunk = 1 << 20;

QByteArray headOf(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.read(kHeadSize) : QByteArray();
}

} // namespace

ProgramReplacer::ProgramReplacer(const QString &folder, const QString &name, const QString &newName,
                                 ReleaseSignature::Kind kind)
    : m_folder(folder), m_name(name), m_newName(newName), m_kind(kind)
{
}

QString ProgramReplacer::programPath() const
{
    return m_folder + QLatin1Char('/') + m_name;
}

QString ProgramReplacer::newProgramPath() const
{
    return m_folder + QLatin1Char('/') + m_newName;
}

QString ProgramReplacer::previousPath() const
{
    return programPath() + QStringLiteral(".previous");
}

ProgramReplacer::Result ProgramReplacer::refuse(Result result, const QString &failure)
{
    m_failure = failure;
    return result;
}

// Copies the download into `staging` (a new file, the program's rights), checking the
// bytes as they pass: what is checked is what is written.
ProgramReplacer::Result ProgramReplacer::copyChecked(const QString &staging)
{
    QFile in(newProgramPath());
    if (!in.open(QIODevice::ReadOnly))
        return refuse(NoNewProgram, QStringLiteral("cannot read ") + m_newName + QStringLiteral(": ") + in.errorString());
    // A stale copy of an interrupted run goes first; the new one is created, never reused.
    QFile::remove(staging);
    QFile out(staging);
    if (!out.open(QIODevice::WriteOnly | QIODevice::NewOnly)
        || !out.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup
                               | QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther))
        return refuse(NotWritten, QStringLiteral("cannot write ") + staging + QStringLiteral(": ") + out.errorString());

    QCryptographicHash hash(QCryptographicHash::Sha256);
    QByteArray head;
    qint64 size = 0;
    for (;;) {
        const QByteArray chunk = in.read(kChunk);
        if (chunk.isEmpty())
            break;
        if (head.size() < kHeadSize)
            head += chunk.left(int(kHeadSize - head.size()));
        hash.addData(chunk);
        size += chunk.size();
        if (out.write(chunk) != chunk.size())
            return refuse(NotWritten, QStringLiteral("cannot write ") + staging + QStringLiteral(": ") + out.errorString());
    }
    if (in.error() != QFileDevice::NoError)
        return refuse(NoNewProgram, QStringLiteral("cannot read ") + m_newName + QStringLiteral(": ") + in.errorString());
    if (size == 0)
        return refuse(EmptyNewProgram, m_newName + QStringLiteral(" is empty"));
    const QByteArray platform = platformOf(head);
    if (platform.isEmpty() || platform != platformOf(headOf(QCoreApplication::applicationFilePath())))
        return refuse(NotAProgram, m_newName + QStringLiteral(" is not a program for this system"));
    const ReleaseSignature::Outcome outcome =
        ReleaseSignature::verify(m_kind, hash.result(), ReleaseSignature::readSignatureOf(newProgramPath()));
    if (outcome != ReleaseSignature::Verified)
        return refuse(NotVerified, ReleaseSignature::reason(outcome));
    if (!out.flush())
        return refuse(NotWritten, QStringLiteral("cannot write ") + staging + QStringLiteral(": ") + out.errorString());
    return Replaced;
}

ProgramReplacer::Result ProgramReplacer::run()
{
    const QString program = programPath();
    const QString previous = previousPath();
    const QString staging = program + QStringLiteral(".new");
    m_failure.clear();
    // A link would become the program, and the rights given to it would go to whatever
    // it points at.
    const QFileInfo download(newProgramPath());
    if (!download.isFile() || download.isSymLink())
        return refuse(NoNewProgram, m_newName + QStringLiteral(" not exists"));

    const Result checked = copyChecked(staging);
    if (checked != Replaced) {
        QFile::remove(staging);
        return checked;
    }

    m_hadOld = QFileInfo::exists(program);
    if (m_hadOld) {
        // A previous copy left by an interrupted run is stale once the program is back.
        if ((QFileInfo::exists(previous) && !QFile::remove(previous)) || !QFile::rename(program, previous)) {
            QFile::remove(staging);
            return refuse(OldNotMovable, QStringLiteral("cannot move ") + m_name + QStringLiteral(" aside"));
        }
    }
    if (!QFile::rename(staging, program)) {
        QFile::remove(staging);
        if (m_hadOld && !QFile::rename(previous, program)) {
            qCWarning(lcOs) << "old program could not be put back; it stays at" << previous;
            return refuse(RestoreFailed, QStringLiteral("cannot put ") + m_name + QStringLiteral(" in place"));
        }
        return refuse(RenameFailed, QStringLiteral("cannot put ") + m_name + QStringLiteral(" in place"));
    }
    // The download and its signature are used up; a file left behind would only be refused.
    if (!QFile::remove(newProgramPath()))
        qCWarning(lcOs) << "download left behind:" << newProgramPath();
    QFile::remove(ReleaseSignature::signaturePath(newProgramPath()));
    return Replaced;
}

bool ProgramReplacer::keepNew()
{
    if (!m_hadOld || QFile::remove(previousPath()))
        return true;
    qCWarning(lcOs) << "the earlier program is left behind:" << previousPath();
    return false;
}

bool ProgramReplacer::putPreviousBack()
{
    if (!m_hadOld)
        return false;
    const QString failed = programPath() + QStringLiteral(".failed");
    QFile::remove(failed);
    if (!QFile::rename(programPath(), failed) || !QFile::rename(previousPath(), programPath())) {
        qCWarning(lcOs) << "the earlier program could not be put back; it stays at" << previousPath();
        return false;
    }
    QFile::remove(failed);
    return true;
}
