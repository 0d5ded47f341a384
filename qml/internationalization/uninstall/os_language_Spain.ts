<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es">
<context>
    <name>main</name>
    <message>
        <source>Are you leaving me?</source>
        <translation>¿Me estas dejando?</translation>
    </message>
    <message>
        <source>Cruelly leave</source>
        <translation>Dejar cruelmente</translation>
    </message>
    <message>
        <source>Wrong point</source>
        <translation>Punto equivocado</translation>
    </message>
    <message>
        <source>Check that Orv is running!</source>
        <translation>¡Compruebe que Orv se está ejecutando!</translation>
    </message>
    <message>
        <source>Uninstallation cannot continue!</source>
        <translation>¡La desinstalación no puede continuar!</translation>
    </message>
    <message>
        <source>Determine</source>
        <translation>Determinar</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>I gotta go</source>
        <translation>Me tengo que ir</translation>
    </message>
    <message>
        <source>Without me, you have to take care of yourself...</source>
        <translation>Sin mí, tienes que cuidarte ...</translation>
    </message>
    <message>
        <source>Uninstalling...</source>
        <translation>Desinstalación ...</translation>
    </message>
    <message>
        <source>The line is unstable, always stuck.</source>
        <translation>La línea es inestable, siempre atascada.</translation>
    </message>
    <message>
        <source>The software often has problems and the functions cannot be used normally</source>
        <translation>El software a menudo tiene problemas y las funciones no se pueden usar normalmente</translation>
    </message>
    <message>
        <source>Other problems</source>
        <translation>Otros problemas</translation>
    </message>
    <message>
        <source>Please enter your comments, let us provide you with a better experience...</source>
        <translation>Por favor ingrese sus comentarios, permítanos brindarle una mejor experiencia ...</translation>
    </message>
    <message>
        <source>Make Complaints</source>
        <translation>Hacer quejas</translation>
    </message>
    <message>
        <source>Uninstall is already running!</source>
        <translation>¡La desinstalación ya está en curso!</translation>
    </message>
    <message>
        <source>Finish the uninstallation that is already open first.</source>
        <translation>Termine primero la desinstalación que ya está abierta.</translation>
    </message>
    <message>
        <source>OrvVPN is not installed here!</source>
        <translation>¡OrvVPN no está instalado aquí!</translation>
    </message>
    <message>
        <source>There is nothing to uninstall in %1.</source>
        <translation>No hay nada que desinstalar en %1.</translation>
    </message>
    <message>
        <source>This folder is kept!</source>
        <translation>¡Esta carpeta se conserva!</translation>
    </message>
    <message>
        <source>%1 is a system folder or a home folder and cannot be removed. Nothing has been removed.</source>
        <translation>%1 es una carpeta del sistema o una carpeta personal y no se puede eliminar. No se ha eliminado nada.</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Cerrar</translation>
    </message>
    <message>
        <source>Minimize</source>
        <translation>Minimizar</translation>
    </message>
    <message>
        <source>Skip</source>
        <translation>Omitir</translation>
    </message>
    <message>
        <source>Sending...</source>
        <translation>Enviando...</translation>
    </message>
    <message>
        <source>The feedback could not be sent.</source>
        <translation>No se pudieron enviar los comentarios.</translation>
    </message>
    <message>
        <source>OrvVPN has been removed.</source>
        <translation>OrvVPN se ha eliminado.</translation>
    </message>
    <message>
        <source>Some files could not be removed.</source>
        <translation>Algunos archivos no se pudieron eliminar.</translation>
    </message>
    <message>
        <source>These were left behind:</source>
        <translation>Quedaron estos elementos:</translation>
    </message>
    <message>
        <source>Thank you for your feedback.</source>
        <translation>Gracias por sus comentarios.</translation>
    </message>
    <message>
        <source>Your comment will be lost. Close anyway?</source>
        <translation>Su comentario se perderá. ¿Cerrar de todos modos?</translation>
    </message>
    <message>
        <source>Keep writing</source>
        <translation>Seguir escribiendo</translation>
    </message>
    <message>
        <source>Why are you leaving?</source>
        <translation>¿Por qué se va?</translation>
    </message>
    <message>
        <source>Retry</source>
        <translation>Reintentar</translation>
    </message>
    <message>
        <source>a mounted file system, left in place</source>
        <translation>un sistema de archivos montado, se dejó en su sitio</translation>
    </message>
    <message>
        <source>not a folder that can be removed</source>
        <translation>no es una carpeta que se pueda eliminar</translation>
    </message>
    <message>
        <source>a system folder</source>
        <translation>una carpeta del sistema</translation>
    </message>
    <message>
        <source>a home folder</source>
        <translation>una carpeta personal</translation>
    </message>
    <message>
        <source>a folder that holds a home folder</source>
        <translation>una carpeta que contiene una carpeta personal</translation>
    </message>
</context>
</TS>
