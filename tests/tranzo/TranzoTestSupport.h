#pragma once

#include "tranzo/InputFile.h"
#include "tranzo/TextWriter.h"
#include "tranzo/WorkingFile.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <unistd.h>

namespace tranzo {

namespace tranzo_test {

// Everything a TextWriter wrote, through a scratch file.
inline std::string Written(const std::function<void(TextWriter&)>& writing) {
    WorkingFile file;
    if (!file.Create())
        return "<no scratch file>";
    {
        TextWriter out(file.Fd());
        writing(out);
    }
    file.Rewind();
    std::string text;
    char buffer[4096];
    ssize_t n;
    while ((n = ::read(file.Fd(), buffer, sizeof buffer)) > 0)
        text.append(buffer, static_cast<std::size_t>(n));
    return text;
}

// A scratch file holding text, positioned at its start, for the passes to read.
class TextInput {
public:
    explicit TextInput(const std::string& text) {
        m_file.Create();
        std::size_t done = 0;
        while (done < text.size()) {
            const ssize_t n = ::write(m_file.Fd(), text.data() + done, text.size() - done);
            if (n <= 0)
                break;
            done += static_cast<std::size_t>(n);
        }
        m_file.Rewind();
        m_input = std::make_unique<InputFile>(m_file.Fd());
    }
    InputFile& File() { return *m_input; }
    // The file itself, for readers of other buffer sizes.
    int Fd() const { return m_file.Fd(); }

private:
    WorkingFile m_file;
    std::unique_ptr<InputFile> m_input;
};

inline std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

inline void WriteFile(const std::filesystem::path& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary);
    out << text;
}

// A fresh folder under the temporary folder, removed with the object.
class ScratchDir {
public:
    ScratchDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "tranzo-test-XXXXXX");
        if (::mkdtemp(pattern.data()))
            m_path = pattern;
    }
    ~ScratchDir() {
        std::error_code ignored;
        std::filesystem::remove_all(m_path, ignored);
    }
    const std::filesystem::path& Path() const { return m_path; }
    std::filesystem::path operator/(const std::string& name) const { return m_path / name; }

private:
    std::filesystem::path m_path;
};

// Runs with the working folder set to where a deck's relative includes are.
class WorkingFolder {
public:
    explicit WorkingFolder(const std::filesystem::path& folder)
        : m_previous(std::filesystem::current_path()) {
        std::filesystem::current_path(folder);
    }
    ~WorkingFolder() { std::filesystem::current_path(m_previous); }

private:
    std::filesystem::path m_previous;
};

} // namespace tranzo_test

} // namespace tranzo
