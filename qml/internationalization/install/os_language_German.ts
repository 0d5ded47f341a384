<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de">
<context>
    <name>main</name>
    <message>
        <source>Quick Install</source>
        <translation>Installation</translation>
    </message>
    <message>
        <source>Accept</source>
        <translation>Akzeptieren</translation>
    </message>
    <message>
        <source>Orv license agreement</source>
        <translation>Orv-Lizenzvereinbarung</translation>
    </message>
    <message>
        <source>Custom path &gt;</source>
        <translation>Benutzerdefinierter Pfad</translation>
    </message>
    <message>
        <source>Select Directory</source>
        <translation>Verzeichnis auswählen</translation>
    </message>
    <message>
        <source>Browse</source>
        <translation>Durchsuche</translation>
    </message>
    <message>
        <source>Start Up Automatically</source>
        <translation>Selbststart</translation>
    </message>
    <message>
        <source>Create Shortcut</source>
        <translation>Verknüpfung erstellen</translation>
    </message>
    <message>
        <source>Installing...</source>
        <translation>Installation...</translation>
    </message>
    <message>
        <source>One-click acceleration</source>
        <translation>Beschleunigung mit einem Klick</translation>
    </message>
    <message>
        <source>simple</source>
        <translation>einfach</translation>
    </message>
    <message>
        <source>easy to use</source>
        <translation>Einfach zu bedienen</translation>
    </message>
    <message>
        <source>stable</source>
        <translation>stabil</translation>
    </message>
    <message>
        <source>Smart cloud acceleration</source>
        <translation>Intelligente Cloud-Beschleunigung</translation>
    </message>
    <message>
        <source>Low latency</source>
        <translation>Geringe Wartezeit</translation>
    </message>
    <message>
        <source>no freeze</source>
        <translation>Nicht stecken</translation>
    </message>
    <message>
        <source>Multi-platform, fully compatible</source>
        <translation>Multi-Plattform, voll kompatibel</translation>
    </message>
    <message>
        <source>New generation acceleration engine adapt to multi-platform network</source>
        <translation>Beschleunigungs-Engine der neuen Generation passt sich an ein Netzwerk mit mehreren Plattformen an</translation>
    </message>
    <message>
        <source>Finish Installation</source>
        <translation>Die Installation ist abgeschlossen</translation>
    </message>
    <message>
        <source>Try It Now</source>
        <translation>Sofort verwenden</translation>
    </message>
    <message>
        <source>Installation Failed</source>
        <translation>Installation fehlgeschlagen</translation>
    </message>
    <message>
        <source>The files could not be copied to the installation folder.</source>
        <translation>Die Dateien konnten nicht in den Installationsordner kopiert werden.</translation>
    </message>
    <message>
        <source>Choose Another Folder</source>
        <translation>Anderen Ordner wählen</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>Please enter a full folder path for the installation.</source>
        <translation>Bitte geben Sie einen vollständigen Ordnerpfad für die Installation ein.</translation>
    </message>
    <message>
        <source>This folder cannot hold the installation: it is a system or home folder.</source>
        <translation>Dieser Ordner kann die Installation nicht aufnehmen: Er ist ein System- oder Benutzerordner.</translation>
    </message>
    <message>
        <source>Please choose a folder outside the folder this installer runs from.</source>
        <translation>Bitte wählen Sie einen Ordner außerhalb des Ordners, aus dem dieses Installationsprogramm läuft.</translation>
    </message>
    <message>
        <source>This folder is not empty and holds no earlier installation. Please choose an empty folder.</source>
        <translation>Dieser Ordner ist nicht leer und enthält keine frühere Installation. Bitte wählen Sie einen leeren Ordner.</translation>
    </message>
    <message>
        <source>The folder path may not contain = : % or control characters.</source>
        <translation>Der Ordnerpfad darf weder = : % noch Steuerzeichen enthalten.</translation>
    </message>
    <message>
        <source>This folder cannot be written to.</source>
        <translation>In diesen Ordner kann nicht geschrieben werden.</translation>
    </message>
    <message>
        <source>The menu and autostart entries cannot be written.</source>
        <translation>Die Menü- und Autostart-Einträge können nicht geschrieben werden.</translation>
    </message>
    <message>
        <source>Not enough free space: %1 needed, %2 available.</source>
        <translation>Nicht genügend freier Speicherplatz: %1 benötigt, %2 verfügbar.</translation>
    </message>
    <message>
        <source>Continue as administrator</source>
        <translation>Als Administrator fortfahren</translation>
    </message>
    <message>
        <source>Minimize</source>
        <translation>Minimieren</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>Sprache</translation>
    </message>
    <message>
        <source>Please accept the license agreement to install.</source>
        <translation>Bitte akzeptieren Sie die Lizenzvereinbarung, um zu installieren.</translation>
    </message>
    <message>
        <source>The installation is not finished yet. Stop it?</source>
        <translation>Die Installation ist noch nicht abgeschlossen. Abbrechen?</translation>
    </message>
    <message>
        <source>Stopping leaves the computer as it was before.</source>
        <translation>Beim Abbrechen bleibt der Computer, wie er vorher war.</translation>
    </message>
    <message>
        <source>Stopping...</source>
        <translation>Wird abgebrochen...</translation>
    </message>
    <message>
        <source>Keep installing</source>
        <translation>Weiter installieren</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>The run scripts and the installation record could not be written.</source>
        <translation>Die Startskripte und der Installationsdatensatz konnten nicht geschrieben werden.</translation>
    </message>
    <message>
        <source>The new installation could not be moved into place.</source>
        <translation>Die neue Installation konnte nicht an ihren Platz verschoben werden.</translation>
    </message>
    <message>
        <source>The installation is in place, but its menu and autostart entries could not all be made.</source>
        <translation>Die Installation ist vorhanden, aber nicht alle Menü- und Autostart-Einträge konnten angelegt werden.</translation>
    </message>
    <message>
        <source>Another account owns or can change this folder or a folder above it.</source>
        <translation>Dieser Ordner oder ein Ordner darüber gehört einem anderen Konto oder kann von ihm geändert werden.</translation>
    </message>
    <message>
        <source>Install cannot restart as administrator from this folder: %1</source>
        <translation>Install kann aus diesem Ordner nicht als Administrator neu starten: %1</translation>
    </message>
    <message>
        <source>%1 MB of %2 MB</source>
        <translation>%1 MB von %2 MB</translation>
    </message>
    <message>
        <source>Install is already running.</source>
        <translation>Die Installation läuft bereits.</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>%1 MB</source>
        <translation>%1 MB</translation>
    </message>
    <message>
        <source>The folder name is too long.</source>
        <translation>Der Ordnername ist zu lang.</translation>
    </message>
    <message>
        <source>This folder cannot hold the installation.</source>
        <translation>Dieser Ordner kann die Installation nicht aufnehmen.</translation>
    </message>
    <message>
        <source>Another Install or Uninstall is working on this folder.</source>
        <translation>Eine andere Installation oder Deinstallation arbeitet gerade an diesem Ordner.</translation>
    </message>
    <message>
        <source>Time left: %1</source>
        <translation>Verbleibend: %1</translation>
    </message>
    <message>
        <source>Details</source>
        <translation>Details</translation>
    </message>
    <message>
        <source>Installed in %1</source>
        <translation>Installiert in %1</translation>
    </message>
</context>
</TS>
