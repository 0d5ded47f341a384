#pragma once

#include <QStringList>

// What Install's first frame shows, including the hidden path panel: decoded while the
// entry goes through its other start-up steps.
inline QStringList installFirstScreenPictures()
{
    return {
        QStringLiteral("image/bg.png"),           QStringLiteral("image/logoNew.png"),
        QStringLiteral("image/main_close.png"),   QStringLiteral("image/mini.png"),
        QStringLiteral("image/logo.png"),         QStringLiteral("image/dropDown.png"),
        QStringLiteral("image/checkBoxHigh.png"), QStringLiteral("image/rightBg.png"),
        QStringLiteral("image/lineEditBg.png"),
    };
}
