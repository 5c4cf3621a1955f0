// A child process for the process tests: echo_args OUT CODE [ARG...] writes
// each ARG followed by a NUL byte to the file OUT, then everything it reads
// from its standard input, and exits with CODE.
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <iterator>
#include <string>

int main(int argc, char** argv) {
    if (argc < 3) return 100;
    std::FILE* out = std::fopen(argv[1], "wb");
    if (!out) return 101;
    for (int i = 3; i < argc; ++i) {
        std::fputs(argv[i], out);
        std::fputc('\0', out);
    }
    std::string input{std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>()};
    std::fwrite(input.data(), 1, input.size(), out);
    if (std::fclose(out) != 0) return 102;
    return std::atoi(argv[2]);
}
