<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>main</name>
    <message>
        <source>Quick Install</source>
        <translation>Quick Install</translation>
    </message>
    <message>
        <source>Accept</source>
        <translation>Accept</translation>
    </message>
    <message>
        <source>Orv license agreement</source>
        <translation>Orv license agreement</translation>
    </message>
    <message>
        <source>Custom path &gt;</source>
        <translation>Custom path</translation>
    </message>
    <message>
        <source>Select Directory</source>
        <translation>Select Directory</translation>
    </message>
    <message>
        <source>Browse</source>
        <translation>Browse</translation>
    </message>
    <message>
        <source>Start Up Automatically</source>
        <translation>Start Up Automatically</translation>
    </message>
    <message>
        <source>Create Shortcut</source>
        <translation>Create Shortcut</translation>
    </message>
    <message>
        <source>Installing...</source>
        <translation>Being installed...</translation>
    </message>
    <message>
        <source>One-click acceleration</source>
        <translation>One-click acceleration</translation>
    </message>
    <message>
        <source>simple</source>
        <translation>simple</translation>
    </message>
    <message>
        <source>easy to use</source>
        <translation>easy to use</translation>
    </message>
    <message>
        <source>stable</source>
        <translation>stable</translation>
    </message>
    <message>
        <source>Smart cloud acceleration</source>
        <translation>Smart cloud acceleration</translation>
    </message>
    <message>
        <source>Low latency</source>
        <translation>Low latency</translation>
    </message>
    <message>
        <source>no freeze</source>
        <translation>no freeze</translation>
    </message>
    <message>
        <source>Multi-platform, fully compatible</source>
        <translation>Multi-platform use</translation>
    </message>
    <message>
        <source>New generation acceleration engine adapt to multi-platform network</source>
        <translation>New generation acceleration engine adapt to multi-platform network</translation>
    </message>
    <message>
        <source>Finish Installation</source>
        <translation>Installation Complete</translation>
    </message>
    <message>
        <source>Try It Now</source>
        <translation>Experience Now</translation>
    </message>
    <message>
        <source>Installation Failed</source>
        <translation>Installation Failed</translation>
    </message>
    <message>
        <source>The files could not be copied to the installation folder.</source>
        <translation>The files could not be copied to the installation folder.</translation>
    </message>
    <message>
        <source>Choose Another Folder</source>
        <translation>Choose Another Folder</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Please enter a full folder path for the installation.</source>
        <translation>Please enter a full folder path for the installation.</translation>
    </message>
    <message>
        <source>This folder cannot hold the installation: it is a system or home folder.</source>
        <translation>This folder cannot hold the installation: it is a system or home folder.</translation>
    </message>
    <message>
        <source>Please choose a folder outside the folder this installer runs from.</source>
        <translation>Please choose a folder outside the folder this installer runs from.</translation>
    </message>
    <message>
        <source>This folder is not empty and holds no earlier installation. Please choose an empty folder.</source>
        <translation>This folder is not empty and holds no earlier installation. Please choose an empty folder.</translation>
    </message>
    <message>
        <source>The folder path may not contain = : % or control characters.</source>
        <translation>The folder path may not contain = : % or control characters.</translation>
    </message>
    <message>
        <source>This folder cannot be written to.</source>
        <translation>This folder cannot be written to.</translation>
    </message>
    <message>
        <source>The menu and autostart entries cannot be written.</source>
        <translation>The menu and autostart entries cannot be written.</translation>
    </message>
    <message>
        <source>Not enough free space: %1 needed, %2 available.</source>
        <translation>Not enough free space: %1 needed, %2 available.</translation>
    </message>
    <message>
        <source>Continue as administrator</source>
        <translation>Continue as administrator</translation>
    </message>
    <message>
        <source>Minimize</source>
        <translation>Minimize</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>Language</translation>
    </message>
    <message>
        <source>Please accept the license agreement to install.</source>
        <translation>Please accept the license agreement to install.</translation>
    </message>
    <message>
        <source>The installation is not finished yet. Stop it?</source>
        <translation>The installation is not finished yet. Stop it?</translation>
    </message>
    <message>
        <source>Stopping leaves the computer as it was before.</source>
        <translation>Stopping leaves the computer as it was before.</translation>
    </message>
    <message>
        <source>Stopping...</source>
        <translation>Stopping...</translation>
    </message>
    <message>
        <source>Keep installing</source>
        <translation>Keep installing</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Stop</translation>
    </message>
    <message>
        <source>The run scripts and the installation record could not be written.</source>
        <translation>The run scripts and the installation record could not be written.</translation>
    </message>
    <message>
        <source>The new installation could not be moved into place.</source>
        <translation>The new installation could not be moved into place.</translation>
    </message>
    <message>
        <source>The installation is in place, but its menu and autostart entries could not all be made.</source>
        <translation>The installation is in place, but its menu and autostart entries could not all be made.</translation>
    </message>
    <message>
        <source>Another account owns or can change this folder or a folder above it.</source>
        <translation>Another account owns or can change this folder or a folder above it.</translation>
    </message>
    <message>
        <source>Install cannot restart as administrator from this folder: %1</source>
        <translation>Install cannot restart as administrator from this folder: %1</translation>
    </message>
    <message>
        <source>%1 MB of %2 MB</source>
        <translation>%1 MB of %2 MB</translation>
    </message>
    <message>
        <source>Install is already running.</source>
        <translation>Install is already running.</translation>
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
        <translation>The folder name is too long.</translation>
    </message>
    <message>
        <source>This folder cannot hold the installation.</source>
        <translation>This folder cannot hold the installation.</translation>
    </message>
    <message>
        <source>Another Install or Uninstall is working on this folder.</source>
        <translation>Another Install or Uninstall is working on this folder.</translation>
    </message>
    <message>
        <source>Time left: %1</source>
        <translation>Time left: %1</translation>
    </message>
    <message>
        <source>Details</source>
        <translation>Details</translation>
    </message>
    <message>
        <source>Installed in %1</source>
        <translation>Installed in %1</translation>
    </message>
</context>
</TS>
