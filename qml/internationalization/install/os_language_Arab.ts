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
</context>
</TS>
