#include "tranzo/OutputFile.h"
#include "tranzo/TranzoDriver.h"

#include <cstdio>
#include <exception>
#include <iostream>

int main(int argc, char** argv) {
    // Each message reaches the console when its line ends, so a run that is killed or takes
    // long shows what it has said so far; a line at a time still keeps millions of warnings
    // from costing a write each word.
    std::setvbuf(stderr, nullptr, _IOLBF, BUFSIZ);
    std::cerr.unsetf(std::ios::unitbuf);
    tranzo::OutputFile::RemoveUnfinishedOnSignals();
    int code = 1;
    try {
        code = tranzo::RunTranzo(std::vector<std::string>(argv, argv + argc), std::cerr);
    } catch (const std::exception& error) {
        std::cerr << "fatal error: " << error.what() << '\n';
    }
    std::cerr.flush();
    return code;
}
