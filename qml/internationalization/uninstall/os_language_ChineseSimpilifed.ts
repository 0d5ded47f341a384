<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>main</name>
    <message>
        <source>Are you leaving me?</source>
        <translation>确定离开吗？</translation>
    </message>
    <message>
        <source>Cruelly leave</source>
        <translation>残酷离开</translation>
    </message>
    <message>
        <source>Wrong point</source>
        <translation>点错了</translation>
    </message>
    <message>
        <source>Check that Orv is running!</source>
        <translation>检查到Orv正在运行！</translation>
    </message>
    <message>
        <source>Uninstallation cannot continue!</source>
        <translation>卸载无法继续！</translation>
    </message>
    <message>
        <source>Determine</source>
        <translation>确定</translation>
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
        <translation>没有我，你得好好照顾自己...</translation>
    </message>
    <message>
        <source>Uninstalling...</source>
        <translation>卸载中...</translation>
    </message>
    <message>
        <source>The line is unstable, always stuck.</source>
        <translation>线路不稳定，始终卡死</translation>
    </message>
    <message>
        <source>The software often has problems and the functions cannot be used normally</source>
        <translation>软件经常出现问题，功能无法正常使用</translation>
    </message>
    <message>
        <source>Other problems</source>
        <translation>其他问题</translation>
    </message>
    <message>
        <source>Please enter your comments, let us provide you with a better experience...</source>
        <translation>请输入您的评论，让我们为您提供更好的体验...</translation>
    </message>
    <message>
        <source>Make Complaints</source>
        <translation>吐槽</translation>
    </message>
    <message>
        <source>Uninstall is already running!</source>
        <translation>卸载程序已在运行！</translation>
    </message>
    <message>
        <source>Finish the uninstallation that is already open first.</source>
        <translation>请先完成已打开的卸载。</translation>
    </message>
    <message>
        <source>OrvVPN is not installed here!</source>
        <translation>此处未安装OrvVPN！</translation>
    </message>
    <message>
        <source>There is nothing to uninstall in %1.</source>
        <translation>%1 中没有可卸载的内容。</translation>
    </message>
    <message>
        <source>This folder is kept!</source>
        <translation>此文件夹已保留！</translation>
    </message>
    <message>
        <source>%1 is a system folder or a home folder and cannot be removed. Nothing has been removed.</source>
        <translation>%1 是系统文件夹或个人文件夹，无法删除。未删除任何内容。</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>关闭</translation>
    </message>
    <message>
        <source>Minimize</source>
        <translation>最小化</translation>
    </message>
    <message>
        <source>Skip</source>
        <translation>跳过</translation>
    </message>
    <message>
        <source>Sending...</source>
        <translation>发送中...</translation>
    </message>
    <message>
        <source>The feedback could not be sent.</source>
        <translation>无法发送反馈。</translation>
    </message>
    <message>
        <source>OrvVPN has been removed.</source>
        <translation>OrvVPN 已移除。</translation>
    </message>
    <message>
        <source>Some files could not be removed.</source>
        <translation>部分文件无法删除。</translation>
    </message>
    <message>
        <source>These were left behind:</source>
        <translation>以下项目仍然保留：</translation>
    </message>
    <message>
        <source>Thank you for your feedback.</source>
        <translation>感谢您的反馈。</translation>
    </message>
    <message>
        <source>Your comment will be lost. Close anyway?</source>
        <translation>您的评论将会丢失。仍要关闭吗？</translation>
    </message>
    <message>
        <source>Keep writing</source>
        <translation>继续填写</translation>
    </message>
    <message>
        <source>Why are you leaving?</source>
        <translation>您为什么要离开？</translation>
    </message>
    <message>
        <source>Retry</source>
        <translation>重试</translation>
    </message>
    <message>
        <source>a mounted file system, left in place</source>
        <translation>已挂载的文件系统，保留原处</translation>
    </message>
    <message>
        <source>not a folder that can be removed</source>
        <translation>不是可以删除的文件夹</translation>
    </message>
    <message>
        <source>a system folder</source>
        <translation>系统文件夹</translation>
    </message>
    <message>
        <source>a home folder</source>
        <translation>用户主文件夹</translation>
    </message>
    <message>
        <source>a folder that holds a home folder</source>
        <translation>包含用户主文件夹的文件夹</translation>
    </message>
</context>
</TS>
