// TreeRemoval on real folders: a subfolder swapped for a link while the removal runs,
// the entries kept at the top, progress, and names that are not valid text.

#include "ThrowawayAccount.h"
#include "TreeRemoval.h"
#include "TreeSnapshot.h"

#include <QTemporaryDir>
#include <QtTest>

#include <cstdio>
#include <unistd.h>

namespace {

bool writeFile(const QString &path, const QByteArray &content = "x")
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(content) == content.size();
}

} // namespace

class TreeRemovalTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void subfolderSwappedForALink();
    void keepAndProgress_data();
    void keepAndProgress();
    void linkInPlaceOfTheFolderGoesAlone();
    void rootRefusesBelowAnotherAccountsFolder();

private:
    QString path(const QString &relative) const { return m_tmp->filePath(relative); }
    std::unique_ptr<QTemporaryDir> m_tmp;
};

void TreeRemovalTest::init()
{
    m_tmp = std::make_unique<QTemporaryDir>();
    QVERIFY(m_tmp->isValid());
}

// Once the walk is inside "tree/sub", the folder is renamed away and a link to a folder
// holding the same names takes its place: every later name must still be looked up in
// the folder the walk opened, not through the link.
void TreeRemovalTest::subfolderSwappedForALink()
{
    const QString tree = path(QStringLiteral("tree"));
    for (int i = 0; i < 200; ++i) {
        const QString name = QStringLiteral("f%1").arg(i);
        QVERIFY(writeFile(tree + QStringLiteral("/sub/") + name));
        QVERIFY(writeFile(path(QStringLiteral("precious/")) + name, "keep me"));
    }
    const auto precious = snapshot(path(QStringLiteral("precious")));

    TreeRemoval removal;
    bool swapped = false;
    removal.onProgress = [&](qint64, qint64) {
        if (swapped)
            return;
        swapped = true;
        QVERIFY(QDir().rename(tree + QStringLiteral("/sub"), tree + QStringLiteral("/moved")));
        QVERIFY(QFile::link(path(QStringLiteral("precious")), tree + QStringLiteral("/sub")));
    };
    removal.remove(tree);
    QVERIFY(swapped);
    QCOMPARE(snapshot(path(QStringLiteral("precious"))), precious);
    // What the swap left inside the tree (the link, the renamed folder) went too.
    QVERIFY2(!QFileInfo::exists(tree) && !QFileInfo(tree).isSymLink(), qPrintable(removal.errorString()));
}

void TreeRemovalTest::keepAndProgress_data()
{
    QTest::addColumn<QStringList>("keep");
    QTest::newRow("everything") << QStringList();
    QTest::newRow("keeping a file and a folder") << QStringList{QStringLiteral("OrvData.json"), QStringLiteral("logs")};
}

void TreeRemovalTest::keepAndProgress()
{
    QFETCH(QStringList, keep);
    const QString tree = path(QStringLiteral("tree"));
    for (const char *file : {"ORV", "lib/a.so", "lib/deep/b.so", "OrvData.json", "logs/client.log", ".hidden"})
        QVERIFY(writeFile(tree + QLatin1Char('/') + QLatin1String(file)));
    QVERIFY(QFile::link(path(QStringLiteral("outside")), tree + QStringLiteral("/lib/dangling")));
    FILE *odd = std::fopen((QFile::encodeName(tree) + "/caf\xe9").constData(), "w");
    QVERIFY(odd);
    std::fclose(odd);

    TreeRemoval removal;
    removal.keep = keep;
    QList<QPair<qint64, qint64>> steps;
    removal.onProgress = [&steps](qint64 removed, qint64 total) { steps.append({removed, total}); };
    QVERIFY2(removal.remove(tree), qPrintable(removal.errorString()));

    QVERIFY(!steps.isEmpty());
    for (int i = 0; i < steps.size(); ++i)
        QCOMPARE(steps.at(i).first, qint64(i + 1));
    QCOMPARE(steps.last().first, steps.last().second);
    if (keep.isEmpty()) {
        QVERIFY(!QFileInfo::exists(tree));
        QCOMPARE(steps.size(), 12); // 8 files and links, 3 folders below, the tree
    } else {
        QCOMPARE(snapshot(tree).keys(), QStringList({"OrvData.json", "logs", "logs/client.log"}));
        QCOMPARE(steps.size(), 8);
    }
}

void TreeRemovalTest::linkInPlaceOfTheFolderGoesAlone()
{
    QVERIFY(writeFile(path(QStringLiteral("precious/thesis.odt"))));
    QVERIFY(QFile::link(path(QStringLiteral("precious")), path(QStringLiteral("tree"))));
    TreeRemoval removal;
    QVERIFY(removal.remove(path(QStringLiteral("tree"))));
    QVERIFY(!QFileInfo(path(QStringLiteral("tree"))).isSymLink());
    QVERIFY(QFile::exists(path(QStringLiteral("precious/thesis.odt"))));
    QVERIFY(removal.remove(path(QStringLiteral("never-there"))));
}

// As root the folder is reached only through folders no other account controls: below
// another account's folder (which could swap what lies below it) nothing is removed, and
// the refusal names that folder.
void TreeRemovalTest::rootRefusesBelowAnotherAccountsFolder()
{
    if (::geteuid() != 0)
        QSKIP("the rule is root's");
    ThrowawayAccount eve;
    QVERIFY(eve.valid());
    QVERIFY(writeFile(path(QStringLiteral("eves/sub/file"))));
    QCOMPARE(::chown(QFile::encodeName(path(QStringLiteral("eves"))).constData(), eve.uid(), eve.gid()), 0);
    TreeRemoval removal;
    QVERIFY(!removal.remove(path(QStringLiteral("eves/sub"))));
    QVERIFY2(removal.errorString().contains(path(QStringLiteral("eves")) + QStringLiteral(" is owned by ") + eve.name()),
             qPrintable(removal.errorString()));
    QVERIFY(QFile::exists(path(QStringLiteral("eves/sub/file"))));
}

QTEST_GUILESS_MAIN(TreeRemovalTest)
#include "tst_tree_removal.moc"
