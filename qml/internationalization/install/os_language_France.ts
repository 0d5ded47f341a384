<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr">
<context>
    <name>main</name>
    <message>
        <source>Quick Install</source>
        <translation>Installation rapide</translation>
    </message>
    <message>
        <source>Accept</source>
        <translation>J'accepte</translation>
    </message>
    <message>
        <source>Orv license agreement</source>
        <translation>Accord de licence Orv</translation>
    </message>
    <message>
        <source>Custom path &gt;</source>
        <translation>Chemin personnalisé</translation>
    </message>
    <message>
        <source>Select Directory</source>
        <translation>Sélectionner le répertoire</translation>
    </message>
    <message>
        <source>Browse</source>
        <translation>Parcourir</translation>
    </message>
    <message>
        <source>Start Up Automatically</source>
        <translation>Démarrer automatiquement</translation>
    </message>
    <message>
        <source>Create Shortcut</source>
        <translation>Créer un raccourci</translation>
    </message>
    <message>
        <source>Installing...</source>
        <translation>Installation ...</translation>
    </message>
    <message>
        <source>One-click acceleration</source>
        <translation>Accélération en un clic</translation>
    </message>
    <message>
        <source>simple</source>
        <translation>Facile</translation>
    </message>
    <message>
        <source>easy to use</source>
        <translation>facile à utiliser</translation>
    </message>
    <message>
        <source>stable</source>
        <translation>stable</translation>
    </message>
    <message>
        <source>Smart cloud acceleration</source>
        <translation>Accélération intelligente du nuage</translation>
    </message>
    <message>
        <source>Low latency</source>
        <translation>Faible latence</translation>
    </message>
    <message>
        <source>no freeze</source>
        <translation>pas de gel</translation>
    </message>
    <message>
        <source>Multi-platform, fully compatible</source>
        <translation>Multi-plate-forme, entièrement compatible</translation>
    </message>
    <message>
        <source>New generation acceleration engine adapt to multi-platform network</source>
        <translation>Nouveau moteur d'accélération de génération s'adapte au réseau multi-plateformes</translation>
    </message>
    <message>
        <source>Finish Installation</source>
        <translation>Terminer l'installation</translation>
    </message>
    <message>
        <source>Try It Now</source>
        <translation>Essayez-le maintenant</translation>
    </message>
    <message>
        <source>Installation Failed</source>
        <translation>Échec de l'installation</translation>
    </message>
    <message>
        <source>The files could not be copied to the installation folder.</source>
        <translation>Les fichiers n'ont pas pu être copiés dans le dossier d'installation.</translation>
    </message>
    <message>
        <source>Choose Another Folder</source>
        <translation>Choisir un autre dossier</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Fermer</translation>
    </message>
    <message>
        <source>Please enter a full folder path for the installation.</source>
        <translation>Veuillez saisir le chemin complet du dossier d'installation.</translation>
    </message>
    <message>
        <source>This folder cannot hold the installation: it is a system or home folder.</source>
        <translation>Ce dossier ne peut pas accueillir l'installation : c'est un dossier système ou personnel.</translation>
    </message>
    <message>
        <source>Please choose a folder outside the folder this installer runs from.</source>
        <translation>Veuillez choisir un dossier en dehors de celui d'où s'exécute ce programme d'installation.</translation>
    </message>
    <message>
        <source>This folder is not empty and holds no earlier installation. Please choose an empty folder.</source>
        <translation>Ce dossier n'est pas vide et ne contient aucune installation précédente. Veuillez choisir un dossier vide.</translation>
    </message>
    <message>
        <source>The folder path may not contain = : % or control characters.</source>
        <translation>Le chemin du dossier ne peut pas contenir = : % ni de caractères de contrôle.</translation>
    </message>
    <message>
        <source>This folder cannot be written to.</source>
        <translation>Impossible d'écrire dans ce dossier.</translation>
    </message>
    <message>
        <source>The menu and autostart entries cannot be written.</source>
        <translation>Impossible d'écrire les entrées de menu et de démarrage automatique.</translation>
    </message>
    <message>
        <source>Not enough free space: %1 needed, %2 available.</source>
        <translation>Espace libre insuffisant : %1 nécessaires, %2 disponibles.</translation>
    </message>
    <message>
        <source>Continue as administrator</source>
        <translation>Continuer en tant qu'administrateur</translation>
    </message>
    <message>
        <source>Minimize</source>
        <translation>Réduire</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>Langue</translation>
    </message>
    <message>
        <source>Please accept the license agreement to install.</source>
        <translation>Veuillez accepter l'accord de licence pour installer.</translation>
    </message>
    <message>
        <source>The installation is not finished yet. Stop it?</source>
        <translation>L'installation n'est pas encore terminée. L'arrêter ?</translation>
    </message>
    <message>
        <source>Stopping leaves the computer as it was before.</source>
        <translation>L'arrêt laisse l'ordinateur tel qu'il était avant.</translation>
    </message>
    <message>
        <source>Stopping...</source>
        <translation>Arrêt en cours...</translation>
    </message>
    <message>
        <source>Keep installing</source>
        <translation>Continuer l'installation</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Arrêter</translation>
    </message>
    <message>
        <source>The run scripts and the installation record could not be written.</source>
        <translation>Les scripts de lancement et l'enregistrement d'installation n'ont pas pu être écrits.</translation>
    </message>
    <message>
        <source>The new installation could not be moved into place.</source>
        <translation>La nouvelle installation n'a pas pu être mise en place.</translation>
    </message>
    <message>
        <source>The installation is in place, but its menu and autostart entries could not all be made.</source>
        <translation>L'installation est en place, mais les entrées de menu et de démarrage automatique n'ont pas toutes pu être créées.</translation>
    </message>
    <message>
        <source>Another account owns or can change this folder or a folder above it.</source>
        <translation>Ce dossier ou un dossier parent appartient à un autre compte ou peut être modifié par lui.</translation>
    </message>
    <message>
        <source>Install cannot restart as administrator from this folder: %1</source>
        <translation>L'installateur ne peut pas redémarrer en tant qu'administrateur depuis ce dossier : %1</translation>
    </message>
    <message>
        <source>%1 MB of %2 MB</source>
        <translation>%1 Mo sur %2 Mo</translation>
    </message>
    <message>
        <source>Install is already running.</source>
        <translation>L'installation est déjà en cours.</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>%1 MB</source>
        <translation>%1 Mo</translation>
    </message>
    <message>
        <source>The folder name is too long.</source>
        <translation>Le nom du dossier est trop long.</translation>
    </message>
    <message>
        <source>This folder cannot hold the installation.</source>
        <translation>Ce dossier ne peut pas accueillir l&apos;installation.</translation>
    </message>
    <message>
        <source>Another Install or Uninstall is working on this folder.</source>
        <translation>Une autre installation ou désinstallation travaille sur ce dossier.</translation>
    </message>
    <message>
        <source>Time left: %1</source>
        <translation>Temps restant : %1</translation>
    </message>
    <message>
        <source>Details</source>
        <translation>Détails</translation>
    </message>
    <message>
        <source>Installed in %1</source>
        <translation>Installé dans %1</translation>
    </message>
</context>
</TS>
