/*
 * Sends the account requests and handles their replies. Each request method builds its form fields
 * and hands them to sendForm for its endpoint. The deal* handlers read the reply's "code", "msg"
 * and "data": code 0 stores the session and reports success. Code 2000 sets m_forceLogin, clears
 * the stored session and may start one fresh login or visitor login. Because m_forceLogin never
 * resets here, that retry always goes to the server instead of taking the stored-session shortcut.
 * Registration, activation, password reset and email-code replies all go through report, which
 * pairs success with error position -1.
 */
#include "VoHttpManager.h"

#include "ApiLogCategories.h"
#include "DataManager.h"
#include "Redaction.h"
#include "ReplyLog.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QtDebug>

namespace {

// Reply code meaning the session has expired; the login, visitor-login and user-info handlers act
// on it.
constexpr int kSessionExpired = 2000;

QString msgOf(const QJsonObject &obj)
{
    return obj.value(QLatin1String("msg")).toString();
}

int codeOf(const QJsonObject &obj)
{
    // A non-number reads as 0, but dispatchReply already refuses bodies without an integer "code".
    return obj.value(QLatin1String("code")).toInt();
}

QJsonObject dataOf(const QJsonObject &obj)
{
    return obj.value(QLatin1String("data")).toObject();
}

// The field a failed request named as wrong; only a decimal text counts, anything else is 0.
int errorPosition(const QJsonObject &obj)
{
    // The text "3" gives 3, while a JSON number 3 gives 0, because toString of a number is empty.
    return dataOf(obj).value(QLatin1String("error_position")).toString().toInt();
}

// An account reply as log text, without its session or access secret.
QString loggable(const QJsonObject &obj)
{
    const QJsonObject data = dataOf(obj);
    const QString text = QString::fromUtf8(QJsonDocument(obj).toJson(QJsonDocument::Compact));
    // Masks the session and radius_pass found in this very reply, which may not have been
    // registered with Redaction yet.
    return ReplyLog::text(Redaction::scrub(text, {data.value(QLatin1String("session")).toString(),
                                                  data.value(QLatin1String("radius_pass")).toString()}));
}

} // namespace

void VoHttpManager::userLogin(QString email, QString passwd)
{
    // A stored session counts as logged in without asking the server, unless an expiry has set
    // m_forceLogin.
    if (!m_dataManager->getUserInfo().session.isEmpty() && !m_forceLogin) {
        qCInfo(lcApi) << "session存在，直接是登录状态";
        emit loginStatus(true, QStringLiteral("login success"), -1);
        return;
    }
    sendForm(AccountLogin, {{QStringLiteral("email"), email}, {QStringLiteral("password"), passwd}});
}

void VoHttpManager::thirdLogin(QString platform)
{
    qCInfo(lcApi) << "进行三方登录";
    QList<QPair<QString, QString>> fields{
        {QStringLiteral("platform"), platform},
        {QStringLiteral("email"), m_dataManager->getUserName()},
        {QStringLiteral("nickname"), m_dataManager->getUserNickName()},
    };
    // One stored external-account id serves both platforms.
    if (platform == QLatin1String("google"))
        fields.append({QStringLiteral("guid"), m_dataManager->getUserGoogleId()});
    else if (platform == QLatin1String("facebook"))
        fields.append({QStringLiteral("fuid"), m_dataManager->getUserGoogleId()});
    // The avatar is sent for every platform, including ones that get no id field.
    fields.append({QStringLiteral("avatar"), m_dataManager->getUserGooglePicture()});
    sendForm(AccountThirdLogin, fields);
}

void VoHttpManager::userVisitorLogin()
{
    // The shortcut also sets the visitor-login status, matching what a successful reply does in
    // dealUserVisitorLoginInfo.
    if (!m_dataManager->getUserInfo().session.isEmpty() && !m_forceLogin) {
        qCInfo(lcApi) << "游客登录session存在，直接是登录状态";
        emit visitorLoginStatus(true, QStringLiteral("login success"), -1);
        m_dataManager->setIsVisitorLoginStatus(true);
        return;
    }
    sendForm(AccountVisitorLogin, {});
}

void VoHttpManager::userRegister(QString email, QString passwd, QString emailCode)
{
    sendForm(AccountRegister, {{QStringLiteral("code"), emailCode},
                               {QStringLiteral("email"), email},
                               {QStringLiteral("password"), passwd}});
}

void VoHttpManager::userRegisterActive(QString email, QString passwd)
{
    qCInfo(lcApi) << "注册激活";
    sendForm(AccountRegisterActive, {{QStringLiteral("email"), email}, {QStringLiteral("password"), passwd}});
}

void VoHttpManager::findPasswd(QString email, QString newPasswd, QString emailCode)
{
    sendForm(AccountForget, {{QStringLiteral("code"), emailCode},
                             {QStringLiteral("email"), email},
                             {QStringLiteral("password"), newPasswd}});
}

void VoHttpManager::getEmailCode(QString email, QString codeType)
{
    sendForm(AccountEmailCode, {{QStringLiteral("email"), email}, {QStringLiteral("code_type"), codeType}});
}

void VoHttpManager::getUserInfoAfterLogin()
{
    sendForm(AccountGetInfo, {});
}

// Forgets the session here only; the server is not told.
void VoHttpManager::signOut()
{
    UserInfo user = m_dataManager->getUserInfo();
    user.session = QString();
    m_dataManager->setUserInfo(user);
}

void VoHttpManager::storeSession(const QJsonObject &obj)
{
    UserInfo user = m_dataManager->getUserInfo();
    // A reply without a session stores an empty one, which the login shortcuts then treat as
    // logged out.
    user.session = dataOf(obj).value(QLatin1String("session")).toString();
    m_dataManager->setUserInfo(user);
    // Called after storing, so the new session is masked in the logs too.
    rememberSecrets();
}

// An expiry answer to a request that carried no session cannot be cured by logging in
// again: that would only repeat the same request, without end.
void VoHttpManager::dealUserLoginInfo(const QJsonObject &obj)
{
    const int code = codeOf(obj);
    if (code == 0) {
        storeSession(obj);
        m_dataManager->setIsVisitorLogin(false);
        emit loginStatus(true, msgOf(obj), -1);
        return;
    }
    if (code == kSessionExpired) {
        qCWarning(lcApi) << "session 过期";
        // Set before the retry below, so userLogin sends a request instead of taking its shortcut.
        m_forceLogin = true;
        // Read before signOut clears it; it is what stops the retries.
        const bool hadSession = !m_dataManager->getUserInfo().session.isEmpty();
        signOut();
        // For a visitor the flag is cleared and nothing is emitted.
        if (m_dataManager->getIsVisitorLogin()) {
            m_dataManager->setIsVisitorLogin(false);
            return;
        }
        // One retry with the stored credentials, and its reply comes back here. If that one
        // expires too, no session was sent, so hadSession is false and the failure is emitted
        // below.
        if (hadSession) {
            userLogin(m_dataManager->getUserName(), m_dataManager->getUserPassword());
            return;
        }
    }
    // Reached by any code other than 0, and by an expiry when no session had been sent.
    emit loginStatus(false, msgOf(obj), errorPosition(obj));
}

void VoHttpManager::dealUserVisitorLoginInfo(const QJsonObject &obj)
{
    qCInfo(lcApi).noquote() << "dealUserVisitorLoginInfo:" << loggable(obj);
    const int code = codeOf(obj);
    if (code == 0) {
        storeSession(obj);
        emit visitorLoginStatus(true, msgOf(obj), -1);
        m_dataManager->setIsVisitorLoginStatus(true);
        return;
    }
    if (code == kSessionExpired) {
        qCWarning(lcApi) << "游客session 过期";
        m_forceLogin = true;
        const bool hadSession = !m_dataManager->getUserInfo().session.isEmpty();
        // Outside visitor-only mode the session is dropped and the visitor flag cleared, with no
        // signal emitted.
        if (!m_dataManager->getIsOnlyUseVisitorMode()) {
            signOut();
            m_dataManager->setIsVisitorLogin(false);
            return;
        }
        // In visitor-only mode one fresh visitor login is tried, and only when a session had been
        // sent; otherwise the failure is emitted.
        if (hadSession) {
            signOut();
            userVisitorLogin();
            return;
        }
    }
    emit visitorLoginStatus(false, msgOf(obj), errorPosition(obj));
}

void VoHttpManager::dealUserInfo(const QJsonObject &obj)
{
    qCInfo(lcApi).noquote() << "dealUserInfo:" << loggable(obj);
    const int code = codeOf(obj);
    const QString msg = msgOf(obj);
    if (code == 0) {
        const QJsonObject data = dataOf(obj);
        // The stored record, not one read earlier: the session may have arrived since.
        UserInfo user = m_dataManager->getUserInfo();
        user.username = data.value(QLatin1String("username")).toString();
        user.radiusPass = data.value(QLatin1String("radius_pass")).toString();
        user.uid = data.value(QLatin1String("uid")).toInt();
        user.rd = data.value(QLatin1String("rd")).toString();
        // The email becomes the user name, but is replaced by the account's username when
        // is_visitor is 1.
        m_dataManager->setUserName(data.value(QLatin1String("email")).toString());
        const QJsonValue isVisitor = data.value(QLatin1String("is_visitor"));
        // When is_visitor is absent, the login flags are left as they were.
        if (!isVisitor.isUndefined()) {
            if (isVisitor.toInt() == 1) {
                m_dataManager->setUserName(user.username);
            } else {
                qCInfo(lcApi) << "已经绑定用户信息不再是游客登录";
                m_dataManager->setIsLoginStatus(true);
                m_dataManager->setIsVisitorLoginStatus(false);
                m_dataManager->setIsVisitorLogin(false);
            }
        }
        m_dataManager->setUserInfo(user);
        emit userInfoStatus(true, msg);
        return;
    }
    if (code == kSessionExpired) {
        qCWarning(lcApi) << "session 过期";
        m_forceLogin = true;
        signOut();
        // A non-visitor logs in again. A visitor in visitor-only mode gets a new visitor login.
        // Any other visitor gets a failure.
        if (!m_dataManager->getIsVisitorLogin()) {
            userLogin(m_dataManager->getUserName(), m_dataManager->getUserPassword());
        } else if (m_dataManager->getIsOnlyUseVisitorMode()) {
            userVisitorLogin();
        } else {
            m_dataManager->setIsVisitorLogin(false);
            emit userInfoStatus(false, msg);
        }
        return;
    }
    qCWarning(lcApi).noquote() << "dealUserInfo error:" << loggable(obj);
    emit userInfoStatus(false, msg);
}

namespace {

using Outcome = void (VoHttpManager::*)(bool, QString, int);

// Success carries -1 as the error position; a failure carries the position the reply named.
void report(VoHttpManager *client, Outcome signal, const QJsonObject &obj)
{
    if (codeOf(obj) == 0)
        emit(client->*signal)(true, msgOf(obj), -1);
    else
        emit(client->*signal)(false, msgOf(obj), errorPosition(obj));
}

} // namespace

void VoHttpManager::dealUserRegisterInfo(const QJsonObject &obj)
{
    qCInfo(lcApi).noquote() << "dealUserRegisterInfo:" << loggable(obj);
    report(this, &VoHttpManager::registerStatus, obj);
}

void VoHttpManager::dealUserRegisterActiveInfo(const QJsonObject &obj)
{
    qCInfo(lcApi).noquote() << "处理注册激活返回信息:" << loggable(obj);
    report(this, &VoHttpManager::registerActiveStatus, obj);
}

void VoHttpManager::dealFindPasswdInfo(const QJsonObject &obj)
{
    report(this, &VoHttpManager::findPasswdStatus, obj);
}

void VoHttpManager::dealEmailCodeInfo(const QJsonObject &obj)
{
    report(this, &VoHttpManager::getEmailCodeStatus, obj);
}
