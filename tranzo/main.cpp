#include "TranzoDriver.h"

#include <exception>
#include <iostream>

int main(int argc, char** argv) {
    // Warnings can come by the million on a big netlist; buffer them.
    std::ios::sync_with_stdio(false);
    std::cerr.unsetf(std::ios::unitbuf);
    int code = 1;
    try {
        code = RunTranzo(std::vector<std::string>(argv, argv + argc), std::cerr);
    } catch (const std::exception& error) {
        std::cerr << "fatal error: " << error.what() << '\n';
    }
    std::cerr.flush();
    return code;
}
