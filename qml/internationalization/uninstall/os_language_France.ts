<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr">
<context>
    <name>main</name>
    <message>
        <source>Are you leaving me?</source>
        <translation>Tu me quittes?</translation>
    </message>
    <message>
        <source>Cruelly leave</source>
        <translation>Laisser cruellement partir</translation>
    </message>
    <message>
        <source>Wrong point</source>
        <translation>Mauvais point</translation>
    </message>
    <message>
        <source>Check that Orv is running!</source>
        <translation>Vérifiez que Orv fonctionne!</translation>
    </message>
    <message>
        <source>Uninstallation cannot continue!</source>
        <translation>La désinstallation ne peut pas continuer!</translation>
    </message>
    <message>
        <source>Determine</source>
        <translation>Déterminer</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>I gotta go</source>
        <translation>je dois partir</translation>
    </message>
    <message>
        <source>Without me, you have to take care of yourself...</source>
        <translation>Sans moi, tu dois prendre soin de toi ...</translation>
    </message>
    <message>
        <source>Uninstalling...</source>
        <translation>Désinstallation ...</translation>
    </message>
    <message>
        <source>The line is unstable, always stuck.</source>
        <translation>La ligne est instable, toujours bloquée.</translation>
    </message>
    <message>
        <source>The software often has problems and the functions cannot be used normally</source>
        <translation>Le logiciel a souvent des problèmes et les fonctions ne peuvent pas être utilisées normalement</translation>
    </message>
    <message>
        <source>Other problems</source>
        <translation>D'autres problèmes</translation>
    </message>
    <message>
        <source>Please enter your comments, let us provide you with a better experience...</source>
        <translation>Veuillez entrer vos commentaires, laissez-nous vous fournir une meilleure expérience ...</translation>
    </message>
    <message>
        <source>Make Complaints</source>
        <translation>Faire des plaintes</translation>
    </message>
    <message>
        <source>Uninstall is already running!</source>
        <translation>La désinstallation est déjà en cours !</translation>
    </message>
    <message>
        <source>Finish the uninstallation that is already open first.</source>
        <translation>Terminez d'abord la désinstallation déjà ouverte.</translation>
    </message>
    <message>
        <source>OrvVPN is not installed here!</source>
        <translation>OrvVPN n'est pas installé ici !</translation>
    </message>
    <message>
        <source>There is nothing to uninstall in %1.</source>
        <translation>Il n'y a rien à désinstaller dans %1.</translation>
    </message>
    <message>
        <source>This folder is kept!</source>
        <translation>Ce dossier est conservé !</translation>
    </message>
    <message>
        <source>%1 is a system folder or a home folder and cannot be removed. Nothing has been removed.</source>
        <translation>%1 est un dossier système ou un dossier personnel et ne peut pas être supprimé. Rien n'a été supprimé.</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Fermer</translation>
    </message>
    <message>
        <source>Minimize</source>
        <translation>Réduire</translation>
    </message>
    <message>
        <source>Skip</source>
        <translation>Passer</translation>
    </message>
    <message>
        <source>Sending...</source>
        <translation>Envoi...</translation>
    </message>
    <message>
        <source>The feedback could not be sent.</source>
        <translation>Les commentaires n'ont pas pu être envoyés.</translation>
    </message>
    <message>
        <source>OrvVPN has been removed.</source>
        <translation>OrvVPN a été supprimé.</translation>
    </message>
    <message>
        <source>Some files could not be removed.</source>
        <translation>Certains fichiers n'ont pas pu être supprimés.</translation>
    </message>
    <message>
        <source>These were left behind:</source>
        <translation>Ces éléments sont restés :</translation>
    </message>
    <message>
        <source>Thank you for your feedback.</source>
        <translation>Merci pour vos commentaires.</translation>
    </message>
    <message>
        <source>Your comment will be lost. Close anyway?</source>
        <translation>Votre commentaire sera perdu. Fermer quand même ?</translation>
    </message>
    <message>
        <source>Keep writing</source>
        <translation>Continuer à écrire</translation>
    </message>
    <message>
        <source>Why are you leaving?</source>
        <translation>Pourquoi partez-vous ?</translation>
    </message>
    <message>
        <source>Retry</source>
        <translation>Réessayer</translation>
    </message>
    <message>
        <source>a mounted file system, left in place</source>
        <translation>un système de fichiers monté, laissé en place</translation>
    </message>
    <message>
        <source>not a folder that can be removed</source>
        <translation>pas un dossier qui peut être supprimé</translation>
    </message>
    <message>
        <source>a system folder</source>
        <translation>un dossier système</translation>
    </message>
    <message>
        <source>a home folder</source>
        <translation>un dossier personnel</translation>
    </message>
    <message>
        <source>a folder that holds a home folder</source>
        <translation>un dossier qui contient un dossier personnel</translation>
    </message>
</context>
</TS>
