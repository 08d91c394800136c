// The layering read from the sources: every library includes only its own headers and those of
// the libraries it links, directly or through another; no files include each other round; and
// DEVELOPING.md lists the libraries from the bottom up, each after everything it links. The
// project root is on every library's include path, so a stray include would otherwise build.
// Also that the post-processor's stages tell statements apart by their kind only.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

const fs::path kRoot = SOURCE_ROOT;

struct Library {
    std::string name;
    // Folders holding its sources, from the root.
    std::set<fs::path> folders;
    std::vector<std::string> links;
};

// The libraries as the build describes them (see tests/layering/CMakeLists.txt).
std::vector<Library> ReadLibraries() {
    std::vector<Library> libraries;
    std::ifstream in(LIBRARIES_FILE);
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream words(line);
        std::string kind, word;
        words >> kind;
        if (kind == "library") {
            libraries.emplace_back();
            words >> libraries.back().name;
        } else if (kind == "source" && !libraries.empty()) {
            std::getline(words >> std::ws, word);
            libraries.back().folders.insert(fs::path(word).parent_path());
        } else if (kind == "links" && !libraries.empty()) {
            while (words >> word)
                libraries.back().links.push_back(word);
        }
    }
    return libraries;
}

// A file of a library with what it includes of the project, each from the root.
struct SourceFile {
    fs::path path;
    std::string library;
    std::vector<fs::path> includes;
};

// The project file an include names: written from the root, or else beside the includer.
// Empty for a file of no project folder (a generated or system header).
fs::path Resolve(const std::string& name, const fs::path& folder) {
    for (const fs::path& candidate : {fs::path(name), folder / name})
        if (fs::is_regular_file(kRoot / candidate))
            return candidate.lexically_normal();
    return {};
}

std::vector<fs::path> IncludesOf(const fs::path& file) {
    std::vector<fs::path> includes;
    std::ifstream in(kRoot / file);
    std::string line;
    const std::string directive = "#include \"";
    while (std::getline(in, line)) {
        const std::size_t start = line.find_first_not_of(" \t");
        if (start == std::string::npos || line.compare(start, directive.size(), directive) != 0)
            continue;
        const std::size_t begin = start + directive.size();
        const std::size_t end = line.find('"', begin);
        if (end == std::string::npos)
            continue;
        if (fs::path target = Resolve(line.substr(begin, end - begin), file.parent_path());
            !target.empty())
            includes.push_back(target);
    }
    return includes;
}

class Layering : public ::testing::Test {
protected:
    Layering() : m_libraries(ReadLibraries()) {
        for (const Library& library : m_libraries)
            for (const fs::path& folder : library.folders) {
                m_libraryOfFolder[folder] = library.name;
                for (const auto& entry : fs::directory_iterator(kRoot / folder)) {
                    const fs::path extension = entry.path().extension();
                    if (entry.is_regular_file() && (extension == ".h" || extension == ".cpp")) {
                        const fs::path path = folder / entry.path().filename();
                        m_files.push_back({path, library.name, IncludesOf(path)});
                    }
                }
            }
    }

    const Library* Find(const std::string& name) const {
        for (const Library& library : m_libraries)
            if (library.name == name)
                return &library;
        return nullptr;
    }

    // name and every library it links, directly or through another.
    std::set<std::string> Reachable(const std::string& name) const {
        std::set<std::string> reached;
        std::function<void(const std::string&)> visit = [&](const std::string& from) {
            if (!reached.insert(from).second)
                return;
            if (const Library* library = Find(from))
                for (const std::string& link : library->links)
                    visit(link);
        };
        visit(name);
        return reached;
    }

    std::vector<Library> m_libraries;
    std::map<fs::path, std::string> m_libraryOfFolder;
    std::vector<SourceFile> m_files;
};

// A header and its source file are one unit: a cycle runs between units.
std::string UnitOf(const fs::path& file) {
    return fs::path(file).replace_extension().string();
}

// The groups of units that reach each other through their includes (Tarjan's components),
// those of more than one unit only.
std::vector<std::vector<std::string>>
CyclesOf(const std::map<std::string, std::set<std::string>>& edges) {
    std::map<std::string, int> index, low;
    std::vector<std::string> stack;
    std::set<std::string> onStack;
    std::vector<std::vector<std::string>> cycles;
    int next = 0;
    std::function<void(const std::string&)> visit = [&](const std::string& unit) {
        index[unit] = low[unit] = next++;
        stack.push_back(unit);
        onStack.insert(unit);
        if (const auto found = edges.find(unit); found != edges.end())
            for (const std::string& target : found->second) {
                if (!index.count(target)) {
                    visit(target);
                    low[unit] = std::min(low[unit], low[target]);
                } else if (onStack.count(target)) {
                    low[unit] = std::min(low[unit], index[target]);
                }
            }
        if (low[unit] != index[unit])
            return;
        std::vector<std::string> component;
        std::string member;
        do {
            member = stack.back();
            stack.pop_back();
            onStack.erase(member);
            component.push_back(member);
        } while (member != unit);
        if (component.size() > 1) {
            std::sort(component.begin(), component.end());
            cycles.push_back(component);
        }
    };
    for (const auto& [unit, targets] : edges)
        if (!index.count(unit))
            visit(unit);
    return cycles;
}

std::string Lines(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines)
        text += line + '\n';
    return text;
}

} // namespace

TEST_F(Layering, EachLibraryIncludesOnlyWhatItLinks) {
    ASSERT_FALSE(m_files.empty()) << "no library described in " LIBRARIES_FILE;
    std::vector<std::string> strays;
    for (const SourceFile& file : m_files) {
        const std::set<std::string> allowed = Reachable(file.library);
        for (const fs::path& target : file.includes) {
            const auto owner = m_libraryOfFolder.find(target.parent_path());
            if (owner == m_libraryOfFolder.end())
                strays.push_back(file.path.string() + " includes " + target.string() +
                                 ", which belongs to no library");
            else if (!allowed.count(owner->second))
                strays.push_back(file.path.string() + " (" + file.library + ") includes " +
                                 target.string() + " of " + owner->second +
                                 ", which it does not link");
        }
    }
    EXPECT_TRUE(strays.empty()) << Lines(strays);
}

TEST_F(Layering, NoFilesIncludeEachOtherRound) {
    std::map<std::string, std::set<std::string>> edges;
    for (const SourceFile& file : m_files)
        for (const fs::path& target : file.includes)
            if (UnitOf(target) != UnitOf(file.path))
                edges[UnitOf(file.path)].insert(UnitOf(target));
    std::vector<std::string> cycles;
    for (const std::vector<std::string>& cycle : CyclesOf(edges)) {
        std::string text = "include cycle:";
        for (const std::string& unit : cycle)
            text += ' ' + unit;
        cycles.push_back(text);
    }
    EXPECT_TRUE(cycles.empty()) << Lines(cycles);
}

TEST_F(Layering, DevelopingListsEachLibraryAfterWhatItLinks) {
    // The names in the first column of the libraries' table, in its order.
    std::vector<std::string> order;
    std::ifstream in(kRoot / "DEVELOPING.md");
    std::string line;
    while (std::getline(in, line)) {
        if (line.rfind("| `", 0) != 0)
            continue;
        const std::string cell = line.substr(1, line.find('|', 1) - 1);
        for (std::size_t open = cell.find('`'); open != std::string::npos;) {
            const std::size_t close = cell.find('`', open + 1);
            order.push_back(cell.substr(open + 1, close - open - 1));
            open = cell.find('`', close + 1);
        }
    }
    auto position = [&](const std::string& name) {
        return std::find(order.begin(), order.end(), name) - order.begin();
    };
    std::vector<std::string> faults;
    for (const Library& library : m_libraries) {
        if (position(library.name) == std::ptrdiff_t(order.size())) {
            faults.push_back(library.name + " is not in DEVELOPING.md's table");
            continue;
        }
        for (const std::string& link : library.links)
            if (position(link) >= position(library.name))
                faults.push_back(library.name + " links " + link +
                                 ", which the table lists below it");
    }
    EXPECT_TRUE(faults.empty()) << Lines(faults);
}

// Every stage of the post-processor asks statementKind what a statement is: a stage that reads
// the first character or word itself drifts from the others (an indented line, another case).
// SimulatorStatements.cpp holds the kinds; PostprocNumbers.cpp reads numbers, not statements.
TEST(PostprocStatements, OnlyTheirKindTellsThemApart) {
    const std::regex textTest(R"((startsWith|\[0\]\s*[!=]=)\s*\(?u'[.*xXmMbBaA]')"
                              R"(|startsWith\(u"\.|isKeyword\(firstWord|isKeyword\([a-z]+, u"\.)");
    std::vector<std::string> faults;
    for (const auto& entry : fs::directory_iterator(kRoot / "netlist/postproc")) {
        const std::string name = entry.path().filename().string();
        if (entry.path().extension() != ".cpp" || name == "SimulatorStatements.cpp" ||
            name == "PostprocNumbers.cpp")
            continue;
        std::ifstream in(entry.path());
        std::string line;
        for (int number = 1; std::getline(in, line); ++number) {
            if (std::regex_search(line, textTest))
                faults.push_back(name + ':' + std::to_string(number) + ": " + line);
        }
    }
    EXPECT_TRUE(faults.empty()) << "ask statementKind instead:\n" << Lines(faults);
}
