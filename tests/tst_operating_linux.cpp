/*
 * Drives Operating's Linux code against a temporary root. ORV_SYSROOT points system paths into the
 * temporary folder, and AppConfig is reloaded so that systemPath resolves there. DataManager's
 * install path is set to a folder name full of spaces, quotes and a dollar sign. Generated run
 * scripts and desktop entries are checked by running shellcheck and desktop-file-validate on them,
 * and by executing a script with a recording pkexec placed first on PATH. URL opening is observed
 * through UrlRecorder, which is registered as the desktop handler for several schemes, so no
 * browser starts. initTestCase must run first, because every later slot relies on the environment,
 * install path and handlers it sets.
 */
#include "AppConfig.h"
#include "DataManager.h"
#include "LinuxEntryText.h"
#include "Operating.h"
#include "RegistryStore.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QUrlQuery>
#include <QtTest>

// Receives the pages that the desktop would have opened.
class UrlRecorder : public QObject
{
    Q_OBJECT
public:
    // Every URL handed to the desktop handler, in arrival order; openUrl and loginPages clear it
    // before checking its size.
    QList<QUrl> urls;
public slots:
    // setUrlHandler names this slot by the string "handle", so the name and the QUrl parameter
    // must stay as they are.
    void handle(const QUrl &url) { urls << url; }
};

// The Linux side of Operating under a temporary system root: run scripts, menu and
// autostart entries, the file-backed registry, guarded removal, links and metrics.
class TestOperatingLinux : public QObject
{
    Q_OBJECT

private:
    // Holds every file the tests write; the sysroot, the install folder and the pkexec record all
    // live beneath it and go away with the test object.
    QTemporaryDir m_root;
    // Install folder containing a space, a single quote, double quotes and $HOME, so any unquoted
    // or wrongly escaped use of it in generated scripts or entries shows up.
    QString m_installPath;
    // Receives the URLs in place of the desktop; registered for its schemes in initTestCase.
    UrlRecorder m_pages;

    // Runs a helper program synchronously and returns its combined output; exitCode becomes -1
    // only when the process did not exit normally, for example when a signal ended it.
    static QByteArray run(const QString &program, const QStringList &args, int *exitCode,
                          const QProcessEnvironment &env = QProcessEnvironment::systemEnvironment())
    {
        QProcess p;
        p.setProcessEnvironment(env);
        // Merged channels let the program's output double as the failure message in QVERIFY2.
        p.setProcessChannelMode(QProcess::MergedChannels);
        p.start(program, args);
        p.waitForFinished(60000);
        *exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
        return p.readAll();
    }

    // Turns a Unix octal mode into QFile::Permissions, so that mode(0755) compares directly with
    // QFile::permissions of a written file.
    static QFile::Permissions mode(int octal)
    {
        // Qt keeps owner bits twice (owner and user); the user bits follow the owner's.
        QFile::Permissions p;
        const QFile::Permission bits[9] = {QFile::ReadOwner, QFile::WriteOwner, QFile::ExeOwner,
                                           QFile::ReadGroup, QFile::WriteGroup, QFile::ExeGroup,
                                           QFile::ReadOther, QFile::WriteOther, QFile::ExeOther};
        for (int i = 0; i < 9; ++i) {
            // Tests the nine mode bits from 0400 downward; for 0755 this sets i = 0, 1 and 2
            // (owner rwx), i = 3 and 5 (group r-x) and i = 6 and 8 (other r-x).
            if (octal & (0400 >> i))
                p |= bits[i];
        }
        // The owner flags 0x4000, 0x2000 and 0x1000, shifted right by 4, become the user flags
        // 0x400, 0x200 and 0x100.
        return p | QFile::Permissions(int(p & (QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner)) >> 4);
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_root.isValid());
        // Must be set before the reload, so that systemPath maps /usr, /etc and /var paths into
        // this temporary sysroot; later slots assert that prefix.
        qputenv("ORV_SYSROOT", m_root.filePath(QStringLiteral("sysroot")).toUtf8());
        AppConfig::instance().reload();
        m_installPath = m_root.filePath(QStringLiteral("opt/Orv VPN's \"home\" $HOME"));
        DataManager::getInstance()->setInstallPath(m_installPath);
        // Making the temporary root the working folder lets runScript prove that the scripts were
        // not written relative to it.
        QVERIFY(QDir::setCurrent(m_root.path()));
        // Both cases of the program's own scheme are registered, as are file and mailto, so a
        // refused URL that still reached the desktop would appear in m_pages.
        for (const char *scheme : {"http", "https", "file", "mailto", "ORV", "orv"})
            QDesktopServices::setUrlHandler(QLatin1String(scheme), &m_pages, "handle");
    }

    // Each row gives the flag choosing the Operating method, the script file that method writes
    // and the program name the script must launch.
    void runScript_data()
    {
        QTest::addColumn<bool>("uninstaller");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("program");
        QTest::newRow("client") << false << QStringLiteral("OrvRun.sh") << QStringLiteral("ORV");
        QTest::newRow("uninstaller") << true << QStringLiteral("UninstallRun.sh") << QStringLiteral("Uninstall");
    }

    void runScript()
    {
        QFETCH(bool, uninstaller);
        QFETCH(QString, file);
        QFETCH(QString, program);
        Operating operating;
        QVERIFY(uninstaller ? operating.creatUninstallRunShell() : operating.creatOrvRunShell());
        // Written into the installation, not the working folder.
        QVERIFY(!QFile::exists(m_root.filePath(file)));
        const QString script = m_installPath + QLatin1Char('/') + file;
        // The script must be executable by everyone and writable only by its owner.
        QCOMPARE(QFile::permissions(script), mode(0755));

        int rc = 0;
        // Any shellcheck finding gives a nonzero exit code, and its report becomes the failure
        // message.
        const QByteArray lint = run(QStringLiteral("shellcheck"), {script}, &rc);
        QVERIFY2(rc == 0, lint.constData());

        // Dry run: a stand-in pkexec records the command it would run as root.
        const QString bin = m_root.filePath(QStringLiteral("fakebin"));
        QDir().mkpath(bin);
        QFile fake(bin + QStringLiteral("/pkexec"));
        QVERIFY(fake.open(QIODevice::WriteOnly));
        // This pkexec prints each argument it receives on its own line into the file named by
        // PKEXEC_RECORD, so the elevated command can be inspected without gaining root.
        fake.write("#!/bin/sh\nprintf '%s\\n' \"$@\" > \"$PKEXEC_RECORD\"\n");
        fake.close();
        fake.setPermissions(mode(0755));
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // Prepending the folder puts this pkexec ahead of any system one when the script looks the
        // command up.
        env.insert(QStringLiteral("PATH"), bin + QLatin1Char(':') + env.value(QStringLiteral("PATH")));
        env.insert(QStringLiteral("PKEXEC_RECORD"), m_root.filePath(QStringLiteral("pkexec.txt")));
        // DISPLAY and XAUTHORITY, one of them containing a space, must reach the elevated program
        // through env; the expected list checks this.
        env.insert(QStringLiteral("DISPLAY"), QStringLiteral(":7"));
        env.insert(QStringLiteral("XAUTHORITY"), QStringLiteral("/tmp/x auth"));
        // The script's arguments go on to the program unchanged.
        const QString url = QStringLiteral("orv://connect?line=7&name=a b$HOME");
        const QByteArray out = run(script, {url}, &rc, env);
        QVERIFY2(rc == 0, out.constData());

        QFile record(m_root.filePath(QStringLiteral("pkexec.txt")));
        QVERIFY(record.open(QIODevice::ReadOnly));
        // SkipEmptyParts drops the empty piece after the final newline, which leaves exactly one
        // list item per argument.
        const QStringList args = QString::fromUtf8(record.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        // The order is checked: env, the two display variables, the library, plugin and QML paths
        // under the install folder, then the program and the URL.
        const QStringList expected{
            QStringLiteral("env"), QStringLiteral("DISPLAY=:7"), QStringLiteral("XAUTHORITY=/tmp/x auth"),
            QStringLiteral("LD_LIBRARY_PATH=") + m_installPath + QStringLiteral("/lib"),
            QStringLiteral("QT_QPA_PLATFORM_PLUGIN_PATH=") + m_installPath + QStringLiteral("/plugins"),
            QStringLiteral("QML2_IMPORT_PATH=") + m_installPath + QStringLiteral("/qml"),
            m_installPath + QLatin1Char('/') + program, url};
        QCOMPARE(args, expected);
    }

    void desktopEntry_data()
    {
        QTest::addColumn<bool>("menu");
        QTest::addColumn<QString>("path");
        QTest::newRow("menu") << true << QStringLiteral("/usr/share/applications/Orv.desktop");
        QTest::newRow("autostart") << false << QStringLiteral("/etc/xdg/autostart/Orv.desktop");
    }

    void desktopEntry()
    {
        QFETCH(bool, menu);
        QFETCH(QString, path);
        Operating operating;
        // systemPath maps the absolute path under the sysroot, which the next line checks, so
        // nothing is written to the real /usr or /etc.
        const QString file = AppConfig::instance().systemPath(path);
        QVERIFY(file.startsWith(m_root.path()));
        QVERIFY(menu ? operating.addLinkToDeskTopLinux() : operating.addAutoStartUp());
        QCOMPARE(QFile::permissions(file), mode(0644));

        int rc = 0;
        // Passes only when the validator exits with 0 and prints no line containing "error";
        // warnings are tolerated.
        const QByteArray report = run(QStringLiteral("desktop-file-validate"), {file}, &rc);
        QVERIFY2(rc == 0 && !report.contains("error"), report.constData());

        QFile entry(file);
        QVERIFY(entry.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(entry.readAll());
        QVERIFY(text.startsWith(QStringLiteral("[Desktop Entry]\nType=Application\nName=ORV\n")));
        // The folder's name holds spaces and quotes: the entry starts a launcher by a path
        // without them, which every launcher reads alike, and it starts the run script.
        const QString launcher = AppConfig::instance().systemPath(QStringLiteral("/usr/share/OrvVPN/OrvOpen.sh"));
        // Only the menu entry carries %u, so the desktop can pass an orv link to the launcher; the
        // autostart entry runs the launcher with no argument.
        QVERIFY2(text.contains(QStringLiteral("\nExec=") + launcher + (menu ? QStringLiteral(" %u\n") : QStringLiteral("\n"))),
                 qPrintable(text));
        QCOMPARE(QFile::permissions(launcher), mode(0755));
        QFile script(launcher);
        QVERIFY(script.open(QIODevice::ReadOnly));
        // The run-script path is wrapped in double quotes, with each " and $ escaped by a
        // backslash; the single quote needs no escape inside double quotes.
        QCOMPARE(QString::fromUtf8(script.readAll()),
                 QStringLiteral("#!/bin/sh\nexec \"") + m_root.path()
                     + QStringLiteral("/opt/Orv VPN's \\\"home\\\" \\$HOME/OrvRun.sh\" \"$@\"\n"));
        QVERIFY(text.contains(QStringLiteral("\nIcon=") + m_installPath + QStringLiteral("/OrvIcon.png\n")));
        // Only the menu entry registers the orv scheme handler.
        QCOMPARE(text.contains(QStringLiteral("MimeType=x-scheme-handler/orv;\n")), menu);

        // Deleting works for both kinds, and deleting again once the file is gone must still
        // report success.
        QVERIFY(menu ? operating.deleteLinkToDeskTopLinux() : operating.deleteAutoStartUp());
        QVERIFY(!QFile::exists(file));
        QVERIFY(menu ? operating.deleteLinkToDeskTopLinux() : operating.deleteAutoStartUp());
    }

    // Paths the run scripts or the entries cannot carry are refused with a reason, and
    // nothing is written for them.
    void inexpressiblePaths_data()
    {
        // Each row says which generator must refuse the folder. A colon is refused only by the run
        // script, a percent sign only by the entry and only inside a quoted argument, and control
        // characters by both.
        QTest::addColumn<QString>("folder");
        QTest::addColumn<bool>("scriptRefused");
        QTest::addColumn<bool>("entryRefused");
        QTest::newRow("colon") << QStringLiteral("/opt/a:b") << true << false;
        QTest::newRow("percent in a quoted argument") << QStringLiteral("/opt/100% sure") << false << true;
        QTest::newRow("field code in a quoted argument") << QStringLiteral("/opt/$x/%u") << false << true;
        QTest::newRow("percent in a bare argument") << QStringLiteral("/opt/100%") << false << false;
        QTest::newRow("newline") << QStringLiteral("/opt/a\nb") << true << true;
        QTest::newRow("tab") << QStringLiteral("/opt/a\tb") << true << true;
        QTest::newRow("escape") << QStringLiteral("/opt/a\x1b[0mb") << true << true;
        QTest::newRow("delete") << QStringLiteral("/opt/a\x7f") << true << true;
        QTest::newRow("spaces, quotes and $") << QStringLiteral("/opt/Orv VPN's \"x\" $HOME") << false << false;
    }

    void inexpressiblePaths()
    {
        QFETCH(QString, folder);
        QFETCH(bool, scriptRefused);
        QFETCH(bool, entryRefused);
        QString error;
        // A refusal shows up as an empty result together with a non-empty error, and both checks
        // must agree.
        const QByteArray script = LinuxEntryText::runScript(folder, QStringLiteral("ORV"), false, true, &error);
        QCOMPARE(script.isEmpty(), scriptRefused);
        QCOMPARE(!error.isEmpty(), scriptRefused);
        // Cleared so that the entry check does not see the run script's reason.
        error.clear();
        const QByteArray entry = LinuxEntryText::desktopEntry(folder, true, &error);
        QCOMPARE(entry.isEmpty(), entryRefused);
        QCOMPARE(!error.isEmpty(), entryRefused);

        // Through Operating: the write fails and leaves no file.
        const QString saved = DataManager::getInstance()->getInstallPath();
        // Appending the absolute folder under "refused" keeps the odd name inside the temporary
        // root, for example <root>/refused/opt/a:b.
        const QString installPath = m_root.filePath(QStringLiteral("refused")) + folder;
        DataManager::getInstance()->setInstallPath(installPath);
        const bool written = Operating().creatOrvRunShell();
        // Restored before the comparisons, because a failing QCOMPARE returns early and later
        // slots rely on the usual install path.
        DataManager::getInstance()->setInstallPath(saved);
        QCOMPARE(written, !scriptRefused);
        // A refused script must leave no file at all, not even an empty one.
        QCOMPARE(QFileInfo::exists(installPath + QStringLiteral("/OrvRun.sh")), !scriptRefused);
    }

    void registryValues()
    {
        Operating operating;
        const QString key = QStringLiteral("HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\OrvVpn");
        const QString other = QStringLiteral("HKEY_LOCAL_MACHINE\\SOFTWARE\\Other");
        // Reads back through RegistryStore instead of Operating, so the check sees what was
        // actually stored.
        auto read = [](const QString &path, const QString &name) {
            return RegistryStore::openKey(path)->value(name);
        };
        // The file-backed store lives under the sysroot, so these writes never reach the real
        // /var/lib.
        QVERIFY(RegistryStore::storeFile().startsWith(m_root.path() + QStringLiteral("/sysroot/var/lib/")));

        operating.setRegValue(key, QStringLiteral("DisplayName"), QStringLiteral("OrvVPN"));
        operating.setRegValue(key, QStringLiteral("UninstallString"), QStringLiteral("/opt/a b/Uninstall"));
        // A value under a sibling key; the last check uses it to show that clearing one key spares
        // the others.
        operating.setRegValue(other, QStringLiteral("keep"), QStringLiteral("1"));
        QCOMPARE(read(key, QStringLiteral("UninstallString")).toString(), QStringLiteral("/opt/a b/Uninstall"));

        // ignoreMessage both silences and requires the debug line that the repeated identical
        // write logs; the test fails if that line is not emitted.
        QTest::ignoreMessage(QtDebugMsg, QRegularExpression(QStringLiteral("值已存在并且跟设置的值相等: \"OrvVPN\"")));
        operating.setRegValue(key, QStringLiteral("DisplayName"), QStringLiteral("OrvVPN"));
        operating.setRegValue(key, QStringLiteral("DisplayName"), QStringLiteral("Orv 2"));
        QCOMPARE(read(key, QStringLiteral("DisplayName")).toString(), QStringLiteral("Orv 2"));

        // A write with an empty value name must log this debug line and store nothing under the
        // empty name.
        QTest::ignoreMessage(QtDebugMsg, "注册表对应的KEY不可为空");
        operating.setRegValue(key, QString(), QStringLiteral("x"));
        QVERIFY(!read(key, QString()).isValid());

        // Removing a name that is absent must not disturb the other values.
        operating.removeRegValue(key, QStringLiteral("missing"));
        operating.removeRegValue(key, QStringLiteral("DisplayName"));
        QVERIFY(!read(key, QStringLiteral("DisplayName")).isValid());
        QVERIFY(read(key, QStringLiteral("UninstallString")).isValid());
        // The empty name clears the whole key, and only that key.
        operating.removeRegValue(key, QString());
        QVERIFY(!read(key, QStringLiteral("UninstallString")).isValid());
        QCOMPARE(read(other, QStringLiteral("keep")).toString(), QStringLiteral("1"));
    }

    void firstInstallFlag()
    {
        Operating operating;
        // The first call reports a first install and records it, so the second call and a fresh
        // Operating both see the flag. Removing isInstall brings the first-install answer back.
        // This relies on no earlier slot having set the flag in the shared sysroot store.
        QVERIFY(operating.checkIsFirstInstall());
        QVERIFY(!operating.checkIsFirstInstall());
        QVERIFY(!Operating().checkIsFirstInstall());
        operating.removeRegValue(QStringLiteral("HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Windows\\OrvVpn"),
                                 QStringLiteral("isInstall"));
        QVERIFY(operating.checkIsFirstInstall());
    }

    void guardedRemoval_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("removed");
        // Only a folder holding the installation files (Uninstall and ORV) may be removed.
        // Relative names are resolved inside the slot's temporary folder, and absolute ones are
        // used as given.
        QTest::newRow("installation with spaces") << QStringLiteral("my orv") << true;
        QTest::newRow("not an installation") << QStringLiteral("plain") << false;
        QTest::newRow("empty") << QString() << false;
        QTest::newRow("root") << QStringLiteral("/") << false;
        QTest::newRow("home") << QDir::homePath() << false;
        QTest::newRow("system") << QStringLiteral("/usr") << false;
    }

    void guardedRemoval()
    {
        QFETCH(QString, path);
        QFETCH(bool, removed);
        QTemporaryDir dir;
        // "my" beside "my orv" is what an unquoted removal would have hit.
        for (const char *folder : {"my", "my orv/lib", "plain"})
            QVERIFY(QDir(dir.path()).mkpath(QLatin1String(folder)));
        // Opening with WriteOnly creates each empty file, and leaving the scope closes it.
        for (const char *file : {"my/keep", "my orv/Uninstall", "my orv/ORV", "my orv/lib/x", "plain/keep"}) {
            QFile f(dir.filePath(QLatin1String(file)));
            QVERIFY(f.open(QIODevice::WriteOnly));
        }
        // For example, "my orv" becomes <tmp>/my orv, while "/" and the home path pass through
        // unchanged and the empty row stays empty.
        const QString target = path.isEmpty() || path.startsWith(QLatin1Char('/')) ? path : dir.filePath(path);
        // Every refusal, including the empty path, must log a warning that starts with "folder not
        // removed:".
        if (!removed)
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^folder not removed:")));
        Operating().deleteCurExeFile(target);
        // An empty path names no file, so for that row only the warning is checked.
        if (!target.isEmpty())
            QCOMPARE(!QFileInfo::exists(target), removed);
        // The neighbouring folders must survive in every row, including the row that removes "my
        // orv".
        QVERIFY(QFile::exists(dir.filePath(QStringLiteral("my/keep"))));
        QVERIFY(QFile::exists(dir.filePath(QStringLiteral("plain/keep"))));
    }

    void openUrl_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<bool>("opened");
        // Only http and https URLs with a host are opened. Files, bare paths, other schemes, the
        // program's own scheme and a host-less http URL are refused.
        QTest::newRow("https") << QStringLiteral("https://www.orvvpn.example/privacy") << true;
        // A space in a web URL must not stop it from opening.
        QTest::newRow("http") << QStringLiteral("http://www.orvvpn.example/a b") << true;
        QTest::newRow("local file") << QStringLiteral("file:///etc/passwd") << false;
        QTest::newRow("bare path") << QStringLiteral("/etc/passwd") << false;
        QTest::newRow("other handler") << QStringLiteral("mailto:a@orvvpn.example") << false;
        QTest::newRow("own scheme") << QStringLiteral("ORV://connect") << false;
        QTest::newRow("no host") << QStringLiteral("http:///x") << false;
    }

    void openUrl()
    {
        QFETCH(QString, url);
        QFETCH(bool, opened);
        m_pages.urls.clear();
        // A refusal must log a warning that begins with "openUrl refused".
        if (!opened)
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^openUrl refused")));
        Operating().openUrl(url);
        // One arrival at UrlRecorder means the URL was passed to the desktop.
        QCOMPARE(m_pages.urls.size(), opened ? 1 : 0);
    }

    void loginPages()
    {
        Operating operating;
        m_pages.urls.clear();
        operating.googleLogin();
        operating.facebookLogin();
        operating.joinTelegramGroup();
        // Each of the three calls hands exactly one URL to the desktop, in call order, so index 0
        // is the OAuth page and index 1 is the second login page.
        QCOMPARE(m_pages.urls.size(), 3);
        const QUrl oauth = m_pages.urls.at(0);
        QVERIFY(oauth.path().endsWith(QStringLiteral("/o/oauth2/v2/auth/oauthchooseaccount")));
        const auto items = QUrlQuery(oauth).queryItems(QUrl::FullyDecoded);
        QStringList names;
        for (const auto &item : items)
            names << item.first;
        // The parameter names are compared in order, so a reordered, missing or extra parameter
        // also fails.
        QCOMPARE(names, (QStringList{"response_type", "scope", "state", "access_type", "client_id", "redirect_uri"}));
        // FullyDecoded turns the encoded separators back into plain spaces before the comparison.
        QCOMPARE(QUrlQuery(oauth).queryItemValue(QStringLiteral("scope"), QUrl::FullyDecoded),
                 QStringLiteral("email openid profile"));
        QVERIFY(QUrlQuery(oauth).queryItemValue(QStringLiteral("redirect_uri"), QUrl::FullyDecoded)
                    .endsWith(QStringLiteral("/googlelogin")));
        QCOMPARE(m_pages.urls.at(1).path(), QStringLiteral("/fblogin"));
    }

    void regExp_data()
    {
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<bool>("match");
        // "^vpn" fails because vpn does not start the subject "orv vpn client", and an invalid
        // pattern yields false instead of an error.
        QTest::newRow("anchored, match later") << QStringLiteral("^vpn") << false;
        QTest::newRow("unanchored") << QStringLiteral("vpn") << true;
        QTest::newRow("invalid") << QStringLiteral("(vpn") << false;
    }

    void regExp()
    {
        QFETCH(QString, pattern);
        QFETCH(bool, match);
        QCOMPARE(Operating().checkRegExpIsMatch(pattern, QStringLiteral("orv vpn client")), match);
    }

    void metrics()
    {
        Operating operating;
        const double memory = operating.getCurrentSystemMemoryInfo();
        // Memory is a positive figure held to two decimals.
        QVERIFY(memory > 0);
        // Two decimals: 0.57 * 100 is 56.99999999999999 in doubles, so no floor here.
        QVERIFY2(qAbs(memory * 100 - qRound(memory * 100)) < 1e-9, qPrintable(QString::number(memory, 'g', 17)));
        const double cpu = operating.getCurrentSystemCpuRate();
        QVERIFY(cpu >= 0 && cpu <= 100);
        // The CPU rate is a whole percentage from 0 to 100.
        QCOMPARE(cpu, double(qRound(cpu)));
    }

    void macAddresses()
    {
        // Each address is six uppercase hex pairs joined by colons, or empty; an empty list passes
        // trivially.
        const QRegularExpression format(QStringLiteral("^([0-9A-F]{2}(:[0-9A-F]{2}){5})?$"));
        for (const QString &address : Operating().getMacAddressList())
            QVERIFY2(format.match(address).hasMatch(), qPrintable(address));
    }
};

// QTEST_MAIN instead of the GUI-less variant, because desktop URL handling needs a GUI application
// object.
QTEST_MAIN(TestOperatingLinux)
#include "tst_operating_linux.moc"
