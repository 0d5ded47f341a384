<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_HK">
<context>
    <name>main</name>
    <message>
        <source>Are you leaving me?</source>
        <translation>確定離開嗎？</translation>
    </message>
    <message>
        <source>Cruelly leave</source>
        <translation>殘酷離開</translation>
    </message>
    <message>
        <source>Wrong point</source>
        <translation>點錯了</translation>
    </message>
    <message>
        <source>Check that Orv is running!</source>
        <translation>檢查Orv正在運行！</translation>
    </message>
    <message>
        <source>Uninstallation cannot continue!</source>
        <translation>卸載無法繼續！</translation>
    </message>
    <message>
        <source>Determine</source>
        <translation>確定</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>I gotta go</source>
        <translation>我要走了</translation>
    </message>
    <message>
        <source>Without me, you have to take care of yourself...</source>
        <translation>沒有我，你得好好照顧自己...</translation>
    </message>
    <message>
        <source>Uninstalling...</source>
        <translation>卸載中...</translation>
    </message>
    <message>
        <source>The line is unstable, always stuck.</source>
        <translation>線路不穩定，始終卡死</translation>
    </message>
    <message>
        <source>The software often has problems and the functions cannot be used normally</source>
        <translation>軟件經常出現問題，功能無法正常使用</translation>
    </message>
    <message>
        <source>Other problems</source>
        <translation>其他問題</translation>
    </message>
    <message>
        <source>Please enter your comments, let us provide you with a better experience...</source>
        <translation>請輸入您的評論，讓我們為您提供更好的體驗...</translation>
    </message>
    <message>
        <source>Make Complaints</source>
        <translation>吐槽</translation>
    </message>
    <message>
        <source>Uninstall is already running!</source>
        <translation>卸載程式已在運行！</translation>
    </message>
    <message>
        <source>Finish the uninstallation that is already open first.</source>
        <translation>請先完成已打開的卸載。</translation>
    </message>
    <message>
        <source>OrvVPN is not installed here!</source>
        <translation>此處未安裝OrvVPN！</translation>
    </message>
    <message>
        <source>There is nothing to uninstall in %1.</source>
        <translation>%1 中沒有可卸載的內容。</translation>
    </message>
    <message>
        <source>This folder is kept!</source>
        <translation>此資料夾已保留！</translation>
    </message>
    <message>
        <source>%1 is a system folder or a home folder and cannot be removed. Nothing has been removed.</source>
        <translation>%1 是系統資料夾或個人資料夾，無法刪除。未刪除任何內容。</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>關閉</translation>
    </message>
    <message>
        <source>Minimize</source>
        <translation>最小化</translation>
    </message>
    <message>
        <source>Skip</source>
        <translation>略過</translation>
    </message>
    <message>
        <source>Sending...</source>
        <translation>傳送中...</translation>
    </message>
    <message>
        <source>The feedback could not be sent.</source>
        <translation>無法傳送意見回饋。</translation>
    </message>
    <message>
        <source>OrvVPN has been removed.</source>
        <translation>OrvVPN 已移除。</translation>
    </message>
    <message>
        <source>Some files could not be removed.</source>
        <translation>部分檔案無法移除。</translation>
    </message>
    <message>
        <source>These were left behind:</source>
        <translation>以下項目仍然保留：</translation>
    </message>
    <message>
        <source>Thank you for your feedback.</source>
        <translation>感謝您的意見回饋。</translation>
    </message>
    <message>
        <source>Your comment will be lost. Close anyway?</source>
        <translation>您的評論將會遺失。仍要關閉嗎？</translation>
    </message>
    <message>
        <source>Keep writing</source>
        <translation>繼續填寫</translation>
    </message>
    <message>
        <source>Why are you leaving?</source>
        <translation>您為什麼要離開？</translation>
    </message>
    <message>
        <source>Retry</source>
        <translation>重試</translation>
    </message>
    <message>
        <source>a mounted file system, left in place</source>
        <translation>已掛載的檔案系統，保留原處</translation>
    </message>
    <message>
        <source>not a folder that can be removed</source>
        <translation>不是可以刪除的資料夾</translation>
    </message>
    <message>
        <source>a system folder</source>
        <translation>系統資料夾</translation>
    </message>
    <message>
        <source>a home folder</source>
        <translation>使用者主資料夾</translation>
    </message>
    <message>
        <source>a folder that holds a home folder</source>
        <translation>包含使用者主資料夾的資料夾</translation>
    </message>
</context>
</TS>
