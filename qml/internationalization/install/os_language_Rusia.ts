<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru">
<context>
    <name>main</name>
    <message>
        <source>Quick Install</source>
        <translation>Ключ установки</translation>
    </message>
    <message>
        <source>Accept</source>
        <translation>принимать</translation>
    </message>
    <message>
        <source>Orv license agreement</source>
        <translation>Орв Лицензионное Соглашение</translation>
    </message>
    <message>
        <source>Custom path &gt;</source>
        <translation>Пользовательский путь</translation>
    </message>
    <message>
        <source>Select Directory</source>
        <translation>Выберите каталог</translation>
    </message>
    <message>
        <source>Browse</source>
        <translation>Просмотр</translation>
    </message>
    <message>
        <source>Start Up Automatically</source>
        <translation>Self-старт</translation>
    </message>
    <message>
        <source>Create Shortcut</source>
        <translation>Создать ярлык</translation>
    </message>
    <message>
        <source>Installing...</source>
        <translation>установка ...</translation>
    </message>
    <message>
        <source>One-click acceleration</source>
        <translation>Ускорение в один клик</translation>
    </message>
    <message>
        <source>simple</source>
        <translation>просто</translation>
    </message>
    <message>
        <source>easy to use</source>
        <translation>Легко использовать</translation>
    </message>
    <message>
        <source>stable</source>
        <translation>стабильный</translation>
    </message>
    <message>
        <source>Smart cloud acceleration</source>
        <translation>Интеллектуальное ускорение облака</translation>
    </message>
    <message>
        <source>Low latency</source>
        <translation>Низкая задержка</translation>
    </message>
    <message>
        <source>no freeze</source>
        <translation>Не застрял</translation>
    </message>
    <message>
        <source>Multi-platform, fully compatible</source>
        <translation>Multi-платформа, полностью совместима</translation>
    </message>
    <message>
        <source>New generation acceleration engine adapt to multi-platform network</source>
        <translation>Двигатель ускорения нового поколения адаптирован к многоплатформенной сети</translation>
    </message>
    <message>
        <source>Finish Installation</source>
        <translation>Установка завершена</translation>
    </message>
    <message>
        <source>Try It Now</source>
        <translation>использование</translation>
    </message>
    <message>
        <source>Installation Failed</source>
        <translation>Установка не удалась</translation>
    </message>
    <message>
        <source>The files could not be copied to the installation folder.</source>
        <translation>Не удалось скопировать файлы в папку установки.</translation>
    </message>
    <message>
        <source>Choose Another Folder</source>
        <translation>Выбрать другую папку</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Закрыть</translation>
    </message>
    <message>
        <source>Please enter a full folder path for the installation.</source>
        <translation>Введите полный путь к папке установки.</translation>
    </message>
    <message>
        <source>This folder cannot hold the installation: it is a system or home folder.</source>
        <translation>Эта папка не подходит для установки: это системная или домашняя папка.</translation>
    </message>
    <message>
        <source>Please choose a folder outside the folder this installer runs from.</source>
        <translation>Выберите папку вне папки, из которой запущен установщик.</translation>
    </message>
    <message>
        <source>This folder is not empty and holds no earlier installation. Please choose an empty folder.</source>
        <translation>Эта папка не пуста и не содержит прежней установки. Выберите пустую папку.</translation>
    </message>
    <message>
        <source>The folder path may not contain = : % or control characters.</source>
        <translation>Путь к папке не может содержать = : % или управляющие символы.</translation>
    </message>
    <message>
        <source>This folder cannot be written to.</source>
        <translation>В эту папку нельзя записывать.</translation>
    </message>
    <message>
        <source>The menu and autostart entries cannot be written.</source>
        <translation>Не удаётся записать пункты меню и автозапуска.</translation>
    </message>
    <message>
        <source>Not enough free space: %1 needed, %2 available.</source>
        <translation>Недостаточно места: нужно %1, доступно %2.</translation>
    </message>
    <message>
        <source>Continue as administrator</source>
        <translation>Продолжить от имени администратора</translation>
    </message>
    <message>
        <source>Minimize</source>
        <translation>Свернуть</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>Язык</translation>
    </message>
    <message>
        <source>Please accept the license agreement to install.</source>
        <translation>Чтобы установить, примите лицензионное соглашение.</translation>
    </message>
    <message>
        <source>The installation is not finished yet. Stop it?</source>
        <translation>Установка ещё не завершена. Остановить её?</translation>
    </message>
    <message>
        <source>Stopping leaves the computer as it was before.</source>
        <translation>После остановки компьютер останется в прежнем состоянии.</translation>
    </message>
    <message>
        <source>Stopping...</source>
        <translation>Остановка...</translation>
    </message>
    <message>
        <source>Keep installing</source>
        <translation>Продолжить установку</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Остановить</translation>
    </message>
    <message>
        <source>The run scripts and the installation record could not be written.</source>
        <translation>Не удалось записать сценарии запуска и запись об установке.</translation>
    </message>
    <message>
        <source>The new installation could not be moved into place.</source>
        <translation>Не удалось переместить новую установку на её место.</translation>
    </message>
    <message>
        <source>The installation is in place, but its menu and autostart entries could not all be made.</source>
        <translation>Установка выполнена, но не все пункты меню и автозапуска удалось создать.</translation>
    </message>
    <message>
        <source>Another account owns or can change this folder or a folder above it.</source>
        <translation>Эта папка или папка над ней принадлежит другой учётной записи или может быть ею изменена.</translation>
    </message>
    <message>
        <source>Install cannot restart as administrator from this folder: %1</source>
        <translation>Установщик не может перезапуститься от имени администратора из этой папки: %1</translation>
    </message>
    <message>
        <source>%1 MB of %2 MB</source>
        <translation>%1 МБ из %2 МБ</translation>
    </message>
    <message>
        <source>Install is already running.</source>
        <translation>Установка уже запущена.</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>ОК</translation>
    </message>
    <message>
        <source>%1 MB</source>
        <translation>%1 МБ</translation>
    </message>
    <message>
        <source>The folder name is too long.</source>
        <translation>Слишком длинное имя папки.</translation>
    </message>
    <message>
        <source>This folder cannot hold the installation.</source>
        <translation>Эта папка не подходит для установки.</translation>
    </message>
    <message>
        <source>Another Install or Uninstall is working on this folder.</source>
        <translation>С этой папкой уже работает другая установка или удаление.</translation>
    </message>
    <message>
        <source>Time left: %1</source>
        <translation>Осталось: %1</translation>
    </message>
    <message>
        <source>Details</source>
        <translation>Подробности</translation>
    </message>
    <message>
        <source>Installed in %1</source>
        <translation>Установлено в %1</translation>
    </message>
</context>
</TS>
