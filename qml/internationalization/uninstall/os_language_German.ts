<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de">
<context>
    <name>main</name>
    <message>
        <source>Are you leaving me?</source>
        <translation>Bist du sicher zu gehen?</translation>
    </message>
    <message>
        <source>Cruelly leave</source>
        <translation>Geh weg</translation>
    </message>
    <message>
        <source>Wrong point</source>
        <translation>Falscher Punkt</translation>
    </message>
    <message>
        <source>Check that Orv is running!</source>
        <translation>Überprüfen Sie, ob Orv läuft!</translation>
    </message>
    <message>
        <source>Uninstallation cannot continue!</source>
        <translation>Die Deinstallation kann nicht weitergehen!</translation>
    </message>
    <message>
        <source>Determine</source>
        <translation>Bestimmen</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Stornieren</translation>
    </message>
    <message>
        <source>I gotta go</source>
        <translation>Ich sollte gehen</translation>
    </message>
    <message>
        <source>Without me, you have to take care of yourself...</source>
        <translation>Ohne mich musst du auf dich selbst aufpassen ...</translation>
    </message>
    <message>
        <source>Uninstalling...</source>
        <translation>Deinstallation ...</translation>
    </message>
    <message>
        <source>The line is unstable, always stuck.</source>
        <translation>Die Linie ist instabil, immer stecken</translation>
    </message>
    <message>
        <source>The software often has problems and the functions cannot be used normally</source>
        <translation>Es liegt ein Problem mit der Software vor und kann nicht verwendet werden</translation>
    </message>
    <message>
        <source>Other problems</source>
        <translation>Andere probleme</translation>
    </message>
    <message>
        <source>Please enter your comments, let us provide you with a better experience...</source>
        <translation>Bitte geben Sie Ihre Kommentare, lassen Sie bieten eine bessere Erfahrung ...</translation>
    </message>
    <message>
        <source>Make Complaints</source>
        <translation>Beschwerden machen</translation>
    </message>
    <message>
        <source>Uninstall is already running!</source>
        <translation>Die Deinstallation läuft bereits!</translation>
    </message>
    <message>
        <source>Finish the uninstallation that is already open first.</source>
        <translation>Schließen Sie zuerst die bereits geöffnete Deinstallation ab.</translation>
    </message>
    <message>
        <source>OrvVPN is not installed here!</source>
        <translation>OrvVPN ist hier nicht installiert!</translation>
    </message>
    <message>
        <source>There is nothing to uninstall in %1.</source>
        <translation>In %1 gibt es nichts zu deinstallieren.</translation>
    </message>
    <message>
        <source>This folder is kept!</source>
        <translation>Dieser Ordner bleibt erhalten!</translation>
    </message>
    <message>
        <source>%1 is a system folder or a home folder and cannot be removed. Nothing has been removed.</source>
        <translation>%1 ist ein Systemordner oder ein Benutzerordner und kann nicht entfernt werden. Es wurde nichts entfernt.</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>Minimize</source>
        <translation>Minimieren</translation>
    </message>
    <message>
        <source>Skip</source>
        <translation>Überspringen</translation>
    </message>
    <message>
        <source>Sending...</source>
        <translation>Wird gesendet...</translation>
    </message>
    <message>
        <source>The feedback could not be sent.</source>
        <translation>Das Feedback konnte nicht gesendet werden.</translation>
    </message>
    <message>
        <source>OrvVPN has been removed.</source>
        <translation>OrvVPN wurde entfernt.</translation>
    </message>
    <message>
        <source>Some files could not be removed.</source>
        <translation>Einige Dateien konnten nicht entfernt werden.</translation>
    </message>
    <message>
        <source>These were left behind:</source>
        <translation>Zurückgeblieben:</translation>
    </message>
    <message>
        <source>Thank you for your feedback.</source>
        <translation>Vielen Dank für Ihr Feedback.</translation>
    </message>
    <message>
        <source>Your comment will be lost. Close anyway?</source>
        <translation>Ihr Kommentar geht verloren. Trotzdem schließen?</translation>
    </message>
    <message>
        <source>Keep writing</source>
        <translation>Weiterschreiben</translation>
    </message>
    <message>
        <source>Why are you leaving?</source>
        <translation>Warum gehen Sie?</translation>
    </message>
    <message>
        <source>Retry</source>
        <translation>Erneut versuchen</translation>
    </message>
    <message>
        <source>a mounted file system, left in place</source>
        <translation>ein eingehängtes Dateisystem, an Ort und Stelle belassen</translation>
    </message>
    <message>
        <source>not a folder that can be removed</source>
        <translation>kein Ordner, der entfernt werden kann</translation>
    </message>
    <message>
        <source>a system folder</source>
        <translation>ein Systemordner</translation>
    </message>
    <message>
        <source>a home folder</source>
        <translation>ein Benutzerordner</translation>
    </message>
    <message>
        <source>a folder that holds a home folder</source>
        <translation>ein Ordner, der einen Benutzerordner enthält</translation>
    </message>
</context>
</TS>
