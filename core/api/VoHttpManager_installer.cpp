/*
 * Handles the region check, the startup configuration request, log and language pushes and
 * operation records, and reports the system language. dealInitInfo copies the server's settings
 * (agreement and help URLs, switches, ports, store links) into the data manager. It picks a VPN
 * mode only when none is set yet, then signals initSystemStatus with 0, or with 1000 when the
 * region is refused. Small lookup tables map mode names to numbers, port keys to setters, log
 * flags to their extra fields and locale languages to UI indexes.
 */
#include "VoHttpManager.h"

#include "ApiLogCategories.h"
#include "ChinaIpTable.h"
#include "DataManager.h"
#include "InstallFlag.h"
#include "ReplyLog.h"

#include <QJsonObject>
#include <QLocale>
#include <QtDebug>

namespace {

// A switch the server sends as a decimal string; anything else counts as 0.
int switchValue(const QJsonValue &value)
{
    // A JSON number also gives 0 here, since toString of a non-string value is empty.
    return value.toString().toInt();
}

struct ModeName {
    const char *name;
    int mode;
};
const ModeName kModes[] = {
    {"zarn2-udp", 1}, {"zarn2-wss", 2}, {"driver", 3}, {"kcp", 4},
    {"openvpn", 5},   {"l2tp", 6},      {"orv", 7},
};
// Used for a missing or unknown default_mode name; 3 is the "driver" row.
constexpr int kDefaultMode = 3;

int modeForName(const QString &name)
{
    for (const ModeName &m : kModes) {
        if (name == QLatin1String(m.name))
            return m.mode;
    }
    return kDefaultMode;
}

struct PortKey {
    const char *key;
    // Called on m_dataManager with the port as text.
    void (DataManager::*setter)(QString);
};
const PortKey kPorts[] = {
    {"tcp", &DataManager::setTcpVpnPort},       {"upd", &DataManager::setUdpVpnPort},
    {"wss", &DataManager::setWssVpnPort},       {"orv", &DataManager::setOrvVpnPort},
    {"driver", &DataManager::setDriverVpnPort}, {"kcp", &DataManager::setKcpVpnPort},
};

// The fields that follow "flag" in a log push, by flag; any other flag sends "flag" alone.
enum LogArg { ArgType, ArgStatus, ArgInfo };
struct LogField {
    const char *name;
    LogArg arg;
};
struct LogFlag {
    const char *flag;
    QList<LogField> fields;
};
// Each row's fields follow "flag" in the order listed; e.g. "p2p" sends flag, status and info.
const LogFlag kLogFlags[] = {
    {"p2p", {{"status", ArgStatus}, {"info", ArgInfo}}},
    {"language", {{"type", ArgType}, {"language", ArgInfo}}},
    {"zarn2", {{"status", ArgStatus}}},
    {"delay", {{"data", ArgInfo}}},
};

struct SystemLanguage {
    QLocale::Language language;
    const char *name;
    int index;
};
// index is what sendDefaultLanguage emits. A locale language not listed here emits nothing.
const SystemLanguage kLanguages[] = {
    {QLocale::English, "英文", 0},   {QLocale::Chinese, "中文", 1},
    {QLocale::Indonesian, "印度尼西亚", 2}, {QLocale::Russian, "俄语", 3},
    {QLocale::German, "德文", 4},    {QLocale::Korean, "韩语", 5},
    {QLocale::French, "法语", 6},    {QLocale::Spanish, "西班牙", 7},
};

} // namespace

void VoHttpManager::checkRegion()
{
    qCInfo(lcApi) << "checkRegion--------------->";
    sendForm(SystemRegion, {});
}

void VoHttpManager::dealCheckRegion(const QJsonObject &obj)
{
    qCInfo(lcApi).noquote() << "dealCheckRegion:" << ReplyLog::json(obj);
    if (obj.value(QLatin1String("code")).toInt() != 0) {
        emit sendIsChinaIp(false);
        return;
    }
    const QJsonObject data = obj.value(QLatin1String("data")).toObject();
    // Only the number 1 whitelists; the text "1" reads as 0.
    if (data.value(QLatin1String("wl")).toInt() == 1) {
        emit sendIsChinaIp(false);
        return;
    }
    const QString ip = data.value(QLatin1String("ip")).toString();
    // An empty table counts every address as outside.
    emit sendIsChinaIp(ChinaIpTable::count() > 0 && ChinaIpTable::contains(ChinaIpTable::ipToInt(ip)));
}

void VoHttpManager::getInitInfo()
{
    // The check sets the install flag, so only the first call on a machine sends "0".
    const bool firstInstall = InstallFlag::checkAndSet();
    sendForm(SystemIndex, {{QStringLiteral("is_first_install"),
                            firstInstall ? QStringLiteral("0") : QStringLiteral("1")}});
}

void VoHttpManager::dealInitInfo(const QJsonObject &obj)
{
    const int code = obj.value(QLatin1String("code")).toInt();
    // 1000 is checked before success and is the only non-zero code the UI hears of; any other
    // non-zero code returns without a log line or signal.
    if (code == 1000) {
        qCWarning(lcApi) << "地区限制，不可以使用此软件";
        emit initSystemStatus(1000);
        return;
    }
    if (code != 0)
        return;

    qCInfo(lcApi).noquote() << "dealInitInfo:" << ReplyLog::json(obj);
    const QJsonObject data = obj.value(QLatin1String("data")).toObject();
    const auto text = [&data](const char *key) { return data.value(QLatin1String(key)).toString(); };

    m_dataManager->setPrivacyPolicyUrl(text("private_agreement"));
    m_dataManager->setUserAgreementUrl(text("service_agreement"));
    m_dataManager->setHelpListUrl(text("wap_article_help_list"));
    m_dataManager->setNoticeListUrl(text("wap_article_notice_list"));
    m_dataManager->setEmailVerificationSwitch(switchValue(data.value(QLatin1String("email_verification_switch"))));

    // A stored mode other than 0 is kept, so the server's default applies only before one has been
    // chosen. For example, "kcp" gives 4, which on linux is then reset to 1.
    if (m_dataManager->getVpnModel() == 0) {
        m_dataManager->setVpnModel(modeForName(text("default_mode")));
        // The Linux client offers only the two zarn2 modes.
        if (m_dataManager->getSystemType() == QLatin1String("linux") && m_dataManager->getVpnModel() > 2)
            m_dataManager->setVpnModel(1);
    }

    m_dataManager->setP2pSwitch(switchValue(data.value(QLatin1String("p2p_switch"))));

    const QJsonObject ports = data.value(QLatin1String("srv_ports")).toObject();
    // A key absent from srv_ports leaves that stored port unchanged; a present value that is not a
    // string stores an empty string.
    for (const PortKey &port : kPorts) {
        const QJsonValue value = ports.value(QLatin1String(port.key));
        if (value.isUndefined())
            continue;
        if (port.setter == &DataManager::setKcpVpnPort)
            qCInfo(lcApi) << "KCPPort-------->" << value.toString();
        (m_dataManager->*port.setter)(value.toString());
    }

    if (data.contains(QLatin1String("app_store_download_url")))
        m_dataManager->setAppStoreDownloadUrl(text("app_store_download_url"));
    if (data.contains(QLatin1String("google_play_download_url")))
        m_dataManager->setGooglePlayDownloadUrl(text("google_play_download_url"));
    m_dataManager->setSupportProtocols(QStringLiteral(""));

    qCInfo(lcApi) << "tcpPort:" << m_dataManager->getTcpVpnPort() << "udpPort:" << m_dataManager->getUdpVpnPort()
            << "wssPort:" << m_dataManager->getWssVpnPort() << "orvPort:" << m_dataManager->getOrvVpnPort()
            << "dirverPort:" << m_dataManager->getDriverVpnPort() << "kcpPort:" << m_dataManager->getKcpVpnPort();
    emit initSystemStatus(0);
}

void VoHttpManager::pushLog(QString flag, QString type, QString status, QString info)
{
    qCInfo(lcApi).noquote() << "pushLog:" << flag << ":" << type << ":" << status << ":" << info;
    QList<QPair<QString, QString>> fields{{QStringLiteral("flag"), flag}};
    // Only the first row whose flag matches adds fields; an unlisted flag sends "flag" alone.
    for (const LogFlag &entry : kLogFlags) {
        if (flag != QLatin1String(entry.flag))
            continue;
        if (flag == QLatin1String("delay"))
            qCInfo(lcApi).noquote() << "DelayMessage:" << info;
        for (const LogField &field : entry.fields) {
            // Chooses which of the three call arguments fills this field.
            const QString &value = field.arg == ArgType ? type : field.arg == ArgStatus ? status : info;
            fields.append({QLatin1String(field.name), value});
        }
        break;
    }
    sendForm(SystemLog, fields);
}

void VoHttpManager::dealPushLog(const QJsonObject &obj)
{
    if (obj.value(QLatin1String("code")).toInt() == 0)
        qCInfo(lcApi) << "推送LOG成功";
    else
        qCWarning(lcApi).noquote() << "推送LOG失败:" << ReplyLog::json(obj);
}

void VoHttpManager::sendOperationRecord(QString type)
{
    sendForm(SystemOperation, {{QStringLiteral("type"), type}});
}

void VoHttpManager::dealOperationRecord(const QJsonObject &obj)
{
    const QString msg = obj.value(QLatin1String("msg")).toString();
    if (obj.value(QLatin1String("code")).toInt() == 0) {
        emit sendOperationRecordStatus(true, msg);
        return;
    }
    qCWarning(lcApi).noquote() << "dealOperationRecord error:" << ReplyLog::json(obj);
    emit sendOperationRecordStatus(false, msg);
}

void VoHttpManager::pushLanguage(int type, QString language)
{
    sendForm(SystemPushLanguage, {{QStringLiteral("type"), QString::number(type)},
                                  {QStringLiteral("language"), language}});
}

void VoHttpManager::dealPushLanguage(const QJsonObject &obj)
{
    if (obj.value(QLatin1String("code")).toInt() == 0)
        qCInfo(lcApi) << "推送语言切换成功";
    else
        qCWarning(lcApi).noquote() << "推送语言切换失败:" << ReplyLog::json(obj);
}

void VoHttpManager::getLocalLanguage()
{
    const QLocale::Language language = QLocale().language();
    // Matches the language alone, whatever the country; the first matching row wins.
    for (const SystemLanguage &entry : kLanguages) {
        if (entry.language == language) {
            qCInfo(lcApi) << "系统语言:" << entry.name;
            emit sendDefaultLanguage(entry.index);
            return;
        }
    }
}
