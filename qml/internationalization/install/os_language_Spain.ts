<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es">
<context>
    <name>main</name>
    <message>
        <source>Quick Install</source>
        <translation>Instalación rápida</translation>
    </message>
    <message>
        <source>Accept</source>
        <translation>Aceptar</translation>
    </message>
    <message>
        <source>Orv license agreement</source>
        <translation>Acuerdo de licencia Orv</translation>
    </message>
    <message>
        <source>Custom path &gt;</source>
        <translation>Ruta personalizada</translation>
    </message>
    <message>
        <source>Select Directory</source>
        <translation>Seleccione directorio</translation>
    </message>
    <message>
        <source>Browse</source>
        <translation>Navegar</translation>
    </message>
    <message>
        <source>Start Up Automatically</source>
        <translation>Iniciar automáticamente</translation>
    </message>
    <message>
        <source>Create Shortcut</source>
        <translation>Crear acceso directo</translation>
    </message>
    <message>
        <source>Installing...</source>
        <translation>Instalación ...</translation>
    </message>
    <message>
        <source>One-click acceleration</source>
        <translation>Aceleración de un solo clic</translation>
    </message>
    <message>
        <source>easy to use</source>
        <translation>fácil de usar</translation>
    </message>
    <message>
        <source>stable</source>
        <translation>estable</translation>
    </message>
    <message>
        <source>Smart cloud acceleration</source>
        <translation>Aceleración de la nube inteligente</translation>
    </message>
    <message>
        <source>Low latency</source>
        <translation>Baja latencia</translation>
    </message>
    <message>
        <source>no freeze</source>
        <translation>Sin congelar</translation>
    </message>
    <message>
        <source>Multi-platform, fully compatible</source>
        <translation>Multi-plataforma, totalmente compatible</translation>
    </message>
    <message>
        <source>New generation acceleration engine adapt to multi-platform network</source>
        <translation>El motor de aceleración de nueva generación se adapta a la red multiplataforma.</translation>
    </message>
    <message>
        <source>Finish Installation</source>
        <translation>Instalación de acabado</translation>
    </message>
    <message>
        <source>Try It Now</source>
        <translation>Pruebalo ahora</translation>
    </message>
    <message>
        <source>Installation Failed</source>
        <translation>La instalación ha fallado</translation>
    </message>
    <message>
        <source>The files could not be copied to the installation folder.</source>
        <translation>No se pudieron copiar los archivos en la carpeta de instalación.</translation>
    </message>
    <message>
        <source>Choose Another Folder</source>
        <translation>Elegir otra carpeta</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Cerrar</translation>
    </message>
    <message>
        <source>Please enter a full folder path for the installation.</source>
        <translation>Introduzca la ruta completa de la carpeta de instalación.</translation>
    </message>
    <message>
        <source>This folder cannot hold the installation: it is a system or home folder.</source>
        <translation>Esta carpeta no puede contener la instalación: es una carpeta del sistema o personal.</translation>
    </message>
    <message>
        <source>Please choose a folder outside the folder this installer runs from.</source>
        <translation>Elija una carpeta fuera de la carpeta desde la que se ejecuta este instalador.</translation>
    </message>
    <message>
        <source>This folder is not empty and holds no earlier installation. Please choose an empty folder.</source>
        <translation>Esta carpeta no está vacía y no contiene ninguna instalación anterior. Elija una carpeta vacía.</translation>
    </message>
    <message>
        <source>The folder path may not contain = : % or control characters.</source>
        <translation>La ruta de la carpeta no puede contener = : % ni caracteres de control.</translation>
    </message>
    <message>
        <source>This folder cannot be written to.</source>
        <translation>No se puede escribir en esta carpeta.</translation>
    </message>
    <message>
        <source>The menu and autostart entries cannot be written.</source>
        <translation>No se pueden escribir las entradas de menú y de inicio automático.</translation>
    </message>
    <message>
        <source>Not enough free space: %1 needed, %2 available.</source>
        <translation>No hay suficiente espacio libre: se necesitan %1, hay %2 disponibles.</translation>
    </message>
    <message>
        <source>Continue as administrator</source>
        <translation>Continuar como administrador</translation>
    </message>
    <message>
        <source>Minimize</source>
        <translation>Minimizar</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>Idioma</translation>
    </message>
    <message>
        <source>Please accept the license agreement to install.</source>
        <translation>Acepte el acuerdo de licencia para instalar.</translation>
    </message>
    <message>
        <source>The installation is not finished yet. Stop it?</source>
        <translation>La instalación aún no ha terminado. ¿Detenerla?</translation>
    </message>
    <message>
        <source>Stopping leaves the computer as it was before.</source>
        <translation>Al detenerla, el equipo queda como estaba antes.</translation>
    </message>
    <message>
        <source>Stopping...</source>
        <translation>Deteniendo...</translation>
    </message>
    <message>
        <source>Keep installing</source>
        <translation>Seguir instalando</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Detener</translation>
    </message>
    <message>
        <source>The run scripts and the installation record could not be written.</source>
        <translation>No se pudieron escribir los scripts de inicio ni el registro de instalación.</translation>
    </message>
    <message>
        <source>The new installation could not be moved into place.</source>
        <translation>No se pudo colocar la nueva instalación en su lugar.</translation>
    </message>
    <message>
        <source>The installation is in place, but its menu and autostart entries could not all be made.</source>
        <translation>La instalación está en su lugar, pero no se pudieron crear todas las entradas de menú y de inicio automático.</translation>
    </message>
    <message>
        <source>Another account owns or can change this folder or a folder above it.</source>
        <translation>Otra cuenta es propietaria de esta carpeta o de una carpeta superior, o puede modificarla.</translation>
    </message>
    <message>
        <source>Install cannot restart as administrator from this folder: %1</source>
        <translation>El instalador no puede reiniciarse como administrador desde esta carpeta: %1</translation>
    </message>
    <message>
        <source>%1 MB of %2 MB</source>
        <translation>%1 MB de %2 MB</translation>
    </message>
    <message>
        <source>Install is already running.</source>
        <translation>La instalación ya está en curso.</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>Aceptar</translation>
    </message>
    <message>
        <source>%1 MB</source>
        <translation>%1 MB</translation>
    </message>
    <message>
        <source>The folder name is too long.</source>
        <translation>El nombre de la carpeta es demasiado largo.</translation>
    </message>
    <message>
        <source>This folder cannot hold the installation.</source>
        <translation>Esta carpeta no puede contener la instalación.</translation>
    </message>
    <message>
        <source>Another Install or Uninstall is working on this folder.</source>
        <translation>Otra instalación o desinstalación está trabajando en esta carpeta.</translation>
    </message>
    <message>
        <source>Time left: %1</source>
        <translation>Tiempo restante: %1</translation>
    </message>
    <message>
        <source>Details</source>
        <translation>Detalles</translation>
    </message>
    <message>
        <source>Installed in %1</source>
        <translation>Instalado en %1</translation>
    </message>
    <message>
        <source>simple</source>
        <translation>sencillo</translation>
    </message>
</context>
</TS>
