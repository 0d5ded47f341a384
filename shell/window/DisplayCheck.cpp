/*
 * Builds the one-line notice shown when no display is available.
 */
#include "DisplayCheck.h"

namespace DisplayCheck {

QString notice(const QString &switches)
{
    return QStringLiteral("no display: run with ") + switches;
}

} // namespace DisplayCheck
