// Turns data files into a C++ source file, so that the program carries its
// own copies: embed OUT.cpp FUNCTION FILE... writes a function FUNCTION (which
// may be qualified with a namespace) returning every FILE by its base name.
#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

namespace {

std::string base_name(const std::string& path) {
    auto slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

bool read_all(const std::string& path, std::vector<unsigned char>& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return false;
    }
    out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

// Octal escapes never run into the next character, unlike hex ones.
void write_literal(std::ostream& out, const std::vector<unsigned char>& bytes) {
    constexpr std::size_t per_line = 64;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (i % per_line == 0) {
            out << (i == 0 ? "    \"" : "\"\n    \"");
        }
        char buf[8];
        std::snprintf(buf, sizeof buf, "\\%03o", bytes[i]);
        out << buf;
    }
    out << (bytes.empty() ? "    \"\"" : "\"");
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::cerr << "usage: embed OUT.cpp FUNCTION FILE...\n";
        return 2;
    }
    std::string function = argv[2];
    std::string ns;
    if (auto colons = function.rfind("::"); colons != std::string::npos) {
        ns = function.substr(0, colons);
        function = function.substr(colons + 2);
    }

    std::ofstream out(argv[1], std::ios::binary);
    out << "// Made by the build from data files; do not edit.\n"
        << "#include \"platform/files/builtin_files.h\"\n\n"
        << "namespace {\n";
    std::vector<std::string> names;
    for (int i = 3; i < argc; ++i) {
        std::vector<unsigned char> bytes;
        if (!read_all(argv[i], bytes)) {
            std::cerr << "embed: cannot read " << argv[i] << "\n";
            return 1;
        }
        out << "const char file" << names.size() << "[] =\n";
        write_literal(out, bytes);
        out << ";\nconstexpr std::size_t size" << names.size() << " = " << bytes.size() << ";\n";
        names.push_back(base_name(argv[i]));
    }
    out << "const files::BuiltinFile table[] = {\n";
    for (std::size_t i = 0; i < names.size(); ++i) {
        out << "    {\"" << names[i] << "\", {reinterpret_cast<const unsigned char*>(file" << i
            << "), size" << i << "}},\n";
    }
    if (names.empty()) {
        out << "    {\"\", {}},\n";
    }
    out << "};\n}  // namespace\n\n";
    if (!ns.empty()) {
        out << "namespace " << ns << " {\n";
    }
    out << "files::BuiltinFiles " << function << "() {\n"
        << "    return files::BuiltinFiles(table, " << names.size() << ");\n}\n";
    if (!ns.empty()) {
        out << "}  // namespace " << ns << "\n";
    }
    return out ? 0 : 1;
}
