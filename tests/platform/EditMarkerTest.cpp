#include "platform/files/EditMarker.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace platform {

namespace {

std::string ThisHost() {
    char name[HOST_NAME_MAX + 1] = {};
    ::gethostname(name, sizeof name - 1);
    return name;
}

// The number of a process that has ended and been reaped: no process has it for now.
pid_t EndedProcess() {
    const pid_t child = ::fork();
    if (child == 0)
        ::_exit(0);
    int status = 0;
    ::waitpid(child, &status, 0);
    return child;
}

// Puts a marker as another program would have left it, with the target it names.
void LeaveMarker(const std::string& cell, const std::string& tag, const std::string& target) {
    const std::size_t slash = cell.rfind('/');
    const std::string marker = cell.substr(0, slash + 1) + "." + cell.substr(slash + 1) + "#" + tag;
    ASSERT_EQ(::symlink(target.c_str(), marker.c_str()), 0) << marker;
}

class EditMarkers : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(m_dir.isValid()); }
    std::string Cell() const { return m_dir.filePath(QStringLiteral("inv.trz")).toStdString(); }
    QStringList Entries() const {
        return QDir(m_dir.path())
            .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    }
    QTemporaryDir m_dir;
};

} // namespace

TEST_F(EditMarkers, AMarkerStandsWhileTheFileIsOpenAndLooksLikeNoCellFile) {
    {
        EditMarker marker;
        ASSERT_TRUE(marker.Place(Cell()));
        ASSERT_EQ(Entries().size(), 1);
        const QString name = Entries().first();
        EXPECT_TRUE(name.startsWith(QStringLiteral(".inv.trz#"))) << name.toStdString();
        // Neither a cell search for "inv" nor a list of "*.trz" files takes it for a cell.
        EXPECT_FALSE(name.endsWith(QStringLiteral(".trz")) ||
                     name.endsWith(QStringLiteral(".sue")));
        EXPECT_FALSE(QFileInfo(m_dir.filePath(name)).isFile());
        // This process's own marker is no other program's.
        EXPECT_TRUE(EditMarker::OthersEditing(Cell()).empty());

        // Moving to another file takes the marker along.
        ASSERT_TRUE(marker.Place(m_dir.filePath(QStringLiteral("nand.trz")).toStdString()));
        ASSERT_EQ(Entries().size(), 1);
        EXPECT_TRUE(Entries().first().startsWith(QStringLiteral(".nand.trz#")));
    }
    EXPECT_TRUE(Entries().isEmpty()) << "the marker goes with its program";
}

TEST_F(EditMarkers, OtherProgramsAreNamedAndStaleMarkersGoUnreported) {
    const std::string host = ThisHost();
    const pid_t running = ::getppid();
    const pid_t ended = EndedProcess();
    // Another program of this host, one that has ended without removing its marker (a crash),
    // and one of another host, whose process cannot be looked at from here.
    LeaveMarker(Cell(), host + "#" + std::to_string(running),
                "bob@" + host + ":" + std::to_string(running) + ":0");
    LeaveMarker(Cell(), host + "#" + std::to_string(ended),
                "carol@" + host + ":" + std::to_string(ended) + ":0");
    LeaveMarker(Cell(), "elsewhere#77", "dave@elsewhere:77:12345");
    // Not a marker: some other link whose target reads otherwise.
    LeaveMarker(Cell(), "junk", "not a marker");

    std::vector<FileEditor> others = EditMarker::OthersEditing(Cell());
    ASSERT_EQ(others.size(), 2u);
    std::sort(others.begin(), others.end(),
              [](const FileEditor& a, const FileEditor& b) { return a.user < b.user; });
    EXPECT_EQ(others[0].user, "bob");
    EXPECT_EQ(others[0].host, host);
    EXPECT_EQ(others[0].pid, running);
    EXPECT_EQ(others[1].user, "dave");
    EXPECT_EQ(others[1].host, "elsewhere");
    EXPECT_EQ(others[1].pid, 77);
    EXPECT_FALSE(Entries().contains(
        QString::fromStdString(".inv.trz#" + host + "#" + std::to_string(ended))))
        << "a crashed program's marker is removed by the next look";

    // A marker whose number a later process got: its start time is not the marker's.
    LeaveMarker(Cell(), host + "#reused", "erin@" + host + ":" + std::to_string(running) + ":1");
    EXPECT_EQ(EditMarker::OthersEditing(Cell()).size(), 2u);
}

TEST_F(EditMarkers, AFolderThatTakesNoMarkerStopsNothing) {
    EditMarker marker;
    EXPECT_FALSE(marker.Place(m_dir.filePath(QStringLiteral("missing/inv.trz")).toStdString()));
    EXPECT_TRUE(marker.MarkerPath().empty());
    EXPECT_TRUE(
        EditMarker::OthersEditing(m_dir.filePath(QStringLiteral("missing/inv.trz")).toStdString())
            .empty());
}

} // namespace platform
