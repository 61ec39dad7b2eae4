// delverdom_docs: writes the documents that describe the command line from the
// tables in Options.cpp, so the manual page, the metainfo and --help cannot drift
// apart. Run by the build; its README output is what a test holds README.md to.
//   delverdom_docs fill IN OUT   IN with %SYNOPSIS%, %OPTIONS%, %KEYS%, %EXIT_STATUS%
//                                (manual page) and %KEY_LIST%, %KEY_LIST_JA% filled in
//   delverdom_docs readme DIR    the README's blocks, one file each, into DIR
//   delverdom_docs names         every option's name, one a line
#include <cctype>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "app/Options.h"

namespace {

// Text for the manual page: dashes and backslashes escaped, `x` set in bold.
std::string Roff(const std::string& text)
{
    std::string out;
    bool bold = false;
    for (char c : text) {
        if (c == '`') {
            out += (bold = !bold) ? "\\fB" : "\\fR";
        } else if (c == '-') {
            out += "\\-";
        } else if (c == '\\') {
            out += "\\e";
        } else {
            out += c;
        }
    }
    return out;
}

// A line of the manual page's running text never starts with a control character.
std::string RoffLine(const std::string& text)
{
    std::string r = Roff(text);
    if (!r.empty() && (r[0] == '.' || r[0] == '\'')) r = "\\&" + r;
    return r;
}

// The words of a table as a sentence of its own: a capital letter and a full stop.
std::string Sentence(std::string text)
{
    if (!text.empty() && std::islower(static_cast<unsigned char>(text[0]))) text[0] = static_cast<char>(std::toupper(text[0]));
    return text + ".";
}

std::string ManSynopsis()
{
    std::string out = ".B delverdom\n";
    for (const app::OptionDoc& d : app::OptionDocs()) {
        if (*d.value)
            out += std::string(".RB [ ") + Roff(d.name) + "\n.IR \"" + Roff(d.value) + "\" ]\n";
        else
            out += std::string(".RB [ ") + Roff(d.name) + " ]\n";
    }
    return out;
}

std::string ManOptions()
{
    std::string out;
    for (const app::OptionDoc& d : app::OptionDocs()) {
        out += ".TP\n";
        if (*d.value) out += std::string(".BI ") + Roff(d.name) + " \" " + Roff(d.value) + "\"\n";
        else out += std::string(".B ") + Roff(d.name) + "\n";
        out += RoffLine(Sentence(d.full)) + "\n";
    }
    return out;
}

std::string ManKeys()
{
    std::string out;
    for (const app::KeyDoc& k : app::KeyDocs())
        out += ".TP\n.B \"" + Roff(k.keys) + "\"\n" + RoffLine(Sentence(k.full)) + "\n";
    return out;
}

std::string ManExitStatus()
{
    std::string out;
    for (const app::ExitDoc& e : app::ExitDocs())
        out += ".TP\n.B " + std::to_string(e.status) + "\n" + RoffLine(Sentence(e.meaning)) + "\n";
    return out;
}

// "Esc, Enter, Space, M, F11, Alt+Enter, F12", with `separator` between the keys.
std::string KeyList(const std::string& separator)
{
    std::string out;
    for (const app::KeyDoc& k : app::KeyDocs()) {
        std::string keys = k.keys;
        for (std::size_t at = 0; (at = keys.find(", ", at)) != std::string::npos; at += separator.size())
            keys.replace(at, 2, separator);
        out += (out.empty() ? "" : separator) + keys;
    }
    return out;
}

// Words wrapped at `width` columns (counted in code points).
std::string Wrap(const std::string& text, std::size_t width)
{
    std::istringstream words(text);
    std::string out, line, word;
    auto columns = [](const std::string& s) {
        std::size_t n = 0;
        for (unsigned char c : s) n += (c & 0xC0) != 0x80;
        return n;
    };
    while (words >> word) {
        if (!line.empty() && columns(line) + 1 + columns(word) > width) {
            out += line + "\n";
            line.clear();
        }
        line += (line.empty() ? "" : " ") + word;
    }
    return out + line + "\n";
}

std::vector<std::string> ReadmeBlocks()
{
    std::string synopsis;
    for (const std::string& line : app::SynopsisLines("    delverdom ", 88)) synopsis += line + "\n";
    std::string options = "| option | what it does |\n|---|---|\n";
    for (const app::OptionDoc& d : app::OptionDocs()) {
        // A bar inside a table cell, even in code, is written \|.
        std::string value;
        for (const char* c = d.value; *c; ++c) {
            if (*c == '|') value += '\\';
            value += *c;
        }
        options.append("| `").append(d.name);
        if (*d.value) options.append(" ").append(value);
        options.append("` | ").append(d.full).append(" |\n");
    }
    std::string keys = "| key | |\n|---|---|\n";
    for (const app::KeyDoc& k : app::KeyDocs()) keys.append("| ").append(k.keys).append(" | ").append(k.full).append(" |\n");
    std::string statuses = "Exit statuses:";
    for (const app::ExitDoc& e : app::ExitDocs())
        statuses.append(" ").append(std::to_string(e.status)).append(" ").append(e.meaning).append(
            e.status == app::ExitDocs().back().status ? "." : ";");
    return {synopsis, options, keys, Wrap(statuses, 84)};
}

bool Fill(const std::string& in, const std::string& out)
{
    std::ifstream file(in);
    if (!file) {
        std::cerr << "delverdom_docs: cannot read " << in << "\n";
        return false;
    }
    std::stringstream text;
    text << file.rdbuf();
    std::string s = text.str();
    const std::pair<const char*, std::string> fills[] = {
        {"%SYNOPSIS%\n", ManSynopsis()},     {"%OPTIONS%\n", ManOptions()},     {"%KEYS%\n", ManKeys()},
        {"%EXIT_STATUS%\n", ManExitStatus()}, {"%KEY_LIST_JA%", KeyList("、")}, {"%KEY_LIST%", KeyList(", ")},
    };
    for (const auto& [marker, value] : fills)
        for (std::size_t at = 0; (at = s.find(marker, at)) != std::string::npos; at += value.size())
            s.replace(at, std::string(marker).size(), value);
    std::ofstream o(out, std::ios::binary);
    o << s;
    if (!o.flush()) {
        std::cerr << "delverdom_docs: cannot write " << out << "\n";
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv)
{
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (args.size() == 3 && args[0] == "fill") return Fill(args[1], args[2]) ? 0 : 1;
    if (args.size() == 2 && args[0] == "readme") {
        const std::vector<std::string> blocks = ReadmeBlocks();
        for (std::size_t i = 0; i < blocks.size(); ++i) {
            std::ofstream o(args[1] + "/" + std::to_string(i + 1) + ".md", std::ios::binary);
            o << blocks[i];
            if (!o.flush()) return 1;
        }
        return 0;
    }
    if (args.size() == 1 && args[0] == "names") {
        for (const app::OptionDoc& d : app::OptionDocs()) std::cout << d.name << "\n";
        return 0;
    }
    std::cerr << "usage: delverdom_docs fill IN OUT | readme DIR | names\n";
    return 2;
}
