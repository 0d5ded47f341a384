<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_HK">
<context>
    <name>main</name>
    <message>
        <source>Quick Install</source>
        <translation>一鍵安裝</translation>
    </message>
    <message>
        <source>Accept</source>
        <translation>接受</translation>
    </message>
    <message>
        <source>Orv license agreement</source>
        <translation>《Orv許可協議》</translation>
    </message>
    <message>
        <source>Custom path &gt;</source>
        <translation>自定義路徑</translation>
    </message>
    <message>
        <source>Select Directory</source>
        <translation>選擇路徑</translation>
    </message>
    <message>
        <source>Browse</source>
        <translation>瀏覽</translation>
    </message>
    <message>
        <source>Start Up Automatically</source>
        <translation>開機自啟</translation>
    </message>
    <message>
        <source>Create Shortcut</source>
        <translation>創建快捷方式</translation>
    </message>
    <message>
        <source>Installing...</source>
        <translation>安裝中...</translation>
    </message>
    <message>
        <source>One-click acceleration</source>
        <translation>一鍵加速</translation>
    </message>
    <message>
        <source>simple</source>
        <translation>簡單</translation>
    </message>
    <message>
        <source>easy to use</source>
        <translation>易用</translation>
    </message>
    <message>
        <source>stable</source>
        <translation>穩定</translation>
    </message>
    <message>
        <source>Smart cloud acceleration</source>
        <translation>智能雲加速</translation>
    </message>
    <message>
        <source>Low latency</source>
        <translation>低延遲</translation>
    </message>
    <message>
        <source>no freeze</source>
        <translation>不卡頓</translation>
    </message>
    <message>
        <source>Multi-platform, fully compatible</source>
        <translation>多平台，全兼容</translation>
    </message>
    <message>
        <source>New generation acceleration engine adapt to multi-platform network</source>
        <translation>新一代加速引擎適應多平台網絡</translation>
    </message>
    <message>
        <source>Finish Installation</source>
        <translation>安裝完成</translation>
    </message>
    <message>
        <source>Try It Now</source>
        <translation>立即體驗</translation>
    </message>
    <message>
        <source>Installation Failed</source>
        <translation>安裝失敗</translation>
    </message>
    <message>
        <source>The files could not be copied to the installation folder.</source>
        <translation>無法將檔案複製到安裝資料夾。</translation>
    </message>
    <message>
        <source>Choose Another Folder</source>
        <translation>選擇其他資料夾</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>關閉</translation>
    </message>
    <message>
        <source>Please enter a full folder path for the installation.</source>
        <translation>請輸入安裝資料夾的完整路徑。</translation>
    </message>
    <message>
        <source>This folder cannot hold the installation: it is a system or home folder.</source>
        <translation>此資料夾不能用於安裝：它是系統資料夾或使用者主資料夾。</translation>
    </message>
    <message>
        <source>Please choose a folder outside the folder this installer runs from.</source>
        <translation>請選擇安裝程式所在資料夾以外的資料夾。</translation>
    </message>
    <message>
        <source>This folder is not empty and holds no earlier installation. Please choose an empty folder.</source>
        <translation>此資料夾不是空的，也沒有先前的安裝。請選擇空資料夾。</translation>
    </message>
    <message>
        <source>The folder path may not contain = : % or control characters.</source>
        <translation>資料夾路徑不能包含 = : % 或控制字元。</translation>
    </message>
    <message>
        <source>This folder cannot be written to.</source>
        <translation>無法寫入此資料夾。</translation>
    </message>
    <message>
        <source>The menu and autostart entries cannot be written.</source>
        <translation>無法寫入選單和開機自啟項目。</translation>
    </message>
    <message>
        <source>Not enough free space: %1 needed, %2 available.</source>
        <translation>可用空間不足：需要 %1，可用 %2。</translation>
    </message>
    <message>
        <source>Continue as administrator</source>
        <translation>以管理員身分繼續</translation>
    </message>
    <message>
        <source>Minimize</source>
        <translation>最小化</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>語言</translation>
    </message>
    <message>
        <source>Please accept the license agreement to install.</source>
        <translation>請先接受許可協議再安裝。</translation>
    </message>
    <message>
        <source>The installation is not finished yet. Stop it?</source>
        <translation>安裝尚未完成。要停止嗎？</translation>
    </message>
    <message>
        <source>Stopping leaves the computer as it was before.</source>
        <translation>停止後，電腦將保持安裝前的狀態。</translation>
    </message>
    <message>
        <source>Stopping...</source>
        <translation>正在停止...</translation>
    </message>
    <message>
        <source>Keep installing</source>
        <translation>繼續安裝</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>停止</translation>
    </message>
    <message>
        <source>The run scripts and the installation record could not be written.</source>
        <translation>無法寫入啟動腳本和安裝記錄。</translation>
    </message>
    <message>
        <source>The new installation could not be moved into place.</source>
        <translation>無法將新的安裝移至目標位置。</translation>
    </message>
    <message>
        <source>The installation is in place, but its menu and autostart entries could not all be made.</source>
        <translation>安裝已完成，但無法建立全部的選單和自動啟動項目。</translation>
    </message>
    <message>
        <source>Another account owns or can change this folder or a folder above it.</source>
        <translation>此資料夾或其上層資料夾屬於其他帳戶，或可被其他帳戶修改。</translation>
    </message>
    <message>
        <source>Install cannot restart as administrator from this folder: %1</source>
        <translation>無法從此資料夾以管理員身分重新啟動安裝程式：%1</translation>
    </message>
    <message>
        <source>%1 MB of %2 MB</source>
        <translation>%1 MB / %2 MB</translation>
    </message>
    <message>
        <source>Install is already running.</source>
        <translation>安裝程式已在運行。</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>確定</translation>
    </message>
    <message>
        <source>%1 MB</source>
        <translation>%1 MB</translation>
    </message>
    <message>
        <source>The folder name is too long.</source>
        <translation>資料夾名稱太長。</translation>
    </message>
    <message>
        <source>This folder cannot hold the installation.</source>
        <translation>此資料夾不能用於安裝。</translation>
    </message>
    <message>
        <source>Another Install or Uninstall is working on this folder.</source>
        <translation>另一個安裝或卸載程式正在處理此資料夾。</translation>
    </message>
    <message>
        <source>Time left: %1</source>
        <translation>剩餘時間：%1</translation>
    </message>
    <message>
        <source>Details</source>
        <translation>詳細資料</translation>
    </message>
    <message>
        <source>Installed in %1</source>
        <translation>已安裝到 %1</translation>
    </message>
</context>
</TS>
