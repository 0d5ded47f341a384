<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>main</name>
    <message>
        <source>Are you leaving me?</source>
        <translation>Are you leaving me?</translation>
    </message>
    <message>
        <source>Cruelly leave</source>
        <translation>Cruelly Leave</translation>
    </message>
    <message>
        <source>Wrong point</source>
        <translation>Wrong point</translation>
    </message>
    <message>
        <source>Check that Orv is running!</source>
        <translation>Check that Orv is running!</translation>
    </message>
    <message>
        <source>Uninstallation cannot continue!</source>
        <translation>Uninstallation cannot continue！</translation>
    </message>
    <message>
        <source>Determine</source>
        <translation>Determine</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>I gotta go</source>
        <translation>I gotta go</translation>
    </message>
    <message>
        <source>Without me, you have to take care of yourself...</source>
        <translation>Without me, you have to take care of yourself...</translation>
    </message>
    <message>
        <source>Uninstalling...</source>
        <translation>Uninstalling...</translation>
    </message>
    <message>
        <source>The line is unstable, always stuck.</source>
        <translation>The line is unstable, always stuck</translation>
    </message>
    <message>
        <source>The software often has problems and the functions cannot be used normally</source>
        <translation>The software often has problems and the functions cannot be used normally</translation>
    </message>
    <message>
        <source>Other problems</source>
        <translation>Other problems</translation>
    </message>
    <message>
        <source>Please enter your comments, let us provide you with a better experience...</source>
        <translation>Please enter your comments, let us provide you with a better experience...</translation>
    </message>
    <message>
        <source>Make Complaints</source>
        <translation>Make Complaints</translation>
    </message>
    <message>
        <source>Uninstall is already running!</source>
        <translation>Uninstall is already running!</translation>
    </message>
    <message>
        <source>Finish the uninstallation that is already open first.</source>
        <translation>Finish the uninstallation that is already open first.</translation>
    </message>
    <message>
        <source>OrvVPN is not installed here!</source>
        <translation>OrvVPN is not installed here!</translation>
    </message>
    <message>
        <source>There is nothing to uninstall in %1.</source>
        <translation>There is nothing to uninstall in %1.</translation>
    </message>
    <message>
        <source>This folder is kept!</source>
        <translation>This folder is kept!</translation>
    </message>
    <message>
        <source>%1 is a system folder or a home folder and cannot be removed. Nothing has been removed.</source>
        <translation>%1 is a system folder or a home folder and cannot be removed. Nothing has been removed.</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Minimize</source>
        <translation>Minimize</translation>
    </message>
    <message>
        <source>Skip</source>
        <translation>Skip</translation>
    </message>
    <message>
        <source>Sending...</source>
        <translation>Sending...</translation>
    </message>
    <message>
        <source>The feedback could not be sent.</source>
        <translation>The feedback could not be sent.</translation>
    </message>
    <message>
        <source>OrvVPN has been removed.</source>
        <translation>OrvVPN has been removed.</translation>
    </message>
    <message>
        <source>Some files could not be removed.</source>
        <translation>Some files could not be removed.</translation>
    </message>
    <message>
        <source>These were left behind:</source>
        <translation>These were left behind:</translation>
    </message>
    <message>
        <source>Thank you for your feedback.</source>
        <translation>Thank you for your feedback.</translation>
    </message>
    <message>
        <source>Your comment will be lost. Close anyway?</source>
        <translation>Your comment will be lost. Close anyway?</translation>
    </message>
    <message>
        <source>Keep writing</source>
        <translation>Keep writing</translation>
    </message>
    <message>
        <source>Why are you leaving?</source>
        <translation>Why are you leaving?</translation>
    </message>
    <message>
        <source>Retry</source>
        <translation>Retry</translation>
    </message>
    <message>
        <source>a mounted file system, left in place</source>
        <translation>a mounted file system, left in place</translation>
    </message>
    <message>
        <source>not a folder that can be removed</source>
        <translation>not a folder that can be removed</translation>
    </message>
    <message>
        <source>a system folder</source>
        <translation>a system folder</translation>
    </message>
    <message>
        <source>a home folder</source>
        <translation>a home folder</translation>
    </message>
    <message>
        <source>a folder that holds a home folder</source>
        <translation>a folder that holds a home folder</translation>
    </message>
</context>
</TS>
