<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ar">
<context>
    <name>main</name>
    <message>
        <source>Are you leaving me?</source>
        <translation>هل ستغادرني؟</translation>
    </message>
    <message>
        <source>Cruelly leave</source>
        <translation>المغادرة بلا رحمة</translation>
    </message>
    <message>
        <source>Wrong point</source>
        <translation>ضغطت بالخطأ</translation>
    </message>
    <message>
        <source>Check that Orv is running!</source>
        <translation>تحقق من أن Orv قيد التشغيل!</translation>
    </message>
    <message>
        <source>Uninstallation cannot continue!</source>
        <translation>لا يمكن متابعة إزالة التثبيت!</translation>
    </message>
    <message>
        <source>Determine</source>
        <translation>تأكيد</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>إلغاء</translation>
    </message>
    <message>
        <source>I gotta go</source>
        <translation>يجب أن أذهب</translation>
    </message>
    <message>
        <source>Without me, you have to take care of yourself...</source>
        <translation>بدوني، عليك أن تعتني بنفسك...</translation>
    </message>
    <message>
        <source>Uninstalling...</source>
        <translation>جارٍ إزالة التثبيت...</translation>
    </message>
    <message>
        <source>The line is unstable, always stuck.</source>
        <translation>الخط غير مستقر ويتوقف دائمًا</translation>
    </message>
    <message>
        <source>The software often has problems and the functions cannot be used normally</source>
        <translation>البرنامج به مشاكل متكررة ولا يمكن استخدام الوظائف بشكل طبيعي</translation>
    </message>
    <message>
        <source>Other problems</source>
        <translation>مشاكل أخرى</translation>
    </message>
    <message>
        <source>Please enter your comments, let us provide you with a better experience...</source>
        <translation>يرجى إدخال ملاحظاتك لنقدم لك تجربة أفضل...</translation>
    </message>
    <message>
        <source>Make Complaints</source>
        <translation>تقديم شكوى</translation>
    </message>
    <message>
        <source>Uninstall is already running!</source>
        <translation>إزالة التثبيت قيد التشغيل بالفعل!</translation>
    </message>
    <message>
        <source>Finish the uninstallation that is already open first.</source>
        <translation>أكمل أولاً إزالة التثبيت المفتوحة بالفعل.</translation>
    </message>
    <message>
        <source>OrvVPN is not installed here!</source>
        <translation>OrvVPN غير مثبت هنا!</translation>
    </message>
    <message>
        <source>There is nothing to uninstall in %1.</source>
        <translation>لا يوجد ما يمكن إزالته في %1.</translation>
    </message>
    <message>
        <source>This folder is kept!</source>
        <translation>تم الاحتفاظ بهذا المجلد!</translation>
    </message>
    <message>
        <source>%1 is a system folder or a home folder and cannot be removed. Nothing has been removed.</source>
        <translation>%1 مجلد نظام أو مجلد منزلي ولا يمكن إزالته. لم تتم إزالة أي شيء.</translation>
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
        <source>Skip</source>
        <translation>تخطٍّ</translation>
    </message>
    <message>
        <source>Sending...</source>
        <translation>جارٍ الإرسال...</translation>
    </message>
    <message>
        <source>The feedback could not be sent.</source>
        <translation>تعذّر إرسال الملاحظات.</translation>
    </message>
    <message>
        <source>OrvVPN has been removed.</source>
        <translation>تمت إزالة OrvVPN.</translation>
    </message>
    <message>
        <source>Some files could not be removed.</source>
        <translation>تعذّرت إزالة بعض الملفات.</translation>
    </message>
    <message>
        <source>These were left behind:</source>
        <translation>بقيت هذه العناصر:</translation>
    </message>
    <message>
        <source>Thank you for your feedback.</source>
        <translation>شكرًا على ملاحظاتك.</translation>
    </message>
    <message>
        <source>Your comment will be lost. Close anyway?</source>
        <translation>سيُفقد تعليقك. هل تريد الإغلاق على أي حال؟</translation>
    </message>
    <message>
        <source>Keep writing</source>
        <translation>متابعة الكتابة</translation>
    </message>
    <message>
        <source>Why are you leaving?</source>
        <translation>لماذا تغادر؟</translation>
    </message>
    <message>
        <source>Retry</source>
        <translation>إعادة المحاولة</translation>
    </message>
    <message>
        <source>a mounted file system, left in place</source>
        <translation>نظام ملفات مُركَّب، تُرك في مكانه</translation>
    </message>
    <message>
        <source>not a folder that can be removed</source>
        <translation>ليس مجلدًا يمكن إزالته</translation>
    </message>
    <message>
        <source>a system folder</source>
        <translation>مجلد نظام</translation>
    </message>
    <message>
        <source>a home folder</source>
        <translation>مجلد منزلي</translation>
    </message>
    <message>
        <source>a folder that holds a home folder</source>
        <translation>مجلد يحتوي على مجلد منزلي</translation>
    </message>
</context>
</TS>
