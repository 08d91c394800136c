#include "platform/files/FileReplacement.h"
#include "tests/support/MachineLimit.h"
#include "tests/support/TestFiles.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>

#include <gtest/gtest.h>

#include <latch>
#include <string>
#include <thread>

namespace {

// A folder bound onto another through bindfs, a FUSE file system, for as long as it lives.
class BindfsMount {
public:
    BindfsMount(const QString& source, const QString& mountPoint) : m_mountPoint(mountPoint) {
        const QString bindfs = QStandardPaths::findExecutable(QStringLiteral("bindfs"));
        if (bindfs.isEmpty()) {
            m_problem = "bindfs is not installed (./setup.sh installs it)";
            return;
        }
        QProcess mount;
        mount.setProcessChannelMode(QProcess::MergedChannels);
        // Without allow_other, which fuse.conf refuses to users unless user_allow_other is set.
        mount.start(bindfs, {QStringLiteral("--no-allow-other"), source, mountPoint});
        if (!mount.waitForFinished(30000) || mount.exitStatus() != QProcess::NormalExit ||
            mount.exitCode() != 0) {
            m_problem = std::string(kNotAllowedHere) + machineLimitReason(MachineLimit::FuseMount) +
                        ": " + mount.readAll().trimmed().toStdString();
            return;
        }
        m_mounted = true;
    }
    ~BindfsMount() {
        if (!m_mounted)
            return;
        for (const char* unmount : {"fusermount", "fusermount3", "umount"}) {
            const QString program = QStandardPaths::findExecutable(QString::fromLatin1(unmount));
            QStringList arguments = {m_mountPoint};
            if (!QString::fromLatin1(unmount).startsWith(QStringLiteral("umount")))
                arguments.prepend(QStringLiteral("-u"));
            if (!program.isEmpty() && QProcess::execute(program, arguments) == 0)
                return;
        }
    }
    BindfsMount(const BindfsMount&) = delete;
    BindfsMount& operator=(const BindfsMount&) = delete;

    // Why the folder is not mounted; empty when it is.
    const std::string& problem() const { return m_problem; }

private:
    QString m_mountPoint;
    std::string m_problem;
    bool m_mounted = false;
};

QByteArray ManyLines(char mark, int count) {
    QByteArray text;
    for (int i = 0; i < count; ++i)
        text += mark + QByteArray(" line ") + QByteArray::number(i) + '\n';
    return text;
}

// On FUSE each name of a hard-linked file is an inode of its own to the kernel, so both savers
// through its two names were granted the exclusive lock and wrote into each other: the file
// held lines of both texts while both saves said they were done.
TEST(FuseWriter, TwoSavesThroughTwoHardLinksEndWithOneWholeText) {
    ScratchDir dir;
    const QString source = dir.path(QStringLiteral("source"));
    const QString mounted = dir.path(QStringLiteral("mounted"));
    ASSERT_TRUE(QDir().mkpath(source) && QDir().mkpath(mounted));
    const QString path = dir.write(QStringLiteral("source/netlist.sp"), "old\n");
    ASSERT_EQ(::link(QFile::encodeName(path), QFile::encodeName(source + "/twin.sp")), 0);
    const BindfsMount mount(source, mounted);
    if (!mount.problem().empty())
        GTEST_SKIP() << mount.problem();

    const QByteArray texts[] = {ManyLines('a', 100000), ManyLines('b', 60000)};
    const QString names[] = {mounted + "/netlist.sp", mounted + "/twin.sp"};
    for (int round = 0; round < 8; ++round) {
        SCOPED_TRACE(round);
        std::latch ready(2);
        bool saved[2] = {false, false};
        std::string errors[2];
        const auto save = [&](int i) {
            platform::FileReplacement file(QFile::encodeName(names[i]).toStdString());
            const bool written =
                file.open() &&
                file.write(texts[i].constData(), size_t(texts[i].size())) == texts[i].size();
            // Both commit at once.
            ready.arrive_and_wait();
            saved[i] = written && file.commit();
            errors[i] = file.errorMessage();
        };
        std::thread first(save, 0), second(save, 1);
        first.join();
        second.join();

        EXPECT_TRUE(saved[0]) << errors[0];
        EXPECT_TRUE(saved[1]) << errors[1];
        const QByteArray now = readBytes(path);
        EXPECT_TRUE(now == texts[0] || now == texts[1])
            << "mixed: " << now.count("a line") << " lines of one text and " << now.count("b line")
            << " of the other";
        EXPECT_EQ(readBytes(source + "/twin.sp"), now);
    }
}

} // namespace
