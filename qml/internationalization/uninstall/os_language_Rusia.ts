<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru">
<context>
    <name>main</name>
    <message>
        <source>Are you leaving me?</source>
        <translation>Вы уверены, что хотите уйти?</translation>
    </message>
    <message>
        <source>Cruelly leave</source>
        <translation>Оставь безжалостно</translation>
    </message>
    <message>
        <source>Wrong point</source>
        <translation>Неправильная точка</translation>
    </message>
    <message>
        <source>Check that Orv is running!</source>
        <translation>Убедитесь, что Орв работает!</translation>
    </message>
    <message>
        <source>Uninstallation cannot continue!</source>
        <translation>Удаление не может быть продолжено！</translation>
    </message>
    <message>
        <source>Determine</source>
        <translation>Определить</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Отмена</translation>
    </message>
    <message>
        <source>I gotta go</source>
        <translation>мне пора</translation>
    </message>
    <message>
        <source>Without me, you have to take care of yourself...</source>
        <translation>Без меня тебе нужно заботиться о себе ...</translation>
    </message>
    <message>
        <source>Uninstalling...</source>
        <translation>Удаление ...</translation>
    </message>
    <message>
        <source>The line is unstable, always stuck.</source>
        <translation>Линия нестабильна, всегда застрял</translation>
    </message>
    <message>
        <source>The software often has problems and the functions cannot be used normally</source>
        <translation>У программного обеспечения есть проблемы</translation>
    </message>
    <message>
        <source>Other problems</source>
        <translation>Другие проблемы</translation>
    </message>
    <message>
        <source>Please enter your comments, let us provide you with a better experience...</source>
        <translation>Пожалуйста, введите ваши комментарии, давайте предоставить вам лучший опыт ...</translation>
    </message>
    <message>
        <source>Make Complaints</source>
        <translation>Жалобы</translation>
    </message>
    <message>
        <source>Uninstall is already running!</source>
        <translation>Удаление уже запущено!</translation>
    </message>
    <message>
        <source>Finish the uninstallation that is already open first.</source>
        <translation>Сначала завершите уже открытое удаление.</translation>
    </message>
    <message>
        <source>OrvVPN is not installed here!</source>
        <translation>OrvVPN здесь не установлен!</translation>
    </message>
    <message>
        <source>There is nothing to uninstall in %1.</source>
        <translation>В папке %1 нечего удалять.</translation>
    </message>
    <message>
        <source>This folder is kept!</source>
        <translation>Эта папка сохранена!</translation>
    </message>
    <message>
        <source>%1 is a system folder or a home folder and cannot be removed. Nothing has been removed.</source>
        <translation>%1 — системная или домашняя папка, её нельзя удалить. Ничего не удалено.</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Закрыть</translation>
    </message>
    <message>
        <source>Minimize</source>
        <translation>Свернуть</translation>
    </message>
    <message>
        <source>Skip</source>
        <translation>Пропустить</translation>
    </message>
    <message>
        <source>Sending...</source>
        <translation>Отправка...</translation>
    </message>
    <message>
        <source>The feedback could not be sent.</source>
        <translation>Не удалось отправить отзыв.</translation>
    </message>
    <message>
        <source>OrvVPN has been removed.</source>
        <translation>OrvVPN удалён.</translation>
    </message>
    <message>
        <source>Some files could not be removed.</source>
        <translation>Некоторые файлы не удалось удалить.</translation>
    </message>
    <message>
        <source>These were left behind:</source>
        <translation>Остались:</translation>
    </message>
    <message>
        <source>Thank you for your feedback.</source>
        <translation>Спасибо за отзыв.</translation>
    </message>
    <message>
        <source>Your comment will be lost. Close anyway?</source>
        <translation>Ваш комментарий будет потерян. Всё равно закрыть?</translation>
    </message>
    <message>
        <source>Keep writing</source>
        <translation>Продолжить</translation>
    </message>
    <message>
        <source>Why are you leaving?</source>
        <translation>Почему вы уходите?</translation>
    </message>
    <message>
        <source>Retry</source>
        <translation>Повторить</translation>
    </message>
    <message>
        <source>a mounted file system, left in place</source>
        <translation>смонтированная файловая система, оставлена на месте</translation>
    </message>
    <message>
        <source>not a folder that can be removed</source>
        <translation>эту папку нельзя удалить</translation>
    </message>
    <message>
        <source>a system folder</source>
        <translation>системная папка</translation>
    </message>
    <message>
        <source>a home folder</source>
        <translation>домашняя папка</translation>
    </message>
    <message>
        <source>a folder that holds a home folder</source>
        <translation>папка, содержащая домашнюю папку</translation>
    </message>
</context>
</TS>
