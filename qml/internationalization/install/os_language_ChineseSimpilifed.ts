<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>main</name>
    <message>
        <source>Quick Install</source>
        <translation>一键安装</translation>
    </message>
    <message>
        <source>Accept</source>
        <translation>接受</translation>
    </message>
    <message>
        <source>Orv license agreement</source>
        <translation>《Orv许可协议》</translation>
    </message>
    <message>
        <source>Custom path &gt;</source>
        <translation>自定义路径</translation>
    </message>
    <message>
        <source>Select Directory</source>
        <translation>选择路径</translation>
    </message>
    <message>
        <source>Browse</source>
        <translation>浏览</translation>
    </message>
    <message>
        <source>Start Up Automatically</source>
        <translation>开机自启</translation>
    </message>
    <message>
        <source>Create Shortcut</source>
        <translation>创建快捷方式</translation>
    </message>
    <message>
        <source>Installing...</source>
        <translation>安装中...</translation>
    </message>
    <message>
        <source>One-click acceleration</source>
        <translation>一键加速</translation>
    </message>
    <message>
        <source>simple</source>
        <translation>简单</translation>
    </message>
    <message>
        <source>easy to use</source>
        <translation>易用</translation>
    </message>
    <message>
        <source>stable</source>
        <translation>稳定</translation>
    </message>
    <message>
        <source>Smart cloud acceleration</source>
        <translation>智能云加速</translation>
    </message>
    <message>
        <source>Low latency</source>
        <translation>低延迟</translation>
    </message>
    <message>
        <source>no freeze</source>
        <translation>不卡顿</translation>
    </message>
    <message>
        <source>Multi-platform, fully compatible</source>
        <translation>多平台，全兼容</translation>
    </message>
    <message>
        <source>New generation acceleration engine adapt to multi-platform network</source>
        <translation>新一代加速引擎适应多平台网络</translation>
    </message>
    <message>
        <source>Finish Installation</source>
        <translation>安装完成</translation>
    </message>
    <message>
        <source>Try It Now</source>
        <translation>立即体验</translation>
    </message>
    <message>
        <source>Installation Failed</source>
        <translation>安装失败</translation>
    </message>
    <message>
        <source>The files could not be copied to the installation folder.</source>
        <translation>无法将文件复制到安装文件夹。</translation>
    </message>
    <message>
        <source>Choose Another Folder</source>
        <translation>选择其他文件夹</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>关闭</translation>
    </message>
    <message>
        <source>Please enter a full folder path for the installation.</source>
        <translation>请输入安装文件夹的完整路径。</translation>
    </message>
    <message>
        <source>This folder cannot hold the installation: it is a system or home folder.</source>
        <translation>此文件夹不能用于安装：它是系统文件夹或用户主文件夹。</translation>
    </message>
    <message>
        <source>Please choose a folder outside the folder this installer runs from.</source>
        <translation>请选择安装程序所在文件夹以外的文件夹。</translation>
    </message>
    <message>
        <source>This folder is not empty and holds no earlier installation. Please choose an empty folder.</source>
        <translation>此文件夹不是空的，也没有之前的安装。请选择空文件夹。</translation>
    </message>
    <message>
        <source>The folder path may not contain = : % or control characters.</source>
        <translation>文件夹路径不能包含 = : % 或控制字符。</translation>
    </message>
    <message>
        <source>This folder cannot be written to.</source>
        <translation>无法写入此文件夹。</translation>
    </message>
    <message>
        <source>The menu and autostart entries cannot be written.</source>
        <translation>无法写入菜单和开机自启项。</translation>
    </message>
    <message>
        <source>Not enough free space: %1 needed, %2 available.</source>
        <translation>可用空间不足：需要 %1，可用 %2。</translation>
    </message>
    <message>
        <source>Continue as administrator</source>
        <translation>以管理员身份继续</translation>
    </message>
    <message>
        <source>Minimize</source>
        <translation>最小化</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>语言</translation>
    </message>
    <message>
        <source>Please accept the license agreement to install.</source>
        <translation>请先接受许可协议再安装。</translation>
    </message>
    <message>
        <source>The installation is not finished yet. Stop it?</source>
        <translation>安装尚未完成。要停止吗？</translation>
    </message>
    <message>
        <source>Stopping leaves the computer as it was before.</source>
        <translation>停止后，电脑将保持安装前的状态。</translation>
    </message>
    <message>
        <source>Stopping...</source>
        <translation>正在停止...</translation>
    </message>
    <message>
        <source>Keep installing</source>
        <translation>继续安装</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>停止</translation>
    </message>
    <message>
        <source>The run scripts and the installation record could not be written.</source>
        <translation>无法写入启动脚本和安装记录。</translation>
    </message>
    <message>
        <source>The new installation could not be moved into place.</source>
        <translation>无法将新的安装移至目标位置。</translation>
    </message>
    <message>
        <source>The installation is in place, but its menu and autostart entries could not all be made.</source>
        <translation>安装已完成，但无法创建全部的菜单和自动启动项。</translation>
    </message>
    <message>
        <source>Another account owns or can change this folder or a folder above it.</source>
        <translation>此文件夹或其上层文件夹属于其他账户，或可被其他账户修改。</translation>
    </message>
    <message>
        <source>Install cannot restart as administrator from this folder: %1</source>
        <translation>无法从此文件夹以管理员身份重新启动安装程序：%1</translation>
    </message>
    <message>
        <source>%1 MB of %2 MB</source>
        <translation>%1 MB / %2 MB</translation>
    </message>
    <message>
        <source>Install is already running.</source>
        <translation>安装程序已在运行。</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>%1 MB</source>
        <translation>%1 MB</translation>
    </message>
    <message>
        <source>The folder name is too long.</source>
        <translation>文件夹名称太长。</translation>
    </message>
    <message>
        <source>This folder cannot hold the installation.</source>
        <translation>此文件夹不能用于安装。</translation>
    </message>
    <message>
        <source>Another Install or Uninstall is working on this folder.</source>
        <translation>另一个安装或卸载程序正在处理此文件夹。</translation>
    </message>
    <message>
        <source>Time left: %1</source>
        <translation>剩余时间：%1</translation>
    </message>
    <message>
        <source>Details</source>
        <translation>详细信息</translation>
    </message>
    <message>
        <source>Installed in %1</source>
        <translation>已安装到 %1</translation>
    </message>
</context>
</TS>
