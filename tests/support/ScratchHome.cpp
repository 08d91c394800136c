// Compiled into every test program: it runs with a home and XDG folders of its own, so that
// neither the programs under test nor the tools the tests start (yosys keeps a command history
// in the home folder, ngspice reads its start-up file from there) read or change anything of
// the user's.

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// ngspice ends with "buffer overflow detected" when its home's path is about 490 bytes or
// longer: under a temporary folder that long, the home goes to /tmp.
constexpr std::size_t kLongestTemporaryFolder = 255;

class ScratchHome {
public:
    ScratchHome() : m_owner(::getpid()) {
        std::error_code ec;
        std::filesystem::path temporary = std::filesystem::temp_directory_path(ec);
        if (!ec && temporary.native().size() > kLongestTemporaryFolder)
            temporary = "/tmp";
        std::string folder = temporary / "suite-home-XXXXXX";
        if (ec || !::mkdtemp(folder.data())) {
            // Running on with the real home would let the tests write into it.
            std::fprintf(stderr, "cannot make a scratch home folder in %s\n", folder.c_str());
            std::_Exit(1);
        }
        m_folder = folder;
        ::setenv("HOME", folder.c_str(), 1);
        // The other XDG folders then lie in the scratch home as well.
        for (const char* variable : {"XDG_CACHE_HOME", "XDG_DATA_HOME", "XDG_STATE_HOME"})
            ::unsetenv(variable);
        const std::string config = folder + "/.config";
        std::filesystem::create_directory(config, ec);
        ::setenv("XDG_CONFIG_HOME", config.c_str(), 1);
        // Without a runtime folder Qt makes runtime-<user> in the temporary folder and leaves
        // it there; it takes only a folder of the user's own that no one else may enter.
        const std::string runtime = folder + "/runtime";
        if (::mkdir(runtime.c_str(), 0700) == 0)
            ::setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
    }
    ~ScratchHome() {
        // A forked child that ends normally must not take the folder from its parent.
        if (::getpid() != m_owner)
            return;
        std::error_code ec;
        std::filesystem::remove_all(m_folder, ec);
    }
    ScratchHome(const ScratchHome&) = delete;
    ScratchHome& operator=(const ScratchHome&) = delete;

private:
    pid_t m_owner;
    std::string m_folder;
};

const ScratchHome scratchHome;

} // namespace
