/*
 * Tries three spellings of the German UTF-8 locale in turn; the destructor puts back the saved
 * one.
 */
#include "tests/support/DecimalCommaLocale.h"

DecimalCommaLocale::DecimalCommaLocale(int category)
    : m_category(category), m_previous(std::setlocale(category, nullptr)) {
    for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "de_DE"}) {
        if (std::setlocale(category, name)) {
            m_active = true;
            return;
        }
    }
}

DecimalCommaLocale::~DecimalCommaLocale() {
    std::setlocale(m_category, m_previous.c_str());
}
