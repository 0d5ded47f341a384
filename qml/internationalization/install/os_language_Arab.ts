<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ar">
<context>
    <name>main</name>
    <message>
        <source>Quick Install</source>
        <translation>تثبيت سريع</translation>
    </message>
    <message>
        <source>Accept</source>
        <translation>أوافق</translation>
    </message>
    <message>
        <source>Orv license agreement</source>
        <translation>اتفاقية ترخيص Orv</translation>
    </message>
    <message>
        <source>Custom path &gt;</source>
        <translation>مسار مخصص</translation>
    </message>
    <message>
        <source>Select Directory</source>
        <translation>اختر المجلد</translation>
    </message>
    <message>
        <source>Browse</source>
        <translation>استعراض</translation>
    </message>
    <message>
        <source>Start Up Automatically</source>
        <translation>التشغيل تلقائيًا</translation>
    </message>
    <message>
        <source>Create Shortcut</source>
        <translation>إنشاء اختصار</translation>
    </message>
    <message>
        <source>Installing...</source>
        <translation>جارٍ التثبيت...</translation>
    </message>
    <message>
        <source>One-click acceleration</source>
        <translation>تسريع بنقرة واحدة</translation>
    </message>
    <message>
        <source>simple</source>
        <translation>بسيط</translation>
    </message>
    <message>
        <source>easy to use</source>
        <translation>سهل الاستخدام</translation>
    </message>
    <message>
        <source>stable</source>
        <translation>مستقر</translation>
    </message>
    <message>
        <source>Smart cloud acceleration</source>
        <translation>تسريع سحابي ذكي</translation>
    </message>
    <message>
        <source>Low latency</source>
        <translation>زمن استجابة منخفض</translation>
    </message>
    <message>
        <source>no freeze</source>
        <translation>بلا تجمّد</translation>
    </message>
    <message>
        <source>Multi-platform, fully compatible</source>
        <translation>متعدد المنصات، متوافق تمامًا</translation>
    </message>
    <message>
        <source>New generation acceleration engine adapt to multi-platform network</source>
        <translation>محرك تسريع من الجيل الجديد يتكيف مع شبكات المنصات المتعددة</translation>
    </message>
    <message>
        <source>Finish Installation</source>
        <translation>اكتمل التثبيت</translation>
    </message>
    <message>
        <source>Try It Now</source>
        <translation>جرّبه الآن</translation>
    </message>
    <message>
        <source>Installation Failed</source>
        <translation>فشل التثبيت</translation>
    </message>
    <message>
        <source>The files could not be copied to the installation folder.</source>
        <translation>تعذّر نسخ الملفات إلى مجلد التثبيت.</translation>
    </message>
    <message>
        <source>Choose Another Folder</source>
        <translation>اختر مجلدًا آخر</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>إغلاق</translation>
    </message>
    <message>
        <source>Please enter a full folder path for the installation.</source>
        <translation>يرجى إدخال المسار الكامل لمجلد التثبيت.</translation>
    </message>
    <message>
        <source>This folder cannot hold the installation: it is a system or home folder.</source>
        <translation>لا يمكن التثبيت في هذا المجلد: إنه مجلد نظام أو مجلد منزلي.</translation>
    </message>
    <message>
        <source>Please choose a folder outside the folder this installer runs from.</source>
        <translation>يرجى اختيار مجلد خارج المجلد الذي يعمل منه برنامج التثبيت.</translation>
    </message>
    <message>
        <source>This folder is not empty and holds no earlier installation. Please choose an empty folder.</source>
        <translation>هذا المجلد ليس فارغًا ولا يحتوي على تثبيت سابق. يرجى اختيار مجلد فارغ.</translation>
    </message>
    <message>
        <source>The folder path may not contain = : % or control characters.</source>
        <translation>لا يجوز أن يحتوي مسار المجلد على = : % أو أحرف تحكم.</translation>
    </message>
    <message>
        <source>This folder cannot be written to.</source>
        <translation>لا يمكن الكتابة في هذا المجلد.</translation>
    </message>
    <message>
        <source>The menu and autostart entries cannot be written.</source>
        <translation>لا يمكن كتابة إدخالات القائمة والتشغيل التلقائي.</translation>
    </message>
    <message>
        <source>Not enough free space: %1 needed, %2 available.</source>
        <translation>لا توجد مساحة كافية: المطلوب %1، والمتاح %2.</translation>
    </message>
    <message>
        <source>Continue as administrator</source>
        <translation>المتابعة كمسؤول</translation>
    </message>
    <message>
        <source>Minimize</source>
        <translation>تصغير</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>اللغة</translation>
    </message>
    <message>
        <source>Please accept the license agreement to install.</source>
        <translation>يرجى قبول اتفاقية الترخيص للتثبيت.</translation>
    </message>
    <message>
        <source>The installation is not finished yet. Stop it?</source>
        <translation>لم يكتمل التثبيت بعد. هل تريد إيقافه؟</translation>
    </message>
    <message>
        <source>Stopping leaves the computer as it was before.</source>
        <translation>عند الإيقاف يبقى الحاسوب كما كان من قبل.</translation>
    </message>
    <message>
        <source>Stopping...</source>
        <translation>جارٍ الإيقاف...</translation>
    </message>
    <message>
        <source>Keep installing</source>
        <translation>متابعة التثبيت</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>إيقاف</translation>
    </message>
    <message>
        <source>The run scripts and the installation record could not be written.</source>
        <translation>تعذّرت كتابة نصوص التشغيل وسجل التثبيت.</translation>
    </message>
    <message>
        <source>The new installation could not be moved into place.</source>
        <translation>تعذّر نقل التثبيت الجديد إلى مكانه.</translation>
    </message>
    <message>
        <source>The installation is in place, but its menu and autostart entries could not all be made.</source>
        <translation>التثبيت في مكانه، لكن تعذّر إنشاء جميع إدخالات القائمة والتشغيل التلقائي.</translation>
    </message>
    <message>
        <source>Another account owns or can change this folder or a folder above it.</source>
        <translation>هذا المجلد أو مجلد أعلى منه مملوك لحساب آخر أو يمكن لحساب آخر تغييره.</translation>
    </message>
    <message>
        <source>Install cannot restart as administrator from this folder: %1</source>
        <translation>لا يمكن إعادة تشغيل المثبّت كمسؤول من هذا المجلد: %1</translation>
    </message>
    <message>
        <source>%1 MB of %2 MB</source>
        <translation>%1 ميغابايت من %2 ميغابايت</translation>
    </message>
    <message>
        <source>Install is already running.</source>
        <translation>برنامج التثبيت قيد التشغيل بالفعل.</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>حسنًا</translation>
    </message>
    <message>
        <source>%1 MB</source>
        <translation>%1 ميغابايت</translation>
    </message>
    <message>
        <source>The folder name is too long.</source>
        <translation>اسم المجلد طويل جدًا.</translation>
    </message>
    <message>
        <source>This folder cannot hold the installation.</source>
        <translation>لا يمكن التثبيت في هذا المجلد.</translation>
    </message>
    <message>
        <source>Another Install or Uninstall is working on this folder.</source>
        <translation>يعمل برنامج تثبيت أو إزالة تثبيت آخر على هذا المجلد.</translation>
    </message>
    <message>
        <source>Time left: %1</source>
        <translation>الوقت المتبقي: %1</translation>
    </message>
    <message>
        <source>Details</source>
        <translation>التفاصيل</translation>
    </message>
    <message>
        <source>Installed in %1</source>
        <translation>تم التثبيت في %1</translation>
    </message>
</context>
</TS>
