// Writes a flat SPICE netlist of the given number of transistors (default a million): inverter
// chains with a load capacitor every tenth stage, a supply, a clock and a PWL input.
#include <cstdio>
#include <cstdlib>
#include <string>

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: MakeNetlist OUTFILE [TRANSISTORS]\n");
        return 1;
    }
    const long transistors = argc > 2 ? std::atol(argv[2]) : 1000000;
    std::FILE* out = std::fopen(argv[1], "w");
    if (!out) {
        std::fprintf(stderr, "can't open '%s'\n", argv[1]);
        return 1;
    }
    std::fprintf(out, "* generated inverter chains, %ld transistors\n", transistors);
    std::fprintf(out, ".model nch nmos level=1\n.model pch pmos level=1\n");
    std::fprintf(out, "VDD vdd 0 DC 1.8\n");
    std::fprintf(out, "VCLK clk 0 pulse(0 1.8 1n 0.1n 0.1n 4.9n 10n)\n");
    std::fprintf(out, "VIN in0 0 pwl(0 0 5n 0 5.1n 1.8 20n 1.8 20.1n 0)\n");
    const long stages = transistors / 2;
    for (long i = 0; i < stages; ++i) {
        const std::string in = i == 0 ? "in0" : "n" + std::to_string(i);
        const std::string out_ = "n" + std::to_string(i + 1);
        std::fprintf(out, "MN%ld %s %s gnd gnd nch l=0.18u w=0.5u ad=0.2p\n", i, out_.c_str(),
                     in.c_str());
        std::fprintf(out, "MP%ld %s %s vdd vdd pch l=0.18u\n+ w=1u\n", i, out_.c_str(), in.c_str());
        if (i % 10 == 0)
            std::fprintf(out, "C%ld %s 0 2f\n", i, out_.c_str());
    }
    std::fprintf(out, ".tran 0.1n 30n\n.save n1 n%ld\n.end\n", stages);
    return std::fclose(out) == 0 ? 0 : 1;
}
