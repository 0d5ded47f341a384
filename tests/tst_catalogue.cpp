/*
 * Checks the compiled Qt translation catalogues of the install and uninstall programs against an
 * embedded tab-separated table of expected texts, with one text column per catalogue name. table()
 * parses that table on each use, and the data slots expand the tests over both programs and all
 * ten names in kCatalogues, whose order must match the table's text columns. One test compares
 * each table key's translation in context "main". A second scans the programs' QML and C++ sources
 * for requested keys and requires each to have a translation, and a third requires the
 * uninstaller's resource copies to be byte-identical to the built catalogues.
 */
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QTranslator>
#include <QtTest>

// The compiled catalogues of both programs answer every key of the context "main" with
// the text the screens must show, and leave out the entries they must not carry.
class TestCatalogue : public QObject
{
    Q_OBJECT

private slots:
    // Each _data slot runs first and fills a table of rows; QtTest then calls the slot of the same
    // name once per row, and QFETCH reads that row's values.
    void catalogue_data();
    void catalogue();
    void everyKeyTranslated_data();
    void everyKeyTranslated();
    void uninstallResources();
};

namespace {

// Catalogue file names, in the column order of the table below.
const QStringList kCatalogues = {
    "os_language_English", "os_language_ChineseTraditional", "os_language_Indonesia",
    "os_language_Rusia", "os_language_German", "os_language_Korea", "os_language_France",
    "os_language_Spain", "os_language_Arab", "os_language_ChineseSimpilifed",
};

// program, key, then the text of each catalogue; "—" marks a key the catalogue leaves out.
const char kTable[] = R"TSV(
install	Quick Install	Quick Install	一鍵安裝	Instalasi kunci	Ключ установки	Installation	빠른 설치	Installation rapide	Instalación rápida	تثبيت سريع	一键安装
install	Accept	Accept	接受	Menerima	принимать	Akzeptieren	동의하기	J'accepte	Aceptar	أوافق	接受
install	Orv license agreement	Orv license agreement	《Orv許可協議》	Perjanjian Lisensi ORV	Орв Лицензионное Соглашение	Orv-Lizenzvereinbarung	Orv 라이센스 계약	Accord de licence Orv	Acuerdo de licencia Orv	اتفاقية ترخيص Orv	《Orv许可协议》
install	Custom path >	Custom path	自定義路徑	Jalur khusus	Пользовательский путь	Benutzerdefinierter Pfad	사용자 정의 경로	Chemin personnalisé	Ruta personalizada	مسار مخصص	自定义路径
install	Select Directory	Select Directory	選擇路徑	Pilih direktori	Выберите каталог	Verzeichnis auswählen	디렉토리를 선택하십시오	Sélectionner le répertoire	Seleccione directorio	اختر المجلد	选择路径
install	Browse	Browse	瀏覽	Jelajahi	Просмотр	Durchsuche	검색	Parcourir	Navegar	استعراض	浏览
install	Start Up Automatically	Start Up Automatically	開機自啟	Mulai sendiri	Self-старт	Selbststart	자동으로 시작하십시오	Démarrer automatiquement	Iniciar automáticamente	التشغيل تلقائيًا	开机自启
install	Create Shortcut	Create Shortcut	創建快捷方式	Buat Pintasan	Создать ярлык	Verknüpfung erstellen	바로 가기를 만듭니다	Créer un raccourci	Crear acceso directo	إنشاء اختصار	创建快捷方式
install	Installing...	Being installed...	安裝中...	Memasang ...	установка ...	Installation...	설치 ...	Installation ...	Instalación ...	جارٍ التثبيت...	安装中...
install	One-click acceleration	One-click acceleration	一鍵加速	Akselerasi satu klik	Ускорение в один клик	Beschleunigung mit einem Klick	원 클릭 가속	Accélération en un clic	Aceleración de un solo clic	تسريع بنقرة واحدة	一键加速
install	simple	simple	簡單	sederhana	просто	einfach	단순한	Facile	sencillo	بسيط	简单
install	easy to use	easy to use	易用	Mudah digunakan	Легко использовать	Einfach zu bedienen	사용하기 쉬운	facile à utiliser	fácil de usar	سهل الاستخدام	易用
install	stable	stable	穩定	stabil	стабильный	stabil	안정된	stable	estable	مستقر	稳定
install	Smart cloud acceleration	Smart cloud acceleration	智能雲加速	Akselerasi cloud cerdas	Интеллектуальное ускорение облака	Intelligente Cloud-Beschleunigung	스마트 클라우드 가속	Accélération intelligente du nuage	Aceleración de la nube inteligente	تسريع سحابي ذكي	智能云加速
install	Low latency	Low latency	低延遲	Latensi rendah	Низкая задержка	Geringe Wartezeit	낮은 대기 시간	Faible latence	Baja latencia	زمن استجابة منخفض	低延迟
install	no freeze	no freeze	不卡頓	Tidak macet	Не застрял	Nicht stecken	동결 없음	pas de gel	Sin congelar	بلا تجمّد	不卡顿
install	Multi-platform, fully compatible	Multi-platform use	多平台，全兼容	Multi-platform, sepenuhnya kompatibel	Multi-платформа, полностью совместима	Multi-Plattform, voll kompatibel	다중 플랫폼, 완전 호환	Multi-plate-forme, entièrement compatible	Multi-plataforma, totalmente compatible	متعدد المنصات، متوافق تمامًا	多平台，全兼容
install	New generation acceleration engine adapt to multi-platform network	New generation acceleration engine adapt to multi-platform network	新一代加速引擎適應多平台網絡	Mesin akselerasi generasi baru beradaptasi dengan jaringan multi-platform	Двигатель ускорения нового поколения адаптирован к многоплатформенной сети	Beschleunigungs-Engine der neuen Generation passt sich an ein Netzwerk mit mehreren Plattformen an	새로운 세대 가속 엔진 다중 플랫폼 네트워크에 적응	Nouveau moteur d'accélération de génération s'adapte au réseau multi-plateformes	El motor de aceleración de nueva generación se adapta a la red multiplataforma.	محرك تسريع من الجيل الجديد يتكيف مع شبكات المنصات المتعددة	新一代加速引擎适应多平台网络
install	Finish Installation	Installation Complete	安裝完成	Instalasi selesai	Установка завершена	Die Installation ist abgeschlossen	설치 완료	Terminer l'installation	Instalación de acabado	اكتمل التثبيت	安装完成
install	Try It Now	Experience Now	立即體驗	Gunakan segera	использование	Sofort verwenden	지금 시도해보십시오	Essayez-le maintenant	Pruebalo ahora	جرّبه الآن	立即体验
install	Installation Failed	Installation Failed	安裝失敗	Instalasi gagal	Установка не удалась	Installation fehlgeschlagen	설치 실패	Échec de l'installation	La instalación ha fallado	فشل التثبيت	安装失败
install	The files could not be copied to the installation folder.	The files could not be copied to the installation folder.	無法將檔案複製到安裝資料夾。	Berkas tidak dapat disalin ke folder instalasi.	Не удалось скопировать файлы в папку установки.	Die Dateien konnten nicht in den Installationsordner kopiert werden.	파일을 설치 폴더에 복사할 수 없습니다.	Les fichiers n'ont pas pu être copiés dans le dossier d'installation.	No se pudieron copiar los archivos en la carpeta de instalación.	تعذّر نسخ الملفات إلى مجلد التثبيت.	无法将文件复制到安装文件夹。
install	Choose Another Folder	Choose Another Folder	選擇其他資料夾	Pilih folder lain	Выбрать другую папку	Anderen Ordner wählen	다른 폴더 선택	Choisir un autre dossier	Elegir otra carpeta	اختر مجلدًا آخر	选择其他文件夹
install	Close	Close	關閉	Tutup	Закрыть	Schließen	닫기	Fermer	Cerrar	إغلاق	关闭
install	Please enter a full folder path for the installation.	Please enter a full folder path for the installation.	請輸入安裝資料夾的完整路徑。	Masukkan jalur folder lengkap untuk instalasi.	Введите полный путь к папке установки.	Bitte geben Sie einen vollständigen Ordnerpfad für die Installation ein.	설치할 폴더의 전체 경로를 입력하십시오.	Veuillez saisir le chemin complet du dossier d'installation.	Introduzca la ruta completa de la carpeta de instalación.	يرجى إدخال المسار الكامل لمجلد التثبيت.	请输入安装文件夹的完整路径。
install	This folder cannot hold the installation: it is a system or home folder.	This folder cannot hold the installation: it is a system or home folder.	此資料夾不能用於安裝：它是系統資料夾或使用者主資料夾。	Folder ini tidak dapat digunakan untuk instalasi: ini adalah folder sistem atau folder rumah.	Эта папка не подходит для установки: это системная или домашняя папка.	Dieser Ordner kann die Installation nicht aufnehmen: Er ist ein System- oder Benutzerordner.	이 폴더에는 설치할 수 없습니다: 시스템 폴더 또는 홈 폴더입니다.	Ce dossier ne peut pas accueillir l'installation : c'est un dossier système ou personnel.	Esta carpeta no puede contener la instalación: es una carpeta del sistema o personal.	لا يمكن التثبيت في هذا المجلد: إنه مجلد نظام أو مجلد منزلي.	此文件夹不能用于安装：它是系统文件夹或用户主文件夹。
install	Please choose a folder outside the folder this installer runs from.	Please choose a folder outside the folder this installer runs from.	請選擇安裝程式所在資料夾以外的資料夾。	Pilih folder di luar folder tempat penginstal ini dijalankan.	Выберите папку вне папки, из которой запущен установщик.	Bitte wählen Sie einen Ordner außerhalb des Ordners, aus dem dieses Installationsprogramm läuft.	설치 프로그램이 실행되는 폴더 밖의 폴더를 선택하십시오.	Veuillez choisir un dossier en dehors de celui d'où s'exécute ce programme d'installation.	Elija una carpeta fuera de la carpeta desde la que se ejecuta este instalador.	يرجى اختيار مجلد خارج المجلد الذي يعمل منه برنامج التثبيت.	请选择安装程序所在文件夹以外的文件夹。
install	This folder is not empty and holds no earlier installation. Please choose an empty folder.	This folder is not empty and holds no earlier installation. Please choose an empty folder.	此資料夾不是空的，也沒有先前的安裝。請選擇空資料夾。	Folder ini tidak kosong dan tidak berisi instalasi sebelumnya. Pilih folder kosong.	Эта папка не пуста и не содержит прежней установки. Выберите пустую папку.	Dieser Ordner ist nicht leer und enthält keine frühere Installation. Bitte wählen Sie einen leeren Ordner.	이 폴더는 비어 있지 않으며 이전 설치가 없습니다. 빈 폴더를 선택하십시오.	Ce dossier n'est pas vide et ne contient aucune installation précédente. Veuillez choisir un dossier vide.	Esta carpeta no está vacía y no contiene ninguna instalación anterior. Elija una carpeta vacía.	هذا المجلد ليس فارغًا ولا يحتوي على تثبيت سابق. يرجى اختيار مجلد فارغ.	此文件夹不是空的，也没有之前的安装。请选择空文件夹。
install	The folder path may not contain = : % or control characters.	The folder path may not contain = : % or control characters.	資料夾路徑不能包含 = : % 或控制字元。	Jalur folder tidak boleh berisi = : % atau karakter kontrol.	Путь к папке не может содержать = : % или управляющие символы.	Der Ordnerpfad darf weder = : % noch Steuerzeichen enthalten.	폴더 경로에는 = : % 또는 제어 문자를 사용할 수 없습니다.	Le chemin du dossier ne peut pas contenir = : % ni de caractères de contrôle.	La ruta de la carpeta no puede contener = : % ni caracteres de control.	لا يجوز أن يحتوي مسار المجلد على = : % أو أحرف تحكم.	文件夹路径不能包含 = : % 或控制字符。
install	This folder cannot be written to.	This folder cannot be written to.	無法寫入此資料夾。	Folder ini tidak dapat ditulisi.	В эту папку нельзя записывать.	In diesen Ordner kann nicht geschrieben werden.	이 폴더에 쓸 수 없습니다.	Impossible d'écrire dans ce dossier.	No se puede escribir en esta carpeta.	لا يمكن الكتابة في هذا المجلد.	无法写入此文件夹。
install	The menu and autostart entries cannot be written.	The menu and autostart entries cannot be written.	無法寫入選單和開機自啟項目。	Entri menu dan mulai otomatis tidak dapat ditulis.	Не удаётся записать пункты меню и автозапуска.	Die Menü- und Autostart-Einträge können nicht geschrieben werden.	메뉴 및 자동 시작 항목을 쓸 수 없습니다.	Impossible d'écrire les entrées de menu et de démarrage automatique.	No se pueden escribir las entradas de menú y de inicio automático.	لا يمكن كتابة إدخالات القائمة والتشغيل التلقائي.	无法写入菜单和开机自启项。
install	Not enough free space: %1 needed, %2 available.	Not enough free space: %1 needed, %2 available.	可用空間不足：需要 %1，可用 %2。	Ruang kosong tidak cukup: perlu %1, tersedia %2.	Недостаточно места: нужно %1, доступно %2.	Nicht genügend freier Speicherplatz: %1 benötigt, %2 verfügbar.	여유 공간이 부족합니다: %1 필요, %2 사용 가능.	Espace libre insuffisant : %1 nécessaires, %2 disponibles.	No hay suficiente espacio libre: se necesitan %1, hay %2 disponibles.	لا توجد مساحة كافية: المطلوب %1، والمتاح %2.	可用空间不足：需要 %1，可用 %2。
install	Continue as administrator	Continue as administrator	以管理員身分繼續	Lanjutkan sebagai administrator	Продолжить от имени администратора	Als Administrator fortfahren	관리자 권한으로 계속	Continuer en tant qu'administrateur	Continuar como administrador	المتابعة كمسؤول	以管理员身份继续
install	%1 MB of %2 MB	%1 MB of %2 MB	%1 MB / %2 MB	%1 MB dari %2 MB	%1 МБ из %2 МБ	%1 MB von %2 MB	%2 MB 중 %1 MB	%1 Mo sur %2 Mo	%1 MB de %2 MB	%1 ميغابايت من %2 ميغابايت	%1 MB / %2 MB
install	Install is already running.	Install is already running.	安裝程式已在運行。	Install sudah berjalan.	Установка уже запущена.	Die Installation läuft bereits.	설치 프로그램이 이미 실행 중입니다.	L'installation est déjà en cours.	La instalación ya está en curso.	برنامج التثبيت قيد التشغيل بالفعل.	安装程序已在运行。
install	OK	OK	確定	OK	ОК	OK	확인	OK	Aceptar	حسنًا	确定
uninstall	Are you leaving me?	Are you leaving me?	確定離開嗎？	Anda yakin akan pergi?	Вы уверены, что хотите уйти?	Bist du sicher zu gehen?	나 떠나고 있니?	Tu me quittes?	¿Me estas dejando?	هل ستغادرني؟	确定离开吗？
uninstall	Cruelly leave	Cruelly Leave	殘酷離開	Pergi	Оставь безжалостно	Geh weg	잔인하게 떠난다	Laisser cruellement partir	Dejar cruelmente	المغادرة بلا رحمة	残酷离开
uninstall	Wrong point	Wrong point	點錯了	Poin yang salah	Неправильная точка	Falscher Punkt	틀린 지점	Mauvais point	Punto equivocado	ضغطت بالخطأ	点错了
uninstall	Check that Orv is running!	Check that Orv is running!	檢查Orv正在運行！	Periksa apakah Orv sedang berlari!	Убедитесь, что Орв работает!	Überprüfen Sie, ob Orv läuft!	Orv이 달리고 있는지 확인하십시오!	Vérifiez que Orv fonctionne!	¡Compruebe que Orv se está ejecutando!	تحقق من أن Orv قيد التشغيل!	检查到Orv正在运行！
uninstall	Uninstallation cannot continue!	Uninstallation cannot continue！	卸載無法繼續！	Instalasi tidak dapat dilanjutkan!	Удаление не может быть продолжено！	Die Deinstallation kann nicht weitergehen!	제거는 계속할 수 없습니다!	La désinstallation ne peut pas continuer!	¡La desinstalación no puede continuar!	لا يمكن متابعة إزالة التثبيت!	卸载无法继续！
uninstall	Determine	Determine	確定	Menentukan	Определить	Bestimmen	결정	Déterminer	Determinar	تأكيد	确定
uninstall	Cancel	Cancel	取消	Batal	Отмена	Stornieren	취소	Annuler	Cancelar	إلغاء	取消
uninstall	I gotta go	I gotta go	我要走了	aku harus pergi	мне пора	Ich sollte gehen	나는 가야 해	je dois partir	Me tengo que ir	يجب أن أذهب	我要走了
uninstall	Without me, you have to take care of yourself...	Without me, you have to take care of yourself...	沒有我，你得好好照顧自己...	Tanpa aku, kamu harus menjaga dirimu sendiri ...	Без меня тебе нужно заботиться о себе ...	Ohne mich musst du auf dich selbst aufpassen ...	나 없이는 너 자신을 돌봐야 해...	Sans moi, tu dois prendre soin de toi ...	Sin mí, tienes que cuidarte ...	بدوني، عليك أن تعتني بنفسك...	没有我，你得好好照顾自己...
uninstall	Uninstalling...	Uninstalling...	卸載中...	Menghapus instalasi ...	Удаление ...	Deinstallation ...	제거 ...	Désinstallation ...	Desinstalación ...	جارٍ إزالة التثبيت...	卸载中...
uninstall	The line is unstable, always stuck.	The line is unstable, always stuck	線路不穩定，始終卡死	Garis tidak stabil, selalu macet	Линия нестабильна, всегда застрял	Die Linie ist instabil, immer stecken	선은 불안정하고 항상 갇혀 있습니다.	La ligne est instable, toujours bloquée.	La línea es inestable, siempre atascada.	الخط غير مستقر ويتوقف دائمًا	线路不稳定，始终卡死
uninstall	The software often has problems and the functions cannot be used normally	The software often has problems and the functions cannot be used normally	軟件經常出現問題，功能無法正常使用	Ada masalah dengan perangkat lunak dan fungsi tidak dapat digunakan	У программного обеспечения есть проблемы	Es liegt ein Problem mit der Software vor und kann nicht verwendet werden	소프트웨어는 종종 문제가 있으며 함수는 정상적으로 사용할 수 없습니다	Le logiciel a souvent des problèmes et les fonctions ne peuvent pas être utilisées normalement	El software a menudo tiene problemas y las funciones no se pueden usar normalmente	البرنامج به مشاكل متكررة ولا يمكن استخدام الوظائف بشكل طبيعي	软件经常出现问题，功能无法正常使用
uninstall	Other problems	Other problems	其他問題	Masalah lainnya	Другие проблемы	Andere probleme	다른 문제	D'autres problèmes	Otros problemas	مشاكل أخرى	其他问题
uninstall	Please enter your comments, let us provide you with a better experience...	Please enter your comments, let us provide you with a better experience...	請輸入您的評論，讓我們為您提供更好的體驗...	Masukkan komentar Anda, mari kita memberi Anda pengalaman yang lebih baik ...	Пожалуйста, введите ваши комментарии, давайте предоставить вам лучший опыт ...	Bitte geben Sie Ihre Kommentare, lassen Sie bieten eine bessere Erfahrung ...	귀하의 의견을 입력하십시오, 더 나은 경험을 제공하겠습니다 ...	Veuillez entrer vos commentaires, laissez-nous vous fournir une meilleure expérience ...	Por favor ingrese sus comentarios, permítanos brindarle una mejor experiencia ...	يرجى إدخال ملاحظاتك لنقدم لك تجربة أفضل...	请输入您的评论，让我们为您提供更好的体验...
uninstall	Make Complaints	Make Complaints	吐槽	Buat Pengaduan	Жалобы	Beschwerden machen	불만을 제기하십시오	Faire des plaintes	Hacer quejas	تقديم شكوى	吐槽
uninstall	Uninstall is already running!	Uninstall is already running!	卸載程式已在運行！	Uninstall sudah berjalan!	Удаление уже запущено!	Die Deinstallation läuft bereits!	제거 프로그램이 이미 실행 중입니다!	La désinstallation est déjà en cours !	¡La desinstalación ya está en curso!	إزالة التثبيت قيد التشغيل بالفعل!	卸载程序已在运行！
uninstall	Finish the uninstallation that is already open first.	Finish the uninstallation that is already open first.	請先完成已打開的卸載。	Selesaikan dulu pencopotan yang sudah terbuka.	Сначала завершите уже открытое удаление.	Schließen Sie zuerst die bereits geöffnete Deinstallation ab.	먼저 이미 열려 있는 제거를 완료하십시오.	Terminez d'abord la désinstallation déjà ouverte.	Termine primero la desinstalación que ya está abierta.	أكمل أولاً إزالة التثبيت المفتوحة بالفعل.	请先完成已打开的卸载。
uninstall	OrvVPN is not installed here!	OrvVPN is not installed here!	此處未安裝OrvVPN！	OrvVPN tidak terpasang di sini!	OrvVPN здесь не установлен!	OrvVPN ist hier nicht installiert!	OrvVPN이 여기에 설치되어 있지 않습니다!	OrvVPN n'est pas installé ici !	¡OrvVPN no está instalado aquí!	OrvVPN غير مثبت هنا!	此处未安装OrvVPN！
uninstall	There is nothing to uninstall in %1.	There is nothing to uninstall in %1.	%1 中沒有可卸載的內容。	Tidak ada yang perlu dicopot di %1.	В папке %1 нечего удалять.	In %1 gibt es nichts zu deinstallieren.	%1에는 제거할 항목이 없습니다.	Il n'y a rien à désinstaller dans %1.	No hay nada que desinstalar en %1.	لا يوجد ما يمكن إزالته في %1.	%1 中没有可卸载的内容。
uninstall	This folder is kept!	This folder is kept!	此資料夾已保留！	Folder ini dipertahankan!	Эта папка сохранена!	Dieser Ordner bleibt erhalten!	이 폴더는 유지됩니다!	Ce dossier est conservé !	¡Esta carpeta se conserva!	تم الاحتفاظ بهذا المجلد!	此文件夹已保留！
uninstall	%1 is a system folder or a home folder and cannot be removed. Nothing has been removed.	%1 is a system folder or a home folder and cannot be removed. Nothing has been removed.	%1 是系統資料夾或個人資料夾，無法刪除。未刪除任何內容。	%1 adalah folder sistem atau folder beranda dan tidak dapat dihapus. Tidak ada yang dihapus.	%1 — системная или домашняя папка, её нельзя удалить. Ничего не удалено.	%1 ist ein Systemordner oder ein Benutzerordner und kann nicht entfernt werden. Es wurde nichts entfernt.	%1은(는) 시스템 폴더 또는 홈 폴더이므로 제거할 수 없습니다. 아무것도 제거되지 않았습니다.	%1 est un dossier système ou un dossier personnel et ne peut pas être supprimé. Rien n'a été supprimé.	%1 es una carpeta del sistema o una carpeta personal y no se puede eliminar. No se ha eliminado nada.	%1 مجلد نظام أو مجلد منزلي ولا يمكن إزالته. لم تتم إزالة أي شيء.	%1 是系统文件夹或个人文件夹，无法删除。未删除任何内容。
uninstall	Close	Close	關閉	Tutup	Закрыть	Schließen	닫기	Fermer	Cerrar	إغلاق	关闭
uninstall	Minimize	Minimize	最小化	Perkecil	Свернуть	Minimieren	최소화	Réduire	Minimizar	تصغير	最小化
uninstall	Skip	Skip	略過	Lewati	Пропустить	Überspringen	건너뛰기	Passer	Omitir	تخطٍّ	跳过
uninstall	Sending...	Sending...	傳送中...	Mengirim...	Отправка...	Wird gesendet...	보내는 중...	Envoi...	Enviando...	جارٍ الإرسال...	发送中...
uninstall	The feedback could not be sent.	The feedback could not be sent.	無法傳送意見回饋。	Masukan tidak dapat dikirim.	Не удалось отправить отзыв.	Das Feedback konnte nicht gesendet werden.	피드백을 보낼 수 없습니다.	Les commentaires n'ont pas pu être envoyés.	No se pudieron enviar los comentarios.	تعذّر إرسال الملاحظات.	无法发送反馈。
uninstall	OrvVPN has been removed.	OrvVPN has been removed.	OrvVPN 已移除。	OrvVPN telah dihapus.	OrvVPN удалён.	OrvVPN wurde entfernt.	OrvVPN이(가) 제거되었습니다.	OrvVPN a été supprimé.	OrvVPN se ha eliminado.	تمت إزالة OrvVPN.	OrvVPN 已移除。
uninstall	Some files could not be removed.	Some files could not be removed.	部分檔案無法移除。	Beberapa berkas tidak dapat dihapus.	Некоторые файлы не удалось удалить.	Einige Dateien konnten nicht entfernt werden.	일부 파일을 제거할 수 없습니다.	Certains fichiers n'ont pas pu être supprimés.	Algunos archivos no se pudieron eliminar.	تعذّرت إزالة بعض الملفات.	部分文件无法删除。
uninstall	These were left behind:	These were left behind:	以下項目仍然保留：	Yang berikut tertinggal:	Остались:	Zurückgeblieben:	다음 항목이 남아 있습니다:	Ces éléments sont restés :	Quedaron estos elementos:	بقيت هذه العناصر:	以下项目仍然保留：
uninstall	Thank you for your feedback.	Thank you for your feedback.	感謝您的意見回饋。	Terima kasih atas masukan Anda.	Спасибо за отзыв.	Vielen Dank für Ihr Feedback.	의견을 보내 주셔서 감사합니다.	Merci pour vos commentaires.	Gracias por sus comentarios.	شكرًا على ملاحظاتك.	感谢您的反馈。
uninstall	Your comment will be lost. Close anyway?	Your comment will be lost. Close anyway?	您的評論將會遺失。仍要關閉嗎？	Komentar Anda akan hilang. Tetap tutup?	Ваш комментарий будет потерян. Всё равно закрыть?	Ihr Kommentar geht verloren. Trotzdem schließen?	작성한 의견이 사라집니다. 그래도 닫으시겠습니까?	Votre commentaire sera perdu. Fermer quand même ?	Su comentario se perderá. ¿Cerrar de todos modos?	سيُفقد تعليقك. هل تريد الإغلاق على أي حال؟	您的评论将会丢失。仍要关闭吗？
uninstall	Keep writing	Keep writing	繼續填寫	Lanjutkan menulis	Продолжить	Weiterschreiben	계속 작성	Continuer à écrire	Seguir escribiendo	متابعة الكتابة	继续填写
)TSV";

// One parsed line of kTable; for a well-formed line, texts holds one cell per kCatalogues name, in
// that order.
struct Row {
    // Either "install" or "uninstall", compared exactly with the program fetched in the tests.
    QString program;
    // Source text as the programs request it, handed to QTranslator as UTF-8 and looked up in
    // context "main".
    QString key;
    QStringList texts;
};

// Re-parses kTable on every call and returns rows in table order; nothing is cached, so no state
// is shared between test calls.
QList<Row> table()
{
    QList<Row> rows;
    // The raw string begins and ends with a newline, so SkipEmptyParts drops the empty first and
    // last pieces instead of producing rows with an empty program and key.
    for (const QString &line : QString::fromUtf8(kTable).split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        // Cells are split on tabs only, so texts with spaces or punctuation stay whole; a tab
        // inside a text would shift every later column.
        const QStringList cells = line.split(QLatin1Char('\t'));
        // value() gives an empty string for a missing cell, and mid(2) is shorter than ten entries
        // on a short line; catalogue() catches that with its size comparison.
        rows.append({cells.value(0), cells.value(1), cells.mid(2)});
    }
    return rows;
}

} // namespace

// Builds 20 rows, one per program and catalogue, tagged like "install/os_language_German" so a
// failure names the exact file. The tests receive the column number instead of the name so they
// can index both kCatalogues and each row's texts with it.
void TestCatalogue::catalogue_data()
{
    QTest::addColumn<QString>("program");
    QTest::addColumn<int>("column");
    // The program string also serves as the sub-folder of the catalogue directory and of the
    // source tree, so it must match those folder names exactly.
    for (const char *program : {"install", "uninstall"}) {
        for (int column = 0; column < kCatalogues.size(); ++column)
            QTest::newRow(qPrintable(QStringLiteral("%1/%2").arg(program, kCatalogues[column])))
                << QString::fromLatin1(program) << column;
    }
}

// Loads one catalogue and walks every table row of the fetched program, comparing the catalogue's
// answer in context "main" with the text in that row's column.
void TestCatalogue::catalogue()
{
    // program selects the catalogue sub-folder and the table rows; column selects both the file
    // name in kCatalogues and the expected text cell.
    QFETCH(QString, program);
    QFETCH(int, column);

    QTranslator translator;
    // ORV_CATALOGUE_DIR must expand to a string literal, because the compiler joins it to the
    // literal after it; the result is e.g. <dir>/uninstall/os_language_Korea.qm.
    const QString file = QStringLiteral(ORV_CATALOGUE_DIR "/%1/%2.qm").arg(program, kCatalogues[column]);
    // load() returns false for a missing or unreadable file; the message shows the path so the
    // failing catalogue is obvious.
    QVERIFY2(translator.load(file), qPrintable(file));

    // Counts the rows that belong to this program, so the final check notices rows added to or
    // lost from the table.
    int keys = 0;
    for (const Row &row : table()) {
        // Rows of the other program are skipped, so a key used by both programs, such as Close, is
        // checked only against each program's own catalogues.
        if (row.program != program)
            continue;
        ++keys;
        // A line with too few or too many tab-separated cells fails here, which also keeps the
        // index on the next line within range.
        QCOMPARE(row.texts.size(), kCatalogues.size());
        // Example: for key "Installing..." and column 0 (os_language_English) the expected text is
        // "Being installed...", so the English catalogue must hold a real entry; an absent entry
        // returns an empty string and fails.
        const QString expected = row.texts[column];
        // translate() returns an empty string when the catalogue has no entry for the context and
        // source text; the key is passed as UTF-8 bytes.
        const QString actual = translator.translate("main", row.key.toUtf8().constData());
        // A cell holding only the dash means the catalogue must not answer that key, so the
        // expected result is an empty string, not the dash itself.
        if (expected == QStringLiteral("—"))
            QVERIFY2(actual.isEmpty(), qPrintable(row.key));
        else
            QCOMPARE(actual, expected);
        // Nothing answers outside the screens' context.
        QVERIFY(translator.translate("other", row.key.toUtf8().constData()).isEmpty());
    }
    // The expected counts are the number of table rows per program, 36 for install and 32 for
    // uninstall; adding or removing a row means changing these numbers.
    QCOMPARE(keys, program == QLatin1String("install") ? 36 : 32);
}

// Reuses the same 20 rows, so every catalogue of each program is also checked against the keys its
// sources request.
void TestCatalogue::everyKeyTranslated_data()
{
    // Calling catalogue_data directly works because addColumn and newRow act on the data table of
    // the test function currently being prepared.
    catalogue_data();
}

// Every key a program's screens or entry ask for (qsTranslate, QT_TRANSLATE_NOOP and
// translate in the context "main", qsTr in its main.qml) has a text in every catalogue,
// so that no text of a screen stays English, or falls back to another language.
void TestCatalogue::everyKeyTranslated()
{
    QFETCH(QString, program);
    QFETCH(int, column);
    QTranslator translator;
    // Unlike catalogue(), a load failure here prints only the expression, but the row tag still
    // names the catalogue.
    QVERIFY(translator.load(QStringLiteral(ORV_CATALOGUE_DIR "/%1/%2.qm").arg(program, kCatalogues[column])));

    // ORV_SOURCE_DIR must likewise expand to a string literal; it is the root under which the
    // program's folders are scanned.
    const QDir sources(QStringLiteral(ORV_SOURCE_DIR));
    QStringList files;
    // Scans the program's own QML folder, the shared qml/ORV folder and the program's C++ folder.
    // The listing is not recursive, and a missing folder just adds no files.
    for (const QString &folder : {QStringLiteral("qml/") + program, QStringLiteral("qml/ORV"), program}) {
        // Only plain files matching *.qml and *.cpp are read, so keys requested from other file
        // types are not collected.
        for (const QString &name : QDir(sources.filePath(folder)).entryList({"*.qml", "*.cpp"}, QDir::Files))
            files << sources.filePath(folder + QLatin1Char('/') + name);
    }
    // Captures the second string argument when the first is exactly "main" with no space before
    // the comma, allowing escaped characters inside the key. Matching is case-sensitive, so
    // qsTranslate does not also match as translate, while QCoreApplication::translate does.
    const QRegularExpression inContext(QStringLiteral(R"re((?:qsTranslate|QT_TRANSLATE_NOOP|translate)\(\s*"main",\s*"((?:[^"\\]|\\.)*)")re"));
    // Matches qsTr calls whose first argument is a string literal; in QML, qsTr uses the file's
    // base name as context, so keys found in main.qml belong to context "main".
    const QRegularExpression inMain(QStringLiteral(R"re(qsTr\(\s*"((?:[^"\\]|\\.)*)")re"));
    QSet<QString> keys;
    for (const QString &path : qAsConst(files)) {
        QFile file(path);
        // Every listed file must open, so an unreadable source fails the test rather than silently
        // dropping its keys.
        QVERIFY(file.open(QIODevice::ReadOnly));
        // Sources are decoded as UTF-8, matching the encoding used when keys are passed to
        // translate() below.
        const QString text = QString::fromUtf8(file.readAll());
        // Of the escapes in a captured key, only \" is turned back into a plain quote before
        // lookup; any other escape stays as written.
        for (auto it = inContext.globalMatch(text); it.hasNext();)
            keys << it.next().captured(1).replace(QLatin1String("\\\""), QLatin1String("\""));
        // qsTr keys are collected only from files named main.qml, since qsTr in any other file
        // would use a different context.
        if (path.endsWith(QLatin1String("/main.qml"))) {
            // These captures are kept exactly as written, with no unescaping.
            for (auto it = inMain.globalMatch(text); it.hasNext();)
                keys << it.next().captured(1);
        }
    }
    // Guards against a scan that finds almost nothing, for example under a wrong source root,
    // which would leave no keys to check and pass trivially.
    QVERIFY(keys.size() > 30);
    QStringList missing;
    // The QSet has already merged keys requested in several files, so each is looked up once.
    for (const QString &key : qAsConst(keys)) {
        if (translator.translate("main", key.toUtf8().constData()).isEmpty())
            missing << key;
    }
    // Sorting makes the failure output independent of QSet iteration order.
    missing.sort();
    // Comparing the joined list with an empty string makes a failure print every missing key,
    // separated by " | ", rather than only the first.
    QCOMPARE(missing.join(QLatin1String(" | ")), QString());
}

// The uninstaller's resources carry the same catalogues under the names the language
// switch loads.
void TestCatalogue::uninstallResources()
{
    // Not data-driven: the loop stops at the first catalogue that fails.
    for (const QString &name : kCatalogues) {
        // A Qt resource path; it opens only if a resource with this name is registered in this
        // process.
        QFile resource(QStringLiteral(":/internationalization/%1.qm").arg(name));
        QFile built(QStringLiteral(ORV_CATALOGUE_DIR "/uninstall/%1.qm").arg(name));
        // The message shows which resource path did not open.
        QVERIFY2(resource.open(QIODevice::ReadOnly), qPrintable(resource.fileName()));
        // The built copy is the same file that catalogue() loads for the uninstall program.
        QVERIFY(built.open(QIODevice::ReadOnly));
        // Byte-for-byte equality, so a stale or differently compiled copy fails even if its
        // translations read the same.
        QCOMPARE(resource.readAll(), built.readAll());
    }
}

// Provides main() with only a QCoreApplication, since no test needs a GUI; the moc include is
// required because the Q_OBJECT class is declared in this .cpp file.
QTEST_GUILESS_MAIN(TestCatalogue)
#include "tst_catalogue.moc"
