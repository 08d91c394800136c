#pragma once
// Switches the C library to a decimal-comma locale for one test, so the test proves that
// numbers are read and written with a point whatever the user's locale; the previous locale
// comes back at the end of the scope.

#include <clocale>
#include <string>

class DecimalCommaLocale {
public:
    explicit DecimalCommaLocale(int category = LC_ALL);
    ~DecimalCommaLocale();
    DecimalCommaLocale(const DecimalCommaLocale&) = delete;
    DecimalCommaLocale& operator=(const DecimalCommaLocale&) = delete;

    // False when no such locale is installed; the test then skips with missingNote.
    bool active() const { return m_active; }
    static constexpr const char* missingNote = "locale de_DE.UTF-8 is not installed";

private:
    int m_category;
    std::string m_previous;
    bool m_active = false;
};
